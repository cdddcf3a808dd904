/*
 * Builds two small modal dialogs that hand a report to relatorios::visualiza. TTabela takes its
 * subtitle and note from the report's form name and prints when asked. TFRMANEXO_EXTRA lets the
 * user pick a kind of commitments, stores it on the annex, then prints. Both keep a reference to
 * the report they were given, so the report must outlive the dialog. Both close on "Fechar"
 * through ModalResult::Cancel.
 */
#include "reports/ui/FrmTabelas.h"

#include "base/ui/Estilo.h"
#include "reports/ui/Visualizacao.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace app::ui;

namespace {

// Holds the subtitle shown in the window's band and the note shown in the body label.
struct TextosTabela {
    QString subtitulo, nota;
};

TextosTabela textosDe(const relatorios::Relatorio& r)
{
    // Only the form name "Tabela_II" gets the commitments texts. Any other form name, Tabela_I
    // included, falls through to the general-information texts.
    if (r.formulario() == u"Tabela_II")
        return {QStringLiteral("Relatório de Empenhos"),
                QStringLiteral("Para cada fornecedor, os números dos seus empenhos até o último dia do mês e três valores:\n"
                               "• Empenhado: o valor empenhado e ainda não liquidado;\n"
                               "• Liquidado: o valor liquidado e ainda não pago;\n"
                               "• Pago: o valor pago.")};
    return {QStringLiteral("Informações Gerais"),
            QStringLiteral("Este relatório lista também as empresas que participaram de processos licitatórios sem vencer nenhum item.\n"
                           "Quando não houve processo licitatório, a coluna do processo traz \"não há\".")};
}

}  // namespace

TTabela::TTabela(relatorios::Relatorio& tabela, QWidget* parent) : JanelaModal(parent), m_tabela(tabela)
{
    setObjectName(tabela.formulario());
    setWindowTitle(tabela.titulo());
    const TextosTabela t = textosDe(tabela);

    lbNota = new QLabel(t.nota, this);
    lbNota->setObjectName(QStringLiteral("lbNota"));
    lbNota->setWordWrap(true);

    BitBtn1 = estilo::botao(QStringLiteral("&Imprimir"), QStringLiteral("imprimir"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    estilo::marcaPrincipal(BitBtn1);
    BitBtn2 = estilo::botao(QStringLiteral("Fechar"), QStringLiteral("sair"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    defineResultado(BitBtn2, ModalResult::Cancel);

    QVBoxLayout* corpo = estilo::montaJanela(this, t.subtitulo, QStringLiteral("relatorios"));
    corpo->addWidget(lbNota);
    corpo->addStretch(1);
    corpo->addLayout(estilo::linhaBotoes({}, {BitBtn1, BitBtn2}));
    resize(520, 280);
}

void TTabela::BitBtn1Click()
{
    // Both buttons are disabled while the preview is prepared. repaint() shows that at once,
    // because visualiza runs before control returns to the event loop.
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(false);
    repaint();
    // The guard's destructor turns the buttons back on when the method leaves, whether visualiza
    // returns or throws. visualiza catches only RelatorioRecusado, so other exceptions leave
    // through here.
    struct Reativa {
        TTabela* w;
        ~Reativa()
        {
            w->BitBtn1->setEnabled(true);
            w->BitBtn2->setEnabled(true);
        }
    } reativa{this};
    relatorios::visualiza(m_tabela, this);
}

TFRMANEXO_EXTRA::TFRMANEXO_EXTRA(relatorios::AnexoExtra& anexo, QWidget* parent) : JanelaModal(parent), m_anexo(anexo)
{
    setObjectName(QStringLiteral("FRMANEXO_EXTRA"));
    setWindowTitle(QStringLiteral("Anexo - Empenhos/Liquidações/Pagamentos"));

    auto* grupo = new QGroupBox(this);
    grupo->setObjectName(QStringLiteral("rd"));
    auto* itens = new QVBoxLayout(grupo);
    rd = estilo::opcoes(grupo, itens, {QStringLiteral("Orçamentários"), QStringLiteral("Extra-Orçamentários"), QStringLiteral("Restos a Pagar")},
                        QStringLiteral("rd"), this);
    // Button ids run 0..2 in option order, so the annex's current tipo, cast to int, preselects
    // its option. For example, tipo 2 checks "Restos a Pagar".
    rd->button(static_cast<int>(m_anexo.tipo))->setChecked(true);

    BTNIMPRIME = estilo::botao(QStringLiteral("Imprimir"), QStringLiteral("imprimir"), this);
    BTNIMPRIME->setObjectName(QStringLiteral("BTNIMPRIME"));
    estilo::marcaPrincipal(BTNIMPRIME);
    BTNFECHAR = estilo::botao(QStringLiteral("Fechar"), QStringLiteral("sair"), this);
    BTNFECHAR->setObjectName(QStringLiteral("BTNFECHAR"));
    BTNFECHAR->setAutoDefault(false);
    connect(BTNIMPRIME, &QPushButton::clicked, this, [this] { BTNIMPRIMEClick(); });
    defineResultado(BTNFECHAR, ModalResult::Cancel);

    QVBoxLayout* corpo = estilo::montaJanela(this, QStringLiteral("Escolha o Tipo dos Empenhos"), QStringLiteral("relatorios"));
    corpo->addWidget(grupo);
    corpo->addStretch(1);
    corpo->addLayout(estilo::linhaBotoes({}, {BTNIMPRIME, BTNFECHAR}));
    resize(380, 260);
}

void TFRMANEXO_EXTRA::BTNIMPRIMEClick()
{
    // The checked id is cast back to TipoEmpenhos, so the annex carries the choice into the
    // report. The window closes with Ok only when visualiza returns true. A refused report leaves
    // the window open so the user can choose again.
    m_anexo.tipo = static_cast<relatorios::TipoEmpenhos>(rd->checkedId());
    if (relatorios::visualiza(m_anexo, this)) setModalResult(ModalResult::Ok);
}
