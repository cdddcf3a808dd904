#pragma once
// Entity look-up: the entities of the accounting database, one of which the user picks.
//
//   TFrmPesquisaEmpresa w(dm.Conexao, this);
//   if (ExibeFundo(&w) == ModalResult::Ok)
//       if (auto e = w.escolhida()) { empresa = e->empresa; unidade = e->codaudesp; }

#include "base/LocEmpresa.h"
#include "base/ui/JanelaModal.h"

#include <optional>

class QPushButton;

namespace fb {
class Database;
}

namespace app::ui {

class GradePesquisa;

class TFrmPesquisaEmpresa : public JanelaModal {
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(fb::Database& db, QWidget* parent = nullptr);
    ~TFrmPesquisaEmpresa() override;

    // The entity of the current row (EMPRESA, NOME, CODAUDESP); nothing when the list is
    // empty. Read it when the window ended with Ok.
    std::optional<Empresa> escolhida() const;

    LocEmpresaModel* cdsLocEmpresa;
    GradePesquisa* gridpesquisa;
    QPushButton* btnOk;
    QPushButton* btnVoltar;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void atualizaBotoes();

    fb::Database& m_db;
};

}  // namespace app::ui
