// The frame view's core: frames, the object's disc, mosaic panels, the sampling verdict with its
// binning advice, the planetary focal ratio and the diffraction limits, and what each missing
// input leaves out.
#include "calc/framing.h"

#include <QTest>

#include <cmath>

using namespace skyframe::framing;

// Feeds frame() and its helper functions rows of inputs with worked-out results, and checks both
// the figures and which of them are absent. The tests of frame() start from the complete inputs of
// canon350d and adjust them before the call; the _data slot of the same name supplies the rows.
// The outcome is carried by the report's optional fields, empty where a figure cannot be worked
// out, and by its list of gaps. Lengths in the image are in millimetres, pixel sizes in
// micrometres, object sizes in degrees and sampling scales in arc-seconds per pixel. The types
// registered here serve as table columns.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(skyframe::framing::Verdict)
Q_DECLARE_METATYPE(skyframe::framing::Gap)
Q_DECLARE_METATYPE(skyframe::framing::AngleUnit)

namespace {

// The Canon EOS 350D: 3456 x 2304 pixels of 6.4 micrometres.
Inputs canon350d(double focalLength, double objectDegrees)
{
    Inputs in;
    in.focalLength = focalLength;
    // Matches the aperture at 2032 mm, as 2032 / 203.2 = 10. It is a separate input, so it stays
    // 10 when a test uses another focal length.
    in.focalRatio = 10;
    in.aperture = 203.2;
    in.objectSize = objectDegrees;
    in.pixelsAcross = 3456;
    in.pixelsDown = 2304;
    in.pixelWidth = 6.4;
    in.pixelHeight = 6.4;
    return in;
}

bool near(double actual, double expected)
{
    // The tolerance is one part in a million above 1 and a flat 1e-6 below, which suits table
    // figures given to six decimals. A NaN makes the comparison false and so fails.
    return std::abs(actual - expected) <= 1e-6 * std::max(1.0, std::abs(expected));
}

// A macro rather than a function because a failing QVERIFY2 returns from the function it stands
// in, which must be the test itself. Both arguments appear twice in the expansion, so they must
// have no side effects.
#define QCOMPARE_NEAR(actual, expected)                                                            \
    QVERIFY2(                                                                                      \
        near(actual, expected),                                                                    \
        qPrintable(QStringLiteral("%1 != %2").arg(actual, 0, 'g', 12).arg(expected, 0, 'g', 12)))

} // namespace

class FramingTest : public QObject {
    Q_OBJECT

private slots:
    void discAndMosaic_data()
    {
        QTest::addColumn<double>("focalLength");
        QTest::addColumn<double>("objectDegrees");
        QTest::addColumn<double>("overlap");
        QTest::addColumn<double>("disc");
        QTest::addColumn<double>("fill");
        QTest::addColumn<int>("columns"); // 0: no mosaic, the disc fits
        QTest::addColumn<int>("rows");

        // The disc is 2 * 2032 * tan(31.08' / 2) = 18.37 mm. It fits the sensor's 22.12 mm width
        // but not its 14.75 mm height, so the fill is 18.37 / 14.75 = 1.25 and the mosaic has one
        // column and two rows.
        QTest::newRow("Moon 31.08' at 2032 mm, 15%")
            << 2032.0 << 31.08 / 60 << 0.15 << 18.371042 << 1.245866 << 1 << 2;
        QTest::newRow("Moon 31.08' at 2032 mm, 0%")
            << 2032.0 << 31.08 / 60 << 0.0 << 18.371042 << 1.245866 << 1 << 2;
        QTest::newRow("Moon 31.08' at 700 mm fits")
            << 700.0 << 31.08 / 60 << 0.15 << 6.328607 << 0.429186 << 0 << 0;
        QTest::newRow("galaxy 3.1 degrees at 700 mm, 15%")
            << 700.0 << 3.1 << 0.15 << 37.882887 << 2.569098 << 2 << 3;
        QTest::newRow("galaxy 3.1 degrees at 700 mm, 0%")
            << 700.0 << 3.1 << 0.0 << 37.882887 << 2.569098 << 2 << 3;
        // 5.2 degrees: 64.4 mm, 2.9 sensor widths; the overlap costs a column.
        QTest::newRow("galaxy 5.2 degrees at 700 mm, 0%")
            << 700.0 << 5.2 << 0.0 << 63.573628 << 4.311363 << 3 << 5;
        // Across, the first panel covers 22.12 mm and further ones add 22.12 * 0.85 = 18.80 mm, so
        // three reach 59.7 mm, short of 63.57, and a fourth is needed. Down, five panels reach
        // 14.75 + 4 * 12.53 = 64.9 mm, so the count stays as it is without overlap.
        QTest::newRow("galaxy 5.2 degrees at 700 mm, 15%")
            << 700.0 << 5.2 << 0.15 << 63.573628 << 4.311363 << 4 << 5;
        QTest::newRow("planet 45\" at 2032 mm")
            << 2032.0 << 45.0 / 3600 << 0.15 << 0.443314 << 0.030064 << 0 << 0;
    }
    void discAndMosaic()
    {
        QFETCH(double, focalLength);
        QFETCH(double, objectDegrees);
        QFETCH(double, overlap);
        Inputs in = canon350d(focalLength, objectDegrees);
        in.overlap = overlap;
        const Report r = frame(in);
        QVERIFY(r.gaps.empty());
        QCOMPARE_NEAR(r.sensor->width, 22.1184);
        QCOMPARE_NEAR(r.sensor->height, 14.7456);
        QFETCH(double, disc);
        QCOMPARE_NEAR(*r.disc, disc);
        // The factor 1000 turns millimetres into micrometres before the division by the pixel:
        // 18.371042 mm is about 2870 pixels.
        QCOMPARE_NEAR(r.discPixels->width, disc * 1000 / 6.4);
        QFETCH(double, fill);
        QCOMPARE_NEAR(*r.shortSideFill, fill);
        QFETCH(int, columns);
        QFETCH(int, rows);
        // A disc that fits must leave the mosaic out rather than report a 1 x 1 grid.
        QCOMPARE(r.mosaic.has_value(), columns > 0);
        if (r.mosaic) {
            QCOMPARE(r.mosaic->columns, columns);
            QCOMPARE(r.mosaic->rows, rows);
            // The grid covers the disc's bounding square and is no panel larger than it needs.
            QVERIFY(r.mosaic->extent.width >= disc && r.mosaic->extent.height >= disc);
            // Taking one panel away shortens the grid by one step, and what is left must fall
            // short of the disc. A single column cannot be reduced, so it is exempt; the rows need
            // no exception, as the mosaics in this table have at least two.
            QVERIFY(r.mosaic->extent.width - r.mosaic->step.width < disc || columns == 1);
            QVERIFY(r.mosaic->extent.height - r.mosaic->step.height < disc);
            QCOMPARE_NEAR(r.mosaic->step.width, 22.1184 * (1 - overlap));
        }
    }

    void panelCount_data()
    {
        QTest::addColumn<double>("disc");
        QTest::addColumn<double>("side");
        QTest::addColumn<double>("overlap");
        QTest::addColumn<int>("panels");
        // n panels cover side * (1 + (n - 1) * (1 - overlap)): at 15% two sides of 10 reach
        // exactly 18.5, and at 50% three reach 10 + 5 + 5 = 20. The exact fits matter because a
        // slight rounding error upwards would add a panel.
        QTest::newRow("fits exactly") << 10.0 << 10.0 << 0.15 << 1;
        QTest::newRow("a hair too large") << 10.001 << 10.0 << 0.15 << 2;
        QTest::newRow("two panels exactly, 15%") << 18.5 << 10.0 << 0.15 << 2;
        QTest::newRow("two panels exactly, 30%") << 17.0 << 10.0 << 0.3 << 2;
        QTest::newRow("twice the side, 0%") << 20.0 << 10.0 << 0.0 << 2;
        QTest::newRow("twice the side, 50%") << 20.0 << 10.0 << 0.5 << 3;
        // The count would be about 1e303, far more than an int can hold, so it has to be capped
        // before it is converted.
        QTest::newRow("beyond counting") << 1e300 << 1e-3 << 0.15 << maxPanels;
    }
    void panelCount()
    {
        QFETCH(double, disc);
        QFETCH(double, side);
        QFETCH(double, overlap);
        QTEST(panelsAlong(disc, side, overlap), "panels");
    }

    void sampling_data()
    {
        QTest::addColumn<double>("pixel");
        QTest::addColumn<double>("focalLength");
        QTest::addColumn<double>("seeing");
        QTest::addColumn<int>("binning");
        QTest::addColumn<double>("scale");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<std::optional<int>>("binningToUse");

        const std::optional<int> none;
        // The scale is 206.265 * 6.4 / 2032 = 0.65 arc-seconds per pixel, below the lower bound of
        // 2 / 3 = 0.67 for 2" seeing. Binning 2 x 2 would give 1.30, above the upper bound of 2 /
        // 2 = 1, so no binning is advised.
        QTest::newRow("6.4 um at 2032 mm: over-sampled, 2 x 2 overshoots")
            << 6.4 << 2032.0 << 2.0 << 1 << 0.649654 << Verdict::OverSampled << none;
        QTest::newRow("2.4 um at 2032 mm: over-sampled, bin 3 x 3")
            << 2.4 << 2032.0 << 2.0 << 1 << 0.243620 << Verdict::OverSampled
            << std::optional<int>(3);
        QTest::newRow("3.75 um at 2032 mm: over-sampled, bin 2 x 2")
            << 3.75 << 2032.0 << 2.0 << 1 << 0.380656 << Verdict::OverSampled
            << std::optional<int>(2);
        // The advice counts from the unbinned pixel, not from the current binning: 0.2436 * 3 =
        // 0.73 lies between 0.67 and 1, while the present 2 x 2 gives only 0.49.
        QTest::newRow("2.4 um binned 2 x 2: still over-sampled, bin 3 x 3")
            << 2.4 << 2032.0 << 2.0 << 2 << 0.487240 << Verdict::OverSampled
            << std::optional<int>(3);
        QTest::newRow("3.75 um binned 2 x 2: well sampled")
            << 3.75 << 2032.0 << 2.0 << 2 << 0.761313 << Verdict::WellSampled << none;
        QTest::newRow("6.4 um at 1500 mm: well sampled")
            << 6.4 << 1500.0 << 2.0 << 1 << 0.880064 << Verdict::WellSampled << none;
        QTest::newRow("6.4 um at 700 mm: under-sampled")
            << 6.4 << 700.0 << 2.0 << 1 << 1.885851 << Verdict::UnderSampled << none;
        // In 4" seeing the bounds move to 1.33 and 2. Binning 2 x 2 gives 1.299, just too fine,
        // and 3 x 3 gives 1.95.
        QTest::newRow("6.4 um at 2032 mm in 4\" seeing: bin 3 x 3")
            << 6.4 << 2032.0 << 4.0 << 1 << 0.649654 << Verdict::OverSampled
            << std::optional<int>(3);
        QTest::newRow("6.4 um at 700 mm in 4\" seeing: well sampled")
            << 6.4 << 700.0 << 4.0 << 1 << 1.885851 << Verdict::WellSampled << none;
    }
    void sampling()
    {
        QFETCH(double, pixel);
        QFETCH(double, focalLength);
        Inputs in = canon350d(focalLength, 1);
        in.pixelWidth = pixel;
        // The larger scale is judged: a narrower pixel across changes nothing.
        in.pixelHeight = pixel;
        in.pixelWidth = pixel * 0.9;
        QFETCH(double, seeing);
        in.seeing = seeing;
        QFETCH(int, binning);
        in.binning = binning;
        const Report r = frame(in);
        QVERIFY(r.sampling);
        QFETCH(double, scale);
        QCOMPARE_NEAR(r.sampling->scale.height, scale);
        QCOMPARE_NEAR(r.sampling->scale.width, scale * 0.9);
        QCOMPARE_NEAR(r.sampling->judged, scale);
        // The well-sampled range puts two to three pixels across the seeing, so its bounds depend
        // on the seeing and not on the camera.
        QCOMPARE_NEAR(r.sampling->lowest, seeing / 3);
        QCOMPARE_NEAR(r.sampling->highest, seeing / 2);
        QTEST(r.sampling->verdict, "verdict");
        QTEST(r.sampling->binningToUse, "binningToUse");
        // The advised scale must come and go with the advised binning. Dividing by the current
        // binning recovers the unbinned scale first: 0.487240 / 2 * 3 = 0.730860.
        QCOMPARE(r.sampling->scaleToUse.has_value(), r.sampling->binningToUse.has_value());
        if (r.sampling->scaleToUse)
            QCOMPARE_NEAR(*r.sampling->scaleToUse, scale / binning * *r.sampling->binningToUse);
    }

    void planetaryAndDiffraction_data()
    {
        QTest::addColumn<double>("pixel");
        QTest::addColumn<int>("binning");
        QTest::addColumn<double>("nyquist");
        QTest::addColumn<double>("barlow");
        QTest::addColumn<double>("airyPixels");
        QTest::addColumn<double>("dawesPixels");
        // At 2032 mm and f/10 with 203.2 mm of aperture: Airy disc 13.42 um, Dawes 0.5709".
        QTest::newRow("2.9 um: f/10.5, x1.05 Barlow")
            << 2.9 << 1 << 10.545455 << 1.054545 << 4.627586 << 1.939253;
        QTest::newRow("6.4 um: f/23.3, x2.33 Barlow")
            << 6.4 << 1 << 23.272727 << 2.327273 << 2.096875 << 0.878724;
        // A factor below 1 is still reported and not dropped; it says that f/10 already exceeds
        // the f/8.7 these pixels need.
        QTest::newRow("2.4 um: f/8.7, already beyond")
            << 2.4 << 1 << 8.727273 << 0.872727 << 5.591667 << 2.343264;
        // Binning makes the pixel 5.8 um, which doubles the focal ratio and the Barlow factor and
        // halves both limits counted in pixels.
        QTest::newRow("2.9 um binned 2 x 2: the binned pixel counts")
            << 2.9 << 2 << 21.090909 << 2.109091 << 2.313793 << 0.969626;
    }
    void planetaryAndDiffraction()
    {
        QFETCH(double, pixel);
        QFETCH(int, binning);
        Inputs in = canon350d(2032, 45.0 / 3600);
        in.pixelWidth = in.pixelHeight = pixel;
        in.binning = binning;
        const Report r = frame(in);
        QFETCH(double, nyquist);
        QCOMPARE_NEAR(r.planetary->nyquistRatio, nyquist);
        QFETCH(double, barlow);
        QCOMPARE_NEAR(*r.planetary->barlow, barlow);
        QCOMPARE_NEAR(*r.airy, 13.42);
        QFETCH(double, airyPixels);
        QCOMPARE_NEAR(*r.airyPixels, airyPixels);
        QCOMPARE_NEAR(*r.dawes, 0.570866);
        QFETCH(double, dawesPixels);
        QCOMPARE_NEAR(*r.dawesPixels, dawesPixels);
    }

    void everyPixelFigureFollowsTheBinning_data()
    {
        QTest::addColumn<int>("binning");
        QTest::newRow("1 x 1") << 1;
        QTest::newRow("2 x 2") << 2;
        QTest::newRow("3 x 3") << 3;
        QTest::newRow("4 x 4") << 4;
    }
    void everyPixelFigureFollowsTheBinning()
    {
        Inputs in = canon350d(2032, 31.08 / 60);
        // Taken before the binning is set, so it relies on Inputs being unbinned by default; the 1
        // x 1 row would fail otherwise.
        const Report native = frame(in);
        QFETCH(int, binning);
        in.binning = binning;
        const Report r = frame(in);
        // The disc, the diffraction limits and the scale in binned pixels; millimetres stay.
        QCOMPARE_NEAR(r.discPixels->width, native.discPixels->width / binning);
        QCOMPARE_NEAR(r.discPixels->height, native.discPixels->height / binning);
        QCOMPARE_NEAR(*r.airyPixels, *native.airyPixels / binning);
        QCOMPARE_NEAR(*r.dawesPixels, *native.dawesPixels / binning);
        // A binned pixel covers more sky and calls for a higher focal ratio, so these two grow
        // with the binning while the counts above shrink.
        QCOMPARE_NEAR(r.sampling->judged, native.sampling->judged * binning);
        QCOMPARE_NEAR(r.planetary->nyquistRatio, native.planetary->nyquistRatio * binning);
        QCOMPARE_NEAR(*r.disc, *native.disc);
        QCOMPARE(r.mosaic->columns, native.mosaic->columns);
        QCOMPARE(r.mosaic->rows, native.mosaic->rows);
    }

    void missingInput_data()
    {
        QTest::addColumn<int>("missing"); // the input left out, in the order of Inputs' fields
        QTest::addColumn<Gap>("gap");
        QTest::newRow("focal length") << 0 << Gap::FocalLength;
        QTest::newRow("f-ratio") << 1 << Gap::FocalRatio;
        QTest::newRow("aperture") << 2 << Gap::Aperture;
        QTest::newRow("object size") << 3 << Gap::ObjectSize;
        QTest::newRow("pixels across") << 4 << Gap::Camera;
        QTest::newRow("pixels down") << 5 << Gap::Camera;
        QTest::newRow("pixel width") << 6 << Gap::PixelSize;
        QTest::newRow("pixel height") << 7 << Gap::PixelSize;
        // Index 8 is past the last field: nothing is cleared, and the size is set to 180 degrees
        // instead, where the tangent of half the angle has no finite value.
        QTest::newRow("object of 180 degrees") << 8 << Gap::ObjectTooLarge;
    }
    void missingInput()
    {
        QFETCH(int, missing);
        Inputs in = canon350d(2032, 31.08 / 60);
        // The order must match the indices in missingInput_data, or a row would clear one field
        // and expect the gap of another.
        std::optional<double> *fields[]
            = { &in.focalLength,  &in.focalRatio, &in.aperture,   &in.objectSize,
                &in.pixelsAcross, &in.pixelsDown, &in.pixelWidth, &in.pixelHeight };
        if (missing < 8)
            fields[missing]->reset();
        else
            in.objectSize = 180;
        const Report r = frame(in);
        QFETCH(Gap, gap);
        // One unusable input must give exactly one gap, with no further entries for the figures
        // that fall away with it.
        QCOMPARE(r.gaps, std::vector<Gap> { gap });

        // What needs the missing input is left out, and only that.
        const bool focal = gap != Gap::FocalLength;
        const bool object = gap != Gap::ObjectSize && gap != Gap::ObjectTooLarge;
        const bool pixels = gap != Gap::PixelSize;
        const bool sensor = pixels && gap != Gap::Camera;
        QCOMPARE(r.filmField.has_value(), focal);
        QCOMPARE(r.sensor.has_value(), sensor);
        QCOMPARE(r.sensorField.has_value(), sensor && focal);
        QCOMPARE(r.disc.has_value(), focal && object);
        QCOMPARE(r.discPixels.has_value(), focal && object && pixels);
        // With the other inputs in place there is a mosaic only because the Moon's 18.37 mm
        // exceeds the sensor's 14.75 mm; an object that fits would break this check.
        QCOMPARE(r.mosaic.has_value(), focal && object && sensor);
        QCOMPARE(r.sampling.has_value(), focal && pixels);
        QCOMPARE(r.planetary.has_value(), pixels);
        // The && keeps an absent planetary part from being dereferenced. The focal ratio is not
        // rebuilt from 2032 / 203.2, so clearing it loses the Barlow factor and the Airy disc.
        QCOMPARE(r.planetary && r.planetary->barlow, pixels && gap != Gap::FocalRatio);
        QCOMPARE(r.airy.has_value(), gap != Gap::FocalRatio);
        QCOMPARE(r.airyPixels.has_value(), pixels && gap != Gap::FocalRatio);
        QCOMPARE(r.dawes.has_value(), gap != Gap::Aperture);
        // The Dawes limit is an angle, so counting it in pixels also takes the focal length; the
        // Airy disc is a length and needs only the pixel size.
        QCOMPARE(r.dawesPixels.has_value(), gap != Gap::Aperture && focal && pixels);
    }

    void resultsBeyondTheDoubleRangeAreLeftOut_data()
    {
        QTest::addColumn<double>("focalLength");
        QTest::addColumn<double>("pixel");
        QTest::newRow("focal length 1e308 mm") << 1e308 << 6.4;
        QTest::newRow("pixels of 1e300 um") << 2032.0 << 1e300;
        QTest::newRow("pixels of 1e-300 um") << 2032.0 << 1e-300;
    }
    void resultsBeyondTheDoubleRangeAreLeftOut()
    {
        QFETCH(double, focalLength);
        QFETCH(double, pixel);
        // At 179.9 degrees the tangent of half the angle is about 1146, which pushes the image at
        // 1e308 mm past the largest double, about 1.8e308.
        Inputs in = canon350d(focalLength, 179.9);
        in.pixelWidth = in.pixelHeight = pixel;
        const Report r = frame(in);
        // An absent value passes and so does a finite one; only infinity or NaN in a filled field
        // fails.
        const auto finite = [](std::optional<double> v) { return !v || std::isfinite(*v); };
        const auto finiteSize = [](std::optional<Size> s) {
            return !s || (std::isfinite(s->width) && std::isfinite(s->height));
        };
        QVERIFY(finite(r.disc) && finite(r.shortSideFill) && finite(r.airy) && finite(r.airyPixels)
                && finite(r.dawes) && finite(r.dawesPixels));
        QVERIFY(finiteSize(r.sensor) && finiteSize(r.discPixels) && finiteSize(r.filmField)
                && finiteSize(r.sensorField));
        QVERIFY(!r.sampling || std::isfinite(r.sampling->judged));
        QVERIFY(!r.mosaic || std::isfinite(r.mosaic->extent.width));
    }

    void imagesNearTheEndOfTheDoubleRange_data()
    {
        QTest::addColumn<double>("focalLength");
        QTest::addColumn<double>("objectDegrees");
        QTest::addColumn<double>("disc"); // 0: too large to work out
        QTest::addColumn<double>("discPixels"); // 0: too many to count
        // No intermediate step may overflow when the result fits: 2 * 1e308 alone is infinite, and
        // so is 9.04e305 * 1000, yet the disc is 9.04e305 mm and its pixel count 1.41e308.
        QTest::newRow("Moon at 1E308 mm: the disc and its pixels")
            << 1e308 << 31.08 / 60 << 9.040867e305 << 1.412635e308;
        QTest::newRow("Moon at 1.7E308 mm: the disc, pixels beyond counting")
            << 1.7e308 << 31.08 / 60 << 1.536947e306 << 0.0;
        QTest::newRow("170 degrees at 1E308 mm: beyond the range") << 1e308 << 170.0 << 0.0 << 0.0;
        // An image of 0.18 pixels is reported as it is, neither rounded to zero nor left out.
        QTest::newRow("Pluto 0.115\" at 2032 mm: under a pixel")
            << 2032.0 << 0.115 / 3600 << 0.001132913 << 0.1770176;
    }
    void imagesNearTheEndOfTheDoubleRange()
    {
        QFETCH(double, focalLength);
        QFETCH(double, objectDegrees);
        const Report r = frame(canon350d(focalLength, objectDegrees));
        QFETCH(double, disc);
        QCOMPARE(r.disc.has_value(), disc > 0);
        QCOMPARE(r.lacks(Gap::ImageTooLarge), disc == 0);
        // Comparing the quotient with 1 makes the tolerance relative; the flat 1e-6 of near()
        // would be almost 0.1% of the 0.0011 mm disc.
        if (r.disc)
            QCOMPARE_NEAR(*r.disc / disc, 1.0);
        QFETCH(double, discPixels);
        QCOMPARE(r.discPixels.has_value(), discPixels > 0);
        if (r.discPixels)
            QCOMPARE_NEAR(r.discPixels->width / discPixels, 1.0);
        // The missing disc is the only gap: the inputs are all there.
        QCOMPARE(r.gaps.size(), size_t(disc == 0));
    }

    void fieldOfViewAndUnit_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("focalLength");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<AngleUnit>("unit");
        QTest::newRow("film at 2032 mm: above 1 degree")
            << 36.0 << 2032.0 << 1.015056 << AngleUnit::Degrees;
        QTest::newRow("film at 4064 mm: arc-minutes")
            << 36.0 << 4064.0 << 0.507538 << AngleUnit::ArcMinutes;
        // 0.010313 degrees is below 1 / 60 = 0.016667, so the field is given in arc-seconds, about
        // 37 of them.
        QTest::newRow("film at 200000 mm: arc-seconds")
            << 36.0 << 200000.0 << 0.010313 << AngleUnit::ArcSeconds;
    }
    void fieldOfViewAndUnit()
    {
        QFETCH(double, width);
        QFETCH(double, focalLength);
        const Size field = fieldOfView({ width, width * 2 / 3 }, focalLength);
        QFETCH(double, degrees);
        QCOMPARE_NEAR(field.width, degrees);
        QTEST(fieldUnit(field.width), "unit");
        // The boundaries belong to the smaller unit, as in the settings window.
        QCOMPARE(fieldUnit(1), AngleUnit::ArcMinutes);
        QCOMPARE(fieldUnit(1.0 / 60), AngleUnit::ArcSeconds);
        QCOMPARE(inUnit(0.5, AngleUnit::ArcMinutes), 30.0);
    }

    void scaleBarIsRound_data()
    {
        QTest::addColumn<double>("focalLength");
        QTest::addColumn<double>("longest");
        QTest::addColumn<double>("value");
        QTest::addColumn<AngleUnit>("unit");
        // At 2032 mm an angle of 10' is 5.91 mm long and fits into 10 mm, while 20' would take
        // 11.8 mm.
        QTest::newRow("2032 mm, 10 mm: 10'") << 2032.0 << 10.0 << 10.0 << AngleUnit::ArcMinutes;
        QTest::newRow("700 mm, 20 mm: 1 degree") << 700.0 << 20.0 << 1.0 << AngleUnit::Degrees;
        QTest::newRow("200 mm, 36 mm: 10 degrees") << 200.0 << 36.0 << 10.0 << AngleUnit::Degrees;
        QTest::newRow("2032 mm, 0.3 mm: 20\"") << 2032.0 << 0.3 << 20.0 << AngleUnit::ArcSeconds;
        QTest::newRow("2032 mm, 1.5 mm: 2'") << 2032.0 << 1.5 << 2.0 << AngleUnit::ArcMinutes;
    }
    void scaleBarIsRound()
    {
        QFETCH(double, focalLength);
        QFETCH(double, longest);
        const auto bar = scaleBar(focalLength, longest);
        QVERIFY(bar);
        QTEST(bar->value, "value");
        QTEST(bar->unit, "unit");
        QVERIFY(bar->length <= longest && bar->length > longest / 5);
        // inUnit(1, unit) is the number of units in a degree, 60 for arc-minutes, so the division
        // turns the bar's value back into the degrees that imageSize takes.
        QCOMPARE_NEAR(bar->length, imageSize(bar->value / inUnit(1, bar->unit), focalLength));
        // At a focal length of zero an angle has no extent in the image, so no bar may be
        // returned.
        QVERIFY(!scaleBar(0, longest));
        // At the end of the double range the angles are tiny but the bar is still round and fits.
        const auto far = scaleBar(1.797e308, longest);
        QVERIFY(far);
        QVERIFY(far->length <= longest && far->length > longest / 5);
        QCOMPARE(far->unit, AngleUnit::ArcSeconds);
    }
};

QTEST_GUILESS_MAIN(FramingTest)
#include "tst_framing.moc"
