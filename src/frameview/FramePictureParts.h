// The two picture files' shared helpers: what its layout and its painting both use.
#pragma once

#include "frameview/FramePicture.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <optional>

namespace skyframe::pictureparts {

// Room between a shape and its caption, and above and below a caption's text, pixels.
inline constexpr double captionGap = 2;
inline constexpr double plateHeight = 2;
// A caption wraps where it must, within a word that is wider than the picture too.
inline constexpr int captionFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextWrapAnywhere;

inline QRectF centred(framing::Size s)
{
    return { -s.width / 2, -s.height / 2, s.width, s.height };
}

// The focal plane's mm north and east to the picture's mm: east left, north up.
inline QPointF onPicture(framing::Offset mm)
{
    return { -mm.east, -mm.north };
}

// An object's ellipse in the picture's mm: its major axis along x before the turn.
inline QTransform outlineTurn(const SkyOutline &o)
{
    QTransform turn;
    turn.translate(onPicture(o.centre).x(), onPicture(o.centre).y());
    // x to the position angle's direction: north (up) at 0, east (left) at 90.
    turn.rotate(-90 - o.positionAngle);
    return turn;
}

// The scale bar: a round length, at most a quarter of the picture's width, at its bottom right,
// with its caption above it.
struct Bar {
    QString text;
    QLineF line;
    QRectF caption;
};

std::optional<Bar> scaleBarAt(const QRectF &area, const QFontMetricsF &metrics,
                              const QTransform &map, double focalLength);

// The disc's radius as drawn, pixels: never smaller than a dot, so that a planet at a short focal
// length still shows where it is.
inline double shownRadius(const QTransform &map, const framing::Report &r)
{
    return std::max(map.map(QLineF(0, 0, *r.disc / 2, 0)).length(), 1.5);
}

// An outline's half axes as drawn, mm: never thinner than a dot.
inline QSizeF outlineAxes(const SkyOutline &o, const QTransform &map)
{
    const double least = 1.5 / (map.m11() > 0 ? map.m11() : 1);
    return { std::max(o.major / 2, least), std::max(o.minor / 2, least) };
}

// The height the captions need at a width, with two lines between them for the shapes.
double captionsHeight(const QFontMetricsF &metrics, double width, const framing::Report &r,
                      std::optional<double> focalLength, const PictureLabels &labels);

} // namespace skyframe::pictureparts
