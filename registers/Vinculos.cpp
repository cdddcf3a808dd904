/*
 * Sets up the two datasets behind the court-code windows and saves the entities' court codes. The
 * link dataset is configured once with configuraFonte and is then filled by abreFonte, which
 * closes it before setting the query, so it can be reopened at any time. descricaoFonte and
 * statusFonte only format text from a list or from the current row. The entity dataset is
 * configured by configuraEntidade and opened by the caller. gravaEntidades then hands it to
 * registros::Salva with one hook that runs before the rows are written and one that runs after,
 * and the two hooks share the vector of saved lock dates.
 */
#include "registers/Vinculos.h"

#include "registers/Gravacao.h"

#include <QSet>

namespace vinculos {

QString sqlFonte()
{
    // CODIGO joins the two key parts with one blank. For example, group A01 and code 002 give "A01
    // 002", which is why the CODIGO field below is declared 7 long (3 + 1 + 3).
    return QStringLiteral(
        "SELECT V.VINGRUPO, V.VINCODIGO, (V.VINGRUPO||' '||V.VINCODIGO) AS CODIGO, V.VINCODIGONOME AS DESCRICAO, V.VINCODIGO_TCE "
        "FROM VINCODIGO V ORDER BY V.VINGRUPO, V.VINCODIGO");
}

void configuraFonte(ClientDataSet& ds, fb::Database& db)
{
    // The dataset is closed first so it can be reconfigured even when an earlier setup left it
    // open.
    ds.close();
    ds.setDatabase(&db);
    ds.setUpdateTable(QStringLiteral("VINCODIGO"));
    // Rows are matched by the key alone (VINGRUPO + VINCODIGO), unlike the entities, which use
    // KeyAndChangedOld.
    ds.setUpdateMode(ClientDataSet::UpdateMode::KeyOnly);
    // CODIGO and DESCRICAO are computed by the query, so they are read-only. The two key parts are
    // hidden because CODIGO already shows them.
    ds.setFields({FieldDef::string(QStringLiteral("VINCODIGO_TCE"), 4).withCaption(QStringLiteral(" SAGRES ")),
                  FieldDef::string(QStringLiteral("CODIGO"), 7).withCaption(QStringLiteral(" Código")).asReadOnly(),
                  FieldDef::string(QStringLiteral("DESCRICAO"), 40).withCaption(QStringLiteral(" Descrição")).asReadOnly(),
                  FieldDef::string(QStringLiteral("VINGRUPO"), 3).asKey().asReadOnly().asHidden(),
                  FieldDef::string(QStringLiteral("VINCODIGO"), 3).asKey().asReadOnly().asHidden()});
    // The links come only from the accounting system.
    ds.beforeInsert = [](ClientDataSet&) { return false; };
    ds.beforeDelete = [](ClientDataSet&) { return false; };
}

void abreFonte(ClientDataSet& ds)
{
    ds.close();
    // The query is set on each open, after the close, so every reopen reads the links again in the
    // server's order.
    ds.setCommandText(sqlFonte());
    ds.open();
}

QString descricaoFonte(const listas::IndiceLista& lista, const QString& codTce)
{
    // A list that is not loaded, or a code that is blank or only spaces, gives an empty string
    // before any lookup is made.
    if (!lista.existe() || codTce.trimmed().isEmpty()) return {};
    const auto item = lista.porDigitos(codTce);
    // A match gives 17 spaces followed by the row's description; no matching row gives an empty
    // string, as the early return does.
    return item ? QString(17, u' ') + item->descricao : QString();
}

QString statusFonte(const ClientDataSet& ds)
{
    // A closed or empty dataset gives just " - ", so the status line is never blank.
    if (!ds.isActive() || ds.isEmpty()) return QStringLiteral(" - ");
    return ds.text(QStringLiteral("CODIGO")) + QStringLiteral(" - ") + ds.text(QStringLiteral("DESCRICAO"));
}

void configuraEntidade(ClientDataSet& ds, fb::Database& db)
{
    ds.close();
    ds.setDatabase(&db);
    ds.setCommandText(QStringLiteral("select * from TABEMPRESA"));
    ds.setUpdateTable(QStringLiteral("TABEMPRESA"));
    ds.setUpdateMode(ClientDataSet::UpdateMode::KeyAndChangedOld);
    ds.setFields({FieldDef::integer(QStringLiteral("EMPRESA")).asKey().asReadOnly().withCaption(QStringLiteral("Empresa")),
                  FieldDef::string(QStringLiteral("NOME"), 80).asReadOnly().withCaption(QStringLiteral("Descrição da Unidade")),
                  FieldDef::integer(QStringLiteral("CODAUDESP")).withCaption(QStringLiteral("Código SAGRES"))});
    // Entities are only edited here: inserting and deleting are refused before they start.
    ds.beforeInsert = [](ClientDataSet&) { return false; };
    ds.beforeDelete = [](ClientDataSet&) { return false; };
    // A refused delete could only come from elsewhere; it is undone, anything else stays
    // pending to be corrected.
    ds.onReconcileError = [](ClientDataSet&, const ClientDataSet::UpdateError& e) {
        return e.kind == ClientDataSet::UpdateKind::Delete ? ClientDataSet::ReconcileAction::Cancel : ClientDataSet::ReconcileAction::KeepPending;
    };
}

std::optional<QString> gravaEntidades(ClientDataSet& ds)
{
    // One entry per modified entity: its number and the two lock values read just before they were
    // cleared.
    struct Travas {
        int empresa;
        fb::Value trava;
        fb::Value diario;
    };
    std::vector<Travas> travas;
    std::optional<QString> erro;

    registros::OpcoesGravacao o;
    // Runs with the save's transaction before the changes are written. Clearing travas first keeps
    // the list limited to this run of the hook.
    o.antes = [&ds, &travas](fb::Transaction& tr) {
        travas.clear();
        QSet<int> vistas;
        const int fi = ds.fieldIndex(QStringLiteral("EMPRESA"));
        for (int row = 0; row < ds.recordCount(); ++row) {
            // Only rows with pending modifications are considered.
            if (ds.updateStatusAt(row) != ClientDataSet::UpdateStatus::Modified) continue;
            const int empresa = ds.valueAt(row, fi).toInt();
            // vistas makes sure each entity's locks are read and cleared only once, even when
            // several rows carry the same EMPRESA. Otherwise a second pass would read the NULLs
            // just written and the original dates would be lost.
            if (vistas.contains(empresa)) continue;
            vistas.insert(empresa);
            const auto linha = tr.queryRow(QStringLiteral("select trava, travadiario from tabempresa where empresa = ?"), {empresa});
            // An entity no longer found in the table is skipped and gets nothing restored.
            if (!linha) continue;
            travas.push_back({empresa, (*linha)[0], (*linha)[1]});
            tr.execute(QStringLiteral("update tabempresa set travadiario = Null, trava = Null where empresa = ?"), {empresa});
        }
    };
    o.depois = [&travas](fb::Transaction& tr) {
        // Only the dates that were set come back; a lock that was empty stays empty.
        for (const Travas& t : travas) {
            if (!t.diario.isNull()) tr.execute(QStringLiteral("update tabempresa set travadiario = ? where empresa = ?"), {t.diario, t.empresa});
            if (!t.trava.isNull()) tr.execute(QStringLiteral("update tabempresa set trava = ? where empresa = ?"), {t.trava, t.empresa});
        }
    };
    // The error text captured here becomes the function's result.
    o.aoFalhar = [&erro](const QString& e) { erro = e; };
    if (!registros::Salva({&ds}, o) && !erro) erro = QString();  // a post refused: reported by the dataset
    // An empty optional means the save succeeded; an empty string means a post was refused and
    // already reported; any other text is the failure to show, for example through
    // mensagemFalhaEntidade.
    return erro;
}

QString mensagemFalhaEntidade(const QString& erro)
{
    // The data layer's own words for a row someone else changed since it was read.
    const QString texto = erro == QStringLiteral("Record not found or changed by another user")
                              ? QStringLiteral("A entidade foi alterada por outro usuário depois que a janela a leu. Feche e abra a janela de novo.")
                              : erro;
    // A matched message is replaced by the Portuguese explanation and any other text is kept as it
    // came; both follow the same heading line.
    return QStringLiteral("Não Foi Possivel Salvar o Relacionamento:\n") + texto;
}

}  // namespace vinculos
