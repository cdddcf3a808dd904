#pragma once
// A listing of payments grouped by budget unit, the shape of most of the program's reports,
// over rows made up for the tests.

#include "platform/report/Listing.h"
#include "tests/support/ReportFit.h"

namespace testdata {

struct Unit {
    const char* code;
    const char* name;
    int rows;
};

// 500 rows in five units of uneven size.
inline const std::vector<Unit>& units()
{
    static const std::vector<Unit> u = {
        {"01", "GABINETE DO PREFEITO", 3},
        {"02", "SECRETARIA DE ADMINISTRAÇÃO", 150},
        {"03", "SECRETARIA DE EDUCAÇÃO", 47},
        {"04", "SECRETARIA DE SAÚDE", 200},
        {"05", "SECRETARIA DE OBRAS E SERVIÇOS PÚBLICOS", 100},
    };
    return u;
}

// The amount of a row in cents: ten cents in units 02 and 04 (sums that binary floating
// point gets wrong), larger amounts elsewhere.
inline qint64 cents(int unit, int row)
{
    if (unit == 1 || unit == 3) return 10 + (row % 2) * 10;  // 0,10 and 0,20
    return 123456 + row * 7;
}

inline report::Table payments(const QString& longHistoryAt = {}, int longRow = -1)
{
    report::Table t({"UNIDADE", "NOMEUNID", "DATA", "EMPENHO", "CREDOR", "HISTORICO", "VALOR"});
    int n = 0;
    for (int u = 0; u < static_cast<int>(units().size()); ++u) {
        for (int r = 0; r < units()[u].rows; ++r, ++n) {
            t.addRow({QString::fromLatin1(units()[u].code), QString::fromUtf8(units()[u].name), QDate(2016, 3, 1 + r % 31),
                      QStringLiteral("%1/2016").arg(n + 1, 5, 10, QChar(u'0')), QStringLiteral("CREDOR NÚMERO %1").arg(n + 1),
                      n == longRow ? longHistoryAt : QStringLiteral("Pagamento da parcela %1").arg(r + 1),
                      Decimal(cents(u, r), 2)});
        }
    }
    return t;
}

inline report::Report paymentsListing()
{
    using namespace report;
    return Listing(QStringLiteral("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS"))
        .headerLine(QStringLiteral("{Nome}"), Qt::AlignHCenter, true)
        .headerLine(QStringLiteral("Referência: {MesRef}"), Qt::AlignHCenter)
        .footerLine(QStringLiteral("Emitido em {Emissao}"))
        .columns({
            {.caption = QStringLiteral("Data"), .field = QStringLiteral("DATA"), .width = 20, .format = Format::date()},
            {.caption = QStringLiteral("Empenho"), .field = QStringLiteral("EMPENHO"), .width = 20},
            {.caption = QStringLiteral("Credor"), .field = QStringLiteral("CREDOR"), .width = 50},
            {.caption = QStringLiteral("Histórico"), .field = QStringLiteral("HISTORICO"), .width = 0, .wrap = true},
            {.caption = QStringLiteral("Valor (R$)"), .field = QStringLiteral("VALOR"), .width = 28, .align = Qt::AlignRight,
             .format = Format::money(), .total = true},
        })
        .group(QStringLiteral("UNIDADE"), QStringLiteral("Unidade: {UNIDADE} - {NOMEUNID}"),
               QStringLiteral("Total da unidade {UNIDADE} ({count} pagamentos)"))
        .totals(QStringLiteral("TOTAL GERAL ({count} pagamentos)"))
        .whenEmpty(QStringLiteral("Sem Movimento no Período"))
        .shading(QColor(0xF2, 0xF2, 0xEC))
        .build();
}

inline report::Data paymentsData(report::Table t)
{
    report::Data d(std::move(t));
    d.params.insert(QStringLiteral("Nome"), QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO"));
    d.params.insert(QStringLiteral("MesRef"), QStringLiteral("Março/2016"));
    d.params.insert(QStringLiteral("Emissao"), QStringLiteral("31/03/2016 10:00"));
    return d;
}

// A folder under the build tree for files the tests write (and a person may look at).
inline QString outputDir()
{
    return reportOutputDir();
}

}  // namespace testdata
