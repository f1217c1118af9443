// The frame view's text lines: sized and drawn as a word-wrapped QLabel with the same text.
#include "frameview/TextLine.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace skyframe;

// Each data row gets a fresh window holding a TextLine and a QLabel, and the QLabel's answers are
// the expected values. The size hints are compared first, then for each width the height that the
// label asks for, and last the grabbed pictures at that size. The window is not shown, as grab()
// also renders hidden widgets.
class TestTextLine : public QObject {
    Q_OBJECT

private slots:
    void sizedAndDrawnAsALabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one word") << "Copied";
        QTest::newRow("a line") << "Image scale 0.650\" x 0.650\" a pixel, at 1 x 1 binning";
        QTest::newRow("lines") << "At 22:00: altitude 41.3\u00b0, azimuth 61.0\u00b0\nTransits "
                                  "2026-12-21 18:41 at 78.9\u00b0; circumpolar\nAbove 30\u00b0 "
                                  "for 9.5 h of the night's darkness; transits near midnight in "
                                  "October";
        // No space follows the introduction, so narrow widths meet a run that cannot be wrapped at
        // spaces.
        QTest::newRow("a long word") << "Panel centres of the date: "
                                        "1:0h42m44s+41\u00b016'2:0h42m44s+41\u00b016'3:0h42m44s";
        QTest::newRow("hyphens and slashes")
            << "Turn the camera north-east/south-west: a well-sampled, over-sampled or "
               "under-sampled image at 1/2/3/4 binning";
        QTest::newRow("no-break spaces") << "Sensor 22.1\u00a0x\u00a014.7\u00a0mm, field "
                                            "1.02\u00a0x\u00a00.677\u00a0degrees of the sky";
        QTest::newRow("an empty line") << "First line\n\nthird line, after an empty one\n";
        // Nine times 60 characters without a newline: 540 characters in one paragraph, whose line
        // breaks all come from wrapping.
        QTest::newRow("many panels")
            << QString("Panel centres, arc-minutes north and east: 1: -64.0, -38.2; ").repeated(9);
    }
    void sizedAndDrawnAsALabel()
    {
        QFETCH(QString, text);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *line = new TextLine(&window, "line");
        auto *label = new QLabel(&window);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        // A QLabel centres its text vertically by default and guesses whether it is rich text, so
        // both are fixed here for the pictures to be comparable.
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        layout->addWidget(line);
        layout->addWidget(label);
        line->setText(text);
        label->setText(text);
        QCOMPARE(line->sizeHint(), label->sizeHint());
        QCOMPARE(line->minimumSizeHint(), label->minimumSizeHint());
        // From no width at all, where only the heights can differ, to 2000 pixels; the first
        // mismatch ends the row.
        for (const int width : { 0, 40, 120, 233, 480, 2000 }) {
            const int height = label->heightForWidth(width);
            QCOMPARE(line->heightForWidth(width), height);
            line->resize(width, height);
            label->resize(width, height);
            QCOMPARE(line->grab().toImage(), label->grab().toImage());
        }
    }
};

QTEST_MAIN(TestTextLine)
#include "tst_textline.moc"
