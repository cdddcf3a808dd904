// Field formats of the court's files: tables of cases, each row a field as the court
// expects it.
#include "base/FuncoesTce.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <functional>

using namespace tce;

namespace {

// One row of a table test: `what` labels the row in a failure message, and `run` is called only
// inside check, so the expected value is built before the function under test runs.
struct Case {
    const char* what;
    std::function<QString()> run;
    QString expected;
};

void check(const std::vector<Case>& cases)
{
    // EXPECT_EQ rather than ASSERT_EQ, so every row is checked even after an earlier one fails.
    for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

Decimal dec(const char* text)
{
    // The result of parse is dereferenced without a check, so only literal texts that parse as
    // decimals are passed here.
    return *Decimal::parse(QString::fromLatin1(text));
}

QString blanks(int n)
{
    // Builds the expected padding, e.g. blanks(4) for "AB" padded to width 6.
    return QString(n, u' ');
}

}  // namespace

// Copy and Pos count from 1 and answer for a start, a count or a text out of range; Trim cuts
// blanks and control characters at both ends; UpperAscii changes "a" to "z" alone.
TEST(FuncoesTce, CopyPosTrimAndUpperAsciiAtTheEdges)
{
    // A start of 0 acts like 1, so "ABC" from 0 for 2 gives "AB". Counting from 1, start 2 with
    // count 9 is clipped to "BC". A start past the end, a count of 0 or a negative count all give
    // an empty text.
    EXPECT_EQ(Copy("ABC", 0, 2), "AB");
    EXPECT_EQ(Copy("ABC", 2, 9), "BC");
    EXPECT_EQ(Copy("ABC", 4, 1), "");
    EXPECT_EQ(Copy("ABC", 1, 0), "");
    EXPECT_EQ(Copy("ABC", 1, -3), "");
    // Pos answers a position counted from 1, and 0 both when the text is absent and when it is
    // empty.
    EXPECT_EQ(Pos("C", "ABC"), 3);
    EXPECT_EQ(Pos("X", "ABC"), 0);
    EXPECT_EQ(Pos("", "ABC"), 0);
    // Tab, CR, LF and \x01 go at both ends with the blanks, while the inner blank of "A B" stays.
    EXPECT_EQ(Trim(QStringLiteral("\t \r\nA B\x01 ")), "A B");
    // Only ASCII a to z change: ç, ã, ª and ß come back as they went in.
    EXPECT_EQ(UpperAscii(QStringLiteral("ação ªß z")), QStringLiteral("AçãO ªß Z"));
}

TEST(FuncoesTce, PadsAndCutsToTheWidth)
{
    // The four paddings differ in side and cut. EspacosDireita pads blanks on the right and cuts
    // to the width. ZerosEsquerda pads zeros on the left but cuts to the leftmost characters.
    // ZerosDireita pads zeros on the right and cuts. PreencheZeros pads on the left and never
    // cuts.
    check({
        {"EspacosDireita cuts", [] { return EspacosDireita(4, "ABCDEF"); }, "ABCD"},
        {"EspacosDireita pads", [] { return EspacosDireita(6, "AB"); }, "AB" + blanks(4)},
        {"EspacosDireita empty", [] { return EspacosDireita(5, ""); }, blanks(5)},
        {"EspacosDireita exact", [] { return EspacosDireita(3, "ABC"); }, "ABC"},
        {"EspacosDireita width 0", [] { return EspacosDireita(0, "ABC"); }, ""},
        {"ZerosEsquerda keeps the leftmost", [] { return ZerosEsquerda("1234567", 5); }, "12345"},
        {"ZerosEsquerda pads", [] { return ZerosEsquerda("12", 5); }, "00012"},
        {"ZerosDireita pads", [] { return ZerosDireita("1111", 20); }, "1111" + QString(16, u'0')},
        {"ZerosDireita cuts", [] { return ZerosDireita("123456", 3); }, "123"},
        {"PreencheZeros never cuts", [] { return PreencheZeros("1234567", 5); }, "1234567"},
        {"PreencheZeros empty", [] { return PreencheZeros("", 5); }, "00000"},
        {"PreencheZeros pads", [] { return PreencheZeros("7", 3); }, "007"},
    });
}

TEST(FuncoesTce, FormatsCodesAndSignedCodes)
{
    // FormataCodigo drops dots, slashes, dashes, blanks and quotes, strips accents, upper-cases,
    // then pads zeros on the left without cutting. The signed forms put "-" first and pad the rest
    // to one less than the width. For example, "-1.234,56" at 16 is "-" followed by "1234,56"
    // padded to 15, giving "-000000001234,56". A dash anywhere, as in "12-3", marks the value
    // negative.
    check({
        {"dots removed", [] { return FormataCodigo("1.2.3", 6); }, "000123"},
        {"slash and dash", [] { return FormataCodigo("12/34-5", 8); }, "00012345"},
        {"letters upper-cased, blanks removed", [] { return FormataCodigo("ab c", 4); }, "0ABC"},
        {"accents and quotes", [] { return FormataCodigo("çã'o", 5); }, "00CAO"},
        {"longer than the width is kept", [] { return FormataCodigo("1234567", 4); }, "1234567"},
        {"empty", [] { return FormataCodigo("", 3); }, "000"},
        {"FormataValor is FormataCodigo", [] { return FormataValor("1234,50", 16); }, "0000000001234,50"},
        {"unsigned chain drops the sign", [] { return FormataValor("-1234,50", 16); }, "0000000001234,50"},
        {"signed with dots", [] { return FormataCodigoSinal("-1.234,56", 16); }, "-000000001234,56"},
        {"dash anywhere is a sign", [] { return FormataCodigoSinal("12-3", 5); }, "-0123"},
        {"no dash is FormataCodigo", [] { return FormataCodigoSinal("1.234,56", 16); }, "0000000001234,56"},
        {"FormataValorSinal is FormataCodigoSinal", [] { return FormataValorSinal("-1234,50", 16); }, "-000000001234,50"},
    });
}

TEST(FuncoesTce, ValorTextoRoundsHalfAwayFromZeroWithTheComma)
{
    // Rounding is half away from zero on the decimal value, not its binary form, so 2.675 gives
    // "2,68". The separator is a comma, with no thousands separator. Zeros are added when more
    // decimals are asked for than the value holds.
    check({
        {"half up", [] { return ValorTexto(dec("0.005"), 2); }, "0,01"},
        {"half away from zero, negative", [] { return ValorTexto(dec("-0.005"), 2); }, "-0,01"},
        {"below half", [] { return ValorTexto(dec("0.0049999"), 2); }, "0,00"},
        {"0.125", [] { return ValorTexto(dec("0.125"), 2); }, "0,13"},
        {"2.675 (just below a half in binary)", [] { return ValorTexto(dec("2.675"), 2); }, "2,68"},
        {"negative integer", [] { return ValorTexto(dec("-2"), 2); }, "-2,00"},
        {"no thousands separator", [] { return ValorTexto(dec("1234567.891"), 2); }, "1234567,89"},
        {"no decimals", [] { return ValorTexto(dec("7"), 0); }, "7"},
        {"no decimals, rounded", [] { return ValorTexto(dec("7.5"), 0); }, "8"},
        {"zero", [] { return ValorTexto(Decimal(), 2); }, "0,00"},
        {"large amount", [] { return ValorTexto(dec("9999999999999.99"), 2); }, "9999999999999,99"},
        {"more decimals than held", [] { return ValorTexto(dec("1.5"), 4); }, "1,5000"},
    });
    // The court's amount fields: width 16, two decimals.
    EXPECT_EQ(EspacosDireita(16, FormataValor(ValorTexto(dec("1234.5"), 2), 16)), "0000000001234,50");
    // In the signed field the minus takes the first column, leaving 15 for "1234,50" and its
    // zeros.
    EXPECT_EQ(EspacosDireita(16, FormataValorSinal(ValorTexto(dec("-1234.5"), 2), 16)), "-000000001234,50");
    // Zero still writes its ",00", so the field is 13 zeros, a comma and two zeros.
    EXPECT_EQ(EspacosDireita(16, FormataValor(ValorTexto(dec("0"), 2), 16)), "0000000000000,00");
    // 17 characters: the field keeps its first 16.
    EXPECT_EQ(EspacosDireita(16, FormataValor(ValorTexto(dec("99999999999999.99"), 2), 16)), "99999999999999,9");
}

TEST(FuncoesTce, ArredondaIsTheValueValorTextoWrites)
{
    // Arredonda rounds the Decimal the same way ValorTexto rounds its text: halves go away from
    // zero on both sides.
    EXPECT_EQ(Arredonda(dec("0.005"), 2), dec("0.01"));
    EXPECT_EQ(Arredonda(dec("-0.005"), 2), dec("-0.01"));
    EXPECT_EQ(Arredonda(dec("1.2345"), 3), dec("1.235"));
    EXPECT_EQ(Arredonda(dec("-1.5"), 0), dec("-2"));
    // More places than the value holds leave it as it is.
    EXPECT_EQ(Arredonda(dec("1.5"), 4), dec("1.5"));
    // A negative count of places rounds like 0: 12.34 gives 12.
    EXPECT_EQ(Arredonda(dec("12.34"), -1), dec("12"));
    // Rounding first and then formatting gives the same text as formatting alone, so a stored
    // Arredonda value matches what was written.
    for (const char* v : {"0.005", "-1234.565", "7.4999", "100"})
        EXPECT_EQ(ValorTexto(Arredonda(dec(v), 2), 2), ValorTexto(dec(v), 2)) << v;
}

TEST(FuncoesTce, SoNumerosKeepsOnlyDigits)
{
    // Only ASCII 0 to 9 are kept: the superscripts ³ and ² go with the dots, dash, letter, slash
    // and blank.
    EXPECT_EQ(SoNumeros("12.345-x/6 ³²"), "123456");
    EXPECT_EQ(SoNumeros("abc"), "");
    EXPECT_EQ(SoNumeros(""), "");
}

// The Law 4.320 amount: sign, then the digits of the general form without its separators,
// 17 wide; the decimal position is lost, as the file has always had it.
TEST(FuncoesTce, ValorCOPWritesTheSignAndTheGeneralDigits)
{
    // The amount's general form has its comma taken out. For example, 1500.50 reads "1500,5",
    // which gives the digits "15005". These are padded to 17 after the sign. A negative zero is
    // written with "+".
    const std::pair<const char*, const char*> casos[] = {
        {"1500.50", "+00000000000015005"},
        {"1500.00", "+00000000000001500"},
        {"0.00", "+00000000000000000"},
        {"-2.50", "-00000000000000025"},
        {"150.05", "+00000000000015005"},     // the same field as 1500.5
        {"0.05", "+00000000000000005"},       // "0,05"
        {"-0.00", "+00000000000000000"},
        {"1234567890123.45", "+00123456789012345"},  // the widest NUMERIC(15,2)
        // more than 15 significant digits: rounded half away from zero to 15
        {"123456789012345.67", "+00123456789012346"},
        {"-1234567890123.455", "-00123456789012346"},
        // past 15 digits before the comma, the scientific form: "1E15", "1,5E16"
        {"999999999999999.99", "+00000000000001E15"},
        {"15000000000000000", "+00000000000015E16"},
        {"-99999999999999999", "-00000000000001E17"},
    };
    // Each row is labelled with its input, so a failure names the amount.
    for (const auto& [valor, esperado] : casos) EXPECT_EQ(ValorCOP(dec(valor)), QString::fromLatin1(esperado)) << valor;
}

TEST(FuncoesTce, DebitoCreditoInEveryBranch)
{
    const Decimal zero;
    const Decimal pos = dec("50");
    const Decimal neg = dec("-0.01");
    // The rows give this order. A negative value answers "1" and a positive one "0" whatever the
    // nature. At zero, nature "C" gives "1" and "D" gives "0". Any other non-empty nature,
    // lower-case "c" included, gives "0". Only an empty nature looks at the account's first digit:
    // 2, 4, 6 and 8 give "1", 1, 3, 5 and 7 give "0", and 9 or no account give "". A zero held at
    // scale 2 is still zero.
    check({
        {"negative wins over nature", [&] { return DebitoCredito("D", "1", neg); }, "1"},
        {"negative, no nature", [&] { return DebitoCredito("", "", neg); }, "1"},
        {"positive wins over nature C", [&] { return DebitoCredito("C", "213110000", pos); }, "0"},
        {"zero, nature C", [&] { return DebitoCredito("C", "111", zero); }, "1"},
        {"zero, nature D", [&] { return DebitoCredito("D", "213110000", zero); }, "0"},
        {"zero, other nature", [&] { return DebitoCredito("X", "213110000", zero); }, "0"},
        {"zero, lower-case c is another nature", [&] { return DebitoCredito("c", "2", zero); }, "0"},
        {"zero, account 1", [&] { return DebitoCredito("", "111110200", zero); }, "0"},
        {"zero, account 2", [&] { return DebitoCredito("", "213110000", zero); }, "1"},
        {"zero, account 3", [&] { return DebitoCredito("", "3", zero); }, "0"},
        {"zero, account 4", [&] { return DebitoCredito("", "4", zero); }, "1"},
        {"zero, account 5", [&] { return DebitoCredito("", "5", zero); }, "0"},
        {"zero, account 6", [&] { return DebitoCredito("", "6", zero); }, "1"},
        {"zero, account 7", [&] { return DebitoCredito("", "7", zero); }, "0"},
        {"zero, account 8", [&] { return DebitoCredito("", "8", zero); }, "1"},
        {"zero, account 9", [&] { return DebitoCredito("", "9", zero); }, ""},
        {"zero, no account", [&] { return DebitoCredito("", "", zero); }, ""},
        {"zero at another scale", [&] { return DebitoCredito("", "2", Decimal(0, 2)); }, "1"},
    });
}

TEST(FuncoesTce, RemoveAcentosFollowsTheTable)
{
    // Each row lists the accented letters that RemoveAcentos must turn into one plain letter.
    const struct {
        const char16_t* from;
        char16_t to;
    } table[] = {
        {u"áâãàäå", u'a'}, {u"ÁÂÃÀÄÅ", u'A'}, {u"éêèë", u'e'}, {u"ÉÊÈË", u'E'}, {u"íîìï", u'i'}, {u"ÍÎÌÏ", u'I'},
        {u"óôõòö", u'o'},  {u"ÓÔÕÒÖ", u'O'},  {u"úûùü", u'u'}, {u"ÚÛÙÜ", u'U'}, {u"ç", u'c'},    {u"Ç", u'C'},
        {u"ñ", u'n'},      {u"Ñ", u'N'},      {u"ýÿ", u'y'},   {u"Ý", u'Y'},
    };
    // Counts the table's letters: 6+6+4+4+4+4+5+5+4+4+1+1+1+1+2+1 = 53.
    int mapped = 0;
    for (const auto& row : table) {
        const QString from = QString::fromUtf16(row.from);
        EXPECT_EQ(RemoveAcentos(from), QString(from.size(), QChar(row.to))) << from.toStdString();
        mapped += from.size();
    }
    // Every other character of Latin-1 stays as it is.
    int kept = 0;
    // Every character from 0x20 to 0xFF is tried alone, and those RemoveAcentos leaves unchanged
    // are counted.
    for (char16_t c = 0x20; c <= 0xFF; ++c) {
        const QString s(QChar{c});
        if (RemoveAcentos(s) == s) ++kept;
    }
    EXPECT_EQ(mapped, 53);
    // 0xFF - 0x20 + 1 is 224, so 171 must stay unchanged. Together with the loop above, this
    // proves that the 53 table letters change and nothing else in that range does.
    EXPECT_EQ(kept, 0xFF - 0x20 + 1 - mapped);
    EXPECT_EQ(RemoveAcentos("Ação Pública"), "Acao Publica");
    // Ordinals, Æ, ß and € are outside the table and come back untouched.
    EXPECT_EQ(RemoveAcentos("1ª 2º Æ ß €"), "1ª 2º Æ ß €");
}

TEST(FuncoesTce, LimpaTextoCleansForTheCourt)
{
    // The court's example traced through the steps: the quote becomes a blank and the dash goes.
    // Double blanks are shortened, the accent is removed and the text is upper-cased. The ends are
    // then trimmed, leaving º as it is. Shortening runs twice over non-overlapping pairs, so 5
    // blanks become 3 and then 2, 4 become 2 and then 1, and 9 become 5 and then 3. The bullet is
    // deleted after shortening, so its two blanks survive. A line feed inside the text is kept,
    // but one at either end is trimmed.
    check({
        {"the court's example", [] { return LimpaTexto("  rua d'água - nº 5 "); }, "RUA D AGUA Nº 5"},
        {"five blanks become two", [] { return LimpaTexto("A" + blanks(5) + "B"); }, "A  B"},
        {"four blanks become one", [] { return LimpaTexto("A" + blanks(4) + "B"); }, "A B"},
        {"nine blanks become three", [] { return LimpaTexto("A" + blanks(9) + "B"); }, "A   B"},
        {"double quote and backslash", [] { return LimpaTexto("a\"b\\c"); }, "A B C"},
        {"slash", [] { return LimpaTexto("1/2"); }, "1 2"},
        {"carriage return becomes a blank", [] { return LimpaTexto("a\rb"); }, "A B"},
        {"line feed is kept", [] { return LimpaTexto("a\nb"); }, "A\nB"},
        {"dash, grave, acute, en dash, underscore deleted",
         [] { return LimpaTexto(QStringLiteral("a-b`c´d–e_f")); }, "ABCDEF"},
        {"bullet deleted after the blanks were shortened",
         [] { return LimpaTexto(QStringLiteral("a • b")); }, "A  B"},
        {"ordinals stay, letters outside a-z stay lower",
         [] { return LimpaTexto(QStringLiteral("1ª 2º ß æ ñ ç")); }, QStringLiteral("1ª 2º ß æ N C")},
        {"control characters trimmed at the ends", [] { return LimpaTexto("\t\nabc\n"); }, "ABC"},
        {"empty", [] { return LimpaTexto(""); }, ""},
    });
}

namespace {

// The court's cleaning step by step, each step over the whole text, as a yardstick for the
// one-pass LimpaTexto.
QString limpaTextoPassoAPasso(QString s)
{
    // Quotes, backslash, slash and CR become blanks before any blank is shortened, so they take
    // part in the shortening.
    s.replace(u'\'', u' ').replace(u'"', u' ').replace(u'\\', u' ').replace(u'/', u' ').replace(u'\r', u' ');
    s.remove(u'-').remove(u'`').remove(QChar(0x00B4)).remove(QChar(0x2013)).remove(u'_');
    // Two passes of the same pair replacement, not one: this is what turns five blanks into two.
    s.replace(QStringLiteral("  "), QStringLiteral(" "));
    s.replace(QStringLiteral("  "), QStringLiteral(" "));
    // Deleted only after shortening, so the blanks on either side of a bullet stay as two.
    s.remove(QChar(0x2022));
    // Accents are removed before upper-casing, so ã becomes a and then A. Trimming comes last.
    return Trim(UpperAscii(RemoveAcentos(s)));
}

// A text of up to `maximo` characters the cleaning treats each in its own way.
QString textoAoAcaso(QRandomGenerator& rng, int maximo)
{
    // The blank appears twice, so blanks are drawn twice as often as any other character. The
    // others cover each kind of character the cleaning treats.
    const QString alphabet = QStringLiteral("  ab\'\"\\/\r\n\t-`\u00B4\u2013_\u2022ãÇçñªº•z9");
    QString s;
    // bounded(0, maximo) excludes its upper end, so the length runs from 0 to maximo - 1.
    const int len = rng.bounded(0, maximo);
    for (int k = 0; k < len; ++k) s.append(alphabet.at(rng.bounded(alphabet.size())));
    return s;
}

}  // namespace

TEST(FuncoesTce, LimpaTextoAgreesWithTheStepsInOrder)
{
    // A fixed seed makes any mismatch repeatable. ASSERT_EQ stops at the first one and shows the
    // input.
    QRandomGenerator rng(20160131);
    for (int i = 0; i < 5000; ++i) {
        const QString s = textoAoAcaso(rng, 24);
        ASSERT_EQ(LimpaTexto(s), limpaTextoPassoAPasso(s)) << s.toStdString();
    }
}

// LimpaTextoDefinido is what lets a long text be read only in part: it must hold only
// when no continuation changes the cut (else the file would differ), and as soon as that
// is so (else reading stops later than it could). A continuation "X" changes any cut that
// is not settled, so the two agree exactly.
TEST(FuncoesTce, LimpaTextoDefinidoHoldsExactlyWhenTheCutIsSettled)
{
    QRandomGenerator rng(20160229);
    for (int i = 0; i < 3000; ++i) {
        const QString s = textoAoAcaso(rng, 40);
        // Widths from 1 to 11, since bounded excludes 12.
        const int largura = rng.bounded(1, 12);
        // Every beginning of the text is tried, from empty to whole, so each point where the cut
        // may settle is checked.
        for (int k = 0; k <= s.size(); ++k) {
            const QString inicio = s.left(k);
            const QString corte = LimpaTexto(inicio).left(largura);
            const bool definido = LimpaTextoDefinido(inicio, largura);
            // Appending "X" is the check for a cut that is not settled: it must leave the first
            // `largura` characters unchanged exactly when LimpaTextoDefinido holds.
            ASSERT_EQ(definido, LimpaTexto(inicio + u'X').left(largura) == corte) << s.toStdString() << " " << k;
            // Once settled, the cut of the whole text must match the cut of the beginning already
            // read.
            if (definido) ASSERT_EQ(LimpaTexto(s).left(largura), corte) << s.toStdString() << " " << k;
        }
    }
    // Where it first holds.
    const struct {
        const char* texto;
        int largura;
        int ate;  // the shortest beginning that settles the cut; -1: none
    } casos[] = {
        {"ABC", 2, 2},      {"A-B", 2, 3},  {"A  -  B", 3, 7}, {"  AB", 2, 4},
        {"A\"B", 3, 3},     {"AB   ", 3, -1}, {"A\nB", 2, 3},  {"ABC", 0, 0},
    };
    // "A-B" at width 2 is not settled by "A-", since the dash is deleted and only "A" is known.
    // "AB   " at width 3 never settles, because trailing blanks are trimmed unless more text
    // follows. Width 0 is settled with nothing read.
    for (const auto& c : casos) {
        const QString t = QString::fromUtf8(c.texto);
        int ate = -1;
        // Stops at the first beginning for which LimpaTextoDefinido holds, so `ate` is the
        // shortest one.
        for (int k = 0; k <= t.size() && ate < 0; ++k)
            if (LimpaTextoDefinido(QStringView(t).left(k), c.largura)) ate = k;
        EXPECT_EQ(ate, c.ate) << c.texto;
    }
}

TEST(FuncoesTce, RemoveEnterAndUltimoCaracter)
{
    // CR and LF are both removed, whether paired or alone.
    EXPECT_EQ(RemoveEnter("a\r\nb\nc\rd"), "abcd");
    // The last character is upper-cased only within ASCII, so "x" gives "X" while "ç" stays. An
    // empty text gives an empty text.
    EXPECT_EQ(UltimoCaracter("12345-x"), "X");
    EXPECT_EQ(UltimoCaracter("abç"), QStringLiteral("ç"));
    EXPECT_EQ(UltimoCaracter(""), "");
}

TEST(FuncoesTce, Dates)
{
    // The form is ddMMyyyy.
    EXPECT_EQ(DataDDMMAAAA(QDate(2016, 3, 5)), "05032016");
    EXPECT_EQ(DataDDMMAAAA(QDate(2016, 12, 31)), "31122016");
    // DataZero and a null QDate both write "30121899".
    EXPECT_EQ(DataDDMMAAAA(DataZero()), "30121899");
    EXPECT_EQ(DataDDMMAAAA(QDate()), "30121899");  // a NULL date
    EXPECT_EQ(EspacosDireita(8, DataDDMMAAAA(QDate(2015, 1, 2))), "02012015");

    // Neither DataZero nor a null date is valid. The day after DataZero and year 1 are valid,
    // while year 10000 is not.
    EXPECT_FALSE(DataValida(DataZero()));
    EXPECT_FALSE(DataValida(QDate()));
    EXPECT_TRUE(DataValida(QDate(1899, 12, 31)));
    EXPECT_TRUE(DataValida(QDate(2016, 2, 29)));
    EXPECT_TRUE(DataValida(QDate(1, 1, 1)));
    EXPECT_FALSE(DataValida(QDate(10000, 1, 1)));

    const struct {
        int mes, ano, dia;
    } ultimos[] = {
        {2, 2016, 29}, {2, 2015, 28}, {2, 1900, 28}, {2, 2000, 29}, {2, 2100, 28}, {12, 2015, 31},
        {1, 2016, 31}, {4, 2016, 30}, {6, 2016, 30}, {9, 2016, 30}, {11, 2016, 30}, {7, 2016, 31},
        {0, 2016, 0},  {13, 2016, 0},
    };
    // The month comes before the year. 1900 and 2100 are not leap years but 2000 is, and months
    // outside 1 to 12 give 0.
    for (const auto& u : ultimos) EXPECT_EQ(UltimoDiaMes(u.mes, u.ano), u.dia) << u.mes << "/" << u.ano;
}

TEST(FuncoesTce, BankAccountAndAgencyForms)
{
    // An account keeps its digits and an upper-cased final letter, but an account ending in a
    // blank gives an empty text. An agency always comes out six characters wide, and an empty one
    // is all zeros.
    check({
        {"account with a letter check digit", [] { return FormataConta("12.345-x"); }, "12345X"},
        {"account with a digit", [] { return FormataConta("0012345-6"); }, "00123456"},
        {"account ending with a blank", [] { return FormataConta("123 "); }, ""},
        {"empty account", [] { return FormataConta(""); }, ""},
        {"one character", [] { return FormataConta("7"); }, "7"},
        {"agency with a dash", [] { return FormataAgencia("1234-5"); }, "012340"},
        {"agency of six digits", [] { return FormataAgencia("012345"); }, "001235"},
        {"agency of three digits", [] { return FormataAgencia("123"); }, "001230"},
        {"agency empty", [] { return FormataAgencia(""); }, "000000"},
        {"agency with letters", [] { return FormataAgencia("ag 3456-7 x9"); }, "034569"},
    });
}

TEST(FuncoesTce, FormataEmpenhoInEveryForm)
{
    // In form "D", seven characters whose 4th is "0" drop that 4th and gain a leading zero:
    // "1230456" gives "0123456". Eight or more keep the first 8 minus the 5th: "20160123" gives
    // "2016123". In form "M", six characters gain a leading zero. Form "P", an empty form and
    // lower-case "d" change nothing, and five characters or fewer are kept in every form.
    check({
        {"short, D", [] { return FormataEmpenho("12345", "D"); }, "12345"},
        {"short, M", [] { return FormataEmpenho("12345", "M"); }, "12345"},
        {"empty", [] { return FormataEmpenho("", "D"); }, ""},
        {"D, six", [] { return FormataEmpenho("123456", "D"); }, "123456"},
        {"D, seven, 4th is 0", [] { return FormataEmpenho("1230456", "D"); }, "0123456"},
        {"D, seven, 4th not 0", [] { return FormataEmpenho("1234567", "D"); }, "1234567"},
        {"D, eight", [] { return FormataEmpenho("20160123", "D"); }, "2016123"},
        // The 5th character goes whatever it is, and so does anything past the 8th.
        {"D, eight, 5th not 0", [] { return FormataEmpenho("20161123", "D"); }, "2016123"},
        {"D, ten", [] { return FormataEmpenho("2016012345", "D"); }, "2016123"},
        {"M, six", [] { return FormataEmpenho("123456", "M"); }, "0123456"},
        {"M, seven", [] { return FormataEmpenho("1234567", "M"); }, "1234567"},
        {"M, eight", [] { return FormataEmpenho("20160123", "M"); }, "20160123"},
        {"P", [] { return FormataEmpenho("20160123", "P"); }, "20160123"},
        {"P, six", [] { return FormataEmpenho("123456", "P"); }, "123456"},
        {"empty form", [] { return FormataEmpenho("1230456", ""); }, "1230456"},
        {"lower-case d is another form", [] { return FormataEmpenho("1230456", "d"); }, "1230456"},
    });
}
