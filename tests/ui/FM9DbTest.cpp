// The relationship window of the extra-budget records and deductions, and the code picker it
// opens with F2, on the fixture relacionamento.sql: what a choice and "&Salvar" write, what
// "&Voltar" drops, marks by entity, a refusal, the colours of the code cells and the
// synthetic rows of the budget revenue. Pictures of the demo's openings go to
// build/screenshots.
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "base/ui/FrmFundo.h"
#include "app/ui/FrmPrincipalPE2016.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/messages/Mensagens.h"
#include "base/ListasTribunal.h"
#include "registers/ui/FLista.h"
#include "registers/ui/FM9.h"
#include "tests/support/ListasTeste.h"
#include "tests/support/TestInstall.h"
#include "tests/ui/CadastroSupport.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using registros::ui::TFLista;
using registros::ui::TFM9;
using relacionamento::Aba;

// The save confirmation as textos() reports it. It is compared after "&Salvar", after the pop-up's
// unmark-and-save, and after the opening that saves records without a code.
const QString kSucesso = QStringLiteral("Atenção: Informações Salvas Com Sucesso!");

// A budget-revenue list with a synthetic row among the deductions.
void escreveReceitaOrcamentaria(const QString& pasta)
{
    ::escreveReceitaOrcamentaria(pasta, {
                                            {"17210102", "Cota-Parte do FPM", "A"},
                                            {"90000000", "DEDUÇÕES DA RECEITA", "S"},
                                            {"97210102", "Dedução da Cota-Parte do FPM", "A"},
                                            {"97220101", "Dedução da Cota-Parte do ICMS", "A"},
                                        });
}

// Each test starts from a database loaded with relacionamento.sql. The helpers below open the
// window on one tab and read back what reached the tables.
class FM9Db : public cadastro_teste::CadastroDb {
protected:
    FM9Db() : CadastroDb({QStringLiteral("relacionamento.sql")}) {}

    // Steps run in a fixed order: close the previous window, point the INI at this install, build
    // a new Tdm, then build the window. janela owns the window, so a second call replaces the
    // first. The wait for activation lets later key clicks reach the window.
    TFM9* abreAba(Aba aba)
    {
        fecha();
        DefineLocalINI(inst.iniPath());
        data = std::make_unique<Tdm>();
        auto* w = new TFM9(aba);
        janela.reset(w);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    // Folder of the list files. Tests check that a default list was written there, or they write a
    // list there before opening.
    QString pastaListas() const { return inst.layout().tabdefDir(); }

    // One string per table: each record is FICHA=COD_TCE/EXP_TCE, NULL is empty, and records are
    // ordered by FICHA. A record then reads like "104=99999999/S", and a whole table compares in
    // one EXPECT.
    std::string noBanco(const QString& tabela)
    {
        return consulta(QStringLiteral("SELECT FICHA, COALESCE(COD_TCE, '') || '/' || COALESCE(EXP_TCE, '') FROM %1 ORDER BY FICHA").arg(tabela));
    }

    // Goes to the row of a record and to a column of the grid.
    static QModelIndex vaiPara(TFM9& w, int ficha, const QString& campo)
    {
        // Works on the visible tab's page. A failed locate only marks the test failed, and the
        // index is then built on whatever row is current.
        TFM9::Pagina& a = w.aba(w.abaVisivel());
        EXPECT_TRUE(a.ds->locate("FICHA", ficha)) << ficha;
        // The row comes from the dataset after locate. The column is found by field name, so the
        // test does not depend on column order.
        const QModelIndex i = a.grade->dataSetModel()->index(a.ds->currentRow(), a.grade->dataSetModel()->columnOfField(campo));
        // The current cell plus focus make the F2 and key clicks that follow act on this record
        // and column.
        a.grade->setCurrentIndex(i);
        a.grade->setFocus();
        return i;
    }
};

TEST_F(FM9Db, EachOpeningShowsItsTabWithItsTexts)
{
    struct Caso {
        Aba aba;
        const char* painel;
        const char* caption;
        const char* aba_;
        int linhas;
    };
    // Expected panel text (with its three leading spaces), caption, tab text and record count from
    // the fixture: 7 expense, 3 revenue and 2 deduction records.
    const Caso casos[] = {
        {Aba::Despesa, "   Relacionamento da Despesa Extra", "Relacionamento da Despesa Extra Orçamentária", "FICHA DE DESPESA", 7},
        {Aba::Receita, "   Relacionamento da Receita Extra", "Relacionamento da Receita Extra Orçamentária", "FICHA DE RECEITA", 3},
        {Aba::Deducao, "   Relacionamento das Receitas de Deduções", "Relacionamento das Receitas de Dedução", "RECEITA DE DEDUÇÃO", 2},
    };
    for (const Caso& c : casos) {
        TFM9* w = abreAba(c.aba);
        EXPECT_EQ(w->pNome->text(), QString::fromUtf8(c.painel));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        int visiveis = 0;
        // isTabVisible gives a bool, so the sum counts the visible tabs. Only the opened tab
        // should show.
        for (int i = 0; i < w->pgcPrincipal->count(); ++i) visiveis += w->pgcPrincipal->isTabVisible(i);
        EXPECT_EQ(visiveis, 1);
        EXPECT_EQ(w->pgcPrincipal->tabText(w->pgcPrincipal->currentIndex()), QString::fromUtf8(c.aba_));
        EXPECT_EQ(w->aba(c.aba).ds->recordCount(), c.linhas);
        // The mark panel is visible on every tab but the deduction one.
        EXPECT_EQ(w->aba(c.aba).pnlMarca->isVisible(), c.aba != Aba::Deducao);
        // Four entities. Index 0 is the consolidated one, and index 2 is used again below.
        EXPECT_EQ(w->cboEnt->count(), 4);
        EXPECT_EQ(w->cboEnt->itemText(0), QStringLiteral("00 - CONSOLIDADO"));
        EXPECT_EQ(w->cboEnt->itemText(2), QStringLiteral("02 - CÂMARA MUNICIPAL DE TESTE"));
        // Only the send mark and the code can be edited.
        auto* m = w->aba(c.aba).grade->dataSetModel();
        // Collects the headers of the columns whose first-row cell is editable or checkable.
        // Deduction allows only the code column; the others also allow the "TCE" send mark.
        QStringList editaveis;
        for (int col = 0; col < m->columnCount(); ++col)
            if (m->flags(m->index(0, col)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)) editaveis << m->headerData(col, Qt::Horizontal).toString();
        EXPECT_EQ(editaveis.join(u'|'), c.aba == Aba::Deducao ? QStringLiteral("PLANO TCE [F2]") : QStringLiteral("TCE|PLANO TCE [F2]"));
    }
    // Three openings on a fixture with codes everywhere show no message box.
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();
    // No entity chosen.
    TFM9* w = abreAba(Aba::Receita);
    // Index -1 leaves no entity chosen. The filter then refuses with a message and keeps the 3
    // records already loaded.
    w->cboEnt->setCurrentIndex(-1);
    w->btnFiltrar->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("TCE-PE: Selecione uma Entidade ...")});
    EXPECT_EQ(w->QRRECDIS.recordCount(), 3);
}

TEST_F(FM9Db, F2ThenSalvarWritesOnlyThatRowAndVoltarDropsEverything)
{
    // Snapshot, so only the expected change is patched in below.
    const std::string antes = noBanco("DESDIS");
    TFM9* w = abreAba(Aba::Despesa);
    vaiPara(*w, 104, "COD_TCE");
    bool visto = false;
    frame_teste::quandoModal<TFLista>([&](TFLista& p) {
        visto = true;
        EXPECT_EQ(p.LISTA, QStringLiteral("03"));
        EXPECT_EQ(p.pNome->text(), QStringLiteral("Código da Despesa Extra"));
        EXPECT_EQ(p.lblStatus->text(), QStringLiteral("03001 - SECRETARIA DE FINANÇAS"));
        EXPECT_EQ(p.cdsDados.recordCount(), 26) << "the default list, written as it was missing";
        p.edDescricao->setText(QStringLiteral("saúde"));
        QTest::keyClick(p.edDescricao, Qt::Key_Return);
        EXPECT_EQ(p.cdsDados.recordCount(), 3);
        EXPECT_EQ(p.cdsDados.text("CODIGO").trimmed(), QStringLiteral("20000060"));
        QTest::keyClick(p.edDescricao, Qt::Key_Down);
        QTest::keyClick(p.grdDados, Qt::Key_Return);
    });
    QTest::keyClick(w->aba(Aba::Despesa).grade, Qt::Key_F2);
    ASSERT_TRUE(visto);
    // The default expense list was written to the folder during the F2.
    EXPECT_TRUE(QFileInfo::exists(pastaListas() + listas::kDespesaExtra));
    EXPECT_EQ(w->QRDESDIS.text("COD_TCE"), QStringLiteral("20000060"));
    // The code label is 17 spaces, the code, two spaces and the name from the list.
    EXPECT_EQ(w->aba(Aba::Despesa).lblCodigo->text(), QString(17, u' ') + QStringLiteral("20000060  Restos a Pagar - Saúde"));
    // The choice only edits the dataset; the table changes on "&Salvar".
    EXPECT_EQ(noBanco("DESDIS"), antes) << "nothing before \"&Salvar\"";

    w->btnSalvar->click();
    std::string esperado = antes;
    // "104=99999999/S" is 3+1+8+1+1 = 14 characters. Only the code is swapped, and the S mark
    // stays.
    esperado.replace(esperado.find("104=99999999/S"), 14, "104=20000060/S");
    EXPECT_EQ(noBanco("DESDIS"), esperado);
    EXPECT_EQ(textos(), QStringList{kSucesso});

    // Unsaved changes go with "&Voltar".
    vaiPara(*w, 101, "COD_TCE");
    // An edited code and an unmark click, both pending. "&Voltar" hides the window and closes the
    // dataset, and the table stays as saved.
    w->QRDESDIS.edit();
    w->QRDESDIS.setValue("COD_TCE", QStringLiteral("20000079"));
    w->aba(Aba::Despesa).btnDesmarcar->click();
    w->btnVoltar->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->QRDESDIS.isActive());
    EXPECT_EQ(noBanco("DESDIS"), esperado);
}

TEST_F(FM9Db, MarcarTodosOnOneEntityAndARefusedRow)
{
    const std::string antes = noBanco("DESDIS");
    TFM9* w = abreAba(Aba::Despesa);
    // Entity 2 filters the 8 records down to its 2 (106 and 107).
    cadastro_teste::escolhe(w->cboEnt, 2);
    w->btnFiltrar->click();
    EXPECT_EQ(w->QRDESDIS.recordCount(), 2);
    // The send mark is a check box: unchecked writes "N".
    auto* m = w->aba(Aba::Despesa).grade->dataSetModel();
    // The EXP_TCE cell works through the check-state role. Unchecking 106 writes "N" into the
    // dataset.
    const QModelIndex marca = vaiPara(*w, 106, "EXP_TCE");
    EXPECT_EQ(m->data(marca, Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(m->setData(marca, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(w->QRDESDIS.text("EXP_TCE"), QStringLiteral("N"));
    // Marcar sets both rows to S again. So 106 ends as it started in the table, and only 107 goes
    // N to S.
    w->aba(Aba::Despesa).btnMarcar->click();
    w->btnSalvar->click();
    std::string esperado = antes;
    esperado.replace(esperado.find("107=20000056/N"), 14, "107=20000056/S");
    EXPECT_EQ(noBanco("DESDIS"), esperado) << "106 was already marked; entity 1 untouched";

    // Every entity again; one row refused by the database: nothing of the tab is written.
    cadastro_teste::escolhe(w->cboEnt, 0);
    // The consolidated filter gives 8 records, one more than the 7 of the opening, because 105 has
    // no court account.
    w->btnFiltrar->click();
    EXPECT_EQ(w->QRDESDIS.recordCount(), 8) << "105, without a court account, too";
    // Cleared so that the check below sees only what the failed save shows.
    caixas.shown.clear();
    QStringList erros;
    // The handler collects database errors as text. It is reset to empty right after the save, so
    // later tests do not inherit it.
    dataset::setDatabaseErrorHandler([&](const QString& m) { erros << m; });
    vaiPara(*w, 102, "COD_TCE");
    relacionamento::escreveCodigo(w->QRDESDIS, QStringLiteral("20000057"));
    vaiPara(*w, 106, "COD_TCE");
    // "FAIL" is refused by the database. With it, the whole save of the tab rolls back: the table
    // matches esperado, both changes stay pending, one error is recorded and no box is shown.
    relacionamento::escreveCodigo(w->QRDESDIS, QStringLiteral("FAIL"));
    w->btnSalvar->click();
    dataset::setDatabaseErrorHandler({});
    EXPECT_EQ(noBanco("DESDIS"), esperado);
    EXPECT_EQ(w->QRDESDIS.changeCount(), 2);
    EXPECT_EQ(erros.size(), 1);
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();

    // The pop-up marks every row of the tab and saves, once corrected.
    vaiPara(*w, 106, "COD_TCE");
    // After the code is corrected, acDesmarcar unmarks every row and saves. MIN(EXP_TCE) = 'N'
    // over all 8 rows means no S is left, because 'N' sorts before 'S'.
    relacionamento::escreveCodigo(w->QRDESDIS, QStringLiteral("20000068"));
    w->aba(Aba::Despesa).acDesmarcar->trigger();
    EXPECT_EQ(textos(), QStringList{kSucesso});
    EXPECT_EQ(consulta("SELECT COUNT(*), MIN(EXP_TCE) FROM DESDIS WHERE EXTRA = 'S'"), "8=N");
}

TEST_F(FM9Db, TheColoursOfTheCodeCells)
{
    // Writes the default revenue-extra list, so the codes can be looked up in it.
    listas::garanteListaPadrao(listas::ListaPadrao::ReceitaExtra, pastaListas());
    TFM9* w = abreAba(Aba::Receita);
    DataSetGrid* g = w->aba(Aba::Receita).grade;
    // impar paints rows 0, 2, … and par paints rows 1, 3, …. The other colours mark the code cell.
    const QColor impar(0xDA, 0xDA, 0xC5), par(0xF9, 0xF9, 0xF7), laranja(0xFF, 0xB6, 0x6C), rosa(0xFF, 0x80, 0x80), vermelho(0xFF, 0, 0);
    const auto cor = [&](int ficha, const char* campo, bool selecionada) {
        return g->cellBackground(vaiPara(*w, ficha, campo), selecionada);
    };
    // The row's own colour: odd records, even records.
    const auto daLinha = [&](int ficha) { return vaiPara(*w, ficha, "FICHA").row() % 2 == 0 ? impar : par; };
    // 201 "10000065", 203 "10000068", 202 "1000.0051" found by its digits.
    for (int ficha : {201, 203, 202}) EXPECT_EQ(cor(ficha, "COD_TCE", false), daLinha(ficha)) << ficha;
    // 201 and 203 sit on rows of different parity, so the two row colours really differ.
    EXPECT_NE(daLinha(201), daLinha(203));
    // A selected code that was found turns orange, and the label shows its name.
    EXPECT_EQ(cor(202, "COD_TCE", true), laranja);
    EXPECT_EQ(w->aba(Aba::Receita).lblCodigo->text(), QString(17, u' ') + QStringLiteral("10000051  Serviços da Dívida a Pagar"));
    // An unknown code, and an empty one.
    vaiPara(*w, 203, "COD_TCE");
    // An unknown code is pink, or red when selected. Other columns keep the row colour, and the
    // label empties.
    relacionamento::escreveCodigo(w->QRRECDIS, QStringLiteral("10000058"));
    EXPECT_EQ(cor(203, "COD_TCE", false), rosa);
    EXPECT_EQ(cor(203, "COD_TCE", true), vermelho);
    EXPECT_EQ(cor(203, "NOMRE", false), daLinha(203)) << "only the code column";
    EXPECT_EQ(w->aba(Aba::Receita).lblCodigo->text(), QString());
    // An empty code is treated like an unknown one.
    relacionamento::escreveCodigo(w->QRRECDIS, QString());
    EXPECT_EQ(cor(203, "COD_TCE", false), rosa);

    // The list file missing: every code cell.
    TFM9* d = abreAba(Aba::Despesa);
    g = d->aba(Aba::Despesa).grade;
    for (int ficha : {101, 102, 103})
        EXPECT_EQ(g->cellBackground(vaiPara(*d, ficha, "COD_TCE"), false), rosa) << ficha;
}

TEST_F(FM9Db, TheDeductionPickerKeepsToCodesOf9AndRefusesASyntheticRow)
{
    // Only the codes starting with 9 pass the picker's fixed, disabled prefix "9". Of the four
    // rows that leaves 3, with the synthetic 90000000 first and current.
    escreveReceitaOrcamentaria(pastaListas());
    TFM9* w = abreAba(Aba::Deducao);
    vaiPara(*w, 303, "COD_TCE");
    bool visto = false;
    frame_teste::quandoModal<TFLista>([&](TFLista& p) {
        visto = true;
        EXPECT_EQ(p.LISTA, QStringLiteral("15"));
        EXPECT_EQ(p.pNome->text(), QStringLiteral("Códigos das Receitas de Dedução"));
        EXPECT_EQ(p.lblStatus->text(), QStringLiteral("9510.1722.01.01 - COTA-PARTE DO ICMS"));
        EXPECT_EQ(p.edCodigo->text(), QStringLiteral("9"));
        EXPECT_FALSE(p.edCodigo->isEnabled());
        EXPECT_EQ(p.cdsDados.recordCount(), 3);
        EXPECT_EQ(p.cdsDados.text("CODIGO").trimmed(), QStringLiteral("90000000"));
        // A synthetic row: painted apart, blue when selected, and no way out while it is current.
        const QModelIndex i = p.grdDados->dataSetModel()->index(0, 0);
        // A synthetic row is painted teal, with blue text when selected.
        EXPECT_EQ(p.grdDados->cellBackground(i, false), QColor(0x53, 0xA6, 0xA7));
        EXPECT_EQ(p.grdDados->cellText(i, true), QColor(0x00, 0x00, 0xFF));
        // While the synthetic row is current, both Ok and "&Voltar" refuse and keep the picker
        // open, each with a message. That makes two boxes.
        p.btnOk->click();
        EXPECT_TRUE(p.isVisible());
        p.btnVoltar->click();
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(caixas.shown.size(), 2);
        EXPECT_EQ(caixas.shown.value(0).text, QStringLiteral("Conta Sintética não pode ser Relacionada!"));
        // "icms" leaves 97220101 alone, and Return on the grid picks it.
        QTest::keyClicks(p.edDescricao, QStringLiteral("icms"));
        QTest::keyClick(p.edDescricao, Qt::Key_Return);
        EXPECT_EQ(p.cdsDados.recordCount(), 1);
        p.grdDados->setFocus();
        QTest::keyClick(p.grdDados, Qt::Key_Return);
    });
    QTest::keyClick(w->aba(Aba::Deducao).grade, Qt::Key_F2);
    ASSERT_TRUE(visto);
    EXPECT_EQ(w->QRDEDUS.text("COD_TCE"), QStringLiteral("97220101"));
    w->btnSalvar->click();
    // Only 303 gets the code. 302's row with 97210102 already had it, and 304 shares 303's
    // CODRE_REF but keeps an empty code.
    EXPECT_EQ(consulta("SELECT CODRE_REF || ' ' || FICHA, COALESCE(COD_TCE, '') FROM RECORC_DEDUCOES ORDER BY FICHA, CODRE_REF"),
              "9510.1112.02.00 302= 9510.1721.01.02 302=97210102 9520.1722.01.01 302= 9510.1722.01.01 303=97220101 "
              "9510.1722.01.01 304=");
}

TEST_F(FM9Db, RecordsWithoutACodeAreSavedAtOpening)
{
    // With the code of 204 cleared, the opening itself saves and shows the confirmation. The
    // record count is still 3.
    inst.execYear("UPDATE RECDIS SET COD_TCE = NULL WHERE FICHA = 204");
    TFM9* w = abreAba(Aba::Receita);
    EXPECT_EQ(w->QRRECDIS.recordCount(), 3);
    EXPECT_EQ(textos(), QStringList{kSucesso});
    // The picker of a missing budget-revenue list tells it once and lists nothing.
    caixas.shown.clear();
    // List "15" is the budget-revenue one, and this test writes no file for it. Typing "97" still
    // shows a single "ATENÇÃO" box, and the dataset stays closed.
    TFLista p;
    p.LISTA = QStringLiteral("15");
    frame_teste::quandoVisivel(&p, [&] {
        QTest::keyClicks(p.edCodigo, QStringLiteral("97"));
        p.btnVoltar->click();
    });
    p.executa();
    EXPECT_FALSE(p.cdsDados.isActive());
    ASSERT_EQ(caixas.shown.size(), 1) << vistos();
    EXPECT_EQ(caixas.shown[0].title, QStringLiteral("ATENÇÃO"));
}

TEST(FLFonte, ListsTheSourcesAndGivesTheRowDoubleClicked)
{
    // Empty folder; pasta needs the trailing separator, since the list file is expected at folder
    // + "/" + name. The default source list of 23 rows is written there.
    QTemporaryDir dir;
    msg::RecordingSink caixas;
    registros::ui::TFLFonte f;
    f.pasta = dir.path() + u'/';
    frame_teste::quandoVisivel(&f, [&] {
        EXPECT_EQ(f.lblRegistros->text(), QStringLiteral("23 Registro Encontrados"));
        ASSERT_TRUE(f.cdsXML.locate("CODIGO", QStringLiteral("12")));
        // A double click on the current row ends the picker with Ok, and the cursor stays on code
        // 12.
        emit f.grdXML->doubleClicked(f.grdXML->currentIndex());
    });
    EXPECT_EQ(f.executa(), ModalResult::Ok);
    EXPECT_EQ(f.cdsXML.text("CODIGO").trimmed(), QStringLiteral("12"));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + u'/' + listas::kFonteRecurso));
    EXPECT_TRUE(caixas.shown.isEmpty());
}

TEST(FM9DemoDb, TheThreeOpeningsAndThePickerOnTheDemo)
{
    // Demo install. The inner block destroys the main window and Tdm before the INI is reset at
    // the end.
    TestInstall inst(demoInstallOptions());
    DefineLocalINI(inst.iniPath());
    msg::RecordingSink caixas;
    frame_teste::Vigia vigia;
    {
        Tdm data;
        TFrmPrincipalPE2016 principal;
        // The screen size assumed for the frame checks: at most 1366 wide and 768 - 80 high.
        principal.resize(1366, 768);
        principal.show();
        struct Caso {
            QAction* acao;
            const char* nome;
            Aba aba;
        };
        const Caso casos[] = {
            {principal.RelacionamentodasDespesasExtra1, "FM9-despesa", Aba::Despesa},
            {principal.RelacionamentodasReceitasExtra1, "FM9-receita", Aba::Receita},
            {principal.RelacionamentodasReceitasdeDeduo2, "FM9-deducao", Aba::Deducao},
        };
        for (const Caso& c : casos) {
            bool visto = false;
            // Each menu action opens FM9 modally. Every code must be found in its list by digits
            // before the screenshot.
            frame_teste::quandoModal<TFM9>([&](TFM9& w) {
                visto = true;
                EXPECT_LE(w.frameGeometry().width(), 1366);
                EXPECT_LE(w.frameGeometry().height(), 768 - 80);
                EXPECT_EQ(w.abaVisivel(), c.aba);
                TFM9::Pagina& a = w.aba(c.aba);
                EXPECT_GT(a.ds->recordCount(), 1);
                // Every demo code is in its list.
                for (int i = 0; i < a.ds->recordCount(); ++i)
                    EXPECT_TRUE(a.lista.porDigitos(a.ds->valueAt(i, a.ds->fieldIndex("COD_TCE")).toString()))
                        << c.nome << " " << a.ds->valueAt(i, a.ds->fieldIndex("COD_TCE")).toString().toStdString();
                a.grade->setFocus();
                frame_teste::salvaTela(&w, QString::fromLatin1(c.nome));
                // On deduction the picker is opened too, moved to its last row and left with
                // "&Voltar", and escolheCodigo returns.
                if (c.aba == Aba::Deducao) {
                    frame_teste::quandoModal<TFLista>([&](TFLista& p) {
                        EXPECT_GT(p.cdsDados.recordCount(), 1);
                        frame_teste::salvaTela(&p, QStringLiteral("FLista-deducao"));
                        p.cdsDados.last();
                        p.btnVoltar->click();
                    });
                    w.escolheCodigo();
                }
                w.btnVoltar->click();
            });
            c.acao->trigger();
            EXPECT_TRUE(visto) << c.nome;
        }
        // After the three openings no backdrop level is left in use. The only box allowed is the
        // save confirmation.
        EXPECT_EQ(app::ui::FrmFundo, nullptr);
        for (const msg::Message& m : caixas.shown) EXPECT_EQ(m.text, QStringLiteral("Informações Salvas Com Sucesso!"));
    }
    DefineLocalINI(QString());
}

}  // namespace
