// The frame view's deep sky: the match, the shape, the best angle, the panels and the photograph.
#include "window/FrameDeepSky.h"

#include "calc/qnumtext.h"

#include <QHash>
#include <QtMath>

#include <cmath>

namespace skyframe {

namespace {

// The list's size and the catalogue's major axis are told apart beyond this share.
constexpr double sizeDifference = 0.2;
// The side of the photograph's copy that the picture turns into place, pixels.
constexpr int maxPhotoSide = 512;
// A name is told up to this many characters: the line shows no more.
constexpr qsizetype maxShownName = 80;

// Looks the object up by its index, so the match must have been made against the catalogue that is
// loaded now. matchObject fills found only when there is one.
const sky::DeepSkyObject &objectOf(const sky::Found &f)
{
    return deepSkyCatalogue().catalogue->objects()[f.object];
}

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
    // The names are compared by key, so another spelling of the catalogue's own name is not told
    // as equal to itself.
    QString text = sky::commonNameKey(f.as) == sky::commonNameKey(o.name)
        ? name
        : as + QStringLiteral(" = ") + name;
    text += QStringLiteral(": ") + QString::fromStdString(sky::typeName(o.type));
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

QString panelsText(int columns, int rows)
{
    return QStringLiteral("%1 x %2 panels").arg(columns).arg(rows);
}

std::optional<framing::SkyPosition> positionOf(const sky::DeepSkyObject &o)
{
    // Half a position is no position: both coordinates must be known.
    if (!o.rightAscension || !o.declination)
        return std::nullopt;
    return framing::SkyPosition { *o.rightAscension, *o.declination };
}

// The middle of the objects found: the optical axis.
std::optional<framing::SkyPosition> aimOf(const SkyMatch &match)
{
    if (match.found.empty())
        return std::nullopt;
    // Sums unit vectors instead of averaging angles, which would fail across 0 degrees: right
    // ascensions 359 and 1 have their middle at 0, not 180. One object without a position leaves
    // the whole match without an aim.
    double x = 0;
    double y = 0;
    double z = 0;
    for (const sky::Found &f : match.found) {
        const auto p = positionOf(objectOf(f));
        if (!p)
            return std::nullopt;
        const double a = qDegreesToRadians(p->rightAscension);
        const double d = qDegreesToRadians(p->declination);
        x += std::cos(d) * std::cos(a);
        y += std::cos(d) * std::sin(a);
        z += std::sin(d);
    }
    // std::atan2 gives -180 to 180, so negative angles are moved into 0 to 360. The sum needs no
    // scaling to length one, as both angles depend only on ratios of its parts.
    const double ra = qRadiansToDegrees(std::atan2(y, x));
    return framing::SkyPosition { ra < 0 ? ra + 360 : ra,
                                  qRadiansToDegrees(std::atan2(z, std::hypot(x, y))) };
}

void addOutlines(const SkyMatch &match, const framing::Inputs &in, const framing::Report &r,
                 SkyTexts &t)
{
    if (!r.disc)
        return;
    // A single object sits at the centre and takes its size from the report and its shape from the
    // inputs, not from the catalogue. Without an axis ratio it is a circle.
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
    // Collected apart and handed over only when complete: one object without a size or a projected
    // place leaves no outlines at all, not a misleading part of the group.
    std::vector<SkyOutline> outlines;
    for (const sky::Found &f : match.found) {
        const sky::DeepSkyObject &o = objectOf(f);
        // The position can be read without a test, since aimOf gives an aim only when every object
        // has one.
        const auto at = framing::gnomonic(*aim, *positionOf(o));
        if (!at || !o.major)
            return;
        // The catalogue's arc-minutes become degrees here, the unit objectSize is in too.
        const double major = framing::imageSize(*o.major / 60, *in.focalLength);
        // The projected offsets are in units of the focal length, so multiplying by it puts them
        // on the same scale as the sizes. A missing minor axis gives a circle.
        outlines.push_back({ { at->north * *in.focalLength, at->east * *in.focalLength },
                             major,
                             o.minor ? major * *o.minor / *o.major : major,
                             o.positionAngle.value_or(0) });
    }
    t.picture.outlines = std::move(outlines);
}

QString centresText(const std::vector<framing::Offset> &centres)
{
    QStringList parts;
    const std::size_t shown = std::min<std::size_t>(centres.size(), shownPanelCentres);
    for (std::size_t i = 0; i < shown; ++i)
        parts << QStringLiteral("%1: ").arg(i + 1) + fixed(centres[i].north, 18, 1)
                + QStringLiteral(", ") + fixed(centres[i].east, 18, 1);
    QString text = QStringLiteral("Panel centres, arc-minutes north and east: ")
        + parts.join(QStringLiteral("; "));
    // Tells how many centres were left out, so that a shortened list is not taken for the whole
    // mosaic.
    if (shown < centres.size())
        text += QStringLiteral("; %1 more").arg(centres.size() - shown);
    return text;
}

// The photograph of the installed set that shows the objects, read once per file.
void addPhoto(const SkyMatch &match, const framing::Inputs &in, SkyTexts &t)
{
    const PhotoIndex &index = installedPhotos();
    // Problems are told in the credit line, the place where the photograph's source would stand.
    if (!index.error.isEmpty()) {
        t.credit = index.error;
        return;
    }
    const auto aim = aimOf(match);
    // Without an aim, a focal length or an object size there is nothing to choose or place by, and
    // the credit stays empty.
    if (index.photos.empty() || !aim || !in.focalLength || !in.objectSize)
        return;
    const auto chosen = choosePhoto(index.photos, *aim, *in.objectSize, in.positionAngle);
    if (!chosen) {
        t.credit = QStringLiteral("No photograph of the set covers it");
        return;
    }
    const Photo &photo = index.photos[*chosen];
    // Both tables last for the run and are keyed by file. Failures are remembered as well, so an
    // unreadable file is not read again at each call; one repaired on disk is noticed only after a
    // restart. They have no lock, so the calls must not overlap across threads.
    static QHash<QString, QImage> images;
    static QHash<QString, QString> failures;
    if (!images.contains(photo.file) && !failures.contains(photo.file)) {
        QString error;
        const QImage image = readPhoto(photo.file, error);
        if (image.isNull())
            failures.insert(photo.file, error);
        else
            // The picture shows it a few hundred pixels across: a smaller copy is turned into
            // place at each repaint.
            images.insert(photo.file,
                          image.width() > maxPhotoSide || image.height() > maxPhotoSide
                              ? image.scaled(maxPhotoSide, maxPhotoSide, Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation)
                              : image);
    }
    if (failures.contains(photo.file)) {
        t.credit = failures.value(photo.file);
        return;
    }
    // Worked out at each call, unlike the image, because the corners change with the aim and the
    // focal length.
    const auto corners = photoCorners(photo, *aim, *in.focalLength);
    if (!corners)
        return;
    t.picture.photo = images.value(photo.file);
    t.picture.photoCorners = *corners;
    // Texture point i belongs to corner i, so the two arrays must keep the same order or the
    // picture is twisted.
    for (std::size_t i = 0; i < 4; ++i)
        t.picture.photoTexture[i] = photo.texture[i];
    t.credit = QStringLiteral("Photograph: ") + photo.credit;
}

} // namespace

SkyMatch matchObject(const QString &name, const QString &override)
{
    SkyMatch match;
    // A blank override counts as none, so clearing it brings back the match by name.
    const QString wanted = override.trimmed().isEmpty() ? name : override;
    // No name is no error: the match comes back empty and the catalogue is not asked for.
    if (wanted.trimmed().isEmpty())
        return match;
    const CatalogueState &state = deepSkyCatalogue();
    if (!state.catalogue) {
        match.error = state.error;
        return match;
    }
    // The matcher reads no more of a name than its first bytes.
    match.found = sky::findObjects(*state.catalogue, wanted.left(sky::maxNameBytes).toStdString());
    return match;
}

void takeShape(const SkyMatch &match, framing::Inputs &in)
{
    // Cleared before anything else, so that the shape of an earlier object does not stay behind
    // when the new match is empty, a group or round.
    in.axisRatio.reset();
    in.positionAngle = 0;
    if (match.found.size() != 1)
        return;
    const sky::DeepSkyObject &o = objectOf(match.found.front());
    // Only a truly elongated object gets a ratio: 177.8 by 69.7 gives about 0.39. For a round one
    // the ratio stays empty, which describeSky reads as any camera angle being as good, and a
    // position angle would mean nothing.
    if (o.major && o.minor && *o.minor < *o.major) {
        in.axisRatio = *o.minor / *o.major;
        in.positionAngle = o.positionAngle.value_or(0);
    }
}

// Fills each text on its own, leaving it empty when its inputs are missing, so an unmatched name
// can still get an angle and panel centres. The shape is read from the inputs, where takeShape
// puts it, and is not worked out again from the match.
SkyTexts describeSky(const QString &name, const SkyMatch &match, const framing::Inputs &in,
                     const framing::Report &r, bool photo)
{
    SkyTexts t;
    t.picture.cameraAngle = in.cameraAngle;
    if (!match.error.isEmpty()) {
        t.match = match.error;
    } else if (match.found.empty()) {
        if (!name.trimmed().isEmpty())
            t.match = QStringLiteral("No catalogue object found for ")
                + name.trimmed().left(maxShownName);
    } else {
        QStringList found;
        for (const sky::Found &f : match.found)
            found << foundText(f);
        t.match = found.join(QStringLiteral("; "));
    }
    if (match.found.size() == 1 && in.objectSize) {
        const sky::DeepSkyObject &o = objectOf(match.found.front());
        // The list's size is in degrees and the catalogue's in arc-minutes.
        const double list = *in.objectSize * 60;
        // The share is taken of the catalogue's size: against 100', a list size of 130' is noted
        // and 115' is not.
        if (o.major && std::abs(list - *o.major) > sizeDifference * *o.major)
            t.sizeNote = QStringLiteral("The list's size ") + arcMinutes(list)
                + QStringLiteral(" and the catalogue's ") + arcMinutes(*o.major)
                + QStringLiteral(" differ by more than 20 %");
    }
    if (r.disc && r.sensor && in.focalLength && in.objectSize) {
        if (in.axisRatio) {
            const framing::Ellipse shape { *in.objectSize, *in.objectSize * *in.axisRatio,
                                           in.positionAngle };
            // Searches for the angle with the ellipse's own position angle; the camera angle set
            // now plays no part.
            const framing::BestAngle best
                = framing::bestAngle(shape, *in.focalLength, *r.sensor, in.overlap);
            t.bestAngle = QStringLiteral("Turn the camera to %1\u00b0: ").arg(best.angle)
                + panelsText(best.cover.columns, best.cover.rows);
        } else {
            // No mosaic in the report means that one frame is enough.
            const int columns = r.mosaic ? r.mosaic->columns : 1;
            const int rows = r.mosaic ? r.mosaic->rows : 1;
            t.bestAngle = QStringLiteral("Any camera angle: ") + panelsText(columns, rows);
        }
    }
    if (r.mosaic && r.sensor && in.focalLength) {
        // Takes the report's panel counts, not those of the best angle above, because the centres
        // are listed for the camera angle now set.
        const framing::Cover cover { {}, r.mosaic->columns, r.mosaic->rows, 0 };
        const auto centres
            = framing::panelCentres(cover, *in.focalLength, *r.sensor, in.overlap, in.cameraAngle);
        // An empty list is told as too many panels, as a mosaic exists at this point.
        t.panelCentres = centres.empty() ? QStringLiteral("Panel centres: too many panels to list")
                                         : centresText(centres);
    }
    addOutlines(match, in, r, t);
    // Runs last and only on request, since it may read an image file; the outlines are there with
    // or without it.
    if (photo && !match.found.empty())
        addPhoto(match, in, t);
    return t;
}

} // namespace skyframe
