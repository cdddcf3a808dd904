// A report's rows read from the database.
#include "platform/report/DbTable.h"
#include "platform/report/Layout.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

using namespace report;

TEST(ReportTableDb, ReadsTheRowsOfAQueryWithExactAmounts)
{
    TestInstall install;
    fb::Database db(install.yearParams());
    fb::Transaction tr = db.startTransaction();
    fb::Cursor c = tr.query(QStringLiteral(
        "SELECT CAST('Ação' AS VARCHAR(10)) AS NOME, CAST(0.10 AS NUMERIC(15,2)) AS VALOR, CAST(7 AS INTEGER) AS N, "
        "CAST('2016-03-31' AS DATE) AS DIA, CAST(NULL AS NUMERIC(15,2)) AS NADA FROM RDB$DATABASE "
        "UNION ALL SELECT 'Outra', 0.20, 8, CAST('2016-04-01' AS DATE), NULL FROM RDB$DATABASE"));
    // Columns keep the query's names but are looked up without regard to case ("nome"). NUMERIC
    // becomes an exact Decimal (0.10 is Decimal(10, 2)), INTEGER becomes qint64, DATE becomes
    // QDate and NULL is null.
    const Table t = readTable(c);
    ASSERT_EQ(t.columns(), (QStringList{"NOME", "VALOR", "N", "DIA", "NADA"}));
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(std::get<QString>(t.value(0, "nome")), QStringLiteral("Ação"));
    EXPECT_EQ(std::get<Decimal>(t.value(0, "VALOR")), Decimal(10, 2));
    EXPECT_EQ(std::get<qint64>(t.value(1, "N")), 8);
    EXPECT_EQ(std::get<QDate>(t.value(1, "DIA")), QDate(2016, 4, 1));
    EXPECT_TRUE(isNull(t.value(0, "NADA")));

    Report r;
    r.section().summary.height = 5;
    // The summary adds VALOR exactly, 0.10 + 0.20, and the money format prints it as "0,30".
    r.section().summary.addText(QRectF(0, 0, 40, 5), sum(QStringLiteral("VALOR")), {}, Format::money());
    EXPECT_TRUE(layout(r, Data(t)).pages[0].contains(QStringLiteral("0,30")));
}
