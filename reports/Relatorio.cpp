/*
 * Runs one report. prepara validates the input, opens one read-only snapshot transaction, reads
 * the client row and lets the subclass's monta build the documents; each document then gets the
 * header parameters. While monta runs, the previous year's database is reached lazily through
 * anoAnterior, whose state lives in an AnoAnterior object that exists only during prepara.
 * Failures there are recorded in m_motivoAnoAnterior and m_falta, and the warning texts are built
 * from them. executa lays out the documents and logs the texts that did not fit; aviso sums these
 * up for the user.
 */
#include "reports/Relatorio.h"

#include "base/Configuracao.h"
#include "base/Globais.h"
#include "base/Tdm.h"
#include "base/TrataErrosBanco.h"
#include "platform/dataset/PathNoCase.h"
#include "platform/report/Format.h"
#include "reports/Periodo.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcRelatorios, "mirov.relatorios")

namespace relatorios {

// The previous year's database of one run: the one handed over, or a connection of the run's
// own; the read-only transaction begun on it.
struct Relatorio::AnoAnterior {
    // The connection handed over by the caller, which this object does not own; when null, propria
    // is opened instead.
    fb::Database* dado = nullptr;
    fb::Database propria;
    fb::Transaction tr;
    QString arquivo;  // where it is
    // Set on the first attempt, so a failed open is not retried in the same run; later calls only
    // ask whether tr is still active.
    bool tentou = false;

    // Ends the transaction before detaching, and detaches only the run's own connection, so a
    // handed-over one stays attached for its owner. Errors are swallowed because a destructor must
    // not throw; a failed detach falls back to abandon().
    ~AnoAnterior()
    {
        try {
            if (tr.isActive()) tr.commit();
        } catch (const fb::Error&) {
            // read-only: nothing to lose
        }
        try {
            if (propria.isAttached()) propria.detach();
        } catch (const fb::Error&) {
            propria.abandon();
        }
    }
};

namespace {

// What a database error means, in the user's words; the first line of the server's text else.
QString causaDe(const fb::Error& e)
{
    // Tries the cause worded for the user first, then the InterBase message, and last only the
    // first line of the server's text.
    return app::CausaErroBanco(e).value_or(app::MensagemInterBase(e).value_or(e.message().section(u'\n', 0, 0)));
}

}  // namespace

fb::Transaction* Relatorio::anoAnterior()
{
    // m_anoAnterior exists only inside prepara, so a call from anywhere else gets nothing.
    if (!m_anoAnterior) return nullptr;  // outside a run
    AnoAnterior& a = *m_anoAnterior;
    if (a.tentou) return a.tr.isActive() ? &a.tr : nullptr;
    a.tentou = true;
    fb::Database* db = a.dado;
    try {
        if (db) {
            if (!db->isAttached()) {
                // An unattached handed-over database gets the same connector that a run's own
                // connection is opened under.
                if (!db->hasConnector()) db->setConnector(&Tdm::ConexaoAntBeforeConnect);
                const fb::ConnectParams p = db->connector()();  // its checks and its warning
                // The file name is noted before attaching, so a failed attach still names it in
                // the message.
                a.arquivo = p.database;
                db->attach(p);
            }
        } else {
            // A connection of the run's own: checked and used on one attachment.
            a.arquivo = Tdm::BaseAnterior();
            // The path noted just above names the file in the message even when opening throws.
            a.propria = Tdm::AbreBaseAnterior();
            db = &a.propria;
        }
        // Once connected, the connection's own parameters name the file; an already attached
        // handed-over database gets its name only here.
        a.arquivo = db->params().database;
        fb::TransactionOptions leitura;
        leitura.isolation = fb::Isolation::Snapshot;
        leitura.readOnly = true;
        a.tr = db->startTransaction(leitura);
        return &a.tr;
    } catch (const fb::Error& e) {
        // The data module has told the user already; the report's note says it in its words.
        naoPodeSerLido(a.arquivo, causaDe(e), false);
    } catch (const app::Erro& e) {
        naoPodeSerLido(a.arquivo, e.mensagem(), false);
    }
    // Reached after either error; tentou stays true, so later calls return nullptr without
    // retrying.
    return nullptr;
}

void Relatorio::naoPodeSerLido(const QString& arquivo, const QString& causa, bool aoLer)
{
    // aoLer tells a failed read ("lida") from a failed open ("aberta"); the file is left out of
    // the message when unknown.
    const QString como = aoLer ? QStringLiteral("lida") : QStringLiteral("aberta");
    m_motivoAnoAnterior = arquivo.isEmpty()
                              ? QStringLiteral("A base de dados do ano anterior não pôde ser %1: %2").arg(como, causa)
                              : QStringLiteral("A base de dados do ano anterior (%1) não pôde ser %2: %3").arg(arquivo, como, causa);
    // Only the file and the cause are recorded here; the months come from semAnoAnterior.
    m_falta.arquivo = arquivo;
    m_falta.causa = causa;
}

void Relatorio::naoLido(const fb::Error& e)
{
    // Opened, but its reading failed (a damaged page, a server gone): the run has not that year.
    if (m_anoAnterior) {
        try {
            // Rolling back also stops further reads: tentou is already true, so anoAnterior() now
            // returns nullptr because tr is no longer active.
            if (m_anoAnterior->tr.isActive()) m_anoAnterior->tr.rollback();
        } catch (const fb::Error&) {
            // nothing was written on it
        }
    }
    naoPodeSerLido(m_anoAnterior ? m_anoAnterior->arquivo : QString(), causaDe(e), true);
}

void Relatorio::semAnoAnterior(const std::vector<int>& meses)
{
    if (meses.empty()) return;  // none of its months prints: the run lacks nothing
    // The previous year is the working year minus one, so a MEXER that is not a number gives -1.
    m_falta.ano = m_exercicio - 1;
    m_falta.meses = meses;
    // Sorted because mesesPorExtenso relies on ascending order to tell runs of months from lists.
    std::sort(m_falta.meses.begin(), m_falta.meses.end());
    // The throw leaves leAnoAnterior and monta, and prepara then drops the previous-year state and
    // rethrows without committing.
    if (recusaSemAnoAnterior)
        throw app::Erro(QStringLiteral("O relatório usa os valores de %1, que estão na base de dados do ano anterior, e essa base não "
                                       "pôde ser lida: nada foi gravado.")
                            .arg(m_falta.mesesPorExtenso())
                        + m_falta.ondeEPorque());
}

QString FaltaAnoAnterior::mesesPorExtenso() const
{
    // No months gives an empty text, with no year either.
    if (meses.empty()) return {};
    const auto nome = [](int m) { return Meses[m].toLower(); };
    QString t = nome(meses.front());
    if (meses.size() == 2) t += QStringLiteral(" e ") + nome(meses.back());
    if (meses.size() > 2) {
        // A run's months of the previous year follow one another up to December.
        bool seguidos = true;
        // Example: {7,8,9,10,11,12} are consecutive and give "julho a dezembro de 2015", while
        // {3,7,12} give "março, julho e dezembro de 2015".
        for (size_t i = 1; i < meses.size(); ++i) seguidos = seguidos && meses[i] == meses[i - 1] + 1;
        if (seguidos) {
            t += QStringLiteral(" a ") + nome(meses.back());
        } else {
            for (size_t i = 1; i + 1 < meses.size(); ++i) t += QStringLiteral(", ") + nome(meses[i]);
            t += QStringLiteral(" e ") + nome(meses.back());
        }
    }
    return t + QStringLiteral(" de %1").arg(ano);
}

QString FaltaAnoAnterior::ondeEPorque() const
{
    // Uses "\r" line breaks like the database messages; without a file only the two breaks precede
    // the cause.
    return (arquivo.isEmpty() ? QStringLiteral("\r\r") : QStringLiteral("\r\rArquivo: %1\r").arg(arquivo)) + causa;
}

QString Relatorio::avisoAnoAnterior() const
{
    // The default wording: the months print "zerados", and there is no result file to mention.
    return textoAvisoAnoAnterior(QStringLiteral("zerados"), {});
}

QString Relatorio::textoAvisoAnoAnterior(const QString& comoSaem, const QString& resultado) const
{
    if (m_falta.vazia()) return {};
    QString t = QStringLiteral("Os valores de %1 sairão %2: a base de dados do ano anterior não pôde ser lida.")
                    .arg(m_falta.mesesPorExtenso(), comoSaem)
                + m_falta.ondeEPorque();
    // Added only for reports that keep a result file, which then stays as it was.
    if (!resultado.isEmpty())
        t += QStringLiteral("\r\rO arquivo %1 não será gravado com esses valores: o que ele já tiver fica como está.").arg(resultado);
    return t;
}

Cliente Cliente::le(fb::Transaction& tr)
{
    // SELECT * takes whatever row the server returns first. Columns missing from this
    // installation's table read as empty, or 0 for EMPRESA, instead of failing.
    const std::optional<fb::Row> r = tr.queryRow(QStringLiteral("SELECT * FROM CADCLI"));
    if (!r) throw app::Erro(QStringLiteral("O cadastro do cliente (tabela CADCLI) está vazio: não há como preencher o cabeçalho do relatório."));
    const fb::Row& l = *r;
    auto texto = [&](const char* coluna) { return l.has(QString::fromLatin1(coluna)) ? l[coluna].toString() : QString(); };
    Cliente c;
    c.EMPRESA = l.has(u"EMPRESA") ? l["EMPRESA"].toInt() : 0;
    // Trimmed because it goes into every caption and prepara reads it as the year with toInt.
    c.MEXER = texto("MEXER").trimmed();
    c.CLNT1 = texto("CLNT1");
    c.CLNT2 = texto("CLNT2");
    c.CID = texto("CID");
    c.CONN = texto("CONN");
    c.CON = texto("CON");
    c.PREN = texto("PREN");
    c.PRE = texto("PRE");
    c.TESN = texto("TESN");
    c.TES = texto("TES");
    return c;
}

void Relatorio::defineOpcao(const QString& nome, const QString& valor)
{
    // The default has no options, so every name is refused whatever the value.
    throw RelatorioRecusado(QStringLiteral("O relatório \"%1\" não tem a opção %2.").arg(titulo(), nome));
}

QString Relatorio::mensagemSemMes() const
{
    return QStringLiteral("É Necessário Escolher o Mês de Referência para Esse Relatório!");
}

void Relatorio::valida() const
{
    // A report that needs a month refuses Tag 0 and -1 before looking at the dates.
    if (exigeMes() && mes() == 0) throw RelatorioRecusado(mensagemSemMes());
    const bool semPeriodo = DTAINICIO.trimmed().isEmpty() && DTAFIM.trimmed().isEmpty();
    // A month with no dates at all skips the date checks, but a single date given makes both dates
    // required.
    if (semPeriodo && exigeMes()) return;  // the month says it all
    // Both texts must parse as "dd.mm.yyyy"; a report that needs no month cannot run without them.
    if (!inicio().isValid() || !fim().isValid())
        throw RelatorioRecusado(QStringLiteral("Especifique um Periodo ou Escolha o Mês de Referência!"));
    if (inicio() > fim()) throw RelatorioRecusado(QStringLiteral("A Data Inicial do Período é Maior que a Data Final!"));
}

QDate Relatorio::inicio() const
{
    return dataDoPeriodo(DTAINICIO);
}

QDate Relatorio::fim() const
{
    return dataDoPeriodo(DTAFIM);
}

int Relatorio::mes() const
{
    // Anything outside 1..12, including the blank item's 0 and the unchosen -1, gives 0.
    return Tag >= 1 && Tag <= 12 ? Tag : 0;
}

QString Relatorio::textoMesMenu() const
{
    // Index m of the combo list is month m because item 0 is the blank one.
    return mes() ? itensMesReferencia().at(mes()) : QString();
}

report::Params Relatorio::cabecalho(const Cliente& c) const
{
    QString mesRef;
    // Every form takes the year from the client row, not from the dates. Periodo prints the dates
    // as handed over, so 2 January rather than 1.
    switch (formaMesRef()) {
    case FormaMesRef::Periodo:
        mesRef = legendaPeriodo(DTAINICIO, DTAFIM);
        break;
    case FormaMesRef::Mes:
        mesRef = legendaMes(mes(), c.MEXER);
        break;
    case FormaMesRef::MesDoMenu:
        mesRef = legendaMesDoMenu(textoMesMenu(), c.MEXER);
        break;
    case FormaMesRef::Bimestre:
        // Uses Tag directly, since for the bimester reports it holds the bimester rather than a
        // month.
        mesRef = legendaBimestre(Tag, c.MEXER);
        break;
    case FormaMesRef::MesFinal:
        // Example: DTAFIM "31.03.2016" gives month 3 and "Março/" followed by MEXER.
        mesRef = legendaMes(fim().month(), c.MEXER);
        break;
    }
    return {
        {QStringLiteral("Nome"), c.CLNT1},
        {QStringLiteral("MesRef"), mesRef},
        {QStringLiteral("cidade"), c.CID},
        {QStringLiteral("nomedata"), report::formatLongDate(agora.date())},
        {QStringLiteral("nome1"), c.CONN},
        {QStringLiteral("cargo1"), c.CON},
        {QStringLiteral("nome2"), c.PREN},
        {QStringLiteral("cargo2"), c.PRE},
        {QStringLiteral("nome3"), c.TESN},
        {QStringLiteral("cargo3"), c.TES},
    };
}

QString Relatorio::arquivoModelo() const
{
    QString pasta;
    try {
        // A missing configuration entry throws ErroConfiguracao; that case and an empty folder
        // both mean there is no file.
        pasta = RetornaCaminho(QStringLiteral("RTM"));
    } catch (const app::ErroConfiguracao&) {
        return {};  // no installation to look in: the built-in layout
    }
    if (pasta.isEmpty()) return {};
    // resolve matches the name without regard to case, and a directory or a missing file gives the
    // empty result.
    const QString arquivo = pathnocase::resolve(pasta + QStringLiteral("MIROV_") + formulario() + QStringLiteral(".RTM"));
    return QFileInfo(arquivo).isFile() ? arquivo : QString();
}

std::vector<Impressao> Relatorio::prepara(fb::Database& db)
{
    // Validation comes before anything is opened, so a refused report never touches the database.
    valida();
    // Cleared first so that a run which throws does not report the previous run's layout file.
    m_modeloIgnorado.clear();
    fb::TransactionOptions leitura;
    leitura.isolation = fb::Isolation::Snapshot;  // every query of the report sees the same data
    leitura.readOnly = true;
    fb::Transaction tr = db.startTransaction(leitura);
    const Cliente cliente = Cliente::le(tr);
    m_exercicio = cliente.MEXER.toInt();
    // The previous-year state is reset for each run, and the AnoAnterior object made here lets
    // leAnoAnterior work only during monta.
    m_motivoAnoAnterior.clear();
    m_falta = {};
    m_anoAnterior = std::make_shared<AnoAnterior>();
    m_anoAnterior->dado = conexaoAnterior;
    std::vector<Impressao> docs;
    try {
        docs = monta(tr, cliente);
    } catch (...) {
        m_anoAnterior.reset();
        throw;
    }
    // Released before the commit, so the previous year's transaction ends before the working
    // year's.
    m_anoAnterior.reset();
    tr.commit();

    const report::Params cab = cabecalho(cliente);
    for (Impressao& d : docs) {
        // Header values fill only keys the report left unset, so a report's own MesRef or Nome
        // wins.
        for (auto it = cab.begin(); it != cab.end(); ++it)
            if (!d.dados.params.contains(it.key())) d.dados.params.insert(it.key(), it.value());
        if (d.layout.name.isEmpty()) d.layout.name = titulo();
    }

    // The layout file is only looked up and logged after the run, never read.
    m_modeloIgnorado = arquivoModelo();
    if (!m_modeloIgnorado.isEmpty())
        qCInfo(lcRelatorios).noquote() << QStringLiteral("%1: modelos de relatório nesse formato não são lidos por este programa; "
                                                         "o relatório \"%2\" sai com o seu leiaute próprio.")
                                              .arg(m_modeloIgnorado, titulo());
    return docs;
}

std::vector<report::Document> Relatorio::executa(fb::Database& db)
{
    std::vector<report::Document> out;
    for (const Impressao& d : prepara(db)) {
        out.push_back(report::layout(d.layout, d.dados));
        // Each document's texts that did not fit are logged under the report's title; they are
        // still printed.
        for (const report::Unfit& u : out.back().unfit) qCWarning(lcRelatorios).noquote() << titulo() + QStringLiteral(": ") + u.message();
    }
    return out;
}

QString Relatorio::aviso(const std::vector<report::Document>& docs)
{
    // At most ten messages are listed, but the count goes on over every document.
    constexpr int kMostrados = 10;
    QStringList linhas;
    int total = 0;
    for (const report::Document& d : docs)
        for (const report::Unfit& u : d.unfit)
            if (total++ < kMostrados) linhas << u.message();
    if (total == 0) return {};
    // Example: 13 texts that did not fit give ten lines followed by "... e mais 3.".
    if (total > kMostrados) linhas << QStringLiteral("... e mais %1.").arg(total - kMostrados);
    return QStringLiteral("Textos que não couberam no relatório como previsto (foram impressos assim mesmo):\n") + linhas.join(u'\n');
}

}  // namespace relatorios
