// The time and the place of an observation as the user types them, and the calendar of the
// Julian Days the ephemeris counts in. No Qt.
#pragma once

#include "sky/ephemeris.h"

#include <optional>
#include <string>
#include <string_view>

namespace skyframe::sky {

// The years an observation may be in: the planets' theories hold well within them.
constexpr int firstYear = 1800;
constexpr int lastYear = 2200;

struct CivilTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    double second = 0;
    bool operator==(const CivilTime &) const = default;
};

// Gregorian calendar, UT: 2000-01-01 12:00 -> 2451545.
double julianDay(const CivilTime &utc);
CivilTime civilTime(double jd);
// Seconds since 1970-01-01 00:00 UT and back.
double julianDayOfUnix(double seconds);
double unixOfJulianDay(double jd);

// A typed time: "2027-02-19 21:00", "2027-02-19T21:00:30Z", "2027-02-19 22:00 +01:00". Without
// a zone it is the local time of the machine, which the caller resolves.
struct TimeText {
    CivilTime time;
    std::optional<int> utcOffsetMinutes;
};
// Either a time or the words that say why the text is none.
struct ParsedTime {
    std::optional<TimeText> time;
    std::string refusal;
};
ParsedTime parseTime(std::string_view text);

// A moment and the zone it is told in: minutes east of UTC, or none for the machine's own zone
// (with its summer time).
struct ZonedTime {
    double jd = 0; // UT
    std::optional<int> utcOffsetMinutes;
    bool operator==(const ZonedTime &) const = default;
};

// A typed place: latitude, longitude and an optional elevation in metres, in decimal degrees
// with signs or N/S/E/W, in either decimal convention: "52.52 N, 13.40 E, 34 m", "-33,87; 151,21",
// "52.52,13.40". An empty text is no place and no refusal.
struct ParsedPlace {
    std::optional<Place> place;
    std::string refusal;
};
ParsedPlace parsePlace(std::string_view text);

} // namespace skyframe::sky
