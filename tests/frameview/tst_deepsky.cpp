// The frame view's deep sky: the worked cases' panels at 0 and 90 degrees and their best angle
// through the window, what the view says it found, the Catalogue box, camera angle and photo kept
// in frame.conf, a broken or damaged catalogue in words, the catalogue read off the GUI thread,
// and the picture: an ellipse at its angle, the turned sensor, a photograph placed by its corners
// and decoded for the paint, of an index whose unusable entries are left out, and no repaint when
// nothing it shows changes.
#include "app/application.h"
#include "frameview/DeepSky.h"
#include "frameview/FrameDeepSky.h"
#include "frameview/FrameView.h"
#include "frameview/TargetsWindow.h"
#include "windowfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include <sys/resource.h>
#include <unistd.h>

using namespace skyframe;

namespace {

// The worked cases' cameras (name, pixels across and down, pixel size), telescopes (name,
// aperture, focal length) and objects (the list's size).
DataFiles deepSkyData()
{
    DataFiles files;
    files.sensors = QByteArray("Canon EOS 350D\r\n3456\r\n2304\r\n6.4\r\n6.4\r\n"
                               "APS-C 23.2\r\n4640\r\n3080\r\n5\r\n5\r\n"
                               "APS-C 22.3\r\n4460\r\n2980\r\n5\r\n5\r\n"
                               "One inch\r\n5496\r\n3672\r\n2.4\r\n2.4\r\n"
                               "APS-C 23.5\r\n4700\r\n3120\r\n5\r\n5\r\n"
                               "Four thirds\r\n4144\r\n2822\r\n4.63\r\n4.63\r\n");
    files.optics = QByteArray("700 mm\r\n100\r\n700\r\n400 mm\r\n80\r\n400\r\n"
                              "1000 mm\r\n200\r\n1000\r\n2032 mm\r\n203.2\r\n2032\r\n"
                              "1280 mm\r\n254\r\n1280\r\n1050 mm\r\n150\r\n1050\r\n");
    files.objects = QByteArray("SOLAR SYSTEM\r\n\r\nSun\r\nm31.98\r\n"
                               "MESSIER OBJECTS\r\n\r\n"
                               "M31 Andromeda Galaxy\r\nm189.10\r\n"
                               "M33 Triangulum Galaxy\r\nm70.80\r\n"
                               "M42 Orion Nebula\r\nm85.00\r\n"
                               "M81 Bode's Galaxy\r\nm26.90\r\n"
                               "M102 Spindle Galaxy\r\nm6.5\r\n"
                               "OTHER OBJECTS\r\n\r\n"
                               "NGC 891\r\nm13.50\r\n"
                               "NGC 4565 Needle Galaxy\r\nm16.20\r\n"
                               "Double Cluster (NGC 869 + NGC 884)\r\nm50\r\n"
                               "Albireo (beta Cygni A-B)\r\ns34\r\n"
                               "NGC 7000 North America Nebula\r\nm120\r\n"
                               "IC 1396 (Elephant's Trunk region)\r\nm170\r\n"
                               "NGC 6960 Western Veil Nebula\r\nm70\r\n"
                               "NGC 2024 Flame Nebula\r\nm30\r\n"
                               "Jupiter's Ghost Nebula\r\nm1.07\r\n");
    return files;
}

void settle()
{
    QCoreApplication::processEvents();
}

QString text(const FrameView *view, const char *label)
{
    return view->findChild<QLabel *>(QLatin1String(label))->text();
}

QString panels(const FrameView *view)
{
    const auto &m = view->report().mosaic;
    return m ? QStringLiteral("%1 x %2").arg(m->columns).arg(m->rows) : QStringLiteral("1 x 1");
}

// A 40 x 40 image in four colours, red at the top left, green top right, blue bottom left,
// yellow bottom right.
QImage quarters()
{
    QImage image(40, 40, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 20, 20, Qt::red);
    p.fillRect(20, 0, 20, 20, Qt::green);
    p.fillRect(0, 20, 20, 20, Qt::blue);
    p.fillRect(20, 20, 20, 20, Qt::yellow);
    return image;
}

// The picture painted into an image of `side` x `side`, and its map from focal-plane mm.
struct Painted {
    QImage image;
    QTransform map;
};
Painted paint(const framing::Report &r, std::optional<double> focalLength, const PictureSky &sky,
              int side)
{
    Painted painted { QImage(side, side, QImage::Format_RGB32), {} };
    QPainter painter(&painted.image);
    const QRectF area(0, 0, side, side);
    paintPicture(painter, area, r, focalLength, {}, sky);
    painted.map = pictureLayout(area, painter.font(), r, focalLength, {}, sky).map;
    return painted;
}

// An index of the photographs in `dir`, of the given entries, as the view reads it.
PhotoIndex photoIndex(const QTemporaryDir &dir, const QByteArray &entries)
{
    QFile file(dir.filePath("textures.json"));
    if (!file.open(QIODevice::WriteOnly) || file.write(R"({"subTiles": [)" + entries + "]}") < 0)
        qFatal("cannot write the index");
    file.close();
    return readPhotoIndex(file.fileName());
}

// The photograph of the quarters around RA 10, Dec 40, a little turned.
const QByteArray quartersEntry
    = R"({"imageCredits": {"short": "Test photographer"}, "imageUrl": "quarters.png",
         "worldCoords": [[[10.9, 39.2], [9.0, 39.4], [9.1, 40.8], [11.0, 40.6]]],
         "textureCoords": [[[0,0], [1,0], [1,1], [0,1]]]})";

// Counts the paint events a widget receives.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40
        && std::abs(a.blue() - b.blue()) < 40;
}

} // namespace

class DeepSkyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpApplication(*qApp);
        qputenv("SKYFRAME_TEST_FRAME_VIEW", "1");
        m_window = std::make_unique<WindowFixture>(deepSkyData());
        QVERIFY(m_window->show());
        m_view = frameView(*m_window);
        QVERIFY(m_view);
        QTRY_VERIFY(m_view->isVisible());
        (*m_window)->RadioGroup1->findChildren<QRadioButton *>().at(0)->click();
        settle();
    }
    void cleanupTestCase() { m_window.reset(); }

    // A view that is never painted, as --report's, decodes no photograph; painted, it draws the
    // photograph once decoded; Copy (and Save picture...) made before that first paint decodes
    // it then and there. First of all, while no view has decoded these photographs yet.
    void photographDecodedForThePaint_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<bool>("copied");
        QTest::newRow("painted") << "M31 Andromeda Galaxy" << false;
        QTest::newRow("copied before the paint") << "M33 Triangulum Galaxy" << true;
    }
    void photographDecodedForThePaint()
    {
        QFETCH(QString, object);
        QFETCH(bool, copied);
        if (photoIndexFile().isEmpty())
            QSKIP("stellarium-data is not installed");
        TConfigform &w = m_window->form();
        const int index = w.ComboBox3->findText(object);
        QVERIFY(index >= 0);
        w.ComboBox3->setCurrentIndex(index);
        emit w.ComboBox3->activated(index);
        FrameView view(w);
        view.show();
        view.refresh();
        programReads().finish();
        QVERIFY(text(&view, "photoCredit").startsWith("Photograph: "));
        QVERIFY(view.skyTexts().picture.photo.isNull());
        if (!copied) {
            // As long as an emulator takes to decode it.
            QTRY_VERIFY_WITH_TIMEOUT(!view.skyTexts().picture.photo.isNull(), 90'000);
            return;
        }
        view.findChild<QPushButton *>("copyPictureButton")->click();
        QVERIFY(!view.skyTexts().picture.photo.isNull());
        QCOMPARE(qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData()),
                 view.pictureImage());
    }

    // A read runs on a thread of its own, and where the address space is bounded (a thread's
    // first allocation takes 64 MB of it) on the GUI thread; either way its result comes to the
    // GUI thread through the event loop.
    void readsRunAsideUnlessTheAddressSpaceIsBounded_data()
    {
        QTest::addColumn<bool>("bounded");
        QTest::newRow("unbounded") << false;
        QTest::newRow("bounded") << true;
    }
    void readsRunAsideUnlessTheAddressSpaceIsBounded()
    {
        QFETCH(bool, bounded);
        rlimit before {};
        QCOMPARE(getrlimit(RLIMIT_AS, &before), 0);
        if (before.rlim_cur != RLIM_INFINITY)
            QSKIP("the test runs with its address space bounded");
        const auto restore = qScopeGuard([before] { setrlimit(RLIMIT_AS, &before); });
        rlimit limit = before;
        // Bounded, yet far beyond what the test takes (and a sanitizer's shadow), on any word size.
        limit.rlim_cur = std::numeric_limits<rlim_t>::max() / 2;
        if (bounded && setrlimit(RLIMIT_AS, &limit) != 0)
            QSKIP("the address space cannot be bounded here");
        // An emulator (qemu's user mode) takes the bound and keeps it to itself.
        rlimit now {};
        if (bounded && (getrlimit(RLIMIT_AS, &now) != 0 || now.rlim_cur == RLIM_INFINITY))
            QSKIP("the address space cannot be bounded here");
        BackgroundReads reads;
        const QThread *readOn = nullptr;
        const QThread *doneOn = nullptr;
        QString result;
        reads.start<QString>(
            [&readOn] {
                readOn = QThread::currentThread();
                return QStringLiteral("read");
            },
            [&](const QString &read) {
                doneOn = QThread::currentThread();
                result = read;
            });
        QCOMPARE(result, QString());
        QTRY_COMPARE(result, QString("read"));
        QCOMPARE(doneOn, QThread::currentThread());
        QCOMPARE(readOn == QThread::currentThread(), bounded);
    }

    // The catalogue read off the GUI thread: the view shows the rest at once and what it found
    // once the read comes; a view gone meanwhile takes nothing.
    void catalogueReadForTheView()
    {
        for (const bool goneWhileReading : { false, true }) {
            useCatalogueFile(QString());
            WindowFixture window(deepSkyData());
            QVERIFY(window.show());
            FrameView *view = frameView(window);
            QTRY_VERIFY(view && view->isVisible());
            // The view's first look at the list's first entry may have read it meanwhile.
            useCatalogueFile(QString());
            const int m31 = window->ComboBox3->findText("M31 Andromeda Galaxy");
            window->ComboBox3->setCurrentIndex(m31);
            emit window->ComboBox3->activated(m31);
            view->refresh();
            QCOMPARE(text(view, "catalogueMatch"), QString());
            QVERIFY(view->report().disc);
            if (goneWhileReading)
                continue;
            // As long as an emulator takes to read the whole catalogue.
            QTRY_COMPARE_WITH_TIMEOUT(text(view, "catalogueMatch"),
                                      "M31 = NGC 224: galaxy, 177.8' x 69.7', PA 35\u00b0, V 3.4",
                                      90'000);
            QCOMPARE(view->skyTexts().picture.outlines.size(), std::size_t(1));
            QCOMPARE(window.takeErrors(), QStringList());
        }
        programReads().finish();
        QVERIFY(deepSkyRead());
    }

    // The worked cases through the window: the view's panels at 0 and 90 degrees and its best
    // angle line.
    void workedCases_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("optic");
        QTest::addColumn<QString>("camera");
        QTest::addColumn<int>("overlap");
        QTest::addColumn<QString>("atZero");
        QTest::addColumn<QString>("atNinety");
        QTest::addColumn<QString>("best");

        QTest::newRow("M31 at 700 mm") << "M31 Andromeda Galaxy"
                                       << "700 mm"
                                       << "Canon EOS 350D" << 15 << "2 x 2"
                                       << "2 x 3"
                                       << "103\u00b0: 1 x 3";
        QTest::newRow("M31 at 400 mm") << "M31 Andromeda Galaxy"
                                       << "400 mm"
                                       << "APS-C 23.2" << 15 << "1 x 1"
                                       << "1 x 2"
                                       << "6\u00b0: 1 x 1";
        QTest::newRow("M33 at 1000 mm") << "M33 Triangulum Galaxy"
                                        << "1000 mm"
                                        << "APS-C 22.3" << 15 << "1 x 1"
                                        << "1 x 2"
                                        << "5\u00b0: 1 x 1";
        QTest::newRow("NGC 891 at 2032 mm") << "NGC 891"
                                            << "2032 mm"
                                            << "One inch" << 10 << "1 x 1"
                                            << "1 x 1"
                                            << "54\u00b0: 1 x 1";
        QTest::newRow("NGC 4565 at 2032 mm") << "NGC 4565 Needle Galaxy"
                                             << "2032 mm"
                                             << "One inch" << 10 << "1 x 1"
                                             << "1 x 1"
                                             << "102\u00b0: 1 x 1";
        QTest::newRow("M81 at 1280 mm") << "M81 Bode's Galaxy"
                                        << "1280 mm"
                                        << "APS-C 23.5" << 15 << "1 x 1"
                                        << "1 x 1"
                                        << "1\u00b0: 1 x 1";
        QTest::newRow("M42 at 1050 mm") << "M42 Orion Nebula"
                                        << "1050 mm"
                                        << "Four thirds" << 15 << "2 x 2"
                                        << "1 x 3"
                                        << "90\u00b0: 1 x 3";
    }
    void workedCases()
    {
        QFETCH(QString, object);
        QFETCH(QString, optic);
        QFETCH(QString, camera);
        QFETCH(int, overlap);
        TConfigform &w = m_window->form();
        pick(w.ComboBox5, optic);
        pick(w.ComboBox4, camera);
        pick(w.ComboBox3, object);
        m_view->findChild<QSpinBox *>("overlapBox")->setValue(overlap);
        auto *angle = m_view->findChild<QSpinBox *>("cameraAngleBox");
        angle->setValue(0);
        QTEST(panels(m_view), "atZero");
        angle->setValue(90);
        QTEST(panels(m_view), "atNinety");
        QFETCH(QString, best);
        QCOMPARE(text(m_view, "bestAngle"), "Turn the camera to " + best + " panels");
        // Turning the camera to the best angle gives the count it promised.
        angle->setValue(best.section(QChar(0xb0), 0, 0).toInt());
        QCOMPARE(panels(m_view), best.section(": ", 1));
        QCOMPARE(m_window->takeErrors(), QStringList());
    }

    // Each panel's centre from the object's, north and east: M31's three panels at 103 degrees
    // step along the sensor's short side, 13 degrees east of north.
    void panelCentresAreListed()
    {
        TConfigform &w = m_window->form();
        pick(w.ComboBox5, "700 mm");
        pick(w.ComboBox4, "Canon EOS 350D");
        pick(w.ComboBox3, "M31 Andromeda Galaxy");
        m_view->findChild<QSpinBox *>("overlapBox")->setValue(15);
        m_view->findChild<QSpinBox *>("cameraAngleBox")->setValue(103);
        QCOMPARE(text(m_view, "panelCentres"),
                 QString("Panel centres, arc-minutes north and east: 1: 60.0, 13.8; 2: 0.0, 0.0; "
                         "3: -60.0, -13.8"));
        // A mosaic that fits in one frame lists none.
        m_view->findChild<QSpinBox *>("cameraAngleBox")->setValue(90);
        pick(w.ComboBox3, "NGC 891");
        QCOMPARE(text(m_view, "panelCentres"), QString());
    }

    // With a time and a place: where M31 stands, its night, and the panels' centres of the date.
    // The night's darkness whole, from its dusk: M31 is above 30 degrees for all of its 8.83 h
    // (an independent ephemeris).
    void nightAndCoordinatesOfTheDate()
    {
        frameM31Tonight("700 mm", 15, 103);
        QCOMPARE(text(m_view, "deepSkyNight"),
                 QString("At 21:00: altitude 67.5\u00b0, azimuth 107.9\u00b0\n"
                         "Transits 2026-10-04 22:56 at 78.9\u00b0; circumpolar\n"
                         "Above 30\u00b0 for 8.8 h of the night's darkness; transits near midnight "
                         "in September, October"));
        // Precessed from J2000 (0h42m44s +41\u00b016'): the middle panel on the object.
        QCOMPARE(text(m_view, "panelCoordinates"),
                 QString("Panel centres of the date: 1: 0h45m28s +42\u00b025'; 2: 0h44m13s "
                         "+41\u00b025'; 3: 0h43m00s +40\u00b025'"));
        // A place that never sees it.
        QVERIFY(m_view->sky().setPlace("-60, 13.40"));
        m_view->refresh();
        QVERIFY2(text(m_view, "deepSkyNight").contains("; never rises\n"),
                 qPrintable(text(m_view, "deepSkyNight")));
    }

    // Save picture... and Copy carry the whole plan, every panel among it; Copy adds the panels
    // as CSV. M31 at 2032 mm, 23 degrees and 25 % overlap: 7 x 5 panels, the middle one on M31
    // (OpenNGC: 10.68479, +41.26906, J2000).
    void copyAndSaveCarryEveryPanel()
    {
        frameM31Tonight("2032 mm", 25, 23);
        QCOMPARE(panels(m_view), QString("7 x 5"));
        // The view lists nine.
        QVERIFY(text(m_view, "panelCentres").endsWith("; 26 more"));

        m_view->findChild<QPushButton *>("copyPictureButton")->click();
        const QString copied = QApplication::clipboard()->text();
        const QStringList blocks = copied.split("\n\n");
        QCOMPARE(blocks.size(), 2);
        QTemporaryDir folder;
        QCOMPARE(m_view->savePicture(folder.filePath("m31.png")), std::nullopt);
        QCOMPARE(QImage(folder.filePath("m31.png")).text("Description"), blocks[0]);
        const QStringList plan = blocks[0].split('\n');
        for (const QString &line :
             { QString("When: 2026-10-04 21:00 +00:00, at 52.52 N, 13.40 E"),
               QString("Camera angle 23\u00b0 (the sensor's long side from north through east)"),
               text(m_view, "catalogueMatch"), text(m_view, "bestAngle") })
            QVERIFY2(plan.contains(line), qPrintable(line));
        QVERIFY(blocks[0].contains(text(m_view, "deepSkyNight")));
        const QString middle[][2] = { { "Panel centres, arc-minutes north and east", "0.0, 0.0" },
                                      { "Panel centres, J2000", "0h42m44s +41\u00b016'" },
                                      { "Panel centres of the date", "0h44m13s +41\u00b025'" } };
        QStringList offsets;
        for (const auto &[title, centre] : middle) {
            const qsizetype at = plan.indexOf(QRegularExpression("^" + title + ": .*"));
            QVERIFY2(at >= 0, qPrintable(title));
            const QStringList listed = plan[at].section(": ", 1).split("; ");
            QCOMPARE(listed.size(), 35);
            QCOMPARE(listed.last().section(": ", 0, 0), QString("35"));
            QCOMPARE(listed[17], "18: " + centre);
            if (offsets.isEmpty())
                offsets = listed;
        }

        const QStringList table = blocks[1].split('\n');
        QCOMPARE(table.size(), 36);
        QCOMPARE(table[0],
                 "panel,north_arcmin,east_arcmin,ra_j2000_deg,dec_j2000_deg,ra_date_deg,"
                 "dec_date_deg");
        // Each row's offsets as the list gives them.
        for (qsizetype i = 0; i < offsets.size(); ++i)
            QCOMPARE(table[i + 1].section(',', 0, 2),
                     QString(offsets[i]).replace(": ", ",").replace(", ", ","));
        const QStringList row = table[18].split(',');
        QCOMPARE(row.mid(0, 5), QStringList({ "18", "0.0", "0.0", "10.6848", "41.2691" }));
        // Of the date as the list writes it.
        const int seconds = qRound(row[5].toDouble() / 15 * 3600);
        const int minutes = qRound(row[6].toDouble() * 60);
        QCOMPARE(QString("%1h%2m%3s +%4\u00b0%5'")
                     .arg(seconds / 3600)
                     .arg(seconds / 60 % 60, 2, 10, QChar('0'))
                     .arg(seconds % 60, 2, 10, QChar('0'))
                     .arg(minutes / 60)
                     .arg(minutes % 60, 2, 10, QChar('0')),
                 middle[2][1]);

        // Without a time the table has no centres of the date; without a place the plan says so.
        QVERIFY(m_view->sky().setPlace(""));
        QVERIFY(!m_view->sky().setWhen("never"));
        m_view->refresh();
        m_view->findChild<QPushButton *>("copyPictureButton")->click();
        const QString alone = QApplication::clipboard()->text();
        QVERIFY2(alone.contains("\nWhen: no time\n"), qPrintable(alone));
        QVERIFY(alone.contains("\n18,0.0,0.0,10.6848,41.2691,,\n"));
        QVERIFY(m_view->sky().setWhen("2026-10-04T21:00Z"));
        m_view->refresh();
        QVERIFY(m_view->pictureImage()
                    .text("Description")
                    .contains("\nWhen: 2026-10-04 21:00 +00:00, from the Earth's centre\n"));
        m_view->sky().takeNow();
        m_view->findChild<QSpinBox *>("overlapBox")->setValue(15);
        m_view->findChild<QSpinBox *>("cameraAngleBox")->setValue(90);
    }

    void whatTheViewFound_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("found");
        QTest::newRow("a Messier object")
            << "M31 Andromeda Galaxy"
            << "M31 = NGC 224: galaxy, 177.8' x 69.7', PA 35\u00b0, V 3.4";
        QTest::newRow("two designations")
            << "Double Cluster (NGC 869 + NGC 884)"
            << "NGC 869: open cluster, 14.4', V 3.7; NGC 884: open cluster, 10.5', V 3.8";
        QTest::newRow("the catalogue's size differs")
            << "M81 Bode's Galaxy"
            << "M81 = NGC 3031: galaxy, 21.6' x 11.3', PA 157\u00b0, V 6.9\nThe list's size 26.9' "
               "and the catalogue's 21.6' differ by more than 20 %";
        QTest::newRow("the disputed M102 as the list's name reads it")
            << "M102 Spindle Galaxy"
            << "M102 = NGC 5866: galaxy, 6.3' x 2.7', PA 126\u00b0, V 9.9";
        QTest::newRow("named after a planet")
            << "Jupiter's Ghost Nebula"
            << "Jupiter's Ghost Nebula = NGC 3242: planetary nebula, 0.4', V 7.7\nThe list's size "
               "1.1' and the catalogue's 0.4' differ by more than 20 %";
        QTest::newRow("a thin ellipse without an angle")
            << "NGC 7000 North America Nebula"
            << "NGC 7000: HII region, 120.0' x 30.0', B 4.0\nThe catalogue's 120.0' x 30.0' has "
               "no position angle: drawn as a circle 120.0' across";
        QTest::newRow("a list's size far beyond the catalogue's")
            << "IC 1396 (Elephant's Trunk region)"
            << "IC 1396: star cluster and nebula, 14.0' x 4.0'\nThe list's size 170.0' and the "
               "catalogue's 14.0' x 4.0' differ more than 2.5 times: drawn as a circle of the "
               "list's size";
        QTest::newRow("a list's size far below the catalogue's")
            << "NGC 6960 Western Veil Nebula"
            << "NGC 6960: supernova remnant, 210.0' x 160.0', B 7.0\nThe list's size 70.0' and "
               "the catalogue's 210.0' x 160.0' differ more than 2.5 times: drawn as a circle of "
               "the list's size";
        QTest::newRow("a double star") << "Albireo (beta Cygni A-B)"
                                       << "No catalogue object found for Albireo (beta Cygni A-B)";
        QTest::newRow("a heading of the list") << "MESSIER OBJECTS"
                                               << "";
        // The Sun, the Moon and the planets are tonight's sky, not the catalogue's.
        QTest::newRow("the Sun") << "Sun"
                                 << "";
    }
    void whatTheViewFound()
    {
        QFETCH(QString, object);
        pick(m_window->form().ComboBox3, object);
        QTEST(text(m_view, "catalogueMatch"), "found");
    }

    // Where the list's size contradicts the catalogue's shape by far, the view draws and counts a
    // circle of the list's size; elsewhere the catalogue's ellipse at the list's size. A circle's
    // panels at 700 mm on 22.1 x 14.7 mm with 15 % overlap: 120' is 24.4 mm, 170' 34.6 mm, 70'
    // 14.3 mm across.
    void circleWhereTheShapeIsContradicted_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("axisRatio"); // of the outline drawn
        QTest::addColumn<QString>("angleLine"); // how it starts
        QTest::newRow("NGC 7000") << "NGC 7000 North America Nebula"
                                  << "1.00"
                                  << "Any camera angle: 2 x 2 panels";
        QTest::newRow("IC 1396") << "IC 1396 (Elephant's Trunk region)"
                                 << "1.00"
                                 << "Any camera angle: 2 x 3 panels";
        QTest::newRow("the Western Veil") << "NGC 6960 Western Veil Nebula"
                                          << "1.00"
                                          << "Any camera angle: 1 x 1 panels";
        QTest::newRow("M42, no angle but not thin") << "M42 Orion Nebula"
                                                    << "0.67"
                                                    << "Turn the camera to ";
        QTest::newRow("NGC 4565, thin at its angle") << "NGC 4565 Needle Galaxy"
                                                     << "0.17"
                                                     << "Turn the camera to ";
    }
    void circleWhereTheShapeIsContradicted()
    {
        QFETCH(QString, object);
        TConfigform &w = m_window->form();
        pick(w.ComboBox5, "700 mm");
        pick(w.ComboBox4, "Canon EOS 350D");
        pick(w.ComboBox3, object);
        m_view->findChild<QSpinBox *>("overlapBox")->setValue(15);
        const auto &outlines = m_view->skyTexts().picture.outlines;
        QCOMPARE(outlines.size(), std::size_t(1));
        QTEST(QString::number(outlines[0].minor / outlines[0].major, 'f', 2), "axisRatio");
        QFETCH(QString, angleLine);
        QVERIFY2(text(m_view, "bestAngle").startsWith(angleLine),
                 qPrintable(text(m_view, "bestAngle")));
    }

    // The Catalogue box's object is framed at its own size and named in the captions and lines;
    // a name it does not find is said under the name typed, and a common name the list writes
    // beside a designation means that entry's object.
    void catalogueBoxNamesWhatItDraws()
    {
        TConfigform &w = m_window->form();
        pick(w.ComboBox5, "700 mm");
        pick(w.ComboBox4, "Canon EOS 350D");
        pick(w.ComboBox3, "M31 Andromeda Galaxy");
        auto *box = m_view->findChild<QLineEdit *>("catalogueBox");
        const auto type = [&](const char *name) {
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, name);
        };
        type("NGC 7000");
        // 2 x 700 mm x tan(1 degree) on 6.4 micrometre pixels.
        QVERIFY2(
            text(m_view, "frameSummary").startsWith("NGC 7000 2\u00b0: 24.4 mm = 3820 x 3820 px"),
            qPrintable(text(m_view, "frameSummary")));
        QCOMPARE(m_view->texts().picture.object, QString("NGC 7000 2\u00b0"));
        QVERIFY2(text(m_view, "catalogueMatch").startsWith("NGC 7000: HII region, 120.0' x 30.0'"),
                 qPrintable(text(m_view, "catalogueMatch")));
        type("Flame Nebula");
        QCOMPARE(text(m_view, "catalogueMatch"),
                 QString("Flame Nebula = NGC 2024: nebula, 30.0' x 30.0'"));
        QCOMPARE(m_view->texts().picture.object, QString("Flame Nebula 30'"));
        type("NGC 99999");
        QCOMPARE(text(m_view, "catalogueMatch"),
                 QString("No catalogue object found for NGC 99999"));
        QVERIFY2(text(m_view, "frameSummary").startsWith("M31 Andromeda Galaxy 3.15\u00b0: "),
                 qPrintable(text(m_view, "frameSummary")));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QVERIFY(text(m_view, "catalogueMatch").startsWith("M31 = NGC 224"));
    }

    // F4 or Targets... in the view opens tonight's targets for its setup; Return or a double
    // click on a row frames that object as typing its designation in the Catalogue box does.
    void targetsFrameTheirObject_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("F4, double click") << true << true;
        QTest::newRow("Targets..., Return") << false << false;
    }
    void targetsFrameTheirObject()
    {
        QFETCH(bool, byKey);
        QFETCH(bool, doubleClick);
        frameM31Tonight("700 mm", 15, 90);
        auto *box = m_view->findChild<QLineEdit *>("catalogueBox");
        // Emptied as the user does: the list's object is framed again.
        const auto empty = [&] {
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
        };
        empty();
        const QString m31 = text(m_view, "catalogueMatch");
        m_view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_view));
        if (byKey)
            QTest::keyClick(m_view, Qt::Key_F4);
        else
            m_view->findChild<QPushButton *>(QStringLiteral("targetsButton"))->click();
        TargetsWindow *targets = m_view->targets();
        QVERIFY(targets && QTest::qWaitForWindowExposed(targets));
        // The night of every catalogue object, a few seconds under an emulator or a sanitizer.
        QTRY_VERIFY_WITH_TIMEOUT(targets->model().rowCount() > 1, 90'000);
        // The first row that is not the list's object.
        int row = 0;
        while (targets->model().cellText(row, 0).contains(QStringLiteral("M 031")))
            ++row;
        auto *table = targets->findChild<QTableView *>(QStringLiteral("targetsTable"));
        const QModelIndex index = table->model()->index(row, 0);
        const QString name = targets->model().cellText(row, 0).section(QStringLiteral(" = "), 0, 0);
        if (doubleClick) {
            const QPoint at = table->visualRect(index).center();
            // A double click's first press picks the row.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        } else {
            table->setCurrentIndex(index);
            QTest::keyClick(table, Qt::Key_Return);
        }
        QCOMPARE(box->text(), name);
        const QString framed = text(m_view, "catalogueMatch");
        QVERIFY2(framed != m31, qPrintable(framed));
        empty();
        QTest::keyClicks(box, name);
        QCOMPARE(text(m_view, "catalogueMatch"), framed);
        // A name only the object list gives finds its object as it is typed.
        auto *search = targets->findChild<QLineEdit *>(QStringLiteral("targetsSearch"));
        QTest::keyClicks(search, QStringLiteral("Elephant"));
        QCOMPARE(targets->model().rowCount(), 1);
        QCOMPARE(targets->model().cellText(0, 0), QStringLiteral("IC 1396"));
        search->clear();
        targets->close();
        empty();
    }

    // A time or a place the view refuses: the Targets window says the view's words and shows
    // no rows until the view takes one again.
    void targetsSayARefusedTimeOrPlace_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("place");
        QTest::newRow("a time that is none") << "tonight"
                                             << "52.52 N, 13.40 E";
        QTest::newRow("a place beyond the pole") << "2026-10-04T21:00Z"
                                                 << "95, 13";
    }
    void targetsSayARefusedTimeOrPlace()
    {
        QFETCH(QString, time);
        QFETCH(QString, place);
        frameM31Tonight("700 mm", 15, 90);
        m_view->showTargets();
        TargetsWindow *targets = m_view->targets();
        QTRY_VERIFY_WITH_TIMEOUT(targets->model().rowCount() > 0, 90'000);
        QVERIFY(!m_view->sky().setWhen(time) || !m_view->sky().setPlace(place));
        m_view->refresh();
        QVERIFY(!text(m_view, "skyRefusal").isEmpty());
        QCOMPARE(targets->status(), text(m_view, "skyRefusal"));
        QCOMPARE(targets->model().rowCount(), 0);
        frameM31Tonight("700 mm", 15, 90);
        QTRY_VERIFY_WITH_TIMEOUT(targets->model().rowCount() > 0, 90'000);
        targets->close();
    }

    // Two objects are drawn each at its place; no object of the catalogue: the disc.
    void outlinesFollowTheMatch()
    {
        pick(m_window->form().ComboBox3, "Double Cluster (NGC 869 + NGC 884)");
        const auto &outlines = m_view->skyTexts().picture.outlines;
        QCOMPARE(outlines.size(), std::size_t(2));
        // NGC 869 lies west of NGC 884: right in the picture, east left.
        QVERIFY(outlines[0].centre.east < 0 && outlines[1].centre.east > 0);
        pick(m_window->form().ComboBox3, "Sun");
        QVERIFY(m_view->skyTexts().picture.outlines.empty());
        QVERIFY(m_view->report().disc);
    }

    // The Catalogue box names another object for the chosen one; each object keeps its own, and
    // the camera angle and photo come back after a restart.
    void choicesAreKept()
    {
        QByteArray conf;
        {
            WindowFixture window(deepSkyData());
            QVERIFY(window.show());
            FrameView *view = frameView(window);
            QTRY_VERIFY(view && view->isVisible());
            pick(window->ComboBox3, "M102 Spindle Galaxy");
            auto *box = view->findChild<QLineEdit *>("catalogueBox");
            QVERIFY(box->text().isEmpty());
            box->setFocus();
            QTest::keyClicks(box, "NGC 5866");
            QVERIFY2(text(view, "catalogueMatch").startsWith("NGC 5866: galaxy, 6.3' x 2.7'"),
                     qPrintable(text(view, "catalogueMatch")));
            pick(window->ComboBox3, "M31 Andromeda Galaxy");
            QVERIFY(box->text().isEmpty());
            QVERIFY(text(view, "catalogueMatch").startsWith("M31 = NGC 224"));
            pick(window->ComboBox3, "M102 Spindle Galaxy");
            QCOMPARE(box->text(), QString("NGC 5866"));
            view->findChild<QSpinBox *>("cameraAngleBox")->setValue(103);
            view->findChild<QCheckBox *>("photoCheck")->setChecked(false);
            QVERIFY(window->close());
            QFile file(window.configPath() + "/skyframe/frame.conf");
            QVERIFY(file.open(QIODevice::ReadOnly));
            conf = file.readAll();
        }
        WindowFixture window(deepSkyData());
        QDir().mkpath(window.configPath() + "/skyframe");
        QFile file(window.configPath() + "/skyframe/frame.conf");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(conf);
        file.close();
        QVERIFY(window.show());
        FrameView *view = frameView(window);
        QTRY_VERIFY(view && view->isVisible());
        QCOMPARE(view->findChild<QSpinBox *>("cameraAngleBox")->value(), 103);
        QVERIFY(!view->findChild<QCheckBox *>("photoCheck")->isChecked());
        pick(window->ComboBox3, "M102 Spindle Galaxy");
        QCOMPARE(view->findChild<QLineEdit *>("catalogueBox")->text(), QString("NGC 5866"));
        QVERIFY(text(view, "catalogueMatch").startsWith("NGC 5866: galaxy"));
    }

    // A catalogue that is missing, no file, or holds nothing: words in the view, the disc, no
    // error box.
    void brokenCatalogue_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing"
                                 << "File not found";
        QTest::newRow("a folder") << "folder"
                                  << "File access denied";
        QTest::newRow("no objects") << "junk"
                                    << "it holds no objects";
        QTest::newRow("a link to itself") << "loop" << QString::fromLocal8Bit(std::strerror(ELOOP));
    }
    void brokenCatalogue()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath("deepsky.tsv");
        if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        if (kind == "loop")
            QVERIFY(QFile::link(path, path));
        if (kind == "junk") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a catalogue\n\x01\x02\x03");
        }
        useCatalogueFile(path);
        const auto restore = qScopeGuard([] { useCatalogueFile(QString()); });
        WindowFixture window(deepSkyData());
        QVERIFY(window.show());
        FrameView *view = frameView(window);
        QTRY_VERIFY(view && view->isVisible());
        pick(window->ComboBox3, "M31 Andromeda Galaxy");
        QCOMPARE(text(view, "catalogueMatch"),
                 "The deep-sky catalogue " + QDir::toNativeSeparators(path)
                     + " could not be read: " + reason);
        QVERIFY(view->skyTexts().picture.outlines.empty());
        QVERIFY(view->report().disc);
        // The Targets window says the view's words, and on stderr once.
        QTemporaryFile errors;
        QVERIFY(errors.open());
        std::fflush(stderr);
        const int kept = ::dup(2);
        ::dup2(errors.handle(), 2);
        view->showTargets();
        view->targets()->follow(*view);
        std::fflush(stderr);
        ::dup2(kept, 2);
        ::close(kept);
        QCOMPARE(view->targets()->status(), text(view, "catalogueMatch"));
        QVERIFY(errors.seek(0));
        QCOMPARE(QString::fromLocal8Bit(errors.readAll()),
                 "skyframe: " + text(view, "catalogueMatch") + "\n");
        QCOMPARE(window.takeErrors(), QStringList());
        window->close();
    }

    // Damaged lines of the catalogue are skipped, and the view says how many, once, under what
    // it found or did not find: the object looked for may have been on one of them.
    void damagedCatalogueLinesAreSaid_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QByteArray>("damage");
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("said");
        const QByteArray notANumber = "NGC 1\tG\tone\t2\t3\t4\t5\t6\tV\t\t\n";
        const QByteArray cut = "NGC 2\tG\t1\t2\t3\n";
        QTest::newRow("one object, one damaged line")
            << "M31 Andromeda Galaxy" << notANumber
            << "M31 = NGC 224: galaxy, 177.8' x 69.7', PA 35\u00b0, V 3.4"
            << " was read with 1 damaged line skipped";
        QTest::newRow("two objects, two damaged lines")
            << "Double Cluster (NGC 869 + NGC 884)" << notANumber + cut
            << "NGC 869: open cluster, 14.4', V 3.7; NGC 884: open cluster, 10.5', V 3.8"
            << " was read with 2 damaged lines skipped";
        QTest::newRow("none found") << "Albireo (beta Cygni A-B)" << notANumber + cut
                                    << "No catalogue object found for Albireo (beta Cygni A-B)"
                                    << " was read with 2 damaged lines skipped";
    }
    void damagedCatalogueLinesAreSaid()
    {
        QFETCH(QString, object);
        QFETCH(QByteArray, damage);
        QFETCH(QString, found);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString path = dir.filePath("deepsky.tsv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("NGC 224\tG\t10.68479\t41.26906\t177.83\t69.66\t35\t3.44\tV\tM 31\t\n"
                   "NGC 869\tOCl\t34.744\t57.11725\t14.4\t\t\t3.7\tV\t\t\n"
                   + damage + "NGC 884\tOCl\t35.583\t57.14893\t10.5\t\t\t3.8\tV\t\t\n");
        file.close();
        useCatalogueFile(path);
        const auto restore = qScopeGuard([] { useCatalogueFile(QString()); });
        WindowFixture window(deepSkyData());
        QVERIFY(window.show());
        FrameView *view = frameView(window);
        QTRY_VERIFY(view && view->isVisible());
        pick(window->ComboBox3, object);
        QCOMPARE(text(view, "catalogueMatch"),
                 found + "\nThe deep-sky catalogue " + QDir::toNativeSeparators(path) + said);
        QCOMPARE(window.takeErrors(), QStringList());
    }

    // A choice too long for frame.conf's value (220 characters of three bytes each) is not kept;
    // the others are.
    void choiceTooLongToKeepLeavesTheOthers()
    {
        WindowFixture window(deepSkyData());
        QVERIFY(window.show());
        FrameView *view = frameView(window);
        QTRY_VERIFY(view && view->isVisible());
        auto *box = view->findChild<QLineEdit *>("catalogueBox");
        box->setFocus();
        pick(window->ComboBox3, "M102 Spindle Galaxy");
        QTest::keyClicks(box, "NGC 5866");
        pick(window->ComboBox3, "M31 Andromeda Galaxy");
        // As a keyboard with the euro sign on a key types it: keyClicks takes ASCII only.
        for (int i = 0; i < 220; ++i)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(QChar(0x20AC)),
                                Qt::NoModifier);
        QCOMPARE(box->text().size(), 220);
        QVERIFY(window->close());
        QFile file(window.configPath() + "/skyframe/frame.conf");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray conf = file.readAll();
        QVERIFY2(conf.contains("\r\ncatalogue=M102%20Spindle%20Galaxy=NGC%205866\r\n"),
                 conf.constData());
    }

    // A change of the settings window that leaves the picture as it was repaints none of it; one
    // that it shows repaints it.
    void pictureRepaintedOnlyWhenItChanges()
    {
        TConfigform &w = m_window->form();
        pick(w.ComboBox5, "700 mm");
        pick(w.ComboBox4, "Canon EOS 350D");
        pick(w.ComboBox3, "M31 Andromeda Galaxy");
        auto *picture = m_view->findChild<QWidget *>("framePicture");
        QTRY_VERIFY(!picture->visibleRegion().isEmpty());
        settle();
        const PaintCount count(picture);
        // The film exposure list's choice is the Moon's alone.
        const int exposure = (w.ComboBox1->currentIndex() + 1) % w.ComboBox1->count();
        w.ComboBox1->setCurrentIndex(exposure);
        emit w.ComboBox1->activated(exposure);
        // The view's refresh, then the repaints it asked for.
        settle();
        settle();
        QVERIFY(m_view->snapshot() && m_view->snapshot()->exposureEntry == exposure);
        QCOMPARE(count.paints, 0);
        m_view->findChild<QSpinBox *>("cameraAngleBox")->stepBy(1);
        QTRY_VERIFY(count.paints > 0);
        m_view->findChild<QSpinBox *>("cameraAngleBox")->stepBy(-1);
    }

    // An ellipse at PA 35 degrees: along its major axis (north through east, east left) it is
    // drawn, across it at the same distance the sky shows.
    void ellipseAtItsAngle()
    {
        framing::Inputs in;
        in.focalLength = 700;
        in.objectSize = 2;
        in.axisRatio = 0.3;
        in.positionAngle = 35;
        const framing::Report r = framing::frame(in);
        PictureSky sky;
        sky.outlines.push_back({ {}, *r.disc, *r.disc * 0.3, 35 });
        const Painted painted = paint(r, in.focalLength, sky, 400);
        const QImage &image = painted.image;
        const QTransform &map = painted.map;
        const double a = qDegreesToRadians(35.0);
        const auto at = [&](double along, double angle) {
            // mm from the centre at an angle from north through east: east is left.
            const QPointF p(-along * std::sin(angle), -along * std::cos(angle));
            return image.pixelColor(map.map(p).toPoint());
        };
        const double reach = *r.disc / 2 * 0.8;
        // The translucent object over the sky.
        QImage pixel(1, 1, QImage::Format_RGB32);
        pixel.fill(pictureColour::sky());
        QPainter(&pixel).fillRect(QRect(0, 0, 1, 1), pictureColour::disc());
        const QColor object = pixel.pixelColor(0, 0);
        QCOMPARE(at(reach, a), object);
        QCOMPARE(at(reach, a + M_PI), object);
        QVERIFY(at(reach, a + M_PI / 2) != object);
        QVERIFY(at(reach, a - M_PI / 2) != pictureColour::disc());
        // The mirror image about north (PA -35) is not drawn.
        QVERIFY(at(reach, -a) != pictureColour::disc());
    }

    // The camera angle turns the sensor: at 0 its long side points north (up), at 90 east.
    void cameraAngleTurnsTheSensor_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<bool>("upright");
        QTest::newRow("0: long side north") << 0.0 << true;
        QTest::newRow("90: long side east") << 90.0 << false;
        QTest::newRow("180: long side south") << 180.0 << true;
    }
    void cameraAngleTurnsTheSensor()
    {
        QFETCH(double, angle);
        QFETCH(bool, upright);
        framing::Inputs in;
        in.focalLength = 700;
        in.pixelsAcross = 3456;
        in.pixelsDown = 2304;
        in.pixelWidth = in.pixelHeight = 6.4;
        const framing::Report r = framing::frame(in);
        PictureSky sky;
        sky.cameraAngle = angle;
        const Painted painted = paint(r, in.focalLength, sky, 480);
        const QImage &image = painted.image;
        const QTransform &map = painted.map;
        // 9 mm from the centre lies within the long side (22.1 mm) but beyond the short (14.7).
        const QColor up = image.pixelColor(map.map(QPointF(0, -9)).toPoint());
        const QColor left = image.pixelColor(map.map(QPointF(-9, 0)).toPoint());
        QCOMPARE(up == pictureColour::sensor(), upright);
        QCOMPARE(left == pictureColour::sensor(), !upright);
    }

    // A generated picture set: the index's entries that cannot be used are left out, the
    // smallest image holding the object is chosen, and the picture puts each of the image's
    // corners where its sky position projects, within a pixel.
    void photoPlacedByItsCorners()
    {
        QTemporaryDir dir;
        QVERIFY(quarters().save(dir.filePath("quarters.png")));
        // Texture (0,0) is the bottom left.
        const PhotoIndex index = photoIndex(dir, quartersEntry + R"(,
            {"imageCredits": {"Short": "Wide"}, "imageUrl": "wide.png",
             "worldCoords": [[[14, 36], [6, 36], [6, 44], [14, 44]]]},
            {"imageUrl": "../outside.png", "worldCoords": [[[11, 39], [9, 39], [9, 41], [11, 41]]]},
            {"imageUrl": "three.png", "worldCoords": [[[11, 39], [9, 39], [9, 41]]]},
            {"imageUrl": "", "worldCoords": [[[11, 39], [9, 39], [9, 41], [11, 41]]]})");
        QCOMPARE(index.error, QString());
        QCOMPARE(index.photos.size(), std::size_t(2));
        QCOMPARE(index.photos[1].credit, QString("Wide"));
        const framing::SkyPosition centre { 10, 40 };
        QCOMPARE(choosePhoto(index.photos, centre, 1.0, 0), std::optional<std::size_t>(0));
        // A major axis beyond the small image: the wide one; beyond both: none.
        QCOMPARE(choosePhoto(index.photos, centre, 2.0, 0), std::optional<std::size_t>(1));
        QCOMPARE(choosePhoto(index.photos, centre, 9.0, 0), std::nullopt);

        const Photo &photo = index.photos[0];
        QString error;
        PictureSky sky;
        sky.photo = readPhoto(photo.file, error);
        QVERIFY(!sky.photo.isNull());
        const double focalLength = 500;
        sky.photoCorners = *photoCorners(photo, centre, focalLength);
        for (std::size_t i = 0; i < 4; ++i)
            sky.photoTexture[i] = photo.texture[i];
        framing::Inputs in;
        in.focalLength = focalLength;
        const framing::Report r = framing::frame(in);
        const Painted painted = paint(r, focalLength, sky, 600);
        const QImage &image = painted.image;
        const QTransform &map = painted.map;
        QPointF corners[4];
        QPointF middle;
        for (int i = 0; i < 4; ++i) {
            const framing::Offset c = sky.photoCorners[std::size_t(i)];
            corners[i] = map.map(QPointF(-c.east, -c.north));
            middle += corners[i] / 4;
        }
        // Bottom left blue, bottom right yellow, top right green, top left red: each corner's
        // colour a pixel and a half inside it, the sky a pixel and a half outside.
        const QColor colours[] = { Qt::blue, Qt::yellow, Qt::green, Qt::red };
        for (int i = 0; i < 4; ++i) {
            const QPointF towards = (middle - corners[i]) / QLineF(middle, corners[i]).length();
            // The pixel that holds the point, not the one whose corner is nearest it.
            const auto pixelAt
                = [&](QPointF p) { return image.pixelColor(QPoint(qFloor(p.x()), qFloor(p.y()))); };
            const QColor inside = pixelAt(corners[i] + 2 * towards);
            const QColor outside = pixelAt(corners[i] - 2 * towards);
            QVERIFY2(near(inside, colours[i]),
                     qPrintable(inside.name() + " at corner " + QString::number(i)));
            QVERIFY2(near(outside, pictureColour::sky()), qPrintable(outside.name()));
        }
        // East is left: the image's left (east) edge lies at the larger right ascension.
        QVERIFY(corners[0].x() < corners[1].x());
    }

    // Corners that make no quadrilateral would seem to hold every object with no area: such an
    // entry is left out, and the credit stays the real photograph's.
    void cornersWithoutAnAreaAreLeftOut_data()
    {
        QTest::addColumn<QByteArray>("corners");
        QTest::newRow("four equal corners")
            << QByteArray("[[10, 40], [10, 40], [10, 40], [10, 40]]");
        QTest::newRow("a corner twice") << QByteArray("[[9, 39], [9, 39], [11, 39], [10, 41]]");
        QTest::newRow("three on a meridian")
            << QByteArray("[[10, 38], [10, 40], [10, 42], [8, 40]]");
        QTest::newRow("crossed edges") << QByteArray("[[9, 39], [11, 41], [11, 39], [9, 41]]");
    }
    void cornersWithoutAnAreaAreLeftOut()
    {
        QFETCH(QByteArray, corners);
        QTemporaryDir dir;
        const QByteArray entry
            = R"({"imageCredits": {"short": "No area"}, "imageUrl": "none.png", "worldCoords": [)"
            + corners + "]}";
        const PhotoIndex index = photoIndex(dir, entry + ", " + quartersEntry);
        QCOMPARE(index.photos.size(), std::size_t(1));
        const auto chosen = choosePhoto(index.photos, { 10, 40 }, 1.0, 0);
        QVERIFY(chosen);
        QCOMPARE(index.photos[*chosen].credit, QString("Test photographer"));
    }

    // A credit is a line under the picture: a long one is cut, a line break shown as its sign.
    void creditIsALine_data()
    {
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a megabyte") << QString(1 << 20, 'x') << QString(200, 'x') + "\u2026";
        QTest::newRow("two lines") << "First line\nsecond line"
                                   << "First line\u240Asecond line";
    }
    void creditIsALine()
    {
        QFETCH(QString, credit);
        QTemporaryDir dir;
        QByteArray entry = quartersEntry;
        entry.replace("Test photographer", credit.replace("\n", "\\n").toUtf8());
        const PhotoIndex index = photoIndex(dir, entry);
        QCOMPARE(index.photos.size(), std::size_t(1));
        QTEST(index.photos[0].credit, "shown");
    }

    // An index that cannot be opened is said in the system's words, never as a bare number.
    void photoIndexRefusedInWords()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("textures.json");
        QVERIFY(QFile::link(path, path));
        QCOMPARE(readPhotoIndex(path).error,
                 "The photographs' index " + QDir::toNativeSeparators(path)
                     + " could not be read: " + QString::fromLocal8Bit(std::strerror(ELOOP)));
    }

    // The real set, when installed: M31's own image, its credit under the picture.
    void installedPhotoOfM31()
    {
        if (photoIndexFile().isEmpty())
            QSKIP("stellarium-data is not installed");
        const PhotoIndex &index = installedPhotos();
        QCOMPARE(index.error, QString());
        QVERIFY(index.photos.size() > 500);
        const auto chosen = choosePhoto(index.photos, { 10.68479, 41.26906 }, 189.1 / 60, 35);
        QVERIFY(chosen);
        QCOMPARE(QFileInfo(index.photos[*chosen].file).fileName(), QString("m31.png"));
        TConfigform &w = m_window->form();
        pick(w.ComboBox5, "700 mm");
        pick(w.ComboBox4, "Canon EOS 350D");
        pick(w.ComboBox3, "M31 Andromeda Galaxy");
        m_view->findChild<QCheckBox *>("photoCheck")->setChecked(true);
        QVERIFY(!m_view->skyTexts().picture.photo.isNull());
        QCOMPARE(text(m_view, "photoCredit"), "Photograph: " + index.photos[*chosen].credit);
        // The picture that holds the photograph names it first.
        const auto description = [&] { return m_view->pictureImage().text("Description"); };
        QVERIFY2(description().startsWith(text(m_view, "photoCredit") + '\n'),
                 qPrintable(description()));
        m_view->findChild<QPushButton *>("copyPictureButton")->click();
        QVERIFY(QApplication::clipboard()->text().startsWith(text(m_view, "photoCredit") + '\n'));
        m_view->findChild<QCheckBox *>("photoCheck")->setChecked(false);
        QVERIFY(m_view->skyTexts().picture.photo.isNull());
        QCOMPARE(text(m_view, "photoCredit"), QString());
        QVERIFY(!description().contains("Photograph:"));
    }

private:
    // M31 through an optic on the Canon EOS 350D at an overlap and a camera angle, on
    // 2026-10-04 at 21:00 UT from Berlin.
    void frameM31Tonight(const QString &optic, int overlap, int angle)
    {
        qputenv("TZ", "UTC");
        TConfigform &w = m_window->form();
        pick(w.ComboBox5, optic);
        pick(w.ComboBox4, "Canon EOS 350D");
        pick(w.ComboBox3, "M31 Andromeda Galaxy");
        m_view->findChild<QSpinBox *>("overlapBox")->setValue(overlap);
        m_view->findChild<QSpinBox *>("cameraAngleBox")->setValue(angle);
        QVERIFY(m_view->sky().setWhen("2026-10-04T21:00Z"));
        QVERIFY(m_view->sky().setPlace("52.52 N, 13.40 E"));
        m_view->refresh();
    }

    std::unique_ptr<WindowFixture> m_window;
    FrameView *m_view = nullptr;
};

QTEST_MAIN(DeepSkyTest)
#include "tst_deepsky.moc"
