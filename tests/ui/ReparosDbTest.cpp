// The repair windows on the fixture reparos.sql: the suppliers' reference, the units report,
// the resource sources' court codes, the cash account, the transfer parameters and the
// chart's first-sending dates. What each shows, what its buttons write and when, and what a
// refusal leaves. Pictures of each window and of the report's first page go to
// build/screenshots.
#include "base/ui/FrmFundo.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/report/Output.h"
#include "platform/report/ui/PreviewWindow.h"
#include "base/ui/CampoData.h"
#include "registers/ui/FFonte.h"
#include "registers/ui/FLista.h"
#include "registers/ui/FrmAcertaFornecedorPI.h"
#include "registers/ui/FrmContaContabilPI.h"
#include "registers/ui/FrmEnte.h"
#include "registers/ui/FrmParamCaixa.h"
#include "registers/ui/FrmRelUnidade.h"
#include "base/ParametrosMirov.h"
#include "tests/ui/CadastroSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace registros::ui;
using cadastro_teste::digita;

// CadastroDb fixture over reparos.sql. It adds the supplier table read as text and a helper that
// lists one field of a dataset.
class ReparosJanelasDb : public cadastro_teste::CadastroDb {
protected:
    ReparosJanelasDb() : CadastroDb({QStringLiteral("reparos.sql")}) {}

    // Rows come out as "CPFCNPJ=REF" joined by spaces; an empty reference reads "cpf=".
    std::string fornecedores() { return consulta(QStringLiteral("SELECT CPFCNPJ, REF FROM SAGRES_FORNECEDOR ORDER BY CPFCNPJ")); }

    // Values of one field over every record in row order, joined with spaces; for example, three
    // records give "a b c".
    static std::string coluna(const ClientDataSet& ds, const char* campo)
    {
        QStringList out;
        for (int i = 0; i < ds.recordCount(); ++i) out << ds.valueAt(i, ds.fieldIndex(QString::fromLatin1(campo))).toString();
        return out.join(u' ').toStdString();
    }
};

TEST_F(ReparosJanelasDb, SuppliersFilteredChangedAllAndSaved)
{
    auto* w = abre<TfrmAcertaFornecedorPI>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Acerta de Forncedores para o  SAGRES"));
    // Seven suppliers listed on opening, and twelve references starting at 01.2016.
    EXPECT_EQ(w->cdsFOR.recordCount(), 7);
    EXPECT_EQ(w->cbRef->count(), 12);
    EXPECT_EQ(w->cbRef->itemText(0), QStringLiteral("01.2016"));
    // The reference column: a drop-down of the twelve references, red while empty; the rest
    // cannot be edited.
    auto* m = w->grdFOR->dataSetModel();
    const int colRef = m->columnOfField(QStringLiteral("REF"));
    EXPECT_EQ(w->grdFOR->pickList(colRef).join(u' '), QStringLiteral("01.2016 02.2016 03.2016 04.2016 05.2016 06.2016 07.2016 08.2016 09.2016 "
                                                                     "10.2016 11.2016 12.2016"));
    QStringList editaveis;
    // Titles of the columns editable on row 0; only REF may be.
    for (int col = 0; col < m->columnCount(); ++col)
        if (m->flags(m->index(0, col)) & Qt::ItemIsEditable) editaveis << m->headerData(col, Qt::Horizontal).toString();
    EXPECT_EQ(editaveis, QStringList{QStringLiteral("REF")});
    ASSERT_TRUE(w->cdsFOR.locate("CPFCNPJ", QStringLiteral("55123000000191")));
    // A supplier with no reference has its REF cell painted (0xFF, 0x80, 0x80); one with a
    // reference does not.
    EXPECT_EQ(w->grdFOR->cellBackground(m->index(w->cdsFOR.currentRow(), colRef), false), QColor(0xFF, 0x80, 0x80));
    ASSERT_TRUE(w->cdsFOR.locate("CPFCNPJ", QStringLiteral("12345678909")));
    EXPECT_NE(w->grdFOR->cellBackground(m->index(w->cdsFOR.currentRow(), colRef), false), QColor(0xFF, 0x80, 0x80));
    frame_teste::salvaTela(w, QStringLiteral("AcertaFornecedorPI"));

    // Part of a document, and Enter.
    digita(w->edCPFCNPJ, QStringLiteral("123"));
    // Enter in the document field filters by the typed part: the three documents containing "123".
    QTest::keyClick(w->edCPFCNPJ, Qt::Key_Return);
    EXPECT_EQ(coluna(w->cdsFOR, "CPFCNPJ"), "12345678000195 12345678909 11123456000100");
    const std::string antes = fornecedores();

    // The first click, before any setCurrentIndex, only warns about the reference.
    w->btnAlterarTodas->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Atenção: Referência Inválida!")});
    caixas.shown.clear();
    // Index 4 is 05.2016, written into every listed row.
    w->cbRef->setCurrentIndex(4);
    w->btnAlterarTodas->click();
    EXPECT_EQ(coluna(w->cdsFOR, "REF"), "05.2016 05.2016 05.2016");
    // Changes stay in the dataset; the table only changes on Salvar.
    EXPECT_EQ(fornecedores(), antes) << "nothing before \"&Salvar\"";
    w->btnSalvar->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Atenção: Informações Salvas Com Sucesso!")});
    // Only the three filtered suppliers changed to 05.2016; the others keep what they had.
    EXPECT_EQ(fornecedores(), "00000000000057=03.2016 11123456000100=05.2016 12345678000195=05.2016 12345678909=05.2016 "
                              "44000000000144= 55123000000191= 98765432000110=03.2016");

    // A name with an apostrophe; a reference the database refuses for it: nothing is saved.
    caixas.shown.clear();
    digita(w->edCPFCNPJ, QString());
    // The apostrophe in the name must still filter; one supplier matches.
    digita(w->edNome, QStringLiteral("D'ÁVILA"));
    w->btnFiltrar->click();
    EXPECT_EQ(coluna(w->cdsFOR, "CPFCNPJ"), "12345678909");
    digita(w->edNome, QString());
    w->btnFiltrar->click();
    // Five of the seven: the two with an empty REF are left out by this filter.
    EXPECT_EQ(w->cdsFOR.recordCount(), 5) << "suppliers without a reference are not listed";
    // Index 11 is 12.2016, which the database refuses here.
    w->cbRef->setCurrentIndex(11);
    w->btnAlterarTodas->click();
    QStringList erros;
    // Database errors go to a collecting handler; an empty handler is set back right after Salvar.
    dataset::setDatabaseErrorHandler([&](const QString& m) { erros << m; });
    w->btnSalvar->click();
    dataset::setDatabaseErrorHandler({});
    EXPECT_EQ(erros.size(), 1);
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();
    // All five edits stay pending, no success box is shown, and the table is as after the first
    // save.
    EXPECT_EQ(w->cdsFOR.changeCount(), 5);
    EXPECT_EQ(fornecedores(), "00000000000057=03.2016 11123456000100=05.2016 12345678000195=05.2016 12345678909=05.2016 "
                              "44000000000144= 55123000000191= 98765432000110=03.2016");
    w->btnVoltar->click();
    // Voltar closes the dataset.
    EXPECT_FALSE(w->cdsFOR.isActive());
}

TEST_F(ReparosJanelasDb, UnitsReportTellsWhatIsMissingAndShowsThePreview)
{
    auto* w = abre<TfrmRelUnidade>();
    frame_teste::salvaTela(w, QStringLiteral("RelUnidade"));
    // An empty unit code warns first. Code 09999 then warns that no entity was found.
    w->btnImprimir->click();
    digita(w->edUO, QStringLiteral("09999"));
    w->btnImprimir->click();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Atenção: Informe o Código da Unidade Orçamentária Conforme SAGRES!"),
                                     QStringLiteral("Atenção: Nenhuma Entidade Localizada para o Código ( 09999 )")}));
    caixas.shown.clear();
    digita(w->edUO, QStringLiteral("02001"));
    bool visto = false;
    // The preview opens as a modal: maximized, at zoom 1, a file name from the report title, and
    // the formatted CPF on page 1. Its pages are written as images before it is accepted.
    frame_teste::quandoModal<report::PreviewWindow>([&](report::PreviewWindow& p) {
        visto = true;
        EXPECT_TRUE(p.isMaximized());
        EXPECT_DOUBLE_EQ(p.zoom(), 1.0);
        EXPECT_EQ(p.suggestedFileName().section(u'/', -1), QStringLiteral("Empenhos Com Unidade Orçamentária Diferente no Exercício Atual.pdf"));
        EXPECT_FALSE(p.document().pages[0].find(QStringLiteral("123.456.789-09")).empty());
        report::writeImages(p.document(), frame_teste::pastaTelas() + QStringLiteral("/RelUnidade-pagina1.png"));
        p.accept();
    });
    // imprime returns true once the preview has run.
    EXPECT_TRUE(w->imprime());
    EXPECT_TRUE(visto);
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();
}

TEST_F(ReparosJanelasDb, SourcesF2ThenOkWritesOnlyThatRowAndARefusalIsNotASuccess)
{
    // COALESCE turns a null code into an empty one, so rows read "0001=".
    const QString sql = QStringLiteral("SELECT FONCODIGO, COALESCE(FONCODIGOTCE, '') FROM FONCODIGO ORDER BY FONCODIGO");
    auto* w = abre<TFFonte>();
    EXPECT_EQ(w->cdsFonte.recordCount(), 3);
    ASSERT_TRUE(w->cdsFonte.locate("FONCODIGO", QStringLiteral("0002")));
    w->grdFonte->setFocus();
    bool visto = false;
    // F2 on the grid opens TFLFonte for the current source. Choosing code 12 and OK fills
    // FONCODIGOTCE in the dataset only.
    frame_teste::quandoModal<TFLFonte>([&](TFLFonte& f) {
        visto = true;
        EXPECT_EQ(f.lblFONTE->text(), QStringLiteral("0002 - FUNDEB - 60%"));
        ASSERT_TRUE(f.cdsXML.locate("CODIGO", QStringLiteral("12")));
        f.btnOk->click();
    });
    QTest::keyClick(w->grdFonte, Qt::Key_F2);
    ASSERT_TRUE(visto);
    EXPECT_EQ(w->cdsFonte.text("FONCODIGOTCE"), QStringLiteral("12"));
    // Nothing is in the database until the window's own OK.
    EXPECT_EQ(consulta(sql), "0001= 0002= 0003=03");
    frame_teste::salvaTela(w, QStringLiteral("FFonte"));
    w->btnOk->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Atenção: Alteração Salva Com Sucesso!")});
    // Only row 0002 was written; 0001 stays empty and 0003 keeps 03.
    EXPECT_EQ(consulta(sql), "0001= 0002=12 0003=03");

    caixas.shown.clear();
    ASSERT_TRUE(w->cdsFonte.locate("FONCODIGO", QStringLiteral("0001")));
    w->cdsFonte.edit();
    // A code the database refuses gives one error, no success box and an unchanged table.
    w->cdsFonte.setValue("FONCODIGOTCE", QStringLiteral("9999"));
    QStringList erros;
    dataset::setDatabaseErrorHandler([&](const QString& m) { erros << m; });
    w->btnOk->click();
    dataset::setDatabaseErrorHandler({});
    EXPECT_EQ(erros.size(), 1);
    EXPECT_TRUE(caixas.shown.isEmpty()) << vistos();
    EXPECT_EQ(consulta(sql), "0001= 0002=12 0003=03");
}

TEST_F(ReparosJanelasDb, CashAccountSavedAloneAndItsHelpPicture)
{
    const QString sql = QStringLiteral("SELECT CLNT1, COALESCE(QUELTCAIXA, '') FROM CADCLI");
    auto* w = abre<TFrmParamCaixa>();
    EXPECT_EQ(w->edCaixa->text(), QStringLiteral("31110101"));
    bool visto = false;
    // Help is a modal with a picture. After it closes, no backdrop window is left (FrmFundo is
    // null).
    frame_teste::quandoModal<TFrmHelp>([&](TFrmHelp& h) {
        visto = true;
        EXPECT_FALSE(h.imgHelp->pixmap().isNull());
        frame_teste::salvaTela(&h, QStringLiteral("FrmHelp"));
        h.btnFechar->click();
    });
    w->btnHelp->click();
    EXPECT_TRUE(visto);
    EXPECT_EQ(app::ui::FrmFundo, nullptr);
    digita(w->edCaixa, QStringLiteral("31110202"));
    frame_teste::salvaTela(w, QStringLiteral("FrmParamCaixa"));
    w->btnSalvar->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Atenção: Alteração Salva Com Sucesso!")});
    // The one CADCLI row now holds the new account.
    EXPECT_EQ(consulta(sql), "PREFEITURA MUNICIPAL DE TESTE=31110202");
}

TEST_F(ReparosJanelasDb, TransferParametersFromNoFileToASavedOne)
{
    auto* w = abre<TFrmEnte>();
    // The default ParametrosMirov file is absent at start, so the fields are empty, the check box
    // is off and its group hidden.
    const QString arquivo = sagres::ParametrosMirov::arquivoPadrao();
    ASSERT_FALSE(QFile::exists(arquivo));
    EXPECT_TRUE(w->edEnteTrans->text().isEmpty() && w->edRecExtra->text().isEmpty() && w->edDepExtra->text().isEmpty());
    EXPECT_FALSE(w->chkLicitacao->isChecked());
    EXPECT_FALSE(w->gbLicitacao->isVisible());
    digita(w->edEnteTrans, QStringLiteral("123457"));
    digita(w->edRecExtra, QStringLiteral("10000065"));
    digita(w->edDepExtra, QStringLiteral("20000053"));
    frame_teste::salvaTela(w, QStringLiteral("FrmEnte"));
    w->btnSalvar->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("ATENÇÃO: Parâmetro Salvo Com Sucesso!")});
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Saved as an INI section MIROV_2014 with CRLF line ends and the keys in this order; the
    // unchecked box is written as LICITACAO=0.
    EXPECT_EQ(f.readAll().toStdString(), "[MIROV_2014]\r\nENTE_TRANS=123457\r\nCAM_REC_EXTRA=10000065\r\nCAM_DEP_EXTRA=20000053\r\nLICITACAO=0\r\n");
}

TEST_F(ReparosJanelasDb, ChartFiltersDatesAndTheJanuaryCorrection)
{
    // Rows read "EMPRESA/BALCO=date", with NULL where no date is set.
    const QString sql = QStringLiteral("SELECT EMPRESA || '/' || BALCO, COALESCE(CAST(DT_INSERIR AS VARCHAR(10)), 'NULL') FROM CONPLA_QORN ORDER BY 1");
    auto* w = abre<TfrmContaContabilPI>();
    EXPECT_EQ(w->cdsConta.recordCount(), 5);
    frame_teste::salvaTela(w, QStringLiteral("ContaContabilPI"));
    digita(w->edConta, QStringLiteral("3111"));
    // Enter filters by the account prefix: three of five.
    QTest::keyClick(w->edConta, Qt::Key_Return);
    EXPECT_EQ(w->cdsConta.recordCount(), 3);
    // The date filter 31/01/2016 leaves a single account.
    w->edDataFiltro->setData(QDate(2016, 1, 31));
    w->btnFiltrar->click();
    EXPECT_EQ(coluna(w->cdsConta, "CONTA"), "31110102");
    // An impossible date is told, and the list stays.
    w->edDataFiltro->setText(QStringLiteral("31/02/2016"));
    w->btnFiltrar->click();
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_TRUE(caixas.shown[0].text.contains(QStringLiteral("data"), Qt::CaseInsensitive)) << vistos();
    EXPECT_EQ(w->cdsConta.recordCount(), 1);
    caixas.shown.clear();

    // Every listed account gets the date; nothing before "&Salvar".
    const std::string antes = consulta(sql);
    // Clearing the date filter lists the three accounts again.
    w->edDataFiltro->setData({});
    w->btnFiltrar->click();
    EXPECT_EQ(w->cdsConta.recordCount(), 3);
    // Without a date, Alterar Todas only warns.
    w->btnAlterarTodas->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Atenção: Data Inválida!")});
    caixas.shown.clear();
    w->edData->setData(QDate(2016, 3, 1));
    w->btnAlterarTodas->click();
    // Nothing in the table before Salvar.
    EXPECT_EQ(consulta(sql), antes);
    w->btnSalvar->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Atenção: Informações Salvas Com Sucesso!")});
    // The three listed accounts get 2016-03-01; 411201 and 521101 keep what they had.
    EXPECT_EQ(consulta(sql), "1/311101=2016-03-01 1/311102=2016-03-01 1/411201=2016-03-03 2/311101=2016-03-01 2/521101=NULL");

    caixas.shown.clear();
    // Plants a date before 31/01/2016 on 411201.
    inst.execYear(QStringLiteral("UPDATE CONPLA_QORN SET DT_INSERIR = '2016-01-20' WHERE BALCO = '411201'"));
    w->btnCorrigir->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Atenção: Foi Corrigido as Datas Anteriores à 31/01/2016")});
    EXPECT_EQ(w->cdsConta.recordCount(), 5) << "listed again without a filter";
    // Corrigir moves that date to 2016-01-01 and lists all five accounts again without a filter;
    // the later dates are left alone.
    EXPECT_EQ(consulta(sql), "1/311101=2016-03-01 1/311102=2016-03-01 1/411201=2016-01-01 2/311101=2016-03-01 2/521101=NULL");
}

}  // namespace
