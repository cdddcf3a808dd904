#pragma once
// "Pesquisa Unidade Orçamentária": the look-up of the budget units the officers' and
// managers' registers open from their unit picker. Its rows: CODLO ("UNIDADE") and NOME
// ("DESCRIÇÃO DA UNIDADE"), by power (PODER, not shown).

#include "registers/ui/JanelaPesquisa.h"

namespace registros::ui {

class TFrmPesqUnidadeOrc : public JanelaPesquisa {
    Q_OBJECT
public:
    explicit TFrmPesqUnidadeOrc(fb::Database& db, QWidget* parent = nullptr);

protected:
    funcoes::SqlCondition consulta(porunidade::OpcaoPesquisa opcao, const QString& texto) override;

private:
    fb::Database& m_db;
};

}  // namespace registros::ui
