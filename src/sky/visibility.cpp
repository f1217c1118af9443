// A deep-sky object's night at a place.
#include "sky/visibility.h"

#include "sky/timeplace.h"

#include <algorithm>
#include <cmath>

namespace skyframe::sky {

namespace {

// The darkness is followed in steps of this many days (five minutes), the year in steps of five
// days: the transit moves twenty minutes between them, well within the hour either side of
// midnight.
constexpr double darkStep = 5.0 / 1440;
constexpr double yearStep = 5;

// Hours of the local mean time of a UT Julian Day at a longitude, 0 to 24.
double localHours(double jd, double longitude)
{
    const double hours = std::fmod((jd + 0.5) * 24 + longitude / 15, 24);
    return hours < 0 ? hours + 24 : hours;
}

std::vector<int> midnightMonths(const Equatorial &j2000, double jd, const Place &place)
{
    CivilTime start = civilTime(jd);
    start = { start.year, 1, 1, 12, 0, 0 };
    const double from = julianDay(start);
    const double to = julianDay({ start.year + 1, 1, 1, 12, 0, 0 });
    std::vector<int> months;
    for (double day = from; day < to; day += yearStep) {
        // The transit after the local noon of the day: the night's, if it is at night.
        const double noon = day - place.longitude / 360;
        const Passage p = passageOf(j2000, noon, place);
        if (p.kind == Passage::Kind::NeverRises)
            return {};
        const double local = localHours(p.transit, place.longitude);
        const double fromMidnight = std::min(local, 24 - local);
        const int month = civilTime(day).month;
        if (fromMidnight <= nearMidnight
            && std::find(months.begin(), months.end(), month) == months.end())
            months.push_back(month);
    }
    std::sort(months.begin(), months.end());
    // Months that run across the year's end read in their order across it: from the first one
    // whose month before is not among them (December, January).
    const auto has
        = [&](int month) { return std::find(months.begin(), months.end(), month) != months.end(); };
    const auto first = std::find_if(months.begin(), months.end(),
                                    [&](int month) { return !has(month == 1 ? 12 : month - 1); });
    if (first != months.end())
        std::rotate(months.begin(), first, months.end());
    return months;
}

// The darkness' span (a day when it is dark all day), and the middles of its steps.
void darkSteps(const Darkness &dark, double jd, double &from, double &to,
               std::vector<double> &steps)
{
    if (dark.kind == Darkness::Kind::NeverDark)
        return;
    from = dark.kind == Darkness::Kind::AlwaysDark ? jd : dark.begins;
    to = dark.kind == Darkness::Kind::AlwaysDark ? jd + 1 : dark.ends;
    for (double t = from + darkStep / 2; t < to; t += darkStep)
        steps.push_back(t);
}

double hoursOf(double from, double to, int above, std::size_t steps)
{
    return steps == 0 ? 0 : (to - from) * 24 * above / double(steps);
}

} // namespace

double darkHoursAbove(const Equatorial &j2000, const Darkness &dark, double jd, const Place &place,
                      double altitude)
{
    double from = 0, to = 0;
    std::vector<double> steps;
    darkSteps(dark, jd, from, to, steps);
    const Equatorial ofDate = precessed(j2000, from);
    int above = 0;
    for (double t : steps)
        above += horizontalOf(ofDate, t, place).altitude > altitude;
    return hoursOf(from, to, above, steps.size());
}

DarkHours::DarkHours(const Darkness &dark, double jd, const Place &place)
{
    std::vector<double> steps;
    darkSteps(dark, jd, m_from, m_to, steps);
    m_steps = steps.size();
    m_sky.emplace(steps, place);
}

double DarkHours::above(const Equatorial &j2000, double altitude) const
{
    return hoursOf(m_from, m_to, m_sky->above(precessed(j2000, m_from), altitude), m_steps);
}

Visibility visibility(const Equatorial &j2000, double jd, const Place &place)
{
    Visibility v;
    v.now = horizontalOf(precessed(j2000, jd), jd, place);
    v.passage = passageOf(j2000, jd, place);
    v.darkness = darkness(jd, place);
    v.darkHoursWellPlaced = darkHoursAbove(j2000, v.darkness, jd, place, wellPlaced);
    v.midnightMonths = midnightMonths(j2000, jd, place);
    return v;
}

} // namespace skyframe::sky
