// The About box: opened modally by "About", closed by OK, Enter, space or the title-bar button
// but not by Esc, placed on the screen the first time and where it was left afterwards; its
// texts fit their places and the icon is the program's own.
#include "settingswindow/About.h"
#include "windowfixture.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

using namespace skyframe;

namespace {

// The settings window; "About" builds the box on its first click.
struct AboutFixture {
    WindowFixture window;
    TAboutBox &about() { return *AboutBox; }
};

// Clicks "About" and runs whileOpen inside the box's modal loop, once the box is active. Returns
// false when the box did not close by then; it is closed regardless, so the test goes on.
bool openAbout(AboutFixture &f, const std::function<void()> &whileOpen)
{
    bool closed = false;
    QTimer::singleShot(0, &f.window.form(), [&] {
        // A dialog counts as active while its parent is; wait for the keyboard to move over.
        if (QTest::qWaitFor([] { return AboutBox && QApplication::activeWindow() == AboutBox; }))
            whileOpen();
        closed = AboutBox && !AboutBox->isVisible();
        if (AboutBox && !closed)
            AboutBox->done(QDialog::Rejected);
    });
    QTest::mouseClick(f.window->Button2, Qt::LeftButton);
    return closed;
}

} // namespace

class AboutTest : public QObject {
    Q_OBJECT

private slots:
    void closing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK clicked") << "click";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("Return") << "return";
        QTest::newRow("space") << "space";
        QTest::newRow("title-bar close") << "title bar";
    }
    void closing()
    {
        QFETCH(QString, how);
        AboutFixture f;
        QVERIFY(f.window.show());
        // A recalculation or a second first-focus on closing would rewrite this line.
        f.window->Label7->setText("untouched");
        bool modal = false, focusOnOK = false, openAfterEsc = false;
        const bool closed = openAbout(f, [&] {
            modal = QApplication::activeModalWidget() == &f.about();
            focusOnOK = QApplication::focusWidget() == f.about().OKButton;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            openAfterEsc = f.about().isVisible();
            if (!openAfterEsc)
                return;
            if (how == "click")
                QTest::mouseClick(f.about().OKButton, Qt::LeftButton);
            else if (how == "enter")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
            else if (how == "return")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else if (how == "space")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            else
                f.about().windowHandle()->close();
        });
        QVERIFY(modal);
        QVERIFY(focusOnOK);
        QVERIFY(openAfterEsc);
        QVERIFY(closed);
        QCOMPARE(f.window->Label7->text(), QString("untouched"));
        QVERIFY(f.window.takeErrors().isEmpty());
    }

    void reopensWhereItWasLeft()
    {
        AboutFixture f;
        QVERIFY(f.window.show());
        QVERIFY(!AboutBox); // nothing built before it is asked for
        QRect first, firstFrame;
        QVERIFY(openAbout(f, [&] {
            first = f.about().geometry();
            firstFrame = f.about().frameGeometry();
            f.about().move(40, 20);
            // The focus left on the help text does not stay there for the next opening.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), f.about().Memo1);
            QTest::mouseClick(f.about().OKButton, Qt::LeftButton);
        }));
        const QPoint screenCentre = f.about().screen()->geometry().center();
        // Centred as far as the frame, unknown before the first showing, allows.
        const QPoint off = first.center() - screenCentre;
        const int frame = firstFrame.width() - first.width() + 1;
        QVERIFY2(std::abs(off.x()) <= frame && std::abs(off.y()) <= frame,
                 qPrintable(QString("first shown at %1,%2").arg(first.x()).arg(first.y())));

        QPoint again;
        QWidget *focus = nullptr;
        QVERIFY(openAbout(f, [&] {
            again = f.about().pos();
            focus = QApplication::focusWidget();
            QTest::keyClick(focus, Qt::Key_Space);
        }));
        QCOMPARE(again, QPoint(40, 20));
        QCOMPARE(focus, f.about().OKButton);
        QCOMPARE(f.about().parentWidget(), &f.window.form());
    }

    void labelsFitTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("product") << "ProductName"
                                 << "Skyframe Settings";
        QTest::newRow("version, two blanks")
            << "Version" << QStringLiteral("Version  " SKYFRAME_VERSION);
        QTest::newRow("maker") << "MakerLabel" << QString();
        QTest::newRow("credit line, wrapped") << "Comments" << QString();
    }
    void labelsFitTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        TAboutBox about;
        const auto *label = about.findChild<QLabel *>(name);
        QVERIFY(label);
        QCOMPARE(label->parentWidget(), about.Panel1);
        if (!text.isEmpty())
            QCOMPARE(label->text(), text);
        QVERIFY(!label->text().isEmpty());
        QCOMPARE(label->font().pixelSize(), 11);
        QVERIFY(label->font().bold());
        const int height = label->wordWrap() ? label->heightForWidth(label->width())
                                             : label->sizeHint().height();
        QVERIFY2(label->sizeHint().width() <= label->width() || label->wordWrap(),
                 qPrintable(label->text()));
        QVERIFY2(height <= label->height(), qPrintable(label->text()));
    }

    void helpTextShowsWholeAndStaysAsItIs()
    {
        TAboutBox about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QPlainTextEdit *memo = about.Memo1;
        const QString help = memo->toPlainText();
        QCOMPARE(memo->blockCount(), 28);
        // Every line fits the width and all of them the height: nothing needs scrolling.
        QCOMPARE(memo->document()->lineCount(), 28);
        QCOMPARE(memo->verticalScrollBar()->maximum(), 0);
        QVERIFY(help.contains("~/.config/skyframe/skycalcs.INI"));
        QVERIFY(help.contains("~/.local/share/skyframe"));
        // The keys that reach the frame view, and opening a data file from the keyboard.
        QVERIFY(help.contains("\nF3 shows or hides the frame view"));
        QVERIFY(help.contains(
            "\nF6 moves the keyboard between the settings window and the frame view"));
        QVERIFY(help.contains("\nF7 opens the equipment editor"));
        QVERIFY(help.contains("press Enter to open it"));
        QVERIFY(help.contains("deep-sky catalogue: OpenNGC, CC-BY-SA-4.0."));

        memo->setFocus();
        QTest::keyClicks(memo, "typed");
        QTest::keyClick(memo, Qt::Key_Delete);
        QCOMPARE(memo->toPlainText(), help);
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(memo->textCursor().selectedText().size(), help.size());
    }

    void iconIsTheProgramsOwn()
    {
        // Every size is drawn from the master, with a transparent surround.
        const QIcon icon = programIcon();
        for (int size : programIconSizes()) {
            const QImage image = icon.pixmap(size, size).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            QVERIFY(image.hasAlphaChannel());
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
        }
        QCOMPARE(icon.availableSizes().size(), qsizetype(programIconSizes().size()));
        TAboutBox about;
        QVERIFY(!about.ProgramIcon->pixmap().isNull());
        QCOMPARE(about.ProgramIcon->size(), QSize(37, 37));
        QVERIFY(about.ProgramIcon->hasScaledContents());
    }

    void iconReadOnDemandDrawsAsQtsOwn_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QIcon::Mode>("mode");
        QTest::newRow("16, a size it holds") << QSize(16, 16) << QIcon::Normal;
        QTest::newRow("20, between two sizes") << QSize(20, 20) << QIcon::Normal;
        QTest::newRow("37, the About box's") << QSize(37, 37) << QIcon::Normal;
        QTest::newRow("40 x 20, not square") << QSize(40, 20) << QIcon::Normal;
        QTest::newRow("256, the largest") << QSize(256, 256) << QIcon::Normal;
        QTest::newRow("300, beyond the largest") << QSize(300, 300) << QIcon::Normal;
        QTest::newRow("48, disabled") << QSize(48, 48) << QIcon::Disabled;
        QTest::newRow("30, selected") << QSize(30, 30) << QIcon::Selected;
    }

    void iconReadOnDemandDrawsAsQtsOwn()
    {
        // The same pictures and sizes as an icon with every file read up front, whatever was
        // asked for before.
        QFETCH(QSize, size);
        QFETCH(QIcon::Mode, mode);
        QIcon upFront;
        for (int side : programIconSizes())
            upFront.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/skyframe.png").arg(side),
                            QSize(side, side));
        const QIcon icon = programIcon();
        for (const QSize &asked : { size, QSize(64, 64), size }) {
            QCOMPARE(icon.actualSize(asked, mode), upFront.actualSize(asked, mode));
            QCOMPARE(icon.pixmap(asked, 1.0, mode).toImage(),
                     upFront.pixmap(asked, 1.0, mode).toImage());
        }
        QCOMPARE(icon.availableSizes(mode), upFront.availableSizes(mode));
    }
};

QTEST_MAIN(AboutTest)
#include "tst_about.moc"
