// The annual relations' statements that read their grouped tables once, where the earlier
// texts (kept in tests/fixtures/statements/anuais.sql) joined them by LEFT JOIN, and the
// commitments' rows joined by hash, where they were looked up by primary key, return
// exactly the rows of those texts: compared as multisets, every column exact, with the same
// bound values, on the fixture (with the edges of those joins added: entries without entry
// number or account, withholdings of no commitment or of a sub-commitment written "01",
// events without sub-commitment, commitments without number or without payment, deducted
// codes repeated, of no record or differing by a trailing blank; liquidations and payment
// orders tied, with an empty history or none, without sub-commitment, sequence or
// commitment) and on the
// demo's year, for several periods, kinds and categories. The commitments' fields, now read
// beside the rows in their order, land on the rows of their own commitment. The expense
// and revenue relations' counts, from the events or entries alone, are the numbers of their rows.
#include "reports/anuais/RelacoesAnuais.h"
#include "tests/support/PlanilhaGravada.h"
#include "tests/support/ResultadoExato.h"
#include "tests/support/Statements.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using namespace anuais;

namespace {

// What the fixture lacks for the joins' edges.
const char* const kBordas[] = {
    // An entry without entry number beside an annulment without one; an entry and a
    // deduction of its record and day without account.
    "INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTREC, DTLAN, VAREC, CONTA, HISTO) VALUES (NULL, 963, NULL, '2016-03-16', '2016-03-16', 80.00, '9001', 'SEM NUMERO')",
    "INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTREC, DTLAN, VAREC, CONTA, HISTO) VALUES (NULL, 963, NULL, '2016-03-17', '2016-03-17', -8.00, '9001', 'ESTORNO SEM NUMERO')",
    "INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTREC, DTLAN, VAREC, CONTA, HISTO) VALUES (7, 960, NULL, '2016-03-18', '2016-03-18', 90.00, NULL, 'SEM CONTA')",
    "INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTREC, DTLAN, VAREC, CONTA, HISTO) VALUES (8, 962, 960, '2016-03-18', '2016-03-18', -9.00, NULL, 'DEDUCAO SEM CONTA')",
    // Two deductions of one record, day and account; one of an amount left empty.
    "INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTREC, DTLAN, VAREC, CONTA, HISTO) VALUES (9, 962, 960, '2016-03-09', '2016-03-10', -10.00, '9002', 'OUTRA DEDUCAO')",
    "INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTREC, DTLAN, VAREC, CONTA, HISTO) VALUES (10, 962, 963, '2016-03-15', '2016-03-15', NULL, '9001', 'DEDUCAO SEM VALOR')",
    // Deducted codes: one twice, one with a trailing blank (equal to its record's code), one
    // of no record and an empty one; a record without code and an entry of no record.
    "INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, COD_TCE, VALOR) VALUES (963, '1721.01.02', '9721.01.03', '917210103', 0)",
    "INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, COD_TCE, VALOR) VALUES (960, '1112.04.31 ', '9112.04.31', '911120431', 0)",
    "INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, COD_TCE, VALOR) VALUES (960, '1999.99.99', '9999.99.99', '999999999', 0)",
    "INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, COD_TCE, VALOR) VALUES (960, NULL, '9000.00.00', NULL, 0)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (965, 1, NULL, 'N')",
    "INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTREC, DTLAN, VAREC, CONTA, HISTO) VALUES (11, 965, NULL, '2016-03-19', '2016-03-19', 5.00, '9001', 'SEM CODIGO')",
    "INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTREC, DTLAN, VAREC, CONTA, HISTO) VALUES (12, 999, NULL, '2016-03-19', '2016-03-19', 6.00, '9001', 'SEM FICHA')",
    // Withholdings of no commitment, of a sub-commitment written "01", of an empty amount
    // on a marked record, and of a sub-commitment with no event.
    "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (NULL, '1', 950, 7.00, 'S')",
    "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (9101, '01', 950, 3.00, 'S')",
    "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (9101, ' 1 ', 950, NULL, 'S')",
    "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (9102, '2', 999, 4.00, NULL)",
    // An event without sub-commitment; a commitment without number and one that shares
    // another's number, neither paid.
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CODIF, DATAE, VADEM, TPEM, CATEC, PRODU) VALUES (9103, 910, NULL, 901, '2016-05-02', 60.00, 'OR', '3.1.90.11.01', 'SEM NUMERO')",
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CODIF, DATAE, VADEM, TPEM, CATEC, PRODU) VALUES (9099, 910, 2, 902, '2016-05-03', 70.00, 'ES', '3.3.90.39.99', 'MESMO NUMERO')",
    "INSERT INTO FX_CALCULA_SITUACAO (PKEMP, NEMPG, NUMSUB, FICHA, CODIF, DATAE, VADEM, VALIQ, VAPAG, LANC, TPEM) "
    "VALUES (9103, NULL, NULL, 910, 901, '2016-05-02', 60.00, 0, 0, 'EMPENHO', 'OR')",
    "INSERT INTO FX_CALCULA_SITUACAO (PKEMP, NEMPG, NUMSUB, FICHA, CODIF, DATAE, VADEM, VALIQ, VAPAG, LANC, TPEM) "
    "VALUES (9099, 2, 1, 910, 902, '2016-05-03', 70.00, 0, 0, 'EMPENHO', 'ES')",
    // A liquidation and a payment of the global commitment, whose histories are the first by
    // sub-commitment and day (the empty one first) and by order and sequence.
    "INSERT INTO FX_CALCULA_SITUACAO (PKEMP, NEMPG, NUMSUB, FICHA, CODIF, DATAE, VADEM, VALIQ, VAPAG, LANC, TPEM) "
    "VALUES (9101, 2, 1, 910, 902, '2016-06-01', 0, 50.00, 0, 'LIQUIDACAO', 'GL')",
    "INSERT INTO FX_CALCULA_SITUACAO (PKEMP, NEMPG, NUMSUB, FICHA, CODIF, DATAE, VADEM, VALIQ, VAPAG, LANC, TPEM) "
    "VALUES (9101, 2, 1, 910, 902, '2016-06-02', 0, 0, 50.00, 'PAGAMENTO', 'GL')",
    "INSERT INTO FX_VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, PRODU, VADEM) VALUES (9101, 2, 2, '2016-06-01', 'SEGUNDA', 10.00)",
    "INSERT INTO FX_VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, PRODU, VADEM) VALUES (9101, 1, 1, '2016-06-03', 'PRIMEIRA DEPOIS', 10.00)",
    "INSERT INTO FX_VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, PRODU, VADEM) VALUES (9101, 1, 1, '2016-06-02', 'PRIMEIRA', 10.00)",
    "INSERT INTO FX_VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, PRODU, VADEM) VALUES (9101, 1, 1, NULL, 'SEM DATA', 10.00)",
    "INSERT INTO SUBORD (ORDPG, PKEMP) VALUES (80, 9101)",
    "INSERT INTO SUBORD (ORDPG, PKEMP) VALUES (79, 9101)",
    "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DTPAG, PRODU) VALUES (80, 1, 1, '2016-06-02', 'ORDEM 80')",
    "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DTPAG, PRODU) VALUES (79, 2, 1, '2016-06-02', 'ORDEM 79 SEGUNDA')",
    "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DTPAG, PRODU) VALUES (79, 1, 1, '2016-06-02', 'ORDEM 79 PRIMEIRA')",
    // Two liquidations of one sub-commitment on one day; a first liquidation without history
    // before one with it; a liquidation without sub-commitment, which comes first, and one of
    // no commitment; a first payment order without sequence, one without history and one
    // with an empty one.
    "INSERT INTO FX_VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, PRODU, VADEM) VALUES (9100, 1, 1, '2016-02-20', 'LIQUIDAÇÃO DA FOLHA', 5.00)",
    "INSERT INTO FX_VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, PRODU, VADEM) VALUES (9099, 1, 1, '2016-05-04', NULL, 5.00)",
    "INSERT INTO FX_VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, PRODU, VADEM) VALUES (9099, 1, 1, '2016-05-05', 'DEPOIS DA VAZIA', 5.00)",
    "INSERT INTO FX_VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, PRODU, VADEM) VALUES (9103, 1, 1, '2016-05-02', 'SUB UM', 5.00)",
    "INSERT INTO FX_VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, PRODU, VADEM) VALUES (9103, NULL, NULL, '2016-05-06', 'SEM SUB', 5.00)",
    "INSERT INTO FX_VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, PRODU, VADEM) VALUES (NULL, 1, 1, '2016-01-01', 'DE NENHUM', 5.00)",
    "INSERT INTO SUBORD (ORDPG, PKEMP) VALUES (81, 9103)",
    "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DTPAG, PRODU) VALUES (81, 1, 1, '2016-06-02', 'ORDEM 81')",
    "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DTPAG, PRODU) VALUES (81, NULL, 1, '2016-06-02', 'ORDEM 81 SEM SEQUENCIA')",
    "INSERT INTO SUBORD (ORDPG, PKEMP) VALUES (82, 9099)",
    "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DTPAG, PRODU) VALUES (82, 1, 1, '2016-06-02', NULL)",
    "INSERT INTO SUBORD (ORDPG, PKEMP) VALUES (83, 9099)",
    "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DTPAG, PRODU) VALUES (83, 1, 1, '2016-06-02', 'ORDEM 83')",
    "INSERT INTO SUBORD (ORDPG, PKEMP) VALUES (76, 9100)",
    "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DTPAG, PRODU) VALUES (76, 1, 1, '2016-03-01', '')",
};

// The requests the statements are run for.
std::vector<Pedido> pedidos()
{
    std::vector<Pedido> out;
    auto pedido = [](QDate inicio, QDate fim, TipoEmpenho tipo = TipoEmpenho::Todos, const char* categoria = "") {
        Pedido p{QStringLiteral("/tmp/x.xlsx"), inicio, fim, tipo, QString::fromLatin1(categoria)};
        return p;
    };
    out.push_back(pedido(QDate(2016, 1, 1), QDate(2016, 12, 31)));
    out.push_back(pedido(QDate(2016, 3, 1), QDate(2016, 3, 31)));
    out.push_back(pedido(QDate(2016, 7, 1), QDate(2016, 7, 31), TipoEmpenho::Orcamentarios));
    out.push_back(pedido(QDate(2016, 1, 1), QDate(2016, 12, 31), TipoEmpenho::Restos, "3.1.9 .  .  "));
    out.push_back(pedido(QDate(2016, 1, 1), QDate(2016, 6, 30), TipoEmpenho::Extra));
    return out;
}

// Each statement against its kept text, with the same bound values; the commitments' kept
// texts take the request's condition as the program's do; the program's statements add
// columns at the end (the commitments' NEMPG, for their order).
void mesmasLinhas(fb::Database& db, int quantos)
{
    bool algumaLinha[4] = {false, false, false, false};
    const std::vector<Pedido> todos = pedidos();
    for (const Pedido& p : std::vector<Pedido>(todos.begin(), todos.begin() + std::min<size_t>(quantos, todos.size()))) {
        SCOPED_TRACE(qPrintable(p.inicio.toString(Qt::ISODate) + u' ' + p.fim.toString(Qt::ISODate) + u' ' + p.categoria));
        const struct {
            const char* guardado;
            QString extra;
            Consulta programa;
            int colunas;
            bool antesDoAgrupamento = false;
        } casos[] = {
            {"anuais.campos_empenhos", condicaoEmpenhos(p).sql, consultaCamposEmpenhos(p), 23},
            {"anuais.receita", QString(), consultaReceita(p), -1},
            {"anuais.receita_deducoes_por_linha", QString(), consultaReceita(p), -1},
            {"anuais.empenhos_por_indice", condicaoEmpenhos(p).sql, consultaEmpenhos(p), -1, true},
        };
        int i = 0;
        for (const auto& c : casos) {
            SCOPED_TRACE(c.guardado);
            const QString antigo = programStatement(QString::fromLatin1(c.guardado));
            // The condition at the end of the text, or before its last GROUP BY.
            const qsizetype agrupa = antigo.lastIndexOf(QStringLiteral("GROUP BY"));
            const QString comExtra = c.antesDoAgrupamento ? QString(antigo).insert(agrupa, c.extra + u' ') : antigo + c.extra;
            const Resultado antes = resultadoExato(db, comExtra, c.programa.parametros);
            const Resultado agora = resultadoExato(db, c.programa.sql, c.programa.parametros, c.colunas);
            EXPECT_EQ(agora.colunas, antes.colunas);
            EXPECT_EQ(agora.linhas, antes.linhas);
            algumaLinha[i++] |= !antes.linhas.isEmpty();
        }
        // The revenue's count, from its entries and their records alone, is the number of its rows.
        const Consulta receita = consultaReceita(p);
        fb::Transaction tr = db.startTransaction();
        EXPECT_EQ(contaRegistros(Relacao::Receita, tr, p), resultadoExato(db, receita.sql, receita.parametros).linhas.size());
    }
    for (bool b : algumaLinha) EXPECT_TRUE(b) << "every statement gave rows for some request";
}

// The fixture with the edges.
TestInstallOptions comBordas()
{
    TestInstallOptions o;
    o.yearSeeds << QStringLiteral("anuais.sql");
    return o;
}
void poeBordas(const TestInstall& install)
{
    for (const char* sql : kBordas) install.execYear(QString::fromUtf8(sql));
}

// The year's relation on the fixture with the edges, through the recording spreadsheet.
std::unique_ptr<PlanilhaGravada> relacaoComBordas(Relacao r)
{
    TestInstall install(comBordas());
    poeBordas(install);
    fb::Database db(install.yearParams());
    auto app = std::make_unique<PlanilhaGravada>();
    fb::Transaction tr = db.startTransaction();
    gera(r, tr, {QStringLiteral("/tmp/x.xlsx"), QDate(2016, 1, 1), QDate(2016, 12, 31)}, *app);
    return app;
}

// What the expense relation adds to the edges: an event of a creditor and of a record that
// do not exist, of the sub-commitment 2 that a withholding writes " 2"; an event of the
// sub-commitment 3, whose withholdings are written "03", "+3" and "3.0", which are no
// sub-commitment's; an event of a kind the relation does not name.
const char* const kBordasDaDespesa[] = {
    "INSERT INTO FX_CALCULA_SITUACAO (PKEMP, NEMPG, NUMSUB, FICHA, CODIF, DATAE, VADEM, VALIQ, VAPAG, LANC, TPEM) "
    "VALUES (9101, 2, 2, 998, 999, '2016-06-05', -5.00, 0, 0, 'ANULAÇÃO', 'GL')",
    "INSERT INTO FX_CALCULA_SITUACAO (PKEMP, NEMPG, NUMSUB, FICHA, CODIF, DATAE, VADEM, VALIQ, VAPAG, LANC, TPEM) "
    "VALUES (9101, 2, 3, 910, 902, '2016-06-06', 0, 7.00, 0, 'LIQUIDACAO', 'GL')",
    "INSERT INTO FX_CALCULA_SITUACAO (PKEMP, NEMPG, NUMSUB, FICHA, CODIF, DATAE, VADEM, VALIQ, VAPAG, LANC, TPEM) "
    "VALUES (9100, 1, 1, 910, 901, '2016-07-01', 0, 0, 0, 'ESTORNO', 'OR')",
    "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (9101, ' 2', 951, 4.00, 'S')",
    "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (9101, '03', 950, 6.00, 'S')",
    "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (9101, '+3', 951, 8.00, NULL)",
    "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (9101, '3.0', 952, 9.00, NULL)",
};

// The expense relation's rows as the run reads them, in order, every value exact.
QStringList linhasDespesa(fb::Database& db, const Pedido& p)
{
    fb::Transaction tr = db.startTransaction();
    LinhasDespesa l(tr, p);
    QStringList out;
    while (l.proxima()) {
        QStringList campos;
        for (int c = 0; c < LinhasDespesa::Colunas; ++c) campos << exato(l.valor(static_cast<LinhasDespesa::Coluna>(c)));
        out << campos.join(u'|');
    }
    return out;
}

// A kept expense text's rows in its order, with the history the relation shows in the place
// of the commitment's: the commitment's on a commitment or an annulment, the first
// liquidation's, the first payment order's, none on an event of another kind. The texts that
// do not read the last two take them from historicosDespesa, as the run that used them did.
QStringList linhasGuardadas(fb::Database& db, const char* nome, const fb::Params& valores)
{
    fb::Transaction tr = db.startTransaction();
    const HistoricosDespesa historicos = historicosDespesa(tr);
    fb::Cursor c = tr.query(programStatement(QString::fromLatin1(nome)), valores);
    const bool comHistoricos = c.columns().indexOf(u"HIST_LIQ") >= 0;
    QStringList out;
    while (c.next()) {
        QList<fb::Value> v = c.row().values();
        const int pkemp = v[LinhasDespesa::Pkemp].toInt();
        const QString lanc = v[LinhasDespesa::Lanc].toString();
        fb::Value& historico = v[LinhasDespesa::Historico];
        if (lanc == u"LIQUIDACAO")
            historico = comHistoricos ? c["HIST_LIQ"] : historicos.liquidacao(pkemp);
        else if (lanc == u"PAGAMENTO")
            historico = comHistoricos ? c["HIST_PAG"] : historicos.pagamento(pkemp);
        else if (lanc != u"EMPENHO" && lanc != u"ANULAÇÃO")
            historico = fb::Value();
        QStringList campos;
        for (int i = 0; i < LinhasDespesa::Colunas; ++i) campos << exato(v[i]);
        out << campos.join(u'|');
    }
    return out;
}

// The expense relation's rows against each of its kept texts, in order, for the first
// `quantos` requests.
void despesaComoOsTextosGuardados(fb::Database& db, int quantos)
{
    bool algumaLinha = false;
    const std::vector<Pedido> todos = pedidos();
    for (const Pedido& p : std::vector<Pedido>(todos.begin(), todos.begin() + std::min<size_t>(quantos, todos.size()))) {
        SCOPED_TRACE(qPrintable(p.inicio.toString(Qt::ISODate) + u' ' + p.fim.toString(Qt::ISODate)));
        const QStringList agora = linhasDespesa(db, p);
        for (const char* guardado : {"anuais.despesa", "anuais.despesa_historicos_por_linha", "anuais.despesa_janelas"}) {
            SCOPED_TRACE(guardado);
            EXPECT_EQ(agora, linhasGuardadas(db, guardado, {p.fim, p.inicio}));
        }
        // And the progress's total is their number, counted without reading them.
        fb::Transaction tr = db.startTransaction();
        EXPECT_EQ(contaRegistros(Relacao::Despesa, tr, p), agora.size());
        algumaLinha |= !agora.isEmpty();
    }
    EXPECT_TRUE(algumaLinha);
}

}  // namespace

TEST(RelacoesAnuaisLinearDb, TheFixtureGivesTheRowsOfTheKeptTexts)
{
    TestInstall install(comBordas());
    poeBordas(install);
    fb::Database db(install.yearParams());
    mesmasLinhas(db, 5);
}

TEST(RelacoesAnuaisLinearDb, TheDemoGivesTheRowsOfTheKeptTexts)
{
    // The kept texts are slow on the demo's year: the year and a month.
    TestInstall install(demoInstallOptions());
    fb::Database db(install.yearParams());
    mesmasLinhas(db, 2);
}

TEST(RelacoesAnuaisLinearDb, TheExpenseRowsAreThoseOfTheKeptTexts)
{
    TestInstall install(comBordas());
    poeBordas(install);
    for (const char* sql : kBordasDaDespesa) install.execYear(QString::fromUtf8(sql));
    fb::Database db(install.yearParams());
    despesaComoOsTextosGuardados(db, 5);
}

TEST(RelacoesAnuaisLinearDb, TheDemoGivesTheExpenseRowsOfTheKeptTexts)
{
    TestInstall install(demoInstallOptions());
    fb::Database db(install.yearParams());
    despesaComoOsTextosGuardados(db, 2);
}

TEST(RelacoesAnuaisLinearDb, TheExpenseProgressCountsTheRowsWritten)
{
    TestInstall install(comBordas());
    poeBordas(install);
    fb::Database db(install.yearParams());
    fb::Transaction tr = db.startTransaction();
    PlanilhaGravada app;
    const Pedido p{QStringLiteral("/tmp/x.xlsx"), QDate(2016, 1, 1), QDate(2016, 12, 31)};
    std::vector<int> passos;
    const int n = gera(Relacao::Despesa, tr, p, app, [&](int feitos) { passos.push_back(feitos); });
    ASSERT_EQ(passos.size(), static_cast<size_t>(n));
    EXPECT_EQ(passos.back(), n);
    EXPECT_EQ(contaRegistros(Relacao::Despesa, tr, p), n);
    EXPECT_EQ(app.pasta().linhas(), n + 1);
}

TEST(RelacoesAnuaisLinearDb, TheCommitmentsFieldsLandOnTheirOwnRows)
{
    const auto app = relacaoComBordas(Relacao::Empenhos);
    const PastaGravada& pasta = app->pasta();
    QStringList numeroETipoEHistorico;
    for (int l = 2; l <= pasta.linhas(); ++l)
        numeroETipoEHistorico << pasta.texto(l, 1) + u'|' + pasta.texto(l, 3) + u'|' + pasta.texto(l, 29);
    // The commitment without number first; number 2 of two commitments, the lower PKEMP first.
    EXPECT_EQ(numeroETipoEHistorico, (QStringList{"|OR|SEM NUMERO", "1|OR|FOLHA DE FEVEREIRO", "1|OR|FOLHA DE FEVEREIRO",
                                                  "1|OR|FOLHA DE FEVEREIRO", "2|ES|MESMO NUMERO", "2|GL|LIMPEZA URBANA",
                                                  "2|GL|LIMPEZA URBANA", "2|GL|LIMPEZA URBANA", "2|GL|LIMPEZA URBANA",
                                                  "3|OR|RESTO DE 2015"}));
}

TEST(RelacoesAnuaisLinearDb, TheFirstLiquidationAndPaymentOrderGiveTheHistories)
{
    const auto app = relacaoComBordas(Relacao::Despesa);
    const PastaGravada& pasta = app->pasta();
    QStringList historicos;
    for (int l = 2; l <= pasta.linhas(); ++l)
        if (pasta.texto(l, 4) == u" 01/06/2016" || pasta.texto(l, 5) == u" 02/06/2016") historicos << pasta.texto(l, 11);
    EXPECT_EQ(historicos, (QStringList{"SEM DATA", "ORDEM 79 PRIMEIRA"}));
}
