// A line of the frame view's texts: plain, wrapped at the view's width, shown only with words.
#pragma once

#include <QLabel>
#include <QTextLayout>

#include <optional>
#include <utility>
#include <vector>

namespace skyframe {

// Sized and drawn as a word-wrapped QLabel is, but its text is shaped once for each text and
// font: the view's layouts ask for its height at a width again and again while a new text
// settles, a QLabel lays the whole text out for every answer and again for its paint.
class TextLine : public QLabel {
public:
    TextLine(QWidget *parent, const char *name);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The text's lines broken at `width` pixels (any width when negative): their size as
    // QFontMetrics::boundingRect gives it.
    QSize breakAt(int width) const;
    // The shaping and the sizes of the text now, kept until it or the font changes.
    void take() const;

    mutable QString m_taken;
    mutable bool m_valid = false;
    mutable std::optional<QTextLayout> m_layout;
    mutable int m_brokenAt = -1;
    mutable QSize m_hint;
    mutable QSize m_least;
    // Heights at the few widths the layouts ask about, the latest last.
    mutable std::vector<std::pair<int, int>> m_heights;
};

} // namespace skyframe
