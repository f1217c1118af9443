// The typed time and place and the sky they give, on any text: a time or a place is read or
// refused in words, never both and never neither; what the ephemeris gives for a time and place
// that were read is finite and in range.
#include "sky/ephemeris.h"
#include "sky/timeplace.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using namespace skyframe::sky;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

// Near the poles the next rising and setting (the Moon's with its fast change of declination) and
// the night's end (the Sun's, before a polar night) can be days after the time: the passage looks
// four days ahead.
bool finiteTime(double jd, double from)
{
    return std::isfinite(jd) && jd >= from - 1 && jd < from + 4;
}

} // namespace

// The input: a body's number, then the time's text, a line break and the place's text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int choice = data[0];
    std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
    const std::size_t lineBreak = text.find('\n');
    const std::string_view timeText = text.substr(0, lineBreak);
    const std::string_view placeText
        = lineBreak == std::string_view::npos ? std::string_view() : text.substr(lineBreak + 1);

    const ParsedTime time = parseTime(timeText);
    check(time.time.has_value() != !time.refusal.empty(), "a time both read and refused");
    const ParsedPlace place = parsePlace(placeText);
    check(!(place.place && !place.refusal.empty()), "a place both read and refused");
    if (place.place)
        check(std::abs(place.place->latitude) <= 90 && std::abs(place.place->longitude) <= 180
                  && place.place->elevation >= -500 && place.place->elevation <= 9000,
              "a place out of range");
    if (!time.time)
        return 0;
    const CivilTime &t = time.time->time;
    check(t.year >= firstYear && t.year <= lastYear, "a year out of range");
    const double jd = julianDay(t) - time.time->utcOffsetMinutes.value_or(0) / 1440.0;
    check(civilTime(julianDay(t)) == t, "a time that does not come back");

    const Body body = static_cast<Body>((choice & 0x7f) % 10);
    const Figures f = figures(body, jd, place.place);
    check(std::isfinite(f.equatorialDiameter) && f.equatorialDiameter > 0
              && std::isfinite(f.polarDiameter) && f.polarDiameter <= f.equatorialDiameter
              && f.illuminated >= 0 && f.illuminated <= 1 && std::isfinite(f.magnitude)
              && std::isfinite(f.distance) && f.distance > 0 && f.brightLimb >= 0
              && f.brightLimb < 360,
          "a figure out of range");
    check(f.horizontal.has_value() == place.place.has_value(), "an altitude without a place");
    if (place.place) {
        const Passage p = passage(body, jd, *place.place);
        check(finiteTime(p.transit, jd) && std::abs(p.transitAltitude) <= 90,
              "a transit out of range");
        check((p.kind == Passage::Kind::RisesAndSets) == (p.rise && p.set),
              "rising and setting without their kind");
        if (p.rise)
            check(finiteTime(*p.rise, jd) && finiteTime(*p.set, jd), "a rising out of range");
        const Darkness d = darkness(jd, *place.place);
        if (d.kind == Darkness::Kind::Night)
            check(finiteTime(d.begins, jd) && d.ends >= d.begins && finiteTime(d.ends, jd),
                  "a night out of range");
        const Passage fixed
            = passageOf({ place.place->longitude + 180, place.place->latitude }, jd, *place.place);
        check(finiteTime(fixed.transit, jd), "a fixed position's transit out of range");
    }
    // The search of the best dates takes tens of milliseconds: one input in eight.
    if (choice & 0x80 && (choice & 0x70) == 0) {
        for (const BestDate &date : bestDates(body, jd))
            check((date.kind == BestDate::Kind::LastOpposition
                       ? date.jd < jd && date.jd >= jd - bestDatesSpan
                       : date.jd > jd && date.jd <= jd + bestDatesSpan)
                      && std::isfinite(date.diameter),
                  "a best date out of range");
    }
    return 0;
}
