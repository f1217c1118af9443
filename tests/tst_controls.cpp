// The window behaviour of the controls: writes from code, nested handler runs, pick lists, radio
// groups, and where an error of a handler goes.
#include "calc/errors.h"
#include "window/controls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>
#include <QTest>

using namespace skyframe;

// Handlers are run in two ways, by writes from code and by simulated keys and clicks, because the
// controls treat the two differently. Each test builds its controls anew; only m_errors is shared.
class ControlsTest : public QObject {
    Q_OBJECT

    QStringList m_errors;

private slots:
    // Runs before each test and each data row. The replaced error box collects the texts in
    // m_errors, so no message box waits for an answer and no error of an earlier test is left
    // over.
    void init()
    {
        m_errors.clear();
        setErrorBox([this](const QString &text) { m_errors << text; });
    }

    // The first write changes the empty box to "12" and counts; the second finds the same text and
    // does not.
    void equalWriteRunsNothing()
    {
        QWidget window;
        EditBox box(&window);
        int runs = 0;
        box.setOnChange([&] { ++runs; });
        box.write("12");
        box.write("12");
        QCOMPARE(runs, 1);
        QCOMPARE(box.text(), QString("12"));
    }

    // Handlers run inside write() and are not queued: the second box's handler finishes between
    // the two entries of the first, and the outer write returns last.
    void nestedWritesRunBeforeTheWriteReturns()
    {
        QWidget window;
        EditBox first(&window), second(&window);
        QStringList order;
        first.setOnChange([&] {
            order << "first begins";
            second.write("x");
            order << "first ends";
        });
        second.setOnChange([&] { order << "second " + second.text(); });
        first.write("1");
        order << "write returned";
        QCOMPARE(order,
                 QStringList({ "first begins", "second x", "first ends", "write returned" }));
    }

    // Backspace brings back "1", which the handler has seen before, yet it runs: a change is
    // judged against the text just before it, here "12".
    void userTypingRunsTheHandlerOncePerChange()
    {
        QWidget window;
        EditBox box(&window);
        QStringList seen;
        box.setOnChange([&] { seen << box.text(); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box.setFocus();
        QTest::keyClicks(&box, "12");
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(seen, QStringList({ "1", "12", "1" }));
    }

    // An edit that leaves the text as the box held it is no change: a paste over a selection of
    // the same text runs nothing, as does one over the layout's text; any other edit runs once.
    void userEditToTheSameTextRunsNothing_data()
    {
        QTest::addColumn<bool>("fromLayout"); // the text is the layout's, never seen by a handler
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selectFrom"); // the selection runs from here to the end
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("runs"); // the texts the handler saw
        QTest::newRow("the same text over all of it")
            << false << "12.5" << 0 << "12.5" << QStringList();
        // The selection from index 2 covers ".5", and pasting ".5" there gives "12.5" again. What
        // counts is the whole text after the edit, not the part replaced.
        QTest::newRow("the same text over its end")
            << false << "12.5" << 2 << ".5" << QStringList();
        QTest::newRow("the layout's own text") << true << "203.2" << 0 << "203.2" << QStringList();
        QTest::newRow("another text") << false << "12.5" << 0 << "12.6" << QStringList { "12.6" };
        // Texts are compared, not numbers: "203.20" has the value of "203.2" and still runs the
        // handler.
        QTest::newRow("another text over the layout's")
            << true << "203.2" << 0 << "203.20" << QStringList { "203.20" };
        QTest::newRow("the same number in another case")
            << false << "1e5" << 0 << "1E5" << QStringList { "1E5" };
    }
    void userEditToTheSameTextRunsNothing()
    {
        QFETCH(bool, fromLayout);
        QFETCH(QString, before);
        QFETCH(int, selectFrom);
        QFETCH(QString, clipboard);
        QFETCH(QStringList, runs);
        QWidget window;
        EditBox box(&window);
        if (fromLayout)
            box.setInitialText(before);
        else
            box.write(before);
        QStringList seen;
        // Set after the starting text, so that the write above leaves nothing in seen.
        box.setOnChange([&] { seen << box.text(); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box.setFocus();
        QGuiApplication::clipboard()->setText(clipboard);
        if (selectFrom == 0) {
            QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        } else {
            // From the end, Shift+Left is pressed once for each character to select: for "12.5"
            // from index 2 that is 4 - 2 = 2 times.
            QTest::keyClick(&box, Qt::Key_End);
            for (int i = selectFrom; i < before.size(); ++i)
                QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);
        }
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.text(), before.left(selectFrom) + clipboard);
        QCOMPARE(seen, runs);
        // Later edits compare with the text as it then stands: a digit and its removal both run.
        const QString pasted = box.text();
        QTest::keyClick(&box, Qt::Key_7);
        QTest::keyClick(&box, Qt::Key_Backspace);
        // If the box went on comparing with its text from before the paste, the Backspace would
        // find "12.5" unchanged in the first row and the last entry would be absent.
        const QStringList later { pasted + "7", pasted };
        QCOMPARE(seen, runs + later);
    }

    // Before the box has its own window the error passes to the writer; after, it is shown
    // when the handler ends and the writer goes on.
    void errorOfAHandlerRunByACodeWrite()
    {
        QWidget window;
        EditBox box(&window);
        box.setOnChange([] { throw DivisionByZeroError(); });
        QVERIFY_THROWS_EXCEPTION(DivisionByZeroError, box.write("1"));
        QVERIFY(m_errors.isEmpty());

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(box.hasOwnWindow());
        // A new text is needed, since a write equal to the box's text runs no handler and so
        // raises no error.
        box.write("2");
        QCOMPARE(m_errors, QStringList { "Floating point division by zero." });
    }

    // The box's own window decides where a handler's error goes, so placing the caret in a window
    // never shown also switches errors from the writer to the error box.
    void settingTheCaretGivesTheBoxItsWindow()
    {
        QWidget window;
        EditBox box(&window);
        box.setText("123");
        box.setCaret(1);
        QVERIFY(box.hasOwnWindow());
        QCOMPARE(box.cursorPosition(), 1);
    }

    // The last character decides. A letter or digit gets a full stop, and an existing full stop is
    // not doubled.
    void errorBoxAddsAFullStop_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "File not found"
                                << "File not found.";
        QTest::newRow("digit") << "I/O error 32"
                               << "I/O error 32.";
        QTest::newRow("quote") << "'x' is not a valid floating point value"
                               << "'x' is not a valid floating point value.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        // A closing parenthesis has code 41 and the full stop 46; the rows that gain a full stop
        // end in characters with higher codes.
        QTest::newRow("closing parenthesis sorts before") << "(a)"
                                                          << "(a)";
        // There is no last character to look at, and the text stays empty.
        QTest::newRow("empty") << ""
                               << "";
    }
    void errorBoxAddsAFullStop()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(errorBoxText(message), shown);
    }

    void pickListRunsOnlyOnTheUsersPick()
    {
        QWidget window;
        PickList list(&window);
        list.fill({ "a", "b", "c" });
        QCOMPARE(list.itemIndex(), -1);
        int runs = 0;
        list.setOnChange([&] { ++runs; });
        list.setItemIndex(2);
        QCOMPARE(list.itemIndex(), 2);
        // Three items have indexes 0 to 2. An index past them clears the choice here, whereas the
        // radio group takes its last item.
        list.setItemIndex(3);
        QCOMPARE(list.itemIndex(), -1);
        // Leaves an item below the chosen one, so that the Down key has somewhere to go.
        list.setItemIndex(1);
        QCOMPARE(runs, 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(list.itemIndex(), 2);
        QCOMPARE(runs, 1);
    }

    // An index is first limited to the range -1 to 2 and then compared: from 0, 7 becomes 2 and
    // runs the handler; from 2, 9 becomes 2 as well and runs nothing. Clearing runs nothing
    // although the index changes.
    void radioGroupClampsAndRunsOnlyOnAChange_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("runs");
        QTest::newRow("another item") << 0 << 2 << 2 << 1;
        QTest::newRow("the same item") << 1 << 1 << 1 << 0;
        QTest::newRow("past the last") << 0 << 7 << 2 << 1;
        QTest::newRow("past the last, already last") << 2 << 9 << 2 << 0;
        QTest::newRow("minus one clears") << 1 << -1 << -1 << 0;
        QTest::newRow("below minus one clears") << 1 << -5 << -1 << 0;
    }
    void radioGroupClampsAndRunsOnlyOnAChange()
    {
        QFETCH(int, from);
        QFETCH(int, set);
        QWidget window;
        RadioGroup group(&window);
        group.setItems({ "Degrees", "Arc-minutes", "Arc-seconds" });
        // Chosen before the handler is set, so this change is not counted.
        group.setItemIndex(from);
        int runs = 0;
        // No index of a group is -2, so the value cannot pass for one the handler saw. When the
        // handler runs, the group must already hold its new index.
        int seenIndex = -2;
        group.setOnClick([&] {
            ++runs;
            seenIndex = group.itemIndex();
        });
        group.setItemIndex(set);
        QTEST(group.itemIndex(), "index");
        QTEST(runs, "runs");
        if (runs)
            QCOMPARE(seenIndex, group.itemIndex());
    }

    void radioGroupUserClick()
    {
        QWidget window;
        RadioGroup group(&window);
        group.resize(120, 70);
        group.setItems({ "Degrees", "Arc-minutes", "Arc-seconds" });
        group.setItemIndex(1);
        int runs = 0;
        group.setOnClick([&] { ++runs; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Relies on the buttons being children in the order of the items, so that buttons[1] is
        // the item chosen above.
        const auto buttons = group.findChildren<QRadioButton *>();
        // A click on the button already chosen is no change and must not run the handler.
        QTest::mouseClick(buttons[1], Qt::LeftButton);
        QCOMPARE(runs, 0);
        QTest::mouseClick(buttons[2], Qt::LeftButton);
        QCOMPARE(group.itemIndex(), 2);
        QCOMPARE(runs, 1);
    }

    // Lines count from 0, so line(1) is the second. An index past the end or below 0 gives an
    // empty text, and callers need no range check of their own.
    void recordStoreReadsMissingLinesAsEmpty()
    {
        RecordStore store(nullptr);
        store.setLines({ "640", "480" });
        QCOMPARE(store.line(1), QString("480"));
        QCOMPARE(store.line(2), QString());
        QCOMPARE(store.line(-4), QString());
    }
};

QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
