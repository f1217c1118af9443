// The exposure advice's plot of the read noise's share against the sub length.
#include "frameview/ExposurePlot.h"

#include "calc/digitalexposure.h"
#include "desktop/qnumtext.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace skyframe {

namespace {

// Points along the curve.
constexpr int curvePoints = 64;

// A power of ten as a tick's text: 0.01, 0.1, 1, 10, 100.
QString decadeText(int exponent)
{
    // A negative exponent gives the number of decimals: -2 asks for two and reads 0.01, while 0
    // and above ask for none.
    return fixed(std::pow(10.0, exponent), 18, std::max(0, -exponent));
}

} // namespace

void paintNoiseCurve(QPainter &painter, const QRectF &area, const NoiseCurve &c,
                     const QPalette &palette)
{
    // The noise at a length, or 0 where there is none to give. The guard below turns such a 0 at
    // the right end into no plot at all.
    const auto added = [&](double t) {
        return digitalexposure::addedNoise(c.readNoise, c.sky, c.dark, t).value_or(0);
    };
    // For a shortest sub of 60 s the axis runs from 6 s to 6000 s. A typed length of 3000 s moves
    // the end to 9000 s, so that its mark stands clear of the edge.
    const double from = c.shortest / 10;
    const double to = std::max(c.shortest * 100, c.chosen.value_or(0) * 3);
    const double top = added(from);
    const double bottom = added(to);
    // The axes divide by logarithms of these ratios, so both ends must be above zero and apart.
    // Written as negated comparisons, the tests stop on NaN as well.
    if (!(c.shortest > 0) || !(bottom > 0) || !(top > bottom))
        return;
    const QFontMetricsF metrics(painter.font());
    // Leaves room at the left for the widest usual percent label and below for the labels in
    // seconds.
    const QRectF plot
        = area.adjusted(metrics.horizontalAdvance(QStringLiteral("100 %")) + 6,
                        metrics.height() / 2, -metrics.height() / 2, -metrics.height() - 4);
    // Equal ratios take equal widths: over 6 s to 6000 s, 60 s lies a third of the way along.
    const auto x = [&](double t) {
        return plot.left() + std::log(t / from) / std::log(to / from) * plot.width();
    };
    // The greatest noise lies at the top edge and the smallest at the bottom, as painter
    // coordinates grow downwards.
    const auto y = [&](double noise) {
        return plot.top() + std::log(top / noise) / std::log(top / bottom) * plot.height();
    };
    const QColor text = palette.color(QPalette::WindowText);
    const QColor grid = palette.color(QPalette::Mid);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(grid);
    painter.drawRect(plot);
    // Decades of seconds along, of percent up.
    for (int e = int(std::ceil(std::log10(from))); e <= int(std::floor(std::log10(to))); ++e) {
        const double at = x(std::pow(10.0, e));
        painter.setPen(grid);
        painter.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
        painter.setPen(text);
        const QString label = decadeText(e) + QStringLiteral(" s");
        const double width = metrics.horizontalAdvance(label);
        // Centred under its line, but pushed inwards where it would stick out of the area.
        painter.drawText(QPointF(std::clamp(at - width / 2, area.left(), area.right() - width),
                                 plot.bottom() + metrics.ascent() + 2),
                         label);
    }
    for (int e = int(std::ceil(std::log10(bottom * 100)));
         e <= int(std::floor(std::log10(top * 100))); ++e) {
        // The exponent counts percent while y() takes a fraction, hence the division by 100.
        const double at = y(std::pow(10.0, e) / 100);
        painter.setPen(grid);
        painter.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
        painter.setPen(text);
        const QString label = decadeText(e) + QStringLiteral(" %");
        painter.drawText(
            QPointF(plot.left() - metrics.horizontalAdvance(label) - 4, at + metrics.ascent() / 3),
            label);
    }
    // Set after the labels, which lie outside the plot and would be cut off. From here on, a mark
    // beyond the axes' ranges is clipped instead of running over the labels.
    painter.setClipRect(plot);
    // The accepted increase, and where each length meets the curve.
    painter.setPen(QPen(text, 1, Qt::DashLine));
    painter.drawLine(QPointF(plot.left(), y(c.increase)), QPointF(plot.right(), y(c.increase)));
    painter.setPen(QPen(QColor(0x4c, 0xaf, 0x50), 2));
    painter.drawLine(QPointF(x(c.shortest), plot.top()), QPointF(x(c.shortest), plot.bottom()));
    if (c.chosen) {
        painter.setPen(QPen(QColor(0xe0, 0x91, 0x3a), 2));
        painter.drawLine(QPointF(x(*c.chosen), plot.top()), QPointF(x(*c.chosen), plot.bottom()));
    }
    QPainterPath path;
    for (int i = 0; i <= curvePoints; ++i) {
        // The lengths grow by a constant factor, which spaces the points evenly on the logarithmic
        // axis: from 6 s to 6000 s, the middle one is at about 190 s.
        const double t = from * std::pow(to / from, double(i) / curvePoints);
        const QPointF point(x(t), y(added(t)));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    painter.setPen(QPen(palette.color(QPalette::Highlight), 2));
    painter.drawPath(path);
    // Gives the caller's painter back its own pen, clip and antialiasing, as set before save().
    painter.restore();
}

ExposurePlot::ExposurePlot(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("exposurePlot"));
    setAccessibleName(QStringLiteral("Read noise's share against the sub length"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ExposurePlot::setCurve(const std::optional<NoiseCurve> &curve)
{
    // work() hands over a curve each time it runs, so an equal one is dropped here to save a
    // repaint.
    if (curve == m_curve)
        return;
    m_curve = curve;
    update();
}

QSize ExposurePlot::sizeHint() const
{
    // The height follows the font, and the fixed vertical policy holds the widget to it; the width
    // is only a wish and may grow.
    return { 200, 7 * fontMetrics().height() };
}

void ExposurePlot::paintEvent(QPaintEvent *)
{
    if (!m_curve)
        return;
    QPainter painter(this);
    paintNoiseCurve(painter, rect(), *m_curve, palette());
}

} // namespace skyframe
