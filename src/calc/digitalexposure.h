// Exposure advice for a digital camera: the sky's and an object's electrons per pixel from a
// surface brightness through the optic, the filter and the sensor; the shortest sub that swamps
// the read noise; how full the well gets; the total time for a signal-to-noise ratio; the Moon's
// light on the sky; the planets' rotation limit. Plain numbers in, plain numbers out, in doubles.
// No Qt.
//
// Units: millimetres for the optic, micrometres for pixels, nanometres for a passband, electrons
// per (binned) pixel per second for rates, seconds for times, mag/arcsec^2 for brightness,
// degrees for angles, arc-seconds for a planet's radius.
#pragma once

#include <optional>
#include <vector>

namespace skyframe::digitalexposure {

struct Optic {
    double aperture = 0; // mm
    double focalLength = 0; // mm, the system's
    double obstruction = 0; // the central obstruction's diameter ratio, 0 for a refractor
};

struct Filter {
    double passband = 300; // nm, a top-hat filter
    double transmission = 1; // its peak, 0-1
};

struct Sensor {
    double pixelWidth = 0; // µm
    double pixelHeight = 0; // µm
    double quantumEfficiency = 1; // 0-1
    double fullWell = 0; // electrons
    double darkCurrent = 0; // electrons per pixel per second
    bool colour = false; // a Bayer sensor: each pixel sees a third of the band
};

// Electrons per binned pixel per second from a surface of the given brightness (the sky, or an
// object's mean surface brightness): the V band's zero point of 1.0e7 photons/s/m^2/Å/arcsec^2
// through the aperture (less its obstruction), the filter and the quantum efficiency. Zero when
// the optic or the pixel has no size, or the filter or the sensor passes nothing.
double electronsPerSecond(double brightness, const Optic &optic, const Filter &filter,
                          const Sensor &sensor, int binning);

// The factor of the read noise's share: C = 1 / ((1 + p)^2 - 1) for an accepted increase p of the
// total noise (0.05 for 5 %): 9.756 at 5 %. Zero for an increase of zero or less, which no sub
// length meets.
double swampFactor(double increase);

// The shortest sub whose read noise adds no more than the accepted increase to the noise of the
// sky and the dark current: t = C RN^2 / (sky + dark). The rates and the read noise of one pixel,
// native or binned alike: software binning adds b^2 pixels' sky and b^2 pixels' read-noise
// variance, so the length does not change with it. Empty when sky and dark are both zero, or for
// an increase of zero or less.
std::optional<double> shortestSub(double readNoise, double sky, double dark, double increase);

// What the read noise adds to the noise of a sub of the given length, as a fraction:
// sqrt(1 + RN^2 / ((sky + dark) t)) - 1. Empty for no length or no sky and dark.
std::optional<double> addedNoise(double readNoise, double sky, double dark, double subLength);

// The fraction of the full well the sky and the dark current fill in a sub of the given length;
// empty without a full well.
std::optional<double> wellFill(double sky, double dark, double subLength, double fullWell);

// The longest sub before the sky and the dark current fill the given fraction (0.8) of the well;
// empty without a full well or without sky and dark.
std::optional<double> longestSub(double sky, double dark, double fullWell, double fraction);

// The integration for a signal-to-noise ratio per binned pixel:
// SNR^2 (S + O + Dk + RN^2 / t) / O^2, every rate per binned pixel (the caller passes them so),
// RN^2 the binned read-noise variance. Empty without a ratio, an object's signal or a sub length.
std::optional<double> totalTime(double snr, double sky, double object, double dark,
                                double readNoiseVariance, double subLength);

// A read-noise table of a camera with a gain setting, sorted by gain.
struct GainNoise {
    double gain = 0;
    double readNoise = 0; // electrons
};

// The read noise at a gain: linear between neighbouring entries, but never across a step where
// the noise drops by more than a third between neighbours (the conversion-gain switch): there the
// lower gain's noise holds until the higher entry's gain. Below the first entry, the first; above
// the last, the last. Empty for an empty table.
//   {50:3.06 99:2.88 100:1.46}: gain 75 -> 2.97, gain 99.5 -> 2.88, gain 100 -> 1.46
std::optional<double> readNoiseAt(const std::vector<GainNoise> &table, double gain);

// The sky brightened by the Moon (Krisciunas & Schaefer 1991, V band, extinction 0.172 mag per
// air mass): the dark sky's brightness plus the Moon's scattered light at the object, given the
// Moon's phase angle, its separation from the object and both altitudes. The dark sky's own
// brightness when the Moon is below the horizon; an object below it is taken at the horizon.
//   dark 21.5, phase angle 60, separation 45, Moon at 40, object at 50 -> 19.52
double skyWithMoon(double darkSky, double moonPhaseAngle, double separation, double moonAltitude,
                   double objectAltitude);

// The longest capture before a planet's rotation moves a point at the disc's centre by the
// tolerance: t = tolerance / (omega R), omega from the sidereal rotation rate in degrees a day
// (IAU 2015: Mars 350.89198226, Jupiter System III 870.536, Saturn System III 810.7939024), R the
// equatorial radius and the tolerance in arc-seconds. Empty for a zero radius, rate or tolerance.
std::optional<double> rotationLimit(double equatorialRadius, double degreesPerDay,
                                    double tolerance);

// The IAU 2015 rotation rates above, degrees a day.
constexpr double marsRotation = 350.89198226;
constexpr double jupiterRotation = 870.536;
constexpr double saturnRotation = 810.7939024;

// The mean surface brightness of an object of the given magnitude spread over an ellipse of the
// given axes (arc-minutes): mag + 2.5 log10(area in arcsec^2). Empty without both axes.
std::optional<double> meanSurfaceBrightness(double magnitude, double major, double minor);

// Bortle's classes 1-9 as the sky's brightness they stand for: 21.9, 21.7, 21.5, 21.0, 20.5, 19.5,
// 18.0, 17.0, 16.0; a class outside 1-9 as the nearest of them.
double bortleBrightness(int bortleClass);

} // namespace skyframe::digitalexposure
