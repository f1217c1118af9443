// Makes the system's writes into one folder fail as on a full disk (ENOSPC), for the test program
// that links this file: its write, fsync and fdatasync take the place of the C library's for the
// whole process, Qt included.
#pragma once

#include <QByteArray>

namespace failingwrites {

enum class Stage { Write, Sync };

// From now on, the nth write (counting from 1) of a file in folder fails, or every sync of one.
void failIn(const QByteArray &folder, Stage stage, int nth = 1);
// Writes and syncs work again.
void stop();

} // namespace failingwrites
