// Browse and edit states of a register window, title-click sorting of a grid and the
// ticked items of a check list, on real widgets.
#include "base/ui/FuncoesUi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace funcoes;

namespace {

// The Base colour the states give to disabled entry fields; expectState compares against it for
// Grey rows.
const QColor kGrey(0xE8, 0xE8, 0xE8);

// Creates a W in the parent's layout, so the parent must already have one. A zero tag or a null
// string leaves that property unset, which is how a widget is marked as unbound or untagged.
template <typename W>
W* add(QWidget* parent, const char* name, int tag = 0, const char* field = nullptr, const char* kind = nullptr)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    if (tag) w->setProperty(kTag, tag);
    if (field) w->setProperty(kDataField, QString::fromLatin1(field));
    if (kind) w->setProperty(kButtonKind, QString::fromLatin1(kind));
    parent->layout()->addWidget(w);
    return w;
}

// A register window with one widget of every kind the states know.
struct RegisterWindow {
    // One widget for each case the state table tells apart: bound fields (with a data field)
    // against plain ones, tags 55, 66 and 99, and button kinds BitBtn and Button on names that
    // differ only in letter case.
    RegisterWindow()
    {
        // The layout is parented to the window, which owns it.
        new QVBoxLayout(&window);
        add<QLineEdit>(&window, "edNome", 0, "NOME")->setText("JOANA");
        add<QDateEdit>(&window, "dtPosse", 0, "DT_POSSE")->setDate(QDate(2016, 1, 1));
        add<QDateEdit>(&window, "dtLivre")->setDate(QDate(2016, 2, 2));
        add<QCheckBox>(&window, "chAtivo", 0, "ATIVO");
        add<QCheckBox>(&window, "chTodos");
        add<QComboBox>(&window, "cbTipo", 0, "TIPO");
        add<QComboBox>(&window, "cbPesquisa", 66);
        auto* fixo = add<QComboBox>(&window, "cbFixo", 99);
        // An editable combo with text of its own; the test checks that clearing entry fields does
        // not reach the line edit inside it.
        fixo->setEditable(true);
        fixo->setEditText("fixo");
        add<QComboBox>(&window, "cbOutro");
        add<QLineEdit>(&window, "edPesquisa")->setText("abc");
        add<QPlainTextEdit>(&window, "mmObs")->setPlainText("obs");
        add<QPlainTextEdit>(&window, "mmBound", 0, "OBS")->setPlainText("kept");
        add<QTextEdit>(&window, "txtNota")->setPlainText("nota");
        add<QToolButton>(&window, "sbAjuda", 99);
        add<QToolButton>(&window, "sbBusca");
        add<QPushButton>(&window, "btnOk", 55);
        add<QPushButton>(&window, "btnInserir");
        add<QPushButton>(&window, "btnNunca", 66);
        add<QPushButton>(&window, "BtnPasta1", 0, nullptr, "BitBtn");
        add<QPushButton>(&window, "btnOK", 0, nullptr, "BitBtn");
        add<QPushButton>(&window, "btncancelar", 0, nullptr, "Button");
        add<QPushButton>(&window, "btnCancelar", 0, nullptr, "Button");
        // A scroll area's content widget is not a direct child of the window; edDentro shows that
        // the states still reach fields inside it.
        auto* area = add<QScrollArea>(&window, "scroll");
        auto* inner = new QWidget;
        new QVBoxLayout(inner);
        add<QLineEdit>(inner, "edDentro")->setText("dentro");
        area->setWidget(inner);
    }

    // findChild searches all descendants, including the scroll area's content, and returns null
    // when the name is missing or the widget is not a W.
    template <typename W = QWidget>
    W* w(const char* name) const
    {
        return window.findChild<W*>(QString::fromLatin1(name));
    }

    QWidget window;
};

// Same means the test does not check the colour at all.
enum Colour { Same, Grey, White };

struct Expect {
    const char* name;
    bool enabled;
    Colour colour;
};

// For each row, checks the enabled state and, for Grey or White, the Base colour. White means the
// application palette's default for that widget, so a grey set earlier must have been undone. mode
// labels the failures.
void expectState(const RegisterWindow& r, const std::vector<Expect>& rows, const char* mode)
{
    for (const Expect& e : rows) {
        QWidget* w = r.w(e.name);
        // An ASSERT inside a void helper returns only from the helper, so the test goes on after a
        // missing widget.
        ASSERT_TRUE(w) << e.name;
        EXPECT_EQ(w->isEnabled(), e.enabled) << mode << ": " << e.name;
        const QColor base = w->palette().color(QPalette::Base);
        if (e.colour == Grey) {
            EXPECT_EQ(base, kGrey) << mode << ": " << e.name;
        } else if (e.colour == White) {
            EXPECT_EQ(base, QApplication::palette(w).color(QPalette::Base)) << mode << ": " << e.name;
        }
    }
}

}  // namespace

TEST(ModoConsultaEdicao, FollowsTheWidgetKindTable)
{
    RegisterWindow r;
    // Widgets the states leave alone keep what they had.
    r.w("cbFixo")->setEnabled(false);
    r.w("sbBusca")->setEnabled(false);
    r.w("dtLivre")->setEnabled(false);

    ModoConsulta(&r.window);
    expectState(r,
                {
                    {"edNome", false, Grey},      {"dtPosse", false, Grey},    {"dtLivre", false, Same},
                    {"chAtivo", false, Same},     {"chTodos", false, Same},    {"cbTipo", false, Same},
                    {"cbPesquisa", true, White},  {"cbFixo", false, Same},     {"cbOutro", false, Grey},
                    {"edPesquisa", false, Grey},  {"mmObs", false, Grey},      {"mmBound", true, Same},
                    {"txtNota", false, Grey},     {"sbAjuda", true, Same},     {"sbBusca", false, Same},
                    {"btnOk", false, Same},       {"btnInserir", true, Same},  {"btnNunca", false, Same},
                    {"BtnPasta1", true, Same},    {"btnOK", false, Same},      {"btncancelar", false, Same},
                    {"btnCancelar", true, Same},  {"edDentro", false, Grey},
                },
                "browse");
    // In browse mode a bound date edit is made read-only as well as disabled.
    EXPECT_TRUE(r.w<QDateEdit>("dtPosse")->isReadOnly());
    // Plain entry fields are cleared, bound ones keep the record's values.
    EXPECT_EQ(r.w<QLineEdit>("edPesquisa")->text(), "");
    EXPECT_EQ(r.w<QPlainTextEdit>("mmObs")->toPlainText(), "");
    EXPECT_EQ(r.w<QTextEdit>("txtNota")->toPlainText(), "");
    EXPECT_EQ(r.w<QLineEdit>("edDentro")->text(), "");
    EXPECT_EQ(r.w<QLineEdit>("edNome")->text(), "JOANA");
    EXPECT_EQ(r.w<QPlainTextEdit>("mmBound")->toPlainText(), "kept");
    // The line edits inside compound widgets are not fields of their own.
    EXPECT_EQ(r.w<QDateEdit>("dtLivre")->date(), QDate(2016, 2, 2));
    EXPECT_EQ(r.w<QComboBox>("cbFixo")->currentText(), "fixo");

    // Text is set again to show that edit mode also clears plain fields.
    r.w<QLineEdit>("edPesquisa")->setText("again");
    // Edit mode mostly mirrors browse mode: entries become enabled with the default Base, and
    // cbPesquisa (tag 66) is greyed. btnInserir, BtnPasta1 and btnCancelar are turned off while
    // btnOk, btnOK and btncancelar are turned on. btnNunca (tag 66) stays disabled in both states.
    ModoEdicao(&r.window);
    expectState(r,
                {
                    {"edNome", true, White},      {"dtPosse", true, White},    {"dtLivre", false, Same},
                    {"chAtivo", true, Same},      {"chTodos", true, Same},     {"cbTipo", true, Same},
                    {"cbPesquisa", false, Grey},  {"cbFixo", false, Same},     {"cbOutro", true, White},
                    {"edPesquisa", true, White},  {"mmObs", true, White},      {"mmBound", true, Same},
                    {"txtNota", true, White},     {"sbAjuda", true, Same},     {"sbBusca", true, Same},
                    {"btnOk", true, Same},        {"btnInserir", false, Same}, {"btnNunca", false, Same},
                    {"BtnPasta1", false, Same},   {"btnOK", true, Same},       {"btncancelar", true, Same},
                    {"btnCancelar", false, Same}, {"edDentro", true, White},
                },
                "edit");
    EXPECT_FALSE(r.w<QDateEdit>("dtPosse")->isReadOnly());
    EXPECT_EQ(r.w<QLineEdit>("edPesquisa")->text(), "");
    // Bound fields keep the record's value across both switches.
    EXPECT_EQ(r.w<QLineEdit>("edNome")->text(), "JOANA");
}

TEST(ModoConsultaEdicao, ADocumentWindowLocksTheMainWindowWhileEditing)
{
    // A main window with a menu, a tool button outside the MDI area, and an MDI area, so the test
    // can see which parts get locked.
    QMainWindow main;
    QMenu* menu = main.menuBar()->addMenu("&Cadastros");
    QAction* item = menu->addAction("Agentes");
    auto* central = new QWidget;
    new QVBoxLayout(central);
    auto* lateral = new QToolButton(central);
    central->layout()->addWidget(lateral);
    auto* mdi = new QMdiArea(central);
    central->layout()->addWidget(mdi);
    main.setCentralWidget(central);

    auto* child = new QWidget;
    new QVBoxLayout(child);
    auto* busca = add<QToolButton>(child, "sbBusca");
    // The child becomes an MDI document window of this main window.
    mdi->addSubWindow(child);

    // Editing inside a document window disables the main window's menu item, the menu itself and
    // the side button.
    ModoEdicao(child);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(menu->menuAction()->isEnabled());
    EXPECT_FALSE(lateral->isEnabled());
    EXPECT_TRUE(busca->isEnabled());  // the child's own buttons follow the table

    // Browse mode gives all of them back.
    ModoConsulta(child);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(menu->menuAction()->isEnabled());
    EXPECT_TRUE(lateral->isEnabled());

    // A window of its own (over the backdrop) leaves the main window alone.
    QWidget own;
    new QVBoxLayout(&own);
    add<QLineEdit>(&own, "edNome");
    // A top-level widget outside any MDI area: editing in it leaves the main window as it was.
    ModoEdicao(&own);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(lateral->isEnabled());
}

namespace {

// A grid's rows that sort on request, as the client datasets do.
class SortableModel : public QStandardItemModel, public SortableRows {
public:
    int sortColumn() const override { return m_column; }
    bool sortAscending() const override { return m_ascending; }
    void sortBy(int column, bool ascending) override
    {
        m_column = column;
        m_ascending = ascending;
        // QStandardItemModel::sort reorders the rows in place, which the view then shows.
        sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }

private:
    int m_column = -1;
    bool m_ascending = true;
};

// The first column read from top to bottom.
QStringList column0(const QAbstractItemModel& m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r) out << m.index(r, 0).data().toString();
    return out;
}

}  // namespace

TEST(OrdenaGridUi, TitleClicksSortAscendingThenDescending)
{
    SortableModel model;
    // Both columns hold the same letter, starting in the order B, C, A.
    for (const char* n : {"B", "C", "A"}) model.appendRow({new QStandardItem(n), new QStandardItem(n)});
    QTableView grid;
    grid.setModel(&model);
    // The current cell starts on row 2, which holds A.
    grid.setCurrentIndex(model.index(2, 1));

    // The first click on a column sorts it ascending.
    OrdenaGrid(&grid, 0);
    EXPECT_EQ(column0(model), (QStringList{"A", "B", "C"}));
    // The current row is 0, where A now sits.
    EXPECT_EQ(grid.currentIndex().row(), 0);
    // A second click on the same column flips to descending, and a third flips back to ascending.
    OrdenaGrid(&grid, 0);
    EXPECT_EQ(column0(model), (QStringList{"C", "B", "A"}));
    OrdenaGrid(&grid, 0);
    EXPECT_EQ(column0(model), (QStringList{"A", "B", "C"}));

    // A grid over rows that cannot sort is left as it is.
    QStandardItemModel plain;
    for (const char* n : {"B", "A"}) plain.appendRow(new QStandardItem(n));
    grid.setModel(&plain);
    // This model does not implement SortableRows, so the click changes nothing.
    OrdenaGrid(&grid, 0);
    EXPECT_EQ(column0(plain), (QStringList{"B", "A"}));
}

TEST(FiltroCheckListUi, UsesTheTickedItems)
{
    QListWidget list;
    // Four checkable items, all unticked; the third has empty text.
    for (const char* t : {"A", "B", "", "C"}) {
        auto* item = new QListWidgetItem(t, &list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // With nothing ticked there is no condition at all.
    EXPECT_TRUE(FiltroCheckList(&list, "X").isEmpty());
    list.item(1)->setCheckState(Qt::Checked);
    list.item(2)->setCheckState(Qt::Checked);
    // The ticked items come in list order, and the empty one is kept as "".
    EXPECT_EQ(ItensMarcados(&list), (QStringList{"B", ""}));
    const SqlCondition c = FiltroCheckList(&list, "X");
    // The empty item becomes "X IS NULL" instead of a bound value, B becomes "X = ?", and the
    // clauses are joined with or inside parentheses.
    EXPECT_EQ(c.sql, "(  X = ? or   X IS NULL)");
    // Only B is bound, because the empty item is matched by IS NULL.
    EXPECT_EQ(c.params, (fb::Params{"B"}));
}
