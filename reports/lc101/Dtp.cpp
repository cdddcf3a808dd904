/*
 * Builds the monthly personnel-expense table from line definitions that each carry an SQL
 * condition, and moves it to and from data packets. CalculoDtp::leAno runs one grouped query per
 * non-title line against one year's database and returns twelve monthly sums per line, indexed
 * like linhasDtp. calcula then puts a previous year's sums into VALOR[0..11] (zero when it is
 * absent) and the working year's into VALOR[12..23], sorts the lines by SEQ and lets totaliza fill
 * the subtotal lines. MapaDtp chooses which twelve columns are printed and labelled. pacoteDtp and
 * linhasDoPacoteDtp convert tables to and from rows laid out by camposDtp, which gravaDefinicao
 * and gravaResultado save.
 */
#include "reports/lc101/Dtp.h"

#include "platform/dataset/PathNoCase.h"
#include "reports/lc101/Rcl.h"

#include <algorithm>

namespace lc101 {

namespace {

// The starting value of every sum and the value a missing month reads as.
const Decimal kZero(0, 2);

const char* const kMeses[12] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                                "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};

// The id and heading go through Latin-1; the name and filter go through UTF-8 because they carry
// accents such as "Mão" and "Setenças".
LinhaDefinicao def(const char* id, const char* nome, const char* titulo, int seq, const char* filtro = "")
{
    return {QString::fromLatin1(id), QString::fromUtf8(nome), QString::fromLatin1(titulo), seq, QString::fromUtf8(filtro)};
}

// Linear search by ID that returns nullptr when no line matches; totaliza dereferences its results
// without checking them.
LinhaDtp* achaLinha(TabelaDtp& t, const char* id)
{
    for (LinhaDtp& l : t.linhas)
        if (l.ID == QLatin1String(id)) return &l;
    return nullptr;
}

}  // namespace

QString colunaDtp(int k)
{
    return QStringLiteral("VALOR%1").arg(k);
}

QString nomeMesDtp(int k)
{
    // Columns run from 1 to 24, so (k - 1) % 12 folds the working year's columns back onto the
    // same names: 1 and 13 both give "Janeiro", and 24 gives "Dezembro".
    return QString::fromUtf8(kMeses[(k - 1) % 12]);
}

QString cabecalhoMesDtp(int j)
{
    return j == 0 ? QStringLiteral("Mes") : QStringLiteral("%1º mes").arg(j);
}

QString nomeEntidadeDtp(const QString& clnt1, const QString& clnt2)
{
    return clnt1.trimmed().isEmpty() ? clnt2 : clnt1;
}

// The name is trimmed and upper-cased before its first three letters are compared, so "  Câmara
// Municipal" matches "CÂM" and "Camara" matches "CAM".
bool poderLegislativo(const QString& nome)
{
    const QString inicio = nome.trimmed().left(3).toUpper();
    return inicio == u"CAM" || inicio == QStringLiteral("CÂM");
}

QString MapaDtp::legenda(bool legislativo) const
{
    // Position 11 is the earliest printed column and position 0 the latest, so the legend runs
    // from the first printed month and year to the last month of exercicio.
    const int primeira = coluna(11);
    return (legislativo ? QStringLiteral("PODER LEGISLATIVO MUNICIPAL - ") : QStringLiteral("PODER EXECUTIVO MUNICIPAL - "))
           + QStringLiteral("%1/%2 a %3/%4").arg(nomeMesDtp(primeira)).arg(anoDaColuna(primeira)).arg(nomeMesDtp(coluna(0))).arg(exercicio);
}

std::vector<int> MapaDtp::mesesImpressosAnoAnterior() const
{
    std::vector<int> meses;
    // Columns 1 to 12 hold the previous year. Walking j from 11 down to 0 returns those months in
    // printed order, earliest first.
    for (int j = 11; j >= 0; --j)
        if (coluna(j) <= 12) meses.push_back(coluna(j));
    return meses;
}

QString MapaDtp::arquivoResultado() const
{
    // A result file is written only for months 4, 8 and 12. For mes 4 the name is
    // "LC101_DP04.XML", with the month padded to two digits.
    if (mes != 4 && mes != 8 && mes != 12) return {};
    return QStringLiteral("LC101_DP%1.XML").arg(mes, 2, 10, QLatin1Char('0'));
}

const std::array<LinhaDefinicao, kLinhasDtp>& linhasDtp()
{
    // Line 00090 compares the element with a text (the column is text: an empty one must not
    // stop the run), and its test of the judicial sentences of the period takes a commitment
    // without a type for one that is not 'PE', so that it counts among the other expense.
    static const std::array<LinhaDefinicao, kLinhasDtp> l{{
        def("00010", "DESPESAS COM PESSOAL", "TI", 1, "H.CATEC LIKE '3.1.%' AND H.CATEC LIKE '3.3.90.00'"),
        def("00020", "  Despesas com Pessoal Ativo", "VA", 2, "H.CATEC LIKE '3.1.__.11%'"),
        def("00030", "  Mão de Obra Terceirizada", "VA", 3, "H.CATEC LIKE '3.1.__.34%'"),
        def("00040", "  Encargos Sociais", "VA", 4, "H.CATEC LIKE '3.1.__.13%'"),
        def("00050", "  Inativos", "VA", 5, "H.CATEC LIKE '3.1.__.01%'"),
        def("00060", "  Pensionistas", "VA", 6, "H.CATEC LIKE '3.1.__.03%'"),
        def("00070", "  Salário Família", "VA", 7, "H.CATEC LIKE '3.1.__.09%'"),
        def("00080", "  Setenças Judiciais do Período", "VA", 8, "H.CATEC LIKE '3.1.__.91%' AND H.TIPO='PE' "),
        def("00090", "  Outras Despesas com Pessoal", "VA", 9,
            "((H.CATEC LIKE '3.1.__.%' AND H.CATEC NOT LIKE '3.1.__.11%' AND  H.CATEC NOT LIKE '3.1.__.34%' AND H.CATEC NOT LIKE "
            "'3.1.__.13%' AND H.CATEC NOT LIKE '3.1.__.01%' AND H.CATEC NOT LIKE '3.1.__.03%' AND H.CATEC NOT LIKE '3.1.__.09%' AND "
            "NOT (H.CATEC LIKE '3.1.__.91%' AND  COALESCE(H.TIPO, '')='PE')) OR (UPPER(CAST(SUBSTRING(H.PRODU FROM 1 FOR 250) AS "
            "VARCHAR(250))) LIKE '%PASEP%' AND H.ELEMENTO='47'))"),
        def("00100", " SubTotal", "TI", 10),
        def("00110", "(-) DEDUÇÕES", "TI", 11),
        def("00120", "  Indenização por Demissão", "VA", 12, "H.CATEC LIKE '3.1.__.94%' AND DESDIS.TIPO='ID'"),
        def("00130", "  Incentivos a Demissão Voluntária", "VA", 13, "H.CATEC LIKE '3.1.__.94%' AND DESDIS.TIPO='DV'"),
        def("00140", "  Decisão Judicial de Compet. Anterior", "VA", 14, "H.CATEC LIKE '3.1.__.91%' AND DESDIS.TIPO='DJ'"),
        def("00150", "  Inativos (Custeio Recursos Espec.)", "VA", 15,
            "(H.CATEC LIKE '3.1.__.01%' OR H.CATEC LIKE '3.1.__.03%' ) AND DESDIS.TIPO='PR'"),
        def("00160", " SubTotal", "TI", 16),
        def("00170", "TOTAL", "TI", 20),
        def("00180", "DESPESAS C/ PESSOAL INAT. E PENSIONISTA", "TI", 30),
        def("00190", "  Despesas com Pessoal Inativo", "VA", 31, "H.CATEC LIKE '3.1.__.01%' AND DESDIS.TIPO='PR'"),
        def("00200", "  Despesas com Pensionistas", "VA", 32, "H.CATEC LIKE '3.1.__.03%' AND DESDIS.TIPO='PR'"),
        def("00210", "  Outros benefícios e Desp. com Inativos", "VA", 33, "H.CATEC LIKE '3.1.__.05%' AND DESDIS.TIPO='PR'"),
        def("00044", " SubTotal", "TI", 34),
        def("00230", "(-) DEDUÇÕES", "TI", 35),
        def("00240", "  Contribuições de Segurados", "VC", 36,
            "AND (CODRE LIKE '1210.29.07%' OR (CODRE LIKE '12%' AND (TIPO='CS' OR TIPO='CP' OR TIPO='CI')))"),
        def("00250", "TOTAL DAS DESPESAS LÍQUIDAS", "TI", 37),
    }};
    return l;
}

QString arquivoDefinicao()
{
    return QStringLiteral("LC101_ANX10.XML");
}

FieldDefs camposDtp()
{
    // The field order must match the order in which pacoteDtp appends each row's values: ID, NOME,
    // TITULO, SEQ, the value columns, TOTAL, then FILTRO.
    FieldDefs f{FieldDef::string(QStringLiteral("ID"), 5), FieldDef::string(QStringLiteral("NOME"), 55),
                FieldDef::string(QStringLiteral("TITULO"), 2), FieldDef::integer(QStringLiteral("SEQ"))};
    for (int k = 1; k <= kMesesDtp; ++k) f << campoMoeda(colunaDtp(k));
    f << campoMoeda(QStringLiteral("TOTAL")) << FieldDef::string(QStringLiteral("FILTRO"), 400);
    return f;
}

QString gravaDefinicao(const QString& pasta)
{
    TabelaDtp vazia;
    // Every line keeps an empty value array, so the definition file carries each line's structure
    // and filter with null amounts.
    for (const LinhaDefinicao& d : linhasDtp()) vazia.linhas.push_back({d.ID, d.NOME, d.TITULO, d.SEQ, d.FILTRO, {}});
    const QString arquivo = pasta + arquivoDefinicao();
    datapacket::save(arquivo, pacoteDtp(vazia));
    // pasta is joined directly to the file name, so it must end with a separator. The returned
    // path is the one pathnocase::resolve finds, which may differ in letter case.
    return pathnocase::resolve(arquivo);
}

Decimal LinhaDtp::valor(int k) const
{
    // k is 1-based: valor(13) reads VALOR[12], the working year's January. A month with no value
    // reads as zero.
    return VALOR[static_cast<size_t>(k - 1)].value_or(kZero);
}

const LinhaDtp* TabelaDtp::linha(const QString& id) const
{
    for (const LinhaDtp& l : linhas)
        if (l.ID == id) return &l;
    return nullptr;
}

std::optional<Decimal> TabelaDtp::total(const LinhaDtp& l) const
{
    bool algum = false;
    Decimal s = kZero;
    // Only the twelve columns the map prints are added, found through mapa.coluna(j).
    for (int j = 11; j >= 0; --j) {
        const std::optional<Decimal>& v = l.VALOR[static_cast<size_t>(mapa.coluna(j) - 1)];
        if (!v) continue;
        algum = true;
        s += *v;
    }
    // A line whose printed columns are all empty, as on a title line, gives no total instead of
    // zero.
    if (!algum) return std::nullopt;
    return s;
}

datapacket::Packet pacoteDtp(const TabelaDtp& t)
{
    datapacket::Packet p;
    p.fields = camposDtp();
    for (const LinhaDtp& l : t.linhas) {
        QList<fb::Value> r{texto(l.ID), texto(l.NOME), texto(l.TITULO), l.SEQ};
        for (const std::optional<Decimal>& v : l.VALOR) r << (v ? fb::Value(*v) : fb::Value());
        // The TOTAL column is always written as null here.
        r << fb::Value() << texto(l.FILTRO);
        p.rows.append(r);
    }
    return p;
}

std::vector<LinhaDtp> linhasDoPacoteDtp(const datapacket::Packet& p)
{
    std::vector<LinhaDtp> out;
    // Fields are looked up by name, so the packet's column order does not matter. A SEQ field that
    // is missing or out of the row's range gives 0.
    const auto i = [&](const QString& n) { return fieldIndex(p.fields, n); };
    for (const QList<fb::Value>& r : p.rows) {
        LinhaDtp l;
        l.ID = textoDe(r, i(QStringLiteral("ID")));
        l.NOME = textoDe(r, i(QStringLiteral("NOME")));
        l.TITULO = textoDe(r, i(QStringLiteral("TITULO")));
        const int seq = i(QStringLiteral("SEQ"));
        l.SEQ = seq >= 0 && seq < r.size() ? r.at(seq).toInt() : 0;
        l.FILTRO = textoDe(r, i(QStringLiteral("FILTRO")));
        for (int k = 1; k <= kMesesDtp; ++k) {
            const int c = i(colunaDtp(k));
            // A null cell leaves the month empty, so it keeps the difference between "no value"
            // and zero.
            if (c >= 0 && c < r.size() && !r.at(c).isNull()) l.VALOR[static_cast<size_t>(k - 1)] = r.at(c).toDecimal();
        }
        out.push_back(l);
    }
    return out;
}

QString gravaResultado(const QString& pasta, const TabelaDtp& t)
{
    const QString nome = t.mapa.arquivoResultado();
    // For a month other than 4, 8 or 12 nothing is saved and an empty path is returned.
    if (nome.isEmpty()) return {};
    datapacket::save(pasta + nome, pacoteDtp(t));
    return pathnocase::resolve(pasta + nome);
}

// ---- The computation ----------------------------------------------------------------------

CalculoDtp::CalculoDtp(bool legislativo) : m_legislativo(legislativo)
{
}

QString CalculoDtp::consulta(const LinhaDefinicao& l) const
{
    if (l.TITULO == u"VA") {
        // The chamber's statement takes in every power; the city hall's leaves out the
        // legislative power '01' and keeps the records that name none.
        const QString poder = m_legislativo ? QString() : QStringLiteral("COALESCE(DESDIS.PODER, '') <> '01' AND ");
        // The parentheses around FILTRO keep an OR inside a line's condition from escaping the
        // DATAE and power tests in front of it.
        return QStringLiteral("SELECT EXTRACT(MONTH FROM H.DATAE) AS MES, SUM(H.VADEM) AS VADEM FROM DESPES H "
                              "INNER JOIN DESDIS ON DESDIS.FICHA=H.FICHA WHERE H.DATAE IS NOT NULL AND ")
               + poder + u'(' + l.FILTRO + QStringLiteral(") GROUP BY 1");
    }
    // The revenue line: its condition begins with "AND".
    return QStringLiteral("SELECT EXTRACT(MONTH FROM RECEIT.DTLAN) AS MES, SUM(RECEIT.VAREC) AS VADEM FROM RECEIT "
                          "INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA WHERE RECEIT.DTLAN IS NOT NULL ")
           + l.FILTRO + QStringLiteral(" GROUP BY 1");
}

SomasDtp CalculoDtp::leAno(fb::Transaction& tr) const
{
    SomasDtp s;
    // Title lines still get a row of zeros, so the result stays indexed exactly like linhasDtp.
    // Only the other lines issue a query.
    for (size_t i = 0; i < s.size(); ++i) {
        s[i].fill(kZero);
        const LinhaDefinicao& d = linhasDtp()[i];
        if (d.TITULO == u"TI") continue;
        fb::Cursor c = tr.query(consulta(d));
        while (c.next()) {
            if (c[0].isNull() || c[1].isNull()) continue;
            const int mes = c[0].toInt();
            // Rows with a null month or sum, or a month outside 1 to 12, are skipped rather than
            // stored in a wrong slot.
            if (mes < 1 || mes > 12) continue;
            s[i][static_cast<size_t>(mes - 1)] += c[1].toDecimal();
        }
    }
    return s;
}

TabelaDtp CalculoDtp::calcula(const MapaDtp& mapa, const SomasDtp& ano, const SomasDtp* anterior, const QString& motivo) const
{
    TabelaDtp t;
    t.mapa = mapa;
    t.legislativo = m_legislativo;
    // The note under the table only when a printed month lacks that year (December prints none).
    if (!anterior && !mapa.mesesImpressosAnoAnterior().empty())
        t.semAnoAnterior = motivo.isEmpty() ? QStringLiteral("A base de dados do ano anterior não pôde ser aberta.") : motivo;
    for (size_t i = 0; i < linhasDtp().size(); ++i) {
        const LinhaDefinicao& d = linhasDtp()[i];
        LinhaDtp l{d.ID, d.NOME, d.TITULO, d.SEQ, d.FILTRO, {}};
        if (!l.ehTitulo()) {
            for (size_t m = 0; m < 12; ++m) {
                // With no previous-year sums, the first twelve columns become zero rather than
                // empty. semAnoAnterior then explains why, if any printed month needs them.
                l.VALOR[m] = anterior ? (*anterior)[i][m] : kZero;
                l.VALOR[m + 12] = ano[i][m];
            }
        }
        t.linhas.push_back(l);
    }
    // The sort is stable, so lines with equal SEQ keep their definition order before totaliza
    // reads the SEQ ranges.
    std::stable_sort(t.linhas.begin(), t.linhas.end(), [](const LinhaDtp& a, const LinhaDtp& b) { return a.SEQ < b.SEQ; });
    totaliza(t);
    return t;
}

void CalculoDtp::totaliza(TabelaDtp& t)
{
    const auto somaFaixa = [&](int de, int ate, int k) {
        Decimal s = kZero;
        for (const LinhaDtp& l : t.linhas)
            if (!l.ehTitulo() && l.SEQ >= de && l.SEQ <= ate) s += l.valor(k);
        return s;
    };
    LinhaDtp* subtotal = achaLinha(t, "00100");
    LinhaDtp* deducoes = achaLinha(t, "00160");
    LinhaDtp* total = achaLinha(t, "00170");
    LinhaDtp* inativos = achaLinha(t, "00044");
    LinhaDtp* liquido = achaLinha(t, "00250");
    const LinhaDtp* contribuicoes = achaLinha(t, "00240");
    for (int k = 1; k <= kMesesDtp; ++k) {
        const auto i = static_cast<size_t>(k - 1);
        const Decimal a = somaFaixa(2, 9, k);     // 00020 ... 00090
        const Decimal d = somaFaixa(12, 15, k);   // 00120 ... 00150
        const Decimal p = somaFaixa(31, 33, k);   // 00190 ... 00210
        subtotal->VALOR[i] = a;
        deducoes->VALOR[i] = d;
        total->VALOR[i] = a - d;
        inativos->VALOR[i] = p;
        liquido->VALOR[i] = p - contribuicoes->valor(k);
    }
}

}  // namespace lc101
