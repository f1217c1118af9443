// The frame view's deep sky: the catalogue read when the view first needs it, the objects a name
// stands for, and the photographs of an installed picture set (its textures.json: each image's
// four corners on the sky), read with Qt's JSON classes and placed by the gnomonic projection;
// the reads that keep the GUI thread free of them.
#pragma once

#include "calc/shape.h"
#include "sky/catalogue.h"
#include "sky/names.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QThread>

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace skyframe {

// The bytes of a regular file of at most `limit` bytes, read the way the settings file is, or
// the words saying why not: the system's reason, or "larger than 8 MB".
std::optional<QByteArray> readBytes(const QString &path, std::size_t limit, QString &error);

// The catalogue installed with the program (share/skyframe beside its bin folder; the build tree
// holds a copy at the same place).
QString catalogueFile();

// The catalogue as read at the first call, or the words saying why it could not be.
struct CatalogueState {
    std::optional<sky::Catalogue> catalogue;
    QString error;
    QString note; // of a catalogue read with damaged lines: how many were skipped
};
const CatalogueState &deepSkyCatalogue();
// The next call reads this file instead (tests give a broken one).
void useCatalogueFile(const QString &path);

// The first data folder's stellarium/nebulae/default/textures.json, or empty.
QString photoIndexFile();

struct Photo {
    QString file; // the image, beside the index
    QString credit;
    framing::SkyPosition corners[4];
    QPointF texture[4]; // each corner's place in the image, 0..1, up from the bottom
};

struct PhotoIndex {
    std::vector<Photo> photos;
    QString error;
};
// Reads an index file the careful way: a regular file of at most a few megabytes, then Qt's
// JSON parser; an entry without four corners that make a convex quadrilateral, without an image
// name or with a name that leaves the folder is skipped. A credit is cut as a quoted text is.
PhotoIndex readPhotoIndex(const QString &path);
// The installed set's index, read at the first call.
const PhotoIndex &installedPhotos();

// Whether deepSkyCatalogue() and installedPhotos() have read their files (or found them
// unreadable), so that a call reads nothing.
bool deepSkyRead();
// The catalogue and the photographs' index read on another thread (programReads()), once for
// every view that asks while they are read; then `done` on the GUI thread unless `context` has
// gone. What was read stays for the program, whoever asked, unless the first call of either has
// read it meanwhile or another catalogue file was chosen since.
void readDeepSkyAside(QObject *context, std::function<void()> done);

// The smallest photo (by its area on the sky) whose corners hold the position and the whole of
// a major axis of `major` degrees at `positionAngle` through it.
std::optional<std::size_t> choosePhoto(const std::vector<Photo> &photos,
                                       framing::SkyPosition centre, double major,
                                       double positionAngle);

// A photo's image read the careful way; a null image and the words when it cannot be.
QImage readPhoto(const QString &path, QString &error);

// A photo as the picture draws it: its image at most a few hundred pixels on a side, or the words
// saying why it cannot be read. Safe on any thread.
struct DecodedPhoto {
    QImage image;
    QString error;
};
DecodedPhoto decodePhoto(const QString &path);

// Reads that keep the GUI thread free: each runs on a thread of its own and its result comes back
// through the event loop, to its `done` on the GUI thread. A thread's first allocation takes a
// heap of 64 MB of address space at once: in a process whose address space is bounded, or when
// the system gives no thread, the read runs on the GUI thread instead (its result still comes
// through the event loop). None comes once the reads are destroyed: the destructor waits for the
// threads still reading.
class BackgroundReads : public QObject {
public:
    explicit BackgroundReads(QObject *parent = nullptr) : QObject(parent) { }
    ~BackgroundReads() override;
    // `read` is given only what it may use on another thread.
    template<typename Result>
    void start(std::function<Result()> read, std::function<void(Result)> done)
    {
        run([read = std::move(read), done = std::move(done)]() -> std::function<void()> {
            return [result = read(), done]() mutable { done(std::move(result)); };
        });
    }
    // Waits for the reads under way and hands their results over now, and those of the reads
    // their results start.
    void finish();

private:
    void run(std::function<std::function<void()>()> read);

    std::list<std::unique_ptr<QThread>> m_threads;
};
// The program's reads, which end with the application.
BackgroundReads &programReads();

// The photo's corners as they lie in the focal plane around `centre`, mm east and north (east
// left, north up are the picture's business); none when a corner is 90 degrees or more away.
std::optional<std::array<framing::Offset, 4>>
photoCorners(const Photo &photo, framing::SkyPosition centre, double focalLength);

} // namespace skyframe
