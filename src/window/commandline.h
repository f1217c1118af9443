// The command line, read before any window exists: --help, --version, unknown options and a
// session without a display end the program at once, with no window and no display needed.
#pragma once

#include "window/report.h"

#include <optional>

namespace skyframe {

// Returns the exit status when the program is to end without starting: 0 after the usage or the
// version, 2 after an unknown option or argument (the usage goes to stderr), 1 when there is no
// display to show the window on. Nothing means start the window, or with --report (which needs
// no display) print the report that `report` is then filled in for.
std::optional<int> handleCommandLine(int argc, char *argv[],
                                     std::optional<ReportRequest> *report = nullptr);

} // namespace skyframe
