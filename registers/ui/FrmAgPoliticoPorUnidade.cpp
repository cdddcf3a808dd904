#include "registers/ui/FrmAgPoliticoPorUnidade.h"

#include "base/Tdm.h"
#include "base/TrataErrosBanco.h"
#include "base/ui/Estilo.h"
#include "base/ui/FrmFundo.h"
#include "base/ui/FuncoesUi.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/messages/Mensagens.h"
#include "base/ui/CampoData.h"
#include "registers/ui/FrmPesqAgentePublico.h"
#include "registers/ui/FrmPesqUnidadeOrc.h"
#include "registers/ui/LimiteDigitacao.h"
#include "registers/ui/VinculoCampos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

// Set by the twins' constructors and reset by their destructors, so each is null while no window
// of that kind exists.
registros::ui::TFrmAgPoliticoOrdenador* FrmAgPoliticoOrdenador = nullptr;
registros::ui::TFrmAgPoliticoGestorUnidade* FrmAgPoliticoGestorUnidade = nullptr;

namespace registros::ui {

namespace estilo = app::ui::estilo;

namespace {

// Field names shared by the bindings, by poe and by the list columns; renaming one means changing
// it in all three places.
const QString kCodigoAg = QStringLiteral("CODIGO_AG");
const QString kCpf = QStringLiteral("CPF");
const QString kNome = QStringLiteral("NOME");
const QString kUnidade = QStringLiteral("UNIDADE");
const QString kNomeUnidade = QStringLiteral("NOME_UNIDADE");

// What the record shows of the agent and of the unit: never typed.
QLineEdit* mostrador(QWidget* pai, const char* nome)
{
    // Read-only and out of the tab chain, so the value only arrives through poe after a code
    // search or a look-up.
    QLineEdit* e = entrada(pai, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

}  // namespace

// m_gemeo keeps a reference, so the Gemeo given here must outlive the window.
TFrmAgPoliticoPorUnidade::TFrmAgPoliticoPorUnidade(const porunidade::Gemeo& gemeo, ClientDataSet* registro, const QString& icone,
                                                   QWidget* parent)
    : JanelaCadastro({registro, porunidade::sqlLista(gemeo), false, gemeo.topicoAjuda}, parent), m_gemeo(gemeo)
{
    setWindowTitle(gemeo.tituloJanela);

    // ---- the record area
    edCodigoAg = entrada(this, "edCodigoAg");
    btnPesqAgente = figura(this, "btnPesqAgente", QStringLiteral("Pesquisar Agente Político"), QStringLiteral("pesquisar"));
    edCPF = mostrador(this, "edCPF");
    edNome = mostrador(this, "edNome");
    edUnidade = entrada(this, "edUnidade");
    btnPesqUnidade = figura(this, "btnPesqUnidade", QStringLiteral("Pesquisar Unidade Orçamentária"), QStringLiteral("pesquisar"));
    edNomeUnidade = mostrador(this, "edNomeUnidade");
    edDtIni = new CampoData(this);
    edDtIni->setObjectName(QStringLiteral("edDtIni"));
    edDtFim = new CampoData(this);
    edDtFim->setObjectName(QStringLiteral("edDtFim"));
    btnTodasUnidades = botao(this, "btnTodasUnidades", gemeo.botaoTodas, QStringLiteral("cadastros"));
    // The look-ups and the all-units button work on the record being edited.
    for (QPushButton* b : {btnPesqAgente, btnPesqUnidade, btnTodasUnidades}) b->setProperty(funcoes::kTag, 55);
    for (QPushButton* b : {btnPesqAgente, btnPesqUnidade}) b->setFocusPolicy(Qt::NoFocus);

    VinculoCampos* c = campos();
    c->liga(edCodigoAg, kCodigoAg);
    c->liga(edCPF, kCpf, CpfNaForma);  // the agent's CPF in the one form of the agents' register
    c->liga(edNome, kNome);
    c->liga(edUnidade, kUnidade);
    c->liga(edNomeUnidade, kNomeUnidade);
    c->liga(edDtIni, QStringLiteral("DTINI"));
    c->liga(edDtFim, QStringLiteral("DTFIM"));
    // Caps what can be typed in the unit code; buscaUnidade then finds the unit by that prefix.
    edUnidade->setValidator(new LimiteDigitacao(edUnidade, porunidade::kDigitacaoUnidade));
    // Tab runs agent code, unit, start date, end date, all-units button; the loop links each
    // widget to the next, so five widgets give four setTabOrder calls.
    QWidget* ordem[] = {edCodigoAg, edUnidade, edDtIni, edDtFim, btnTodasUnidades};
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    // Widths are measured in 'M' advances: six for each code and eleven for the CPF.
    const int largura = fontMetrics().horizontalAdvance(u'M');
    edCodigoAg->setFixedWidth(largura * 6);
    edUnidade->setFixedWidth(largura * 6);
    edCPF->setFixedWidth(largura * 11);

    lblAviso = aviso(this, "lblAviso", gemeo.aviso);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(estilo::kEspaco);
    g->setVerticalSpacing(estilo::kEspaco);
    g->addWidget(rotulo(this, QStringLiteral("Selecione o Agente Político:"), edCodigoAg), 0, 0, Qt::AlignRight);
    g->addWidget(edCodigoAg, 0, 1);
    g->addWidget(btnPesqAgente, 0, 2);
    auto* agente = new QHBoxLayout;
    agente->setSpacing(estilo::kEspaco);
    agente->addWidget(edCPF);
    agente->addWidget(edNome, 1);
    g->addLayout(agente, 0, 3);
    g->addWidget(rotulo(this, QStringLiteral("Selecione a Unidade Orçamentária:"), edUnidade), 1, 0, Qt::AlignRight);
    g->addWidget(edUnidade, 1, 1);
    g->addWidget(btnPesqUnidade, 1, 2);
    g->addWidget(edNomeUnidade, 1, 3);
    g->addWidget(rotulo(this, QStringLiteral("Data Início:"), edDtIni), 2, 0, Qt::AlignRight);
    auto* datas = new QHBoxLayout;
    datas->setSpacing(estilo::kEspaco);
    datas->addWidget(edDtIni);
    datas->addSpacing(estilo::kMargem);
    datas->addWidget(rotulo(this, QStringLiteral("Data Final:"), edDtFim));
    datas->addWidget(edDtFim);
    datas->addStretch(1);
    g->addLayout(datas, 2, 1, 1, 3);
    g->setColumnStretch(3, 1);

    // ---- the list
    lblLista = new QLabel(gemeo.rotuloLista, this);
    lblLista->setObjectName(QStringLiteral("lblLista"));
    QFont fl = lblLista->font();
    fl.setBold(true);
    lblLista->setFont(fl);
    btnExcluirTodos = botao(this, "btnExcluirTodos", QStringLiteral("&Excluir Todos"), QStringLiteral("excluir"));
    estilo::marcaPerigo(btnExcluirTodos);
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(lblLista, 1, Qt::AlignBottom);
    titulo->addWidget(btnExcluirTodos);
    // CODIGO_AG is kept but hidden, and two columns are both captioned "COD" (the row's code and
    // the unit's code); NOME_UNIDADE is captioned "UNIDADE".
    cdsLista().setFields({FieldDef::integer(QStringLiteral("CODIGO")).withCaption(QStringLiteral("COD")),
                          FieldDef::integer(kCodigoAg).asHidden(),
                          FieldDef::string(kCpf, 15),
                          FieldDef::string(kNome, 60),
                          FieldDef::string(kUnidade, 10).withCaption(QStringLiteral("COD")),
                          FieldDef::string(kNomeUnidade, 80).withCaption(QStringLiteral("UNIDADE")),
                          FieldDef::date(QStringLiteral("DTINI")),
                          FieldDef::date(QStringLiteral("DTFIM"))});
    // CODIGO_AG has no width here because it is hidden.
    defineLargurasLista({{QStringLiteral("CODIGO"), 50},
                         {kCpf, 115},
                         {kNome, 270},
                         {kUnidade, 60},
                         {kNomeUnidade, 270},
                         {QStringLiteral("DTINI"), 85},
                         {QStringLiteral("DTFIM"), 85}});
    // The agent's CPF in the one form of the agents' register.
    grdLista->setFieldDisplay(kCpf, CpfNaForma);

    connect(btnPesqAgente, &QPushButton::clicked, this, &TFrmAgPoliticoPorUnidade::btnPesqAgenteClick);
    connect(btnPesqUnidade, &QPushButton::clicked, this, &TFrmAgPoliticoPorUnidade::btnPesqUnidadeClick);
    connect(btnTodasUnidades, &QPushButton::clicked, this, &TFrmAgPoliticoPorUnidade::btnTodasUnidadesClick);
    connect(btnExcluirTodos, &QPushButton::clicked, this, &TFrmAgPoliticoPorUnidade::btnExcluirTodosClick);

    // The add order sets the layout from top to bottom: record grid, warning line with the
    // all-units button at its foot, a gap, the list title, the list (stretch 1 takes the spare
    // height), and the button bar.
    QVBoxLayout* corpo = estilo::montaJanela(this, gemeo.tituloPainel, icone, barraStatus());
    auto* linhaAviso = new QHBoxLayout;
    linhaAviso->addWidget(lblAviso, 1);
    linhaAviso->addWidget(btnTodasUnidades, 0, Qt::AlignBottom);
    corpo->addLayout(g);
    corpo->addLayout(linhaAviso);
    corpo->addSpacing(estilo::kEspaco);
    corpo->addLayout(titulo);
    corpo->addWidget(grdLista, 1);
    corpo->addWidget(barraBotoes());

    resize(1000, 600);
}

TFrmAgPoliticoPorUnidade::~TFrmAgPoliticoPorUnidade() = default;

QWidget* TFrmAgPoliticoPorUnidade::primeiroCampo() const
{
    return edCodigoAg;
}

// Only the two codes are required here; the dates are not checked by this method.
bool TFrmAgPoliticoPorUnidade::confere()
{
    // A row without agent would never be listed, and one without unit stops the generation.
    return exigePreenchidos(QList<CampoExigido>{{edCodigoAg, porunidade::kRotuloAgente}, {edUnidade, porunidade::kRotuloUnidade}});
}

// With no record loaded, nothing happens.
void TFrmAgPoliticoPorUnidade::exclui()
{
    // No question: the record shown is deleted and saved at once.
    if (cadastro().temRegistro()) excluiRegistro();
}

void TFrmAgPoliticoPorUnidade::poe(const QList<QPair<QString, fb::Value>>& valores)
{
    ClientDataSet& r = cadastro().registro();
    // Outside edit mode the values are dropped without notice, so a look-up choice made while
    // browsing changes nothing.
    if (!r.isEditing()) return;
    for (const auto& [campo, valor] : valores) r.setValue(campo, valor);
    // The fields are set on the dataset first, then shown, which is why clearing CODIGO_AG also
    // empties the CPF and name entries.
    campos()->mostra();
}

// ---- the code entries ------------------------------------------------------------------------

void TFrmAgPoliticoPorUnidade::entradaDeixada(QWidget* entrada)
{
    // Only the two code entries start a search; leaving any other entry does nothing here.
    if (entrada == edCodigoAg)
        buscaAgente();
    else if (entrada == edUnidade)
        buscaUnidade();
}

void TFrmAgPoliticoPorUnidade::buscaAgente()
{
    const QString texto = edCodigoAg->text().trimmed();
    // Text is trimmed first, so "  12 " searches "12"; if the entry is empty, or the record is not
    // being edited, the record keeps the agent it had.
    if (texto.isEmpty() || !cadastro().registro().isEditing()) return;
    // A short read transaction, committed before any message box, so none stays open while the
    // warning waits.
    fb::Transaction tr = dm->Conexao.startTransaction();
    const std::optional<porunidade::Agente> a = porunidade::agentePorCodigo(tr, texto);
    tr.commit();
    if (a) {
        // Code, CPF and name are written together from the row found, so the typed text is
        // replaced by the stored code.
        poe({{kCodigoAg, a->codigo}, {kCpf, a->cpf}, {kNome, a->nome}});
        return;
    }
    // On a miss, all three are cleared so the record cannot pair a code with another agent's name;
    // confere then refuses Ok until an agent is given.
    poe({{kCodigoAg, {}}, {kCpf, {}}, {kNome, {}}});
    app::caixaAtencao(porunidade::kAgenteNaoEncontrado);
}

void TFrmAgPoliticoPorUnidade::buscaUnidade()
{
    const QString texto = edUnidade->text().trimmed();
    if (texto.isEmpty() || !cadastro().registro().isEditing()) return;
    fb::Transaction tr = dm->Conexao.startTransaction();
    // The unit found from the typed prefix supplies its full code (codlo), which replaces what was
    // typed.
    const std::optional<porunidade::Unidade> u = porunidade::unidadePorPrefixo(tr, texto);
    tr.commit();
    if (u) {
        poe({{kUnidade, u->codlo}, {kNomeUnidade, u->nome}});
        return;
    }
    // As with the agent, a miss clears the code and the name together before warning.
    poe({{kUnidade, {}}, {kNomeUnidade, {}}});
    app::caixaAtencao(porunidade::kUnidadeNaoEncontrada);
}

// ---- the look-ups ----------------------------------------------------------------------------

void TFrmAgPoliticoPorUnidade::btnPesqAgenteClick()
{
    // Opens on the shared connection and is shown modally over the backdrop by ExibeFundo.
    TFrmPesqAgentePublico p(dm->Conexao, this);
    // Anything but a row chosen clears the agent the record had.
    const bool escolheu = app::ui::ExibeFundo(&p) == ModalResult::Ok && p.temEscolha();
    // Returns the chosen row's value, or a null Value when nothing was chosen, so cancelling
    // writes nulls into all three fields.
    const auto valor = [&](const QString& campo) { return escolheu ? p.cdsPesquisa.value(campo) : fb::Value(); };
    // The look-up's CODIGO column goes into the record's CODIGO_AG.
    poe({{kCodigoAg, valor(QStringLiteral("CODIGO"))}, {kCpf, valor(kCpf)}, {kNome, valor(kNome)}});
    edCodigoAg->setFocus();
}

void TFrmAgPoliticoPorUnidade::btnPesqUnidadeClick()
{
    TFrmPesqUnidadeOrc p(dm->Conexao, this);
    const bool escolheu = app::ui::ExibeFundo(&p) == ModalResult::Ok && p.temEscolha();
    const auto valor = [&](const QString& campo) { return escolheu ? p.cdsPesquisa.value(campo) : fb::Value(); };
    // The unit look-up's CODLO goes into UNIDADE and its NOME into NOME_UNIDADE.
    poe({{kUnidade, valor(QStringLiteral("CODLO"))}, {kNomeUnidade, valor(kNome)}});
    edUnidade->setFocus();
}

// ---- every unit, and every row --------------------------------------------------------------

void TFrmAgPoliticoPorUnidade::btnTodasUnidadesClick()
{
    // Checks run in order: agent typed, start date filled, dates consistent, then the
    // confirmation; any failure returns with nothing written. The test reads the entry's text, not
    // the record's value.
    if (edCodigoAg->text().trimmed().isEmpty()) {
        app::caixaAtencao(porunidade::kSelecioneAgente);
        return;
    }
    if (edDtIni->vazia()) {
        app::caixaAtencao(porunidade::kDataInicialVazia);
        return;
    }
    if (!campos()->confereDatas()) return;
    // Only Yes goes on; any other answer returns.
    if (msg::show(QStringLiteral("TCE-PE"), m_gemeo.perguntaTodas, msg::Icon::Question, msg::Buttons::YesNo) != ModalResult::Yes) return;

    // The budget units, with the working year as the client record holds it now.
    QList<QHash<QString, fb::Value>> unidades;
    {
        // dm->cdsAux is shared: it is closed before being reconfigured and closed again after use.
        // The rows are copied into unidades first, because closing discards them.
        ClientDataSet& aux = dm->cdsAux;
        fb::Transaction tr = dm->Conexao.startTransaction();
        // The start of the working year is read in the same transaction as the unit query.
        const funcoes::SqlCondition q = porunidade::sqlUnidades(porunidade::inicioDoExercicio(tr));
        aux.close();
        aux.setCommandText(q.sql);
        aux.setParams(q.params);
        aux.open(tr);
        tr.commit();
        // Field indexes are looked up once; each row then becomes one UNIDADE/NOME_UNIDADE map, so
        // three units give three maps.
        const int codlo = aux.fieldIndex(QStringLiteral("CODLO"));
        const int nome = aux.fieldIndex(kNome);
        for (int i = 0; i < aux.recordCount(); ++i) unidades.append({{kUnidade, aux.valueAt(i, codlo)}, {kNomeUnidade, aux.valueAt(i, nome)}});
        aux.close();
    }
    // No units means a warning and nothing saved.
    if (unidades.isEmpty()) {
        app::caixaAtencao(porunidade::kNenhumaUnidade);
        return;
    }
    // Every unit in one transaction: refused, none is written and the record stays in edit.
    if (!cadastro().salvaParaCada(unidades, {kCodigoAg, kCpf, kNome, QStringLiteral("DTINI"), QStringLiteral("DTFIM")})) return;
    app::caixaAtencao(m_gemeo.sucessoTodas);
    // After success, the edit ends through the same handler as the Ok button.
    btnOkClick();
}

void TFrmAgPoliticoPorUnidade::btnExcluirTodosClick()
{
    if (msg::show(QStringLiteral("TCE-PE"), m_gemeo.perguntaExcluirTodos, msg::Icon::Question, msg::Buttons::YesNo) != ModalResult::Yes)
        return;
    try {
        // If the delete fails, TrataErroBanco reports it and the window is left as it was.
        dm->executa(m_gemeo.sqlExcluirTodos);
    } catch (const fb::Error& e) {
        app::TrataErroBanco(e.message());
        return;
    }
    // The record shown is gone with the rest.
    cadastro().abreRegistro(fb::Value());
    cadastro().reabreLista();
    ModoConsulta();
    app::caixaAtencao(porunidade::kOperacaoRealizada);
}

// ---- the twins -------------------------------------------------------------------------------

TFrmAgPoliticoOrdenador::TFrmAgPoliticoOrdenador(QWidget* parent)
    : TFrmAgPoliticoPorUnidade(porunidade::ordenadores(), &dm->cdsORDENADOR, QStringLiteral("ordenador"), parent)
{
    setObjectName(QStringLiteral("FrmAgPoliticoOrdenador"));
    // Registers the window in its global pointer for as long as it exists.
    FrmAgPoliticoOrdenador = this;
}

TFrmAgPoliticoOrdenador::~TFrmAgPoliticoOrdenador()
{
    // Clears the pointer only if it still points here, so a newer window of the same kind keeps
    // its entry.
    if (FrmAgPoliticoOrdenador == this) FrmAgPoliticoOrdenador = nullptr;
}

TFrmAgPoliticoGestorUnidade::TFrmAgPoliticoGestorUnidade(QWidget* parent)
    : TFrmAgPoliticoPorUnidade(porunidade::gestores(), &dm->cdsGESTOR, QStringLiteral("gestor"), parent)
{
    // Same naming and registration as the orderers' twin, using the managers' pointer.
    setObjectName(QStringLiteral("FrmAgPoliticoGestorUnidade"));
    FrmAgPoliticoGestorUnidade = this;
}

TFrmAgPoliticoGestorUnidade::~TFrmAgPoliticoGestorUnidade()
{
    if (FrmAgPoliticoGestorUnidade == this) FrmAgPoliticoGestorUnidade = nullptr;
}

}  // namespace registros::ui
