// The exposure advice's figures in words: the sky's electrons, tonight's Moon on it, the shortest
// sub, the well, a typed sub's cost, the total time and a planet's rotation limit.
#include "frameview/FrameExposure.h"

#include "calc/digitalexposure.h"
#include "frameview/DecimalBox.h"
#include "frameview/FrameSky.h"

#include <QLabel>
#include <QSpinBox>
#include <QWidget>

#include <cmath>

namespace skyframe {

namespace {

namespace dx = digitalexposure;
using framing::Gap;

// The share of the well the sky may fill in the longest sub.
constexpr double wellShare = 0.8;
// A passband this narrow or narrower passes an emission line and little of the sky's continuum:
// a surface brightness in a broad band says nothing of the light it passes.
constexpr double narrowband = 30;

// The IAU's rotation rate of a planet whose rotation limits a capture, degrees a day.
std::optional<double> rotationRate(std::optional<sky::Body> body)
{
    // An empty optional equals none of the three bodies, so a frame without a planet falls through
    // to the empty result, as do the Sun, the Moon and the other planets. workPlanet reads that
    // empty result as no rotation limit to tell.
    if (body == sky::Body::Mars)
        return dx::marsRotation;
    if (body == sky::Body::Jupiter)
        return dx::jupiterRotation;
    if (body == sky::Body::Saturn)
        return dx::saturnRotation;
    return std::nullopt;
}

// The name comes as a string_view, which need not end in a null character, so its length is passed
// along with its data.
QString bodyText(sky::Body body)
{
    const std::string_view name = sky::bodyName(body);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// This helper and the ones below put a unit after the view's own figure() text, so that a quantity
// reads alike in each line of the advice.
QString seconds(double value)
{
    return figure(value) + QStringLiteral(" s");
}

// Takes a fraction, not a percentage: 0.05 is shown as the figure 5 with a percent sign. A value
// read straight from a percent box must be divided by 100 before it comes here.
QString percent(double fraction)
{
    return figure(fraction * 100) + QStringLiteral(" %");
}

QString brightness(double value)
{
    return figure(value) + QStringLiteral(" mag/arcsec\u00b2");
}

QString degrees(double value)
{
    return figure(value) + QStringLiteral("\u00b0");
}

// A total time in the unit that suits: "45.0 s", "12.5 min", "5.32 h".
QString duration(double value)
{
    // The limits are in seconds and belong to the larger unit: 750 gives 12.5 min, and exactly
    // 3600 gives 1 h, not 60 min.
    if (value < 60)
        return seconds(value);
    if (value < 3600)
        return figure(value / 60) + QStringLiteral(" min");
    return figure(value / 3600) + QStringLiteral(" h");
}

// A count of subs or frames: whole, in the view's figures beyond what anyone counts.
QString count(double value)
{
    // Rounded up, since a part of a sub still has to be taken whole: 89.2 subs are told as 90.
    const double whole = std::ceil(value);
    // The comparison also guards the cast: a double too large for qint64 must not be converted to
    // it, and infinity or NaN fails the test and goes to figure() instead.
    return whole < 1e6 ? QString::number(qint64(whole)) : figure(whole);
}

// The catalogue object's surface brightness and the words saying where it comes from, or why
// there is none.
struct ObjectLight {
    // Empty when neither a catalogued nor a mean brightness can be had; words then holds the whole
    // line to show instead of an ending for the total time's line.
    std::optional<double> brightness;
    QString words;
};

// Tries the catalogue's own surface brightness first, then a mean one from the magnitude spread
// over the object's ellipse, and last gives the reason for having neither. The words name the
// source in each case, because the two brightnesses are not the same measure and workTotal uses
// whichever it is given.
ObjectLight objectLight(const sky::DeepSkyObject &o)
{
    const QString name = QString::fromStdString(o.name);
    if (o.surfaceBrightness)
        return { o.surfaceBrightness,
                 name + QStringLiteral("'s surface brightness ") + brightness(*o.surfaceBrightness)
                     + QStringLiteral(" (the catalogue's, B band)") };
    if (o.magnitude && o.major) {
        // An object with only one size is taken as round: a major axis of 10' and no minor one
        // gives a 10' x 10' ellipse, and the words show it so.
        const double minor = o.minor.value_or(*o.major);
        // The mean can still come out empty, and then the code goes on to the reason below rather
        // than returning a brightness.
        if (const auto mean = dx::meanSurfaceBrightness(*o.magnitude, *o.major, minor))
            return { mean,
                     name + QStringLiteral("'s mean surface brightness ") + brightness(*mean)
                         + QStringLiteral(", from its ") + QLatin1Char(o.band)
                         + QStringLiteral(" magnitude ") + figure(*o.magnitude)
                         + QStringLiteral(" over its ") + figure(*o.major) + QStringLiteral("' x ")
                         + figure(minor) + QStringLiteral("' ellipse") };
    }
    return { std::nullopt,
             QStringLiteral("Total time: the catalogue gives ") + name
                 + QStringLiteral(" no surface brightness, nor a magnitude and a size") };
}

} // namespace

// Gathers in one value what the FrameExposure methods below work from, so that they can run again
// at a changed box without the snapshot, the report or the match. What is unknown stays empty, and
// each method tests for it before reading.
ExposureScene exposureScene(const FrameSnapshot &s, const framing::Report &r, const SkyMatch &match,
                            const std::optional<sky::Figures> &tonight, ObjectNight &night)
{
    ExposureScene e;
    e.aperture = s.inputs.aperture;
    e.focalLength = s.inputs.focalLength;
    e.pixelWidth = s.inputs.pixelWidth;
    e.pixelHeight = s.inputs.pixelHeight;
    // The first missing one of these three is kept as text. workFigures stops on a text that is
    // not empty, before it reads the aperture, the focal length and the pixel size.
    e.gap = inLine(firstGap(r, s, { Gap::FocalLength, Gap::Aperture, Gap::PixelSize }));
    e.camera = s.camera;
    e.binning = s.inputs.binning;
    if (r.sampling)
        e.pixelScale = r.sampling->judged;
    e.dawes = r.dawes;
    // Panels are the product of both directions, 3 columns by 2 rows giving 6. It is a double
    // because workTotal multiplies a time by it.
    if (r.mosaic)
        e.panels = double(r.mosaic->columns) * r.mosaic->rows;
    e.body = sky::bodyNamed(s.object.toStdString());
    e.tonight = tonight;
    // Only a single match gives an object. With several, the pointer stays null while the aim may
    // still be set, and workTotal tells the two cases apart by that. The scene keeps a pointer and
    // no copy, so what objectOf refers to must outlive it.
    if (match.found.size() == 1)
        e.object = &objectOf(match.found.front());
    e.aim = aimOf(match);
    e.when = s.when;
    e.where = s.where;
    // The hours need a position, a time and a place together. Left empty they mean unknown, which
    // is different from 0, the answer for an object that is never well placed tonight; workTotal
    // says nothing of the first and tells the second.
    if (e.aim && e.when && e.where)
        e.darkHours = night.visibility(*e.aim, *e.when, *e.where).darkHoursWellPlaced;
    return e;
}

// Fills the rotation line. It reads m_scene without a test, so it may run only after work() has
// found a scene. It needs neither noise facts nor a camera record, and so comes before
// workFigures, which can stop early.
void FrameExposure::workPlanet()
{
    const ExposureScene &s = *m_scene;
    const auto rate = rotationRate(s.body);
    // The frame rate serves this line only, so its box is shown just for the planets that have a
    // rate.
    m_fpsBox->setVisible(rate.has_value());
    if (!rate) {
        say(m_rotation, {});
        return;
    }
    // The body can be read here without a test, since rotationRate gives a rate only for a body
    // that is set.
    const QString planet = bodyText(*s.body);
    if (!s.tonight) {
        say(m_rotation, planet + QStringLiteral("'s rotation limit: no time for tonight's size"));
        return;
    }
    // Half the disc's apparent diameter tonight, in arcseconds like the tolerances it is set
    // against. The limit thus changes with the planet's distance.
    const double radius = s.tonight->equatorialDiameter / 2;
    QStringList limits;
    QStringList frames;
    // Adds one limit for one tolerance, or nothing when the tolerance is unknown or gives no
    // limit. A limit and its frame count are added in the same call, so both lists keep the same
    // order and the joined texts match: the first count belongs to the first limit.
    const auto limit = [&](const QString &what, std::optional<double> tolerance) {
        const auto t = tolerance ? dx::rotationLimit(radius, *rate, *tolerance) : std::nullopt;
        if (!t)
            return;
        limits << what + QStringLiteral(" (") + figure(*tolerance) + QStringLiteral("\") in ")
                + seconds(*t);
        // A rate of 0 means none was given, and the frames are left out. A limit of 90 s at 100
        // fps adds 9000.
        if (m_fps->value() > 0)
            frames << count(*t * m_fps->value());
    };
    limit(QStringLiteral("a pixel"), s.pixelScale);
    limit(QStringLiteral("the Dawes limit"), s.dawes);
    // With neither tolerance usable, the scene's gap is told as the reason.
    if (limits.isEmpty()) {
        say(m_rotation, planet + QStringLiteral("'s rotation limit: ") + s.gap);
        return;
    }
    QString text = planet + QStringLiteral(" turns a point at its disc's centre by ")
        + limits.join(QStringLiteral(" and by ")) + QStringLiteral(" (radius ") + figure(radius)
        + QStringLiteral("\" tonight, the IAU's rate")
        + (s.body == sky::Body::Mars ? QString() : QStringLiteral(", System III"))
        + QStringLiteral(")");
    if (!frames.isEmpty())
        text += QStringLiteral("; at ") + figure(m_fps->value()) + QStringLiteral(" fps: ")
            + frames.join(QStringLiteral(" and ")) + QStringLiteral(" frames");
    say(m_rotation, text);
}

// Gives the sky's brightness with the Moon's light added, or nothing when the Moon does not change
// it or its effect can't be worked out; workFigures then takes the brightness typed in the box.
// Each empty result but the one for a Sun, Moon or planet leaves its reason in the Moon's line.
std::optional<double> FrameExposure::moonlitSky()
{
    const ExposureScene &s = *m_scene;
    // The Sun, the Moon and the planets are no faint objects that the Moon's light drowns.
    if (s.body)
        return std::nullopt;
    // These two tests must stay ahead of the rest, which reads the time, the place and the aim
    // without asking again.
    if (!s.when || !s.where) {
        say(m_moon, QStringLiteral("Tonight's Moon: give a place for its light on the sky"));
        return std::nullopt;
    }
    if (!s.aim) {
        say(m_moon,
            QStringLiteral("Tonight's Moon: no catalogue position of the object to work out "
                           "its light there"));
        return std::nullopt;
    }
    const std::pair<double, sky::Place> wanted { s.when->jd, *s.where };
    // The Moon's figures depend on the time and the place alone, so they are kept until one of
    // these changes. Typing in a box runs work() again and again, and would otherwise work them
    // out each time.
    if (m_moonFor != wanted) {
        m_moonFigures = sky::figures(sky::Body::Moon, s.when->jd, *s.where);
        m_moonFor = wanted;
    }
    const sky::Figures &moon = m_moonFigures;
    // The catalogue position is carried to tonight's date before use, so that the altitude and the
    // separation compare it with the Moon's position on the same footing.
    const sky::Equatorial object
        = sky::precessed({ s.aim->rightAscension, s.aim->declination }, s.when->jd);
    const double altitude = sky::horizontalOf(object, s.when->jd, *s.where).altitude;
    const double moonAltitude = moon.horizontal->altitude;
    const QString at = QStringLiteral(" at ") + localTimeText(s.when->jd, s.when->utcOffsetMinutes);
    // A Moon on or below the horizon adds no light, so the typed sky stands.
    if (moonAltitude <= 0) {
        say(m_moon, QStringLiteral("The Moon is down") + at);
        return std::nullopt;
    }
    if (altitude <= 0) {
        say(m_moon, QStringLiteral("Tonight's Moon: the object is below the horizon") + at);
        return std::nullopt;
    }
    const double separation = sky::separation(moon.position, object);
    // The sky typed in the box is the starting point, taken as the sky without a Moon. Nothing is
    // written back to the box, so the Moon's light is not added twice when this runs again.
    const double brightened
        = dx::skyWithMoon(m_sqm->value(), moon.phaseAngle, separation, moonAltitude, altitude);
    say(m_moon,
        QStringLiteral("Tonight's Moon") + at + QStringLiteral(", ") + percent(moon.illuminated)
            + QStringLiteral(" lit, ") + degrees(moonAltitude) + QStringLiteral(" high and ")
            + degrees(separation) + QStringLiteral(" from the object (") + degrees(altitude)
            + QStringLiteral(" high), brightens the sky to ") + brightness(brightened)
            + QStringLiteral(" (Krisciunas & Schaefer, 0.172 mag per air mass); the figures "
                             "below take it"));
    return brightened;
}

// What the total time is worked out from.
struct FrameExposure::Figures {
    dx::Optic optic;
    dx::Filter filter;
    dx::Sensor sensor;
    double sky = 0; // mag/arcsec^2
    double readNoise = 0;
    double sub = 0;
};

void FrameExposure::work()
{
    // Until a scene has been set there is nothing to work from, and the methods called below read
    // m_scene unchecked.
    if (!m_scene)
        return;
    // Each line and the plot change once, to what they show at the end: hiding them all first
    // would lay the view out anew at each key.
    m_said.clear();
    workPlanet();
    const auto curve = workFigures();
    for (const auto &[line, name] : textLines) {
        // The file's notes stand as they were read.
        if (line != &FrameExposure::m_noiseFile)
            showLine(this->*line, m_said.value(this->*line));
    }
    m_plot->setCurve(curve);
    m_plot->setVisible(curve.has_value());
    // The description is read back from the labels, so it must come after the loop that fills
    // them. It is set only on a change, to spare a screen reader needless news.
    const QString description = m_shortest->text() + QLatin1Char('\n') + m_subNoise->text();
    if (m_plot->accessibleDescription() != description)
        m_plot->setAccessibleDescription(description);
}

void FrameExposure::say(QLabel *line, const QString &text)
{
    // Only notes the text; the label itself changes in work(). Calling this outside work()
    // therefore shows nothing.
    m_said.insert(line, text);
}

// Works from the camera's facts to the sky's electrons, the shortest sub, the well and the total
// time, each step needing the one before. An early return leaves the later lines empty and hides
// the plot, since work() shows the plot only when it gets a curve.
std::optional<NoiseCurve> FrameExposure::workFigures()
{
    const ExposureScene &s = *m_scene;
    const auto facts = noiseFacts();
    if (!facts)
        return std::nullopt;
    const sensornoise::Record &record = facts->record;
    const double readNoise = facts->readNoise;
    // Must come before the figures are built, because they read the optics and the pixel size
    // without a test.
    if (!s.gap.isEmpty()) {
        say(m_sky, QStringLiteral("No exposure figures: ") + s.gap);
        return std::nullopt;
    }
    const auto moonlit = moonlitSky();
    const double sqm = moonlit.value_or(m_sqm->value());
    // The filter's transmission is typed in percent and used as a fraction: 90 becomes 0.9. The
    // sub stays 0 until it is known further down.
    const Figures f { { *s.aperture, *s.focalLength, m_obstruction->value() },
                      { m_passband->value(), m_transmission->value() / 100.0 },
                      { *s.pixelWidth, *s.pixelHeight, record.quantumEfficiency, record.fullWell,
                        record.darkCurrent, record.colour },
                      sqm,
                      readNoise,
                      0 };
    // The last argument is the binning: 1 here, since the sub's length and the well are matters of
    // a single sensor pixel. workTotal asks again with the binning in use.
    const double sky = dx::electronsPerSecond(sqm, f.optic, f.filter, f.sensor, 1);
    const double dark = record.darkCurrent;
    const double increase = m_increase->value() / 100;
    say(m_sky,
        (moonlit ? QStringLiteral("Sky with the Moon ") : QStringLiteral("Sky ")) + brightness(sqm)
            + QStringLiteral(": ") + figure(sky)
            + QStringLiteral(" e- a second on each sensor pixel through ")
            + figure(f.filter.passband) + QStringLiteral(" nm at ")
            + figure(m_transmission->value())
            + QStringLiteral(" % (the V band's zero point, a top-hat filter")
            + (f.filter.passband <= narrowband ? QStringLiteral(", the sky's continuum only)")
                                               : QStringLiteral(")")));
    const auto shortest = dx::shortestSub(readNoise, sky, dark, increase);
    if (!shortest) {
        say(m_shortest,
            QStringLiteral("No shortest sub: no sky or dark current swamps the read noise"));
        return std::nullopt;
    }
    say(m_shortest,
        QStringLiteral("Shortest sub ") + seconds(*shortest)
            + QStringLiteral(": its read noise adds ") + percent(increase)
            + QStringLiteral(" to the noise of the sky and the dark current; software "
                             "binning does not change it"));
    // A length of 0 in the box stands for nothing typed. The well and the total time then use the
    // shortest sub, and the line on the typed sub's noise stays empty.
    const std::optional<double> typed
        = m_subLength->value() > 0 ? std::optional(m_subLength->value()) : std::nullopt;
    const double sub = typed.value_or(*shortest);
    // The fill is told for the sub in use, but the longest sub depends only on the sky, the dark
    // current and the well, so it does not move when another length is typed.
    const auto fill = dx::wellFill(sky, dark, sub, record.fullWell);
    const auto longest = dx::longestSub(sky, dark, record.fullWell, wellShare);
    if (fill && longest)
        say(m_well,
            QStringLiteral("In ") + seconds(sub)
                + QStringLiteral(" the sky and the dark current fill ") + percent(*fill)
                + QStringLiteral(" of the ") + figure(record.fullWell)
                + QStringLiteral(" e- well; the longest sub before they fill ") + percent(wellShare)
                + QStringLiteral(": ") + seconds(*longest));
    if (typed) {
        if (const auto added = dx::addedNoise(readNoise, sky, dark, *typed))
            say(m_subNoise,
                QStringLiteral("At ") + seconds(*typed) + QStringLiteral(" the read noise adds ")
                    + percent(*added) + QStringLiteral(" to the noise"));
    }
    Figures total = f;
    total.sub = sub;
    workTotal(total);
    // The curve carries the same numbers as the lines above, so that the plot's marks and the text
    // agree. The typed length is passed as an optional, and without it the plot draws a single
    // upright line.
    return NoiseCurve { readNoise, sky, dark, increase, *shortest, typed };
}

// Tells the time for the wanted signal-to-noise ratio, or the first reason why there is none. The
// order of the tests matters: the object is read only after the null test, and its brightness only
// after it is known to exist.
void FrameExposure::workTotal(const Figures &f)
{
    const ExposureScene &s = *m_scene;
    // The Sun, the Moon and the planets are caught in short frames, not integrated.
    if (s.body)
        return;
    // An aim without an object means that several were matched; with no aim, none was.
    if (!s.object) {
        say(m_total,
            s.aim ? QStringLiteral("Total time: several catalogue objects are framed; name "
                                   "one for its surface brightness")
                  : QStringLiteral("Total time: no catalogue object gives a surface "
                                   "brightness"));
        return;
    }
    if (f.filter.passband <= narrowband) {
        say(m_total,
            QStringLiteral("Total time: none under a narrowband filter, since a surface "
                           "brightness in a broad band says nothing of an emission line's "
                           "light"));
        return;
    }
    const ObjectLight light = objectLight(*s.object);
    if (!light.brightness) {
        say(m_total, light.words);
        return;
    }
    const int b = s.binning;
    // The sky and the object are measured alike, per binned pixel and through the same filter, so
    // only their brightness differs.
    const double sky = dx::electronsPerSecond(f.sky, f.optic, f.filter, f.sensor, b);
    const double object = dx::electronsPerSecond(*light.brightness, f.optic, f.filter, f.sensor, b);
    // A binned pixel gathers the dark current of b x b sensor pixels and the squares of their read
    // noises. At binning 2 and a read noise of 1.5 e-, that is 4 x 2.25 = 9 e- squared, passed on
    // as a variance and not as a noise.
    const double dark = b * b * f.sensor.darkCurrent;
    const auto total = dx::totalTime(m_snr->value(), sky, object, dark,
                                     b * b * f.readNoise * f.readNoise, f.sub);
    if (!total) {
        say(m_total, QStringLiteral("Total time: the object gives no signal; ") + light.words);
        return;
    }
    // Both %2 marks are filled by the one arg call. The numbers go in before the other texts are
    // joined on.
    QString text
        = QStringLiteral("For a signal-to-noise ratio of %1 per pixel at %2 x %2 binning: ")
              .arg(m_snr->value())
              .arg(b)
        + duration(*total) + QStringLiteral(", ") + count(*total / f.sub)
        + QStringLiteral(" subs of ") + seconds(f.sub);
    // The time above is for one panel. With 5400 s each, 6 panels take 32400 s, shown as 9 h.
    const double whole = *total * s.panels;
    if (s.panels > 1)
        text += QStringLiteral("; ") + count(s.panels) + QStringLiteral(" panels: ")
            + duration(whole);
    if (s.darkHours && *s.darkHours > 0) {
        // Nights are rounded up over the whole mosaic: 9 h at 4 dark hours a night is 2.25, told
        // as 3. The test above keeps 0 hours out of this division.
        const double nights = std::ceil(whole / 3600 / *s.darkHours);
        text += QStringLiteral("; ") + count(nights)
            + (nights == 1 ? QStringLiteral(" night of ") : QStringLiteral(" nights of "))
            + figure(*s.darkHours) + QStringLiteral(" h dark above 30\u00b0");
    } else if (s.darkHours) {
        text += QStringLiteral("; tonight it is never 30\u00b0 high in the dark");
    }
    say(m_total, text + QStringLiteral(" \u2014 ") + light.words);
}

} // namespace skyframe
