// The frame view's geometry and advice.
#include "calc/framing.h"

#include "calc/shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skyframe::framing {

namespace {

constexpr double degreesPerRadian = 180 / std::numbers::pi;
// Dawes' rule: the resolving power of an aperture in mm, arc-seconds.
constexpr double dawesConstant = 116;
// A panel count that is a whole number up to rounding is that number, not one more.
constexpr double countTolerance = 1e-9;

// Micrometres times a count, over 1000, gives millimetres: 6000 pixels of 3.76 µm make 22.56 mm.
// All four inputs must be set, as they are read unchecked; frame tests them first.
Size sensorFrame(const Inputs &in)
{
    return { *in.pixelsAcross * *in.pixelWidth / 1000, *in.pixelsDown * *in.pixelHeight / 1000 };
}

// Needs both pixel sizes and the focal length, which frame makes sure of. A scale within the range
// leaves the verdict as Sampling starts it.
Sampling judge(const Inputs &in)
{
    const double across = imageScale(*in.pixelWidth, *in.focalLength);
    const double down = imageScale(*in.pixelHeight, *in.focalLength);
    Sampling s;
    s.scale = { across * in.binning, down * in.binning };
    // Pixels that are not square are judged by their coarser side.
    s.judged = std::max(s.scale.width, s.scale.height);
    // Good sampling lies between a third and a half of the seeing: 3 arc-seconds of seeing accept
    // 1.0 to 1.5 per pixel.
    s.lowest = in.seeing / 3;
    s.highest = in.seeing / 2;
    if (s.judged < s.lowest) {
        s.verdict = Verdict::OverSampled;
        const double unbinned = std::max(across, down);
        // Only coarser binning can help an oversampled image, so the search starts above the
        // present one and ends at the first fit. With 0.4 unbinned and a range of 1.0 to 1.5, 2
        // gives 0.8 and fails, 3 gives 1.2 and is taken. If none fits, no advice is set.
        for (int b = in.binning + 1; b <= maxBinning && !s.binningToUse; ++b) {
            if (unbinned * b >= s.lowest && unbinned * b <= s.highest) {
                s.binningToUse = b;
                s.scaleToUse = unbinned * b;
            }
        }
    } else if (s.judged > s.highest) {
        s.verdict = Verdict::UnderSampled;
    }
    return s;
}

bool finite(double value)
{
    return std::isfinite(value);
}

bool finite(Size s)
{
    return std::isfinite(s.width) && std::isfinite(s.height);
}

// Works on plain numbers and on sizes through the two overloads of finite; an empty value stays
// empty.
template<typename T> void keepFinite(std::optional<T> &value)
{
    if (value && !finite(*value))
        value.reset();
}

// Inputs near the ends of the double range can give results beyond it: those parts are left out,
// with what needs them, rather than drawn or told as infinite.
void dropInfinite(const Inputs &in, Report &r)
{
    keepFinite(r.sensor);
    keepFinite(r.filmField);
    keepFinite(r.sensorField);
    keepFinite(r.disc);
    keepFinite(r.discPixels);
    keepFinite(r.shortSideFill);
    keepFinite(r.objectExtent);
    keepFinite(r.airy);
    keepFinite(r.airyPixels);
    keepFinite(r.dawes);
    keepFinite(r.dawesPixels);
    // From here on, parts that lost what they were derived from go too, even if their own numbers
    // are finite.
    if (!r.sensor)
        r.sensorField.reset();
    // The fill, the extent and the mosaic describe one placement of the object on the sensor, so
    // they are dropped together.
    if (!r.disc || !r.sensor || !r.shortSideFill || !r.objectExtent) {
        r.shortSideFill.reset();
        r.objectExtent.reset();
        r.mosaic.reset();
    }
    if (r.mosaic && !finite(r.mosaic->extent))
        r.mosaic.reset();
    if (!r.disc)
        r.discPixels.reset();
    // The gaps stay in the order the user should fix them.
    if (!r.disc && in.focalLength && in.objectSize && *in.objectSize < 180)
        r.gaps.insert(std::upper_bound(r.gaps.begin(), r.gaps.end(), Gap::ImageTooLarge),
                      Gap::ImageTooLarge);
    if (r.sampling && !(finite(r.sampling->scale) && finite(r.sampling->judged)))
        r.sampling.reset();
    if (!r.sampling)
        r.dawesPixels.reset();
    // A missing Barlow factor counts as finite, so the Nyquist ratio is kept when no focal ratio
    // was given.
    if (r.planetary
        && !(finite(r.planetary->nyquistRatio) && finite(r.planetary->barlow.value_or(0))))
        r.planetary.reset();
}

} // namespace

// The limits are strict, unlike angleUnit's: a field of exactly 1 degree is told as 60 arc-minutes
// here and as 1 degree there.
AngleUnit fieldUnit(double widthDegrees)
{
    if (widthDegrees > 1)
        return AngleUnit::Degrees;
    return widthDegrees * 60 > 1 ? AngleUnit::ArcMinutes : AngleUnit::ArcSeconds;
}

AngleUnit angleUnit(double degrees)
{
    if (degrees >= 1)
        return AngleUnit::Degrees;
    return degrees * 60 >= 1 ? AngleUnit::ArcMinutes : AngleUnit::ArcSeconds;
}

double inUnit(double degrees, AngleUnit unit)
{
    switch (unit) {
    case AngleUnit::Degrees:
        return degrees;
    case AngleUnit::ArcMinutes:
        return degrees * 60;
    case AngleUnit::ArcSeconds:
        break;
    }
    return degrees * 3600;
}

// The frame and the focal length share a unit, and the angles come out in degrees: 36 mm at 50 mm
// covers 39.6 degrees.
Size fieldOfView(Size frame, double focalLength)
{
    return { 2 * std::atan(frame.width / 2 / focalLength) * degreesPerRadian,
             2 * std::atan(frame.height / 2 / focalLength) * degreesPerRadian };
}

// The inverse of fieldOfView for one side: 1 degree at 1000 mm is 17.45 mm. The angle must stay
// below 180 degrees, where the tangent has no finite value; frame checks that.
double imageSize(double angleDegrees, double focalLength)
{
    // The focal length last: at the end of the double range 2F alone would overflow.
    return 2 * std::tan(angleDegrees / degreesPerRadian / 2) * focalLength;
}

int panelsAlong(double disc, double side, double overlap)
{
    if (disc <= side)
        return 1;
    const double step = side * (1 - overlap);
    // n panels cover overlap * side + n * step, solved here for n. A disc of 50 on a side of 20
    // with 0.2 overlap has a step of 16 and (50 - 4) / 16 = 2.875, so 3 panels, which cover 52.
    const double count = std::ceil((disc - overlap * side) / step - countTolerance);
    // Compared as a double before the conversion, since a huge, infinite or NaN count does not fit
    // an int; all of these end at maxPanels.
    return count < maxPanels ? int(count) : maxPanels;
}

double imageScale(double pixel, double focalLength)
{
    return 206.265 * pixel / focalLength;
}

bool Report::lacks(Gap gap) const
{
    return std::find(gaps.begin(), gaps.end(), gap) != gaps.end();
}

Report frame(const Inputs &in)
{
    Report r;
    r.film = { filmWidth, filmHeight };
    const bool focal = in.focalLength.has_value();
    // From 180 degrees up an object has no image on a flat frame, so it is treated as absent and
    // gets its own gap.
    const bool object = in.objectSize && *in.objectSize < 180;
    const bool pixels = in.pixelWidth && in.pixelHeight;
    const bool camera = in.pixelsAcross && in.pixelsDown;
    // The gaps must be pushed in ascending order of Gap: dropInfinite later places one more by
    // binary search, which relies on it.
    if (!focal)
        r.gaps.push_back(Gap::FocalLength);
    if (!in.objectSize)
        r.gaps.push_back(Gap::ObjectSize);
    else if (!object)
        r.gaps.push_back(Gap::ObjectTooLarge);
    if (!pixels)
        r.gaps.push_back(Gap::PixelSize);
    if (!camera)
        r.gaps.push_back(Gap::Camera);
    if (!in.focalRatio)
        r.gaps.push_back(Gap::FocalRatio);
    if (!in.aperture)
        r.gaps.push_back(Gap::Aperture);

    if (pixels && camera)
        r.sensor = sensorFrame(in);
    if (focal) {
        r.filmField = fieldOfView(r.film, *in.focalLength);
        if (r.sensor)
            r.sensorField = fieldOfView(*r.sensor, *in.focalLength);
        if (object)
            r.disc = imageSize(*in.objectSize, *in.focalLength);
    }
    if (r.disc && pixels) {
        // The pixel in mm first: a disc near the end of the double range stays within it.
        const double across = *in.pixelWidth * in.binning / 1000;
        const double down = *in.pixelHeight * in.binning / 1000;
        r.discPixels = Size { *r.disc / across, *r.disc / down };
    }
    if (r.disc && r.sensor) {
        const Size s = *r.sensor;
        r.shortSideFill = *r.disc / std::min(s.width, s.height);
        const double major = *in.objectSize;
        // Without an axis ratio the object is taken as a circle.
        const Ellipse shape { major, major * in.axisRatio.value_or(1), in.positionAngle };
        const Cover cover = coverAt(shape, *in.focalLength, s, in.overlap, in.cameraAngle);
        r.objectExtent = cover.extent;
        if (cover.columns > 1 || cover.rows > 1) {
            Mosaic m;
            m.columns = cover.columns;
            m.rows = cover.rows;
            m.step = { s.width * (1 - in.overlap), s.height * (1 - in.overlap) };
            // The first panel counts in full and each further one adds a step: 3 columns of 36 mm
            // at 0.2 overlap reach 36 + 2 * 28.8 = 93.6 mm.
            m.extent = { s.width + (m.columns - 1) * m.step.width,
                         s.height + (m.rows - 1) * m.step.height };
            r.mosaic = m;
        }
    }
    if (in.focalRatio)
        r.airy = 2.44 * wavelength * *in.focalRatio;
    if (pixels) {
        // A binned pixel is the sampling element.
        const double pixel = std::max(*in.pixelWidth, *in.pixelHeight) * in.binning;
        Planetary p;
        // The focal ratio at which wavelength times ratio spans two pixels. The Barlow factor is
        // what takes the present ratio there: 15 wanted at f/10 needs 1.5.
        p.nyquistRatio = 2 * pixel / wavelength;
        if (in.focalRatio)
            p.barlow = p.nyquistRatio / *in.focalRatio;
        r.planetary = p;
        if (r.airy)
            r.airyPixels = *r.airy / pixel;
        if (focal)
            r.sampling = judge(in);
    }
    if (in.aperture) {
        r.dawes = dawesConstant / *in.aperture;
        // Uses the judged scale, so the sampling must be worked out before this step.
        if (r.sampling)
            r.dawesPixels = *r.dawes / r.sampling->judged;
    }
    // Runs last, because it removes parts by what they depend on and may add a gap.
    dropInfinite(in, r);
    return r;
}

std::optional<ScaleBar> scaleBar(double focalLength, double longest)
{
    if (!(focalLength > 0) || !(longest > 0))
        return std::nullopt;
    // The angle that the longest allowed bar spans; the label is the largest round value within
    // it.
    const double widest = 2 * std::atan(longest / 2 / focalLength) * degreesPerRadian;
    ScaleBar bar;
    bar.unit = angleUnit(widest);
    const double most = inUnit(widest, bar.unit);
    const double power = std::pow(10, std::floor(std::log10(most)));
    // Tried from the largest down, so the first that fits is the longest bar. For 10 mm at 1000 mm
    // the limit is 34.4 arc-minutes and the power 10: 50 is too long, 20 fits, and the bar is 5.82
    // mm.
    for (double step : { 5.0, 2.0, 1.0 }) {
        if (step * power <= most) {
            bar.value = step * power;
            break;
        }
    }
    // inUnit(1, unit) is the number of units in a degree, so the division turns the label back
    // into degrees.
    bar.length = imageSize(bar.value / inUnit(1, bar.unit), focalLength);
    // At focal lengths near the end of the double range the angles are too small to measure.
    if (!(bar.length > 0 && bar.length <= longest * (1 + 1e-9)))
        return std::nullopt;
    return bar;
}

} // namespace skyframe::framing
