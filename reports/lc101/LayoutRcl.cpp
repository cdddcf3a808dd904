/*
 * Builds the net-current-revenue form as a platform report and fills in the data it prints.
 * layoutRcl lays out a page header and two sections over one grid: a 62 mm caption column and
 * seven amount columns. The first section prints columns MES11 to MES5. The second prints MES4 to
 * MES, "Total" and "Bim Anterior", and only the second carries the note. dadosRcl turns a
 * TabelaRcl into a table whose column names match the fields the detail rows read (colunaNome,
 * colunaValor, TOTAL, BIM_ANTERIOR), plus the parameters that the header templates and column
 * captions read, so the two functions must keep the same names.
 */
#include "reports/lc101/LayoutRcl.h"

#include "platform/report/CourtForm.h"
#include "platform/report/Measure.h"
#include "reports/lc101/Grade.h"

namespace lc101 {

namespace {

using namespace report;

// The caption column's width, used by caixas, cabecalhoBloco and the grid alike, so each caption
// box lines up with its column boxes.
constexpr double kColunaNome = 62;   // mm
// Each block must supply exactly this many captions and fields: block one seven months, block two
// four months, the reference month, Total and Bim Anterior.
constexpr int kColunasValor = 7;     // each block: seven columns of amounts

Grade grade(double largura)
{
    return Grade{kColunaNome, kColunasValor, largura};
}

// The boxes of a row: the caption's and every column's.
void caixas(Band& b, const Grade& g, double top, double altura, double espessura)
{
    // The caption box and every column box share the row's top and height, so their borders meet.
    b.addRect(QRectF(0, top, kColunaNome, altura), espessura);
    for (int i = 0; i < kColunasValor; ++i) b.addRect(g.caixa(i, top, altura), espessura);
}

// The header of a block: "Receitas Correntes" and the captions of its seven columns, with an
// optional caption line above them (empty texts leave their box blank).
void cabecalhoBloco(Band& b, double largura, double top, const std::vector<Content>& colunas, const std::vector<QString>& acima)
{
    const Grade g = grade(largura);
    const Style t = celula(Qt::AlignHCenter, true);
    // One text line plus 0.4 mm, used for the optional caption line and for the caption row alike.
    const double a = alturaLinha(t) + 0.4;
    double y = top;
    // With captions above, the caption row moves down by one row height, and only that row gets
    // boxes. Example: block two starts at top 5, so its captions sit at 5, its boxes at 5 + a, and
    // the band is 5 + 2a high.
    if (!acima.empty()) {
        for (size_t i = 0; i < acima.size(); ++i)
            if (!acima[i].isEmpty()) b.addText(g.caixa(static_cast<int>(i), y, a), text(acima[i]), t);
        y += a;
    }
    b.addText(QRectF(0, y, kColunaNome, a), text(QStringLiteral("Receitas Correntes")), celula(Qt::AlignLeft, true));
    for (size_t i = 0; i < colunas.size(); ++i) b.addText(g.caixa(static_cast<int>(i), y, a), colunas[i], t);
    caixas(b, g, y, a, 0.3);
    // The height includes the top offset, so block two's header keeps its 5 mm gap above the
    // captions.
    b.height = y + a;
}

// A block's row: the caption at its indentation (title and total lines in bold) and the
// amounts of its seven columns.
void detalheBloco(Band& d, double largura, const QStringList& campos)
{
    detalheGrade(d, grade(largura), campos);
}

// Month column k's caption reads parameter NOME_M, NOME_M1 and so on; dadosRcl fills these from
// the first row that has month names.
Content nomeDoMes(int k)
{
    return param(QStringLiteral("NOME_") + colunaNome(k));
}

}  // namespace

QString notaSemAnoAnterior(const QString& motivo)
{
    // dadosRcl calls this only with a non-empty motivo, which follows the fixed sentence.
    return QStringLiteral("Os meses do ano anterior trazem somente os ajustes da tabela de linhas. %1").arg(motivo);
}

report::Report layoutRcl()
{
    Report r;
    r.name = QStringLiteral("RECEITA CORRENTE LÍQUIDA");
    r.page = PageSetup::letter();
    const double largura = r.page.bodyWidth();

    // ---- page header: the court's form, the law's article, the municipality and the bimester
    {
        Band& h = r.pageHeader;
        CourtHeader c;
        c.annex = QStringLiteral("- Modelo 3 -");
        c.title = QStringLiteral("RECEITA CORRENTE LÍQUIDA");
        c.entity = QStringLiteral("{ppcli4}");
        c.period = QString();
        // The period is left empty because the bimester prints on its own line from pperi4; the
        // article line starts 1.5 mm above the position addTo returns.
        double y = c.addTo(h, largura) - 1.5;
        const Style artigo = styled(8, Qt::AlignHCenter | Qt::AlignVCenter);
        const Style adm = styled(8, Qt::AlignHCenter | Qt::AlignVCenter, true);
        const double a8 = alturaLinha(artigo);
        h.addText(QRectF(0, y, largura, a8), text(QStringLiteral("Artigo 2º, Incisos IV e 53, Inciso I  da LC. 101/00")), artigo);
        y += a8;
        h.addText(QRectF(0, y, largura, a8), text(QStringLiteral("ADMINISTRAÇÃO DIRETA, INDIRETA E FUNDACIONAL")), adm);
        y += a8 + 1;
        const Style rotulo = styled(8, Qt::AlignLeft | Qt::AlignVCenter, true);
        Style direita = rotulo;
        direita.align = Qt::AlignRight | Qt::AlignVCenter;
        // The municipality takes the left 65% of the width and may wrap; the bimester legend is
        // right-aligned in the remaining 35%.
        Element& muni = h.addText(QRectF(0, y, largura * 0.65, a8), templ(QStringLiteral("{ppmuni4}")), rotulo);
        muni.wrap = true;
        h.addText(QRectF(largura * 0.65, y, largura * 0.35, a8), templ(QStringLiteral("{pperi4}")), direita);
        h.height = y + a8 + 1.5;
    }

    // ---- block one: M11 .. M5
    {
        // Block one comes from r.section(), while block two is built on its own and appended
        // later, so the two print in that order.
        Section& s = r.section();
        std::vector<Content> meses;
        QStringList campos;
        // k runs downward so the oldest month is leftmost. With reference month 8, block one reads
        // September of the year before (k = 11) through March (k = 5).
        for (int k = 11; k >= 5; --k) {
            meses.push_back(nomeDoMes(k));
            campos << colunaValor(k);
        }
        cabecalhoBloco(s.columnHeader, largura, 0, meses, {});
        detalheBloco(s.detail, largura, campos);
    }

    // ---- block two: M4 .. M1, the reference month, "Total" and "Bim Anterior"
    {
        Section s;
        std::vector<Content> colunas;
        QStringList campos;
        for (int k = 4; k >= 1; --k) {
            colunas.push_back(nomeDoMes(k));
            campos << colunaValor(k);
        }
        colunas.push_back(nomeDoMes(0));
        campos << colunaValor(0);
        colunas.push_back(text(QStringLiteral("Total")));
        campos << QStringLiteral("TOTAL");
        colunas.push_back(text(QStringLiteral("Bim Anterior")));
        campos << QStringLiteral("BIM_ANTERIOR");
        // Seven entries, one per column: only the reference month and Total get a caption above.
        const std::vector<QString> acima{{}, {}, {}, {}, QStringLiteral("Mes ref."), QStringLiteral("Apuracao"), {}};
        cabecalhoBloco(s.columnHeader, largura, 5, colunas, acima);
        detalheBloco(s.detail, largura, campos);

        const Style nota = styled(7, Qt::AlignLeft | Qt::AlignTop);
        // The note sits in block two's summary, below the whole table.
        Element& n = s.summary.addText(QRectF(0, 1.5, largura, alturaLinha(nota)), param(QStringLiteral("Nota")), nota);
        n.wrap = true;
        // Hidden when Nota is empty, which dadosRcl leaves so whenever the previous year was read.
        n.visible = [](const Context& ctx) { return !toText(ctx.param(QStringLiteral("Nota"))).isEmpty(); };
        s.summary.height = 1.5 + alturaLinha(nota);
        r.sections.push_back(std::move(s));
    }

    // The report's column borders come from the same grid as both blocks.
    r.columns = grade(largura).bordas();
    return r;
}

report::Data dadosRcl(const TabelaRcl& t, const QString& clnt1, const QString& cid)
{
    QStringList colunas{QStringLiteral("NOME"), QStringLiteral("NIVEL"), QStringLiteral("NEGRITO"), QStringLiteral("ID")};
    for (int k = 0; k < kColunas; ++k) colunas << colunaNome(k) << colunaValor(k);
    colunas << QStringLiteral("TOTAL") << QStringLiteral("BIM_ANTERIOR");
    Table tab(colunas);
    for (const LinhaRcl& l : t.linhas) {
        // NOME is trimmed for printing, but NIVEL comes from the untrimmed name so its leading
        // blanks can still set the indentation; NEGRITO is 0 on value lines (TITULO "VA") and 1 on
        // every other line.
        std::vector<Value> row{l.NOME.trimmed(), qint64(nivelDe(l.NOME)), qint64(l.ehValor() ? 0 : 1), l.ID};
        // Cells follow the column list: for each k the name Mk, then the amount MESk, with a null
        // Value where the line has no amount, as on 00070.
        for (size_t k = 0; k < kColunas; ++k) {
            row.emplace_back(l.M[k]);
            if (l.MES[k])
                row.emplace_back(*l.MES[k]);
            else
                row.emplace_back();
        }
        // Total and Bim Anterior are null when the line has no amount in any of their twelve
        // columns.
        for (const std::optional<Decimal>& v : {TabelaRcl::total(l), TabelaRcl::bimestreAnterior(l)}) {
            if (v)
                row.emplace_back(*v);
            else
                row.emplace_back();
        }
        tab.addRow(std::move(row));
    }
    Data d(std::move(tab));
    d.params.insert(QStringLiteral("ppcli4"), clnt1);
    d.params.insert(QStringLiteral("ppmuni4"), QStringLiteral("MUNICIPIO: ") + cid);
    d.params.insert(QStringLiteral("pperi4"), t.mapa.legenda());
    // The header's month names: those of the first row that has them.
    const LinhaRcl* primeira = nullptr;
    // Only value lines get month names from the computation, so the first of them supplies the
    // header; with none, every month caption is empty.
    for (const LinhaRcl& l : t.linhas)
        if (!l.M[0].isEmpty()) {
            primeira = &l;
            break;
        }
    for (int k = 0; k < kColunas; ++k)
        d.params.insert(QStringLiteral("NOME_") + colunaNome(k), primeira ? primeira->M[static_cast<size_t>(k)] : QString());
    // An empty Nota keeps the summary's note hidden.
    d.params.insert(QStringLiteral("Nota"), t.semAnoAnterior.isEmpty() ? QString() : notaSemAnoAnterior(t.semAnoAnterior));
    return d;
}

}  // namespace lc101
