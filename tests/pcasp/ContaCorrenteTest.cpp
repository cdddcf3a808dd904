// The columns of each kind of current account, by plan, year, type and mode.
#include "errors/Erros.h"
#include "pcasp/ContaCorrente.h"
#include "pcasp/PCASP.h"
#include "tests/pcasp/DadosTeste.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using pcasp::CamposCC;

namespace {

// Turns the table's Latin-1 literals into QStrings, so every check reads plan, year, type and mode
// the same way.
CamposCC campos(const char* plano, const char* ano, int tipo, const char* modo)
{
    return pcasp::camposContaCorrente(QString::fromLatin1(plano), QString::fromLatin1(ano), tipo, QString::fromLatin1(modo));
}

QStringList nomes(const char* lista)
{
    // Splits only on ", " exactly, so a list written with any other separator would come out as a
    // single name.
    return QString::fromLatin1(lista).split(u", "_s);
}

// One expected answer, compared as a whole with CamposCC's operator==, so kind, text and columns
// must all match.
struct Caso {
    const char* plano;
    const char* ano;
    int tipo;
    const char* modo;
    CamposCC esperado;
};

// The surplus indicator prefers the ledger row's ISF over the chart's indicator through coalesce,
// then maps 'F' to '1', 'P' to '2' and anything else, null included, to '99'. PE answers type 1 in
// mode G with it in both 2013 and 2016.
const QString kIndicador =
    u"CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END"_s;
// The default key expression. The table expects it for TO, for the lowercase plan "pe" and for an
// empty plan, so plan names are matched case-sensitively, and any unknown plan falls back to it.
const CamposCC kPadraoG = CamposCC::texto(u"CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"_s);
const CamposCC kPadraoS = CamposCC::texto(u"CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "_s);
// Two answers without columns: the first is expected where a plan has no entry for a type or mode,
// the second where the entry exists but its columns are not known.
const CamposCC kSem = CamposCC::semEntrada();
const CamposCC kDesconhecido = CamposCC::desconhecido();

// Modes are matched case-sensitively ("g", "s" and "TCEG" give no entry for PE), and types outside
// a plan's table give no entry. The year can switch the kind of answer too: MT type 30 has no
// entry in 2015 but is unknown in 2016, and BA type 0 the other way round.
const Caso kCasos[] = {
    // Pernambuco: the source of resources changes form in 2015.
    {"PE", "2014", 7, "G", CamposCC::texto(u"VINCODIGO.VINCODIGO_TCE "_s)},
    {"PE", "2015", 7, "G", CamposCC::texto(u"(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO) "_s)},
    {"PE", "2013", 2, "G", CamposCC::texto(u"REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||VINCODIGO.VINCODIGO_TCE),'.','') "_s)},
    {"PE", "2016", 3, "G", CamposCC::texto(u"REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')"_s)},
    {"PE", "2013", 1, "G", CamposCC::texto(kIndicador)},
    {"PE", "2016", 1, "G", CamposCC::texto(kIndicador)},
    {"PE", "2016", 0, "G", CamposCC::texto(u"CONDIA_TCE.UG||CONDIA_TCE.BALCO||CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END  AS ISF "_s)},
    {"PE", "2016", 6, "G", CamposCC::texto(u"REPLACE(( RIGHT(('000'||CONDIA_TCE.BANCO),3)    || RIGHT(('000000'||CONDIA_TCE.AGENCIA),5) || RIGHT(('0'||CONDIA_TCE.DVAGENCIA),1) ||  RIGHT(('00000000000'||CONDIA_TCE.CONTA_XML),11) || RIGHT(('0'||CONDIA_TCE.DVCONTA_XML),1) || CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END),'.','') "_s)},
    {"PE", "2016", 6, "S", CamposCC::texto(u"CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.DVAGENCIA, CONDIA_TCE.CONTA_XML, CONDIA_TCE.DVCONTA_XML, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF  "_s)},
    {"PE", "2016", 0, "A", CamposCC::lista(nomes("UG, BALCO, ISF"))},
    {"PE", "2016", 4, "A", CamposCC::lista(nomes("UG, BALCO, ANO_DOC, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO"))},
    {"PE", "2016", 8, "A", kSem},
    {"PE", "2016", 8, "G", kSem},
    {"PE", "2016", -1, "G", kSem},
    {"PE", "2016", 7, "g", kSem},
    {"PE", "2016", 7, "s", kSem},
    {"PE", "2016", 7, "TCEG", kSem},
    // The standard plan: lists and select lists only, no key expression.
    {"SP", "2016", 1, "G", kSem},
    {"SP", "2016", 1, "S", CamposCC::texto(u"CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO "_s)},
    {"SP", "2016", 0, "S", kPadraoS},
    {"SP", "2016", 13, "A", CamposCC::lista(nomes("UG, BALCO"))},
    {"SP", "2016", 29, "A", CamposCC::lista(nomes("UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC"))},
    {"SP", "2016", 35, "S", CamposCC::texto(u"CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, CONDIA_TCE.ANO_CONTRATO, CONDIA_TCE.NUMCONTRATO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.DATA_XML "_s)},
    {"SP", "2016", 36, "A", kSem},
    {"SP", "2013", 8, "A", CamposCC::lista(nomes("UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML"))},
    {"SP", "2014", 8, "A", CamposCC::lista(nomes("UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, NUMEROATO, TIPOATO"))},
    {"SP", "2016", 1, "s", kSem},
    // A plan without a table of its own: the default entry for every type.
    {"TO", "2016", -1, "G", kPadraoG},
    {"TO", "2016", 1000, "G", kPadraoG},
    {"TO", "2016", 3, "S", kPadraoS},
    {"TO", "2016", 3, "A", CamposCC::lista(nomes("UG, BALCO, ISF"))},
    {"TO", "2016", 3, "X", kSem},
    {"TO", "2016", 3, "g", kSem},
    {"pe", "2016", 7, "G", kPadraoG},
    {"", "2016", 7, "G", kPadraoG},
    // The other plans: their types and modes are known; of their columns, only some.
    {"AM", "2016", 0, "A", CamposCC::lista(nomes("UG, BALCO, CODLO, ISF"))},
    {"AM", "2016", 0, "G", kSem},
    {"AM", "2016", 1, "A", CamposCC::lista(nomes("UG, CODLO, FONCODIGO"))},
    {"AM", "2016", 1, "G", CamposCC::texto(u" CONDIA_TCE.UG, CONDIA_TCE.FONCODIGO "_s)},
    {"AM", "2016", 33, "G", kDesconhecido},
    {"AM", "2016", 34, "A", kSem},
    {"MG", "2016", 12, "TCES", CamposCC::texto(u"CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CAST(COALESCE(CONDIA_TCE.FONGRUPO,1) AS INTEGER) AS FONGRUPO, CAST(COALESCE(CONDIA_TCE.FONCODIGO,'00') AS VARCHAR(2)) AS FONCODIGO "_s)},
    {"MG", "2016", 12, "TCEG", CamposCC::texto(u"CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CAST(COALESCE(CONDIA_TCE.FONGRUPO,1) AS INTEGER), CAST(COALESCE(CONDIA_TCE.FONCODIGO,'00') AS VARCHAR(2))  "_s)},
    {"MG", "2016", 12, "S", kSem},
    {"MG", "2016", 12, "G", kSem},
    {"MG", "2016", 11, "TCEG", kDesconhecido},
    {"MG", "2016", 0, "TCES", kSem},
    {"RO", "2016", 4, "S", kDesconhecido},
    {"RO", "2016", 4, "G", kSem},
    {"RO", "2016", 5, "A", kSem},
    {"MT", "2015", 30, "A", kSem},
    {"MT", "2016", 30, "A", kDesconhecido},
    {"MT", "2016", 35, "A", kSem},
    {"PA", "2016", 16, "A", kSem},
    {"PA", "2016", 17, "S", kDesconhecido},
    {"PB", "2016", 0, "G", CamposCC::texto(u"'Sem conta corrente'"_s)},
    {"PB", "2016", 2, "G", CamposCC::texto(u"COALESCE(RIGHT('00000'||TABUNIDADE.CODAUDESP,5),'XXXXX')||RIGHT('0000000'||CONDIA_TCE.ANO_DOC,7)"_s)},
    {"PB", "2016", 0, "A", kDesconhecido},
    {"PB", "2016", 11, "G", kSem},
    {"AC", "2016", 1, "S", CamposCC::texto(u"GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 "_s)},
    {"AC", "2016", 1, "G", CamposCC::texto(u"CONDIA_TCE.ISF, CONDIA_TCE.FONRO"_s)},
    {"AC", "2016", 0, "A", kSem},
    {"PI", "2015", 11, "G", kDesconhecido},
    {"PI", "2016", 0, "G", kSem},
    {"RR", "2016", 1, "G", CamposCC::texto(u"CONDIA_TCE.UG, CONDIA_TCE.BALCO,  CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER), COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"_s)},
    {"RR", "2016", 1, "A", kDesconhecido},
    {"RR", "2016", 22, "A", kSem},
    {"BA", "2016", 0, "A", kSem},
    {"BA", "2015", 0, "A", kDesconhecido},
    {"BA", "2013", 8, "S", kDesconhecido},
    {"BA", "2015", 99, "A", CamposCC::lista(nomes("UG, BALCO, FICHA_DES"))},
    {"BA", "2016", 99, "S", CamposCC::texto(u"CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FICHA_DES"_s)},
    {"BA", "2016", 99, "G", kSem},
    {"BA", "2015", 26, "A", kSem},
    {"PR", "2016", 0, "G", kDesconhecido},
    {"PR", "2016", 2, "G", kSem},
    {"PR", "2016", 1, "A", kSem},
};

// Renders an answer for the failure message. The return after the switch covers a value outside
// the four enumerators.
std::string descreve(const CamposCC& c)
{
    switch (c.tipo()) {
    case CamposCC::Tipo::Lista: return "lista [" + c.colunas().join(u", "_s).toStdString() + "]";
    case CamposCC::Tipo::Texto: return "texto \"" + c.texto().toStdString() + "\"";
    case CamposCC::Tipo::SemEntrada: return "sem entrada";
    case CamposCC::Tipo::Desconhecido: return "desconhecido";
    }
    return {};
}

TEST(ContaCorrente, EveryPlanTypeAndMode)
{
    for (const Caso& c : kCasos) {
        const CamposCC r = campos(c.plano, c.ano, c.tipo, c.modo);
        EXPECT_EQ(r, c.esperado) << c.plano << " " << c.ano << " tipo " << c.tipo << " modo " << c.modo << ": "
                                 << descreve(r) << ", esperado " << descreve(c.esperado);
    }
}

// For the standard plan, each select list from 1 to 35 must be its column list with every name
// qualified. For example, the list UG, BALCO becomes "CONDIA_TCE.UG, CONDIA_TCE.BALCO ", trailing
// blank included. The ASSERT stops the test at the first type whose answers are not a list and a
// text. The last check expects types 27 and 7 to share one list.
TEST(ContaCorrente, StandardPlanSelectListsQualifyTheirLists)
{
    for (int tipo = 1; tipo <= 35; ++tipo) {
        const CamposCC a = campos("SP", "2016", tipo, "A");
        const CamposCC s = campos("SP", "2016", tipo, "S");
        ASSERT_TRUE(a.ehLista() && s.ehTexto()) << tipo;
        EXPECT_EQ(s.texto(), u"CONDIA_TCE."_s + a.colunas().join(u", CONDIA_TCE."_s) + u" "_s) << tipo;
    }
    EXPECT_EQ(campos("SP", "2016", 27, "A"), campos("SP", "2016", 7, "A"));
}

// "abcd" is a year that cannot be converted, so it shows which entries read the year at all.
TEST(ContaCorrente, YearIsReadOnlyWhereAnEntryDependsOnIt)
{
    // Entries that do not depend on the year answer for any year text.
    EXPECT_TRUE(campos("PE", "abcd", 0, "A").ehLista());
    EXPECT_TRUE(campos("PE", "abcd", 1, "G").ehTexto());
    EXPECT_TRUE(campos("SP", "abcd", 1, "S").ehTexto());
    EXPECT_EQ(campos("PI", "abcd", 1, "A"), kDesconhecido);
    EXPECT_EQ(campos("MT", "abcd", 30, "A"), kDesconhecido);
    EXPECT_EQ(campos("TO", "abcd", 1, "G"), kPadraoG);
    // Where they do, a year that is not a number is an error, not a guess.
    EXPECT_THROW(campos("PE", "abcd", 7, "G"), app::ErroConversao);
    EXPECT_THROW(campos("SP", "abcd", 8, "A"), app::ErroConversao);
    EXPECT_THROW(campos("PI", "abcd", 11, "A"), app::ErroConversao);
    EXPECT_THROW(campos("BA", "abcd", 99, "A"), app::ErroConversao);
}

// Neither no-entry nor unknown counts as available. Reading the text of a non-text answer, or the
// columns of a non-list one, throws std::logic_error even when the list or text is empty, so
// callers must check the kind first.
TEST(ContaCorrente, AnswersThatAreNotAvailableHaveNoText)
{
    EXPECT_FALSE(kSem.disponivel());
    EXPECT_FALSE(kDesconhecido.disponivel());
    EXPECT_THROW(kSem.texto(), std::logic_error);
    EXPECT_THROW(kDesconhecido.colunas(), std::logic_error);
    EXPECT_THROW(CamposCC::lista({}).texto(), std::logic_error);
    EXPECT_THROW(CamposCC::texto({}).colunas(), std::logic_error);
}

TEST(ContaCorrente, EngineAsksThePlanItWasGiven)
{
    // Pernambuco before 2014 keeps the standard chart, which has no key expressions.
    auto memoria = std::make_shared<pcasp::teste::DadosEmMemoria>();
    // The same in-memory state data serves both engines below, so the year given to pcasp::cria is
    // the only difference between them.
    memoria->estados.insert(u"PE"_s, {"N", "N", "N", "2015"});
    const auto em2013 = pcasp::cria(u"PE"_s, u"2013"_s, memoria);
    const auto em2016 = pcasp::cria(u"PE"_s, u"2016"_s, memoria);
    // For types 1 to 7 in mode G, the 2013 engine must give no entry, while the 2016 engine gives
    // a key text.
    for (int tipo = 1; tipo <= 7; ++tipo) {
        EXPECT_EQ(em2013->CamposContaCorrente(tipo, u"G"_s), kSem) << tipo;
        EXPECT_TRUE(em2016->CamposContaCorrente(tipo, u"G"_s).ehTexto()) << tipo;
    }
    // Type 8 in mode A from the 2013 engine must equal the standard plan's 2013 list, which lacks
    // the NUMEROATO and TIPOATO columns that its 2014 list adds.
    EXPECT_EQ(em2013->CamposContaCorrente(8, u"A"_s), campos("SP", "2013", 8, "A"));
}

}  // namespace
