// An icon drawn in several sizes, one image file each, that reads a file only when a size it
// holds is first asked for.
#pragma once

#include <QIcon>
#include <QString>

#include <vector>

namespace skyframe {

struct IconFile {
    int size; // the picture is size x size pixels
    QString path;
};

// Gives the pictures QIcon::addFile would, for every size and mode, and reads no file until a
// picture is asked for: a window icon that the platform never draws costs nothing.
QIcon iconFromFiles(std::vector<IconFile> files);

} // namespace skyframe
