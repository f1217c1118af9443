// The check of the number boxes as the user types and pastes, and the order of the recalculation
// cascade as its effects show it.
#include "windowfixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace skyframe;

namespace {

// Types text into the box at the caret position pos, as the user would after clicking there.
void typeAt(EditBox *box, int pos, const QString &text)
{
    // Setting the caret after the focus also drops any selection, so the first key inserts instead
    // of replacing. Each character arrives as its own key press, so the box is checked after each
    // one, not once for the whole text.
    box->setFocus();
    box->setCursorPosition(pos);
    QTest::keyClicks(box, text);
}

// Replaces the whole text of the box with a paste from the clipboard: Ctrl+A, Ctrl+V.
void pasteOver(EditBox *box, const QString &text)
{
    // The new text replaces the old in one paste, so the check meets it whole, unlike the keys of
    // typeAt. Without Ctrl+A the paste would go in at the caret and join the old text. The
    // clipboard is shared with the whole process and keeps the text afterwards.
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// The two wordings differ in the number of blanks before the equals sign, which tells who wrote
// Label8 last: ten for the focal calculation, twelve for the handlers of the boxes. The number
// behind them is often the same, so the tests compare the whole line.
const QString tenBlanks("System f-ratio          = ");
const QString twelveBlanks("System f-ratio            = ");

} // namespace

// Each test builds its own window, so no text typed in one reaches the next. The expected numbers
// rest on the starting values: aperture 203.2, focal length 2032, hence an f-ratio of 10.00.
class CascadeTest : public QObject {
    Q_OBJECT

private slots:
    // The text is cut at the first character that cannot belong to a number, and whatever follows
    // goes too. The beginnings "." and "1E" stay, since more keys can complete them, but a lone
    // sign does not.
    void typingCutsBack_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caretAfter");

        QTest::newRow("letter after the number") << "2032" << 4 << "a"
                                                 << "2032" << 4;
        // The text is "20x32" for a moment; the cut at the x takes the valid digits 32 with it.
        QTest::newRow("letter inside cuts to its end") << "2032" << 2 << "x"
                                                       << "20" << 2;
        QTest::newRow("letters into an empty box") << "" << 0 << "abc"
                                                   << "" << 0;
        QTest::newRow("lone minus") << "" << 0 << "-"
                                    << "" << 0;
        QTest::newRow("lone plus") << "" << 0 << "+"
                                   << "" << 0;
        // The result is a number, so nothing is cut and the caret stays behind the sign instead of
        // jumping to the end.
        QTest::newRow("sign typed in front") << "5" << 0 << "-"
                                             << "-5" << 1;
        QTest::newRow("lone decimal point stays") << "" << 0 << "."
                                                  << "." << 1;
        QTest::newRow("exponent mark without digits stays") << "1" << 1 << "E"
                                                            << "1E" << 2;
        // The keys up to "1E40" each leave a number in range. The last 0 would make 1E400, above
        // the largest double of about 1.8E308, so that one character goes.
        QTest::newRow("exponent beyond the double range") << "" << 0 << "1E400"
                                                          << "1E40" << 4;
        // keyClicks sends "\b" as the Backspace key. Emptying the box is allowed and raises no
        // error.
        QTest::newRow("deleting the last character") << "5" << 1 << "\b"
                                                     << "" << 0;
    }
    void typingCutsBack()
    {
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, typed);
        WindowFixture window;
        QVERIFY(window.show());
        window->Edit2->write(before);
        typeAt(window->Edit2, caret, typed);
        QTEST(window->Edit2->text(), "after");
        QTEST(window->Edit2->cursorPosition(), "caretAfter");
        // A selection left behind by the cut would be overwritten by the user's next key.
        QVERIFY(!window->Edit2->hasSelectedText());
        QVERIFY(window.takeErrors().isEmpty());
    }

    void pasteCutsBack_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::newRow("letters") << "abc"
                                 << "";
        // Four characters of number and 999996 letters make exactly a million, all but the first
        // four removed by the cut.
        QTest::newRow("million characters after a number")
            << "12.5" + QString(999996, 'x') << "12.5";
        QTest::newRow("million characters, no number") << QString(1000000, 'x') << "";
    }
    void pasteCutsBack()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        WindowFixture window;
        QVERIFY(window.show());
        pasteOver(window->Edit2, pasted);
        QCOMPARE(window->Edit2->text(), after);
        QCOMPARE(window->Edit2->cursorPosition(), after.size());
        // In the starting configuration the system focal length is that of Edit2 itself, so this
        // line shows that the recalculation ended with the cut text, not with the pasted one.
        QCOMPARE(window->Label7->text(),
                 after.isEmpty() ? QString("System focal length = ERR")
                                 : QString("System focal length = 12.5"));
        QVERIFY(window.takeErrors().isEmpty());
    }

    // The focal calculation writes its line first and then fills the f-ratio and focal length
    // boxes. If that changes a box, the box's handler writes the line again with twelve blanks; if
    // not, the ten blanks remain.
    void fRatioLineShowsItsLastWriter()
    {
        WindowFixture window;
        QVERIFY(window.show());
        // A box of the exposure group: its handler writes the line.
        typeAt(window->Edit10, 4, "5");
        QCOMPARE(window->Label8->text(), twelveBlanks + "10.00");
        // The same f-ratio and focal length texts: no box changes, the focal calculation's line
        // stays.
        typeAt(window->Edit1, 5, "0");
        QCOMPARE(window->Edit1->text(), QString("203.20"));
        QCOMPARE(window->Label8->text(), tenBlanks + "10.00");
        // A new focal length: the f-ratio and focal length boxes' handlers write last.
        typeAt(window->Edit2, 4, "0");
        // 20320 / 203.20 gives 100.00, so the boxes do change this time.
        QCOMPARE(window->Label8->text(), twelveBlanks + "100.00");
        QVERIFY(window.takeErrors().isEmpty());
    }

    // A paste that leaves a box's text as it was runs nothing: the f-ratio line keeps the
    // wording of its last writer, and an f-ratio typed by hand stays.
    void pasteOfTheSameTextRunsNothing_data()
    {
        QTest::addColumn<bool>("fRatioTyped"); // "0" typed at the end of the f-ratio box first
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("fRatio"); // Edit6
        QTest::addColumn<QString>("fRatioLine"); // Label8
        QTest::newRow("filter factor, the same text") << false << "Edit8"
                                                      << "1"
                                                      << "10.00" << tenBlanks + "10.00";
        // The f-ratio is the same as in the row before; the twelve blanks alone prove that the
        // handler ran.
        QTest::newRow("filter factor, another text") << false << "Edit8"
                                                     << "2"
                                                     << "10.00" << twelveBlanks + "10.00";
        QTest::newRow("aperture, the same text") << true << "Edit1"
                                                 << "203.2"
                                                 << "10.000" << twelveBlanks + "10.000";
        // The aperture has the same value but another text, so the calculation runs: 2032 / 203.20
        // puts 10.00 over the typed 10.000, and that change makes the box's handler write last.
        QTest::newRow("aperture, another text") << true << "Edit1"
                                                << "203.20"
                                                << "10.00" << twelveBlanks + "10.00";
    }
    void pasteOfTheSameTextRunsNothing()
    {
        QFETCH(bool, fRatioTyped);
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        WindowFixture window;
        QVERIFY(window.show());
        QCOMPARE(window->Label8->text(), tenBlanks + "10.00");
        if (fRatioTyped) {
            // The size guide lies over the f-ratio box.
            QTest::mouseClick(window->Button4, Qt::LeftButton);
            typeAt(window->Edit6, 5, "0");
            QCOMPARE(window->Edit6->text(), QString("10.000"));
        }
        pasteOver(window->findChild<EditBox *>(box), pasted);
        QTEST(window->Edit6->text(), "fRatio");
        QTEST(window->Label8->text(), "fRatioLine");
        QVERIFY(window.takeErrors().isEmpty());
    }

    // A pixel size typed by hand lasts until the optics change: a new focal length puts both boxes
    // back to 9. The scale follows the boxes, while the sensor field in Label43 does not depend on
    // them.
    void opticsChangeRefillsThePixelSizes()
    {
        WindowFixture window;
        QVERIFY(window.show());
        QCOMPARE(window->Label30->text(), QString("Arc-secs/pixel          0.91 x 0.91"));
        const QString sensorField = window->Label43->text();
        pasteOver(window->Edit13, "5");
        QCOMPARE(window->Label30->text(), QString("Arc-secs/pixel          0.51 x 0.91"));
        QCOMPARE(window->Label43->text(), sensorField);
        typeAt(window->Edit2, 4, "0");
        QCOMPARE(window->Edit13->text(), QString("9"));
        QCOMPARE(window->Edit14->text(), QString("9"));
        // Ten times the focal length gives a tenth of the scale: 0.91 becomes 0.09, where a width
        // still at 5 would give 0.05.
        QCOMPARE(window->Label30->text(), QString("Arc-secs/pixel          0.09 x 0.09"));
        QCOMPARE(window->Label43->text(), QString("1.5 x 1.5 arc-minutes"));
        QVERIFY(window.takeErrors().isEmpty());
    }

    void missingInputShowsErrInPlaceOfTheFocalLength()
    {
        WindowFixture window;
        QVERIFY(window.show());
        QVERIFY(window->Edit9->isVisible());
        window->Edit1->setFocus();
        window->Edit1->selectAll();
        // With everything selected, one Backspace empties the box in a single change, so no
        // shorter aperture such as 203 is calculated on the way.
        QTest::keyClick(window->Edit1, Qt::Key_Backspace);
        QCOMPARE(window->Edit1->text(), QString());
        // Blanking the filled f-ratio and focal length boxes runs their handlers, which write the
        // line after the calculation and leave nothing behind the equals sign.
        QCOMPARE(window->Label8->text(), twelveBlanks);
        QCOMPARE(window->Label7->text(), QString("System focal length = ERR"));
        QVERIFY(window->Label27->isVisible());
        QVERIFY(!window->Edit9->isVisible());
        // Both boxes are already empty: nothing runs after the blanking writes its line.
        typeAt(window->Edit2, 4, "0");
        QCOMPARE(window->Label8->text(), tenBlanks + "ERR");
        QCOMPARE(window->Label7->text(), QString("System focal length = ERR"));
        QVERIFY(window->Label27->isVisible());
        QVERIFY(window.takeErrors().isEmpty());
    }

    // The errors column counts messages. A pasted "0" needs no cut and gives one; text that must
    // be cut back changes the box a second time from within the first change, and each run divides
    // by zero.
    void errorsEndTheSequence_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("errors");

        QTest::newRow("aperture 0") << "Edit1"
                                    << "0" << 1;
        QTest::newRow("film speed 0") << "Edit7"
                                      << "0" << 1;
        // The nested run of the check and the run of the paste both reach the exposure.
        QTest::newRow("film speed cut back to 0") << "Edit7"
                                                  << "0x" << 2;
        // The count stays at two however much is cut, because the rest goes in one step and not
        // character by character.
        QTest::newRow("million characters cut back to 0") << "Edit7"
                                                          << "0" + QString(999999, 'x') << 2;
    }
    void errorsEndTheSequence()
    {
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        QFETCH(int, errors);
        WindowFixture window;
        QVERIFY(window.show());
        // Kept from before the paste: the error must end the run before the line is written again,
        // so the old text has to survive.
        const QString fRatioLine = window->Label8->text();
        auto *edit = window->findChild<EditBox *>(box);
        pasteOver(edit, pasted);
        QCOMPARE(edit->text(), QString("0"));
        // The list constructor repeats the message as often as the row says, so one message too
        // many fails as well as one too few.
        QCOMPARE(window.takeErrors(), QStringList(errors, "Floating point division by zero."));
        QCOMPARE(window->Label8->text(), fRatioLine);
        QCOMPARE(window->Edit6->text(), QString("10.00"));
        QCOMPARE(window->Edit9->text(), QString("2032.0"));
    }
};

// The class is declared in this source file, so the moc output has to be included after it;
// otherwise its meta-object would not be defined and the slots could not be run.
QTEST_MAIN(CascadeTest)
#include "tst_cascade.moc"
