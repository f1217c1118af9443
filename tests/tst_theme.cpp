// Under a dark desktop palette the settings window, the opened pick lists and the About box look
// exactly as under the default one, since their colours are part of their design; an ordinary
// window, as the newer windows are, follows the desktop.
#include "window/About.h"
#include "window/palette.h"
#include "windowfixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

using namespace skyframe;

namespace {

QPalette darkPalette()
{
    QPalette dark(QColor(53, 53, 53), QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    return dark;
}

// The widget grabbed under the default palette and again under the dark one.
std::pair<QImage, QImage> grabUnderBoth(QWidget *widget)
{
    const QPalette standard = QApplication::palette();
    QCoreApplication::processEvents();
    const QImage before = widget->grab().toImage();
    QApplication::setPalette(darkPalette());
    QCoreApplication::processEvents();
    const QImage after = widget->grab().toImage();
    QApplication::setPalette(standard);
    return { before, after };
}

} // namespace

class ThemeTest : public QObject {
    Q_OBJECT

private slots:
    void settingsWindowKeepsItsColours()
    {
        WindowFixture window;
        QVERIFY(window.show());
        const auto [before, after] = grabUnderBoth(&window.form());
        QCOMPARE(after, before);
        // Also with the film-exposure area in view.
        QTest::mouseClick(window->Button4, Qt::LeftButton);
        const auto [open, openDark] = grabUnderBoth(&window.form());
        QCOMPARE(openDark, open);
    }

    void openedPickListKeepsItsColours()
    {
        WindowFixture window;
        QVERIFY(window.show());
        QApplication::setPalette(darkPalette());
        window->ComboBox4->showPopup();
        QAbstractItemView *view = window->ComboBox4->view();
        QCOMPARE(view->palette().color(QPalette::Base), lightPalette().color(QPalette::Base));
        QCOMPARE(view->palette().color(QPalette::Text), lightPalette().color(QPalette::Text));
        window->ComboBox4->hidePopup();
        QApplication::setPalette(QPalette());
    }

    void aboutBoxKeepsItsColours()
    {
        TAboutBox about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        const auto [before, after] = grabUnderBoth(&about);
        QCOMPARE(after, before);
    }

    // So that the two tests above do not pass for a palette that changes nothing.
    void otherWindowsFollowTheDesktop()
    {
        QWidget window;
        window.resize(120, 40);
        QLineEdit edit("text", &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto [before, after] = grabUnderBoth(&window);
        QVERIFY(after != before);
    }
};

QTEST_MAIN(ThemeTest)
#include "tst_theme.moc"
