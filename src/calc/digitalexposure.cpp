// Exposure advice for a digital camera: the conversions and the limits of its figures.
#include "calc/digitalexposure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skyframe::digitalexposure {

namespace {

// Photons per second per square metre per ångström per square arc-second at V = 0.
constexpr double zeroPoint = 1.0e7;
// Arc-seconds in a radian divided by 1000, so that a pixel in micrometres over a focal length in
// millimetres gives arc-seconds directly.
constexpr double arcsecondsPerRadianOver1000 = 206.265;
// Extinction of the V band per air mass, as Krisciunas & Schaefer take it.
constexpr double extinction = 0.172;

// False for zero, negative, infinite and NaN values alike, so one call guards both a divisor and a
// logarithm's argument.
bool positive(double value)
{
    return std::isfinite(value) && value > 0;
}

// The sky's and the dark current's rate, when there is one to swamp the read noise with.
std::optional<double> background(double sky, double dark)
{
    const double rate = sky + dark;
    // Each part is tested as well as the sum: a sky of 5 with a dark current of -1 sums to 4 but
    // is still refused.
    return positive(rate) && sky >= 0 && dark >= 0 ? std::optional(rate) : std::nullopt;
}

// Krisciunas & Schaefer's air mass at a zenith distance in degrees.
double airMass(double zenithDistance)
{
    const double s = std::sin(zenithDistance * std::numbers::pi / 180);
    // The factor 0.96 keeps the root's argument at 0.04 or more: the air mass runs from 1 at the
    // zenith to 5 at the horizon. Past 90 degrees the sine falls again and so would the result, so
    // callers keep within 90.
    return 1 / std::sqrt(1 - 0.96 * s * s);
}

// Magnitudes are logarithmic and cannot be summed; light from two sources is added in this linear
// unit. A sky of 21.5 gives about 85.6.
double nanolamberts(double brightness)
{
    return 34.08 * std::exp(20.7233 - 0.92104 * brightness);
}

// The exact inverse of nanolamberts; the argument must be above zero for the logarithm.
double fromNanolamberts(double nL)
{
    return (20.7233 - std::log(nL / 34.08)) / 0.92104;
}

} // namespace

double electronsPerSecond(double brightness, const Optic &optic, const Filter &filter,
                          const Sensor &sensor, int binning)
{
    // An obstruction ratio of 1 or more would leave no open area or a negative one. Its sign does
    // not matter, as it is squared below.
    if (!positive(optic.aperture) || !positive(optic.focalLength) || !positive(sensor.pixelWidth)
        || !positive(sensor.pixelHeight) || binning < 1 || !std::isfinite(brightness)
        || !positive(filter.passband) || !positive(filter.transmission)
        || !positive(sensor.quantumEfficiency) || !std::isfinite(optic.obstruction)
        || std::abs(optic.obstruction) >= 1)
        return 0;
    const double area = std::numbers::pi / 4 * std::pow(optic.aperture / 1000, 2)
        * (1 - optic.obstruction * optic.obstruction);
    // Binning enters the scale, which is used once for each side of the pixel, so the area grows
    // with its square: 2x2 binning collects four times the light.
    const double scale = arcsecondsPerRadianOver1000 * binning / optic.focalLength;
    const double pixelArea = scale * sensor.pixelWidth * scale * sensor.pixelHeight;
    // Nanometres to ångströms, the zero point's unit: 300 nm is 3000 Å, or 1000 Å for a colour
    // sensor.
    const double band = 10 * filter.passband * (sensor.colour ? 1.0 / 3 : 1.0);
    // Brightness 21 through an unobstructed 200 mm aperture at 1000 mm, with 3.76 µm pixels, no
    // binning and the default filter and efficiency, gives about 2.26 electrons per second.
    const double rate = zeroPoint * std::pow(10, -0.4 * brightness) * band * filter.transmission
        * area * pixelArea * sensor.quantumEfficiency;
    return std::isfinite(rate) ? rate : 0;
}

double swampFactor(double increase)
{
    if (!positive(increase))
        return 0;
    return 1 / ((1 + increase) * (1 + increase) - 1);
}

std::optional<double> shortestSub(double readNoise, double sky, double dark, double increase)
{
    const auto rate = background(sky, dark);
    if (!rate || !positive(increase) || !std::isfinite(readNoise))
        return std::nullopt;
    // A read noise of 1.5 against a rate of 1 at 5 % gives 9.756 * 2.25 = 21.95 s; addedNoise for
    // that length returns 0.05 again.
    return swampFactor(increase) * readNoise * readNoise / *rate;
}

std::optional<double> addedNoise(double readNoise, double sky, double dark, double subLength)
{
    const auto rate = background(sky, dark);
    if (!rate || !positive(subLength) || !std::isfinite(readNoise))
        return std::nullopt;
    return std::sqrt(1 + readNoise * readNoise / (*rate * subLength)) - 1;
}

std::optional<double> wellFill(double sky, double dark, double subLength, double fullWell)
{
    // Does not go through background: no light or a length of zero is a valid question here, and
    // its answer is an empty well.
    if (!positive(fullWell) || !std::isfinite(subLength) || subLength < 0 || !std::isfinite(sky)
        || !std::isfinite(dark))
        return std::nullopt;
    return (sky + dark) * subLength / fullWell;
}

std::optional<double> longestSub(double sky, double dark, double fullWell, double fraction)
{
    const auto rate = background(sky, dark);
    if (!rate || !positive(fullWell) || !positive(fraction))
        return std::nullopt;
    // This is wellFill solved for the length: 0.8 of a 50000 electron well at 10 electrons per
    // second lasts 4000 s.
    return fraction * fullWell / *rate;
}

std::optional<double> totalTime(double snr, double sky, double object, double dark,
                                double readNoiseVariance, double subLength)
{
    if (!positive(snr) || !positive(object) || !positive(subLength) || !std::isfinite(sky)
        || !std::isfinite(dark) || !std::isfinite(readNoiseVariance))
        return std::nullopt;
    // Dividing the variance by the sub length turns it into a rate like the others. For a ratio of
    // 10, sky 4, object 1, no dark current and a variance of 300 in 60 s subs: 100 * (4 + 1 + 5) /
    // 1 = 1000 s.
    const double time
        = snr * snr * (sky + object + dark + readNoiseVariance / subLength) / (object * object);
    // A very faint object's square can underflow to zero; the infinite time that follows is
    // returned as empty.
    return std::isfinite(time) ? std::optional(time) : std::nullopt;
}

std::optional<double> readNoiseAt(const std::vector<GainNoise> &table, double gain)
{
    if (table.empty())
        return std::nullopt;
    // Written as a negation so that a NaN gain also ends here. Past this point the gain lies above
    // the first entry, so the search below cannot stop at it and the entry before its result
    // exists.
    if (!(gain > table.front().gain))
        return table.front().readNoise;
    const auto above = std::find_if(table.begin(), table.end(),
                                    [gain](const GainNoise &entry) { return entry.gain >= gain; });
    if (above == table.end())
        return table.back().readNoise;
    // An exact match must come before the switch test, or gain 100 in the header's table would get
    // the 2.88 of the entry below.
    if (above->gain == gain)
        return above->readNoise;
    const GainNoise &below = *(above - 1);
    // The conversion-gain switch: the low gain's noise holds right up to the switch's gain.
    if (below.readNoise - above->readNoise > below.readNoise / 3)
        return below.readNoise;
    // The gain lies strictly between the two entries here, so the divisor is above zero. Gain 75
    // between 50 and 99 has a share of 0.51, and 3.06 - 0.51 * 0.18 = 2.97.
    const double share = (gain - below.gain) / (above->gain - below.gain);
    return below.readNoise + share * (above->readNoise - below.readNoise);
}

double skyWithMoon(double darkSky, double moonPhaseAngle, double separation, double moonAltitude,
                   double objectAltitude)
{
    // The negation also sends a NaN altitude to the dark sky.
    if (!(moonAltitude > 0))
        return darkSky;
    const double alpha = std::abs(moonPhaseAngle);
    const double moonLight
        = std::pow(10, -0.4 * (3.84 + 0.026 * alpha + 4e-9 * std::pow(alpha, 4)));
    const double rho = separation * std::numbers::pi / 180;
    const double scattering = std::pow(10, 5.36) * (1.06 + std::cos(rho) * std::cos(rho))
        + std::pow(10, 6.15 - separation / 40);
    // An object at or below the horizon is taken at the horizon, where the air mass ends.
    const double objectZenith = 90 - std::max(objectAltitude, 0.0);
    // The moonlight is dimmed on its way down by the Moon's air mass, then scattered in proportion
    // to what the object's air mass takes out of a beam. The header's example gives about 444
    // nanolamberts on top of the dark sky's 86.
    const double moonNanolamberts = scattering * moonLight
        * std::pow(10, -0.4 * extinction * airMass(90 - moonAltitude))
        * (1 - std::pow(10, -0.4 * extinction * airMass(objectZenith)));
    const double sky = fromNanolamberts(nanolamberts(darkSky) + moonNanolamberts);
    return std::isfinite(sky) ? sky : darkSky;
}

std::optional<double> rotationLimit(double equatorialRadius, double degreesPerDay, double tolerance)
{
    if (!positive(equatorialRadius) || !positive(degreesPerDay) || !positive(tolerance))
        return std::nullopt;
    // Degrees a day to radians a second. Jupiter with a radius of 22 arc-seconds moves about
    // 0.0039 arc-seconds a second at the centre, so a tolerance of 0.5 allows about 129 s.
    const double radiansPerSecond = degreesPerDay * std::numbers::pi / 180 / 86400;
    return tolerance / (radiansPerSecond * equatorialRadius);
}

std::optional<double> meanSurfaceBrightness(double magnitude, double major, double minor)
{
    if (!std::isfinite(magnitude) || !positive(major) || !positive(minor))
        return std::nullopt;
    // The axes are full diameters, hence pi / 4. Magnitude 10 over 10 by 10 arc-minutes is 282743
    // square arc-seconds, which gives 23.63.
    const double area = std::numbers::pi / 4 * (major * 60) * (minor * 60);
    return magnitude + 2.5 * std::log10(area);
}

double bortleBrightness(int bortleClass)
{
    static constexpr double brightness[] = { 21.9, 21.7, 21.5, 21.0, 20.5, 19.5, 18.0, 17.0, 16.0 };
    // Clamping before the subtraction keeps the index within 0 to 8: class 0 reads the first
    // entry, class 12 the last.
    return brightness[std::clamp(bortleClass, 1, 9) - 1];
}

} // namespace skyframe::digitalexposure
