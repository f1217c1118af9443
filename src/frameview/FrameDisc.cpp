// Tonight's disc: its shape, phase and rings.
#include "frameview/FrameDisc.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace skyframe {

namespace {

// The rings' inner edge (the B ring's), in equatorial radii.
constexpr double ringsInner = 1.53;

QPainterPath ellipse(double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), rx, ry);
    return path;
}

double squashOf(double tilt)
{
    return std::abs(std::sin(tilt * std::numbers::pi / 180));
}

// Half of the rings' band, the half in front of the globe or behind it: in front is the half
// nearer to us, below the centre when we look on the north face (B > 0).
QPainterPath ringHalf(double radius, double tilt, bool front)
{
    const double squash = squashOf(tilt);
    QPainterPath band = ellipse(radius * sky::ringsAcross, radius * sky::ringsAcross * squash)
                            .subtracted(ellipse(radius * ringsInner, radius * ringsInner * squash));
    const bool lowerHalf = front == (tilt > 0);
    QPainterPath half;
    const double reach = radius * 3;
    half.addRect(QRectF(-reach, lowerHalf ? 0 : -reach, 2 * reach, reach));
    return band.intersected(half);
}

// The globe's and the rings' axes to the picture: the pole, up at 0, anticlockwise as the
// position angle grows, north being up and east left.
QTransform poleTurn(const DiscLook &look)
{
    QTransform turn;
    turn.rotate(-look.poleAngle);
    return turn;
}

} // namespace

DiscLook discLook(const sky::Figures &f, bool ringsFramed)
{
    DiscLook look;
    look.flattening = f.equatorialDiameter > 0 ? f.polarDiameter / f.equatorialDiameter : 1;
    look.illuminated = f.illuminated;
    look.brightLimb = f.brightLimb;
    look.ringTilt = f.ringTilt;
    look.poleAngle = f.poleAngle.value_or(0);
    look.globe = ringsFramed && f.ringTilt ? 1 / sky::ringsAcross : 1;
    return look;
}

void paintDisc(QPainter &p, QPointF centre, double radius, QColor colour,
               const std::optional<DiscLook> &look)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.translate(centre);
    if (!look) {
        p.setBrush(colour);
        p.drawEllipse(QPointF(0, 0), radius, radius);
        p.restore();
        return;
    }
    const double r = radius * look->globe;
    const QColor ringColour = colour.darker(115);
    const QTransform pole = poleTurn(*look);
    if (look->ringTilt) {
        p.setBrush(ringColour);
        p.drawPath(pole.map(ringHalf(r, *look->ringTilt, false)));
    }
    const QPainterPath globe = pole.map(ellipse(r, r * look->flattening));
    p.setBrush(colour);
    p.drawPath(globe);
    // The lit part, turned so that the bright limb lies along +x: the half towards it, with the
    // terminator an ellipse of half-width |2k - 1| that adds to it past half lit and takes from
    // it before. North up and east left put the position angle anticlockwise from up.
    if (look->illuminated < 0.999) {
        QTransform turn;
        turn.rotate(-90 - look->brightLimb);
        QPainterPath half;
        half.addRect(QRectF(0, -2 * r, 2 * r, 4 * r));
        const QPainterPath terminator = ellipse(r * std::abs(2 * look->illuminated - 1), r);
        QPainterPath lit
            = look->illuminated >= 0.5 ? half.united(terminator) : half.subtracted(terminator);
        const QPainterPath unlit = globe.subtracted(turn.map(lit));
        // Black as translucent as the globe: the night side reads, and what lies under it shows.
        p.setBrush(QColor(0, 0, 0, colour.alpha()));
        p.drawPath(unlit);
    }
    if (look->ringTilt) {
        p.setBrush(ringColour);
        p.drawPath(pole.map(ringHalf(r, *look->ringTilt, true)));
    }
    p.restore();
}

QRectF discBounds(double radius, const std::optional<DiscLook> &look)
{
    if (!look)
        return { -radius, -radius, 2 * radius, 2 * radius };
    const double r = radius * look->globe;
    QPainterPath shape = ellipse(r, r * look->flattening);
    if (look->ringTilt)
        shape.addPath(
            ellipse(r * sky::ringsAcross, r * sky::ringsAcross * squashOf(*look->ringTilt)));
    return poleTurn(*look).map(shape).boundingRect();
}

} // namespace skyframe
