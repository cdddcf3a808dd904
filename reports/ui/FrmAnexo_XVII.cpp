/*
 * Asks whether an AnexoXVII run includes write-offs, and previews it. The radio group starts on id
 * 1, "Inscrição e Baixa". BitImprimirClick sets anexo.baixa to true exactly when id 1 is checked,
 * calls visualiza on the annex held by reference, then sets the Ok result to close the dialog.
 */
#include "reports/ui/FrmAnexo_XVII.h"

#include "base/ui/Estilo.h"
#include "reports/ui/Visualizacao.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using namespace app::ui;

TFrmAnexo_XVII::TFrmAnexo_XVII(relatorios::AnexoXVII& anexo, QWidget* parent) : JanelaModal(parent), m_anexo(anexo)
{
    setObjectName(QStringLiteral("FrmAnexo_XVII"));
    setWindowTitle(QStringLiteral("Anexo XVII - Relação Analítica de Receita Extra-Orçamentária"));

    auto* grupo = new QGroupBox(QStringLiteral(" Processar: "), this);
    grupo->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1 = estilo::opcoes(grupo, new QHBoxLayout(grupo), {QStringLiteral("Só Inscrição"), QStringLiteral("Inscrição e Baixa")},
                                 QStringLiteral("RadioGroup1_"), this);
    // "Inscrição e Baixa" is chosen at start, so printing without a choice includes write-offs.
    RadioGroup1->button(1)->setChecked(true);

    BitImprimir = estilo::botao(QStringLiteral("Imprimir"), QStringLiteral("imprimir"), this);
    BitImprimir->setObjectName(QStringLiteral("BitImprimir"));
    estilo::marcaPrincipal(BitImprimir);
    BitFechar = estilo::botao(QStringLiteral("Fechar"), QStringLiteral("sair"), this);
    BitFechar->setObjectName(QStringLiteral("BitFechar"));
    BitFechar->setAutoDefault(false);
    connect(BitImprimir, &QPushButton::clicked, this, [this] { BitImprimirClick(); });
    defineResultado(BitFechar, ModalResult::Cancel);

    QVBoxLayout* corpo = estilo::montaJanela(this, QStringLiteral("  Receitas Extra-orçamentárias"), QStringLiteral("relatorios"));
    corpo->addWidget(grupo);
    corpo->addStretch(1);
    corpo->addLayout(estilo::linhaBotoes({}, {BitImprimir, BitFechar}));
    resize(400, 220);
}

void TFrmAnexo_XVII::BitImprimirClick()
{
    // Id 0 ("Só Inscrição") gives false and id 1 gives true.
    m_anexo.baixa = RadioGroup1->checkedId() == 1;
    relatorios::visualiza(m_anexo, this);
    // Reached only after visualiza returns; Ok ends the dialog.
    setModalResult(ModalResult::Ok);
}
