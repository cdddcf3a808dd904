#include "reports/ui/FrmPE_REGIONAIS.h"

#include "app/ui/DMImg.h"
#include "app/ui/Estilo.h"
#include "app/ui/FrmFundo.h"
#include "app/ui/FuncoesUi.h"
#include "app/ui/RegistroJanelas.h"
#include "platform/messages/Mensagens.h"
#include "reports/MenuRegionais.h"
#include "reports/Periodo.h"
#include "reports/ui/Visualizacao.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

using namespace app::ui;

TfrmPE_REGIONAIS* frmPE_REGIONAIS = nullptr;

namespace {

// Opens a window of the registry modally, with the tag the annual relations expect; a name
// nobody registered says the window is not available yet.
bool abreJanelaRegistrada(const QString& nome, QWidget* pai)
{
    const std::optional<JanelaRegistrada> janela = janelaRegistrada(nome);
    if (!janela) {
        msg::show(QStringLiteral("Atenção"), QStringLiteral("Esta janela ainda não está disponível nesta versão."), msg::Icon::Information);
        return false;
    }
    std::unique_ptr<QWidget> w(janela->cria(pai));
    w->setProperty(funcoes::kTag, 99);
    auto* dialogo = qobject_cast<QDialog*>(w.get());
    if (!dialogo) throw app::Erro(QStringLiteral("A janela \"%1\" não pode ser aberta como janela modal.").arg(nome));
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

    cbMesRef = new QComboBox(this);
    cbMesRef->setObjectName(QStringLiteral("cbMesRef"));
    cbMesRef->addItems(relatorios::itensMesReferencia());
    cbMesRef->setMaxVisibleItems(13);
    cbMesRef->setCurrentIndex(-1);  // never chosen
    cbMesRef->setMinimumWidth(160);

    ListView3 = new QTreeWidget(this);
    ListView3->setObjectName(QStringLiteral("ListView3"));
    ListView3->setHeaderLabels({QStringLiteral("ANEXOS"), QStringLiteral("DEMONSTRATIVO")});
    ListView3->setColumnWidth(0, 160);
    ListView3->setColumnWidth(1, 400);
    ListView3->header()->setSectionsClickable(false);
    ListView3->setRootIsDecorated(false);
    ListView3->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView3->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView3->setUniformRowHeights(true);
    ListView3->setIconSize(QSize(18, 18));
    for (const relatorios::LinhaRegional& l : relatorios::linhasRegionais()) {
        auto* item = new QTreeWidgetItem(ListView3, {l.anexo, l.demonstrativo});
        item->setIcon(0, DMImg::icon(QStringLiteral("relatorios")));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    connect(ListView3, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ListView3Click(ListView3->indexOfTopLevelItem(item)); });

    auto* grupoMes = new QGroupBox(QStringLiteral(" Mês de Referência "), this);
    (new QHBoxLayout(grupoMes))->addWidget(cbMesRef);
    auto* escolhas = new QHBoxLayout;
    escolhas->addWidget(grupoMes);
    escolhas->addStretch(1);

    QVBoxLayout* corpo = estilo::montaJanela(this, windowTitle(), QStringLiteral("relatorios"));
    corpo->addLayout(escolhas);
    corpo->addWidget(ListView3, 1);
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
        if (!abreJanelaRegistrada(c.janela, this)) return;
        break;
    }
    if (QTreeWidgetItem* item = ListView3->topLevelItem(linha)) item->setCheckState(0, Qt::Checked);
}

bool TfrmPE_REGIONAIS::linhaMarcada(int linha) const
{
    const QTreeWidgetItem* item = ListView3->topLevelItem(linha);
    return item && item->data(0, Qt::CheckStateRole).toInt() == Qt::Checked;
}

QWidget* criaFrmPE_REGIONAIS(QWidget* parent)
{
    auto* w = new TfrmPE_REGIONAIS(parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
}
