// The report: the settings window and the frame view built as they are at a start, on Qt's
// offscreen platform with no window on any screen, their texts printed one "name: text" line a
// control.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace skyframe {

class FrameView;
class TConfigform;

struct ReportRequest {
    std::optional<QString> at; // the frame view's time instead of now
    std::optional<QString> place; // its place instead of frame.conf's
};

// Runs the report and returns the exit status: 0, 1 when the report could not be written (said on
// stderr), or 2 when the time or the place is refused.
int runReport(int argc, char *argv[], const ReportRequest &request);

// The settings window and the frame view as they are at a start, offscreen, at the request's
// time and place, handed to `job`: its exit status, or 2 when the time or the place is refused
// (said on stderr).
int withWindows(int argc, char *argv[], const ReportRequest &request,
                const std::function<int(TConfigform &, FrameView &)> &job);

} // namespace skyframe
