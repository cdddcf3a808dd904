#pragma once
// The table both LC 101 statements print: a column of captions (indented by their leading
// blanks, title and total lines in bold) and columns of amounts of one width, each cell boxed.
//
//   const lc101::Grade g{62, 7, r.page.bodyWidth()};
//   lc101::detalheGrade(section.detail, g, {"MES11", "MES10", ...});
//   row: NOME (trimmed), NIVEL = lc101::nivelDe(nome), NEGRITO (0 or 1), and the amount fields

#include "platform/report/Report.h"

namespace lc101 {

struct Grade {
    double colunaNome = 0;  // mm
    int colunas = 0;        // columns of amounts
    double largura = 0;     // the page's body

    double larguraValor() const { return (largura - colunaNome) / colunas; }
    QRectF caixa(int i, double top, double altura) const { return QRectF(colunaNome + i * larguraValor(), top, larguraValor(), altura); }
    // The report's column edges (for the spreadsheet).
    std::vector<double> bordas() const;
};

constexpr double kPontosGrade = 7;

// A text row of the style, with a little air.
double alturaLinha(const report::Style& s);
// A cell's style: `pontos` points, aligned, bold or not, 0.8 mm of padding.
report::Style celula(Qt::Alignment align, bool negrito = false, double pontos = kPontosGrade);
// How far a caption is indented: one level per two leading blanks, at most one.
int nivelDe(const QString& nome);

// The detail band: the caption and the amounts of `campos`, one per column from the first.
void detalheGrade(report::Band& d, const Grade& g, const QStringList& campos);

}  // namespace lc101
