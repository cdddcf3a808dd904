/*
 * Builds the window for the technicians responsible for the sending on top of JanelaCadastro,
 * which receives dm->cdsRESPO, the list SQL, ordered navigation and the help topic. montaComAbas
 * supplies the " Cadastro " and " Visualizar " tabs, the search panel, the status bar and the
 * button bar. The constructor then creates the entries on the record tab, binds each one to its
 * column through campos(), chains the tab order, sets widths from the font and places label and
 * entry pairs on a grid. The three overrides fit into the base's flow: primeiroCampo takes the
 * focus after "&Inserir" or "&Alterar", confere runs before the save on "&Ok", and exclui runs on
 * "&Excluir".
 */
#include "registers/ui/FrmTecnicoResponsavel.h"

#include "base/Tdm.h"
#include "base/ui/Estilo.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/messages/Mensagens.h"
#include "registers/TecnicoResponsavel.h"
#include "base/ui/CampoCpf.h"
#include "registers/ui/VinculoCampos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

// Set by the constructor. The destructor clears it only while it still points at the window being
// destroyed, so the end of an older window never clears a newer one.
registros::ui::TFrmTecnicoResponsavel* FrmTecnicoResponsavel = nullptr;

namespace registros::ui {

namespace estilo = app::ui::estilo;

namespace {

const QString kTitulo = QStringLiteral("Cadastro do Técnico Responsável pelo Envio");

}  // namespace

// The braced initializer follows the order of Definicao's fields: the record dataset, the list
// SQL, ordered navigation (true) and the help topic that btnAjuda opens.
TFrmTecnicoResponsavel::TFrmTecnicoResponsavel(QWidget* parent)
    : JanelaCadastro({&dm->cdsRESPO, tecnicos::kSqlLista, true, tecnicos::kTopicoAjuda}, parent)
{
    setObjectName(QStringLiteral("FrmTecnicoResponsavel"));
    setWindowTitle(kTitulo);
    FrmTecnicoResponsavel = this;

    // This runs before any entry is built because tsCadastro, the parent of every entry below,
    // comes from it. The title gets two leading blanks for the window's header.
    const Abas abas = montaComAbas(QStringLiteral("  ") + kTitulo, QStringLiteral("tecnico"), QStringLiteral("pgcTecnico"));
    pgcTecnico = abas.pgc;
    tsCadastro = abas.cadastro;
    tsVisualizar = abas.visualizar;

    // ---- " Cadastro ": the entries in the order of the entry keys
    edCodigo = entrada(tsCadastro, "edCodigo");
    // CODIGO is never typed here; the entry only shows the code of the current record.
    edCodigo->setReadOnly(true);
    // CampoCpf is the only entry here that checks itself. The base's eventFilter calls its
    // confere() on an exit key and moves the focus on only when the check passes; kCpfInvalido is
    // handed to it.
    edCPF = new CampoCpf(tecnicos::kCpfInvalido, tsCadastro);
    edCPF->setObjectName(QStringLiteral("edCPF"));
    // The column holds the 11 digits, without punctuation.
    edCPF->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,11}")), edCPF));
    edCRC = entrada(tsCadastro, "edCRC");
    cbTipo = new QComboBox(tsCadastro);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    for (const ItemLista& t : tecnicos::tipos()) cbTipo->addItem(t.texto, t.valor);
    // Index -1 leaves the box blank until a record is shown or a type is chosen. Each item keeps
    // the type's value as its item data, beside the text it shows.
    cbTipo->setCurrentIndex(-1);
    edNome = entrada(tsCadastro, "edNome");
    edCNPJ = entrada(tsCadastro, "edCNPJ");
    edRazao = entrada(tsCadastro, "edRazao");
    edDDD = entrada(tsCadastro, "edDDD");
    edFone = entrada(tsCadastro, "edFone");
    edCelular = entrada(tsCadastro, "edCelular");
    edEmail = entrada(tsCadastro, "edEmail");
    edEndereco = entrada(tsCadastro, "edEndereco");
    edNumero = entrada(tsCadastro, "edNumero");
    edComplemento = entrada(tsCadastro, "edComplemento");
    edBairro = entrada(tsCadastro, "edBairro");
    edCEP = entrada(tsCadastro, "edCEP");
    edCidade = entrada(tsCadastro, "edCidade");
    edUF = entrada(tsCadastro, "edUF");
    chkDesativar = new QCheckBox(QStringLiteral("Desativar esse Responsável"), tsCadastro);
    chkDesativar->setObjectName(QStringLiteral("chkDesativar"));

    // Each entry takes at most its column's width.
    VinculoCampos* c = campos();
    // Each entry is bound to its column of dm->cdsRESPO by name. Two names differ from their
    // entries: edCidade writes MUNICIPIO and edUF writes ESTADO.
    c->liga(edCodigo, QStringLiteral("CODIGO"));
    c->liga(edCPF, QStringLiteral("CPF"));
    c->liga(edCRC, QStringLiteral("CRC"));
    c->liga(cbTipo, QStringLiteral("TIPO"));
    c->liga(edNome, QStringLiteral("NOME"));
    c->liga(edCNPJ, QStringLiteral("CNPJ"));
    c->liga(edRazao, QStringLiteral("RAZAO"));
    c->liga(edDDD, QStringLiteral("DDDFONE"));
    c->liga(edFone, QStringLiteral("FONE"));
    c->liga(edCelular, QStringLiteral("CELULAR"));
    c->liga(edEmail, QStringLiteral("EMAIL"));
    c->liga(edEndereco, QStringLiteral("ENDERECO"));
    c->liga(edNumero, QStringLiteral("NUMERO"));
    c->liga(edComplemento, QStringLiteral("COMPLEMENTO"));
    c->liga(edBairro, QStringLiteral("BAIRRO"));
    c->liga(edCEP, QStringLiteral("CEP"));
    c->liga(edCidade, QStringLiteral("MUNICIPIO"));
    c->liga(edUF, QStringLiteral("ESTADO"));
    // The checkbox is bound to ATIVO through the two values tecnicos::kDesativado and
    // tecnicos::kAtivo, not through a boolean column.
    c->liga(chkDesativar, QStringLiteral("ATIVO"), tecnicos::kDesativado, tecnicos::kAtivo);
    QWidget* ordem[] = {edCodigo, edCPF,    edCRC,    cbTipo,        edNome,   edCNPJ, edRazao,   edDDD, edFone,      edCelular,
                        edEmail,  edEndereco, edNumero, edComplemento, edBairro, edCEP,  edCidade, edUF,  chkDesativar};
    // Linking each pair of neighbours from index 1 gives 18 setTabOrder calls for the 19 widgets.
    // A new entry joins the chain only when it is inserted into the array.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    // Widths are multiples of the width of 'M' in the window's font, so they follow the font size.
    // For example, with a 10-pixel 'M' the CPF entry is 100 pixels and the code entry 70. Entries
    // left out here, such as edNome or edEmail, stretch with their columns, and cbTipo gets only a
    // minimum width.
    const int m = fontMetrics().horizontalAdvance(u'M');
    edCodigo->setFixedWidth(m * 7);
    edCPF->setFixedWidth(m * 10);
    edCRC->setFixedWidth(m * 9);
    cbTipo->setMinimumWidth(m * 16);
    edCNPJ->setFixedWidth(m * 12);
    edDDD->setFixedWidth(m * 3);
    edFone->setFixedWidth(m * 8);
    edCelular->setFixedWidth(m * 8);
    edNumero->setFixedWidth(m * 5);
    edCEP->setFixedWidth(m * 8);
    edUF->setFixedWidth(m * 3);

    // Label and entry pairs, several to a line; an entry may span the columns after it.
    auto* g = new QGridLayout;
    // Grid columns alternate between label and entry: even columns hold labels and odd columns
    // hold entries.
    g->setHorizontalSpacing(estilo::kEspaco);
    g->setVerticalSpacing(estilo::kEspaco);
    // Pair `par` uses column par*2 for the right-aligned label and column par*2+1 for the entry.
    // An entry that spans `pares` pairs covers pares*2-1 columns. For example, edNome with 3 pairs
    // has its label in column 0 and the entry over columns 1 to 5. A spanning entry has no
    // alignment, so it fills its span; a single entry is left-aligned at its own width.
    const auto poe = [&](int linha, int par, const QString& texto, QWidget* campo, int pares = 1) {
        g->addWidget(rotulo(tsCadastro, texto, campo), linha, par * 2, Qt::AlignRight);
        g->addWidget(campo, linha, par * 2 + 1, 1, pares * 2 - 1, pares > 1 ? Qt::Alignment() : Qt::AlignLeft);
    };
    poe(0, 0, QStringLiteral("Código:"), edCodigo);
    poe(0, 1, QStringLiteral("CPF:"), edCPF);
    poe(0, 2, QStringLiteral("CRC:"), edCRC);
    poe(1, 0, QStringLiteral("Tipo de Técnico:"), cbTipo);
    poe(2, 0, QStringLiteral("Nome do Responsável:"), edNome, 3);
    poe(3, 0, QStringLiteral("CNPJ:"), edCNPJ);
    poe(3, 1, QStringLiteral("Razão Social da Empresa:"), edRazao, 2);
    poe(4, 0, QStringLiteral("DDD:"), edDDD);
    poe(4, 1, QStringLiteral("Telefone fixo:"), edFone);
    poe(4, 2, QStringLiteral("Celular:"), edCelular);
    poe(5, 0, QStringLiteral("e-mail:"), edEmail, 3);
    poe(6, 0, QStringLiteral("Logradouro:"), edEndereco, 2);
    poe(6, 2, QStringLiteral("Número:"), edNumero);
    poe(7, 0, QStringLiteral("Complemento:"), edComplemento);
    poe(7, 1, QStringLiteral("Bairro:"), edBairro, 2);
    poe(8, 0, QStringLiteral("CEP:"), edCEP);
    poe(8, 1, QStringLiteral("Cidade:"), edCidade);
    poe(8, 2, QStringLiteral("UF:"), edUF);
    // The checkbox has no label. It starts in column 1, under the entries, and spans three
    // columns.
    g->addWidget(chkDesativar, 9, 1, 1, 3);
    // Only the entry columns 1, 3 and 5 stretch, so the labels keep their natural width.
    for (int coluna : {1, 3, 5}) g->setColumnStretch(coluna, 1);

    auto* lc = new QVBoxLayout(tsCadastro);
    lc->setContentsMargins(estilo::kMargem, estilo::kMargem, estilo::kMargem, estilo::kMargem);
    lc->addLayout(g);
    // The trailing stretch keeps the grid at the top of the tab when the window is taller than its
    // content.
    lc->addStretch(1);

    // ---- " Visualizar ": the list
    defineLargurasLista({{QStringLiteral("CODIGO"), 70}, {QStringLiteral("CPF"), 120}, {QStringLiteral("NOME"), 380}});

    resize(960, 560);
}

TFrmTecnicoResponsavel::~TFrmTecnicoResponsavel()
{
    if (FrmTecnicoResponsavel == this) FrmTecnicoResponsavel = nullptr;
}

QWidget* TFrmTecnicoResponsavel::primeiroCampo() const
{
    // After "&Inserir" or "&Alterar" the focus goes to the CPF and skips the read-only code.
    return edCPF;
}

bool TFrmTecnicoResponsavel::confere()
{
    // The base calls this after its date check and before the save. The first empty required field
    // is reported and focused, and the save does not happen.
    return exigePreenchidos(tecnicos::camposRequeridos());
}

void TFrmTecnicoResponsavel::exclui()
{
    // The question comes first, and any answer other than Yes ends here.
    if (msg::show(QStringLiteral("TCE-PE"), tecnicos::kConfirmaExclusao, msg::Icon::Question, msg::Buttons::YesNo) != ModalResult::Yes)
        return;
    // When no record is shown, nothing is deleted, even after a Yes.
    if (!cadastro().temRegistro()) return;
    // excluiRegistro also returns the window to browse state and realigns the list; its result is
    // not needed here.
    excluiRegistro();
}

}  // namespace registros::ui
