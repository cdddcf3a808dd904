// Brazilian number and date forms, whatever the machine's locale.
#include "platform/report/Format.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace report;

namespace {

// Parses without checking the result, so every literal passed here must be a valid number.
Decimal dec(const char* s)
{
    return *Decimal::parse(QString::fromLatin1(s));
}

// Runs the check under another default locale, as on a machine set to English.
class ForeignLocale : public ::testing::Test {
protected:
    // Saves the default locale and sets American English, whose grouping and decimal signs are the
    // reverse of the Brazilian ones; a formatter that followed the default locale would print
    // 1,234.56.
    void SetUp() override
    {
        m_saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // Restores the saved locale so that later tests see the one they started with.
    void TearDown() override { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

}  // namespace

TEST_F(ForeignLocale, AmountsInBrazilianForm)
{
    struct Case {
        const char* value;
        Format format;
        const char* expected;
    };
    // -0.004 rounds to zero and prints without a minus sign; 999.995 rounds up and carries into a
    // new thousands group, giving 1.000,00. Integer widths pad with zeros after the sign (-007)
    // but do not cut a longer number (123).
    const Case cases[] = {
        {"1234.56", Format::money(), "1.234,56"},
        {"-1234.56", Format::money(), "-1.234,56"},
        {"-1234.56", Format::money(Negative::Parentheses), "(1.234,56)"},
        {"1234567890.1", Format::money(), "1.234.567.890,10"},
        {"0.10", Format::money(), "0,10"},
        {"0", Format::money(), "0,00"},
        {"-0.004", Format::money(), "0,00"},             // rounds to zero: no sign
        {"2.345", Format::money(), "2,35"},              // half away from zero
        {"-2.345", Format::money(), "-2,35"},
        {"999.995", Format::money(), "1.000,00"},
        {"1234.5", Format::number(3), "1.234,500"},
        {"1234.5", Format::number(1, Negative::Minus, false), "1234,5"},
        {"0", Format::money().blankWhenZero(), ""},
        {"3", Format::integer(2), "03"},
        {"-7", Format::integer(3), "-007"},
        {"123", Format::integer(2), "123"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.format.apply(dec(c.value)), QString::fromUtf8(c.expected)) << c.value;
}

TEST_F(ForeignLocale, DatesAndPlainValues)
{
    EXPECT_EQ(Format::date().apply(QDate(2016, 3, 31)), QStringLiteral("31/03/2016"));
    EXPECT_EQ(Format::date().apply(QDateTime(QDate(2016, 1, 2), QTime(10, 5))), QStringLiteral("02/01/2016"));
    EXPECT_EQ(Format::dateTime().apply(QDateTime(QDate(2016, 1, 2), QTime(10, 5, 9))), QStringLiteral("02/01/2016 10:05:09"));
    EXPECT_EQ(formatLongDate(QDate(2016, 3, 31)), QStringLiteral("quinta-feira, 31 de março de 2016"));
    EXPECT_EQ(toText(Value()), QString());
    EXPECT_EQ(toText(Value(dec("-19999.92"))), QStringLiteral("-19.999,92"));
    // Whole numbers print without grouping, while the decimal above gets its thousands dots.
    EXPECT_EQ(toText(Value(qint64(1234))), QStringLiteral("1234"));
    EXPECT_EQ(Format::money().apply(Value()), QString());  // null prints nothing
    EXPECT_EQ(Format::money().apply(Value(qint64(5))), QStringLiteral("5,00"));
}

TEST(Format, SpreadsheetNumberFormats)
{
    // Spreadsheet codes keep the spreadsheet's own signs, comma for grouping and dot for decimals.
    // A parentheses style adds a negative section after the semicolon, and a default Format has no
    // code at all.
    EXPECT_EQ(Format::money().spreadsheetFormat(), QStringLiteral("#,##0.00"));
    EXPECT_EQ(Format::money(Negative::Parentheses).spreadsheetFormat(), QStringLiteral("#,##0.00;(#,##0.00)"));
    EXPECT_EQ(Format::integer(2).spreadsheetFormat(), QStringLiteral("00"));
    EXPECT_EQ(Format::date().spreadsheetFormat(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(Format().spreadsheetFormat(), QString());
}
