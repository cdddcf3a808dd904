#pragma once
// Listings declared as a table of columns: the builder makes the page header, the column
// captions, the rows, the group headers and footers with their sums and the totals, all
// aligned on the same columns. A report that needs more than this edits the Report it builds.
//
//   report::Report r = report::Listing("RELAÇÃO DOS PAGAMENTOS")
//       .courtHeader({.annex = "ANEXO TC-12"})      // a court form (CourtForm.h); or header lines:
//       .headerLine("Referência: {MesRef}")
//       .columns({
//           {.caption = "Data", .field = "DTPAG", .width = 20, .format = report::Format::date()},
//           {.caption = "Credor", .field = "NOME", .width = 0, .wrap = true},
//           {.caption = "Valor", .field = "VAPAG", .width = 28, .align = Qt::AlignRight,
//            .format = report::Format::money(), .total = true},
//       })
//       .group("UNIDADE", "Unidade: {UNIDADE} - {NOMEUNID}", "Total da Unidade")
//       .totals("TOTAL GERAL")
//       .signatures({{"{nome1}", "{cargo1}"}, {"{nome3}", "{cargo3}"}})
//       .whenEmpty("Sem Movimento no Período")
//       .build();

#include "platform/report/CourtForm.h"
#include "platform/report/Report.h"

#include <optional>

namespace report {

struct Column {
    QString caption;          // "\n" starts a second caption line
    QString field;            // the row's field; empty when `content` says what to print
    double width = 20;        // mm; 0 shares out what the other columns leave
    Qt::Alignment align = Qt::AlignLeft;
    Format format = {};
    bool wrap = false;        // long texts break into lines and the row grows
    bool total = false;       // summed in the group footers and the totals
    bool inDetail = true;     // false: the column prints only its sums, never the rows' values
    Content content = {};     // used when `field` is empty
};

class Listing {
public:
    explicit Listing(QString title, PageSetup page = PageSetup::a4());

    // The court's header block as the page header (CourtForm.h), with the listing's title
    // when the block names none; the page numbers go there instead of the footer.
    Listing& courtHeader(CourtHeader header);
    // A line of the page header under the title: a template ({Param}, {page}...).
    Listing& headerLine(QString line, Qt::Alignment align = Qt::AlignLeft, bool bold = false);
    // The page footer's left text (a template); the right side holds "Página N de M".
    Listing& footerLine(QString line);
    Listing& columns(std::vector<Column> columns);
    // A group on the field: its header prints the caption (a template over the group's first
    // row), its footer the footer caption (a template over its last row; {count} is the number
    // of rows) with the sums of the total columns. No footer caption: no footer.
    Listing& group(QString field, QString caption, QString footer = {});
    // A caption over the columns first..last (from 0), above their own captions
    // ("Arrecadação" over "No Mês" and "Até o Mês").
    Listing& captionOver(int first, int last, QString caption);
    // The report's totals after the last row, under the given caption.
    Listing& totals(QString caption = QStringLiteral("TOTAL GERAL"));
    // Signature lines side by side at the end, each with a name and a title under it
    // (templates: {"{nome1}", "{cargo1}"}).
    Listing& signatures(std::vector<std::pair<QString, QString>> nameAndTitle);
    // The text printed when there is no row.
    Listing& whenEmpty(QString text);
    Listing& fontSize(double points);
    Listing& shading(QColor everyOtherRow);

    Report build() const;

private:
    struct GroupSpec {
        QString field, caption, footer;
    };
    struct Span {
        int first, last;
        QString caption;
    };
    struct Line {
        QString text;
        Qt::Alignment align;
        bool bold;
    };

    Band captionBand(const QString& caption, const Style& style, bool withSums, double width, bool topLine) const;
    std::vector<QRectF> columnRects(double rowHeight) const;

    QString m_title;
    PageSetup m_page;
    std::optional<CourtHeader> m_court;
    std::vector<Line> m_header;
    QString m_footer;
    std::vector<Column> m_columns;
    std::vector<GroupSpec> m_groups;
    std::vector<Span> m_spans;
    std::vector<std::pair<QString, QString>> m_signatures;
    QString m_totals;
    QString m_empty;
    double m_pointSize = 8;
    QColor m_shade;
};

}  // namespace report
