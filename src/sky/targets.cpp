// Targets tonight: the objects' nights and frames, the filters and the ranking.
#include "sky/targets.h"

#include "calc/framing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skyframe::sky {

namespace {

// The moment the Moon is taken at: the middle of the darkness, else the time itself.
double middleOf(const Darkness &d, double jd)
{
    // The bounds are read only for Kind::Night; any other kind falls back to jd, so there is a
    // moment for the Moon either way.
    return d.kind == Darkness::Kind::Night ? (d.begins + d.ends) / 2 : jd;
}

// The value a numeric column sorts by, or nothing when the row lacks it, which rankTargets then
// puts last. Text columns are diverted to text() before they get here.
std::optional<double> number(const TargetColumn column, const DeepSkyObject &o,
                             const TargetNight &n, const TargetFrame &f, double illuminated)
{
    switch (column) {
    case TargetColumn::Size:
        return o.major;
    case TargetColumn::Fill:
        return f.fill;
    case TargetColumn::Panels:
        // An unframed object still has the default one column by one row, so fill is what tells
        // "no frame" from "one panel".
        return f.fill ? std::optional<double>(f.panels()) : std::nullopt;
    case TargetColumn::Angle:
        return f.angle ? std::optional<double>(*f.angle) : std::nullopt;
    case TargetColumn::Hours:
        return n.darkHours;
    case TargetColumn::Transit:
        return n.passage.transit;
    case TargetColumn::TransitAltitude:
        return n.passage.transitAltitude;
    case TargetColumn::MoonSeparation:
        return n.moonSeparation;
    case TargetColumn::MoonIlluminated:
        return illuminated;
    case TargetColumn::Magnitude:
        return o.magnitude;
    case TargetColumn::SurfaceBrightness:
        return surfaceBrightness(o);
    default:
        return std::nullopt;
    }
}

// Returns a reference into the catalogue's object, so the sort compares without copying strings.
// Designation takes the default branch.
const std::string &text(const TargetColumn column, const DeepSkyObject &o)
{
    switch (column) {
    case TargetColumn::CommonName:
        return o.commonNames;
    case TargetColumn::Type:
        return o.type;
    default:
        return o.name;
    }
}

bool passes(const TargetFilter &filter, const DeepSkyObject &o, const TargetNight &n,
            const TargetFrame &f)
{
    if (!filter.types.empty()
        && std::find(filter.types.begin(), filter.types.end(), o.type) == filter.types.end())
        return false;
    // This has to come before the lines below, which dereference fill. It also means that an
    // object without a fill fails as soon as one of these three filters is set.
    if ((filter.fillLow || filter.fillHigh || filter.panels) && !f.fill)
        return false;
    if ((filter.fillLow && *f.fill < *filter.fillLow)
        || (filter.fillHigh && *f.fill > *filter.fillHigh))
        return false;
    if (filter.panels && f.panels() > *filter.panels)
        return false;
    if (filter.minHours && n.darkHours < *filter.minHours)
        return false;
    // Larger magnitudes are fainter: with a limit of 21, an object at 22.5 is left out, and so is
    // one whose brightness is unknown.
    if (filter.skyBrightness) {
        const auto brightness = surfaceBrightness(o);
        if (!brightness || *brightness > *filter.skyBrightness)
            return false;
    }
    // Once a distance is asked for, an unknown separation fails too.
    return !filter.moonDistance || (n.moonSeparation && *n.moonSeparation >= *filter.moonDistance);
}

} // namespace

Tonight tonight(const Catalogue &catalogue, double jd, const Place &place, double altitude)
{
    Tonight t;
    t.jd = jd;
    t.place = place;
    t.altitude = altitude;
    t.darkness = darkness(jd, place);
    const double middle = middleOf(t.darkness, jd);
    const Figures moon = figures(Body::Moon, middle, place);
    t.moonIlluminated = moon.illuminated;
    // The sky's turning and the darkness' steps are the same for every object.
    const SiderealClock clock(jd);
    const DarkHours dark(t.darkness, jd, place);
    t.nights.reserve(catalogue.objects().size());
    for (const DeepSkyObject &o : catalogue.objects()) {
        TargetNight n;
        if (o.rightAscension && o.declination) {
            const Equatorial j2000 { *o.rightAscension, *o.declination };
            n.passage = passageOf(j2000, jd, place, clock);
            n.darkHours = dark.above(j2000, altitude);
            // The object is precessed to the moment the Moon was computed for, so the two
            // positions are compared at the same time.
            n.moonSeparation = separation(precessed(j2000, middle), moon.position);
        } else {
            // Without coordinates the row keeps zero hours and no separation. It is still pushed,
            // because rankTargets matches nights to objects by index.
            n.passage.kind = Passage::Kind::NeverRises;
        }
        t.nights.push_back(n);
    }
    return t;
}

std::optional<framing::Ellipse> shapeOf(const DeepSkyObject &o)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative axes.
    if (!o.major || !(*o.major > 0))
        return std::nullopt;
    // Arc-minutes to degrees: 90 becomes 1.5.
    const double major = *o.major / 60;
    const FramedShape shape = framedShape(o, major);
    if (shape.kind != FramedShape::Kind::Ellipse)
        return framing::Ellipse { major, major, 0 };
    return framing::Ellipse { major, major * shape.axisRatio, shape.positionAngle };
}

std::optional<double> surfaceBrightness(const DeepSkyObject &o)
{
    const auto shape = shapeOf(o);
    if (!o.magnitude || !shape)
        return std::nullopt;
    // An ellipse's area from its full axes, each turned from degrees into arc-seconds. A circle 10
    // arc-minutes wide is 600 arc-seconds across, about 282,743 square arc-seconds, which adds
    // 13.6: magnitude 8 gives about 21.6.
    const double area = std::numbers::pi / 4 * shape->major * shape->minor * 3600 * 3600;
    return *o.magnitude + 2.5 * std::log10(area);
}

std::vector<TargetFrame> targetFrames(const Catalogue &catalogue, const TargetSetup &setup)
{
    std::vector<TargetFrame> frames;
    frames.reserve(catalogue.objects().size());
    const double shortSide = std::min(setup.sensor.width, setup.sensor.height);
    for (const DeepSkyObject &o : catalogue.objects()) {
        TargetFrame f;
        // A setup without a focal length or a sensor side leaves every row at its defaults, and
        // the division by shortSide is never reached with zero.
        if (const auto shape = shapeOf(o); shape && setup.focalLength > 0 && shortSide > 0) {
            // An image 12 mm long on a 36 by 24 mm sensor gives 0.5, whichever side is the width.
            f.fill = framing::imageSize(shape->major, setup.focalLength) / shortSide;
            // A circle covers the same at every angle.
            if (shape->minor < shape->major) {
                const framing::BestAngle best
                    = framing::bestAngle(*shape, setup.focalLength, setup.sensor, setup.overlap);
                f.angle = best.angle;
                f.columns = best.cover.columns;
                f.rows = best.cover.rows;
            } else {
                // Any angle would do, so 0 is passed and f.angle stays empty.
                const framing::Cover c
                    = framing::coverAt(*shape, setup.focalLength, setup.sensor, setup.overlap, 0);
                f.columns = c.columns;
                f.rows = c.rows;
            }
        }
        frames.push_back(f);
    }
    return frames;
}

std::vector<std::size_t> rankTargets(const Catalogue &catalogue, const Tonight &night,
                                     const std::vector<TargetFrame> &frames,
                                     const TargetFilter &filter, const TargetOrder &order)
{
    const auto &objects = catalogue.objects();
    std::vector<std::size_t> chosen;
    // Stops at the shortest of the three lists, so an object without a night or a frame row is not
    // ranked.
    for (std::size_t i = 0; i < objects.size() && i < night.nights.size() && i < frames.size();
         ++i) {
        if (passes(filter, objects[i], night.nights[i], frames[i]))
            chosen.push_back(i);
    }
    if (!order.column) {
        const auto fromBest = [&](std::size_t i) {
            // A fill of 0.5 is 0.1 away and comes before 0.9, which is 0.3 away. Without a fill
            // the distance is infinite, so the object comes last among equal hours.
            return frames[i].fill ? std::abs(*frames[i].fill - bestFill) : HUGE_VAL;
        };
        std::stable_sort(chosen.begin(), chosen.end(), [&](std::size_t a, std::size_t b) {
            // Hours are compared exactly; the fill decides only between identical values, and the
            // stable sort keeps catalogue order after that.
            if (night.nights[a].darkHours != night.nights[b].darkHours)
                return night.nights[a].darkHours > night.nights[b].darkHours;
            return fromBest(a) < fromBest(b);
        });
        return chosen;
    }
    const TargetColumn column = *order.column;
    const bool isText = column == TargetColumn::Designation || column == TargetColumn::CommonName
        || column == TargetColumn::Type;
    // What a row lacks sorts last either way.
    std::stable_sort(chosen.begin(), chosen.end(), [&](std::size_t a, std::size_t b) {
        if (isText) {
            const std::string &x = text(column, objects[a]);
            const std::string &y = text(column, objects[b]);
            // Decided before the direction is looked at, so empty text stays last in descending
            // order too.
            if (x.empty() != y.empty())
                return y.empty();
            // Descending swaps the operands instead of negating the result: equal rows must
            // compare false both ways for the sort to be valid.
            return order.descending ? y < x : x < y;
        }
        const auto x
            = number(column, objects[a], night.nights[a], frames[a], night.moonIlluminated);
        const auto y
            = number(column, objects[b], night.nights[b], frames[b], night.moonIlluminated);
        if (x.has_value() != y.has_value())
            return x.has_value();
        if (!x)
            return false;
        return order.descending ? *y < *x : *x < *y;
    });
    return chosen;
}

bool sameNight(const Darkness &a, double jdA, const Darkness &b, double jdB)
{
    if (a.kind != b.kind)
        return false;
    // Dawns less than a minute apart (a day has 1440) count as the same night.
    if (a.kind == Darkness::Kind::Night)
        return std::abs(a.ends - b.ends) < 1.0 / 1440;
    // Julian days turn at noon, so the half moves the change to midnight: 2460000.4 and 2460000.6
    // fall on different days.
    return std::floor(jdA + 0.5) == std::floor(jdB + 0.5);
}

bool holdsFor(const Tonight &night, double jd, const Place &place, double altitude)
{
    // Place and altitude are compared first, so the darkness is worked out only when both match.
    return night.place == place && night.altitude == altitude
        && sameNight(night.darkness, night.jd, darkness(jd, place), jd);
}

bool TargetCache::holds(double jd, const Place &place, double altitude) const
{
    return m_night && holdsFor(*m_night, jd, place, altitude);
}

const Tonight &TargetCache::night(const Catalogue &catalogue, double jd, const Place &place,
                                  double altitude)
{
    // Rows found here keep the jd they were first worked out for. The catalogue is not compared,
    // so a cache belongs to one catalogue. Replacing the night overwrites what earlier returned
    // references point to.
    if (!holds(jd, place, altitude))
        m_night = tonight(catalogue, jd, place, altitude);
    return *m_night;
}

const std::vector<TargetFrame> &TargetCache::frames(const Catalogue &catalogue,
                                                    const TargetSetup &setup)
{
    // An empty m_setup differs from any setup, so the first call builds the frames. The setup is
    // stored after them, so the two still match if targetFrames throws.
    if (m_setup != setup) {
        m_frames = targetFrames(catalogue, setup);
        m_setup = setup;
    }
    return m_frames;
}

} // namespace skyframe::sky
