/*
 * Specialises JanelaPesquisa for political agents. The constructor declares the four columns of
 * cdsPesquisa and fixes widths for three of them. The consulta override returns the SQL from
 * porunidade::sqlPesquisaAgentes for the chosen option and text.
 */
#include "registers/ui/FrmPesqAgentePublico.h"

#include "base/Documentos.h"
#include "platform/dataset/ui/DataSetGrid.h"

namespace registros::ui {

TFrmPesqAgentePublico::TFrmPesqAgentePublico(fb::Database& db, QWidget* parent)
    : JanelaPesquisa(db, QStringLiteral("Pesquisa de Agentes Políticos"), QStringLiteral("agente"), parent)
{
    setObjectName(QStringLiteral("FrmPesqAgentePublico"));
    cdsPesquisa.setFields({FieldDef::integer(QStringLiteral("CODIGO")).withCaption(QStringLiteral("COD")),
                           FieldDef::string(QStringLiteral("CPF"), 15), FieldDef::string(QStringLiteral("NOME"), 60),
                           FieldDef::string(QStringLiteral("TIPO"), 20)});
    // TIPO gets no fixed width here and keeps whatever the grid gives it.
    grdPesquisa->setFieldWidths({{QStringLiteral("CODIGO"), 50}, {QStringLiteral("CPF"), 120}, {QStringLiteral("NOME"), 330}});
    // The CPF as typed into the register, shown in the register's one form.
    grdPesquisa->setFieldDisplay(QStringLiteral("CPF"), funcoes::CpfNaForma);
}

funcoes::SqlCondition TFrmPesqAgentePublico::consulta(porunidade::OpcaoPesquisa opcao, const QString& texto)
{
    return porunidade::sqlPesquisaAgentes(opcao, texto);
}

}  // namespace registros::ui
