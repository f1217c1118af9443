// The picture's inset: an object too small to see beside the frames, enlarged over the sensor's
// pixel grid, and the caption that says by how much.
#pragma once

#include "calc/framing.h"

#include <QString>

#include <optional>

class QPainter;
class QRectF;
class QTransform;

namespace skyframe {

// The object is shown at least this many pixels across, in a square at most insetMost on a side
// and insetShare of the picture's width, insetRoom times the object's width at the least.
constexpr double insetObject = 150;
constexpr double insetMost = 220;
constexpr double insetShare = 0.45;
constexpr double insetRoom = 1.1;
// The caption's words are short enough to wrap between them.
constexpr int insetCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;

// How the inset enlarges an object under a tenth of the sensor's short side: the inset's pixels
// a millimetre of the focal plane, so that the object is insetObject pixels across and a pixel
// of the sensor at most half that (an object under a pixel shows in it), and the sensor's pixels
// a square of the grid holds, 1, 2, 5, 10... so that none is too fine to see (0: no grid). None
// for an object large enough to see.
struct InsetScale {
    double scale = 0;
    double gridStep = 0;
};
std::optional<InsetScale> insetScale(const framing::Report &report);

// "Enlarged x52.1: each square 2 x 2 pixels".
QString insetCaptionText(double magnification, double gridStep);

// The lines of the sensor's pixel grid, a square every gridStep pixels from the sensor's corner,
// within `window` (mm of the sensor's axes); `camera` takes those mm to the inset's pixels.
void drawPixelGrid(QPainter &painter, const QTransform &camera, const QRectF &window,
                   const framing::Report &report, double gridStep);

} // namespace skyframe
