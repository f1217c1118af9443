// A deep-sky object's shape against the camera: the panels at a camera angle, the best angle and
// the panels' centres, for real objects and cameras.
#include "calc/shape.h"

#include <QTest>

#include <cmath>

using namespace skyframe::framing;

class ShapeTest : public QObject {
    Q_OBJECT

private slots:
    // The worked cases: the ellipse's major axis is the object list's size, its axis ratio and
    // position angle the catalogue's.
    void realObjects_data()
    {
        QTest::addColumn<double>("catalogueMajor");
        QTest::addColumn<double>("catalogueMinor");
        QTest::addColumn<double>("positionAngle");
        QTest::addColumn<double>("listSize"); // arc-minutes
        QTest::addColumn<double>("focalLength");
        QTest::addColumn<double>("sensorWidth");
        QTest::addColumn<double>("sensorHeight");
        QTest::addColumn<double>("overlap");
        QTest::addColumn<QString>("atZero"); // "columns x rows (width x height mm)"
        QTest::addColumn<QString>("atNinety");
        QTest::addColumn<QString>("best"); // "angle: columns x rows"

        QTest::newRow("M31 at 700 mm") << 177.83 << 69.66 << 35.0 << 189.10 << 700.0 << 22.1184
                                       << 14.7456 << 0.15 << "2 x 2 (32.71 x 25.31 mm)"
                                       << "2 x 3"
                                       << "103: 1 x 3";
        QTest::newRow("M31 at 400 mm") << 177.83 << 69.66 << 35.0 << 189.10 << 400.0 << 23.2 << 15.4
                                       << 0.15 << "1 x 1 (18.69 x 14.46 mm)"
                                       << "1 x 2"
                                       << "6: 1 x 1";
        QTest::newRow("M33 at 1000 mm") << 62.09 << 36.73 << 23.0 << 70.80 << 1000.0 << 22.3 << 14.9
                                        << 0.15 << "1 x 1 (19.55 x 13.80 mm)"
                                        << "1 x 2"
                                        << "5: 1 x 1";
        QTest::newRow("NGC 891 at 2032 mm") << 13.03 << 3.03 << 22.0 << 13.50 << 2032.0 << 13.1904
                                            << 8.8128 << 0.10 << "1 x 1 (7.43 x 3.45 mm)"
                                            << "1 x 1"
                                            << "54: 1 x 1";
        QTest::newRow("NGC 4565 at 2032 mm") << 16.75 << 2.89 << 135.0 << 16.20 << 2032.0 << 13.1904
                                             << 8.8128 << 0.10 << "1 x 1 (6.87 x 6.87 mm)"
                                             << "1 x 1"
                                             << "102: 1 x 1";
        QTest::newRow("M81 at 1280 mm") << 21.63 << 11.25 << 157.0 << 26.90 << 1280.0 << 23.5
                                        << 15.6 << 0.15 << "1 x 1 (9.44 x 6.19 mm)"
                                        << "1 x 1"
                                        << "1: 1 x 1";
        QTest::newRow("M42 at 1050 mm") << 90.0 << 60.0 << 0.0 << 85.0 << 1050.0 << 19.1871
                                        << 13.0659 << 0.15 << "2 x 2 (25.96 x 17.31 mm)"
                                        << "1 x 3"
                                        << "90: 1 x 3";
    }
    void realObjects()
    {
        QFETCH(double, catalogueMajor);
        QFETCH(double, catalogueMinor);
        QFETCH(double, positionAngle);
        QFETCH(double, listSize);
        QFETCH(double, focalLength);
        QFETCH(double, sensorWidth);
        QFETCH(double, sensorHeight);
        QFETCH(double, overlap);
        QFETCH(QString, atZero);
        QFETCH(QString, atNinety);
        QFETCH(QString, best);

        const Ellipse e { listSize / 60, listSize / 60 * catalogueMinor / catalogueMajor,
                          positionAngle };
        const Size sensor { sensorWidth, sensorHeight };
        const auto panels
            = [](const Cover &c) { return QStringLiteral("%1 x %2").arg(c.columns).arg(c.rows); };
        const Cover zero = coverAt(e, focalLength, sensor, overlap, 0);
        QCOMPARE(panels(zero)
                     + QStringLiteral(" (%1 x %2 mm)")
                           .arg(zero.extent.width, 0, 'f', 2)
                           .arg(zero.extent.height, 0, 'f', 2),
                 atZero);
        QCOMPARE(panels(coverAt(e, focalLength, sensor, overlap, 90)), atNinety);
        const BestAngle found = bestAngle(e, focalLength, sensor, overlap);
        QCOMPARE(QStringLiteral("%1: ").arg(found.angle) + panels(found.cover), best);
    }

    // A circle covers alike at every angle: the first angle wins; a camera turned half a turn
    // covers as before.
    void symmetries()
    {
        const Size sensor { 22.3, 14.9 };
        const Ellipse disc { 1.5, 1.5, 0 };
        const BestAngle found = bestAngle(disc, 1000, sensor, 0.15);
        QCOMPARE(found.angle, 0);
        const Ellipse m31 { 189.1 / 60, 74.07 / 60, 35 };
        for (double angle : { 0.0, 37.0, 103.0 }) {
            const Cover a = coverAt(m31, 700, sensor, 0.15, angle);
            const Cover b = coverAt(m31, 700, sensor, 0.15, angle + 180);
            QCOMPARE(a.columns, b.columns);
            QCOMPARE(a.rows, b.rows);
            QVERIFY(std::abs(a.extent.width - b.extent.width) < 1e-9);
        }
    }

    // A portrait sensor's long side is its height: the camera angle turns that side.
    void portraitSensor()
    {
        const Ellipse needle { 1, 0.01, 0 };
        const Cover c = coverAt(needle, 1000, { 10, 30 }, 0.1, 0);
        QVERIFY(c.extent.height > 17 && c.extent.width < 0.2);
        QCOMPARE(c.rows, 1);
    }

    // The centres, arc-minutes north and east: a 1 x 3 mosaic turned to 103 degrees steps along
    // the sensor's height, at 13 degrees (a little east of north) and 193.
    void panelCentresLieAlongTheSensorsAxes()
    {
        const Size sensor { 22.1184, 14.7456 };
        const Ellipse m31 { 189.1 / 60, 189.1 / 60 * 69.66 / 177.83, 35 };
        const Cover c = coverAt(m31, 700, sensor, 0.15, 103);
        QCOMPARE(c.columns, 1);
        QCOMPARE(c.rows, 3);
        const std::vector<Offset> centres = panelCentres(c, 700, sensor, 0.15, 103);
        QCOMPARE(centres.size(), std::size_t(3));
        // One step: 14.7456 x 0.85 mm at 700 mm = atan(12.534 / 700) = 61.55'.
        const double step = std::atan(14.7456 * 0.85 / 700) * 180 / M_PI * 60;
        QVERIFY(std::abs(centres[1].north) < 1e-9 && std::abs(centres[1].east) < 1e-9);
        const double direction = std::atan2(centres[2].east, centres[2].north) * 180 / M_PI;
        QVERIFY2(std::abs(direction - (103 + 90 - 360)) < 1e-6 || std::abs(direction - 13) < 1e-6,
                 qPrintable(QString::number(direction)));
        QVERIFY(std::abs(std::hypot(centres[2].north, centres[2].east) - step) < 1e-6);
        QVERIFY(std::abs(centres[0].north + centres[2].north) < 1e-9);
        // A mosaic too large to list gives the count alone.
        Cover huge = c;
        huge.columns = huge.rows = 1000;
        QVERIFY(panelCentres(huge, 700, sensor, 0.15, 0).empty());
    }
};

QTEST_GUILESS_MAIN(ShapeTest)
#include "tst_shape.moc"
