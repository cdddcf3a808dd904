/*
 * Builds the window that moves suppliers to another sending reference. It sits on JanelaAcerto,
 * which supplies the dataset cds (named cdsFOR here) and the grid (grdFOR) and lays out the parts
 * passed to monta. The constructor sets up the dataset on the shared connection and wires both
 * filter boxes and Filtrar to filtra. Each non-spontaneous show reloads the working year's
 * references into the drop-down and into the grid's REF pick list, then opens the suppliers.
 * alteraTodas changes REF on the listed rows in the dataset only; nothing in this file writes them
 * to the database.
 */
#include "registers/ui/FrmAcertaFornecedorPI.h"

#include "base/Tdm.h"
#include "base/ui/Estilo.h"
#include "platform/dataset/DataSetError.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/messages/Mensagens.h"
#include "registers/Reparos.h"
#include "registers/ui/JanelaCadastro.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace registros::ui {

namespace estilo = app::ui::estilo;

namespace {

// Wraps one field in a titled group box with the standard spacing; the field is reparented so the
// box owns it.
QGroupBox* caixa(QWidget* pai, const QString& titulo, QWidget* campo)
{
    auto* g = new QGroupBox(titulo, pai);
    auto* l = new QHBoxLayout(g);
    l->setContentsMargins(estilo::kEspaco, estilo::kEspaco, estilo::kEspaco, estilo::kEspaco);
    campo->setParent(g);
    l->addWidget(campo);
    return g;
}

}  // namespace

TfrmAcertaFornecedorPI::TfrmAcertaFornecedorPI(QWidget* parent)
    : JanelaAcerto(QStringLiteral("cdsFOR"), QStringLiteral("Acerta de Forncedores para o  SAGRES"), parent)
{
    setObjectName(QStringLiteral("frmAcertaFornecedorPI"));
    reparos::configuraFornecedores(cdsFOR, dm->Conexao);

    Label1 = new QLabel(QStringLiteral("Relação de Fornecedores e suas Referências de Envio para o SAGRES"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);
    edNome = entrada(this, "edNome");
    // The lengths limit what can be typed into each filter box: 80 for the name and 20 for the
    // document.
    edNome->setMaxLength(80);
    edNome->setMinimumWidth(360);
    edCPFCNPJ = entrada(this, "edCPFCNPJ");
    edCPFCNPJ->setMaxLength(20);
    edCPFCNPJ->setMinimumWidth(200);
    btnFiltrar = botao(this, "btnFiltrar", QStringLiteral("Filtrar"), QStringLiteral("pesquisar"));
    connect(edNome, &QLineEdit::returnPressed, this, &TfrmAcertaFornecedorPI::filtra);
    connect(edCPFCNPJ, &QLineEdit::returnPressed, this, &TfrmAcertaFornecedorPI::filtra);
    connect(btnFiltrar, &QPushButton::clicked, this, &TfrmAcertaFornecedorPI::filtra);

    // With c = 7 px: REF 94 px, CPFCNPJ 136 px, NOME 360 px, CIDADE 185 px.
    const int c = fontMetrics().averageCharWidth();
    grdFOR->setFieldWidths({{QStringLiteral("REF"), 10 * c + 24}, {QStringLiteral("CPFCNPJ"), 18 * c + 10}, {QStringLiteral("NOME"), 50 * c + 10},
                            {QStringLiteral("CIDADE"), 25 * c + 10}});
    // Rows whose REF is empty are marked so suppliers without a reference stand out.
    pintaVazio(QStringLiteral("REF"));

    auto* grupoRef = new QGroupBox(QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES"), this);
    grupoRef->setObjectName(QStringLiteral("GroupBox3"));
    cbRef = new QComboBox(grupoRef);
    cbRef->setObjectName(QStringLiteral("cbRef"));
    // Editable, so a reference can be typed as well as picked; alteraTodas reads the text, not the
    // index.
    cbRef->setEditable(true);
    cbRef->setMinimumContentsLength(10);
    btnAlterarTodas = botao(grupoRef, "btnAlterarTodas", QStringLiteral("Alterar Todas"), QStringLiteral("ok"));
    connect(btnAlterarTodas, &QPushButton::clicked, this, &TfrmAcertaFornecedorPI::alteraTodas);
    auto* lr = new QHBoxLayout(grupoRef);
    lr->setContentsMargins(estilo::kEspaco, estilo::kEspaco, estilo::kEspaco, estilo::kEspaco);
    lr->addWidget(cbRef);
    lr->addWidget(btnAlterarTodas);

    auto* topo = new QVBoxLayout;
    topo->addWidget(Label1);
    auto* filtros = new QHBoxLayout;
    filtros->setSpacing(estilo::kEspaco);
    filtros->addWidget(caixa(this, QStringLiteral(" Nome do Fornecedor "), edNome), 2);
    filtros->addWidget(caixa(this, QStringLiteral(" CPF/CNPJ (só os números) "), edCPFCNPJ), 1);
    filtros->addWidget(btnFiltrar, 0, Qt::AlignBottom);
    topo->addLayout(filtros);
    monta(topo, grupoRef, QStringLiteral("Altere a Coluna Data de Acordo com a Refêrencia que\nDeseja que o Fornecedor seja Exportada para o SAGRES."));
}

void TfrmAcertaFornecedorPI::showEvent(QShowEvent* e)
{
    JanelaAcerto::showEvent(e);
    // There is no once-only flag, so every show that is not spontaneous rereads the references and
    // reopens the suppliers.
    if (e->spontaneous()) return;
    // The references of the working year as the database holds it now.
    const QStringList refs = reparos::referencias(reparos::exercicio(dm->Conexao));
    cbRef->clear();
    cbRef->addItems(refs);
    // Index -1 leaves the box empty, so Alterar Todas warns until a reference is chosen or typed.
    cbRef->setCurrentIndex(-1);
    // The grid's drop-down uses the same list, so single edits and Alterar Todas offer the same
    // references.
    grdFOR->setPickList(QStringLiteral("REF"), refs);
    reparos::abreFornecedores(cdsFOR);
    grdFOR->setFocus();
}

void TfrmAcertaFornecedorPI::filtra()
{
    // Both boxes are passed as typed, so the name and the document narrow the list together.
    reparos::filtraFornecedores(cdsFOR, edNome->text(), edCPFCNPJ->text());
}

void TfrmAcertaFornecedorPI::alteraTodas()
{
    // Trimming makes a text of only blanks count as empty and raise the warning.
    const QString ref = cbRef->currentText().trimmed();
    if (ref.isEmpty()) {
        msg::warning(QStringLiteral("Atenção"), QStringLiteral("Referência Inválida!"));
        cbRef->setFocus();
        return;
    }
    try {
        // A value the dataset refuses is reported as an input error instead of leaving the slot as
        // an exception.
        reparos::preencheTodas(cdsFOR, QStringLiteral("REF"), ref);
    } catch (const DataSetError& err) {
        dataset::reportInputError(err);
    }
    // Repaints so the new references and the empty-reference marking show at once.
    grdFOR->viewport()->update();
}

}  // namespace registros::ui
