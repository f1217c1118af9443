// The ephemeris against figures of an independent one, and the edges of the sky: new and full
// Moon, the polar night and the midnight Sun, the date line, Saturn's rings edge on, Jupiter's and
// Saturn's poles and Saturn's flattening as the tilt shows it; Delta T from 1800 to 2200, the
// Moon's phases and Venus's greatest elongations to their minute and hour, oppositions either
// side of the time.
#include "sky/ephemeris.h"
#include "sky/timeplace.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <numbers>

using namespace skyframe::sky;

namespace {

// Marks a figure that does not apply. A comparison with it is false, so near() would fail on it,
// and a test has to ask std::isnan first.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// What the reference gives for an observer's place. Altitude and azimuth, in degrees, hold at the
// time of the case; the transit, rising and setting come after it. A geocentric case leaves the
// defaults, and its null pointers must not reach jdOf().
struct Events {
    double altitude = nan;
    double azimuth = nan;
    const char *transit = nullptr;
    double transitAltitude = nan;
    const char *rise = nullptr; // "NeverUpError" when it never rises
    const char *set = nullptr;
};

// One body at one time and place. The place stands twice, as text and as numbers, so that the
// parser can be checked against the numbers.
struct Case {
    const char *utc;
    const char *placeText;
    // Empty for a geocentric case, which has no horizon and so no events either.
    std::optional<Place> place;
    const char *body;
    double diameter;
    // The lit part of the disc, from 0 to 1.
    double lit;
    double magnitude;
    // In degrees, negative when the south face of the rings is turned to us; NaN for bodies other
    // than Saturn.
    double ringTilt;
    Events events;
};

// Diameters in arc-seconds, geometric altitudes, UT; rising and setting of the upper limb at 34'
// of refraction; the transit and events the next after the time.
const Case cases[] = {
    { "2026-12-21T22:00:00Z", "geocentric", {}, "Sun", 1951.01, 1.000, -26.80, nan, {} },
    { "2026-12-21T22:00:00Z", "geocentric", {}, "Moon", 1980.70, 0.930, -12.69, nan, {} },
    { "2026-12-21T22:00:00Z", "geocentric", {}, "Mercury", 4.71, 0.987, -0.63, nan, {} },
    { "2026-12-21T22:00:00Z", "geocentric", {}, "Venus", 29.32, 0.429, -4.36, nan, {} },
    { "2026-12-21T22:00:00Z", "geocentric", {}, "Mars", 9.39, 0.915, 0.10, nan, {} },
    { "2026-12-21T22:00:00Z", "geocentric", {}, "Jupiter", 41.59, 0.994, -2.20, nan, {} },
    { "2026-12-21T22:00:00Z", "geocentric", {}, "Saturn", 17.96, 0.997, 0.81, -6.18, {} },
    { "2026-12-21T22:00:00Z", "geocentric", {}, "Uranus", 3.80, 1.000, 5.60, nan, {} },
    { "2026-12-21T22:00:00Z", "geocentric", {}, "Neptune", 2.29, 1.000, 7.88, nan, {} },
    { "2027-02-19T21:00:00Z",
      "52.52, 13.40, 34",
      Place { 52.52, 13.40, 34 },
      "Sun",
      1941.43,
      1.000,
      -26.80,
      nan,
      { -39.94, 312.71, "2027-02-20 11:20", 26.57, "2027-02-20 06:13", "2027-02-20 16:28" } },
    { "2027-02-19T21:00:00Z",
      "52.52, 13.40, 34",
      Place { 52.52, 13.40, 34 },
      "Moon",
      2014.19,
      0.983,
      -12.76,
      nan,
      { 49.92, 148.22, "2027-02-19 22:24", 53.05, "2027-02-20 16:01", "2027-02-20 05:57" } },
    { "2027-02-19T21:00:00Z",
      "52.52, 13.40, 34",
      Place { 52.52, 13.40, 34 },
      "Mercury",
      10.55,
      0.012,
      6.08,
      nan,
      { -39.17, 318.46, "2027-02-20 11:00", 28.72, "2027-02-20 05:44", "2027-02-20 16:15" } },
    { "2027-02-19T21:00:00Z",
      "52.52, 13.40, 34",
      Place { 52.52, 13.40, 34 },
      "Venus",
      16.54,
      0.700,
      -4.00,
      nan,
      { -57.68, 13.59, "2027-02-20 08:29", 16.77, "2027-02-20 04:23", "2027-02-20 12:36" } },
    { "2027-02-19T21:00:00Z",
      "52.52, 13.40, 34",
      Place { 52.52, 13.40, 34 },
      "Mars",
      13.81,
      1.000,
      -1.12,
      nan,
      { 43.07, 128.46, "2027-02-19 23:25", 52.89, "2027-02-20 15:52", "2027-02-20 06:52" } },
    { "2027-02-19T21:00:00Z",
      "52.52, 13.40, 34",
      Place { 52.52, 13.40, 34 },
      "Jupiter",
      44.97,
      1.000,
      -2.39,
      nan,
      { 47.83, 141.61, "2027-02-19 22:42", 53.03, "2027-02-20 15:09", "2027-02-20 06:10" } },
    { "2027-02-19T21:00:00Z",
      "52.52, 13.40, 34",
      Place { 52.52, 13.40, 34 },
      "Saturn",
      16.37,
      0.999,
      0.84,
      -8.17,
      { -7.49, 284.40, "2027-02-20 13:53", 40.18, "2027-02-20 07:36", "2027-02-20 20:10" } },
    { "2027-02-19T21:00:00Z",
      "52.52, 13.40, 34",
      Place { 52.52, 13.40, 34 },
      "Uranus",
      3.64,
      0.999,
      5.70,
      nan,
      { 35.16, 257.37, "2027-02-20 17:03", 57.87, "2027-02-20 09:04", "2027-02-20 01:06" } },
    { "2027-02-19T21:00:00Z",
      "52.52, 13.40, 34",
      Place { 52.52, 13.40, 34 },
      "Neptune",
      2.22,
      1.000,
      7.94,
      nan,
      { -14.87, 290.08, "2027-02-20 13:18", 37.39, "2027-02-20 07:15", "2027-02-20 19:20" } },
    { "2027-03-10T02:00:00Z",
      "-33.87, 151.21, 20",
      Place { -33.87, 151.21, 20 },
      "Sun",
      1932.93,
      1.000,
      -26.80,
      nan,
      { 60.35, 2.81, "2027-03-10 02:05", 60.37, "2027-03-10 19:50", "2027-03-10 08:20" } },
    { "2027-03-10T02:00:00Z",
      "-33.87, 151.21, 20",
      Place { -33.87, 151.21, 20 },
      "Moon",
      1868.70,
      0.031,
      -8.83,
      nan,
      { 44.84, 26.01, "2027-03-10 03:14", 48.00, "2027-03-10 22:22", "2027-03-10 09:00" } },
    { "2027-03-10T02:00:00Z",
      "-33.87, 151.21, 20",
      Place { -33.87, 151.21, 20 },
      "Mercury",
      8.28,
      0.415,
      0.55,
      nan,
      { 60.50, 307.97, "2027-03-11 00:24", 69.62, "2027-03-10 17:45", "2027-03-10 07:05" } },
    { "2027-03-10T02:00:00Z",
      "-33.87, 151.21, 20",
      Place { -33.87, 151.21, 20 },
      "Venus",
      14.74,
      0.758,
      -3.92,
      nan,
      { 53.99, 288.09, "2027-03-10 23:37", 73.30, "2027-03-10 16:46", "2027-03-10 06:28" } },
    { "2027-03-10T02:00:00Z",
      "-33.87, 151.21, 20",
      Place { -33.87, 151.21, 20 },
      "Mars",
      13.11,
      0.983,
      -0.89,
      nan,
      { -65.04, 126.33, "2027-03-10 12:34", 38.78, "2027-03-10 07:20", "2027-03-10 17:47" } },
    { "2027-03-10T02:00:00Z",
      "-33.87, 151.21, 20",
      Place { -33.87, 151.21, 20 },
      "Jupiter",
      43.95,
      0.998,
      -2.32,
      nan,
      { -59.85, 119.07, "2027-03-10 12:09", 39.90, "2027-03-10 06:52", "2027-03-10 17:26" } },
    { "2027-03-10T02:00:00Z",
      "-33.87, 151.21, 20",
      Place { -33.87, 151.21, 20 },
      "Saturn",
      16.11,
      1.000,
      0.78,
      -9.10,
      { 45.75, 37.42, "2027-03-10 03:40", 52.63, "2027-03-10 21:44", "2027-03-10 09:32" } },
    { "2027-03-10T02:00:00Z",
      "-33.87, 151.21, 20",
      Place { -33.87, 151.21, 20 },
      "Uranus",
      3.58,
      0.999,
      5.73,
      nan,
      { 3.16, 62.70, "2027-03-10 06:44", 35.68, "2027-03-11 01:36", "2027-03-10 11:48" } },
    { "2027-03-10T02:00:00Z",
      "-33.87, 151.21, 20",
      Place { -33.87, 151.21, 20 },
      "Neptune",
      2.21,
      1.000,
      7.95,
      nan,
      { 53.16, 25.62, "2027-03-10 02:59", 55.97, "2027-03-10 20:54", "2027-03-10 09:01" } },
    { "2028-07-01T04:30:00Z",
      "34.05, -118.24, 90",
      Place { 34.05, -118.24, 90 },
      "Sun",
      1887.78,
      1.000,
      -26.80,
      nan,
      { -14.65, 311.71, "2028-07-01 19:57", 78.97, "2028-07-01 12:45", "2028-07-02 03:08" } },
    { "2028-07-01T04:30:00Z",
      "34.05, -118.24, 90",
      Place { 34.05, -118.24, 90 },
      "Moon",
      1929.83,
      0.686,
      -12.28,
      nan,
      { 34.29, 205.15, "2028-07-02 03:54", 34.11, "2028-07-01 22:41", "2028-07-01 08:22" } },
    { "2028-07-01T04:30:00Z",
      "34.05, -118.24, 90",
      Place { 34.05, -118.24, 90 },
      "Mercury",
      7.28,
      0.474,
      0.02,
      nan,
      { -29.11, 329.07, "2028-07-01 18:25", 76.53, "2028-07-01 11:23", "2028-07-02 01:27" } },
    { "2028-07-01T04:30:00Z",
      "34.05, -118.24, 90",
      Place { 34.05, -118.24, 90 },
      "Venus",
      41.96,
      0.210,
      -4.48,
      nan,
      { -37.18, 342.87, "2028-07-01 17:25", 72.96, "2028-07-01 10:35", "2028-07-02 00:15" } },
    { "2028-07-01T04:30:00Z",
      "34.05, -118.24, 90",
      Place { 34.05, -118.24, 90 },
      "Mars",
      3.94,
      0.982,
      1.47,
      nan,
      { -27.72, 332.54, "2028-07-01 18:14", 78.97, "2028-07-01 11:05", "2028-07-02 01:24" } },
    { "2028-07-01T04:30:00Z",
      "34.05, -118.24, 90",
      Place { 34.05, -118.24, 90 },
      "Jupiter",
      34.56,
      0.992,
      -1.74,
      nan,
      { 29.77, 254.28, "2028-07-02 00:39", 60.67, "2028-07-01 18:24", "2028-07-01 06:57" } },
    { "2028-07-01T04:30:00Z",
      "34.05, -118.24, 90",
      Place { 34.05, -118.24, 90 },
      "Saturn",
      17.07,
      0.998,
      0.42,
      -18.60,
      { -42.37, 15.48, "2028-07-01 15:41", 68.24, "2028-07-01 09:06", "2028-07-01 22:17" } },
    { "2028-07-01T04:30:00Z",
      "34.05, -118.24, 90",
      Place { 34.05, -118.24, 90 },
      "Uranus",
      3.49,
      1.000,
      5.77,
      nan,
      { -30.26, 337.09, "2028-07-01 17:53", 78.11, "2028-07-01 10:47", "2028-07-02 00:58" } },
    { "2028-07-01T04:30:00Z",
      "34.05, -118.24, 90",
      Place { 34.05, -118.24, 90 },
      "Neptune",
      2.29,
      1.000,
      7.88,
      nan,
      { -37.60, 54.66, "2028-07-01 13:47", 58.14, "2028-07-01 07:39", "2028-07-01 19:54" } },
    { "2029-11-15T23:00:00Z",
      "64.15, -21.94, 10",
      Place { 64.15, -21.94, 10 },
      "Sun",
      1940.61,
      1.000,
      -26.80,
      nan,
      { -39.42, 317.95, "2029-11-16 13:12", 6.96, "2029-11-16 10:00", "2029-11-16 16:23" } },
    { "2029-11-15T23:00:00Z",
      "64.15, -21.94, 10",
      Place { 64.15, -21.94, 10 },
      "Moon",
      1798.50,
      0.774,
      -12.26,
      nan,
      { 26.43, 206.05, "2029-11-16 22:06", 33.22, "2029-11-16 14:58", "2029-11-16 04:14" } },
    { "2029-11-15T23:00:00Z",
      "64.15, -21.94, 10",
      Place { 64.15, -21.94, 10 },
      "Mercury",
      4.77,
      0.969,
      -0.52,
      nan,
      { -39.51, 305.82, "2029-11-16 13:51", 3.54, "2029-11-16 11:31", "2029-11-16 16:09" } },
    { "2029-11-15T23:00:00Z",
      "64.15, -21.94, 10",
      Place { 64.15, -21.94, 10 },
      "Venus",
      32.53,
      0.379,
      -4.41,
      nan,
      { -27.58, 264.62, "2029-11-16 16:26", -1.02, "NeverUpError", "NeverUpError" } },
    { "2029-11-15T23:00:00Z",
      "64.15, -21.94, 10",
      Place { 64.15, -21.94, 10 },
      "Mars",
      4.92,
      0.932,
      1.09,
      nan,
      { -25.54, 266.21, "2029-11-16 16:25", 1.43, "2029-11-16 14:49", "2029-11-16 18:02" } },
    { "2029-11-15T23:00:00Z",
      "64.15, -21.94, 10",
      Place { 64.15, -21.94, 10 },
      "Jupiter",
      30.79,
      1.000,
      -1.54,
      nan,
      { -38.11, 334.02, "2029-11-16 12:21", 11.51, "2029-11-16 08:23", "2029-11-16 16:19" } },
    { "2029-11-15T23:00:00Z",
      "64.15, -21.94, 10",
      Place { 64.15, -21.94, 10 },
      "Saturn",
      20.33,
      1.000,
      -0.27,
      -21.98,
      { 37.06, 141.32, "2029-11-16 01:04", 41.55, "2029-11-16 16:33", "2029-11-16 09:31" } },
    { "2029-11-15T23:00:00Z",
      "64.15, -21.94, 10",
      Place { 64.15, -21.94, 10 },
      "Uranus",
      3.85,
      1.000,
      5.55,
      nan,
      { 34.25, 109.09, "2029-11-16 02:51", 48.72, "2029-11-16 16:34", "2029-11-16 13:03" } },
    { "2029-11-15T23:00:00Z",
      "64.15, -21.94, 10",
      Place { 64.15, -21.94, 10 },
      "Neptune",
      2.34,
      1.000,
      7.83,
      nan,
      { 27.45, 191.09, "2029-11-16 22:16", 27.86, "2029-11-16 15:55", "2029-11-16 04:41" } },
    { "2031-05-05T12:00:00Z", "geocentric", {}, "Sun", 1903.17, 1.000, -26.80, nan, {} },
    { "2031-05-05T12:00:00Z", "geocentric", {}, "Moon", 1923.66, 0.963, -12.66, nan, {} },
    { "2031-05-05T12:00:00Z", "geocentric", {}, "Mercury", 7.68, 0.474, 0.37, nan, {} },
    { "2031-05-05T12:00:00Z", "geocentric", {}, "Venus", 18.20, 0.636, -4.07, nan, {} },
    { "2031-05-05T12:00:00Z", "geocentric", {}, "Mars", 16.79, 1.000, -1.81, nan, {} },
    { "2031-05-05T12:00:00Z", "geocentric", {}, "Jupiter", 43.55, 0.996, -2.32, nan, {} },
    { "2031-05-05T12:00:00Z", "geocentric", {}, "Saturn", 16.63, 1.000, 0.10, -25.94, {} },
    { "2031-05-05T12:00:00Z", "geocentric", {}, "Uranus", 3.54, 1.000, 5.72, nan, {} },
    { "2031-05-05T12:00:00Z", "geocentric", {}, "Neptune", 2.22, 1.000, 7.94, nan, {} },
};

// Far from full, ephemerides' phase laws for Mercury and Venus part by more than 0.1 mag; the
// classical one the program uses is brighter or fainter than the reference's here.
const QList<QByteArray> phaseLawsDiffer {
    "2026-12-21T22:00:00Z geocentric Mercury",
    "2027-02-19T21:00:00Z 52.52, 13.40, 34 Mercury",
    "2028-07-01T04:30:00Z 34.05, -118.24, 90 Mercury",
    "2028-07-01T04:30:00Z 34.05, -118.24, 90 Venus",
};

double jdOf(const char *text)
{
    // A time that cannot be parsed is a slip in the tables and not a failure of the program, so
    // the whole run stops at once with the text in the message.
    const ParsedTime parsed = parseTime(text);
    if (!parsed.time)
        qFatal("bad time in the table: %s", text);
    double jd = julianDay(parsed.time->time);
    // The offset is in minutes and a day has 1440 of them. A text without an offset, such as
    // "2027-02-20 11:20" in the events, counts as UT. A clock 120 minutes ahead would have 120 /
    // 1440 = 0.0833 of a day taken off.
    return jd - parsed.time->utcOffsetMinutes.value_or(0) / 1440.0;
}

QString minutesApart(double jd, const char *expected, double tolerance = 2)
{
    // Gives an empty text when the times agree and a description when they do not, so the callers
    // use the same call for the verdict and for the message. A difference of 0.001 day is 1.44
    // minutes and passes the default of two. A NaN fails the comparison below, so a date that was
    // not found counts as apart.
    const double minutes = (jd - jdOf(expected)) * 1440;
    if (std::abs(minutes) <= tolerance)
        return {};
    const CivilTime t = civilTime(jd);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d, not %s (%.1f min)", t.year, t.month, t.day,
                             t.hour, t.minute, expected, minutes);
}

void near(const char *what, double actual, double expected, double tolerance)
{
    // On a failure the macro returns from this helper and not from the test that called it, so the
    // figures after it are still compared and one run can report several that are wrong. A NaN on
    // either side fails.
    QVERIFY2(
        std::abs(actual - expected) <= tolerance,
        qPrintable(
            QStringLiteral("%1 %2, not %3").arg(QLatin1String(what)).arg(actual).arg(expected)));
}

// The angle between the body and the Sun: at its peak at an opposition and at a greatest
// elongation.
double elongationOf(Body b, double jd)
{
    // The positions are in degrees and the library's functions take radians, so each angle is
    // multiplied by this and the result divided by it.
    constexpr double degree = std::numbers::pi / 180;
    // Both positions are geocentric, without a place, so no parallax enters the angle.
    const Equatorial p = figures(b, jd, std::nullopt).position;
    const Equatorial sun = figures(Body::Sun, jd, std::nullopt).position;
    // The cosine rule on the sphere, giving 0 to 180 degrees. For two bodies on the equator 180
    // degrees apart in right ascension it is acos(-1), or 180. The difference in right ascension
    // needs no wrapping: 350 less 10 is 340, whose cosine is that of 20.
    return std::acos(std::sin(p.declination * degree) * std::sin(sun.declination * degree)
                     + std::cos(p.declination * degree) * std::cos(sun.declination * degree)
                         * std::cos((p.rightAscension - sun.rightAscension) * degree))
        / degree;
}

double wrap180(double a)
{
    // Rounds to the nearest whole turn, so the result lies from -180 to 180: 359.5 becomes -0.5
    // and 340 becomes -20. Two directions either side of north can then be compared by their size.
    return std::remainder(a, 360);
}

Body body(const char *name)
{
    // The name must be one that bodyNamed knows, since its optional is dereferenced unchecked. The
    // names in the table are.
    return *bodyNamed(name);
}

// The date of a kind among the best dates, or NaN.
double dateOf(const std::vector<BestDate> &dates, BestDate::Kind kind)
{
    // The first entry of the kind wins, so where several are listed the one nearest the front is
    // taken.
    for (const BestDate &d : dates) {
        if (d.kind == kind)
            return d.jd;
    }
    // The NaN needs no test by the callers, because minutesApart never finds it within its
    // tolerance.
    return nan;
}

} // namespace

// A slot whose name also has a _data partner runs once for each row that partner adds. The slots
// deltaT and bestDates hide the functions of the same names in skyframe::sky, so inside the class
// those have to be called with their full names.
class tst_Ephemeris : public QObject {
    Q_OBJECT

private slots:
    void tonightCases_data();
    void tonightCases();
    void bodiesByName_data();
    void bodiesByName();
    void moonNewAndFull_data();
    void moonNewAndFull();
    void deltaT_data();
    void deltaT();
    void moonPhasesToTheMinute_data();
    void moonPhasesToTheMinute();
    void venusGreatestElongations_data();
    void venusGreatestElongations();
    void bestDates_data();
    void bestDates();
    void oppositionsEitherSide_data();
    void oppositionsEitherSide();
    void polarDayAndNight_data();
    void polarDayAndNight();
    void darknessFromItsDusk_data();
    void darknessFromItsDusk();
    void nightBeforeThePolarNight();
    void eitherSideOfTheDateLine();
    void saturnRingsEdgeOn();
    void polesOfJupiterAndSaturn_data();
    void polesOfJupiterAndSaturn();
    void saturnFlatteningFollowsTheTilt_data();
    void saturnFlatteningFollowsTheTilt();
    void fixedPositions_data();
    void fixedPositions();
    void precessionOverACentury();
};

void tst_Ephemeris::tonightCases_data()
{
    // The rows carry an index into the table and not the case itself, which spares Case a
    // registration as a Qt metatype.
    QTest::addColumn<int>("index");
    int index = 0;
    for (const Case &c : cases) {
        // This name is also a key: phaseLawsDiffer lists rows by it, letter for letter. A change
        // to the format, or to a time or place in one of those rows, would stop the expected
        // failures from being recognised.
        QTest::addRow("%s %s %s", c.utc, c.placeText, c.body) << index;
        ++index;
    }
}

void tst_Ephemeris::tonightCases()
{
    QFETCH(int, index);
    const Case &c = cases[index];
    const double jd = jdOf(c.utc);
    // The text of the place has to give the same latitude, longitude and height as the numbers
    // beside it, signs included.
    if (c.place)
        QCOMPARE(parsePlace(c.placeText).place, c.place);
    const Body b = body(c.body);
    const Figures f = figures(b, jd, c.place);
    // The Moon is held to 3 arc-seconds, far tighter than one per cent, which would be 19.8 of its
    // 1980.70. The planets and the Sun get one per cent, 0.42 for Jupiter's 41.59, and Neptune's
    // small disc gets two.
    const double diameterTolerance
        = b == Body::Moon ? 3 : c.diameter * (b == Body::Neptune ? 0.02 : 0.01);
    near("diameter", f.equatorialDiameter, c.diameter, diameterTolerance);
    near("lit", f.illuminated, c.lit, 0.005);
    // Applies to the next check that runs, the one inside near(), so nothing that checks may come
    // between the two. It also works the other way: a listed row whose magnitude does agree is
    // reported as an unexpected pass. Continue lets the rest of the row be tested.
    if (phaseLawsDiffer.contains(QByteArray(QTest::currentDataTag())))
        QEXPECT_FAIL("", "the inner planets' phase laws far from full", Continue);
    // Saturn is allowed 0.3 of a magnitude where the others have 0.1.
    near("magnitude", f.magnitude, c.magnitude, b == Body::Saturn ? 0.3 : 0.1);
    // The tilt is optional and is dereferenced just where the table has a number for it, in
    // Saturn's rows.
    if (!std::isnan(c.ringTilt))
        near("ring tilt", *f.ringTilt, c.ringTilt, 0.1);
    // Without a place there must be no horizontal position. The return is needed, since the events
    // of such a case are null pointers.
    if (!c.place) {
        QVERIFY(!f.horizontal);
        return;
    }
    const Events &e = c.events;
    // Bodies below or near the horizon are left out here, such as Uranus at 3.16 degrees or the
    // Sun at -39.94. Their transit, rising and setting are checked all the same.
    if (e.altitude > 10) {
        near("altitude", f.horizontal->altitude, e.altitude, 0.1);
        near("azimuth", f.horizontal->azimuth, e.azimuth, 0.1);
    }
    // Takes the time of the case as its start: the transit, rising and setting expected are those
    // that follow it.
    const Passage p = passage(b, jd, *c.place);
    QVERIFY2(minutesApart(p.transit, e.transit).isEmpty(),
             qPrintable(minutesApart(p.transit, e.transit)));
    near("transit altitude", p.transitAltitude, e.transitAltitude, 0.1);
    // Wrapped in a QByteArray because == between two C strings would compare addresses. Venus at
    // 64.15 N is such a case: it culminates at -1.02 degrees, and refraction lifts it by 34', or
    // 0.57, which leaves it at about -0.45. There is no rising or setting to dereference, so the
    // test ends here.
    if (QByteArray(e.rise) == "NeverUpError") {
        QCOMPARE(p.kind, Passage::Kind::NeverRises);
        return;
    }
    // Checked before the dereferences below. The rising and the setting are looked for separately,
    // so the setting may come first: Berlin's Moon sets at 05:57 and rises at 16:01 the same day.
    QCOMPARE(p.kind, Passage::Kind::RisesAndSets);
    QVERIFY2(minutesApart(*p.rise, e.rise).isEmpty(), qPrintable(minutesApart(*p.rise, e.rise)));
    QVERIFY2(minutesApart(*p.set, e.set).isEmpty(), qPrintable(minutesApart(*p.set, e.set)));
}

void tst_Ephemeris::bodiesByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("body"); // -1: none
    QTest::newRow("list entry") << "Jupiter" << int(Body::Jupiter);
    // A remark in brackets may follow the name, and case and outer blanks do not matter.
    QTest::newRow("with rings") << "Saturn (with rings)" << int(Body::Saturn);
    QTest::newRow("any case") << "mOON (full)" << int(Body::Moon);
    QTest::newRow("blanks around") << " Jupiter " << int(Body::Jupiter);
    // Other text after the name, even set off by a comma, makes it something else than the body.
    QTest::newRow("a comma after the name") << "MOON, full" << -1;
    // Deep-sky objects that carry a planet's name must not be taken for the planet, whether the
    // name comes first, in the possessive, or later in the text.
    QTest::newRow("nebula named after a planet") << "NGC 7009 Saturn Nebula" << -1;
    QTest::newRow("the catalogue's name of NGC 7009") << "Saturn Nebula" << -1;
    QTest::newRow("the catalogue's name of NGC 3242") << "Jupiter's Ghost Nebula" << -1;
    QTest::newRow("planet later in the name") << "Ghost of Jupiter" << -1;
    QTest::newRow("word inside a word") << "Saturnalia" << -1;
    QTest::newRow("deep sky") << "M31 Andromeda Galaxy" << -1;
    QTest::newRow("sun among other words") << "Sun spot group" << -1;
}

void tst_Ephemeris::bodiesByName()
{
    QFETCH(QString, name);
    QFETCH(int, body);
    // Kept in a variable because the string_view points into its bytes; a temporary would be gone
    // before bodyNamed read them.
    const QByteArray text = name.toUtf8();
    const auto found = bodyNamed(std::string_view(text.constData(), text.size()));
    // A name that is no body becomes -1, which the table uses for none.
    QCOMPARE(found ? int(*found) : -1, body);
}

void tst_Ephemeris::moonNewAndFull_data()
{
    QTest::addColumn<QString>("from");
    // Near new (the 3 % crescent of the table) and near full (98 %).
    QTest::newRow("thin crescent") << "2027-03-10T02:00Z";
    QTest::newRow("nearly full") << "2027-02-19T21:00Z";
    // From this time, with 93 % lit and still waxing, the full Moon comes first and the new Moon
    // after it.
    QTest::newRow("at the year's end") << "2026-12-21T22:00Z";
}

void tst_Ephemeris::moonNewAndFull()
{
    QFETCH(QString, from);
    const double jd = jdOf(qPrintable(from));
    // Called by its full name, since the slot bestDates would be found first.
    const std::vector<BestDate> dates = skyframe::sky::bestDates(Body::Moon, jd);
    QCOMPARE(dates.size(), 2u);
    for (const BestDate &date : dates) {
        // The new and the full Moon return after about 29.5 days, so the next of each lies within
        // 30 days of any start.
        QVERIFY(date.jd > jd && date.jd < jd + 30);
        const bool isNew = date.kind == BestDate::Kind::NewMoon;
        QVERIFY(isNew || date.kind == BestDate::Kind::FullMoon);
        const Figures at = figures(Body::Moon, date.jd, std::nullopt);
        // The Moon passes the Sun within its 5 degrees of latitude.
        QVERIFY2(isNew ? date.elongation < 5.5 : date.elongation > 174.5,
                 qPrintable(QString::number(date.elongation)));
        // At 5 degrees from the Sun about (1 - cos 5) / 2 = 0.0019 of the disc is lit, so a new
        // Moon need not be quite dark, and a full one can lack as much.
        QVERIFY(isNew ? at.illuminated < 0.003 : at.illuminated > 0.997);
        // Waning into it, waxing out of it.
        const Figures before = figures(Body::Moon, date.jd - 0.5, std::nullopt);
        // Half a day either side moves the Moon some 6 degrees along its path, enough for the lit
        // part to change clearly.
        const Figures after = figures(Body::Moon, date.jd + 0.5, std::nullopt);
        // Before a full Moon it waxes and before a new one it wanes; after them it is the reverse.
        // The flag must therefore change between the two times.
        QCOMPARE(before.waxing, !isNew);
        QCOMPARE(after.waxing, isNew);
        // The date has to be an extreme of the lit part, the least at new and the greatest at
        // full, compared with both neighbours.
        if (isNew)
            QVERIFY(before.illuminated > at.illuminated && after.illuminated > at.illuminated);
        else
            QVERIFY(before.illuminated < at.illuminated && after.illuminated < at.illuminated);
    }
}

void tst_Ephemeris::deltaT_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<double>("seconds");
    // Espenak and Meeus' polynomials at the middle of the year, each piece of them, as an
    // independent implementation gives them.
    QTest::newRow("1800") << 1800 << 13.57;
    // Both early and late years are needed, since the curve is put together from pieces and a slip
    // in one piece would not show in the others. It falls to 0.49 s in 1870 before it climbs
    // again.
    QTest::newRow("1830") << 1830 << 7.47;
    QTest::newRow("1870") << 1870 << 0.49;
    QTest::newRow("1910") << 1910 << 11.01;
    QTest::newRow("1930") << 1930 << 24.11;
    QTest::newRow("1950") << 1950 << 29.25;
    QTest::newRow("1970") << 1970 << 40.65;
    QTest::newRow("1995") << 1995 << 61.16;
    QTest::newRow("2020") << 2020 << 71.85;
    QTest::newRow("2049") << 2049 << 92.53;
    QTest::newRow("2075") << 2075 << 146.88;
    QTest::newRow("2150") << 2150 << 329.45;
    QTest::newRow("2200") << 2200 << 443.19;
}

void tst_Ephemeris::deltaT()
{
    QFETCH(int, year);
    QFETCH(double, seconds);
    // The start of 1 July stands for the middle of the year. The namespace is spelled out because
    // the slot has the same name as the function.
    near("Delta T", skyframe::sky::deltaT(julianDay({ year, 7, 1, 0, 0, 0 })), seconds, 0.2);
}

void tst_Ephemeris::moonPhasesToTheMinute_data()
{
    // Tells which of the two phases to take from the dates found; the time beside it is that
    // phase's own.
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("utc");
    // Meeus' series for the phases (ch. 49, within seconds of ELP 2000-82) in dynamical time,
    // less Espenak and Meeus' Delta T: 13 s in 1805, 84 s in 2038, 442 s in 2200.
    QTest::newRow("new 1805") << false << "1805-05-28T16:15:40Z";
    QTest::newRow("full 1805") << true << "1805-06-12T05:40:36Z";
    QTest::newRow("new 1899") << false << "1899-12-03T00:47:40Z";
    QTest::newRow("full 1899") << true << "1899-12-17T01:31:06Z";
    QTest::newRow("new 1957") << false << "1957-09-23T19:18:29Z";
    QTest::newRow("full 1957") << true << "1957-10-08T21:42:25Z";
    QTest::newRow("new 2027") << false << "2027-02-06T15:56:03Z";
    QTest::newRow("full 2027") << true << "2027-02-20T23:23:28Z";
    QTest::newRow("new 2031") << false << "2031-05-21T07:17:10Z";
    QTest::newRow("full 2031") << true << "2031-06-05T11:58:25Z";
    QTest::newRow("new 2038") << false << "2038-10-28T03:52:33Z";
    QTest::newRow("full 2038") << true << "2038-11-11T22:27:01Z";
    QTest::newRow("new 2100") << false << "2100-03-10T22:28:26Z";
    QTest::newRow("full 2100") << true << "2100-03-26T01:04:38Z";
    QTest::newRow("new 2126") << false << "2126-08-18T16:09:55Z";
    QTest::newRow("full 2126") << true << "2126-09-01T20:19:21Z";
    // This pair straddles the turn of the year, as does the last one, so the new and the full Moon
    // have different years in their names.
    QTest::newRow("new 2149") << false << "2149-12-30T01:01:21Z";
    QTest::newRow("full 2150") << true << "2150-01-13T08:34:56Z";
    QTest::newRow("new 2199") << false << "2199-12-17T21:36:36Z";
    QTest::newRow("full 2200") << true << "2200-01-01T08:16:09Z";
}

void tst_Ephemeris::moonPhasesToTheMinute()
{
    QFETCH(bool, full);
    QFETCH(QString, utc);
    const QByteArray expected = utc.toLatin1();
    // The search starts ten days early. The previous phase of the same kind is about 29.5 days
    // back and so out of its way, and the first one found has to be the expected one.
    const double jd = dateOf(skyframe::sky::bestDates(Body::Moon, jdOf(expected) - 10),
                             full ? BestDate::Kind::FullMoon : BestDate::Kind::NewMoon);
    // One minute is close enough to notice a Delta T left out: in 2200 it is 442 s, more than
    // seven minutes. In 1805, at 13 s, the same omission would pass, so the later rows carry that
    // check.
    QVERIFY2(minutesApart(jd, expected, 1).isEmpty(), qPrintable(minutesApart(jd, expected, 1)));
}

void tst_Ephemeris::venusGreatestElongations_data()
{
    // East is the evening apparition and west the morning one. They alternate in the rows.
    QTest::addColumn<bool>("east");
    QTest::addColumn<QString>("utc");
    // The greatest angle from the Sun, from an independent ephemeris, to the minute.
    const std::pair<bool, const char *> rows[] = {
        { true, "2026-08-15T06:23Z" }, { false, "2027-01-03T17:56Z" },
        { true, "2028-03-22T12:21Z" }, { false, "2028-08-10T16:05Z" },
        { true, "2029-10-27T10:48Z" }, { false, "2030-03-17T23:58Z" },
        { true, "2031-06-02T03:32Z" }, { false, "2031-10-21T14:12Z" },
        { true, "2033-01-07T20:02Z" }, { false, "2033-05-29T17:34Z" },
        { true, "2034-08-12T18:55Z" }, { false, "2035-01-01T07:26Z" },
        { true, "2036-03-20T03:22Z" }, { false, "2036-08-08T08:38Z" },
        { true, "2037-10-25T01:21Z" }, { false, "2038-03-15T13:52Z" },
        { true, "2039-05-30T19:33Z" }, { false, "2039-10-19T04:19Z" },
        { true, "2041-01-05T09:53Z" }, { false, "2041-05-27T07:06Z" },
        { true, "2042-08-10T07:44Z" }, { false, "2042-12-29T22:06Z" },
        { true, "2044-03-17T19:05Z" }, { false, "2044-08-06T01:30Z" },
        { true, "2045-10-22T15:56Z" }, { false, "2046-03-13T02:59Z" },
        { true, "2047-05-28T10:36Z" }, { false, "2047-10-16T18:09Z" },
    };
    // The time serves as part of the row's name and as its value; Qt turns the C string into the
    // QString of the column.
    for (const auto &[east, utc] : rows)
        QTest::addRow("%s %s", east ? "east" : "west", utc) << east << utc;
}

void tst_Ephemeris::venusGreatestElongations()
{
    QFETCH(bool, east);
    QFETCH(QString, utc);
    const QByteArray expected = utc.toLatin1();
    // Starting twenty days early cannot catch an earlier elongation. The one on the other side is
    // some 141 days off, as from 2026-08-15 to 2027-01-03, and asking for the kind rules it out
    // anyway.
    const double jd = dateOf(skyframe::sky::bestDates(Body::Venus, jdOf(expected) - 20),
                             east ? BestDate::Kind::GreatestEast : BestDate::Kind::GreatestWest);
    // The peak is flat: an hour either way.
    QVERIFY2(minutesApart(jd, expected, 60).isEmpty(), qPrintable(minutesApart(jd, expected, 60)));
}

void tst_Ephemeris::bestDates_data()
{
    // Bodies and kinds travel through the tables as ints and are cast back in the tests, so the
    // enums need no registration with Qt.
    QTest::addColumn<int>("body");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("near"); // the reference's figures put an opposition here
    QTest::addColumn<bool>("past"); // past the opposition of the apparition, not yet at conjunction
    QTest::newRow("Mars at opposition") << int(Body::Mars) << "2026-12-21T22:00Z"
                                        << "2027-02-19T21:00Z" << false;
    QTest::newRow("Jupiter") << int(Body::Jupiter) << "2026-12-21T22:00Z"
                             << "" << false;
    // Its opposition in early October 2026 is behind it, so two dates are expected, the last one
    // and the next.
    QTest::newRow("Saturn") << int(Body::Saturn) << "2026-12-21T22:00Z"
                            << "" << true;
    QTest::newRow("Neptune") << int(Body::Neptune) << "2026-12-21T22:00Z"
                             << "" << true;
    QTest::newRow("Mercury") << int(Body::Mercury) << "2026-12-21T22:00Z"
                             << "" << false;
    QTest::newRow("Venus") << int(Body::Venus) << "2026-12-21T22:00Z"
                           << "" << false;
    // The Sun has no elongation from itself, and the list must be empty.
    QTest::newRow("no best date for the Sun") << int(Body::Sun) << "2026-12-21T22:00Z"
                                              << "" << false;
}

void tst_Ephemeris::bestDates()
{
    QFETCH(int, body);
    QFETCH(QString, from);
    // This string hides the helper near() for the rest of the function, as the int above hides
    // body(); neither can be called here.
    QFETCH(QString, near);
    QFETCH(bool, past);
    const Body b = Body(body);
    const double jd = jdOf(qPrintable(from));
    const std::vector<BestDate> dates = skyframe::sky::bestDates(b, jd);
    const bool inner = b == Body::Mercury || b == Body::Venus;
    // None for the Sun, two for an inner planet, its eastern and its western elongation, and for
    // an outer one the next opposition, with the last before it when the planet is past that.
    QCOMPARE(dates.size(), b == Body::Sun ? 0u : inner ? 2u : past ? 2u : 1u);
    for (const BestDate &date : dates) {
        // Only a last opposition may lie before the starting time. Both directions are limited by
        // bestDatesSpan.
        if (date.kind == BestDate::Kind::LastOpposition)
            QVERIFY(date.jd < jd && date.jd > jd - bestDatesSpan);
        else
            QVERIFY(date.jd > jd && date.jd < jd + bestDatesSpan);
        // A peak: nearer to opposite the Sun, or farther from it, than the days around it.
        const auto elongationAt = [&](double t) { return elongationOf(b, t); };
        // The angle is worked out afresh from the positions and not taken from the date, so the
        // search is checked by another route. Two days either side are enough to tell a peak from
        // a slope.
        QVERIFY(elongationAt(date.jd) >= elongationAt(date.jd - 2));
        QVERIFY(elongationAt(date.jd) >= elongationAt(date.jd + 2));
        if (inner) {
            // East: in the evening sky, the planet's right ascension ahead of the Sun's.
            const bool east = date.kind == BestDate::Kind::GreatestEast;
            QVERIFY(east || date.kind == BestDate::Kind::GreatestWest);
            // The flag goes by the side of the Sun, as for the Moon, and not by a growing phase:
            // at its greatest eastern elongation Venus is in fact turning from full towards a
            // crescent.
            QCOMPARE(figures(b, date.jd, std::nullopt).waxing, east);
            // Greatest elongations of Mercury start near 18 degrees and those of Venus near 45, so
            // a smaller angle would mean that something other than a peak was found.
            QVERIFY(date.elongation > (b == Body::Mercury ? 17 : 45));
        } else {
            // The addresses tell whether this is the first entry, which works because the loop
            // takes the dates by reference; a copy would never match.
            QCOMPARE(date.kind,
                     past && &date == &dates.front() ? BestDate::Kind::LastOpposition
                                                     : BestDate::Kind::Opposition);
            // Not quite 180, because the planet's orbit is tilted to the Earth's and it can pass
            // north or south of the point opposite the Sun.
            QVERIFY(date.elongation > 170);
            QVERIFY(date.illuminated > 0.99);
        }
    }
    // Given for Mars alone. The table of cases has its disc fully lit at 2027-02-19 21:00, and the
    // opposition at 15:44 is 0.22 of a day from that, within the day allowed.
    if (!near.isEmpty())
        QVERIFY(std::abs(dates.front().jd - jdOf(qPrintable(near))) < 1);
}

void tst_Ephemeris::oppositionsEitherSide_data()
{
    QTest::addColumn<int>("body");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("last"); // of the apparition it is in; empty before its opposition
    QTest::addColumn<QString>("next");
    // Geocentric oppositions in longitude of an independent ephemeris, UT. Mars returns after 764
    // to 811 days: ten days after one the next is more than two years away.
    QTest::newRow("Mars ten days after") << int(Body::Mars) << "2027-03-01T00:00Z"
                                         << "2027-02-19T15:44Z"
                                         << "2029-03-25T07:41Z";
    // The same opposition as in the row above, seen from before it: there it is the last, here it
    // is the next and the list has no last.
    QTest::newRow("Mars before") << int(Body::Mars) << "2026-12-21T00:00Z"
                                 << ""
                                 << "2027-02-19T15:44Z";
    QTest::newRow("Jupiter") << int(Body::Jupiter) << "2027-03-01T00:00Z"
                             << "2027-02-11T00:17Z"
                             << "2028-03-12T15:26Z";
    QTest::newRow("Saturn") << int(Body::Saturn) << "2026-12-21T00:00Z"
                            << "2026-10-04T12:12Z"
                            << "2027-10-18T00:18Z";
    QTest::newRow("Uranus") << int(Body::Uranus) << "2027-01-01T00:00Z"
                            << "2026-11-25T22:27Z"
                            << "2027-11-30T09:08Z";
    QTest::newRow("Neptune") << int(Body::Neptune) << "2026-12-21T00:00Z"
                             << "2026-09-26T01:26Z"
                             << "2027-09-28T14:08Z";
    // The table of cases leaves Pluto out, so its oppositions are checked here.
    QTest::newRow("Pluto") << int(Body::Pluto) << "2026-08-01T00:00Z"
                           << "2026-07-27T06:39Z"
                           << "2027-07-29T06:31Z";
}

void tst_Ephemeris::oppositionsEitherSide()
{
    QFETCH(int, body);
    QFETCH(QString, from);
    QFETCH(QString, last);
    QFETCH(QString, next);
    const std::vector<BestDate> dates
        = skyframe::sky::bestDates(Body(body), jdOf(qPrintable(from)));
    // An empty "last" means that the planet has not reached its opposition yet, and then the next
    // one must stand alone in the list. For Mars ten days after, the next is 755 days away, which
    // a search of two years would miss.
    QCOMPARE(dates.size(), last.isEmpty() ? 1u : 2u);
    // In the heliocentric longitudes the search follows they come hours from the geocentric.
    QVERIFY2(minutesApart(dates.back().jd, qPrintable(next), 12 * 60).isEmpty(),
             qPrintable(minutesApart(dates.back().jd, qPrintable(next), 12 * 60)));
    // The next opposition is taken from the back, which is right for a list of one and of two.
    QCOMPARE(dates.back().kind, BestDate::Kind::Opposition);
    // With a single date, front and back are the same entry, and the checks below would take the
    // next opposition for the last.
    if (last.isEmpty())
        return;
    QCOMPARE(dates.front().kind, BestDate::Kind::LastOpposition);
    QVERIFY2(minutesApart(dates.front().jd, qPrintable(last), 12 * 60).isEmpty(),
             qPrintable(minutesApart(dates.front().jd, qPrintable(last), 12 * 60)));
}

void tst_Ephemeris::polarDayAndNight_data()
{
    QTest::addColumn<QString>("utc");
    QTest::addColumn<int>("sun");
    QTest::addColumn<int>("dark");
    // Tromsoe, 69.65 N: no sunrise at midwinter, no sunset at midsummer; the noon twilight of
    // midwinter keeps the Sun above -18, the midsummer night never gets near it.
    QTest::newRow("midwinter") << "2026-12-21T12:00Z" << int(Passage::Kind::NeverRises)
                               << int(Darkness::Kind::Night);
    // At midnight the Sun still stands at 69.65 + 23.44 - 90 = 3.09 degrees, so it neither sets
    // nor comes near -18. At midwinter midnight the same sum with -23.44 gives about -43.8, which
    // is why there is a night although the Sun never rises.
    QTest::newRow("midsummer") << "2027-06-21T12:00Z" << int(Passage::Kind::Circumpolar)
                               << int(Darkness::Kind::NeverDark);
}

void tst_Ephemeris::polarDayAndNight()
{
    QFETCH(QString, utc);
    QFETCH(int, sun);
    QFETCH(int, dark);
    // Latitude and longitude in degrees, north and east positive, and the height.
    const Place tromsoe { 69.65, 18.96, 0 };
    const double jd = jdOf(qPrintable(utc));
    const Passage p = passage(Body::Sun, jd, tromsoe);
    QCOMPARE(int(p.kind), sun);
    // A body that stays on one side of the horizon must have neither time, instead of one that
    // merely looks plausible.
    QVERIFY(!p.rise && !p.set);
    // The transit is still there, below or above the horizon: 90 - 69.65 + the Sun's -23.4 or
    // +23.4 of declination.
    QVERIFY(std::abs(p.transitAltitude - (sun == int(Passage::Kind::NeverRises) ? -3.09 : 43.78))
            < 0.1);
    const Darkness d = darkness(jd, tromsoe);
    QCOMPARE(int(d.kind), dark);
    if (d.kind == Darkness::Kind::Night) {
        // The start is noon, so the dusk is still ahead, and the night has to end within a day of
        // it.
        QVERIFY(d.begins >= jd && d.ends > d.begins && d.ends < d.begins + 1);
        // Dusk and dawn may miss -18 by 0.05 of a degree. At this latitude the Sun moves at most
        // 15 cos 69.65 = 5.2 degrees an hour in altitude, so that is about half a minute or more.
        // The middle of the night gets no such allowance.
        QVERIFY(sunAltitude(d.begins, tromsoe) < darkSun + 0.05);
        QVERIFY(sunAltitude((d.begins + d.ends) / 2, tromsoe) < darkSun);
        QVERIFY(sunAltitude(d.ends, tromsoe) > darkSun - 0.05);
    }
}

void tst_Ephemeris::darknessFromItsDusk_data()
{
    QTest::addColumn<QString>("utc");
    // Berlin's night of 2027-02-19, whenever in it or before it the time is: the Sun through -18
    // degrees at 18:20:31 and 04:19:03 UT by an independent ephemeris.
    QTest::newRow("before the dusk") << "2027-02-19T15:00Z";
    // From here on the night has already begun at the time given, so its beginning lies in the
    // past. A search for the next dusk alone would return the following evening.
    QTest::newRow("in the evening") << "2027-02-19T21:00Z";
    QTest::newRow("after midnight") << "2027-02-20T01:30Z";
    // Four minutes before the dawn, the last moment at which it could easily be taken for the
    // night to come.
    QTest::newRow("just before the dawn") << "2027-02-20T04:15Z";
}

void tst_Ephemeris::darknessFromItsDusk()
{
    QFETCH(QString, utc);
    // Whatever the row's time, the same dusk and dawn are expected, so the answer must not depend
    // on where in the night the question is asked.
    const Darkness d = darkness(jdOf(qPrintable(utc)), { 52.52, 13.40, 34 });
    QCOMPARE(int(d.kind), int(Darkness::Kind::Night));
    QVERIFY2(minutesApart(d.begins, "2027-02-19T18:20:31Z").isEmpty(),
             qPrintable(minutesApart(d.begins, "2027-02-19T18:20:31Z")));
    QVERIFY2(minutesApart(d.ends, "2027-02-20T04:19:03Z").isEmpty(),
             qPrintable(minutesApart(d.ends, "2027-02-20T04:19:03Z")));
}

// 84 S in late April: the Sun's dawn through -18 degrees comes before its next dusk; the night
// is the one from that dusk to the dawn after it.
void tst_Ephemeris::nightBeforeThePolarNight()
{
    const Place place { -84, 9, 0 };
    const double jd = jdOf("2027-04-20T00:00Z");
    // An end earlier than the beginning would mean that the wrong dawn was paired with the dusk.
    // No limit is set on the night's length, since this close to the pole it need not fit in a
    // day.
    const Darkness d = darkness(jd, place);
    QCOMPARE(int(d.kind), int(Darkness::Kind::Night));
    QVERIFY(d.begins >= jd && d.ends > d.begins);
    // The middle is tested as well, because a dusk and a dawn that enclose daylight could still
    // both lie at -18 degrees.
    QVERIFY(sunAltitude((d.begins + d.ends) / 2, place) < darkSun);
    QVERIFY(sunAltitude(d.ends, place) > darkSun - 0.05);
}

void tst_Ephemeris::eitherSideOfTheDateLine()
{
    // Two places a fifth of a degree apart across the date line see the same sky: no day
    // gained or lost in the events.
    const double jd = jdOf("2027-02-19T21:00Z");
    // The longitudes differ by 359.8 as numbers, but by 0.2 on the globe.
    const Place west { -13.83, 179.9, 0 };
    const Place east { -13.83, -179.9, 0 };
    for (const Body b : { Body::Moon, Body::Jupiter }) {
        const Passage a = passage(b, jd, west);
        const Passage c = passage(b, jd, east);
        // A fifth of a degree is 0.2 * 4 = 0.8 of a minute of the Earth's turning, so two minutes
        // are enough, while a day gained or lost would give a difference near 1.
        QVERIFY(std::abs(a.transit - c.transit) < 2.0 / 1440);
        QVERIFY(std::abs(*a.rise - *c.rise) < 2.0 / 1440);
        QVERIFY(std::abs(*a.set - *c.set) < 2.0 / 1440);
        // The transit is the day's highest point.
        const auto altitude = [&](double t) { return figures(b, t, east).horizontal->altitude; };
        // The neighbours are 0.02 of a day, about 29 minutes, away, far enough for the altitude to
        // have dropped clearly.
        QVERIFY(altitude(c.transit) > altitude(c.transit - 0.02));
        QVERIFY(altitude(c.transit) > altitude(c.transit + 0.02));
        // A little over a day is allowed, because the Moon crosses the meridian some 50 minutes
        // later from one day to the next, about 1.035 days apart.
        QVERIFY(c.transit > jd && c.transit < jd + 1.1);
    }
}

void tst_Ephemeris::saturnRingsEdgeOn()
{
    // The Earth crossed the ring plane on 2025-03-23: the south face turned to us after it.
    QVERIFY(*figures(Body::Saturn, jdOf("2025-01-01T00:00Z"), std::nullopt).ringTilt > 3);
    // At noon of the day of the crossing the tilt need not be exactly zero, so a small angle of
    // either sign will do.
    const Figures edgeOn = figures(Body::Saturn, jdOf("2025-03-23T12:00Z"), std::nullopt);
    QVERIFY2(std::abs(*edgeOn.ringTilt) < 0.15, qPrintable(QString::number(*edgeOn.ringTilt)));
    // Three degrees on the other side: the sign has to change with the face that is seen, not just
    // the size.
    QVERIFY(*figures(Body::Saturn, jdOf("2025-07-01T00:00Z"), std::nullopt).ringTilt < -3);
    // Edge on, the rings add no light.
    const Figures open = figures(Body::Saturn, jdOf("2031-05-05T12:00Z"), std::nullopt);
    // A larger magnitude is a fainter one. With the rings about 26 degrees open in 2031 Saturn has
    // to be at least half a magnitude brighter.
    QVERIFY(edgeOn.magnitude > open.magnitude + 0.5);
}

// Meeus' worked examples 43.a and 45.a, 1992 December 16 at 0h TD; the other planets have none.
void tst_Ephemeris::polesOfJupiterAndSaturn_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("angle");
    // The angles are kept as text with two decimals, which sets the precision of the comparison
    // and leaves room for "none".
    QTest::newRow("Jupiter: P 24.80") << "Jupiter"
                                      << "24.80";
    QTest::newRow("Saturn's rings: P 6.741") << "Saturn"
                                             << "6.74";
    QTest::newRow("Mars: none") << "Mars"
                                << "none";
}

void tst_Ephemeris::polesOfJupiterAndSaturn()
{
    QFETCH(QString, body);
    // Delta T was about 59 s at the end of 1992, so a minute before midnight UT is very nearly 0h
    // of the 16th in dynamical time, the moment of both examples.
    const auto pole
        = figures(*bodyNamed(body.toStdString()), jdOf("1992-12-15T23:59Z"), std::nullopt)
              .poleAngle;
    // Wrapped so that an angle given as just under 360 would read as a small negative one. Planets
    // without a pole angle give "none" instead of a zero, which would be a direction.
    QTEST(pole ? QString::number(wrap180(*pole), 'f', 2) : QString("none"), "angle");
}

// Meeus' apparent polar diameter over the equatorial, sqrt(1 - k cos^2 B) with k = 1 - (73.82 /
// 82.73)^2: the whole flattening edge on, less of it as the rings open.
void tst_Ephemeris::saturnFlatteningFollowsTheTilt_data()
{
    QTest::addColumn<QString>("utc");
    QTest::addColumn<QString>("ratio");
    QTest::newRow("edge on, B 0") << "2025-03-23T12:00Z"
                                  << "0.892";
    // Here k is 1 - 0.8923^2 = 0.2038 and cos^2 B is 0.8087, so the ratio is sqrt(1 - 0.1648) =
    // 0.914. With B at 0 it is sqrt(0.7962) = 0.892.
    QTest::newRow("wide open, B -25.94") << "2031-05-05T12:00Z"
                                         << "0.914";
}

void tst_Ephemeris::saturnFlatteningFollowsTheTilt()
{
    QFETCH(QString, utc);
    const Figures f = figures(Body::Saturn, jdOf(qPrintable(utc)), std::nullopt);
    // The quotient is free of the distance, so the two dates can be compared although the disc
    // differs in size between them.
    QTEST(QString::number(f.polarDiameter / f.equatorialDiameter, 'f', 3), "ratio");
}

void tst_Ephemeris::fixedPositions_data()
{
    QTest::addColumn<double>("declination");
    QTest::addColumn<int>("kind");
    // At latitude 52.52 a star north of 90 - 52.52 = 37.48 degrees stays up and one south of
    // -37.48 stays down, give or take the refraction. The three declinations lie well inside their
    // zones.
    QTest::newRow("near the pole") << 80.0 << int(Passage::Kind::Circumpolar);
    QTest::newRow("on the equator") << 0.0 << int(Passage::Kind::RisesAndSets);
    QTest::newRow("far south") << -60.0 << int(Passage::Kind::NeverRises);
}

void tst_Ephemeris::fixedPositions()
{
    QFETCH(double, declination);
    QFETCH(int, kind);
    const Place berlin { 52.52, 13.40, 34 };
    const double jd = jdOf("2027-02-19T21:00Z");
    // In degrees for the equinox of J2000, which is what passageOf takes; horizontalOf further
    // down is given the position carried to the date.
    const Equatorial j2000 { 83.8, declination };
    const Passage p = passageOf(j2000, jd, berlin);
    QCOMPARE(int(p.kind), kind);
    // A fixed position comes to the meridian every 23 h 56 min, so its next transit is less than a
    // day away.
    QVERIFY(p.transit > jd && p.transit < jd + 1);
    // The altitudes to expect at the transit are about 90 - 27.48 = 62.52 for the northern star,
    // 37.48 for the one on the equator and -22.52 for the southern one, which has a transit though
    // it stays below the horizon.
    const Equatorial ofDate = precessed(j2000, p.transit);
    // South of the zenith, or north of it between the zenith and the pole.
    near("transit altitude", p.transitAltitude, 90 - std::abs(berlin.latitude - ofDate.declination),
         0.02);
    // The transit and the general conversion are separate routes to the same altitude, and they
    // have to agree there.
    const Horizontal atTransit = horizontalOf(ofDate, p.transit, berlin);
    near("altitude", atTransit.altitude, p.transitAltitude, 0.01);
    // A star that passes between the zenith and the pole stands due north, where the azimuth may
    // read 359.99 as well as 0.01; wrapping and taking the size makes both 0.01. The others stand
    // due south at 180.
    near("azimuth", std::abs(wrap180(atTransit.azimuth)), declination > berlin.latitude ? 0 : 180,
         0.05);
    if (p.kind == Passage::Kind::RisesAndSets) {
        // On the equator: up for half a sidereal day less the refraction's minutes, the transit
        // halfway.
        double up = *p.set - *p.rise;
        // Both times are the next after the start, so a star already up sets before it rises and
        // the difference is negative. A day added brings it round to about the time it spends
        // above the horizon.
        if (up < 0)
            up += 1;
        // The time up has to come within 3 minutes of 719 + 9.4 = 728.4.
        QVERIFY(std::abs(up * 1440 - (719 + 2 * 4.7)) < 3);
        // The altitude is geometric. At the rising the star is still below the true horizon, by
        // the 34' or 0.57 of a degree that refraction lifts it, so it must lie between -1 and 0.
        QVERIFY(horizontalOf(ofDate, *p.rise, berlin).altitude < 0);
        QVERIFY(horizontalOf(ofDate, *p.rise, berlin).altitude > -1);
    }
    // The Sun's altitude through the same route as a fixed position: the table's -39.94.
    near("Sun's altitude", sunAltitude(jd, berlin), -39.94, 0.1);
}

void tst_Ephemeris::precessionOverACentury()
{
    // The annual rates m = 3.075 s and n = 20.04" over a century at the equinox.
    const Equatorial p = precessed({ 0, 0 }, 2'451'545.0 + 36'525);
    // 2'451'545.0 is the epoch J2000 and 36'525 days are a Julian century. At the equinox m gives
    // 3.075 * 100 = 307.5 s of time, and with 240 s to a degree that is 1.281.
    near("right ascension", p.rightAscension, 1.281, 0.005);
    // The declination moves by n alone at this point: 20.04 * 100 = 2004 arc-seconds, or 0.557 of
    // a degree.
    near("declination", p.declination, 0.557, 0.005);
}

QTEST_GUILESS_MAIN(tst_Ephemeris)
#include "tst_ephemeris.moc"
