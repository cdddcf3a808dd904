/*
 * Specialises JanelaPesquisa for budget units: PODER is loaded but hidden, and CODLO and NOME get
 * display captions. m_db keeps the database so that each consulta call can read the working year
 * before building its SQL.
 */
#include "registers/ui/FrmPesqUnidadeOrc.h"

#include "platform/dataset/ui/DataSetGrid.h"

namespace registros::ui {

TFrmPesqUnidadeOrc::TFrmPesqUnidadeOrc(fb::Database& db, QWidget* parent)
    : JanelaPesquisa(db, QStringLiteral("Pesquisa Unidade Orçamentária"), QStringLiteral("cadastros"), parent), m_db(db)
{
    setObjectName(QStringLiteral("FrmPesqUnidadeOrc"));
    cdsPesquisa.setFields({FieldDef::string(QStringLiteral("PODER"), 2).asHidden(),
                           FieldDef::string(QStringLiteral("CODLO"), 10).withCaption(QStringLiteral("UNIDADE")),
                           FieldDef::string(QStringLiteral("NOME"), 80).withCaption(QStringLiteral("DESCRIÇÃO DA UNIDADE"))});
    grdPesquisa->setFieldWidths({{QStringLiteral("CODLO"), 90}});
}

funcoes::SqlCondition TFrmPesqUnidadeOrc::consulta(porunidade::OpcaoPesquisa opcao, const QString& texto)
{
    // The working year as the client record holds it now.
    fb::Transaction tr = m_db.startTransaction();
    const QDate inicio = porunidade::inicioDoExercicio(tr);
    // The working year is read again on every search, and the transaction is committed right after
    // that read so it is not held open while the search runs.
    tr.commit();
    return porunidade::sqlPesquisaUnidades(inicio, opcao, texto);
}

}  // namespace registros::ui
