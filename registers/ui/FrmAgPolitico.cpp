/*
 * Builds the political agent register on JanelaCadastro over dm->cdsAGENTE, with a Cadastro tab of
 * entries and a Visualizar tab with the list. Each entry is bound to a column through
 * campos()->liga, and the tab order runs from the date to the type. The class supplies
 * primeiroCampo, confere and exclui: the first entry to focus, the check of required fields, and a
 * deletion that first asks for a record and a confirmation. While a window exists, the global
 * FrmAgPolitico points to it.
 */
#include "registers/ui/FrmAgPolitico.h"

#include "base/Tdm.h"
#include "base/TrataErrosBanco.h"
#include "base/ui/Estilo.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/messages/Mensagens.h"
#include "registers/AgentePolitico.h"
#include "base/ui/CampoCpf.h"
#include "base/ui/CampoData.h"
#include "registers/ui/VinculoCampos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor of the window it points to.
registros::ui::TFrmAgPolitico* FrmAgPolitico = nullptr;

namespace registros::ui {

namespace estilo = app::ui::estilo;

namespace {

const QString kTitulo = QStringLiteral("Cadastro de Agente Político");

}  // namespace

TFrmAgPolitico::TFrmAgPolitico(QWidget* parent)
    : JanelaCadastro({&dm->cdsAGENTE, agentes::kSqlLista, true, agentes::kTopicoAjuda}, parent)
{
    setObjectName(QStringLiteral("FrmAgPolitico"));
    setWindowTitle(kTitulo);
    // If several windows are built, the pointer holds the most recent one.
    FrmAgPolitico = this;

    const Abas abas = montaComAbas(QStringLiteral("  ") + kTitulo, QStringLiteral("agente"), QStringLiteral("pgcAgente"));
    pgcAgente = abas.pgc;
    tsCadastro = abas.cadastro;
    tsVisualizar = abas.visualizar;

    // ---- " Cadastro ": the entries in the order of the entry keys
    edCodigo = entrada(tsCadastro, "edCodigo");
    // The code can be neither typed nor focused, so tabbing skips it.
    edCodigo->setReadOnly(true);
    edCodigo->setFocusPolicy(Qt::NoFocus);
    edData = new CampoData(tsCadastro);
    edData->setObjectName(QStringLiteral("edData"));
    edCPF = new CampoCpf(agentes::kCpfInvalido, tsCadastro);
    edCPF->setObjectName(QStringLiteral("edCPF"));
    edRG = entrada(tsCadastro, "edRG");
    edOrgao = entrada(tsCadastro, "edOrgao");
    edNome = entrada(tsCadastro, "edNome");
    edCidade = entrada(tsCadastro, "edCidade");
    edUF = entrada(tsCadastro, "edUF");
    edEmail = entrada(tsCadastro, "edEmail");
    cbTipo = new QComboBox(tsCadastro);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    // Each type is added with its text and its stored value.
    for (const ItemLista& t : agentes::tipos()) cbTipo->addItem(t.texto, t.valor);
    // Index -1 starts the box with no type chosen.
    cbTipo->setCurrentIndex(-1);

    VinculoCampos* c = campos();
    c->liga(edCodigo, QStringLiteral("CODIGO"));
    c->liga(edData, QStringLiteral("DATA"));
    c->liga(edCPF, QStringLiteral("CPF"), CpfNaForma);  // kept as typed, shown in one form
    c->liga(edRG, QStringLiteral("RG"));        // at most the column's 10 characters
    c->liga(edOrgao, QStringLiteral("ORGAO"));  // the same
    c->liga(edNome, QStringLiteral("NOME"));
    c->liga(edCidade, QStringLiteral("MUNICIPIO"));
    c->liga(edUF, QStringLiteral("UF"));
    c->liga(edEmail, QStringLiteral("EMAIL"));
    c->liga(cbTipo, QStringLiteral("TIPO"));
    // Tab order follows this array; edCodigo is left out because it never takes focus.
    QWidget* ordem[] = {edData, edCPF, edRG, edOrgao, edNome, edCidade, edUF, edEmail, cbTipo};
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    // Widths are counted in 'M' widths; with M = 10 px, CPF gets 120 px and Cidade gets 240 px.
    const int largura = fontMetrics().horizontalAdvance(u'M');
    edCodigo->setFixedWidth(largura * 7);
    edCPF->setFixedWidth(largura * 12);
    edRG->setFixedWidth(largura * 10);
    edOrgao->setFixedWidth(largura * 10);
    edUF->setFixedWidth(largura * 3);
    edCidade->setFixedWidth(largura * 24);
    cbTipo->setMinimumWidth(largura * 16);

    lblAviso = aviso(tsCadastro, "lblAviso",
                     QStringLiteral("Atenção! A Data de Cadastro define o mês em que o Agente Político será exportado para o SAGRES "
                                    "pela primeira vez. Ex.: 01/01/2015, o Agente será exportado no envio de Janeiro de 2015."));
    lblAviso->setWordWrap(true);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(estilo::kEspaco);
    g->setVerticalSpacing(estilo::kEspaco);
    int linha = 0;
    // Puts a right-aligned label in coluna and the field in the next column, spanning vao columns;
    // linha is captured by reference, so each ++linha moves the later calls down a row.
    const auto poe = [&](const QString& texto, QWidget* campo, int coluna = 0, int vao = 1) {
        g->addWidget(rotulo(tsCadastro, texto, campo), linha, coluna, Qt::AlignRight);
        g->addWidget(campo, linha, coluna + 1, 1, vao, Qt::AlignLeft);
    };
    poe(QStringLiteral("Código:"), edCodigo);
    poe(QStringLiteral("Data Cadastro:"), edData, 2);
    ++linha;
    poe(QStringLiteral("CPF do Agente:"), edCPF);
    ++linha;
    poe(QStringLiteral("RG do Agente:"), edRG);
    poe(QStringLiteral("Órgão Expedidor:"), edOrgao, 2);
    ++linha;
    // Name and e-mail span columns 1 to 3 without left alignment, so they take the full width.
    g->addWidget(rotulo(tsCadastro, QStringLiteral("Nome do Agente:"), edNome), linha, 0, Qt::AlignRight);
    g->addWidget(edNome, linha, 1, 1, 3);
    ++linha;
    poe(QStringLiteral("Cidade:"), edCidade);
    poe(QStringLiteral("UF:"), edUF, 2);
    ++linha;
    g->addWidget(rotulo(tsCadastro, QStringLiteral("e-mail:"), edEmail), linha, 0, Qt::AlignRight);
    g->addWidget(edEmail, linha, 1, 1, 3);
    ++linha;
    poe(QStringLiteral("Tipo de Agente Político"), cbTipo);
    // Only the field columns stretch; the label columns keep their width.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    auto* lc = new QVBoxLayout(tsCadastro);
    lc->setContentsMargins(estilo::kMargem, estilo::kMargem, estilo::kMargem, estilo::kMargem);
    lc->setSpacing(estilo::kMargem);
    lc->addLayout(g);
    lc->addWidget(lblAviso);
    lc->addStretch(1);

    // ---- " Visualizar ": the list
    defineLargurasLista({{QStringLiteral("CODIGO"), 70}, {QStringLiteral("CPF"), 130}, {QStringLiteral("NOME"), 380}});
    // The list shows CPF in the same form as the entry.
    grdLista->setFieldDisplay(QStringLiteral("CPF"), CpfNaForma);

    resize(900, 560);
}

TFrmAgPolitico::~TFrmAgPolitico()
{
    // The global is cleared only if it still points here, so a newer window keeps its pointer.
    if (FrmAgPolitico == this) FrmAgPolitico = nullptr;
}

QWidget* TFrmAgPolitico::primeiroCampo() const
{
    // Editing starts at the date, since the code cannot be edited.
    return edData;
}

bool TFrmAgPolitico::confere()
{
    // False when any column in agentes::camposRequeridos is left empty.
    return exigePreenchidos(agentes::camposRequeridos());
}

void TFrmAgPolitico::exclui()
{
    // Without a current record, a warning is shown and nothing is deleted.
    if (!cadastro().temRegistro()) {
        app::caixaAtencao(agentes::kNenhumSelecionado);
        return;
    }
    // Any answer other than Yes leaves the record in place.
    if (msg::show(QStringLiteral("TCE-PE"), agentes::kConfirmaExclusao, msg::Icon::Question, msg::Buttons::YesNo) != ModalResult::Yes)
        return;
    excluiRegistro();
}

}  // namespace registros::ui
