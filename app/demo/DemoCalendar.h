#pragma once
// Working days of a year for the demo: Monday to Friday, without the national holidays
// (fixed ones, and carnival, Good Friday and Corpus Christi from the date of Easter).
// 1 January holds the opening entries; the year's events start on the first working day.

#include <QDate>

#include <vector>

namespace demo {

class Calendar {
public:
    explicit Calendar(int year);

    int year() const { return m_year; }
    QDate firstDay() const { return QDate(m_year, 1, 1); }
    QDate lastDay() const { return QDate(m_year, 12, 31); }
    bool isWorkingDay(const QDate& d) const;

    // The working days of the year, in order, and of one month.
    const std::vector<QDate>& workingDays() const { return m_days; }
    std::vector<QDate> workingDays(int month) const;

    // The first working day on or after `d` (an invalid date past the year's end).
    QDate onOrAfter(const QDate& d) const;
    // `n` working days after `d` (an invalid date past the year's end).
    QDate addWorkingDays(const QDate& d, int n) const;
    // The last working day of a month.
    QDate lastWorkingDay(int month) const;
    QDate firstWorkingDay(int month) const;

    static QDate easter(int year);

private:
    int m_year;
    std::vector<QDate> m_days;
    std::vector<QDate> m_holidays;
};

}  // namespace demo
