/*
 * Holds two dialogs. TFrmHelp paints a fixed 560×200 picture of how the cash code is made (ledger
 * 311101 plus entity 01 gives 31110101) and shows it above a close button. TFrmParamCaixa
 * configures cdsCaixa through reparos::configuraCaixa and reopens it on each program-triggered
 * show to load QUELTCAIXA into edCaixa. On Salvar it stores the trimmed text back into that column
 * and posts it with Salva. descartaGrade drops unsaved edits both when the dialog ends and when it
 * is destroyed.
 */
#include "registers/ui/FrmParamCaixa.h"

#include "base/Tdm.h"
#include "base/ui/Estilo.h"
#include "base/ui/FrmFundo.h"
#include "platform/dataset/DataSetError.h"
#include "platform/messages/Mensagens.h"
#include "registers/Gravacao.h"
#include "registers/Reparos.h"
#include "registers/ui/GradeRelacionamento.h"
#include "registers/ui/JanelaCadastro.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace registros::ui {

namespace estilo = app::ui::estilo;

TFrmHelp::TFrmHelp(QWidget* parent) : JanelaModal(parent)
{
    setObjectName(QStringLiteral("FrmHelp"));
    setWindowTitle(QStringLiteral("Help"));
    imgHelp = new QLabel(this);
    imgHelp->setObjectName(QStringLiteral("imgHelp"));
    imgHelp->setPixmap(figura());
    btnFechar = botao(this, "btnFechar", QStringLiteral("&Fechar"), QStringLiteral("voltar"));
    defineResultado(btnFechar, ModalResult::Ok);
    auto* l = new QVBoxLayout(this);
    l->addWidget(imgHelp);
    l->addLayout(estilo::linhaBotoes({}, {btnFechar}));
}

QPixmap TFrmHelp::figura()
{
    QPixmap p(560, 200);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QFont f = g.font();
    f.setPointSize(11);
    g.setFont(f);
    // Draws one rounded box: its border in the colour, its fill in a lighter shade, the caption at
    // the top in the base font and the value in bold 16 pt at the bottom. It then restores the
    // base font so later text is not bold.
    const auto caixa = [&](const QRect& r, const QString& topo, const QString& valor, const QColor& cor) {
        g.setPen(QPen(cor, 2));
        g.setBrush(cor.lighter(185));
        g.drawRoundedRect(r, 8, 8);
        g.setPen(Qt::black);
        g.drawText(r.adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop, topo);
        QFont n = f;
        n.setBold(true);
        n.setPointSize(16);
        g.setFont(n);
        g.drawText(r.adjusted(0, 0, 0, -10), Qt::AlignHCenter | Qt::AlignBottom, valor);
        g.setFont(f);
    };
    // The boxes run left to right and leave gaps at x 170–210 and 330–380, where the "+" and "="
    // below are centred.
    caixa(QRect(20, 40, 150, 90), QStringLiteral("Elenco Contábil"), QStringLiteral("311101"), QColor(0x2E, 0x74, 0xB5));
    caixa(QRect(210, 40, 120, 90), QStringLiteral("Entidade"), QStringLiteral("01"), QColor(0x2E, 0x8B, 0x57));
    caixa(QRect(380, 40, 160, 90), QStringLiteral("Conta Caixa"), QStringLiteral("31110101"), QColor(0xB0, 0x60, 0x10));
    QFont sinal = f;
    sinal.setPointSize(20);
    sinal.setBold(true);
    g.setFont(sinal);
    g.drawText(QRect(170, 40, 40, 90), Qt::AlignCenter, QStringLiteral("+"));
    g.drawText(QRect(330, 40, 50, 90), Qt::AlignCenter, QStringLiteral("="));
    g.setFont(f);
    // The note wraps within 520 px under the boxes, between y 145 and 195.
    g.drawText(QRect(20, 145, 520, 50), Qt::AlignHCenter | Qt::TextWordWrap,
               QStringLiteral("Conta relacionada à Conta Caixa Geral do TCE: não a utilize em nenhuma Conta Bancária."));
    return p;
}

TFrmParamCaixa::TFrmParamCaixa(QWidget* parent) : JanelaModal(parent), cdsCaixa(QStringLiteral("cdsCaixa"))
{
    setObjectName(QStringLiteral("FrmParamCaixa"));
    const QString caption = QStringLiteral("Configuração do Elenco Contábil para as Contas Caixa");
    setWindowTitle(caption);
    // dm is dereferenced without a check, so the data module must exist before this dialog is
    // built.
    reparos::configuraCaixa(cdsCaixa, dm->Conexao);

    auto* grupo = new QGroupBox(QStringLiteral(" Elenco Contábil da Conta Caixa + Entidade "), this);
    edCaixa = entrada(grupo, "edCaixa");
    edCaixa->setMaxLength(10);
    edCaixa->setMaximumWidth(200);
    auto* lg = new QHBoxLayout(grupo);
    lg->addWidget(edCaixa);
    lg->addStretch(1);
    lblNota1 = new QLabel(QStringLiteral("Informe o Elenco Contábil (6 dígitos) seguido do número da Entidade com 2 dígitos.\n"
                                         "Exemplo: 31110101 para o Elenco 311101 da Entidade 01."),
                          this);
    lblNota1->setObjectName(QStringLiteral("lblNota1"));
    lblNota2 = new QLabel(QStringLiteral("Este Elenco deverá ser relacionado com a Conta Caixa Geral do TCE\n"
                                         "e não poderá ser utilizado por nenhuma Conta Bancária do Sistema Contábil."),
                          this);
    lblNota2->setObjectName(QStringLiteral("lblNota2"));
    lblNota2->setStyleSheet(QStringLiteral("color: #B00000;"));
    btnSalvar = botao(this, "btnSalvar", QStringLiteral("&Salvar"), QStringLiteral("salvar"));
    estilo::marcaPrincipal(btnSalvar);
    btnHelp = botao(this, "btnHelp", QStringLiteral("Help"), QStringLiteral("ajuda"));
    btnVoltar = botao(this, "btnVoltar", QStringLiteral("&Voltar"), QStringLiteral("voltar"));
    connect(btnSalvar, &QPushButton::clicked, this, &TFrmParamCaixa::salva);
    connect(btnHelp, &QPushButton::clicked, this, [this] {
        TFrmHelp h(this);
        // The help dialog lives on the stack and is destroyed when the lambda returns.
        app::ui::ExibeFundo(&h);
    });
    // Voltar ends with Cancel, and done then discards any pending edit.
    connect(btnVoltar, &QPushButton::clicked, this, [this] { setModalResult(ModalResult::Cancel); });

    QVBoxLayout* corpo = estilo::montaJanela(this, caption, QStringLiteral("configurar"));
    corpo->setSpacing(estilo::kMargem);
    corpo->addWidget(grupo);
    corpo->addWidget(lblNota1);
    corpo->addWidget(lblNota2);
    corpo->addStretch(1);
    corpo->addLayout(estilo::linhaBotoes({btnHelp}, {btnSalvar, btnVoltar}));
    resize(sizeHint().expandedTo(QSize(680, 320)));
}

TFrmParamCaixa::~TFrmParamCaixa()
{
    // This also covers a dialog that is destroyed without passing through done.
    descartaGrade({&cdsCaixa});
}

void TFrmParamCaixa::showEvent(QShowEvent* e)
{
    JanelaModal::showEvent(e);
    if (e->spontaneous()) return;
    // Reopening on every show re-reads the row, and an empty result clears the field.
    cdsCaixa.close();
    cdsCaixa.open();
    edCaixa->setText(cdsCaixa.isEmpty() ? QString() : cdsCaixa.text(QStringLiteral("QUELTCAIXA")));
    edCaixa->setFocus();
}

bool TFrmParamCaixa::salva()
{
    // With no row to write into, salva refuses silently and does not insert one.
    if (!cdsCaixa.isActive() || cdsCaixa.isEmpty()) return false;
    try {
        // Edit mode is entered only once, so a second Salvar after a failed post reuses the edit
        // already pending.
        if (!cdsCaixa.isEditing()) cdsCaixa.edit();
        // The text is trimmed before storing; a value the dataset rejects raises DataSetError,
        // which is reported as an input error, and nothing is posted.
        cdsCaixa.setValue(QStringLiteral("QUELTCAIXA"), edCaixa->text().trimmed());
    } catch (const DataSetError& err) {
        dataset::reportInputError(err);
        return false;
    }
    // The success message appears only after Salva has written the row.
    if (!Salva(cdsCaixa)) return false;
    msg::show(QStringLiteral("Atenção"), QStringLiteral("Alteração Salva Com Sucesso!"), msg::Icon::Information);
    return true;
}

void TFrmParamCaixa::done(int r)
{
    descartaGrade({&cdsCaixa});
    JanelaModal::done(r);
}

}  // namespace registros::ui
