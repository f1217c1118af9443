// The disc of the Sun, the Moon or a planet as tonight shows it: oblate where it is, the unlit
// part shaded with the terminator placed by the bright limb, Saturn's rings at their tilt, the
// poles where they point.
#pragma once

#include "sky/ephemeris.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

#include <optional>

class QPainter;

namespace skyframe {

struct DiscLook {
    double flattening = 1; // polar over equatorial diameter
    double illuminated = 1;
    double brightLimb = 0; // position angle, north through east
    std::optional<double> ringTilt; // Saturn's B, degrees
    double poleAngle = 0; // the north pole's position angle, north through east
    double globe = 1; // the globe's share of the drawn disc (less when the rings are framed)
    bool operator==(const DiscLook &) const = default;
};

DiscLook discLook(const sky::Figures &figures, bool ringsFramed);

// Paints a disc of `radius` pixels about `centre`, north up and east left; a plain disc without
// a look.
void paintDisc(QPainter &painter, QPointF centre, double radius, QColor colour,
               const std::optional<DiscLook> &look);
// What paintDisc covers, about the centre: the globe and the rings as they are turned.
QRectF discBounds(double radius, const std::optional<DiscLook> &look);

} // namespace skyframe
