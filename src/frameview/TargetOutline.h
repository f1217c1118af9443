// The tiny outline beside each Targets row's designation: the sensor with the object's ellipse
// on it at the best camera angle, as the frame view's picture would show them, drawn by the
// table's delegate for the rows in sight only.
#pragma once

#include "frameview/TargetsTable.h"

#include <QStyledItemDelegate>

class QPainter;

namespace skyframe {

// The sensor upright in the middle of the box, the ellipse over it at its turn, both at the
// scale that fits the larger into the box.
void drawOutline(QPainter &painter, const QRectF &box, const RowOutline &outline);

class TargetOutline : public QStyledItemDelegate {
public:
    TargetOutline(const TargetsModel &model, QObject *parent);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    // Room for the outline before the text, as for an icon.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    const TargetsModel &m_model;
};

} // namespace skyframe
