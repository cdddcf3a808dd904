#pragma once
// The base of the look-ups the register windows open from their picker buttons ("Pesquisa de
// Agentes Políticos", "Pesquisa Unidade Orçamentária"): the options " Opções de Pesquisa: "
// ("&1- Código", "&2- Começa com" chosen at start, "&3- Contém"), the text and "&Pesquisar",
// the grid (nothing listed before the first search; a title click sorts), the picture
// buttons first, prior, next and last, "&OK" (modal result Ok) and "&Voltar" (Cancel), and
// " Registro n de m" in the status bar after every move. A look-up gives its statement for
// the option and the text, and its fields:
//
//   class TFrmPesqExemplo : public JanelaPesquisa {
//       TFrmPesqExemplo(fb::Database& db, QWidget* pai) : JanelaPesquisa(db, "Pesquisa de Exemplos", "agente", pai)
//       { cdsPesquisa.setFields({FieldDef::integer("CODIGO").withCaption("COD"), ...}); }
//       funcoes::SqlCondition consulta(porunidade::OpcaoPesquisa o, const QString& t) override { ... }
//   };
//   TFrmPesqExemplo p(dm->Conexao, this);
//   if (ExibeFundo(&p) == ModalResult::Ok && p.temEscolha()) codigo = p.cdsPesquisa.value("CODIGO");
//
// Enter in the text searches, Enter or a double click on the grid is "&OK", Esc is "&Voltar".

#include "base/Funcoes.h"
#include "base/ui/JanelaModal.h"
#include "platform/dataset/ClientDataSet.h"
#include "registers/UnidadePorPeriodo.h"

class DataSetGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace registros::ui {

class JanelaPesquisa : public app::ui::JanelaModal {
    Q_OBJECT
public:
    ~JanelaPesquisa() override;

    // The rows found; closed until the first search.
    ClientDataSet cdsPesquisa;

    QGroupBox* rgOpcoes;
    QRadioButton* rbCodigo;
    QRadioButton* rbComecaCom;
    QRadioButton* rbContem;
    QLineEdit* edPesquisa;
    QPushButton* btnPesquisar;
    DataSetGrid* grdPesquisa;
    QPushButton* btnPrimeiro;
    QPushButton* btnAnterior;
    QPushButton* btnProximo;
    QPushButton* btnUltimo;
    QPushButton* btnOk;
    QPushButton* btnVoltar;
    QLabel* lblRegistro;  // " Registro n de m"

    porunidade::OpcaoPesquisa opcao() const;
    // The grid shows rows and one of them is current: what "&OK" gives.
    bool temEscolha() const;
    // Runs the search ("&Pesquisar").
    void pesquisa();

protected:
    JanelaPesquisa(fb::Database& db, const QString& titulo, const QString& icone, QWidget* parent);

    // The statement for the option and the text typed.
    virtual funcoes::SqlCondition consulta(porunidade::OpcaoPesquisa opcao, const QString& texto) = 0;

    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void movido();
    void vai(void (ClientDataSet::*passo)());
};

}  // namespace registros::ui
