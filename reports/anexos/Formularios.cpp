/*
 * Helpers for the annexes' report layouts: they build amount columns and numbered signatory
 * placeholders, append a city-and-date line with signatures under a summary, and edit bands in
 * place by swapping sum contents, shifting elements or merging one band into another.
 */
#include "reports/anexos/Formularios.h"

#include <algorithm>

namespace anexos {

report::Column colunaValor(const QString& caption, const QString& campo, double largura, bool total, report::Negative negativo)
{
    return {.caption = caption, .field = campo, .width = largura, .align = Qt::AlignRight, .format = report::Format::money(negativo), .total = total};
}

std::vector<std::pair<QString, QString>> assinaturas(int n)
{
    std::vector<std::pair<QString, QString>> a;
    // Placeholders are numbered from 1, so an n of 3 gives {nome1}/{cargo1} to {nome3}/{cargo3};
    // zero or less gives none.
    for (int i = 1; i <= n; ++i) a.emplace_back(QStringLiteral("{nome%1}").arg(i), QStringLiteral("{cargo%1}").arg(i));
    return a;
}

void cidadeEAssinaturas(report::Report& r, int n)
{
    report::Band& resumo = r.section().summary;
    const double largura = r.page.bodyWidth();
    // Stacks under whatever the summary already holds: with a 12 mm summary the line sits at 15 mm
    // and the signatures start at 20.
    const double top = resumo.height + 3;
    resumo.addText(QRectF(0, top, largura, 5), report::templ(QStringLiteral("{cidade}, {nomedata}")), report::styled(7.5, Qt::AlignRight | Qt::AlignVCenter))
        .wrap = true;
    report::Signatures sig;
    sig.nameAndTitle = assinaturas(n);
    sig.addTo(resumo, top + 5, largura);
}

void trocaSoma(report::Band& banda, const QString& campo, const report::Content& conteudo)
{
    for (report::Element& e : banda.elements)
        if (e.content.kind == report::Content::Kind::Sum && e.content.name.compare(campo, Qt::CaseInsensitive) == 0) e.content = conteudo;
}

void desceBanda(report::Band& banda, double dy)
{
    for (report::Element& e : banda.elements) e.rect.translate(0, dy);
    banda.height += dy;
}

void copiaBanda(const report::Band& de, report::Band& para, double dy)
{
    for (report::Element e : de.elements) {
        e.rect.translate(0, dy);
        para.elements.push_back(std::move(e));
    }
    // The height only grows: copying a 6 mm band at dy 4 into a 12 mm band leaves it at 12.
    para.height = std::max(para.height, dy + de.height);
}

}  // namespace anexos
