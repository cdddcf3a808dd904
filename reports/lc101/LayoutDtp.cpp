/*
 * Builds the two-page print form of the personnel expense statement and the data it prints.
 * layoutDtp lays out each page as two sections over one table (P1 or P2): the first carries the
 * page header and the six oldest months, the second the six latest months and "Totais". Both
 * sections use the same Grade, so their columns line up. dadosDtp turns a TabelaDtp into rows
 * whose fields C11 ... C0 and TOTAIS feed those cells, and into parameters for the month headings,
 * header texts and signatures, so the names must match on both sides.
 */
#include "reports/lc101/LayoutDtp.h"

#include "platform/report/CourtForm.h"
#include "reports/lc101/Grade.h"

namespace lc101 {

namespace {

using namespace report;

constexpr double kColunaNome = 64;    // mm
// Block one fills only six of the seven columns and leaves the last one free, so both blocks keep
// one column width.
constexpr int kColunasValor = 7;      // block two: six months and "Totais"

Grade grade(double largura)
{
    return Grade{kColunaNome, kColunasValor, largura};
}

// The page's header: the court's block with the entity and the title, the page ("Página 01
// de 02"), the law's articles, the municipality and the period.
double cabecalhoPagina(Band& h, double largura, const QString& pagina, const QString& artigos, const QString& periodo)
{
    CourtHeader c;
    c.annex = QStringLiteral("Anexo I - Modelo 10 - RGF");
    c.title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS COM PESSOAL E PREVIDENCIÁRIAS");
    c.entity = QStringLiteral("{cli1}");
    c.period = QString();
    c.pageNumbers = false;
    const Style forte = styled(9, Qt::AlignRight | Qt::AlignVCenter, true);
    const Style direita = styled(8, Qt::AlignRight | Qt::AlignVCenter);
    // addTo returns the y below the court's block; the page label sits one bold line down from the
    // top, at the right.
    double y = c.addTo(h, largura);
    h.addText(QRectF(largura - 50, alturaLinha(forte), 50, alturaLinha(direita)), text(pagina), direita);
    const Style artigo = styled(7.5, Qt::AlignHCenter | Qt::AlignVCenter);
    const double a8 = alturaLinha(artigo);
    // The articles line starts 1.5 mm above y and wraps within one line's height.
    h.addText(QRectF(0, y - 1.5, largura, a8), text(artigos), artigo).wrap = true;
    y += a8;
    const Style rotulo = styled(8, Qt::AlignLeft | Qt::AlignVCenter, true);
    Style rotuloDireita = rotulo;
    rotuloDireita.align = Qt::AlignRight | Qt::AlignVCenter;
    h.addText(QRectF(0, y, largura * 0.45, a8), templ(QStringLiteral("{muni}")), rotulo).wrap = true;
    h.addText(QRectF(largura * 0.45, y, largura * 0.55, a8), templ(periodo), rotuloDireita).wrap = true;
    return y + a8 + 1.5;
}

// A block's column headings: "Despesas" and, over each column, its caption and its month's
// name (empty names leave the second line blank).
void cabecalhoBloco(Band& b, double largura, double top, const std::vector<std::pair<QString, Content>>& colunas)
{
    const Grade g = grade(largura);
    const Style t = celula(Qt::AlignHCenter, true);
    // Each block has two heading rows, the caption and then the month name; the "Despesas" cell
    // spans both.
    const double a = alturaLinha(t) + 0.2;
    b.addText(QRectF(0, top, kColunaNome, 2 * a), text(QStringLiteral("Despesas")), celula(Qt::AlignLeft, true));
    b.addRect(QRectF(0, top, kColunaNome, 2 * a), 0.3);
    for (size_t i = 0; i < colunas.size(); ++i) {
        const int c = static_cast<int>(i);
        b.addText(g.caixa(c, top, a), text(colunas[i].first), t);
        b.addText(g.caixa(c, top + a, a), colunas[i].second, t);
        b.addRect(g.caixa(c, top, 2 * a), 0.3);
    }
    b.height = top + 2 * a;
}

QString campoMes(int j)
{
    // "C11" ... "C0": the field for the column j months before the reference month, as dadosDtp
    // fills it.
    return QStringLiteral("C%1").arg(j);
}

QString parametroMes(int j)
{
    // The reference month's heading parameter is "TMes"; the others are "TMes1" ... "TMes11".
    return j == 0 ? QStringLiteral("TMes") : QStringLiteral("TMes%1").arg(j);
}

// The two blocks of a page over table `tabela`: the first under the page's header.
void pagina(Report& r, const QString& tabela, const QString& numero, const QString& artigos, const QString& periodo, bool novaPagina)
{
    const double largura = r.page.bodyWidth();
    {
        Section s;
        s.table = tabela;
        s.newPage = novaPagina;
        const double y = cabecalhoPagina(s.columnHeader, largura, numero, artigos, periodo);
        std::vector<std::pair<QString, Content>> colunas;
        QStringList campos;
        // Block one runs from j = 11 down to 6, the oldest months first.
        for (int j = 11; j >= 6; --j) {
            colunas.emplace_back(cabecalhoMesDtp(j), param(parametroMes(j)));
            campos << campoMes(j);
        }
        cabecalhoBloco(s.columnHeader, largura, y, colunas);
        detalheGrade(s.detail, grade(largura), campos);
        r.sections.push_back(std::move(s));
    }
    {
        Section s;
        s.table = tabela;
        std::vector<std::pair<QString, Content>> colunas;
        QStringList campos;
        for (int j = 5; j >= 0; --j) {
            colunas.emplace_back(cabecalhoMesDtp(j), param(parametroMes(j)));
            campos << campoMes(j);
        }
        // The totals column has no month name, so its second heading line stays blank.
        colunas.emplace_back(QStringLiteral("Totais"), text(QString()));
        campos << QStringLiteral("TOTAIS");
        // Block two's headings start 4 mm into its own column header band, which has no page
        // header.
        cabecalhoBloco(s.columnHeader, largura, 4, colunas);
        detalheGrade(s.detail, grade(largura), campos);
        r.sections.push_back(std::move(s));
    }
}

}  // namespace

QString notaDtpSemAnoAnterior(const QString& motivo)
{
    return QStringLiteral("Os meses do ano anterior estão zerados: a base de dados daquele ano não foi lida. %1").arg(motivo);
}

report::Report layoutDtp()
{
    Report r;
    r.name = QStringLiteral("DEMONSTRATIVO DAS DESPESAS COM PESSOAL E PREVIDENCIÁRIAS");
    r.page = PageSetup::letter();
    const double largura = r.page.bodyWidth();
    pagina(r, QStringLiteral("P1"), QStringLiteral("Página 01 de 02"),
           QStringLiteral("( Artigo 22 ; Artigo  59, § 1º, Incisos II e IV e § 2º da Lei Complementar 101/00; §§ 1º e 2º do Artigo 2º da "
                          "Lei Federal nº 9717/98)"),
           QStringLiteral("{peri}"), false);
    {
        // Under page one's table: the note when the previous year could not be read.
        Band& b = r.sections.back().summary;
        const Style nota = styled(7, Qt::AlignLeft | Qt::AlignTop);
        Element& n = b.addText(QRectF(0, 1.5, largura, alturaLinha(nota)), param(QStringLiteral("Nota")), nota);
        n.wrap = true;
        // Shown only when dadosDtp puts a reason in "Nota", that is, when
        // TabelaDtp::semAnoAnterior is not empty.
        n.visible = [](const Context& ctx) { return !toText(ctx.param(QStringLiteral("Nota"))).isEmpty(); };
        b.height = 1.5 + alturaLinha(nota);
    }
    pagina(r, QStringLiteral("P2"), QStringLiteral("Página 02 de 02"), QStringLiteral("( Artigos 22 e  59, Inciso II e IV, da Lei Complementar 101/00 )"),
           QStringLiteral("{ppLabel46}"), true);
    // The three signature pairs go under page two's last block; dadosDtp supplies default titles
    // when the client row leaves them empty.
    Signatures{.nameAndTitle = {{QStringLiteral("{PREN}"), QStringLiteral("{PRE}")},
                                {QStringLiteral("{TESN}"), QStringLiteral("{TES}")},
                                {QStringLiteral("{CONN}"), QStringLiteral("{CON}")}}}
        .addTo(r.sections.back().summary, 8, largura);

    // The spreadsheet columns follow the same grid as the printed cells.
    r.columns = grade(largura).bordas();
    return r;
}

report::Data dadosDtp(const TabelaDtp& t, const CabecalhoDtp& c)
{
    QStringList colunas{QStringLiteral("NOME"), QStringLiteral("NIVEL"), QStringLiteral("NEGRITO"), QStringLiteral("ID")};
    for (int j = 11; j >= 0; --j) colunas << campoMes(j);
    colunas << QStringLiteral("TOTAIS");
    Table p1(colunas), p2(colunas);
    for (const LinhaDtp& l : t.linhas) {
        // NIVEL comes from the untrimmed caption, whose leading blanks set the indentation;
        // NEGRITO is 1 on title lines ("TI").
        std::vector<Value> row{l.NOME.trimmed(), qint64(nivelDe(l.NOME)), qint64(l.ehTitulo() ? 1 : 0), l.ID};
        for (int j = 11; j >= 0; --j) {
            // The column j months back reads VALOR(a + 12 - j): for April 2016, C11 is VALOR5 (May
            // 2015) and C0 is VALOR16 (April 2016).
            const std::optional<Decimal>& v = l.VALOR[static_cast<size_t>(t.mapa.coluna(j) - 1)];
            // Heading lines keep their cells empty rather than 0.
            if (v)
                row.emplace_back(*v);
            else
                row.emplace_back();
        }
        if (const std::optional<Decimal> total = t.total(l))
            row.emplace_back(*total);
        else
            row.emplace_back();
        (l.SEQ < 30 ? p1 : p2).addRow(std::move(row));
    }
    Data d;
    d.tables.insert(QStringLiteral("P1"), std::move(p1));
    d.tables.insert(QStringLiteral("P2"), std::move(p2));
    d.params.insert(QStringLiteral("cli1"), c.CLNT1);
    d.params.insert(QStringLiteral("muni"), QStringLiteral("MUNICIPIO: ") + c.CID);
    const QString periodo = t.mapa.legenda(t.legislativo);
    // Both page headers show the same legend, for example "PODER EXECUTIVO MUNICIPAL - Maio/2015 a
    // Abril/2016".
    d.params.insert(QStringLiteral("peri"), periodo);
    d.params.insert(QStringLiteral("ppLabel46"), periodo);
    // Each column's heading is the month name of the VALOR column it prints.
    for (int j = 11; j >= 0; --j) d.params.insert(parametroMes(j), nomeMesDtp(t.mapa.coluna(j)));
    d.params.insert(QStringLiteral("PREN"), c.PREN);
    d.params.insert(QStringLiteral("PRE"), c.PRE.isEmpty() ? QStringLiteral("Prefeito Municipal") : c.PRE);
    d.params.insert(QStringLiteral("TESN"), c.TESN);
    d.params.insert(QStringLiteral("TES"), c.TES.isEmpty() ? QStringLiteral("Responsável pelo Controle Interno") : c.TES);
    d.params.insert(QStringLiteral("CONN"), c.CONN);
    d.params.insert(QStringLiteral("CON"), c.CON.isEmpty() ? QStringLiteral("Contabilista") : c.CON);
    d.params.insert(QStringLiteral("Nota"), t.semAnoAnterior.isEmpty() ? QString() : notaDtpSemAnoAnterior(t.semAnoAnterior));
    return d;
}

}  // namespace lc101
