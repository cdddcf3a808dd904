#include "app/cli/BaseEmParalelo.h"

#include "base/Tdm.h"
#include "platform/report/Report.h"

#include <QFont>
#include <QFontMetricsF>

namespace cli {

fb::Database abreBaseDoAnoComFontes()
{
    // Nothing else writes to the terminal while the attachment runs, so its messages come out
    // as they would on this thread.
    std::future<fb::Database> base = std::async(std::launch::async, [] { return Tdm::AbreBaseDoAno(); });
    // The font every report writes in unless told otherwise, plain and bold: finding it reads
    // the font database, and measuring a text with it opens the font's files and shapes with them.
    for (const bool negrito : {false, true}) {
        QFont fonte(report::kFontFamily);
        fonte.setBold(negrito);
        (void)QFontMetricsF(fonte).horizontalAdvance(QStringLiteral("0"));
    }
    return base.get();
}

std::future<void> desanexaAoLado(fb::Database db)
{
    return std::async(std::launch::async, [aberta = std::move(db)]() mutable {
        // Let go of here, on this thread, as any other attachment is let go of: a failure to
        // detach leaves nothing to report.
        const fb::Database fim = std::move(aberta);
    });
}

}  // namespace cli
