// Under a dark desktop palette the settings window, the opened pick lists and the About box look
// exactly as under the default one, since their colours are part of their design; an ordinary
// window, as the newer windows are, follows the desktop. Under a desktop style that paints faces
// of its own their black texts stay readable.
#include "settingswindow/About.h"
#include "settingswindow/palette.h"
#include "windowfixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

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

// The colour that most of the widget's pixels have: its face.
QColor faceOf(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb face = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(face))
            face = it.key();
    }
    return QColor::fromRgb(face);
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

    void blackTextsReadUnderTheDesktopsStyle_data()
    {
        QTest::addColumn<QString>("style"); // empty: the style the application starts with
        QTest::addColumn<bool>("kept"); // whether the light look keeps the desktop's style
        QTest::newRow("default") << QString() << true;
        QTest::newRow("Adwaita") << "Adwaita" << true;
        QTest::newRow("Adwaita, high contrast") << "Adwaita-HighContrast" << true;
        QTest::newRow("Adwaita, dark") << "Adwaita-Dark" << false;
        QTest::newRow("Adwaita, high contrast inverse") << "Adwaita-HighContrastInverse" << false;
    }
    void blackTextsReadUnderTheDesktopsStyle()
    {
        QFETCH(QString, style);
        QFETCH(bool, kept);
        const DesktopStyle inUse(style);
        QVERIFY2(inUse.installed(), "no such style: tools/deps.sh test installs adwaita-qt6");
        QStyle *desktop = QApplication::style();
        WindowFixture window;
        QVERIFY(window.show());
        TAboutBox about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));

        // The buttons' and the lists' faces are light under their black captions.
        for (QWidget *control :
             { static_cast<QWidget *>(window->Button1), static_cast<QWidget *>(window->ComboBox4),
               static_cast<QWidget *>(about.OKButton) }) {
            const QColor face = faceOf(control);
            QVERIFY2(face.lightnessF() > 0.6,
                     qPrintable(control->objectName() + QLatin1Char(' ') + face.name()));
        }
        // The flat focal length box on the window's face, its black figure read as a label's.
        QCOMPARE(faceOf(window->Edit9).name(), faceOf(&window.form()).name());
        // Every widget of the light look, the opened list's too, in one style.
        window->ComboBox4->showPopup();
        const QString expected = kept ? desktop->name() : QStringLiteral("fusion");
        for (QWidget *top :
             { static_cast<QWidget *>(&window.form()), static_cast<QWidget *>(&about),
               window->ComboBox4->view()->window() }) {
            QCOMPARE(top->style()->name(), expected);
            for (const QWidget *child : top->findChildren<QWidget *>())
                QVERIFY2(child->style() == top->style(), child->metaObject()->className());
        }
        window->ComboBox4->hidePopup();

        // The Default button's confirmation, answered "&No" by Escape once it shows.
        QString confirmation;
        QTimer::singleShot(0, &window.form(), [&] {
            QWidget *box = QApplication::activeModalWidget();
            confirmation = box->style()->name();
            for (const QWidget *child : box->findChildren<QWidget *>()) {
                if (child->style() != box->style())
                    confirmation = child->metaObject()->className();
            }
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QTest::mouseClick(window->Button1, Qt::LeftButton);
        QCOMPARE(confirmation, expected);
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
