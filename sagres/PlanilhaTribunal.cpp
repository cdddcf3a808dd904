#include "sagres/PlanilhaTribunal.h"

#include "base/Recusas.h"
#include "base/FuncoesTce.h"
#include "platform/text/Cp1252.h"

#include <algorithm>
#include <deque>


namespace sagres {

const QString kSemDadosPlanilha = QStringLiteral("Sem Dados para Exportar...");
const QString kErroTransferencia = QStringLiteral("\\Ocorreu erro ao executar a transferência\\");

QString mensagemFimPlanilha(const QString& caminho, bool aberta)
{
    QString m = QStringLiteral("Fim da Exportação! A planilha foi gravada em \"%1\"").arg(caminho);
    if (!aberta) m += QStringLiteral(", mas não foi possível abri-la no programa de planilhas");
    return m + u'.';
}

namespace {

QString texto(const fb::Value& v)
{
    return v.isNull() ? QString() : v.toString();
}

}  // namespace
PeriodoLei4320 periodoPlanilha(const PedidoPlanilha& p)
{
    return periodoLei4320(p.referencia, p.dataIni, p.dataFim, p.ano);
}

std::optional<RecusaPlanilha> confere(const PedidoPlanilha& p)
{
    const PeriodoLei4320 periodo = periodoPlanilha(p);
    if (!periodo.aceito()) return RecusaPlanilha{periodo.mensagem, periodo.foco};
    if (const auto m = app::entidadeInvalida(p.empresa, true)) return RecusaPlanilha{*m, CampoLei4320::Empresa};
    return std::nullopt;
}

std::optional<RecusaPlanilha> confere(fb::Transaction& tr, const PedidoPlanilha& p)
{
    if (auto r = confere(p)) return r;
    const QString e = p.empresa.trimmed();
    if (e.isEmpty()) return std::nullopt;
    if (const auto m = app::entidadeNaoCadastrada(tr, e.toInt())) return RecusaPlanilha{*m, CampoLei4320::Empresa};
    return std::nullopt;
}

namespace {

// A record of the expense (DESDIS) of the request's kinds, with its entity's name.
struct FichaDespesa {
    fb::Value empresa, codlo, funcao, subfuncao, funcional, catec, entidade;
    bool extra = false;  // carried over
};

// A creditor, with its rank in the order of its name and address fields (equal fields one rank).
struct Credor {
    fb::Value ordem;
    fb::Value campos[7];  // NOME, INSMF, ENDER, NUMERO, BAIRRO, CEPCI, UF
};

// A commitment of one of those records whose creditor exists, with the columns its events
// take from it (the earlier classifications before the record's).
struct Empenho {
    const FichaDespesa* registro = nullptr;
    const Credor* credor = nullptr;
    int pkemp = 0, codif = 0;
    qint64 leitura = 0;  // its place in the table's reading
    quint32 grupo = 0;   // its place in the order of entity and number, alike ones one place
    bool comHistorico = false;
    fb::Value nempg, datae, vadem, tipo, codlo, funcional, catec, proclic;
};

// A liquidation as read (NUMSUB, DATAE, VADEM), of a commitment of the request.
struct Liquidacao {
    fb::Value lido[3];
    const Empenho* empenho;
    qint64 leitura;
};
// A payment as read (NUMSUB, DTLAN, ORD_PAG, CONTA, its discount, VALOR, what was paid net), of
// a commitment of the request, and whether it has a discount and a gross amount.
struct Pagamento {
    fb::Value lido[7];
    const Empenho* empenho;
    qint64 leitura;
    bool comDesconto, comValor;
};

// One event: the commitment it belongs to and, for a liquidation, discount or payment, the row
// it was read in. Events of a commitment without history alike in every column are one, of the
// least commitment and creditor.
struct Evento {
    const Empenho* empenho;
    const Credor* credor;
    const fb::Value* lido;  // a Liquidacao or Pagamento; none for a commitment or annulment
    qint64 leitura;         // its place in its table's reading; -1 without history
    int ordem, pkemp, codif;
    quint32 grupo;          // its commitment's
};

// A record's number in its table from its RDB$DB_KEY (the table's two bytes, the number's
// high byte, a spare byte, the number's four low bytes from the least significant): a table
// read whole gives its records in this order, whatever way a statement reaches them.
QString numeroDoRegistro(const QString& alias)
{
    const QString k = alias + QStringLiteral(".RDB$DB_KEY");
    auto byte = [&](int posicao) { return QStringLiteral("ASCII_VAL(SUBSTRING(%1 FROM %2 FOR 1))").arg(k).arg(posicao); };
    return QStringLiteral("(%1 + 256 * %2 + 65536 * %3 + 16777216 * %4 + 4294967296 * %5)").arg(byte(5), byte(6), byte(7), byte(8), byte(3));
}

// Texts read many times over (codes, accounts, types) kept once each.
class Textos {
public:
    fb::Value operator()(const fb::Value& v)
    {
        if (v.kind() != fb::Value::Kind::Text) return v;
        const QString t = v.toString();
        const auto visto = m_vistos.constFind(t);
        if (visto != m_vistos.constEnd()) return *visto;
        return *m_vistos.insert(t, v);
    }

private:
    QHash<QString, fb::Value> m_vistos;
};

const fb::Value kZero = fb::Value(Decimal(0, 2));
const fb::Value kSubDoEmpenho = fb::Value(0);
const fb::Value kVazio = fb::Value(QString());

// An event's own columns.
const fb::Value& subDe(const Evento& x)
{
    return x.lido ? x.lido[0] : kSubDoEmpenho;
}
const fb::Value& dataDe(const Evento& x)
{
    return x.lido ? x.lido[1] : x.empenho->datae;
}
const fb::Value& ordemDePagamento(const Evento& x)
{
    return x.ordem == 3 || x.ordem == 4 ? x.lido[2] : kVazio;
}
const fb::Value& contaDe(const Evento& x)
{
    return x.ordem == 3 || x.ordem == 4 ? x.lido[3] : kVazio;
}
const fb::Value& valorDe(const Evento& x)
{
    switch (x.ordem) {
    case 2: return x.lido[2];
    case 3: return x.lido[4];
    case 4: return x.lido[5];
    default: return x.empenho->vadem;
    }
}
const fb::Value& liquidoDe(const Evento& x)
{
    return x.ordem == 4 ? x.lido[6] : kZero;
}

// A character's code in WIN1252, the database's character set, whose texts sort by these codes
// (those the set lacks after them all).
int codigoWin1252(char16_t c)
{
    if (const auto b = cp1252::byteOf(c)) return *b;
    return 0x100 + c;
}

// Texts as the database orders and groups them: by their codes, the shorter padded with blanks.
int comparaTexto(const QString& a, const QString& b)
{
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int x = i < a.size() ? codigoWin1252(a.at(i).unicode()) : ' ';
        const int y = i < b.size() ? codigoWin1252(b.at(i).unicode()) : ' ';
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

template <typename T>
int comparaNumero(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Two values of one column as the database orders them, NULL first.
int compara(const fb::Value& a, const fb::Value& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    switch (a.kind()) {
    case fb::Value::Kind::Text: return comparaTexto(a.toString(), b.toString());
    case fb::Value::Kind::Dec: return comparaNumero(a.toDecimal(), b.toDecimal());
    case fb::Value::Kind::Date: return comparaNumero(a.toDate(), b.toDate());
    default: return comparaNumero(a.toInt64(), b.toInt64());
    }
}

// The sheet's order: entity, commitment, sub-number, kind of event, date, type, creditor; then,
// for an event of a commitment with history, its place in its table's reading; for one
// without, its other columns.
int compara(const Evento& x, const Evento& y)
{
    if (x.grupo != y.grupo) return x.grupo < y.grupo ? -1 : 1;
    const Empenho& a = *x.empenho;
    const Empenho& b = *y.empenho;
    int c = 0;
    if ((c = compara(a.registro->empresa, b.registro->empresa)) || (c = compara(a.nempg, b.nempg)) || (c = compara(subDe(x), subDe(y))) ||
        (c = comparaNumero(x.ordem, y.ordem)) || (c = compara(dataDe(x), dataDe(y))) || (c = compara(a.tipo, b.tipo)) ||
        (c = compara(x.credor->ordem, y.credor->ordem)) || (c = comparaNumero(a.comHistorico, b.comHistorico)) ||
        (c = comparaNumero(x.leitura, y.leitura)))
        return c;
    if ((c = compara(a.codlo, b.codlo)) || (c = compara(a.registro->funcao, b.registro->funcao)) ||
        (c = compara(a.registro->subfuncao, b.registro->subfuncao)) || (c = compara(a.funcional, b.funcional)) || (c = compara(a.catec, b.catec)) ||
        (c = compara(a.proclic, b.proclic)) || (c = compara(ordemDePagamento(x), ordemDePagamento(y))) ||
        (c = compara(contaDe(x), contaDe(y))) || (c = compara(valorDe(x), valorDe(y))))
        return c;
    return compara(liquidoDe(x), liquidoDe(y));
}

// The columns of a row, by name.
std::shared_ptr<const fb::Columns> colunasDasLinhas()
{
    static const auto c = std::make_shared<const fb::Columns>(QStringList{
        QStringLiteral("EMPRESA"),   QStringLiteral("NEMPG"),    QStringLiteral("SUB"),       QStringLiteral("ORDEM"),     QStringLiteral("DATAE"),
        QStringLiteral("DATALIQ"),   QStringLiteral("DATAPAG"),  QStringLiteral("DATAANULA"), QStringLiteral("TIPO"),      QStringLiteral("NOME"),
        QStringLiteral("INSMF"),     QStringLiteral("ENDER"),    QStringLiteral("NUMERO"),    QStringLiteral("BAIRRO"),    QStringLiteral("CEPCI"),
        QStringLiteral("UF"),        QStringLiteral("PKEMP"),    QStringLiteral("CODLO"),     QStringLiteral("FUNCAO"),    QStringLiteral("SUBFUNCAO"),
        QStringLiteral("FUNCIONAL"), QStringLiteral("CATEC"),    QStringLiteral("ENTIDADE"),  QStringLiteral("PROCLIC"),   QStringLiteral("ORD_PAG"),
        QStringLiteral("CONTA_BANCARIA"), QStringLiteral("VEMP"), QStringLiteral("VLIQ"),     QStringLiteral("VPAG"),      QStringLiteral("VANU"),
        QStringLiteral("VIR"),       QStringLiteral("VISS"),     QStringLiteral("VINSS"),     QStringLiteral("VRPPS"),     QStringLiteral("VOUTROS"),
        QStringLiteral("VLIQUIDO")});
    return c;
}

}  // namespace

struct DespesasPlanilha::Dados {
    std::deque<FichaDespesa> registros;
    std::deque<Credor> credores;
    std::deque<Empenho> empenhos;
    std::deque<Liquidacao> liquidacoes;
    std::deque<Pagamento> pagamentos;
    std::vector<Evento> eventos;
    QHash<int, const Empenho*> porChave;         // the commitments by PKEMP
    QHash<int, QByteArray> historicos;           // those read so far, as UTF-8
    std::optional<fb::Cursor> historicosPorLer;  // the histories, in the table's order
    std::size_t proximo = 0;
    LinhaDespesa linha;

    void adiciona(const Empenho& e, int ordem, qint64 leitura, const fb::Value* lido)
    {
        eventos.push_back(Evento{&e, e.credor, lido, e.comHistorico ? leitura : -1, ordem, e.pkemp, e.codif, e.grupo});
    }
};

DespesasPlanilha::DespesasPlanilha() : d(std::make_unique<Dados>()) {}
DespesasPlanilha::DespesasPlanilha(DespesasPlanilha&&) noexcept = default;
DespesasPlanilha& DespesasPlanilha::operator=(DespesasPlanilha&&) noexcept = default;
DespesasPlanilha::~DespesasPlanilha() = default;

int DespesasPlanilha::total() const
{
    return static_cast<int>(d->eventos.size());
}

const fb::Columns& DespesasPlanilha::columns() const
{
    return *colunasDasLinhas();
}

std::optional<QString> DespesasPlanilha::historico(int pkemp)
{
    const Empenho* e = d->porChave.value(pkemp);
    if (!e || !e->comHistorico) return std::nullopt;
    auto texto = [](const QByteArray& h) { return std::optional<QString>(QString::fromUtf8(h)); };
    const auto lido = d->historicos.constFind(pkemp);
    if (lido != d->historicos.constEnd()) return texto(*lido);
    // Read on as far as this one: the rows come much in the order the commitments were recorded,
    // so the histories are read a little at a time, while the rows before are being written.
    while (d->historicosPorLer && d->historicosPorLer->next()) {
        const fb::Cursor& c = *d->historicosPorLer;
        const int chave = c[0].toInt();
        if (!d->porChave.contains(chave)) continue;
        QByteArray h = c[1].toString().toUtf8();
        h.squeeze();  // the conversion leaves room for three bytes a character
        d->historicos.insert(chave, h);
        if (chave == pkemp) return texto(h);
    }
    d->historicosPorLer.reset();
    return std::nullopt;
}

const LinhaDespesa& DespesasPlanilha::row() const
{
    return d->linha;
}

bool DespesasPlanilha::next()
{
    if (d->proximo >= d->eventos.size()) {
        d->linha = LinhaDespesa();
        return false;
    }
    const Evento& x = d->eventos[d->proximo++];
    const Empenho& e = *x.empenho;
    const FichaDespesa& r = *e.registro;
    auto naOrdem = [&](bool sim, const fb::Value& v) { return sim ? v : fb::Value(); };
    const fb::Value& data = dataDe(x);
    auto valorNa = [&](bool sim) { return sim ? valorDe(x) : kZero; };
    QList<fb::Value> v;
    v.reserve(36);
    v << r.empresa << e.nempg << subDe(x) << fb::Value(x.ordem) << naOrdem(x.ordem == 1, data) << naOrdem(x.ordem == 2, data)
      << naOrdem(x.ordem == 3 || x.ordem == 4, data) << naOrdem(x.ordem == 5, data) << e.tipo;
    for (const fb::Value& c : x.credor->campos) v << c;
    v << fb::Value(x.pkemp) << e.codlo << r.funcao << r.subfuncao << e.funcional << e.catec << r.entidade << e.proclic << ordemDePagamento(x) << contaDe(x)
      << valorNa(x.ordem == 1) << valorNa(x.ordem == 2) << valorNa(x.ordem == 4) << valorNa(x.ordem == 5) << kZero << kZero << kZero << kZero
      << valorNa(x.ordem == 3) << liquidoDe(x);
    d->linha = LinhaDespesa(colunasDasLinhas(), std::move(v));
    return true;
}

DespesasPlanilha leDespesas(fb::Transaction& tr, const PedidoPlanilha& p)
{
    const PeriodoLei4320 periodo = periodoPlanilha(p);
    const QString empresa = p.empresa.trimmed();
    DespesasPlanilha despesas;
    DespesasPlanilha::Dados& d = *despesas.d;

    // The records of the request's kinds (the budget ones, and with restos the carried-over ones
    // too) of an entity TABEMPRESA has, or of the one asked for.
    QHash<int, const FichaDespesa*> registros;
    {
        QString sql = QStringLiteral(
            "SELECT B.FICHA, B.EMPRESA, B.CODLO, B.FUNCAO, B.SUBFUNCAO, B.CFPRO, B.CATEC, CASE WHEN B.EXTRA = 'S' THEN 1 ELSE 0 END AS EXTRA, "
            "E.NOME FROM DESDIS B INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA WHERE ");
        sql += p.restos ? QStringLiteral("((B.EXTRA = 'N') OR ((B.EXTRA = 'S') AND (B.BALCO LIKE '3211%')))") : QStringLiteral("(B.EXTRA = 'N')");
        fb::Params params;
        if (!empresa.isEmpty()) {
            sql += QStringLiteral(" AND (E.EMPRESA = ?)");
            params << empresa.toInt();
        }
        fb::Cursor c = tr.query(sql, params);
        while (c.next()) {
            d.registros.push_back(FichaDespesa{c[1], c[2], c[3], c[4], c[5], c[6], c[8], c[7].toInt() == 1});
            registros.insert(c[0].toInt(), &d.registros.back());
        }
    }
    QHash<int, const Credor*> credores;
    {
        fb::Cursor c = tr.query(QStringLiteral(
            "SELECT D.CODIF, DENSE_RANK() OVER (ORDER BY D.NOME, D.INSMF, D.ENDER, D.NUMERO, D.BAIRRO, D.CEPCI, D.UF) AS CREDOR, D.NOME, D.INSMF, "
            "D.ENDER, D.NUMERO, D.BAIRRO, D.CEPCI, D.UF FROM DESFOR D"));
        while (c.next()) {
            Credor credor{c[1], {}};
            for (int i = 0; i < 7; ++i) credor.campos[i] = c[2 + i];
            d.credores.push_back(std::move(credor));
            credores.insert(c[0].toInt(), &d.credores.back());
        }
    }
    // The commitments of those records, each with its history, read once: their own events
    // (commitments and annulments) and the columns the liquidations and payments take from them.
    QHash<int, const Empenho*>& empenhos = d.porChave;
    Textos textos;
    {
        fb::Cursor c = tr.query(QStringLiteral(
            "SELECT A.PKEMP, A.FICHA, A.NEMPG, A.CODIF, A.DATAE, A.VADEM, CASE WHEN A.TPEM = 'ES' THEN 'E' WHEN A.TPEM = 'GL' THEN 'G' "
            "WHEN A.TPEM = 'OR' THEN 'O' WHEN A.TPEM = 'AN' THEN 'A' END AS TIPO, A.CODLO_ANT, A.CFPRO_ANT, A.CATEC_ANT, A.PROCLIC, "
            "CASE WHEN A.PRODU IS NULL THEN 0 ELSE 1 END AS COMHISTORICO FROM DESPES A"));
        for (qint64 leitura = 0; c.next(); ++leitura) {
            const FichaDespesa* r = c[1].isNull() ? nullptr : registros.value(c[1].toInt());
            const Credor* credor = c[3].isNull() ? nullptr : credores.value(c[3].toInt());
            if (!r || !credor) continue;
            Empenho e;
            e.registro = r;
            e.credor = credor;
            e.pkemp = c[0].toInt();
            e.codif = c[3].toInt();
            e.leitura = leitura;
            e.comHistorico = c[11].toInt() == 1;
            e.nempg = c[2];
            e.datae = c[4];
            e.vadem = c[5];
            e.tipo = textos(!c[6].isNull() ? c[6] : (r->extra ? fb::Value(QStringLiteral("R")) : fb::Value()));
            e.codlo = c[7].isNull() ? r->codlo : textos(c[7]);
            e.funcional = c[8].isNull() ? r->funcional : textos(c[8]);
            e.catec = c[9].isNull() ? r->catec : textos(c[9]);
            e.proclic = textos(c[10]);
            d.empenhos.push_back(std::move(e));
            empenhos.insert(d.empenhos.back().pkemp, &d.empenhos.back());
        }
    }
    // The commitments in the order of entity and number: the events' first keys, compared as
    // one number.
    {
        std::vector<Empenho*> ordem;
        ordem.reserve(d.empenhos.size());
        for (Empenho& e : d.empenhos) ordem.push_back(&e);
        auto entidadeENumero = [](const Empenho* a, const Empenho* b) {
            const int c = compara(a->registro->empresa, b->registro->empresa);
            return c ? c : compara(a->nempg, b->nempg);
        };
        std::sort(ordem.begin(), ordem.end(), [&](const Empenho* a, const Empenho* b) { return entidadeENumero(a, b) < 0; });
        quint32 grupo = 0;
        for (std::size_t i = 0; i < ordem.size(); ++i) {
            if (i > 0 && entidadeENumero(ordem[i - 1], ordem[i]) != 0) ++grupo;
            ordem[i]->grupo = grupo;
        }
    }
    const fb::Params doPeriodo{periodo.inicio, periodo.fim};
    std::vector<const Empenho*> doPeriodoComValor;  // the commitments and annulments, in the table's order
    if (!p.somentePagamentos) {
        for (const Empenho& e : d.empenhos)
            if (!e.datae.isNull() && !e.vadem.isNull() && e.datae.toDate() >= periodo.inicio && e.datae.toDate() <= periodo.fim &&
                !e.vadem.toDecimal().isZero())
                doPeriodoComValor.push_back(&e);
        fb::Cursor c = tr.query(
            QStringLiteral("SELECT A.PKEMP, A.NUMSUB, A.DATAE, A.VADEM FROM VIEWLIQ A WHERE A.DATAE >= ? AND A.DATAE <= ? AND (A.VADEM > 0)"),
            doPeriodo);
        for (qint64 leitura = 0; c.next(); ++leitura) {
            const Empenho* e = c[0].isNull() ? nullptr : empenhos.value(c[0].toInt());
            if (e) d.liquidacoes.push_back(Liquidacao{{c[1], c[2], c[3]}, e, leitura});
        }
    }
    // The payments and their discounts, read once: a payment's row gives its discount's event
    // (when it has one) and its own (when it has an amount), in the place of its record (the
    // period's condition may reach them by another way than the table's order). Beside the
    // other events, whose payment order is empty text, a payment's order is text too (and sorts
    // as text); alone, it is the number.
    std::size_t total = doPeriodoComValor.size() + d.liquidacoes.size();
    {
        const QString ordem = p.somentePagamentos ? QStringLiteral("A.ORDPG") : QStringLiteral("CAST(A.ORDPG AS VARCHAR(20))");
        fb::Cursor c = tr.query(
            QStringLiteral("SELECT A.PKEMP, A.NUMSUB, A.DTLAN, %1 AS ORD_PAG, A.CONTA, COALESCE(A.DESCO, 0) AS DESCONTO, "
                           "A.VALOR, COALESCE(A.VALOR, 0) - COALESCE(A.ANULA, 0) - COALESCE(A.DESCO, 0) AS LIQUIDO, "
                           "CASE WHEN A.DESCO > 0 THEN 1 ELSE 0 END AS COMDESCONTO, CASE WHEN A.VALOR > 0 THEN 1 ELSE 0 END AS COMVALOR, "
                           "%2 AS LEITURA FROM RATEIO_PAGAMENTO A WHERE A.DTLAN >= ? AND A.DTLAN <= ? AND ((A.DESCO > 0) OR (A.VALOR > 0))")
                .arg(ordem, numeroDoRegistro(QStringLiteral("A"))),
            doPeriodo);
        while (c.next()) {
            const Empenho* e = c[0].isNull() ? nullptr : empenhos.value(c[0].toInt());
            if (!e) continue;
            const Pagamento& pg = d.pagamentos.emplace_back(
                Pagamento{{c[1], c[2], textos(c[3]), textos(c[4]), c[5], c[6], c[7]}, e, c[10].toInt64(), c[8].toInt() == 1, c[9].toInt() == 1});
            total += (pg.comDesconto ? 1 : 0) + (pg.comValor ? 1 : 0);
        }
    }
    d.eventos.reserve(total);
    for (const Empenho* e : doPeriodoComValor) d.adiciona(*e, e->vadem.toDecimal().sign() > 0 ? 1 : 5, e->leitura, nullptr);
    for (const Liquidacao& l : d.liquidacoes) d.adiciona(*l.empenho, 2, l.leitura, l.lido);
    for (const Pagamento& pg : d.pagamentos) {
        if (pg.comDesconto) d.adiciona(*pg.empenho, 3, pg.leitura, pg.lido);
        if (pg.comValor) d.adiciona(*pg.empenho, 4, pg.leitura, pg.lido);
    }
    std::sort(d.eventos.begin(), d.eventos.end(), [](const Evento& x, const Evento& y) { return compara(x, y) < 0; });
    // Events alike in every column are one (only those of a commitment without history can be).
    std::size_t n = 0;
    for (std::size_t i = 0; i < d.eventos.size(); ++i) {
        Evento& x = d.eventos[i];
        if (n > 0 && compara(d.eventos[n - 1], x) == 0) {
            Evento& um = d.eventos[n - 1];
            um.pkemp = std::min(um.pkemp, x.pkemp);
            if (x.codif < um.codif) {
                um.codif = x.codif;
                um.credor = x.credor;
            }
        } else {
            d.eventos[n++] = x;
        }
    }
    d.eventos.resize(n);
    d.historicosPorLer.emplace(tr.query(QStringLiteral(
        "SELECT PKEMP, CAST(SUBSTRING(PRODU FROM 1 FOR 200) AS VARCHAR(200)) AS PRODU FROM DESPES WHERE PRODU IS NOT NULL")));
    return despesas;
}

const std::vector<ColunaPlanilha>& colunasPlanilha()
{
    static const std::vector<ColunaPlanilha> c{
        {QStringLiteral("EMPENHO"), 10},
        {QStringLiteral("SUB"), 8},
        {QStringLiteral("DATA EMPENHO"), 18},
        {QStringLiteral("DATA LIQUIDAÇÃO"), 18},
        {QStringLiteral("DATA PAGAMENTO"), 18},
        {QStringLiteral("DATA ANULAÇÃO"), 18},
        {QStringLiteral("TIPO"), 5},
        {QStringLiteral("NOME/RAZÃO SOCIAL DO CREDOR"), 52},
        {QStringLiteral("CPF/CNPJ DO CREDOR"), 20},
        {QStringLiteral("ENDEREÇO"), 26},
        {QStringLiteral("NUMERO"), 9},
        {QStringLiteral("BAIRRO"), 20},
        {QStringLiteral("CIDADE"), 30},
        {QStringLiteral("UF"), 3},
        {QStringLiteral("HISTÓRICO"), 70},
        {QStringLiteral("CLAS. INSTITUCIONAL"), 20},
        {QStringLiteral("CLAS. FUNCIONAL"), 20},
        {QStringLiteral("CLAS. PROGRAMÁTICA"), 20},
        {QStringLiteral("NATUREZA DA DESPESA"), 21},
        {QStringLiteral("VALOR DO EMPENHO"), 20},
        {QStringLiteral("VALOR LIQUIDAÇÃO"), 20},
        {QStringLiteral("VALOR BRUTO PAGO"), 20},
        {QStringLiteral("VALOR ANULADO"), 20},
        {QStringLiteral("IR NA FONTE"), 15},
        {QStringLiteral("ISS NA FONTE"), 15},
        {QStringLiteral("INSS NA FONTE"), 15},
        {QStringLiteral("RPPS NA FONTE"), 15},
        {QStringLiteral("OUTROS DESCONTOS NA FONTE"), 30},
        {QStringLiteral("VALOR LIQUÍDO PAGO"), 20},
        {QStringLiteral("LICITAÇÃO"), 15},
        {QStringLiteral("Nº PAGAMENTO"), 15},
        {QStringLiteral("CONTA BANCÁRIA"), 30},
    };
    return c;
}

QString letraColuna(int coluna)
{
    return planilha::letras(coluna);
}

namespace {

// Row 1: the headings in bold and the columns' widths.
void escreveCabecalho(planilha::Pasta& pasta)
{
    const auto& colunas = colunasPlanilha();
    for (int c = 1; c <= static_cast<int>(colunas.size()); ++c) pasta.negrito(1, c);
    for (int c = 1; c <= static_cast<int>(colunas.size()); ++c) {
        pasta.celula(1, c, colunas[static_cast<size_t>(c - 1)].titulo);
        const QString letra = letraColuna(c);
        pasta.largura(letra + u':' + letra, colunas[static_cast<size_t>(c - 1)].largura);
    }
}

// The query's columns by position, found once.
struct ColunasDespesa {
    int nempg, sub, datas[4], tipo, credor[7], pkemp, codlo, funcao, subfuncao, funcional, catec, entidade, proclic, ordPag, conta, valores[10];

    explicit ColunasDespesa(const fb::Columns& c)
    {
        auto i = [&](const char* nome) { return c.position(QString::fromLatin1(nome)); };
        nempg = i("NEMPG");
        sub = i("SUB");
        const char* const nomesDatas[] = {"DATAE", "DATALIQ", "DATAPAG", "DATAANULA"};
        for (int k = 0; k < 4; ++k) datas[k] = i(nomesDatas[k]);
        tipo = i("TIPO");
        const char* const nomesCredor[] = {"NOME", "INSMF", "ENDER", "NUMERO", "BAIRRO", "CEPCI", "UF"};
        for (int k = 0; k < 7; ++k) credor[k] = i(nomesCredor[k]);
        pkemp = i("PKEMP");
        codlo = i("CODLO");
        funcao = i("FUNCAO");
        subfuncao = i("SUBFUNCAO");
        funcional = i("FUNCIONAL");
        catec = i("CATEC");
        entidade = i("ENTIDADE");
        proclic = i("PROCLIC");
        ordPag = i("ORD_PAG");
        conta = i("CONTA_BANCARIA");
        const char* const nomesValores[] = {"VEMP", "VLIQ", "VPAG", "VANU", "VIR", "VISS", "VINSS", "VRPPS", "VOUTROS", "VLIQUIDO"};
        for (int k = 0; k < 10; ++k) valores[k] = i(nomesValores[k]);
    }
};

// One row of the query at `linha`, after its entity's row when the entity changes; `linha`
// ends past what was written.
void escreveLinha(const LinhaDespesa& r, const ColunasDespesa& k, const std::optional<QString>& historico, planilha::Pasta& pasta, int& linha,
                  QString& entidadeAnterior)
{
    const QString entidade = texto(r[k.entidade]);
    if (entidade != entidadeAnterior) {
        pasta.negrito(linha, 1);
        pasta.celula(linha, 1, QStringLiteral("ENTIDADE: ") + entidade);
        ++linha;
    }
    pasta.celula(linha, 1, texto(r[k.nempg]));
    pasta.celula(linha, 2, texto(r[k.sub]));
    for (int d = 0; d < 4; ++d)
        if (!r[k.datas[d]].isNull()) pasta.celula(linha, 3 + d, r[k.datas[d]].toDate());
    pasta.celula(linha, 7, texto(r[k.tipo]));
    for (int c = 0; c < 7; ++c) pasta.celula(linha, 8 + c, texto(r[k.credor[c]]));
    pasta.celula(linha, 15, historico ? tce::RemoveEnter(*historico) : QString());
    pasta.celula(linha, 16, u'\'' + texto(r[k.codlo]));
    pasta.celula(linha, 17, u'\'' + texto(r[k.funcao]) + u'.' + texto(r[k.subfuncao]));
    pasta.celula(linha, 18, u'\'' + texto(r[k.funcional]));
    pasta.celula(linha, 19, u'\'' + texto(r[k.catec]));
    for (int v = 0; v < 10; ++v) {
        const fb::Value& valor = r[k.valores[v]];
        pasta.celula(linha, 20 + v, planilha::Moeda{valor.isNull() ? Decimal() : valor.toDecimal()});
    }
    pasta.celula(linha, 30, texto(r[k.proclic]));
    pasta.celula(linha, 31, texto(r[k.ordPag]));
    pasta.celula(linha, 32, texto(r[k.conta]));
    ++linha;
    entidadeAnterior = entidade;
}

}  // namespace

void preenchePlanilha(DespesasPlanilha& linhas, planilha::Pasta& pasta, const std::function<void(int, int)>& passo, int total)
{
    escreveCabecalho(pasta);
    const ColunasDespesa colunas(linhas.columns());
    int linha = 2;
    QString entidadeAnterior;
    int feitos = 0;
    do {
        const fb::Value& pkemp = linhas.row()[colunas.pkemp];
        escreveLinha(linhas.row(), colunas, pkemp.isNull() ? std::nullopt : linhas.historico(pkemp.toInt()), pasta, linha, entidadeAnterior);
        if (passo) passo(++feitos, total);
    } while (linhas.next());
}

QString nomeSugeridoPlanilha(const PeriodoLei4320& periodo)
{
    return QStringLiteral("Planilha TCE %1 a %2.xlsx")
        .arg(periodo.inicio.toString(QStringLiteral("dd-MM-yyyy")), periodo.fim.toString(QStringLiteral("dd-MM-yyyy")));
}

}  // namespace sagres
