// The frame view's picture: how it is painted, its widget, and the sampling bar.
#include "frameview/FramePicture.h"

#include "desktop/qnumtext.h"
#include "frameview/FrameInset.h"
#include "frameview/FramePictureParts.h"

#include <QPainter>
#include <QResizeEvent>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace skyframe {

using namespace pictureparts;

namespace {

constexpr double maxDrawnPanels = 400;
// The picture's smallest size, in a font small enough that its captions fit.
constexpr QSize smallest(160, 90);

QColor panelColour()
{
    return { 0xf0, 0xa0, 0x30 };
}

QColor opaque(QColor colour)
{
    colour.setAlpha(255);
    return colour;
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

// What of the area lies left of the inset: everything else is laid out in it.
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

// Where a mosaic's panels begin and end along one of the sensor's sides, from the grid's edge:
// a side shared by two panels once.
std::vector<double> panelSides(int count, double step, double side)
{
    std::vector<double> sides;
    for (int i = 0; i < count; ++i) {
        sides.push_back(i * step);
        sides.push_back(i * step + side);
    }
    std::sort(sides.begin(), sides.end());
    sides.erase(std::unique(sides.begin(), sides.end(),
                            [side](double a, double b) { return b - a < side * 1e-9; }),
                sides.end());
    return sides;
}

// The panels' outlines as whole lines across the grid, one for each side of a column or a row:
// the panels of a column overlap along it (or meet), so that their sides make one line, drawn
// at a stroke rather than as hundreds of rectangles.
QList<QLineF> panelEdges(const framing::Mosaic &mosaic, const framing::Size &sensor,
                         const QPointF &origin, const QTransform &camera)
{
    QList<QLineF> edges;
    const QRectF grid(origin, QSizeF(mosaic.extent.width, mosaic.extent.height));
    for (const double x : panelSides(mosaic.columns, mosaic.step.width, sensor.width))
        edges << camera.map(QLineF(grid.left() + x, grid.top(), grid.left() + x, grid.bottom()));
    for (const double y : panelSides(mosaic.rows, mosaic.step.height, sensor.height))
        edges << camera.map(QLineF(grid.left(), grid.top() + y, grid.right(), grid.top() + y));
    return edges;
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
        if (grid)
            p.drawLines(panelEdges(*r.mosaic, s, origin, camera));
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
    // A refresh that leaves the picture as it is repaints none of it.
    if (report == m_report && focalLength == m_focalLength && labels == m_labels && sky == m_sky)
        return;
    const QSize before = minimumSizeHint();
    m_report = report;
    m_focalLength = focalLength;
    m_labels = labels;
    m_sky = sky;
    m_least.reset();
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
    const int narrowest = std::max(smallest.width(), minimumWidth());
    const int wide = std::max(narrowest, width());
    // Worked out once for each content and width: the layouts ask again and again.
    if (m_least && m_least->first == std::pair(narrowest, wide))
        return m_least->second;
    const QFontMetricsF metrics(font());
    double height = captionsHeight(metrics, wide, m_report, m_focalLength, m_labels);
    // An object too small to see: as tall as its inset with two lines of caption, where the
    // picture is wide enough for one.
    if (insetScale(m_report) && wide * insetShare >= insetObject * insetRoom)
        height = std::max(
            height, insetObject * insetRoom + captionGap + 2 * metrics.height() + plateHeight);
    const QSize least(narrowest, std::max(smallest.height(), int(std::ceil(height))));
    m_least.emplace(std::pair(narrowest, wide), least);
    return least;
}

void FramePicture::resizeEvent(QResizeEvent *event)
{
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
    QWidget::resizeEvent(event);
}

void FramePicture::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        m_least.reset();
        updateGeometry();
    }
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
    if (sampling == m_sampling)
        return;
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
