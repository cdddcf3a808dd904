#pragma once
// The base of the register windows (political agents, ordering officers and managers, the
// responsible technician): one record at a time edited in a record area bound to a register
// dataset of the data module, beside a read-only list of every record.
//
// The base holds the buttons "&Inserir", "&Alterar", "&Excluir", "&Ok", "&Cancelar",
// "&Voltar" and the picture buttons first, prior, next and last, the list grid with its
// status (".: N Registros encontrados."), the list search, the browse and edit states, the
// navigation, the Enter/Down/Up moves between entries and the hidden help button. A window
// gives its register dataset, list query and help topic (Definicao), lays out its entries
// (bound through campos()) with the parts the base made, and says which entry "&Inserir"
// focuses, what "&Ok" checks and what "&Excluir" does:
//
//   class TFrmExemplo : public JanelaCadastro {
//   public:
//       explicit TFrmExemplo(QWidget* pai)
//           : JanelaCadastro({&dm->cdsEXEMPLO, kSqlLista, true, kTopico}, pai)
//       {
//           edNome = new QLineEdit(this);
//           campos()->liga(edNome, "NOME");
//           QVBoxLayout* corpo = estilo::montaJanela(this, windowTitle(), "agente", barraStatus());
//           corpo->addWidget(edNome);
//           corpo->addWidget(painelPesquisa());
//           corpo->addWidget(grdLista, 1);
//           corpo->addWidget(barraBotoes());
//       }
//   protected:
//       QWidget* primeiroCampo() const override { return edNome; }
//       bool confere() override { return exigePreenchidos({{edNome, "Nome"}}); }
//       void exclui() override { if (cadastro().temRegistro()) excluiRegistro(); }
//   };
//
// A window with the tabs " Cadastro " and " Visualizar " takes its layout from montaComAbas
// and puts its entries into the " Cadastro " tab it returns. Unbound entries join the
// Enter/Down/Up moves through moveComTeclas; entradaDeixada hears of an entry left (a code
// looked up when the user leaves it); buttons usable only while editing take the tag 55.
//
// The window starts in browse state with its list open and the record area showing the list's
// current record; whenever the list moves outside editing (a click, a key, a search, the
// list opened again after a delete) the record area follows it (empty when nothing is listed), and after a save or a cancel
// the list goes to the record shown. A change the database refused stays where it is until
// "&Cancelar". "&Ok" checks
// that every date entry holds a date or nothing, then the window's checks, then saves through
// the save protocol (registers/Gravacao.h) and returns to browse state, also when the database
// refused the change, which then stays pending ("&Cancelar" stays at hand to drop it). Closing
// the window (any way but Esc while editing) closes the register dataset and the list.

#include "base/ui/JanelaModal.h"
#include "registers/Cadastro.h"

#include <QList>
#include <QPair>
#include <QString>

class DataSetGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;

namespace registros::ui {

class VinculoCampos;

// A button of the register windows and their look-ups, with its name, text and icon (DMImg);
// it does not press itself on Enter.
QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& icone);
// A picture button: only its picture, the text as its tip.
QPushButton* figura(QWidget* pai, const char* nome, const QString& dica, const QString& icone);
// An entry of a record area, with its name.
QLineEdit* entrada(QWidget* pai, const char* nome);
// The label of an entry (its buddy: Alt and the underlined letter go to the entry).
QLabel* rotulo(QWidget* pai, const QString& texto, QWidget* campo);
// A warning under the entries: bold red text.
QLabel* aviso(QWidget* pai, const char* nome, const QString& texto);

// An entry "&Ok" requires, with the label its message names.
struct CampoExigido {
    QWidget* entrada;
    QString rotulo;
};

class JanelaCadastro : public app::ui::JanelaModal {
    Q_OBJECT
public:
    struct Definicao {
        ClientDataSet* registro = nullptr;  // the data module's register dataset
        QString sqlLista;                   // the list query
        bool navegacaoOrdenada = true;      // first and last order the list by CODIGO
        QString topicoAjuda;                // "::/IDH_Topic40.htm"
    };

    ~JanelaCadastro() override;

    Cadastro& cadastro() { return m_cadastro; }
    ClientDataSet& cdsLista() { return m_cadastro.lista(); }
    VinculoCampos* campos() const { return m_campos; }
    // Edit state ("&Inserir" or "&Alterar" until "&Ok" or "&Cancelar").
    bool emEdicao() const { return m_edicao; }

    QPushButton* btnInserir;
    QPushButton* btnAlterar;
    QPushButton* btnExcluir;
    QPushButton* btnOk;
    QPushButton* btnCancelar;
    QPushButton* btnVoltar;
    QPushButton* btnPrimeiro;
    QPushButton* btnAnterior;
    QPushButton* btnProximo;
    QPushButton* btnUltimo;
    QPushButton* btnAjuda;  // hidden: the accounting system's help topic

    DataSetGrid* grdLista;  // cdsLista; a double click shows its record
    // The list search: "&Código" or "&Descrição" (chosen at start), the text, "Pesquisar".
    QGroupBox* rgPesquisa;
    QRadioButton* rbCodigo;
    QRadioButton* rbDescricao;
    QLineEdit* edPesquisa;
    QPushButton* btnPesquisar;
    QLabel* lblStatus;  // ".: N Registros encontrados."

protected:
    JanelaCadastro(const Definicao& definicao, QWidget* parent);

    // ---- what a window gives -----------------------------------------------------------
    // The entry "&Inserir" and "&Alterar" focus.
    virtual QWidget* primeiroCampo() const = 0;
    // "&Ok"'s checks before the save: false stops it (the check told the user and put the
    // focus on the entry).
    virtual bool confere() { return true; }
    // "&Excluir".
    virtual void exclui() = 0;
    // Brings the record area into view (a window with tabs shows its " Cadastro " tab).
    virtual void mostraCadastro();
    // The user left an entry of the record area while editing (with a key or a click
    // elsewhere in the window; not the window losing the focus to a message or a look-up).
    virtual void entradaDeixada(QWidget* entrada) {}

    // ---- what a window lays out --------------------------------------------------------
    // The six buttons and the four picture buttons in one row.
    QWidget* barraBotoes();
    // The list search group.
    QWidget* painelPesquisa();
    // The status bar, for the bottom of the window.
    QStatusBar* barraStatus();
    // The widths of the list's columns, by field, kept at every opening of the list.
    void defineLargurasLista(const QList<QPair<QString, int>>& larguras);

    // The window with tabs: the band with its title, the tabs " Cadastro " (the record area,
    // left for the window to fill) and " Visualizar " (the list search and the list), the
    // buttons and the status bar. Make it before the entries, which go into `cadastro`.
    struct Abas {
        QTabWidget* pgc;
        QWidget* cadastro;
        QWidget* visualizar;
    };
    Abas montaComAbas(const QString& titulo, const QString& icone, const QString& nomeAbas);

    // An entry of the record area that is not bound to a field (bound ones need nothing):
    // Enter, Down and Up move from it too.
    void moveComTeclas(QWidget* entrada) { m_outrasEntradas.append(entrada); }

    // ---- what a window's handlers use --------------------------------------------------
    // The first entry empty after trimming: Campo "<rotulo>" de Preenchimento Obrigatório,
    // the focus on it, false.
    bool exigePreenchidos(const QList<CampoExigido>& exigidos);
    // The same for fields, through the entries bound to them.
    bool exigePreenchidos(const QList<CampoRequerido>& requeridos);
    // Deletes the record shown through the save protocol, opens the list again and returns
    // to browse state. True when it was deleted.
    bool excluiRegistro();
    void ModoConsulta();
    void ModoEdicao();

    // The buttons' handlers.
    void btnInserirClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void btnOkClick();
    void btnCancelarClick();
    void btnPesquisarClick();
    void navega(void (Cadastro::*passo)());

    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

public:
    void done(int r) override;

private:
    void FormShow();
    void grdListaDblClick();
    void listaAberta();
    // The list moved: the record area shows its current record.
    void listaMovida();
    // The list goes to the record shown (or, with none shown, the record area to the list's).
    void listaNoRegistro();

    Definicao m_def;
    Cadastro m_cadastro;
    VinculoCampos* m_campos;
    QWidget* m_barraBotoes = nullptr;
    QWidget* m_pesquisa = nullptr;
    QStatusBar* m_status = nullptr;
    Abas m_abas{};
    QList<QWidget*> m_outrasEntradas;
    bool m_edicao = false;
    bool m_navegando = false;  // a navigation button moves the list and opens the record itself
};

}  // namespace registros::ui
