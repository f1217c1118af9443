// A line of the frame view's texts, shaped once for each text.
#include "frameview/TextLine.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace skyframe {

namespace {

// As wide as QPainter lays out a line that does not wrap.
constexpr qreal unwrapped = 0x01000000;

// A space a line may break after: not a no-break one.
bool breakableSpace(QChar c)
{
    // A no-break space counts as a space in isSpace() too, so its decomposition tag has to rule it
    // out.
    return c.isSpace() && c.decompositionTag() != QChar::NoBreak;
}

} // namespace

TextLine::TextLine(QWidget *parent, const char *name) : QLabel(parent)
{
    setObjectName(QLatin1String(name));
    setTextFormat(Qt::PlainText);
    // With word wrap on, QLabel gives its size policy a height that depends on the width, so the
    // layouts ask heightForWidth().
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QSize TextLine::breakAt(int width) const
{
    // As QPainter wraps a text: as many words to a line as fit, at least one, each line on a
    // whole pixel, the font's leading between lines.
    const qreal leading = QFontMetricsF(font(), this).leading();
    // Starts one leading above the text, so that the first line's top comes out at 0 and only
    // later lines get the leading.
    qreal top = -leading;
    qreal widest = 0;
    m_pieces.clear();
    const auto addPiece = [&](int line, int from, int end, qreal left, qreal right) {
        const QTextLine shaped = m_layout->lineAt(line);
        top = std::ceil(top + leading);
        m_pieces.push_back({ line, from, end - from, left, top });
        top += shaped.ascent() + shaped.descent();
        widest = std::max(widest, right - left);
    };
    // Runs on across the lines and is not reset: take() stores the words in line order.
    auto word = m_words.cbegin();
    for (int line = 0; line < m_layout->lineCount(); ++line) {
        const QTextLine shaped = m_layout->lineAt(line);
        int from = shaped.textStart();
        int end = from;
        qreal left = 0;
        qreal right = 0;
        bool empty = true;
        for (; word != m_words.cend() && word->line == line; ++word) {
            // The overhang counts only for the word that would end the line. At width 100 with
            // left 0, a word whose right is 98 and overhang 3 needs 101 and moves to the next
            // line. The first word stays, however wide.
            if (!empty && word->right + word->overhang - left > width) {
                addPiece(line, from, end, left, right);
                from = word->from;
                left = word->left;
            }
            if (empty) {
                from = word->from;
                left = word->left;
            }
            end = word->end;
            right = word->right;
            empty = false;
        }
        // Closes the line's last piece. A line without words gets one of length 0, which keeps the
        // height of a blank line.
        addPiece(line, from, end, left, right);
    }
    m_brokenAt = width;
    return QRectF(0, 0, widest, top).toAlignedRect().size();
}

void TextLine::take() const
{
    // The text is compared here, so a new text needs no notice; a new font leaves the text equal
    // and is known only by m_valid.
    if (m_valid && m_taken == text())
        return;
    m_valid = true;
    m_taken = text();
    QString shown = m_taken;
    // QTextLayout ends a line at a line separator, not at a newline. One character replaces one,
    // so positions stay those of the text.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    m_layout.emplace(shown, font(), this);
    // Keeps the shaping after endLayout(), for the word positions below and the glyph runs of each
    // paint.
    m_layout->setCacheEnabled(true);
    m_layout->beginLayout();
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine())
        line.setLineWidth(unwrapped);
    m_layout->endLayout();
    // Heights and pieces of the former text must not answer for this one.
    m_heights.clear();
    m_brokenAt = -1;

    // A line may break where the text's line breaking allows and after a run of spaces.
    std::vector<int> starts;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, shown);
    for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < shown.size();
         at = breaks.toNextBoundary()) {
        if (breaks.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity)
            starts.push_back(int(at));
    }
    for (qsizetype at = 1; at < shown.size(); ++at) {
        if (breakableSpace(shown[at - 1]) && !shown[at].isSpace())
            starts.push_back(int(at));
    }
    // Both passes can find the same place, and the walk below only moves forward, so the starts
    // must be in order and single.
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    const QFontMetricsF metrics(font(), this);
    m_words.clear();
    auto start = starts.cbegin();
    for (int line = 0; line < m_layout->lineCount(); ++line) {
        const QTextLine shaped = m_layout->lineAt(line);
        const int lineEnd = shaped.textStart() + shaped.textLength();
        int from = shaped.textStart();
        while (from < lineEnd) {
            // Passing the starts up to here leaves the next one beyond `from`, so each round moves
            // on.
            while (start != starts.cend() && *start <= from)
                ++start;
            const int next = start != starts.cend() && *start < lineEnd ? *start : lineEnd;
            int end = next;
            // Spaces after a word add nothing to its width. "ab  cd" with a start at 4 gives the
            // words 0 to 2 and 4 to 6.
            while (end > from && shown[end - 1].isSpace())
                --end;
            // A run of spaces alone makes no word. A negative right bearing is ink past the
            // advance: -1.5 gives an overhang of 1.5, and 2 gives 0.
            if (end > from)
                m_words.push_back({ line, from, end, shaped.cursorToX(from), shaped.cursorToX(end),
                                    std::max(0.0, -metrics.rightBearing(shown[end - 1])) });
            from = next;
        }
    }

    // QLabel's hints: at most 80 average characters wide, narrower for a short text; at least
    // its widest word wide and its lines of the text high.
    const QMargins margins = contentsMargins();
    const QSize around(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QFontMetrics whole = fontMetrics();
    const int wide = std::min(whole.averageCharWidth() * 80, maximumWidth()) - around.width();
    QSize hint = breakAt(wide);
    if (hint.height() < 4 * whole.lineSpacing() && hint.width() > wide / 2)
        hint = breakAt(wide / 2);
    if (hint.height() < 2 * whole.lineSpacing() && hint.width() > wide / 4)
        hint = breakAt(wide / 4);
    m_hint = (hint + around).expandedTo(minimumSize());
    // A width of zero or less puts each word on its own line, so the widest word sets the width.
    // The largest width a widget can have leaves only the text's own line breaks.
    m_least = QSize((breakAt(-around.width()) + around).expandedTo(minimumSize()).width(),
                    std::min(m_hint.height(),
                             (breakAt(QWIDGETSIZE_MAX - around.width()) + around)
                                 .expandedTo(minimumSize())
                                 .height()));
}

QSize TextLine::sizeHint() const
{
    // An empty text is left to QLabel and never shaped.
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
    // Measuring a size or a height may have left the pieces broken at another width.
    if (m_brokenAt != area.width())
        breakAt(area.width());
    QPainter painter(this);
    painter.setClipRect(area);
    painter.setPen(palette().color(foregroundRole()));
    for (const Piece &piece : m_pieces) {
        // Glyph positions count from the start of the unwrapped line, so a piece that begins at
        // 300 there is drawn 300 further left to start at the area's edge.
        const QPointF at(area.left() - piece.left, area.top() + piece.top);
        for (const QGlyphRun &run :
             m_layout->lineAt(piece.line).glyphRuns(piece.from, piece.length))
            painter.drawGlyphRun(at, run);
    }
}

void TextLine::changeEvent(QEvent *event)
{
    // Another font or style shapes the text anew.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_valid = false;
    QLabel::changeEvent(event);
}

} // namespace skyframe
