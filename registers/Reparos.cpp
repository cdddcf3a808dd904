#include "registers/Reparos.h"

#include <algorithm>

namespace reparos {

namespace {

// A typed text inside a LIKE pattern, typed as long as itself so the column's own width
// does not cut it.
QString padrao(const QString& coluna, const QString& texto)
{
    // Casts the parameter to a VARCHAR sized for the text plus the two '%' that
    // parametrosFiltroFornecedores wraps around it, with a minimum of 1. For example, "SILVA" (5
    // characters) gives VARCHAR(7) for "%SILVA%".
    return QStringLiteral(" AND %1 LIKE CAST(? AS VARCHAR(%2))").arg(coluna).arg(std::max<qsizetype>(1, texto.size() + 2));
}

bool preenchido(const QString& texto)
{
    // Whitespace-only text counts as empty, so a box holding only spaces adds neither a condition
    // nor a parameter.
    return !texto.trimmed().isEmpty();
}

}  // namespace

QStringList referencias(const QString& ano)
{
    QStringList r;
    // Each month is padded to two digits and followed by the year text as given; month 3 with
    // "2016" gives "03.2016".
    for (int m = 1; m <= 12; ++m) r << QStringLiteral("%1.%2").arg(m, 2, 10, QLatin1Char('0')).arg(ano);
    return r;
}

QString exercicio(fb::Transaction& tr)
{
    return tr.queryValue(QStringLiteral("SELECT MEXER FROM CADCLI")).toString().trimmed();
}

QString exercicio(fb::Database& db)
{
    // This overload opens its own transaction, reads the year and commits before returning.
    fb::Transaction tr = db.startTransaction();
    const QString ano = exercicio(tr);
    tr.commit();
    return ano;
}

void preencheTodas(ClientDataSet& ds, const QString& campo, const fb::Value& valor)
{
    if (!ds.isActive()) return;
    // A pending edit is posted first, so the loop's moves do not leave it open.
    if (ds.isEditing()) ds.post();
    // The current row is remembered and restored afterwards, but only while it is still within the
    // record count; with no rows the loop does nothing and no move is made.
    const int atual = ds.currentRow();
    for (int i = 0; i < ds.recordCount(); ++i) {
        ds.moveTo(i);
        ds.edit();
        ds.setValue(campo, valor);
        ds.post();
    }
    if (atual >= 0 && atual < ds.recordCount()) ds.moveTo(atual);
}

// ---- Suppliers --------------------------------------------------------------------------

void configuraFornecedores(ClientDataSet& ds, fb::Database& db)
{
    ds.close();
    ds.setDatabase(&db);
    ds.setUpdateTable(QStringLiteral("SAGRES_FORNECEDOR"));
    // Marks a field read-only, so in this dataset only REF can be changed.
    const auto ro = [](FieldDef f) { return f.asReadOnly(); };
    ds.setFields({
        FieldDef::string(QStringLiteral("REF"), 10).asRequired().withCaption(QStringLiteral("REF")),
        ro(FieldDef::string(QStringLiteral("CPFCNPJ"), 20).asKey().withCaption(QStringLiteral("CPFCNPJ"))),
        ro(FieldDef::string(QStringLiteral("NOME"), 80).withCaption(QStringLiteral("NOME"))),
        ro(FieldDef::string(QStringLiteral("CIDADE"), 80).withCaption(QStringLiteral("CIDADE"))),
        ro(FieldDef::string(QStringLiteral("ENDERECO"), 120)).asHidden(),
        ro(FieldDef::string(QStringLiteral("NUMERO"), 10)).asHidden(),
        ro(FieldDef::string(QStringLiteral("BAIRRO"), 80)).asHidden(),
        ro(FieldDef::string(QStringLiteral("CEP"), 20)).asHidden(),
        ro(FieldDef::string(QStringLiteral("FONE"), 20)).asHidden(),
        ro(FieldDef::string(QStringLiteral("TIPO"), 10)).asHidden(),
        ro(FieldDef::string(QStringLiteral("UF"), 2)).asHidden(),
    });
    // Suppliers come only from the generation.
    ds.beforeInsert = [](ClientDataSet&) { return false; };
    ds.beforeDelete = [](ClientDataSet&) { return false; };
}

void abreFornecedores(ClientDataSet& ds)
{
    ds.close();
    ds.setCommandText(QStringLiteral("SELECT * FROM SAGRES_FORNECEDOR ORDER BY REF, NOME"));
    // Parameters are cleared because an earlier filtraFornecedores may have left some bound.
    ds.setParams({});
    ds.open();
}

QString sqlFiltroFornecedores(const QString& nome, const QString& cpfCnpj)
{
    QString condicao;
    if (preenchido(cpfCnpj)) condicao += padrao(QStringLiteral("CPFCNPJ"), cpfCnpj);
    if (preenchido(nome)) condicao += padrao(QStringLiteral("NOME"), nome);
    // Conditions go CPFCNPJ first, then NOME, the same order parametrosFiltroFornecedores pushes
    // values. For example, name "SILVA" with an empty document gives one condition, NOME LIKE
    // CAST(? AS VARCHAR(7)), and the single parameter "%SILVA%".
    return QStringLiteral("SELECT * FROM SAGRES_FORNECEDOR WHERE NOT REF IS NULL AND REF <> '' ") + condicao + QStringLiteral(" ORDER BY REF, NOME");
}

fb::Params parametrosFiltroFornecedores(const QString& nome, const QString& cpfCnpj)
{
    fb::Params p;
    // The text is wrapped in '%' on both sides, so the column only has to contain it.
    if (preenchido(cpfCnpj)) p << u'%' + cpfCnpj + u'%';
    if (preenchido(nome)) p << u'%' + nome + u'%';
    return p;
}

void filtraFornecedores(ClientDataSet& ds, const QString& nome, const QString& cpfCnpj)
{
    ds.close();
    ds.setCommandText(sqlFiltroFornecedores(nome, cpfCnpj));
    ds.setParams(parametrosFiltroFornecedores(nome, cpfCnpj));
    ds.open();
}

// ---- The accounting system's chart -------------------------------------------------------

void configuraElenco(ClientDataSet& ds, fb::Database& db)
{
    ds.close();
    ds.setDatabase(&db);
    ds.setUpdateTable(QStringLiteral("CONPLA_QORN"));
    const auto ro = [](FieldDef f) { return f.asReadOnly(); };
    ds.setFields({
        FieldDef::date(QStringLiteral("DT_INSERIR")).withCaption(QStringLiteral("DATA")),
        FieldDef::string(QStringLiteral("CONTA"), 18).asCalculated().withCaption(QStringLiteral("CONTA")),
        ro(FieldDef::string(QStringLiteral("TITCO"), 80).withCaption(QStringLiteral("TITCO"))),
        ro(FieldDef::string(QStringLiteral("D_C"), 1).withCaption(QStringLiteral("D_C"))),
        ro(FieldDef::integer(QStringLiteral("EMPRESA")).asKey()).asHidden(),
        ro(FieldDef::string(QStringLiteral("BALCO"), 10).asKey()).asHidden(),
    });
    // CONTA is BALCO followed by EMPRESA in two zero-padded digits, with a null EMPRESA taken as
    // 0. BALCO "3211" with EMPRESA 5 gives "321105".
    ds.onCalcField = [](const QString&, const std::function<fb::Value(const QString&)>& valor) -> fb::Value {
        const fb::Value e = valor(QStringLiteral("EMPRESA"));
        return valor(QStringLiteral("BALCO")).toString() + QStringLiteral("%1").arg(e.isNull() ? 0 : e.toInt(), 2, 10, QLatin1Char('0'));
    };
    ds.beforeInsert = [](ClientDataSet&) { return false; };
    ds.beforeDelete = [](ClientDataSet&) { return false; };
}

void abreElenco(ClientDataSet& ds)
{
    ds.close();
    ds.setCommandText(QStringLiteral("SELECT DISTINCT CONPLA_QORN.EMPRESA, CONPLA_QORN.BALCO, CONPLA_QORN.TITCO, CONPLA_QORN.D_C, "
                                     "CONPLA_QORN.DT_INSERIR FROM CONPLA_QORN"));
    ds.setParams({});
    ds.open();
}

ClientDataSet::RowFilter filtroElenco(const QString& conta, const QDate& depois)
{
    const QString prefixo = conta.trimmed();
    // With neither a prefix nor a valid date, a default-constructed filter is returned instead of
    // a lambda.
    if (prefixo.isEmpty() && !depois.isValid()) return {};
    return [prefixo, depois](const RowView& r) {
        // The prefix is matched against the calculated CONTA, so the trailing entity digits count:
        // "3211" matches "321105".
        if (!prefixo.isEmpty() && !r.text(QStringLiteral("CONTA")).startsWith(prefixo)) return false;
        if (depois.isValid()) {
            const fb::Value d = r.value(QStringLiteral("DT_INSERIR"));
            // The comparison is strict: a row dated exactly `depois` is dropped, and so is one
            // without a date.
            if (d.isNull() || !(d.toDate() > depois)) return false;
        }
        return true;
    };
}

QString corrigeDatas(fb::Database& db)
{
    fb::Transaction tr = db.startTransaction();
    const QString ano = exercicio(tr);
    const int a = ano.toInt();
    // For working year "2016", every DT_INSERIR up to 2016-01-31 becomes 2016-01-01 in one
    // statement. Rows whose DT_INSERIR is null do not satisfy the <= test and stay untouched.
    tr.execute(QStringLiteral("UPDATE CONPLA_QORN SET DT_INSERIR = ? WHERE CONPLA_QORN.DT_INSERIR <= ?"), {QDate(a, 1, 1), QDate(a, 1, 31)});
    tr.commit();
    return ano;
}

// ---- Resource sources --------------------------------------------------------------------

void configuraFontes(ClientDataSet& ds, fb::Database& db)
{
    ds.close();
    ds.setDatabase(&db);
    ds.setUpdateTable(QStringLiteral("FONCODIGO"));
    // The command text is set here, so this dataset is opened by the caller without a separate
    // abre function.
    ds.setCommandText(QStringLiteral("select * from FONCODIGO"));
    const auto ro = [](FieldDef f) { return f.asReadOnly(); };
    ds.setFields({
        FieldDef::string(QStringLiteral("FONCODIGOTCE"), 4).withCaption(QStringLiteral("Código do TCE")),
        ro(FieldDef::string(QStringLiteral("FONCODIGO"), 4).asKey().withCaption(QStringLiteral("Código"))),
        ro(FieldDef::string(QStringLiteral("FONCODIGODESC"), 250).withCaption(QStringLiteral("  Descrição"))),
        ro(FieldDef::string(QStringLiteral("TIPO"), 1)).asHidden(),
    });
    ds.beforeInsert = [](ClientDataSet&) { return false; };
    ds.beforeDelete = [](ClientDataSet&) { return false; };
}

// ---- The court's cash account ------------------------------------------------------------

void configuraCaixa(ClientDataSet& ds, fb::Database& db)
{
    ds.close();
    ds.setDatabase(&db);
    ds.setUpdateTable(QStringLiteral("CADCLI"));
    ds.setCommandText(QStringLiteral("SELECT QUELTCAIXA FROM CADCLI"));
    // The value read finds the row to write; it may be empty.
    FieldDef caixa = FieldDef::string(QStringLiteral("QUELTCAIXA"), 10);
    // The only field is the key, so the update locates the row by the value that was read.
    caixa.key = true;
    ds.setFields({caixa});
    ds.beforeInsert = [](ClientDataSet&) { return false; };
    ds.beforeDelete = [](ClientDataSet&) { return false; };
}

}  // namespace reparos
