// The small parts the demo's data rest on: its calendar of working days, the exact split
// of an amount, the draws of a subject's stream.
#include "app/demo/DemoCalendar.h"
#include "app/demo/DemoRandom.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoCalendar, WorkingDaysSkipWeekendsAndTheNationalHolidays)
{
    const demo::Calendar c(2016);
    EXPECT_EQ(demo::Calendar::easter(2016), QDate(2016, 3, 27));
    EXPECT_EQ(demo::Calendar::easter(2015), QDate(2015, 4, 5));
    for (const QDate& d : {QDate(2016, 1, 1), QDate(2016, 2, 8), QDate(2016, 2, 9), QDate(2016, 3, 25), QDate(2016, 4, 21), QDate(2016, 5, 26),
                           QDate(2016, 9, 7), QDate(2016, 10, 12), QDate(2016, 11, 2), QDate(2016, 11, 15), QDate(2016, 1, 2), QDate(2016, 12, 31)})
        EXPECT_FALSE(c.isWorkingDay(d)) << qPrintable(d.toString(Qt::ISODate));
    EXPECT_EQ(c.workingDays().front(), QDate(2016, 1, 4));
    EXPECT_EQ(c.lastWorkingDay(12), QDate(2016, 12, 30));
    EXPECT_EQ(c.lastWorkingDay(2), QDate(2016, 2, 29));
    // Counting from a working day and from a day off; past the year there is no day.
    EXPECT_EQ(c.addWorkingDays(QDate(2016, 2, 5), 1), QDate(2016, 2, 10));  // over carnival
    EXPECT_EQ(c.addWorkingDays(QDate(2016, 2, 6), 1), QDate(2016, 2, 10));
    EXPECT_EQ(c.addWorkingDays(QDate(2016, 2, 10), -1), QDate(2016, 2, 5));
    EXPECT_EQ(c.addWorkingDays(QDate(2016, 1, 4), -1), QDate());
    EXPECT_EQ(c.addWorkingDays(QDate(2016, 12, 29), 2), QDate());
}

TEST(DemoRandom, SplitAmountsAddUpExactlyAndStreamsRepeat)
{
    demo::Rng rng = demo::Rng::forSubject(7, "teste");
    for (demo::Cents total : {demo::Cents(1), demo::Cents(7), demo::Cents(100), demo::Cents(123456789), demo::Cents(99999999999)}) {
        for (int parts : {1, 2, 3, 5, 12}) {
            const std::vector<demo::Cents> v = demo::splitAmount(rng, total, parts);
            demo::Cents sum = 0;
            for (demo::Cents x : v) {
                EXPECT_GE(x, 1) << total << " in " << parts;
                sum += x;
            }
            EXPECT_EQ(sum, total) << total << " in " << parts;
        }
    }
    demo::Rng a = demo::Rng::forSubject(3, "despesa"), b = demo::Rng::forSubject(3, "despesa"), other = demo::Rng::forSubject(3, "receita");
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const std::uint64_t x = a.next();
        EXPECT_EQ(x, b.next());
        differs = differs || x != other.next();
    }
    EXPECT_TRUE(differs);
}

}  // namespace
