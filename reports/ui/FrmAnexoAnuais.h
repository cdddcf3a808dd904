#pragma once
// The three windows of the year's relations written to a spreadsheet: the commitments
// (TFRMANEXO_ANUAIS), "Relação da Receita" (TFRMANEXO_ANUAIS_II) and "Relação da Despesa"
// (TFRMANEXO_ANUAIS_III), with its grid of withholding marks. Each gathers the period and the
// file; "Gerar Planilha" runs the relation (reports/anuais) and closes the window once the
// workbook is saved. Its bar counts the rows written against their total, which a second
// attachment counts meanwhile (busy until then).
//
//   TFrmAnexoAnuais w(anuais::Relacao::Empenhos, this);
//   w.setProperty("tag", 99);          // as the regional menu opens it
//   w.executa();

#include "base/ui/JanelaModal.h"
#include "platform/planilha/Planilha.h"
#include "reports/anuais/RelacoesAnuais.h"

#include <functional>
#include <memory>

class QButtonGroup;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace registros::ui {
class CampoData;
}

class TFrmAnexoAnuais : public app::ui::JanelaModal {
    Q_OBJECT
public:
    explicit TFrmAnexoAnuais(anuais::Relacao relacao, QWidget* parent = nullptr);

    // The database the run and the marks read (the data module's by default), and the
    // spreadsheet application (the program's own by default): the tests put theirs.
    void defineBanco(fb::Database* db) { m_db = db; }
    void defineAplicacao(std::function<std::unique_ptr<planilha::Aplicacao>()> cria) { m_criaAplicacao = std::move(cria); }
    // How the attachment the progress's total is counted on is made, on the counting thread (a
    // second attachment of the run's database by default): the tests put theirs.
    void defineAnexoContagem(std::function<fb::Database()> anexa) { m_anexaContagem = std::move(anexa); }

    anuais::Relacao relacao() const { return m_relacao; }

    registros::ui::CampoData* EvIni;
    registros::ui::CampoData* EvFim;
    QLineEdit* edCaminho;
    QPushButton* btnAbrir;         // the save dialog
    QPushButton* btnGerar;         // "Gerar Planilha"
    QPushButton* btnFechar;
    QProgressBar* PROGRESS;
    // Commitments only.
    QButtonGroup* rd = nullptr;    // "Orçamentários", "Extra-Orçamentários", "Restos a Pagar", "Todos"
    QLineEdit* editcategoria = nullptr;
    // Expense only: INSS, RPPS, IRRF, ISSQN, FICHA, "Descrição da Ficha".
    QTableWidget* DBGrid1 = nullptr;

    void btnAbrirClick();
    // Checks, runs, saves, tells and closes; a refusal or a failure leaves the window open.
    void geraPlanilha();
    // A click on a mark cell of the grid (row, column 0..3).
    void marcaClicada(int linha, int coluna);
    // The grid read again from the database.
    void abreFichas();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    fb::Database& banco();
    void pintaFichas();
    void gravaCaminho();

    anuais::Relacao m_relacao;
    fb::Database* m_db = nullptr;
    std::function<std::unique_ptr<planilha::Aplicacao>()> m_criaAplicacao;
    std::function<fb::Database()> m_anexaContagem;
    std::vector<anuais::FichaMarcada> m_fichas;
    bool m_caminhoGravado = false;
};

// The three, as the window registry makes them.
QWidget* criaFrmAnexoAnuais(anuais::Relacao relacao, QWidget* parent);
