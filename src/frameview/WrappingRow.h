// A row of the frame view's boxes that wraps onto further lines when the view is narrow, so that
// the view fits beside the settings window on a small screen.
#pragma once

#include <QLayout>
#include <QList>

#include <initializer_list>

namespace skyframe {

// Its items left to right at their preferred widths (one that grows across at its least), as many
// to a line as it has room for; what a line leaves goes to its last item that grows across. As
// narrow as its widest item.
class WrappingRow : public QLayout {
public:
    WrappingRow();
    ~WrappingRow() override;

    // Widgets kept together on one line, as a caption and its box.
    void addTogether(std::initializer_list<QWidget *> widgets);

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Lays the items out within `rect` (or only measures them); the height they take.
    int arrange(const QRect &rect, bool place) const;

    QList<QLayoutItem *> m_items;
};

} // namespace skyframe
