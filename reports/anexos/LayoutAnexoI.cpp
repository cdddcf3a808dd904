#include "reports/anexos/LayoutAnexoI.h"

#include "platform/report/CourtForm.h"
#include "platform/report/Measure.h"

#include <algorithm>

namespace anexos {

namespace {

using namespace report;

constexpr double kPontos = 6.5;        // the lines of the two sides
constexpr double kPontosMinimos = 5.0; // the smallest the amounts shrink to
constexpr double kFolga = 0.8;         // mm a row adds to its text's line height
constexpr double kColunaValor = 19.2;  // each of VALOR1..VALOR3, mm
constexpr double kRecuo = 1.6;         // mm of indentation per leading blank of a caption
constexpr int kNiveis = 6;             // captions are indented by 0 to 5 blanks

// The columns of one side, in mm from the side's left edge.
struct Colunas {
    double largura;  // the side
    double titulo;   // the caption column
    double x[3];     // left edge of VALOR1..VALOR3

    explicit Colunas(double lado) : largura(lado), titulo(lado - 3 * kColunaValor)
    {
        for (int i = 0; i < 3; ++i) x[i] = titulo + i * kColunaValor;
    }
    QRectF valor(int i, double esquerda, double top, double altura) const { return QRectF(esquerda + x[i], top, kColunaValor, altura); }
};

Style estiloValor(double pontos, bool negrito = false)
{
    Style s = styled(pontos, Qt::AlignRight | Qt::AlignTop, negrito);
    s.padding = 0.6;
    return s;
}

// The largest size up to `pontos` at which every amount fits a value column: amounts of a
// large municipality print smaller rather than out of their box.
double pontosQueCabem(const QStringList& valores, double pontos, bool negrito)
{
    for (; pontos > kPontosMinimos; pontos -= 0.25) {
        const Style s = estiloValor(pontos, negrito);
        const QFont f = detail::font(s);
        const double largura = detail::textRoom(s, kColunaValor);
        if (std::all_of(valores.begin(), valores.end(), [&](const QString& v) { return detail::textWidth(v, f) <= largura; })) break;
    }
    return std::max(pontos, kPontosMinimos);
}

double alturaLinha(const Style& s)
{
    return detail::lineHeight(detail::font(s)) + kFolga;
}

// The vertical rules of one side from `top` to the band's bottom: its left edge, the
// caption's and the value columns' edges, and (on the right side) the right edge.
void reguasVerticais(Band& b, const Colunas& c, double esquerda, double top, double altura, bool bordaDireita)
{
    const auto regua = [&](double x) {
        Element& e = b.addLine(QPointF(esquerda + x, top), QPointF(esquerda + x, top + altura), 0.2);
        e.stretch = true;
    };
    regua(0);
    for (double x : c.x) regua(x);
    if (bordaDireita) regua(c.largura);
}

// How many blanks indent a caption.
int nivel(const QString& titulo)
{
    int n = 0;
    while (n < titulo.size() && titulo.at(n) == u' ') ++n;
    return std::min(n, kNiveis - 1);
}

// The columns of the form's two sides.
Colunas colunasDoLado()
{
    return Colunas(PageSetup::letter().bodyWidth() / 2);
}

// A caption's box at its indentation, and its style: headings (no blank) in bold.
QRectF caixaTitulo(int n, double esquerda, double altura)
{
    const double recuo = n * kRecuo;
    return QRectF(esquerda + recuo, 0, colunasDoLado().titulo - recuo, altura);
}

Style estiloTitulo(int n)
{
    return styled(kPontos, Qt::AlignLeft | Qt::AlignTop, n == 0);
}

// A side's caption as printed: its blanks become the indentation of its box; a line that
// could not be worked out for lack of a month points to the note.
QString tituloImpresso(const LinhaBalancete& l)
{
    QString t = l.nomeConta.trimmed();
    if (l.semMes) t += QStringLiteral(" (*)");
    return t;
}

const char* const kLados[] = {"R", "D"};

}  // namespace

QString notaSemMes()
{
    return QStringLiteral("(*) Relatório por período, sem mês de referência: \"Empenhos a Pagar\" traz o movimento do "
                          "razão no período. Para o valor apurado pelos empenhos e pagamentos do mês, escolha o mês de "
                          "referência.");
}

report::Report layoutAnexoI(const Balancete& balancete)
{
    const TipoBalancete tipo = balancete.tipo;
    QStringList valores;
    for (const auto* lado : {&balancete.qrReceita, &balancete.qrDespesa})
        for (const LinhaBalancete& l : *lado)
            if (!l.ehTitulo()) valores << formatNumber(l.valorDaLinha());
    const double pontosValores = pontosQueCabem(valores, kPontos, false);

    Report r;
    r.name = QStringLiteral("ANEXO TC-01 - ") + tituloBalancete(tipo);
    r.page = PageSetup::letter();
    const double largura = r.page.bodyWidth();
    const Colunas col(largura / 2);
    const double esquerda[] = {0, col.largura};

    // ---- page header: the court's form --------------------------------------------------
    CourtHeader cabecalho;
    cabecalho.annex = QStringLiteral("ANEXO TC-01");
    cabecalho.title = QStringLiteral("{Titulo}");
    cabecalho.addTo(r.pageHeader, largura);

    Section& s = r.section();

    // ---- column header: the two sides and their columns --------------------------------
    {
        Band& ch = s.columnHeader;
        const Style lado = styled(9, Qt::AlignHCenter | Qt::AlignVCenter, true);
        const Style coluna = styled(7, Qt::AlignHCenter | Qt::AlignVCenter, true);
        const double a1 = alturaLinha(lado) + 0.6, a2 = alturaLinha(coluna) + 0.4;
        for (int i = 0; i < 2; ++i) {
            const double x0 = esquerda[i];
            ch.addText(QRectF(x0, 0, col.largura, a1), text(i == 0 ? QStringLiteral("RECEITA") : QStringLiteral("DESPESA")), lado);
            ch.addText(QRectF(x0, a1, col.titulo, a2), text(QStringLiteral("Títulos")), coluna);
            for (int v = 0; v < 3; ++v) {
                if (v == 0 && tipo != TipoBalancete::Orcamentario) continue;
                ch.addText(col.valor(v, x0, a1, a2), text(QStringLiteral("R$")), coluna);
            }
            ch.addLine(QPointF(x0, 0), QPointF(x0, a1 + a2), 0.3);
            for (double x : col.x) ch.addLine(QPointF(x0 + x, a1), QPointF(x0 + x, a1 + a2), 0.2);
        }
        ch.addLine(QPointF(largura, 0), QPointF(largura, a1 + a2), 0.3);
        ch.addLine(QPointF(0, 0), QPointF(largura, 0), 0.3);
        ch.addLine(QPointF(0, a1), QPointF(largura, a1), 0.2);
        ch.addLine(QPointF(0, a1 + a2), QPointF(largura, a1 + a2), 0.3);
        ch.height = a1 + a2;
    }

    // ---- one row per line of each side ---------------------------------------------------
    {
        Band& d = s.detail;
        const double altura = alturaLinha(styled(kPontos, Qt::AlignLeft));
        for (int i = 0; i < 2; ++i) {
            const QString p = QString::fromLatin1(kLados[i]);
            // The caption in the box of its indentation, one line a row (dadosAnexoI breaks
            // long captions into rows of their own).
            // The spreadsheet and the text take the caption whole, on its first row.
            const QString campoNivel = p + QStringLiteral("_NIVEL");
            for (int n = 0; n < kNiveis; ++n) {
                Element& t = d.addText(caixaTitulo(n, esquerda[i], altura), field(p + QStringLiteral("_NOME")), estiloTitulo(n));
                t.visible = [campoNivel, n](const Context& ctx) {
                    const Value& v = ctx.value(campoNivel);
                    return std::holds_alternative<qint64>(v) && std::get<qint64>(v) == n;
                };
                t.exported = field(p + QStringLiteral("_TITULO"));
                t.indent = n;
            }
            for (int v = 0; v < 3; ++v)
                d.addText(col.valor(v, esquerda[i], 0, altura), field(p + QStringLiteral("_V%1").arg(v + 1)), estiloValor(pontosValores),
                          Format::money());
            reguasVerticais(d, col, esquerda[i], 0, altura, i == 1);
        }
        d.height = altura;
    }

    // ---- the totals, the note, the signatures -------------------------------------------
    {
        Band& t = s.summary;
        const Style negrito = styled(7.5, Qt::AlignLeft | Qt::AlignVCenter, true);
        const double altura = alturaLinha(negrito) + 0.6;
        t.addLine(QPointF(0, 0), QPointF(largura, 0), 0.3);
        for (int i = 0; i < 2; ++i) {
            t.addText(QRectF(esquerda[i], 0, col.titulo, altura), text(QStringLiteral("TOTAL")), negrito);
            // The total takes the room of the last two columns: tens of billions fit.
            Style valor = estiloValor(7.5, true);
            valor.align = Qt::AlignRight | Qt::AlignVCenter;
            t.addText(QRectF(esquerda[i] + col.x[1], 0, col.largura - col.x[1], altura),
                      param(i == 0 ? QStringLiteral("TotalReceita") : QStringLiteral("TotalDespesa")), valor, Format::money());
            t.addLine(QPointF(esquerda[i], 0), QPointF(esquerda[i], altura), 0.3);
            t.addLine(QPointF(esquerda[i] + col.x[1], 0), QPointF(esquerda[i] + col.x[1], altura), 0.2);
        }
        t.addLine(QPointF(largura, 0), QPointF(largura, altura), 0.3);
        t.addLine(QPointF(0, altura), QPointF(largura, altura), 0.3);

        const Style nota = styled(7, Qt::AlignLeft | Qt::AlignTop);
        const double aNota = alturaLinha(nota);
        Element& n = t.addText(QRectF(0, altura + 1.5, largura, aNota), param(QStringLiteral("Nota")), nota);
        n.wrap = true;
        n.visible = [](const Context& ctx) { return !toText(ctx.param(QStringLiteral("Nota"))).isEmpty(); };

        // Room to sign, then the three signatories side by side.
        Signatures assinaturas;
        for (int i = 1; i <= 3; ++i)
            assinaturas.nameAndTitle.emplace_back(QStringLiteral("{nome%1}").arg(i), QStringLiteral("{cargo%1}").arg(i));
        assinaturas.addTo(t, altura + 1.5 + aNota, largura);
        t.keepTogether = true;
    }

    for (int i = 0; i < 2; ++i) {
        r.columns.push_back(esquerda[i]);
        for (double x : col.x) r.columns.push_back(esquerda[i] + x);
    }
    return r;
}

report::Data dadosAnexoI(const Balancete& b)
{
    QStringList colunas;
    for (const char* p : kLados) {
        const QString l = QString::fromLatin1(p);
        colunas << l + QStringLiteral("_NOME") << l + QStringLiteral("_NIVEL") << l + QStringLiteral("_V1") << l + QStringLiteral("_V2")
                << l + QStringLiteral("_V3") << l + QStringLiteral("_TITULO");
    }
    // Each side as rows of one line: a caption too long for its column goes on in the rows
    // below, with its amounts on the first. The two sides then run each at its own pace.
    struct Linha {
        QString texto;
        int nivel = 0;
        const LinhaBalancete* valores = nullptr;  // on the first row of the line only
        QString inteiro;                          // the caption whole, on that row
    };
    std::vector<Linha> lados[2];
    for (int i = 0; i < 2; ++i) {
        for (const LinhaBalancete& l : i == 0 ? b.qrReceita : b.qrDespesa) {
            const int n = nivel(l.nomeConta);
            const Style s = estiloTitulo(n);
            const QString inteiro = tituloImpresso(l);
            QStringList partes = detail::wrap(inteiro, detail::font(s), detail::textRoom(s, caixaTitulo(n, 0, 0).width()));
            if (partes.isEmpty()) partes << QString();
            for (qsizetype k = 0; k < partes.size(); ++k) lados[i].push_back({partes[k], n, k == 0 ? &l : nullptr, k == 0 ? inteiro : QString()});
        }
    }

    Table t(colunas);
    const size_t n = std::max(lados[0].size(), lados[1].size());
    for (size_t i = 0; i < n; ++i) {
        std::vector<Value> row;
        for (const std::vector<Linha>& lado : lados) {
            if (i >= lado.size()) {
                for (int k = 0; k < 6; ++k) row.emplace_back();
                continue;
            }
            const Linha& l = lado[i];
            row.emplace_back(l.texto);
            row.emplace_back(qint64(l.nivel));
            for (int v = 0; v < 3; ++v) {
                const std::optional<Decimal>* valor = l.valores ? &l.valores->valor[static_cast<size_t>(v)] : nullptr;
                if (valor && *valor)
                    row.emplace_back(**valor);
                else
                    row.emplace_back();
            }
            if (l.valores)
                row.emplace_back(l.inteiro);
            else
                row.emplace_back();
        }
        t.addRow(std::move(row));
    }

    Data d(std::move(t));
    d.params.insert(QStringLiteral("Titulo"), b.titulo);
    d.params.insert(QStringLiteral("TotalReceita"), b.totalReceita);
    d.params.insert(QStringLiteral("TotalDespesa"), b.totalDespesa);
    d.params.insert(QStringLiteral("Nota"), b.calculadoSemMes ? notaSemMes() : QString());
    return d;
}

}  // namespace anexos
