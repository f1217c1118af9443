// The frame view beside the settings window: its numbers agree with the settings window's own
// lines across the example data and the five configurations; its picture puts the shapes where
// the geometry says; it opens beside at the first start without taking the first focus, F3
// toggles it, its settings come back, and the settings window's file and texts stay as they
// would be without it.
#include "calc/numtext.h"
#include "calc/qnumtext.h"
#include "window/FrameView.h"
#include "window/application.h"
#include "window/useractions.h"
#include "windowfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

using namespace skyframe;

namespace {

// The three example files replace the fixture's default data, so that the tests can pick optics,
// cameras and objects by name.
DataFiles exampleData()
{
    DataFiles files;
    files.sensors = WindowFixture::exampleFile("sensordata.txt");
    files.objects = WindowFixture::exampleFile("objdata.txt");
    files.optics = WindowFixture::exampleFile("optidata.txt");
    return files;
}

// The names of a data file's records: every `lines`-th line.
QStringList recordNames(const QString &file, int lines)
{
    // The name is a record's first line. The loop bound drops an incomplete tail: two records of
    // three lines with a final line break split into 7 texts, and index 6 is not taken because 6 +
    // 3 exceeds 7.
    const QStringList all = QString::fromLatin1(WindowFixture::exampleFile(file)).split("\r\n");
    QStringList names;
    for (qsizetype i = 0; i + lines <= all.size(); i += lines)
        names << all[i];
    return names;
}

// The frame view follows once the event loop has the control back.
void settle()
{
    // Without this pass of the event loop, texts() still gives what the view showed before the
    // user's action.
    QCoreApplication::processEvents();
}

// The user's click on a radio button.
void choose(RadioGroup *group, int index)
{
    // Clicks the button itself instead of calling setItemIndex(), so the change arrives as a
    // user's action. The index relies on the buttons being children in item order.
    group->findChildren<QRadioButton *>().at(index)->click();
    settle();
}

// After the number: the settings window's line without its caption.
QString after(const QLabel *label, int prefix)
{
    // The prefix is the caption's length in characters, so a reworded caption needs a new number
    // at the call.
    return label->text().mid(prefix);
}

QString confPath(const WindowFixture &window)
{
    // The view keeps its settings in a file of its own, apart from the settings window's
    // settingsPath().
    return window.configPath() + "/skyframe/frame.conf";
}

// Every text of the settings window's labels and boxes, with their names.
QStringList windowTexts(const QWidget *window)
{
    // The name in front of each text tells which control differs when two lists are compared.
    QStringList texts;
    for (const QLabel *label : window->findChildren<QLabel *>())
        texts << label->objectName() + '=' + label->text();
    for (const QLineEdit *box : window->findChildren<QLineEdit *>())
        texts << box->objectName() + '=' + box->text();
    return texts;
}

// The Moon's 31.08 arc-minutes are given in degrees, 0.518. The sensor measures 3456 x 0.0064 =
// 22.12 mm by 2304 x 0.0064 = 14.75 mm, on which the picture test's sample points rest.
framing::Report moonReport(double focalLength)
{
    framing::Inputs in;
    in.focalLength = focalLength;
    in.objectSize = 31.08 / 60;
    in.pixelsAcross = 3456;
    in.pixelsDown = 2304;
    in.pixelWidth = in.pixelHeight = 6.4;
    return framing::frame(in);
}

} // namespace

// The window in m_example is built once and keeps its state from row to row and test to test, so a
// test chooses the settings its expected values depend on. Tests of starting, closing and stored
// settings build windows of their own.
class FrameViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpApplication(*qApp);
        // Has to be set before a fixture is built: without it the window runs with no frame view.
        // It stays set for the fixtures of the later tests.
        qputenv("SKYFRAME_TEST_FRAME_VIEW", "1");
        m_example = std::make_unique<WindowFixture>(exampleData());
        QVERIFY(m_example->show());
        m_view = frameView(*m_example);
        QVERIFY(m_view);
        // The view opens from the event loop after the settings window has taken the focus, so its
        // visibility is waited for.
        QTRY_VERIFY(m_view->isVisible());
        // Inputs for the afocal and projection configurations.
        (*m_example)->Edit3->write("25");
        (*m_example)->Edit4->write("80");
    }

    void cleanupTestCase() { m_example.reset(); }

    void agreesWithTheSettingsWindow_data()
    {
        QTest::addColumn<int>("configuration");
        QTest::addColumn<QString>("optic");
        QTest::addColumn<QString>("camera");
        QTest::addColumn<QString>("object");

        // An optic takes three lines of its file and a camera five; a wrong count would return
        // other lines as names.
        const QStringList optics = recordNames("optidata.txt", 3);
        const QStringList cameras = recordNames("sensordata.txt", 5);
        for (const QString &optic : optics)
            QTest::addRow("prime, %s, Canon EOS 350D, Moon", qPrintable(optic))
                << 0 << optic << cameras.front() << "Moon";
        for (const QString &camera : cameras)
            QTest::addRow("prime, Celestron C8 (f/10), %s, Jupiter", qPrintable(camera))
                << 0 << "Celestron C8 (f/10)" << camera << "Jupiter";
        const char *configurations[]
            = { "prime", "Barlow", "reducer", "afocal", "eyepiece projection" };
        // Crosses 5 configurations, 3 optics, 2 cameras and 3 objects into 90 rows. The loops
        // above vary one file at a time, which covers each record without crossing them all.
        for (int c = 0; c < 5; ++c)
            for (const char *optic :
                 { "Celestron C8 (f/10)", "Generic 60/700 refractor", "Canon EF 200mm f/2.8L II" })
                for (const char *camera : { "Canon EOS 350D", "ZWO ASI290MM" })
                    for (const char *object : { "Moon", "Jupiter", "M31 Andromeda Galaxy" })
                        QTest::addRow("%s, %s, %s, %s", configurations[c], optic, camera, object)
                            << c << optic << camera << object;
    }
    void agreesWithTheSettingsWindow()
    {
        TConfigform &w = m_example->form();
        QFETCH(int, configuration);
        choose(w.RadioGroup1, configuration);
        QFETCH(QString, optic);
        pick(w.ComboBox5, optic);
        QFETCH(QString, camera);
        pick(w.ComboBox4, camera);
        QFETCH(QString, object);
        pick(w.ComboBox3, object);
        // None of the picks may have brought up an error box.
        QCOMPARE(m_example->takeErrors(), QStringList());

        const FrameTexts &t = m_view->texts();
        QCOMPARE(m_view->findChild<QLabel *>("frameSummary")->text(), t.summary);
        // The first two lines must agree whole. The sensor size lacks the settings window's first
        // word, and the last two are compared without captions of 21 and 24 characters.
        QCOMPARE(t.filmField, w.Label9->text());
        QCOMPARE(t.sensorField, w.Label43->text());
        QCOMPARE("Approximately " + t.sensorSize, w.Label46->text());
        QCOMPARE(t.discSize, after(w.Label22, 21));
        QCOMPARE(t.scale, after(w.Label30, 24));
        // The object is named while the size box holds the size guide's size.
        QVERIFY2(t.summary.startsWith(object + ' '), qPrintable(t.summary));
        QVERIFY(t.picture.sensor.startsWith(camera + "  "));
    }

    void numbersFollowTheDecimalSeparator()
    {
        TConfigform &w = m_example->form();
        choose(w.RadioGroup1, 0);
        pick(w.ComboBox5, "Celestron C8 (f/10)");
        pick(w.ComboBox4, "Canon EOS 350D");
        pick(w.ComboBox3, "Moon");
        const QChar point(numtext::decimalSeparator());
        // A reference, so the checks further down read the view's current texts after each change
        // without fetching them again.
        const FrameTexts &t = m_view->texts();
        // The disc of 18.37 mm is 18.37 / 0.0064 = 2870 pixels and 18.37 / 14.75 = 125% of the
        // short side. It fits the long side of 22.12 mm, hence one panel across and two down. The
        // replacement turns each full stop into the separator, so the expected texts may hold no
        // other full stops.
        QCOMPARE(t.summary,
                 QString("Moon 31.1': 18.37 mm = 2870 x 2870 px, fills 125% of the sensor's short "
                         "side; 1 x 2 panels")
                     .replace('.', point));
        // The range is a third to a half of the seeing: 2.0 / 3 = 0.67 and 2.0 / 2 = 1.00. A pixel
        // covers 206.265 x 6.4 / 2032 = 0.65", just below it, and binning 2 x 2 gives 1.30",
        // already above it.
        QCOMPARE(t.verdict,
                 QString("Over-sampled for 2.0\" seeing (0.67-1.00\"/px); no binning up to 4 x 4 "
                         "reaches it")
                     .replace('.', point));
        QCOMPARE(
            t.planetary,
            QString("Planetary: Nyquist at f/23.3, now f/10.0: x2.33 Barlow").replace('.', point));
        // The spin box formats its number by the Qt locale, not by numtext's separator, so the
        // expected text takes its decimal point from there.
        QCOMPARE(m_view->findChild<QDoubleSpinBox *>("seeingBox")->text(),
                 QString("2.0\"").replace('.', QLocale().decimalPoint()));

        // A user's edit that leaves no object size: the summary says so, no error box.
        w.Edit11->setFocus();
        w.Edit11->selectAll();
        QTest::keyClick(w.Edit11, Qt::Key_Delete);
        settle();
        QCOMPARE(m_example->takeErrors(), QStringList());
        QCOMPARE(t.summary, QString("Enter the size of the object photographed"));
        QVERIFY(!m_view->report().disc);
        // Restores the size in the shared window and shows that the view recovers from an empty
        // box.
        pick(w.ComboBox3, "Moon");
        QVERIFY(m_view->report().disc);
    }

    void oneAnnouncementPerUserAction()
    {
        TConfigform &w = m_example->form();
        int ends = 0;
        // The count rises while the key click is still being handled, so it is checked before
        // settle().
        const auto counter
            = connect(&UserActions::instance(), &UserActions::ended, this, [&] { ++ends; });
        // A digit in the focal length box sets off a nested cascade of handlers: one action.
        w.Edit2->setFocus();
        // Puts the caret at the end with nothing selected: the digit is appended, and the
        // Backspace below removes just that digit.
        w.Edit2->end(false);
        QTest::keyClick(w.Edit2, Qt::Key_5);
        QCOMPARE(ends, 1);
        // Read after the action has ended but before the event loop runs, so it must still be the
        // old text; the check after settle() proves the view follows late.
        const QString before = m_view->texts().filmField;
        settle();
        QVERIFY(m_view->texts().filmField != before);
        QCOMPARE(m_view->texts().filmField, w.Label9->text());
        QTest::keyClick(w.Edit2, Qt::Key_Backspace);
        QCOMPARE(ends, 2);
        pick(w.ComboBox4, "ZWO ASI290MM");
        QCOMPARE(ends, 3);
        QCOMPARE(m_view->texts().filmField, w.Label9->text());
        // The lambda holds a reference to the local ends, while its context, the test object,
        // lives on. Left connected, a later action would write to a variable that is gone.
        disconnect(counter);
    }

    void pictureShowsTheGeometry_data()
    {
        QTest::addColumn<double>("focalLength");
        QTest::addColumn<bool>("withObject");
        QTest::newRow("Moon at 700 mm") << 700.0 << true;
        // At 2032 mm the disc of 18.37 mm is higher than the sensor's 14.75 mm; at 700 mm it is
        // only 6.33 mm.
        QTest::newRow("Moon at 2032 mm, two panels") << 2032.0 << true;
        QTest::newRow("no object size: no disc") << 700.0 << false;
    }
    void pictureShowsTheGeometry()
    {
        QFETCH(double, focalLength);
        QFETCH(bool, withObject);
        framing::Report r = moonReport(focalLength);
        if (!withObject) {
            r.disc.reset();
            r.mosaic.reset();
        }
        QImage image(480, 300, QImage::Format_RGB32);
        // A pixel that paintPicture() leaves alone stays magenta and fails the comparisons below.
        image.fill(Qt::magenta);
        QPainter painter(&image);
        const QRectF area(0, 0, 480, 300);
        paintPicture(painter, area, r, focalLength, {});
        painter.end();
        // Maps millimetres around the picture's centre to pixels, so the sample points can be
        // given as places on the film.
        const QTransform map = pictureTransform(area, r);
        const auto at = [&](double x, double y) {
            return image.pixelColor(map.map(QPointF(x, y)).toPoint());
        };

        // The disc's centre, a point of the sensor beside the disc, the sky inside the film frame.
        const QColor middle = at(0, 3);
        const QColor beside = at(-10.6, 0);
        if (withObject)
            QCOMPARE(middle, pictureColour::disc());
        else
            QCOMPARE(middle, pictureColour::sensor());
        if (!r.mosaic)
            QCOMPARE(beside, pictureColour::sensor());
        QCOMPARE(at(-14, 9), pictureColour::sky());
        QCOMPARE(at(0, -13), pictureColour::sky());
        // The film frame's dashed outline crosses a column at its left edge.
        int outline = 0;
        // Takes 81 samples along the frame's left edge. The gaps between the dashes show the sky,
        // so only more than 10 of them have to differ.
        for (double y = -10; y <= 10; y += 0.25)
            outline += at(-18, y) != pictureColour::sky();
        QVERIFY(outline > 10);
        // Nothing is painted outside the area's edges but the sky.
        QCOMPARE(image.pixelColor(1, 150), pictureColour::sky());
    }

    void firstStartOpensBesideWithoutTakingTheFocus()
    {
        WindowFixture window;
        QVERIFY(!window.frameHost()->view()); // nothing is built before the first focus
        QVERIFY(window.show());
        FrameView *view = frameView(window);
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(view->objectName(), QString("FrameWindow"));
        QCOMPARE(view->windowTitle(), QString("Skyframe Frame"));
        QCOMPARE(view->size(), QSize(480, 560));
        // Computed by the function that opensWhereThereIsRoom() checks against fixed numbers; here
        // it matters that the view uses the window's outer frame and the free area of its screen.
        QCOMPARE(view->pos(),
                 besidePosition(window->frameGeometry(), view->size(),
                                window->screen()->availableGeometry()));
        // The settings window had the first focus; the view asks the window system not to take
        // it. Qt's offscreen platform activates every window it shows, so only X can tell.
        QVERIFY(view->testAttribute(Qt::WA_ShowWithoutActivating));
        if (QGuiApplication::platformName() == "xcb") {
            // Gives the window manager time to move the activation; checked at once, the test
            // could pass before the view took it.
            QTest::qWait(200);
            QCOMPARE(QApplication::activeWindow(), &window.form());
        }
        QVERIFY(window->RadioGroup1->isAncestorOf(window->focusWidget()));
    }

    void opensWhereThereIsRoom_data()
    {
        QTest::addColumn<QRect>("settings");
        QTest::addColumn<QPoint>("position");
        const QRect screen(0, 0, 1280, 1024);
        // Tried first, with a gap of 8: 100 + 622 + 8 = 730, and 730 + 480 = 1210 still fits the
        // width of 1280.
        QTest::newRow("right") << QRect(100, 50, 622, 429) << QPoint(730, 50);
        // On the right the view would pass the screen's edge, so it goes left: 701 - 8 - 480 =
        // 213.
        QTest::newRow("left") << QRect(701, 233, 622, 429) << QPoint(213, 233);
        // Neither side has 488 free, so it goes below: 100 + 429 + 8 = 537, ending at 966 of 1024.
        QTest::newRow("below") << QRect(300, 100, 622, 429) << QPoint(300, 537);
        // Pushed back onto the screen, the place on the right is (800, 595) and covers 122 x 324
        // of the settings window; the one below would cover 480 x 324.
        QTest::newRow("no room: right, on the screen, over the least")
            << QRect(300, 700, 622, 429) << QPoint(800, 595);
        // Here the place below covers only 480 x 5 of the settings window, against 400 x 429 on
        // the right.
        QTest::newRow("no room: below, on the screen, over the least")
            << QRect(100, 100, 1100, 500) << QPoint(100, 595);
    }
    void opensWhereThereIsRoom()
    {
        QFETCH(QRect, settings);
        QTEST(besidePosition(settings, QSize(480, 429), QRect(0, 0, 1280, 1024)), "position");
    }

    void f3TogglesAndClosingOnlyHides()
    {
        WindowFixture window;
        QVERIFY(window.show());
        FrameView *view = frameView(window);
        QTRY_VERIFY(view && view->isVisible());
        QTest::keyClick(&window.form(), Qt::Key_F3);
        QVERIFY(!view->isVisible());
        // Hiding and showing the view moves the activation between the windows, so the test waits
        // for it to arrive before sending the next key.
        QVERIFY(QTest::qWaitForWindowActive(&window.form()));
        QTest::keyClick(&window.form(), Qt::Key_F3);
        QVERIFY(view->isVisible());
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view));
        QTest::keyClick(view, Qt::Key_F3);
        QVERIFY(!view->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&window.form()));
        QTest::keyClick(&window.form(), Qt::Key_F3);
        QVERIFY(view->isVisible());
        // Closing must leave the object alive, as the pointer is used again right after, and must
        // not close the settings window.
        QVERIFY(view->close());
        QVERIFY(!view->isVisible());
        QVERIFY(window->isVisible());
        QCOMPARE(window.takeErrors(), QStringList());
    }

    void settingsComeBackAfterARestart()
    {
        QByteArray conf;
        {
            WindowFixture window;
            QVERIFY(window.show());
            FrameView *view = frameView(window);
            QTRY_VERIFY(view && view->isVisible());
            view->findChild<QDoubleSpinBox *>("seeingBox")->setValue(3.4);
            view->findChild<QSpinBox *>("binningBox")->setValue(2);
            view->findChild<QSpinBox *>("overlapBox")->setValue(30);
            view->move(30, 40);
            view->resize(520, 460);
            // Closing the settings window keeps the view's settings, open as it was.
            QVERIFY(window->close());
            QFile file(confPath(window));
            QVERIFY(file.open(QIODevice::ReadOnly));
            conf = file.readAll();
        }
        // The loop below turns this very text into open=false; if it were absent, the replacement
        // would change nothing and the closed case would not be tested.
        QVERIFY(conf.contains("open=true"));
        for (bool open : { false, true }) {
            WindowFixture window;
            QDir().mkpath(window.configPath() + "/skyframe");
            QFile file(confPath(window));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Written before show(), because the view is not built until the window's first focus
            // and reads its settings then.
            file.write(open ? conf : QByteArray(conf).replace("open=true", "open=false"));
            file.close();
            QVERIFY(window.show());
            FrameView *view = frameView(window);
            QVERIFY(view);
            QTRY_COMPARE(view->isVisible(), open);
            // A view stored as closed must still come back with its values and place when F3 first
            // opens it.
            if (!open)
                QTest::keyClick(&window.form(), Qt::Key_F3);
            QVERIFY(view->isVisible());
            QCOMPARE(view->findChild<QDoubleSpinBox *>("seeingBox")->value(), 3.4);
            QCOMPARE(view->findChild<QSpinBox *>("binningBox")->value(), 2);
            QCOMPARE(view->findChild<QSpinBox *>("overlapBox")->value(), 30);
            QCOMPARE(view->pos(), QPoint(30, 40));
            QCOMPARE(view->size(), QSize(520, 460));
        }
        // A place on a screen that has gone since: beside the settings window again.
        {
            WindowFixture window;
            QDir().mkpath(window.configPath() + "/skyframe");
            QFile file(confPath(window));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Only the left edge moves off the screens. The other values stay, so the binning
            // below must survive although the place is given up.
            file.write(QByteArray(conf).replace("@Rect(30 40 ", "@Rect(-90000 40 "));
            file.close();
            QVERIFY(window.show());
            FrameView *view = frameView(window);
            QVERIFY(view && view->isVisible());
            QCOMPARE(view->pos(),
                     besidePosition(window->frameGeometry(), view->size(),
                                    window->screen()->availableGeometry()));
            QCOMPARE(view->findChild<QSpinBox *>("binningBox")->value(), 2);
            // The stored binning has to reach the calculation and not just its box: 2 x 206.265 x
            // 9 / 2032 = 1.83" for pixels of 9 µm at 2032 mm.
            QCOMPARE(view->report().sampling->scale.width, 2 * 206.265 * 9 / 2032);
        }
    }

    void settingsWindowStaysAsWithoutIt()
    {
        // Does the same user's work with and without the view and returns the settings file, the
        // texts, the errors and whether frame.conf exists. With the view it also changes the
        // overlap and toggles the window, none of which may show in the first two.
        const auto run = [](bool withView) {
            if (withView)
                qputenv("SKYFRAME_TEST_FRAME_VIEW", "1");
            else
                qunsetenv("SKYFRAME_TEST_FRAME_VIEW");
            WindowFixture window(exampleData());
            // A warning instead of QVERIFY, whose plain return does not compile in a lambda that
            // returns a value.
            if (!window.show())
                qWarning("the settings window did not take the focus");
            if (withView) {
                FrameView *view = frameView(window);
                if (!QTest::qWaitFor([&] { return view->isVisible(); }))
                    qWarning("the frame view did not open");
                view->findChild<QSpinBox *>("overlapBox")->setValue(40);
                QTest::keyClick(&window.form(), Qt::Key_F3);
                QTest::keyClick(&window.form(), Qt::Key_F3);
            }
            pick(window->ComboBox5, "Generic 60/700 refractor");
            pick(window->ComboBox4, "ZWO ASI290MM");
            pick(window->ComboBox3, "M31 Andromeda Galaxy");
            choose(window->RadioGroup1, 1);
            window->Edit2->setFocus();
            window->Edit2->selectAll();
            QTest::keyClicks(window->Edit2, "1000");
            // Texts are taken while the window is open; the settings file is read after close().
            const QStringList texts = windowTexts(&window.form());
            window->close();
            QFile file(window.settingsPath());
            file.open(QIODevice::ReadOnly);
            const bool conf = QFile::exists(confPath(window));
            return std::tuple(file.readAll(), texts, window.takeErrors(), conf);
        };
        const auto with = run(true);
        const auto without = run(false);
        // The second run removed the variable; windows built from here on need it again.
        qputenv("SKYFRAME_TEST_FRAME_VIEW", "1");
        // Two files that could not be read would both be empty and compare equal.
        QVERIFY(!std::get<0>(with).isEmpty());
        QCOMPARE(std::get<0>(with), std::get<0>(without));
        QCOMPARE(std::get<1>(with), std::get<1>(without));
        QCOMPARE(std::get<2>(with), QStringList());
        QVERIFY(std::get<3>(with));
        QVERIFY(!std::get<3>(without));
    }

    void savedAndCopiedPictureCarriesTheSummary()
    {
        const QImage image = m_view->pictureImage();
        const QSize picture = m_view->findChild<QWidget *>("framePicture")->size();
        const qreal ratio = m_view->devicePixelRatioF();
        // The image is in device pixels: a picture 470 wide at a ratio of 1.5 gives 705.
        QCOMPARE(image.width(), qRound(picture.width() * ratio));
        QVERIFY(image.height() > qRound(picture.height() * ratio)); // the summary under it
        QTemporaryDir folder;
        const QString path = folder.filePath("frame.png");
        QVERIFY(m_view->savePicture(path));
        QImage saved(path);
        QCOMPARE(saved.size(), image.size());
        // The folder does not exist and is not created; the failure comes back as false.
        QVERIFY(!m_view->savePicture(folder.filePath("missing/frame.png")));
        m_view->copyPicture();
        QCOMPARE(QApplication::clipboard()->image().size(), image.size());
    }

private:
    std::unique_ptr<WindowFixture> m_example;
    FrameView *m_view = nullptr;
};

QTEST_MAIN(FrameViewTest)
#include "tst_frameview.moc"
