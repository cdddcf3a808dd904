/*
 * Builds the regional menu and routes each click through relatorios::clicaLinhaRegional, with the
 * row index and the month combo's index. The answer either opens a report in the preview or names
 * a window in the registry. abreJanelaRegistrada creates that window, tags it with 99 and runs it
 * modally. The row is marked after either, but not when the named window is unregistered. A
 * refusal shows its message and leaves the row unmarked.
 */
#include "reports/ui/FrmPE_REGIONAIS.h"

#include "base/ui/Estilo.h"
#include "base/ui/FrmFundo.h"
#include "base/ui/FuncoesUi.h"
#include "base/ui/RegistroJanelas.h"
#include "platform/messages/Mensagens.h"
#include "reports/MenuRegionais.h"
#include "reports/ui/MenuRelatorios.h"
#include "reports/ui/Visualizacao.h"

#include <QComboBox>
#include <QDialog>
#include <QTreeWidget>

#include <memory>

using namespace app::ui;

TfrmPE_REGIONAIS* frmPE_REGIONAIS = nullptr;

namespace {

// Opens a window of the registry modally, with the tag the annual relations expect; a name
// nobody registered says the window is not available yet.
bool abreJanelaRegistrada(const QString& nome, QWidget* pai)
{
    // An unknown name is not an error: the function shows the notice and returns false, so the
    // caller leaves the row unmarked.
    const std::optional<JanelaRegistrada> janela = janelaRegistrada(nome);
    if (!janela) {
        msg::show(QStringLiteral("Atenção"), QStringLiteral("Esta janela ainda não está disponível nesta versão."), msg::Icon::Information);
        return false;
    }
    // The unique_ptr deletes the window on return, whether the dialog ran or an exception left the
    // function.
    std::unique_ptr<QWidget> w(janela->cria(pai));
    // The tag is set before the dialog runs, so the window can read it while it is shown.
    w->setProperty(funcoes::kTag, 99);
    auto* dialogo = qobject_cast<QDialog*>(w.get());
    // A registered widget that is not a QDialog throws app::Erro, and the unique_ptr still frees
    // it.
    if (!dialogo) throw app::Erro(QStringLiteral("A janela \"%1\" não pode ser aberta como janela modal.").arg(nome));
    // Windows registered to open over the background go through ExibeFundo. The others run with
    // exec, which blocks until they close.
    if (janela->abertura == Abertura::Fundo) ExibeFundo(dialogo);
    else dialogo->exec();
    return true;
}

}  // namespace

TfrmPE_REGIONAIS::TfrmPE_REGIONAIS(QWidget* parent) : QWidget(parent)
{
    estilo::aplica();
    setObjectName(QStringLiteral("frmPE_REGIONAIS"));
    setWindowTitle(QStringLiteral("Relatórios Regionais"));

    cbMesRef = menu::criaMesReferencia(this);

    ListView3 = menu::criaLista(QStringLiteral("ListView3"), relatorios::linhasRegionais(), this);
    connect(ListView3, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ListView3Click(ListView3->indexOfTopLevelItem(item)); });

    menu::monta(this, cbMesRef, ListView3);
    resize(760, 420);

    frmPE_REGIONAIS = this;
}

TfrmPE_REGIONAIS::~TfrmPE_REGIONAIS()
{
    if (frmPE_REGIONAIS == this) frmPE_REGIONAIS = nullptr;
}

void TfrmPE_REGIONAIS::ListView3Click(int linha)
{
    relatorios::CliqueRegional c = relatorios::clicaLinhaRegional(linha, cbMesRef->currentIndex());
    switch (c.acao) {
    case relatorios::CliqueRegional::Acao::Nada:
        return;
    case relatorios::CliqueRegional::Acao::Recusa:
        msg::info(QStringLiteral("Atenção"), c.mensagem);
        return;
    case relatorios::CliqueRegional::Acao::Executa:
        relatorios::abre(*c.relatorio, this);
        break;
    case relatorios::CliqueRegional::Acao::Janela:
        // Only a missing window stops the marking. A window closed by cancelling still returns
        // true and marks the row.
        if (!abreJanelaRegistrada(c.janela, this)) return;
        break;
    }
    menu::marcaLinha(ListView3, linha);
}

bool TfrmPE_REGIONAIS::linhaMarcada(int linha) const
{
    return menu::linhaMarcada(ListView3, linha);
}

QWidget* criaFrmPE_REGIONAIS(QWidget* parent)
{
    // Closing the window deletes it, which clears frmPE_REGIONAIS.
    auto* w = new TfrmPE_REGIONAIS(parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
}
