// The repair look-up's grid sizing, the references offered and the look-up's query.
#include "registers/Acertos.h"

#include <gtest/gtest.h>

namespace {

using acertos::ColunaConsulta;
using acertos::MedidasConsulta;

TEST(Acertos, DimensionarGridSharesTheSpareBySize)
{
    struct Caso {
        const char* nome;
        QList<ColunaConsulta> colunas;
        MedidasConsulta m;
        QList<int> larguras;
        int grade;
        int esquerda;
    };
    // Grid 500 wide (client 496), window 600, "AAAAAA" 48, "AA" 16.
    const MedidasConsulta base{496, 500, 600, 48, 16, true, false};
    MedidasConsulta comIndicador = base;
    comIndicador.indicador = true;
    comIndicador.linhas = false;
    const Caso casos[] = {
        // titles 60+40 plus 2 column lines: spare 394, shared 10:30
        {"sizes", {{60, 10}, {40, 30}}, base, {60 + 394 * 10 / 40, 40 + 394 * 30 / 40}, 548, (600 - 548) / 2 - 8},
        // no column with a size (numbers and dates): equal shares of the grid less "AAAAAA"
        {"size sum 0", {{60, 0}, {40, 0}, {50, 0}}, base, {(500 - 48) / 3, (500 - 48) / 3, (500 - 48) / 3}, 548, (600 - 548) / 2 - 8},
        // the row indicator takes 11, no column lines: spare 496 - 100 - 11 = 385
        {"indicator", {{100, 4}}, comIndicador, {100 + 385}, 548, (600 - 548) / 2 - 8},
        // a window narrower than the titles shrinks the columns, never below 1
        {"narrow", {{300, 1}, {400, 9}}, MedidasConsulta{200, 204, 300, 48, 16, true, false}, {300 - 502 * 1 / 10, 1}, 252, (300 - 252) / 2 - 8},
    };
    for (const Caso& c : casos) {
        const acertos::DimensoesConsulta d = acertos::DimensionarGrid(c.colunas, c.m);
        EXPECT_EQ(d.larguras, c.larguras) << c.nome;
        EXPECT_EQ(d.larguraGrade, c.grade) << c.nome;
        EXPECT_EQ(d.esquerda, c.esquerda) << c.nome;
    }
    EXPECT_TRUE(acertos::DimensionarGrid({}, base).larguras.isEmpty());
}

TEST(Acertos, ReferencesAndTheLookUpQuery)
{
    const QStringList r = acertos::referencias(QStringLiteral("2016"));
    ASSERT_EQ(r.size(), 12);
    EXPECT_EQ(r.front(), QStringLiteral("01.2016"));
    EXPECT_EQ(r.back(), QStringLiteral("12.2016"));
    EXPECT_EQ(acertos::dataDaReferencia(QStringLiteral("03.2016")), QDate(2016, 3, 1));
    EXPECT_FALSE(acertos::dataDaReferencia(QStringLiteral("13.2016")).isValid());

    const acertos::Definicao& u = acertos::definicao(acertos::Grupo::Unidade);
    EXPECT_EQ(acertos::sqlConsulta(u.filtro, u.campo, QString()), u.filtro);
    EXPECT_EQ(acertos::sqlConsulta(u.filtro, u.campo, QStringLiteral("x' OR '1'='1")), u.filtro + u.campo + QStringLiteral("CAST(? AS VARCHAR(14))"));
    EXPECT_EQ(acertos::parametrosConsulta(QStringLiteral("gab")), fb::Params{QStringLiteral("%GAB%")});
    EXPECT_TRUE(acertos::parametrosConsulta(QString()).isEmpty());
}

}  // namespace
