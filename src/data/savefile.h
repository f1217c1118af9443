// A file written whole or not at all: beside the old one, flushed, synced to disk and moved into
// place in one step, so that a full disk or a crash never leaves half a file.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>

class QSaveFile;

namespace skyframe {

// A file written whole beside the old one, which stays in place until commit() moves the new one
// there: several files can all be written before any of them is replaced. Dropped without a
// commit, the new file is removed and the old one stays as it was.
class WholeFile {
public:
    explicit WholeFile(const QString &path);
    ~WholeFile();
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    // Writes, flushes and syncs `bytes` beside the old file: nothing, else the system's reason.
    std::optional<QString> write(QByteArrayView bytes);
    // Moves the written file into place in one step: nothing, else the system's reason.
    std::optional<QString> commit();

private:
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
};

// Writes `bytes` as the whole of the regular file at `path`. Nothing when it is written, else
// the system's reason ("No space left on device", "File too large" past the file-size limit);
// the old file then stays as it was.
std::optional<QString> saveWholeFile(const QString &path, QByteArrayView bytes);

} // namespace skyframe
