// Exposure advice for a digital camera: the worked cases of the conversion from a surface
// brightness to electrons, the swamp factor and the shortest sub, the gain table's look-up across
// the conversion-gain switch, the well, the total time, the Moon's light and the planets'
// rotation limit; and no figure, never an infinity, without an aperture or a focal length.
#include "calc/digitalexposure.h"

#include <QStringList>
#include <QTest>

#include <cmath>

using namespace skyframe::digitalexposure;

namespace {

// A figure as text, with as many decimals as the expected text has: "none" for no figure, so that
// a row says what it expects in the reference's own digits.
QString figure(std::optional<double> value, const QString &expected)
{
    // A plain double converts to an optional that holds a value, so the rates from
    // electronsPerSecond pass through here too and can never read "none".
    if (!value)
        return QStringLiteral("none");
    // The expected text sets the precision of the check: "9.756" has its point at 1 and five
    // characters, so 5 - 1 - 1 = 3 decimals, while "0" has no point and is compared as a whole
    // number. Adding a digit to a row tightens its test. Where "none" is expected, a figure that
    // does exist prints as a whole number and the comparison fails.
    const qsizetype point = expected.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : static_cast<int>(expected.size() - point - 1);
    return QString::number(*value, 'f', decimals);
}

// "50:3.06 99:2.88 100:1.46" as a table.
std::vector<GainNoise> table(const QString &text)
{
    std::vector<GainNoise> entries;
    for (const QString &pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        entries.push_back({ pair.section(QLatin1Char(':'), 0, 0).toDouble(),
                            pair.section(QLatin1Char(':'), 1, 1).toDouble() });
    return entries;
}

// The sky's rate for a rotation period of hours and minutes, as degrees a day.
double degreesPerDay(double hours, double minutes)
{
    // 360 * 24 is an integer product, but the divisor is a double, so nothing is cut off: 24 h 37
    // m is 24.617 h and gives 8640 / 24.617 = 350.98 degrees a day.
    return 360 * 24 / (hours + minutes / 60);
}

// Case 3's optic and sensor: a 100 mm f/5 refractor and a 3.76 µm mono sensor of QE 0.9.
constexpr Optic refractor { 100, 500, 0 };
// Most of the tests below share this sensor, and their expected figures are worked from it. A
// changed value here means working out those rows again.
constexpr Sensor mono376 { 3.76, 3.76, 0.9, 50000, 0, false };
// In electrons. Its square, 2.1316, is the variance that integrationByHand writes out as a number.
constexpr double readNoise = 1.46;

} // namespace

// Qt Test runs a slot's _data function first and then calls the slot once for each row; bortle
// alone has no rows. The two are paired by name, and the names and types in QFETCH must match the
// columns, which is checked only at run time. Figures are compared as text through figure(), so a
// failure shows both values as the reference prints them.
class DigitalExposureTest : public QObject {
    Q_OBJECT

private slots:
    // The expected factor is 1 / ((1 + increase)^2 - 1): for 5 % that is 1 / 0.1025 = 9.756. An
    // increase of 0 would divide by zero, and the last row pins the result to 0 instead.
    void swamp_data()
    {
        QTest::addColumn<double>("increase");
        QTest::addColumn<QString>("factor");
        QTest::newRow("case 1: 5 %") << 0.05 << "9.756";
        QTest::newRow("case 1: 10 %") << 0.10 << "4.762";
        QTest::newRow("case 1: 2 %") << 0.02 << "24.75";
        QTest::newRow("no increase meets no length") << 0.0 << "0";
    }
    void swamp()
    {
        QFETCH(double, increase);
        QFETCH(QString, factor);
        QCOMPARE(figure(swampFactor(increase), factor), factor);
    }

    // The shortest sub is the swamp factor times the read-noise variance over the rate: 9.756 *
    // 2.1316 = 20.80 e-^2, and over case 3's 2.031 e-/s that is 10.2 s. The other rows change one
    // thing at a time from case 3 or from each other: a colour sensor gets a third of the rate, 6
    // nm instead of 300 a fiftieth, and an obstruction of 0.33 leaves 1 - 0.33^2 = 0.891 of the
    // light.
    void skyAndShortestSub_data()
    {
        QTest::addColumn<double>("sky");
        QTest::addColumn<double>("aperture");
        QTest::addColumn<double>("focalLength");
        QTest::addColumn<double>("obstruction");
        QTest::addColumn<double>("pixel");
        QTest::addColumn<double>("qe");
        QTest::addColumn<double>("passband");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<int>("binning");
        QTest::addColumn<QString>("electrons");
        QTest::addColumn<QString>("shortest"); // with a read noise of 1.46 e- and 5 %

        QTest::newRow("case 2: f/1, 1 µm")
            << 21.7 << 100.0 << 100.0 << 0.0 << 1.0 << 1.0 << 300.0 << false << 1 << "2.094"
            << "9.93";
        QTest::newRow("case 3") << 21.0 << 100.0 << 500.0 << 0.0 << 3.76 << 0.9 << 300.0 << false
                                << 1 << "2.031"
                                << "10.2";
        QTest::newRow("case 4: colour")
            << 21.0 << 100.0 << 500.0 << 0.0 << 3.76 << 0.9 << 300.0 << true << 1 << "0.677"
            << "30.7";
        // The reference prints 0.64 s, its 20.80 e-^2 over its own 32.19 e-/s cut short: 0.646.
        QTest::newRow("case 5: a bright sky")
            << 18.0 << 100.0 << 500.0 << 0.0 << 3.76 << 0.9 << 300.0 << false << 1 << "32.19"
            << "0.646";
        QTest::newRow("case 6: 6 nm")
            << 21.0 << 100.0 << 500.0 << 0.0 << 3.76 << 0.9 << 6.0 << false << 1 << "0.0406"
            << "512";
        QTest::newRow("case 7: 8 inch f/10, no obstruction")
            << 20.5 << 203.2 << 2032.0 << 0.0 << 3.76 << 0.9 << 300.0 << false << 1 << "0.805"
            << "25.8";
        QTest::newRow("case 7: 8 inch f/10, 0.33 obstruction")
            << 20.5 << 203.2 << 2032.0 << 0.33 << 3.76 << 0.9 << 300.0 << false << 1 << "0.717"
            << "29.0";
        // Four pixels' sky and four pixels' read-noise variance: the same length.
        QTest::newRow("case 3 binned 2x2")
            << 21.0 << 100.0 << 500.0 << 0.0 << 3.76 << 0.9 << 300.0 << false << 2 << "8.125"
            << "10.2";
        QTest::newRow("no aperture")
            << 21.0 << 0.0 << 500.0 << 0.0 << 3.76 << 0.9 << 300.0 << false << 1 << "0"
            << "none";
        QTest::newRow("no focal length")
            << 21.0 << 100.0 << 0.0 << 0.0 << 3.76 << 0.9 << 300.0 << false << 1 << "0"
            << "none";
        QTest::newRow("no pixel") << 21.0 << 100.0 << 500.0 << 0.0 << 0.0 << 0.9 << 300.0 << false
                                  << 1 << "0"
                                  << "none";
    }
    void skyAndShortestSub()
    {
        QFETCH(double, sky);
        QFETCH(double, aperture);
        QFETCH(double, focalLength);
        QFETCH(double, obstruction);
        QFETCH(double, pixel);
        QFETCH(double, qe);
        QFETCH(double, passband);
        QFETCH(bool, colour);
        QFETCH(int, binning);
        QFETCH(QString, electrons);
        QFETCH(QString, shortest);
        const double rate
            = electronsPerSecond(sky, { aperture, focalLength, obstruction }, { passband, 1 },
                                 { pixel, pixel, qe, 50000, 0, colour }, binning);
        // Without an aperture, a focal length or a pixel size the rate is a plain 0, and it is
        // shortestSub that turns a rate of 0 into no figure.
        QCOMPARE(figure(rate, electrons), electrons);
        // Binning is the side of the square, so 2 joins four pixels. Their variances add, which
        // doubles the noise: (1.46 * 2)^2 = 8.526 e-^2 against four times the sky, and the length
        // stays 10.2 s.
        QCOMPARE(figure(shortestSub(readNoise * binning, rate, 0, 0.05), shortest), shortest);
    }

    // The dark rate in the last row is case 3's sky rate with more digits, so the sum in the
    // divisor doubles and 10.24 s becomes 5.12 s.
    void filterAndDark_data()
    {
        QTest::addColumn<double>("transmission");
        QTest::addColumn<double>("dark");
        QTest::addColumn<QString>("shortest");
        QTest::newRow("case 3") << 1.0 << 0.0 << "10.24";
        // Half the light, twice the length.
        QTest::newRow("a filter passing half") << 0.5 << 0.0 << "20.48";
        // The dark current's noise swamps the read noise as the sky's does.
        QTest::newRow("dark current as much as the sky") << 1.0 << 2.0311425722 << "5.12";
    }
    void filterAndDark()
    {
        QFETCH(double, transmission);
        QFETCH(double, dark);
        QFETCH(QString, shortest);
        const double sky = electronsPerSecond(21.0, refractor, { 300, transmission }, mono376, 1);
        QCOMPARE(figure(shortestSub(readNoise, sky, dark, 0.05), shortest), shortest);
    }

    // The added noise is sqrt(1 + variance / (sky * length)) - 1. At 10.23862 s the sky gives
    // 20.796 e-, so sqrt(1 + 2.1316 / 20.796) - 1 = 0.05, the inverse of what shortestSub solves.
    // The same 20.796 e- fill 0.0416 % of 50000. A length of 0 has no added noise to state, but
    // its fill is a true 0.
    void subLength_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("fill");
        QTest::newRow("the shortest adds the accepted 5 %") << 10.23862 << "0.0500"
                                                            << "0.0416";
        QTest::newRow("300 s adds little") << 300.0 << "0.00175"
                                           << "1.2187";
        QTest::newRow("no length") << 0.0 << "none"
                                   << "0.0000";
    }
    void subLength()
    {
        QFETCH(double, length);
        QFETCH(QString, added);
        QFETCH(QString, fill);
        // The expected figures rest on 2.0311 e-/s, so the default filter has to give the same
        // rate as { 300, 1 }. A change of those defaults breaks this test and the others that pass
        // {}.
        const double sky = electronsPerSecond(21.0, refractor, {}, mono376, 1);
        QCOMPARE(figure(addedNoise(readNoise, sky, 0, length), added), added);
        // In per cent of the well.
        const auto filled = wellFill(sky, 0, length, mono376.fullWell);
        // Only a fill that exists is scaled to per cent; an absent one stays absent and reads
        // "none".
        QCOMPARE(figure(filled ? std::optional(*filled * 100) : std::nullopt, fill), fill);
    }

    // The longest sub is the allowed part of the well over the summed rates: 0.8 * 50000 / 2.0311
    // = 19693 s, and half of that when the dark current equals the sky.
    void longest_data()
    {
        QTest::addColumn<double>("fullWell");
        QTest::addColumn<double>("dark");
        QTest::addColumn<QString>("longest");
        QTest::newRow("case 3's sky, 80 % of 50000 e-") << 50000.0 << 0.0 << "19693";
        QTest::newRow("with as much dark current") << 50000.0 << 2.0311425722 << "9847";
        QTest::newRow("no full well") << 0.0 << 0.0 << "none";
    }
    void longest()
    {
        QFETCH(double, fullWell);
        QFETCH(double, dark);
        QFETCH(QString, longest);
        const double sky = electronsPerSecond(21.0, refractor, {}, mono376, 1);
        QCOMPARE(figure(longestSub(sky, dark, fullWell, 0.8), longest), longest);
        // The length of 100 s plays no part in the outcome: whether a fill exists depends only on
        // the full well being above 0.
        QCOMPARE(wellFill(sky, dark, 100, fullWell).has_value(), fullWell > 0);
    }

    // Between two entries the noise is interpolated linearly: at gain 75 it is 3.06 - 0.18 * 25 /
    // 49 = 2.97. From 99 to 100 it falls from 2.88 to 1.46, by more than a third, which counts as
    // the switch, so 99.5 keeps the lower entry's 2.88. Outside the table the nearest end holds.
    void gainTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<double>("gain");
        QTest::addColumn<QString>("noise");
        const QString published = QStringLiteral("50:3.06 99:2.88 100:1.46");
        QTest::newRow("case 8: between two entries") << published << 75.0 << "2.97";
        QTest::newRow("case 8: on the switch") << published << 100.0 << "1.46";
        QTest::newRow("case 8: never across the switch") << published << 99.5 << "2.88";
        QTest::newRow("case 8: on an entry") << published << 99.0 << "2.88";
        QTest::newRow("below the first entry") << published << 0.0 << "3.06";
        QTest::newRow("above the last entry") << published << 300.0 << "1.46";
        const QString fourEntries = QStringLiteral("0:3.28 99:2.88 100:1.46 460:1.03");
        QTest::newRow("after the switch") << fourEntries << 136.0 << "1.417";
        // A drop of exactly a third is no switch.
        QTest::newRow("a third down") << QStringLiteral("0:3 100:2") << 50.0 << "2.50";
        QTest::newRow("more than a third down") << QStringLiteral("0:3 100:1.99") << 50.0 << "3.00";
        QTest::newRow("a rising noise") << QStringLiteral("0:1 100:3") << 25.0 << "1.50";
        QTest::newRow("one entry") << QStringLiteral("120:1.6") << 0.0 << "1.6";
        QTest::newRow("no table") << QString() << 100.0 << "none";
    }
    void gainTable()
    {
        QFETCH(QString, table);
        QFETCH(double, gain);
        QFETCH(QString, noise);
        // The fetched variable named table hides the helper function, so the call needs the
        // leading :: to reach it.
        QCOMPARE(figure(readNoiseAt(::table(table), gain), noise), noise);
    }

    // The time is snr^2 * (sky + object + dark + variance / length) / object^2. For the first row
    // the object gives 0.8086 e-/s, so 400 * (2.0311 + 0.8086 + 0.2082) / 0.6538 = 1865 s. Binning
    // 2x2 multiplies the bracket by 4 and the square below by 16, hence a quarter.
    void integration_data()
    {
        QTest::addColumn<double>("objectBrightness");
        QTest::addColumn<int>("binning");
        QTest::addColumn<double>("subLength"); // 0: the shortest
        QTest::addColumn<QString>("seconds");
        // Case 3's sky, an object of 22.0 mag/arcsec^2, a signal-to-noise ratio of 20.
        QTest::newRow("the shortest sub") << 22.0 << 1 << 0.0 << "1865";
        QTest::newRow("binned 2x2: a quarter") << 22.0 << 2 << 0.0 << "466";
        QTest::newRow("a longer sub") << 22.0 << 1 << 300.0 << "1742";
        QTest::newRow("no sub length") << 22.0 << 1 << -1.0 << "none";
    }
    void integration()
    {
        QFETCH(double, objectBrightness);
        QFETCH(int, binning);
        QFETCH(double, subLength);
        QFETCH(QString, seconds);
        const double sky = electronsPerSecond(21.0, refractor, {}, mono376, binning);
        const double object = electronsPerSecond(objectBrightness, refractor, {}, mono376, binning);
        const double variance = binning * binning * readNoise * readNoise;
        // 0 is the rows' mark for the shortest sub, while -1 goes on to totalTime as it is and
        // must give no figure. The sky is divided back to one pixel's rate because readNoise is
        // one pixel's too. value() would throw on an empty result, which needs a sky rate above 0.
        const double length = subLength != 0
            ? subLength
            : shortestSub(readNoise, sky / binning / binning, 0, 0.05).value();
        QCOMPARE(figure(totalTime(20, sky, object, 0, variance, length), seconds), seconds);
    }

    // The sky of 2, the variance of 2.1316 and the length of 10 s are fixed in the test, apart
    // from the optic, so a failure here points at totalTime itself. Dark current adds noise but no
    // signal: 0.5 more in the bracket costs 400 * 0.5 / 0.25 = 800 s.
    void integrationByHand_data()
    {
        QTest::addColumn<double>("snr");
        QTest::addColumn<double>("object");
        QTest::addColumn<double>("dark");
        QTest::addColumn<QString>("seconds");
        // 400 (2 + 0.5 + 2.1316 / 10) / 0.25
        QTest::newRow("sky 2, object 0.5") << 20.0 << 0.5 << 0.0 << "4341.06";
        QTest::newRow("dark current 0.5 too") << 20.0 << 0.5 << 0.5 << "5141.06";
        QTest::newRow("twice the ratio, four times the time") << 40.0 << 0.5 << 0.0 << "17364.22";
        QTest::newRow("no object signal") << 20.0 << 0.0 << 0.0 << "none";
        QTest::newRow("no ratio") << 0.0 << 0.5 << 0.0 << "none";
    }
    void integrationByHand()
    {
        QFETCH(double, snr);
        QFETCH(double, object);
        QFETCH(double, dark);
        QFETCH(QString, seconds);
        QCOMPARE(figure(totalTime(snr, 2, object, dark, 2.1316, 10), seconds), seconds);
    }

    // The limit is the tolerance over the speed at the middle of the disc, the radius times the
    // rotation in radians. Mars at 350.98 degrees a day turns 6.126 radians, which at 10.1" is
    // 61.87" a day, so 0.1925" takes 0.1925 / 61.87 * 86400 = 269 s.
    void rotation_data()
    {
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("tolerance");
        QTest::addColumn<QString>("seconds");
        // One 5.6 µm pixel at 6000 mm: 0.1925".
        const double pixel = 206.265 * 5.6 / 6000;
        QTest::newRow("case 9: Mars, 24 h 37 m") << 10.1 << degreesPerDay(24, 37) << pixel << "269";
        QTest::newRow("case 9: Jupiter, 9 h 50 m") << 22.0 << degreesPerDay(9, 50) << pixel << "49";
        QTest::newRow("Mars, IAU") << 10.1 << marsRotation << pixel << "269";
        QTest::newRow("Jupiter, IAU System III") << 22.0 << jupiterRotation << pixel << "50";
        QTest::newRow("Saturn, IAU System III") << 9.0 << saturnRotation << pixel << "131";
        QTest::newRow("Jupiter, the Dawes limit of 280 mm")
            << 22.0 << jupiterRotation << 116.0 / 280 << "107";
        QTest::newRow("no radius") << 0.0 << marsRotation << pixel << "none";
        // Dividing by 0.0 makes the tolerance infinite, as happens when a caller derives it from a
        // missing focal length; rotationLimit has to answer with no figure, not with an endless
        // time.
        QTest::newRow("no focal length") << 10.1 << marsRotation << 206.265 * 5.6 / 0.0 << "none";
        QTest::newRow("no aperture") << 10.1 << marsRotation << 116.0 / 0.0 << "none";
    }
    void rotation()
    {
        QFETCH(double, radius);
        QFETCH(double, rate);
        QFETCH(double, tolerance);
        QFETCH(QString, seconds);
        QCOMPARE(figure(rotationLimit(radius, rate, tolerance), seconds), seconds);
    }

    // Magnitudes run backwards, so moonlight lowers the figure: from 21.5 to 19.52 the sky is
    // 10^(0.4 * 1.98), about six times, as bright. With the Moon below the horizon the dark sky
    // comes back unchanged, even at phase angle 0, which is full Moon.
    void moon_data()
    {
        QTest::addColumn<double>("dark");
        QTest::addColumn<double>("phaseAngle");
        QTest::addColumn<double>("separation");
        QTest::addColumn<double>("moonAltitude");
        QTest::addColumn<double>("objectAltitude");
        QTest::addColumn<QString>("sky");
        QTest::newRow("case 10") << 21.5 << 60.0 << 45.0 << 40.0 << 50.0 << "19.52";
        QTest::newRow("full Moon high, 90 degrees away")
            << 21.7 << 0.0 << 90.0 << 60.0 << 30.0 << "18.29";
        QTest::newRow("a thin Moon low, 20 degrees away")
            << 21.7 << 120.0 << 20.0 << 10.0 << 70.0 << "21.05";
        QTest::newRow("an object below the horizon, at the horizon")
            << 20.0 << 0.0 << 90.0 << 60.0 << -5.0 << "17.42";
        QTest::newRow("the Moon is down") << 21.5 << 0.0 << 45.0 << -1.0 << 50.0 << "21.50";
    }
    void moon()
    {
        QFETCH(double, dark);
        QFETCH(double, phaseAngle);
        QFETCH(double, separation);
        QFETCH(double, moonAltitude);
        QFETCH(double, objectAltitude);
        QFETCH(QString, sky);
        QCOMPARE(
            figure(skyWithMoon(dark, phaseAngle, separation, moonAltitude, objectAltitude), sky),
            sky);
    }

    // The axes are in arcminutes and the result is per square arcsecond: 10 + 2.5 log10(pi/4 * 600
    // * 300) = 10 + 12.88 = 22.88. An axis of 0 has no area, and its logarithm would be minus
    // infinity, so no figure is expected.
    void meanSurface_data()
    {
        QTest::addColumn<double>("major");
        QTest::addColumn<double>("minor");
        QTest::addColumn<QString>("brightness");
        // 10 mag over pi/4 600" x 300".
        QTest::newRow("10' x 5'") << 10.0 << 5.0 << "22.88";
        QTest::newRow("1' round") << 1.0 << 1.0 << "18.63";
        QTest::newRow("no minor axis") << 10.0 << 0.0 << "none";
    }
    void meanSurface()
    {
        QFETCH(double, major);
        QFETCH(double, minor);
        QFETCH(QString, brightness);
        QCOMPARE(figure(meanSurfaceBrightness(10, major, minor), brightness), brightness);
    }

    void bortle()
    {
        QStringList classes;
        // Running from 0 to 10 goes one step past both ends of the scale: 0 has to give class 1's
        // value and 10 class 9's.
        for (int c = 0; c <= 10; ++c)
            classes << QString::number(bortleBrightness(c), 'f', 1);
        QCOMPARE(classes.join(QLatin1Char(' ')),
                 QStringLiteral("21.9 21.9 21.7 21.5 21.0 20.5 19.5 18.0 17.0 16.0 16.0"));
    }

    // Without an aperture or a focal length every figure is missing, none an infinity or NaN.
    void noOptic_data()
    {
        QTest::addColumn<double>("aperture");
        QTest::addColumn<double>("focalLength");
        QTest::newRow("no aperture") << 0.0 << 500.0;
        QTest::newRow("no focal length") << 100.0 << 0.0;
        QTest::newRow("neither") << 0.0 << 0.0;
        // A negative aperture would pass unnoticed wherever only its square counts, so this row
        // holds the rate to 0 here as well.
        QTest::newRow("a negative aperture") << -100.0 << 500.0;
    }
    void noOptic()
    {
        QFETCH(double, aperture);
        QFETCH(double, focalLength);
        const Optic optic { aperture, focalLength, 0 };
        // In each row one of the two lengths is missing or negative, so both rates are 0 and the
        // functions fed with them must cope with a zero divisor.
        const double sky = electronsPerSecond(21.0, optic, {}, mono376, 1);
        const double object = electronsPerSecond(22.0, optic, {}, mono376, 1);
        // An infinity or NaN would print as "inf" or "nan" and so show up in the list, which is
        // compared as a whole.
        const QStringList figures {
            figure(sky, "0"),
            figure(object, "0"),
            figure(shortestSub(readNoise, sky, 0, 0.05), "0"),
            figure(addedNoise(readNoise, sky, 0, 300), "0"),
            figure(longestSub(sky, 0, 50000, 0.8), "0"),
            figure(totalTime(20, sky, object, 0, readNoise * readNoise, 300), "0"),
            figure(rotationLimit(10.1, marsRotation, 206.265 * 3.76 / focalLength), "0"),
            figure(rotationLimit(10.1, marsRotation, 116 / aperture), "0"),
        };
        const QString none = QStringLiteral("none");
        // The two rotation limits each need only one length: the pixel's scale the focal length,
        // 1.551" at 500 mm giving 2167 s, and the Dawes limit the aperture, 1.16" at 100 mm giving
        // 1620 s. Each is therefore expected whenever its own length is there, though the other is
        // missing.
        QCOMPARE(figures,
                 QStringList({ "0", "0", none, none, none, none,
                               focalLength > 0 ? QStringLiteral("2167") : none,
                               aperture > 0 ? QStringLiteral("1620") : none }));
    }
};

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc include
// has to follow the class, as the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(DigitalExposureTest)
#include "tst_digitalexposure.moc"
