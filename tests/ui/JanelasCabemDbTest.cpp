// Every window of the program fits a 1366x768 screen: each window of the registry
// (app/ui/JanelasDoPrograma.cpp) is opened its registered way inside the real main window,
// sized as a maximised window of that screen with the side bar and status bar shown, and so
// is every report's dialog of the catalogue and every look-up other windows open; then, on
// every page of its tabs, every button and input of the window lies whole inside what can be
// seen, no text of a button, check box or one-line label is cut, and every column of a grid
// can be reached and is as wide as its title. A picture of each goes to
// build/screenshots/cabe-*.png.
//
// A window registered later is covered without a change here. One that needs more than
// being opened to show what it holds (data chosen, a dialog), or that another window opens,
// says how in kComoAbrir.
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "base/ui/FrmFundo.h"
#include "base/ui/FrmOpenDiretorio.h"
#include "base/ui/FrmPesquisaEmpresa.h"
#include "app/ui/FrmPrincipalPE2016.h"
#include "base/ui/RegistroJanelas.h"
#include "platform/messages/Mensagens.h"
#include "platform/dataset/ClientDataSet.h"
#include "registers/ui/FLista.h"
#include "registers/Acertos.h"
#include "registers/ui/FrmCosulta.h"
#include "registers/ui/FrmParamCaixa.h"
#include "reports/Catalogo.h"
#include "reports/ui/FrmExtrato.h"
#include "reports/ui/Pesquisas.h"
#include "reports/ui/Visualizacao.h"
#include "sagres/GeraArquivoTXT.h"
#include "sagres/ui/FrmGeraArquivoTXT.h"
#include "tests/support/TestInstall.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <map>
#include <memory>

namespace {

// A maximised window on a 1366x768 screen, below its title bar (30) and above a task bar
// (40): what the main window gets to show its banner, side bar, work area and status bar.
constexpr QSize kTelaUtil(1366, 768 - 30 - 40);

// Names as long as the accounting system lets them be (80 characters at most), as real
// entities have them.
const QString kEntidade = QStringLiteral("FUNDO MUNICIPAL DE PREVIDÊNCIA SOCIAL DOS SERVIDORES DE SÃO JOSÉ DO BELMONTE");
const QString kCliente = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO BELMONTE - ESTADO DE PERNAMBUCO");

// How the test opens a window that needs more than its registered opening, in one table:
// `cria` makes a window that another window opens (it is not in the main window's registry),
// over the main window; `prepara` runs once the window is up (for a modal one, inside its
// modal loop) so that it shows what it holds before it is looked at.
struct ComoAbrir {
    std::function<QDialog*(QWidget* pai)> cria;
    std::function<void(QWidget&)> prepara;
};

const std::map<QString, ComoAbrir> kComoAbrir = {
    // A city hall chosen (its name shows whole, and so does its option), and the window as a
    // run with errors leaves it: a row in the error grid, its panel open, "Imprimir Erros" shown.
    {QStringLiteral("TfrmGeraArquivoTXT"),
     {{},
      [](QWidget& janela) {
          auto& w = dynamic_cast<sagres::ui::TfrmGeraArquivoTXT&>(janela);
          w.edEmpresa->setFocus();
          w.edEmpresa->setText(QStringLiteral("1"));
          emit w.edEmpresa->editingFinished();
          ClientDataSet& erros = *w.cdsXML_Erros;
          erros.append();
          erros.setValue(QStringLiteral("STATUS"), QStringLiteral("E"));
          erros.setValue(QStringLiteral("SEQ"), 10);
          erros.setValue(QStringLiteral("TIPO"), QStringLiteral("FORNECEDOR"));
          erros.setValue(QStringLiteral("ID"), QStringLiteral("12.345.678/0001-90"));
          erros.setValue(QStringLiteral("ERRO"), QStringLiteral("CNPJ inválido"));
          erros.setValue(QStringLiteral("CORRIGIR"), QStringLiteral("Corrija o CNPJ no cadastro de fornecedores"));
          erros.post();
          w.definePercentualSuperior(70);
          w.btnVisualizar->setVisible(true);
      }}},
    // The look-ups the generation window opens.
    {QStringLiteral("TFrmPesquisaEmpresa"), {[](QWidget* pai) { return new app::ui::TFrmPesquisaEmpresa(dm->Conexao, pai); }, {}}},
    {QStringLiteral("TfrmOpenDiretorio"), {[](QWidget* pai) { return new app::ui::TfrmOpenDiretorio(pai); }, {}}},
    // The code pickers of the relationship grids, with a long status line.
    {QStringLiteral("TFLista"),
     {[](QWidget* pai) {
          auto* f = new registros::ui::TFLista(pai);
          f->LISTA = QStringLiteral("03");
          f->pNome->setText(QStringLiteral("Código da Despesa Extra"));
          f->lblStatus->setText(QStringLiteral("02001 - ") + kEntidade);
          return f;
      },
      {}}},
    {QStringLiteral("TFLFonte"), {[](QWidget* pai) { return new registros::ui::TFLFonte(pai); }, {}}},
    // The look-ups of the bank statement.
    {QStringLiteral("TFRMBancos"), {[](QWidget* pai) { return new TFRMBancos(dm->Conexao, pai); }, {}}},
    {QStringLiteral("TFrmpesqconta"), {[](QWidget* pai) { return new TFrmpesqconta(dm->Conexao, pai); }, {}}},
    {QStringLiteral("TFrmPesquisaVinculo"), {[](QWidget* pai) { return new TFrmPesquisaVinculo(dm->Conexao, pai); }, {}}},
    // The look-up of the first-sending month repairs, on its widest base query.
    {QStringLiteral("TfrmCosulta"),
     {[](QWidget* pai) {
          auto* f = new registros::ui::TfrmCosulta(pai);
          const acertos::Definicao& d = acertos::definicao(acertos::Grupo::Programa);
          f->setWindowTitle(d.consulta);
          f->filtro = d.filtro;
          f->campo = d.campo;
          return f;
      },
      {}}},
    // The picture the cash-account window's "Help" shows.
    {QStringLiteral("TFrmHelp"), {[](QWidget* pai) { return new registros::ui::TFrmHelp(pai); }, {}}},
};

void prepara(const QString& nome, QWidget& janela)
{
    if (auto c = kComoAbrir.find(nome); c != kComoAbrir.end() && c->second.prepara) c->second.prepara(janela);
}

struct Problema {
    QString controle;
    QString motivo;
    bool operator==(const Problema&) const = default;
};

QString nomeDe(const QWidget* w)
{
    QString n = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) n += u' ' + w->objectName();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty()) n += QStringLiteral(" \"%1\"").arg(b->text());
    if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->text().isEmpty()) n += QStringLiteral(" \"%1\"").arg(l->text());
    return n;
}

bool dentroDeVisaoDeItens(const QWidget* w, const QWidget* janela)
{
    for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

// Whether something that scrolls holds it (it can be scrolled into sight).
bool rolavel(const QWidget* w, const QWidget* janela)
{
    for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (auto* a = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); a && a->viewport() == p) return true;
    return false;
}

// What the user can operate or must read in the window, visible, not counting the insides
// of grids and lists (their cells scroll).
QList<QWidget*> controles(QWidget* janela)
{
    QList<QWidget*> r;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(janela) || dentroDeVisaoDeItens(w, janela)) continue;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)
            || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)
            || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QLabel*>(w))
            r << w;
    }
    return r;
}

// The rectangle of `w` that its ancestors up to `janela` let be seen, in `janela`'s
// coordinates.
QRect parteVisivel(const QWidget* w, const QWidget* janela)
{
    QRect r(w->mapTo(janela, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        r &= QRect(p->mapTo(janela, QPoint(0, 0)), p->size());
        if (p == janela) break;
    }
    return r;
}

// What is wrong with the window's controls, `area` being the part of the window the user
// sees (in the window's coordinates).
QList<Problema> confere(QWidget* janela, const QRect& area)
{
    QList<Problema> problemas;
    auto falha = [&](QWidget* w, const QString& motivo) { problemas.append({nomeDe(w), motivo}); };
    for (QWidget* w : controles(janela)) {
        const QRect inteiro(w->mapTo(janela, QPoint(0, 0)), w->size());
        if (!rolavel(w, janela)) {
            if (!area.contains(inteiro)) falha(w, QStringLiteral("fora da área visível (%1,%2 %3x%4)").arg(inteiro.x()).arg(inteiro.y()).arg(inteiro.width()).arg(inteiro.height()));
            else if (parteVisivel(w, janela) != inteiro) falha(w, QStringLiteral("cortado pelo painel que o contém"));
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
            if (b->width() < b->sizeHint().width() || b->height() < b->sizeHint().height())
                falha(w, QStringLiteral("texto cortado: %1x%2 de %3x%4").arg(b->width()).arg(b->height()).arg(b->sizeHint().width()).arg(b->sizeHint().height()));
        }
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && l->pixmap().isNull()) {
            const bool cabe = l->wordWrap() ? l->heightForWidth(l->contentsRect().width()) <= l->contentsRect().height() + 1
                                            : l->sizeHint().width() <= l->width();
            if (!cabe) falha(w, QStringLiteral("texto cortado (%1x%2)").arg(l->width()).arg(l->height()));
        }
        if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            if (v->viewport()->height() < 2 * v->fontMetrics().height()) falha(w, QStringLiteral("sem altura para uma linha"));
            const QHeaderView* h = nullptr;
            if (auto* tabela = qobject_cast<QTableView*>(v)) h = tabela->horizontalHeader();
            if (auto* arvore = qobject_cast<QTreeView*>(v)) h = arvore->header();
            if (h && h->length() > v->viewport()->width() && v->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
                falha(w, QStringLiteral("colunas além da largura sem barra de rolagem"));
            // Every column shown is wide enough for its title.
            for (int c = 0; h && c < h->count(); ++c) {
                if (h->isSectionHidden(c) || h->sectionSize(c) == 0) continue;
                const QString t = h->model()->headerData(c, h->orientation()).toString();
                if (h->sectionSize(c) < h->fontMetrics().horizontalAdvance(t) + 8)
                    falha(w, QStringLiteral("coluna \"%1\" estreita demais (%2)").arg(t).arg(h->sectionSize(c)));
            }
        }
    }
    return problemas;
}

// The same on every page of the window's tabs, each page shown in turn.
QList<Problema> confereAbas(QWidget* janela, const QRect& area)
{
    QList<Problema> problemas = confere(janela, area);
    for (QTabWidget* abas : janela->findChildren<QTabWidget*>()) {
        if (!abas->isVisibleTo(janela)) continue;
        const int atual = abas->currentIndex();
        for (int i = 0; i < abas->count(); ++i) {
            if (i == atual || !abas->isTabEnabled(i)) continue;
            abas->setCurrentIndex(i);
            QTest::qWait(20);
            for (const Problema& p : confere(janela, area))
                if (!problemas.contains(p)) problemas.append({p.controle + QStringLiteral(" [aba \"%1\"]").arg(abas->tabText(i)), p.motivo});
        }
        abas->setCurrentIndex(atual);
    }
    return problemas;
}

std::string relato(const QList<Problema>& ps)
{
    std::string s;
    for (const Problema& p : ps) s += "\n  " + p.controle.toStdString() + ": " + p.motivo.toStdString();
    return s;
}

class JanelasCabemDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineLocalINI(inst.iniPath());
        // Windows that keep their grids' layout keep it under a name of this test's own.
        NomeExe = QStringLiteral("JANELAS_CABEM_%1").arg(QCoreApplication::applicationPid());
        inst.execYear(QStringLiteral("UPDATE TABEMPRESA SET NOME = '%1' WHERE EMPRESA = 1").arg(kEntidade));
        inst.execYear(QStringLiteral("UPDATE CADCLI SET CLNT1 = '%1'").arg(kCliente));
        dados = std::make_unique<Tdm>();
        principal = std::make_unique<TFrmPrincipalPE2016>();
        principal->setGeometry(QRect(QPoint(0, 0), kTelaUtil));
        principal->show();
        QTest::qWait(50);
    }
    void TearDown() override
    {
        principal.reset();
        dados.reset();
        DefineLocalINI(QString());
        for (const QString& f : {sagres::arquivoLayoutGrade(QStringLiteral("DBGridLog"), false),
                                 sagres::arquivoLayoutGrade(QStringLiteral("DBGridLog"), true)})
            QFile::remove(f);
        NomeExe.clear();
    }

    // Looks at a modal window once it is up, then closes it.
    void confereModal(const QString& nome, const std::function<void()>& abre)
    {
        bool visto = false;
        auto* espera = new QTimer;
        espera->setInterval(10);
        QObject::connect(espera, &QTimer::timeout, [&, espera] {
            // The window itself, not the dimmed backdrop under it.
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal || !modal->isVisible() || qobject_cast<app::ui::FundoEscurecido*>(modal)) return;
            espera->stop();
            espera->deleteLater();
            QDialog& d = *modal;
            prepara(nome, d);
            QTest::qWait(50);
            EXPECT_LE(d.width(), kTelaUtil.width()) << nome.toStdString();
            EXPECT_LE(d.height(), kTelaUtil.height()) << nome.toStdString();
            const QList<Problema> ps = confereAbas(&d, d.rect());
            EXPECT_TRUE(ps.isEmpty()) << nome.toStdString() << relato(ps);
            frame_teste::salvaTela(&d, QStringLiteral("cabe-") + nome);
            visto = true;
            d.reject();
        });
        espera->start();
        abre();
        EXPECT_TRUE(visto) << nome.toStdString() << " did not open";
    }

    frame_teste::Vigia vigia;
    TestInstall inst;
    msg::RecordingSink caixas;
    std::unique_ptr<Tdm> dados;
    std::unique_ptr<TFrmPrincipalPE2016> principal;
};

TEST_F(JanelasCabemDb, EveryRegisteredWindowInsideTheMainWindow)
{
    const QStringList nomes = app::ui::janelasRegistradas();
    ASSERT_FALSE(nomes.isEmpty());
    for (const QString& nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        const app::ui::JanelaRegistrada janela = *app::ui::janelaRegistrada(nome);
        if (janela.abertura != app::ui::Abertura::FilhaMdi) {
            confereModal(nome, [&] { principal->abreJanela(nome); });
            continue;
        }
        ASSERT_TRUE(principal->abreJanela(nome));
        QMdiSubWindow* sub = principal->filhaAtiva();
        ASSERT_TRUE(sub);
        QWidget* w = sub->widget();
        prepara(nome, *w);
        QTest::qWait(50);
        // What the work area shows of the child, in the child's coordinates.
        QWidget* area = principal->mdiArea->viewport();
        const QRect visivel(w->mapFromGlobal(area->mapToGlobal(QPoint(0, 0))), area->size());
        const QList<Problema> ps = confereAbas(w, visivel);
        EXPECT_TRUE(ps.isEmpty()) << nome.toStdString() << relato(ps);
        frame_teste::salvaTela(principal.get(), QStringLiteral("cabe-") + nome);
        sub->close();
        QTest::qWait(20);
    }
    EXPECT_TRUE(caixas.shown.isEmpty()) << caixas.shown.value(0).text.toStdString();
}

TEST_F(JanelasCabemDb, EveryReportDialog)
{
    for (const relatorios::EntradaCatalogo& e : relatorios::catalogo()) {
        SCOPED_TRACE(e.nome.toStdString());
        const std::unique_ptr<relatorios::Relatorio> r = e.cria();
        std::unique_ptr<app::ui::JanelaModal> d(relatorios::criaDialogo(*r, principal.get()));
        if (!d) continue;
        confereModal(r->formulario(), [&] { d->executa(); });
    }
}

TEST_F(JanelasCabemDb, WindowsOtherWindowsOpen)
{
    for (const auto& [nome, como] : kComoAbrir) {
        if (!como.cria) continue;
        SCOPED_TRACE(nome.toStdString());
        std::unique_ptr<QDialog> d(como.cria(principal.get()));
        confereModal(nome, [&] { app::ui::ExibeFundo(d.get()); });
    }
}

// The status bar shows the installation's whole name.
TEST_F(JanelasCabemDb, StatusBarShowsTheWholeEntityName)
{
    QLabel* painel = principal->Panels[1];
    EXPECT_EQ(painel->text(), kCliente);
    EXPECT_GE(painel->width(), painel->fontMetrics().horizontalAdvance(kCliente) + 12);
    EXPECT_EQ(painel->toolTip(), kCliente);
    frame_teste::salvaTela(principal->statusBar(), QStringLiteral("cabe-barra-de-status"));
}

}  // namespace
