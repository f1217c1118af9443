// The frame view's deep sky: the catalogue, the installed photographs and their placement.
#include "frameview/DeepSky.h"

#include "calc/errors.h"
#include "data/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QStandardPaths>

#include <cmath>
#include <numbers>
#include <utility>

#include <sys/resource.h>

namespace skyframe {

namespace {

// The installed set's index is some 200 kB and its images at most a few hundred: far more is no
// picture set of this kind.
constexpr std::size_t maxIndexBytes = 8 * 1024 * 1024;
constexpr std::size_t maxPhotoBytes = 16 * 1024 * 1024;
// The side of the photograph's copy that the picture turns into place, pixels.
constexpr int maxPhotoSide = 512;
// A read's thread needs little of a stack.
constexpr uint readStack = 512 * 1024;
constexpr double radiansPerDegree = std::numbers::pi / 180;

// Empty while no file was chosen: catalogueFile() then names the installed one.
QString &chosenCatalogueFile()
{
    static QString path;
    return path;
}

// No value means not read yet. A failed read is a value too, holding its error, so a broken file
// is not read again at each call. The GUI thread alone touches this state and the two below, and
// so there is no lock.
std::optional<CatalogueState> &catalogueState()
{
    static std::optional<CatalogueState> state;
    return state;
}

std::optional<PhotoIndex> &photoIndexState()
{
    static std::optional<PhotoIndex> index;
    return index;
}

// Those who wait for readDeepSkyAside(), while it reads.
struct DeepSkyWaiting {
    // Becomes null when the object is destroyed, and its `done` is then not called.
    QPointer<QObject> context;
    std::function<void()> done;
};
// Has a value exactly while a read is under way, so it is also the flag by which a second caller
// joins that read instead of starting another.
std::optional<std::vector<DeepSkyWaiting>> &deepSkyWaiting()
{
    static std::optional<std::vector<DeepSkyWaiting>> waiting;
    return waiting;
}

} // namespace

std::optional<QByteArray> readBytes(const QString &path, std::size_t limit, QString &error)
{
    try {
        const std::string bytes
            = textfile::readWholeFile(QFile::encodeName(path).toStdString(), limit);
        return QByteArray(bytes.data(), qsizetype(bytes.size()));
    } catch (const InOutError &e) {
        error = e.code() == EFBIG ? QStringLiteral("larger than %1 MB").arg(limit / 1024 / 1024)
                                  : QString::fromLocal8Bit(e.inWords());
    }
    return std::nullopt;
}

namespace {

// A pair of right ascension and declination in degrees. The declination test is written negated so
// that a NaN, which fails each comparison, is refused as well. Right ascension need only be
// finite: 370 or -10 passes.
std::optional<framing::SkyPosition> position(const QJsonValue &value)
{
    const QJsonArray pair = value.toArray();
    if (pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble())
        return std::nullopt;
    const framing::SkyPosition p { pair[0].toDouble(), pair[1].toDouble() };
    if (!std::isfinite(p.rightAscension) || !(std::abs(p.declination) <= 90))
        return std::nullopt;
    return p;
}

std::optional<Photo> readPhotoEntry(const QJsonObject &tile, const QDir &folder)
{
    const QString image = tile.value(QLatin1String("imageUrl")).toString();
    // An image beside the index only: no folders, no web addresses.
    if (image.isEmpty() || image.contains(QLatin1Char('/')) || image.startsWith(QLatin1Char('.')))
        return std::nullopt;
    // Both lists are nested one level deeper, and only their first polygon is used. A missing key
    // needs no test of its own: Qt gives an empty array or an undefined value at each step, so it
    // ends as a size other than 4.
    const QJsonArray corners = tile.value(QLatin1String("worldCoords")).toArray().first().toArray();
    const QJsonArray texture
        = tile.value(QLatin1String("textureCoords")).toArray().first().toArray();
    if (corners.size() != 4)
        return std::nullopt;
    Photo photo;
    photo.file = folder.filePath(image);
    static const QPointF square[] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    for (int i = 0; i < 4; ++i) {
        const auto corner = position(corners[i]);
        if (!corner)
            return std::nullopt;
        photo.corners[i] = *corner;
        // A corner without a usable place in the image takes the matching corner of the whole
        // image: first bottom left, then bottom right, top right and top left. The photo is kept,
        // as only its sky corners are indispensable.
        const QJsonArray place = texture.size() == 4 ? texture[i].toArray() : QJsonArray();
        photo.texture[i] = place.size() == 2 && place[0].isDouble() && place[1].isDouble()
            ? QPointF(place[0].toDouble(), place[1].toDouble())
            : square[i];
    }
    // The set writes "short" and now and then "Short".
    const QJsonObject credits = tile.value(QLatin1String("imageCredits")).toObject();
    QString credit = credits.value(QLatin1String("short")).toString();
    if (credit.isEmpty())
        credit = credits.value(QLatin1String("Short")).toString();
    // A line under the picture, cut as a message quotes a text: a megabyte would take seconds
    // to lay out.
    photo.credit = QString::fromStdString(quotedText(credit.toStdString()));
    return photo;
}

// The photo's corners in the tangent plane at `centre`.
std::optional<std::array<framing::Offset, 4>> tangentCorners(const Photo &photo,
                                                             framing::SkyPosition centre)
{
    std::array<framing::Offset, 4> corners;
    for (int i = 0; i < 4; ++i) {
        const auto corner = framing::gnomonic(centre, photo.corners[i]);
        if (!corner)
            return std::nullopt;
        corners[std::size_t(i)] = *corner;
    }
    return corners;
}

// The shoelace sum over the four edges. For the corners (0,0), (1,0), (1,1), (0,1) the terms are
// 0, 1, 1 and 0, so twice is 2 and the area 1. The absolute value makes the direction in which the
// corners run irrelevant.
double area(const std::array<framing::Offset, 4> &c)
{
    double twice = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const framing::Offset &p = c[i];
        const framing::Offset &q = c[(i + 1) % 4];
        twice += p.east * q.north - q.east * p.north;
    }
    return std::abs(twice) / 2;
}

// Four corners that turn the same way at each: equal corners, three in a line or crossed edges
// would seem to hold every position with no area at all.
bool convexOnTheSky(const Photo &photo)
{
    // Projected around its own first corner, so that a photo across right ascension 0 or near a
    // pole is measured like any other. One with a corner too far away to project is refused.
    const auto c = tangentCorners(photo, photo.corners[0]);
    if (!c)
        return false;
    int left = 0;
    int right = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const framing::Offset &p = (*c)[i];
        const framing::Offset &q = (*c)[(i + 1) % 4];
        const framing::Offset &r = (*c)[(i + 2) % 4];
        // The cross product of two successive edges: the product of their lengths and the sine of
        // the angle between them. Compared with the same two lengths below, it gives a test of the
        // angle alone, whatever the size of the photo. For equal corners both sides are 0, so the
        // turn counts neither left nor right.
        const double turn
            = (q.east - p.east) * (r.north - q.north) - (q.north - p.north) * (r.east - q.east);
        // A turn through less than a nanoradian is none: rounding (a fused multiply-add where the
        // machine has one) leaves three corners in a line a hair off it.
        const double least = 1e-9 * std::hypot(q.east - p.east, q.north - p.north)
            * std::hypot(r.east - q.east, r.north - q.north);
        left += turn > least;
        right += turn < -least;
    }
    // Either direction will do, as long as all four turns share it. Crossed edges give two turns
    // each way: (0,0), (1,1), (1,0), (0,1) turns right, right, left, left.
    return left == 4 || right == 4;
}

} // namespace

// Worked out again at each call, so a file chosen later is seen at once. The installed path hangs
// on the application's folder, so the application object must exist first.
QString catalogueFile()
{
    if (!chosenCatalogueFile().isEmpty())
        return chosenCatalogueFile();
    return QDir::cleanPath(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/" SKYFRAME_CATALOGUE_FROM_BIN));
}

namespace {

// Touches none of the shared state, so that readDeepSkyAside() can run it on another thread. Each
// kind of failure ends as words in `why`, and the single test below turns them into the error.
CatalogueState readCatalogueFile(const QString &path)
{
    CatalogueState state;
    QString why;
    try {
        state.catalogue.emplace(sky::readCatalogue(QFile::encodeName(path).toStdString()));
        // A file that reads well but holds nothing counts as a failure, so a catalogue in the
        // state has at least one object.
        if (state.catalogue->objects().empty())
            why = QStringLiteral("it holds no objects");
    } catch (const InOutError &error) {
        why = QString::fromLocal8Bit(error.inWords());
    } catch (const Error &error) {
        why = QString::fromStdString(error.message());
    }
    if (!why.isEmpty()) {
        // Drops a catalogue read without objects, so that a state has either a catalogue or an
        // error, not both.
        state.catalogue.reset();
        state.error = QStringLiteral("The deep-sky catalogue %1 could not be read: %2")
                          .arg(QDir::toNativeSeparators(path), why);
    } else if (const std::size_t skipped = state.catalogue->skippedLines()) {
        const QString lines = skipped == 1 ? QStringLiteral("1 damaged line")
                                           : QStringLiteral("%1 damaged lines").arg(skipped);
        state.note = QStringLiteral("The deep-sky catalogue %1 was read with %2 skipped")
                         .arg(QDir::toNativeSeparators(path), lines);
    }
    return state;
}

// An empty path means that no picture set is installed. That is no failure: the index is empty and
// has no error.
PhotoIndex readInstalledIndex(const QString &path)
{
    return path.isEmpty() ? PhotoIndex() : readPhotoIndex(path);
}

} // namespace

// Reads on the calling thread if nothing was read yet, even while readDeepSkyAside() is at work;
// the later result is then dropped. The reference is to the shared state, so what it names ends
// with useCatalogueFile().
const CatalogueState &deepSkyCatalogue()
{
    std::optional<CatalogueState> &state = catalogueState();
    if (!state)
        state = readCatalogueFile(catalogueFile());
    return *state;
}

// Forgets what was read as well, or the next call would still return the old catalogue. A read
// already under way for the old file is recognised by its path and not kept.
void useCatalogueFile(const QString &path)
{
    chosenCatalogueFile() = path;
    catalogueState().reset();
}

QString photoIndexFile()
{
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                  QStringLiteral("stellarium/nebulae/default/textures.json"));
}

PhotoIndex readPhotoIndex(const QString &path)
{
    PhotoIndex index;
    QString why;
    const auto bytes = readBytes(path, maxIndexBytes, why);
    QJsonParseError parse;
    const QJsonDocument document
        = bytes ? QJsonDocument::fromJson(*bytes, &parse) : QJsonDocument();
    // The parse result is filled in only when there were bytes to parse, so it is looked at only
    // then.
    if (bytes && parse.error != QJsonParseError::NoError)
        why = parse.errorString();
    if (!why.isEmpty()) {
        index.error = QStringLiteral("The photographs' index %1 could not be read: %2")
                          .arg(QDir::toNativeSeparators(path), why);
        return index;
    }
    const QDir folder = QFileInfo(path).dir();
    // Valid JSON without a "subTiles" list gives an empty index and no error. One bad entry costs
    // only itself.
    for (const QJsonValue tile : document.object().value(QLatin1String("subTiles")).toArray()) {
        if (auto photo = readPhotoEntry(tile.toObject(), folder); photo && convexOnTheSky(*photo))
            index.photos.push_back(std::move(*photo));
    }
    return index;
}

const PhotoIndex &installedPhotos()
{
    std::optional<PhotoIndex> &index = photoIndexState();
    if (!index)
        index = readInstalledIndex(photoIndexFile());
    return *index;
}

bool deepSkyRead()
{
    return catalogueState() && photoIndexState();
}

// The first caller starts the read, and those who come before it ends only join the list. Call it
// on the GUI thread: the list and the states have no lock.
void readDeepSkyAside(QObject *context, std::function<void()> done)
{
    std::optional<std::vector<DeepSkyWaiting>> &waiting = deepSkyWaiting();
    const bool reading = waiting.has_value();
    if (!reading)
        waiting.emplace();
    waiting->push_back({ context, std::move(done) });
    if (reading)
        return;
    // The files are named here: the data folders and the catalogue chosen are the GUI thread's.
    struct Read {
        QString catalogueFile;
        std::optional<CatalogueState> catalogue;
        std::optional<PhotoIndex> photos;
    };
    Read files { catalogueFile(), std::nullopt, std::nullopt };
    const bool indexWanted = !photoIndexState();
    const QString indexFile = indexWanted ? photoIndexFile() : QString();
    programReads().start<Read>(
        [files, indexWanted, indexFile]() mutable {
            files.catalogue = readCatalogueFile(files.catalogueFile);
            if (indexWanted)
                files.photos = readInstalledIndex(indexFile);
            return files;
        },
        [](Read read) {
            // If another catalogue was chosen during the read, the paths differ and the state
            // stays empty, so the next deepSkyCatalogue() reads the right file.
            if (!catalogueState() && read.catalogueFile == catalogueFile())
                catalogueState() = std::move(read.catalogue);
            if (!photoIndexState() && read.photos)
                photoIndexState() = std::move(read.photos);
            // The list is taken away before the first `done` is called. One that asks for the deep
            // sky again thus starts a new read, instead of adding to the list being walked.
            const auto waited = std::exchange(deepSkyWaiting(), std::nullopt);
            for (const DeepSkyWaiting &one : *waited) {
                if (one.context)
                    one.done();
            }
        });
}

// Projects each photo around the position, which makes the position the origin of the plane, and
// tests the origin and both ends of the axis against its corners.
std::optional<std::size_t> choosePhoto(const std::vector<Photo> &photos,
                                       framing::SkyPosition centre, double major,
                                       double positionAngle)
{
    // The ends of the major axis in the tangent plane.
    const double half = std::tan(major / 2 * radiansPerDegree);
    // A point at an angle from the centre lies at its tangent in this plane: for a major axis of 1
    // degree each end is tan(0.5 degrees), about 0.00873, from the origin. Position angle 0 points
    // north and 90 east.
    const framing::Offset end { half * std::cos(positionAngle * radiansPerDegree),
                                half * std::sin(positionAngle * radiansPerDegree) };
    std::optional<std::size_t> best;
    double smallest = 0;
    for (std::size_t i = 0; i < photos.size(); ++i) {
        const auto corners = tangentCorners(photos[i], centre);
        if (!corners)
            continue;
        // The projection keeps straight lines straight and readPhotoIndex() lets only convex
        // photos in, so when both ends are inside, the whole axis is.
        if (!framing::quadContains(*corners, {}) || !framing::quadContains(*corners, end)
            || !framing::quadContains(*corners, { -end.north, -end.east }))
            continue;
        const double size = area(*corners);
        // Strictly smaller, so the first of two equal photos in the index wins.
        if (!best || size < smallest) {
            best = i;
            smallest = size;
        }
    }
    return best;
}

// The format is found from the bytes, not from the file's name. `error` is written only on
// failure, so a caller passes it in empty.
QImage readPhoto(const QString &path, QString &error)
{
    QString why;
    const auto bytes = readBytes(path, maxPhotoBytes, why);
    QImage image;
    if (bytes && !image.loadFromData(*bytes))
        why = QStringLiteral("not an image");
    if (!why.isEmpty())
        error = QStringLiteral("The photograph %1 could not be read: %2")
                    .arg(QDir::toNativeSeparators(path), why);
    return image;
}

// Works on a QImage, which may be used outside the GUI thread as a QPixmap may not. Only a large
// image is scaled, and in proportion: 2048 by 1024 becomes 512 by 256. A null image has width 0
// and passes through with its error.
DecodedPhoto decodePhoto(const QString &path)
{
    DecodedPhoto photo;
    photo.image = readPhoto(path, photo.error);
    // The picture shows it a few hundred pixels across: a smaller copy is turned into place at
    // each repaint.
    if (photo.image.width() > maxPhotoSide || photo.image.height() > maxPhotoSide)
        photo.image = photo.image.scaled(maxPhotoSide, maxPhotoSide, Qt::KeepAspectRatio,
                                         Qt::SmoothTransformation);
    return photo;
}

// The tangent plane's offsets are in units of the focal length, so multiplying by it in mm gives
// mm: at 1000 mm a corner half a degree north of the centre lies 8.73 mm from it.
std::optional<std::array<framing::Offset, 4>>
photoCorners(const Photo &photo, framing::SkyPosition centre, double focalLength)
{
    auto corners = tangentCorners(photo, centre);
    if (corners) {
        for (framing::Offset &c : *corners)
            c = { c.north * focalLength, c.east * focalLength };
    }
    return corners;
}

namespace {

// Asks for the soft limit on address space, the one in force. When it cannot be learnt, the answer
// is no and the read runs without a thread.
bool threadsAffordable()
{
    rlimit limit {};
    return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur == RLIM_INFINITY;
}

} // namespace

// The threads use this object to post their results, so it must outlive them. Results already
// posted are dropped by QObject's destructor, without their `done`. An entry without a thread is a
// read that ran on the GUI thread.
BackgroundReads::~BackgroundReads()
{
    for (const auto &thread : m_threads) {
        if (thread)
            thread->wait();
    }
}

// Keeps an entry in m_threads from here until the result is handed over, which is how finish()
// knows what is still to come. It must be a list: `job` is held by the closures while other reads
// are added and erased, and a list's iterators survive that.
void BackgroundReads::run(std::function<std::function<void()>()> read)
{
    m_threads.emplace_back();
    const auto job = std::prev(m_threads.end());
    const auto work = [this, job, read = std::move(read)] {
        // To this object's thread, the GUI thread: a result on its way is dropped with it.
        QMetaObject::invokeMethod(
            this,
            [this, job, done = read()] {
                // The result is posted from inside the thread, which may not have ended yet, and
                // destroying a QThread that still runs aborts the program. The wait is short, as
                // nothing but the return is left to do.
                if (*job)
                    (*job)->wait();
                // Erased before `done` runs, so that a `done` calling finish() does not find its
                // own read still listed and wait for it forever.
                m_threads.erase(job);
                done();
            },
            Qt::QueuedConnection);
    };
    if (threadsAffordable()) {
        // The thread gets a copy of `work`, so the original is still whole for the call at the end
        // if the thread does not start.
        job->reset(QThread::create(work));
        (*job)->setStackSize(readStack);
        (*job)->start();
        // A short read may be over already, so finished counts as started too. Otherwise it would
        // run a second time, and the second result would use an entry already erased.
        if ((*job)->isRunning() || (*job)->isFinished())
            return;
        // No thread to be had.
        job->reset();
    }
    // Reads now and blocks the caller, but the result is still queued: `done` does not run before
    // start() returns, with a thread or without.
    work();
}

// Each pass first waits, so that the results are surely posted, then delivers them, which erases
// their entries. A `done` that starts another read adds an entry, hence the outer loop.
void BackgroundReads::finish()
{
    while (!m_threads.empty()) {
        for (const auto &thread : m_threads) {
            if (thread)
                thread->wait();
        }
        // Delivers only this object's queued calls; other events keep waiting for the event loop.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
}

// Made at the first call and owned by the application object, which deletes it and so waits for
// its threads. The application must exist before the first call, and the pointer is not to be used
// once it has gone.
BackgroundReads &programReads()
{
    static BackgroundReads *const reads = new BackgroundReads(QCoreApplication::instance());
    return *reads;
}

} // namespace skyframe
