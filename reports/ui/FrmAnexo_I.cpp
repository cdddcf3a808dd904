/*
 * Lets the user pick one of three balance-sheet kinds for an AnexoI held by reference and preview
 * it. The radio group starts on the annex's current tipo. Each print writes the checked id back
 * into anexo.tipo before calling relatorios::visualiza, so the caller's object keeps the last kind
 * printed. Printing leaves the dialog open for another kind.
 */
#include "reports/ui/FrmAnexo_I.h"

#include "base/ui/Estilo.h"
#include "reports/ui/Visualizacao.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace app::ui;

TFrmAnexo_I::TFrmAnexo_I(relatorios::AnexoI& anexo, QWidget* parent) : JanelaModal(parent), m_anexo(anexo)
{
    setObjectName(QStringLiteral("FrmAnexo_I"));
    setWindowTitle(QStringLiteral("Anexo I - Balancete Financeiro"));

    auto* grupo = new QGroupBox(this);
    grupo->setObjectName(QStringLiteral("rd"));
    auto* itens = new QVBoxLayout(grupo);
    rd = estilo::opcoes(grupo, itens,
                        {QStringLiteral("Financeiro - Orçamentário"), QStringLiteral("Financeiro - Função"), QStringLiteral("Financeiro - Grupo Econ.")},
                        QStringLiteral("rd"), this);
    // The enum value is used directly as the button id, so the three labels must follow
    // anexos::TipoBalancete's order.
    rd->button(static_cast<int>(m_anexo.tipo))->setChecked(true);

    btnprint = estilo::botao(QStringLiteral("Imprimir"), QStringLiteral("imprimir"), this);
    btnprint->setObjectName(QStringLiteral("btnprint"));
    estilo::marcaPrincipal(btnprint);
    btnSair = estilo::botao(QStringLiteral("Sair"), QStringLiteral("sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);
    connect(btnprint, &QPushButton::clicked, this, [this] { btnprintClick(); });
    defineResultado(btnSair, ModalResult::Cancel);

    QVBoxLayout* corpo = estilo::montaJanela(this, QStringLiteral("Escolha o Tipo do Balancete"), QStringLiteral("relatorios"));
    corpo->addWidget(grupo);
    corpo->addStretch(1);
    corpo->addLayout(estilo::linhaBotoes({}, {btnprint, btnSair}));
    resize(380, 260);
}

void TFrmAnexo_I::btnprintClick()
{
    // The checked id is cast back to the enum.
    m_anexo.tipo = static_cast<anexos::TipoBalancete>(rd->checkedId());
    relatorios::visualiza(m_anexo, this);
}
