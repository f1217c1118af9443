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
    return months;
}

} // namespace

double darkHoursAbove(const Equatorial &j2000, const Darkness &dark, double jd, const Place &place,
                      double altitude)
{
    if (dark.kind == Darkness::Kind::NeverDark)
        return 0;
    const double from = dark.kind == Darkness::Kind::AlwaysDark ? jd : dark.begins;
    const double to = dark.kind == Darkness::Kind::AlwaysDark ? jd + 1 : dark.ends;
    const Equatorial ofDate = precessed(j2000, from);
    int above = 0;
    int steps = 0;
    for (double t = from + darkStep / 2; t < to; t += darkStep, ++steps)
        above += horizontalOf(ofDate, t, place).altitude > altitude;
    return steps == 0 ? 0 : (to - from) * 24 * above / steps;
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
