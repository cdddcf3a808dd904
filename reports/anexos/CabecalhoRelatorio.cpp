/*
 * Reads the report header from the first row of CADCLI, trimming each field, and copies it into a
 * report's parameter map. mesRefPeriodo builds the period caption from two dates. preenche only
 * copies what le has already filled, so le must come first.
 */
#include "reports/anexos/CabecalhoRelatorio.h"

#include "platform/report/Format.h"

namespace anexos {

CabecalhoRelatorio CabecalhoRelatorio::le(fb::Transaction& tr)
{
    CabecalhoRelatorio c;
    const std::optional<fb::Row> r =
        tr.queryRow(QStringLiteral("SELECT CLNT1, CID, MEXER, CONN, CON, PREN, PRE, TESN, TES FROM CADCLI"));
    // With no row every field stays empty, so the header prints blank instead of failing.
    if (!r) return c;
    const auto t = [&](const char* campo) { return (*r)[campo].toString().trimmed(); };
    c.nome = t("CLNT1");
    c.cidade = t("CID");
    c.exercicio = t("MEXER");
    c.nome1 = t("CONN");
    c.cargo1 = t("CON");
    c.nome2 = t("PREN");
    c.cargo2 = t("PRE");
    c.nome3 = t("TESN");
    c.cargo3 = t("TES");
    return c;
}

void CabecalhoRelatorio::preenche(QMap<QString, QString>& params) const
{
    params.insert(QStringLiteral("Nome"), nome);
    params.insert(QStringLiteral("cidade"), cidade);
    params.insert(QStringLiteral("nome1"), nome1);
    params.insert(QStringLiteral("cargo1"), cargo1);
    params.insert(QStringLiteral("nome2"), nome2);
    params.insert(QStringLiteral("cargo2"), cargo2);
    params.insert(QStringLiteral("nome3"), nome3);
    params.insert(QStringLiteral("cargo3"), cargo3);
}

QString mesRefPeriodo(const QDate& inicio, const QDate& fim)
{
    return report::formatDate(inicio) + QStringLiteral(" até ") + report::formatDate(fim);
}

}  // namespace anexos
