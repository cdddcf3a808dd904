// Annex I on the March fixture (tests/fixtures/data/anexo1-marco.sql): every line of each
// sheet against the value worked out by hand from the fixture's rows, and the two sides
// adding up to the same total.
#include "reports/anexos/CalculoAnexoI.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

using namespace anexos;

void PrintTo(const Decimal& d, std::ostream* os)
{
    *os << d.toString().toStdString();
}

namespace {

// A line as expected: its caption, the column its amount is in (1..3; 0 on a caption line
// with no amount) and the amount in its printed form.
struct Esperada {
    const char* titulo;
    int coluna;
    const char* valor;
};

Decimal dec(const char* brasileiro)
{
    return *Decimal::parse(QString::fromUtf8(brasileiro));
}

void confere(const std::vector<LinhaBalancete>& linhas, const std::vector<Esperada>& esperadas, const char* lado)
{
    ASSERT_EQ(linhas.size(), esperadas.size()) << lado;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const LinhaBalancete& l = linhas[i];
        const Esperada& e = esperadas[i];
        SCOPED_TRACE(testing::Message() << lado << " line " << i + 1 << " \"" << e.titulo << "\"");
        EXPECT_EQ(l.nomeConta, QString::fromUtf8(e.titulo));
        for (int c = 1; c <= 3; ++c) {
            const std::optional<Decimal>& v = l.valor[static_cast<size_t>(c - 1)];
            if (c == e.coluna) {
                ASSERT_TRUE(v.has_value()) << "no amount in VALOR" << c;
                EXPECT_EQ(*v, dec(e.valor)) << v->toString().toStdString() << " in VALOR" << c;
            } else {
                EXPECT_FALSE(v.has_value()) << "unexpected amount in VALOR" << c;
            }
        }
    }
}

const PeriodoAnexo kMarco{QDate(2016, 3, 1), QDate(2016, 3, 31), 3};
const PeriodoAnexo kMarcoSemMes{QDate(2016, 3, 1), QDate(2016, 3, 31), std::nullopt};

class AnexoIDb : public ::testing::Test {
protected:
    Balancete calcula(TipoBalancete tipo, const PeriodoAnexo& p)
    {
        fb::Database db(inst.yearParams());
        fb::Transaction tr = db.startTransaction();
        Balancete b = CalculoAnexoI(tr).calcula(tipo, p);
        tr.commit();
        return b;
    }

    TestInstall inst{TestInstallOptions{{QStringLiteral("base-year.sql"), QStringLiteral("anexo1-marco.sql")}}};
};

// The orçamentário sheet's receipts in March, month chosen. Only the lines of the
// "Empenhos a Pagar" differ from the sheet without a month (see below).
std::vector<Esperada> receitasOrcamentario(const char* empenhosAPagar, const char* totalExtra)
{
    return {
        // 221%, credits less debits of March without the IE 36 pair of 15/03:
        // 2.500 + 10.000 + 300,50 + 5.000 + 75,25 + 120 − 2.000 (deduction 221901)
        {"ORÇAMENTÁRIO", 3, "15.995,75"},
        {" Receitas Correntes", 2, "12.995,75"},  // 2211%: 2.500 + 10.000 + 300,50 + 75,25 + 120
        // 2.500 (01/03, the first day) + 75,25; not 4.000 (29/02), 999,99 (01/04) nor the IE 36 debit of 400
        {"  Receita Tributária", 1, "2.575,25"},
        {"  Receita de Contribuições", 1, "120,00"},  // 31/03, the last day
        {"  Receita Patrimonial", 1, "300,50"},
        {"  Receita Agropecuária", 1, "0,00"},
        {"  Receita Industrial", 1, "0,00"},
        {"  Receita de Serviços", 1, "0,00"},
        {"  Transferências Correntes", 1, "10.000,00"},
        {"  Outras Receitas Correntes", 1, "0,00"},  // only the IE 36 credit of 400, left out
        {" Receita de Capital", 2, "5.000,00"},
        {" Deduções da Receita Bruta", 2, "-2.000,00"},  // a debit on a credit account
        {"EXTRA-ORÇAMENTÁRIA", 3, totalExtra},           // the four lines below
        {" Restos a Pagar", 2, "150,00"},
        {"  (Contrapartida de despesa", 0, nullptr},
        {"     a pagar)", 0, nullptr},
        {" Empenhos a Pagar", 2, empenhosAPagar},
        {"  (Contrapartida)", 0, nullptr},
        {" Depósitos", 2, "340,00"},        // credits only: 250 + 30 on 243, 60 on 233
        {" Outras Operações", 2, "80,00"},  // credits only of 244/234
        {"", 0, nullptr},
        // Entries before 01/03, the opening entries (IE 36) included:
        // 1.000 + (20.000 − 100 + 4.000) + 5.000 + 3.000
        {"SALDO MES ANTERIOR", 3, "32.900,00"},
        {" Disponível", 2, "32.900,00"},
        {"  Caixa", 1, "1.000,00"},                        // not the 2.500 of 01/03
        {"  Bancos e Correspondentes", 1, "28.900,00"},    // 251102 23.900 + 251103 5.000
        {"  Vinculado do C/C Bancárias", 1, "3.000,00"},
        {"  Exatores", 0, nullptr},
    };
}

std::vector<Esperada> despesasOrcamentario(const char* empenhosAPagar, const char* totalExtra)
{
    return {
        {"ORÇAMENTÁRIO", 3, "9.750,00"},  // March commitments 3.000 + 4.500 + 2.000 + 250
        {" Legislativa", 1, "250,00"},     // 211101, F of 31/03
        {" Judiciária", 1, "0,00"},
        {" Essencial à Justiça", 1, "0,00"},
        {" Administração", 1, "3.000,00"},  // 211104, A; not G of January
        {" Defesa Nacional", 1, "0,00"},
        {" Segurança Pública", 1, "0,00"},
        {" Relações Exteriores", 1, "0,00"},
        {" Assistência Social", 1, "0,00"},
        {" Previdência Social", 1, "0,00"},
        {" Saúde", 1, "2.000,00"},  // 211110, C; not D and E of February
        {" Trabalho", 1, "0,00"},
        {" Educação", 1, "4.500,00"},  // 211112, B
        {" Cultura", 1, "0,00"},
        {" Direitos da Cidadania", 1, "0,00"},
        {" Urbanismo", 1, "0,00"},
        {" Habitação", 1, "0,00"},
        {" Saneamento", 1, "0,00"},
        {" Gestão Ambiental", 1, "0,00"},
        {" Ciência e Tecnologia", 1, "0,00"},
        {" Agricultura", 1, "0,00"},
        {" Organização Agrária", 1, "0,00"},
        {" Indústria", 1, "0,00"},
        {" Comércio e Serviços", 1, "0,00"},
        {" Comunicações", 1, "0,00"},
        {" Energia", 1, "0,00"},
        {" Transporte", 1, "0,00"},
        {" Desporto e Lazer", 1, "0,00"},
        {" Encargos Especiais", 1, "0,00"},
        {"EXTRA-ORÇAMENTÁRIA", 3, totalExtra},
        {" Restos a Pagar", 2, "600,00"},
        {"  (Pagamento no Exercício)", 0, nullptr},
        {" Empenhos a Pagar", 2, empenhosAPagar},
        {"  (Pagamento)", 0, nullptr},
        {" Depósitos", 2, "140,00"},          // debits only: 100 on 243, 40 on 233
        {" Outras Operações", 2, "700,00"},   // debits only: X on 234
        {"", 0, nullptr},
        // Entries up to 31/03: 3.770 + 28.675,75 + 8.080
        {"SALDO PARA O MES SEGUINTE", 3, "40.525,75"},
        {" Disponível", 2, "40.525,75"},
        {"  Caixa", 1, "3.770,00"},  // 1.000 + 2.500 + 150 + 120 (31/03); not 999,99 (01/04)
        // 251102: 23.900 + 10.000 − 2.000 − 3.000 − 1.500 − 1.500 − 400 − 700 + 250 + 30 − 100 − 600 − 300 = 24.080;
        // 251103: 5.000 + 300,50 + 75,25 − 800 − 40 + 60 = 4.595,75
        {"  Bancos e Correspondentes", 1, "28.675,75"},
        {"  Vinculado em C/C Bancárias", 1, "8.080,00"},  // 3.000 + 5.000 + 80
        {"  Exatores", 0, nullptr},
    };
}

}  // namespace

TEST_F(AnexoIDb, OrcamentarioOfAMonthMatchesTheLedgerAndTheMonthsCommitments)
{
    const Balancete b = calcula(TipoBalancete::Orcamentario, kMarco);
    EXPECT_EQ(b.titulo, "BALANCETE FINANCEIRO E ORÇAMENTÁRIO");
    // Receipts "Empenhos a Pagar": commitments of March (A 3.000 + B 4.500 + C 2.000 + F 250,
    // not the extra-budget X) less what of them was paid in March: A 3.000 and B 1.500
    // directly, C 800 through its sub-commitment = 9.750 − 4.500 − 800 = 4.450.
    // Extra-budget: 150 + 4.450 + 340 + 80 = 5.020.
    confere(b.qrReceita, receitasOrcamentario("4.450,00", "5.020,00"), "receipts");
    // Payments "Empenhos a Pagar": paid in March of commitments of earlier months: D 1.500
    // directly, E's sub-commitments 400 (of 25/02) and 300 (of 10/03: a sub-commitment of
    // March, but of a February commitment) = 2.200. Extra-budget: 600 + 2.200 + 140 + 700 = 3.640.
    confere(b.qrDespesa, despesasOrcamentario("2.200,00", "3.640,00"), "payments");
    EXPECT_FALSE(b.calculadoSemMes);
    for (const auto* lado : {&b.qrReceita, &b.qrDespesa})
        for (const LinhaBalancete& l : *lado) EXPECT_FALSE(l.semMes) << l.nomeConta.toStdString();

    // 15.995,75 + 5.020 + 32.900 = 9.750 + 3.640 + 40.525,75
    EXPECT_EQ(b.totalReceita, dec("53.915,75"));
    EXPECT_EQ(b.totalDespesa, dec("53.915,75"));
}

TEST_F(AnexoIDb, OrcamentarioWithoutMonthKeepsTheLedgerAmountAndMarksIt)
{
    const Balancete b = calcula(TipoBalancete::Orcamentario, kMarcoSemMes);
    // The ledger's 242 in March: credited by the commitments 3.000 + 4.500 + 2.000 + 250,
    // debited by every payment 3.000 + 1.500 + 800 + 1.500 + 400 + 300 = 9.750 − 7.500 = 2.250;
    // 232 has no entry. Extra-budget: 150 + 2.250 + 340 + 80 = 2.820 and 600 + 0 + 140 + 700 = 1.440.
    confere(b.qrReceita, receitasOrcamentario("2.250,00", "2.820,00"), "receipts");
    confere(b.qrDespesa, despesasOrcamentario("0,00", "1.440,00"), "payments");
    EXPECT_TRUE(b.calculadoSemMes);
    QStringList marcadas;
    for (const auto* lado : {&b.qrReceita, &b.qrDespesa})
        for (const LinhaBalancete& l : *lado)
            if (l.semMes) marcadas << l.balco;
    EXPECT_EQ(marcadas, (QStringList{"242", "232"}));
    // Still balanced: 15.995,75 + 2.820 + 32.900 = 9.750 + 1.440 + 40.525,75
    EXPECT_EQ(b.totalReceita, dec("51.715,75"));
    EXPECT_EQ(b.totalDespesa, dec("51.715,75"));
}

namespace {

std::vector<Esperada> receitasFuncao()
{
    return {
        {"ORÇAMENTÁRIO", 0, nullptr},
        // Codes 1… and 7…: 2.500 + 120 (ficha 1) + 10.000 + 300,50 + 75,25 (7112, intra-budget)
        {" Receitas Correntes", 3, "12.995,75"},
        {"  Receita Tributária", 2, "2.695,25"},  // 2.500 + 120 + 75,25; not 4.000 (29/02), 999,99 (01/04)
        {"  Receita de Contribuições", 2, "0,00"},
        {"  Receita Patrimonial", 2, "300,50"},
        {"  Receita Agropecuária", 2, "0,00"},
        {"  Receita Industrial", 2, "0,00"},
        {"  Receita de Serviços", 2, "0,00"},
        {"  Transferências Correntes", 2, "10.000,00"},
        {"  Outras Receitas Correntes", 2, "0,00"},
        {" Receita de Capital", 3, "5.000,00"},
        {"  Operações de Crédito", 2, "0,00"},
        {"  Alienação de Bens", 2, "0,00"},
        {"  Amortização de Empréstimo", 2, "0,00"},
        {"  Transferências de Capital", 2, "5.000,00"},
        {"  Outras Receitas de Capital", 2, "0,00"},
        {" Deduções da Receita Corrente", 3, "-2.000,00"},
        {"", 0, nullptr},
        {"EXTRA-ORÇAMENTÁRIA", 3, "360,00"},  // 250 + 30 + 80; ficha 52 only in April
        {"  CONSIGNAÇÕES EM FOLHA DE PAGAMENTO - INSTITUTO NACIONAL DO SEGURO SOCIAL", 2, "280,00"},  // 250 + 30
        {"  RETENÇÃO DE ISS", 2, "80,00"},
        {"", 0, nullptr},
        // Cash orders before 01/03 of the accounts with a ledger code:
        // 1.000 + (20.000 − 100 + 4.000) + 5.000 + 3.000
        {"SALDO MES ANTERIOR", 3, "32.900,00"},
        {"  Caixa", 2, "1.000,00"},  // its DEBIT is empty on every row
        {"  Bancos e Correspondentes", 2, "28.900,00"},
        {"  Vinculado do C/C Bancárias", 2, "3.000,00"},
    };
}

// The payments side after the budget lines: the same for função and grupo.
std::vector<Esperada> despesasFuncaoExtraESaldo()
{
    return {
        {"", 0, nullptr},
        {"EXTRA-ORÇAMENTÁRIA", 3, "700,00"},  // X, ficha 90
        {"  SECRETARIA DE ADMINISTRAÇÃO", 2, "700,00"},
        {"", 0, nullptr},
        // Up to 31/03: 3.620 + 29.355,75 + 8.080; the account without a ledger code left out
        {"SALDO MES SEGUINTE", 3, "41.055,75"},
        {"  Caixa", 2, "3.620,00"},  // 1.000 + 2.500 + 120
        // 0002: 23.900 + 10.000 − 2.000 − 3.000 − 1.500 − 1.500 − 400 − 700 + 250 + 30 − 300 = 24.780;
        // 0003: 5.000 + 300,50 + 75,25 − 800 = 4.575,75
        {"  Bancos e Correspondentes", 2, "29.355,75"},
        {"  Vinculado do C/C Bancárias", 2, "8.080,00"},  // 3.000 + 5.000 + 80
    };
}

}  // namespace

TEST_F(AnexoIDb, FuncaoOfAMonth)
{
    const Balancete b = calcula(TipoBalancete::Funcao, kMarco);
    EXPECT_EQ(b.titulo, "BALANCETE FINANCEIRO POR FUNÇÃO");
    confere(b.qrReceita, receitasFuncao(), "receipts");
    std::vector<Esperada> despesas = {
        {"ORÇAMENTÁRIO", 3, "7.500,00"},  // paid in March, budget records: 3.000 + 1.500 + 800 + 1.500 + 400 + 300
        {"  LEGISLATIVA", 2, "0,00"},      // F paid 05/04
        {"  ADMINISTRAÇÃO", 2, "3.000,00"},  // A; not G of 15/01
        {"  SAÚDE", 2, "3.000,00"},          // 800 + 1.500 + 400 + 300
        {"  EDUCAÇÃO", 2, "1.500,00"},
        {"  ENCARGOS ESPECIAIS", 2, "0,00"},
    };
    for (const Esperada& e : despesasFuncaoExtraESaldo()) despesas.push_back(e);
    confere(b.qrDespesa, despesas, "payments");
    // 12.995,75 + 5.000 − 2.000 + 360 + 32.900 = 7.500 + 700 + 41.055,75
    EXPECT_EQ(b.totalReceita, dec("49.255,75"));
    EXPECT_EQ(b.totalDespesa, dec("49.255,75"));
    EXPECT_FALSE(b.calculadoSemMes);
}

TEST_F(AnexoIDb, GrupoOfAMonthListsTheGroupsThenNineBlankLines)
{
    const Balancete b = calcula(TipoBalancete::Grupo, kMarcoSemMes);  // needs no month
    EXPECT_EQ(b.titulo, "BALANCETE FINANCEIRO");
    confere(b.qrReceita, receitasFuncao(), "receipts");
    std::vector<Esperada> despesas = {
        {"ORÇAMENTÁRIO", 3, "7.500,00"},
        // group 0 (not applicable) is not listed
        {"  PESSOAL E ENCARGOS SOCIAIS", 2, "0,00"},
        {"  OUTRAS DESPESAS CORRENTES", 2, "7.500,00"},  // fichas 10, 11 and 12
        {"  INVESTIMENTOS", 2, "0,00"},                  // ficha 13, paid in April
    };
    for (int i = 0; i < 9; ++i) despesas.push_back({"", 0, nullptr});
    for (const Esperada& e : despesasFuncaoExtraESaldo()) despesas.push_back(e);
    confere(b.qrDespesa, despesas, "payments");
    EXPECT_EQ(b.totalReceita, dec("49.255,75"));
    EXPECT_EQ(b.totalDespesa, dec("49.255,75"));
    EXPECT_FALSE(b.calculadoSemMes);
}
