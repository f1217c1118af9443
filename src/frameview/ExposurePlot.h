// The exposure advice's plot: the noise the read noise adds to a sub against the sub's length,
// with the shortest sub and the user's length marked, drawn with QPainter into any paint device.
#pragma once

#include <QWidget>

#include <optional>

namespace skyframe {

// What the plot draws: the read noise (e-) over the sky and the dark current (e- a second on a
// sensor pixel), the accepted increase of the noise (0.05 for 5 %), the shortest sub that keeps
// to it and the user's length (seconds).
struct NoiseCurve {
    double readNoise = 0;
    double sky = 0;
    double dark = 0;
    double increase = 0.05;
    double shortest = 0;
    std::optional<double> chosen;
    bool operator==(const NoiseCurve &) const = default;
};

// The curve on logarithmic axes from a tenth of the shortest sub to a hundred times it (and past
// the user's length), the accepted increase as a dashed line, the two lengths as upright lines,
// in the painter's font and the palette's colours.
void paintNoiseCurve(QPainter &painter, const QRectF &area, const NoiseCurve &curve,
                     const QPalette &palette);

// The plot's widget; it shows nothing without a curve.
class ExposurePlot : public QWidget {
public:
    explicit ExposurePlot(QWidget *parent);
    void setCurve(const std::optional<NoiseCurve> &curve);
    const std::optional<NoiseCurve> &curve() const { return m_curve; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<NoiseCurve> m_curve;
};

} // namespace skyframe
