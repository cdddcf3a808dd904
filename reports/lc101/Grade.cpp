/*
 * Lays out the amount grid the LC 101 statements share. Grade splits the body width into one
 * caption column and equal amount columns. detalheGrade fills a detail band whose caption and
 * amount cells pick their style for each row from the NIVEL and NEGRITO fields in the data.
 */
#include "reports/lc101/Grade.h"

#include "platform/report/Measure.h"

namespace lc101 {

namespace {

using namespace report;

constexpr double kPontosValor = 6.5;  // amounts of hundreds of millions fit their columns
constexpr double kRecuo = 3;          // mm per level of indentation
constexpr int kNiveis = 2;

// True only for an integer field equal to n, so a missing or non-integer value hides the element
// it guards.
bool inteiroIgual(const Context& ctx, const QString& campo, qint64 n)
{
    const Value& v = ctx.value(campo);
    return std::holds_alternative<qint64>(v) && std::get<qint64>(v) == n;
}

}  // namespace

// Left edges only: 0, then each amount column's. For 64 mm, 7 columns and 190 mm this gives 0, 64,
// 82 ... 172.
std::vector<double> Grade::bordas() const
{
    std::vector<double> b{0};
    for (int i = 0; i < colunas; ++i) b.push_back(colunaNome + i * larguraValor());
    return b;
}

double alturaLinha(const Style& s)
{
    return detail::lineHeight(detail::font(s)) + 0.8;
}

Style celula(Qt::Alignment align, bool negrito, double pontos)
{
    Style s = styled(pontos, align | Qt::AlignVCenter, negrito);
    s.padding = 0.8;
    return s;
}

int nivelDe(const QString& nome)
{
    int n = 0;
    while (n < nome.size() && nome.at(n) == u' ') ++n;
    // Any leading blank gives level 1: one blank is (1+1)/2 = 1 and four are 2, capped at kNiveis
    // - 1 = 1.
    return std::min((n + 1) / 2, kNiveis - 1);
}

void detalheGrade(Band& d, const Grade& g, const QStringList& campos)
{
    const double altura = alturaLinha(celula(Qt::AlignLeft));
    // Four stacked caption cells, one per level and weight; the visibility tests leave exactly one
    // showing for a row whose NIVEL is 0 or 1 and NEGRITO 0 or 1.
    for (int nivel = 0; nivel < kNiveis; ++nivel)
        for (int negrito = 0; negrito < 2; ++negrito) {
            Style s = celula(Qt::AlignLeft, negrito == 1);
            s.padding = 0.8 + nivel * kRecuo;
            Element& e = d.addText(QRectF(0, 0, g.colunaNome, altura), field(QStringLiteral("NOME")), s);
            e.visible = [nivel, negrito](const Context& ctx) {
                return inteiroIgual(ctx, QStringLiteral("NIVEL"), nivel) && inteiroIgual(ctx, QStringLiteral("NEGRITO"), negrito);
            };
            e.indent = nivel;
        }
    for (int i = 0; i < campos.size(); ++i)
        for (int negrito = 0; negrito < 2; ++negrito) {
            Element& e = d.addText(g.caixa(i, 0, altura), field(campos.at(i)), celula(Qt::AlignRight, negrito == 1, kPontosValor), Format::money());
            e.visible = [negrito](const Context& ctx) { return inteiroIgual(ctx, QStringLiteral("NEGRITO"), negrito); };
        }
    d.addRect(QRectF(0, 0, g.colunaNome, altura), 0.2);
    for (int i = 0; i < campos.size(); ++i) d.addRect(g.caixa(i, 0, altura), 0.2);
    d.height = altura;
}

}  // namespace lc101
