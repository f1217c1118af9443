// The frame view's picture and its sampling bar.
#include "frameview/FramePicture.h"

#include "desktop/qnumtext.h"
#include "frameview/FrameInset.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace skyframe {

namespace {

// Room beside the shapes, between a shape and its caption, and around a caption's text, pixels.
constexpr double sideMargin = 10;
constexpr double captionGap = 2;
constexpr double plateWidth = 8;
constexpr double plateHeight = 2;
// Under the scale bar's caption: its ticks and line.
constexpr double barRoom = 12;
constexpr double maxDrawnPanels = 400;
// The picture's smallest size, in a font small enough that its captions fit.
constexpr QSize smallest(160, 90);
// A caption wraps where it must, within a word that is wider than the picture too.
constexpr int captionFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextWrapAnywhere;

QColor panelColour()
{
    return { 0xf0, 0xa0, 0x30 };
}

QColor opaque(QColor colour)
{
    colour.setAlpha(255);
    return colour;
}

QRectF centred(framing::Size s)
{
    return { -s.width / 2, -s.height / 2, s.width, s.height };
}

// The focal plane's mm north and east to the picture's mm: east left, north up.
QPointF onPicture(framing::Offset mm)
{
    return { -mm.east, -mm.north };
}

// An object's ellipse in the picture's mm: its major axis along x before the turn.
QTransform outlineTurn(const SkyOutline &o)
{
    QTransform turn;
    turn.translate(onPicture(o.centre).x(), onPicture(o.centre).y());
    // x to the position angle's direction: north (up) at 0, east (left) at 90.
    turn.rotate(-90 - o.positionAngle);
    return turn;
}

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

// The photograph under the shapes: its corners' texture places to where they lie.
void drawPhoto(QPainter &p, const QTransform &map, const PictureSky &sky)
{
    if (sky.photo.isNull())
        return;
    QPolygonF from;
    QPolygonF to;
    for (std::size_t i = 0; i < 4; ++i) {
        from << QPointF(sky.photoTexture[i].x() * sky.photo.width(),
                        (1 - sky.photoTexture[i].y()) * sky.photo.height());
        to << map.map(onPicture(sky.photoCorners[i]));
    }
    QTransform placed;
    if (!QTransform::quadToQuad(from, to, placed))
        return;
    p.save();
    p.setTransform(placed);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QPointF(0, 0), sky.photo);
    p.restore();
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

// A caption on a plate of its own, so that it reads over any shape.
void drawLabel(QPainter &p, const QRectF &plate, const QString &text, const QColor &colour,
               int flags = captionFlags)
{
    if (plate.isEmpty())
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 200));
    p.drawRoundedRect(plate, 3, 3);
    p.setPen(colour);
    p.drawText(plate, flags, text);
}

// The scale bar: a round length, at most a quarter of the picture's width, at its bottom right,
// with its caption above it.
struct Bar {
    QString text;
    QLineF line;
    QRectF caption;
};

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

// The disc's radius as drawn, pixels: never smaller than a dot, so that a planet at a short focal
// length still shows where it is.
double shownRadius(const QTransform &map, const framing::Report &r)
{
    return std::max(map.map(QLineF(0, 0, *r.disc / 2, 0)).length(), 1.5);
}

// An outline's half axes as drawn, mm: never thinner than a dot.
QSizeF outlineAxes(const SkyOutline &o, const QTransform &map)
{
    const double least = 1.5 / (map.m11() > 0 ? map.m11() : 1);
    return { std::max(o.major / 2, least), std::max(o.minor / 2, least) };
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

// The height the captions need at a width, with two lines between them for the shapes.
double captionsHeight(const QFontMetricsF &metrics, double width, const framing::Report &r,
                      std::optional<double> focalLength, const PictureLabels &labels)
{
    const Plates sizes = plates(metrics, width, r, focalLength, labels);
    return sizes.film.height() + sizes.sensor.height() + sizes.object.height() + sizes.bar
        + 2 * captionGap + 2 * metrics.height();
}

// The part of the area left of the inset: everything else is laid out in it.
QRectF shapesArea(const QRectF &area, const PictureLayout &layout)
{
    if (layout.inset.isEmpty())
        return area;
    return { area.topLeft(), QPointF(layout.inset.left(), area.bottom()) };
}

} // namespace

QString angleText(double value, framing::AngleUnit unit)
{
    static const QString marks[]
        = { QStringLiteral("\u00b0"), QStringLiteral("'"), QStringLiteral("\"") };
    return general(value, 3, 0) + marks[int(unit)];
}

namespace pictureColour {
QColor sky()
{
    return { 0x10, 0x18, 0x28 };
}
QColor sensor()
{
    return { 0x2e, 0x5a, 0x88 };
}
QColor sensorOutline()
{
    return sensor().lighter(160);
}
QColor disc()
{
    return { 0xe6, 0xdc, 0xbe, 0xa0 };
}
QColor film()
{
    return { 0xb8, 0xc2, 0xcc };
}
} // namespace pictureColour

QTransform cameraTurn(const framing::Report &report, double cameraAngle)
{
    const framing::SensorAxes axes
        = framing::sensorAxes(report.sensor.value_or(report.film), cameraAngle);
    const double w = qDegreesToRadians(axes.width);
    // Along the width: north cos w, east sin w; along the height a quarter turn on.
    return { -std::sin(w), -std::cos(w), -std::cos(w), std::sin(w), 0, 0 };
}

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

namespace {

// The sensor under the object, seen through over a photograph.
void fillSensor(QPainter &p, const QPolygonF &sensor, bool photo)
{
    QColor fill = pictureColour::sensor();
    if (photo)
        fill.setAlpha(70);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(sensor);
}

// The object: tonight's disc, or the catalogue's outlines (only their edges over a photograph).
void drawObject(QPainter &p, const QTransform &map, const framing::Report &r, const PictureSky &sky,
                const std::optional<DiscLook> &look)
{
    if (r.disc && sky.outlines.empty())
        paintDisc(p, map.map(QPointF(0, 0)), shownRadius(map, r), pictureColour::disc(), look);
    for (const SkyOutline &o : sky.outlines) {
        const QTransform turn = outlineTurn(o) * map;
        p.save();
        p.setTransform(turn, true);
        if (!sky.photo.isNull()) {
            p.setPen(QPen(opaque(pictureColour::disc()), 1.5 / (map.m11() > 0 ? map.m11() : 1)));
            p.setBrush(Qt::NoBrush);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(pictureColour::disc());
        }
        const QSizeF axes = outlineAxes(o, map);
        p.drawEllipse(QPointF(0, 0), axes.width(), axes.height());
        p.restore();
    }
}

// The inset: the sky, the photograph and the sensor where the inset looks, the sensor's pixel
// grid and the object over it. The sensor is cut to what shows before it is drawn, however far
// beyond the inset it reaches.
void drawInset(QPainter &p, const PictureLayout &layout, const framing::Report &r,
               const PictureSky &sky, const std::optional<DiscLook> &look)
{
    p.save();
    p.setClipRect(layout.inset);
    p.fillRect(layout.inset, pictureColour::sky());
    drawPhoto(p, layout.insetMap, sky);
    const QTransform camera = cameraTurn(r, sky.cameraAngle) * layout.insetMap;
    const QRectF window = camera.inverted().mapRect(layout.inset.adjusted(-2, -2, 2, 2));
    const QRectF sensor = centred(*r.sensor);
    const QPolygonF shown = camera.map(QPolygonF(sensor & window));
    fillSensor(p, shown, !sky.photo.isNull());
    drawPixelGrid(p, camera, window, r, layout.gridStep);
    drawObject(p, layout.insetMap, r, sky, look);
    p.setPen(QPen(pictureColour::sensorOutline(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(shown);
    p.restore();
    p.setPen(QPen(pictureColour::film(), 1));
    p.drawRect(layout.inset);
}

} // namespace

void paintPicture(QPainter &p, const QRectF &area, const framing::Report &r,
                  std::optional<double> focalLength, const PictureLabels &labels,
                  const PictureSky &sky, const std::optional<DiscLook> &look)
{
    p.save();
    p.setClipRect(area);
    p.fillRect(area, pictureColour::sky());
    p.setRenderHint(QPainter::Antialiasing);
    const PictureLayout layout = pictureLayout(area, p.font(), r, focalLength, labels, sky, look);
    const QTransform &map = layout.map;
    const QTransform camera = cameraTurn(r, sky.cameraAngle) * map;
    const QPolygonF film = camera.map(QPolygonF(centred(r.film)));
    const QPolygonF sensor = r.sensor ? camera.map(QPolygonF(centred(*r.sensor))) : QPolygonF();

    // The sensor, the object over it, and every frame's outline over both.
    drawPhoto(p, map, sky);
    if (r.sensor)
        fillSensor(p, sensor, !sky.photo.isNull());
    drawObject(p, map, r, sky, look);
    if (r.sensor) {
        p.setPen(QPen(pictureColour::sensorOutline(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(sensor);
    }
    if (r.mosaic && r.sensor) {
        const framing::Size s = *r.sensor;
        const QPointF origin(-r.mosaic->extent.width / 2, -r.mosaic->extent.height / 2);
        p.setPen(QPen(panelColour(), 1.5, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        // Beyond a few hundred panels the grid is a blur: its outline says as much.
        const bool grid = double(r.mosaic->rows) * r.mosaic->columns <= maxDrawnPanels;
        if (!grid)
            p.drawPolygon(camera.map(QPolygonF(
                QRectF(origin, QSizeF(r.mosaic->extent.width, r.mosaic->extent.height)))));
        for (int row = 0; grid && row < r.mosaic->rows; ++row) {
            for (int column = 0; column < r.mosaic->columns; ++column) {
                const QRectF panel(
                    origin + QPointF(column * r.mosaic->step.width, row * r.mosaic->step.height),
                    QSizeF(s.width, s.height));
                p.drawPolygon(camera.map(QPolygonF(panel)));
            }
        }
    }
    p.setPen(QPen(pictureColour::film(), 1.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(film);
    if (!layout.inset.isEmpty())
        drawInset(p, layout, r, sky, look);

    drawLabel(p, layout.film, labels.film, pictureColour::film());
    drawLabel(p, layout.sensor, labels.sensor, pictureColour::sensor().lighter(200));
    drawLabel(p, layout.object, labels.object, opaque(pictureColour::disc()));
    drawLabel(p, layout.insetCaption, layout.insetText, pictureColour::film(), insetCaptionFlags);
    if (focalLength) {
        if (const auto bar
            = scaleBarAt(shapesArea(area, layout), QFontMetricsF(p.font()), map, *focalLength)) {
            const QLineF &line = bar->line;
            p.setPen(QPen(Qt::white, 2));
            p.drawLine(line);
            p.drawLine(line.p1(), line.p1() - QPointF(0, 5));
            p.drawLine(line.p2(), line.p2() - QPointF(0, 5));
            p.setPen(Qt::white);
            p.drawText(bar->caption, Qt::AlignCenter, bar->text);
        }
    }
    p.restore();
}

FramePicture::FramePicture(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("framePicture"));
    setAccessibleName(QStringLiteral("Frame picture"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void FramePicture::setContent(const framing::Report &report, std::optional<double> focalLength,
                              const PictureLabels &labels, const PictureSky &sky)
{
    const QSize before = minimumSizeHint();
    m_report = report;
    m_focalLength = focalLength;
    m_labels = labels;
    m_sky = sky;
    // The view makes room only when the captions need another line or the inset comes or goes.
    if (minimumSizeHint() != before)
        updateGeometry();
    update();
}

void FramePicture::setDiscLook(const std::optional<DiscLook> &look)
{
    if (look == m_look)
        return;
    m_look = look;
    update();
}

void FramePicture::paintInto(QPainter &painter, const QRectF &area) const
{
    painter.setFont(font());
    paintPicture(painter, area, m_report, m_focalLength, m_labels, m_sky, m_look);
}

QSize FramePicture::minimumSizeHint() const
{
    // The captions wrap at the width the picture has, or will have at the least: the narrower,
    // the taller.
    const QFontMetricsF metrics(font());
    const int narrowest = std::max(smallest.width(), minimumWidth());
    const int wide = std::max(narrowest, width());
    double height = captionsHeight(metrics, wide, m_report, m_focalLength, m_labels);
    // An object too small to see: as tall as its inset with two lines of caption, where the
    // picture is wide enough for one.
    if (insetScale(m_report) && wide * insetShare >= insetObject * insetRoom)
        height = std::max(
            height, insetObject * insetRoom + captionGap + 2 * metrics.height() + plateHeight);
    return { narrowest, std::max(smallest.height(), int(std::ceil(height))) };
}

void FramePicture::resizeEvent(QResizeEvent *event)
{
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
    QWidget::resizeEvent(event);
}

void FramePicture::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void FramePicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintInto(painter, rect());
}

SamplingBar::SamplingBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("samplingBar"));
    setAccessibleName(QStringLiteral("Sampling"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SamplingBar::setSampling(const std::optional<framing::Sampling> &sampling)
{
    m_sampling = sampling;
    update();
}

void SamplingBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRectF bar = QRectF(rect()).adjusted(4, 3, -4, -3);
    if (!m_sampling) {
        p.fillRect(bar, palette().color(QPalette::Mid));
        return;
    }
    // A logarithmic axis from half the finest good scale to twice the coarsest.
    const double from = std::log(m_sampling->lowest / 2);
    const double to = std::log(m_sampling->highest * 2);
    const auto x = [&](double scale) {
        const double t = (std::log(scale) - from) / (to - from);
        return bar.left() + std::clamp(t, 0.0, 1.0) * bar.width();
    };
    const double low = x(m_sampling->lowest);
    const double high = x(m_sampling->highest);
    p.fillRect(QRectF(bar.left(), bar.top(), low - bar.left(), bar.height()),
               QColor(0x5b, 0x8f, 0xd9));
    p.fillRect(QRectF(low, bar.top(), high - low, bar.height()), QColor(0x4c, 0xaf, 0x50));
    p.fillRect(QRectF(high, bar.top(), bar.right() - high, bar.height()), QColor(0xe0, 0x91, 0x3a));
    const double mark = x(m_sampling->judged);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(QPalette::WindowText), 2));
    p.drawLine(QPointF(mark, 0), QPointF(mark, height()));
}

} // namespace skyframe
