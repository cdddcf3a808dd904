/*
 * Builds the general adjustment window: one group box for each kind in acertos::kGrupos, placed on
 * the tab named in that kind's definition, each with an entry, a look-up button, a reference
 * drop-down and Executar. The buttons call executa and consulta with the group's kind; executa
 * passes the chosen reference and the entry text to acertos::executa and shows the message for the
 * result. Each non-spontaneous show rereads the working year from dm->qrCliente and refills every
 * reference list, keeping the earlier choice where it is still offered. grupo() finds a group by
 * the numeric value of acertos::Grupo, so it matches the constructor's fill only while kGrupos
 * lists the kinds in that order.
 */
#include "registers/ui/FrmAcerto.h"

#include "base/Funcoes.h"
#include "base/Tdm.h"
#include "base/ui/Estilo.h"
#include "base/ui/FrmFundo.h"
#include "platform/messages/Mensagens.h"
#include "registers/ui/FrmCosulta.h"
#include "registers/ui/JanelaCadastro.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace registros::ui {

namespace estilo = app::ui::estilo;
using acertos::Resultado;

TfrmAcerto::TfrmAcerto(QWidget* parent) : JanelaModal(parent)
{
    setObjectName(QStringLiteral("frmAcerto"));
    const QString titulo = QStringLiteral("Acerta Informações Gerais para Importação");
    setWindowTitle(titulo);

    pgcAcerto = new QTabWidget(this);
    pgcAcerto->setObjectName(QStringLiteral("pgcAcerto"));
    // Maps a tab title to its page layout, so groups with the same title share one page; pages
    // appear in the order their titles first occur.
    QHash<QString, QVBoxLayout*> abas;
    for (size_t i = 0; i < m_grupos.size(); ++i) {
        Grupo& g = m_grupos[i];
        g.tipo = acertos::kGrupos[i];
        const QString aba = acertos::definicao(g.tipo).aba;
        if (!abas.contains(aba)) {
            auto* pagina = new QWidget(pgcAcerto);
            abas[aba] = new QVBoxLayout(pagina);
            pgcAcerto->addTab(pagina, aba);
        }
        // The box is added to its tab's layout, which places it on that tab's page.
        abas[aba]->addWidget(montaGrupo(g, pgcAcerto->widget(pgcAcerto->count() - 1)));
    }
    // A final stretch on each page keeps the groups packed at the top.
    for (QVBoxLayout* l : abas) l->addStretch(1);

    // Every bank account and every account of the chart at once: kept out of reach.
    btnTodasContas = botao(grupo(acertos::Grupo::Programa).caixa, "btnTodasContas", QStringLiteral("Colocar todas as Contas na Referência"), QString());
    // The button stays connected, so clicking it programmatically still runs colocaTodasContas.
    btnTodasContas->hide();
    connect(btnTodasContas, &QPushButton::clicked, this, &TfrmAcerto::colocaTodasContas);

    btnVoltar = botao(this, "btnVoltar", QStringLiteral("&Voltar"), QStringLiteral("voltar"));
    // Voltar closes the dialog with Cancel.
    defineResultado(btnVoltar, ModalResult::Cancel);
    btnAjuda = botao(this, "btnAjuda", QStringLiteral("Aj&uda"), QStringLiteral("ajuda"));
    btnAjuda->hide();
    connect(btnAjuda, &QPushButton::clicked, this, [] { funcoes::AbreAjuda(QStringLiteral("::/IDH_Topic140.htm")); });

    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(btnAjuda);
    rodape->addWidget(btnVoltar);
    QVBoxLayout* corpo = estilo::montaJanela(this, titulo, QStringLiteral("configurar"));
    corpo->addWidget(pgcAcerto, 1);
    corpo->addLayout(rodape);
    resize(760, 640);
}

QWidget* TfrmAcerto::montaGrupo(Grupo& g, QWidget* pai)
{
    const acertos::Definicao& d = acertos::definicao(g.tipo);
    g.caixa = new QGroupBox(d.titulo, pai);
    g.caixa->setObjectName(QStringLiteral("gb") + d.nome);
    g.edEntrada = new QLineEdit(g.caixa);
    g.edEntrada->setObjectName(QStringLiteral("ed") + d.nome);
    g.edEntrada->setMaxLength(20);
    g.btnConsulta = new QPushButton(QStringLiteral("..."), g.caixa);
    g.btnConsulta->setObjectName(QStringLiteral("btnConsulta") + d.nome);
    g.btnConsulta->setToolTip(d.consulta);
    // The button is as wide as the text "...." plus 16 px of padding.
    g.btnConsulta->setFixedWidth(g.btnConsulta->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    g.cbReferencia = new QComboBox(g.caixa);
    g.cbReferencia->setObjectName(QStringLiteral("cbReferencia") + d.nome);
    g.cbReferencia->setMinimumContentsLength(10);
    g.btnExecutar = botao(g.caixa, qPrintable(QStringLiteral("btnExecutar") + d.nome), QStringLiteral("Executar"), QStringLiteral("ok"));
    auto* rotulo = new QLabel(d.rotulo, g.caixa);
    rotulo->setBuddy(g.edEntrada);
    auto* lblRef = new QLabel(QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES"), g.caixa);
    lblRef->setBuddy(g.cbReferencia);

    auto* l = new QGridLayout(g.caixa);
    l->addWidget(rotulo, 0, 0);
    auto* entrada = new QHBoxLayout;
    entrada->addWidget(g.edEntrada);
    entrada->addWidget(g.btnConsulta);
    entrada->addStretch(1);
    l->addLayout(entrada, 1, 0);
    l->addWidget(lblRef, 0, 1);
    auto* referencia = new QHBoxLayout;
    referencia->addWidget(g.cbReferencia);
    referencia->addWidget(g.btnExecutar);
    referencia->addStretch(1);
    l->addLayout(referencia, 1, 1);

    // The kind is copied so the lambdas capture a value, not a reference into the group.
    const acertos::Grupo tipo = g.tipo;
    connect(g.btnExecutar, &QPushButton::clicked, this, [this, tipo] { executa(tipo); });
    connect(g.btnConsulta, &QPushButton::clicked, this, [this, tipo] { consulta(tipo); });
    return g.caixa;
}

void TfrmAcerto::showEvent(QShowEvent* e)
{
    JanelaModal::showEvent(e);
    if (e->spontaneous()) return;
    // The references of the working year, read afresh.
    QString ano;
    // Without a data module, the year stays empty and the lists are filled from an empty year.
    if (dm) {
        // Closing before opening rereads MEXER, so a year changed elsewhere is picked up.
        dm->qrCliente.close();
        dm->qrCliente.open();
        ano = dm->qrCliente.value(QStringLiteral("MEXER")).toString().trimmed();
    }
    for (Grupo& g : m_grupos) {
        const QString antes = g.cbReferencia->currentText();
        g.cbReferencia->clear();
        g.cbReferencia->addItems(acertos::referencias(ano));
        // findText gives -1 when the earlier text is no longer offered, and then no reference is
        // chosen.
        g.cbReferencia->setCurrentIndex(g.cbReferencia->findText(antes));
    }
}

Resultado TfrmAcerto::executa(acertos::Grupo tipo)
{
    Grupo& g = grupo(tipo);
    // The texts are passed as they stand; acertos::executa decides whether they are missing.
    const Resultado r = acertos::executa(dm->Conexao, tipo, g.cbReferencia->currentText(), g.edEntrada->text());
    avisa(tipo, r);
    // After the message, focus moves to whichever field was missing.
    if (r == Resultado::SemReferencia) g.cbReferencia->setFocus();
    if (r == Resultado::SemEntrada) g.edEntrada->setFocus();
    return r;
}

void TfrmAcerto::avisa(acertos::Grupo g, Resultado r)
{
    // Every result, success or not, is shown with the information icon; only the title and the
    // text change.
    msg::show(acertos::tituloMensagem(r), acertos::mensagem(g, r), msg::Icon::Information);
}

void TfrmAcerto::consulta(acertos::Grupo tipo)
{
    Grupo& g = grupo(tipo);
    const acertos::Definicao& d = acertos::definicao(tipo);
    // The look-up window lives on the stack for the length of this modal call.
    TfrmCosulta f(this);
    f.setWindowTitle(d.consulta);
    f.filtro = d.filtro;
    f.campo = d.campo;
    // The entry is filled only when the look-up was accepted and its dataset is open with a row;
    // the value is trimmed.
    if (app::ui::ExibeFundo(&f) == ModalResult::Ok && f.cdsConsulta.isActive() && !f.cdsConsulta.isEmpty())
        g.edEntrada->setText(f.cdsConsulta.text(d.coluna).trimmed());
    // Focus returns to the entry whether or not a value was chosen.
    g.edEntrada->setFocus();
}

void TfrmAcerto::colocaTodasContas()
{
    Grupo& g = grupo(acertos::Grupo::Programa);
    // Only the Programa group's reference is used; no entry text is needed.
    const Resultado r = acertos::colocaTodasContas(dm->Conexao, g.cbReferencia->currentText());
    avisa(acertos::Grupo::Programa, r);
    if (r == Resultado::SemReferencia) g.cbReferencia->setFocus();
}

}  // namespace registros::ui
