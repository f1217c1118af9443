// The object's shape at a camera angle: extents, panels, the best angle and the panel centres.
#include "calc/shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skyframe::framing {

namespace {

// Lays a grid of sensor-sized panels over an ellipse seen at a camera angle, and converts between
// sky positions and the tangent plane. coverAt takes the axis directions from sensorAxes, measures
// the ellipse along both with extentAlong and derives the panel counts; bestAngle repeats this
// over whole degrees and keeps the best result. panelCentres reads just the counts from a Cover,
// so it needs the same sensor, overlap and camera angle that produced them. Directions and sky
// positions are in degrees, turned to radians inside the functions, and no state is kept between
// calls.
constexpr double radiansPerDegree = std::numbers::pi / 180;
// Spare room that differs only by rounding is the same: a circle's best angle is the first.
constexpr double spareTolerance = 1e-9;

// The first panel counts in full and each further one adds only what lies beyond the overlap: 3
// panels of 20 mm at overlap 0.25 cover 20 + 2 * 15 = 50 mm.
double cover(int panels, double side, double overlap)
{
    return side + (panels - 1) * side * (1 - overlap);
}

} // namespace

double extentAlong(const Ellipse &e, double direction)
{
    const double phi = (direction - e.positionAngle) * radiansPerDegree;
    // Axes 3 and 1 give 3 at phi 0 and 1 at phi 90. The sign of phi and half turns make no
    // difference, so directions need no normalising.
    return 2 * std::hypot(e.major / 2 * std::cos(phi), e.minor / 2 * std::sin(phi));
}

SensorAxes sensorAxes(Size sensor, double cameraAngle)
{
    // On an upright sensor the height is the long side and must get the camera angle, so the width
    // starts 90 degrees back: 15 x 24 at angle 30 gives width -60 and height 30. A square sensor
    // counts as lying.
    const double width = sensor.width >= sensor.height ? cameraAngle : cameraAngle - 90;
    return { width, width + 90 };
}

Cover coverAt(const Ellipse &e, double focalLength, Size sensor, double overlap, double cameraAngle)
{
    const SensorAxes axes = sensorAxes(sensor, cameraAngle);
    Cover c;
    c.extent = { imageSize(extentAlong(e, axes.width), focalLength),
                 imageSize(extentAlong(e, axes.height), focalLength) };
    c.columns = panelsAlong(c.extent.width, sensor.width, overlap);
    c.rows = panelsAlong(c.extent.height, sensor.height, overlap);
    // The tighter axis decides: 50 x 30 mm of panels over an extent of 40 x 20 mm gives min(1.25,
    // 1.5) = 1.25.
    c.spare = std::min(cover(c.columns, sensor.width, overlap) / c.extent.width,
                       cover(c.rows, sensor.height, overlap) / c.extent.height);
    return c;
}

BestAngle bestAngle(const Ellipse &e, double focalLength, Size sensor, double overlap)
{
    BestAngle best { 0, coverAt(e, focalLength, sensor, overlap, 0) };
    // Multiplied as double, since the product of two large counts could overflow an int.
    const auto panels = [](const Cover &c) { return double(c.columns) * c.rows; };
    // Angle 0 is already the first candidate, and 180 would repeat it because an ellipse looks the
    // same after a half turn.
    for (int angle = 1; angle < 180; ++angle) {
        const Cover c = coverAt(e, focalLength, sensor, overlap, angle);
        // Fewer panels win even with less spare room. At equal counts the gain must exceed the
        // tolerance, so the smaller angle, tried first, keeps a tie.
        if (panels(c) < panels(best.cover)
            || (panels(c) == panels(best.cover) && c.spare > best.cover.spare + spareTolerance))
            best = { angle, c };
    }
    return best;
}

std::vector<Offset> panelCentres(const Cover &c, double focalLength, Size sensor, double overlap,
                                 double cameraAngle)
{
    const SensorAxes axes = sensorAxes(sensor, cameraAngle);
    const double w = axes.width * radiansPerDegree;
    const double h = axes.height * radiansPerDegree;
    std::vector<Offset> centres;
    // Tested before the reserve and in double, so huge counts neither overflow nor allocate.
    // Exactly maxListedPanels panels are still listed; an empty result means too many, not that
    // nothing is covered.
    if (double(c.columns) * c.rows > maxListedPanels)
        return centres;
    centres.reserve(std::size_t(c.columns) * std::size_t(c.rows));
    for (int row = 0; row < c.rows; ++row) {
        for (int column = 0; column < c.columns; ++column) {
            // In the focal plane, mm along the sensor's axes, then north and east.
            const double x = (column - (c.columns - 1) / 2.0) * sensor.width * (1 - overlap);
            // Subtracting half the last index centres the grid on the object: 3 rows lie at -1, 0
            // and 1 steps, 2 rows at -0.5 and 0.5.
            const double y = (row - (c.rows - 1) / 2.0) * sensor.height * (1 - overlap);
            // Directions run from north through east, so the cosine gives the north part and the
            // sine the east part.
            const double north = x * std::cos(w) + y * std::cos(h);
            const double east = x * std::sin(w) + y * std::sin(h);
            // A point d mm off the axis lies atan(d / F) away on the sky.
            const double off = std::hypot(north, east);
            // One factor for both parts turns mm into arc-minutes and keeps the direction. The
            // middle panel of an odd grid has off = 0, which would otherwise be 0 / 0.
            const double scale
                = off > 0 ? std::atan(off / focalLength) / radiansPerDegree * 60 / off : 0;
            centres.push_back({ north * scale, east * scale });
        }
    }
    return centres;
}

std::optional<Offset> gnomonic(SkyPosition centre, SkyPosition point)
{
    const double a0 = centre.rightAscension * radiansPerDegree;
    const double d0 = centre.declination * radiansPerDegree;
    const double a = point.rightAscension * radiansPerDegree;
    const double d = point.declination * radiansPerDegree;
    const double cosDistance
        = std::sin(d0) * std::sin(d) + std::cos(d0) * std::cos(d) * std::cos(a - a0);
    // Near 90 degrees the divisions below blow up, and beyond it a point would project mirrored
    // through the centre. The negated test also turns away NaN.
    if (!(cosDistance > 1e-9))
        return std::nullopt;
    return Offset { (std::cos(d0) * std::sin(d) - std::sin(d0) * std::cos(d) * std::cos(a - a0))
                        / cosDistance,
                    std::cos(d) * std::sin(a - a0) / cosDistance };
}

SkyPosition fromTangent(SkyPosition centre, Offset tangent)
{
    const double a0 = centre.rightAscension * radiansPerDegree;
    const double d0 = centre.declination * radiansPerDegree;
    const double rho = std::hypot(tangent.east, tangent.north);
    // The centre itself has no direction, and the division by rho below would fail.
    if (rho == 0)
        return centre;
    // rho is the tangent of the distance from the centre, so c is that distance as an angle.
    const double c = std::atan(rho);
    const double declination
        = std::asin(std::cos(c) * std::sin(d0) + tangent.north * std::sin(c) * std::cos(d0) / rho);
    // atan2 keeps the quadrant, so a point across the pole gets a right ascension on the far side.
    const double ra = a0
        + std::atan2(tangent.east * std::sin(c),
                     rho * std::cos(d0) * std::cos(c) - tangent.north * std::sin(d0) * std::sin(c));
    // fmod keeps the sign of its argument, so a full turn is added first: -10 becomes 350, and 370
    // becomes 10.
    const double degrees = std::fmod(ra / radiansPerDegree + 360, 360);
    return { degrees, declination / radiansPerDegree };
}

bool quadContains(const std::array<Offset, 4> &corners, Offset point)
{
    int positive = 0;
    int negative = 0;
    for (int i = 0; i < 4; ++i) {
        const Offset &p = corners[std::size_t(i)];
        // The modulo closes the outline from the last corner back to the first.
        const Offset &q = corners[std::size_t(i + 1) % 4];
        // The sign tells on which side of the edge p-q the point lies. Inside a convex outline it
        // is the same for all four edges, whichever way round they run.
        const double cross = (q.east - p.east) * (point.north - p.north)
            - (q.north - p.north) * (point.east - p.east);
        // Zero counts for neither side, so a point on an edge or corner is held.
        positive += cross > 0;
        negative += cross < 0;
    }
    return positive == 0 || negative == 0;
}

} // namespace skyframe::framing
