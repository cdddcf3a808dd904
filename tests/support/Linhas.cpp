/*
 * Turns report table values into their printed text, then compares or sums them, so tests can
 * state expected rows as strings.
 */
#include "tests/support/Linhas.h"

#include "platform/report/Format.h"

#include <gtest/gtest.h>

QString textoDoValor(const report::Value& v)
{
    // Amounts go through formatNumber to get the printed form; every other kind of value uses the
    // generic text conversion.
    if (const Decimal* d = std::get_if<Decimal>(&v)) return report::formatNumber(*d);
    return report::toText(v);
}

QString textoDe(const report::Table& t, int linha, const char* coluna)
{
    return textoDoValor(t.value(linha, QString::fromLatin1(coluna)));
}

void confereLinhas(const report::Table& t, const std::vector<const char*>& colunas, const std::vector<std::vector<const char*>>& esperadas)
{
    // The row count is asserted first, so the loop never indexes past the expected rows.
    ASSERT_EQ(t.rowCount(), static_cast<int>(esperadas.size()));
    for (int i = 0; i < t.rowCount(); ++i) {
        const std::vector<const char*>& e = esperadas[static_cast<size_t>(i)];
        // A malformed expected row stops the whole check, not only the checks of that row.
        ASSERT_EQ(e.size(), colunas.size()) << "expected row " << i + 1;
        for (size_t c = 0; c < colunas.size(); ++c)
            EXPECT_EQ(textoDe(t, i, colunas[c]).toStdString(), std::string(e[c])) << "row " << i + 1 << " (" << e[0] << "), column " << colunas[c];
    }
}

Decimal somaDe(const report::Table& t, const char* campo, const char* coluna, const QString& valor)
{
    // The sum is kept as an exact Decimal; a row whose campo holds no Decimal adds nothing.
    Decimal s(0, 2);
    for (int i = 0; i < t.rowCount(); ++i) {
        // When coluna is given, rows whose printed value differs from valor are skipped.
        if (coluna && report::toText(t.value(i, QString::fromLatin1(coluna))) != valor) continue;
        if (const Decimal* d = std::get_if<Decimal>(&t.value(i, QString::fromLatin1(campo)))) s += *d;
    }
    return s;
}
