/*
 * Builds the unit report for a typed budget unit code. imprime shows a wait notice while
 * relatorio_unidade::gera builds the document from dm->Conexao and the trimmed code, then moves
 * the document into the preview. Both Enter in the field and Imprimir run imprime, and Sair
 * cancels. When the code is refused, the user is told why and focus returns to the field for
 * another try.
 */
#include "registers/ui/FrmRelUnidade.h"

#include "base/Tdm.h"
#include "base/ui/Estilo.h"
#include "base/ui/FrmAguarde.h"
#include "platform/messages/Mensagens.h"
#include "platform/report/ui/PreviewWindow.h"
#include "registers/RelatorioUnidade.h"
#include "registers/ui/JanelaCadastro.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace registros::ui {

namespace estilo = app::ui::estilo;

TfrmRelUnidade::TfrmRelUnidade(QWidget* parent) : JanelaModal(parent)
{
    setObjectName(QStringLiteral("frmRelUnidade"));
    const QString caption = QStringLiteral("Relatório para Localizar Unidades Orçamentárias com Entidades Diferentes");
    setWindowTitle(caption);

    lblTitulo = new QLabel(QStringLiteral("Informe Unidade Orçamentária apontada pelo SAGRES"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont negrito = lblTitulo->font();
    negrito.setBold(true);
    // The title is bold and 1.2 times the default point size.
    negrito.setPointSizeF(negrito.pointSizeF() * 1.2);
    lblTitulo->setFont(negrito);
    edUO = entrada(this, "edUO");
    edUO->setMaxLength(10);
    edUO->setMaximumWidth(180);
    Label1 = rotulo(this, QStringLiteral("Digite o Número da Unidade Orçamentária exibido no relatório de inconsistência do SAGRES:"), edUO);
    btnImprimir = botao(this, "btnImprimir", QStringLiteral("Imprimir"), QStringLiteral("imprimir"));
    estilo::marcaPrincipal(btnImprimir);
    btnSair = botao(this, "btnSair", QStringLiteral("Sair"), QStringLiteral("sair"));
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmRelUnidade::imprime);
    connect(edUO, &QLineEdit::returnPressed, this, &TfrmRelUnidade::imprime);
    defineResultado(btnSair, ModalResult::Cancel);

    QVBoxLayout* corpo = estilo::montaJanela(this, caption, QStringLiteral("relatorios"));
    corpo->setSpacing(estilo::kMargem);
    corpo->addWidget(lblTitulo);
    corpo->addWidget(Label1);
    corpo->addWidget(edUO);
    corpo->addStretch(1);
    corpo->addLayout(estilo::linhaBotoes({}, {btnImprimir, btnSair}));
    resize(sizeHint().expandedTo(QSize(720, 260)));
}

bool TfrmRelUnidade::imprime()
{
    // The document is built inside the try block and used after it, so it is held in an optional.
    std::optional<report::Document> doc;
    try {
        // aviso's scope ends with the try block, which comes before any message or the preview is
        // shown.
        const auto aviso = app::ui::TFrmAguarde::exibe(this);
        doc = relatorio_unidade::gera(dm->Conexao, edUO->text().trimmed());
    } catch (const relatorio_unidade::UnidadeRecusada& e) {
        msg::info(QStringLiteral("Atenção"), e.mensagem());
        edUO->setFocus();
        return false;
    }
    // doc is always set when this line runs, because every failed path above returns or throws.
    report::PreviewWindow::preview(std::move(*doc), this);
    return true;
}

}  // namespace registros::ui
