// The Targets rows' outlines of their objects on the sensor.
#include "frameview/TargetOutline.h"

#include "frameview/FramePicture.h"

#include <QApplication>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace skyframe {

// The painter comes back as it was given; the box is filled right to its edges with the sky colour
// before anything else is drawn.
void drawOutline(QPainter &p, const QRectF &box, const RowOutline &o)
{
    const double turn = qDegreesToRadians(o.turn);
    const double a = o.major / 2;
    const double b = o.minor / 2;
    // The ellipse's reach along the sensor's width and height.
    const double across = std::hypot(a * std::cos(turn), b * std::sin(turn));
    // Half the height of the turned ellipse's bounding box. With axes 20 and 10 at a turn of 90
    // degrees, across is 5 and down is 10.
    const double down = std::hypot(a * std::sin(turn), b * std::cos(turn));
    // The tighter of the two sides decides, so neither shape leaves the box. A 36 x 24 box with a
    // 24 x 16 sensor and an ellipse reaching 48 across and 10 down gives min(36/48, 24/16) = 0.75,
    // and the sensor is drawn 18 x 12.
    const double scale = std::min(box.width() / std::max(o.sensor.width, 2 * across),
                                  box.height() / std::max(o.sensor.height, 2 * down));
    // The table's painter is shared by the cells, so the translation, rotation and colours set
    // here must not outlast this call.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(box, pictureColour::sky());
    p.translate(box.center());
    const QSizeF sensor(o.sensor.width * scale, o.sensor.height * scale);
    p.setPen(QPen(pictureColour::sensorOutline(), 1));
    p.setBrush(pictureColour::sensor());
    p.drawRect(QRectF(QPointF(-sensor.width() / 2, -sensor.height() / 2), sensor));
    // Turned only after the sensor is drawn, so the sensor stays upright and the ellipse alone
    // takes the angle.
    p.rotate(o.turn);
    // Never smaller than a dot, so that a small object still shows where it is.
    const double rx = std::max(a * scale, 1.0);
    const double ry = std::max(b * scale, 1.0);
    QColor edge = pictureColour::disc();
    // The edge is opaque while the fill keeps the disc colour's own alpha.
    edge.setAlpha(255);
    p.setPen(QPen(edge, 1));
    p.setBrush(pictureColour::disc());
    p.drawEllipse(QPointF(0, 0), rx, ry);
    p.restore();
}

TargetOutline::TargetOutline(const TargetsModel &model, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

void TargetOutline::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // For a font 16 pixels high this gives a decoration 24 high and 36 wide.
    const int height = option->fontMetrics.height() * 3 / 2;
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->decorationSize = QSize(height * 3 / 2, height);
}

void TargetOutline::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    // The base class paints the background and text first, leaving the room that initStyleOption
    // asked for; the outline then goes into that room.
    QStyledItemDelegate::paint(painter, option, index);
    const auto outline = m_model.outlineAt(index.row());
    if (!outline)
        return;
    QStyleOptionViewItem opt = option;
    // The option handed in lacks the decoration's size, so a copy is prepared the same way as for
    // the text. Otherwise the style would give another rectangle than the one left free.
    initStyleOption(&opt, index);
    const QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    drawOutline(*painter,
                style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, opt.widget),
                *outline);
}

} // namespace skyframe
