// A file written whole or not at all: beside the old one, flushed, synced to disk and moved into
// place in one step, so that a full disk or a crash never leaves half a file.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace skyframe {

// Writes `bytes` as the whole of the regular file at `path`. Nothing when it is written, else
// the system's reason ("No space left on device", "File too large" past the file-size limit);
// the old file then stays as it was.
std::optional<QString> saveWholeFile(const QString &path, QByteArrayView bytes);

} // namespace skyframe
