// The frame view's picture and its sampling bar.
#include "window/FramePicture.h"

#include "calc/qnumtext.h"
#include "window/controls.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace skyframe {

namespace {

// Room around the shapes for the labels above and below them, pixels.
constexpr double sideMargin = 10;
// Taken off above and below the shapes when pictureTransform picks the scale; sideMargin is taken
// off left and right and also insets the scale bar.
constexpr double labelMargin = 22;
// Compared with rows times columns: 20 x 20 panels are still drawn one by one, 21 x 20 as a single
// outline.
constexpr double maxDrawnPanels = 400;

QColor panelColour()
{
    return { 0xf0, 0xa0, 0x30 };
}

// A rectangle about (0, 0), the optical axis, so that turns and scaling pivot on the axis: 36 x 24
// becomes -18, -12, 36, 24.
QRectF centred(framing::Size s)
{
    return { -s.width / 2, -s.height / 2, s.width, s.height };
}

// The focal plane's mm north and east to the picture's mm: east left, north up.
QPointF onPicture(framing::Offset mm)
{
    // Picture y grows downwards and east lies left when north is up, so both signs flip: 3 mm east
    // and 2 mm north give (-3, -2).
    return { -mm.east, -mm.north };
}

// An object's ellipse in the picture's mm: its major axis along x before the turn.
QTransform outlineTurn(const SkyOutline &o)
{
    // QTransform applies the step added last to a point first: the ellipse turns about its own
    // centre and is then moved. Swapping the steps would swing it around the optical axis.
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
    // mapRect yields the upright box around a turned rectangle, so a slanted camera asks for more
    // room than a level one.
    const QTransform turn = cameraTurn(r, sky.cameraAngle);
    box |= turn.mapRect(centred(r.film));
    if (r.sensor)
        box |= turn.mapRect(centred(*r.sensor));
    if (r.mosaic)
        box |= turn.mapRect(centred(r.mosaic->extent));
    // The same choice as in paintPicture: with outlines present the plain disc is not drawn, so it
    // claims no room either.
    if (sky.outlines.empty() && r.disc)
        box |= centred({ *r.disc, *r.disc });
    for (const SkyOutline &o : sky.outlines)
        box |= outlineTurn(o).mapRect(QRectF(-o.major / 2, -o.minor / 2, o.major, o.minor));
    // Full sizes, symmetrical because pictureTransform puts the axis at the centre of the area:
    // shapes reaching 10 mm left and 30 mm right ask for a width of 60, not 40.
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
        // Texture places are fractions of the image with y counted from its bottom, while QImage
        // counts rows from the top: (0, 1) becomes pixel place (0, 0).
        from << QPointF(sky.photoTexture[i].x() * sky.photo.width(),
                        (1 - sky.photoTexture[i].y()) * sky.photo.height());
        to << map.map(onPicture(sky.photoCorners[i]));
    }
    QTransform placed;
    // Four corner pairs fix a perspective mapping from image pixels to the area; if none can be
    // found, the picture goes without its photograph.
    if (!QTransform::quadToQuad(from, to, placed))
        return;
    p.save();
    p.setTransform(placed);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QPointF(0, 0), sky.photo);
    p.restore();
}

// A label on a plate of its own, so that it reads over any shape.
void drawLabel(QPainter &p, QPointF anchor, Qt::Alignment align, const QString &text,
               const QColor &colour, const QColor &plateColour = QColor(0, 0, 0, 200))
{
    if (text.isEmpty())
        return;
    // Measured with the painter's current font, so the caller sets the font before the first
    // label.
    const QFontMetricsF metrics(p.font());
    const QSizeF size(metrics.horizontalAdvance(text) + 8, metrics.height() + 2);
    // The anchor is the plate's top left unless the flags say otherwise: at (100, 50) with
    // AlignHCenter and AlignBottom, a 60 x 20 plate starts at (70, 30).
    QPointF topLeft = anchor;
    if (align & Qt::AlignHCenter)
        topLeft.rx() -= size.width() / 2;
    else if (align & Qt::AlignRight)
        topLeft.rx() -= size.width();
    if (align & Qt::AlignVCenter)
        topLeft.ry() -= size.height() / 2;
    else if (align & Qt::AlignBottom)
        topLeft.ry() -= size.height();
    const QRectF plate(topLeft, size);
    p.setPen(Qt::NoPen);
    p.setBrush(plateColour);
    p.drawRoundedRect(plate, 3, 3);
    p.setPen(colour);
    p.drawText(plate, Qt::AlignCenter, text);
}

// A round length, at most a quarter of the picture's width, at its bottom right.
void drawScaleBar(QPainter &p, const QRectF &area, const QTransform &map, double focalLength)
{
    // The inverse map turns pixels into mm on the focal plane: in an area 480 wide at 10 pixels
    // per mm, a quarter is 120 pixels, or 12 mm.
    const double longest = map.inverted().map(QLineF(0, 0, area.width() / 4, 0)).length();
    const auto bar = framing::scaleBar(focalLength, longest);
    if (!bar)
        return;
    const QString text = angleText(bar->value, bar->unit);
    const double length = map.map(QLineF(0, 0, bar->length, 0)).length();
    const QPointF right(area.right() - sideMargin, area.bottom() - 8);
    const QPointF left = right - QPointF(length, 0);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(left, right);
    p.drawLine(left, left - QPointF(0, 5));
    p.drawLine(right, right - QPointF(0, 5));
    p.setPen(Qt::white);
    // The text box reaches 40 pixels past both ends, since a short bar is narrower than its text,
    // and ends 6 pixels above the line to clear the 5-pixel ticks.
    p.drawText(QRectF(left.x() - 40, left.y() - 22, length + 80, 16), Qt::AlignCenter, text);
}

} // namespace

QString angleText(double value, framing::AngleUnit unit)
{
    // Indexed by the unit's number, so the order here must stay that of framing::AngleUnit.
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
QColor disc()
{
    return { 0xe6, 0xdc, 0xbe };
}
QColor film()
{
    return { 0xb8, 0xc2, 0xcc };
}
} // namespace pictureColour

QTransform cameraTurn(const framing::Report &report, double cameraAngle)
{
    // Without a sensor the film's shape decides which way the width lies.
    const framing::SensorAxes axes
        = framing::sensorAxes(report.sensor.value_or(report.film), cameraAngle);
    // At 90 degrees the width lies along east, so (1, 0) goes to (-1, 0), left. The matrix mirrors
    // as well as turns, which a rectangle centred on the axis does not show.
    const double w = qDegreesToRadians(axes.width);
    // Along the width: north cos w, east sin w; along the height a quarter turn on.
    return { -std::sin(w), -std::cos(w), -std::cos(w), std::sin(w), 0, 0 };
}

QTransform pictureTransform(const QRectF &area, const framing::Report &report,
                            const PictureSky &sky)
{
    const framing::Size e = extent(report, sky);
    // Pixels per mm, the tighter of the two fits: 36 x 24 mm in 480 x 270 gives 460 / 36 = 12.8
    // and 226 / 24 = 9.4, so 9.4. The floor of 0 keeps an area smaller than its margins from
    // turning the picture over.
    const double scale = std::max(0.0,
                                  std::min((area.width() - 2 * sideMargin) / e.width,
                                           (area.height() - 2 * labelMargin) / e.height));
    QTransform map;
    map.translate(area.center().x(), area.center().y());
    map.scale(scale, scale);
    return map;
}

// Later shapes cover earlier ones, so the order counts: photograph, sensor, object, mosaic, film,
// then labels and scale bar. The outer save and restore give the caller its clip, font and pens
// back.
void paintPicture(QPainter &p, const QRectF &area, const framing::Report &r,
                  std::optional<double> focalLength, const PictureLabels &labels,
                  const PictureSky &sky, const std::optional<DiscLook> &look)
{
    p.save();
    // extent leaves the photograph out, so it can reach past the area and has to be cut off here.
    p.setClipRect(area);
    p.fillRect(area, pictureColour::sky());
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(arial(12, false));
    const QTransform map = pictureTransform(area, r, sky);
    // The left factor acts first: the camera turns in mm about the axis, then the result is scaled
    // and moved into the area.
    const QTransform camera = cameraTurn(r, sky.cameraAngle) * map;
    const QPolygonF film = camera.map(QPolygonF(centred(r.film)));
    const QPolygonF sensor = r.sensor ? camera.map(QPolygonF(centred(*r.sensor))) : QPolygonF();
    const QPointF centre = map.map(QPointF(0, 0));
    const double radius = r.disc ? map.map(QLineF(0, 0, *r.disc / 2, 0)).length() : 0;
    // Never smaller than a dot: a planet at a short focal length still shows where it is.
    const double shownRadius = std::max(radius, 1.5);
    // Over a photograph the sensor and the object are seen through.
    const bool photo = !sky.photo.isNull();

    drawPhoto(p, map, sky);
    if (r.sensor) {
        p.setPen(QPen(pictureColour::sensor().lighter(160), 1));
        QColor fill = pictureColour::sensor();
        if (photo)
            fill.setAlpha(70);
        p.setBrush(fill);
        p.drawPolygon(sensor);
    }
    if (r.disc && sky.outlines.empty())
        paintDisc(p, centre, shownRadius, pictureColour::disc(), look);
    for (const SkyOutline &o : sky.outlines) {
        const QTransform turn = outlineTurn(o) * map;
        // The turn is combined with the painter's transform, so without this pair the turns of
        // successive outlines would pile up.
        p.save();
        p.setTransform(turn, true);
        // Pixels per mm. It is 0 when the area has no room, and 1 then stands in to keep the
        // divisions below finite.
        const double scale = map.m11() > 0 ? map.m11() : 1;
        // The painter now works in mm, so pixel sizes are divided by the scale: 1.5 pixels at 10
        // pixels per mm are 0.15 mm. The pen width below follows the same rule.
        const double least = 1.5 / scale;
        if (photo) {
            p.setPen(QPen(pictureColour::disc(), 1.5 / scale));
            p.setBrush(Qt::NoBrush);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(pictureColour::disc());
        }
        p.drawEllipse(QPointF(0, 0), std::max(o.major / 2, least), std::max(o.minor / 2, least));
        p.restore();
    }
    if (r.mosaic && r.sensor) {
        const framing::Size s = *r.sensor;
        // The mosaic's corner in the camera's own mm; panels are laid out level from here and
        // turned by the camera map when drawn.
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
                // Panels are a sensor in size but one step apart, so a step shorter than the
                // sensor shows as overlapping frames.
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

    // The upright box of the turned frame, so that the label stays level and clear of a slanted
    // corner.
    const QRectF filmBox = film.boundingRect();
    drawLabel(p, filmBox.topLeft() - QPointF(0, 2), Qt::AlignLeft | Qt::AlignBottom, labels.film,
              pictureColour::film());
    if (r.sensor)
        drawLabel(p, sensor.boundingRect().bottomLeft() + QPointF(0, 2),
                  Qt::AlignLeft | Qt::AlignTop, labels.sensor,
                  pictureColour::sensor().lighter(200));
    // Up to a radius of 30 pixels, or over a photograph, the plate ends 3 pixels above the shown
    // disc, and at most 33 above its centre: a radius of 0.4 is shown as 1.5 and puts it at 4.5.
    if (r.disc) {
        // Inside a large disc, above a small one.
        if (radius > 30 && !photo)
            drawLabel(p, centre, Qt::AlignCenter, labels.object, Qt::black,
                      pictureColour::disc().lighter(110));
        else
            drawLabel(p, centre - QPointF(0, std::min(shownRadius, 30.0) + 3),
                      Qt::AlignHCenter | Qt::AlignBottom, labels.object, pictureColour::disc());
    }
    // Without a focal length a length on the focal plane stands for no angle, so there is no bar.
    if (focalLength)
        drawScaleBar(p, area, map, *focalLength);
    p.restore();
}

FramePicture::FramePicture(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("framePicture"));
    setAccessibleName(QStringLiteral("Frame picture"));
    // Qt then skips clearing the background, which relies on paintPicture filling the whole area
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 90);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void FramePicture::setContent(const framing::Report &report, std::optional<double> focalLength,
                              const PictureLabels &labels, const PictureSky &sky)
{
    m_report = report;
    m_focalLength = focalLength;
    m_labels = labels;
    m_sky = sky;
    update();
}

void FramePicture::setDiscLook(const std::optional<DiscLook> &look)
{
    // An equal look costs no repaint; setContent makes no such check and leaves it to its caller.
    if (look == m_look)
        return;
    m_look = look;
    update();
}

void FramePicture::paintInto(QPainter &painter, const QRectF &area) const
{
    paintPicture(painter, area, m_report, m_focalLength, m_labels, m_sky, m_look);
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
    // Nothing to judge: a plain bar without zones or mark.
    if (!m_sampling) {
        p.fillRect(bar, palette().color(QPalette::Mid));
        return;
    }
    // A logarithmic axis from half the finest good scale to twice the coarsest.
    const double from = std::log(m_sampling->lowest / 2);
    // With good scales from 1 to 2 the axis runs from 0.5 to 4, three doublings, so the good zone
    // fills the middle third.
    const double to = std::log(m_sampling->highest * 2);
    const auto x = [&](double scale) {
        // Scales beyond the axis are held at its ends, so the mark stays on the bar however far
        // off the sampling is.
        const double t = (std::log(scale) - from) / (to - from);
        return bar.left() + std::clamp(t, 0.0, 1.0) * bar.width();
    };
    const double low = x(m_sampling->lowest);
    const double high = x(m_sampling->highest);
    // Left to right: finer than the good range, within it, coarser than it.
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
