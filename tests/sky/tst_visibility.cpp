// A deep-sky object's night at a place: circumpolar, rising and setting, never rising, the dark
// hours it spends well placed, and the months of its midnight transit.
#include "sky/timeplace.h"
#include "sky/visibility.h"

#include <QTest>

using namespace skyframe::sky;

Q_DECLARE_METATYPE(skyframe::sky::Passage::Kind)

namespace {

const Place berlin { 52.52, 13.40, 34 };
const Place sydney { -33.87, 151.21, 58 };
const Place tromso { 69.65, 18.96, 10 };

} // namespace

class VisibilityTest : public QObject {
    Q_OBJECT

private slots:
    void nights_data()
    {
        QTest::addColumn<double>("ra");
        QTest::addColumn<double>("dec");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<int>("month");
        QTest::addColumn<Passage::Kind>("kind");
        QTest::addColumn<double>("transitAltitude"); // to a tenth of a degree either way
        QTest::addColumn<double>("leastDarkHours");
        QTest::addColumn<double>("mostDarkHours");
        QTest::addColumn<QList<int>>("months");

        // 90 - 52.52 + 41.4 (the date's declination).
        QTest::newRow("M31 from Berlin in October: circumpolar, high all night")
            << 10.68479 << 41.26906 << berlin.latitude << berlin.longitude << 10
            << Passage::Kind::Circumpolar << 78.9 << 7.0 << 11.0 << QList<int> { 9, 10 };
        QTest::newRow("M42 from Sydney in January: rises and sets, short nights")
            << 83.81867 << -5.38967 << sydney.latitude << sydney.longitude << 1
            << Passage::Kind::RisesAndSets << 61.5 << 1.0 << 6.0 << QList<int> { 12 };
        QTest::newRow("the south pole's neighbour from Berlin: never rises")
            << 100.0 << -80.0 << berlin.latitude << berlin.longitude << 1
            << Passage::Kind::NeverRises << -42.5 << 0.0 << 0.0 << QList<int> {};
        QTest::newRow("M31 from Tromso in June: no darkness")
            << 10.68479 << 41.26906 << tromso.latitude << tromso.longitude << 6
            << Passage::Kind::Circumpolar << 61.8 << 0.0 << 0.0 << QList<int> { 9, 10 };
        // Midnight transits from mid-December to mid-January: in their order across the year's
        // end. 90 - 52.52 - 16.7, never 30 degrees high.
        QTest::newRow("Sirius from Berlin in January: December, January")
            << 101.28716 << -16.71612 << berlin.latitude << berlin.longitude << 1
            << Passage::Kind::RisesAndSets << 20.7 << 0.0 << 0.0 << QList<int> { 12, 1 };
    }
    void nights()
    {
        QFETCH(double, ra);
        QFETCH(double, dec);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(int, month);
        const double jd = julianDay({ 2026, month, 15, 12, 0, 0 });
        const Visibility v = visibility({ ra, dec }, jd, { latitude, longitude, 0 });
        QTEST(v.passage.kind, "kind");
        QFETCH(double, transitAltitude);
        QVERIFY2(std::abs(v.passage.transitAltitude - transitAltitude) <= 0.1,
                 qPrintable(QString::number(v.passage.transitAltitude)));
        QVERIFY(v.passage.transit > jd && v.passage.transit < jd + 1);
        QFETCH(double, leastDarkHours);
        QFETCH(double, mostDarkHours);
        QVERIFY2(v.darkHoursWellPlaced >= leastDarkHours && v.darkHoursWellPlaced <= mostDarkHours,
                 qPrintable(QString::number(v.darkHoursWellPlaced)));
        QFETCH(QList<int>, months);
        QCOMPARE(QList<int>(v.midnightMonths.begin(), v.midnightMonths.end()), months);
        QVERIFY(std::abs(v.now.altitude) <= 90);
    }

    // Well placed for no longer than the darkness lasts, and as long when it is high all night.
    void darkHoursWithinTheNight()
    {
        const double jd = julianDay({ 2026, 12, 21, 12, 0, 0 });
        const Darkness dark = darkness(jd, berlin);
        QCOMPARE(dark.kind, Darkness::Kind::Night);
        const double night = (dark.ends - dark.begins) * 24;
        // Polaris' neighbourhood: always above 30 degrees from Berlin.
        const Visibility high = visibility({ 37.95, 89.26 }, jd, berlin);
        QVERIFY(std::abs(high.darkHoursWellPlaced - night) < 0.1);
        const Visibility m31 = visibility({ 10.68479, 41.26906 }, jd, berlin);
        QVERIFY(m31.darkHoursWellPlaced < night);
    }

    // The whole night's hours, whether the time is before it or in it: M31 above 30 degrees from
    // Berlin all of the night of 2026-10-04, 8.83 h (an independent ephemeris, dusk to dawn).
    void darkHoursOfTheWholeNight_data()
    {
        QTest::addColumn<QString>("utc");
        QTest::newRow("in the afternoon") << "2026-10-04T14:00Z";
        QTest::newRow("in the evening") << "2026-10-04T21:00Z";
        QTest::newRow("before the dawn") << "2026-10-05T03:00Z";
    }
    void darkHoursOfTheWholeNight()
    {
        QFETCH(QString, utc);
        const TimeText t = *parseTime(utc.toStdString()).time;
        const Visibility v = visibility({ 10.68479, 41.26906 }, julianDay(t.time), berlin);
        QCOMPARE(QString::number(v.darkHoursWellPlaced, 'f', 1), QString("8.8"));
    }
};

QTEST_GUILESS_MAIN(VisibilityTest)
#include "tst_visibility.moc"
