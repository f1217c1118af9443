// The picture's inset: its scale, its grid and its caption.
#include "frameview/FrameInset.h"

#include "frameview/FramePicture.h"
#include "frameview/FrameTexts.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace skyframe {

namespace {

// Under this share of the sensor's short side the object is too small to see beside the frames.
constexpr double insetFill = 0.1;
// A square of the grid is at least this many pixels, of at most this many pixels of the sensor.
constexpr double gridSquare = 4;
// This bounds the loop in insetScale(), which would otherwise go on without end for a pixel drawn
// with no size.
constexpr double mostGridStep = 1e6;

} // namespace

std::optional<InsetScale> insetScale(const framing::Report &r)
{
    // The comparisons are negated so that a NaN also gives no inset.
    if (!r.disc || !r.discPixels || !r.shortSideFill || !(*r.shortSideFill < insetFill)
        || !(*r.disc > 0))
        return std::nullopt;
    // Millimetres per sensor pixel: fewer pixels across the disc mean larger ones, so `pitch` is
    // the longer side of a pixel and `finest` the shorter.
    const double pitch = *r.disc / std::min(r.discPixels->width, r.discPixels->height);
    const double finest = *r.disc / std::max(r.discPixels->width, r.discPixels->height);
    // A disc of 0.2 mm over 50 pixels gets min(750, 18750) = 750 pixels a millimetre. One of 0.002
    // mm over half a pixel gets 18750, so the sensor's pixel is 75 across and the disc 37.5.
    InsetScale inset { std::min(insetObject / *r.disc, insetObject / 2 / pitch), 1 };
    if (!std::isfinite(inset.scale))
        return std::nullopt;
    // The factors 2, 2.5, 2 repeat, giving 1, 2, 5, 10, 20, 50. In the first example above a pixel
    // is drawn 3 wide, under 4, so the step becomes 2.
    for (int i = 0;
         inset.gridStep * finest * inset.scale < gridSquare && inset.gridStep < mostGridStep; ++i)
        inset.gridStep *= i % 3 == 1 ? 2.5 : 2;
    if (inset.gridStep * finest * inset.scale < gridSquare)
        inset.gridStep = 0;
    return inset;
}

QString insetCaptionText(double magnification, double gridStep)
{
    const QString enlarged = QStringLiteral("Enlarged x") + figure(magnification);
    if (gridStep == 0)
        return enlarged;
    // Through an integer, since a double of 1000000 would print as 1e+06.
    const QString side = QString::number(qint64(gridStep));
    return enlarged + QStringLiteral(": each square ")
        + (gridStep == 1 ? QStringLiteral("1 pixel")
                         : side + QStringLiteral(" x ") + side + QStringLiteral(" pixels"));
}

void drawPixelGrid(QPainter &p, const QTransform &camera, const QRectF &window,
                   const framing::Report &r, double gridStep)
{
    // The report must hold a sensor, a disc and the disc's pixels; they are read untested.
    const QRectF sensor(-r.sensor->width / 2, -r.sensor->height / 2, r.sensor->width,
                        r.sensor->height);
    const QRectF lines = sensor & window;
    if (gridStep == 0 || lines.isEmpty())
        return;
    const double across = *r.disc / r.discPixels->width * gridStep;
    const double down = *r.disc / r.discPixels->height * gridStep;
    QColor colour = pictureColour::sensorOutline();
    colour.setAlpha(110);
    p.setPen(QPen(colour, 1));
    // Counting from the sensor's edge keeps the lines on pixel borders: a window starting 3.75
    // squares in begins at k = 4.
    for (double k = std::ceil((lines.left() - sensor.left()) / across);
         sensor.left() + k * across <= lines.right(); ++k) {
        const double x = sensor.left() + k * across;
        p.drawLine(camera.map(QLineF(x, lines.top(), x, lines.bottom())));
    }
    for (double k = std::ceil((lines.top() - sensor.top()) / down);
         sensor.top() + k * down <= lines.bottom(); ++k) {
        const double y = sensor.top() + k * down;
        p.drawLine(camera.map(QLineF(lines.left(), y, lines.right(), y)));
    }
}

} // namespace skyframe
