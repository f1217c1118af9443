// The frame view's rows of boxes that wrap onto further lines.
#include "frameview/WrappingRow.h"

#include <QBoxLayout>
#include <QWidget>

#include <algorithm>

namespace skyframe {

namespace {

// Between two items of a line, as the rows had between a box and the next caption; between lines.
constexpr int itemGap = 16;
constexpr int lineGap = 4;

} // namespace

WrappingRow::WrappingRow()
{
    setContentsMargins(0, 0, 0, 0);
}

WrappingRow::~WrappingRow()
{
    qDeleteAll(m_items);
}

void WrappingRow::addTogether(std::initializer_list<QWidget *> widgets)
{
    auto *together = new QHBoxLayout;
    together->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets)
        together->addWidget(widget);
    addChildLayout(together);
    addItem(together);
}

void WrappingRow::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem *WrappingRow::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    invalidate();
    return m_items.takeAt(index);
}

int WrappingRow::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

// Both a line high: the height for a width says how many lines it takes.
QSize WrappingRow::minimumSize() const
{
    QSize least(0, 0);
    for (const QLayoutItem *item : m_items)
        least = least.expandedTo(item->minimumSize());
    return least.grownBy(contentsMargins());
}

QSize WrappingRow::sizeHint() const
{
    QSize line(0, 0);
    for (const QLayoutItem *item : m_items) {
        const QSize hint = item->sizeHint();
        line = QSize(line.width() + (line.width() > 0 ? itemGap : 0) + hint.width(),
                     std::max(line.height(), hint.height()));
    }
    return line.grownBy(contentsMargins());
}

void WrappingRow::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrappingRow::arrange(const QRect &rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    // An item that grows across takes its least width on a line, and the rest of the line.
    const auto widthOf = [&](qsizetype i) {
        const QLayoutItem *item = m_items[i];
        const bool grows = item->expandingDirections() & Qt::Horizontal;
        return std::min(grows ? item->minimumSize().width() : item->sizeHint().width(),
                        area.width());
    };
    int top = area.top();
    qsizetype first = 0;
    while (first < m_items.size()) {
        // A line: as many items as it has room for, at least one.
        int used = widthOf(first);
        qsizetype end = first + 1;
        while (end < m_items.size() && used + itemGap + widthOf(end) <= area.width())
            used += itemGap + widthOf(end++);
        int height = 0;
        qsizetype growing = -1;
        for (qsizetype i = first; i < end; ++i) {
            height = std::max(height, m_items[i]->sizeHint().height());
            if (m_items[i]->expandingDirections() & Qt::Horizontal)
                growing = i;
        }
        if (place) {
            int left = area.left();
            for (qsizetype i = first; i < end; ++i) {
                const int width = widthOf(i) + (i == growing ? area.width() - used : 0);
                m_items[i]->setGeometry(QRect(left, top, width, height));
                left += width + itemGap;
            }
        }
        top += height + lineGap;
        first = end;
    }
    const QMargins margins = contentsMargins();
    return std::max(0, top - lineGap - area.top()) + margins.top() + margins.bottom();
}

} // namespace skyframe
