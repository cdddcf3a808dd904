/*
 * Builds and runs the main window: a banner with the exit button, the side bar of groups, a work
 * area for child windows, three pop-up menus and a five-panel status bar. Each command looks up
 * its window by name in the window registry. The window opens either as a frameless, maximised MDI
 * child, replacing the one in front, or as a modal dialog. While ExecucaoLonga reports a long run,
 * opening windows, closing and the side bar are all blocked. The global pointer lets the long-run
 * notice reach the live window. The first show reads the installation's data and runs the initial
 * corrections.
 */
#include "app/ui/FrmPrincipalPE2016.h"

#include "base/AppException.h"
#include "base/Argumentos.h"
#include "app/CorrecoesIniciais.h"
#include "errors/Erros.h"
#include "base/Funcoes.h"
#include "base/Globais.h"
#include "app/Principal.h"
#include "base/Tdm.h"
#include "app/ui/BarraGrupos.h"
#include "base/ui/DMImg.h"
#include "base/ui/Estilo.h"
#include "base/ui/FrmFundo.h"
#include "base/ui/RegistroJanelas.h"
#include "platform/messages/Mensagens.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace app::ui;

// Assigned at the end of the constructor. The destructor clears it only if it still points to the
// window being destroyed.
TFrmPrincipalPE2016* FrmPrincipalPE2016 = nullptr;

namespace {

// Shown when a name has no entry in the window registry.
const QString kIndisponivel = QStringLiteral("Esta janela ainda não está disponível nesta versão.");

QString estiloMenus()
{
    // %1 and %2 take the text and highlight colours from estilo.
    return QStringLiteral(R"(
QMenu { background: #ffffff; border: 1px solid #b3bcc7; padding: 5px 0; }
QMenu::item { padding: 7px 28px 7px 10px; color: %1; background: transparent; }
QMenu::item:selected { background: #dfeaf5; color: %2; }
QMenu::item:disabled { color: #9aa5b1; }
QMenu::icon { padding-left: 10px; }
QMenu::separator { height: 1px; background: #dde3e9; margin: 5px 12px; }
)")
        .arg(estilo::cor::kTexto.name(), estilo::cor::kDestaque.name());
}

// A panel of the status bar: its text centred, cut with "…" when it does not fit (the whole
// text stays in text() and the tooltip), and a line that parts it from its neighbour.
class PainelStatus : public QLabel {
public:
    // linhaADireita puts the separator line on the right edge, otherwise on the left. corte picks
    // where overlong text is cut.
    PainelStatus(bool linhaADireita, Qt::TextElideMode corte, QWidget* pai)
        : QLabel(pai), m_linhaADireita(linhaADireita), m_corte(corte)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(estilo::cor::kBorda);
        const int x = m_linhaADireita ? width() - 1 : 0;
        // The separator runs from 3 px below the top to 4 px above the bottom.
        p.drawLine(x, 3, x, height() - 4);
        p.setPen(palette().color(QPalette::WindowText));
        const QRect area = rect().adjusted(kFolga, 0, -kFolga, 0);
        // This replaces QLabel's own painting, so the label's text appears only through this
        // elided copy in the label's alignment.
        p.drawText(area, int(alignment()), fontMetrics().elidedText(text(), m_corte, area.width()));
    }

public:
    // The gap on each side of the text; the text area is the width minus 12.
    static constexpr int kFolga = 6;

private:
    bool m_linhaADireita;
    Qt::TextElideMode m_corte;
};

}  // namespace

namespace app::ui {

// ---- AreaTrabalho --------------------------------------------------------------------------

AreaTrabalho::AreaTrabalho(QWidget* parent) : QMdiArea(parent)
{
    setObjectName(QStringLiteral("mdiArea"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void AreaTrabalho::defineInstalacao(const QString& entidade, const QString& ano)
{
    m_entidade = entidade;
    m_ano = ano;
    // Repaints the card, which adds the entity block only when the entity name is not empty.
    viewport()->update();
}

void AreaTrabalho::paintEvent(QPaintEvent*)
{
    // QMdiArea draws on its viewport, so the painter targets the viewport, not the area itself.
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = viewport()->rect();
    QLinearGradient fundo(r.topLeft(), r.bottomRight());
    fundo.setColorAt(0, QColor(0xF7, 0xF9, 0xFB));
    fundo.setColorAt(1, QColor(0xE3, 0xEA, 0xF1));
    p.fillRect(r, fundo);

    // A card with the program's name and the installation it works on.
    const int largura = qMin(560, r.width() - 48);
    // When the card would be narrower than 200 px (a viewport under 248 px wide), only the
    // gradient is drawn.
    if (largura < 200) return;
    QFont titulo = font();
    titulo.setPointSizeF(font().pointSizeF() + 9);
    titulo.setBold(true);
    QFont subtitulo = font();
    subtitulo.setPointSizeF(font().pointSizeF() + 1.5);
    QFont destaque = font();
    destaque.setPointSizeF(font().pointSizeF() + 2);
    destaque.setBold(true);
    // The card is 200 px tall without an entity and 262 px with one. It is centred horizontally
    // and raised 20 px above the vertical middle.
    const int altura = m_entidade.isEmpty() ? 200 : 262;
    const QRect cartao(r.center().x() - largura / 2, r.center().y() - altura / 2 - 20, largura, altura);
    QPainterPath contorno;
    contorno.addRoundedRect(QRectF(cartao).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    p.setPen(QColor(0xD3, 0xDA, 0xE2));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 235));
    p.drawPath(contorno);
    p.save();
    // Clipped to the rounded outline, so the 6 px top band follows the card's corners.
    p.setClipPath(contorno);
    p.fillRect(QRect(cartao.left(), cartao.top(), cartao.width(), 6), estilo::cor::kDestaque);
    p.restore();

    const int icone = 64;
    p.drawPixmap(QRect(cartao.center().x() - icone / 2, cartao.top() + 28, icone, icone),
                 DMImg::pixmap(QStringLiteral("logo"), icone, devicePixelRatioF()));
    // The logo sits 28 px below the card's top, and the text starts 14 px below the 64 px logo.
    int y = cartao.top() + 28 + icone + 14;
    p.setFont(titulo);
    p.setPen(estilo::cor::kDestaque);
    const int alturaTitulo = QFontMetrics(titulo).height();
    p.drawText(QRect(cartao.left(), y, cartao.width(), alturaTitulo), Qt::AlignCenter, QStringLiteral("TCE-PE"));
    y += alturaTitulo + 2;
    p.setFont(subtitulo);
    p.setPen(estilo::cor::kTextoSuave);
    const int alturaSub = QFontMetrics(subtitulo).height();
    p.drawText(QRect(cartao.left() + 16, y, cartao.width() - 32, alturaSub), Qt::AlignCenter,
               QStringLiteral("Prestação de contas municipal ao Tribunal de Contas"));
    y += alturaSub + 18;
    if (!m_entidade.isEmpty()) {
        p.setPen(QColor(0xE3, 0xE8, 0xEE));
        // The divider is drawn 8 px above the entity's line, between the subtitle and the entity
        // block.
        p.drawLine(cartao.left() + 40, y - 8, cartao.right() - 40, y - 8);
        p.setFont(destaque);
        p.setPen(estilo::cor::kTexto);
        const int alturaDestaque = QFontMetrics(destaque).height();
        p.drawText(QRect(cartao.left() + 16, y, cartao.width() - 32, alturaDestaque), Qt::AlignCenter,
                   QFontMetrics(destaque).elidedText(m_entidade, Qt::ElideRight, cartao.width() - 32));
        y += alturaDestaque + 2;
        p.setFont(subtitulo);
        p.setPen(estilo::cor::kTextoSuave);
        p.drawText(QRect(cartao.left(), y, cartao.width(), alturaSub), Qt::AlignCenter,
                   QStringLiteral("Exercício ") + m_ano);
    }
    p.setFont(font());
    p.setPen(estilo::cor::kTextoSuave);
    // The hint is pinned 34 px above the card's bottom whatever y has reached, so it keeps its
    // place with or without the entity block.
    p.drawText(QRect(cartao.left(), cartao.bottom() - 34, cartao.width(), 22), Qt::AlignCenter,
               QStringLiteral("Escolha uma opção na barra à esquerda."));
}

}  // namespace app::ui

// ---- TFrmPrincipalPE2016 -------------------------------------------------------------------

TFrmPrincipalPE2016::TFrmPrincipalPE2016(QWidget* parent) : QMainWindow(parent)
{
    // The window registry is filled before any handler can call abreJanela, which looks windows up
    // by name.
    estilo::aplica();
    RegistraJanelasDoPrograma();
    // The notice goes through the global pointer. It does nothing before the constructor assigns
    // it or after the destructor clears it.
    ExecucaoLonga::defineAviso([] {
        if (FrmPrincipalPE2016) FrmPrincipalPE2016->atualizaExecucao();
    });
    setObjectName(QStringLiteral("FrmPrincipalPE2016"));
    setWindowTitle(QStringLiteral("Tribunal de Contas do Estado de Pernambuco"));
    setWindowIcon(DMImg::icon(QStringLiteral("logo")));

    auto* central = new QWidget(this);
    auto* vertical = new QVBoxLayout(central);
    vertical->setContentsMargins(0, 0, 0, 0);
    vertical->setSpacing(0);
    vertical->addWidget(montaBanner());
    auto* horizontal = new QHBoxLayout;
    horizontal->setContentsMargins(0, 0, 0, 0);
    horizontal->setSpacing(0);
    // montaBarraLateral assigns barraGrupos, which must exist before it is added to the layout.
    montaBarraLateral();
    horizontal->addWidget(barraGrupos);
    mdiArea = new AreaTrabalho(central);
    horizontal->addWidget(mdiArea, 1);
    vertical->addLayout(horizontal, 1);
    // Keeps the exit button's tooltip in step with whether a child window is in front.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this] { atualizaDicaSair(); });
    setCentralWidget(central);
    montaMenus();
    montaStatus();

    resize(1200, 760);
    // FormCreate writes Panels[2] and Panels[3], so it runs only after montaStatus has built them.
    FrmPrincipalPE2016 = this;
    FormCreate();
}

TFrmPrincipalPE2016::~TFrmPrincipalPE2016()
{
    if (FrmPrincipalPE2016 == this) FrmPrincipalPE2016 = nullptr;
}

QWidget* TFrmPrincipalPE2016::montaBanner()
{
    QWidget* banner = estilo::cabecalho(QStringLiteral("Tribunal de Contas do Estado de Pernambuco"), QStringLiteral("logo"),
                                        QStringLiteral("SAGRES · Relatórios · Cadastros do Módulo MIROV"), this);
    banner->setObjectName(QStringLiteral("cabecalho"));
    m_areaSair = new QWidget(banner);
    auto* ls = new QHBoxLayout(m_areaSair);
    ls->setContentsMargins(0, 0, 0, 0);
    spSair = new QToolButton(m_areaSair);
    spSair->setObjectName(QStringLiteral("spSair"));
    spSair->setText(QStringLiteral("Sair"));
    spSair->setIcon(DMImg::icon(QStringLiteral("sair")));
    spSair->setIconSize(QSize(22, 22));
    spSair->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    spSair->setCursor(Qt::PointingHandCursor);
    spSair->setToolTip(QStringLiteral("Sair do programa"));
    spSair->setStyleSheet(QStringLiteral(
        "QToolButton#spSair { color: #1f2a37; font-weight: bold; background: #ffffff; border: 1px solid #163f5c;"
        " border-radius: 6px; padding: 5px 16px 5px 10px; }"
        "QToolButton#spSair:hover { background: #fff4e3; border-color: #e8951c; }"
        "QToolButton#spSair:pressed { background: #ffe4bd; }"
        "QToolButton#spSair:disabled { color: #9aa5b1; background: #e4e9ee; }"));
    ls->addWidget(spSair);
    connect(spSair, &QToolButton::clicked, this, &TFrmPrincipalPE2016::spSairClick);
    // The exit area is placed at the banner's right only if the banner's layout is a QHBoxLayout;
    // otherwise it stays an unplaced child.
    if (auto* l = qobject_cast<QHBoxLayout*>(banner->layout())) l->addWidget(m_areaSair, 0, Qt::AlignVCenter);
    return banner;
}

void TFrmPrincipalPE2016::montaBarraLateral()
{
    barraGrupos = new BarraGrupos(this);
    barraGrupos->setFixedWidth(252);
    // The first group added starts open, as adicionaGrupo checks index 0.
    const int sagres = barraGrupos->adicionaGrupo(QStringLiteral("S A G R E S"), QStringLiteral("logo"));
    // The leading and trailing blanks in captions are stripped on screen by the bar's own text
    // trimming.
    spGerar = barraGrupos->adicionaBotao(sagres, QStringLiteral(" Gerar Arquivos          "), QStringLiteral("gerar"),
                                         QStringLiteral("Gerar Arquivos para o SAGRES"));
    const int relacionamentos = barraGrupos->adicionaGrupo(QStringLiteral("Relacionamentos"), QStringLiteral("relacionamentos"));
    spTabelasSAGRES = barraGrupos->adicionaBotao(relacionamentos, QStringLiteral("Relacionamentos SAGRES"),
                                                 QStringLiteral("relacionamentos"));
    const int cadastros = barraGrupos->adicionaGrupo(QStringLiteral("Cadastros"), QStringLiteral("cadastros"));
    spAgentes = barraGrupos->adicionaBotao(cadastros, QStringLiteral("Agentes Políticos"), QStringLiteral("agente"));
    spUnidadeOrc = barraGrupos->adicionaBotao(cadastros, QStringLiteral("Gestores por Unidade"), QStringLiteral("gestor"));
    spOrdenadores = barraGrupos->adicionaBotao(cadastros, QStringLiteral("Ordenadores por Unidade"), QStringLiteral("ordenador"));
    SpeedButton1 = barraGrupos->adicionaBotao(cadastros, QStringLiteral("Técnico Resp. Envio"), QStringLiteral("tecnico"));
    const int utilitarios = barraGrupos->adicionaGrupo(QStringLiteral("Utilitários"), QStringLiteral("utilitarios"));
    spXML = barraGrupos->adicionaBotao(utilitarios, QStringLiteral(" Utilitários SAGRES"), QStringLiteral("configurar"));
    const int outros = barraGrupos->adicionaGrupo(QStringLiteral("Outros"), QStringLiteral("relatorios"));
    spAnexo = barraGrupos->adicionaBotao(outros, QStringLiteral(" Relatórios                  "), QStringLiteral("imprimir"),
                                         QStringLiteral("Impressão dos Anexos"));

    // The help button is built at the foot of the bar but stays hidden.
    BitHelp = new BotaoLateral(barraGrupos);
    BitHelp->setText(QStringLiteral("Arquivo de Help"));
    BitHelp->setIcon(DMImg::icon(QStringLiteral("ajuda")));
    BitHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    barraGrupos->adicionaRodape(BitHelp);
    BitHelp->setVisible(false);

    spGerar->setObjectName(QStringLiteral("spGerar"));
    spTabelasSAGRES->setObjectName(QStringLiteral("spTabelasSAGRES"));
    spAgentes->setObjectName(QStringLiteral("spAgentes"));
    spUnidadeOrc->setObjectName(QStringLiteral("spUnidadeOrc"));
    spOrdenadores->setObjectName(QStringLiteral("spOrdenadores"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    spXML->setObjectName(QStringLiteral("spXML"));
    spAnexo->setObjectName(QStringLiteral("spAnexo"));
    BitHelp->setObjectName(QStringLiteral("BitHelp"));

    connect(spGerar, &QToolButton::clicked, this, &TFrmPrincipalPE2016::spGerarClick);
    connect(spTabelasSAGRES, &QToolButton::clicked, this, &TFrmPrincipalPE2016::spTabelasSAGRESClick);
    connect(spAgentes, &QToolButton::clicked, this, &TFrmPrincipalPE2016::spAgentesClick);
    connect(spUnidadeOrc, &QToolButton::clicked, this, &TFrmPrincipalPE2016::spUnidadeOrcClick);
    connect(spOrdenadores, &QToolButton::clicked, this, &TFrmPrincipalPE2016::spOrdenadoresClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmPrincipalPE2016::SpeedButton1Click);
    connect(spXML, &QToolButton::clicked, this, &TFrmPrincipalPE2016::spXMLClick);
    connect(spAnexo, &QToolButton::clicked, this, &TFrmPrincipalPE2016::spAnexoClick);
    connect(BitHelp, &QToolButton::clicked, this, &TFrmPrincipalPE2016::BitHelpClick);
}

void TFrmPrincipalPE2016::montaMenus()
{
    using T = TFrmPrincipalPE2016;
    // One line per entry, in order; an entry without an action is a separator.
    struct Entrada {
        // Pointers to members let one table say which menu each entry goes into and which action
        // field it fills.
        QMenu* T::*menu;
        QAction* T::*acao;
        const char* nome;
        const char16_t* texto;
        const char* icone;
        void (T::*clique)();
        // An entry marked false is added to its menu but hidden.
        bool visivel = true;
    };
    // Separators carry only the menu and the visibility flag; their null action is what marks
    // them.
    const auto separador = [](QMenu* T::*menu, bool visivel = true) {
        return Entrada{menu, nullptr, nullptr, nullptr, nullptr, nullptr, visivel};
    };
    const Entrada entradas[] = {
        {&T::popRelacionameto, &T::EntidadesQORNparaUnidadeJurisdicionadadoSagres1,
         "EntidadesQORNparaUnidadeJurisdicionadadoSagres1", u"Entidades QORN para Unidade Jurisdicionada do Sagres", "entidade",
         &T::EntidadesQORNparaUnidadeJurisdicionadadoSagres1Click},
        separador(&T::popRelacionameto),
        {&T::popRelacionameto, &T::RelacionamentodosVinculosdeAplicao1, "RelacionamentodosVinculosdeAplicao1",
         u"Relacionamento dos Vinculos de Aplicação", "relacionamentos", &T::RelacionamentodosVinculosdeAplicao1Click},
        separador(&T::popRelacionameto),
        {&T::popRelacionameto, &T::RelacionamentodasReceitasdeDeduo2, "RelacionamentodasReceitasdeDeduo2",
         u"Relacionamento das Receitas de Dedução", "relacionamentos", &T::RelacionamentodasReceitasdeDeduo2Click},
        separador(&T::popRelacionameto),
        {&T::popRelacionameto, &T::RelacionamentodasReceitasExtra1, "RelacionamentodasReceitasExtra1",
         u"Relacionamento das Receitas Extra", "relacionamentos", &T::RelacionamentodasReceitasExtra1Click},
        {&T::popRelacionameto, &T::RelacionamentodasDespesasExtra1, "RelacionamentodasDespesasExtra1",
         u"Relacionamento das Despesas Extra", "relacionamentos", &T::RelacionamentodasDespesasExtra1Click},

        {&T::popUtil, &T::AcertarRefernciadeEnviodoFornecedor1, "AcertarRefernciadeEnviodoFornecedor1",
         u"Acertar Referência de Envio do Fornecedor", "calendario", &T::AcertarRefernciadeEnviodoFornecedor1Click},
        separador(&T::popUtil),
        {&T::popUtil, &T::AcertarEnviodasContasCorrentes1, "AcertarEnviodasContasCorrentes1",
         u"Acertar Referência de Envio das Contas Correntes", "calendario", &T::AcertarEnviodasContasCorrentes1Click},
        separador(&T::popUtil),
        {&T::popUtil, &T::AcertaCadastrosDuplicadorFornecedores1, "AcertaCadastrosDuplicadorFornecedores1",
         u"Acerta Cadastros Duplicador  (Fornecedores)", "duplicados", &T::AcertaCadastrosDuplicadorFornecedores1Click},
        separador(&T::popUtil, false),
        {&T::popUtil, &T::AcertaInformaesGeraisparaImportao1, "AcertaInformaesGeraisparaImportao1",
         u"Acertar Informações Gerais para Exportação", "configurar", &T::AcertaInformaesGeraisparaImportao1Click},
        separador(&T::popUtil),
        {&T::popUtil, &T::RelatrioparaLocalizarUnidadesOramentriascomEntidadesDiferentes2,
         "RelatrioparaLocalizarUnidadesOramentriascomEntidadesDiferentes2",
         u"Relatório para Localizar Unidades Orçamentárias com Entidades Diferentes", "visualizar",
         &T::RelatrioparaLocalizarUnidadesOramentriascomEntidadesDiferentes2Click},
        separador(&T::popUtil, false),
        {&T::popUtil, &T::ColetordoSAGRES1, "ColetordoSAGRES1", u"Caminho do Editor de Texto (Bloco de Notas)", "editor-texto",
         &T::ColetordoSAGRES1Click},

        {&T::popAnexos, &T::ANEXOS1, "ANEXOS1", u"Imprimir Relatórios [Anexos]", "imprimir", &T::ANEXOS1Click},
        {&T::popAnexos, &T::REGIONAIS1, "REGIONAIS1", u"Imprimir Relatórios [Regionais]", "imprimir", &T::REGIONAIS1Click},
        separador(&T::popAnexos),
        {&T::popAnexos, &T::LC1011, "LC1011", u"Impressão de Relatórios da LC 101", "relatorios", &T::LC1011Click},
        separador(&T::popAnexos),
        {&T::popAnexos, &T::PLANILHA1, "PLANILHA1", u"Gerar Planilha Excel para Tribunal de Contas", "planilha",
         &T::PLANILHA1Click},
        separador(&T::popAnexos, false),
        {&T::popAnexos, &T::LAYOUTCOP43201, "LAYOUTCOP43201", u"LAYOUT COP [ 4.320 ]", "lei", &T::LAYOUTCOP43201Click, false},
    };

    // The three menus are created before the table is walked, because every entry dereferences its
    // menu member.
    for (auto [membro, nome] : {std::pair{&T::popRelacionameto, "popRelacionameto"}, std::pair{&T::popUtil, "popUtil"},
                                std::pair{&T::popAnexos, "popAnexos"}}) {
        auto* m = new QMenu(this);
        m->setObjectName(QString::fromLatin1(nome));
        m->setStyleSheet(estiloMenus());
        this->*membro = m;
    }
    for (const Entrada& e : entradas) {
        QMenu* m = this->*e.menu;
        // addSeparator also returns an action, so the visibility below applies to separators too.
        QAction* a = e.acao ? m->addAction(DMImg::icon(QString::fromLatin1(e.icone)), QString::fromUtf16(e.texto))
                            : m->addSeparator();
        a->setVisible(e.visivel);
        // Separators get no name, no connection and no member field.
        if (!e.acao) continue;
        a->setObjectName(QString::fromLatin1(e.nome));
        // triggered is connected to a member function that takes no arguments, so its checked flag
        // is dropped.
        connect(a, &QAction::triggered, this, e.clique);
        this->*e.acao = a;
    }
}

void TFrmPrincipalPE2016::montaStatus()
{
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("StatusBar1"));
    barra->setSizeGripEnabled(false);
    barra->setStyleSheet(QStringLiteral("QStatusBar { background: #e8ecf0; border-top: 1px solid #c3cbd4; }"
                                        "QStatusBar::item { border: none; }"));
    // Pixel widths of panels 0 to 4; for panel 1 the value is only a minimum.
    const int larguras[5] = {70, 300, 130, 130, 200};
    // Panel 4's tip is empty, so it gets no tooltip.
    const char* dicas[5] = {"Exercício", "Entidade", "Parâmetro do programa", "Versão do programa", ""};
    for (int i = 0; i < 5; ++i) {
        // The entity's name takes what the others leave (300 at least), so that it shows
        // whole; a name longer still loses its middle, and the tooltip has it whole.
        auto* l = new PainelStatus(i < 4, i == 1 ? Qt::ElideMiddle : Qt::ElideRight, barra);
        l->setObjectName(QStringLiteral("Panel%1").arg(i));
        l->setAlignment(Qt::AlignCenter);
        if (i == 1) {
            l->setMinimumWidth(larguras[i]);
            l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        } else {
            l->setFixedWidth(larguras[i]);
        }
        l->setTextFormat(Qt::PlainText);
        if (*dicas[i]) l->setToolTip(QString::fromUtf8(dicas[i]));
        // Tall enough for one line of text plus 8 px.
        l->setMinimumHeight(l->fontMetrics().height() + 8);
        if (i == 4) {
            QPalette cor = l->palette();
            cor.setColor(QPalette::WindowText, estilo::cor::kTextoSuave);
            l->setPalette(cor);
        }
        Panels[i] = l;
        // Panels 0 to 3 go left to right, with panel 1 taking the stretch. Panel 4 is added as
        // permanent, at the far right.
        if (i < 4) barra->addWidget(l, i == 1 ? 1 : 0);
        else barra->addPermanentWidget(l);
    }
    Panels[4]->setText(app::TextoCredito());
}

QString TFrmPrincipalPE2016::painel(int i) const
{
    // i must be 0 to 4, one of the panels montaStatus built.
    return Panels.at(static_cast<std::size_t>(i))->text();
}

// ---- Creation and first show -----------------------------------------------------------------

void TFrmPrincipalPE2016::FormCreate()
{
    setWindowTitle(app::TituloPrincipal(QCoreApplication::applicationDirPath()));
    // Panel 2 shows the first program argument. When that is empty, its tooltip falls back to the
    // panel's label.
    Panels[2]->setText(app::argumento(1));
    Panels[2]->setToolTip(app::argumento(1).isEmpty() ? QStringLiteral("Parâmetro do programa") : app::argumento(1));
    Panels[3]->setText(QStringLiteral("Versão : ") + app::VersaoExecutavel());
    DefineFormatoData();
    PreencheMeses();
}

void TFrmPrincipalPE2016::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // FormShow runs only on the first show; later shows, such as restoring the window, do nothing.
    if (m_mostrada) return;
    m_mostrada = true;
    FormShow();
}

void TFrmPrincipalPE2016::FormShow()
{
    if (!dm) return;  // a window without a data module (tests of the frame) has nothing to read
    try {
        dm->Conexao.ensureAttached();
        const app::DadosEmpresa empresa = app::LeDadosEmpresa(dm->Conexao);
        // Only type "2" sets EntidadeTipo2; any other type leaves it as it was.
        if (empresa.tipo == u"2") EntidadeTipo2 = true;
        Panels[0]->setText(empresa.ano);
        Panels[1]->setText(empresa.nome);
        Panels[1]->setToolTip(empresa.nome);
        mdiArea->defineInstalacao(empresa.nome, empresa.ano);
        // The corrections run after the panels and the card are filled, so the installation still
        // shows if they fail.
        app::CorrecoesIniciais(dm->Conexao).executa();
    } catch (...) {
        // Any failure, a failed attach included, is reported through the exception handler and the
        // window stays open.
        app::AppException(this, std::current_exception());
    }
}

// ---- Opening windows -------------------------------------------------------------------------

QMdiSubWindow* TFrmPrincipalPE2016::filhaAtiva() const
{
    // The active child comes first. With none active, it takes the last in stacking order, which
    // is the topmost.
    if (QMdiSubWindow* atual = mdiArea->currentSubWindow()) return atual;
    const QList<QMdiSubWindow*> filhas = mdiArea->subWindowList(QMdiArea::StackingOrder);
    return filhas.isEmpty() ? nullptr : filhas.constLast();
}

bool TFrmPrincipalPE2016::abreJanela(const QString& nome)
{
    // During a long run nothing opens and the caller gets false.
    if (ExecucaoLonga::ativa()) return false;
    const std::optional<JanelaRegistrada> janela = janelaRegistrada(nome);
    if (!janela) {
        msg::show(QStringLiteral("Atenção"), kIndisponivel, msg::Icon::Information);
        return false;
    }
    // MDI children go into the work area. Every other kind opens as a modal dialog and returns
    // true once the dialog is done.
    if (janela->abertura == Abertura::FilhaMdi) return abreFilhaMdi(*janela);
    abreModal(*janela);
    return true;
}

bool TFrmPrincipalPE2016::abreFilhaMdi(const JanelaRegistrada& janela)
{
    if (QMdiSubWindow* aberta = filhaAtiva(); aberta && aberta->isVisible()) {
        if (!aberta->close()) return false;  // it refused (a run of its own going on)
    }
    // Made without a parent; addSubWindow reparents it into the new frame.
    QWidget* w = janela.cria(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Repaints are off while the child is added and maximised. The guard turns them back on at
    // every exit, an exception included.
    setUpdatesEnabled(false);
    const auto retoma = qScopeGuard([this] { setUpdatesEnabled(true); });
    QMdiSubWindow* sub = mdiArea->addSubWindow(w, Qt::FramelessWindowHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Both the frame and the child are filtered, so eventFilter sees a close from either side.
    sub->installEventFilter(this);
    w->installEventFilter(this);
    sub->showMaximized();
    w->setFocus();
    // When a frame is destroyed, the tooltip is recomputed on the next loop turn, once the area no
    // longer lists the frame.
    connect(sub, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { atualizaDicaSair(); }); });
    atualizaDicaSair();
    return true;
}

void TFrmPrincipalPE2016::abreModal(const JanelaRegistrada& janela)
{
    std::unique_ptr<QWidget> w(janela.cria(this));
    auto* dialogo = qobject_cast<QDialog*>(w.get());
    // A registered window that is not a QDialog throws; the unique_ptr deletes it on the way out.
    if (!dialogo) throw app::Erro(QStringLiteral("A janela \"%1\" não pode ser aberta como janela modal.").arg(w->objectName()));
    // Fundo windows run through ExibeFundo and other modal kinds through exec. Either way the
    // window is deleted when this returns.
    if (janela.abertura == Abertura::Fundo) ExibeFundo(dialogo);
    else dialogo->exec();
}

bool TFrmPrincipalPE2016::eventFilter(QObject* o, QEvent* e)
{
    // Only Close events are handled here; everything else goes to the base filter.
    if (e->type() != QEvent::Close) return QMainWindow::eventFilter(o, e);
    // A child in a long run stays open.
    if (ExecucaoLonga::ativa()) {
        // Ignoring the event and consuming it keeps the child open during a long run.
        e->ignore();
        return true;
    }
    static constexpr char kFechando[] = "mirovFechando";
    if (auto* sub = qobject_cast<QMdiSubWindow*>(o)) {
        // The frame closes its window first (which may refuse); let that close through.
        sub->setProperty(kFechando, true);
        // The flag is cleared on the next loop turn, so it marks only the child closes that happen
        // inside the frame's own close.
        QTimer::singleShot(0, sub, [sub] { sub->setProperty(kFechando, false); });
        return false;
    }
    auto* w = qobject_cast<QWidget*>(o);
    auto* sub = w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
    // The child's close goes through when the frame is already closing it, or when the child is
    // not inside a frame.
    if (!sub || sub->property(kFechando).toBool()) return false;
    // A child that closes itself: its frame in the work area closes it (and itself) instead,
    // so no empty frame is left behind.
    e->ignore();
    // Queued so this event returns first. The frame's close then closes the child again, this time
    // with the flag set, and the close goes through.
    QTimer::singleShot(0, sub, [sub] { sub->close(); });
    return true;
}

void TFrmPrincipalPE2016::atualizaExecucao()
{
    const bool livre = !ExecucaoLonga::ativa();
    // The side bar and the exit area are disabled for the length of a long run and enabled again
    // when it ends.
    barraGrupos->setEnabled(livre);
    m_areaSair->setEnabled(livre);
}

void TFrmPrincipalPE2016::atualizaDicaSair()
{
    QMdiSubWindow* aberta = filhaAtiva();
    spSair->setToolTip(aberta && aberta->isVisible() ? QStringLiteral("Fechar a janela aberta") : QStringLiteral("Sair do programa"));
}

void TFrmPrincipalPE2016::abrePopup(QMenu* menu, QToolButton* botao)
{
    // Under the button, a little in from its left edge.
    menu->popup(botao->mapToGlobal(QPoint(botao->x() + 5, botao->height())));
}

// ---- Keyboard and closing --------------------------------------------------------------------

void TFrmPrincipalPE2016::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        QWidget* foco = focusWidget();
        // Escape closes the main window only when focus is outside the work area. Inside a child,
        // the key goes on to the base handling.
        if (!foco || !mdiArea->isAncestorOf(foco)) {
            close();
            return;
        }
    }
    QMainWindow::keyPressEvent(e);
}

void TFrmPrincipalPE2016::closeEvent(QCloseEvent* e)
{
    // Closing the program is refused while a long run is active.
    if (ExecucaoLonga::ativa()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

// ---- Handlers --------------------------------------------------------------------------------

void TFrmPrincipalPE2016::spGerarClick()
{
    abreJanela(QStringLiteral("TfrmGeraArquivoTXT"));
}

void TFrmPrincipalPE2016::spTabelasSAGRESClick()
{
    abrePopup(popRelacionameto, spTabelasSAGRES);
}

void TFrmPrincipalPE2016::spAgentesClick()
{
    abreJanela(QStringLiteral("TFrmAgPolitico"));
}

void TFrmPrincipalPE2016::spUnidadeOrcClick()
{
    // The early return keeps VerificaGestores from running during a long run, when abreJanela
    // would refuse to open the window anyway.
    if (ExecucaoLonga::ativa()) return;
    // Without a data module the check is skipped, but the window is still asked to open.
    if (dm) app::CorrecoesIniciais(dm->Conexao).VerificaGestores();
    abreJanela(QStringLiteral("TFrmAgPoliticoGestorUnidade"));
}

void TFrmPrincipalPE2016::spOrdenadoresClick()
{
    abreJanela(QStringLiteral("TFrmAgPoliticoOrdenador"));
}

void TFrmPrincipalPE2016::SpeedButton1Click()
{
    abreJanela(QStringLiteral("TFrmTecnicoResponsavel"));
}

void TFrmPrincipalPE2016::spXMLClick()
{
    abrePopup(popUtil, spXML);
}

void TFrmPrincipalPE2016::spAnexoClick()
{
    abrePopup(popAnexos, spAnexo);
}

void TFrmPrincipalPE2016::spSairClick()
{
    if (QMdiSubWindow* aberta = filhaAtiva(); aberta && aberta->isVisible()) {
        aberta->close();  // frees itself; the program goes on
        return;
    }
    close();  // the main window closing ends the program
}

void TFrmPrincipalPE2016::BitHelpClick()
{
    funcoes::AbreAjuda(QStringLiteral("::/IDH_Topic30.htm"));
}

void TFrmPrincipalPE2016::EntidadesQORNparaUnidadeJurisdicionadadoSagres1Click()
{
    abreJanela(QStringLiteral("TFSagreEntidade"));
}

void TFrmPrincipalPE2016::RelacionamentodosVinculosdeAplicao1Click()
{
    abreJanela(QStringLiteral("TFrmRelacionarFonte"));
}

void TFrmPrincipalPE2016::RelacionamentodasReceitasdeDeduo2Click()
{
    abreJanela(QStringLiteral("TFM9.Deducao"));
}

void TFrmPrincipalPE2016::RelacionamentodasReceitasExtra1Click()
{
    abreJanela(QStringLiteral("TFM9.ReceitaExtra"));
}

void TFrmPrincipalPE2016::RelacionamentodasDespesasExtra1Click()
{
    abreJanela(QStringLiteral("TFM9.DespesaExtra"));
}

void TFrmPrincipalPE2016::AcertarRefernciadeEnviodoFornecedor1Click()
{
    abreJanela(QStringLiteral("TfrmAcertaFornecedorPI"));
}

void TFrmPrincipalPE2016::AcertarEnviodasContasCorrentes1Click()
{
    abreJanela(QStringLiteral("TfrmContaCorrentePI"));
}

void TFrmPrincipalPE2016::AcertaCadastrosDuplicadorFornecedores1Click()
{
    // Runs directly with the program's folder instead of through the window registry and
    // abreJanela.
    app::AcertaCadastrosDuplicados(QCoreApplication::applicationDirPath());
}

void TFrmPrincipalPE2016::AcertaInformaesGeraisparaImportao1Click()
{
    abreJanela(QStringLiteral("TfrmAcerto"));
}

void TFrmPrincipalPE2016::RelatrioparaLocalizarUnidadesOramentriascomEntidadesDiferentes2Click()
{
    abreJanela(QStringLiteral("TfrmRelUnidade"));
}

void TFrmPrincipalPE2016::ColetordoSAGRES1Click()
{
    abreJanela(QStringLiteral("TfrmCaminhoNotas"));
}

void TFrmPrincipalPE2016::ANEXOS1Click()
{
    abreJanela(QStringLiteral("TfrmPE_ANEXOS"));
}

void TFrmPrincipalPE2016::REGIONAIS1Click()
{
    abreJanela(QStringLiteral("TfrmPE_REGIONAIS"));
}

void TFrmPrincipalPE2016::LC1011Click()
{
    abreJanela(QStringLiteral("TfrmPE_LC101"));
}

void TFrmPrincipalPE2016::PLANILHA1Click()
{
    abreJanela(QStringLiteral("TFrmPlanilhaExecel"));
}

void TFrmPrincipalPE2016::LAYOUTCOP43201Click()
{
    abreJanela(QStringLiteral("TfrmCOP"));
}

void TFrmPrincipalPE2016::CdigodoEnteTransferidor1Click()
{
    abreJanela(QStringLiteral("TFrmEnte"));
}

void TFrmPrincipalPE2016::ConfigurarElencoContabilparaasContasCaixa1Click()
{
    abreJanela(QStringLiteral("TFrmParamCaixa"));
}

void TFrmPrincipalPE2016::RelacionamentodaFontedeRecurso1Click()
{
    abreJanela(QStringLiteral("TFFonte"));
}

void TFrmPrincipalPE2016::AcertarEnviodoElencoContbil1Click()
{
    abreJanela(QStringLiteral("TfrmContaContabilPI"));
}
