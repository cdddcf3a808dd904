// The court codes of the application links (TFrmRelacionarFonte) and of the entities
// (TFSagreEntidade) on the fixture vinculos-acertos.sql: what F2 and "&Salvar" write, the red
// cells with and without the sources list, a refused code; the entities' lock-aware save,
// its refusal and a row another connection changed meanwhile. Pictures of both windows on
// the demo go to build/screenshots.
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "base/ui/FrmFundo.h"
#include "app/ui/FrmPrincipalPE2016.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "base/ListasTribunal.h"
#include "registers/ui/FLista.h"
#include "registers/ui/FSagreEntidade.h"
#include "registers/ui/FrmRelacionarFonte.h"
#include "tests/support/Arquivos.h"
#include "tests/support/TestInstall.h"
#include "tests/ui/CadastroSupport.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using registros::ui::TFLista;
using registros::ui::TFrmRelacionarFonte;
using registros::ui::TFSagreEntidade;

// The light red that marks a code cell needing attention when the cell is not selected. Selected
// cells use the colours checked inline.
const QColor kVermelho(0xFF, 0x80, 0x80);

class VinculosDb : public cadastro_teste::CadastroDb {
protected:
    // Each test runs on a database loaded with vinculos-acertos.sql.
    VinculosDb() : CadastroDb({QStringLiteral("vinculos-acertos.sql")}) {}

    // The rows of a query as "a=b" pairs, through a connection of its own.
    std::string consulta(const QString& sql)
    {
        // Opens a connection of its own, so the result shows what reached the database, not what
        // the window's datasets hold. Nulls print as "-", columns join with '/' and rows with a
        // space, e.g. "001001/13 001002/777".
        fb::Database db(inst.yearParams());
        QStringList out;
        fb::Transaction tr = db.startTransaction();
        fb::Cursor c = tr.query(sql);
        while (c.next()) {
            QStringList linha;
            for (int i = 0; i < c.columns().names().size(); ++i) linha << (c[i].isNull() ? QStringLiteral("-") : c[i].toString());
            out << linha.join(u'/');
        }
        return out.join(u' ').toStdString();
    }
    // VINGRUPO||VINCODIGO joins group and code with no space, e.g. "001001", while the grid shows
    // "001 001".
    std::string vinculos() { return consulta(QStringLiteral("SELECT VINGRUPO||VINCODIGO, VINCODIGO_TCE FROM VINCODIGO ORDER BY 1")); }
    // Each entity reads as EMPRESA/CODAUDESP/TRAVA/TRAVADIARIO, e.g.
    // "2/123457/2016-02-29/2016-03-31".
    std::string entidades() { return consulta(QStringLiteral("SELECT EMPRESA, CODAUDESP, TRAVA, TRAVADIARIO FROM TABEMPRESA ORDER BY EMPRESA")); }

    // The save a posted row queues.
    static void esperaGravar(const ClientDataSet& ds)
    {
        // Polls up to 200 times at 10 ms (about 2 s), letting the event loop run the queued save.
        // It then fails if changes are still pending.
        for (int i = 0; i < 200 && ds.hasPendingChanges(); ++i) QTest::qWait(10);
        EXPECT_FALSE(ds.hasPendingChanges());
    }
    static QModelIndex celula(DataSetGrid* g, int linha, const QString& campo)
    {
        // Looks the column up by field name, so the tests do not depend on column order.
        return g->dataSetModel()->index(linha, g->dataSetModel()->columnOfField(campo));
    }
    // Types a value into a cell as the grid's editor gives it.
    static bool digitaNaCelula(DataSetGrid* g, int linha, const QString& campo, const QString& texto)
    {
        const QModelIndex i = celula(g, linha, campo);
        // Makes the cell current first, as the editor would. setData returns false when the model
        // refuses the text, which the "12A" case checks.
        g->setCurrentIndex(i);
        return g->dataSetModel()->setData(i, texto, Qt::EditRole);
    }
};

TEST_F(VinculosDb, LinksF2WritesOnlyItsRowAndTheRedCellsFollowTheList)
{
    // Snapshot used to prove that nothing is written before "&Salvar".
    const std::string antes = vinculos();
    auto* w = abre<TFrmRelacionarFonte>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES"));
    EXPECT_EQ(w->pNome->text(), QStringLiteral("   Relação de Vinculos de Aplicação"));
    ClientDataSet& ds = w->cdsFonte;
    ASSERT_EQ(ds.recordCount(), 4);
    auto* m = w->grdFonte->dataSetModel();
    QStringList titulos, editaveis;
    for (int col = 0; col < m->columnCount(); ++col) {
        titulos << m->headerData(col, Qt::Horizontal).toString();
        // Editability is read from the flags of row 0; only the SAGRES column may be editable.
        if (m->flags(m->index(0, col)) & Qt::ItemIsEditable) editaveis << titulos.last();
    }
    EXPECT_EQ(titulos.join(u'|'), QStringLiteral(" SAGRES | Código| Descrição"));
    EXPECT_EQ(editaveis, QStringList{QStringLiteral(" SAGRES ")});
    EXPECT_EQ(ds.text("CODIGO"), QStringLiteral("001 001"));

    // No list file yet: only the empty codes are red, and no description shows.
    EXPECT_FALSE(w->lista.existe());
    QStringList vermelhas;
    for (int r = 0; r < 4; ++r)
        if (w->grdFonte->cellBackground(celula(w->grdFonte, r, "VINCODIGO_TCE"), false) == kVermelho) vermelhas << m->index(r, 1).data().toString();
    EXPECT_EQ(vermelhas.join(u','), QStringLiteral("001 002,002 001"));
    EXPECT_EQ(w->pDescricao->text(), QString());

    // F2 on 002 001: the picker writes the default list, "05" is chosen.
    ASSERT_TRUE(ds.locate("CODIGO", QStringLiteral("002 001")));
    // The code cell is made current and the grid focused, so that F2 reaches the grid.
    w->grdFonte->setCurrentIndex(celula(w->grdFonte, ds.currentRow(), "VINCODIGO_TCE"));
    w->grdFonte->setFocus();
    bool visto = false;
    // The handler is registered before F2 because the picker runs modally and blocks the keyClick
    // until it closes.
    frame_teste::quandoModal<TFLista>([&](TFLista& p) {
        visto = true;
        EXPECT_EQ(p.LISTA, QStringLiteral("01"));
        EXPECT_EQ(p.pNome->text(), QStringLiteral("01 - Relação de Vinculos de Aplicação"));
        EXPECT_EQ(p.lblStatus->text(), QStringLiteral("002 001 - FUNDEB - MAGISTÉRIO"));
        p.edDescricao->setText(QStringLiteral("magistério"));
        // Filtering by "magistério" leaves one record; Down moves into the grid and Return picks
        // it.
        QTest::keyClick(p.edDescricao, Qt::Key_Return);
        EXPECT_EQ(p.cdsDados.recordCount(), 1);
        QTest::keyClick(p.edDescricao, Qt::Key_Down);
        QTest::keyClick(p.grdDados, Qt::Key_Return);
    });
    QTest::keyClick(w->grdFonte, Qt::Key_F2);
    ASSERT_TRUE(visto);
    EXPECT_TRUE(QFileInfo::exists(inst.layout().tabdefDir() + listas::kFonteRecurso));
    EXPECT_EQ(ds.text("VINCODIGO_TCE"), QStringLiteral("05"));
    // The description is shown indented by 17 spaces.
    EXPECT_EQ(w->pDescricao->text(), QString(17, u' ') + QStringLiteral("Recursos do FUNDEB - Magistério"));
    EXPECT_EQ(vinculos(), antes) << "nothing before \"&Salvar\"";

    // A code typed that is not in the list is saved and stays red; with the list, "77" is red too.
    ASSERT_TRUE(ds.locate("CODIGO", QStringLiteral("001 002")));
    ASSERT_TRUE(digitaNaCelula(w->grdFonte, ds.currentRow(), "VINCODIGO_TCE", QStringLiteral("777")));
    w->btnSalvar->click();
    // Only 001002 (typed 777) and 002001 (picked 05) differ from the fixture; 001001 and 003010
    // keep their values.
    EXPECT_EQ(vinculos(), "001001/13 001002/777 002001/05 003010/77");
    EXPECT_EQ(textos(), QStringList{QStringLiteral("TCE-PE: Alteração Salva Com Sucesso!")});
    EXPECT_FALSE(ds.hasPendingChanges());
    vermelhas.clear();
    for (int r = 0; r < 4; ++r)
        if (w->grdFonte->cellBackground(celula(w->grdFonte, r, "VINCODIGO_TCE"), false) == kVermelho) vermelhas << m->index(r, 1).data().toString();
    // With the list present, red now follows the list: 777 and 77 are not in it, while 13 and 05
    // are.
    EXPECT_EQ(vermelhas.join(u','), QStringLiteral("001 002,003 010"));
    // Selected cells use orange for a code in the list and bright red for one that is not.
    EXPECT_EQ(w->grdFonte->cellBackground(celula(w->grdFonte, 0, "VINCODIGO_TCE"), true), QColor(0xFF, 0xB6, 0x6C));
    EXPECT_EQ(w->grdFonte->cellBackground(celula(w->grdFonte, 1, "VINCODIGO_TCE"), true), QColor(0xFF, 0x00, 0x00));
    // The description follows the current row.
    ds.first();
    EXPECT_EQ(w->pDescricao->text(), QString(17, u' ') + QStringLiteral("Recursos Ordinários - (Não vinculados)"));

    // A code the database refuses: told, no success, still pending; "&Voltar" drops it.
    caixas.shown.clear();
    ASSERT_TRUE(digitaNaCelula(w->grdFonte, 3, "VINCODIGO_TCE", QStringLiteral("9999")));
    // salva reports failure and shows no success text. The change stays pending and the database
    // is untouched.
    EXPECT_FALSE(w->salva());
    EXPECT_FALSE(textos().join(u'\n').contains(QStringLiteral("Sucesso"))) << vistos();
    EXPECT_FALSE(caixas.shown.isEmpty());
    EXPECT_TRUE(ds.hasPendingChanges());
    EXPECT_EQ(vinculos(), "001001/13 001002/777 002001/05 003010/77");
    // "&Voltar" closes the dataset, dropping the pending code without writing it.
    w->btnVoltar->click();
    EXPECT_FALSE(ds.isActive());
    EXPECT_EQ(vinculos(), "001001/13 001002/777 002001/05 003010/77");
}

// A sources list without its code column: the window tells it once when it opens, the
// picker tells it and offers nothing, and no default list is written over the file.
TEST_F(VinculosDb, ASourceListWithoutItsCodeColumnIsToldAndLeftAsItWas)
{
    const QString arquivo = inst.layout().tabdefDir() + listas::kFonteRecurso;
    listas::escreveListaPadrao(listas::ListaPadrao::FonteRecurso, arquivo);
    // The CODIGO name is renamed both in the column definition and in every row attribute. The
    // returned bytes are compared later to prove the file was not rewritten.
    const QByteArray bytes = alteraArquivo(arquivo, {{"attrname=\"CODIGO\"", "attrname=\"COD\""}, {" CODIGO=\"", " COD=\""}});
    const QString esperada = QStringLiteral("Erro: O arquivo \"%1\" está danificado: falta a coluna CODIGO da lista do tribunal. "
                                            "O arquivo não foi alterado.")
                                 .arg(arquivo);
    auto* w = abre<TFrmRelacionarFonte>();
    // The damage is reported exactly once, when the window opens.
    EXPECT_EQ(textos(), QStringList{esperada});
    EXPECT_FALSE(w->lista.existe());

    // Cleared so that the message checked after F2 comes from the picker.
    caixas.shown.clear();
    ClientDataSet& ds = w->cdsFonte;
    w->grdFonte->setCurrentIndex(celula(w->grdFonte, ds.currentRow(), "VINCODIGO_TCE"));
    w->grdFonte->setFocus();
    bool visto = false;
    frame_teste::quandoModal<TFLista>([&](TFLista& p) {
        visto = true;
        // The picker opens with no data, and the user leaves it.
        EXPECT_FALSE(p.cdsDados.isActive());
        p.btnVoltar->click();
    });
    QTest::keyClick(w->grdFonte, Qt::Key_F2);
    ASSERT_TRUE(visto);
    EXPECT_EQ(textos(), QStringList{esperada});
    // Byte-identical: no default list was written over the damaged file.
    EXPECT_EQ(bytesDoArquivo(arquivo), bytes);
}

TEST_F(VinculosDb, EntityCodesKeepTheirLockDates)
{
    // Entity 1 has only the accounting lock, entity 2 both locks and entity 3 none.
    EXPECT_EQ(entidades(), "1/123456/2016-03-31/- 2/123457/2016-02-29/2016-03-31 3/123458/-/-");
    auto* w = abre<TFSagreEntidade>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Relacionamento das Entidades Contábeis (QORN - SAGRES)"));
    ClientDataSet& ds = w->cdsEntidade;
    ASSERT_EQ(ds.recordCount(), 3);
    auto* m = w->grdEntidade->dataSetModel();
    QStringList titulos, editaveis;
    for (int col = 0; col < m->columnCount(); ++col) {
        titulos << m->headerData(col, Qt::Horizontal).toString();
        if (m->flags(m->index(0, col)) & Qt::ItemIsEditable) editaveis << titulos.last();
    }
    EXPECT_EQ(titulos.join(u'|'), QStringLiteral("Empresa|Descrição da Unidade|Código SAGRES"));
    EXPECT_EQ(editaveis, QStringList{QStringLiteral("Código SAGRES")});

    // Entity 1 (accounting lock only): the row is written once it is left.
    ASSERT_TRUE(digitaNaCelula(w->grdEntidade, 0, "CODAUDESP", QStringLiteral("654321")));
    // Typing alone writes nothing.
    EXPECT_EQ(entidades(), "1/123456/2016-03-31/- 2/123457/2016-02-29/2016-03-31 3/123458/-/-");
    // Leaving the row posts it and queues its save.
    w->grdEntidade->setCurrentIndex(celula(w->grdEntidade, 1, "CODAUDESP"));
    esperaGravar(ds);
    EXPECT_EQ(entidades(), "1/654321/2016-03-31/- 2/123457/2016-02-29/2016-03-31 3/123458/-/-");

    // Entity 2 (both locks) by Enter on the grid, then by "&OK" with nothing pending.
    ASSERT_TRUE(digitaNaCelula(w->grdEntidade, 1, "CODAUDESP", QStringLiteral("654322")));
    w->grdEntidade->setFocus();
    // Enter on the grid also posts the row.
    QTest::keyClick(w->grdEntidade, Qt::Key_Return);
    esperaGravar(ds);
    EXPECT_EQ(entidades(), "1/654321/2016-03-31/- 2/654322/2016-02-29/2016-03-31 3/123458/-/-");
    // "&OK" with nothing pending shows no message.
    w->btnOk->click();
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();

    // A code the database refuses: the message, the locks as they were for everybody, the
    // code still pending.
    ASSERT_TRUE(digitaNaCelula(w->grdEntidade, 1, "CODAUDESP", QStringLiteral("-1")));
    // The database refuses -1. Its error name appears in the message, the lock dates stay as they
    // were (read through a separate connection), and -1 remains in the dataset as a pending
    // change.
    EXPECT_FALSE(w->ok());
    ASSERT_EQ(caixas.shown.size(), 1) << vistos();
    EXPECT_TRUE(caixas.shown.front().text.startsWith(QStringLiteral("Não Foi Possivel Salvar o Relacionamento:\n"))) << vistos();
    EXPECT_TRUE(caixas.shown.front().text.contains(QStringLiteral("E_VALOR_RECUSADO"))) << vistos();
    EXPECT_EQ(entidades(), "1/654321/2016-03-31/- 2/654322/2016-02-29/2016-03-31 3/123458/-/-");
    EXPECT_TRUE(ds.hasPendingChanges());
    EXPECT_EQ(ds.valueAt(1, ds.fieldIndex("CODAUDESP")).toInt(), -1);

    // A typed code that is not a whole number is refused by the grid; the row keeps its value.
    caixas.shown.clear();
    // The grid refuses text that is not a whole number with one message and keeps 123458.
    EXPECT_FALSE(digitaNaCelula(w->grdEntidade, 2, "CODAUDESP", QStringLiteral("12A")));
    EXPECT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(ds.valueAt(2, ds.fieldIndex("CODAUDESP")).toInt(), 123458);
}

TEST_F(VinculosDb, AnEntityChangedElsewhereSinceItWasReadIsRefused)
{
    auto* w = abre<TFSagreEntidade>();
    ClientDataSet& ds = w->cdsEntidade;
    // Changes entity 3 through another connection after the window has read it.
    inst.execYear(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 999999 WHERE EMPRESA = 3"));
    ASSERT_TRUE(digitaNaCelula(w->grdEntidade, 2, "CODAUDESP", QStringLiteral("111111")));
    // The save detects that the row changed since it was read and refuses with this exact message,
    // so the database keeps 999999.
    EXPECT_FALSE(w->ok());
    ASSERT_EQ(caixas.shown.size(), 1) << vistos();
    EXPECT_EQ(caixas.shown.front().text, QStringLiteral("Não Foi Possivel Salvar o Relacionamento:\nA entidade foi alterada por outro usuário depois "
                                                        "que a janela a leu. Feche e abra a janela de novo."));
    EXPECT_EQ(entidades(), "1/123456/2016-03-31/- 2/123457/2016-02-29/2016-03-31 3/999999/-/-");
    EXPECT_TRUE(ds.hasPendingChanges());
    // An empty code is red.
    ASSERT_TRUE(digitaNaCelula(w->grdEntidade, 0, "CODAUDESP", QString()));
    // An empty code is light red when not selected and bright red when selected.
    EXPECT_EQ(w->grdEntidade->cellBackground(celula(w->grdEntidade, 0, "CODAUDESP"), false), kVermelho);
    EXPECT_EQ(w->grdEntidade->cellBackground(celula(w->grdEntidade, 0, "CODAUDESP"), true), QColor(0xFF, 0x00, 0x00));
    // Leaving drops the pending edits; the database still shows only the outside change.
    w->btnVoltar->click();
    EXPECT_EQ(entidades(), "1/123456/2016-03-31/- 2/123457/2016-02-29/2016-03-31 3/999999/-/-");
}

TEST(VinculosDemoDb, BothWindowsFromTheMenuOnTheDemo)
{
    TestInstall inst(demoInstallOptions());
    // Points the configuration at the demo install; it is reset to empty at the end.
    DefineLocalINI(inst.iniPath());
    msg::RecordingSink caixas;
    frame_teste::Vigia vigia;
    {
        Tdm data;
        TFrmPrincipalPE2016 principal;
        principal.resize(1366, 768);
        principal.show();
        bool visto = false;
        frame_teste::quandoModal<TFrmRelacionarFonte>([&](TFrmRelacionarFonte& w) {
            visto = true;
            // Each window must fit within the 768-pixel screen with 80 pixels to spare.
            EXPECT_LE(w.frameGeometry().height(), 768 - 80);
            EXPECT_GT(w.cdsFonte.recordCount(), 1);
            frame_teste::salvaTela(&w, QStringLiteral("FrmRelacionarFonte"));
            w.btnVoltar->click();
        });
        principal.RelacionamentodosVinculosdeAplicao1->trigger();
        EXPECT_TRUE(visto);
        visto = false;
        frame_teste::quandoModal<TFSagreEntidade>([&](TFSagreEntidade& w) {
            visto = true;
            EXPECT_LE(w.frameGeometry().height(), 768 - 80);
            EXPECT_EQ(w.cdsEntidade.recordCount(), 3);
            // The city hall's accounting lock stays through a save of its code.
            w.cdsEntidade.first();
            w.cdsEntidade.edit();
            w.cdsEntidade.setValue("CODAUDESP", w.cdsEntidade.value("CODAUDESP").toInt());
            EXPECT_TRUE(w.ok());
            frame_teste::salvaTela(&w, QStringLiteral("FSagreEntidade"));
            w.btnVoltar->click();
        });
        principal.EntidadesQORNparaUnidadeJurisdicionadadoSagres1->trigger();
        EXPECT_TRUE(visto);
        // The global FrmFundo pointer must be null once both windows have closed.
        EXPECT_EQ(app::ui::FrmFundo, nullptr);
        EXPECT_TRUE(caixas.shown.isEmpty()) << caixas.shown.size();
    }
    // A fresh connection confirms that entity 1's TRAVA is still a valid date after the save.
    fb::Database db(inst.yearParams());
    fb::Transaction tr = db.startTransaction();
    EXPECT_TRUE(tr.queryValue(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")).toDate().isValid());
    DefineLocalINI(QString());
}

}  // namespace
