// A deep-sky object's real shape against the camera: the ellipse's extent along the sensor's axes
// at a camera angle, the panels that cover it, the camera angle that needs the fewest, and where
// each panel points. Angles on the sky run from north through east. No Qt.
#pragma once

#include "calc/framing.h"

#include <array>
#include <optional>
#include <vector>

namespace skyframe::framing {

// The object on the sky: full axes in degrees, the major axis' position angle in degrees.
struct Ellipse {
    double major = 0;
    double minor = 0;
    double positionAngle = 0;
    bool operator==(const Ellipse &) const = default;
};

// The ellipse's full extent, degrees, along a direction at `direction` degrees:
// 2 sqrt((a cos phi)^2 + (b sin phi)^2), phi the angle from the major axis.
double extentAlong(const Ellipse &ellipse, double direction);

// The sensor's axes on the sky: the camera angle is the direction of its long side.
struct SensorAxes {
    double width; // direction of the sensor's width, degrees
    double height; // of its height: a quarter turn on
};
SensorAxes sensorAxes(Size sensor, double cameraAngle);

// What covers the ellipse at one camera angle, along the sensor's width and height.
struct Cover {
    Size extent; // the object's extent in the focal plane, mm
    int columns = 1; // panels along the width
    int rows = 1;
    // The smaller of the two ratios of the panels' combined cover to the extent.
    double spare = 0;
};
Cover coverAt(const Ellipse &ellipse, double focalLength, Size sensor, double overlap,
              double cameraAngle);

// The whole camera angle, 0 to 179 degrees, with the fewest panels; among equals the most spare
// room, then the smallest angle.
struct BestAngle {
    int angle = 0;
    Cover cover;
};
BestAngle bestAngle(const Ellipse &ellipse, double focalLength, Size sensor, double overlap);

// Panels are listed up to this many; beyond it the plan is the count alone.
constexpr int maxListedPanels = 400;

// A panel's centre from the object's centre, arc-minutes north and east.
struct Offset {
    double north = 0;
    double east = 0;
    bool operator==(const Offset &) const = default;
};
// The centres of a mosaic's panels (the grid of `cover`, steps of the sensor less the overlap),
// row by row from the corner that lies back along both of the sensor's axes; none beyond
// maxListedPanels.
std::vector<Offset> panelCentres(const Cover &cover, double focalLength, Size sensor,
                                 double overlap, double cameraAngle);

// A position on the sky, degrees.
struct SkyPosition {
    double rightAscension = 0;
    double declination = 0;
};

// Where `point` lies in the tangent plane touching the sky at `centre` (the gnomonic projection,
// as a lens puts the sky on the sensor): tangents of the angles east and north, so that F times
// them is mm in the focal plane. None for a point 90 degrees or more away.
std::optional<Offset> gnomonic(SkyPosition centre, SkyPosition point);

// The sky position at a point of the tangent plane touching the sky at `centre` (tangents east
// and north, as gnomonic gives them).
SkyPosition fromTangent(SkyPosition centre, Offset tangent);

// Whether a convex quadrilateral of the tangent plane (corners in order, either way round)
// holds a point.
bool quadContains(const std::array<Offset, 4> &corners, Offset point);

} // namespace skyframe::framing
