// The treasury annexes on tests/fixtures/data/anexos-tesouraria.sql: every line against the
// values worked out by hand from its rows, the running and closing balances, and the forms.
#include "base/Configuracao.h"
#include "platform/report/Format.h"
#include "platform/report/Output.h"
#include "reports/anexos/AnexosListagem.h"
#include "reports/anexos/Buscas.h"
#include "reports/anexos/AnexosTesouraria.h"
#include "tests/support/Linhas.h"
#include "tests/support/ReportFit.h"
#include "tests/reports/AnexosDb.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace anexos;

namespace {

class AnexosTesourariaDb : public AnexosDb {
protected:
    AnexosTesourariaDb() : AnexosDb(QStringLiteral("anexos-tesouraria.sql")) {}

    // The report of the period (or month) laid out: every text fits; the PNG for a person to
    // look at; the text of its pages.
    QString imprime(relatorios::Relatorio& r, const char* inicio, const char* fim, int mes = -1, size_t documentos = 1)
    {
        DefineLocalINI(inst.iniPath());
        r.DTAINICIO = QString::fromLatin1(inicio);
        r.DTAFIM = QString::fromLatin1(fim);
        r.Tag = mes;
        const std::vector<report::Document> docs = r.executa(db);
        DefineLocalINI(QString());
        EXPECT_EQ(docs.size(), documentos);
        QString texto;
        for (size_t i = 0; i < docs.size(); ++i) {
            expectFits(docs[i]);
            texto += textOfPages(docs[i]) + QLatin1Char(' ');
            report::writeImages(docs[i], reportOutputDir() + QStringLiteral("/%1-%2.png").arg(r.formulario().toLower()).arg(i + 1));
        }
        return texto;
    }
};

}  // namespace

// March: every movement once (the bank yield and the receipt with no debit too), by account,
// date and number; account 002-2 opens at 0,00; the payment of 100,00 on an opening of 50,00
// leaves -50,00, printed "50,00 -"; the order's two commitments one per line.
TEST_F(AnexosTesourariaDb, AnnexVIIOfMarch)
{
    const report::Table t = linhasAnexoVII(tr, QDate(2016, 3, 1), QDate(2016, 3, 31));
    confereLinhas(t, {"CONTA", "REG", "FORNECEDOR", "VALOR", "SINAL", "SALDOANTERIOR", "SALDOATUAL", "SALDODIA", "SINALDIA", "DEBITOS", "CREDITOS"},
                  {
                      {"001-1", "2", "FORNECEDOR ALFA LTDA", "100,00", "-", "50,00", "-50,00", "50,00", "-", "100,00", "0,00"},
                      {"001-1", "4", "RECEITA DE MARCO", "30,00", "+", "50,00", "-20,00", "20,00", "-", "100,00", "30,00"},
                      {"001-1", "5", "RENDIMENTO DE APLICACAO", "5,00", "+", "50,00", "-15,00", "15,00", "-", "100,00", "35,00"},
                      {"002-2", "6", "TRANSFERENCIA RECEBIDA", "1.000,00", "+", "0,00", "1.000,00", "1.000,00", "+", "0,00", "1.000,00"},
                      {"004-4", "9", "SAQUE A DESCOBERTO", "1.500,00", "-", "0,00", "-1.500,00", "1.500,00", "-", "1.500,00", "0,00"},
                  });
    EXPECT_EQ(textoDe(t, 0, "EMPSUB"), QStringLiteral("31/0\n32/1"));
    EXPECT_EQ(textoDe(t, 0, "DOCUM"), QStringLiteral("NF 100\nNF 200"));
    EXPECT_EQ(textoDe(t, 1, "EMPSUB"), QString());
    EXPECT_EQ(textoDe(t, 0, "BANCONOME"), QStringLiteral("BANCO DO BRASIL S.A."));

    // Each account: Saldo Anterior + Créditos - Débitos = Saldo Atual on its last row, and that
    // balance is the next period's Saldo Anterior.
    const report::Table abril = linhasAnexoVII(tr, QDate(2016, 4, 1), QDate(2016, 4, 30));
    confereLinhas(abril, {"CONTA", "REG", "SALDOANTERIOR", "SALDOATUAL", "SINALANTERIOR"},
                  {{"002-2", "7", "1.000,00", "800,00", "+"}, {"003-3", "8", "0,00", "10,00", "+"}});
    for (int i = 0; i < t.rowCount(); ++i)
        EXPECT_EQ(ouZero(t.value(i, "SALDOANTERIOR")) + ouZero(t.value(i, "CREDITOS")) - ouZero(t.value(i, "DEBITOS")), ouZero(t.value(i, "SALDOATUAL")));
}

// A period within a month (no month chosen) and a period with no movement.
TEST_F(AnexosTesourariaDb, AnnexVIIOfAPeriod)
{
    confereLinhas(linhasAnexoVII(tr, QDate(2016, 3, 6), QDate(2016, 3, 20)), {"CONTA", "REG", "SALDOANTERIOR", "SALDOATUAL"},
                  {{"001-1", "4", "-50,00", "-20,00"}, {"001-1", "5", "-50,00", "-15,00"}, {"002-2", "6", "0,00", "1.000,00"},
                   {"004-4", "9", "0,00", "-1.500,00"}});
    EXPECT_TRUE(linhasAnexoVII(tr, QDate(2016, 5, 1), QDate(2016, 5, 31)).isEmpty());
}

// The printed form: the account header and summary, the day footers, and every text fits.
TEST_F(AnexosTesourariaDb, AnnexVIIForm)
{
    relatorios::AnexoVII r;
    const QString texto = imprime(r, "01.03.2016", "31.03.2016");
    for (const char* s : {"ANEXO TC-07", "RAZÃO DE BANCO/CAIXA", "Conta: 001-1", "Saldo Anterior: 50,00 +", "Saldo Atual: 50,00 -",
                          "Saldo Atual: 15,00 -", "Resumo: Saldo Anterior = 50,00 Débitos = 100,00 Créditos = 35,00 Saldo Atual = -15,00",
                          "Saldo Anterior: 0,00 +", "Emp/Sub", "31/0", "32/1", "Contrapartida"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
}

// Movements registered late for an earlier day: 001-1 gets number 11 dated 03/03 and number
// 12 dated 05/03, both registered after number 2 (05/03). Each account's movements run by date,
// then number, so a day prints once and its "Saldo Atual" is the balance at that day's end
// (60,00 on the 3rd, 20,00 "-" on the 5th, 15,00 on the 20th); by number alone the 5th would
// print twice and close at -50,00 and 15,00. The account's closing balance is the same either way.
TEST_F(AnexosTesourariaDb, AnnexVIIRunsEachAccountByDateThenNumber)
{
    tr.execute(QStringLiteral("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT, NOME) VALUES (11, '001-1', '2016-03-03', 10.00, 0, 'DEPOSITO DO DIA 3')"));
    tr.execute(QStringLiteral("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT, NOME) VALUES (12, '001-1', '2016-03-05', 20.00, 0, 'DEPOSITO DO DIA 5')"));
    const report::Table t = linhasAnexoVII(tr, QDate(2016, 3, 1), QDate(2016, 3, 31));
    confereLinhas(t, {"CONTA", "REG", "DTLAN", "VALOR", "SINAL", "SALDOATUAL", "SALDODIA", "SINALDIA"},
                  {
                      {"001-1", "11", "03/03/2016", "10,00", "+", "60,00", "60,00", "+"},
                      {"001-1", "2", "05/03/2016", "100,00", "-", "-40,00", "40,00", "-"},
                      {"001-1", "12", "05/03/2016", "20,00", "+", "-20,00", "20,00", "-"},
                      {"001-1", "4", "20/03/2016", "30,00", "+", "10,00", "10,00", "+"},
                      {"001-1", "5", "20/03/2016", "5,00", "+", "15,00", "15,00", "+"},
                      {"002-2", "6", "10/03/2016", "1.000,00", "+", "1.000,00", "1.000,00", "+"},
                      {"004-4", "9", "15/03/2016", "1.500,00", "-", "-1.500,00", "1.500,00", "-"},
                  });

    tr.commit();
    relatorios::AnexoVII r;
    const QString texto = imprime(r, "01.03.2016", "31.03.2016");
    tr = db.startTransaction();
    for (const char* s : {"03/03/2016 11 DEPOSITO DO DIA 3", "Saldo Atual: 60,00 +", "Saldo Atual: 20,00 -", "Saldo Atual: 15,00 +",
                          "Resumo: Saldo Anterior = 50,00 Débitos = 100,00 Créditos = 65,00 Saldo Atual = 15,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("05/03/2016")), 1) << "one day, one group";
    for (const char* s : {"Saldo Atual: 50,00 -", "Saldo Atual: 5,00 -"}) EXPECT_FALSE(texto.contains(QString::fromUtf8(s))) << s;
}

// Annex IV: one line per extra-budget account (211101's two titles make one line); the 350,00
// case under "Saldo Atual" "Credor" (ATUDEV), a debit balance under "Devedor" (ATUCRED).
TEST_F(AnexosTesourariaDb, AnnexIV)
{
    const report::Table t = linhasAnexoIV(tr, QDate(2016, 3, 1), QDate(2016, 3, 31));
    confereLinhas(t, {"BALCO", "TITCO", "ANTCRE", "ANTDEB", "INSCRICAO", "BAIXA", "ATUCRED", "ATUDEV"},
                  {{"211101", "CONSIGNACOES - INSS", "500,00", "200,00", "100,00", "50,00", "", "350,00"},
                   {"211202", "DEPOSITOS DE TERCEIROS", "", "", "0,00", "80,00", "80,00", ""}});

    relatorios::AnexoIV r;
    const QString texto = imprime(r, "01.03.2016", "31.03.2016");
    for (const char* s : {"ANEXO TC-04", "BALANCETE EXTRA ORÇAMENTARIO", "Saldo Anterior", "Movimento do Período", "Saldo Atual", "Passivo Financ.",
                          "Total Geral", "350,00", "130,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
}

// Annex IX at 31/03: record 22 (no functional code) left out; record 21 (appropriation 0) and
// 23 (none) on the extra-budget side; the change after March not counted; the action's name on
// record 20's code, the activity's where the action part is "0000".
TEST_F(AnexosTesourariaDb, AnnexIX)
{
    const report::Table t = linhasAnexoIX(tr, QDate(2016, 3, 31));
    confereLinhas(t, {"FICHA", "NOMECFPRO", "ORCAMENTARIO", "EXTRAORCAMENTARIO", "TOTAL", "REALIZADA", "DIFERENCA"},
                  {{"30", "MANUTENCAO DA SECRETARIA", "50.000,00", "0,00", "50.000,00", "3.000,00", "47.000,00"},
                   {"20", "ACAO DE CAPACITACAO", "1.150,00", "0,00", "1.150,00", "400,00", "750,00"},
                   {"21", "MANUTENCAO DA FROTA", "0,00", "300,00", "300,00", "100,00", "200,00"},
                   {"23", "MANUTENCAO DA FROTA", "0,00", "80,00", "80,00", "", "80,00"},
                   {"31", "MANUTENCAO DA SECRETARIA", "10.000,00", "0,00", "10.000,00", "500,00", "9.500,00"}});

    relatorios::AnexoIX r;
    const QString texto = imprime(r, "01.03.2016", "31.03.2016");
    for (const char* s : {"ANEXO TC-09", "Março/2016", "Autorizada", "Total Orgão", "Total Local", "Total Funcional (Projeto/Atividade)",
                          "Total Orçamentário", "61.530,00", "57.530,00", "04.122.0001.2002.0000 - MANUTENCAO DA FROTA", "02.001 - GABINETE DO SECRETARIO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
}

// Annex X of March: the change of April left out, reductions as positive amounts; the month
// is required. (With no change at all it is blank: see AnnexXVI.)
TEST_F(AnexosTesourariaDb, AnnexX)
{
    confereLinhas(linhasAnexoX(tr, 3), {"CODLO", "FICHA", "CATEGORIA", "SUPLEPOSPER", "SUPLEPOSATU", "SUPLENEGPER", "SUPLENEGATU"},
                  {{"02.001", "20", "MATERIAL DE CONSUMO", "", "200,00", "50,00", "50,00"},
                   {"02.001", "21", "OUTROS SERVICOS DE TERCEIROS - PESSOA JURIDICA", "300,00", "300,00", "", ""},
                   {"02.001", "23", "EQUIPAMENTOS E MATERIAL PERMANENTE", "100,00", "100,00", "20,00", "20,00"},
                   {"02.002", "40", "MATERIAL DE CONSUMO", "1.500,00", "1.800,00", "", ""}});

    relatorios::AnexoX r;
    const QString texto = imprime(r, "01.03.2016", "31.03.2016", 3);
    for (const char* s : {"ANEXO TC-10", "Suplementações", "Reduções", "No Período", "No Ano", "Total", "TOTAL GERAL", "2.400,00", "1.900,00", "70,00",
                          "Unidade: 02.001 - GABINETE DO SECRETARIO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
    relatorios::AnexoX semMes;
    semMes.DTAINICIO = QStringLiteral("01.03.2016");
    semMes.DTAFIM = QStringLiteral("31.03.2016");
    EXPECT_THROW(semMes.executa(db), relatorios::RelatorioRecusado);
}

// A record stays on Annex X whatever names its tables lack: record 81 (its category unnamed)
// under unit 02.001, record 82 (power, organ, unit and category all unnamed) under its own
// unit 09.009. Their amounts count in their unit's "Total" and in "TOTAL GERAL" as any other's.
TEST_F(AnexosTesourariaDb, AnnexXKeepsARecordWhoseNamesAreMissing)
{
    for (const char* sql :
         {"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, CATEC, DOTAC, EXTRA) VALUES (81, 1, '02', '001', '01', '02.001', '3.3.90.98.00', 100.00, 'N')",
          "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, CATEC, DOTAC, EXTRA) VALUES (82, 1, '09', '009', '01', '09.009', '3.3.90.99.00', 100.00, 'N')",
          "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (81, '108', 2, 30.00, '2016-03-12')",
          "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (82, '109', 2, 70.00, '2016-03-14')",
          "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (82, '110', 1, -10.00, '2016-02-10')"})
        tr.execute(QString::fromLatin1(sql));
    confereLinhas(linhasAnexoX(tr, 3),
                  {"CODLO", "FICHA", "NOMEPODER", "NOMEORGAO", "NOMEUNIDADE", "CATEGORIA", "SUPLEPOSPER", "SUPLEPOSATU", "SUPLENEGPER", "SUPLENEGATU"},
                  {{"02.001", "20", "PODER EXECUTIVO", "SECRETARIA DE ADMINISTRACAO", "GABINETE DO SECRETARIO", "MATERIAL DE CONSUMO", "", "200,00", "50,00", "50,00"},
                   {"02.001", "21", "PODER EXECUTIVO", "SECRETARIA DE ADMINISTRACAO", "GABINETE DO SECRETARIO", "OUTROS SERVICOS DE TERCEIROS - PESSOA JURIDICA", "300,00",
                    "300,00", "", ""},
                   {"02.001", "23", "PODER EXECUTIVO", "SECRETARIA DE ADMINISTRACAO", "GABINETE DO SECRETARIO", "EQUIPAMENTOS E MATERIAL PERMANENTE", "100,00", "100,00",
                    "20,00", "20,00"},
                   {"02.001", "81", "PODER EXECUTIVO", "SECRETARIA DE ADMINISTRACAO", "GABINETE DO SECRETARIO", "", "30,00", "30,00", "", ""},
                   {"02.002", "40", "PODER EXECUTIVO", "SECRETARIA DE SAUDE", "", "MATERIAL DE CONSUMO", "1.500,00", "1.800,00", "", ""},
                   {"09.009", "82", "", "", "", "", "70,00", "70,00", "", "10,00"}});

    tr.commit();
    relatorios::AnexoX r;
    const QString texto = imprime(r, "01.03.2016", "31.03.2016", 3);
    tr = db.startTransaction();
    // (A footer's amounts come before its caption in the text of the page.)
    for (const char* s : {"81 3.3.90.98.00 30,00 30,00 430,00 630,00 70,00 70,00 Total", "Unidade: 09.009 - 82 3.3.90.99.00 70,00 70,00 10,00",
                          "70,00 70,00 0,00 10,00 Total", "2.000,00 2.500,00 70,00 80,00 TOTAL GERAL"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
}

// Annexes XII and XIII of March: the same payments and "TOTAL GERAL"; order 10's account and
// cheque those of its lowest cheque (000099 on 002-2).
TEST_F(AnexosTesourariaDb, AnnexesXIIAndXIII)
{
    confereLinhas(linhasAnexoXII(tr, QDate(2016, 3, 1), QDate(2016, 3, 31)),
                  {"DIA", "PROC", "NEMPG", "DATAE", "CATEC", "CONTA", "VENCI", "DTPAG", "NOME", "VAPAG"},
                  {{"2", "", "41", "02/03/2016", "3.3.90.30.00", "001-1", "", "02/03/2016", "SERVICOS BETA ME", "150,00"},
                   {"5", "12/2016", "31", "01/03/2016", "3.3.90.30.00", "002-2", "03/03/2016", "05/03/2016", "FORNECEDOR ALFA LTDA", "60,00"},
                   {"5", "13/2016", "32", "01/03/2016", "3.3.90.39.00", "002-2", "04/03/2016", "05/03/2016", "FORNECEDOR ALFA LTDA", "40,00"}});
    confereLinhas(linhasAnexoXIII(tr, QDate(2016, 3, 1), QDate(2016, 3, 31)), {"DTPAG", "ORDPG", "CONTA", "CHEQN", "NOME", "VAPAG"},
                  {{"02/03/2016", "11", "001-1", "000200", "SERVICOS BETA ME", "150,00"},
                   {"05/03/2016", "10", "002-2", "000099", "FORNECEDOR ALFA LTDA", "60,00"},
                   {"05/03/2016", "10", "002-2", "000099", "FORNECEDOR ALFA LTDA", "40,00"}});

    relatorios::AnexoXII xii;
    relatorios::AnexoXIII xiii;
    const QString textoXII = imprime(xii, "01.03.2016", "31.03.2016");
    const QString textoXIII = imprime(xiii, "01.03.2016", "31.03.2016");
    for (const char* s : {"ANEXO TC-12", "RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS", "E M P E N H O", "Fonte dos Recursos", "TOTAL GERAL", "250,00",
                          "Vitória de Santo Antão", "MARIA PREFEITA"})
        EXPECT_TRUE(textoXII.contains(QString::fromUtf8(s))) << s;
    for (const char* s : {"ANEXO TC-13", "O B J E T O", "Conta / Cheque", "002-2 000099", "TOTAL GERAL", "250,00", "CONFORME CONTRATO 12/2016"})
        EXPECT_TRUE(textoXIII.contains(QString::fromUtf8(s))) << s;
}

// Annex XIV of March: personnel records only, by organ; the menu month's caption.
TEST_F(AnexosTesourariaDb, AnnexXIV)
{
    confereLinhas(linhasAnexoXIV(tr, 3), {"ORGAO", "NOME", "EMP_NO_MES", "EMP_ATE_MES", "PAG_NO_MES", "PAG_ATE_MES"},
                  {{"02001", "SECRETARIA DE ADMINISTRACAO", "2.000,00", "3.000,00", "1.500,00", "2.400,00"},
                   {"02002", "SECRETARIA DE SAUDE", "500,00", "500,00", "", ""}});
    relatorios::AnexoXIV r;
    const QString texto = imprime(r, "01.03.2016", "31.03.2016", 3);
    for (const char* s : {"ANEXO TC-14", "EMPENHADO / CONTABILIZADO", "P A G O", "ATÉ O MÊS", "2.500,00", "3.500,00", "MARIA PREFEITA", "Março"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
}

// Annex XV of March: 003-3 (moving only in April) absent, 004-4 (no bank) listed; the
// attestation attests the "TOTAL GERAL", negative here, so "devedor"; at 31/03 each account's
// balance is Annex VII's "Saldo Atual". February 2016 ends on the 29th.
TEST_F(AnexosTesourariaDb, AnnexXV)
{
    confereLinhas(linhasAnexoXV(tr, QDate(2016, 3, 31)), {"BANCO", "SIGLA", "CONTA", "RECUR", "TOTAL"},
                  {{"", "", "004-4", "CAIXA", "-1.500,00"}, {"001", "BB", "001-1", "MOVIMENTO", "-15,00"}, {"104", "CEF", "002-2", "FPM", "1.000,00"}});

    relatorios::AnexoXV r;
    const QString texto = imprime(r, "01.03.2016", "31.03.2016", 3, 2);
    for (const char* s : {"ANEXO TC-15", "QUADRO DE DETALHAMENTO POR CONTA BANCÁRIA", "Especificação", "VALORES", "Banco: 104 CEF", "Total: CEF",
                          "TOTAL GERAL", "-515,00", "TERMO DE CONFERÊNCIA DE SALDO",
                          "Em 31 de março de 2016, procedeu-se a apuração de saldo das operações registradas até a data, que acusa a existência de "
                          "R$ -515,00 ( quinhentos e quinze reais \"devedor\" ), conforme discriminamos no ANEXO TC-15",
                          "Vitória de Santo Antão - PE, quinta-feira, 31 de março de 2016", "MARIA PREFEITA", "JOÃO TESOUREIRO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;

    EXPECT_EQ(textoTermoXV(QDate(2016, 2, 29), Decimal(-150000, 2)),
              QString::fromUtf8("         Em 29 de fevereiro de 2016, procedeu-se a apuração de saldo das operações registradas até a data, que acusa a "
                                "existência de R$ -1.500,00 ( mil e quinhentos reais \"devedor\" ), conforme discriminamos no ANEXO TC-15 - Quadro de "
                                "Detalhamento por Conta Bancária que integra o PRESENTE TERMO."));
    relatorios::AnexoXV fevereiro;
    const QString textoFev = imprime(fevereiro, "01.02.2016", "29.02.2016", 2, 2);
    EXPECT_TRUE(textoFev.contains(QString::fromUtf8("Em 29 de fevereiro de 2016"))) << textoFev.toStdString();
    EXPECT_TRUE(textoFev.contains(QString::fromUtf8("R$ 50,00 ( cinquenta reais ),")));
}

// Annex XV's amounts: each account's balance under "Parcial", each bank's total and the
// "TOTAL GERAL" under "Total".
TEST_F(AnexosTesourariaDb, AnnexXVPartsUnderParcialTotalsUnderTotal)
{
    DefineLocalINI(inst.iniPath());
    relatorios::AnexoXV r;
    r.DTAINICIO = QStringLiteral("01.03.2016");
    r.DTAFIM = QStringLiteral("31.03.2016");
    r.Tag = 3;
    const std::vector<report::Document> docs = r.executa(db);
    DefineLocalINI(QString());
    ASSERT_EQ(docs.size(), 2u);
    ASSERT_EQ(docs[0].pageCount(), 1);
    const report::Page& p = docs[0].pages[0];
    const auto caixa = [&](const QString& texto) {
        for (const report::PageItem& i : p.items)
            if (i.kind == report::PageItem::Kind::Text && i.lines.join(u' ') == texto) return i.rect;
        ADD_FAILURE() << texto.toStdString();
        return QRectF();
    };
    const QRectF parcial = caixa(QStringLiteral("Parcial")), total = caixa(QStringLiteral("Total"));
    // Where each amount printed: "P" under "Parcial", "T" under "Total", top to bottom.
    const auto colunas = [&](const QString& valor) {
        std::vector<std::pair<double, QChar>> achados;
        for (const report::PageItem& i : p.items) {
            if (i.kind != report::PageItem::Kind::Text || i.lines.join(u' ') != valor) continue;
            const double x = i.rect.center().x();
            achados.emplace_back(i.rect.top(), x >= parcial.left() && x <= parcial.right() ? u'P' : x >= total.left() && x <= total.right() ? u'T' : u'?');
        }
        std::sort(achados.begin(), achados.end());
        QString r;
        for (const auto& a : achados) r += a.second;
        return r;
    };
    EXPECT_EQ(colunas(QStringLiteral("-1.500,00")), QStringLiteral("PT"));  // the cash account, then its (bankless) group's total
    EXPECT_EQ(colunas(QStringLiteral("-15,00")), QStringLiteral("PT"));
    EXPECT_EQ(colunas(QStringLiteral("1.000,00")), QStringLiteral("PT"));
    EXPECT_EQ(colunas(QStringLiteral("-515,00")), QStringLiteral("T"));  // TOTAL GERAL
}

// Annex XVI of March: credits by month and kind, one line per run of a kind (record 40's two
// credits of kind 4); appropriation 0 or none counts as "Especial"; kind 7 prints its number.
// Its "Valor" total is Annex X's supplementations of the year.
TEST_F(AnexosTesourariaDb, AnnexXVI)
{
    const report::Table t = linhasAnexoXVI(tr, 3);
    confereLinhas(t, {"MES", "IE", "ESPECIE", "DECRETO", "DTLAN", "LEI", "DTLEI", "VALOR", "SUPLEMENTAR", "ESPECIAL"},
                  {{"1", "2", "Excesso", "099", "20/01/2016", "123/2015", "10/12/2015", "50,00", "50,00", ""},
                   {"1", "5", "Superávit de Previsão", "100", "15/01/2016", "123/2015", "10/12/2015", "250,00", "250,00", ""},
                   {"2", "1", "Anulação", "101", "10/02/2016", "123/2015", "10/12/2015", "200,00", "200,00", ""},
                   {"3", "3", "Superávit Financeiro", "103", "10/03/2016", "123/2015", "10/12/2015", "300,00", "", "300,00"},
                   {"3", "4", "Operação Crédito", "106", "20/03/2016", "123/2015", "10/12/2015", "1.000,00", "1.000,00", ""},
                   {"3", "4", "Operação Crédito", "107", "25/03/2016", "123/2015", "10/12/2015", "500,00", "500,00", ""},
                   {"3", "7", "7", "104", "15/03/2016", "123/2015", "10/12/2015", "100,00", "", "100,00"}});
    Decimal valor = zero2(), anoX = zero2();
    for (int i = 0; i < t.rowCount(); ++i) {
        valor += ouZero(t.value(i, "VALOR"));
        EXPECT_EQ(ouZero(t.value(i, "VALOR")), ouZero(t.value(i, "SUPLEMENTAR")) + ouZero(t.value(i, "ESPECIAL")));
    }
    const report::Table x = linhasAnexoX(tr, 3);
    for (int i = 0; i < x.rowCount(); ++i) anoX += ouZero(x.value(i, "SUPLEPOSATU"));
    EXPECT_EQ(valor, anoX);

    relatorios::AnexoXVI r;
    const QString texto = imprime(r, "01.03.2016", "31.03.2016", 3);
    for (const char* s : {"ANEXO TC-16", "AUTORIZAÇÃO LEGISLATIVA", "DECRETO DE ABERTURA", "FONTE DE RECURSOS", "Janeiro", "Março",
                          "123/2015 10/12/2015 107 25/03/2016 Operação Crédito 1.500,00 1.500,00", "MARIA PREFEITA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(texto.contains(QStringLiteral("106")));
    EXPECT_FALSE(texto.contains(QString::fromUtf8("Sem Movimento no Período")));

    tr.execute(QStringLiteral("DELETE FROM DESALD"));
    relatorios::AnexoXVI vazio;
    tr.commit();
    EXPECT_TRUE(imprime(vazio, "01.03.2016", "31.03.2016", 3).contains(QString::fromUtf8("Sem Movimento no Período")));
    tr = db.startTransaction();
    EXPECT_TRUE(linhasAnexoX(tr, 3).isEmpty());
}

// Annex XVII of March: one line per account and entity (321101's two titles one line); with
// "Inscrição e Baixa" Atual = Anterior + Inscrição - Baixa; with "Só Inscrição" the debits
// before the period are ignored and the Baixa column is gone; an unknown choice is refused.
TEST_F(AnexosTesourariaDb, AnnexXVII)
{
    confereLinhas(linhasAnexoXVII(tr, QDate(2016, 3, 1), QDate(2016, 3, 31), true), {"BALCO", "EMPRESA", "TITCO", "ANTERIOR", "INSCRICAO", "BAIXA", "ATUAL"},
                  {{"313101", "1", "RETENCOES DE ISS", "700,00", "200,00", "100,00", "800,00"},
                   {"313101", "2", "RETENCOES DE ISS", "0,00", "50,00", "0,00", "50,00"},
                   {"321101", "0", "RESTOS A PAGAR - PROCESSADOS", "0,00", "400,00", "0,00", "400,00"}});
    confereLinhas(linhasAnexoXVII(tr, QDate(2016, 3, 1), QDate(2016, 3, 31), false), {"BALCO", "EMPRESA", "ANTERIOR", "INSCRICAO", "ATUAL"},
                  {{"313101", "1", "1.000,00", "200,00", "1.200,00"}, {"313101", "2", "0,00", "50,00", "50,00"}, {"321101", "0", "0,00", "400,00", "400,00"}});

    relatorios::AnexoXVII r;
    const QString baixa = imprime(r, "01.03.2016", "31.03.2016");
    for (const char* s : {"ANEXO TC-17", "RELAÇÃO ANALÍTICA DE RECEITA", "Variação", "Mês Anterior", "Baixa", "TOTAIS", "1.250,00",
                          "MARIA PREFEITA"})
        EXPECT_TRUE(baixa.contains(QString::fromUtf8(s))) << s;
    r.defineOpcao(QStringLiteral("processar"), QStringLiteral("inscricao"));
    const QString inscricao = imprime(r, "01.03.2016", "31.03.2016");
    EXPECT_FALSE(inscricao.contains(QStringLiteral("Baixa")));
    EXPECT_TRUE(inscricao.contains(QStringLiteral("1.650,00")));
    EXPECT_THROW(r.defineOpcao(QStringLiteral("processar"), QStringLiteral("tudo")), relatorios::RelatorioRecusado);
}
