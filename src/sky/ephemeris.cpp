// The sky at a time and place, from libnova (VSOP87 planets, ELP 2000-82B Moon); what it lacks
// (Saturn's ring tilt, the bright limb of a planet, the view from a place) from Meeus,
// Astronomical Algorithms.
#include "sky/ephemeris.h"

#include <libnova/airmass.h>
#include <libnova/earth.h>
#include <libnova/jupiter.h>
#include <libnova/lunar.h>
#include <libnova/mars.h>
#include <libnova/mercury.h>
#include <libnova/neptune.h>
#include <libnova/pluto.h>
#include <libnova/precession.h>
#include <libnova/saturn.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>
#include <libnova/transform.h>
#include <libnova/uranus.h>
#include <libnova/venus.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>

namespace skyframe::sky {

namespace {

constexpr double degree = std::numbers::pi / 180;
constexpr double kmPerAu = 149'597'870.7;
constexpr double earthRadiusKm = 6378.14;
constexpr double refraction = 34.0 / 60; // at the horizon
constexpr double j2000 = 2'451'545.0;
// A sidereal day in days: how far the sky turns a day.
constexpr double siderealDay = 0.99726957;

double sinDeg(double a)
{
    return std::sin(a * degree);
}
double cosDeg(double a)
{
    return std::cos(a * degree);
}
double atan2Deg(double y, double x)
{
    return std::atan2(y, x) / degree;
}
double wrap360(double a)
{
    a = std::fmod(a, 360);
    return a < 0 ? a + 360 : a;
}
double wrap180(double a)
{
    a = wrap360(a);
    return a > 180 ? a - 360 : a;
}

using Coordinates = void (*)(double, ln_equ_posn *);

// What libnova knows of a planet.
struct Planet {
    std::string_view name;
    Coordinates coordinates;
    double (*earthDistance)(double);
    double (*semidiameter)(double);
    double (*polarSemidiameter)(double);
    double (*sunDistance)(double);
    double (*disk)(double);
    double (*phase)(double);
    void (*heliocentric)(double, ln_helio_posn *);
};

void sunCoordinates(double jd, ln_equ_posn *position)
{
    ln_get_solar_equ_coords(jd, position);
}
// The lunar theory's terms above this size (degrees, km): the Moon to a few arc-seconds, in a
// fiftieth of the time of the whole series, which libnova's other lunar functions each sum again.
constexpr double lunarPrecision = 1e-5;
void moonCoordinates(double jd, ln_equ_posn *position)
{
    ln_get_lunar_equ_coords_prec(jd, position, lunarPrecision);
}
double moonDistance(double jd)
{
    ln_rect_posn r {};
    ln_get_lunar_geo_posn(jd, &r, lunarPrecision);
    return std::sqrt(r.X * r.X + r.Y * r.Y + r.Z * r.Z);
}

// Mercury to Pluto, in the order of Body.
constexpr std::array<Planet, 7> planets { {
    { "Mercury", ln_get_mercury_equ_coords, ln_get_mercury_earth_dist, ln_get_mercury_sdiam,
      ln_get_mercury_sdiam, ln_get_mercury_solar_dist, ln_get_mercury_disk, ln_get_mercury_phase,
      ln_get_mercury_helio_coords },
    { "Venus", ln_get_venus_equ_coords, ln_get_venus_earth_dist, ln_get_venus_sdiam,
      ln_get_venus_sdiam, ln_get_venus_solar_dist, ln_get_venus_disk, ln_get_venus_phase,
      ln_get_venus_helio_coords },
    { "Mars", ln_get_mars_equ_coords, ln_get_mars_earth_dist, ln_get_mars_sdiam, ln_get_mars_sdiam,
      ln_get_mars_solar_dist, ln_get_mars_disk, ln_get_mars_phase, ln_get_mars_helio_coords },
    { "Jupiter", ln_get_jupiter_equ_coords, ln_get_jupiter_earth_dist, ln_get_jupiter_equ_sdiam,
      ln_get_jupiter_pol_sdiam, ln_get_jupiter_solar_dist, ln_get_jupiter_disk,
      ln_get_jupiter_phase, ln_get_jupiter_helio_coords },
    { "Saturn", ln_get_saturn_equ_coords, ln_get_saturn_earth_dist, ln_get_saturn_equ_sdiam,
      ln_get_saturn_pol_sdiam, ln_get_saturn_solar_dist, ln_get_saturn_disk, ln_get_saturn_phase,
      ln_get_saturn_helio_coords },
    { "Uranus", ln_get_uranus_equ_coords, ln_get_uranus_earth_dist, ln_get_uranus_sdiam,
      ln_get_uranus_sdiam, ln_get_uranus_solar_dist, ln_get_uranus_disk, ln_get_uranus_phase,
      ln_get_uranus_helio_coords },
    { "Neptune", ln_get_neptune_equ_coords, ln_get_neptune_earth_dist, ln_get_neptune_sdiam,
      ln_get_neptune_sdiam, ln_get_neptune_solar_dist, ln_get_neptune_disk, ln_get_neptune_phase,
      ln_get_neptune_helio_coords },
} };
// Pluto is last in Body but libnova's Pluto has no polar size, like the others but Jupiter and
// Saturn: it is looked up apart.
constexpr Planet pluto { "Pluto",
                         ln_get_pluto_equ_coords,
                         ln_get_pluto_earth_dist,
                         ln_get_pluto_sdiam,
                         ln_get_pluto_sdiam,
                         ln_get_pluto_solar_dist,
                         ln_get_pluto_disk,
                         ln_get_pluto_phase,
                         ln_get_pluto_helio_coords };

const Planet &planetOf(Body body)
{
    if (body == Body::Pluto)
        return pluto;
    return planets[static_cast<std::size_t>(body) - static_cast<std::size_t>(Body::Mercury)];
}

ln_lnlat_posn observer(const Place &place)
{
    return { place.longitude, place.latitude };
}

struct Vector {
    double x = 0, y = 0, z = 0;
};

Vector toVector(const Equatorial &direction, double length)
{
    const double c = cosDeg(direction.declination);
    return { length * c * cosDeg(direction.rightAscension),
             length * c * sinDeg(direction.rightAscension),
             length * sinDeg(direction.declination) };
}

// The body's direction and distance seen from the place instead of the Earth's centre (Meeus
// ch. 40, as a difference of vectors, which gives the distance too). The place's distance from
// the Earth's axis and equator by Meeus ch. 11: libnova's own returns the two swapped.
std::pair<Equatorial, double> fromPlace(const Equatorial &geocentric, double distance, double jd,
                                        const Place &place)
{
    constexpr double polarRatio = 0.99664719;
    const double u = std::atan(polarRatio * std::tan(place.latitude * degree));
    const double height = place.elevation / (earthRadiusKm * 1000);
    const double rhoSin = polarRatio * std::sin(u) + height * sinDeg(place.latitude);
    const double rhoCos = std::cos(u) + height * cosDeg(place.latitude);
    const double scale = earthRadiusKm / kmPerAu;
    const double sidereal = ln_get_apparent_sidereal_time(jd) * 15 + place.longitude;
    Vector v = toVector(geocentric, distance);
    v.x -= scale * rhoCos * cosDeg(sidereal);
    v.y -= scale * rhoCos * sinDeg(sidereal);
    v.z -= scale * rhoSin;
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return { { wrap360(atan2Deg(v.y, v.x)), atan2Deg(v.z, std::hypot(v.x, v.y)) }, length };
}

// Position angle of the bright limb from the Sun's direction (Meeus 48.5).
double brightLimbAngle(const Equatorial &body, const Equatorial &sun)
{
    const double d = sun.rightAscension - body.rightAscension;
    return wrap360(atan2Deg(cosDeg(sun.declination) * sinDeg(d),
                            sinDeg(sun.declination) * cosDeg(body.declination)
                                - cosDeg(sun.declination) * sinDeg(body.declination) * cosDeg(d)));
}

Vector heliocentric(const ln_helio_posn &p)
{
    return { p.R * cosDeg(p.B) * cosDeg(p.L), p.R * cosDeg(p.B) * sinDeg(p.L), p.R * sinDeg(p.B) };
}

// A planet's place seen from the Earth in ecliptic coordinates of the date, corrected for the
// light's travel time: longitude, latitude in degrees, and distance.
struct Ecliptic {
    double longitude = 0;
    double latitude = 0;
    double distance = 0;
};
Ecliptic geocentricEcliptic(const Planet &planet, double jd)
{
    ln_helio_posn earth {};
    ln_get_earth_helio_coords(jd, &earth);
    const Vector e = heliocentric(earth);
    double tau = 0;
    Ecliptic result;
    for (int pass = 0; pass < 2; ++pass) {
        ln_helio_posn p {};
        planet.heliocentric(jd - tau, &p);
        const Vector h = heliocentric(p);
        const Vector g { h.x - e.x, h.y - e.y, h.z - e.z };
        result.distance = std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z);
        result.longitude = wrap360(atan2Deg(g.y, g.x));
        result.latitude = atan2Deg(g.z, std::hypot(g.x, g.y));
        tau = 0.0057755183 * result.distance;
    }
    return result;
}

// Saturn's rings: the Earth's saturnicentric latitude B (Meeus 45.1 and 45.3).
double saturnRingTilt(double jd)
{
    const double t = (jd - j2000) / 36525;
    const double inclination = 28.075216 - 0.012998 * t + 0.000004 * t * t;
    const double node = 169.508470 + 1.394681 * t + 0.000412 * t * t;
    const Ecliptic g = geocentricEcliptic(planetOf(Body::Saturn), jd);
    // libnova's longitudes count from the equinox of J2000: moved on by the general precession
    // (Meeus 21.5) to the date's, which the ring's node is counted from.
    const double longitude = g.longitude + (5029.0966 * t + 1.11113 * t * t) / 3600;
    const double sinB = sinDeg(inclination) * cosDeg(g.latitude) * sinDeg(longitude - node)
        - cosDeg(inclination) * sinDeg(g.latitude);
    return std::asin(std::clamp(sinB, -1.0, 1.0)) / degree;
}

// A planet's visual magnitude from its distances and phase angle i: V(1,0) + 5 log r Delta + a i
// + b i^2 + c i^3, i in hundreds of degrees (the classical table of the Explanatory Supplement,
// which the planetary almanacs used for decades); Saturn's rings add -2.60 sin|B| + 1.25 sin^2 B.
double planetMagnitude(Body body, double sunDistance, double earthDistance, double phase,
                       double ringTilt)
{
    struct Law {
        double absolute, a, b, c;
    };
    constexpr std::array<Law, 8> laws { {
        { -0.36, 3.80, -2.73, 2.00 }, // Mercury
        { -4.29, 0.09, 2.39, -0.65 }, // Venus
        { -1.52, 1.60, 0, 0 }, // Mars
        { -9.25, 0.50, 0, 0 }, // Jupiter
        { -8.88, 4.40, 0, 0 }, // Saturn
        { -7.19, 0.28, 0, 0 }, // Uranus
        { -6.87, 0, 0, 0 }, // Neptune
        { -1.01, 4.10, 0, 0 }, // Pluto
    } };
    const Law &law = laws[static_cast<std::size_t>(body) - static_cast<std::size_t>(Body::Mercury)];
    const double i = phase / 100;
    const double sinB = std::abs(sinDeg(ringTilt));
    return law.absolute + 5 * std::log10(sunDistance * earthDistance)
        + i * (law.a + i * (law.b + i * law.c)) - 2.60 * sinB + 1.25 * sinB * sinB;
}

// The Moon's magnitude from its elongation and distance: -12.7 full at its mean distance, fading
// with the lit fraction of a sphere seen from the Earth.
double moonMagnitude(double elongation, double distanceAu)
{
    const double lit = std::numbers::pi / 2 * (1 + 1e-6 - cosDeg(elongation));
    return -12.7 + 2.5 * (std::log10(std::numbers::pi) - std::log10(lit))
        + 5 * std::log10(distanceAu / 0.0025);
}

} // namespace

double separation(const Equatorial &a, const Equatorial &b)
{
    const double c = sinDeg(a.declination) * sinDeg(b.declination)
        + cosDeg(a.declination) * cosDeg(b.declination)
            * cosDeg(a.rightAscension - b.rightAscension);
    return std::acos(std::clamp(c, -1.0, 1.0)) / degree;
}

namespace {

// libnova's theories give the equator and equinox of J2000: brought to the date's.
Equatorial equatorialOf(Coordinates coordinates, double jd)
{
    ln_equ_posn mean {};
    coordinates(jd, &mean);
    ln_equ_posn ofDate {};
    ln_get_equ_prec2(&mean, j2000, jd, &ofDate);
    return { ofDate.ra, ofDate.dec };
}

// The next upper culmination after jd of a position that `at` gives for a time: the hour angle
// brought to zero, each step with the position at the step's time.
template<typename At> double nextTransit(At at, double jd, const Place &place)
{
    const auto hourAngle = [&](double t) {
        return ln_get_apparent_sidereal_time(t) * 15 + place.longitude - at(t).rightAscension;
    };
    double t = jd + wrap360(-hourAngle(jd)) / 360 * siderealDay;
    for (int step = 0; step < 4; ++step)
        t += wrap180(-hourAngle(t)) / 360 * siderealDay;
    // A step back across jd (a transit moments ago) takes the next one.
    if (t < jd)
        t = nextTransit(at, jd + siderealDay / 2, place);
    return t;
}

// The time near `t` when a position that `at` gives for a time stands at the altitude that
// `horizonAt` gives, rising or setting: Meeus' hour angle of rising (15.1), each step with the
// position and altitude of the step's time, to a second. Empty when it stays above or below.
template<typename At, typename HorizonAt>
std::optional<double> event(At at, HorizonAt horizonAt, double t, const Place &place, bool rising)
{
    for (int step = 0; step < 8; ++step) {
        const Equatorial e = at(t);
        const double cosH0 = (sinDeg(horizonAt(t)) - sinDeg(place.latitude) * sinDeg(e.declination))
            / (cosDeg(place.latitude) * cosDeg(e.declination));
        if (!(std::abs(cosH0) <= 1))
            return std::nullopt;
        const double h0 = std::acos(cosH0) / degree;
        const double hourAngle
            = ln_get_apparent_sidereal_time(t) * 15 + place.longitude - e.rightAscension;
        const double change = wrap180((rising ? -h0 : h0) - hourAngle) / 360 * siderealDay;
        t += change;
        if (std::abs(change) < 1.0 / 86'400)
            break;
    }
    return t;
}

// The next transit, rising and setting after jd, from the transits of this day and the next two
// (the next rising may belong to the day after the next transit, the next setting to the
// transit before it).
template<typename At, typename HorizonAt>
Passage passageThrough(At at, HorizonAt horizonAt, double jd, const Place &place)
{
    Passage p;
    p.transit = nextTransit(at, jd, place);
    p.transitAltitude = horizontalOf(at(p.transit), p.transit, place).altitude;
    double transit = nextTransit(at, p.transit - 1.5 * siderealDay, place);
    for (int day = 0; day < 4 && (!p.rise || !p.set); ++day) {
        const double halfDay = siderealDay / 4;
        if (!p.rise) {
            const auto rise = event(at, horizonAt, transit - halfDay, place, true);
            if (rise && *rise > jd && *rise < transit)
                p.rise = rise;
        }
        if (!p.set) {
            const auto set = event(at, horizonAt, transit + halfDay, place, false);
            if (set && *set > jd && *set > transit)
                p.set = set;
        }
        transit = nextTransit(at, transit + siderealDay / 2, place);
    }
    if (!p.rise || !p.set) {
        p.rise.reset();
        p.set.reset();
        p.kind = p.transitAltitude > horizonAt(p.transit) ? Passage::Kind::Circumpolar
                                                          : Passage::Kind::NeverRises;
    }
    return p;
}

} // namespace

std::optional<Body> bodyNamed(std::string_view objectName)
{
    constexpr std::array<std::string_view, 10> names { "sun",     "moon",    "mercury", "venus",
                                                       "mars",    "jupiter", "saturn",  "uranus",
                                                       "neptune", "pluto" };
    const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto trim = [&](std::string_view text) {
        while (!text.empty() && isBlank(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && isBlank(text.back()))
            text.remove_suffix(1);
        return text;
    };
    objectName = trim(objectName);
    std::size_t end = 0;
    while (end < objectName.size() && isLetter(objectName[end]))
        ++end;
    // Only a parenthesis may follow the body's name: "Saturn Nebula" and "Jupiter's Ghost
    // Nebula" are the catalogue's.
    const std::string_view rest = trim(objectName.substr(end));
    if (!rest.empty() && (rest.front() != '(' || rest.back() != ')'))
        return std::nullopt;
    const std::string_view word = objectName.substr(0, end);
    for (std::size_t b = 0; b < names.size(); ++b) {
        if (std::ranges::equal(word, names[b], [](char x, char y) {
                return std::tolower(static_cast<unsigned char>(x)) == y;
            }))
            return static_cast<Body>(b);
    }
    return std::nullopt;
}

std::string_view bodyName(Body body)
{
    switch (body) {
    case Body::Sun:
        return "Sun";
    case Body::Moon:
        return "Moon";
    default:
        return planetOf(body).name;
    }
}

bool isPlanet(Body body)
{
    return body != Body::Sun && body != Body::Moon;
}

Figures figures(Body body, double jd, const std::optional<Place> &place)
{
    Figures f;
    f.body = body;
    const Equatorial sun = equatorialOf(sunCoordinates, jd);
    Equatorial geocentric;
    double radius = 0, polarRadius = 0; // arc-seconds, from the Earth's centre
    switch (body) {
    case Body::Sun:
        geocentric = sun;
        f.distance = ln_get_earth_solar_dist(jd);
        radius = polarRadius = ln_get_solar_sdiam(jd);
        f.magnitude = -26.8;
        break;
    case Body::Moon: {
        geocentric = equatorialOf(moonCoordinates, jd);
        const double km = moonDistance(jd);
        f.distance = km / kmPerAu;
        // Meeus 55.1 and 48.2-48.3: the size from the distance, the phase from the elongation.
        radius = polarRadius = 358'473'400 / km;
        const double elongation = separation(geocentric, sun);
        const double sunDistance = ln_get_earth_solar_dist(jd);
        f.phaseAngle = atan2Deg(sunDistance * sinDeg(elongation),
                                f.distance - sunDistance * cosDeg(elongation));
        f.illuminated = (1 + cosDeg(f.phaseAngle)) / 2;
        f.magnitude = moonMagnitude(elongation, f.distance);
        break;
    }
    default: {
        const Planet &planet = planetOf(body);
        geocentric = equatorialOf(planet.coordinates, jd);
        f.distance = planet.earthDistance(jd);
        radius = planet.semidiameter(jd);
        polarRadius = planet.polarSemidiameter(jd);
        f.illuminated = planet.disk(jd);
        f.phaseAngle = planet.phase(jd);
        if (body == Body::Saturn)
            f.ringTilt = saturnRingTilt(jd);
        f.magnitude = planetMagnitude(body, planet.sunDistance(jd), f.distance, f.phaseAngle,
                                      f.ringTilt.value_or(0));
    }
    }
    f.position = geocentric;
    if (place) {
        const auto [seen, distance] = fromPlace(geocentric, f.distance, jd, *place);
        // Nearer by the Earth's radius for the Moon overhead: its disc grows with it.
        radius *= f.distance / distance;
        polarRadius *= f.distance / distance;
        f.position = seen;
        f.distance = distance;
        f.horizontal = horizontalOf(seen, jd, *place);
    }
    f.equatorialDiameter = 2 * radius;
    f.polarDiameter = 2 * polarRadius;
    if (body != Body::Sun) {
        f.brightLimb = brightLimbAngle(f.position, sun);
        f.waxing = wrap180(f.position.rightAscension - sun.rightAscension) > 0;
    }
    return f;
}

Passage passage(Body body, double jd, const Place &place)
{
    // The upper limb seen from the place at the refraction of the horizon.
    const auto at = [&](double t) { return figures(body, t, place).position; };
    const auto horizonAt
        = [&](double t) { return -refraction - figures(body, t, place).equatorialDiameter / 7200; };
    return passageThrough(at, horizonAt, jd, place);
}

std::optional<double> airmass(double altitude)
{
    if (altitude < 0)
        return std::nullopt;
    // The scale height of the atmosphere over the Earth's radius: 750 is libnova's usual one.
    return ln_get_airmass(altitude, 750);
}

double sunAltitude(double jd, const Place &place)
{
    return horizontalOf(equatorialOf(sunCoordinates, jd), jd, place).altitude;
}

Darkness darkness(double jd, const Place &place)
{
    // Dusk is the Sun's setting through -18 degrees, dawn its rising.
    const auto sunFrom = [&](double from) {
        return passageThrough([&](double t) { return equatorialOf(sunCoordinates, t); },
                              [](double) { return darkSun; }, from, place);
    };
    const Passage sun = sunFrom(jd);
    Darkness d;
    if (sun.kind == Passage::Kind::Circumpolar) {
        d.kind = Darkness::Kind::NeverDark;
    } else if (sun.kind == Passage::Kind::NeverRises) {
        d.kind = Darkness::Kind::AlwaysDark;
    } else {
        // Dark already: from now to the coming dawn.
        d.begins = sunAltitude(jd, place) < darkSun ? jd : *sun.set;
        d.ends = *sun.rise;
        // Days before a polar night the next dawn can come before the next dusk: the night
        // ends at the dawn after its dusk, and with none in sight the dark lasts from then on.
        if (d.ends < d.begins) {
            const Passage after = sunFrom(d.begins);
            if (after.rise)
                d.ends = *after.rise;
            else
                d.kind = Darkness::Kind::AlwaysDark;
        }
    }
    return d;
}

Equatorial precessed(const Equatorial &j2000Position, double jd)
{
    ln_equ_posn mean { j2000Position.rightAscension, j2000Position.declination };
    ln_equ_posn ofDate {};
    ln_get_equ_prec2(&mean, j2000, jd, &ofDate);
    return { ofDate.ra, ofDate.dec };
}

Horizontal horizontalOf(const Equatorial &ofDate, double jd, const Place &place)
{
    ln_equ_posn object { ofDate.rightAscension, ofDate.declination };
    ln_lnlat_posn where = observer(place);
    ln_hrz_posn h {};
    ln_get_hrz_from_equ(&object, &where, jd, &h);
    // libnova counts the azimuth from the south.
    return { h.alt, wrap360(h.az + 180) };
}

Passage passageOf(const Equatorial &j2000Position, double jd, const Place &place)
{
    const Equatorial ofDate = precessed(j2000Position, jd);
    return passageThrough([&](double) { return ofDate; }, [](double) { return -refraction; }, jd,
                          place);
}

namespace {

// Where an angle f (degrees, -180 to 180), sampled a day apart from jd on, next falls through
// zero, not by a jump from -180 to 180: refined by halving to a minute. It changes by no more
// than `fastest` degrees a day, so the days that cannot hold the fall are passed over.
template<typename F> std::optional<double> nextFall(F f, double jd, double span, double fastest)
{
    double t = jd;
    double before = f(t);
    while (t < jd + span) {
        const double ahead = before > 0 ? before : 180 + before;
        const double step = std::max(1.0, std::floor(ahead / fastest));
        const double now = f(t + step);
        if (before > 0 && now <= 0 && before - now < 180) {
            double low = t, high = t + step;
            while (high - low > 1.0 / 1440) {
                const double middle = (low + high) / 2;
                (f(middle) > 0 ? low : high) = middle;
            }
            const double when = (low + high) / 2;
            return when <= jd + span ? std::optional<double>(when) : std::nullopt;
        }
        t += step;
        before = now;
    }
    return std::nullopt;
}

// The first peak of f above zero after jd, sampled a day apart: refined by the golden section to
// an hour, which a peak this flat is known to. While f is below zero it climbs by no more than
// `fastest` a day, so the days that cannot reach zero are passed over.
template<typename F> std::optional<double> nextPeak(F f, double jd, double span, double fastest)
{
    double t = jd;
    double now = f(t);
    double before = std::numeric_limits<double>::infinity();
    while (t + 1 <= jd + span) {
        if (now <= 0) {
            t += std::max(1.0, std::floor(-now / fastest));
            before = now;
            now = f(t);
            continue;
        }
        const double after = f(t + 1);
        if (now >= before && now > after) {
            const double ratio = (std::sqrt(5.0) - 1) / 2;
            double low = t - 1, high = t + 1;
            double a = high - ratio * (high - low), b = low + ratio * (high - low);
            double fa = f(a), fb = f(b);
            while (high - low > 1.0 / 24) {
                if (fa < fb) {
                    low = a;
                    a = b;
                    fa = fb;
                    b = low + ratio * (high - low);
                    fb = f(b);
                } else {
                    high = b;
                    b = a;
                    fb = fa;
                    a = high - ratio * (high - low);
                    fa = f(a);
                }
            }
            return (low + high) / 2;
        }
        before = now;
        now = after;
        t += 1;
    }
    return std::nullopt;
}

BestDate bestDateAt(BestDate::Kind kind, Body body, double jd)
{
    const Figures f = figures(body, jd, std::nullopt);
    const Equatorial sun = equatorialOf(sunCoordinates, jd);
    return { kind, jd, f.equatorialDiameter, f.illuminated, separation(f.position, sun) };
}

} // namespace

std::vector<BestDate> bestDates(Body body, double jd)
{
    std::vector<BestDate> found;
    const auto add = [&](BestDate::Kind kind, std::optional<double> when) {
        if (when)
            found.push_back(bestDateAt(kind, body, *when));
    };
    switch (body) {
    case Body::Sun:
        break;
    case Body::Moon: {
        // The Moon's longitude less the Sun's: rising through 0 when new, through 180 when full,
        // by 10 to 15 degrees a day.
        const auto behind = [](double t, double at) {
            ln_lnlat_posn moon {}, sun {};
            ln_get_lunar_ecl_coords(t, &moon, lunarPrecision);
            ln_get_solar_ecl_coords(t, &sun);
            return wrap180(at - (moon.lng - sun.lng));
        };
        constexpr double month = 31;
        add(BestDate::Kind::NewMoon,
            nextFall([&](double t) { return behind(t, 0); }, jd, month, 16));
        add(BestDate::Kind::FullMoon,
            nextFall([&](double t) { return behind(t, 180); }, jd, month, 16));
        break;
    }
    case Body::Mercury:
    case Body::Venus: {
        // The elongation east (positive) or west of the Sun in longitude, greatest at its highest
        // and lowest; the light's travel time moves those by minutes only.
        const Planet &planet = planetOf(body);
        const auto elongation = [&](double t) {
            ln_helio_posn earth {}, p {};
            ln_get_earth_helio_coords(t, &earth);
            planet.heliocentric(t, &p);
            const Vector e = heliocentric(earth), h = heliocentric(p);
            return wrap180(atan2Deg(h.y - e.y, h.x - e.x) - (earth.L + 180));
        };
        // Fastest past the Earth, at the inferior conjunction: Mercury 4 degrees a day, Venus 2.
        const double fastest = body == Body::Mercury ? 4 : 2;
        add(BestDate::Kind::GreatestEast, nextPeak(elongation, jd, bestDatesSpan, fastest));
        add(BestDate::Kind::GreatestWest,
            nextPeak([&](double t) { return -elongation(t); }, jd, bestDatesSpan, fastest));
        break;
    }
    default: {
        // Opposition: the planet's heliocentric longitude caught up by the Earth's.
        const Planet &planet = planetOf(body);
        const auto ahead = [&](double t) {
            ln_helio_posn earth {}, p {};
            ln_get_earth_helio_coords(t, &earth);
            planet.heliocentric(t, &p);
            return wrap180(p.L - earth.L);
        };
        // The Earth gains on it by at most the Earth's own 1.02 degrees a day.
        add(BestDate::Kind::Opposition, nextFall(ahead, jd, bestDatesSpan, 1.05));
    }
    }
    return found;
}

} // namespace skyframe::sky
