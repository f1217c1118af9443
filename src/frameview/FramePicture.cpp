// The frame view's picture and its sampling bar.
#include "frameview/FramePicture.h"

#include "desktop/qnumtext.h"

#include <QPainter>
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
QSizeF plateSize(const QFontMetricsF &metrics, const QString &text, double width)
{
    if (text.isEmpty())
        return {};
    const QRectF bound = metrics.boundingRect(QRectF(0, 0, std::max(1.0, width - plateWidth), 1e6),
                                              captionFlags, text);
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

// A plate at its place, moved sideways into the area where it would stick out.
QRectF within(const QRectF &area, QSizeF size, QPointF place)
{
    const double left = std::max(area.left() + sideMargin,
                                 std::min(place.x(), area.right() - sideMargin - size.width()));
    return { QPointF(left, place.y()), size };
}

// A caption on a plate of its own, so that it reads over any shape.
void drawLabel(QPainter &p, const QRectF &plate, const QString &text, const QColor &colour,
               const QColor &plateColour = QColor(0, 0, 0, 200))
{
    if (plate.isEmpty())
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(plateColour);
    p.drawRoundedRect(plate, 3, 3);
    p.setPen(colour);
    p.drawText(plate, captionFlags, text);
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

PictureLayout pictureLayout(const QRectF &area, const QFont &font, const framing::Report &r,
                            std::optional<double> focalLength, const PictureLabels &labels,
                            const PictureSky &sky)
{
    const QFontMetricsF metrics(font);
    const Plates sizes = plates(metrics, area.width(), r, focalLength, labels);
    // The shapes lie between the film's caption above and the sensor's and the bar below.
    const double top = area.top() + sizes.film.height() + captionGap;
    const double bottom
        = std::max(top, area.bottom() - sizes.sensor.height() - captionGap - sizes.bar);
    const framing::Size e = extent(r, sky);
    const double scale = std::max(
        0.0, std::min((area.width() - 2 * sideMargin) / e.width, (bottom - top) / e.height));
    PictureLayout layout;
    layout.map.translate(area.center().x(), (top + bottom) / 2);
    layout.map.scale(scale, scale);

    const QTransform camera = cameraTurn(r, sky.cameraAngle) * layout.map;
    const QPointF centre = layout.map.map(QPointF(0, 0));
    const QRectF film = camera.map(QPolygonF(centred(r.film))).boundingRect();
    double above = film.top();
    double below = centre.y();
    if (r.disc) {
        // Inside a large disc, above a small one (or a photograph's); among the shapes either way.
        const double radius = layout.map.map(QLineF(0, 0, *r.disc / 2, 0)).length();
        const double height = sizes.object.height();
        const double y = radius > 30 && sky.photo.isNull()
            ? centre.y() - height / 2
            : centre.y() - std::min(std::max(radius, 1.5), 30.0) - 3 - height;
        layout.object = within(area, sizes.object,
                               QPointF(centre.x() - sizes.object.width() / 2,
                                       std::max(top, std::min(y, bottom - height))));
        above = std::min(above, layout.object.top());
        below = layout.object.bottom();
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

void paintPicture(QPainter &p, const QRectF &area, const framing::Report &r,
                  std::optional<double> focalLength, const PictureLabels &labels,
                  const PictureSky &sky, const std::optional<DiscLook> &look)
{
    p.save();
    p.setClipRect(area);
    p.fillRect(area, pictureColour::sky());
    p.setRenderHint(QPainter::Antialiasing);
    const PictureLayout layout = pictureLayout(area, p.font(), r, focalLength, labels, sky);
    const QTransform &map = layout.map;
    const QTransform camera = cameraTurn(r, sky.cameraAngle) * map;
    const QPolygonF film = camera.map(QPolygonF(centred(r.film)));
    const QPolygonF sensor = r.sensor ? camera.map(QPolygonF(centred(*r.sensor))) : QPolygonF();
    const QPointF centre = map.map(QPointF(0, 0));
    const double radius = r.disc ? map.map(QLineF(0, 0, *r.disc / 2, 0)).length() : 0;
    // Never smaller than a dot: a planet at a short focal length still shows where it is.
    const double shownRadius = std::max(radius, 1.5);
    // Over a photograph the sensor and the object are seen through.
    const bool photo = !sky.photo.isNull();

    // The sensor, the object over it, and every frame's outline over both.
    drawPhoto(p, map, sky);
    if (r.sensor) {
        QColor fill = pictureColour::sensor();
        if (photo)
            fill.setAlpha(70);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPolygon(sensor);
    }
    if (r.disc && sky.outlines.empty())
        paintDisc(p, centre, shownRadius, pictureColour::disc(), look);
    for (const SkyOutline &o : sky.outlines) {
        const QTransform turn = outlineTurn(o) * map;
        p.save();
        p.setTransform(turn, true);
        const double scale = map.m11() > 0 ? map.m11() : 1;
        const double least = 1.5 / scale;
        if (photo) {
            p.setPen(QPen(opaque(pictureColour::disc()), 1.5 / scale));
            p.setBrush(Qt::NoBrush);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(pictureColour::disc());
        }
        p.drawEllipse(QPointF(0, 0), std::max(o.major / 2, least), std::max(o.minor / 2, least));
        p.restore();
    }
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

    drawLabel(p, layout.film, labels.film, pictureColour::film());
    drawLabel(p, layout.sensor, labels.sensor, pictureColour::sensor().lighter(200));
    if (radius > 30 && !photo)
        drawLabel(p, layout.object, labels.object, Qt::black,
                  opaque(pictureColour::disc()).lighter(110));
    else
        drawLabel(p, layout.object, labels.object, opaque(pictureColour::disc()));
    if (focalLength) {
        if (const auto bar = scaleBarAt(area, QFontMetricsF(p.font()), map, *focalLength)) {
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
    // The view makes room only when the captions need another line.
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
    const Plates sizes
        = plates(metrics, std::max(narrowest, width()), m_report, m_focalLength, m_labels);
    // The captions, with the height of two lines between them for the shapes.
    const double height = sizes.film.height() + sizes.sensor.height() + sizes.object.height()
        + sizes.bar + 2 * captionGap + 2 * metrics.height();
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
