// The frame view's picture: the film frame, the sensor, the object's disc, the mosaic panels and a
// scale bar, drawn to scale in the focal plane with QPainter into any paint device.
#pragma once

#include "calc/framing.h"
#include "calc/shape.h"
#include "frameview/FrameDisc.h"

#include <QImage>
#include <QString>
#include <QTransform>
#include <QWidget>

#include <optional>
#include <utility>

namespace skyframe {

// The words the picture writes beside its shapes.
struct PictureLabels {
    QString film; // "35 mm film  1.0 x 0.7 degrees"
    QString sensor; // the camera's name and its field
    QString object; // the object's name and angular size
    bool operator==(const PictureLabels &) const = default;
};

// The deep sky in the picture: the objects' real shapes (north up, east left), the camera's turn
// of the frames and the mosaic, and a photograph under them.
struct SkyOutline {
    framing::Offset centre; // from the optical axis, mm north and east
    double major = 0; // mm
    double minor = 0;
    double positionAngle = 0; // degrees, north through east
    bool operator==(const SkyOutline &) const = default;
};
struct PictureSky {
    std::vector<SkyOutline> outlines; // none: the report's disc
    double cameraAngle = 90; // as the report's mosaic was counted
    QImage photo;
    std::array<framing::Offset, 4> photoCorners; // mm north and east
    std::array<QPointF, 4>
        photoTexture; // each corner's place in the image, 0..1 up from the bottom
    bool operator==(const PictureSky &) const = default;
};

// An angle with its unit's mark, to three figures: (31.08, ArcMinutes) -> "31.1'".
QString angleText(double value, framing::AngleUnit unit);

// Where everything goes in `area`, for the font the captions are written in.
struct PictureLayout {
    // Millimetres of the focal plane, centred on the optical axis (y down), to the pixels of
    // the area: everything the report and the sky have fits between the captions above and
    // below it. North is up, east left.
    QTransform map;
    // The captions' plates, wrapped to the area's width, each inside the area and none over
    // another while the area is at least the picture's minimum size; empty when not drawn.
    QRectF film;
    QRectF sensor;
    QRectF object; // outside the object's outline
    QRectF scaleBar; // the bar with its caption
    // An object under a tenth of the sensor's short side is too small to see there: the inset
    // at the picture's right shows it at least insetObject pixels across over the sensor's pixel
    // grid, a square of which holds gridStep x gridStep pixels (0: too fine to draw), by
    // insetMap from the focal plane's mm; its caption under it says how much it is enlarged.
    // Empty when not drawn: the picture has no room for it beside the rest.
    QRectF inset;
    QTransform insetMap;
    double gridStep = 1;
    QRectF insetCaption;
    QString insetText; // "Enlarged x38.2: each square 1 pixel"
};
PictureLayout pictureLayout(const QRectF &area, const QFont &font, const framing::Report &report,
                            std::optional<double> focalLength, const PictureLabels &labels,
                            const PictureSky &sky = {},
                            const std::optional<DiscLook> &look = std::nullopt);
// The sensor's own axes (mm along its width and height) to the focal plane as the picture lays
// it out, turned by the camera angle.
QTransform cameraTurn(const framing::Report &report, double cameraAngle);

// Paints the picture into `area` in the painter's font; the scale bar needs the focal length.
// The disc is plain unless it has tonight's look.
void paintPicture(QPainter &painter, const QRectF &area, const framing::Report &report,
                  std::optional<double> focalLength, const PictureLabels &labels,
                  const PictureSky &sky = {}, const std::optional<DiscLook> &look = std::nullopt);

// The colours the picture uses; tests sample them.
namespace pictureColour {
QColor sky();
QColor sensor();
QColor sensorOutline();
// Translucent, so that the frames under a large object still show.
QColor disc();
QColor film();
} // namespace pictureColour

// The widget that shows the picture in the frame view.
class FramePicture : public QWidget {
public:
    explicit FramePicture(QWidget *parent);
    void setContent(const framing::Report &report, std::optional<double> focalLength,
                    const PictureLabels &labels, const PictureSky &sky);
    void setDiscLook(const std::optional<DiscLook> &look);
    // The picture as the widget shows it, into another paint device (the PNG, the clipboard).
    void paintInto(QPainter &painter, const QRectF &area) const;
    // Tall enough for the captions in the widget's font at its width, and for the shapes.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    framing::Report m_report;
    std::optional<double> m_focalLength;
    PictureLabels m_labels;
    PictureSky m_sky;
    std::optional<DiscLook> m_look;
    // The least size for the least and the whole width it was worked out at.
    mutable std::optional<std::pair<std::pair<int, int>, QSize>> m_least;
};

// A bar from over- to under-sampled with a mark where the image scale lies.
class SamplingBar : public QWidget {
public:
    explicit SamplingBar(QWidget *parent);
    void setSampling(const std::optional<framing::Sampling> &sampling);
    QSize sizeHint() const override { return { 200, 14 }; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<framing::Sampling> m_sampling;
};

} // namespace skyframe
