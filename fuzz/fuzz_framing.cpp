// The frame view's core on any inputs the window could hand it (numbers that parse, fit a double
// and are above zero, or none): every result it gives is finite, the panel counts stay in range,
// and what needs a missing input is left out.
#include "calc/framing.h"
#include "calc/shape.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace skyframe::framing;

// Aborting is what makes the fuzzer count the input as a failure and keep it.
[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void check(bool ok, const char *what)
{
    if (!ok)
        fail(what);
}

// An absent result passes; only a value that is present must be finite.
bool finite(const std::optional<double> &v)
{
    return !v || std::isfinite(*v);
}

bool finite(const std::optional<Size> &s)
{
    return !s || (std::isfinite(s->width) && std::isfinite(s->height));
}

// The next double of the input, zero once it runs out.
double take(const uint8_t *&data, size_t &size)
{
    double value = 0;
    // A short tail fills only the first bytes of the zeroed value. From 11 bytes, the first call
    // takes 8, the second 3, and later calls give zero.
    const size_t n = size < sizeof value ? size : sizeof value;
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

// Turns NaN, infinity, zero and negatives into a missing input. Since take() gives zero at the end
// of the data, short inputs exercise the missing fields.
std::optional<double> usable(double value)
{
    if (std::isfinite(value) && value > 0)
        return value;
    return std::nullopt;
}

} // namespace

// Reads up to 14 doubles in a fixed order, eight optional fields and then six settings; later
// bytes are ignored. Reordering the reads changes what a saved input means.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Inputs in;
    for (std::optional<double> *field :
         { &in.focalLength, &in.focalRatio, &in.aperture, &in.objectSize, &in.pixelsAcross,
           &in.pixelsDown, &in.pixelWidth, &in.pixelHeight })
        *field = usable(take(data, size));
    // The window's own boxes keep these in their ranges.
    const double seeing = std::fabs(take(data, size));
    // Folds any finite number into 0.5 up to 10: 12 leaves 2.5 and becomes 3.
    in.seeing = std::isfinite(seeing) ? 0.5 + std::fmod(seeing, 9.5) : 2;
    const double binning = std::fabs(take(data, size));
    // fmod comes before the cast because a huge double does not fit an int. The result is 1 to 4:
    // 6.7 leaves 2.7, cut to 2, giving 3.
    in.binning = std::isfinite(binning) ? 1 + int(std::fmod(binning, 4.0)) : 1;
    const double overlap = std::fabs(take(data, size));
    in.overlap = std::isfinite(overlap) ? std::fmod(overlap, 0.5) : 0.15;
    // The catalogue's shape and the camera angle box, in their ranges.
    const double ratio = std::fabs(take(data, size));
    // A ratio above 1 is inverted, so 4 becomes 0.25. Zero or a non-finite number leaves the field
    // as Inputs sets it up.
    if (std::isfinite(ratio) && ratio > 0)
        in.axisRatio = ratio <= 1 ? ratio : 1 / ratio;
    const double angle = std::fabs(take(data, size));
    in.positionAngle = std::isfinite(angle) ? std::fmod(angle, 360) : 0;
    const double camera = std::fabs(take(data, size));
    // Whole degrees, 0 to 359.
    in.cameraAngle = std::isfinite(camera) ? std::floor(std::fmod(camera, 360)) : 90;

    const Report r = frame(in);
    check(finite(r.filmField) && finite(r.sensor) && finite(r.sensorField) && finite(r.disc)
              && finite(r.discPixels) && finite(r.shortSideFill) && finite(r.airy)
              && finite(r.airyPixels) && finite(r.dawes) && finite(r.dawesPixels),
          "an infinite result");
    if (r.mosaic) {
        check(r.mosaic->columns >= 1 && r.mosaic->columns <= maxPanels && r.mosaic->rows >= 1
                  && r.mosaic->rows <= maxPanels,
              "a panel count out of range");
        check(r.disc && r.sensor, "a mosaic without its disc or sensor");
    }
    if (r.disc && r.sensor && in.objectSize) {
        // Without an axis ratio both axes are equal, a circle. A size of 10 with ratio 0.25 gives
        // axes of 10 and 2.5.
        const Ellipse shape { *in.objectSize, *in.objectSize * in.axisRatio.value_or(1),
                              in.positionAngle };
        // The range stops short of 180 because a rectangle turned by half a circle lies on itself.
        const BestAngle best = bestAngle(shape, *in.focalLength, *r.sensor, in.overlap);
        check(best.angle >= 0 && best.angle < 180 && best.cover.columns >= 1
                  && best.cover.rows >= 1,
              "a best angle out of range");
        // The cover and its panel centres must be computed from the same focal length, sensor,
        // overlap and angle to describe one mosaic.
        const Cover cover = coverAt(shape, *in.focalLength, *r.sensor, in.overlap, in.cameraAngle);
        const auto centres
            = panelCentres(cover, *in.focalLength, *r.sensor, in.overlap, in.cameraAngle);
        check(centres.size() <= std::size_t(maxListedPanels), "too many panel centres");
    }
    if (r.sampling)
        check(std::isfinite(r.sampling->judged) && in.focalLength && in.pixelWidth,
              "a sampling verdict without its inputs");
    // These checks run one way: a result demands its inputs, but inputs without a result pass.
    check(!r.disc || (in.focalLength && in.objectSize), "a disc without its inputs");
    check(!r.sensor || (in.pixelsAcross && in.pixelWidth), "a sensor without its inputs");
    if (in.focalLength) {
        // scaleBar may give no bar. The relative 1e-9 leaves room for rounding when the length
        // comes out at the full 10.
        if (const auto bar = scaleBar(*in.focalLength, 10))
            check(std::isfinite(bar->length) && bar->length <= 10 * (1 + 1e-9),
                  "a scale bar longer than asked");
    }
    return 0;
}
