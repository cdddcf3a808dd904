#pragma once
// The application-link look-up ("TCE-PE", "  Pesquisa de Vínculos"): the links as a tree
// under their groups; and the bank-account look-up ("Pesquisa de contas"): DESCON searched by
// seven fields, in a grid sorted by a click on a column's title. Both are shown modally and
// end with ModalResult::Ok when a row was chosen.
//
//   TFrmPesquisaVinculo v(dm->Conexao, this);
//   if (v.executa() == ModalResult::Ok) grupo = v.escolhido.VINGRUPO;
//   TFrmpesqconta c(dm->Conexao, this);
//   if (c.executa() == ModalResult::Ok) conta = c.CONTA();

#include "base/ui/JanelaModal.h"
#include "platform/db/Firebird.h"
#include "reports/Pesquisas.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TFrmPesquisaVinculo : public app::ui::JanelaModal {
    Q_OBJECT
public:
    explicit TFrmPesquisaVinculo(fb::Database& db, QWidget* parent = nullptr);

    QTreeWidget* TreeView1;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

    // The link of the current node (Ok); empty codes when a group or nothing is current.
    relatorios::Vinculo escolhido;

    // Builds the tree (as showing the window does).
    void CARREGA();
    // The node chosen: a link gives its codes and names; no node gives the message.
    void PEGA();
    void btnOkClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    fb::Database& m_db;
    bool m_carregado = false;
};

class TFrmpesqconta : public app::ui::JanelaModal {
    Q_OBJECT
public:
    explicit TFrmpesqconta(fb::Database& db, QWidget* parent = nullptr);

    QLineEdit* EDITCONTA;
    QLineEdit* editRECUR;
    QLineEdit* editbanco;
    QListWidget* ENS;
    QLineEdit* edVingrupo;
    QLineEdit* edVinCodigo;
    QPushButton* btnconsultaPre;
    QLabel* LGRUPO;
    QLabel* LCODIGO;
    QLineEdit* edbalco;
    QPushButton* btnprocura;
    QTableWidget* gridpesquisa;
    QPushButton* btnOk;
    QPushButton* btnVoltar;
    QPushButton* btnNovo;

    // The search fields as typed.
    relatorios::FiltroContas filtro() const;
    // "&Procurar": the accounts matching the fields.
    void btnprocuraClick();
    // The account of the current row; empty when none.
    QString CONTA() const;
    void btnOkClick();
    void btnconsultaPreClick();
    // Leaving the group or the link edit: the check, its message and the link look-up.
    void edVingrupoExit();
    void edVinCodigoExit();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostra(const funcoes::SqlCondition& c);
    fb::Database& m_db;
};
