// The main window on the offscreen platform: side bar and menus as the program has them, one
// child window at a time, "Sair", the opening patterns of the registry, long runs, the Esc key.
// The database part (status bar, start-up corrections, the managers' check) is in
// PrincipalDbTest.cpp.
#include "app/ui/BarraGrupos.h"
#include "base/ui/FrmFundo.h"
#include "app/ui/FrmPrincipalPE2016.h"
#include "base/ui/RegistroJanelas.h"
#include "platform/messages/Mensagens.h"
#include "tests/ui/FrameSupport.h"
#include "tests/ui/PrincipalSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using namespace app::ui;
using principal_teste::FilhaTeste;
using principal_teste::RegistroTemporario;

namespace {

// ---- what the window holds -------------------------------------------------------------------

TEST(PrincipalBarraLateral, GroupsAndButtonsInOrderOneGroupOpenAtATime)
{
    TFrmPrincipalPE2016 w;
    BarraGrupos* b = w.barraGrupos;
    // Expected groups in order: each header text is paired with its buttons' texts. Texts are
    // compared exactly, so the leading and trailing spaces in some entries are part of what is
    // checked.
    const QList<std::pair<QString, QStringList>> esperado = {
        {"S A G R E S", {" Gerar Arquivos          "}},
        {"Relacionamentos", {"Relacionamentos SAGRES"}},
        {"Cadastros", {"Agentes Políticos", "Gestores por Unidade", "Ordenadores por Unidade", "Técnico Resp. Envio"}},
        {"Utilitários", {" Utilitários SAGRES"}},
        {"Outros", {" Relatórios                  "}},
    };
    // ASSERT rather than EXPECT, because the loop below indexes esperado by group number and would
    // read past its end if the counts differed.
    ASSERT_EQ(b->quantidadeGrupos(), esperado.size());
    for (int g = 0; g < b->quantidadeGrupos(); ++g) {
        EXPECT_EQ(b->cabecalho(g)->text(), esperado[g].first);
        QStringList textos;
        for (QToolButton* botao : b->botoes(g)) {
            textos << botao->text();
            // Every side-bar button carries the property "tag" equal to 99. The button text is
            // streamed into the failure message to name the offending button.
            EXPECT_EQ(botao->property("tag").toInt(), 99) << botao->text().toStdString();
        }
        EXPECT_EQ(textos, esperado[g].second);
    }
    EXPECT_EQ(w.spGerar->toolTip(), "Gerar Arquivos para o SAGRES");
    EXPECT_EQ(w.spAnexo->toolTip(), "Impressão dos Anexos");
    EXPECT_EQ(w.BitHelp->text(), "Arquivo de Help");
    EXPECT_EQ(w.BitHelp->toolTip(), "Abrir Arquivo de Ajuda");
    // isVisibleTo(&w) asks whether the help button would be visible once w is, so it works on a
    // window that was never shown. The button exists but is hidden.
    EXPECT_FALSE(w.BitHelp->isVisibleTo(&w));

    // Group 0 is the one open right after construction.
    EXPECT_EQ(b->grupoAberto(), 0);
    // Opening 2, then 4, then 0 again checks that each header click shows exactly that group and
    // hides every other, including the one opened just before.
    for (int aberto : {2, 4, 0}) {
        b->cabecalho(aberto)->click();
        for (int g = 0; g < b->quantidadeGrupos(); ++g) EXPECT_EQ(b->grupoVisivel(g), g == aberto) << aberto << " " << g;
    }
    // Clicking the header of the group already open does not toggle it shut.
    b->cabecalho(0)->click();  // the open group stays open
    EXPECT_TRUE(b->grupoVisivel(0));
}

// One expected menu entry: the text to compare and whether the action should be visible.
struct ItemMenu {
    const char* texto;  // empty: a separator
    bool visivel;
};

// Walks a menu's actions against the expected list, checking in each position: separator or not,
// the text (except for separators) and visibility. The menu's object name and the index go into
// every failure message.
void confereMenu(QMenu* menu, const QList<ItemMenu>& esperado)
{
    const QList<QAction*> acoes = menu->actions();
    // ASSERT stops on a size mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(acoes.size(), esperado.size()) << menu->objectName().toStdString();
    for (int i = 0; i < acoes.size(); ++i) {
        // An empty texto marks a separator: !*texto is true exactly when the first character is
        // the terminator.
        const bool separador = !*esperado[i].texto;
        EXPECT_EQ(acoes[i]->isSeparator(), separador) << menu->objectName().toStdString() << " " << i;
        // The literals hold accented UTF-8 text, so they are converted with fromUtf8 before being
        // compared with QAction::text.
        if (!separador) EXPECT_EQ(acoes[i]->text(), QString::fromUtf8(esperado[i].texto));
        EXPECT_EQ(acoes[i]->isVisible(), esperado[i].visivel) << menu->objectName().toStdString() << " " << i;
    }
}

TEST(PrincipalMenus, ItemsOrderSeparatorsAndHiddenItems)
{
    TFrmPrincipalPE2016 w;
    // Hidden actions still occupy a position in actions(), so entries with visivel false count
    // toward the size and order checked here.
    confereMenu(w.popRelacionameto, {{"Entidades QORN para Unidade Jurisdicionada do Sagres", true},
                                     {"", true},
                                     {"Relacionamento dos Vinculos de Aplicação", true},
                                     {"", true},
                                     {"Relacionamento das Receitas de Dedução", true},
                                     {"", true},
                                     {"Relacionamento das Receitas Extra", true},
                                     {"Relacionamento das Despesas Extra", true}});
    confereMenu(w.popUtil, {{"Acertar Referência de Envio do Fornecedor", true},
                            {"", true},
                            {"Acertar Referência de Envio das Contas Correntes", true},
                            {"", true},
                            {"Acerta Cadastros Duplicador  (Fornecedores)", true},
                            {"", false},
                            {"Acertar Informações Gerais para Exportação", true},
                            {"", true},
                            {"Relatório para Localizar Unidades Orçamentárias com Entidades Diferentes", true},
                            {"", false},
                            {"Caminho do Editor de Texto (Bloco de Notas)", true}});
    // The last two entries of popAnexos, a separator and the COP layout item, exist but are
    // hidden.
    confereMenu(w.popAnexos, {{"Imprimir Relatórios [Anexos]", true},
                              {"Imprimir Relatórios [Regionais]", true},
                              {"", true},
                              {"Impressão de Relatórios da LC 101", true},
                              {"", true},
                              {"Gerar Planilha Excel para Tribunal de Contas", true},
                              {"", false},
                              {"LAYOUT COP [ 4.320 ]", false}});
}

TEST(PrincipalMenus, ButtonsOpenTheirMenuUnderThemselves)
{
    TFrmPrincipalPE2016 w;
    // Sized and shown so buttons get real geometry and their menus can actually pop up.
    w.resize(1366, 768);
    w.show();
    // Each case: the button, the menu it pops up, and the side-bar group holding the button.
    const std::tuple<QToolButton*, QMenu*, int> casos[] = {
        {w.spTabelasSAGRES, w.popRelacionameto, 1}, {w.spXML, w.popUtil, 3}, {w.spAnexo, w.popAnexos, 4}};
    for (const auto& [botao, menu, grupo] : casos) {
        // The button's group is opened and events processed first, so the button is laid out and
        // visible before it is clicked.
        w.barraGrupos->abreGrupo(grupo);
        QCoreApplication::processEvents();
        botao->click();
        ASSERT_TRUE(menu->isVisible()) << menu->objectName().toStdString();
        // The point passed is the button's own x plus 5 across and its height down, mapped from
        // the button's coordinates. For example, a button at x 10 and 30 high maps the local point
        // (15, 30).
        EXPECT_EQ(menu->pos(), botao->mapToGlobal(QPoint(botao->x() + 5, botao->height())));
        // Hidden before the next case, so each menu's visibility is checked on its own.
        menu->hide();
    }
}

// Every button and item opens the window of its name.
TEST(PrincipalMenus, EachEntryOpensItsWindow)
{
    TFrmPrincipalPE2016 w;
    // Each entry pairs a way to open something (a button click, a menu action trigger, or a direct
    // call of a click handler) with the registry name expected to open.
    const std::pair<std::function<void()>, const char*> entradas[] = {
        {[&] { w.spGerar->click(); }, "TfrmGeraArquivoTXT"},
        {[&] { w.spAgentes->click(); }, "TFrmAgPolitico"},
        {[&] { w.spUnidadeOrc->click(); }, "TFrmAgPoliticoGestorUnidade"},
        {[&] { w.spOrdenadores->click(); }, "TFrmAgPoliticoOrdenador"},
        {[&] { w.SpeedButton1->click(); }, "TFrmTecnicoResponsavel"},
        {[&] { w.EntidadesQORNparaUnidadeJurisdicionadadoSagres1->trigger(); }, "TFSagreEntidade"},
        {[&] { w.RelacionamentodosVinculosdeAplicao1->trigger(); }, "TFrmRelacionarFonte"},
        {[&] { w.RelacionamentodasReceitasdeDeduo2->trigger(); }, "TFM9.Deducao"},
        {[&] { w.RelacionamentodasReceitasExtra1->trigger(); }, "TFM9.ReceitaExtra"},
        {[&] { w.RelacionamentodasDespesasExtra1->trigger(); }, "TFM9.DespesaExtra"},
        {[&] { w.AcertarRefernciadeEnviodoFornecedor1->trigger(); }, "TfrmAcertaFornecedorPI"},
        {[&] { w.AcertarEnviodasContasCorrentes1->trigger(); }, "TfrmContaCorrentePI"},
        {[&] { w.AcertaInformaesGeraisparaImportao1->trigger(); }, "TfrmAcerto"},
        {[&] { w.RelatrioparaLocalizarUnidadesOramentriascomEntidadesDiferentes2->trigger(); }, "TfrmRelUnidade"},
        {[&] { w.ColetordoSAGRES1->trigger(); }, "TfrmCaminhoNotas"},
        {[&] { w.ANEXOS1->trigger(); }, "TfrmPE_ANEXOS"},
        {[&] { w.REGIONAIS1->trigger(); }, "TfrmPE_REGIONAIS"},
        {[&] { w.LC1011->trigger(); }, "TfrmPE_LC101"},
        {[&] { w.PLANILHA1->trigger(); }, "TFrmPlanilhaExecel"},
        {[&] { w.LAYOUTCOP43201->trigger(); }, "TfrmCOP"},
        {[&] { w.CdigodoEnteTransferidor1Click(); }, "TFrmEnte"},
        {[&] { w.ConfigurarElencoContabilparaasContasCaixa1Click(); }, "TFrmParamCaixa"},
        {[&] { w.RelacionamentodaFontedeRecurso1Click(); }, "TFFonte"},
        {[&] { w.AcertarEnviodoElencoContbil1Click(); }, "TfrmContaContabilPI"},
    };
    // The names are collected once and reused both for the temporary registry and for registering
    // a test factory under each name.
    QStringList nomes;
    for (const auto& e : entradas) nomes << QString::fromLatin1(e.second);
    RegistroTemporario registro(nomes);
    // Every name is registered as an MDI child whose FilhaTeste is built from the name. n is
    // captured by value because the lambda is called after this loop iteration ends.
    for (const QString& n : nomes) registraJanela(n, Abertura::FilhaMdi, [n](QWidget*) { return new FilhaTeste(n); });
    w.show();
    for (const auto& [abre, nome] : entradas) {
        abre();
        // ASSERT because filhaAtiva() is dereferenced on the next line.
        ASSERT_TRUE(w.filhaAtiva()) << nome;
        // The objectName comes from the FilhaTeste argument, so it identifies which registered
        // factory ran.
        EXPECT_EQ(w.filhaAtiva()->widget()->objectName(), nome);
    }
}

// ---- child windows ---------------------------------------------------------------------------

class PrincipalFilhas : public ::testing::Test {
protected:
    // The registry is built in the initializer list over the two names this fixture registers. The
    // body's factories name their children "geracao" and "anexos", not the registry names, so a
    // test can tell which one produced a child.
    PrincipalFilhas() : registro({"TfrmGeraArquivoTXT", "TfrmPE_ANEXOS"})
    {
        registraJanela("TfrmGeraArquivoTXT", Abertura::FilhaMdi, [](QWidget*) { return new FilhaTeste("geracao"); });
        registraJanela("TfrmPE_ANEXOS", Abertura::FilhaMdi, [](QWidget*) { return new FilhaTeste("anexos"); });
        w.show();
    }

    QList<QMdiSubWindow*> filhas() const { return w.mdiArea->subWindowList(); }
    // Deletes every object whose deleteLater is pending, so a QPointer to a closed child reads
    // null at once rather than after some later event-loop turn.
    static void descartaFechadas() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Members are constructed in declaration order, so vigia and registro exist before the main
    // window and are destroyed after it.
    frame_teste::Vigia vigia;
    RegistroTemporario registro;
    TFrmPrincipalPE2016 w;
};

TEST_F(PrincipalFilhas, OpeningASecondChildClosesTheFirst)
{
    w.spGerar->click();
    ASSERT_EQ(filhas().size(), 1);
    // A QPointer, so the child's later deletion can be observed.
    QPointer<QWidget> geracao = filhas()[0]->widget();
    EXPECT_EQ(geracao->objectName(), "geracao");
    // A new child opens maximized, filling exactly the MDI area's viewport.
    EXPECT_TRUE(filhas()[0]->isMaximized());
    EXPECT_EQ(filhas()[0]->geometry(), w.mdiArea->viewport()->rect());

    // Opening a second window is expected to close and delete the first, leaving a single child.
    w.ANEXOS1->trigger();
    // The deletion is deferred, so pending deletes are flushed before the null check.
    descartaFechadas();
    EXPECT_TRUE(geracao.isNull());
    ASSERT_EQ(filhas().size(), 1);
    EXPECT_EQ(filhas()[0]->widget()->objectName(), "anexos");
    EXPECT_TRUE(filhas()[0]->isMaximized());
    EXPECT_EQ(w.filhaAtiva(), filhas()[0]);
}

TEST_F(PrincipalFilhas, SairClosesTheChildThenEndsTheProgram)
{
    w.spGerar->click();
    QPointer<QMdiSubWindow> filha = w.filhaAtiva();
    ASSERT_TRUE(filha);
    // With a child open, the first Sair only closes that child; the main window stays visible.
    w.spSair->click();
    descartaFechadas();
    EXPECT_TRUE(filha.isNull());
    EXPECT_TRUE(filhas().isEmpty());
    EXPECT_TRUE(w.isVisible());

    // With no child left, Sair closes the main window itself.
    w.spSair->click();
    EXPECT_FALSE(w.isVisible());  // the main window closed: the program ends with it
}

TEST_F(PrincipalFilhas, AChildThatClosesItselfLeavesNoEmptyFrame)
{
    w.spGerar->click();
    QPointer<QWidget> geracao = w.filhaAtiva()->widget();
    // The child closes itself from inside. QTRY_VERIFY keeps processing events until its frame is
    // gone too, since the subwindow may only go away after events run.
    geracao->close();
    QTRY_VERIFY(filhas().isEmpty());
    descartaFechadas();
    EXPECT_TRUE(geracao.isNull());
}

TEST_F(PrincipalFilhas, AChildThatRefusesToCloseStaysAndNothingElseOpens)
{
    w.spGerar->click();
    auto* geracao = qobject_cast<FilhaTeste*>(w.filhaAtiva()->widget());
    // recusaFechar makes the child refuse to close, so neither opening another window nor Sair can
    // remove it.
    geracao->recusaFechar = true;
    w.ANEXOS1->trigger();
    ASSERT_EQ(filhas().size(), 1);
    EXPECT_EQ(filhas()[0]->widget(), geracao);
    w.spSair->click();
    EXPECT_EQ(filhas().size(), 1);
    EXPECT_TRUE(w.isVisible());
    // Cleared so the child can close when the fixture is destroyed.
    geracao->recusaFechar = false;
}

TEST_F(PrincipalFilhas, ALongRunKeepsItsWindowAndTheMainWindowOpen)
{
    w.spGerar->click();
    QMdiSubWindow* filha = w.filhaAtiva();
    {
        // While this object lives, the side bar and Sair are disabled, abreJanela returns false,
        // and every close (subwindow, child widget, main window) is refused.
        ExecucaoLonga execucao;
        EXPECT_FALSE(w.barraGrupos->isEnabled());
        EXPECT_FALSE(w.spSair->isEnabled());
        EXPECT_FALSE(w.abreJanela("TfrmPE_ANEXOS"));
        EXPECT_FALSE(filha->close());
        EXPECT_FALSE(filha->widget()->close());
        EXPECT_FALSE(w.close());
        // Events are processed so any deferred close or delete would already have happened before
        // the list is compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(filhas(), QList<QMdiSubWindow*>{filha});
        EXPECT_TRUE(w.isVisible());
    }
    // Leaving the block destroys execucao, which lifts every restriction; opening another window
    // then succeeds.
    EXPECT_TRUE(w.barraGrupos->isEnabled());
    EXPECT_TRUE(w.spSair->isEnabled());
    EXPECT_TRUE(w.abreJanela("TfrmPE_ANEXOS"));
    EXPECT_EQ(w.filhaAtiva()->widget()->objectName(), "anexos");
}

TEST_F(PrincipalFilhas, EscClosesTheMainWindowOnlyWhenItHasTheFocus)
{
    w.activateWindow();
    // Key clicks need the window to be active, so the test waits for activation before sending
    // Esc.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.spGerar->click();
    // The test child is expected to hold a QLineEdit to take the focus.
    auto* campo = w.filhaAtiva()->widget()->findChild<QLineEdit*>();
    campo->setFocus();
    // Esc inside a field of the child leaves both the child and the main window open.
    QTest::keyClick(campo, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(filhas().size(), 1);

    w.spAgentes->setFocus();
    // Esc while a main-window button has the focus closes the main window.
    QTest::keyClick(w.spAgentes, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// ---- the registry's opening patterns -----------------------------------------------------------

TEST(PrincipalAbertura, AWindowNotInThisVersionSaysSo)
{
    // The name is covered by a temporary registry before the constructor registers the program's
    // windows. removeJanela then drops this one entry, so the button finds nothing.
    RegistroTemporario registro({"TFrmAgPolitico"});
    msg::RecordingSink caixas;
    TFrmPrincipalPE2016 w;  // registers the program's windows
    removeJanela("TFrmAgPolitico");
    w.show();
    w.spAgentes->click();
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].text, "Esta janela ainda não está disponível nesta versão.");
    // No subwindow is created for the missing entry; only the message appears.
    EXPECT_TRUE(w.mdiArea->subWindowList().isEmpty());
}

TEST(PrincipalAbertura, BackdropAndPlainModalWindowsAreMadeShownAndFreed)
{
    frame_teste::Vigia vigia;
    RegistroTemporario registro({"teste.fundo", "teste.modal"});
    // What one factory saw: whether a level-1 backdrop existed while its window was shown, the
    // parent it was given, and a guarded pointer to the window it made.
    struct Visto {
        bool comFundo = false;
        QWidget* pai = nullptr;
        QPointer<QWidget> janela;
    };
    Visto fundo, modal;
    // fabrica returns a factory bound by reference to one Visto. fundo and modal live until the
    // test ends, so every call outlives nothing it points to.
    auto fabrica = [](Visto& v) {
        return [&v](QWidget* pai) -> QWidget* {
            auto* j = new frame_teste::JanelaRoteiro;
            // Reparenting with the window's own flags keeps it a top-level window rather than a
            // plain child widget of pai.
            j->setParent(pai, j->windowFlags());
            v.pai = pai;
            v.janela = j;
            j->aoMostrar = [&v](frame_teste::JanelaRoteiro& self) {
                // Read while the window is being shown, so it tells whether a level-1 backdrop was
                // up during the run. Setting Ok then ends the modal run at once.
                v.comFundo = fundoDoNivel(1) != nullptr;
                self.setModalResult(ModalResult::Ok);
            };
            return j;
        };
    };
    registraJanela("teste.fundo", Abertura::Fundo, fabrica(fundo));
    registraJanela("teste.modal", Abertura::Modal, fabrica(modal));
    TFrmPrincipalPE2016 w;
    w.show();

    // Fundo pattern: a backdrop existed during the run, the parent was the main window, the window
    // was freed afterwards, and no level-1 backdrop is left.
    EXPECT_TRUE(w.abreJanela("teste.fundo"));
    EXPECT_TRUE(fundo.comFundo);
    EXPECT_EQ(fundo.pai, &w);
    EXPECT_TRUE(fundo.janela.isNull());
    EXPECT_EQ(fundoDoNivel(1), nullptr);

    // Modal pattern: same parent and freeing, but no backdrop, and nothing lands in the MDI area.
    EXPECT_TRUE(w.abreJanela("teste.modal"));
    EXPECT_FALSE(modal.comFundo);
    EXPECT_EQ(modal.pai, &w);
    EXPECT_TRUE(modal.janela.isNull());
    EXPECT_TRUE(w.mdiArea->subWindowList().isEmpty());
}

}  // namespace
