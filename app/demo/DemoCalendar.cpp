/*
 * Builds the year's sorted list of working days once, in the constructor, and answers every later
 * question from that list. A date is a working day when it is a weekday of the year and binary
 * search does not find it among the sorted holidays. The next working day and offsets use
 * lower_bound into the day list, and month questions scan it. Dates outside the year are never
 * working days, and a search that runs past 31 December gives an invalid QDate.
 */
#include "app/demo/DemoCalendar.h"

#include <algorithm>

namespace demo {

QDate Calendar::easter(int y)
{
    // The anonymous Gregorian algorithm.
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(y, month, day);
}

Calendar::Calendar(int year) : m_year(year)
{
    // The movable holidays are offsets from this Easter date, so they follow it from year to year.
    const QDate e = easter(year);
    m_holidays = {QDate(year, 1, 1),  e.addDays(-48),       e.addDays(-47),       e.addDays(-2),
                  QDate(year, 4, 21), QDate(year, 5, 1),    e.addDays(60),        QDate(year, 9, 7),
                  QDate(year, 10, 12), QDate(year, 11, 2), QDate(year, 11, 15), QDate(year, 12, 25)};
    // isWorkingDay binary-searches this vector, so it must be sorted before the loop below calls
    // it. m_year was already set in the initialiser list for the same reason.
    std::sort(m_holidays.begin(), m_holidays.end());
    // Days are visited in date order, so m_days comes out sorted. lower_bound in onOrAfter,
    // addWorkingDays and randomWorkingDay relies on that order.
    for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1))
        if (isWorkingDay(d)) m_days.push_back(d);
}

bool Calendar::isWorkingDay(const QDate& d) const
{
    if (d.year() != m_year || d.dayOfWeek() > 5) return false;
    return !std::binary_search(m_holidays.begin(), m_holidays.end(), d);
}

std::vector<QDate> Calendar::workingDays(int month) const
{
    std::vector<QDate> out;
    for (const QDate& d : m_days)
        if (d.month() == month) out.push_back(d);
    return out;
}

QDate Calendar::onOrAfter(const QDate& d) const
{
    auto it = std::lower_bound(m_days.begin(), m_days.end(), d);
    return it == m_days.end() ? QDate() : *it;
}

QDate Calendar::addWorkingDays(const QDate& d, int n) const
{
    auto it = std::lower_bound(m_days.begin(), m_days.end(), d);
    const bool working = it != m_days.end() && *it == d;
    // From a day off, a zero or negative offset still moves forward to the next working day, never
    // back to an earlier one.
    if (!working && n <= 0) return onOrAfter(d);
    // From a day off, the first working day after it is one day on.
    const auto idx = (it - m_days.begin()) + n - (working ? 0 : 1);
    // For example, from a Saturday `it` points at the following Monday, and n = 1 gives that
    // Monday. From a working day, n = -3 steps three entries back. Any index outside the list
    // gives an invalid date.
    return idx >= 0 && idx < static_cast<long>(m_days.size()) ? m_days[static_cast<size_t>(idx)] : QDate();
}

QDate Calendar::lastWorkingDay(int month) const
{
    QDate out;
    // Keeps the last match, so it returns an invalid date when the month has no working day in the
    // list.
    for (const QDate& d : m_days)
        if (d.month() == month) out = d;
    return out;
}

QDate Calendar::firstWorkingDay(int month) const
{
    return onOrAfter(QDate(m_year, month, 1));
}

}  // namespace demo
