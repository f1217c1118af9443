// Targets tonight: the nights against the visibility code's own, the frames against the frame
// view's core, the filters and the ranking on a small catalogue, and the rows kept for a night.
#include "calc/framing.h"
#include "sky/targets.h"
#include "sky/timeplace.h"
#include "sky/visibility.h"

#include "../fixture/skylines.h"

#include <QTest>

#include <algorithm>

using namespace skyframe;
using namespace skyframe::sky;
using skyframe::fixture::skyLines;

namespace {

// Latitude and longitude in degrees, east positive, then the elevation in metres.
const Place berlin { 52.52, 13.40, 34 };

// Objects whose nights and frames the rows below set by hand: the names, the types, the
// magnitudes and axes only count.
const char *const rankLines = "A\tG\t0\t0\t10\t5\t0\t8\tV\t\tAlpha\n"
                              "B\tG\t0\t0\t2\t1\t0\t12\tV\t\t\n"
                              "C\tPN\t0\t0\t1\t\t\t\tV\t\tGamma\n"
                              "D\tOCl\t0\t0\t30\t\t\t4\tV\t\tDelta\n"
                              "E\tHII\t0\t0\t60\t\t\t\tV\t\tEpsilon\n"
                              "F\tGCl\t0\t0\t\t\t\t6\tV\t\tZeta\n";

// What the ranking reads of one object, in place of a computed night and frame. An empty fill or
// moon stands for a value that could not be had, which is not the same as zero.
struct Hand {
    double hours;
    std::optional<double> fill;
    int panels;
    std::optional<double> moon;
};
// Row i belongs to object i of rankLines, A to F. ranking() checks only that the counts agree, so
// a row moved here without its line there gives an object another's values.
const Hand hands[] = {
    { 5, 0.5, 1, 90 },  { 5, 0.65, 1, 20 }, { 3, 0.3, 1, 60 },
    { 6, 1.5, 2, 100 }, { 1, 0.7, 1, 10 },  { 8, std::nullopt, 1, std::nullopt },
};

// Turns row numbers back into names, so one string shows both which objects were kept and in which
// order.
QString names(const Catalogue &c, const std::vector<std::size_t> &rows)
{
    QStringList list;
    for (std::size_t i : rows)
        list << QString::fromStdString(c.objects()[i].name);
    return list.join(QLatin1Char(' '));
}

// Six fixed decimals let two doubles be compared as strings, zero included. For a Julian Day the
// last decimal is about 0.09 s.
QString text(double value)
{
    return QString::number(value, 'f', 6);
}

// Each limit is emptied by hand because a default TargetFilter already filters, as the defaults
// row of ranking_data() shows. The values go by position, so they follow the order of the struct's
// fields.
const TargetFilter noFilter { {},           std::nullopt, std::nullopt, std::nullopt,
                              std::nullopt, std::nullopt, std::nullopt };

} // namespace

// Lets the type travel through a QVariant as a test column. The macro has to stand outside any
// namespace and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(skyframe::sky::TargetFilter)
Q_DECLARE_METATYPE(skyframe::sky::TargetOrder)

class TargetsTest : public QObject {
    Q_OBJECT

private slots:
    // One source of truth: each object's hours and transit are the visibility code's.
    void nightsAreTheVisibilityCodes_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("hour");
        QTest::newRow("October, before dusk") << 10 << 12;
        QTest::newRow("January, in the dark") << 1 << 22;
        QTest::newRow("June, short nights") << 6 << 12;
    }
    // Computes every object twice, once in the batch and once alone, and pairs the results by
    // index. This holds only while tonight() keeps the catalogue's order.
    void nightsAreTheVisibilityCodes()
    {
        QFETCH(int, month);
        QFETCH(int, hour);
        const Catalogue c(skyLines);
        const double jd = julianDay({ 2026, month, 15, hour, 0, 0 });
        const Tonight t = tonight(c, jd, berlin, wellPlaced);
        // Checked before the loop, which indexes nights by the catalogue's count.
        QCOMPARE(t.nights.size(), c.objects().size());
        for (std::size_t i = 0; i < c.objects().size(); ++i) {
            const DeepSkyObject &o = c.objects()[i];
            // The position is read without a check, so every object of the fixture needs a right
            // ascension and a declination.
            const Visibility v = visibility({ *o.rightAscension, *o.declination }, jd, berlin);
            QCOMPARE(text(t.nights[i].darkHours), text(v.darkHoursWellPlaced));
            QCOMPARE(text(t.nights[i].passage.transit), text(v.passage.transit));
            QCOMPARE(t.nights[i].passage.kind, v.passage.kind);
        }
        // The fixture's last object must never be well placed from Berlin, in any of the rows. An
        // object added after it would take over this check.
        QCOMPARE(text(t.nights.back().darkHours), text(0));
    }

    // A lower altitude gives every object at least the hours of a higher one.
    void lowerAltitudeMoreHours()
    {
        const Catalogue c(skyLines);
        const double jd = julianDay({ 2026, 10, 15, 12, 0, 0 });
        const Tonight high = tonight(c, jd, berlin, 40);
        const Tonight low = tonight(c, jd, berlin, 10);
        double gained = 0;
        for (std::size_t i = 0; i < c.objects().size(); ++i) {
            QVERIFY(low.nights[i].darkHours >= high.nights[i].darkHours);
            gained += low.nights[i].darkHours - high.nights[i].darkHours;
        }
        // The loop also passes when both altitudes give equal hours. More than an hour gained over
        // the whole catalogue shows that the altitude really counts.
        QVERIFY(gained > 1);
    }

    // The ellipse the list's objects are framed as is the frame view's: one rule, at the size
    // framed.
    void framedShapes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("shape");
        QTest::newRow("M31 at its own size") << "NGC 224" << 177.83 << "ellipse 0.3917 35";
        QTest::newRow("M31 as an 80' core") << "NGC 224" << 80.0 << "ellipse 0.3917 35";
        // 30' is 0.17 of the major axis of 177.83', too far from it to borrow the catalogue's
        // ratio and angle. The 80' above is 0.45 of it and still does.
        QTest::newRow("M31 as a 30' core: sizes apart") << "NGC 224" << 30.0 << "apart";
        QTest::newRow("NGC 7000: long, no angle") << "NGC 7000" << 120.0 << "no angle";
        // The ratio alone decides here: 0.6667 is round enough to be framed at angle 0 without a
        // position angle, while the 30' by 120' of NGC 7000, 0.25, is not.
        QTest::newRow("M42: no angle, not long") << "NGC 1976" << 90.0 << "ellipse 0.6667 0";
        QTest::newRow("a cluster: no minor axis") << "NGC 869" << 14.4 << "none";
    }
    void framedShapes()
    {
        QFETCH(QString, name);
        QFETCH(double, size);
        QFETCH(QString, shape);
        const Catalogue c(skyLines);
        const auto o
            = std::find_if(c.objects().begin(), c.objects().end(),
                           [&](const DeepSkyObject &x) { return x.name == name.toStdString(); });
        QVERIFY(o != c.objects().end());
        // The column is in arc-minutes and framedShape() takes degrees: 80' goes in as 1.333.
        const FramedShape f = framedShape(*o, size / 60);
        const QString got = f.kind == FramedShape::Kind::Ellipse
            ? QStringLiteral("ellipse %1 %2")
                  .arg(QString::number(f.axisRatio, 'f', 4), QString::number(f.positionAngle))
            : f.kind == FramedShape::Kind::SizesApart ? QStringLiteral("apart")
            : f.kind == FramedShape::Kind::NoAngle    ? QStringLiteral("no angle")
                                                      : QStringLiteral("none");
        QCOMPARE(got, shape);
        // The list's own shape: a circle but for an ellipse at the catalogue's size.
        const auto own = shapeOf(*o);
        // Asks again at the catalogue's major axis, not at the row's size. So M31 in its 30' row
        // still expects an ellipse here, although the framed shape was "apart".
        const bool ellipse = framedShape(*o, *o->major / 60).kind == FramedShape::Kind::Ellipse;
        QCOMPARE(own->minor < own->major, ellipse);
    }

    // The fill and the panels are the frame view's core's for the same object and setup.
    void framesAreTheFrameViewsCore_data()
    {
        QTest::addColumn<double>("focalLength");
        QTest::newRow("a short refractor: M31 on two panels") << 400.0;
        QTest::newRow("a long focal length: mosaics") << 2000.0;
    }
    // Rebuilds each object's frame from the core's own calls and compares it with targetFrames().
    // Elongated and round shapes take different paths in the core, hence the two branches.
    void framesAreTheFrameViewsCore()
    {
        QFETCH(double, focalLength);
        const Catalogue c(skyLines);
        // The sensor in millimetres and the overlap of neighbouring panels as a fraction. The
        // overlap has to equal the one handed to bestAngle() below.
        const TargetSetup setup { focalLength, { 22.56, 15.04 }, 0.15 };
        const auto frames = targetFrames(c, setup);
        for (std::size_t i = 0; i < c.objects().size(); ++i) {
            const DeepSkyObject &o = c.objects()[i];
            const auto shape = shapeOf(o);
            framing::Inputs in;
            in.focalLength = focalLength;
            in.objectSize = *o.major / 60;
            // The same sensor told in pixels: 6000 x 3.76 µm is 22.56 mm and 4000 x 3.76 µm is
            // 15.04 mm. Change one and the setup above must follow.
            in.pixelsAcross = 6000;
            in.pixelsDown = 4000;
            in.pixelWidth = in.pixelHeight = 3.76;
            const framing::Report r = framing::frame(in);
            QCOMPARE(text(*frames[i].fill), text(*r.shortSideFill));
            // shapeOf() gives equal axes when no angle can be used, so unequal ones mean the
            // camera's angle matters and the panels are those at the best angle.
            if (shape->minor < shape->major) {
                const auto best = framing::bestAngle(*shape, focalLength, *r.sensor, 0.15);
                QCOMPARE(frames[i].angle, std::optional<int>(best.angle));
                QCOMPARE(frames[i].panels(), best.cover.columns * best.cover.rows);
            } else {
                QCOMPARE(frames[i].angle, std::optional<int>());
                // Without a mosaic in the report the object fits one frame, which counts as one
                // panel.
                QCOMPARE(frames[i].panels(), r.mosaic ? r.mosaic->columns * r.mosaic->rows : 1);
            }
        }
        // NGC 7000's 120' x 30' has no position angle: any angle.
        QCOMPARE(frames[5].angle, std::optional<int>());
        // At least one object must have an angle, or the loop could pass without ever comparing
        // one. Both indexes rely on the fixture's order.
        QVERIFY(frames[0].angle.has_value());
    }

    void ranking_data()
    {
        QTest::addColumn<TargetFilter>("filter");
        QTest::addColumn<TargetOrder>("order");
        QTest::addColumn<QString>("expected");

        const TargetOrder ranked;
        TargetFilter f = noFilter;
        // F has 8 hours and D 6. B and A tie at 5, and B's fill of 0.65 is 0.05 from 0.6 where A's
        // 0.5 is 0.10 away, so B leads.
        QTest::newRow("no filter: the hours, most first, then the fill nearest 60 %")
            << f << ranked << "F D B A C E";
        // F falls out for want of a fill, D for its fill of 1.5 and two panels, E for its single
        // hour.
        QTest::newRow("the defaults: 20-90 %, one panel, two hours")
            << TargetFilter {} << ranked << "B A C";
        f = noFilter;
        f.types = { "G" };
        QTest::newRow("galaxies only") << f << ranked << "B A";
        f.types = { "PN", "OCl" };
        QTest::newRow("two types") << f << ranked << "D C";
        f = noFilter;
        f.minHours = 4;
        QTest::newRow("four hours at least") << f << ranked << "F D B A";
        f = noFilter;
        f.panels = 1;
        // F's row in hands says one panel, yet F goes: without a fill the panel count means
        // nothing. D goes for its two panels.
        QTest::newRow("one panel: an object without a size has none") << f << ranked << "B A C E";
        f = noFilter;
        f.fillLow = 0.4;
        f.fillHigh = 0.68;
        // E at 0.7 lies just above the range and C at 0.3 below it. F has no fill and cannot be in
        // any range.
        QTest::newRow("a fill range") << f << ranked << "B A";
        f = noFilter;
        f.moonDistance = 50;
        // B at 20 and E at 10 degrees are too near. F's distance is unknown, which a set limit
        // treats as not met.
        QTest::newRow("50 degrees from the Moon at least") << f << ranked << "D A C";
        f = noFilter;
        // A: 8 over 10' x 5' is 20.88 a square arc-second, D: 4 over 30' is 20.01; B: 12 over
        // 2' x 1' is 21.38.
        f.skyBrightness = 21;
        // The magnitude is spread over the ellipse in square arc-seconds: for A, 8 + 2.5
        // log10(pi/4 x 600 x 300) = 20.88. C and E have no magnitude and F no size.
        QTest::newRow("a sky of 21: the faint and the unknown out") << f << ranked << "D A";
        f = noFilter;
        QTest::newRow("by designation, down")
            << f << TargetOrder { TargetColumn::Designation, true } << "F E D C B A";
        QTest::newRow("by common name: the one without last")
            << f << TargetOrder { TargetColumn::CommonName, false } << "A D E C F B";
        QTest::newRow("by magnitude: the ones without last")
            << f << TargetOrder { TargetColumn::Magnitude, false } << "D F A B C E";
        // F stays last although the order is reversed: a missing value is not ranked as the
        // smallest.
        QTest::newRow("by fill, down: the one without last")
            << f << TargetOrder { TargetColumn::Fill, true } << "D E B A C F";
        QTest::newRow("by the Moon's distance")
            << f << TargetOrder { TargetColumn::MoonSeparation, false } << "E B C A D F";
        // A and B tie at 5 hours and come as in the catalogue. The default ranking's nearness to
        // 60 % would put B first.
        QTest::newRow("by hours, up; ties in the catalogue's order")
            << f << TargetOrder { TargetColumn::Hours, false } << "E C A B D F";
    }
    // Feeds rankTargets() made-up nights and frames, so the expected order depends on neither the
    // sky nor the optics.
    void ranking()
    {
        QFETCH(TargetFilter, filter);
        QFETCH(TargetOrder, order);
        const Catalogue c(rankLines);
        QCOMPARE(c.objects().size(), std::size(hands));
        Tonight t;
        std::vector<TargetFrame> frames;
        for (const Hand &h : hands) {
            TargetNight n;
            n.darkHours = h.hours;
            n.moonSeparation = h.moon;
            t.nights.push_back(n);
            TargetFrame f;
            f.fill = h.fill;
            f.columns = h.panels;
            frames.push_back(f);
        }
        // QTEST fetches the "expected" column itself, so it has no QFETCH above.
        QTEST(names(c, rankTargets(c, t, frames, filter, order)), "expected");
    }

    // A later time of the same night finds the rows made; another night or place does not.
    void rowsKeptForANight()
    {
        const Catalogue c(skyLines);
        TargetCache cache;
        const double noon = julianDay({ 2026, 10, 15, 12, 0, 0 });
        const Tonight &first = cache.night(c, noon, berlin, wellPlaced);
        // Copied out at once: first refers into the cache, and a later night() may remake what it
        // refers to.
        const double firstJd = first.jd;
        // 0.125 day is three hours, so 15:00 UTC, still before the same night. The holds() checks
        // come before the last line, which moves the cache to another night.
        QVERIFY(cache.holds(noon + 0.125, berlin, wellPlaced));
        QVERIFY(!cache.holds(noon + 1, berlin, wellPlaced));
        QVERIFY(!cache.holds(noon, { 48.1, 11.6, 500 }, wellPlaced));
        QVERIFY(!cache.holds(noon, berlin, 20));
        // The time given back is the first one, not the one asked for, which shows that the rows
        // were kept and not made again.
        QCOMPARE(text(cache.night(c, noon + 0.125, berlin, wellPlaced).jd), text(firstJd));
        QCOMPARE(text(cache.night(c, noon + 1, berlin, wellPlaced).jd), text(noon + 1));
    }
};

QTEST_GUILESS_MAIN(TargetsTest)
#include "tst_targets.moc"
