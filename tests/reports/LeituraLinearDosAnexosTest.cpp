// The annexes' statements that read each side of a join once, where their earlier texts (kept
// in tests/fixtures/statements/anexos-antes.sql) outer-joined a grouped or DISTINCT derived
// table or a table with no index and so read it again for every row: the new statements, or
// the rows the program puts together from its readings, are exactly the rows of the earlier
// texts. Compared as multisets of rows, every column exact (its kind and value), on the
// fixture with the joins' edge cases (anexos-juncoes.sql: numbers reserved in another month,
// keys of several rows or none, null keys) and on the demo, for several months.
#include "reports/anexos/AnexosDespesa.h"
#include "reports/anexos/AnexosListagem.h"
#include "reports/anexos/AnexosTesouraria.h"
#include "reports/anexos/RestosAPagar.h"
#include "tests/support/Statements.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The month asked: its number, its first and last days.
struct Mes {
    int mes = 0;
    QDate inicio, fim;
};

using Linhas = std::vector<QList<fb::Value>>;

// A value written out exactly, with its kind.
QString exato(const fb::Value& v)
{
    return QString::number(static_cast<int>(v.kind())) + u':' + v.toString();
}

QStringList ordenadas(const Linhas& linhas)
{
    QStringList l;
    for (const QList<fb::Value>& valores : linhas) {
        QStringList campos;
        for (const fb::Value& v : valores) campos << exato(v);
        l << campos.join(u'|');
    }
    std::sort(l.begin(), l.end());
    return l;
}

// The rows of a statement, and its columns (name, type, width, scale).
Linhas le(fb::Transaction& tr, const QString& sql, const fb::Params& valores, QStringList* colunas = nullptr)
{
    fb::Cursor c = tr.query(sql, valores);
    Linhas linhas;
    while (c.next()) linhas.push_back(c.row().values());
    if (colunas)
        for (const fb::ColumnInfo& i : c.columns().info())
            *colunas << QStringLiteral("%1 %2 %3 %4").arg(i.name).arg(static_cast<int>(i.type)).arg(i.length).arg(i.scale);
    return linhas;
}

// A kept text and what takes its place: a statement (whose columns must be the same too) or
// rows the program puts together.
struct Caso {
    const char* guardado;
    std::function<fb::Params(const Mes&)> valores;  // the "?" of both
    std::function<QString()> sql;
    std::function<Linhas(fb::Transaction&, const Mes&)> linhas;
};

fb::Params doMes(const Mes& m)
{
    return {m.mes};
}
fb::Params doCorte(const Mes& m)
{
    return {m.fim};
}
fb::Params doPeriodo(const Mes& m)
{
    return {m.inicio, m.fim};
}

std::function<QString()> somaDoAnexoV(const char* campo)
{
    return [campo] { return anexos::sqlSomaAnexoV(QString::fromLatin1(campo)); };
}

const Caso kCasos[] = {
    {"anexo5.empenhado_no_mes", doMes, somaDoAnexoV("EMPMES"), {}},
    {"anexo5.empenhado_ate_o_mes", doMes, somaDoAnexoV("EMPACU"), {}},
    {"anexo5.reservado", doMes, somaDoAnexoV("EMPRESERVA"), {}},
    {"restos.a_pagar", doCorte, [] { return relatorios::sqlRestosAPagar(); }, {}},
    {"restos.anteriores", doCorte, [] { return relatorios::sqlRestosAnteriores(); }, {}},
    {"anexo7.movimentos", doPeriodo, {}, [](fb::Transaction& tr, const Mes& m) { return anexos::movimentosAnexoVII(tr, m.inicio, m.fim); }},
    {"anexo13.pagamentos", doPeriodo, {}, [](fb::Transaction& tr, const Mes& m) { return anexos::pagamentosAnexoXIII(tr, m.inicio, m.fim); }},
};

// Every case in each month of `ano`; the kept texts that gave rows in at least one of them.
QStringList confere(TestInstall& install, int ano, std::initializer_list<int> meses)
{
    fb::Database db(install.yearParams());
    fb::Transaction tr = db.startTransaction();
    QStringList comLinhas;
    for (const int mes : meses) {
        SCOPED_TRACE(mes);
        const Mes m{mes, QDate(ano, mes, 1), QDate(ano, mes, 1).addMonths(1).addDays(-1)};
        for (const Caso& c : kCasos) {
            SCOPED_TRACE(c.guardado);
            QStringList colunasAntes, colunasAgora;
            const Linhas antes = le(tr, programStatement(QString::fromLatin1(c.guardado)), c.valores(m), &colunasAntes);
            const Linhas agora = c.sql ? le(tr, c.sql(), c.valores(m), &colunasAgora) : c.linhas(tr, m);
            if (c.sql) EXPECT_EQ(colunasAgora, colunasAntes);
            EXPECT_EQ(ordenadas(agora), ordenadas(antes));
            if (!antes.empty() && !comLinhas.contains(QLatin1String(c.guardado))) comLinhas << QString::fromLatin1(c.guardado);
        }
    }
    tr.commit();
    return comLinhas;
}

}  // namespace

TEST(LeituraLinearDosAnexosDb, TheFixtureGivesTheRowsOfTheKeptTexts)
{
    TestInstallOptions o;
    o.yearSeeds << QStringLiteral("anexos-receita-despesa.sql") << QStringLiteral("anexos-juncoes.sql");
    TestInstall install(o);
    const QStringList comLinhas = confere(install, 2016, {2, 3, 5, 12});
    // Every kept text was met with rows.
    for (const Caso& c : kCasos) EXPECT_TRUE(comLinhas.contains(QLatin1String(c.guardado))) << c.guardado;
}

TEST(LeituraLinearDosAnexosDb, TheDemoGivesTheRowsOfTheKeptTexts)
{
    TestInstall install(demoInstallOptions());
    fb::Database db(install.yearParams());
    fb::Transaction tr = db.startTransaction();
    const int ano = tr.queryValue(QStringLiteral("SELECT EXTRACT(YEAR FROM MAX(DATAE)) FROM DESPES")).toInt();
    tr.commit();
    const QStringList comLinhas = confere(install, ano, {1, 6, 12});
    // The demo's year has payables, movements and payments.
    for (const char* guardado : {"anexo5.empenhado_ate_o_mes", "restos.a_pagar", "restos.anteriores", "anexo7.movimentos", "anexo13.pagamentos"})
        EXPECT_TRUE(comLinhas.contains(QLatin1String(guardado))) << guardado;
}
