// The frame view's deep sky: the match, the shape, the best angle, the panels and the photograph.
#include "frameview/FrameDeepSky.h"

#include "desktop/qnumtext.h"
#include "frameview/FrameSky.h"
#include "settingswindow/Optic.h"
#include "sky/visibility.h"

#include <QHash>
#include <QLocale>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace skyframe {

namespace {

// The list's size and the catalogue's major axis are told apart beyond this share.
constexpr double sizeDifference = 0.2;
// At most this many photographs are kept decoded; beyond them they are decoded anew.
constexpr qsizetype keptPhotos = 8;
// A name is told up to this many characters: the line shows no more.
constexpr qsizetype maxShownName = 80;

} // namespace

// Precondition: the catalogue is loaded, since its pointer is followed unchecked. `f.object` is an
// index into that catalogue's objects, so a match has meaning only with the catalogue it was found
// in. The reference points into the catalogue and copies nothing.
const sky::DeepSkyObject &objectOf(const sky::Found &f)
{
    return deepSkyCatalogue().catalogue->objects()[f.object];
}

namespace {

QString arcMinutes(double value)
{
    return fixed(value, 18, 1) + QLatin1Char('\'');
}

// "M31 = NGC 224: galaxy, 177.8' x 69.7', PA 35°, V 3.4"
QString foundText(const sky::Found &f)
{
    const sky::DeepSkyObject &o = objectOf(f);
    const QString name = QString::fromStdString(o.name);
    const QString as = QString::fromStdString(f.as);
    // Compared by key, not letter by letter, so that a mere difference of spelling does not tell
    // the same designation twice. When the keys differ both are told, as in "M31 = NGC 224".
    QString text = sky::commonNameKey(f.as) == sky::commonNameKey(o.name)
        ? name
        : as + QStringLiteral(" = ") + name;
    text += QStringLiteral(": ") + QString::fromStdString(sky::typeName(o.type));
    // The minor axis is told only beside a major one; alone it would read as the object's whole
    // size.
    if (o.major) {
        text += QStringLiteral(", ") + arcMinutes(*o.major);
        if (o.minor)
            text += QStringLiteral(" x ") + arcMinutes(*o.minor);
    }
    if (o.positionAngle)
        text += QStringLiteral(", PA ") + fixed(*o.positionAngle, 18, 0) + QStringLiteral("\u00b0");
    if (o.magnitude)
        text += QStringLiteral(", ") + QLatin1Char(o.band) + QLatin1Char(' ')
            + fixed(*o.magnitude, 18, 1);
    return text;
}

// Why the catalogue's ellipse is drawn as a circle of the size framed (degrees), or nothing when
// the ellipse stands.
QString circleNote(const sky::DeepSkyObject &o, std::optional<double> size)
{
    // From here on the size and both axes are followed unchecked: this relies on framedShape
    // giving a kind other than Ellipse and NoEllipse only when all three are known.
    const sky::FramedShape shape = sky::framedShape(o, size);
    if (shape.kind == sky::FramedShape::Kind::Ellipse
        || shape.kind == sky::FramedShape::Kind::NoEllipse)
        return {};
    // Degrees to arc-minutes, the catalogue's unit: 0.5 becomes 30'.
    const double framed = *size * 60;
    const QString axes = arcMinutes(*o.major) + QStringLiteral(" x ") + arcMinutes(*o.minor);
    if (shape.kind == sky::FramedShape::Kind::SizesApart)
        return QStringLiteral("The list's size ") + arcMinutes(framed)
            + QStringLiteral(" and the catalogue's ") + axes + QStringLiteral(" differ more than ")
            + fixed(sky::farApart, 18, 1)
            + QStringLiteral(" times: drawn as a circle of the list's size");
    // Reached by whatever kind is left after the tests above, so a kind added to FramedShape would
    // be told with these words until it has a branch of its own.
    return QStringLiteral("The catalogue's ") + axes
        + QStringLiteral(" has no position angle: drawn as a circle ") + arcMinutes(framed)
        + QStringLiteral(" across");
}

QString panelsText(int columns, int rows)
{
    return QStringLiteral("%1 x %2 panels").arg(columns).arg(rows);
}

std::optional<framing::SkyPosition> positionOf(const sky::DeepSkyObject &o)
{
    if (!o.rightAscension || !o.declination)
        return std::nullopt;
    return framing::SkyPosition { *o.rightAscension, *o.declination };
}

} // namespace

// Adds the objects' unit vectors and takes the direction of the sum, so that right ascensions on
// both sides of 0 average properly: 350 and 20 degrees on the equator give 5, where the mean of
// the numbers would be 185. The sum needs no division by the count, because only its direction is
// read.
std::optional<framing::SkyPosition> aimOf(const SkyMatch &match)
{
    if (match.found.empty())
        return std::nullopt;
    double x = 0;
    double y = 0;
    double z = 0;
    for (const sky::Found &f : match.found) {
        const auto p = positionOf(objectOf(f));
        // One object without a position leaves the whole match without an aim. Callers build on
        // this: once there is an aim, they follow positionOf of each object found without a check.
        if (!p)
            return std::nullopt;
        const double a = qDegreesToRadians(p->rightAscension);
        const double d = qDegreesToRadians(p->declination);
        x += std::cos(d) * std::cos(a);
        y += std::cos(d) * std::sin(a);
        z += std::sin(d);
    }
    const double ra = qRadiansToDegrees(std::atan2(y, x));
    // atan2 gives -180 to 180 degrees; the negative half is moved up, so that -10 becomes 350.
    return framing::SkyPosition { ra < 0 ? ra + 360 : ra,
                                  qRadiansToDegrees(std::atan2(z, std::hypot(x, y))) };
}

namespace {

// Expects inputs that takeShape has already filled, since a single object's axis ratio and angle
// come from them and not from the catalogue. The focal length is followed unchecked below, on the
// strength of the report having a disc.
void addOutlines(const SkyMatch &match, const framing::Inputs &in, const framing::Report &r,
                 SkyTexts &t)
{
    if (!r.disc)
        return;
    // A single object is the aim itself, so it lies at the centre, in the size framed. Without an
    // axis ratio both axes are equal, which draws a circle.
    if (match.found.size() == 1) {
        const double major = *r.disc;
        t.picture.outlines.push_back(
            { {}, major, major * in.axisRatio.value_or(1), in.positionAngle });
        return;
    }
    // Several objects: each at its place, in its catalogue size.
    const auto aim = aimOf(match);
    if (!aim)
        return;
    // Collected apart and handed over only when complete: if one object has no size or cannot be
    // projected, none is outlined, rather than a group with a member silently left out.
    std::vector<SkyOutline> outlines;
    for (const sky::Found &f : match.found) {
        const sky::DeepSkyObject &o = objectOf(f);
        const auto at = framing::gnomonic(*aim, *positionOf(o));
        if (!at || !o.major)
            return;
        // The catalogue's arc-minutes become degrees for imageSize.
        const double major = framing::imageSize(*o.major / 60, *in.focalLength);
        // Tangent plane offsets times the focal length are distances on the sensor, in the focal
        // length's unit. The minor axis is scaled from the major one by the catalogue's ratio;
        // without a minor axis the outline is a circle.
        outlines.push_back({ { at->north * *in.focalLength, at->east * *in.focalLength },
                             major,
                             o.minor ? major * *o.minor / *o.major : major,
                             o.positionAngle.value_or(0) });
    }
    t.picture.outlines = std::move(outlines);
}

// "<title>: 1: ...; 2: ...": the first `listed` panels, and how many more there are.
template<typename Told>
QString panelList(const QString &title, const std::vector<framing::Offset> &centres,
                  std::size_t listed, Told told)
{
    QStringList parts;
    // With 20 centres and `listed` 9, nine are written and "; 11 more" follows. Passing the full
    // count as `listed` writes them all and no remainder.
    const std::size_t shown = std::min(centres.size(), listed);
    for (std::size_t i = 0; i < shown; ++i)
        parts << QStringLiteral("%1: ").arg(i + 1) + told(centres[i]);
    QString text = title + QStringLiteral(": ") + parts.join(QStringLiteral("; "));
    if (shown < centres.size())
        text += QStringLiteral("; %1 more").arg(centres.size() - shown);
    return text;
}

QString centresText(const std::vector<framing::Offset> &centres, std::size_t listed)
{
    return panelList(QStringLiteral("Panel centres, arc-minutes north and east"), centres, listed,
                     [](const framing::Offset &c) -> QString {
                         return fixed(c.north, 18, 1) + QStringLiteral(", ") + fixed(c.east, 18, 1);
                     });
}

// Created at first use and shared by every caller. Nothing locks it, so it must be used from one
// thread.
QHash<QString, DecodedPhoto> &decodedPhotos()
{
    static QHash<QString, DecodedPhoto> photos;
    return photos;
}

// The installed set's photograph for an object, chosen anew only when the object's place, size
// or angle change: the choice looks at every photograph of the set, and a key in the settings
// window changes none of them.
std::optional<std::size_t> chosenPhoto(const PhotoIndex &index, framing::SkyPosition aim,
                                       double major, double positionAngle)
{
    // The index is compared by its address and the numbers exactly, so the slightest change of
    // position, size or angle leads to a new choice.
    struct For {
        const PhotoIndex *index;
        double rightAscension, declination, major, positionAngle;
        bool operator==(const For &) const = default;
    };
    // One memory for all callers, holding the last question only. "No photograph fits" is
    // remembered as well: `chosenFor` is then set while `chosen` is empty, which is why the two
    // are kept apart.
    static std::optional<For> chosenFor;
    static std::optional<std::size_t> chosen;
    const For wanted { &index, aim.rightAscension, aim.declination, major, positionAngle };
    if (chosenFor != wanted) {
        chosen = choosePhoto(index.photos, aim, major, positionAngle);
        chosenFor = wanted;
    }
    return chosen;
}

// The photograph of the installed set that shows the objects, once it is decoded.
void addPhoto(const SkyMatch &match, const framing::Inputs &in, SkyTexts &t)
{
    // The credit line also carries the reasons why there is no photograph: a set that cannot be
    // read, no photograph covering the object, or a failed decoding.
    const PhotoIndex &index = installedPhotos();
    if (!index.error.isEmpty()) {
        t.credit = index.error;
        return;
    }
    const auto aim = aimOf(match);
    if (index.photos.empty() || !aim || !in.focalLength || !in.objectSize)
        return;
    const auto chosen = chosenPhoto(index, *aim, *in.objectSize, in.positionAngle);
    if (!chosen) {
        t.credit = QStringLiteral("No photograph of the set covers it");
        return;
    }
    const Photo &photo = index.photos[*chosen];
    // Three states: no entry means not decoded yet, an entry with a null image means that decoding
    // failed and its error is told, and otherwise the image is ready. Keeping failures as entries
    // stops a broken file from being asked for again each time.
    const DecodedPhoto *decoded = decodedPhoto(photo.file);
    if (decoded && decoded->image.isNull()) {
        t.credit = decoded->error;
        return;
    }
    // Worked out before decoding is asked for, so that a photograph that cannot be placed around
    // this aim is neither credited nor decoded.
    const auto corners = photoCorners(photo, *aim, *in.focalLength);
    if (!corners)
        return;
    t.credit = QStringLiteral("Photograph: ") + photo.credit;
    // Nothing is decoded here: the caller gets the file's name, and a later call finds the image
    // once keepDecodedPhoto has stored it. The credit is told already meanwhile.
    if (!decoded) {
        t.photoToDecode = photo.file;
        return;
    }
    t.picture.photo = decoded->image;
    t.picture.photoCorners = *corners;
    for (std::size_t i = 0; i < 4; ++i)
        t.picture.photoTexture[i] = photo.texture[i];
}

QString degreesText(double value)
{
    return fixed(value, 18, 1) + QStringLiteral("\u00b0");
}

// "Transits 2026-12-21 18:41 at 78.9°; circumpolar", or its rising and setting in their order.
QString passageText(const sky::Passage &p, std::optional<int> zone)
{
    // Begins in lower case because it may stand in the middle of the line; the first letter of the
    // finished text is raised at the end.
    const QString transit = QStringLiteral("transits ") + localTimeText(p.transit, zone)
        + QStringLiteral(" at ") + degreesText(p.transitAltitude);
    QString text;
    switch (p.kind) {
    case sky::Passage::Kind::Circumpolar:
        text = transit + QStringLiteral("; circumpolar");
        break;
    case sky::Passage::Kind::NeverRises:
        text = transit + QStringLiteral("; never rises");
        break;
    // This kind must come with both a rise and a set, which are followed unchecked.
    case sky::Passage::Kind::RisesAndSets: {
        std::pair<double, QString> events[] = {
            { *p.rise, QStringLiteral("rises ") + localTimeText(*p.rise, zone) },
            { p.transit, transit },
            { *p.set, QStringLiteral("sets ") + localTimeText(*p.set, zone) },
        };
        // Sorted by the numeric times and not by the clock texts, so that an object transiting at
        // 18:41 and setting at 02:10 the next morning is told in that order.
        std::sort(std::begin(events), std::end(events),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        text = events[0].second + QStringLiteral(", ") + events[1].second + QStringLiteral(", ")
            + events[2].second;
        break;
    }
    }
    // Indexing needs a text that is not empty: a kind added to the switch has to fill it too.
    text[0] = text[0].toUpper();
    return text;
}

QString nightText(const sky::Visibility &v, const sky::ZonedTime &when)
{
    QString now = atTimeText(when.jd, when.utcOffsetMinutes) + QStringLiteral(": altitude ")
        + degreesText(v.now.altitude) + QStringLiteral(", azimuth ") + degreesText(v.now.azimuth);
    if (v.now.altitude < 0)
        now += QStringLiteral(", below the horizon");
    QString dark = v.darkness.kind == sky::Darkness::Kind::NeverDark
        ? QStringLiteral("No darkness tonight")
        : QStringLiteral("Above %1\u00b0 for ").arg(int(sky::wellPlaced))
            + fixed(v.darkHoursWellPlaced, 18, 1) + QStringLiteral(" h of the night's darkness");
    QStringList months;
    // The C locale keeps the month names English, like the words around them, whatever the user's
    // language.
    for (int month : v.midnightMonths)
        months << QLocale::c().monthName(month);
    dark += months.isEmpty()
        ? QStringLiteral("; never transits near midnight")
        : QStringLiteral("; transits near midnight in ") + months.join(QStringLiteral(", "));
    return now + QLatin1Char('\n') + passageText(v.passage, when.utcOffsetMinutes)
        + QLatin1Char('\n') + dark;
}

// "0h46m52s +42°18'"
QString equatorialText(const framing::SkyPosition &p)
{
    // Rounded to whole seconds before it is split, so that no field can show 60. The remainder
    // wraps a full turn: 359.999 degrees is 86399.76 s, rounds to 86400 and is told as 0h00m00s.
    const int seconds = int(std::lround(p.rightAscension / 15 * 3600)) % (24 * 3600);
    // The size is split without its sign, which is written separately from the declination itself;
    // otherwise -0.5 degrees, with 0 whole degrees, would lose its minus.
    const int arcMinutes = int(std::lround(std::abs(p.declination) * 60));
    return QStringLiteral("%1h%2m%3s %4%5\u00b0%6'")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(p.declination < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(arcMinutes / 60)
        .arg(arcMinutes % 60, 2, 10, QLatin1Char('0'));
}

// A panel's centre on the sky: its offset (arc-minutes, along its direction) into the tangent
// plane at the aim.
framing::SkyPosition panelPosition(framing::SkyPosition aim, const framing::Offset &c)
{
    // The offset's length as an angle in radians. A point at angle `off` lies at tan(off) on the
    // tangent plane, so both components are stretched by tan(off) / off and keep their direction:
    // 60' is 0.0174533 radians and becomes 0.0174551.
    const double off = qDegreesToRadians(std::hypot(c.north, c.east) / 60);
    // At the aim itself the ratio would be 0 / 0; a scale of 0 gives the aim back.
    const double scale = off > 0 ? std::tan(off) / off * qDegreesToRadians(1.0 / 60) : 0;
    return framing::fromTangent(aim, { c.north * scale, c.east * scale });
}

// The aim precessed to the date: the panels' centres of the date lie around it.
framing::SkyPosition ofTheDate(framing::SkyPosition aim, double jd)
{
    const sky::Equatorial ofDate = sky::precessed({ aim.rightAscension, aim.declination }, jd);
    return { ofDate.rightAscension, ofDate.declination };
}

QString coordinatesText(const QString &title, const std::vector<framing::Offset> &centres,
                        framing::SkyPosition aim, std::size_t listed)
{
    return panelList(title, centres, listed, [&](const framing::Offset &c) -> QString {
        return equatorialText(panelPosition(aim, c));
    });
}

// A number of the panels' table: with a point whatever the program's decimal separator, since
// the table's commas part its fields; rounded first, so that -0.04 is "0.0", not "-0.0".
QString csvNumber(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // Adding 0.0 is not idle: -0.04 to one decimal rounds to a negative zero, and the addition
    // makes it a positive one.
    return QString::number(std::round(value * scale) / scale + 0.0, 'f', decimals);
}

// The panels as CSV: the offsets, and the centres in degrees, J2000 with a catalogue object and
// of the date with a time too (else those fields are empty).
QString panelTable(const std::vector<framing::Offset> &centres,
                   std::optional<framing::SkyPosition> aim,
                   std::optional<framing::SkyPosition> aimOfDate)
{
    const auto position
        = [](std::optional<framing::SkyPosition> around, const framing::Offset &c) -> QString {
        // The comma alone stands for two empty fields, so that each row keeps the header's seven
        // columns.
        if (!around)
            return QStringLiteral(",");
        const framing::SkyPosition p = panelPosition(*around, c);
        // Just short of 360 degrees rounds to the 0 it is.
        const double rightAscension = std::round(p.rightAscension * 1e4) / 1e4;
        return csvNumber(rightAscension < 360 ? rightAscension : 0, 4) + QLatin1Char(',')
            + csvNumber(p.declination, 4);
    };
    QStringList rows { QStringLiteral(
        "panel,north_arcmin,east_arcmin,ra_j2000_deg,dec_j2000_deg,ra_date_deg,dec_date_deg") };
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const framing::Offset &c = centres[i];
        rows << QString::number(i + 1) + QLatin1Char(',') + csvNumber(c.north, 1) + QLatin1Char(',')
                + csvNumber(c.east, 1) + QLatin1Char(',') + position(aim, c) + QLatin1Char(',')
                + position(aimOfDate, c);
    }
    return rows.join(QLatin1Char('\n'));
}

QString datedTitle()
{
    return QStringLiteral("Panel centres of the date");
}

} // namespace

// Without centres this falls back on the view's line, which then says that there are too many
// panels to list, or is blank when there is no mosaic.
QString SkyTexts::allPanelCentres() const
{
    return centres.empty() ? panelCentres : centresText(centres, centres.size());
}

QString SkyTexts::panelCoordinatesJ2000() const
{
    if (!aim || centres.empty())
        return {};
    return coordinatesText(QStringLiteral("Panel centres, J2000"), centres, *aim, centres.size());
}

QString SkyTexts::allPanelCoordinates() const
{
    if (!aimOfDate || centres.empty())
        return {};
    return coordinatesText(datedTitle(), centres, *aimOfDate, centres.size());
}

QString SkyTexts::panelTable() const
{
    // The qualification is needed: inside the class the plain name finds this member and not the
    // free function.
    return centres.empty() ? QString() : skyframe::panelTable(centres, aim, aimOfDate);
}

// The pointer leads into the shared store and holds only until the next keepDecodedPhoto, which
// may clear or rearrange it. Copy what is needed and do not keep the pointer.
const DecodedPhoto *decodedPhoto(const QString &file)
{
    const auto found = decodedPhotos().constFind(file);
    return found == decodedPhotos().cend() ? nullptr : &*found;
}

void keepDecodedPhoto(const QString &file, const DecodedPhoto &photo)
{
    // The whole store is emptied, not just its oldest entry: keeping a ninth photograph drops the
    // eight before it. What is still shown gets decoded again when it is next asked for.
    if (decodedPhotos().size() >= keptPhotos)
        decodedPhotos().clear();
    decodedPhotos().insert(file, photo);
}

SkyMatch matchObject(const QString &name, const QString &override, const sky::ListNames &list)
{
    SkyMatch match;
    // Set only for a text that is not blank; takeChosenObject and describeSky tell by it whether
    // the box or the list named the object.
    if (!override.trimmed().isEmpty())
        match.typed = override;
    const QString wanted = match.typed.isEmpty() ? name : override;
    // Nothing asked is no error: the match comes back with neither objects nor words.
    if (wanted.trimmed().isEmpty())
        return match;
    const CatalogueState &state = deepSkyCatalogue();
    if (!state.catalogue) {
        match.error = state.error;
        return match;
    }
    // The matcher reads no more of a name than its first bytes.
    match.found
        = sky::findObjects(*state.catalogue, wanted.left(sky::maxNameBytes).toStdString(), &list);
    return match;
}

sky::ListNames objectListNames(const TConfigform &settings)
{
    sky::ListNames names;
    for (int i = 0; i < settings.ComboBox3->count(); ++i)
        names.add(settings.ComboBox3->itemText(i).left(sky::maxNameBytes).toStdString());
    return names;
}

// Changes the snapshot only for an object typed in the Catalogue box that has an aim; otherwise
// the list's name and sizes stay.
void takeChosenObject(const SkyMatch &match, FrameSnapshot &s)
{
    const auto aim = aimOf(match);
    if (match.typed.isEmpty() || !aim)
        return;
    QStringList names;
    std::optional<double> reach; // degrees from the middle
    for (const sky::Found &f : match.found) {
        names << QString::fromStdString(f.as);
        const sky::DeepSkyObject &o = objectOf(f);
        const auto at = framing::gnomonic(*aim, *positionOf(o));
        // The farthest edge from the aim: the object's angular distance plus half its major axis,
        // arc-minutes / 120 being half of it in degrees. A single object of 177.8' lies at
        // distance 0 and reaches 1.48 degrees, so 2.96 are framed. Objects without a size do not
        // count.
        if (o.major && at)
            reach = std::max(reach.value_or(0),
                             qRadiansToDegrees(std::atan(std::hypot(at->north, at->east)))
                                 + *o.major / 120);
    }
    s.object = names.join(QStringLiteral(" + "));
    if (reach) {
        s.inputs.objectSize = 2 * *reach;
        // Tonight's disc of a body chosen in the list is not what is framed.
        s.listSize.reset();
        s.polarSize.reset();
    }
}

// Reads the size framed, so it has to run after takeChosenObject, which may replace that size.
void takeShape(const SkyMatch &match, framing::Inputs &in)
{
    // Cleared first, so that the shape of an object chosen earlier cannot linger when there is
    // none now or several are found.
    in.axisRatio.reset();
    in.positionAngle = 0;
    if (match.found.size() != 1)
        return;
    const sky::DeepSkyObject &o = objectOf(match.found.front());
    if (const sky::FramedShape shape = sky::framedShape(o, in.objectSize);
        shape.kind == sky::FramedShape::Kind::Ellipse) {
        in.axisRatio = shape.axisRatio;
        in.positionAngle = shape.positionAngle;
    }
}

// Recomputes only when the position, time or place differ from the last call, and refreshes the
// text along with the values so that the two agree. The reference shows the new night after a
// later call with other arguments.
const sky::Visibility &ObjectNight::visibility(const framing::SkyPosition &aim,
                                               const sky::ZonedTime &when, const sky::Place &where)
{
    const For wanted { aim.rightAscension, aim.declination, when, where };
    if (m_for != wanted) {
        m_visibility = sky::visibility({ aim.rightAscension, aim.declination }, when.jd, where);
        m_text = nightText(m_visibility, when);
        m_for = wanted;
    }
    return m_visibility;
}

const QString &ObjectNight::text(const framing::SkyPosition &aim, const sky::ZonedTime &when,
                                 const sky::Place &where)
{
    // Called for its effect: it brings `m_text` up to date.
    visibility(aim, when, where);
    return m_text;
}

// Puts together the words and the picture from inputs that are already final: takeShape must have
// run on `in`, and `r` must be the report for those same inputs. Each part is left blank when what
// it needs is missing, so a missing time or place does not hold up the others.
SkyTexts describeSky(const QString &name, const SkyMatch &match, const framing::Inputs &in,
                     const framing::Report &r, bool photo,
                     const std::optional<sky::ZonedTime> &when,
                     const std::optional<sky::Place> &where, ObjectNight &night)
{
    SkyTexts t;
    t.picture.cameraAngle = in.cameraAngle;
    if (!match.error.isEmpty()) {
        t.match = match.error;
    } else if (match.found.empty() && !match.waiting) {
        // A heading of the list ("SOLAR SYSTEM") has no size and is no object to look for; what
        // the Catalogue box names is.
        const QString asked = match.typed.isEmpty() ? name : match.typed;
        if (!asked.trimmed().isEmpty() && (in.objectSize || !match.typed.isEmpty()))
            t.match = QStringLiteral("No catalogue object found for ")
                + asked.trimmed().left(maxShownName);
    } else {
        // Also reached while the catalogue is still awaited: with nothing found the joined text is
        // empty, so no failure is announced too early.
        QStringList found;
        for (const sky::Found &f : match.found)
            found << foundText(f);
        t.match = found.join(QStringLiteral("; "));
    }
    // A damaged line may have been the very object looked for.
    if (!t.match.isEmpty() && match.error.isEmpty() && !deepSkyCatalogue().note.isEmpty())
        t.match += QLatin1Char('\n') + deepSkyCatalogue().note;
    if (match.found.size() == 1 && in.objectSize) {
        const sky::DeepSkyObject &o = objectOf(match.found.front());
        const double list = *in.objectSize * 60;
        t.sizeNote = circleNote(o, in.objectSize);
        // The reason for drawing a circle goes first; this note appears only without one. The
        // difference is measured against the catalogue's axis: beside 100', a list size of 130' is
        // told and one of 110' is not.
        if (t.sizeNote.isEmpty() && o.major
            && std::abs(list - *o.major) > sizeDifference * *o.major)
            t.sizeNote = QStringLiteral("The list's size ") + arcMinutes(list)
                + QStringLiteral(" and the catalogue's ") + arcMinutes(*o.major)
                + QStringLiteral(" differ by more than 20 %");
    }
    // The Sun, the Moon and the planets (no name to look up) are framed at no particular angle
    // unless they need more than one panel.
    const bool body = name.trimmed().isEmpty() && match.found.empty();
    if (r.disc && r.sensor && in.focalLength && in.objectSize) {
        // Turning the camera matters only for an elongated shape. A circle needs the same panels
        // at each angle, so the report's own count serves, 1 x 1 without a mosaic.
        if (in.axisRatio) {
            const framing::Ellipse shape { *in.objectSize, *in.objectSize * *in.axisRatio,
                                           in.positionAngle };
            const framing::BestAngle best
                = framing::bestAngle(shape, *in.focalLength, *r.sensor, in.overlap);
            if (!body || best.cover.columns > 1 || best.cover.rows > 1)
                t.bestAngle = QStringLiteral("Turn the camera to %1\u00b0: ").arg(best.angle)
                    + panelsText(best.cover.columns, best.cover.rows);
        } else {
            const int columns = r.mosaic ? r.mosaic->columns : 1;
            const int rows = r.mosaic ? r.mosaic->rows : 1;
            if (!body || columns > 1 || rows > 1)
                t.bestAngle = QStringLiteral("Any camera angle: ") + panelsText(columns, rows);
        }
    }
    if (r.mosaic && r.sensor && in.focalLength) {
        const framing::Cover cover { {}, r.mosaic->columns, r.mosaic->rows, 0 };
        const auto centres
            = framing::panelCentres(cover, *in.focalLength, *r.sensor, in.overlap, in.cameraAngle);
        t.panelCentres = centres.empty() ? QStringLiteral("Panel centres: too many panels to list")
                                         : centresText(centres, shownPanelCentres);
        // Empty when there are too many panels to list; the complete lists and the table test for
        // that.
        t.centres = centres;
        t.aim = aimOf(match);
        // The coordinates of the date need a time but no place, unlike the night below.
        if (t.aim && when)
            t.aimOfDate = ofTheDate(*t.aim, when->jd);
        if (t.aimOfDate && !centres.empty())
            t.panelCoordinates
                = coordinatesText(datedTitle(), centres, *t.aimOfDate, shownPanelCentres);
    }
    // The aim is worked out again, because `t.aim` is filled only for a mosaic, while the night is
    // told for a single panel too.
    if (const auto aim = aimOf(match); aim && when && where)
        t.night = night.text(*aim, *when, *where);
    addOutlines(match, in, r, t);
    // Without an object found the photographs are not even looked at, so an error of the installed
    // set is not told where no photograph was due.
    if (photo && !match.found.empty())
        addPhoto(match, in, t);
    return t;
}

} // namespace skyframe
