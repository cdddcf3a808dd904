// The current-account fragments run on the working year's database, joined as the balance
// queries join the court ledger: the keys they build for hand-made ledger rows.
#include "pcasp/ContaCorrente.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace Qt::StringLiterals;

namespace {

const QString kJuncoes =
    u"FROM CONDIA_TCE "
    "INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO "
    "LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = CONDIA_TCE.CODLO "
    "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO AND VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO "_s;

class ContaCorrenteDb : public ::testing::Test {
protected:
    static TestInstallOptions opcoes()
    {
        TestInstallOptions o;
        o.yearSeeds.append(u"pcasp-contacorrente.sql"_s);
        return o;
    }

    ContaCorrenteDb() : install(opcoes()), db(install.yearParams()) {}

    // The key of each ledger row (by its account) for the "G" expression of a plan and
    // year, wrapped and grouped as the balance queries do it.
    QMap<QString, QString> chaves(const char* plano, const char* ano, int tipo)
    {
        const pcasp::CamposCC g = pcasp::camposContaCorrente(QString::fromLatin1(plano), QString::fromLatin1(ano), tipo, u"G"_s);
        const QString sql = u"SELECT CONDIA_TCE.BALCO, COALESCE(("_s + g.texto() + u"), '99') AS CONTACORRENTE, "
                            "CAST(SUM(COALESCE(CONDIA_TCE.DEBIT, 0)) AS DOUBLE PRECISION) AS DEBITO "_s
                          + kJuncoes + u"GROUP BY 1, 2"_s;
        QMap<QString, QString> r;
        fb::Transaction tr = db.startTransaction();
        fb::Cursor c = tr.query(sql);
        while (c.next()) r.insert(c["BALCO"].toString(), c["CONTACORRENTE"].toString());
        return r;
    }

    TestInstall install;
    fb::Database db;
};

struct CasoChave {
    const char* plano;
    const char* ano;
    int tipo;
    const char* completa;      // the entry with every column filled in (821110100)
    const char* semIndicador;  // indicator from the chart, link without court code (821110200)
    const char* vazia;         // nothing filled in (821110300)
};

// Row 821110100: UG 1, ISF F, function 04, subfunction 122, category 3.3.90.39.00, link
// 1/001 (court code 0100), revenue 1.1.1.2.02.00, document year 2015, bank 1 agency
// 1234-5 account 12345-6.
// Row 821110200: ISF null (chart says P), function 10, subfunction 301, category
// 3.1.90.11.01.02, link 2/010 (no court code), revenue 1.7.2.1.01.02.00, year 2016,
// bank 104 agency 00123-X account 98765432101-0.
const CasoChave kChaves[] = {
    // The indicator is a CASE over '1', '2' and '99': a CHAR(2), so "1" and "2" carry a blank.
    {"PE", "2016", 1, "1 ", "2 ", "99"},
    {"PE", "2013", 1, "1 ", "2 ", "99"},
    {"PE", "2015", 2, "041223390391001", "103013190112010", "99"},
    {"PE", "2014", 2, "041223390390100", "99", "99"},
    {"PE", "2015", 3, "202000001001", "0102000002010", "99"},
    {"PE", "2014", 3, "202000000100", "99", "99"},
    {"PE", "2016", 4, "2015041223390391001", "2016103013190112010", "99"},
    {"PE", "2014", 4, "2015041223390390100", "99", "99"},
    {"PE", "2016", 5, "0412233903910012015", "1030131901120102016", "99"},
    {"PE", "2014", 5, "0412233903901002015", "99", "99"},
    {"PE", "2016", 6, "0010123450000001234561 ", "10400123X9876543210102 ", "99"},
    {"PE", "2014", 6, "0010123450000001234561 ", "10400123X9876543210102 ", "99"},
    {"PE", "2015", 7, "1001", "2010", "99"},
    {"PE", "2014", 7, "0100", "99", "99"},
    // The default entry of a state without a plan of its own.
    {"TO", "2016", 1, "1821110100F", "1821110200P", "99"},
    // Paraíba's unit code and document year.
    {"PB", "2016", 2, "001230002015", "XXXXX0002016", "99"},
};

TEST_F(ContaCorrenteDb, KeysBuiltFromTheLedgerRows)
{
    for (const CasoChave& c : kChaves) {
        const QMap<QString, QString> r = chaves(c.plano, c.ano, c.tipo);
        const QString rotulo = u"%1 %2 tipo %3"_s.arg(QLatin1StringView(c.plano), QLatin1StringView(c.ano)).arg(c.tipo);
        EXPECT_EQ(r.value(u"821110100"_s).toStdString(), c.completa) << rotulo.toStdString();
        EXPECT_EQ(r.value(u"821110200"_s).toStdString(), c.semIndicador) << rotulo.toStdString();
        EXPECT_EQ(r.value(u"821110300"_s).toStdString(), c.vazia) << rotulo.toStdString();
    }
}

// Every select list and key expression of the plans this program knows in full prepares
// over the joined tables, in each year form.
TEST_F(ContaCorrenteDb, FragmentsOfTheKnownPlansPrepare)
{
    fb::Transaction tr = db.startTransaction();
    int preparados = 0;
    for (const char* plano : {"PE", "SP", "TO"}) {
        for (const char* ano : {"2013", "2014", "2015"}) {
            for (int tipo = 0; tipo <= 35; ++tipo) {
                for (const char* modo : {"S", "G"}) {
                    const pcasp::CamposCC f = pcasp::camposContaCorrente(QString::fromLatin1(plano), QString::fromLatin1(ano), tipo,
                                                                         QString::fromLatin1(modo));
                    if (!f.disponivel()) continue;
                    const QString sql = u"SELECT "_s + f.texto() + u" "_s + kJuncoes;
                    EXPECT_NO_THROW(tr.prepare(sql)) << plano << " " << ano << " " << tipo << " " << modo << ": "
                                                     << sql.toStdString();
                    ++preparados;
                }
            }
        }
    }
    EXPECT_EQ(preparados, 3 * (16 + 36 + 72));
}

}  // namespace
