// The frame view's exposure advice through the window: the worked cases' sky and shortest sub
// from a camera's record in sensornoise.txt, a camera without one with its facts typed and kept
// in frame.conf by its name, the noise file's refusals in words, an optic without an aperture or
// a focal length, a planet's rotation limit, tonight's Moon down and up, and the boxes kept.
#include "calc/digitalexposure.h"
#include "calc/framing.h"
#include "frameview/DeepSky.h"
#include "frameview/FrameExposure.h"
#include "frameview/FrameTexts.h"
#include "frameview/FrameView.h"
#include "frameview/FrameViewHost.h"
#include "sky/ephemeris.h"
#include "sky/visibility.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace skyframe;

namespace {

namespace dx = digitalexposure;

// The worked cases' camera and optics, a camera without a record, a planetary camera, and
// optics without an aperture or a focal length. `prepare` adds to the folders.
DataFiles exposureData(const QByteArray &noiseFile,
                       std::function<void(const QString &work, const QString &config)> more = {})
{
    DataFiles files;
    // The names are what pick() looks for later, and the two 3.76 and 5.6 lines are the pixel
    // sizes that totalTime(), tonightsMoon() and planetsRotationLimit() repeat as literals when
    // they work out their expected figures. A changed pixel here needs the same change there.
    files.sensors = QByteArray("ZWO ASI6200MM Pro\r\n9576\r\n6388\r\n3.76\r\n3.76\r\n"
                               "QHY268M\r\n6280\r\n4210\r\n3.76\r\n3.76\r\n"
                               "Planet camera\r\n1936\r\n1096\r\n5.6\r\n5.6\r\n");
    // Each optic is a name, an aperture and a focal length in millimetres. The first three must
    // agree with the numbers in the tests' own sums, such as 203.2 and 2032 in totalTime_data().
    // The last two hold a zero on purpose, for noApertureOrFocalLengthInWords().
    files.optics = QByteArray("100/500\r\n100\r\n500\r\n203/2032\r\n203.2\r\n2032\r\n"
                              "250/6000\r\n250\r\n6000\r\nNo aperture\r\n0\r\n500\r\n"
                              "No focal length\r\n100\r\n0\r\n");
    files.objects = QByteArray("SOLAR SYSTEM\r\n\r\nMoon\r\nm31.1\r\nMars\r\ns10\r\n"
                               "Jupiter\r\ns40\r\nSaturn\r\ns17\r\n"
                               "DEEP SKY\r\n\r\nM31 Andromeda Galaxy\r\nm189.10\r\n"
                               "M42 Orion Nebula\r\nm85\r\n");
    // The function is kept in the returned DataFiles and runs after exposureData() has ended, so
    // it holds copies of both arguments; references to them would dangle by then.
    files.prepare = [noiseFile, more](const QString &work, const QString &settings) {
        // A null array means that no file is written at all, while an empty but non-null one would
        // still create an empty file. unreadableFileIsSaid() passes {} to get the first, which
        // leaves the name free for its folder.
        if (!noiseFile.isNull()) {
            QFile file(work + "/sensornoise.txt");
            // A short write stops the whole run, since a cut noise file would make later checks
            // fail over the wrong cause.
            if (!file.open(QIODevice::WriteOnly) || file.write(noiseFile) != noiseFile.size())
                qFatal("sensornoise.txt could not be written");
        }
        // The caller is given the folder that holds the settings file, not the file, so that it
        // can put frame.conf beside it. It runs after the noise file is written and can rely on
        // that file being there.
        if (more)
            more(work, QFileInfo(settings).path());
    };
    return files;
}

// The worked cases' camera: 1.46 e-, QE 0.9, no dark current, mono.
const QByteArray workedCamera("ZWO ASI6200MM Pro\r\n1.46\r\n0.9\r\n51400\r\n0\r\nmono\r\n");

// One pass over the events that are pending now. It does not wait for anything that comes due
// later, which is why the tests use QTRY_VERIFY or qWaitFor where the view needs a moment.
void settle()
{
    QCoreApplication::processEvents();
}

// Gives the label's text whether or not the label is shown, so a test that cares about hiding asks
// isVisible() as well. The label must exist: the pointer is used unchecked.
QString text(const FrameView *view, const char *label)
{
    return view->findChild<QLabel *>(QLatin1String(label))->text();
}

// Every line of the advice, by the labels' names.
const char *const adviceLines[]
    = { "exposureNoiseFile",     "exposureCamera",      "exposureMoon",
        "exposureSkyBrightness", "exposureShortestSub", "exposureWell",
        "exposureSubNoise",      "exposureTotal",       "exposureRotation" };

// A box of the view typed into as the user would: all of it replaced, then Return.
void type(FrameView *view, const char *box, const QString &typed)
{
    // QAbstractSpinBox finds the whole-number and the decimal boxes alike. Its selectAll() leaves
    // out a prefix or suffix, so typing 21 over "18.00 mag/arcsec²" replaces the number and keeps
    // the unit. A failed QVERIFY2 returns from this helper only; the test that called it goes on
    // with the failure recorded.
    auto *spinBox = view->findChild<QAbstractSpinBox *>(QLatin1String(box));
    QVERIFY2(spinBox, box);
    spinBox->setFocus();
    spinBox->selectAll();
    QTest::keyClicks(spinBox, typed);
    QTest::keyClick(spinBox, Qt::Key_Return);
    settle();
}

// The facts are plain line edits and get no Return, so the view has to take them as they are
// typed. The box must be visible: it is hidden for a camera that has a record in the noise file,
// and typing into it then would test something no user can do.
void typeFact(FrameView *view, const char *box, const QString &typed)
{
    auto *edit = view->findChild<QLineEdit *>(QLatin1String(box));
    QVERIFY2(edit && edit->isVisible(), box);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    settle();
}

// setCurrentIndex() called from code does not emit activated(), which Qt keeps for a choice made
// by the user, so the signal is sent by hand afterwards. It goes out even if the item was already
// current. The item must match in full, as findText() compares exactly by default.
void choose(FrameView *view, const char *list, const QString &item)
{
    auto *box = view->findChild<QComboBox *>(QLatin1String(list));
    const int index = box->findText(item);
    QVERIFY2(index >= 0, qPrintable(item));
    box->setCurrentIndex(index);
    emit box->activated(index);
    settle();
}

// At prime focus, as the user picks them.
void frame(WindowFixture &window, const QString &optic, const QString &camera,
           const QString &object)
{
    // The first radio button found in the group stands for prime focus, so this leans on the order
    // of the group's children. It is clicked and settled before the picks, so that the optic,
    // camera and object are chosen in that mode.
    window->RadioGroup1->findChildren<QRadioButton *>().at(0)->click();
    settle();
    pick(window->ComboBox5, optic);
    pick(window->ComboBox4, camera);
    pick(window->ComboBox3, object);
}

// A window of its own with the advice open.
FrameView *openAdvice(WindowFixture &window)
{
    // Each step that can fail gives nullptr instead of a test failure, because the test macros
    // cannot return a value from here. Callers must check the result with QVERIFY before they use
    // it.
    if (!window.show())
        return nullptr;
    FrameView *view = frameView(window);
    if (!view)
        return nullptr;
    // Left closed, it opens by its key.
    if (!view->isVisible())
        window.frameHost()->toggle();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }))
        return nullptr;
    auto *header = view->findChild<QAbstractButton *>("exposureHeader");
    // The header is a toggle, and a kept exposureOpen=true may have opened the advice already. An
    // unconditional click would then close it, as it would in the second window of
    // typedFactsAreKeptByCameraName().
    if (!header->isChecked())
        header->click();
    settle();
    return view;
}

QString shortestText(const QString &sub)
{
    return "Shortest sub " + sub
        + ": its read noise adds 5.00 % to the noise of the sky and the dark current; software "
          "binning does not change it";
}

// A file that cannot be opened gives an empty array, the same as an empty file. Callers look for
// text in the result, so either way their check fails instead of passing unnoticed.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the slots in the order they stand here, and most of them share one window. A test
// that changes a box, the time or the place therefore puts it back at its end. Tests that need
// another noise file or their own frame.conf build a window of their own instead.
class ExposureAdviceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set before the first window is built, and left set for the windows that later tests
        // build. If a check in this function fails, Qt Test runs none of the tests, so they may
        // take m_view as found.
        qputenv("SKYFRAME_TEST_FRAME_VIEW", "1");
        m_window = std::make_unique<WindowFixture>(exposureData(workedCamera));
        QVERIFY(m_window->show());
        m_view = frameView(*m_window);
        QVERIFY(m_view);
        QTRY_VERIFY(m_view->isVisible());
        m_view->findChild<QAbstractButton *>("exposureHeader")->click();
    }
    void cleanupTestCase() { m_window.reset(); }

    // Closed, the advice leaves the picture its room and works nothing out; its key opens it
    // and takes the keyboard to the sky's box.
    void keyboardOpensTheAdvice()
    {
        auto *header = m_view->findChild<QAbstractButton *>("exposureHeader");
        // initTestCase() left the advice open, so this click closes it. The checks below then
        // start from the closed state whatever the window's defaults are.
        header->click();
        QVERIFY(!header->isChecked());
        QVERIFY(!m_view->findChild<QWidget *>("exposureAdvice")->isVisible());
        // An empty list shows that the lines are not even worked out while closed, which the
        // hidden widget alone would not prove.
        QCOMPARE(m_view->exposure().lines(), QStringList());
        m_view->activateWindow();
        // Shortcuts and focusWidget() work only for the active window, so the test waits for
        // activation before it sends the key.
        QVERIFY(QTest::qWaitForWindowActive(m_view));
        QTest::keyClick(m_view, Qt::Key_X, Qt::AltModifier);
        // The key clicks the header as a mouse would, after a moment.
        QTRY_VERIFY(header->isChecked());
        QVERIFY(m_view->findChild<QWidget *>("exposureAdvice")->isVisible());
        QCOMPARE(QApplication::focusWidget(), m_view->findChild<QWidget *>("exposureSqmBox"));
        // The next key goes on to the Bortle classes.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_view->findChild<QWidget *>("exposureBortleList"));
        // Activation goes back to the main window, so the tests that follow do not start with the
        // frame view in front.
        m_window->form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_window->form()));
    }

    // The worked cases with the camera's record in sensornoise.txt: the sky's electrons and the
    // shortest sub as the user types the sky's brightness, picks a filter, an optic, an
    // obstruction and a binning.
    void workedCases_data()
    {
        QTest::addColumn<QString>("optic");
        QTest::addColumn<QString>("sqm");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("obstruction");
        QTest::addColumn<int>("binning");
        QTest::addColumn<QString>("sky");
        QTest::addColumn<QString>("sub");
        // The base row, which the others vary. The sub t solves sqrt(1 + R^2 / (sky * t)) = 1.05,
        // so t = R^2 / (0.1025 * sky). With R = 1.46 and a sky of 2.03 e- a second, that is 2.1316
        // / 0.208 = 10.2 s.
        QTest::newRow("3: m 21.0, 100/500, 3.76 um, QE 0.9, 1.46 e-")
            << "100/500"
            << "21"
            << "None or luminance, 300 nm"
            << "0" << 1 << "Sky 21.0 mag/arcsec\u00b2: 2.03 e-"
            << "10.2 s";
        // The sky's figure is for one sensor pixel, so it stays at 2.03 e-. Summing four pixels
        // multiplies the sky's electrons and the squared read noise by four alike, and the ratio
        // that sets the sub does not change.
        QTest::newRow("3 at 2 x 2 binning: the same sub")
            << "100/500"
            << "21"
            << "None or luminance, 300 nm"
            << "0" << 2 << "Sky 21.0 mag/arcsec\u00b2: 2.03 e-"
            << "10.2 s";
        // Three magnitudes brighter is 10^(0.4 * 3) = 15.8 times the light: 2.03 becomes 32.2 e-,
        // and the sub shrinks by the same factor, from 10.2 to 0.646 s.
        QTest::newRow("5: m 18.0") << "100/500"
                                   << "18"
                                   << "None or luminance, 300 nm"
                                   << "0" << 1 << "Sky 18.0 mag/arcsec\u00b2: 32.2 e-"
                                   << "0.646 s";
        // 6 nm of 300 nm lets through one fiftieth: 2.03 / 50 = 0.0406 e-, and the sub grows fifty
        // times, to 512 s.
        QTest::newRow("6: 6 nm") << "100/500"
                                 << "21"
                                 << "Narrowband 6 nm"
                                 << "0" << 1 << "Sky 21.0 mag/arcsec\u00b2: 0.0406 e-"
                                 << "512 s";
        // The light on a pixel goes with the square of aperture over focal length. From f/5 to
        // f/10 that is a quarter, and half a magnitude brighter gives 1.585 times: 2.03 * 0.25 *
        // 1.585 = 0.805 e-.
        QTest::newRow("7: m 20.5, 203/2032") << "203/2032"
                                             << "20.5"
                                             << "None or luminance, 300 nm"
                                             << "0" << 1 << "Sky 20.5 mag/arcsec\u00b2: 0.805 e-"
                                             << "25.8 s";
        // The obstruction is a fraction of the aperture's diameter, so it takes its square from
        // the area: 1 - 0.33^2 = 0.891, and 0.805 * 0.891 = 0.717 e-.
        QTest::newRow("7: obstruction 0.33") << "203/2032"
                                             << "20.5"
                                             << "None or luminance, 300 nm"
                                             << "0.33" << 1 << "Sky 20.5 mag/arcsec\u00b2: 0.717 e-"
                                             << "29.0 s";
    }
    void workedCases()
    {
        QFETCH(QString, optic);
        // Each row sets the optic, binning, sky, filter and obstruction itself, so the rows do not
        // depend on each other and one can be run alone.
        frame(*m_window, optic, "ZWO ASI6200MM Pro", "M31 Andromeda Galaxy");
        QFETCH(int, binning);
        m_view->findChild<QSpinBox *>("binningBox")->setValue(binning);
        QFETCH(QString, sqm);
        type(m_view, "exposureSqmBox", sqm);
        QFETCH(QString, filter);
        choose(m_view, "exposureFilterList", filter);
        QFETCH(QString, obstruction);
        type(m_view, "exposureObstructionBox", obstruction);
        QCOMPARE(text(m_view, "exposureCamera"),
                 QString("Noise facts of ZWO ASI6200MM Pro from sensornoise.txt: read noise 1.46 "
                         "e-, QE 0.900, full well 51400 e-, dark current 0 e-/px/s, mono"));
        const QString skyLine = text(m_view, "exposureSkyBrightness");
        QFETCH(QString, sky);
        // Only the start is compared, since the rest of the line describes the filter and optic.
        // The sky and its electrons are what the row is about.
        QVERIFY2(skyLine.startsWith(sky + " a second on each sensor pixel through "),
                 qPrintable(skyLine));
        // Each text says its assumptions once: the sky's continuum under narrowband.
        QCOMPARE(skyLine.endsWith("(the V band's zero point, a top-hat filter, the sky's continuum "
                                  "only)"),
                 filter.startsWith("Narrowband"));
        QFETCH(QString, sub);
        QCOMPARE(text(m_view, "exposureShortestSub"), shortestText(sub));
        QVERIFY(m_view->findChild<QWidget *>("exposurePlot")->isVisible());
        // Save picture... and Copy carry every line the advice shows.
        const QString plan = m_view->pictureImage().text("Description");
        for (const QString &line : m_view->exposure().lines())
            QVERIFY2(plan.contains(line), qPrintable(line));
        QVERIFY(plan.contains(shortestText(sub)));
        // Back to the defaults for the tests that follow. totalTime(), for one, expects 1 x 1
        // binning, no obstruction and a 300 nm band in its own sums.
        m_view->findChild<QSpinBox *>("binningBox")->setValue(1);
        type(m_view, "exposureObstructionBox", "0");
        choose(m_view, "exposureFilterList", "None or luminance, 300 nm");
        QCOMPARE(m_window->takeErrors(), QStringList());
    }

    // A sub length the user prefers: what its read noise adds, the well it fills, and the total
    // time taken with it.
    void typedSubLengthShowsItsCost()
    {
        frame(*m_window, "100/500", "ZWO ASI6200MM Pro", "M31 Andromeda Galaxy");
        type(m_view, "exposureSqmBox", "21");
        // The line about a sub's cost belongs to a typed length only, so it must be hidden before
        // one is typed and again once the box is back at 0.
        QVERIFY(!m_view->findChild<QLabel *>("exposureSubNoise")->isVisible());
        type(m_view, "exposureSubLengthBox", "300");
        // sqrt(1 + 1.46^2 / (2.031 * 300)) - 1
        QCOMPARE(text(m_view, "exposureSubNoise"),
                 QString("At 300 s the read noise adds 0.175 % to the noise"));
        // 2.031 e- a second over 300 s is 609 e-, and 609 of 51400 is 1.19 %. The dark current
        // adds nothing, because the worked camera's is 0.
        QVERIFY2(text(m_view, "exposureWell")
                     .startsWith("In 300 s the sky and the dark current fill 1.19 % of the "
                                 "51400 e- well"),
                 qPrintable(text(m_view, "exposureWell")));
        QVERIFY2(text(m_view, "exposureTotal").contains(" subs of 300 s"),
                 qPrintable(text(m_view, "exposureTotal")));
        // Zero is the box's special value, shown as words instead of a number. Typing it gives the
        // choice of sub back to the advice and leaves the shared window at its default.
        type(m_view, "exposureSubLengthBox", "0");
        QCOMPARE(m_view->findChild<QAbstractSpinBox *>("exposureSubLengthBox")->text(),
                 QString("the shortest"));
        QVERIFY(!m_view->findChild<QLabel *>("exposureSubNoise")->isVisible());
    }

    // The total time for a signal-to-noise ratio per pixel: from a galaxy's surface brightness
    // in the catalogue, else a mean from the magnitude over the ellipse, through the same optic,
    // filter and sensor, at the shortest sub; times the panels of a mosaic, and in nights of
    // tonight's dark hours above 30 degrees with a place.
    void totalTime_data()
    {
        QTest::addColumn<QString>("optic");
        QTest::addColumn<double>("aperture");
        QTest::addColumn<double>("focalLength");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("snr");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("light");
        // The text has two uses: it is the end of the expected line, and totalTime() reads the
        // catalogue name from its start to find the object. It must go on beginning with the name
        // followed by 's.
        const QString m31
            = "NGC 224's surface brightness 23.6 mag/arcsec\u00b2 (the catalogue's, B "
              "band)";
        QTest::newRow("M31: the catalogue's")
            << "100/500" << 100.0 << 500.0 << "M31 Andromeda Galaxy"
            << "20"
            << "" << m31;
        QTest::newRow("M31: a mosaic at 2032 mm")
            << "203/2032" << 203.2 << 2032.0 << "M31 Andromeda Galaxy"
            << "20"
            << "" << m31;
        QTest::newRow("M31: in nights from Berlin")
            << "100/500" << 100.0 << 500.0 << "M31 Andromeda Galaxy"
            << "20"
            << "52.52 N, 13.40 E" << m31;
        // The mean is worked out with the same function the test later calls, so this row checks
        // that the view takes the right magnitude and axes and words them rightly, not the formula
        // itself.
        QTest::newRow("M42: a mean over its ellipse")
            << "100/500" << 100.0 << 500.0 << "M42 Orion Nebula"
            << "100"
            << ""
            << "NGC 1976's mean surface brightness " + figure(*dx::meanSurfaceBrightness(4, 90, 60))
                + " mag/arcsec\u00b2, from its V magnitude 4.00 over its 90.0' x 60.0' ellipse";
    }
    void totalTime()
    {
        // The zone is fixed to UTC so that what counts as tonight does not hang on the machine
        // that runs the test. The old value is put back at the end.
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "UTC");
        QVERIFY(m_view->sky().setWhen("2026-10-04T21:00Z"));
        QFETCH(QString, place);
        // An empty place is accepted and means none. The expected line then has no count of
        // nights.
        QVERIFY(m_view->sky().setPlace(place));
        QFETCH(QString, optic);
        QFETCH(QString, object);
        frame(*m_window, optic, "ZWO ASI6200MM Pro", object);
        type(m_view, "exposureSqmBox", "21");
        QFETCH(QString, snr);
        type(m_view, "exposureSnrBox", snr);
        // The catalogue object's light by the same conversion as the sky's.
        const auto &objects = deepSkyCatalogue().catalogue->objects();
        QFETCH(QString, light);
        // The 's is part of the comparison so that a shorter name cannot match: "NGC 22" is the
        // start of "NGC 224's", but "NGC 22's" is not.
        const auto found = std::find_if(objects.begin(), objects.end(), [&](const auto &o) {
            return light.startsWith(QString::fromStdString(o.name) + "'s");
        });
        QVERIFY(found != objects.end());
        // The catalogue's own surface brightness comes first, and the mean is used only where
        // there is none. The magnitude and both axes must then be present, as they are read
        // without a check.
        const double brightness = found->surfaceBrightness
            ? *found->surfaceBrightness
            : *dx::meanSurfaceBrightness(*found->magnitude, *found->major, *found->minor);
        QFETCH(double, aperture);
        QFETCH(double, focalLength);
        const dx::Optic lens { aperture, focalLength, 0 };
        // The same camera as workedCamera and its sensor record, written out again: 3.76 um
        // pixels, QE 0.9, a well of 51400 e-, no dark current, and false for a mono sensor. The {
        // 300, 1 } below is the default filter, 300 nm at full transmission.
        const dx::Sensor sensor { 3.76, 3.76, 0.9, 51400, 0, false };
        const double sky = dx::electronsPerSecond(21, lens, { 300, 1 }, sensor, 1);
        const double signal = dx::electronsPerSecond(brightness, lens, { 300, 1 }, sensor, 1);
        const double sub = *dx::shortestSub(1.46, sky, 0, 0.05);
        // totalTime() takes the read noise squared, while shortestSub() above takes it plain;
        // hence 1.46 * 1.46 here and 1.46 there.
        const double total = *dx::totalTime(snr.toDouble(), sky, signal, 0, 1.46 * 1.46, sub);
        // A part of a sub counts as a whole one, but the hours come from the time before that
        // rounding. The number of subs times their length can therefore come out a little above
        // the hours in the same line.
        QString expected = "For a signal-to-noise ratio of " + snr
            + " per pixel at 1 x 1 binning: " + figure(total / 3600) + " h, "
            + QString::number(std::ceil(total / sub)) + " subs of " + figure(sub) + " s";
        double whole = total;
        // The panel count is taken from the view's own report, so this checks that the total is
        // multiplied and worded, not how many panels the mosaic needs. The nights below use the
        // multiplied time.
        if (const auto &mosaic = m_view->report().mosaic) {
            const int panels = mosaic->columns * mosaic->rows;
            whole *= panels;
            expected += "; " + QString::number(panels) + " panels: " + figure(whole / 3600) + " h";
        }
        if (!place.isEmpty()) {
            // Tonight's dark hours with the object well placed stand for each night, and a begun
            // night counts in full: 10 h at 4 h a night would be 3 nights. The position goes in as
            // the catalogue has it, whereas tonightsMoon() first brings it to the date.
            const double dark = sky::visibility({ *found->rightAscension, *found->declination },
                                                m_view->sky().when()->jd, *m_view->sky().where())
                                    .darkHoursWellPlaced;
            const double nights = std::ceil(whole / 3600 / dark);
            expected += "; " + QString::number(nights)
                + (nights == 1 ? " night of " : " nights of ") + figure(dark)
                + " h dark above 30\u00b0";
        }
        QCOMPARE(text(m_view, "exposureTotal"), expected + " \u2014 " + light);
        // None under a narrowband filter, and said why.
        choose(m_view, "exposureFilterList", "Narrowband 7 nm");
        QCOMPARE(text(m_view, "exposureTotal"),
                 QString("Total time: none under a narrowband filter, since a surface brightness "
                         "in a broad band says nothing of an emission line's light"));
        choose(m_view, "exposureFilterList", "None or luminance, 300 nm");
        type(m_view, "exposureSnrBox", "20");
        m_view->sky().takeNow();
        m_view->sky().setPlace("");
        qputenv("TZ", zone);
    }

    // A camera without a record: its facts typed, a gain table among them, kept in frame.conf
    // under its name and shown again for it, after a restart too.
    void typedFactsAreKeptByCameraName()
    {
        // Declared outside the block because it must outlive the first window. That window is gone
        // before the second is built, so only the text of frame.conf passes between them, as at a
        // restart.
        QString conf;
        {
            WindowFixture window(exposureData(workedCamera));
            FrameView *view = openAdvice(window);
            QVERIFY(view);
            frame(window, "100/500", "QHY268M", "M31 Andromeda Galaxy");
            QCOMPARE(text(view, "exposureCamera"),
                     QString("No noise facts for QHY268M in sensornoise.txt: type its read noise, "
                             "quantum efficiency, full well and dark current"));
            QVERIFY(!view->findChild<QLabel *>("exposureShortestSub")->isVisible());
            typeFact(view, "exposureReadNoiseBox", "1.46");
            typeFact(view, "exposureQeBox", "0.9");
            typeFact(view, "exposureFullWellBox", "51400");
            typeFact(view, "exposureDarkCurrentBox", "0");
            // Case 4: a colour sensor's pixel sees a third of the band.
            view->findChild<QCheckBox *>("exposureColourCheck")->click();
            settle();
            // A third of the band gives a third of the sky's electrons, so the sub is three times
            // the mono camera's: 10.24 s * 3 = 30.7 s.
            QCOMPARE(text(view, "exposureShortestSub"), shortestText("30.7 s"));
            // With a single read noise there is nothing for a gain to select, so the gain box
            // appears only after a table is typed.
            QVERIFY(!view->findChild<QWidget *>("exposureGainBox")->isVisible());
            // A camera with a record, and back.
            pick(window->ComboBox4, "ZWO ASI6200MM Pro");
            // A camera with a record is not asked for facts, so the boxes go and its own figures
            // return. Coming back to the other camera must bring its typed facts back, not leave
            // the boxes empty or filled with the record's.
            QVERIFY(!view->findChild<QLineEdit *>("exposureReadNoiseBox")->isVisible());
            QCOMPARE(text(view, "exposureShortestSub"), shortestText("10.2 s"));
            pick(window->ComboBox4, "QHY268M");
            QCOMPARE(view->findChild<QLineEdit *>("exposureQeBox")->text(), QString("0.9"));
            QCOMPARE(text(view, "exposureShortestSub"), shortestText("30.7 s"));
            // Case 8: a gain table, linear between its entries, not across the switch.
            typeFact(view, "exposureReadNoiseBox", "50:3.06 99:2.88 100:1.46");
            QVERIFY(view->findChild<QWidget *>("exposureGainBox")->isVisible());
            // Gain 75 lies 25 of the 49 steps from 50 to 99: 3.06 - 0.18 * 25 / 49 = 2.97 e-. Were
            // the entry at 99 passed over and the line drawn from 50 to 100, it would read 2.26.
            type(view, "exposureGainBox", "75");
            QVERIFY2(text(view, "exposureCamera")
                         .startsWith("Noise facts of QHY268M as typed: read noise 2.97 e- at gain "
                                     "75 (from its table), QE 0.900"),
                     qPrintable(text(view, "exposureCamera")));
            type(view, "exposureGainBox", "100");
            QVERIFY2(text(view, "exposureCamera").contains(": read noise 1.46 e- at gain 100 "),
                     qPrintable(text(view, "exposureCamera")));
            // Facts that do not read are said in the file's words.
            typeFact(view, "exposureQeBox", "1.4");
            QVERIFY2(text(view, "exposureCamera").startsWith("The noise facts typed for QHY268M: "),
                     qPrintable(text(view, "exposureCamera")));
            QVERIFY(text(view, "exposureCamera").contains("1.4"));
            // The good value is typed again before closing, since the text looked for in
            // frame.conf below has 0.9 in it.
            typeFact(view, "exposureQeBox", "0.9");
            // The file is read only after the view has closed, because closing is what writes it,
            // and inside the block, because its path comes from this window's fixture.
            QVERIFY(view->close());
            conf = QString::fromUtf8(readFile(window.configPath() + "/skyframe/frame.conf"));
            // One entry holds the camera's name and its facts, which are joined by line breaks and
            // percent-encoded so that they stay on one line: %3A is the colon, %20 the space and
            // %0A the break between facts. The order is read noise, QE, full well, dark current
            // and colour.
            QVERIFY2(conf.contains("\r\ncameraNoise=QHY268M=50%3A3.06%2099%3A2.88%20100%3A1.46"
                                   "%0A0.9%0A51400%0A0%0Acolour\r\n"),
                     qPrintable(conf));
            QVERIFY(conf.contains("\r\nexposureOpen=true\r\n"));
            QCOMPARE(window.takeErrors(), QStringList());
        }
        // The folder handed to the function is the one frame.conf lies in, whereas configPath()
        // above needs "/skyframe" added to it. The file is written before the window reads its
        // settings.
        WindowFixture window(
            exposureData(workedCamera, [&](const QString &, const QString &config) {
                QFile file(config + "/frame.conf");
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(conf.toUtf8());
            }));
        FrameView *view = openAdvice(window);
        QVERIFY(view);
        frame(window, "100/500", "QHY268M", "M31 Andromeda Galaxy");
        QCOMPARE(view->findChild<QLineEdit *>("exposureReadNoiseBox")->text(),
                 QString("50:3.06 99:2.88 100:1.46"));
        QVERIFY(view->findChild<QCheckBox *>("exposureColourCheck")->isChecked());
        // Gain 100 was set only in the first window, so this line shows that the gain came back
        // along with the table.
        QVERIFY2(text(view, "exposureCamera")
                     .startsWith("Noise facts of QHY268M as typed: read noise 1.46 e- at gain 100"),
                 qPrintable(text(view, "exposureCamera")));
    }

    // What sensornoise.txt cannot give is said once in the view, naming the file, the record
    // and the line; the records that read are used, and the settings window says nothing.
    void refusalsAreSaid_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<bool>("recordUsed");
        QTest::newRow("a name of no camera, a QE outside 0-1")
            << workedCamera
                + "Nobody's camera\r\n2\r\n0.5\r\n1000\r\n0\r\nmono\r\n"
                  "QHY268M\r\n1.5\r\n1.4\r\n50000\r\n0\r\nmono\r\n"
            << QStringList { "sensornoise.txt, record 2, line 7: no camera of sensordata.txt is "
                             "named \"Nobody's camera\"",
                             "sensornoise.txt, record 3, line 15: the quantum efficiency 1.4 " }
            << true;
        // The refused record is the only one and belongs to the camera in use, so the camera must
        // be reported as having no facts. In the other rows its record is good and still counts.
        QTest::newRow("a gain table out of order")
            << QByteArray(
                   "ZWO ASI6200MM Pro\r\n0:3 100:1.4 50:1.2\r\n0.9\r\n51400\r\n0\r\nmono\r\n")
            << QStringList { "sensornoise.txt, record 1, line 2: the gain table " } << false;
        QTest::newRow("a read noise of zero after a good record")
            << workedCamera + "QHY268M\r\n0\r\n0.8\r\n50000\r\n0\r\nmono\r\n"
            << QStringList { "sensornoise.txt, record 2, line 8: the read noise 0 " } << true;
    }
    void refusalsAreSaid()
    {
        QFETCH(QByteArray, file);
        WindowFixture window(exposureData(file));
        FrameView *view = openAdvice(window);
        QVERIFY(view);
        frame(window, "100/500", "ZWO ASI6200MM Pro", "M31 Andromeda Galaxy");
        const QStringList said = text(view, "exposureNoiseFile").split('\n');
        QFETCH(QStringList, notes);
        // The notes come one to a line. An empty label also splits into one empty string, so for a
        // single note the count alone would pass; the comparison of the starts below catches that.
        // Equal sizes also keep said[i] within range.
        QCOMPARE(said.size(), notes.size());
        for (qsizetype i = 0; i < notes.size(); ++i)
            QVERIFY2(said[i].startsWith(notes[i]), qPrintable(said[i]));
        for (qsizetype i = 0; i < notes.size(); ++i) {
            if (!said[i].contains("no camera"))
                QVERIFY2(said[i].endsWith("; the other records are used"), qPrintable(said[i]));
        }
        // The label and fileNote() must hold the same text, so that a user of either one learns
        // the same.
        QCOMPARE(view->exposure().fileNote(), said.join('\n'));
        QFETCH(bool, recordUsed);
        QCOMPARE(text(view, "exposureCamera").startsWith("Noise facts of ZWO ASI6200MM Pro from "),
                 recordUsed);
        QCOMPARE(window.takeErrors(), QStringList());
    }

    // A folder where the file would be: said in words; no file at all is no error.
    void unreadableFileIsSaid_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("a folder in its place") << true;
        QTest::newRow("no file") << false;
    }
    void unreadableFileIsSaid()
    {
        QFETCH(bool, folder);
        // The {} is a null array, so exposureData() writes no sensornoise.txt and mkdir() can use
        // the name. A folder there exists but cannot be read as a file, and that is the failure
        // wanted.
        WindowFixture window(exposureData({}, [folder](const QString &work, const QString &) {
            if (folder)
                QDir(work).mkdir("sensornoise.txt");
        }));
        FrameView *view = openAdvice(window);
        QVERIFY(view);
        frame(window, "100/500", "ZWO ASI6200MM Pro", "M31 Andromeda Galaxy");
        const QString note = text(view, "exposureNoiseFile");
        QCOMPARE(note.startsWith("The cameras' noise facts "
                                 + QDir::toNativeSeparators(window.workPath())
                                 + "/sensornoise.txt could not be read: "),
                 folder);
        // A missing file is a normal state and must leave the note empty. Only a file that is
        // there and cannot be read is worth a message, though both end with no facts for the
        // camera.
        QCOMPARE(note.isEmpty(), !folder);
        QVERIFY(text(view, "exposureCamera").startsWith("No noise facts for ZWO ASI6200MM Pro"));
        QCOMPARE(window.takeErrors(), QStringList());
    }

    // Without an aperture or a focal length the figures say why, never inf or NaN.
    void noApertureOrFocalLengthInWords_data()
    {
        QTest::addColumn<QString>("optic");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("why");
        QTest::newRow("no aperture") << "No aperture"
                                     << "M31 Andromeda Galaxy"
                                     << "No exposure figures: enter the telescope aperture";
        QTest::newRow("no focal length")
            << "No focal length"
            << "M31 Andromeda Galaxy"
            << "No exposure figures: no system focal length: the focal length is 0";
        // A planet's two limits need different halves of the optic: the pixel's scale needs the
        // focal length, the Dawes limit the aperture. Each Jupiter row thus loses one limit and
        // must keep the other.
        QTest::newRow("Jupiter, no focal length")
            << "No focal length"
            << "Jupiter"
            << "No exposure figures: no system focal length: the focal length is 0";
        QTest::newRow("Jupiter, no aperture") << "No aperture"
                                              << "Jupiter"
                                              << "No exposure figures: enter the telescope "
                                                 "aperture";
    }
    void noApertureOrFocalLengthInWords()
    {
        QFETCH(QString, optic);
        QFETCH(QString, object);
        // From an optic that gives every figure.
        frame(*m_window, "100/500", "ZWO ASI6200MM Pro", object);
        // Only the optic changes, and it changes while every line still holds figures from the
        // good one. A line that is not refreshed would show here as an old number.
        pick(m_window->form().ComboBox5, optic);
        QTEST(text(m_view, "exposureSkyBrightness"), "why");
        // Hidden labels are looked at too, since text() reads them all the same. The search is for
        // letters, not words, so a new text with "inf" or "nan" inside a word would fail here as
        // well.
        for (const char *line : adviceLines) {
            const QString shown = text(m_view, line);
            QVERIFY2(!shown.contains("inf", Qt::CaseInsensitive)
                         && !shown.contains("nan", Qt::CaseInsensitive),
                     qPrintable(shown));
        }
        QVERIFY(!m_view->findChild<QWidget *>("exposurePlot")->isVisible());
        // A planet's rotation limit by what is left: the pixel or the Dawes limit.
        if (object == "Jupiter")
            QVERIFY2(
                text(m_view, "exposureRotation")
                    .contains(optic == "No aperture" ? "by a pixel (" : "by the Dawes limit ("),
                qPrintable(text(m_view, "exposureRotation")));
        // The settings window's own box for its f-ratio of a zero aperture, as without the view.
        m_window->takeErrors();
    }

    // Mars, Jupiter and Saturn: the longest capture before the rotation moves a point at the
    // disc's centre by a pixel and by the Dawes limit, from tonight's radius and the IAU's rates;
    // with a frame rate, the frames in it.
    void planetsRotationLimit_data()
    {
        QTest::addColumn<QString>("planet");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("system");
        QTest::newRow("Mars") << "Mars" << dx::marsRotation << "";
        QTest::newRow("Jupiter") << "Jupiter" << dx::jupiterRotation << ", System III";
        QTest::newRow("Saturn") << "Saturn" << dx::saturnRotation << ", System III";
    }
    void planetsRotationLimit()
    {
        // The planet's apparent size changes with its distance, so the date is fixed; jd below is
        // then read back from the view, so that both sides use the same moment.
        QVERIFY(m_view->sky().setWhen("2027-02-19T21:00Z"));
        QFETCH(QString, planet);
        frame(*m_window, "250/6000", "Planet camera", planet);
        QVERIFY(m_view->findChild<QWidget *>("exposureFpsBox")->isVisible());
        type(m_view, "exposureFpsBox", "50");
        const double jd = m_view->sky().when()->jd;
        // The limit uses the radius, so the diameter is halved. No place is given, so the figures
        // are those without an observer's position.
        const double radius = sky::figures(*sky::bodyNamed(planet.toStdString()), jd, std::nullopt)
                                  .equatorialDiameter
            / 2;
        QFETCH(double, rate);
        // Degrees a day become radians a second. At the disc's centre a point moves at this rate
        // times the radius: at 360 degrees a day and a radius of 20", that is 0.00145" a second,
        // and a pixel of 0.1925" takes about 132 s.
        const double perSecond = rate * std::numbers::pi / 180 / 86400;
        const double pixel = framing::imageScale(5.6, 6000); // 0.1925"
        const double dawes = 116.0 / 250;
        const double byPixel = pixel / (perSecond * radius);
        const double byDawes = dawes / (perSecond * radius);
        QFETCH(QString, system);
        // The frames are rounded up, so 10.01 s at 50 fps would be given as 501. They are counted
        // from the unrounded seconds, not from the figure printed in the same line.
        QCOMPARE(text(m_view, "exposureRotation"),
                 planet + " turns a point at its disc's centre by a pixel (" + figure(pixel)
                     + "\") in " + figure(byPixel) + " s and by the Dawes limit (" + figure(dawes)
                     + "\") in " + figure(byDawes) + " s (radius " + figure(radius)
                     + "\" tonight, the IAU's rate" + system
                     + "); at 50.0 fps: " + QString::number(std::ceil(byPixel * 50)) + " and "
                     + QString::number(std::ceil(byDawes * 50)) + " frames");
        // No total time for a planet; no rotation limit for the deep sky.
        QVERIFY(!m_view->findChild<QLabel *>("exposureTotal")->isVisible());
        // Zero is the box's "none". It is typed while the planet is still picked, because the box
        // is hidden as soon as a deep-sky object takes its place.
        type(m_view, "exposureFpsBox", "0");
        pick(m_window->form().ComboBox3, "M31 Andromeda Galaxy");
        QVERIFY(!m_view->findChild<QLabel *>("exposureRotation")->isVisible());
        QVERIFY(!m_view->findChild<QWidget *>("exposureFpsBox")->isVisible());
        m_view->sky().takeNow();
    }

    // Tonight's Moon at M31 from Berlin: down, the sky as typed; up, the sky it leaves by
    // Krisciunas & Schaefer, and every figure taken with it.
    void tonightsMoon_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<bool>("up");
        QTest::newRow("down: 2026-10-04 21:00 UTC") << "2026-10-04T21:00Z" << false;
        QTest::newRow("up, 98 % lit: 2026-10-24 21:00 UTC") << "2026-10-24T21:00Z" << true;
    }
    void tonightsMoon()
    {
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "UTC");
        frame(*m_window, "100/500", "ZWO ASI6200MM Pro", "M31 Andromeda Galaxy");
        type(m_view, "exposureSqmBox", "21");
        // With no place the Moon's height cannot be known, and the view says so. This relies on
        // earlier tests having cleared the place, and this one clears it again at its end.
        QCOMPARE(text(m_view, "exposureMoon"),
                 QString("Tonight's Moon: give a place for its light on the sky"));
        QFETCH(QString, at);
        QVERIFY(m_view->sky().setWhen(at));
        QVERIFY(m_view->sky().setPlace("52.52 N, 13.40 E"));
        // The time and the place are set on the sky, not through the window's boxes, so the view
        // is asked to work its lines out again before they are read.
        m_view->refresh();
        const double jd = m_view->sky().when()->jd;
        const sky::Place berlin = *m_view->sky().where();
        const sky::Figures moon = sky::figures(sky::Body::Moon, jd, berlin);
        // M31 = NGC 224, of the date.
        const auto &objects = deepSkyCatalogue().catalogue->objects();
        const auto m31 = std::find_if(objects.begin(), objects.end(),
                                      [](const auto &o) { return o.name == "NGC 224"; });
        QVERIFY(m31 != objects.end());
        // The catalogue's position is moved to the equinox of the date before it is set against
        // the Moon's; otherwise the separation and the altitude would be slightly off from the
        // view's.
        const sky::Equatorial object
            = sky::precessed({ *m31->rightAscension, *m31->declination }, jd);
        const double altitude = sky::horizontalOf(object, jd, berlin).altitude;
        // M31 must be up in both rows, so that the Moon alone makes the difference between them.
        // The check on the Moon after it guards the table: a changed date that no longer fits its
        // row fails here, not in the wording.
        QVERIFY(altitude > 0);
        QFETCH(bool, up);
        QCOMPARE(moon.horizontal->altitude > 0, up);
        if (!up) {
            QCOMPARE(text(m_view, "exposureMoon"),
                     "The Moon is down at " + localTimeText(jd, std::nullopt));
            QVERIFY(
                text(m_view, "exposureSkyBrightness").startsWith("Sky 21.0 mag/arcsec\u00b2: "));
            QCOMPARE(text(m_view, "exposureShortestSub"), shortestText("10.2 s"));
        } else {
            const double separation = sky::separation(moon.position, object);
            const double brightened = dx::skyWithMoon(21.0, moon.phaseAngle, separation,
                                                      moon.horizontal->altitude, altitude);
            // At least a magnitude brighter than the typed 21, so more than 2.5 times the sky's
            // electrons and a sub below about 4.1 s instead of 10.2 s. A sub still worked out from
            // the typed sky could not pass.
            QVERIFY(brightened < 20);
            QCOMPARE(text(m_view, "exposureMoon"),
                     "Tonight's Moon at " + localTimeText(jd, std::nullopt) + ", "
                         + figure(moon.illuminated * 100) + " % lit, "
                         + figure(moon.horizontal->altitude) + "\u00b0 high and "
                         + figure(separation) + "\u00b0 from the object (" + figure(altitude)
                         + "\u00b0 high), brightens the sky to " + figure(brightened)
                         + " mag/arcsec\u00b2 (Krisciunas & Schaefer, 0.172 mag per air mass); "
                           "the figures below take it");
            QVERIFY(
                text(m_view, "exposureSkyBrightness")
                    .startsWith("Sky with the Moon " + figure(brightened) + " mag/arcsec\u00b2: "));
            // Every figure taken with it: the brighter sky swamps the read noise sooner.
            const double sky = dx::electronsPerSecond(brightened, { 100, 500, 0 }, { 300, 1 },
                                                      { 3.76, 3.76, 0.9, 51400, 0, false }, 1);
            QCOMPARE(text(m_view, "exposureShortestSub"),
                     shortestText(figure(*dx::shortestSub(1.46, sky, 0, 0.05)) + " s"));
        }
        m_view->sky().takeNow();
        m_view->sky().setPlace("");
        qputenv("TZ", zone);
    }

    // The presets set the boxes; the sky's box is the input, its Bortle class shown as it
    // matches.
    void presetsSetTheBoxes()
    {
        choose(m_view, "exposureBortleList", "Bortle 7: 18.0");
        QCOMPARE(m_view->findChild<QAbstractSpinBox *>("exposureSqmBox")->text(),
                 QString("18.00 mag/arcsec\u00b2"));
        // The list follows the box: 21.5 is the value of a class and selects it, while 21.3 below
        // belongs to none, and the list must then show no choice instead of the nearest class.
        type(m_view, "exposureSqmBox", "21.5");
        QCOMPARE(m_view->findChild<QComboBox *>("exposureBortleList")->currentText(),
                 QString("Bortle 3: 21.5"));
        type(m_view, "exposureSqmBox", "21.3");
        QCOMPARE(m_view->findChild<QComboBox *>("exposureBortleList")->currentIndex(), -1);
        // Two bands of 7 nm are passed on as one width of 14 nm. Typing another width afterwards
        // must move the list to its entry for typed values, so that it does not go on naming a
        // filter that no longer applies.
        choose(m_view, "exposureFilterList", "Dual band, 2 x 7 nm");
        QCOMPARE(m_view->findChild<QAbstractSpinBox *>("exposurePassbandBox")->text(),
                 QString("14.0 nm"));
        type(m_view, "exposurePassbandBox", "12");
        QCOMPARE(m_view->findChild<QComboBox *>("exposureFilterList")->currentText(),
                 QString("Typed passband"));
        choose(m_view, "exposureFilterList", "RGB, 100 nm");
        QCOMPARE(m_view->findChild<QAbstractSpinBox *>("exposurePassbandBox")->text(),
                 QString("100.0 nm"));
        choose(m_view, "exposureFilterList", "None or luminance, 300 nm");
        type(m_view, "exposureSqmBox", "21");
    }

    // frame.conf keeps the boxes under their keys; a value a box cannot take gives its default.
    void boxesAreKept_data()
    {
        QTest::addColumn<QByteArray>("kept");
        QTest::addColumn<QStringList>("shown");
        // The order is that of the box names in boxesAreKept(); the two lists are compared place
        // by place, so a new box has to be added to both at the same position.
        const QStringList defaults {
            "21.00 mag/arcsec\u00b2", "300.0 nm", "100 %", "0.00", "0", "5.0 %",
            "the shortest",           "20",       "none"
        };
        // The keys stand in the order in which the view writes them, because the test looks for
        // this whole block, unbroken, in the saved file.
        QTest::newRow("values of their boxes")
            << QByteArray("sqm=19.5\nfilterPassband=7\nfilterTransmission=90\nobstruction=0.34\n"
                          "gain=100\nnoiseIncrease=10\nsubLength=180\nsnr=30\nfps=120\n")
            << QStringList { "19.50 mag/arcsec\u00b2",
                             "7.0 nm",
                             "90 %",
                             "0.34",
                             "100",
                             "10.0 %",
                             "180.0 s",
                             "30",
                             "120.0 fps" };
        // Not a number, a NaN, a value below the ranges, and one too large for a double. None may
        // be cut to the nearest limit: an snr of -1, for one, must show the default 20.
        for (const char *bad : { "abc", "nan", "-1", "1E400" }) {
            QByteArray kept;
            for (const char *key : { "sqm", "filterPassband", "filterTransmission", "obstruction",
                                     "gain", "noiseIncrease", "subLength", "snr", "fps" })
                kept += QByteArray(key) + '=' + bad + '\n';
            QTest::newRow(bad) << kept << defaults;
        }
        QTest::newRow("none kept") << QByteArray() << defaults;
    }
    void boxesAreKept()
    {
        QFETCH(QByteArray, kept);
        WindowFixture window(
            exposureData(workedCamera, [&](const QString &, const QString &config) {
                QFile file(config + "/frame.conf");
                QVERIFY(file.open(QIODevice::WriteOnly));
                // With open=true the view comes up by itself, so this test waits for it and does
                // not go through openAdvice(), which would open it by its key if it were still
                // closed.
                file.write("[General]\nopen=true\nexposureOpen=true\n" + kept);
            }));
        QVERIFY(window.show());
        FrameView *view = frameView(window);
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible());
        QStringList shown;
        for (const char *box :
             { "exposureSqmBox", "exposurePassbandBox", "exposureTransmissionBox",
               "exposureObstructionBox", "exposureGainBox", "exposureNoiseIncreaseBox",
               "exposureSubLengthBox", "exposureSnrBox", "exposureFpsBox" })
            shown << view->findChild<QAbstractSpinBox *>(box)->text();
        QTEST(shown, "shown");
        // Written back as they were read, under the same keys.
        QVERIFY(view->close());
        const QByteArray saved = readFile(window.configPath() + "/skyframe/frame.conf");
        // Only the good row has values worth writing back. They must return character for
        // character, as 7 and not 7.0, but with the line ends the view writes, so the comparison
        // turns \n into \r\n on a copy.
        if (kept.startsWith("sqm=19.5"))
            QVERIFY2(saved.contains(QByteArray(kept).replace('\n', "\r\n")), saved.constData());
    }

private:
    std::unique_ptr<WindowFixture> m_window;
    // Found in m_window's window and not owned here, so it must not be used after
    // cleanupTestCase() has reset that.
    FrameView *m_view = nullptr;
};

// Makes a QApplication, which the widgets need, and runs the slots. The include after it brings in
// the meta-object code, as a Q_OBJECT class defined in a .cpp file has no header to generate it
// from.
QTEST_MAIN(ExposureAdviceTest)
#include "tst_exposureadvice.moc"
