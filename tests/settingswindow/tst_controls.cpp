// The window behaviour of the controls: writes from code, nested handler runs, pick lists, radio
// groups, and where an error of a handler goes.
#include "calc/errors.h"
#include "settingswindow/controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <memory>
#include <vector>

using namespace skyframe;

// Drives the controls one at a time in a bare window and compares what they hold, how often their
// handlers ran and what they draw. A slot whose name ends in _data fills a table, and the slot of
// the same name without that ending runs once for each row and fetches its columns by name. The
// error texts are the one state the slots share, and init empties them before each run. Where a
// size or a drawing is judged, the expected one comes from a second control or from the style at
// run time, not from a stored image.
class ControlsTest : public QObject {
    Q_OBJECT

    QStringList m_errors;

private slots:
    // QTest calls this before every test function and again before each data row, so an error text
    // of one row cannot be counted in the next. The lambda holds this, which is sound because the
    // test object outlives its slots.
    void init()
    {
        m_errors.clear();
        setErrorBox([this](const QString &text) { m_errors << text; });
    }

    void equalWriteRunsNothing()
    {
        QWidget window;
        // The box is on the stack and has a parent, so it must be declared after the window: it is
        // then destroyed first and leaves its parent's child list. The other way round, the window
        // would delete a stack object.
        EditBox box(&window);
        int runs = 0;
        box.setOnChange([&] { ++runs; });
        box.write("12");
        // The box already holds "12", so this write is no change and the count stays at 1 from the
        // first one.
        box.write("12");
        QCOMPARE(runs, 1);
        QCOMPARE(box.text(), QString("12"));
    }

    void nestedWritesRunBeforeTheWriteReturns()
    {
        QWidget window;
        EditBox first(&window), second(&window);
        QStringList order;
        // This handler writes to the other box in the middle of its own run, and the order list
        // records who ran when.
        first.setOnChange([&] {
            order << "first begins";
            second.write("x");
            order << "first ends";
        });
        second.setOnChange([&] { order << "second " + second.text(); });
        first.write("1");
        order << "write returned";
        // The list is the call stack laid flat. A handler put off to the event loop would place
        // "second x" after "write returned", and one put off to the end of the outer handler would
        // place it after "first ends".
        QCOMPARE(order,
                 QStringList({ "first begins", "second x", "first ends", "write returned" }));
    }

    void userTypingRunsTheHandlerOncePerChange()
    {
        QWidget window;
        EditBox box(&window);
        QStringList seen;
        box.setOnChange([&] { seen << box.text(); });
        window.show();
        // show() merely asks the window system for a window, so the test waits for the exposure
        // before it sends keys.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box.setFocus();
        QTest::keyClicks(&box, "12");
        QTest::keyClick(&box, Qt::Key_Backspace);
        // Backspace leads back to "1", a text seen before, and still runs the handler: the
        // comparison is with the text just before the edit, not with earlier ones.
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
        // Selecting from 2 takes ".5", and pasting ".5" over it gives "12" + ".5", the text the
        // box held.
        QTest::newRow("the same text over its end")
            << false << "12.5" << 2 << ".5" << QStringList();
        QTest::newRow("the layout's own text") << true << "203.2" << 0 << "203.2" << QStringList();
        QTest::newRow("another text") << false << "12.5" << 0 << "12.6" << QStringList { "12.6" };
        QTest::newRow("another text over the layout's")
            << true << "203.2" << 0 << "203.20" << QStringList { "203.20" };
        // The comparison goes by characters, not by value or without regard to case: 1e5 and 1E5
        // are the same number but count as a change. "203.20" over "203.2" above is another such
        // case.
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
        // The handler is set after the starting text is in, so seen holds nothing but what the
        // keys below cause.
        QStringList seen;
        box.setOnChange([&] { seen << box.text(); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box.setFocus();
        // The clipboard belongs to the whole application, so each row sets its own text; otherwise
        // it would paste what an earlier row left there.
        QGuiApplication::clipboard()->setText(clipboard);
        // A start of 0 selects everything with Ctrl+A. Any other start goes to the end and presses
        // Shift+Left once for each character from there on: for "12.5" and 2 that is twice.
        if (selectFrom == 0) {
            QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        } else {
            QTest::keyClick(&box, Qt::Key_End);
            for (int i = selectFrom; i < before.size(); ++i)
                QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);
        }
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        // The selection reaches to the end of the text, so what stays is the part before
        // selectFrom, with the pasted text after it.
        QCOMPARE(box.text(), before.left(selectFrom) + clipboard);
        QCOMPARE(seen, runs);
        // Later edits compare with the text as it then stands: a digit and its removal both run.
        const QString pasted = box.text();
        QTest::keyClick(&box, Qt::Key_7);
        QTest::keyClick(&box, Qt::Key_Backspace);
        // The paste leaves the caret at the end, so the digit is appended: "12.6" becomes "12.67"
        // and then "12.6" again. Both edits must run also in the rows where the paste itself ran
        // nothing.
        const QStringList later { pasted + "7", pasted };
        QCOMPARE(seen, runs + later);
    }

    // Before the box has its own window the error passes to the writer; after, it is shown
    // when the handler ends and the writer goes on.
    void errorOfAHandlerRunByACodeWrite()
    {
        QWidget window;
        EditBox box(&window);
        // The handler throws on each run, so every write that counts as a change gives exactly one
        // error to follow.
        box.setOnChange([] { throw DivisionByZeroError(); });
        QVERIFY_THROWS_EXCEPTION(DivisionByZeroError, box.write("1"));
        // The error went to the writer as an exception, so it must not have been shown in the
        // error box as well.
        QVERIFY(m_errors.isEmpty());

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The second half rests on this condition, so it is checked by itself before the write.
        QVERIFY(box.hasOwnWindow());
        // The text must differ from "1", because an equal write would not run the handler and
        // there would be no error to show.
        box.write("2");
        QCOMPARE(m_errors, QStringList { "Floating point division by zero." });
    }

    void settingTheCaretGivesTheBoxItsWindow()
    {
        QWidget window;
        EditBox box(&window);
        box.setText("123");
        // The window is never shown here, so it must be setCaret itself that brings the box's own
        // window about.
        box.setCaret(1);
        QVERIFY(box.hasOwnWindow());
        QCOMPARE(box.cursorPosition(), 1);
    }

    void errorBoxAddsAFullStop_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "File not found"
                                << "File not found.";
        QTest::newRow("digit") << "I/O error 32"
                               << "I/O error 32.";
        // The quote is at the start; the last character is a letter, and that is the one that
        // decides.
        QTest::newRow("quote") << "'x' is not a valid floating point value"
                               << "'x' is not a valid floating point value.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        // In character order ")" is 0x29 and "." is 0x2E, while digits and letters come later. The
        // rows follow that order: a last character after the full stop gets one added, and one at
        // or before it does not.
        QTest::newRow("closing parenthesis sorts before") << "(a)"
                                                          << "(a)";
        // An empty message has no last character to look at and must stay empty, not turn into a
        // lone full stop.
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
        // A plain QComboBox chooses its first item when it is filled from empty. This list must
        // stay without a choice until one is set.
        QCOMPARE(list.itemIndex(), -1);
        int runs = 0;
        list.setOnChange([&] { ++runs; });
        list.setItemIndex(2);
        QCOMPARE(list.itemIndex(), 2);
        // With three items, 3 is one past the last. The list then drops its choice, unlike the
        // radio group further down, which clamps to its last item.
        list.setItemIndex(3);
        QCOMPARE(list.itemIndex(), -1);
        // Leaves item 1 chosen, so that the Down key below has a next item to move to.
        list.setItemIndex(1);
        QCOMPARE(runs, 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(list.itemIndex(), 2);
        QCOMPARE(runs, 1);
    }

    // A pick by keys on the closed list, or by keys or the mouse in the opened one, runs the
    // handler once, also the first time the list opens.
    void pickListPick_data()
    {
        // The value steers the branches of pickListPick: "down" keeps the list closed, "open keys"
        // uses the keyboard in the opened list, and anything else clicks with the mouse.
        QTest::addColumn<QString>("how");
        QTest::newRow("Down on the closed list") << "down";
        QTest::newRow("opened by Alt+Down, Down and Return") << "open keys";
        QTest::newRow("opened, clicked") << "open click";
    }
    void pickListPick()
    {
        QFETCH(QString, how);
        QWidget window;
        PickList list(&window);
        list.setGeometry(10, 10, 137, 22);
        list.fill({ "a", "b", "c" });
        // Each way of picking starts at item 0 and moves one row on, so the same final checks
        // serve all rows.
        list.setItemIndex(0);
        int runs = 0;
        list.setOnChange([&] { ++runs; });
        window.show();
        // Waits for the window to be active, not just exposed, because the keyboard focus set next
        // takes effect in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        list.setFocus();
        if (how == "down") {
            QTest::keyClick(&list, Qt::Key_Down);
        } else {
            // The opened list ignores a release that comes within a double click of its
            // opening, as that of a user's press-drag-release: make that moment short.
            const int interval = QApplication::doubleClickInterval();
            QApplication::setDoubleClickInterval(1);
            QTest::keyClick(&list, Qt::Key_Down, Qt::AltModifier);
            QWidget *popup = list.view()->window();
            QVERIFY(QTest::qWaitForWindowExposed(popup));
            // Ten milliseconds is well past the interval of 1 set above, so the release of the
            // click below is no longer taken for the one that opened the list.
            QTest::qWait(10);
            QApplication::setDoubleClickInterval(interval);
            // Once the list is open, keys and clicks go to its view and not to the closed box.
            QAbstractItemView *view = list.view();
            if (how == "open keys") {
                QTest::keyClick(view, Qt::Key_Down);
                QTest::keyClick(view, Qt::Key_Return);
            } else {
                // The click point is in viewport coordinates: half way across, and at the middle
                // height of row 1.
                const QPoint row(view->viewport()->width() / 2,
                                 view->visualRect(view->model()->index(1, 0)).center().y());
                QTest::mouseMove(view->viewport(), row);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row);
            }
            // The popup may close a little after the pick, so this polls instead of checking once.
            QTRY_VERIFY(!popup->isVisible());
        }
        QCOMPARE(list.itemIndex(), 1);
        // Moving the highlight with Down inside the opened list is not yet a pick; together with
        // Return it must count as one run.
        QCOMPARE(runs, 1);
    }

    // A long name ends in an ellipsis and shows as the tooltip, whole or, far longer than the
    // list, as its first few hundred characters and "…"; a short one is as it is. A very long name
    // costs what the list shows: the list holds its beginning, which shows as the whole would.
    void pickListElidesLongNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("toolTip"); // empty: the name is not cut
        QTest::addColumn<QString>("item"); // as the list holds it
        const QString moon = "Moon (full)";
        QTest::newRow("short") << moon << QString() << moon;
        const QString refractor = "Generic 60/700 refractor on an alt-azimuth mount";
        QTest::newRow("long") << refractor << refractor << refractor;
        // Eleven characters repeated 20,000 times, 220,000 in all, which is far past both the 300
        // of the tooltip and the 4096 of the held item.
        const QString words = QString("Sky camera ").repeated(20000);
        QTest::newRow("very long")
            << words << words.left(300) + QChar(0x2026) << words.left(4096) + QChar(0x2026);
        // "a" and pairs of surrogates: the cuts fall inside a pair, which goes whole.
        const QString faces = "a" + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(20000);
        // The "a" is unit 0, so each pair begins at an odd unit. A cut after 300 units would keep
        // unit 299, the first half of a pair, without its second half at 300; the cut moves back
        // to 299, and in the same way from 4096 to 4095.
        QTest::newRow("very long, in surrogate pairs")
            << faces << faces.left(299) + QChar(0x2026) << faces.left(4095) + QChar(0x2026);
    }
    void pickListElidesLongNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, toolTip);
        QWidget window;
        // Holds the lists by pointer, so a list keeps its address when the vector grows. It is
        // declared after the window, so the lists go before their parent does.
        std::vector<std::unique_ptr<PickList>> lists;
        // Builds each list with the same font and geometry, since the comparisons of text and
        // pixels below mean something only between lists of equal shape.
        const auto listOf = [&](const QStringList &names, int chosen) {
            auto &list = *lists.emplace_back(std::make_unique<PickList>(&window));
            list.setFont(arial(11, false));
            list.setGeometry(10, 10, 137, 22);
            list.fill(names);
            list.setItemIndex(chosen);
            return &list;
        };
        PickList &list = *listOf({ "Short", name }, 1);
        const QString shown = list.shownText();
        QTEST(list.itemText(1), "item");
        QCOMPARE(list.toolTip(), toolTip);
        if (toolTip.isEmpty()) {
            QCOMPARE(shown, name);
        } else {
            QVERIFY(shown.endsWith(QChar(0x2026)));
            // Without its last character, the ellipsis, the shown text must be an exact beginning
            // of the name.
            QVERIFY(name.startsWith(shown.chopped(1)));
            // Keeps 20 pixels free of text: at a width of 137 the text has to stay below 117.
            QVERIFY(list.fontMetrics().horizontalAdvance(shown) < list.width() - 20);
            // A list given no more than the first 1000 characters must show the same text, so what
            // is shown depends on the beginning alone.
            QCOMPARE(listOf({ name.left(1000) }, 0)->shownText(), shown);
        }
        // The closed list draws what shownText says, not the name cut mid-letter.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage drawn = list.grab().toImage();
        PickList &same = *listOf({ shown }, 0);
        // The window is already visible, and Qt keeps a child added to a visible parent hidden
        // until it is shown by itself.
        same.show();
        QCOMPARE(same.grab().toImage(), drawn);
        // Choosing the short name takes the tooltip away.
        list.setItemIndex(0);
        QCOMPARE(list.toolTip(), QString());
    }

    // The opened list is built on its first opening, with the font and width that a list built
    // up front has, and wide enough for its longest name.
    void pickListOpensLikeOneBuiltUpFront_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("rows");
        // There are four names, so a limit of 10 shows them all and a limit of 3 makes the list
        // scroll.
        QTest::newRow("Fusion, all rows shown") << "Fusion" << 10;
        QTest::newRow("Fusion, scrolled") << "Fusion" << 3;
        QTest::newRow("Windows, all rows shown") << "Windows" << 10;
        QTest::newRow("Windows, scrolled") << "Windows" << 3;
    }
    void pickListOpensLikeOneBuiltUpFront()
    {
        QFETCH(QString, style);
        QFETCH(int, rows);
        // The style holds for the whole application, which is why the last line of this test sets
        // Fusion again for the tests that follow.
        QApplication::setStyle(style);
        const QStringList names { "Typical slow film", "Typical fast film",
                                  "No correction (hypersensitised)", "Generic 60/700 refractor" };
        QWidget window;
        PickList list(&window);
        list.setFont(arial(11, false));
        list.setGeometry(10, 10, 137, 22);
        list.setMaxVisibleItems(rows);
        list.fill(names);
        // Looks for the view among the children, because QComboBox's view() creates the view when
        // there is none and so would spoil the check.
        QVERIFY(!list.findChild<QAbstractItemView *>());
        // Built as the lists were before: the view first, then the font.
        QComboBox upFront(&window);
        upFront.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        upFront.setFont(list.font());
        upFront.setGeometry(list.geometry());
        upFront.setMaxVisibleItems(rows);
        upFront.addItems(names);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        list.showPopup();
        upFront.showPopup();
        QAbstractItemView *view = list.view();
        QCOMPARE(view->font(), upFront.view()->font());
        // Two equal fonts could both be wrong, so the size is also checked against the 11 pixels
        // asked for.
        QCOMPARE(view->font().pixelSize(), 11);
        // The width may exceed that of the other list, to make room for the longest name, while
        // the height must match exactly.
        QVERIFY(view->window()->width() >= upFront.view()->window()->width());
        QCOMPARE(view->window()->height(), upFront.view()->window()->height());
        // The longest name and the margins either side of an item's text.
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
        // names[2] is the longest of the four. The viewport leaves out the scroll bar, so the name
        // must fit beside it in the scrolled rows too.
        QVERIFY(view->viewport()->width()
                >= view->fontMetrics().horizontalAdvance(names[2]) + 2 * margin);
        list.hidePopup();
        upFront.hidePopup();
        QApplication::setStyle("Fusion");
    }

    void radioGroupClampsAndRunsOnlyOnAChange_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("runs");
        QTest::newRow("another item") << 0 << 2 << 2 << 1;
        QTest::newRow("the same item") << 1 << 1 << 1 << 0;
        // The items are 0 to 2, so 7 becomes 2; that differs from 0 and runs the handler once.
        QTest::newRow("past the last") << 0 << 7 << 2 << 1;
        // The comparison comes after the clamping: 9 becomes 2, which is already chosen, so
        // nothing runs.
        QTest::newRow("past the last, already last") << 2 << 9 << 2 << 0;
        // Clearing does change the index, from 1 to -1, and still runs no handler.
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
        group.setItemIndex(from);
        int runs = 0;
        // The group reports -1 to 2 in these rows, so -2 cannot be mistaken for an index the
        // handler saw.
        int seenIndex = -2;
        group.setOnClick([&] {
            ++runs;
            // Reads the index from inside the handler: the group must have taken the new index
            // before it runs the handler.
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
        const auto buttons = group.findChildren<QRadioButton *>();
        // This button is already checked by the write above, so a click on it changes nothing and
        // must not run the handler.
        QTest::mouseClick(buttons[1], Qt::LeftButton);
        QCOMPARE(runs, 0);
        QTest::mouseClick(buttons[2], Qt::LeftButton);
        QCOMPARE(group.itemIndex(), 2);
        QCOMPARE(runs, 1);
    }

    // The buttons lie inside the frame, below the caption, whatever the style draws.
    void radioButtonsLieInsideTheFrame_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QSize>("size");
        const QStringList configurations { "Prime Focus", "Prime with Barlow", "Prime with Reducer",
                                           "Afocal", "Eyepiece Projection" };
        const QStringList units { "Degrees", "Arc-minutes", "Arc-seconds" };
        for (const char *style : { "Fusion", "Windows" }) {
            QTest::addRow("%s, configurations", style) << style << configurations << QSize(157, 89);
            QTest::addRow("%s, units", style) << style << units << QSize(117, 68);
        }
    }
    void radioButtonsLieInsideTheFrame()
    {
        QFETCH(QString, style);
        QFETCH(QStringList, items);
        QFETCH(QSize, size);
        // setStyle does not take ownership of a style, so the test owns it, and it is declared
        // before the group to outlive it.
        const std::unique_ptr<QStyle> theStyle(QStyleFactory::create(style));
        QVERIFY(theStyle);
        QWidget window;
        RadioGroup group(&window);
        group.setStyle(theStyle.get());
        group.setFont(arial(11, false));
        group.setTitle("Configuration:");
        group.setGeometry(QRect(QPoint(11, 28), size));
        group.setItems(items);
        // Describes the group to the style as a group box with frame and caption, so that the
        // style itself says where contents and caption lie.
        QStyleOptionGroupBox option;
        option.initFrom(&group);
        option.text = group.title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        const QRect contents = theStyle->subControlRect(QStyle::CC_GroupBox, &option,
                                                        QStyle::SC_GroupBoxContents, &group);
        const QRect caption = theStyle->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, &group);
        // Starts at the caption's bottom edge and moves to that of each button in turn, so the
        // loop also proves that the buttons do not overlap.
        int below = caption.bottom();
        for (QRadioButton *button : group.findChildren<QRadioButton *>()) {
            QVERIFY2(contents.contains(button->geometry()),
                     qPrintable(QString("%1 at %2,%3 %4x%5 outside %6,%7 %8x%9")
                                    .arg(button->text())
                                    .arg(button->x())
                                    .arg(button->y())
                                    .arg(button->width())
                                    .arg(button->height())
                                    .arg(contents.x())
                                    .arg(contents.y())
                                    .arg(contents.width())
                                    .arg(contents.height())));
            QVERIFY(button->y() > below); // below the caption and its predecessor
            below = button->geometry().bottom();
        }
    }

    void labelSizesAndPaintsAsAQLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::newRow("caption") << "Focal Length (mm) :" << 11 << false;
        QTest::newRow("kerned pairs, bold") << "AVATAR Ta Yo 1.27" << 13 << true;
        // The blanks at the end count towards the width, so a size taken from the trimmed text
        // would fail here.
        QTest::newRow("trailing blanks") << "Double click on file to open        " << 13 << false;
        QTest::newRow("micro sign") << "Sensor Pixel size (\u00b5m) :" << 11 << false;
        QTest::newRow("overhang at the end") << "ff" << 16 << true;
        QTest::newRow("leading blank") << " x" << 11 << true;
        QTest::newRow("a tab") << "a\tb" << 11 << false;
        QTest::newRow("an ampersand") << "Save & close" << 11 << true;
        QTest::newRow("right to left") << "\u05e9\u05dc\u05d5\u05dd" << 11 << false;
    }

    void labelSizesAndPaintsAsAQLabel()
    {
        // A label written and fitted is its text's size and draws the pixels QLabel draws, also
        // disabled, when squeezed, and written while hidden and shown again.
        QFETCH(QString, text);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QWidget window;
        Label label(&window);
        QLabel plain(&window);
        for (QLabel *each : { static_cast<QLabel *>(&label), &plain }) {
            // With the background filled, the grabbed images differ wherever the painted area
            // differs, not just in the letters.
            each->setAutoFillBackground(true);
            each->setTextFormat(Qt::PlainText);
            each->setFont(arial(pixels, bold));
            QPalette palette = each->palette();
            palette.setColor(QPalette::WindowText, Qt::red);
            palette.setColor(QPalette::Window, Qt::cyan);
            each->setPalette(palette);
        }
        window.show();
        label.write(text);
        // Lets pending events run before the size is read, since the label was written while
        // visible.
        QCoreApplication::processEvents();
        plain.setText(text);
        plain.resize(plain.fontMetrics().size(Qt::TextSingleLine, text));
        QCOMPARE(label.size(), plain.size());
        QCOMPARE(label.grab().toImage(), plain.grab().toImage());
        label.setEnabled(false);
        plain.setEnabled(false);
        QCOMPARE(label.grab().toImage(), plain.grab().toImage());
        label.setEnabled(true);
        plain.setEnabled(true);
        // Takes 3 pixels off the width and 2 off the height, so the text no longer fits and both
        // labels must cut it in the same way.
        for (QLabel *each : { static_cast<QLabel *>(&label), &plain })
            each->resize(each->width() - 3, each->height() - 2);
        QCOMPARE(label.grab().toImage(), plain.grab().toImage());

        label.hide();
        // The longer text needs a new size, which has to be right as soon as the label is shown,
        // with no event loop in between.
        label.write(text + QStringLiteral(" 1"));
        label.show();
        plain.setText(label.text());
        plain.resize(plain.fontMetrics().size(Qt::TextSingleLine, plain.text()));
        QCOMPARE(label.size(), plain.size());
        QCOMPARE(label.grab().toImage(), plain.grab().toImage());
    }

    void recordStoreReadsMissingLinesAsEmpty()
    {
        RecordStore store(nullptr);
        store.setLines({ "640", "480" });
        QCOMPARE(store.line(1), QString("480"));
        // With two lines, 2 is one past the last and -4 is below the first; both read as an empty
        // string.
        QCOMPARE(store.line(2), QString());
        QCOMPARE(store.line(-4), QString());
    }
};

// Makes a main function with a QApplication, which widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
