// The queries of the ordering officers' and managers' registers on the accounting database:
// the budget units (of the budget, of the commitments and of the restos payable on 1 January
// of the working year), the agent and unit code entries and the look-ups' conditions.
#include "registers/UnidadePorPeriodo.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

namespace porunidade = registros::porunidade;
using porunidade::OpcaoPesquisa;

namespace {

class UnidadesDb : public ::testing::Test {
protected:
    UnidadesDb() : inst(sementes()) {}

    static TestInstallOptions sementes()
    {
        TestInstallOptions o;
        o.yearSeeds << QStringLiteral("cadastro-agentes.sql") << QStringLiteral("cadastro-unidades.sql");
        return o;
    }

    void SetUp() override { db.attach(inst.yearParams()); }

    // The rows of a statement, "A B C" each (NULL as "-").
    QStringList linhas(const funcoes::SqlCondition& q)
    {
        QStringList r;
        fb::Transaction tr = db.startTransaction();
        fb::Cursor c = tr.query(q.sql, q.params);
        while (c.next()) {
            QStringList campos;
            for (int i = 0; i < c.row().count(); ++i) campos << (c[i].isNull() ? QStringLiteral("-") : c[i].toString().trimmed());
            r << campos.join(u' ');
        }
        tr.commit();
        return r;
    }

    // The unit codes of a statement of the budget units, checking that the powers come in order.
    QStringList codigos(const funcoes::SqlCondition& q)
    {
        QStringList r;
        QString poder;
        for (const QString& l : linhas(q)) {
            const QStringList p = l.split(u' ');
            EXPECT_GE(p.at(0), poder) << l.toStdString();
            poder = p.at(0);
            r << p.at(1);
        }
        r.sort();
        return r;
    }

    QDate inicio()
    {
        fb::Transaction tr = db.startTransaction();
        const QDate d = porunidade::inicioDoExercicio(tr);
        tr.commit();
        return d;
    }

    TestInstall inst;
    fb::Database db;
};

}  // namespace

TEST_F(UnidadesDb, TheBudgetUnitsAreThoseOfTheBudgetTheCommitmentsAndTheRestosOfTheYear)
{
    ASSERT_EQ(inicio(), QDate(2016, 1, 1));
    // By power; no extra-only unit (02003), no empty code, nothing missing from TABUNIDADE.
    EXPECT_EQ(linhas(porunidade::sqlUnidades(inicio())),
              QStringList({"01 01001 CÂMARA MUNICIPAL", "02 02001 GABINETE DO PREFEITO", "02 02002 SECRETARIA DE FINANÇAS"}));

    // The look-up also lists the payable of 1 January whose unit is gone, without a name; the
    // payables of another year are not listed.
    EXPECT_EQ(codigos(porunidade::sqlPesquisaUnidades(inicio(), OpcaoPesquisa::ComecaCom, QStringLiteral("  "))),
              QStringList({"01001", "02001", "02002", "04001"}));
    EXPECT_EQ(codigos(porunidade::sqlPesquisaUnidades(QDate(2015, 1, 1), OpcaoPesquisa::Codigo, QString())),
              QStringList({"01001", "02001", "02002", "05001"}));

    // The working year is read afresh each time.
    inst.execYear("UPDATE CADCLI SET MEXER = '2015'");
    EXPECT_EQ(inicio(), QDate(2015, 1, 1));
}

TEST_F(UnidadesDb, TheUnitLookUpPutsItsConditionInEveryPart)
{
    struct Caso {
        OpcaoPesquisa opcao;
        const char* texto;
        QStringList codigos;
    };
    const Caso casos[] = {
        {OpcaoPesquisa::Codigo, "02", {"02001", "02002"}},
        {OpcaoPesquisa::Codigo, " 0200 ", {"02001", "02002"}},
        {OpcaoPesquisa::Codigo, "04", {}},  // the payable's unit is not in TABUNIDADE
        {OpcaoPesquisa::Codigo, "02'", {}},
        {OpcaoPesquisa::ComecaCom, "secretaria", {"02002"}},
        {OpcaoPesquisa::ComecaCom, "câmara", {"01001"}},
        {OpcaoPesquisa::ComecaCom, "prefeito", {}},
        {OpcaoPesquisa::ComecaCom, "gabinete;prefeito", {"02001"}},
        {OpcaoPesquisa::Contem, "prefeito", {"02001"}},
        {OpcaoPesquisa::Contem, "finanças", {"02002"}},
        {OpcaoPesquisa::Contem, "d'água", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(codigos(porunidade::sqlPesquisaUnidades(inicio(), c.opcao, QString::fromUtf8(c.texto))), c.codigos);
    }
}

TEST_F(UnidadesDb, TheAgentLookUpFindsByCodeOrWords)
{
    struct Caso {
        OpcaoPesquisa opcao;
        const char* texto;
        const char* linhas;
    };
    const Caso casos[] = {
        {OpcaoPesquisa::ComecaCom, "", "1|2|3"},
        {OpcaoPesquisa::Codigo, " 2 ", "2"},
        {OpcaoPesquisa::Codigo, "2a", ""},
        {OpcaoPesquisa::ComecaCom, "maria", "2"},
        {OpcaoPesquisa::ComecaCom, "d'ávila", ""},
        {OpcaoPesquisa::ComecaCom, "joão;silva", "1"},
        {OpcaoPesquisa::Contem, "D'ÁVILA", "2"},
        {OpcaoPesquisa::Contem, "s", "1|3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        QStringList achados;
        for (const QString& l : linhas(porunidade::sqlPesquisaAgentes(c.opcao, QString::fromUtf8(c.texto)))) achados << l.section(u' ', 0, 0);
        EXPECT_EQ(achados.join(u'|'), QString::fromUtf8(c.linhas));
    }
    EXPECT_EQ(linhas(porunidade::sqlPesquisaAgentes(OpcaoPesquisa::Codigo, QStringLiteral("2"))),
              QStringList({"2 98765432100 MARIA D'ÁVILA SECRETARIO MUNICIPAL"}));
}

TEST_F(UnidadesDb, CodeEntriesFindTheAgentAndTheLowestUnitThatBeginsWithTheText)
{
    fb::Transaction tr = db.startTransaction();
    const std::pair<const char*, const char*> agentes[] = {{"2", "2 98765432100 MARIA D'ÁVILA"}, {" 3 ", "3 123.456.789-09 PEDRO SANTOS"},
                                                           {"12a", ""},
                                                           {"99", ""},
                                                           {"1 OR 1=1", ""}};
    for (const auto& [texto, esperado] : agentes) {
        const auto a = porunidade::agentePorCodigo(tr, QString::fromUtf8(texto));
        EXPECT_EQ(a ? QStringList({a->codigo.toString(), a->cpf.toString(), a->nome.toString()}).join(u' ') : QString(), QString::fromUtf8(esperado))
            << texto;
    }
    const std::pair<const char*, const char*> unidades[] = {
        {"020", "02001 GABINETE DO PREFEITO"}, {"0", "01001 CÂMARA MUNICIPAL"}, {" 02003 ", "02003 SECRETARIA DE OBRAS"},
        {"99", ""},  // power 99
        {"x'", ""},  {"04", ""},
    };
    for (const auto& [texto, esperado] : unidades) {
        const auto u = porunidade::unidadePorPrefixo(tr, QString::fromUtf8(texto));
        EXPECT_EQ(u ? u->codlo.toString() + u' ' + u->nome.toString() : QString(), QString::fromUtf8(esperado)) << texto;
    }
    tr.commit();
}
