// Expense and revenue codes as the state mappings key them.
#include "errors/Erros.h"
#include "pcasp/TPCASP.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using pcasp::TCatec;
using pcasp::TCodre;

namespace {

// One parsing case: the raw code, the six parts the test expects in the order categoria, grupo,
// modalidade, elemento, desdobro, subdesdobro, and the dotted text that ToString() must give back.
struct CasoCatec {
    const char* codigo;
    QStringList partes;  // categoria .. subdesdobro
    const char* comPontos;
};

// The expected texts show how ToString() rebuilds a code: the first four parts are always joined
// by dots, even when empty, and desdobro and subdesdobro are each added only when non-empty. So
// "3..90" comes back as "3..90.", and a seventh piece is joined to the sixth without a dot, as
// "01" and "02" become "0102".
const CasoCatec kCasosCatec[] = {
    {"3.3.90.39", {u"3"_s, u"3"_s, u"90"_s, u"39"_s, {}, {}}, "3.3.90.39"},
    {"3.3.90.39.00", {u"3"_s, u"3"_s, u"90"_s, u"39"_s, u"00"_s, {}}, "3.3.90.39.00"},
    {"3.3.90.39.00.01.02", {u"3"_s, u"3"_s, u"90"_s, u"39"_s, u"00"_s, u"0102"_s}, "3.3.90.39.00.0102"},
    // Two dots in a row give an empty part; a final dot an empty last part.
    {"3..90", {u"3"_s, {}, u"90"_s, {}, {}, {}}, "3..90."},
    {"3.3.90.39.", {u"3"_s, u"3"_s, u"90"_s, u"39"_s, {}, {}}, "3.3.90.39"},
    // Blanks around parts are skipped; a blank inside one ends it.
    {"  3 . 3.90 .39 ", {u"3"_s, u"3"_s, u"90"_s, u"39"_s, {}, {}}, "3.3.90.39"},
    {"3.3 90.39", {u"3"_s, u"3"_s, u"90"_s, u"39"_s, {}, {}}, "3.3.90.39"},
    // A quoted part runs to its closing quote, dots and all.
    {"\"3.3\".90", {u"3.3"_s, u"90"_s, {}, {}, {}, {}}, "3.3.90.."},
};

// Each case checks the split parts and the dotted round trip, and names the failing code in the
// message.
TEST(PCASPCatec, SplitIntoItsParts)
{
    for (const CasoCatec& c : kCasosCatec) {
        const TCatec t(QString::fromLatin1(c.codigo));
        EXPECT_EQ((QStringList{t.categoria, t.grupo, t.modalidade, t.elemento, t.desdobro, t.subdesdobro}), c.partes) << c.codigo;
        EXPECT_EQ(t.ToString().toStdString(), c.comPontos) << c.codigo;
    }
}

// With a state, the code is written without dots and filled with zeros to that state's length: PE
// gives 8 digits for "3390" plus "39" and "00", RO 14 and PR 12. A code that already has a
// subdesdobro ("01") comes out as "3390390001" for every state in the loop.
TEST(PCASPCatec, CompletedWithTheStateSubBreakdown)
{
    EXPECT_EQ(TCatec(u"3.3.90.39"_s).ToString(pcasp::ufPE), u"33903900"_s);
    EXPECT_EQ(TCatec(u"3.3.90.39.00"_s).ToString(pcasp::ufPE), u"3390390000"_s);
    EXPECT_EQ(TCatec(u"3.3.90.39.00"_s).ToString(pcasp::ufRO), u"33903900000000"_s);
    EXPECT_EQ(TCatec(u"3.3.90.39.00"_s).ToString(pcasp::ufPR), u"339039000000"_s);
    for (int uf = 0; uf < pcasp::kNumeroUFs; ++uf)
        EXPECT_EQ(TCatec(u"3.3.90.39.00.01"_s).ToString(static_cast<pcasp::TPCASPUF>(uf)), u"3390390001"_s) << uf;
}

TEST(PCASPCatec, ReadingStopsAtANulCharacter)
{
    // The literal carries an embedded NUL, and the size check makes sure the test really passes
    // it.
    const QString codigo = u"3.3\0.90"_s;
    ASSERT_EQ(codigo.size(), 7);
    const TCatec t(codigo);
    EXPECT_EQ(t.grupo, u"3"_s);
    EXPECT_TRUE(t.modalidade.isEmpty());
}

// A code that is empty, or blank after skipping spaces, must throw app::Erro rather than give
// empty parts.
TEST(PCASPCatec, AnEmptyCodeIsAnError)
{
    EXPECT_THROW(TCatec{QString()}, app::Erro);
    EXPECT_THROW(TCatec{u"   "_s}, app::Erro);
}

// Revenue codes lose their dots and are cut or filled to the state's length. For PE, the 12 digits
// "111202000000" are cut to 8, giving "11120200"; for MT they are cut to 10; and for AL all 16
// digits are kept.
TEST(PCASPCodre, WithoutDotsCutToTheStateLength)
{
    EXPECT_EQ(TCodre(u"1.1.1.2.02.00.00"_s).ToString(pcasp::ufPE), u"11120200"_s);
    EXPECT_EQ(TCodre(u"1.1.1.2.02.00.00"_s).ToString(pcasp::ufMT), u"1112020000"_s);
    EXPECT_EQ(TCodre(u"1.7.2.1.01.02"_s).ToString(pcasp::ufTO), u"17210102"_s);
    EXPECT_EQ(TCodre(u"1.7.2.1.01.02.00.00.00.00"_s).ToString(pcasp::ufAL), u"1721010200000000"_s);
}

}  // namespace
