/*
 * Edits the transfer settings of sagres::ParametrosMirov. A program-triggered show reads the Ente
 * section into three length-limited fields and the hidden bidding checkbox, and salva writes the
 * four values back. Both steps use the file in arquivo, or arquivoPadrao() when arquivo is empty,
 * so the opener sets arquivo before showing. Only Voltar ends the dialog; Salvar reports success
 * or failure and leaves the dialog open.
 */
#include "registers/ui/FrmEnte.h"

#include "errors/Erros.h"
#include "base/ui/Estilo.h"
#include "platform/ini/IniFile.h"
#include "platform/messages/Mensagens.h"
#include "registers/ui/JanelaCadastro.h"
#include "base/ParametrosMirov.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace registros::ui {

namespace estilo = app::ui::estilo;

TFrmEnte::TFrmEnte(QWidget* parent) : JanelaModal(parent)
{
    setObjectName(QStringLiteral("FrmEnte"));
    const QString caption = QStringLiteral("Parâmetros de Configuração ...");
    setWindowTitle(caption);

    auto* gbEnte = new QGroupBox(QStringLiteral("..:: Código da Unidade Gestora transferidora  ::.."), this);
    gbEnte->setObjectName(QStringLiteral("gbEnte"));
    edEnteTrans = entrada(gbEnte, "edEnteTrans");
    // The length limits (10 for the transferring entity, 20 for each extra code) cut input off
    // before it can reach the file.
    edEnteTrans->setMaxLength(10);
    edRecExtra = entrada(gbEnte, "edRecExtra");
    edRecExtra->setMaxLength(20);
    edDepExtra = entrada(gbEnte, "edDepExtra");
    edDepExtra->setMaxLength(20);
    auto* f = new QFormLayout(gbEnte);
    f->addRow(QStringLiteral("Código do Ente Transferidor"), edEnteTrans);
    f->addRow(QStringLiteral("Código da Receita Extra"), edRecExtra);
    f->addRow(QStringLiteral("Código da Despesa Extra"), edDepExtra);

    gbLicitacao = new QGroupBox(QStringLiteral("..:: Parâmetros de Licitação ::.."), this);
    gbLicitacao->setObjectName(QStringLiteral("gbLicitacao"));
    chkLicitacao = new QCheckBox(QStringLiteral("Exportar as Licitações"), gbLicitacao);
    chkLicitacao->setObjectName(QStringLiteral("chkLicitacao"));
    auto* ll = new QHBoxLayout(gbLicitacao);
    ll->addWidget(chkLicitacao);
    // The group is hidden, yet the checkbox is still filled on show and written on save, so the
    // file's LICITACAO value is written back as it was read.
    gbLicitacao->hide();

    btnSalvar = botao(this, "btnSalvar", QStringLiteral("&Salvar"), QStringLiteral("salvar"));
    estilo::marcaPrincipal(btnSalvar);
    btnVoltar = botao(this, "btnVoltar", QStringLiteral("&Voltar"), QStringLiteral("voltar"));
    // Salvar has no modal result, so saving never closes the window.
    connect(btnSalvar, &QPushButton::clicked, this, &TFrmEnte::salva);
    defineResultado(btnVoltar, ModalResult::Cancel);

    QVBoxLayout* corpo = estilo::montaJanela(this, caption, QStringLiteral("configurar"));
    corpo->setSpacing(estilo::kMargem);
    corpo->addWidget(gbEnte);
    corpo->addWidget(gbLicitacao);
    corpo->addStretch(1);
    corpo->addLayout(estilo::linhaBotoes({}, {btnSalvar, btnVoltar}));
    resize(sizeHint().expandedTo(QSize(560, 280)));
}

void TFrmEnte::showEvent(QShowEvent* e)
{
    JanelaModal::showEvent(e);
    if (e->spontaneous()) return;
    sagres::ParametrosMirov::Ente p;
    try {
        // If reading fails, the error is shown and p keeps a default-constructed Ente, so the
        // fields take those defaults.
        p = sagres::ParametrosMirov(arquivo.isEmpty() ? sagres::ParametrosMirov::arquivoPadrao() : arquivo).ente();
    } catch (const app::Erro& err) {
        msg::error(QStringLiteral("Erro"), err.mensagem());
    }
    edEnteTrans->setText(p.ENTE_TRANS);
    edRecExtra->setText(p.CAM_REC_EXTRA);
    edDepExtra->setText(p.CAM_DEP_EXTRA);
    chkLicitacao->setChecked(p.LICITACAO);
    edEnteTrans->setFocus();
}

bool TFrmEnte::salva()
{
    sagres::ParametrosMirov::Ente p;
    p.ENTE_TRANS = edEnteTrans->text();
    p.CAM_REC_EXTRA = edRecExtra->text();
    p.CAM_DEP_EXTRA = edDepExtra->text();
    p.LICITACAO = chkLicitacao->isChecked();
    try {
        sagres::ParametrosMirov(arquivo.isEmpty() ? sagres::ParametrosMirov::arquivoPadrao() : arquivo).gravaEnte(p);
    } catch (const IniError& err) {
        msg::error(QStringLiteral("Erro"), err.message());
        return false;
    } catch (const app::Erro& err) {
        msg::error(QStringLiteral("Erro"), err.mensagem());
        return false;
    }
    msg::show(QStringLiteral("ATENÇÃO"), QStringLiteral("Parâmetro Salvo Com Sucesso!"), msg::Icon::Information);
    return true;
}

}  // namespace registros::ui
