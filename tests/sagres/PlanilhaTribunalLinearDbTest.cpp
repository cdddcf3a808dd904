// The court spreadsheet's events, each table read once and the events joined and ordered by
// the program, give the rows of the earlier text (kept in
// tests/fixtures/statements/planilha-antes.sql), every column exact and in the same order: on
// the fixture with the edges of the earlier UNION added and on the demo's year, for each
// choice of the window. The edges: events alike in every column (one row when their
// commitment has no history, one row each when it has one, the earlier text telling their
// histories apart), events alike in their first columns and told apart by their creditor, by
// the order their table gives them, or (without history) by their other columns, texts in the
// order of the database's character set; histories longer than the sheet takes, with accents
// and line breaks; records of no creditor, of no entity, and carried-over records of another
// account.
#include "sagres/PlanilhaTribunal.h"
#include "tests/support/ResultadoExato.h"
#include "tests/support/Statements.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace sagres;

namespace {

const char* const kBordas[] = {
    "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (803, 'ZULU COMÉRCIO', '03')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (804, 'ALFA COMÉRCIO', '04')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (805, NULL, NULL)",
    // Carried over on another account; a record of an entity TABEMPRESA lacks.
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, CFPRO, CATEC, EXTRA, BALCO) VALUES (813, 1, NULL, NULL, NULL, NULL, NULL, 'S', '111111')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, CFPRO, CATEC, EXTRA, BALCO) VALUES (814, 9, '09.001', '04', '122', NULL, NULL, 'N', '331101')",
    // Commitment 30, without history: twice alike (one row), then a smaller one after them.
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CODIF, DATAE, VADEM, TPEM) VALUES (8110, 810, 30, 801, '2016-03-03', 40.00, 'OR')",
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CODIF, DATAE, VADEM, TPEM) VALUES (8111, 810, 30, 801, '2016-03-03', 40.00, 'OR')",
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CODIF, DATAE, VADEM, TPEM) VALUES (8114, 810, 30, 801, '2016-03-03', 30.00, 'OR')",
    // Commitment 31, with history: twice alike (two rows).
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CODIF, DATAE, VADEM, TPEM, PRODU) VALUES (8112, 810, 31, 801, '2016-03-04', 70.00, 'GL', 'MESMO HISTÓRICO')",
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CODIF, DATAE, VADEM, TPEM, PRODU) VALUES (8113, 810, 31, 801, '2016-03-04', 70.00, 'GL', 'MESMO HISTÓRICO')",
    // Commitment 32 on one day for three creditors, the last by name first.
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CODIF, DATAE, VADEM, TPEM, PRODU) VALUES (8115, 810, 32, 803, '2016-03-06', 10.00, 'OR', 'ZULU')",
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CODIF, DATAE, VADEM, TPEM, PRODU) VALUES (8116, 810, 32, 804, '2016-03-06', 10.00, 'OR', 'ALFA')",
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CODIF, DATAE, VADEM, TPEM, PRODU) VALUES (8117, 810, 32, 805, '2016-03-06', 10.00, 'OR', 'SEM NOME')",
    // A history longer than the sheet takes; a commitment without number.
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CODIF, DATAE, VADEM, TPEM, PRODU) VALUES (8118, 810, 33, 801, '2016-03-07', 15.00, 'ES', "
    "RPAD('LONGO ' || ASCII_CHAR(13) || ASCII_CHAR(10), 260, 'ÇÃO '))",
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CODIF, DATAE, VADEM, TPEM, PRODU) VALUES (8124, 810, NULL, 801, '2016-03-07', 16.00, 'OR', 'SEM NÚMERO')",
    // Annulments of commitment 30 alike (one row).
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CODIF, DATAE, VADEM, TPEM) VALUES (8119, 810, 30, 801, '2016-03-21', -5.00, 'OR')",
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CODIF, DATAE, VADEM, TPEM) VALUES (8120, 810, 30, 801, '2016-03-21', -5.00, 'OR')",
    // Never in the sheet: another account's restos, an entity TABEMPRESA lacks, no creditor.
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CODIF, DATAE, VADEM, TPEM, PRODU) VALUES (8121, 813, 40, 801, '2016-03-08', 11.00, NULL, 'OUTRA CONTA')",
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CODIF, DATAE, VADEM, TPEM, PRODU) VALUES (8122, 814, 41, 801, '2016-03-08', 12.00, 'OR', 'SEM ENTIDADE')",
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CODIF, DATAE, VADEM, TPEM, PRODU) VALUES (8123, 810, 42, 899, '2016-03-08', 13.00, 'OR', 'SEM CREDOR')",
    // Liquidations of one sub-number and day: with history the larger first as read; without,
    // two alike and a smaller one after them.
    "INSERT INTO FX_VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (8112, 1, 1, '2016-03-12', 20.00)",
    "INSERT INTO FX_VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (8112, 1, 1, '2016-03-12', 10.00)",
    "INSERT INTO FX_VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (8110, 1, 1, '2016-03-12', 20.00)",
    "INSERT INTO FX_VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (8110, 1, 1, '2016-03-12', 20.00)",
    "INSERT INTO FX_VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (8110, 1, 1, '2016-03-12', 10.00)",
    // Payments of one sub-number and day. With history: the later key read first, and one
    // alike another (two rows). Without: order 9 read before order 10 (the text "10" sorts
    // first), one alike another (one row), a discount with no gross amount.
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, ORDPG, EMPRESA, DTLAN, VALOR, DESCO, ANULA, CONTA) VALUES (8011, 8112, 31, 1, 60, 1, '2016-03-18', 30.00, 0, NULL, '8002')",
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, ORDPG, EMPRESA, DTLAN, VALOR, DESCO, ANULA, CONTA) VALUES (8010, 8112, 31, 1, 9, 1, '2016-03-18', 30.00, 2.00, 1.00, '8001')",
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, ORDPG, EMPRESA, DTLAN, VALOR, DESCO, ANULA, CONTA) VALUES (8015, 8112, 31, 1, 9, 1, '2016-03-18', 30.00, 2.00, 1.00, '8001')",
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, ORDPG, EMPRESA, DTLAN, VALOR, DESCO, ANULA, CONTA) VALUES (8013, 8110, 30, 1, 9, 1, '2016-03-18', 20.00, 5.00, 0, '8001')",
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, ORDPG, EMPRESA, DTLAN, VALOR, DESCO, ANULA, CONTA) VALUES (8012, 8110, 30, 1, 10, 1, '2016-03-18', 20.00, 5.00, 0, '8001')",
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, ORDPG, EMPRESA, DTLAN, VALOR, DESCO, ANULA, CONTA) VALUES (8014, 8111, 30, 1, 10, 1, '2016-03-18', 20.00, 5.00, 0, '8001')",
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, ORDPG, EMPRESA, DTLAN, VALOR, DESCO, ANULA, CONTA) VALUES (8016, 8110, 30, 1, 11, 1, '2016-03-19', NULL, 3.00, NULL, '8001')",
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, ORDPG, EMPRESA, DTLAN, VALOR, DESCO, ANULA, CONTA) VALUES (8017, 8121, 40, 1, 12, 1, '2016-03-19', 11.00, 0, 0, '8001')",
    // Payments of commitment 30 told apart by their account alone, which sorts by the codes of
    // the database's character set ('€' before 'Ç' there, after it in Unicode).
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, ORDPG, EMPRESA, DTLAN, VALOR, DESCO, ANULA, CONTA) VALUES (8018, 8110, 30, 1, 13, 1, '2016-03-20', 7.00, 0, 0, 'Ç1')",
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, ORDPG, EMPRESA, DTLAN, VALOR, DESCO, ANULA, CONTA) VALUES (8019, 8110, 30, 1, 13, 1, '2016-03-20', 7.00, 0, 0, '€1')",
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, ORDPG, EMPRESA, DTLAN, VALOR, DESCO, ANULA, CONTA) VALUES (8020, 8110, 30, 1, 13, 1, '2016-03-20', 7.00, 0, 0, 'a1')",
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, ORDPG, EMPRESA, DTLAN, VALOR, DESCO, ANULA, CONTA) VALUES (8021, 8110, 30, 1, 13, 1, '2016-03-20', 7.00, 0, 0, 'Z1')",
};

// The earlier text for a request: its kept text for one entity with the restos, the entity's
// condition taken out or the restos' condition put back to the budget records alone, as the
// program made it.
QString textoAntigo(const PedidoPlanilha& p)
{
    QString sql = programStatement(p.somentePagamentos ? QStringLiteral("planilha_antes.pagamentos") : QStringLiteral("planilha_antes.despesas"));
    if (p.empresa.trimmed().isEmpty()) sql.remove(QStringLiteral(" AND (E.EMPRESA = ?)"));
    if (!p.restos)
        for (const QString& r : {QStringLiteral("B"), QStringLiteral("C")})
            sql.replace(QStringLiteral("((%1.EXTRA = 'N') OR ((%1.EXTRA = 'S') AND (%1.BALCO LIKE '3211%')))").arg(r),
                        QStringLiteral("(%1.EXTRA = 'N')").arg(r));
    return sql;
}

// Each row written out exactly, in the order given; the program's with the history of its
// commitment where the earlier text had it.
struct Linhas {
    QStringList colunas, linhas;
};
Linhas antigas(fb::Database& db, const PedidoPlanilha& p)
{
    fb::Transaction tr = db.startTransaction();
    // The period for each part of the text, and the entity after it when there is one.
    const PeriodoLei4320 periodo = periodoPlanilha(p);
    fb::Params parametros;
    for (int parte = 0; parte < (p.somentePagamentos ? 2 : 5); ++parte) {
        parametros << periodo.inicio << periodo.fim;
        if (!p.empresa.trimmed().isEmpty()) parametros << p.empresa.trimmed().toInt();
    }
    fb::Cursor c = tr.query(textoAntigo(p), parametros);
    Linhas l;
    while (c.next()) {
        QStringList campos;
        for (const fb::Value& v : c.row().values()) campos << exato(v);
        l.linhas << campos.join(u'|');
    }
    for (const fb::ColumnInfo& i : c.columns().info()) l.colunas << i.name;
    return l;
}
Linhas novas(fb::Database& db, const PedidoPlanilha& p)
{
    fb::Transaction tr = db.startTransaction();
    DespesasPlanilha c = leDespesas(tr, p);
    const int pkemp = c.columns().indexOf(u"PKEMP");
    Linhas l;
    while (c.next()) {
        QStringList campos;
        const QList<fb::Value>& vs = c.row().values();
        for (int i = 0; i < vs.size(); ++i) {
            if (i != pkemp) {
                campos << exato(vs[i]);
                continue;
            }
            const std::optional<QString> h = vs[i].isNull() ? std::nullopt : c.historico(vs[i].toInt());
            campos << exato(h ? fb::Value(*h) : fb::Value());
        }
        l.linhas << campos.join(u'|');
    }
    for (const QString& nome : c.columns().names()) l.colunas << (nome == u"PKEMP" ? QStringLiteral("PRODU") : nome);
    EXPECT_EQ(c.total(), l.linhas.size());
    return l;
}

PedidoPlanilha pedido(const char* referencia, bool restos, bool somentePagamentos, const char* empresa)
{
    PedidoPlanilha p;
    if (referencia) {
        p.referencia = QString::fromUtf8(referencia);
    } else {
        p.dataIni = QStringLiteral("01/01/2016");
        p.dataFim = QStringLiteral("31/12/2016");
    }
    p.ano = QStringLiteral("2016");
    p.restos = restos;
    p.somentePagamentos = somentePagamentos;
    p.empresa = QString::fromUtf8(empresa);
    return p;
}

const PedidoPlanilha kPedidos[] = {
    pedido("03 - Março", true, false, ""),  pedido("03 - Março", false, false, ""), pedido("03 - Março", true, true, " 1 "),
    pedido(nullptr, true, false, "1"),      pedido(nullptr, false, true, ""),       pedido(nullptr, false, false, "2"),
};

// Every request: the same rows in the same order (so the same multiset), every column exact.
void mesmasLinhas(fb::Database& db)
{
    for (const PedidoPlanilha& p : kPedidos) {
        SCOPED_TRACE(qPrintable(QStringLiteral("%1%2 restos %3 pagamentos %4 empresa %5")
                                    .arg(p.referencia, p.dataIni)
                                    .arg(p.restos)
                                    .arg(p.somentePagamentos)
                                    .arg(p.empresa)));
        const Linhas antes = antigas(db, p);
        const Linhas agora = novas(db, p);
        EXPECT_EQ(agora.colunas.join(u' ').toStdString(), antes.colunas.join(u' ').toStdString());
        EXPECT_FALSE(antes.linhas.isEmpty());
        EXPECT_EQ(agora.linhas.join(u'\n').toStdString(), antes.linhas.join(u'\n').toStdString());
    }
}

}  // namespace

TEST(PlanilhaTribunalLinearDb, TheFixtureWithTheEdgesGivesTheRowsOfTheKeptTextInItsOrder)
{
    TestInstallOptions o;
    o.yearSeeds << QStringLiteral("planilha.sql");
    TestInstall install(o);
    for (const char* sql : kBordas) install.execYear(QString::fromUtf8(sql));
    fb::Database db(install.yearParams());
    mesmasLinhas(db);

    // The edges are there: in March, commitment 30 twice alike without history is one row
    // (beside its smaller one), 31 twice alike with history two rows; 30's payments alike
    // are one row (beside the four of the 20th), 31's two; the accounts of the 20th in the
    // character set's order.
    const Linhas marco = antigas(db, kPedidos[0]);
    auto quantas = [&](const QString& inicio) { return marco.linhas.filter(QRegularExpression(u'^' + QRegularExpression::escape(inicio))).size(); };
    EXPECT_EQ(quantas(QStringLiteral("3:1|3:30|3:0|3:1|")), 2);
    EXPECT_EQ(quantas(QStringLiteral("3:1|3:31|3:0|3:1|")), 2);
    EXPECT_EQ(quantas(QStringLiteral("3:1|3:30|3:1|3:4|")), 6);
    QStringList contas;
    for (const QString& l : marco.linhas)
        if (l.startsWith(QStringLiteral("3:1|3:30|3:1|3:4|")) && l.contains(QStringLiteral("|6:2016-03-20|"))) contas << l.section(u'|', 25, 25);
    EXPECT_EQ(contas.join(u' ').toStdString(), "1:Z1 1:a1 1:€1 1:Ç1");
    EXPECT_EQ(quantas(QStringLiteral("3:1|3:31|3:1|3:4|")), 3);
    EXPECT_EQ(quantas(QStringLiteral("3:1|3:40|")) + quantas(QStringLiteral("3:9|")) + quantas(QStringLiteral("3:1|3:42|")), 0);
}

TEST(PlanilhaTribunalLinearDb, TheDemoGivesTheRowsOfTheKeptTextInItsOrder)
{
    TestInstall install(demoInstallOptions());
    fb::Database db(install.yearParams());
    mesmasLinhas(db);
}
