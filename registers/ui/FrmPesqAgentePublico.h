#pragma once
// "Pesquisa de Agentes Políticos": the look-up of the political agents the officers' and
// managers' registers open from their agent picker. Its rows: CODIGO ("COD"), CPF, NOME and
// the kind's text (TIPO).

#include "registers/ui/JanelaPesquisa.h"

namespace registros::ui {

class TFrmPesqAgentePublico : public JanelaPesquisa {
    Q_OBJECT
public:
    explicit TFrmPesqAgentePublico(fb::Database& db, QWidget* parent = nullptr);

protected:
    funcoes::SqlCondition consulta(porunidade::OpcaoPesquisa opcao, const QString& texto) override;
};

}  // namespace registros::ui
