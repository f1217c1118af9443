// The command line, read before any window exists: --help, --version, unknown options, a
// platform Qt does not have and a display that does not answer end the program at once, with no
// window and no display needed.
#pragma once

#include "app/displayprobe.h"
#include "app/report.h"
#include "app/targetsreport.h"

#include <QString>

#include <cstdio>
#include <optional>

namespace skyframe {

struct CommandLineOutcome {
    // The exit status when the program is to end without starting: 0 after the usage or the
    // version, 2 after an unknown option or argument (the usage goes to stderr), 1 when there is
    // no display to show the window on, or the usage or version could not be written. Nothing
    // means start the window.
    std::optional<int> exitStatus;
    // The display that answered, to be released once Qt has opened it.
    HeldDisplay display;
    // With --report, which needs no display: its time and place.
    std::optional<ReportRequest> report = std::nullopt;
    // With --targets: its time, place and filters.
    std::optional<TargetsRequest> targets = std::nullopt;
};

// Qt's own options are left in argv for Qt's application to take.
CommandLineOutcome handleCommandLine(int argc, char *argv[]);

// Writes the whole text out; false when the system refuses it (a full disk, a closed stream).
bool print(std::FILE *stream, const QString &text);
// Prints the usage, the version or the report: 0, or 1 when it could not be written, which is
// said on stderr ("skyframe: the report could not be written: No space left on device").
int printResult(const QString &text, const char *what);

} // namespace skyframe
