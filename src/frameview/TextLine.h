// A line of the frame view's texts: plain, wrapped at the view's width, shown only with words.
#pragma once

#include <QLabel>
#include <QTextLayout>

#include <optional>
#include <utility>
#include <vector>

namespace skyframe {

// Sized, wrapped and drawn as a word-wrapped QLabel is, but its text is shaped once for each text
// and font: the view's layouts ask for its height at one width after another while a new text
// settles, and a QLabel shapes the whole text anew for every answer and again for its paint.
// Here the text is laid out once without wrapping and its lines are broken, at any width, where
// a QLabel would break them, from the widths of its words.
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
    // What a line may break before: a word with the spaces after it, within a line of its own
    // text (one a line break of the text).
    struct Word {
        int line; // of the unwrapped layout
        int from;
        int end; // of its last character but spaces
        qreal left; // where it begins on its line, and where its last character ends
        qreal right;
        qreal overhang; // of the last character past its advance
    };
    // A line as drawn: its words' characters, and its top.
    struct Piece {
        int line;
        int from;
        int length;
        qreal left;
        qreal top;
    };

    // The text's lines broken at `width` pixels: their size as QFontMetrics::boundingRect gives
    // it; the lines are kept for the paint.
    QSize breakAt(int width) const;
    // The shaping, the words and the sizes of the text now, kept until it or the font changes.
    void take() const;

    mutable QString m_taken;
    mutable bool m_valid = false;
    mutable std::optional<QTextLayout> m_layout;
    mutable std::vector<Word> m_words;
    mutable std::vector<Piece> m_pieces;
    mutable int m_brokenAt = -1;
    mutable QSize m_hint;
    mutable QSize m_least;
    // Heights at the few widths the layouts ask about, the latest last.
    mutable std::vector<std::pair<int, int>> m_heights;
};

} // namespace skyframe
