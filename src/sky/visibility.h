// A deep-sky object's night at a place: where it stands at a time, its next transit, rising and
// setting, the hours of the night's darkness it spends high enough to photograph, and the months
// in which it transits near midnight. Built on the ephemeris' fixed positions (J2000 in,
// precessed to the date). No Qt.
#pragma once

#include "sky/ephemeris.h"

#include <optional>
#include <vector>

namespace skyframe::sky {

// The altitude above which the object counts as well placed, degrees.
constexpr double wellPlaced = 30;
// A transit within this many hours of local midnight counts as near it.
constexpr double nearMidnight = 1;

struct Visibility {
    Horizontal now; // of the date, geometric
    Passage passage; // the next after the time
    Darkness darkness; // the night the time is in, or the next
    double darkHoursWellPlaced = 0; // hours of that darkness above wellPlaced
    // 1 to 12, in the time's year, in their order (across the year's end when they run across
    // it: 12, 1).
    std::vector<int> midnightMonths;
};

// The hours of a night's darkness (that of the night after jd) the object spends above an
// altitude: the same for every object of the night, so worked out once and passed in.
double darkHoursAbove(const Equatorial &j2000, const Darkness &dark, double jd, const Place &place,
                      double altitude);

// darkHoursAbove for many objects of the same night: its steps and the sky's turning at each
// worked out once.
class DarkHours {
public:
    DarkHours(const Darkness &dark, double jd, const Place &place);
    double above(const Equatorial &j2000, double altitude) const;

private:
    double m_from = 0;
    double m_to = 0;
    std::size_t m_steps = 0;
    std::optional<SkySteps> m_sky;
};

Visibility visibility(const Equatorial &j2000, double jd, const Place &place);

} // namespace skyframe::sky
