#pragma once
// The parts every court form shares: the header block (court, state, entity, title, period,
// "ANEXO TC-nn", "Página N de M") and the signatures at its end. A Listing takes them by
// name; a layout built by hand adds them to its bands.
//
//   // A listing: the block is its page header, the signatures close its totals.
//   report::Report r = report::Listing(QStringLiteral("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS"))
//       .courtHeader({.annex = QStringLiteral("ANEXO TC-12")})
//       .columns({...})
//       .totals()
//       .signatures({{"{nome1}", "{cargo1}"}, {"{nome2}", "{cargo2}"}, {"{nome3}", "{cargo3}"}})
//       .build();
//
//   // A layout by hand: the block in the page header, the signatures in the summary.
//   report::CourtHeader h{.annex = QStringLiteral("ANEXO TC-01"), .title = QStringLiteral("{Titulo}")};
//   h.addTo(r.pageHeader, r.page.bodyWidth());
//   report::Signatures{.nameAndTitle = {{"{nome1}", "{cargo1}"}}}.addTo(r.section().summary, 10, r.page.bodyWidth());
//
// The texts are templates over the run's parameters: the report family fills Nome, MesRef,
// nome1..nome3 and cargo1..cargo3 (reports/Relatorio.h). Entity, title, period, names and
// titles wrap and push what lies below them down: a long name is never cut.

#include "platform/report/Report.h"

namespace report {

struct CourtHeader {
    enum class Form {
        Report,  // the court and the state at the left, the annex and the page at the right, the
                 // entity, the title and the period between them
        Letter,  // a framed block: the court and the annex on top, a rule, then the entity, the
                 // title and the period across the page; the frame reaches the band's bottom,
                 // so the block wants a band of its own (the page header)
    };

    QString annex;   // "ANEXO TC-01"; empty: none
    QString title;   // a template ("BALANCETE FINANCEIRO", "{Titulo}"); empty: none
    QString entity = QStringLiteral("{Nome}");
    QString period = QStringLiteral("{MesRef}");
    QString court = QStringLiteral("TRIBUNAL DE CONTAS");
    QString state = QStringLiteral("ESTADO DE PERNAMBUCO");
    bool pageNumbers = true;  // "Página N de M" under the annex
    Form form = Form::Report;

    // Adds the block to the band from `top` (mm), across `width`; the band grows to hold it.
    // Returns where the block ends.
    double addTo(Band& band, double width, double top = 0) const;
};

struct Signatures {
    std::vector<std::pair<QString, QString>> nameAndTitle;  // templates: {"{nome1}", "{cargo1}"}
    double pointSize = 7.5;
    double room = 16;          // mm left blank above the lines, to sign on
    double lineLength = 0;     // mm; 0: each signature's share of the width less 6 mm each side
    double lineWidth = 0.2;    // mm
    double rowHeight = 0;      // mm of the name and of the title; 0: their line height and a little

    // Adds the signatures side by side across `width` from `left`, `top` mm down the band;
    // the band grows to hold them. Returns where they end.
    double addTo(Band& band, double top, double width, double left = 0) const;
};

}  // namespace report
