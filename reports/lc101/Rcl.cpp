/*
 * Computes the net current revenue table of fifteen lines over fourteen months, and reads and
 * writes its files. atualizaTabelaLinhas refreshes a year's line table and returns its adjustments
 * per month. leSomas reads twelve sums per month from a year's database with the statement from
 * consultaSomas. CalculoRcl::calcula copies the working-year table's rows, fills each value line
 * from the sums and adjustments of the year its column falls in (per MapaRcl), applies the FUNDEF
 * rule to 00110 and then derives the total lines. pacoteResultado and linhasDoPacote convert the
 * result to and from the packet that gravaResultado writes.
 */
#include "reports/lc101/Rcl.h"

#include "base/Globais.h"
#include "platform/dataset/PathNoCase.h"

#include <QFileInfo>

#include <algorithm>

namespace lc101 {

namespace {

const Decimal kZero(0, 2);

// What each sum of the lines counts, as a condition on an entry's record (f, RECDIS) and
// its record's link (v, VINCODIGO, absent when the record has none or names a missing one).
// A record whose link is missing or has no class counts in the direct administration.
const std::array<const char*, kSomas>& condicoes()
{
    // The order must follow the Soma enum: consultaSomas emits one sum per entry in this order,
    // and leSomas stores result column i + 1 as Soma i.
    static const std::array<const char*, kSomas> c{
        "f.codre like '1%' and coalesce(v.classe,'')<>'A' and coalesce(v.classe,'')<>'L'",
        "f.codre like '1%' and v.classe='A' and v.tipo='A'",
        "f.codre like '1%' and v.classe='A' and v.tipo='F'",
        "f.codre like '1%' and v.classe='A' and v.tipo='E'",
        "f.codre like '171%' and f.tipo='TI'",
        "(substring(f.codre from 1 for 10) in ('1210.29.07','1210.29.08','1210.29.09','1210.29.10','1210.29.11','1210.29.12')) "
        "or (f.codre like '12%' and f.tipo='CS')",
        "(f.codre like '1210.46%') or (f.codre like '12%' and f.tipo='CF')",
        "f.codre like '1724%' and f.tipo='FU'",
        "f.tipo='RP'",
        "f.tipo='OD'",
        // The FUNDEF rule's two sums: A, the deductions for its formation (negative entries); B, its receipts.
        "f.codre like '97%' or f.codre like '95%'",
        "f.codre like '1724%'",
    };
    return c;
}

// The value lines and the sum each one shows.
const std::array<std::pair<const char*, Soma>, 10>& linhasDeValor()
{
    // Only ten sums have a line of their own; DeducoesFundef and ReceitasFundef feed only
    // liquido's rule on 00110.
    static const std::array<std::pair<const char*, Soma>, 10> l{{
        {"00010", Soma::AdministracaoDireta},
        {"00030", Soma::Autarquias},
        {"00040", Soma::Fundacoes},
        {"00050", Soma::EmpresasDependentes},
        {"00080", Soma::Transferencias},
        {"00090", Soma::Contribuicao},
        {"00100", Soma::Compensacao},
        {"00110", Soma::Fundef},
        {"00120", Soma::Restos},
        {"00130", Soma::Outras},
    }};
    return l;
}

Decimal daSoma(const SomasDoAno& s, int mes, Soma q)
{
    // Months are 1..12 and are stored at index mes - 1.
    return s[static_cast<size_t>(mes - 1)][static_cast<size_t>(q)];
}

Decimal valorDe(const LinhaRcl& l, int k)
{
    // A missing amount counts as 0 in totaliza's sums.
    return l.MES[static_cast<size_t>(k)].value_or(kZero);
}

// Returns nothing when none of columns de..ate has an amount, so a line such as 00070 prints blank
// totals instead of 0.
std::optional<Decimal> somaColunas(const LinhaRcl& l, int de, int ate)
{
    bool algum = false;
    Decimal s = kZero;
    for (int k = de; k <= ate; ++k) {
        if (!l.MES[static_cast<size_t>(k)]) continue;
        algum = true;
        s += *l.MES[static_cast<size_t>(k)];
    }
    if (!algum) return std::nullopt;
    return s;
}

}  // namespace

FieldDef campoMoeda(const QString& nome)
{
    // The platform's currency fields: "r8" with the subtype "Money", four decimals.
    FieldDef f = FieldDef::decimal(nome, 19, 4);
    f.packetType = QStringLiteral("r8");
    f.packetSubtype = QStringLiteral("Money");
    return f;
}

fb::Value texto(const QString& t)
{
    // An empty text becomes a null cell, so the comparison in atualizaTabelaLinhas and the cells
    // written here agree.
    return t.isEmpty() ? fb::Value() : fb::Value(t);
}

QString textoDe(const QList<fb::Value>& linha, int i)
{
    // A negative index or one past the row's end gives an empty text, so a field that is not found
    // reads as empty.
    return i >= 0 && i < linha.size() ? linha.at(i).toString() : QString();
}

QString colunaValor(int k)
{
    // k = 0 is the reference month and has no number: 0 gives MES, 3 gives MES3.
    return k == 0 ? QStringLiteral("MES") : QStringLiteral("MES%1").arg(k);
}

QString colunaNome(int k)
{
    return k == 0 ? QStringLiteral("M") : QStringLiteral("M%1").arg(k);
}

MapaRcl MapaRcl::doMes(int mes, int exercicio)
{
    MapaRcl m;
    m.exercicio = exercicio;
    // Example: mes 7 gives bimestre (7 + 1) / 2 = 4 and reference month 8, and mes 8 gives the
    // same. Column k holds month 8 - k, and at 0 or below it wraps into the previous year: k = 8
    // is month 12 of exercicio - 1, and k = 13 is month 7.
    m.bimestre = (mes + 1) / 2;
    m.mesReferencia = 2 * m.bimestre;
    for (int k = 0; k < kColunas; ++k) {
        const int n = m.mesReferencia - k;
        m.colunas[static_cast<size_t>(k)] = n >= 1 ? MesDaColuna{exercicio, n} : MesDaColuna{exercicio - 1, n + 12};
    }
    return m;
}

std::vector<int> MapaRcl::mesesAnoAnterior() const
{
    std::vector<int> meses;
    // Walking k down from 13 gives the previous year's months in ascending order, since a larger k
    // is an earlier month: with reference month 8, k = 13 down to 8 gives 7 up to 12.
    for (int k = kColunas - 1; k >= 0; --k)
        if (!doExercicio(k)) meses.push_back(colunas[static_cast<size_t>(k)].mes);
    return meses;
}

QString MapaRcl::legenda() const
{
    return QStringLiteral("%1º BIMESTRE DE %2").arg(bimestre).arg(exercicio);
}

QString MapaRcl::arquivoResultado() const
{
    return QStringLiteral("LC101_RCL%1.XML").arg(bimestre);
}

const std::array<LinhaFixa, kLinhasFixas>& linhasFixas()
{
    // The third field is TIPO and the fourth TITULO ("VA" on value lines, read by ehValor); the
    // fifth is the ID that valores, liquido and totaliza look lines up by. totaliza does not read
    // the FILTRO texts; it sums by ID range.
    static const std::array<LinhaFixa, kLinhasFixas> l{{
        {QStringLiteral("0100.00.00"), QStringLiteral("ADMINISTRACAO DIRETA"), {}, QStringLiteral("VA"), QStringLiteral("00010"), {}},
        {QStringLiteral("0200.00.00"), QStringLiteral("ADMINISTRACAO INDIRETA"), {}, QStringLiteral("TI"), QStringLiteral("00020"),
         QStringLiteral("+00030+00040+00050")},
        {QStringLiteral("0300.00.00"), QStringLiteral("  Autarquias"), {}, QStringLiteral("VA"), QStringLiteral("00030"), {}},
        {QStringLiteral("0400.00.00"), QStringLiteral("  Fundações Públicas"), {}, QStringLiteral("VA"), QStringLiteral("00040"), {}},
        {QStringLiteral("0500.00.00"), QStringLiteral("  Empresas Públicas Dependentes"), {}, QStringLiteral("VA"), QStringLiteral("00050"), {}},
        {QStringLiteral("0600.00.00"), QStringLiteral("  SubTotal"), {}, QStringLiteral("TI"), QStringLiteral("00060"),
         QStringLiteral("+00010+00030+00040+00050")},
        {QStringLiteral("0700.00.00"), QStringLiteral("(-) DEDUÇÕES"), {}, QStringLiteral("TI"), QStringLiteral("00070"), {}},
        {QStringLiteral("1710.00.00"), QStringLiteral("  Receita Transf Intrag Adm Dir/Ind e Fund"), QStringLiteral("TI"), QStringLiteral("VA"),
         QStringLiteral("00080"), {}},
        {QStringLiteral("1210.29.00"), QStringLiteral("  Contrib Serv Reg Propr Previdência"), {}, QStringLiteral("VA"), QStringLiteral("00090"), {}},
        {QStringLiteral("1210.46.00"), QStringLiteral("  Compensação Financ entre Reg Previdência"), {}, QStringLiteral("VA"),
         QStringLiteral("00100"), {}},
        {QStringLiteral("1724.00.00"), QStringLiteral("  FUNDEF"), QStringLiteral("FU"), QStringLiteral("VA"), QStringLiteral("00110"), {}},
        {QStringLiteral("1900.00.00"), QStringLiteral("  Anulação de Restos a Pagar"), QStringLiteral("RP"), QStringLiteral("VA"),
         QStringLiteral("00120"), {}},
        {QStringLiteral("2000.00.00"), QStringLiteral("  Outras"), QStringLiteral("OD"), QStringLiteral("VA"), QStringLiteral("00130"), {}},
        {QStringLiteral("2100.00.00"), QStringLiteral("  SubTotal"), {}, QStringLiteral("TI"), QStringLiteral("00140"),
         QStringLiteral("+00080+00090+00100+00110+00120+00130")},
        {QStringLiteral("3000.00.00"), QStringLiteral("RECEITA CORRENTE LÍQUIDA"), {}, QStringLiteral("TI"), QStringLiteral("00300"),
         QStringLiteral("00060+00140-")},
    }};
    return l;
}

QString arquivoLinhas(int ano)
{
    return QStringLiteral("LC101_Anexo3_%1.xml").arg(ano);
}

QString colunaAjuste(int mes)
{
    // MesesSemAcento is indexed by the month number itself, so mes runs 1..12.
    return MesesSemAcento[mes].toUpper();
}

FieldDefs camposLinhas()
{
    FieldDefs f{FieldDef::string(QStringLiteral("RECEITA"), 10), FieldDef::string(QStringLiteral("NOME"), 45),
                FieldDef::string(QStringLiteral("TIPO"), 2)};
    // The twelve adjustment fields sit between TIPO and TITULO, in calendar order.
    for (int m = 1; m <= 12; ++m) f << campoMoeda(colunaAjuste(m));
    f << FieldDef::string(QStringLiteral("TITULO"), 2) << FieldDef::string(QStringLiteral("ID"), 5) << FieldDef::string(QStringLiteral("FILTRO"), 150);
    return f;
}

datapacket::Expected leituraLinhas()
{
    return {QStringLiteral("da tabela de linhas da RCL"), camposLinhas()};
}

Decimal TabelaLinhas::ajuste(const QString& receita, int mes) const
{
    // The first line with that RECEITA wins; a RECEITA not in the table adds nothing.
    for (const LinhaTabela& l : linhas)
        if (l.RECEITA == receita) return l.ajuste[static_cast<size_t>(mes - 1)];
    return kZero;
}

TabelaLinhas atualizaTabelaLinhas(const QString& pasta, int ano)
{
    const QString arquivo = pasta + arquivoLinhas(ano);
    // The file may exist under a different letter case; the resolved path is the one read and
    // later overwritten.
    const QString existente = pathnocase::resolve(arquivo);
    TabelaLinhas t;
    datapacket::Packet p;
    bool gravar = false;
    if (QFileInfo::exists(existente)) {
        // A file it cannot read stops here, untouched; so does a table without one of its
        // columns (its rows could not be matched by RECEITA, or their adjustments would be
        // dropped) or with an adjustment no amount holds. Fields it holds besides stay.
        p = datapacket::read(existente, leituraLinhas());
    } else {
        // A new table starts with the full field list and no rows, and it is always written.
        p.fields = camposLinhas();
        gravar = true;
    }
    // Short rows are padded with nulls so that every lookup by field index below stays in range.
    for (QList<fb::Value>& linha : p.rows)
        while (linha.size() < p.fields.size()) linha.append(fb::Value());

    // These indexes rely on every column existing, which the read ensures and which a new field
    // list provides.
    const int iReceita = fieldIndex(p.fields, QStringLiteral("RECEITA"));
    const std::array<QString, 6> fixos{QStringLiteral("RECEITA"), QStringLiteral("NOME"), QStringLiteral("TIPO"),
                                       QStringLiteral("TITULO"), QStringLiteral("ID"), QStringLiteral("FILTRO")};
    std::array<int, 6> iFixo{};
    for (size_t i = 0; i < fixos.size(); ++i) iFixo[i] = fieldIndex(p.fields, fixos[i]);
    // Finds the first row with that RECEITA; it searches again each time because insertions shift
    // the indexes.
    const auto linhaDe = [&](const QString& receita) -> qsizetype {
        for (qsizetype i = 0; i < p.rows.size(); ++i)
            if (p.rows.at(i).at(iReceita).toString() == receita) return i;
        return -1;
    };
    // A missing line is put back in its place: after the line that comes before it; the
    // first line, before the first of the others that the file holds.
    qsizetype anterior = -1;
    for (const LinhaFixa& l : linhasFixas()) {
        const std::array<QString, 6> valores{l.RECEITA, l.NOME, l.TIPO, l.TITULO, l.ID, l.FILTRO};
        qsizetype i = linhaDe(l.RECEITA);
        if (i < 0) {
            if (anterior >= 0) {
                i = anterior + 1;
            } else {
                // Example: extra rows at 0..2 and only 0200.00.00 at 3. A missing 0100.00.00 goes
                // to 3, 0200 moves to 4, and a missing 0300 then goes to 5. With no fixed line
                // present at all, the first one goes at the end.
                i = p.rows.size();
                for (const LinhaFixa& outra : linhasFixas())
                    if (const qsizetype j = linhaDe(outra.RECEITA); j >= 0) i = std::min(i, j);
            }
            // The new row has one null cell per field, so its adjustments read as 0.
            p.rows.insert(i, QList<fb::Value>(p.fields.size()));
        }
        // anterior follows the line just handled, whether found or inserted, so the next missing
        // line goes right after it.
        anterior = i;
        QList<fb::Value>& linha = p.rows[i];
        for (size_t k = 0; k < fixos.size(); ++k) {
            const int c = iFixo[k];
            if (linha[c].toString() == valores[k]) continue;  // an empty text is a null cell
            // Only cells that differ are rewritten, but any difference marks the whole file for
            // saving; adjustments and other fields stay as they were.
            linha[c] = texto(valores[k]);
            gravar = true;
        }
    }
    if (gravar) {
        // Saved to the resolved path when the file existed, and otherwise to the path built from
        // pasta.
        datapacket::save(QFileInfo::exists(existente) ? existente : arquivo, p);
        t.gravada = true;
    }

    std::array<int, 12> iAjuste{};
    for (int m = 1; m <= 12; ++m) iAjuste[static_cast<size_t>(m - 1)] = fieldIndex(p.fields, colunaAjuste(m));
    // Every row is returned in the file's order, extra rows included, so calcula copies those too.
    for (const QList<fb::Value>& r : p.rows) {
        LinhaTabela l;
        l.RECEITA = textoDe(r, iFixo[0]);
        l.NOME = textoDe(r, iFixo[1]);
        l.TIPO = textoDe(r, iFixo[2]);
        l.TITULO = textoDe(r, iFixo[3]);
        l.ID = textoDe(r, iFixo[4]);
        l.FILTRO = textoDe(r, iFixo[5]);
        for (size_t m = 0; m < 12; ++m) {
            const fb::Value& v = r.at(iAjuste[m]);
            l.ajuste[m] = v.isNull() ? kZero : v.toDecimal();
        }
        t.linhas.push_back(l);
    }
    return t;
}

const LinhaRcl* TabelaRcl::linha(const QString& id) const
{
    for (const LinhaRcl& l : linhas)
        if (l.ID == id) return &l;
    return nullptr;
}

std::optional<Decimal> TabelaRcl::total(const LinhaRcl& l)
{
    // With reference month 8 of 2016, columns 0..11 run from August 2016 back to September 2015;
    // bimestreAnterior's columns 2..13 run from June 2016 back to July 2015.
    return somaColunas(l, 0, 11);
}

std::optional<Decimal> TabelaRcl::bimestreAnterior(const LinhaRcl& l)
{
    return somaColunas(l, 2, 13);
}

datapacket::Packet pacoteResultado(const TabelaRcl& t)
{
    datapacket::Packet p;
    p.fields = {FieldDef::string(QStringLiteral("RECEITA"), 10), FieldDef::string(QStringLiteral("NOME"), 45),
                FieldDef::string(QStringLiteral("TIPO"), 2)};
    // Each month adds a name field of 12 characters and an amount, interleaved as M, MES, M1, MES1
    // and so on, the same order dadosRcl uses.
    for (int k = 0; k < kColunas; ++k) p.fields << FieldDef::string(colunaNome(k), 12) << campoMoeda(colunaValor(k));
    p.fields << FieldDef::string(QStringLiteral("TITULO"), 2) << FieldDef::string(QStringLiteral("ID"), 5) << FieldDef::string(QStringLiteral("FILTRO"), 150);
    for (const LinhaRcl& l : t.linhas) {
        QList<fb::Value> r{texto(l.RECEITA), texto(l.NOME), texto(l.TIPO)};
        // A missing amount is written as a null cell, which linhasDoPacote reads back as missing
        // rather than 0.
        for (size_t k = 0; k < kColunas; ++k) r << texto(l.M[k]) << (l.MES[k] ? fb::Value(*l.MES[k]) : fb::Value());
        r << texto(l.TITULO) << texto(l.ID) << texto(l.FILTRO);
        p.rows.append(r);
    }
    return p;
}

std::vector<LinhaRcl> linhasDoPacote(const datapacket::Packet& p)
{
    std::vector<LinhaRcl> out;
    // Fields are found by name, so their order in the file does not matter; a missing field yields
    // an empty text or no amount.
    const auto i = [&](const QString& n) { return fieldIndex(p.fields, n); };
    for (const QList<fb::Value>& r : p.rows) {
        LinhaRcl l;
        l.RECEITA = textoDe(r, i(QStringLiteral("RECEITA")));
        l.NOME = textoDe(r, i(QStringLiteral("NOME")));
        l.TIPO = textoDe(r, i(QStringLiteral("TIPO")));
        l.TITULO = textoDe(r, i(QStringLiteral("TITULO")));
        l.ID = textoDe(r, i(QStringLiteral("ID")));
        l.FILTRO = textoDe(r, i(QStringLiteral("FILTRO")));
        for (int k = 0; k < kColunas; ++k) {
            l.M[static_cast<size_t>(k)] = textoDe(r, i(colunaNome(k)));
            const int c = i(colunaValor(k));
            if (c >= 0 && c < r.size() && !r.at(c).isNull()) l.MES[static_cast<size_t>(k)] = r.at(c).toDecimal();
        }
        out.push_back(l);
    }
    return out;
}

QString gravaResultado(const QString& pasta, const TabelaRcl& t)
{
    const QString arquivo = pasta + t.mapa.arquivoResultado();
    datapacket::save(arquivo, pacoteResultado(t));
    // The file is saved under the built name, and the returned path is the one it resolves to on
    // disk.
    return pathnocase::resolve(arquivo);
}

QString consultaSomas()
{
    QString somas;
    // One sum per condition, in the order of condicoes; a sum that no entry meets is null, since
    // the case has no else.
    for (const char* c : condicoes()) somas += QStringLiteral(", sum(case when %1 then g.varec end)").arg(QString::fromLatin1(c));
    // The entries are summed by record and month first, so that each record and its link are
    // looked up once a month rather than once an entry. A link is found by its key, so a
    // record joins at most one: the sums that do not look at the link count each entry once.
    return QStringLiteral("select g.mes") + somas +
           QStringLiteral(" from (select r.ficha, extract(month from r.dtlan) as mes, sum(r.varec) as varec from receit r group by 1, 2) g "
                          "inner join recdis f on f.ficha=g.ficha "
                          "left join vincodigo v on v.vingrupo=f.vingrupo and v.vincodigo=f.vincodigo "
                          "where g.mes is not null group by g.mes");
}

SomasDoAno leSomas(fb::Transaction& tr)
{
    SomasDoAno s;
    // Every cell starts at 0, so months without entries and null sums stay 0.
    for (auto& mes : s) mes.fill(kZero);
    fb::Cursor c = tr.query(consultaSomas());
    while (c.next()) {
        const int mes = c[0].toInt();
        // Rows whose month falls outside 1..12 are skipped.
        if (mes < 1 || mes > 12) continue;
        for (int i = 0; i < kSomas; ++i)
            if (!c[i + 1].isNull()) s[static_cast<size_t>(mes - 1)][static_cast<size_t>(i)] = c[i + 1].toDecimal();
    }
    return s;
}

// ---- The computation ----------------------------------------------------------------------

CalculoRcl::CalculoRcl(fb::Transaction& ano, const SomasDoAno* anterior, bool tipo2, QString motivo)
    : m_ano(ano), m_anterior(anterior), m_tipo2(tipo2), m_motivo(std::move(motivo))
{
}

Decimal CalculoRcl::deducaoFundef(const Decimal& a, const Decimal& b, const Decimal& valor)
{
    // Example: with A = 300 (deductions summed as -300 and negated by liquido) and B = 250, the
    // result is 250; B = 400 gives 300; B = 0 returns valor unchanged.
    if (b > kZero) return b <= a ? b : a;
    return valor;
}

TabelaRcl CalculoRcl::calcula(const MapaRcl& mapa, const TabelaLinhas& linhasAno, const TabelaLinhas& linhasAnterior)
{
    TabelaRcl t;
    t.mapa = mapa;
    // The note is set only when the previous year's sums are missing and the entity is not of type
    // 2, which needs none; without a motivo, a default text is used.
    if (!m_anterior && !m_tipo2)
        t.semAnoAnterior = m_motivo.isEmpty() ? QStringLiteral("A base de dados do ano anterior não pôde ser aberta.") : m_motivo;
    // The rows of the working year's line table, in its order; TIPO and FILTRO stay empty.
    for (const LinhaTabela& l : linhasAno.linhas) {
        // Every row of the working-year table is copied, extra rows included, with no amounts and
        // no month names yet.
        LinhaRcl r;
        r.RECEITA = l.RECEITA;
        r.NOME = l.NOME;
        r.TITULO = l.TITULO;
        r.ID = l.ID;
        t.linhas.push_back(r);
    }
    // The working year is read whatever the entity's type (its FUNDEF rule needs it); the
    // previous year counts only when its value lines show what it holds.
    const SomasDoAno doAno = leSomas(m_ano);
    // For type 2 the previous year's sums are dropped even when given, so its previous-year months
    // hold only adjustments.
    const SomasDoAno* anterior = m_tipo2 ? nullptr : m_anterior;
    for (const auto& [id, soma] : linhasDeValor()) valores(t, QString::fromLatin1(id), soma, doAno, anterior, linhasAno, linhasAnterior);
    liquido(t, doAno, anterior);
    // Order matters: 00020 must be summed before 00060, whose range 00010..00020 includes it, and
    // 00060 and 00140 before 00300, their difference. Because 00060 takes only IDs 00010 and
    // 00020, the three lines already in 00020 are not counted twice.
    totaliza(t, QStringLiteral("00020"), QStringLiteral("00030"), QStringLiteral("00050"));
    totaliza(t, QStringLiteral("00060"), QStringLiteral("00010"), QStringLiteral("00020"));
    totaliza(t, QStringLiteral("00140"), QStringLiteral("00080"), QStringLiteral("00130"));
    totaliza(t, QStringLiteral("00300"), QStringLiteral("00060"), QStringLiteral("00140"));
    return t;
}

void CalculoRcl::valores(TabelaRcl& t, const QString& id, Soma soma, const SomasDoAno& doAno, const SomasDoAno* doAnterior,
                         const TabelaLinhas& ano, const TabelaLinhas& anterior)
{
    // Only the first row with that ID is filled; a table without that ID is left unchanged.
    auto it = std::find_if(t.linhas.begin(), t.linhas.end(), [&](const LinhaRcl& l) { return l.ID == id; });
    if (it == t.linhas.end()) return;
    LinhaRcl& l = *it;
    for (int k = 0; k < kColunas; ++k) {
        const MesDaColuna& c = t.mapa.colunas[static_cast<size_t>(k)];
        Decimal v = kZero;
        // Example: with reference month 8, column 9 (November of the year before) takes index
        // [10][soma] of the previous sums, when present, plus the previous table's NOVEMBRO for
        // this row's RECEITA.
        if (t.mapa.doExercicio(k)) {
            if (!m_tipo2) v = daSoma(doAno, c.mes, soma);
            v += ano.ajuste(l.RECEITA, c.mes);
        } else {
            if (doAnterior) v = daSoma(*doAnterior, c.mes, soma);
            v += anterior.ajuste(l.RECEITA, c.mes);
        }
        l.MES[static_cast<size_t>(k)] = v;
        // Month names are set only here, so only value lines carry them.
        l.M[static_cast<size_t>(k)] = MesesSemAcento[c.mes];
    }
}

void CalculoRcl::liquido(TabelaRcl& t, const SomasDoAno& doAno, const SomasDoAno* doAnterior)
{
    // The working year's months get the rule whatever the entity's type: an entity of type 2
    // shows only the adjustments elsewhere, but its FUNDEF deduction is still the smaller sum.
    // The previous year's months of such an entity keep their adjustments.
    auto it = std::find_if(t.linhas.begin(), t.linhas.end(), [](const LinhaRcl& l) { return l.ID == u"00110"; });
    if (it == t.linhas.end()) return;
    LinhaRcl& l = *it;
    for (int k = 0; k < kColunas; ++k) {
        const int mes = t.mapa.colunas[static_cast<size_t>(k)].mes;
        // doAnterior is null for type 2 and when the previous year could not be read; those
        // columns keep what valores put there.
        const SomasDoAno* somas = t.mapa.doExercicio(k) ? &doAno : doAnterior;
        if (!somas) continue;
        std::optional<Decimal>& valor = l.MES[static_cast<size_t>(k)];
        // A is the DeducoesFundef sum negated, because those entries are negative; when B > 0 the
        // result replaces the whole value, adjustment included.
        valor = deducaoFundef(-daSoma(*somas, mes, Soma::DeducoesFundef), daSoma(*somas, mes, Soma::ReceitasFundef), valor.value_or(kZero));
    }
}

void CalculoRcl::totaliza(TabelaRcl& t, const QString& id, const QString& de, const QString& ate)
{
    std::array<Decimal, kColunas> s;
    s.fill(kZero);
    // 00300 is de minus ate rather than a range, and a missing line counts as 0.
    if (id == u"00300") {
        const LinhaRcl* a = t.linha(de);
        const LinhaRcl* b = t.linha(ate);
        for (int k = 0; k < kColunas; ++k)
            s[static_cast<size_t>(k)] = (a ? valorDe(*a, k) : kZero) - (b ? valorDe(*b, k) : kZero);
    } else {
        // The lines whose ID lies between De and Ate, wherever the line table holds them.
        for (const LinhaRcl& l : t.linhas)
            if (!(l.ID < de) && !(l.ID > ate))
                for (int k = 0; k < kColunas; ++k) s[static_cast<size_t>(k)] += valorDe(l, k);
    }
    auto alvo = std::find_if(t.linhas.begin(), t.linhas.end(), [&](const LinhaRcl& l) { return l.ID == id; });
    // With no target row the sums are dropped; otherwise all fourteen columns are set, so a total
    // line gets an amount even where its parts had none.
    if (alvo == t.linhas.end()) return;
    for (int k = 0; k < kColunas; ++k) alvo->MES[static_cast<size_t>(k)] = s[static_cast<size_t>(k)];
}

}  // namespace lc101
