// The frame view beside the settings window: its numbers agree with the settings window's own
// lines across the example data and the five configurations; its picture puts the shapes where
// the geometry says; it opens beside at the first start without taking the first focus, F3
// toggles it, its settings come back, and the settings window's file and texts stay as they
// would be without it.
#include "app/application.h"
#include "calc/numtext.h"
#include "desktop/qnumtext.h"
#include "desktop/screenplace.h"
#include "desktop/useractions.h"
#include "equipmentwindow/EquipmentWindow.h"
#include "failingwrites.h"
#include "frameview/FramePlacement.h"
#include "frameview/FrameView.h"
#include "frameview/FrameViewHost.h"
#include "frameview/TargetsWindow.h"
#include "limitedchild.h"
#include "settingswindow/About.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QtMath>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <sys/resource.h>

using namespace skyframe;

namespace {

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
    const QStringList all = QString::fromLatin1(WindowFixture::exampleFile(file)).split("\r\n");
    QStringList names;
    for (qsizetype i = 0; i + lines <= all.size(); i += lines)
        names << all[i];
    return names;
}

// The frame view follows once the event loop has the control back.
void settle()
{
    QCoreApplication::processEvents();
}

// The user's click on a radio button.
void choose(RadioGroup *group, int index)
{
    group->findChildren<QRadioButton *>().at(index)->click();
    settle();
}

// The reason the planetary advice gives for its one recommendation.
const QString shortExposures
    = " (short exposures freeze the seeing, so the optics' own limit sets the sampling)";

// An optic at prime focus with a camera on an object, picked as the user would.
void primeFocus(TConfigform &w, const QString &optic, const QString &camera, const QString &object)
{
    choose(w.RadioGroup1, 0);
    pick(w.ComboBox5, optic);
    pick(w.ComboBox4, camera);
    pick(w.ComboBox3, object);
}

// After the number: the settings window's line without its caption.
QString after(const QLabel *label, int prefix)
{
    return label->text().mid(prefix);
}

QString confPath(const WindowFixture &window)
{
    return window.configPath() + "/skyframe/frame.conf";
}

// Every text of the settings window's labels and boxes, with their names.
QStringList windowTexts(const QWidget *window)
{
    QStringList texts;
    for (const QLabel *label : window->findChildren<QLabel *>())
        texts << label->objectName() + '=' + label->text();
    for (const QLineEdit *box : window->findChildren<QLineEdit *>())
        texts << box->objectName() + '=' + box->text();
    return texts;
}

// The view's figure (three significant digits) and the settings window's (a fixed number of
// decimals) are two roundings of one value: word by word, the numbers differ by no more than the
// two roundings allow, and the other words are the same.
void compareRoundings(const QString &view, const QString &window)
{
    const QStringList viewWords = view.split(' ');
    const QStringList windowWords = window.split(' ');
    QCOMPARE(viewWords.size(), windowWords.size());
    const QChar point(numtext::decimalSeparator());
    for (qsizetype i = 0; i < viewWords.size(); ++i) {
        Extended shown = 0;
        Extended written = 0;
        if (!numtext::tryStrToFloat(utf16(viewWords[i]), shown)
            || !numtext::tryStrToFloat(utf16(windowWords[i]), written)) {
            QCOMPARE(viewWords[i], windowWords[i]);
            continue;
        }
        const qsizetype at = windowWords[i].indexOf(point);
        const int decimals = at < 0 ? 0 : int(windowWords[i].size() - at - 1);
        const double allowed
            = 0.005 * std::fabs(double(shown)) + 0.5 * std::pow(10.0, -decimals) + 1e-12;
        QVERIFY2(std::fabs(double(shown - written)) <= allowed,
                 qPrintable(view + " against " + window));
    }
}

// The colour of `over` painted on `under`, as the picture blends its translucent shapes.
QColor blended(const QColor &over, const QColor &under)
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(under);
    QPainter painter(&pixel);
    painter.fillRect(QRect(0, 0, 1, 1), over);
    painter.end();
    return pixel.pixelColor(0, 0);
}

// Answers each dialog the view opens with `answer`, once it is shown.
class DialogAnswer : public QObject {
public:
    explicit DialogAnswer(std::function<void(QDialog *)> answer) : m_answer(std::move(answer))
    {
        qApp->installEventFilter(this);
    }
    ~DialogAnswer() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *dialog = qobject_cast<QDialog *>(watched))
                QTimer::singleShot(0, dialog, [this, dialog] { m_answer(dialog); });
        }
        return false;
    }

private:
    std::function<void(QDialog *)> m_answer;
};
// The settings window's results that the view leaves in sight when it opens.
const char *const resultControls[]
    = { "BitBtn1", "Label4",  "Label9",  "Label43", "Label46", "Label21",
        "Label22", "Label23", "Label29", "Label30", "Label47" };

QString rectText(const QRect &r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect onScreen(const QWidget *control)
{
    return { control->mapToGlobal(QPoint(0, 0)), control->size() };
}

// The window the keyboard is in, once the window system has moved it there.
bool becomesActive(QWidget *window)
{
    return QTest::qWaitForWindowActive(window) && QApplication::activeWindow() == window;
}

// Each key a window's captions give with Alt, with the captions that give it.
QMap<QString, QStringList> mnemonics(const QWidget *window)
{
    QMap<QString, QStringList> keys;
    const auto add = [&](const QString &caption) {
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (!key.isEmpty())
            keys[key.toString()] << caption;
    };
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            add(button->text());
        else if (auto *group = qobject_cast<const QGroupBox *>(widget))
            add(group->title());
        // A label's "&" is a key only when the label has a buddy to take the focus.
        else if (auto *label = qobject_cast<const QLabel *>(widget); label && label->buddy())
            add(label->text());
    }
    return keys;
}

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

// A camera of `across` x `down` pixels of `pixel` micrometres at a focal length, on an object of
// `size` degrees, of the catalogue's shape when it has an axis ratio.
framing::Report reportOf(double focalLength, double size, double across = 3456, double down = 2304,
                         double pixel = 6.4, std::optional<double> axisRatio = std::nullopt,
                         double positionAngle = 0)
{
    framing::Inputs in;
    in.focalLength = focalLength;
    in.objectSize = size;
    in.pixelsAcross = across;
    in.pixelsDown = down;
    in.pixelWidth = in.pixelHeight = pixel;
    in.axisRatio = axisRatio;
    in.positionAngle = positionAngle;
    return framing::frame(in);
}

// An ellipse of half axes a and b (mm), its first axis at `angle` degrees anticlockwise from the
// picture's x axis, about a centre (mm, east left and north up as the picture lays them).
QPolygonF ellipseAt(double a, double b, double angle, QPointF centre = {})
{
    QPolygonF polygon;
    const double turn = qDegreesToRadians(angle);
    for (int i = 0; i < 360; ++i) {
        const double t = qDegreesToRadians(double(i));
        const QPointF p(a * std::cos(t), b * std::sin(t));
        polygon << centre
                + QPointF(p.x() * std::cos(turn) + p.y() * std::sin(turn),
                          -p.x() * std::sin(turn) + p.y() * std::cos(turn));
    }
    return polygon;
}

// Lighter than the sensor and the sky by far: the translucent object over either.
bool objectLike(const QColor &c)
{
    return c.lightness() > (blended(pictureColour::disc(), pictureColour::sensor()).lightness()
                            + pictureColour::sensor().lightness())
        / 2;
}

} // namespace

Q_DECLARE_METATYPE(framing::Report)
Q_DECLARE_METATYPE(PictureSky)
Q_DECLARE_METATYPE(std::optional<DiscLook>)

class FrameViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpApplication(*qApp);
        qputenv("SKYFRAME_TEST_FRAME_VIEW", "1");
        // The tests' headless Wayland compositor activates no window, so the example window would
        // never have its first focus: only the test of its own runs there.
        if (!windowPlacesKnown())
            return;
        m_example = std::make_unique<WindowFixture>(exampleData());
        QVERIFY(m_example->show());
        m_view = frameView(*m_example);
        QVERIFY(m_view);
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
        QCOMPARE(m_example->takeErrors(), QStringList());

        const FrameTexts &t = m_view->texts();
        QCOMPARE(m_view->findChild<QLabel *>("frameSummary")->text(), t.summary);
        compareRoundings(t.filmField, w.Label9->text());
        compareRoundings(t.sensorField, w.Label43->text());
        compareRoundings("Approximately " + t.sensorSize, w.Label46->text());
        compareRoundings(t.discSize, after(w.Label22, 21));
        compareRoundings(t.scale, after(w.Label30, 24));
        // The object is named while the size box holds the size guide's size.
        QVERIFY2(t.summary.startsWith(object + ' '), qPrintable(t.summary));
        QVERIFY(t.picture.sensor.startsWith(camera + "  "));
    }

    void numbersFollowTheDecimalSeparator()
    {
        TConfigform &w = m_example->form();
        primeFocus(w, "Celestron C8 (f/10)", "Canon EOS 350D", "Moon");
        // The Moon is framed at its size at the view's time: a time of its own here.
        auto *when = m_view->findChild<QLineEdit *>("whenBox");
        when->selectAll();
        QTest::keyClicks(when, "2027-02-19T21:00Z");
        const QChar point(numtext::decimalSeparator());
        const FrameTexts &t = m_view->texts();
        QCOMPARE(t.summary,
                 QString("Moon 33'04\" tonight (the list: 31.1'): 19.6 mm = 3050 x 3050 px, "
                         "fills 133% of the sensor's short side; 1 x 2 panels (1 along the "
                         "sensor's long side)")
                     .replace('.', point));
        QCOMPARE(m_view->findChild<QLabel *>("skyFigures")->text(),
                 QString("Moon: 33'04\", 98.3 % lit, waxing (phase angle 15.2\u00b0), magnitude "
                         "-12.8, 361278 km")
                     .replace('.', point));
        QCOMPARE(t.verdict,
                 QString("Over-sampled for 2.0\" seeing (0.667-1.00\"/px) for long exposures; the "
                         "planetary line gives the sampling")
                     .replace('.', point));
        QCOMPARE(t.planetary,
                 QString("Planetary: Nyquist at f/23.3, now f/10.0: x2.33 Barlow" + shortExposures)
                     .replace('.', point));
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
        pick(w.ComboBox3, "Moon");
        QVERIFY(m_view->report().disc);
    }

    void oneAnnouncementPerUserAction()
    {
        TConfigform &w = m_example->form();
        int ends = 0;
        const auto counter
            = connect(&UserActions::instance(), &UserActions::ended, this, [&] { ++ends; });
        // A digit in the focal length box sets off a nested cascade of handlers: one action.
        w.Edit2->setFocus();
        w.Edit2->end(false);
        QTest::keyClick(w.Edit2, Qt::Key_5);
        QCOMPARE(ends, 1);
        const QString before = m_view->texts().filmField;
        settle();
        QVERIFY(m_view->texts().filmField != before);
        compareRoundings(m_view->texts().filmField, w.Label9->text());
        QTest::keyClick(w.Edit2, Qt::Key_Backspace);
        QCOMPARE(ends, 2);
        pick(w.ComboBox4, "ZWO ASI290MM");
        QCOMPARE(ends, 3);
        compareRoundings(m_view->texts().filmField, w.Label9->text());
        disconnect(counter);
    }

    void pictureShowsTheGeometry_data()
    {
        QTest::addColumn<double>("focalLength");
        QTest::addColumn<bool>("withObject");
        QTest::newRow("Moon at 700 mm") << 700.0 << true;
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
        image.fill(Qt::magenta);
        QPainter painter(&image);
        const QRectF area(0, 0, 480, 300);
        paintPicture(painter, area, r, focalLength, {});
        painter.end();
        const QTransform map = pictureLayout(area, QApplication::font(), r, focalLength, {}).map;
        const auto at = [&](double x, double y) {
            return image.pixelColor(map.map(QPointF(x, y)).toPoint());
        };

        // The disc's centre, a point of the sensor beside the disc, the sky inside the film frame.
        const QColor middle = at(0, 3);
        const QColor beside = at(-10.6, 0);
        if (withObject)
            QCOMPARE(middle, blended(pictureColour::disc(), pictureColour::sensor()));
        else
            QCOMPARE(middle, pictureColour::sensor());
        if (!r.mosaic)
            QCOMPARE(beside, pictureColour::sensor());
        QCOMPARE(at(-14, 9), pictureColour::sky());
        QCOMPARE(at(0, -11.5), pictureColour::sky());
        // The film frame's dashed outline crosses a column at its left edge.
        int outline = 0;
        for (double y = -10; y <= 10; y += 0.25)
            outline += at(-18, y) != pictureColour::sky();
        QVERIFY(outline > 10);
        // Nothing is painted outside the area's edges but the sky.
        QCOMPARE(image.pixelColor(1, 150), pictureColour::sky());
    }

    // Tonight's disc, north up and east left: the lit part towards the bright limb, the globe
    // flattened where it is, the rings across it.
    void tonightsDisc_data()
    {
        QTest::addColumn<double>("illuminated");
        QTest::addColumn<double>("brightLimb");
        QTest::addColumn<double>("flattening");
        QTest::addColumn<double>("ringTilt"); // 0: no rings
        QTest::addColumn<double>("poleAngle");
        QTest::addColumn<QPointF>("lit"); // points in radii, y down
        QTest::addColumn<QPointF>("dark");
        QTest::newRow("first quarter, lit towards the west (right)")
            << 0.5 << 270.0 << 1.0 << 0.0 << 0.0 << QPointF(0.5, 0) << QPointF(-0.5, 0);
        QTest::newRow("waning crescent, lit towards the east (left)")
            << 0.1 << 90.0 << 1.0 << 0.0 << 0.0 << QPointF(-0.9, 0) << QPointF(0, 0);
        QTest::newRow("gibbous: the terminator past the centre")
            << 0.9 << 270.0 << 1.0 << 0.0 << 0.0 << QPointF(-0.5, 0) << QPointF(-0.9, 0);
        QTest::newRow("lit from the north")
            << 0.3 << 0.0 << 1.0 << 0.0 << 0.0 << QPointF(0, -0.9) << QPointF(0, 0.5);
        QTest::newRow("Jupiter flattened")
            << 1.0 << 0.0 << 0.93 << 0.0 << 0.0 << QPointF(0, 0.9) << QPointF(0, 0.96);
        QTest::newRow("Saturn's rings open")
            << 1.0 << 0.0 << 0.9 << -26.0 << 0.0 << QPointF(1.9, 0) << QPointF(0, -1.05);
        // The pole 30 degrees east of north (up and to the left): along the equator, up to the
        // right, the globe reaches 0.95, along the pole not 0.9; the terminator keeps to the Sun.
        QTest::newRow("Jupiter's pole at 30 degrees")
            << 1.0 << 0.0 << 0.8 << 0.0 << 30.0 << QPointF(0.823, -0.475) << QPointF(-0.45, -0.78);
        QTest::newRow("Saturn's rings across a pole at 30 degrees")
            << 1.0 << 0.0 << 0.9 << -26.0 << 30.0 << QPointF(1.645, -0.95) << QPointF(-0.9, -1.5);
        QTest::newRow("the terminator stays with the Sun, not the pole")
            << 0.5 << 270.0 << 0.8 << 0.0 << 30.0 << QPointF(0.6, 0) << QPointF(-0.6, 0);
    }
    void tonightsDisc()
    {
        QFETCH(double, illuminated);
        QFETCH(double, brightLimb);
        QFETCH(double, flattening);
        QFETCH(double, ringTilt);
        QFETCH(double, poleAngle);
        QFETCH(QPointF, lit);
        QFETCH(QPointF, dark);
        QImage image(300, 300, QImage::Format_RGB32);
        image.fill(pictureColour::sky());
        QPainter painter(&image);
        constexpr double radius = 50;
        const QPointF centre(150, 150);
        DiscLook look;
        look.illuminated = illuminated;
        look.brightLimb = brightLimb;
        look.flattening = flattening;
        if (ringTilt != 0)
            look.ringTilt = ringTilt;
        look.poleAngle = poleAngle;
        paintDisc(painter, centre, radius, pictureColour::disc(), look);
        painter.end();
        const auto at
            = [&](QPointF p) { return image.pixelColor((centre + p * radius).toPoint()); };
        QVERIFY(at(lit) != pictureColour::sky());
        QVERIFY2(at(dark).lightness() < at(lit).lightness() / 2,
                 qPrintable(at(dark).name() + " " + at(lit).name()));
        // Beyond the rings and the disc: the sky.
        QCOMPARE(at(QPointF(0, -1.2)), pictureColour::sky());
        // Without its look the same disc is plain.
        QImage plain(300, 300, QImage::Format_RGB32);
        plain.fill(pictureColour::sky());
        QPainter plainPainter(&plain);
        paintDisc(plainPainter, centre, radius, pictureColour::disc(), std::nullopt);
        plainPainter.end();
        if (QLineF(QPointF(), dark).length() < 1)
            QCOMPARE(plain.pixelColor((centre + dark * radius).toPoint()),
                     blended(pictureColour::disc(), pictureColour::sky()));
    }

    // Jupiter through a C8 on a 350D is a dot among the frames: beside them an inset shows it
    // at least 150 pixels across over the sensor's pixel grid, its caption saying how much it is
    // enlarged; the saved picture has it too.
    void smallObjectShownInAnInset()
    {
        const framing::Report r = reportOf(2032, 45.0 / 3600);
        QVERIFY(*r.shortSideFill < 0.1);
        PictureLabels labels;
        labels.film = "35 mm film";
        labels.sensor = "Canon EOS 350D";
        labels.object = "Jupiter 45\"";
        QImage image(480, 300, QImage::Format_RGB32);
        QPainter painter(&image);
        const QRectF area(0, 0, 480, 300);
        paintPicture(painter, area, r, 2032.0, labels);
        painter.end();
        // Somewhere a row of the object 150 pixels long.
        int longest = 0;
        for (int y = 0; y < image.height(); ++y) {
            int run = 0;
            for (int x = 0; x < image.width(); ++x) {
                run = objectLike(image.pixelColor(x, y)) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        QVERIFY2(longest >= 150, qPrintable(QString::number(longest)));

        const PictureLayout layout = pictureLayout(area, QApplication::font(), r, 2032.0, labels);
        QVERIFY(area.contains(layout.inset) && area.contains(layout.insetCaption));
        for (const QRectF &plate : { layout.film, layout.sensor, layout.object, layout.scaleBar })
            QVERIFY(!plate.intersects(layout.inset) && !plate.intersects(layout.insetCaption));
        // The grid: 69 pixels across the disc, squares of 2 x 2 pixels at least 4 pixels wide,
        // its lines crossing a row above the disc (between two of its lines) that many pixels
        // apart.
        const double square = 150 / r.discPixels->width * 2;
        QCOMPARE(layout.gridStep, 2.0);
        QList<int> lines;
        for (int y = qCeil(layout.inset.top()) + 2; y < layout.inset.top() + 8; ++y) {
            QList<int> crossing;
            for (int x = qCeil(layout.inset.left()) + 2; x < layout.inset.right() - 2; ++x) {
                if (image.pixelColor(x, y) != pictureColour::sensor()
                    && image.pixelColor(x - 1, y) == pictureColour::sensor())
                    crossing << x;
            }
            if (crossing.size() > lines.size())
                lines = crossing;
        }
        QVERIFY2(lines.size() >= 10, qPrintable(QString::number(lines.size())));
        const double apart = double(lines.back() - lines.front()) / (lines.size() - 1);
        QVERIFY2(std::abs(apart - square) < 0.25, qPrintable(QString::number(apart)));
        // The caption's enlargement takes the disc of the picture to the inset's 150 pixels.
        QVERIFY2(layout.insetText.startsWith("Enlarged x")
                     && layout.insetText.endsWith(": each square 2 x 2 pixels"),
                 qPrintable(layout.insetText));
        Extended enlarged = 0;
        QVERIFY(
            numtext::tryStrToFloat(utf16(layout.insetText.section(':', 0, 0).mid(10)), enlarged));
        const double disc = *r.disc * layout.map.m11();
        QVERIFY2(std::abs(double(enlarged) * disc - 150) < 1, qPrintable(layout.insetText));

        // In the view at its first size, which makes room for it (on the test's small screen
        // the view opens narrower, where the inset has no room), and in the picture it saves.
        const QSize was = m_view->size();
        const auto restore = qScopeGuard([&] { m_view->resize(was); });
        m_view->resize(480, 560);
        TConfigform &w = m_example->form();
        primeFocus(w, "Celestron C8 (f/10)", "Canon EOS 350D", "Jupiter");
        QCoreApplication::sendPostedEvents();
        m_view->layout()->activate();
        const QWidget *picture = m_view->findChild<QWidget *>("framePicture");
        const QString size = rectText(picture->rect());
        const PictureLayout shown
            = pictureLayout(QRectF(picture->rect()), picture->font(), m_view->report(), 1.0,
                            m_view->texts().picture, m_view->skyTexts().picture);
        const QImage saved = m_view->pictureImage();
        QVERIFY2(!shown.inset.isEmpty(), qPrintable(size));
        // Half a square off the centre, between the grid's lines.
        const QPointF middle = shown.inset.center()
            + QPointF(0.5, 0.5) * shown.gridStep * shown.insetMap.m11() * *m_view->report().disc
                / m_view->report().discPixels->width;
        const QColor inside = saved.pixelColor((middle * saved.devicePixelRatio()).toPoint());
        QVERIFY2(objectLike(inside), qPrintable(inside.name()));
    }

    // The object's caption beside its outline, never over it, and inside the picture, where
    // the picture draws it: none of its pixels on the object.
    void captionsStayOffTheObject_data()
    {
        QTest::addColumn<framing::Report>("report");
        QTest::addColumn<PictureSky>("sky");
        QTest::addColumn<std::optional<DiscLook>>("look");
        QTest::addColumn<QPolygonF>("object"); // mm, as the picture lays them

        // Jupiter at 40 m, its pole 20 degrees east of north.
        const framing::Report jupiter = reportOf(40000, 45.0 / 3600);
        DiscLook oblate;
        oblate.flattening = 0.935;
        oblate.poleAngle = 20;
        const double j = *jupiter.disc / 2;
        QTest::newRow("Jupiter at 40 m: off its globe")
            << jupiter << PictureSky() << std::optional<DiscLook>(oblate)
            << ellipseAt(j, j * 0.935, 20);

        // Saturn's rings framed whole: the rings' ellipse and the globe in it.
        const framing::Report saturn = reportOf(40000, 36.5 / 3600);
        DiscLook rings;
        rings.flattening = 0.895;
        rings.ringTilt = -9.1;
        rings.globe = 1 / sky::ringsAcross;
        rings.poleAngle = 5;
        const double s = *saturn.disc / 2;
        const double g = s / sky::ringsAcross;
        QTest::newRow("Saturn at 40 m: off its rings")
            << saturn << PictureSky() << std::optional<DiscLook>(rings)
            << ellipseAt(s, s * std::sin(qDegreesToRadians(9.1)), 5)
                   .united(ellipseAt(g, g * 0.895, 5));

        // M31 at 700 mm at PA 35: the ellipse's major axis 35 degrees from north towards east.
        const framing::Report m31 = reportOf(700, 189.1 / 60, 3456, 2304, 6.4, 0.3917, 35);
        PictureSky galaxy;
        galaxy.outlines.push_back({ {}, *m31.disc, *m31.disc * 0.3917, 35 });
        QTest::newRow("M31 at 700 mm: off its core and its disc")
            << m31 << galaxy << std::optional<DiscLook>()
            << ellipseAt(*m31.disc / 2, *m31.disc * 0.3917 / 2, 90 + 35);

        // M51 in a photograph at 2500 mm, NGC 5195's core 4.3' north and 1.2' east of it.
        const double f = 2500;
        const framing::Report m51 = reportOf(f, 11.2 / 60, 3456, 2304, 6.4, 11.67 / 13.71, 163);
        PictureSky photographed;
        photographed.outlines.push_back({ {}, *m51.disc, *m51.disc * 11.67 / 13.71, 163 });
        photographed.photo = QImage(40, 40, QImage::Format_RGB32);
        photographed.photo.fill(QColor(0x30, 0x30, 0x30));
        const double half = framing::imageSize(0.4, f) / 2;
        photographed.photoCorners
            = { { { -half, half }, { -half, -half }, { half, -half }, { half, half } } };
        photographed.photoTexture = { { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } } };
        const double arcMinute = framing::imageSize(1.0 / 60, f);
        QTest::newRow("M51 in a photograph: off it and its companion's core")
            << m51 << photographed << std::optional<DiscLook>()
            << ellipseAt(*m51.disc / 2, *m51.disc * 11.67 / 13.71 / 2, 90 + 163)
                   .united(ellipseAt(arcMinute, arcMinute, 0,
                                     QPointF(-1.2 * arcMinute, -4.3 * arcMinute)));

        // IC 1396 on a 1050 mm refractor: the object over the whole picture.
        const framing::Report ic1396 = reportOf(1050, 170.0 / 60, 4144, 2822, 4.63);
        QTest::newRow("IC 1396 over the whole picture: a row of its own")
            << ic1396 << PictureSky() << std::optional<DiscLook>()
            << ellipseAt(*ic1396.disc / 2, *ic1396.disc / 2, 0);
    }
    void captionsStayOffTheObject()
    {
        QFETCH(framing::Report, report);
        QFETCH(PictureSky, sky);
        QFETCH(std::optional<DiscLook>, look);
        QFETCH(QPolygonF, object);
        PictureLabels labels;
        labels.film = "35 mm film  1.02 x 0.677 degrees";
        labels.sensor = "Canon EOS 350D  0.624 x 0.416 degrees";
        labels.object = "The object 45\" x 42.1\" tonight (the list: 50.1\")";
        const QRectF area(0, 0, 480, 300);
        QImage image(480, 300, QImage::Format_RGB32);
        QPainter painter(&image);
        paintPicture(painter, area, report, 1.0, labels, sky, look);
        painter.end();
        const PictureLayout layout
            = pictureLayout(area, QApplication::font(), report, 1.0, labels, sky, look);
        QVERIFY(!layout.object.isEmpty());
        QVERIFY(area.contains(layout.object));
        // Its plate is there: darker than anything but the sky it is drawn over.
        const QPoint corner = (layout.object.topLeft() + QPointF(2, 2)).toPoint();
        QVERIFY2(image.pixelColor(corner).lightness() < pictureColour::sky().lightness() + 30,
                 qPrintable(image.pixelColor(corner).name()));
        const QPolygonF outline = layout.map.map(object);
        int covered = 0;
        for (int y = qFloor(layout.object.top()); y < layout.object.bottom(); ++y) {
            for (int x = qFloor(layout.object.left()); x < layout.object.right(); ++x)
                covered += outline.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill);
        }
        QCOMPARE(covered, 0);
        // The sensor's caption is off it too.
        QVERIFY(!outline.boundingRect().intersects(layout.sensor));
    }

    // The place is kept in frame.conf; refused times and places are words in the view, never an
    // error box.
    // A local time typed that the zone skips or has twice is taken, and the line under the boxes
    // says how; the next time typed takes the words away.
    void whenBoxSaysHowASkippedTimeIsTaken()
    {
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        auto *when = m_view->findChild<QLineEdit *>("whenBox");
        const QString before = when->text();
        const auto *words = m_view->findChild<QLabel *>("skyRefusal");
        when->selectAll();
        QTest::keyClicks(when, "2027-03-28 02:30");
        const QString skipped = words->text();
        when->selectAll();
        QTest::keyClicks(when, "2027-10-31 02:30");
        const QString twice = words->text();
        when->selectAll();
        QTest::keyClicks(when, "2027-10-31 03:30");
        const bool shown = words->isVisibleTo(m_view);
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        when->selectAll();
        QTest::keyClicks(when, before);
        QCOMPARE(skipped,
                 "When: 02:30 does not exist on 2027-03-28 in Europe/Berlin; 03:30 CEST taken");
        QCOMPARE(twice,
                 "When: 02:30 comes twice on 2027-10-31 in Europe/Berlin; the first, 02:30 CEST, "
                 "taken (write +01:00 for the second)");
        QVERIFY(!shown);
        QCOMPARE(m_example->takeErrors(), QStringList());
    }

    void placeIsKeptAndRefusalsAreWords()
    {
        QByteArray conf;
        {
            WindowFixture window;
            QVERIFY(window.show());
            FrameView *view = frameView(window);
            QTRY_VERIFY(view && view->isVisible());
            auto *place = view->findChild<QLineEdit *>("placeBox");
            QTest::keyClicks(place, "52.52 N, 13.40 E");
            auto *when = view->findChild<QLineEdit *>("whenBox");
            when->selectAll();
            QTest::keyClicks(when, "2201-01-01 00:00");
            const auto *refusal = view->findChild<QLabel *>("skyRefusal");
            QCOMPARE(refusal->text(), "When: times from 1800 to 2200 only");
            QTest::keyClicks(place, " x");
            QCOMPARE(refusal->text(),
                     "When: times from 1800 to 2200 only\nPlace: not a place: latitude and "
                     "longitude in degrees, e.g. 52.52 N, 13.40 E, and the elevation in metres "
                     "if you like");
            QCOMPARE(window.takeErrors(), QStringList());
            // Now: the time of the moment again.
            QTest::mouseClick(view->findChild<QPushButton *>("nowButton"), Qt::LeftButton);
            QCOMPARE(refusal->text(),
                     "Place: not a place: latitude and longitude in degrees, "
                     "e.g. 52.52 N, 13.40 E, and the elevation in metres if you "
                     "like");
            QVERIFY(window->close());
            QFile file(confPath(window));
            QVERIFY(file.open(QIODevice::ReadOnly));
            conf = file.readAll();
        }
        // The last place that read as one.
        QVERIFY2(conf.contains("place=52.52 N, 13.40 E\r\n"), conf.constData());
        WindowFixture window;
        QDir().mkpath(window.configPath() + "/skyframe");
        QFile file(confPath(window));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(conf);
        file.close();
        QVERIFY(window.show());
        FrameView *view = frameView(window);
        QTRY_VERIFY(view && view->isVisible());
        QCOMPARE(view->findChild<QLineEdit *>("placeBox")->text(), "52.52 N, 13.40 E");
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
        // Beside the settings window where the screen has room for it, else on the screen clear
        // of the settings window's results (a small screen, a large scale factor).
        const QRect frame = view->frameGeometry();
        const QRect settings = window->frameGeometry();
        const QRect available = window->screen()->availableGeometry();
        QVERIFY2(available.contains(frame), qPrintable(rectText(frame)));
        for (const char *name : resultControls)
            QVERIFY2(!frame.intersects(onScreen(window->findChild<QWidget *>(name))), name);
        // From 1024 pixels across, the two stand side by side.
        if (available.width() >= 1024)
            QVERIFY2(!frame.intersects(settings), qPrintable(rectText(frame)));
        QVERIFY(view->width() >= view->minimumSizeHint().width());
        QCOMPARE(view->height(),
                 std::min(560, available.height() - frame.height() + view->height()));
        const QRect right(settings.topRight() + QPoint(9, 0),
                          QSize(480, 560) + frame.size() - view->size());
        if (available.contains(right))
            QCOMPARE(frame, right);
        // The settings window had the first focus; the view asks the window system not to take
        // it. Qt's offscreen platform activates every window it shows, so only X can tell.
        QVERIFY(view->testAttribute(Qt::WA_ShowWithoutActivating));
        if (QGuiApplication::platformName() == "xcb") {
            QTest::qWait(200);
            QCOMPARE(QApplication::activeWindow(), &window.form());
        }
        QVERIFY(window->RadioGroup1->isAncestorOf(window->focusWidget()));
    }

    void opensWhereThereIsRoom_data()
    {
        // The settings window's frame, 622 x 429, and the screen's available area; the view's
        // frame is 480 x 429 and at least `least` wide.
        QTest::addColumn<QRect>("settings");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<int>("least");
        QTest::addColumn<QRect>("place");
        const QRect large(0, 0, 1280, 1024);
        const QRect narrower(0, 0, 1200, 1024);
        const QRect small(0, 0, 1024, 768);
        QTest::newRow("right") << QRect(100, 50, 622, 429) << large << 396
                               << QRect(730, 50, 480, 429);
        QTest::newRow("left") << QRect(701, 233, 622, 429) << large << 396
                              << QRect(213, 233, 480, 429);
        QTest::newRow("right, as wide as the room there")
            << QRect(100, 50, 622, 429) << narrower << 396 << QRect(730, 50, 470, 429);
        QTest::newRow("left, as wide as the room there")
            << QRect(450, 50, 622, 429) << narrower << 396 << QRect(0, 50, 442, 429);
        QTest::newRow("right, at the least width: all the room there")
            << QRect(100, 50, 622, 429) << QRect(0, 0, 1126, 1024) << 396
            << QRect(730, 50, 396, 429);
        QTest::newRow("below") << QRect(300, 100, 622, 429) << large << 396
                               << QRect(300, 537, 480, 429);
        QTest::newRow("1024 x 768: right, as wide as the room there")
            << QRect(100, 100, 622, 429) << small << 218 << QRect(730, 100, 294, 429);
        QTest::newRow("1024 x 768, too little room: bottom left, clear of the results")
            << QRect(100, 100, 622, 429) << small << 396 << QRect(0, 339, 396, 429);
        QTest::newRow("1920 x 1080 at twice the scale: top left, clear of the results")
            << QRect(100, 100, 622, 429) << QRect(0, 0, 960, 540) << 396 << QRect(0, 0, 396, 429);
        QTest::newRow("settings window over the screen's bottom: a corner clear of it, whole")
            << QRect(300, 700, 622, 429) << large << 396 << QRect(0, 0, 480, 429);
        QTest::newRow("a screen lower than the view: its height")
            << QRect(100, 0, 622, 429) << QRect(0, 0, 1024, 400) << 396 << QRect(0, 0, 396, 400);
    }
    void opensWhereThereIsRoom()
    {
        QFETCH(QRect, settings);
        QFETCH(QRect, available);
        QFETCH(int, least);
        // Where the fields of view, the image size and Close lie in the settings window.
        const QRect results(settings.topLeft() + QPoint(402, 170), QSize(217, 254));
        const QRect place = besidePlace(settings, results, QSize(480, 429), least, available);
        QTEST(place, "place");
        QVERIFY(available.contains(place));
    }

    // Where the window system places the windows itself and tells no place (Wayland), the view
    // opens at a size that leaves it room to stand the two side by side.
    void leavesRoomBesideWherePlacesAreNotTold()
    {
        if (windowPlacesKnown())
            QSKIP("the window system tells the places: firstStartOpensBesideWithoutTakingTheFocus");
        WindowFixture window;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form()));
        // F6's own work: no first focus ever builds the view here.
        window.frameHost()->focusView();
        FrameView *view = window.frameHost()->view();
        QVERIFY(view && QTest::qWaitForWindowExposed(view));
        const int side = window->frameGeometry().width() + 8 + view->frameGeometry().width();
        QVERIFY2(side <= window->screen()->availableGeometry().width(),
                 qPrintable(QString::number(side)));
        QVERIFY(view->width() >= view->minimumSizeHint().width());
    }

    void savedPlaceIsKeptOnTheScreens_data()
    {
        // Two screens side by side: 1920 x 1080 with a panel at its bottom, and 1280 x 1024.
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<int>("titleBar");
        QTest::addColumn<bool>("restored");
        QTest::newRow("on the first screen") << QRect(30, 40, 524, 464) << 28 << true;
        QTest::newRow("on the second screen") << QRect(2000, 100, 1200, 900) << 28 << true;
        QTest::newRow("as large as the available area") << QRect(0, 0, 1920, 1050) << 28 << true;
        QTest::newRow("saved on a larger monitor") << QRect(0, 0, 3000, 2000) << 28 << false;
        QTest::newRow("beyond every edge") << QRect(-5000, -5000, 10000, 10000) << 28 << false;
        QTest::newRow("taller than the second screen") << QRect(2000, 0, 800, 1100) << 28 << false;
        QTest::newRow("title bar above the screen") << QRect(100, -10, 480, 429) << 28 << false;
        QTest::newRow("title bar under the panel") << QRect(100, 1040, 480, 429) << 28 << false;
        QTest::newRow("mostly off the left, enough title bar to hold")
            << QRect(-380, 100, 480, 429) << 28 << true;
        QTest::newRow("off the left but a sliver") << QRect(-420, 100, 480, 429) << 28 << false;
        QTest::newRow("across the two screens") << QRect(1800, 100, 480, 429) << 28 << true;
        QTest::newRow("gone with a screen since") << QRect(-90000, 40, 524, 464) << 28 << false;
        QTest::newRow("no title bar drawn, at the top") << QRect(100, 0, 480, 429) << 0 << true;
        QTest::newRow("no title bar drawn, its least height above")
            << QRect(100, -1, 480, 429) << 0 << false;
    }
    void savedPlaceIsKeptOnTheScreens()
    {
        QFETCH(QRect, frame);
        QFETCH(int, titleBar);
        const QList<QRect> available { QRect(0, 0, 1920, 1050), QRect(1920, 0, 1280, 1024) };
        QTEST(placeToRestore(frame, titleBar, available), "restored");
    }

    void f3TogglesAndClosingOnlyHides()
    {
        WindowFixture window;
        QVERIFY(window.show());
        FrameView *view = frameView(window);
        QTRY_VERIFY(view && view->isVisible());
        QTest::keyClick(&window.form(), Qt::Key_F3);
        QVERIFY(!view->isVisible());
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
        QVERIFY(view->close());
        QVERIFY(!view->isVisible());
        QVERIFY(window->isVisible());
        QCOMPARE(window.takeErrors(), QStringList());
    }

    void f3BringsBackAMinimisedView()
    {
        WindowFixture window;
        QVERIFY(window.show());
        FrameView *view = frameView(window);
        QTRY_VERIFY(view && view->isVisible());
        // The view half over the settings window, which lies in front of it.
        view->move(window->frameGeometry().center());
        window->raise();
        QVERIFY(becomesActive(&window.form()));
        const QPoint overlap = window->frameGeometry().center() + QPoint(20, 20);
        // Only a real window system knows which window lies in front.
        const bool stacking = QGuiApplication::platformName() == "xcb";
        if (stacking)
            QTRY_COMPARE(QApplication::topLevelAt(overlap), &window.form());
        for (int round = 0; round < 2; ++round) {
            view->showMinimized();
            QTRY_VERIFY(view->isMinimized());
            QTest::keyClick(&window.form(), Qt::Key_F3);
            QVERIFY(view->isVisible());
            QVERIFY(!view->isMinimized());
            QCOMPARE(view->windowState(), Qt::WindowNoState);
            if (stacking)
                QTRY_COMPARE(QApplication::topLevelAt(overlap), view);
            window->raise();
        }
        // Shown and in front, F3 hides it again.
        QTest::keyClick(&window.form(), Qt::Key_F3);
        QVERIFY(!view->isVisible());
        QCOMPARE(window.takeErrors(), QStringList());
    }

    void f6MovesTheKeyboardBetweenTheWindows()
    {
        WindowFixture window;
        QVERIFY(window.show());
        FrameView *view = frameView(window);
        QTRY_VERIFY(view && view->isVisible());
        QVERIFY(becomesActive(&window.form()));
        QWidget *settingsFocus = QApplication::focusWidget();
        QVERIFY(window->isAncestorOf(settingsFocus));
        QTest::keyClick(settingsFocus, Qt::Key_F6);
        QVERIFY(becomesActive(view));
        // The first box, not the text area around it.
        QCOMPARE(QApplication::focusWidget(), view->findChild<QWidget *>("whenBox"));
        // From any control of the view back to where the focus was in the settings window.
        view->findChild<QSpinBox *>("overlapBox")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QVERIFY(becomesActive(&window.form()));
        QCOMPARE(QApplication::focusWidget(), settingsFocus);

        // A hidden view is shown first, a minimised one brought back.
        QTest::keyClick(&window.form(), Qt::Key_F3);
        QVERIFY(!view->isVisible());
        QTest::keyClick(&window.form(), Qt::Key_F6);
        QVERIFY(view->isVisible());
        QVERIFY(becomesActive(view));
        QTest::keyClick(view, Qt::Key_F6);
        QVERIFY(becomesActive(&window.form()));
        view->showMinimized();
        QTRY_VERIFY(view->isMinimized());
        QTest::keyClick(&window.form(), Qt::Key_F6);
        QVERIFY(!view->isMinimized());
        QVERIFY(becomesActive(view));
        QCOMPARE(view->findChild<QSpinBox *>("overlapBox"), QApplication::focusWidget());
        QCOMPARE(window.takeErrors(), QStringList());
    }

    void placeKeptWhereThePlatformMakesItUp_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("placesKnown");
        QTest::addColumn<QString>("kept");
        QTest::newRow("X11") << "@Rect(30 40 500 450)" << true << "@Rect(60 70 510 460)";
        QTest::newRow("X11, first start") << "" << true << "@Rect(60 70 510 460)";
        QTest::newRow("Wayland") << "@Rect(30 40 500 450)" << false << "@Rect(30 40 510 460)";
        QTest::newRow("Wayland, first start") << "" << false << "";
        QTest::newRow("Wayland, unreadable") << "@Rect(30 40)" << false << "";
    }
    void placeKeptWhereThePlatformMakesItUp()
    {
        QFETCH(QString, stored);
        QFETCH(bool, placesKnown);
        QTEST(geometryToKeep(stored, QPoint(60, 70), QSize(510, 460), placesKnown), "kept");
    }

    void settingsComeBackAfterARestart()
    {
        QByteArray conf;
        QRect firstPlace;
        QSize saved; // 520 x 460 where the screen has room for it (not at twice the scale)
        {
            WindowFixture window;
            QVERIFY(window.show());
            FrameView *view = frameView(window);
            QTRY_VERIFY(view && view->isVisible());
            firstPlace = view->frameGeometry();
            view->findChild<QDoubleSpinBox *>("seeingBox")->setValue(3.4);
            view->findChild<QSpinBox *>("binningBox")->setValue(2);
            view->findChild<QSpinBox *>("overlapBox")->setValue(30);
            const QSize frame = view->frameGeometry().size() - view->size();
            saved = QSize(520, 460)
                        .boundedTo(window->screen()->availableGeometry().size() - frame)
                        .expandedTo(view->minimumSizeHint());
            view->move(30, 40);
            view->resize(saved);
            // Closing the settings window keeps the view's settings, open as it was.
            QVERIFY(window->close());
            QFile file(confPath(window));
            QVERIFY(file.open(QIODevice::ReadOnly));
            conf = file.readAll();
        }
        QVERIFY(conf.contains("open=true"));
        for (bool open : { false, true }) {
            WindowFixture window;
            QDir().mkpath(window.configPath() + "/skyframe");
            QFile file(confPath(window));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(open ? conf : QByteArray(conf).replace("open=true", "open=false"));
            file.close();
            QVERIFY(window.show());
            FrameView *view = frameView(window);
            QVERIFY(view);
            QTRY_COMPARE(view->isVisible(), open);
            if (!open)
                QTest::keyClick(&window.form(), Qt::Key_F3);
            QVERIFY(view->isVisible());
            QCOMPARE(view->findChild<QDoubleSpinBox *>("seeingBox")->value(), 3.4);
            QCOMPARE(view->findChild<QSpinBox *>("binningBox")->value(), 2);
            QCOMPARE(view->findChild<QSpinBox *>("overlapBox")->value(), 30);
            QCOMPARE(view->pos(), QPoint(30, 40));
            QCOMPARE(view->size(), saved);
        }
        // A place on a screen that has gone since, one larger than the screen (saved on a larger
        // monitor), one that covers it beyond every edge: placed as at the first start.
        const QByteArray savedPlace
            = QString("@Rect(30 40 %1 %2)").arg(saved.width()).arg(saved.height()).toLatin1();
        QVERIFY(conf.contains(savedPlace));
        for (const char *place : { "@Rect(-90000 40 520 460)", "@Rect(0 0 1500 1000)",
                                   "@Rect(-5000 -5000 10000 10000)" }) {
            WindowFixture window;
            QDir().mkpath(window.configPath() + "/skyframe");
            QFile file(confPath(window));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(conf).replace(savedPlace, place));
            file.close();
            QVERIFY(window.show());
            FrameView *view = frameView(window);
            QVERIFY(view && view->isVisible());
            QCOMPARE(view->frameGeometry(), firstPlace);
            QCOMPARE(view->findChild<QSpinBox *>("binningBox")->value(), 2);
            QCOMPARE(view->report().sampling->scale.width, 2 * 206.265 * 9 / 2032);
        }
    }

    void settingsWindowStaysAsWithoutIt()
    {
        const auto run = [](bool withView) {
            if (withView)
                qputenv("SKYFRAME_TEST_FRAME_VIEW", "1");
            else
                qunsetenv("SKYFRAME_TEST_FRAME_VIEW");
            WindowFixture window(exampleData());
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
            const QStringList texts = windowTexts(&window.form());
            window->close();
            QFile file(window.settingsPath());
            file.open(QIODevice::ReadOnly);
            const bool conf = QFile::exists(confPath(window));
            return std::tuple(file.readAll(), texts, window.takeErrors(), conf);
        };
        const auto with = run(true);
        const auto without = run(false);
        qputenv("SKYFRAME_TEST_FRAME_VIEW", "1");
        QVERIFY(!std::get<0>(with).isEmpty());
        QCOMPARE(std::get<0>(with), std::get<0>(without));
        QCOMPARE(std::get<1>(with), std::get<1>(without));
        QCOMPARE(std::get<2>(with), QStringList());
        QVERIFY(std::get<3>(with));
        QVERIFY(!std::get<3>(without));
    }

    void figuresHaveThreeSignificantDigits_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("11.18: no fourth digit") << 11.18 << "11.2";
        QTest::newRow("0.6497: the third digit kept") << 0.6497 << "0.650";
        QTest::newRow("9.996: carried into a new digit") << 9.996 << "10.0";
        QTest::newRow("332.47: no decimals") << 332.47 << "332";
        QTest::newRow("2870.4: written out") << 2870.4 << "2870";
        QTest::newRow("123456: written out below a million") << 123456.0 << "123000";
        QTest::newRow("999999.6: a million is scientific") << 999999.6 << "1.00E6";
        QTest::newRow("1.41263548529655729E30: scientific") << 1.41263548529655729e30 << "1.41E30";
        QTest::newRow("0.00113: written out") << 0.0011329 << "0.00113";
        QTest::newRow("0.0001: zeros put back") << 0.0001 << "0.000100";
        QTest::newRow("1.23E-5: scientific") << 1.23e-5 << "1.23E-5";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void figuresHaveThreeSignificantDigits()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(figure(value), text.replace('.', QChar(numtext::decimalSeparator())));
    }

    void absurdAndMissingInputsReadRight_data()
    {
        QTest::addColumn<int>("configuration");
        QTest::addColumn<QStringList>("edits"); // box, text, box, text...
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("line"); // which of the view's texts
        QTest::addColumn<QString>("text");
        const QStringList none;
        QTest::newRow("focal length 1E308: the disc and its pixels")
            << 0 << QStringList { "Edit2", "1E308" } << "Moon"
            << "summary"
            << "Moon 33'04\" tonight (the list: 31.1'): 9.62E305 mm = 1.50E308 x 1.50E308 px, "
               "fills "
               "6.52E306% of the sensor's short side; a million panels or more along a side";
        QTest::newRow("Pluto: under a pixel")
            << 0 << none << "Pluto"
            << "summary"
            << "Pluto 0.113\" tonight (the list: 0.115\"): 0.00111 mm = under a pixel, fills "
               "0.00756% of the sensor's short side; fits in one frame";
        QTest::newRow("an f-ratio the box rounds: the Barlow from the unrounded one")
            << 0 << QStringList { "Edit1", "27129.5" } << "Moon"
            << "planetary"
            << "Planetary: Nyquist at f/23.3, now f/0.0749: x311 Barlow" + shortExposures;
        QTest::newRow("11.18 px: three digits")
            << 1 << QStringList { "Edit5", "5.332" } << "Moon"
            << "limits"
            << "Airy disc 71.6 \u00b5m = 11.2 px; Dawes limit 0.571\" = 4.69 px";
        QTest::newRow("focal length 0")
            << 0 << QStringList { "Edit2", "0" } << "Moon"
            << "scale"
            << "Image scale: no system focal length: the focal length is 0";
        QTest::newRow("Barlow factor 0") << 1 << QStringList { "Edit5", "0" } << "Moon"
                                         << "summary"
                                         << "No system focal length: the Barlow factor is 0";
        QTest::newRow("afocal without its camera lens")
            << 3 << QStringList { "Edit4", "" } << "Moon"
            << "summary"
            << "No system focal length: enter the camera lens focal length";
        QTest::newRow("no aperture")
            << 0 << QStringList { "Edit1", "" } << "Moon"
            << "optic"
            << "Optic: Optic, Prime Focus; no system focal length: enter the aperture";
    }
    void absurdAndMissingInputsReadRight()
    {
        TConfigform &w = m_example->form();
        QFETCH(int, configuration);
        choose(w.RadioGroup1, configuration);
        pick(w.ComboBox5, "Celestron C8 (f/10)");
        pick(w.ComboBox4, "Canon EOS 350D");
        QFETCH(QString, object);
        pick(w.ComboBox3, object);
        QFETCH(QStringList, edits);
        for (qsizetype i = 0; i + 1 < edits.size(); i += 2)
            w.findChild<EditBox *>(edits[i])->write(edits[i + 1]);
        m_view->refresh();
        const FrameTexts &t = m_view->texts();
        const std::map<QString, QString> lines = { { "summary", t.summary },
                                                   { "scale", t.scaleLine },
                                                   { "planetary", t.planetary },
                                                   { "limits", t.limits },
                                                   { "optic", t.opticLine } };
        QFETCH(QString, line);
        QFETCH(QString, text);
        const QString shown = lines.at(line);
        // Put back what the row changed before anything can fail.
        w.Edit5->write("2");
        w.Edit4->write("80");
        pick(w.ComboBox5, "Celestron C8 (f/10)");
        choose(w.RadioGroup1, 0);
        // The settings window's own overflow at 1E308 is its error box; the view has none.
        m_example->takeErrors();
        QCOMPARE(shown, text.replace('.', QChar(numtext::decimalSeparator())));
    }

    void everyPixelFigureFollowsTheBinning_data()
    {
        QTest::addColumn<int>("binning");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("limits");
        QTest::newRow("1 x 1: not said")
            << 1
            << "Jupiter 45\" x 42.1\" tonight (the list: 50.1\"): 0.443 mm = 118 x 111 px, fills "
               "12.1% of the sensor's short side; fits in one frame"
            << "Airy disc 13.4 \u00b5m = 3.58 px; Dawes limit 0.571\" = 1.50 px";
        QTest::newRow("2 x 2: said once, every pixel figure binned")
            << 2
            << "Jupiter 45\" x 42.1\" tonight (the list: 50.1\"): 0.443 mm, at 2 x 2 binning: "
               "59.1 x 55.3 px, fills 12.1% of the sensor's short side; fits in one frame"
            << "Airy disc 13.4 \u00b5m = 1.79 px; Dawes limit 0.571\" = under a pixel";
    }
    void everyPixelFigureFollowsTheBinning()
    {
        TConfigform &w = m_example->form();
        primeFocus(w, "Celestron C8 (f/10)", "ZWO ASI224MC", "Jupiter");
        auto *box = m_view->findChild<QSpinBox *>("binningBox");
        QFETCH(int, binning);
        box->setValue(binning);
        const FrameTexts t = m_view->texts();
        box->setValue(1);
        const QChar point(numtext::decimalSeparator());
        QFETCH(QString, summary);
        QCOMPARE(t.summary, summary.replace('.', point));
        QFETCH(QString, limits);
        QCOMPARE(t.limits, limits.replace('.', point));
    }

    // Saturn with its rings through a C8 at x20 on an ASI290MM: the rings' ellipse, not their
    // circle, counts the panels, its long axis across the pole.
    void saturnTiledByItsRings_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<QString>("panels");
        QTest::newRow("long side east to west: two along the rings") << 90 << "2 x 1";
        QTest::newRow("long side north to south: three across them") << 0 << "1 x 3";
    }
    void saturnTiledByItsRings()
    {
        TConfigform &w = m_example->form();
        primeFocus(w, "Celestron C8 (f/10)", "ZWO ASI290MM", "Saturn (with rings)");
        choose(w.RadioGroup1, 1);
        w.Edit5->write("20");
        QVERIFY(m_view->sky().setWhen("2027-03-10T02:00Z"));
        auto *box = m_view->findChild<QSpinBox *>("cameraAngleBox");
        QFETCH(int, angle);
        box->setValue(angle);
        m_view->refresh();
        const auto &mosaic = m_view->report().mosaic;
        const QString panels
            = mosaic ? QString("%1 x %2").arg(mosaic->columns).arg(mosaic->rows) : QString("1 x 1");
        box->setValue(90);
        w.Edit5->write("2");
        choose(w.RadioGroup1, 0);
        QTEST(panels, "panels");
    }

    // Sizes in the unit that keeps their digits: a planet in arc-seconds below 100", the Moon to
    // the arc-second, an object of the catalogue as its major and minor axes; the summary says
    // which of the panels' counts runs along the sensor's long side.
    void sizesAsTheyAre_data()
    {
        QTest::addColumn<QString>("optic");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("summary");
        QTest::newRow("Venus near inferior conjunction: 61.6\"")
            << "Celestron C8 (f/10)"
            << "Venus"
            << "2026-10-24T00:00Z"
            << "Venus 61.6\" tonight (the list: 66\"): 0.607 mm = 94.8 x 94.8 px, fills 4.12% of "
               "the sensor's short side; fits in one frame";
        QTest::newRow("the Moon to the arc-second")
            << "Celestron C8 (f/10)"
            << "Moon"
            << "2027-02-19T21:00Z"
            << "Moon 33'04\" tonight (the list: 31.1'): 19.6 mm = 3050 x 3050 px, fills 133% of "
               "the sensor's short side; 1 x 2 panels (1 along the sensor's long side)";
        QTest::newRow("M31: its major and minor axes, the panels' counts told")
            << "Generic 60/700 refractor"
            << "M31 Andromeda Galaxy"
            << "2027-02-19T21:00Z"
            << "M31 Andromeda Galaxy 3.15\u00b0: 38.5 mm = 6020 x 2360 px, fills 261% of the "
               "sensor's short side; 2 x 3 panels (2 along the sensor's long side)";
    }
    void sizesAsTheyAre()
    {
        TConfigform &w = m_example->form();
        QFETCH(QString, optic);
        QFETCH(QString, object);
        primeFocus(w, optic, "Canon EOS 350D", object);
        QFETCH(QString, when);
        QVERIFY(m_view->sky().setWhen(when));
        m_view->refresh();
        QFETCH(QString, summary);
        QCOMPARE(m_view->texts().summary, summary.replace('.', QChar(numtext::decimalSeparator())));
    }

    void objectIsTranslucentOverTheFrames()
    {
        // IC 1396 on a 1050 mm refractor with an ASI294: the disc covers the whole sensor.
        framing::Inputs in;
        in.focalLength = 1050;
        in.objectSize = 170.0 / 60;
        in.pixelsAcross = 4144;
        in.pixelsDown = 2822;
        in.pixelWidth = in.pixelHeight = 4.63;
        const framing::Report r = framing::frame(in);
        QVERIFY(*r.disc > 2 * r.sensor->width);
        QImage image(480, 300, QImage::Format_RGB32);
        QPainter painter(&image);
        const QRectF area(0, 0, 480, 300);
        paintPicture(painter, area, r, 1050.0, {});
        painter.end();
        const QTransform map = pictureLayout(area, QApplication::font(), r, 1050.0, {}).map;
        const auto at = [&](double x, double y) {
            return image.pixelColor(map.map(QPointF(x, y)).toPoint());
        };
        const double w = r.sensor->width / 2;
        const double h = r.sensor->height / 2;
        // Inside and outside the sensor the object shows what lies under it.
        QCOMPARE(at(w * 0.8, h * 0.3), blended(pictureColour::disc(), pictureColour::sensor()));
        QCOMPARE(at(w * 1.2, h * 0.3), blended(pictureColour::disc(), pictureColour::sky()));
        // The sensor's outline is drawn over the object: along its right edge, pixels of neither.
        const QPointF top = map.map(QPointF(w, -h * 0.9));
        const QPointF bottom = map.map(QPointF(w, h * 0.9));
        const QColor inside = blended(pictureColour::disc(), pictureColour::sensor());
        const QColor outside = blended(pictureColour::disc(), pictureColour::sky());
        int outline = 0;
        for (int y = qRound(top.y()); y <= qRound(bottom.y()); ++y) {
            bool edge = false;
            for (int x = qFloor(top.x()) - 1; x <= qCeil(top.x()) + 1; ++x)
                edge = edge
                    || (image.pixelColor(x, y) != inside && image.pixelColor(x, y) != outside);
            outline += edge;
        }
        QCOMPARE(outline, qRound(bottom.y()) - qRound(top.y()) + 1);
    }

    void textsAreNeverCut_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("optic");
        QTest::addColumn<QString>("object");
        const int desktop = QApplication::font().pointSize();
        QTest::newRow("desktop font, Moon on a C8: two panels") << desktop << "Celestron C8 (f/10)"
                                                                << "Moon";
        QTest::newRow("desktop font, M31 on a 60/700: a mosaic")
            << desktop << "Generic 60/700 refractor"
            << "M31 Andromeda Galaxy";
        QTest::newRow("11 pt, Moon on a C8: two panels") << 11 << "Celestron C8 (f/10)"
                                                         << "Moon";
        QTest::newRow("11 pt, M31 on a 60/700: a mosaic") << 11 << "Generic 60/700 refractor"
                                                          << "M31 Andromeda Galaxy";
        QTest::newRow("16 pt, Moon on a C8") << 16 << "Celestron C8 (f/10)"
                                             << "Moon";
        QTest::newRow("16 pt, Pluto on a C8") << 16 << "Celestron C8 (f/10)"
                                              << "Pluto";
        QTest::newRow("24 pt, M31 on a 60/700") << 24 << "Generic 60/700 refractor"
                                                << "M31 Andromeda Galaxy";
    }
    void textsAreNeverCut()
    {
        TConfigform &w = m_example->form();
        choose(w.RadioGroup1, 0);
        QFETCH(QString, optic);
        pick(w.ComboBox5, optic);
        pick(w.ComboBox4, "Canon EOS 350D");
        QFETCH(QString, object);
        pick(w.ComboBox3, object);
        QFETCH(int, points);
        QFont font = QApplication::font();
        font.setPointSize(points);
        const QSize before = m_view->size();
        m_view->setFont(font);
        // The view at its smallest for this font and these texts: the narrower, the taller.
        for (int step = 0; step < 3; ++step) {
            QCoreApplication::sendPostedEvents();
            m_view->layout()->activate();
            m_view->resize(m_view->minimumSize());
        }
        QCoreApplication::sendPostedEvents();
        m_view->layout()->activate();
        QCOMPARE(m_view->size(), m_view->minimumSize());

        const auto *area = m_view->findChild<QScrollArea *>("frameTexts");
        const QWidget *texts = area->widget();
        // Every label as tall as its wrapped text and as wide as its words; the scrolling text
        // area reaches the last of them.
        for (const QLabel *label : m_view->findChildren<QLabel *>()) {
            if (!label->isVisibleTo(m_view) || label->text().isEmpty())
                continue;
            const QString name = label->objectName() + ": " + label->text();
            if (label->wordWrap())
                QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                         qPrintable(name));
            else
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(name));
            // Within the window, and where the text area scrolls to.
            if (texts->isAncestorOf(label))
                QVERIFY2(label->mapTo(texts, label->rect().topRight()).x()
                             < area->viewport()->width() + area->horizontalScrollBar()->maximum(),
                         qPrintable(name));
            else
                QVERIFY2(label->mapTo(m_view, label->rect().topRight()).x() < m_view->width(),
                         qPrintable(name));
        }
        QVERIFY(texts->height() >= texts->heightForWidth(texts->width()));
        QCOMPARE(area->verticalScrollBar()->maximum(),
                 std::max(0, texts->height() - area->viewport()->height()));
        // At the view's smallest they scroll, beside a scroll bar that says so.
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        QVERIFY(area->verticalScrollBar()->isVisible());

        // The captions in the view's font, inside the picture and clear of one another.
        const QWidget *picture = m_view->findChild<QWidget *>("framePicture");
        QCOMPARE(picture->font().pointSize(), points);
        const framing::Report &r = m_view->report();
        const PictureLayout layout = pictureLayout(
            QRectF(picture->rect()), picture->font(), r,
            r.filmField ? std::optional<double>(1) : std::nullopt, m_view->texts().picture);
        const QRectF plates[] = { layout.film,     layout.sensor, layout.object,
                                  layout.scaleBar, layout.inset,  layout.insetCaption };
        const QRectF inside = QRectF(picture->rect()).adjusted(-0.01, -0.01, 0.01, 0.01);
        for (int i = 0; i < 6; ++i) {
            if (plates[i].isEmpty())
                continue;
            QVERIFY2(inside.contains(plates[i]), qPrintable(QString::number(i)));
            for (int j = 0; j < i; ++j)
                QVERIFY2(!plates[i].intersects(plates[j]),
                         qPrintable(QString("%1, %2").arg(i).arg(j)));
        }
        QVERIFY(layout.film.height() >= QFontMetricsF(font).height());
        m_view->setFont(QFont());
        m_view->resize(before);
    }

    // As at the first start: beside the settings window the view opens tall enough for every
    // text, as far as the screen reaches; a line without words takes no room.
    void firstSizeShowsEveryText_data() { textsAreNeverCut_data(); }
    void firstSizeShowsEveryText()
    {
        QFETCH(int, points);
        const QFont desktop = QApplication::font();
        const auto restore = qScopeGuard([&] { QApplication::setFont(desktop); });
        QFont font = desktop;
        font.setPointSize(points);
        QApplication::setFont(font);
        WindowFixture window(exampleData());
        QVERIFY(window.show());
        FrameView *view = frameView(window);
        QTRY_VERIFY(view && view->isVisible());
        QFETCH(QString, optic);
        QFETCH(QString, object);
        primeFocus(window.form(), optic, "Canon EOS 350D", object);
        view->placeBeside();
        QCoreApplication::sendPostedEvents();
        view->layout()->activate();

        const auto *area = view->findChild<QScrollArea *>("frameTexts");
        for (const QLabel *label : area->widget()->findChildren<QLabel *>()) {
            if (label->isVisibleTo(view))
                QVERIFY2(!label->text().isEmpty(), qPrintable(label->objectName()));
        }
        const QRect frame = view->frameGeometry();
        const QRect available = window->screen()->availableGeometry();
        if (!frame.intersects(window->frameGeometry()))
            QVERIFY2(area->verticalScrollBar()->maximum() == 0
                         || frame.bottom() == available.bottom(),
                     qPrintable(rectText(frame)));
    }

    // Texts that need more lines take them from the picture while it has room: the scroll bar
    // does not come for a moment at each key (the texts wrapped beside it and back again).
    void scrollBarStaysAwayWhileThePictureHasRoom()
    {
        TConfigform &w = m_example->form();
        primeFocus(w, "Generic 60/700 refractor", "Canon EOS 350D", "M31 Andromeda Galaxy");
        const QSize before = m_view->size();
        const auto restore = qScopeGuard([&] {
            m_view->resize(before);
            if (w.Edit2->text() != "700") {
                w.Edit2->selectAll();
                QTest::keyClicks(w.Edit2, "700");
                settle();
            }
        });
        m_view->resize(480, 640);
        // At ten times the focal length M31 takes too many panels to list them.
        w.Edit2->setFocus();
        w.Edit2->end(false);
        QTest::keyClick(w.Edit2, Qt::Key_5);
        settle();
        QCoreApplication::sendPostedEvents();
        m_view->layout()->activate();
        auto *area = m_view->findChild<QScrollArea *>("frameTexts");
        QScrollBar *bar = area->verticalScrollBar();
        QVERIFY(!bar->isVisible());
        const int textsBefore = area->widget()->height();
        class Shows : public QObject {
        public:
            int count = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                count += event->type() == QEvent::Show;
                return false;
            }
        } shows;
        bar->installEventFilter(&shows);
        // Back at 700 mm its few panels' centres take lines of their own.
        QTest::keyClick(w.Edit2, Qt::Key_Backspace);
        settle();
        QCoreApplication::sendPostedEvents();
        QVERIFY2(area->widget()->height() > textsBefore,
                 qPrintable(QString::number(area->widget()->height())));
        const QWidget *picture = m_view->findChild<QWidget *>("framePicture");
        QVERIFY(picture->height() > picture->minimumSizeHint().height());
        QVERIFY(!bar->isVisible());
        QCOMPARE(shows.count, 0);
    }

    // The texts' scroll bar paints also in a process short of address space, where Qt's thread
    // pool cannot start a thread: in a child process with a time limit, left less address space
    // than another thread's stack takes.
    void scrollBarPaintsShortOfAddressSpace()
    {
        if (!inChildProcess(20))
            return;
        WindowFixture window(exampleData());
        QVERIFY(window.show());
        FrameView *view = frameView(window);
        QTRY_VERIFY(view && view->isVisible());
        QScrollBar *bar = view->findChild<QScrollArea *>("frameTexts")->verticalScrollBar();
        if (bar->isVisible())
            QSKIP("the screen leaves the texts too little room: a scroll bar was painted before "
                  "the limit");
        rlimit unlimited {};
        QCOMPARE(getrlimit(RLIMIT_AS, &unlimited), 0);
        if (!limitAddressSpace(4 << 20))
            QSKIP("no address-space limit under AddressSanitizer");
        // Lifted for the end of the test, whose windows' repaints are not this test's.
        const auto lift = qScopeGuard([&] { setrlimit(RLIMIT_AS, &unlimited); });
        // The texts in a larger font, taller than their area: a scroll bar of many rows, whose
        // style's fills Qt's painter would share out among threads.
        QFont font = view->font();
        font.setPointSize(16);
        view->setFont(font);
        view->layout()->activate();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->height() * bar->devicePixelRatio() >= 100);
        // The bar alone: the picture's fills are not this test's.
        const QImage painted = bar->grab().toImage();
        QVERIFY(painted != QImage(painted.size(), painted.format()));
        QCOMPARE(window.takeErrors(), QStringList());
    }

    // A box that takes the focus by its key is scrolled into sight; the text area around the
    // boxes takes none.
    void focusedBoxScrollsIntoView_data()
    {
        QTest::addColumn<int>("key"); // with Alt
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("fromTheTop"); // where the texts stand scrolled before the key
        QTest::newRow("Alt+E: the seeing box, low in the texts")
            << int(Qt::Key_E) << "seeingBox" << true;
        QTest::newRow("Alt+W: the When box, high in the texts")
            << int(Qt::Key_W) << "whenBox" << false;
    }
    void focusedBoxScrollsIntoView()
    {
        QFETCH(int, key);
        QFETCH(QString, box);
        QFETCH(bool, fromTheTop);
        TConfigform &w = m_example->form();
        primeFocus(w, "Celestron C8 (f/10)", "Canon EOS 350D", "Moon");
        const QSize before = m_view->size();
        m_view->resize(m_view->minimumSize());
        QCoreApplication::sendPostedEvents();
        m_view->layout()->activate();
        auto *area = m_view->findChild<QScrollArea *>("frameTexts");
        QScrollBar *bar = area->verticalScrollBar();
        const bool scrolls = bar->maximum() > 0;
        bar->setValue(fromTheTop ? 0 : bar->maximum());
        m_view->activateWindow();
        const bool viewActive = QTest::qWaitForWindowActive(m_view);
        QTest::keyClick(m_view, Qt::Key(key), Qt::AltModifier);
        const QWidget *focused = QApplication::focusWidget();
        const QRect shown = focused
            ? QRect(focused->mapTo(area->viewport(), QPoint()), focused->size())
            : QRect();
        const QRect viewport = area->viewport()->rect();
        // Put back what the row changed before anything can fail.
        m_view->resize(before);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(scrolls && viewActive);
        QCOMPARE(focused, m_view->findChild<QWidget *>(box));
        QVERIFY2(viewport.contains(shown), qPrintable(rectText(shown)));
        QCOMPARE(area->focusPolicy(), Qt::NoFocus);
    }

    // The When box shows the whole of a time with its zone under each of the desktop's styles,
    // whose frames and margins differ.
    void whenBoxShowsItsWholeTime_data()
    {
        QTest::addColumn<QString>("style"); // empty: the style the application starts with
        QTest::newRow("default") << QString();
        QTest::newRow("Adwaita") << "Adwaita";
        QTest::newRow("Adwaita, dark") << "Adwaita-Dark";
        QTest::newRow("Adwaita, high contrast inverse") << "Adwaita-HighContrastInverse";
    }
    void whenBoxShowsItsWholeTime()
    {
        QFETCH(QString, style);
        const DesktopStyle inUse(style);
        QVERIFY2(inUse.installed(), "no such style: tools/deps.sh test installs adwaita-qt6");
        WindowFixture window;
        QVERIFY(window.show());
        FrameView *view = frameView(window);
        QTRY_VERIFY(view && view->isVisible());
        // At the view's least width, the box at its own.
        view->resize(view->minimumSize());
        QCoreApplication::sendPostedEvents();
        view->layout()->activate();
        auto *when = view->findChild<QLineEdit *>("whenBox");
        // Where the caret stands empty, and at the end of the time once painted: as far apart as
        // the time is wide, unless it had to scroll.
        const auto caret
            = [&] { return when->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(); };
        when->clear();
        when->grab();
        const int start = caret();
        const QString time("2027-02-19 22:00 +01:00");
        when->setText(time);
        when->grab();
        const int end = caret();
        QVERIFY2(end - start >= when->fontMetrics().horizontalAdvance(time) - 1,
                 qPrintable(QString::number(end - start)));
    }

    void seeingBoxTakesEitherDecimalPoint_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("seeing");
        QTest::newRow("a point") << "2.5" << 2.5;
        QTest::newRow("the decimal separator")
            << "3" + QString(QChar(numtext::decimalSeparator())) + "5" << 3.5;
        QTest::newRow("out of range: kept as it was") << "20" << 2.0;
    }
    void seeingBoxTakesEitherDecimalPoint()
    {
        auto *box = m_view->findChild<QDoubleSpinBox *>("seeingBox");
        box->setValue(2.0);
        box->setFocus();
        box->selectAll();
        QFETCH(QString, typed);
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        const double value = box->value();
        const QString text = box->text();
        box->setValue(2.0);
        QTEST(value, "seeing");
        QCOMPARE(text, fixed(value, 18, 1) + '"');
    }

    void unreadableKeptValuesFallBackToDefaults_data()
    {
        QTest::addColumn<QByteArray>("kept");
        QTest::addColumn<int>("overlap");
        QTest::addColumn<int>("cameraAngle");
        QTest::newRow("abc") << QByteArray("abc") << 15 << 90;
        QTest::newRow("0: a seeing and a binning of none, an overlap of none, a camera angle of 0")
            << QByteArray("0") << 0 << 0;
        QTest::newRow("-1") << QByteArray("-1") << 15 << 90;
        QTest::newRow("nan") << QByteArray("nan") << 15 << 90;
        QTest::newRow("1E400") << QByteArray("1E400") << 15 << 90;
        QTest::newRow("0.5: no whole binning, overlap or camera angle")
            << QByteArray("0.5") << 15 << 90;
        QTest::newRow("360: a whole turn, past the last degree") << QByteArray("360") << 15 << 90;
    }
    void unreadableKeptValuesFallBackToDefaults()
    {
        WindowFixture window;
        QDir().mkpath(window.configPath() + "/skyframe");
        QFile file(confPath(window));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QFETCH(QByteArray, kept);
        file.write("[General]\nopen=true\nseeing=" + kept + "\nbinning=" + kept
                   + "\noverlap=" + kept + "\ncameraAngle=" + kept + "\n");
        file.close();
        QVERIFY(window.show());
        FrameView *view = frameView(window);
        QVERIFY(view);
        const double seeing = view->findChild<QDoubleSpinBox *>("seeingBox")->value();
        QCOMPARE(seeing, kept == "0.5" ? 0.5 : 2.0);
        QCOMPARE(view->findChild<QSpinBox *>("binningBox")->value(), 1);
        QTEST(view->findChild<QSpinBox *>("overlapBox")->value(), "overlap");
        QTEST(view->findChild<QSpinBox *>("cameraAngleBox")->value(), "cameraAngle");
    }

    void savedAndCopiedPictureCarriesEverything()
    {
        TConfigform &w = m_example->form();
        primeFocus(w, "Celestron C8 (f/10)", "Canon EOS 350D", "Moon");
        // The plan's time and place, and a turned camera.
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "UTC");
        QVERIFY(m_view->sky().setWhen("2027-02-19T21:00Z"));
        QVERIFY(m_view->sky().setPlace("52.52 N, 13.40 E"));
        m_view->findChild<QSpinBox *>("cameraAngleBox")->setValue(30);
        m_view->refresh();
        m_view->sky().finishBestDates();
        const FrameTexts &t = m_view->texts();
        const QChar point(numtext::decimalSeparator());
        QCOMPARE(t.opticLine,
                 QString("Optic: Celestron C8 (f/10), Prime Focus; focal length 2032.0 mm, "
                         "f/10.00")
                     .replace('.', point));
        QCOMPARE(t.cameraLine,
                 QString("Camera: Canon EOS 350D, 22.1 x 14.7 mm, 3456 x 2304 pixels of 6.40 x "
                         "6.40 \u00b5m")
                     .replace('.', point));
        const QStringList lines = { t.opticLine, t.cameraLine, t.summary, t.scaleLine,
                                    t.verdict,   t.planetary,  t.limits };
        QCOMPARE(t.lines(), lines);

        const QImage image = m_view->pictureImage();
        const QSize picture = m_view->findChild<QWidget *>("framePicture")->size();
        const qreal ratio = m_view->devicePixelRatioF();
        QCOMPARE(image.width(), qRound(picture.width() * ratio));
        // Under the picture a line of writing for each text at least, apart from the next.
        int written = 0;
        bool inLine = false;
        for (int y = qRound(picture.height() * ratio); y < image.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < image.width() && !ink; ++x)
                ink = image.pixelColor(x, y) != pictureColour::sky();
            written += ink && !inLine;
            inLine = ink;
        }
        QVERIFY2(written >= lines.size(), qPrintable(QString::number(written)));

        // The whole plan: the texts, the time and the place, tonight's Moon, the camera angle
        // and the mosaic's panels.
        QStringList plan = lines;
        plan << "When: 2027-02-19 21:00 +00:00, at 52.52 N, 13.40 E";
        for (const char *name : { "skyFigures", "skyPosition", "skyNight", "skyDarkness",
                                  "skyBestDates", "moonExposure" }) {
            const QString line = m_view->findChild<QLabel *>(name)->text();
            QVERIFY2(!line.isEmpty(), name);
            plan << line;
        }
        plan << "Camera angle 30\u00b0 (the sensor's long side from north through east)";
        for (const char *name : { "bestAngle", "panelCentres" })
            plan << m_view->findChild<QLabel *>(name)->text();
        QVERIFY2(plan.last().startsWith("Panel centres, arc-minutes north and east: 1: "),
                 qPrintable(plan.last()));
        QTemporaryDir folder;
        const QString path = folder.filePath("frame.png");
        QCOMPARE(m_view->savePicture(path), std::nullopt);
        QImage saved(path);
        QCOMPARE(saved.size(), image.size());
        QCOMPARE(saved.text("Description"), plan.join('\n'));

        auto *copy = m_view->findChild<QPushButton *>("copyPictureButton");
        auto *copied = m_view->findChild<QLabel *>("copiedNote");
        QVERIFY(copied->text().isEmpty());
        copy->click();
        QCOMPARE(QApplication::clipboard()->image().size(), image.size());
        // Then the panels as CSV, a row each: the Moon is no catalogue object, so no sky
        // positions.
        const QString text = QApplication::clipboard()->text();
        QVERIFY2(text.startsWith(plan.join('\n') + "\n\n"), qPrintable(text));
        const QStringList table = text.mid(plan.join('\n').size() + 2).split('\n');
        QCOMPARE(table.size(), 1 + plan.last().count("; ") + 1);
        QCOMPARE(table[0],
                 "panel,north_arcmin,east_arcmin,ra_j2000_deg,dec_j2000_deg,ra_date_deg,"
                 "dec_date_deg");
        for (qsizetype i = 1; i < table.size(); ++i)
            QVERIFY2(table[i].startsWith(QString::number(i) + ',') && table[i].endsWith(",,,,"),
                     qPrintable(table[i]));
        QCOMPARE(copied->text(), QString("Copied"));
        QTRY_VERIFY(copied->text().isEmpty());
        m_view->sky().takeNow();
        m_view->sky().setPlace("");
        m_view->findChild<QSpinBox *>("cameraAngleBox")->setValue(90);
        qputenv("TZ", zone);
    }

    void refusedWriteSaysWhy_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<int>("reason"); // errno
        QTest::newRow("a missing folder") << "missing/frame.png" << false << ENOENT;
        QTest::newRow("a file in place of the folder") << "frame.png/frame.png" << false << ENOTDIR;
        QTest::newRow("a folder in place of the file") << "folder" << false << EISDIR;
        QTest::newRow("a full disk: the old picture stays") << "frame.png" << true << ENOSPC;
    }
    void refusedWriteSaysWhy()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("folder"));
        const QString old = folder.filePath("frame.png");
        QCOMPARE(m_view->savePicture(old), std::nullopt);
        QFile oldFile(old);
        QVERIFY(oldFile.open(QIODevice::ReadOnly));
        const QByteArray oldBytes = oldFile.readAll();
        oldFile.close();
        QFETCH(QString, file);
        QFETCH(bool, fullDisk);
        if (fullDisk)
            failingwrites::failIn(QFile::encodeName(folder.path()), failingwrites::Stage::Write);
        const auto refused = m_view->savePicture(folder.filePath(file));
        failingwrites::stop();
        QFETCH(int, reason);
        QCOMPARE(refused, QString::fromLocal8Bit(std::strerror(reason)));
        QVERIFY(oldFile.open(QIODevice::ReadOnly));
        QCOMPARE(oldFile.readAll(), oldBytes);
    }

    void savePictureSaysWhyItCouldNot()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("frame.png");
        QStringList messages;
        // As the user would: Save picture..., a file's name, and the message that answers.
        DialogAnswer answer([&](QDialog *dialog) {
            if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
                files->selectFile(path);
                static_cast<QDialog *>(files)->accept();
            } else if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
                messages << box->text();
                box->accept();
            }
        });
        failingwrites::failIn(QFile::encodeName(folder.path()), failingwrites::Stage::Sync);
        m_view->findChild<QPushButton *>("savePictureButton")->click();
        failingwrites::stop();
        QCOMPARE(messages,
                 QStringList { QString("The picture could not be saved as %1: %2.")
                                   .arg(QDir::toNativeSeparators(path),
                                        QString::fromLocal8Bit(std::strerror(ENOSPC))) });
        QVERIFY(!QFile::exists(path));
    }

    void saveStartsInThePicturesFolder_data()
    {
        QTest::addColumn<bool>("pictures");
        QTest::newRow("the pictures folder") << true;
        QTest::newRow("no pictures folder: home, not the data folder") << false;
    }
    void saveStartsInThePicturesFolder()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        QFETCH(bool, pictures);
        if (pictures)
            QVERIFY(QDir(home.path()).mkdir("Pictures"));
        QString started;
        DialogAnswer answer([&](QDialog *dialog) {
            if (auto *files = qobject_cast<QFileDialog *>(dialog))
                started = files->directory().absolutePath();
            dialog->reject();
        });
        m_view->findChild<QPushButton *>("savePictureButton")->click();
        qputenv("HOME", oldHome);
        QCOMPARE(started,
                 pictures ? QDir(home.path()).filePath("Pictures")
                          : QDir(home.path()).absolutePath());
    }

    void screenReadersHearTheViewAndWhatItShows()
    {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_view);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QString("Skyframe Frame"));
        // A box of the scrolling texts is found inside the view's window.
        QAccessibleInterface *inside
            = QAccessible::queryAccessibleInterface(m_view->findChild<QWidget *>("seeingBox"));
        while (inside && inside != window && inside->role() != QAccessible::Window)
            inside = inside->parent();
        QCOMPARE(inside, window);
        QAccessibleInterface *picture
            = QAccessible::queryAccessibleInterface(m_view->findChild<QWidget *>("framePicture"));
        QAccessibleInterface *bar
            = QAccessible::queryAccessibleInterface(m_view->findChild<QWidget *>("samplingBar"));
        QCOMPARE(picture->text(QAccessible::Name), QString("Frame picture"));
        QCOMPARE(bar->text(QAccessible::Name), QString("Sampling"));

        // What each shows, after every refresh: the summary; the verdict with its range, or why
        // there is none.
        TConfigform &w = m_example->form();
        primeFocus(w, "Celestron C8 (f/10)", "Canon EOS 350D", "Moon");
        const FrameTexts &t = m_view->texts();
        QVERIFY(t.summary.startsWith("Moon "));
        QCOMPARE(picture->text(QAccessible::Description), t.summary);
        QVERIFY(t.verdict.startsWith("Over-sampled for "));
        QCOMPARE(bar->text(QAccessible::Description), t.verdict);
        pick(w.ComboBox3, "Jupiter");
        QVERIFY(t.summary.startsWith("Jupiter "));
        QCOMPARE(picture->text(QAccessible::Description), t.summary);
        m_view->findChild<QDoubleSpinBox *>("seeingBox")->setValue(1.5);
        QVERIFY(t.verdict.startsWith("Well sampled for "));
        QCOMPARE(bar->text(QAccessible::Description), t.verdict);
        const QString pixel = w.Edit13->text();
        w.Edit13->setFocus();
        w.Edit13->selectAll();
        QTest::keyClick(w.Edit13, Qt::Key_Delete);
        settle();
        QVERIFY(t.verdict.isEmpty());
        QCOMPARE(bar->text(QAccessible::Description), t.scaleLine);
        QTest::keyClicks(w.Edit13, pixel);
        m_view->findChild<QDoubleSpinBox *>("seeingBox")->setValue(2.0);
        settle();
        QCOMPARE(bar->text(QAccessible::Description), t.verdict);
        QCOMPARE(m_example->takeErrors(), QStringList());
    }

    void mnemonicsAreUniqueInEachWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("settings window") << "settings";
        QTest::newRow("frame view") << "frame";
        QTest::newRow("About box") << "about";
        QTest::newRow("Targets window") << "targets";
        QTest::newRow("equipment editor") << "equipment";
    }
    void mnemonicsAreUniqueInEachWindow()
    {
        QFETCH(QString, window);
        TAboutBox about;
        const TargetsWindow targets;
        const EquipmentWindow equipment;
        const QMap<QString, const QWidget *> windows { { "settings", &m_example->form() },
                                                       { "frame", m_view },
                                                       { "about", &about },
                                                       { "targets", &targets },
                                                       { "equipment", &equipment } };
        const QWidget *shown = windows.value(window);
        const QMap<QString, QStringList> keys = mnemonics(shown);
        for (auto key = keys.begin(); key != keys.end(); ++key)
            QVERIFY2(key->size() == 1, qPrintable(key.key() + ": " + key->join(", ")));
        if (window == "frame")
            QCOMPARE(
                keys.keys(),
                QStringList({ "Alt+A", "Alt+B", "Alt+C", "Alt+E", "Alt+G", "Alt+H", "Alt+N",
                              "Alt+O", "Alt+P", "Alt+Q", "Alt+S", "Alt+T", "Alt+W", "Alt+X" }));
    }

    // A desktop whose default face is monospaced, as fontconfig gives where only the fonts the
    // program depends on are installed, still has the view's texts in a sans-serif face; a
    // proportional face of the desktop's stays the view's.
    void textsAreNeverMonospaced_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<bool>("monospaced");
        QTest::newRow("monospaced desktop font") << "Liberation Mono" << true;
        QTest::newRow("proportional desktop font") << "Liberation Serif" << false;
    }
    void textsAreNeverMonospaced()
    {
        QFETCH(QString, desktop);
        QFETCH(bool, monospaced);
        const QFont before = QApplication::font();
        const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
        QApplication::setFont(QFont(desktop));
        const QFontInfo shown(QApplication::font());
        QCOMPARE(shown.fixedPitch(), monospaced);

        const FrameView view(m_example->form());
        for (const QWidget *widget : view.findChildren<QWidget *>()) {
            const QFontInfo font(widget->font());
            QVERIFY2(!font.fixedPitch(), qPrintable(widget->objectName() + ": " + font.family()));
            if (!monospaced)
                QCOMPARE(font.family(), shown.family());
        }
        QCOMPARE(m_example->takeErrors(), QStringList());
    }

    // The Moon and the planets get one advice on sampling, the planetary line's, with its reason:
    // a Barlow to the Nyquist f-ratio, or binning where the optic is far beyond it; the seeing's
    // verdict gives no binning of its own. A body that fits one frame gets no camera angle.
    void oneAdviceForTheMoonAndThePlanets_data()
    {
        QTest::addColumn<QString>("optic");
        QTest::addColumn<QString>("camera");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("advice"); // how the planetary line ends
        QTest::addColumn<QString>("angle"); // the camera angle's line
        QTest::newRow("Jupiter on a C8: a Barlow") << "Celestron C8 (f/10)"
                                                   << "Canon EOS 350D"
                                                   << "Jupiter"
                                                   << ": x2.33 Barlow" + shortExposures << "";
        QTest::newRow("the Moon on a C8: a Barlow, and its two panels")
            << "Celestron C8 (f/10)"
            << "Canon EOS 350D"
            << "Moon"
            << ": x2.33 Barlow" + shortExposures << "Any camera angle: 1 x 2 panels";
        QTest::newRow("Saturn at f/15 on 2 um pixels: binning")
            << "Synta/Sky-Watcher 180 f/15 Maksutov"
            << "ZWO ASI678MC"
            << "Saturn"
            << ": already at or beyond it (x0.485); bin 2 x 2" + shortExposures << "";
    }
    void oneAdviceForTheMoonAndThePlanets()
    {
        QFETCH(QString, optic);
        QFETCH(QString, camera);
        QFETCH(QString, object);
        primeFocus(m_example->form(), optic, camera, object);
        QCOMPARE(m_example->takeErrors(), QStringList());
        const FrameTexts &t = m_view->texts();
        const QChar point(numtext::decimalSeparator());
        QFETCH(QString, advice);
        QVERIFY2(t.planetary.endsWith(advice.replace('.', point)), qPrintable(t.planetary));
        QVERIFY2(!t.verdict.contains("bin"), qPrintable(t.verdict));
        QFETCH(QString, angle);
        QCOMPARE(m_view->skyTexts().bestAngle, angle);
    }

private:
    std::unique_ptr<WindowFixture> m_example;
    FrameView *m_view = nullptr;
};

QTEST_MAIN(FrameViewTest)
#include "tst_frameview.moc"
