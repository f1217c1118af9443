// A line of the frame view's texts, shaped once for each text.
#include "frameview/TextLine.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace skyframe {

TextLine::TextLine(QWidget *parent, const char *name) : QLabel(parent)
{
    setObjectName(QLatin1String(name));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QSize TextLine::breakAt(int width) const
{
    // As QPainter lays out a wrapped text: each line on a whole pixel, the font's leading
    // between lines.
    const qreal leading = QFontMetricsF(font(), this).leading();
    qreal height = -leading;
    qreal widest = 0;
    m_layout->beginLayout();
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(std::max(0, width));
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        widest = std::max(widest, line.naturalTextWidth());
    }
    m_layout->endLayout();
    m_brokenAt = width;
    return QRectF(0, 0, widest, height).toAlignedRect().size();
}

void TextLine::take() const
{
    if (m_valid && m_taken == text())
        return;
    m_valid = true;
    m_taken = text();
    QString shown = m_taken;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    m_layout.emplace(shown, font(), this);
    m_layout->setCacheEnabled(true);
    m_heights.clear();
    // QLabel's hints: at most 80 average characters wide, narrower for a short text; at least
    // its widest word wide and its first line high.
    const QMargins margins = contentsMargins();
    const QSize around(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QFontMetrics metrics = fontMetrics();
    const int wide = std::min(metrics.averageCharWidth() * 80, maximumWidth()) - around.width();
    QSize hint = breakAt(wide);
    if (hint.height() < 4 * metrics.lineSpacing() && hint.width() > wide / 2)
        hint = breakAt(wide / 2);
    if (hint.height() < 2 * metrics.lineSpacing() && hint.width() > wide / 4)
        hint = breakAt(wide / 4);
    m_hint = (hint + around).expandedTo(minimumSize());
    // The widest word is the layout's narrowest; the lines the text breaks itself into are
    // as high as QPainter stacks them.
    const qsizetype breaks = shown.count(QChar::LineSeparator);
    const QTextLine first = m_layout->lineAt(0);
    const qreal leading = QFontMetricsF(font(), this).leading();
    qreal oneLine = first.ascent() + first.descent();
    for (qsizetype i = 0; i < breaks; ++i)
        oneLine = std::ceil(oneLine + leading) + first.ascent() + first.descent();
    m_least = QSize(int(std::ceil(m_layout->minimumWidth())), int(std::ceil(oneLine)))
                  .grownBy(margins)
                  .expandedTo(minimumSize());
    m_least.setHeight(std::min(m_least.height(), m_hint.height()));
}

QSize TextLine::sizeHint() const
{
    if (text().isEmpty())
        return QLabel::sizeHint();
    take();
    return m_hint;
}

QSize TextLine::minimumSizeHint() const
{
    if (text().isEmpty())
        return QLabel::minimumSizeHint();
    take();
    return m_least;
}

int TextLine::heightForWidth(int width) const
{
    if (text().isEmpty())
        return QLabel::heightForWidth(width);
    take();
    for (const auto &[measured, height] : m_heights) {
        if (measured == width)
            return height;
    }
    const QMargins margins = contentsMargins();
    const int height = std::max(minimumHeight(),
                                breakAt(width - margins.left() - margins.right()).height()
                                    + margins.top() + margins.bottom());
    // A few widths at most: the view's own and those its layouts try on the way.
    if (m_heights.size() == 4)
        m_heights.erase(m_heights.begin());
    m_heights.emplace_back(width, height);
    return height;
}

void TextLine::paintEvent(QPaintEvent *)
{
    if (text().isEmpty())
        return;
    take();
    const QRect area = contentsRect();
    if (m_brokenAt != area.width())
        breakAt(area.width());
    QPainter painter(this);
    painter.setClipRect(area);
    painter.setPen(palette().color(foregroundRole()));
    m_layout->draw(&painter, area.topLeft());
}

void TextLine::changeEvent(QEvent *event)
{
    // Another font or style shapes the text anew.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_valid = false;
    QLabel::changeEvent(event);
}

} // namespace skyframe
