// A file written whole or not at all.
#include "data/savefile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace skyframe {

namespace {

void fileSizeLimitReached(int) { }

} // namespace

WholeFile::WholeFile(const QString &path) : m_path(path), m_file(std::make_unique<QSaveFile>(path))
{
}

WholeFile::~WholeFile() = default;

std::optional<QString> WholeFile::write(QByteArrayView bytes)
{
    // A pipe or a device in the file's place is no file to replace.
    const QFileInfo existing(m_path);
    if (existing.exists() && !existing.isFile())
        return QString::fromLocal8Bit(std::strerror(existing.isDir() ? EISDIR : EINVAL));
    // Past the file-size limit (ulimit -f) a write ends the program unless its signal is caught:
    // caught, the write fails (EFBIG) and the save is refused as on a full disk. Caught rather
    // than ignored, so that a program started from this one gets the default back.
    struct sigaction caught { };
    caught.sa_handler = fileSizeLimitReached;
    sigemptyset(&caught.sa_mask);
    ::sigaction(SIGXFSZ, &caught, nullptr);
    // Qt words a write cut short at the limit as an unknown error: the limit is said instead.
    rlimit fileSize {};
    if (::getrlimit(RLIMIT_FSIZE, &fileSize) == 0 && fileSize.rlim_cur != RLIM_INFINITY
        && rlim_t(bytes.size()) > fileSize.rlim_cur)
        return QString::fromLocal8Bit(std::strerror(EFBIG));
    QSaveFile &file = *m_file;
    // Every stage is checked before the move: a full disk may show only when the buffered bytes
    // are flushed, or when they are synced.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), bytes.size()) != bytes.size()
        || !file.flush() || file.error() != QFileDevice::NoError)
        return file.errorString();
    if (::fsync(file.handle()) != 0) {
        const int code = errno;
        file.cancelWriting();
        return QString::fromLocal8Bit(std::strerror(code));
    }
    return std::nullopt;
}

std::optional<QString> WholeFile::commit()
{
    if (!m_file->commit())
        return m_file->errorString();
    return std::nullopt;
}

std::optional<QString> saveWholeFile(const QString &path, QByteArrayView bytes)
{
    WholeFile file(path);
    if (std::optional<QString> failure = file.write(bytes))
        return failure;
    return file.commit();
}

} // namespace skyframe
