// The first-sending month repairs on the fixture vinculos-acertos.sql: "Executar" of the six
// groups of TfrmAcerto (found, unknown, empty entry, no reference, the same date again, the
// links of every group, typed text that tries to widen the update), the look-up TfrmCosulta
// on each base query, and the bank-account grid TfrmContaCorrentePI. Pictures of both on the
// demo go to build/screenshots.
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "base/ui/FrmFundo.h"
#include "app/ui/FrmPrincipalPE2016.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "base/ui/CampoData.h"
#include "registers/ui/FrmAcerto.h"
#include "registers/ui/FrmContaCorrentePI.h"
#include "registers/ui/FrmCosulta.h"
#include "tests/support/TestInstall.h"
#include "tests/ui/CadastroSupport.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using acertos::Grupo;
using registros::ui::TfrmAcerto;
using registros::ui::TfrmContaCorrentePI;
using registros::ui::TfrmCosulta;

// The exact success box text that every successful "Executar" is expected to show.
const QString kSucesso = QStringLiteral("ATENÇÃO: Operação Efetuada Com Sucesso!");

class AcertosDb : public cadastro_teste::CadastroDb {
protected:
    AcertosDb() : CadastroDb({QStringLiteral("vinculos-acertos.sql")}) {}

    // Reads the first two columns of each row as "key=value", with NULL shown as "-", and joins
    // the rows with a space. It uses its own attachment, so it sees what the window committed, not
    // what the window still holds.
    std::string consulta(const QString& sql)
    {
        fb::Database db(inst.yearParams());
        QStringList out;
        fb::Transaction tr = db.startTransaction();
        fb::Cursor c = tr.query(sql);
        while (c.next()) out << c[0].toString() + u'=' + (c[1].isNull() ? QStringLiteral("-") : c[1].toString());
        return out.join(u' ').toStdString();
    }
    // Every repaired table's dates.
    std::string datas()
    {
        // The six parts follow the window's six groups and are separated by " | ". A single string
        // comparison therefore shows whether any row of any group changed.
        return consulta(QStringLiteral("SELECT PROJATIV, DT_INSERIR FROM TABPROJATIV ORDER BY 1")) + " | " +
               consulta(QStringLiteral("SELECT CODLO, DT_INSERIR FROM TABUNIDADE ORDER BY 1")) + " | " +
               consulta(QStringLiteral("SELECT PROGRAMA, DT_INSERIR FROM TABPROGRAMA ORDER BY 1")) + " | " +
               consulta(QStringLiteral("SELECT FICHA, DT_INSERIR FROM DESDIS ORDER BY 1")) + " | " +
               consulta(QStringLiteral("SELECT VINGRUPO||VINCODIGO, DT_INSERIR FROM VINCODIGO ORDER BY 1")) + " | " +
               consulta(QStringLiteral("SELECT FICHA, DT_INSERIR FROM RECDIS ORDER BY 1"));
    }
    std::string contas() { return consulta(QStringLiteral("SELECT CONTA, DT_INSERIR FROM DESCON ORDER BY 1")); }

    // Types the entry, chooses the reference (-1: none) and presses "Executar".
    void executa(TfrmAcerto& w, Grupo g, const QString& entrada, int referencia = 2)
    {
        // Clearing the recorded boxes first means that textos() afterwards holds only what this
        // press showed.
        caixas.shown.clear();
        TfrmAcerto::Grupo& grupo = w.grupo(g);
        grupo.edEntrada->setText(entrada);
        // The default index 2 is the third item of a list that starts at "01.2016", which is why
        // the cases below expect 2016-03-01.
        grupo.cbReferencia->setCurrentIndex(referencia);
        grupo.btnExecutar->click();
    }
};

TEST_F(AcertosDb, ExecutarOnEachGroup)
{
    const std::string antes = datas();
    auto* w = abre<TfrmAcerto>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Acerta Informações Gerais para Importação"));
    ASSERT_EQ(w->pgcAcerto->count(), 3);
    EXPECT_EQ(w->pgcAcerto->tabText(0), QStringLiteral("   ORÇAMENTO   "));
    EXPECT_EQ(w->pgcAcerto->tabText(2), QStringLiteral("   RECEITAS   "));
    EXPECT_FALSE(w->btnTodasContas->isVisible());
    QComboBox* ref = w->grupo(Grupo::Acao).cbReferencia;
    // There are twelve references starting with 01.2016, and none is selected at first, so a press
    // before choosing one is refused.
    ASSERT_EQ(ref->count(), 12);
    EXPECT_EQ(ref->itemText(0), QStringLiteral("01.2016"));
    EXPECT_EQ(ref->currentIndex(), -1);

    struct Caso {
        Grupo grupo;
        const char* entrada;
        const char* antes;   // the row's date as the fixture has it ...
        const char* depois;  // ... and after "Executar" with 03.2016
        const char* vazia;
        const char* desconhecida;
    };
    // entrada is the text typed. antes and depois are that row's fragment of datas(). vazia and
    // desconhecida are the messages for an empty entry and an unknown entry. For Vinculo, the
    // typed "010" moves the row shown as "003010", the group and the code joined.
    const Caso casos[] = {
        {Grupo::Acao, "2002", "2002=2016-01-01", "2002=2016-03-01", "Digite uma Ação Antes de Executar ...", "Ação Não Encontrada, Verifique a Existencia dessa Conta"},
        {Grupo::Unidade, "03001", "03001=2016-01-01", "03001=2016-03-01", "Digite uma Unidade Antes de Executar ...",
         "Unidade Não Encontrada, Verifique a Existencia dessa Unidade"},
        {Grupo::Programa, "0002", "0002=2016-01-01", "0002=2016-03-01", "Digite um Programa Antes de Executar ...",
         "Programa Não Encontrada, Verifique a Existencia dessa Conta"},
        {Grupo::Dotacao, "11", "11=2016-01-01", "11=2016-03-01", "Digite uma Ficha Antes de Executar ...", "Ficha Não Encontrada, Verifique a Existencia dessa Ficha"},
        {Grupo::Vinculo, "010", "003010=2016-01-01", "003010=2016-03-01", "Digite um Vinculo Antes de Executar ...",
         "Vinculo Não Encontrada, Verifique a Existencia dessa Ficha"},
        {Grupo::Receita, "21", "21=2016-01-01", "21=2016-03-01", "Digite uma Ficha Antes de Executar ...", "Ficha Não Encontrada, Verifique a Existencia dessa Ficha"},
    };
    std::string esperado = antes;
    for (const Caso& c : casos) {
        const TfrmAcerto::Grupo& g = w->grupo(c.grupo);
        // Each group sits on a tab page, which is made current so that focus can land on its
        // widgets as the checks below expect.
        w->pgcAcerto->setCurrentWidget(g.caixa->parentWidget());
        // No reference: asked first, even with the entry empty.
        executa(*w, c.grupo, QString(), -1);
        EXPECT_EQ(textos(), QStringList{QStringLiteral("TCE-PE: Selecione um Referência Antes de Executar ...")}) << c.entrada;
        EXPECT_TRUE(g.cbReferencia->hasFocus());
        executa(*w, c.grupo, QString());
        EXPECT_EQ(textos(), QStringList{QStringLiteral("TCE-PE: ") + QString::fromUtf8(c.vazia)});
        EXPECT_TRUE(g.edEntrada->hasFocus());
        // Besides an unknown code, two texts shaped like SQL conditions must be reported as
        // unknown too. The datas() check after the loop then confirms that no row of any table
        // moved.
        for (const char* desconhecida : {"9999", "x' OR '1'='1", "1 OR 1=1"}) {
            executa(*w, c.grupo, QString::fromUtf8(desconhecida));
            EXPECT_EQ(textos(), QStringList{QStringLiteral("ATENÇÃO: ") + QString::fromUtf8(c.desconhecida)}) << desconhecida;
        }
        EXPECT_EQ(datas(), esperado) << "nothing changed";
        // Found: only that row; the same date again still succeeds.
        for (int vez = 0; vez < 2; ++vez) {
            executa(*w, c.grupo, QString::fromUtf8(c.entrada));
            EXPECT_EQ(textos(), QStringList{kSucesso}) << c.entrada;
        }
        // Only this group's fragment is changed in the expected string, for example
        // "2002=2016-01-01" becoming "2002=2016-03-01". Any other row that moved would break the
        // next comparison.
        esperado.replace(esperado.find(c.antes), std::strlen(c.antes), c.depois);
        EXPECT_EQ(datas(), esperado);
    }

    // The link code "001" is in two groups: both move; "1" is another code, never "001".
    executa(*w, Grupo::Vinculo, QStringLiteral("1"), 4);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("ATENÇÃO: Vinculo Não Encontrada, Verifique a Existencia dessa Ficha")});
    executa(*w, Grupo::Vinculo, QStringLiteral("001"), 4);
    EXPECT_EQ(textos(), QStringList{kSucesso});
    // 17 is the length of "001001=2016-01-01": six digits, "=" and a ten-character date.
    esperado.replace(esperado.find("001001=2016-01-01"), 17, "001001=2016-05-01");
    esperado.replace(esperado.find("002001=2016-01-01"), 17, "002001=2016-05-01");
    EXPECT_EQ(datas(), esperado);
}

TEST_F(AcertosDb, EveryAccountToTheReferenceByTheHiddenButton)
{
    // btnTodasContas is hidden in the window, so the test calls colocaTodasContas directly. The
    // call takes its reference from the Programa group.
    auto* w = abre<TfrmAcerto>();
    w->colocaTodasContas();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("TCE-PE: Selecione um Referência Antes de Executar ...")});
    caixas.shown.clear();
    // Index 5 gives 2016-06-01, which must reach every DESCON and CONPLA row.
    w->grupo(Grupo::Programa).cbReferencia->setCurrentIndex(5);
    w->colocaTodasContas();
    EXPECT_EQ(textos(), QStringList{kSucesso});
    EXPECT_EQ(contas(), "0001-1=2016-06-01 0002-2=2016-06-01 0003-3=2016-06-01");
    EXPECT_EQ(consulta(QStringLiteral("SELECT BALCO, DT_INSERIR FROM CONPLA ORDER BY 1")), "311102=2016-06-01 511101=2016-06-01");
}

TEST_F(AcertosDb, TheLookUpOnEachBaseQuery)
{
    auto* w = abre<TfrmAcerto>();
    struct Caso {
        Grupo grupo;
        int todas;
        const char* texto;
        int achadas;
    };
    // todas is the row count the look-up shows on opening. achadas is the count after searching
    // for texto, run with the group's filter and field from acertos::definicao.
    const Caso casos[] = {
        {Grupo::Acao, 2, "2001", 1}, {Grupo::Unidade, 2, "03", 1},        {Grupo::Programa, 2, "0002", 1},
        {Grupo::Dotacao, 2, "3.3", 1}, {Grupo::Vinculo, 4, "saúde", 2}, {Grupo::Receita, 2, "1721", 1},
    };
    for (const Caso& c : casos) {
        const acertos::Definicao& d = acertos::definicao(c.grupo);
        TfrmCosulta f(w);
        f.filtro = d.filtro;
        f.campo = d.campo;
        f.show();
        EXPECT_EQ(f.cdsConsulta.recordCount(), c.todas) << d.consulta.toStdString();
        f.ED->setText(QString::fromUtf8(c.texto));
        f.btnPesquisar->click();
        EXPECT_EQ(f.cdsConsulta.recordCount(), c.achadas) << d.consulta.toStdString();
        // A search text shaped like an SQL condition must still run, so pesquisa returns true, and
        // must find nothing.
        f.ED->setText(QStringLiteral("x' OR '1'='1"));
        EXPECT_TRUE(f.pesquisa());
        EXPECT_EQ(f.cdsConsulta.recordCount(), 0);
        // The columns are at least as wide as their titles.
        for (int col = 0; col < f.grdConsulta->horizontalHeader()->count(); ++col)
            EXPECT_GE(f.grdConsulta->columnWidth(col), f.grdConsulta->horizontalHeader()->fontMetrics().horizontalAdvance(
                                                           f.grdConsulta->model()->headerData(col, Qt::Horizontal).toString()))
                << d.consulta.toStdString() << " " << col;
    }
    // None of the searches above may show a message box.
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();

    // The look-up button: the row chosen goes into the entry.
    bool visto = false;
    // The handler is set before the click because the look-up opens as a modal window while the
    // click runs.
    frame_teste::quandoModal<TfrmCosulta>([&](TfrmCosulta& f) {
        visto = true;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Consulta - CODLO"));
        f.ED->setText(QStringLiteral("02"));
        f.btnPesquisar->click();
        ASSERT_EQ(f.cdsConsulta.recordCount(), 1);
        f.btnOk->click();
    });
    w->grupo(Grupo::Unidade).btnConsulta->click();
    ASSERT_TRUE(visto);
    // Searching "02" finds one unit, and OK copies its code "02001" into the entry.
    EXPECT_EQ(w->grupo(Grupo::Unidade).edEntrada->text(), QStringLiteral("02001"));
}

TEST_F(AcertosDb, BankAccountsByEntityAllAtOnceAndARefusedRow)
{
    const std::string antes = contas();
    // Account 0002-2 starts with no date. The grid below is expected to tint row 1 red and not row
    // 0.
    EXPECT_EQ(antes, "0001-1=2016-01-01 0002-2=- 0003-3=2016-01-01");
    auto* w = abre<TfrmContaCorrentePI>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Acerta Conta Corrente para Exportar para o  SAGRES"));
    ClientDataSet& ds = w->cdsConta;
    EXPECT_EQ(ds.recordCount(), 3);
    // Four entities are listed, with "00 - CONSOLIDADO" first. Index 2 narrows the grid to account
    // 0003-3, index 0 brings all three back, and no selection is refused with a message.
    ASSERT_EQ(w->cboEnt->count(), 4);
    EXPECT_EQ(w->cboEnt->itemText(0), QStringLiteral("00 - CONSOLIDADO"));
    auto* m = w->grdConta->dataSetModel();
    QStringList titulos, editaveis;
    for (int col = 0; col < m->columnCount(); ++col) {
        titulos << m->headerData(col, Qt::Horizontal).toString();
        if (m->flags(m->index(0, col)) & Qt::ItemIsEditable) editaveis << titulos.last();
    }
    EXPECT_EQ(titulos.join(u'|'), QStringLiteral("DATA|CONTA|BC|AG|TITULO|PLANO|EP|ENTIDADE"));
    EXPECT_EQ(editaveis, QStringList{QStringLiteral("DATA")});
    EXPECT_EQ(w->grdConta->cellBackground(m->index(1, 0), false), QColor(0xFF, 0x80, 0x80));
    EXPECT_NE(w->grdConta->cellBackground(m->index(0, 0), false), QColor(0xFF, 0x80, 0x80));

    cadastro_teste::escolhe(w->cboEnt, 2);
    w->btnAplicar->click();
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.text("CONTA"), QStringLiteral("0003-3"));
    cadastro_teste::escolhe(w->cboEnt, 0);
    w->btnAplicar->click();
    EXPECT_EQ(ds.recordCount(), 3);
    w->cboEnt->setCurrentIndex(-1);
    w->btnAplicar->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("ATENÇÃO: Selecione uma Entidade ...")});

    // "Alterar Todas": a date is needed; then every row pending, nothing written before "&Salvar".
    caixas.shown.clear();
    w->btnAlterarTodas->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Aviso: Data Inválida!")});
    caixas.shown.clear();
    // With a date set, "Alterar Todas" changes all three rows in the dataset only. contas() reads
    // the database, so it still shows the original dates.
    w->edData->setData(QDate(2016, 4, 1));
    w->btnAlterarTodas->click();
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();
    EXPECT_EQ(ds.changeCount(), 3);
    EXPECT_EQ(contas(), antes);

    // One row refused by the database: none is written, all stay pending.
    ASSERT_TRUE(m->setData(m->index(0, 0), QStringLiteral("01/01/1999"), Qt::EditRole));
    EXPECT_NE(w->salva(), 0);
    EXPECT_FALSE(textos().join(u'\n').contains(QStringLiteral("Sucesso"))) << vistos();
    EXPECT_EQ(contas(), antes);
    EXPECT_EQ(ds.changeCount(), 3);

    // An impossible date typed is refused by the grid; the row keeps its date.
    caixas.shown.clear();
    // 31/02/2016 is no date, so setData returns false after one message box, and the row keeps the
    // 1999 date set above.
    EXPECT_FALSE(m->setData(m->index(0, 0), QStringLiteral("31/02/2016"), Qt::EditRole));
    EXPECT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(ds.valueAt(0, 0).toDate(), QDate(1999, 1, 1));

    caixas.shown.clear();
    // Once the first row holds 01/04/2016 like the others, the save writes all three rows and
    // leaves nothing pending.
    ASSERT_TRUE(m->setData(m->index(0, 0), QStringLiteral("01/04/2016"), Qt::EditRole));
    EXPECT_EQ(w->salva(), 0);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Atenção: Informações Salvas Com Sucesso!")});
    EXPECT_EQ(contas(), "0001-1=2016-04-01 0002-2=2016-04-01 0003-3=2016-04-01");
    EXPECT_FALSE(ds.hasPendingChanges());
}

TEST(AcertosDemoDb, BothWindowsFromTheMenuOnTheDemo)
{
    // Runs on the demo installation with the main window at 1366x768. Each window opened from its
    // menu must leave 80 pixels of height to spare, show data, and be saved as a picture.
    TestInstall inst(demoInstallOptions());
    // The copy's INI path is set here and cleared after the block, once Tdm and the main window
    // have been destroyed.
    DefineLocalINI(inst.iniPath());
    msg::RecordingSink caixas;
    frame_teste::Vigia vigia;
    {
        Tdm data;
        TFrmPrincipalPE2016 principal;
        principal.resize(1366, 768);
        principal.show();
        bool visto = false;
        frame_teste::quandoModal<TfrmAcerto>([&](TfrmAcerto& w) {
            visto = true;
            EXPECT_LE(w.frameGeometry().height(), 768 - 80);
            EXPECT_EQ(w.grupo(Grupo::Acao).cbReferencia->count(), 12);
            // This handler is set inside the TfrmAcerto one, before the button that opens the
            // look-up is clicked.
            frame_teste::quandoModal<TfrmCosulta>([&](TfrmCosulta& f) {
                EXPECT_GT(f.cdsConsulta.recordCount(), 1);
                frame_teste::salvaTela(&f, QStringLiteral("FrmCosulta"));
                f.btnVoltar->click();
            });
            w.grupo(Grupo::Acao).btnConsulta->click();
            frame_teste::salvaTela(&w, QStringLiteral("FrmAcerto"));
            w.btnVoltar->click();
        });
        principal.AcertaInformaesGeraisparaImportao1->trigger();
        EXPECT_TRUE(visto);
        visto = false;
        frame_teste::quandoModal<TfrmContaCorrentePI>([&](TfrmContaCorrentePI& w) {
            visto = true;
            EXPECT_LE(w.frameGeometry().height(), 768 - 80);
            EXPECT_GT(w.cdsConta.recordCount(), 1);
            frame_teste::salvaTela(&w, QStringLiteral("FrmContaCorrentePI"));
            w.btnVoltar->click();
        });
        principal.AcertarEnviodasContasCorrentes1->trigger();
        EXPECT_TRUE(visto);
        // Once both windows have closed, the FrmFundo pointer must be null again and no message
        // box may have appeared.
        EXPECT_EQ(app::ui::FrmFundo, nullptr);
        EXPECT_TRUE(caixas.shown.isEmpty()) << caixas.shown.size();
    }
    DefineLocalINI(QString());
}

}  // namespace
