// The client dataset without a database: editing, the change log, sorting, the grid face.
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ClientDataSetModel.h"
#include "platform/dataset/CommandText.h"
#include "platform/messages/Mensagens.h"

#include <gtest/gtest.h>

namespace {

// A small in-memory register: CODIGO, NOME, VALOR (amount), DATA.
class Table : public ::testing::Test {
protected:
    // Tests the client dataset held in memory only. SetUp declares four fields, appends four rows
    // and merges the change log so they count as read rows, leaving the first row current. The
    // tests then edit, append and remove rows and check the log through changeCount, updateStatus,
    // oldValue and cancelUpdates. They also cover edit states, sorting, locate and filters, and
    // the ClientDataSetModel grid with its Brazilian number and date text. Free-standing tests
    // cover the fieldtext parsers and formatters and how parseCommandText handles parameters.
    void SetUp() override
    {
        // VALOR has no caption, so the grid header falls back to the field name.
        ds.setFields({FieldDef::integer("CODIGO").asKey().withCaption("Código"), FieldDef::string("NOME", 60).withCaption("Nome"),
                      FieldDef::decimal("VALOR", 15, 2), FieldDef::date("DATA").withCaption("Data")});
        // createDataSet comes after setFields and before the first append.
        ds.createDataSet();
        const struct {
            int codigo;
            const char* nome;
            Decimal valor;
            QDate data;
        } rows[] = {
            {1, "CARLOS", Decimal(123456, 2), QDate(2016, 3, 31)},
            {2, "ANA", Decimal(-50, 2), QDate(2016, 1, 2)},
            {3, "BEATRIZ", Decimal(1000000, 2), QDate(2015, 12, 31)},
            {4, "DANIEL", Decimal(0, 2), QDate()},
        };
        for (const auto& r : rows) {
            ds.append();
            ds.setValue("CODIGO", r.codigo);
            ds.setValue("NOME", r.nome);
            ds.setValue("VALOR", r.valor);
            // Row 4 leaves DATA NULL, which the grid must show as empty text.
            if (r.data.isValid()) ds.setValue("DATA", r.data);
            ds.post();
        }
        // Without the merge every row would count as an insert; after it changeCount is 0, and
        // cancelUpdates returns to these rows.
        ds.mergeChangeLog();  // the rows as if read from the database
        ds.first();
    }

    QStringList names()
    {
        QStringList out;
        // valueAt reads by position in the current order without moving the current row.
        for (int row = 0; row < ds.recordCount(); ++row) out << ds.valueAt(row, ds.fieldIndex("NOME")).toString();
        return out;
    }

    ClientDataSet ds{"cdsTeste"};
};

// toggleSort sorts a new column ascending and flips a column already sorted; the index name
// becomes idx<FIELD>Asc or idx<FIELD>Dec, and both the log and the current record survive.
TEST_F(Table, TitleClickSortsAscendingThenDescendingKeepingChangesAndCurrentRow)
{
    // Pending changes of every kind, and a current row that is not the first.
    ds.locate("CODIGO", 3);
    ds.edit();
    ds.setValue("NOME", "BRUNA");
    ds.post();
    ds.append();
    ds.setValue("CODIGO", 0);
    ds.setValue("NOME", "ALICE");
    ds.post();
    ASSERT_TRUE(ds.locate("CODIGO", 4));
    // The removed row leaves the view, so three read rows plus ALICE remain visible.
    ds.remove();
    ds.locate("CODIGO", 1);
    ASSERT_EQ(ds.changeCount(), 3);

    EXPECT_EQ(ds.toggleSort("NOME"), Qt::AscendingOrder);
    EXPECT_EQ(ds.indexName(), "idxNOMEAsc");
    EXPECT_EQ(names(), (QStringList{"ALICE", "ANA", "BRUNA", "CARLOS"}));
    EXPECT_EQ(ds.value("CODIGO").toInt(), 1);
    // recNo counts from 1: CARLOS is fourth in ALICE, ANA, BRUNA, CARLOS.
    EXPECT_EQ(ds.recNo(), 4);
    EXPECT_EQ(ds.changeCount(), 3);

    EXPECT_EQ(ds.toggleSort("NOME"), Qt::DescendingOrder);
    EXPECT_EQ(ds.indexName(), "idxNOMEDec");
    EXPECT_EQ(names(), (QStringList{"CARLOS", "BRUNA", "ANA", "ALICE"}));
    EXPECT_EQ(ds.value("CODIGO").toInt(), 1);
    EXPECT_EQ(ds.toggleSort("NOME"), Qt::AscendingOrder);

    // Another column starts ascending again; amounts compare as numbers, NULL first.
    EXPECT_EQ(ds.toggleSort("VALOR"), Qt::AscendingOrder);
    // ALICE's VALOR is NULL and sorts first, then ANA at -0,50, CARLOS at 1.234,56 and BRUNA at
    // 10.000,00.
    EXPECT_EQ(names(), (QStringList{"ALICE", "ANA", "CARLOS", "BRUNA"}));
    EXPECT_EQ(ds.changeCount(), 3);

    // The log is intact: cancelling it brings back the rows as read.
    ds.setIndexFieldNames("CODIGO");
    // cancelUpdates undoes all three changes: BRUNA becomes BEATRIZ again, ALICE goes and DANIEL
    // returns, in CODIGO order.
    ds.cancelUpdates();
    EXPECT_EQ(names(), (QStringList{"CARLOS", "ANA", "BEATRIZ", "DANIEL"}));
    EXPECT_EQ(ds.changeCount(), 0);
}

TEST_F(Table, EditingStatesAndTheChangeLog)
{
    // Editing to the same value logs nothing.
    ds.edit();
    // Setting the value the row already holds leaves nothing in the log.
    ds.setValue("NOME", "CARLOS");
    ds.post();
    EXPECT_EQ(ds.changeCount(), 0);

    // Cancel restores the row; a row appended and left untouched disappears.
    ds.edit();
    ds.setValue("NOME", "OUTRO");
    ds.cancel();
    EXPECT_EQ(ds.text("NOME"), "CARLOS");
    // An appended row with no value set is dropped when the dataset moves away, so the count stays
    // 4 and the state is Browse.
    ds.append();
    ds.first();
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.state(), ClientDataSet::State::Browse);

    // Moving away from an edited row posts it.
    ds.edit();
    // "2.000,5" parses with the dot grouping thousands and the comma marking decimals, and is
    // stored at the field's scale as 2000.50.
    ds.setText("VALOR", "2.000,5");
    ds.next();
    EXPECT_EQ(ds.changeCount(), 1);
    ds.first();
    EXPECT_EQ(ds.updateStatus(), ClientDataSet::UpdateStatus::Modified);
    EXPECT_EQ(ds.value("VALOR").toDecimal().toString(), "2000.50");
    // oldValue keeps the value as it was read.
    EXPECT_EQ(ds.oldValue("VALOR").toDecimal().toString(), "1234.56");

    // An empty text is NULL, as the platform's text fields keep it.
    ds.edit();
    ds.setValue("NOME", "");
    EXPECT_TRUE(ds.isNull("NOME"));
    ds.cancel();

    // Values outside edit state are refused with the platform's text.
    try {
        // After cancel the dataset is back in Browse, so setValue throws NotEditing with the
        // dataset name in front of the message.
        ds.setValue("NOME", "X");
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.kind(), DataSetError::Kind::NotEditing);
        EXPECT_EQ(e.message(), "cdsTeste: Dataset not in edit or insert mode");
    }
    // An unknown field name throws instead of returning an empty value.
    EXPECT_THROW(ds.value("NAO_EXISTE"), DataSetError);
}

TEST_F(Table, RequiredFieldFailsThePostThroughThePostErrorEvent)
{
    QStringList reported;
    // onPostError receives the same error that post goes on to throw.
    ds.onPostError = [&](ClientDataSet&, const DataSetError& e) { reported << e.message(); };
    ds.onNewRecord = [](ClientDataSet& d) { d.setValue("CODIGO", 0); };
    ds.append();
    EXPECT_EQ(ds.value("CODIGO").toInt(), 0);
    // clearValue makes the key NULL, and the key field must have a value.
    ds.clearValue("CODIGO");
    try {
        ds.post();
        FAIL();
    } catch (const DataSetError& e) {
        // The message names the field by its caption, not by its name.
        EXPECT_EQ(e.message(), "Field 'Código' must have a value");
    }
    EXPECT_EQ(reported, QStringList{"Field 'Código' must have a value"});
    EXPECT_EQ(ds.state(), ClientDataSet::State::Insert);  // the row stays for the user to complete
    ds.setValue("CODIGO", 9);
    ds.post();
    EXPECT_EQ(ds.changeCount(), 1);
}

TEST_F(Table, LocateAndFilter)
{
    // Case-insensitive partial matching finds BEATRIZ from "bea".
    EXPECT_TRUE(ds.locate("NOME", "bea", {.caseInsensitive = true, .partialKey = true}));
    EXPECT_EQ(ds.value("CODIGO").toInt(), 3);
    EXPECT_FALSE(ds.locate("NOME", "bea"));
    EXPECT_EQ(ds.value("CODIGO").toInt(), 3);  // a failed search does not move
    // The text is compared as an amount, so "10000.00" matches the stored 10000.00.
    EXPECT_TRUE(ds.locate("VALOR", "10000.00"));
    // Text that is not a number simply fails to match an integer field; it does not throw.
    EXPECT_FALSE(ds.locate("CODIGO", "abc"));

    ds.setFilter([](const RowView& r) { return r.text("NOME").contains(u'A'); });
    // Every name contains an A, so this filter hides nothing.
    EXPECT_EQ(names(), (QStringList{"CARLOS", "ANA", "BEATRIZ", "DANIEL"}));
    ds.setFilter([](const RowView& r) { return r.value("VALOR").toDecimal() > Decimal(0, 0); });
    // Only positive amounts pass: ANA is negative and DANIEL is zero.
    EXPECT_EQ(names(), (QStringList{"CARLOS", "BEATRIZ"}));
    ds.clearFilter();
    EXPECT_EQ(ds.recordCount(), 4);
}

TEST_F(Table, ModelShowsAndTakesBrazilianForms)
{
    msg::RecordingSink boxes;
    ClientDataSetModel model(&ds);
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Código");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "VALOR");
    // The display role groups thousands with dots and uses a comma for decimals; the edit role
    // leaves out the grouping.
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), "1.234,56");
    EXPECT_EQ(model.data(model.index(2, 2)).toString(), "10.000,00");
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "-0,50");
    EXPECT_EQ(model.data(model.index(0, 2), Qt::EditRole).toString(), "1234,56");
    EXPECT_EQ(model.data(model.index(0, 3)).toString(), "31/03/2016");
    EXPECT_EQ(model.data(model.index(3, 3)).toString(), "");
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "1");
    // Amount columns are aligned to the right.
    EXPECT_EQ(model.data(model.index(0, 2), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));

    // An edit goes into the dataset's row, which stays in edit until it is left.
    EXPECT_TRUE(model.setData(model.index(1, 2), "2.345,6"));
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(ds.state(), ClientDataSet::State::Edit);
    EXPECT_EQ(ds.value("VALOR").toDecimal().toString(), "2345.60");
    EXPECT_TRUE(model.setData(model.index(1, 3), "29/02/2016"));
    EXPECT_EQ(ds.value("DATA").toDate(), QDate(2016, 2, 29));
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "2.345,60");

    // Text that is not a date or an amount is refused with a message.
    EXPECT_FALSE(model.setData(model.index(1, 3), "31/02/2016"));
    // "12.5" is refused because a dot only groups thousands, as the parser table further down also
    // shows.
    EXPECT_FALSE(model.setData(model.index(1, 2), "12.5"));
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_TRUE(boxes.shown[0].text.contains("31/02/2016"));
    EXPECT_EQ(ds.value("DATA").toDate(), QDate(2016, 2, 29));

    // Editing another row posts the first one into the change log.
    EXPECT_TRUE(model.setData(model.index(2, 1), "BIA"));
    EXPECT_EQ(ds.changeCount(), 1);
    ds.post();
    EXPECT_EQ(ds.changeCount(), 2);

    // A title click sorts the dataset; the model follows.
    model.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "DANIEL");
    EXPECT_EQ(ds.changeCount(), 2);
}

TEST(FieldText, BrazilianNumbersAndDates)
{
    struct Num {
        const char* typed;
        // The table also shows grouping in threes, a leading comma read as 0.5, and blanks
        // trimmed.
        const char* plain;  // nullptr: refused
    };
    const Num nums[] = {
        {"1.234,56", "1234.56"}, {"1234,56", "1234.56"}, {"1.234", "1234"},  {"-0,10", "-0.10"},
        {" 12 ", "12"},          {"1.234.567,8", "1234567.8"}, {",5", "0.5"}, {"12.5", nullptr},
        {"1,2,3", nullptr},      {"abc", nullptr},       {"", nullptr},
    };
    for (const Num& n : nums) {
        SCOPED_TRACE(n.typed);
        const auto d = fieldtext::parseBrazilianNumber(n.typed);
        if (!n.plain) {
            EXPECT_FALSE(d.has_value());
        } else {
            ASSERT_TRUE(d.has_value());
            EXPECT_EQ(d->toString(), n.plain);
        }
    }
    EXPECT_EQ(fieldtext::parseBrazilianDate("31/03/2016"), QDate(2016, 3, 31));
    // Eight digits with no separators read as day, month and year, and a two-digit year falls in
    // the 2000s.
    EXPECT_EQ(fieldtext::parseBrazilianDate("31032016"), QDate(2016, 3, 31));
    EXPECT_EQ(fieldtext::parseBrazilianDate("1/2/16"), QDate(2016, 2, 1));
    // A 29 February in a year that is not a leap year is refused, and so is the ISO form.
    EXPECT_FALSE(fieldtext::parseBrazilianDate("29/02/2015").isValid());
    EXPECT_FALSE(fieldtext::parseBrazilianDate("2016-03-31").isValid());
    // formatAmount groups by dots, uses a comma for decimals and keeps the scale's digits, so 5 at
    // scale 2 gives "0,05".
    EXPECT_EQ(fieldtext::formatAmount(Decimal(-123456789, 2)), "-1.234.567,89");
    EXPECT_EQ(fieldtext::formatAmount(Decimal(5, 2)), "0,05");
}

// parseCommandText turns each :name outside quotes and comments into ? and adds the name in upper
// case; a plain ? adds an empty name, and a repeated name adds one entry for each use.
TEST(CommandTextParams, NamedAndPositionalOutsideQuotesAndComments)
{
    const CommandText c = parseCommandText("SELECT * FROM QUELT_AGENTEPOLITICO AG WHERE CODIGO =:CODIGO");
    EXPECT_EQ(c.sql, "SELECT * FROM QUELT_AGENTEPOLITICO AG WHERE CODIGO =?");
    EXPECT_EQ(c.params, QStringList{"CODIGO"});

    const CommandText d = parseCommandText("SELECT ':X', \"A:B\" FROM T -- :Y\nWHERE A = :a AND B = ? AND C = :A /* :Z */");
    EXPECT_EQ(d.sql, "SELECT ':X', \"A:B\" FROM T -- :Y\nWHERE A = ? AND B = ? AND C = ? /* :Z */");
    EXPECT_EQ(d.params, (QStringList{"A", "", "A"}));

    // tableOfCommandText gives the table after the first FROM, without its alias and in the case
    // it was written.
    EXPECT_EQ(tableOfCommandText("select * from MIROV_SALDO_CC where empresa is null"), "MIROV_SALDO_CC");
    EXPECT_EQ(tableOfCommandText("SELECT O.CODIGO FROM QUELT_ORDENADOR O INNER JOIN X"), "QUELT_ORDENADOR");
}

}  // namespace
