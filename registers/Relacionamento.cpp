/*
 * Builds the queries of the three relationship tabs and prepares a grid dataset for them.
 * `configura` declares the fields, key and table written. After that, `abre` or `filtra` replaces
 * the statement and its bound parameters and reopens the dataset. The writers (`escreveEmTodas`,
 * `marcaTodos`, `escreveCodigo`) post into the dataset's change log and save nothing. The status
 * and colour helpers read the current row and a court list index to decide what the window shows.
 */
#include "registers/Relacionamento.h"

#include "registers/Reparos.h"

#include <QStringList>

namespace relacionamento {

namespace {

// `%1` is the expression each part puts in BALCO_TCE. The text ends with a blank so the joins or
// WHERE appended after it stay apart. EMPRESA is always NULL, so the calculated account gets "00".
const QString kDespesaColunas = QStringLiteral(
    "SELECT DESDIS.COD_TCE, DESDIS.FICHA, DESDIS.CODLO, TABUNIDADE.NOME, %1 AS BALCO_TCE, CAST(NULL AS INTEGER) AS EMPRESA, "
    "DESDIS.EXP_TCE FROM DESDIS INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO ");

// The four parts of the expense query; `empresa` is the entity condition placed right after
// the extra-budget one, `comConta` the condition that the first part has a court account.
QString sqlDespesa(const QString& empresa, bool comConta)
{
    QStringList partes;
    // The first part takes the account from the record or its extra record and excludes the two
    // BALCO prefixes the three fixed-account parts cover. With `comConta` it also drops rows where
    // both accounts are NULL.
    partes << kDespesaColunas.arg(QStringLiteral("COALESCE(DESDIS.BALCO_TCE, EXTRA.BALCO_TCE)")) +
                  QStringLiteral("INNER JOIN EXTRA ON EXTRA.EXTRA = DESDIS.FICHA_EXTRA AND EXTRA.EMPRESA = DESDIS.EMPRESA WHERE (DESDIS.EXTRA = 'S')") +
                  empresa + QStringLiteral(" AND (NOT DESDIS.BALCO LIKE '3237%') AND (NOT DESDIS.BALCO LIKE '3211%')") +
                  (comConta ? QStringLiteral(" AND (NOT COALESCE(DESDIS.BALCO_TCE, EXTRA.BALCO_TCE) IS NULL)") : QString());
    partes << QStringLiteral("UNION ") + kDespesaColunas.arg(QStringLiteral("'351120100'")) + QStringLiteral("WHERE (DESDIS.EXTRA = 'S')") + empresa +
                  QStringLiteral(" AND (DESDIS.BALCO LIKE '3237%')");
    partes << QStringLiteral("UNION ") + kDespesaColunas.arg(QStringLiteral("'532200000'")) + QStringLiteral("WHERE (DESDIS.EXTRA = 'S')") + empresa +
                  QStringLiteral(" AND (DESDIS.BALCO LIKE '3211%') and (DESDIS.RPROC = 'S')");
    partes << QStringLiteral("UNION ") + kDespesaColunas.arg(QStringLiteral("'531200000'")) + QStringLiteral("WHERE (DESDIS.EXTRA = 'S')") + empresa +
                  QStringLiteral(" AND (DESDIS.BALCO LIKE '3211%') and (DESDIS.RPROC = 'N')");
    // The parts carry no trailing blanks; the join with ' ' separates them. ORDER BY 5 sorts on
    // BALCO_TCE, the fifth column.
    partes << QStringLiteral("ORDER BY 5");
    return partes.join(u' ');
}

// Two parts joined by UNION, each with the entity condition, so a filtered revenue query has two
// placeholders. The first part prefers the extra record's account over the record's own. The
// second gives a fixed account to BALCO starting with 3237.
QString sqlReceita(const QString& empresa, bool comConta)
{
    return QStringLiteral(
               "SELECT RECDIS.COD_TCE, RECDIS.FICHA, RECDIS.CODRE, RECTAB.NOMRE, COALESCE(EXTRA.BALCO_TCE, RECDIS.BALCO_TCE) AS BALCO_TCE, "
               "CAST(NULL AS INTEGER) AS EMPRESA, RECDIS.EXP_TCE FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE INNER JOIN EXTRA ON "
               "EXTRA.EXTRA = RECDIS.FICHA_EXTRA AND EXTRA.EMPRESA = RECDIS.EMPRESA WHERE (RECDIS.EXTRA='S')") +
           empresa + QStringLiteral(" AND (NOT RECDIS.BALCO LIKE '3237%')") +
           (comConta ? QStringLiteral(" AND (NOT RECDIS.BALCO_TCE IS NULL)") : QString()) +
           QStringLiteral(" UNION SELECT RECDIS.COD_TCE, RECDIS.FICHA, RECDIS.CODRE, RECTAB.NOMRE, '451120100' AS BALCO_TCE, CAST(NULL AS INTEGER) AS "
                          "EMPRESA, RECDIS.EXP_TCE FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE WHERE (RECDIS.EXTRA='S')") +
           empresa + QStringLiteral(" AND (RECDIS.BALCO LIKE '3237%') ORDER BY 5");
}

// The shown CODRE is '9' followed by characters 2 to 12 of D.CODRE, so its first character is
// replaced and it is at most 12 long. For example, "412345678901" becomes "912345678901".
const QString kDeducaoColunas = QStringLiteral(
    "SELECT D.COD_TCE, CAST('9'||SUBSTRING(D.CODRE FROM 2 FOR 11) AS VARCHAR(15)) AS CODRE, D.FICHA, D.CODRE_REF, T.CODRE_ORIGEM, T.NOMRE "
    "FROM RECORC_DEDUCOES D ");

// The entity condition, bound; empty for every entity.
QString condicao(const QString& tabela, int empresa)
{
    // Only the placeholder goes into the text, for example condicao("DESDIS", 2) gives " AND
    // DESDIS.EMPRESA = ? ". The value is bound by `parametrosFiltro`, which uses the same `empresa
    // >= 1` test.
    return empresa >= 1 ? QStringLiteral(" AND %1.EMPRESA = ? ").arg(tabela) : QString();
}

}  // namespace

// The three definitions are built on the first call and shared afterwards; their values follow the
// member order of Definicao.
const Definicao& definicao(Aba aba)
{
    static const Definicao despesa{QStringLiteral("QRDESDIS"),
                                   QStringLiteral("DESDIS"),
                                   QStringLiteral("03"),
                                   QStringLiteral("FICHA DE DESPESA"),
                                   QStringLiteral("   Relacionamento da Despesa Extra"),
                                   QStringLiteral("Relacionamento da Despesa Extra Orçamentária"),
                                   QStringLiteral("Código da Despesa Extra"),
                                   QStringLiteral("::/IDH_Topic110.htm"),
                                   QStringLiteral("NOME"),
                                   QStringLiteral("CODLO")};
    static const Definicao receita{QStringLiteral("QRRECDIS"),
                                   QStringLiteral("RECDIS"),
                                   QStringLiteral("08"),
                                   QStringLiteral("FICHA DE RECEITA"),
                                   QStringLiteral("   Relacionamento da Receita Extra"),
                                   QStringLiteral("Relacionamento da Receita Extra Orçamentária"),
                                   QStringLiteral("Código da Receita Extra"),
                                   QStringLiteral("::/IDH_Topic100.htm"),
                                   QStringLiteral("NOMRE"),
                                   QStringLiteral("CODRE")};
    static const Definicao deducao{QStringLiteral("QRDEDUS"),
                                   QStringLiteral("RECORC_DEDUCOES"),
                                   QStringLiteral("15"),
                                   QStringLiteral("RECEITA DE DEDUÇÃO"),
                                   QStringLiteral("   Relacionamento das Receitas de Deduções"),
                                   QStringLiteral("Relacionamento das Receitas de Dedução"),
                                   QStringLiteral("Códigos das Receitas de Dedução"),
                                   QStringLiteral("::/IDH_Topic90.htm"),
                                   QStringLiteral("NOMRE"),
                                   QStringLiteral("CODRE_REF")};
    switch (aba) {
    case Aba::Despesa: return despesa;
    case Aba::Receita: return receita;
    case Aba::Deducao: return deducao;
    }
    // Reached only for a value outside the enum.
    return despesa;
}

// Opening keeps only rows with a court account and binds nothing, which is why `abre` clears the
// parameters.
QString sqlAbertura(Aba aba)
{
    switch (aba) {
    case Aba::Despesa: return sqlDespesa({}, true);
    case Aba::Receita: return sqlReceita({}, true);
    // Deductions are non-extra revenue records whose reference starts with 9510 and whose revenue
    // is marked valid.
    case Aba::Deducao:
        return kDeducaoColunas + QStringLiteral("INNER JOIN RECDIS R ON R.FICHA = D.FICHA INNER JOIN RECTAB T ON T.CODRE = D.CODRE WHERE "
                                                "(R.EXTRA = 'N') AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND (T.VALIDO = 'S')");
    }
    return {};
}

// Unlike the opening, the filter does not require a court account.
QString sqlFiltro(Aba aba, int empresa)
{
    switch (aba) {
    case Aba::Despesa: return sqlDespesa(condicao(QStringLiteral("DESDIS"), empresa), false);
    case Aba::Receita: return sqlReceita(condicao(QStringLiteral("RECDIS"), empresa), false);
    case Aba::Deducao:
        return kDeducaoColunas + QStringLiteral("INNER JOIN RECDIS ON RECDIS.FICHA = D.FICHA INNER JOIN RECTAB T ON T.CODRE = D.CODRE WHERE (RECDIS.EXTRA = 'N') ") +
               condicao(QStringLiteral("RECDIS"), empresa) +
               QStringLiteral(" AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND (T.VALIDO = 'S')");
    }
    return {};
}

fb::Params parametrosFiltro(Aba aba, int empresa)
{
    if (empresa < 1) return {};
    // The count must match the placeholders `sqlFiltro` produces: one per union part. For example,
    // entity 2 on Despesa binds {2, 2, 2, 2}, and on Deducao {2}.
    const int vezes = aba == Aba::Despesa ? 4 : aba == Aba::Receita ? 2 : 1;
    fb::Params p;
    for (int i = 0; i < vezes; ++i) p << empresa;
    return p;
}

// Deductions return nothing without touching the database. Otherwise the count is read in its own
// transaction, committed afterwards, and no row reads as 0.
std::optional<int> semCodigo(Aba aba, fb::Database& db)
{
    QString sql;
    if (aba == Aba::Receita)
        sql = QStringLiteral("SELECT COUNT(*) AS TOT FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE WHERE RECDIS.EXTRA='S'  AND RECDIS.COD_TCE IS NULL");
    else if (aba == Aba::Despesa)
        sql = QStringLiteral("SELECT COUNT(*)  AS TOT FROM DESDIS INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO=DESDIS.CODLO WHERE  DESDIS.EXTRA='S'  AND DESDIS.COD_TCE IS NULL");
    else
        return std::nullopt;
    fb::Transaction tr = db.startTransaction();
    fb::Cursor c = tr.query(sql);
    const int total = c.next() ? c[0].toInt() : 0;
    c.close();
    tr.commit();
    return total;
}

void configura(Aba aba, ClientDataSet& ds, fb::Database& db)
{
    const Definicao& d = definicao(aba);
    // The dataset is closed before its name, database, table and fields are replaced.
    ds.close();
    ds.setObjectName(d.dataset);
    ds.setDatabase(&db);
    ds.setUpdateTable(d.tabela);
    const auto ro = [](FieldDef f) { return f.asReadOnly(); };
    const FieldDef exporta = FieldDef::string(QStringLiteral("EXP_TCE"), 1).withCaption(QStringLiteral("TCE"));
    const FieldDef balcoemp = FieldDef::string(QStringLiteral("BALCOEMP"), 14).withCaption(QStringLiteral("CONTA")).asCalculated();
    // FICHA is the key of every tab. The deductions also key on CODRE_REF, so each row is
    // identified by the pair.
    const FieldDef ficha = FieldDef::integer(QStringLiteral("FICHA")).asKey().withCaption(QStringLiteral("FICHA")).asReadOnly();
    const FieldDef empresa = ro(FieldDef::integer(QStringLiteral("EMPRESA"))).asHidden();
    const FieldDef balcoTce = ro(FieldDef::string(QStringLiteral("BALCO_TCE"), 21)).asHidden();
    // Only COD_TCE is editable on every tab, plus EXP_TCE on expense and revenue. BALCOEMP exists
    // on those two only, so the deductions never call the calculation below.
    switch (aba) {
    case Aba::Despesa:
        ds.setFields({exporta, FieldDef::string(QStringLiteral("COD_TCE"), 18).withCaption(QStringLiteral("PLANO TCE [F2]")), balcoemp, ficha,
                      ro(FieldDef::string(QStringLiteral("NOME"), 60).withCaption(QStringLiteral("NOME"))),
                      ro(FieldDef::string(QStringLiteral("CODLO"), 7).withCaption(QStringLiteral("COD DESPESA"))), empresa, balcoTce});
        break;
    case Aba::Receita:
        ds.setFields({exporta, FieldDef::string(QStringLiteral("COD_TCE"), 18).withCaption(QStringLiteral("PLANO TCE [F2]")), balcoemp, ficha,
                      ro(FieldDef::string(QStringLiteral("NOMRE"), 60).withCaption(QStringLiteral("NOME RECEITA"))),
                      ro(FieldDef::string(QStringLiteral("CODRE"), 13).withCaption(QStringLiteral("COD RECEITA"))), empresa, balcoTce});
        break;
    case Aba::Deducao:
        ds.setFields({FieldDef::string(QStringLiteral("COD_TCE"), 25).withCaption(QStringLiteral("PLANO TCE [F2]")),
                      ro(FieldDef::string(QStringLiteral("CODRE"), 15).withCaption(QStringLiteral("REFERÊNCIA"))), ficha,
                      ro(FieldDef::string(QStringLiteral("NOMRE"), 60).withCaption(QStringLiteral("NOME RECEITA"))),
                      FieldDef::string(QStringLiteral("CODRE_REF"), 25).asKey().asReadOnly().asHidden(),
                      ro(FieldDef::string(QStringLiteral("CODRE_ORIGEM"), 25)).asHidden()});
        break;
    }
    // The account and the entity as two digits; the queries give no entity, so "00".
    ds.onCalcField = [](const QString&, const std::function<fb::Value(const QString&)>& valor) -> fb::Value {
        // A blank account gives NULL. Otherwise the entity is appended as two digits: account
        // "123" with EMPRESA NULL gives "12300", and with 7 it gives "12307".
        const QString conta = valor(QStringLiteral("BALCO_TCE")).toString();
        if (conta.trimmed().isEmpty()) return {};
        const fb::Value e = valor(QStringLiteral("EMPRESA"));
        return conta + QStringLiteral("%1").arg(e.isNull() ? 0 : e.toInt(), 2, 10, QLatin1Char('0'));
    };
    // Rows come only from the accounting system.
    ds.beforeInsert = [](ClientDataSet&) { return false; };
}

void abre(Aba aba, ClientDataSet& ds)
{
    // Clearing the parameters drops any entity a previous filter bound, since the opening query
    // has no placeholder.
    ds.close();
    ds.setCommandText(sqlAbertura(aba));
    ds.setParams({});
    ds.open();
}

void filtra(Aba aba, ClientDataSet& ds, int empresa)
{
    ds.close();
    ds.setCommandText(sqlFiltro(aba, empresa));
    ds.setParams(parametrosFiltro(aba, empresa));
    ds.open();
}

void escreveEmTodas(ClientDataSet& ds, const QString& campo, const fb::Value& valor)
{
    // One routine for every window that writes one value into all its rows.
    reparos::preencheTodas(ds, campo, valor);
}

void marcaTodos(ClientDataSet& ds, bool marcar)
{
    // The flag is written as the text "S" or "N".
    escreveEmTodas(ds, QStringLiteral("EXP_TCE"), marcar ? QStringLiteral("S") : QStringLiteral("N"));
}

void escreveCodigo(ClientDataSet& ds, const QString& codigo)
{
    // A row already in edit keeps its other changes. The post only logs the change, which stays
    // pending until a save.
    if (!ds.isEditing()) ds.edit();
    ds.setValue(QStringLiteral("COD_TCE"), codigo);
    ds.post();
}

QString statusDoPicker(Aba aba, const ClientDataSet& ds)
{
    const Definicao& d = definicao(aba);
    // A closed or empty dataset shows the separator alone.
    if (!ds.isActive() || ds.isEmpty()) return QStringLiteral(" - ");
    return ds.text(d.campoCodigo) + QStringLiteral(" - ") + ds.text(d.campoNome);
}

QString linhaDoCodigo(const listas::IndiceLista& lista, const QString& codTce)
{
    // A code found gives 17 blanks, the list's code, two blanks and the description. An absent
    // list or a code the list lacks gives an empty text.
    if (!lista.existe()) return {};
    const auto item = lista.porDigitos(codTce);
    if (!item) return {};
    return QString(17, u' ') + item->codigo + QStringLiteral("  ") + item->descricao;
}

std::optional<QColor> corDoCodigo(const listas::IndiceLista& lista, const QString& codTce, bool selecionada, bool semListaPinta)
{
    // The usual colours are kept only for a non-blank code that the existing list holds, or, when
    // the list is missing, only with `semListaPinta` false. A blank code is always painted, and
    // with the default flag a missing list paints every cell.
    if (!codTce.trimmed().isEmpty() && (lista.existe() ? lista.porDigitos(codTce).has_value() : !semListaPinta)) return std::nullopt;
    return selecionada ? QColor(0xFF, 0x00, 0x00) : QColor(0xFF, 0x80, 0x80);
}

}  // namespace relacionamento
