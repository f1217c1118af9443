// Room sky (src/sky/): the ephemeris (the one file that includes libnova), the typed time and
// place, a deep-sky object's night, the catalogue and its name matcher. It may include data and
// calc; its own files use no Qt.
//
// The sky at a time and place: the Sun, the Moon and the planets (size, phase, brightness,
// position, the night's rising, transit and setting, their next best dates) and any fixed
// position of the catalogue (precessed to the date, its altitude and its night). Plain numbers
// in, plain numbers out, in doubles. No Qt.
//
// Times are Julian Days in UT. Angles are degrees: right ascension and declination of the date,
// azimuth from north through east, altitudes geometric (no refraction). Longitudes are east
// positive.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace skyframe::sky {

enum class Body { Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto };

// The body an object's name is about: one of the bodies' names in any case, alone or with a
// parenthesis after it ("Saturn (with rings)" -> Saturn; "Saturn Nebula", "Jupiter's Ghost
// Nebula" and "Saturnalia" -> none).
std::optional<Body> bodyNamed(std::string_view objectName);
// "Jupiter".
std::string_view bodyName(Body body);

// Delta T: the dynamical time the theories run in less UT, in seconds, by Espenak and Meeus'
// polynomials (measured to 2005, extrapolated after): 63.9 s at 2000, 203 s at 2100.
double deltaT(double jd);

struct Place {
    double latitude = 0; // north positive
    double longitude = 0; // east positive
    double elevation = 0; // metres above sea level
    bool operator==(const Place &) const = default;
};

struct Equatorial {
    double rightAscension = 0;
    double declination = 0;
};

struct Horizontal {
    double altitude = 0;
    double azimuth = 0;
};

// The angle between two directions, degrees.
double separation(const Equatorial &a, const Equatorial &b);

// Saturn's rings: their outer edge against the planet's equatorial diameter.
constexpr double ringsAcross = 2.27;

// A body as seen at a time: from the Earth's centre without a place, from the place with one.
struct Figures {
    Body body = Body::Sun;
    double equatorialDiameter = 0; // arc-seconds
    double polarDiameter = 0;
    double illuminated = 1; // fraction of the disc, 0 to 1
    double phaseAngle = 0; // Sun - body - observer
    bool waxing = false; // the lit part growing (the Moon east of the Sun)
    double magnitude = 0;
    double distance = 0; // astronomical units
    Equatorial position; // apparent, of the date
    // The position angle of the bright limb's midpoint, from north through east.
    double brightLimb = 0;
    std::optional<double> ringTilt; // Saturn: the Earth's saturnicentric latitude B
    // Jupiter and Saturn: the position angle of the north pole (Saturn's: of its rings' plane),
    // from north through east; the equator and the rings lie across it.
    std::optional<double> poleAngle;
    std::optional<Horizontal> horizontal; // with a place
};
Figures figures(Body body, double jd, const std::optional<Place> &place);

// A body's or a fixed position's next rising, transit and setting after a time.
struct Passage {
    enum class Kind { RisesAndSets, Circumpolar, NeverRises };
    Kind kind = Kind::RisesAndSets;
    double transit = 0; // the next upper culmination
    double transitAltitude = 0;
    std::optional<double> rise; // for the upper limb at the standard refraction of 34'
    std::optional<double> set;
};
Passage passage(Body body, double jd, const Place &place);

// The altitude over which the air is thin enough for a sharp image, and the air mass there.
constexpr double lowAltitude = 20;
// Air mass at a geometric altitude, empty below the horizon.
std::optional<double> airmass(double altitude);

// The night's darkness: the Sun below -18 degrees, from the next dusk to the dawn after it
// (already dark at the time: the night it is in, from its dusk). Never dark or dark all day at
// high latitudes.
struct Darkness {
    enum class Kind { Night, NeverDark, AlwaysDark };
    Kind kind = Kind::Night;
    double begins = 0;
    double ends = 0;
};
Darkness darkness(double jd, const Place &place);
constexpr double darkSun = -18;

// A fixed position of the catalogue (J2000 mean equator and equinox).
Equatorial precessed(const Equatorial &j2000, double jd);
Horizontal horizontalOf(const Equatorial &ofDate, double jd, const Place &place);
// Its next transit, rising and setting after the time (rising and setting at 34' of refraction).
Passage passageOf(const Equatorial &j2000, double jd, const Place &place);
// The apparent sidereal time over the days of a night's passages, for many fixed positions: its
// slow nutation part worked out once on a grid of half-hours from a day before the time to five
// after, far finer than a double of the Julian Day; outside it libnova's own.
class SiderealClock {
public:
    explicit SiderealClock(double jd);
    double hours(double jd) const;

private:
    static constexpr double step = 1.0 / 48;
    static constexpr double before = 2;
    static constexpr double after = 5;
    double m_from = 0;
    std::vector<double> m_nutation;
};
// passageOf on the clock of its night.
Passage passageOf(const Equatorial &j2000, double jd, const Place &place,
                  const SiderealClock &clock);
// Times at which many fixed positions are looked at from a place, the sky's turning at each
// worked out once.
class SkySteps {
public:
    SkySteps(const std::vector<double> &times, const Place &place);
    // At how many of the times a position of the date stands above an altitude: by horizontalOf's
    // own altitudes.
    int above(const Equatorial &ofDate, double altitude) const;

private:
    Place m_place;
    std::vector<double> m_sidereal; // mean, hours
    std::vector<double> m_cos;
    std::vector<double> m_sin;
};
// The angle between two positions of the same equator, degrees.
double separation(const Equatorial &a, const Equatorial &b);
// The Sun's geometric altitude at the place.
double sunAltitude(double jd, const Place &place);

// When a body is next at its best: Mars to Pluto at opposition (and past the opposition of
// the apparition they are in, until their conjunction with the Sun, that one too, first),
// Mercury and Venus at their greatest elongations east and west, the Moon new and full. Empty
// for the Sun.
struct BestDate {
    enum class Kind { LastOpposition, Opposition, GreatestEast, GreatestWest, NewMoon, FullMoon };
    Kind kind = Kind::Opposition;
    double jd = 0;
    double diameter = 0; // equatorial, arc-seconds, from the Earth's centre
    double illuminated = 1;
    double elongation = 0; // degrees from the Sun
};
std::vector<BestDate> bestDates(Body body, double jd);
// The span they are searched in, days: beyond the longest wait, Mars' 811 days between two
// oppositions.
constexpr double bestDatesSpan = 830;

} // namespace skyframe::sky
