// The dataset grid on the offscreen platform.
#include "platform/dataset/ui/DataSetGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QTest>

namespace {

// Three rows are inserted as CARLOS, ANA, BEATRIZ, so sorting by name changes their order.
class Grid : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The caption of CODIGO is checked in the header; the memo column OBS is there to show a
        // column that does not sort.
        ds.setFields({FieldDef::integer("CODIGO").withCaption("COD"), FieldDef::string("NOME", 60),
                      FieldDef::decimal("VALOR", 15, 2), FieldDef::memo("OBS")});
        ds.createDataSet();
        const char* names[] = {"CARLOS", "ANA", "BEATRIZ"};
        for (int i = 0; i < 3; ++i) {
            ds.append();
            ds.setValue("CODIGO", i + 1);
            ds.setValue("NOME", names[i]);
            // Decimal(123456, 2) is 1234.56 for the first row, which the grid shows as "1.234,56".
            ds.setValue("VALOR", Decimal(123456 * (i + 1), 2));
            ds.post();
        }
        ds.mergeChangeLog();
        grid.setDataSet(&ds);
        grid.resize(500, 200);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    void clickTitle(int column)
    {
        QHeaderView* h = grid.horizontalHeader();
        // The click lands 5 pixels inside the section's left edge, at half the header's height.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column) + 5, h->height() / 2));
    }

    ClientDataSet ds{"cdsLista"};
    DataSetGrid grid;
};

TEST_F(Grid, CurrentRowIsOneAndTitleClickSorts)
{
    // Moving the dataset moves the grid (BEATRIZ is row 2 in insertion order); setting the grid's
    // index then moves the dataset back to ANA.
    ds.locate("NOME", "BEATRIZ");
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(grid.model()->index(1, 1));
    EXPECT_EQ(ds.text("NOME"), "ANA");

    clickTitle(1);
    // The first click sorts ascending (idxNOMEAsc), the second descending (idxNOMEDec), which puts
    // CARLOS first.
    EXPECT_EQ(ds.indexName(), "idxNOMEAsc");
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 1)).toString(), "ANA");
    // After sorting, the grid's current row still follows the dataset's current record.
    EXPECT_EQ(grid.currentIndex().row(), ds.currentRow());
    EXPECT_EQ(ds.text("NOME"), "ANA");
    clickTitle(1);
    EXPECT_EQ(ds.indexName(), "idxNOMEDec");
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 1)).toString(), "CARLOS");
    // A memo column does not sort.
    clickTitle(3);
    EXPECT_EQ(ds.indexName(), "idxNOMEDec");

    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "COD");
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 2)).toString(), "1.234,56");

    // Row colours of the registers: odd records, even records, the selected cell.
    grid.setCurrentIndex(grid.model()->index(1, 0));
    const QString png = QDir::current().absoluteFilePath("DataSetGrid.png");
    // The picture is saved to a file and read back to sample its pixels.
    ASSERT_TRUE(grid.grab().save(png));
    const QImage img(png);
    auto colourAt = [&](int row, int column) {
        const QRect r = grid.visualRect(grid.model()->index(row, column)).translated(grid.viewport()->geometry().topLeft());
        return img.pixelColor(r.center().x(), r.top() + 2);  // above the text
    };
    // Rows 0 and 2 share one colour and row 1 another; cell (1,0), the current one, has its own.
    EXPECT_EQ(colourAt(0, 1), QColor(0xDA, 0xDA, 0xC5));
    EXPECT_EQ(colourAt(2, 1), QColor(0xDA, 0xDA, 0xC5));
    EXPECT_EQ(colourAt(1, 1), QColor(0xF9, 0xF9, 0xF7));
    EXPECT_EQ(colourAt(1, 0), QColor(0xFF, 0xB6, 0x6C));
}

}  // namespace
