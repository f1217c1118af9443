// Where the picture puts everything: its shapes, their captions and the inset.
#include "frameview/FramePicture.h"

#include "frameview/FrameInset.h"
#include "frameview/FramePictureParts.h"

#include <QPainterPath>

#include <algorithm>

namespace skyframe {

using namespace pictureparts;

namespace {

// Room beside the shapes, and either side of a caption's text, pixels.
constexpr double sideMargin = 10;
constexpr double plateWidth = 8;
// Under the scale bar's caption: its ticks and line.
constexpr double barRoom = 12;

// Half the width and height of what the picture must hold, mm about the optical axis.
framing::Size extent(const framing::Report &r, const PictureSky &sky)
{
    QRectF box;
    const QTransform turn = cameraTurn(r, sky.cameraAngle);
    box |= turn.mapRect(centred(r.film));
    if (r.sensor)
        box |= turn.mapRect(centred(*r.sensor));
    if (r.mosaic)
        box |= turn.mapRect(centred(r.mosaic->extent));
    if (sky.outlines.empty() && r.disc)
        box |= centred({ *r.disc, *r.disc });
    for (const SkyOutline &o : sky.outlines)
        box |= outlineTurn(o).mapRect(QRectF(-o.major / 2, -o.minor / 2, o.major, o.minor));
    return { 2 * std::max(-box.left(), box.right()), 2 * std::max(-box.top(), box.bottom()) };
}

// A caption's plate with its text wrapped to `width`.
QSizeF plateSize(const QFontMetricsF &metrics, const QString &text, double width,
                 int flags = captionFlags)
{
    if (text.isEmpty())
        return {};
    const QRectF bound
        = metrics.boundingRect(QRectF(0, 0, std::max(1.0, width - plateWidth), 1e6), flags, text);
    return { bound.width() + plateWidth, bound.height() + plateHeight };
}

// The captions' plates at a picture's width: the film's above the shapes, the sensor's and the
// scale bar below them, the object's among them.
struct Plates {
    QSizeF film;
    QSizeF sensor;
    QSizeF object;
    double bar = 0;
};

Plates plates(const QFontMetricsF &metrics, double width, const framing::Report &r,
              std::optional<double> focalLength, const PictureLabels &labels)
{
    const double inner = width - 2 * sideMargin;
    Plates p;
    p.film = plateSize(metrics, labels.film, inner);
    if (r.sensor)
        p.sensor = plateSize(metrics, labels.sensor, inner);
    if (r.disc)
        p.object = plateSize(metrics, labels.object, inner);
    if (focalLength)
        p.bar = metrics.height() + barRoom;
    return p;
}

// A plate at its place, moved sideways into the room where it would stick out.
QRectF inRoom(const QRectF &room, QSizeF size, QPointF place)
{
    const double left = std::max(room.left(), std::min(place.x(), room.right() - size.width()));
    return { QPointF(left, place.y()), size };
}

// A plate at its place, moved sideways into the area where it would stick out.
QRectF within(const QRectF &area, QSizeF size, QPointF place)
{
    return inRoom(area.adjusted(sideMargin, 0, -sideMargin, 0), size, place);
}

// What the object covers in the picture, pixels: the disc as tonight shows it or the outlines.
QRectF objectOutline(const QTransform &map, const framing::Report &r, const PictureSky &sky,
                     const std::optional<DiscLook> &look)
{
    if (sky.outlines.empty())
        return discBounds(shownRadius(map, r), look).translated(map.map(QPointF(0, 0)));
    QRectF bounds;
    for (const SkyOutline &o : sky.outlines) {
        const QSizeF axes = outlineAxes(o, map);
        QPainterPath ellipse;
        ellipse.addEllipse(QPointF(0, 0), axes.width(), axes.height());
        bounds |= (outlineTurn(o) * map).map(ellipse).boundingRect();
    }
    return bounds;
}

// The object's caption outside its outline within the room: above it, else below, right or left
// of it; none where the object leaves no room.
std::optional<QRectF> besideObject(const QRectF &room, const QRectF &outline, QSizeF size)
{
    if (size.width() > room.width())
        return std::nullopt;
    const double x = outline.center().x() - size.width() / 2;
    const double y = std::clamp(outline.center().y() - size.height() / 2, room.top(),
                                room.bottom() - size.height());
    const QRectF places[] = {
        inRoom(room, size, QPointF(x, outline.top() - captionGap - size.height())),
        inRoom(room, size, QPointF(x, outline.bottom() + captionGap)),
        QRectF(QPointF(outline.right() + captionGap, y), size),
        QRectF(QPointF(outline.left() - captionGap - size.width(), y), size),
    };
    for (const QRectF &place : places) {
        if (room.contains(place))
            return place;
    }
    return std::nullopt;
}

QTransform fitted(const QRectF &room, framing::Size e)
{
    const double scale = std::max(0.0, std::min(room.width() / e.width, room.height() / e.height));
    QTransform map;
    map.translate(room.center().x(), room.center().y());
    map.scale(scale, scale);
    return map;
}

} // namespace

namespace pictureparts {

std::optional<Bar> scaleBarAt(const QRectF &area, const QFontMetricsF &metrics,
                              const QTransform &map, double focalLength)
{
    if (!map.isInvertible())
        return std::nullopt;
    const double longest = map.inverted().map(QLineF(0, 0, area.width() / 4, 0)).length();
    const auto bar = framing::scaleBar(focalLength, longest);
    if (!bar)
        return std::nullopt;
    Bar b;
    b.text = angleText(bar->value, bar->unit);
    const double length = map.map(QLineF(0, 0, bar->length, 0)).length();
    const QPointF right(area.right() - sideMargin, area.bottom() - 5);
    b.line = QLineF(right - QPointF(length, 0), right);
    const QSizeF size(metrics.horizontalAdvance(b.text) + plateWidth, metrics.height());
    b.caption = within(area, size,
                       QPointF(b.line.center().x() - size.width() / 2,
                               area.bottom() - barRoom - metrics.height()));
    return b;
}

double captionsHeight(const QFontMetricsF &metrics, double width, const framing::Report &r,
                      std::optional<double> focalLength, const PictureLabels &labels)
{
    const Plates sizes = plates(metrics, width, r, focalLength, labels);
    return sizes.film.height() + sizes.sensor.height() + sizes.object.height() + sizes.bar
        + 2 * captionGap + 2 * metrics.height();
}

} // namespace pictureparts

namespace {

// Where everything but the inset goes in `area`.
PictureLayout layoutIn(const QRectF &area, const QFontMetricsF &metrics, const framing::Report &r,
                       std::optional<double> focalLength, const PictureLabels &labels,
                       const PictureSky &sky, const std::optional<DiscLook> &look)
{
    const Plates sizes = plates(metrics, area.width(), r, focalLength, labels);
    // The shapes lie between the film's caption above and the sensor's and the bar below.
    const double top = area.top() + sizes.film.height() + captionGap;
    const double bottom
        = std::max(top, area.bottom() - sizes.sensor.height() - captionGap - sizes.bar);
    const QRectF band(area.left() + sideMargin, top, area.width() - 2 * sideMargin, bottom - top);
    const framing::Size e = extent(r, sky);
    PictureLayout layout;
    layout.map = fitted(band, e);
    QRectF outline;
    if (r.disc) {
        // The object's caption beside it, never over it; where it fills the band, in a row of
        // its own over the shapes.
        outline = objectOutline(layout.map, r, sky, look);
        if (const auto beside = besideObject(band, outline, sizes.object)) {
            layout.object = *beside;
        } else {
            const double row = std::min(sizes.object.height() + captionGap, band.height());
            layout.map = fitted(band.adjusted(0, row, 0, 0), e);
            outline = objectOutline(layout.map, r, sky, look);
            layout.object = inRoom(band, sizes.object,
                                   QPointF(outline.center().x() - sizes.object.width() / 2, top));
        }
    }
    const QTransform camera = cameraTurn(r, sky.cameraAngle) * layout.map;
    const QRectF film = camera.map(QPolygonF(centred(r.film))).boundingRect();
    double above = film.top();
    double below = layout.map.map(QPointF(0, 0)).y();
    if (r.disc) {
        above = std::min({ above, outline.top(), layout.object.top() });
        below = std::max({ below, outline.bottom(), layout.object.bottom() });
    }
    layout.film
        = within(area, sizes.film, QPointF(film.left(), above - captionGap - sizes.film.height()));
    if (r.sensor) {
        const QRectF sensor = camera.map(QPolygonF(centred(*r.sensor))).boundingRect();
        layout.sensor
            = within(area, sizes.sensor,
                     QPointF(sensor.left(), std::max(below, sensor.bottom()) + captionGap));
    }
    if (focalLength) {
        if (const auto bar = scaleBarAt(area, metrics, layout.map, *focalLength))
            layout.scaleBar = bar->caption.united(
                QRectF(bar->line.p1() - QPointF(0, 5), bar->line.p2()).normalized());
    }
    return layout;
}

} // namespace

PictureLayout pictureLayout(const QRectF &area, const QFont &font, const framing::Report &r,
                            std::optional<double> focalLength, const PictureLabels &labels,
                            const PictureSky &sky, const std::optional<DiscLook> &look)
{
    const QFontMetricsF metrics(font);
    const PictureLayout whole = layoutIn(area, metrics, r, focalLength, labels, sky, look);
    const auto inset = insetScale(r);
    if (!inset || !(whole.map.m11() > 0) || *r.disc * whole.map.m11() >= insetObject)
        return whole;
    const auto [scale, step] = *inset;
    // The inset in a column at the right of the picture, when the rest keeps room for the
    // captions. Its caption's room is what its text takes at the narrowest inset (a wider one
    // takes no more), the enlargement as the whole picture gives it, then as the rest does.
    const auto captionAt = [&](const PictureLayout &beside) {
        return plateSize(metrics, insetCaptionText(scale / beside.map.m11(), step), insetObject,
                         insetCaptionFlags)
            .height();
    };
    PictureLayout layout = whole;
    double captionHeight = 0;
    double side = 0;
    for (int pass = 0; pass < 2; ++pass) {
        captionHeight = std::max(captionHeight, captionAt(layout));
        side = std::min(
            { insetMost, area.width() * insetShare, area.height() - captionGap - captionHeight });
        const QRectF rest = area.adjusted(0, 0, -side - sideMargin, 0);
        if (side < insetObject * insetRoom
            || captionsHeight(metrics, rest.width(), r, focalLength, labels) > area.height())
            return whole;
        layout = layoutIn(rest, metrics, r, focalLength, labels, sky, look);
        if (!(layout.map.m11() > 0))
            return whole;
    }
    if (captionAt(layout) > captionHeight)
        return whole;
    layout.inset
        = QRectF(area.right() - sideMargin - side,
                 area.top() + (area.height() - side - captionGap - captionHeight) / 2, side, side);
    layout.insetMap.translate(layout.inset.center().x(), layout.inset.center().y());
    layout.insetMap.scale(scale, scale);
    layout.gridStep = step;
    layout.insetText = insetCaptionText(scale / layout.map.m11(), step);
    const QSizeF caption = plateSize(metrics, layout.insetText, side, insetCaptionFlags);
    layout.insetCaption = QRectF(QPointF(layout.inset.center().x() - caption.width() / 2,
                                         layout.inset.bottom() + captionGap),
                                 caption);
    return layout;
}

} // namespace skyframe
