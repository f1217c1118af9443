// skyframe --import FILE: the telescopes and CCDs of an ocular.ini that are new to the lists,
// added to optidata.txt and sensordata.txt in the working folder without a window.
#pragma once

#include <QString>

namespace skyframe {

// Adds every new entry of the file and prints one line for each entry added or skipped, with
// why. 0; 1 when the file or a data file cannot be read or the data files cannot be written
// (then neither data file changes), said on stderr.
int runImport(const QString &file);

} // namespace skyframe
