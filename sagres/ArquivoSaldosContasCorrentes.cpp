// The current-account balances file (46) and the reference's slice of MIROV_SALDO_CC.
//
// The movement query is the file's query; the opening balances are read before it into a
// look-up by account and current account. Each movement row gives one record and one
// table row; the table rows are written after the records, in the file's transaction: the
// old slice is deleted and the new rows inserted under a savepoint, so a failure undoes
// both and the slice stays as it was. The Gerador commits that transaction only once the
// file is whole at its temporary name, and renames the file only after the commit: a run
// stopped anywhere before (a full disk, a killed process) leaves the old slice and the old
// file together. A file that cannot take its name after the commit (a folder of that name
// in the way) has the old slice put back.

#include "sagres/SaldosContasCorrentes.h"

#include "base/Argumentos.h"
#include "errors/Erros.h"
#include "base/Tdm.h"
#include "pcasp/TPCASP.h"
#include "platform/db/SqlText.h"
#include "sagres/Arquivos.h"
#include "sagres/CourtFile.h"
#include "base/FuncoesTce.h"
#include "base/TrataErrosBanco.h"
#include "sagres/Gerador.h"
#include "sagres/LogErros.h"

#include <QHash>
#include <QPair>

#include <algorithm>
#include <optional>

namespace sagres {

using namespace tce;

namespace {

const char* const kTipoConta = "TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4))";
const char* const kJuncoes =
    "LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = CONDIA_TCE.CODLO "
    "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO AND VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO ";
const char* const kSaldo =
    " (CAST(SUM(COALESCE(CONDIA_TCE.DEBIT, 0)) AS DOUBLE PRECISION) - "
    "CAST(SUM(COALESCE(CONDIA_TCE.CREDI, 0)) AS DOUBLE PRECISION)) AS SALDO ";
const char* const kCreditoDebito =
    "  CAST(SUM(COALESCE(CONDIA_TCE.CREDI, 0)) AS DOUBLE PRECISION) AS CREDITO, "
    "  CAST(SUM(COALESCE(CONDIA_TCE.DEBIT, 0)) AS DOUBLE PRECISION)  AS DEBITO ";
const char* const kEscrituracao = "AND (CONPLA_TCE.ESCRITURACAO = 'S') ";
const char* const kAgrupa = "GROUP BY 1, 2, 3, 4";

const QString kTipoErro = QStringLiteral("SALDOS DAS CONTAS CORRENTES");

// The engine the run was given, else the data module's.
std::shared_ptr<pcasp::IPCASP> motor(const ContextoGeracao& ctx)
{
    if (ctx.PCASP_OBJ) return ctx.PCASP_OBJ;
    if (dm && dm->PCASP_OBJ) return dm->PCASP_OBJ;
    throw app::Erro(QStringLiteral(
        "O Plano de Contas (PCASP) da entidade não foi carregado: o arquivo dos Saldos das Contas Correntes "
        "não pode ser gerado."));
}

// The ledger holds cents. The queries sum them as DOUBLE PRECISION, whose error on sums of
// this size lies far below half a cent, so rounded back to cents the sum is exact.
Decimal centavos(const fb::Value& v)
{
    return Arredonda(v.toDecimal(), 2);
}

// Whether an engine's key text can stand inside "COALESCE((" ... "), '99')": not empty,
// and no comma outside parentheses and quotes (some plans give a column list as their key).
bool umaExpressao(const QString& sql)
{
    if (Trim(sql).isEmpty()) return false;
    int nivel = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            i = fb::quotedEnd(sql, i);
            if (i >= sql.size()) return false;  // never closed
        } else if (c == u'(') {
            ++nivel;
        } else if (c == u')') {
            --nivel;
        } else if (c == u',' && nivel == 0) {
            return false;
        }
    }
    return nivel == 0;
}

QString listaTipos(const QList<int>& tipos)
{
    QStringList l;
    for (int t : tipos) l << QStringLiteral("(%1)").arg(t);
    return l.join(QStringLiteral(", "));
}

// ---- the state of one writing

struct Abertura {
    Decimal saldo;
    QString natureza;  // the account's D_C
};

struct LinhaTabela {
    QString balco;
    QString contaCorrente;
    Decimal inicial;
    QString dcInicial;
    Decimal debito;
    Decimal credito;
    Decimal final;
    QString dcFinal;
};

struct Estado {
    QHash<QPair<QString, QString>, Abertura> saldos;  // by BALCO and CONTACORRENTE
    QList<LinhaTabela> linhas;
};

Estado& estado(Execucao& e)
{
    return *std::any_cast<Estado>(&e.dados);
}

// The file is refused, with one error logged, when the engine knows no plan for the
// client's state (it would give every account the generic key) or when its plan gives no
// usable key for some type of current account (those accounts would be missing): a file
// of the wrong keys, or without some accounts, is worse than none, and the error keeps the
// lock date where it is. Nothing is written: a file of an earlier run stays, and so do the
// rows of MIROV_SALDO_CC that go with it.
bool planoUtilizavel(Execucao& e, const pcasp::IPCASP& pcasp, const ConsultasContaCorrente* q)
{
    // The plans are known by the states' abbreviations exactly as written ("PE", never "pe").
    const QString plano = pcasp.GetUF_PLANO();
    if (pcasp::IndiceUF(plano) < 0 || plano != plano.toUpper()) {
        e.erro(QStringLiteral("ESTADO DO CLIENTE \"%1\"").arg(plano),
               QStringLiteral("O ESTADO DO CLIENTE (\"%1\") NÃO É A SIGLA DE UMA DAS 27 UF: SEM O PLANO DE CONTAS DO ESTADO, O ARQUIVO "
                              "DOS SALDOS DAS CONTAS CORRENTES NÃO FOI GERADO")
                   .arg(plano),
               QStringLiteral("INFORME NO MODULO CONTAS, NO CADASTRO DO CLIENTE, A SIGLA DO ESTADO (PE) E GERE OS ARQUIVOS "
                              "NOVAMENTE"));
        e.recusaArquivo();
        return false;
    }
    if (!q || (q->semChave.isEmpty() && q->desconhecidos.isEmpty())) return true;
    QList<int> tipos = q->semChave + q->desconhecidos;
    std::sort(tipos.begin(), tipos.end());
    e.erro(QStringLiteral("PLANO %1 - TIPOS %2").arg(plano, listaTipos(tipos)),
           QStringLiteral("O PLANO DE CONTAS %1 NÃO DÁ A CHAVE DA CONTA CORRENTE DOS TIPOS %2 QUE ESTA VERSÃO DO PROGRAMA "
                          "POSSA MONTAR: O ARQUIVO DOS SALDOS DAS CONTAS CORRENTES NÃO FOI GERADO")
               .arg(plano, listaTipos(tipos)),
           QStringLiteral("CONFIRA NO MODULO CONTAS O ESTADO DO CLIENTE E NA TABELA DO PCASP O PLANO DE CONTAS ADOTADO NO "
                          "EXERCICIO; SE ESTIVEREM CORRETOS, ATUALIZE O PROGRAMA OU ENTRE EM CONTATO COM O SUPORTE"));
    e.recusaArquivo();
    return false;
}

// The "design" argument: both texts, one line each.
void gravaSql(const QString& caminho, const Sql& q)
{
    CourtFile f(caminho);
    f.write(q.texto());
    f.close();
}

void antes(Execucao& e)
{
    const ContextoGeracao& ctx = e.ctx();
    const std::shared_ptr<pcasp::IPCASP> pcasp = motor(ctx);
    if (!planoUtilizavel(e, *pcasp, nullptr)) return;
    const ConsultasContaCorrente q = consultasContaCorrente(ctx, *pcasp);
    if (app::argumento(1) == u"design") {
        gravaSql(arquivoSqlMovimento(), q.movimento);
        gravaSql(arquivoSqlSaldos(), q.saldos);
    }
    if (!planoUtilizavel(e, *pcasp, &q)) return;

    Estado s;
    fb::Cursor c = e.tr().query(q.saldos.texto(), q.saldos.parametros());
    while (c.next()) {
        const QPair<QString, QString> chave(c["BALCO"].toString(), c["CONTACORRENTE"].toString());
        if (!s.saldos.contains(chave)) s.saldos.insert(chave, {centavos(c["SALDO"]), c["D_C"].toString()});
    }
    c.close();
    e.dados = std::move(s);
}

// The balances of a movement row: the opening one comes from the earlier entries of the
// same account and current account (0, and the row's own nature, when there are none).
void aoLer(Registro& r)
{
    Estado& s = estado(r.execucao());
    LinhaTabela l;
    l.balco = r["BALCO"];
    l.contaCorrente = r["CONTACORRENTE"];
    const QString natureza = r["D_C"];
    l.debito = centavos(r.row()["DEBITO"]);
    l.credito = centavos(r.row()["CREDITO"]);
    QString naturezaInicial = natureza;
    l.inicial = Decimal(0, 2);
    const auto abertura = s.saldos.constFind(qMakePair(l.balco, l.contaCorrente));
    if (abertura != s.saldos.constEnd()) {
        l.inicial = abertura->saldo;
        naturezaInicial = abertura->natureza;
    }
    l.final = l.debito - l.credito + l.inicial;
    l.dcInicial = DebitoCredito(naturezaInicial, l.balco, l.inicial);
    l.dcFinal = DebitoCredito(natureza, l.balco, l.final);

    r.define(QStringLiteral("SALDO_INICIAL"), ValorTexto(l.inicial, 2));
    r.define(QStringLiteral("SALDO_INICIAL_DC"), l.dcInicial);
    r.define(QStringLiteral("DEBITO"), ValorTexto(l.debito, 2));
    r.define(QStringLiteral("CREDITO"), ValorTexto(l.credito, 2));
    r.define(QStringLiteral("SALDO_FINAL"), ValorTexto(l.final, 2));
    r.define(QStringLiteral("SALDO_FINAL_DC"), l.dcFinal);
    s.linhas.append(l);
}

// The slice of MIROV_SALDO_CC given by `fatia` (unit code, year, month) back to its rows.
void poeDeVolta(fb::Transaction& tr, const fb::Params& fatia, const QList<fb::Row>& linhas)
{
    tr.execute(QStringLiteral("DELETE FROM MIROV_SALDO_CC WHERE EMPRESA = ? AND EXERCICIO = ? AND MES = ?"), fatia);
    if (linhas.isEmpty()) return;
    const QStringList colunas = linhas.first().columns().names();
    fb::Statement insere = tr.prepare(QStringLiteral("INSERT INTO MIROV_SALDO_CC (%1) VALUES (%2)")
                                          .arg(colunas.join(QStringLiteral(", ")), QStringList(colunas.size(), QStringLiteral("?")).join(u',')));
    for (const fb::Row& l : linhas) insere.execute(l.values());
}

// The reference's slice of MIROV_SALDO_CC (unit code, year, month; "14" for the annual
// reference) replaced by the rows of the file. A failure undoes the whole replacement,
// is logged once and leaves the file in state 0; a lost connection ends the run.
void gravaTabela(Execucao& e)
{
    const Estado& s = estado(e);
    const ContextoGeracao& ctx = e.ctx();
    const QString mes = ctx.mes == u"13" ? QStringLiteral("14") : ctx.sDtIni.mid(4, 2);
    fb::Transaction& tr = e.tr();
    const LinhaTabela* atual = nullptr;
    const fb::Params fatia{ctx.unidade, ctx.ANO, mes};
    tr.execute(QStringLiteral("SAVEPOINT SALDOS_CC"));
    try {
        // The slice as it was, for the file that cannot take its name after the commit.
        QList<fb::Row> antigas;
        fb::Cursor c = tr.query(QStringLiteral("SELECT * FROM MIROV_SALDO_CC WHERE EMPRESA = ? AND EXERCICIO = ? AND MES = ?"), fatia);
        while (c.next()) antigas.append(c.row());
        c.close();
        tr.execute(QStringLiteral("DELETE FROM MIROV_SALDO_CC WHERE EMPRESA = ? AND EXERCICIO = ? AND MES = ?"), fatia);
        fb::Statement insere = tr.prepare(QStringLiteral(
            "INSERT INTO MIROV_SALDO_CC (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE, SALDO_INICIAL, "
            "SALDO_INICIAL_DC, DEBITO, CREDITO, SALDO_FINAL, SALDO_FINAL_DC, DEBITO_ENCER, CREDITO_ENCER) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const Decimal zero(0, 2);
        for (const LinhaTabela& l : s.linhas) {
            atual = &l;
            insere.execute({ctx.unidade, ctx.ANO, mes, l.balco, l.contaCorrente, l.inicial, l.dcInicial, l.debito,
                            l.credito, l.final, l.dcFinal, zero, zero});
        }
        tr.execute(QStringLiteral("RELEASE SAVEPOINT SALDOS_CC"));
        e.desfazer = [fatia, antigas](fb::Transaction& t) { poeDeVolta(t, fatia, antigas); };
    } catch (const fb::Error& erro) {
        if (erro.isConnectionLost()) throw;
        tr.execute(QStringLiteral("ROLLBACK TO SAVEPOINT SALDOS_CC"));
        const QString id = atual ? QStringLiteral("BALCO=%1, CONTACORRENTE=%2").arg(atual->balco, Trim(atual->contaCorrente))
                                 : QStringLiteral("MIROV_SALDO_CC");
        e.erro(id,
               QStringLiteral("OS SALDOS DAS CONTAS CORRENTES NÃO FORAM GRAVADOS NA TABELA MIROV_SALDO_CC: ")
                   + app::TextoErroBancoEmLinha(erro),
               QStringLiteral("A TABELA MANTEVE OS SALDOS GRAVADOS ANTES PARA A REFERÊNCIA. CORRIJA O PROBLEMA "
                              "INDICADO E GERE O ARQUIVO NOVAMENTE"));
    }
}

Campo calculado(const char* nome, int largura)
{
    return {QString::fromLatin1(nome), largura, [nome](const Registro& r) { return r.calculado(QString::fromLatin1(nome)); }};
}

Campo valorCalculado(const char* nome)
{
    return {QString::fromLatin1(nome), 16,
            [nome](const Registro& r) { return FormataValor(r.calculado(QString::fromLatin1(nome)), 16); }};
}

Campo valorZero(const char* nome)
{
    return {QString::fromLatin1(nome), 16, [](const Registro&) { return FormataValor(QStringLiteral("0,00"), 16); }};
}

}  // namespace

ConsultasContaCorrente consultasContaCorrente(const ContextoGeracao& ctx, const pcasp::IPCASP& pcasp)
{
    const bool anual = ctx.mes == u"13";
    // In January the movement starts on the 2nd: the 1st holds the opening entries, which
    // belong to the opening balance.
    const Sql::Valor inicio = Sql::valor(ctx.janeiro() ? QDate(ctx.ANO.toInt(), 1, 2) : ctx.dataIni());
    Sql periodoSaldos;
    Sql periodoMovimento;
    if (anual) {
        periodoSaldos << "    (CONDIA_TCE.IE < 32) ";
        periodoMovimento << "    (CONDIA_TCE.IE >= 32) ";
    } else {
        periodoSaldos << "    (CONDIA_TCE.DATAE < " << inicio << ") ";
        periodoMovimento << "    (CONDIA_TCE.DATAE >= " << inicio << " AND CONDIA_TCE.DATAE <= " << ctx.fim() << ") ";
    }
    // Entries of the period: neither the opening (1) nor the closing ones (32 and up); in the
    // annual reference, the closing entries up to 34 of the accounts without a breakdown.
    const char* lancamentos = anual ? "(CONDIA_TCE.IE <= 34)" : "((CONDIA_TCE.IE > 1) and (CONDIA_TCE.IE < 32))";
    const Sql entidades = ctx.FILTRO_EMPRESA(QStringLiteral("CONDIA_TCE.UG"));

    // One pass over the ledger for all the types: the account's type picks the key its
    // plan gives that type; an account without a breakdown has the key '99'. Types
    // without a usable key are left out.
    ConsultasContaCorrente q;
    QString chave = QStringLiteral("CASE ") + QLatin1String(kTipoConta);
    QStringList tipos;
    for (int tipo = 1; tipo <= 7; ++tipo) {
        const pcasp::CamposCC g = pcasp.CamposContaCorrente(tipo, QStringLiteral("G"));
        if (g.tipo() == pcasp::CamposCC::Tipo::SemEntrada) {
            q.semChave << tipo;
            continue;
        }
        if (!g.ehTexto() || !umaExpressao(g.texto())) {
            q.desconhecidos << tipo;
            continue;
        }
        tipos << QStringLiteral("'(%1)'").arg(tipo);
        chave += QStringLiteral(" WHEN '(%1)' THEN COALESCE((").arg(tipo) + g.texto() + QStringLiteral("), '99')");
    }
    chave = tipos.isEmpty() ? QStringLiteral("'99'") : chave + QStringLiteral(" ELSE '99' END");
    const QString semDetalhamento = QStringLiteral("((CONPLA_TCE.ESPECIFIC = '') or (CONPLA_TCE.ESPECIFIC IS NULL))");
    const QString doTipo = tipos.isEmpty() ? QString()
                                           : QStringLiteral("(%1 IN (%2)) OR ").arg(QLatin1String(kTipoConta), tipos.join(u','));
    const QString colunas = QStringLiteral("SELECT CONDIA_TCE.BALCO, ") + chave + QStringLiteral(" AS CONTACORRENTE, CASE WHEN ") +
                            semDetalhamento + QStringLiteral(" THEN '(99)' ELSE ") + QLatin1String(kTipoConta) +
                            QStringLiteral(" END AS TIPO, CONPLA_TCE.D_C, ");
    const char* const tabelas = "FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO ";

    q.saldos << colunas << kSaldo << tabelas << kJuncoes << "WHERE " << periodoSaldos << kEscrituracao << entidades << "AND ("
             << doTipo << semDetalhamento << ") " << kAgrupa;
    q.movimento << colunas << kCreditoDebito << tabelas << kJuncoes << "WHERE " << periodoMovimento << kEscrituracao << entidades;
    // The annual reference keeps its closing entries up to 34 for the accounts without a
    // breakdown only; the months, the period's entries for every account.
    if (anual)
        q.movimento << "AND (" << doTipo << "(" << semDetalhamento << " AND " << lancamentos << ")) ";
    else
        q.movimento << "AND " << lancamentos << " AND (" << doTipo << semDetalhamento << ") ";
    // The same order in every run.
    q.saldos << " ORDER BY 1, 2, 3, 4";
    q.movimento << kAgrupa << " ORDER BY 1, 2, 3, 4";
    return q;
}

QString arquivoSqlMovimento()
{
    return arquivoDoPrograma(QStringLiteral("SQL_CC_PE.TXT"));
}

QString arquivoSqlSaldos()
{
    return arquivoDoPrograma(QStringLiteral("SQL_SD_PE.TXT"));
}

Arquivo SaldosContasCorrentes()
{
    Arquivo a(46, QStringLiteral("SaldosContasCorrentes.txt"), QStringLiteral("46. SALDOS DAS CONTAS CORRENTES"), 46,
              kTipoErro, 160);
    a.antes = antes;
    a.consulta = [](ContextoGeracao& ctx) { return consultasContaCorrente(ctx, *motor(ctx)).movimento; };
    a.aoLer = aoLer;
    a.depois = gravaTabela;
    a.campos = {
        campoZeros(),
        {QStringLiteral("BALCO"), 20, [](const Registro& r) { return ZerosDireita(r["BALCO"], 20); }},
        {QStringLiteral("CONTACORRENTE"), 30, [](const Registro& r) { return Trim(r["CONTACORRENTE"]); }},
        valorCalculado("SALDO_INICIAL"),
        calculado("SALDO_INICIAL_DC", 1),
        valorCalculado("DEBITO"),
        valorCalculado("CREDITO"),
        valorCalculado("SALDO_FINAL"),
        calculado("SALDO_FINAL_DC", 1),
        valorZero("DEBITO_ENCER"),
        valorZero("CREDITO_ENCER"),
        campoZeros(),
    };
    return a;
}

}  // namespace sagres
