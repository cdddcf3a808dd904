// The year's relations without a database: the checks before a run, the headings, the
// category's condition, the document's mask, the file name, the marks' toggle.
#include "reports/anuais/RelacoesAnuais.h"

#include <gtest/gtest.h>

using namespace anuais;

// Each case is a request (path, start date, end date) with the refusal confere must return: its
// text, its erro flag and the field it points at. The order of the cases shows the order of the
// checks. A blank path with two invalid dates is still refused for the path. Reversed dates are
// refused with erro false on Inicio, while a single invalid date is refused with erro true.
TEST(RelacoesAnuais, TheChecksBeforeARunInOrder)
{
    const QDate jan(2016, 1, 1), dez(2016, 12, 31);
    struct Caso {
        Pedido p;
        const char* texto;  // "" when accepted
        bool erro;
        // For the accepted cases this value is never compared, since the loop skips to the next
        // case before it.
        Recusa::Campo campo;
    } casos[] = {
        {{QString(), jan, dez}, "Caminho do Arquivo não Informado ou Inválido.", false, Recusa::Campo::Caminho},
        {{QStringLiteral("  "), QDate(), QDate()}, "Caminho do Arquivo não Informado ou Inválido.", false, Recusa::Campo::Caminho},
        {{QStringLiteral("/tmp/x.xlsx"), QDate(), dez}, "Data Inicial Inválida!", true, Recusa::Campo::Inicio},
        {{QStringLiteral("/tmp/x.xlsx"), jan, QDate()}, "Data Final Inválida!", true, Recusa::Campo::Fim},
        {{QStringLiteral("/tmp/x.xlsx"), dez, jan}, "A Data Inicial não deve ser posterior a Data Final", false, Recusa::Campo::Inicio},
        {{QStringLiteral("/tmp/x.xlsx"), jan, jan}, "", false, Recusa::Campo::Caminho},
        // Any year: the restos a pagar keep the dates of the years before.
        {{QStringLiteral("/tmp/x.xlsx"), QDate(2015, 3, 1), QDate(2015, 3, 31)}, "", false, Recusa::Campo::Caminho},
        {{QStringLiteral("/tmp/x.xlsx"), jan, QDate(2017, 1, 31)}, "", false, Recusa::Campo::Caminho},
    };
    for (const Caso& c : casos) {
        const auto r = confere(c.p);
        // An empty expected text means confere must return nothing, and the other fields of the
        // case are then ignored.
        if (!*c.texto) {
            EXPECT_FALSE(r.has_value());
            continue;
        }
        // ASSERT stops this iteration before r is dereferenced, and the message names the case
        // that failed.
        ASSERT_TRUE(r.has_value()) << c.texto;
        EXPECT_EQ(r->texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(r->erro, c.erro) << c.texto;
        EXPECT_EQ(r->campo, c.campo) << c.texto;
    }
}

TEST(RelacoesAnuais, HeadingsOfRowOne)
{
    // The commitments have 29 headings. Position 17, right after FONTE, is an empty heading.
    const QStringList e = titulos(Relacao::Empenhos);
    ASSERT_EQ(e.size(), 29);
    EXPECT_EQ(e[0], "EMPENHO");
    EXPECT_EQ(e[6], "CNPJ/CPF");
    EXPECT_EQ(e[16], "FONTE");
    EXPECT_EQ(e[17], "");
    EXPECT_EQ(e[27], "CONTA_COMPLETO");
    EXPECT_EQ(e[28], "HISTORICO");
    const QStringList r = titulos(Relacao::Receita);
    // The receipts' headings are compared whole and in order, spelled exactly as the function
    // returns them.
    EXPECT_EQ(r, (QStringList{"CODIGO_RECEITA", "DATA_ARRECACAO", "DATA_LANCADO", "DATA_ANULADO", "HISTORICO", "VALOR_ARRECADO", "VALOR_ANULADO",
                              "FUNDEB", "SAUDE", "VLR_LIQPG", "BANCO", "AGENCIA", "CONTA_CORRENTE", "FONTE_RECURSO", "ENTIDADE"}));
    const QStringList d = titulos(Relacao::Despesa);
    ASSERT_EQ(d.size(), 25);
    EXPECT_EQ(d[9], "FORNECEDOR_ENDERECO");
    EXPECT_EQ(d[21], "RPPS");
    EXPECT_EQ(d[23], "VALOR_LIQ_PAGO");
    EXPECT_EQ(d[24], "ENTIDADE");
}

TEST(RelacoesAnuais, TheKindAndTheCategoryOfTheCommitments)
{
    Pedido p;
    // A default request has neither a kind nor a category, so it adds no SQL and binds nothing.
    EXPECT_EQ(condicaoEmpenhos(p).sql, "");
    EXPECT_FALSE(condicaoEmpenhos(p).categoria);
    // A mask holding only its dots and blanks counts as no category at all.
    p.categoria = QStringLiteral(" . .  .  .  ");  // the empty mask
    EXPECT_FALSE(condicaoEmpenhos(p).categoria);

    // Each blank in the mask becomes the one-character wildcard and a trailing % is added. "3.1.9
    // .  .  " becomes 3.1.9 then _ . __ . __ then %, so the unfilled positions match anything.
    p.categoria = QStringLiteral("3.1.9 .  .  ");
    const CondicaoEmpenhos c = condicaoEmpenhos(p);
    ASSERT_TRUE(c.categoria);
    EXPECT_EQ(*c.categoria, "3.1.9_.__.__%");
    EXPECT_TRUE(c.sql.contains("COALESCE(DESPES.CATEC, DESPES.CATEC_ANT) LIKE")) << c.sql.toStdString();
    // The pattern goes in as a bound value, so the SQL text holds only the LIKE over the category
    // or its previous one.
    EXPECT_FALSE(c.sql.contains("3.1.9")) << "the category is bound";

    p.categoria.clear();
    p.tipo = TipoEmpenho::Orcamentarios;
    // Each kind adds one fixed clause on DESDIS.EXTRA. The two extra kinds are told apart by
    // whether BALCO starts with 3211.
    EXPECT_EQ(condicaoEmpenhos(p).sql, " AND DESDIS.EXTRA='N'");
    p.tipo = TipoEmpenho::Extra;
    EXPECT_EQ(condicaoEmpenhos(p).sql, " AND DESDIS.EXTRA='S' AND DESDIS.BALCO NOT LIKE '3211%'");
    p.tipo = TipoEmpenho::Restos;
    EXPECT_EQ(condicaoEmpenhos(p).sql, " AND DESDIS.EXTRA='S' AND DESDIS.BALCO LIKE '3211%'");

    // Digits are placed into the mask's slots and its dots are skipped. "3190" fills 3.1.9 and
    // then the 0 lands in the next slot, giving "3.1.90.  .  ". Empty input gives the empty mask
    // that is treated above as no category.
    EXPECT_EQ(categoriaNaMascara(QStringLiteral("3.1.9")), "3.1.9 .  .  ");
    EXPECT_EQ(categoriaNaMascara(QStringLiteral("3190")), "3.1.90.  .  ");
    EXPECT_EQ(categoriaNaMascara(QString()), " . .  .  .  ");
}

TEST(RelacoesAnuais, DocumentMaskFromItsDigits)
{
    // Eleven digits get the CPF mask and fourteen get the CNPJ mask. Text already masked, empty
    // text or another count of digits comes back unchanged.
    const std::pair<const char*, const char*> casos[] = {
        {"12345678901", "123.456.789-01"},          {"12345678000199", "12.345.678/0001-99"}, {"12.345.678/0001-99", "12.345.678/0001-99"},
        {"123.456.789-01", "123.456.789-01"},       {"", ""},                                 {"123", "123"},
    };
    for (const auto& [insmf, esperado] : casos) EXPECT_EQ(documentoFormatado(QString::fromUtf8(insmf)), QString::fromUtf8(esperado)) << insmf;
}

TEST(RelacoesAnuais, FileNameChosenInTheDialog)
{
    // The extension is compared without regard to case and must be exactly .xlsx. A path ending in
    // .xls still gets .xlsx appended.
    EXPECT_EQ(comExtensaoXlsx("/tmp/x"), "/tmp/x.xlsx");
    EXPECT_EQ(comExtensaoXlsx("/tmp/x.xls"), "/tmp/x.xls.xlsx");
    EXPECT_EQ(comExtensaoXlsx("/tmp/x.xlsx"), "/tmp/x.xlsx");
    EXPECT_EQ(comExtensaoXlsx("/tmp/x.XLSX"), "/tmp/x.XLSX");
}

TEST(RelacoesAnuais, AClickOnAMarkSetsItAloneOrClearsAllFour)
{
    // Joins the four flags in the order the expected strings use.
    auto marcas = [](const FichaMarcada& f) { return f.inss + f.prev + f.irrf + f.issqn; };  // INSS PREV IRRF ISSQN
    FichaMarcada f;
    f.inss = QStringLiteral("S");
    // Clicking an unset mark sets it alone: the S on INSS is cleared and IRRF becomes S.
    f = clicaMarca(f, Marca::Irrf);
    EXPECT_EQ(marcas(f), "NNSN");
    // Clicking the mark that is already set clears all four.
    f = clicaMarca(f, Marca::Irrf);
    EXPECT_EQ(marcas(f), "NNNN");
    f = clicaMarca(f, Marca::Prev);
    EXPECT_EQ(marcas(f), "NSNN");
    // Setting ISSQN clears the PREV set just before, so only one mark is ever S after a click.
    f = clicaMarca(f, Marca::Issqn);
    EXPECT_EQ(marcas(f), "NNNS");
    // The messages break lines with pairs of \r.
    EXPECT_EQ(mensagemErroMarcas("X"), "Atenção: O seguinte erro ocorreu: \r\rX\r\rOperação Cancelada !!!");
    EXPECT_EQ(mensagemSucesso("/tmp/a.xlsx"), "Arquivo Criado com Sucesso:\r\r/tmp/a.xlsx");
}
