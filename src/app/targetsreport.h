// `skyframe --targets`: tonight's targets for the stored camera and optic, ranked and filtered as
// the Targets window does it, printed as tab-separated values.
#pragma once

#include "app/report.h"
#include "sky/targets.h"

#include <QString>

namespace skyframe {

struct TargetsRequest {
    ReportRequest report; // the time and the place
    sky::TargetFilter filter;
    double altitude = sky::wellPlaced;
};

// Reads one of the filter options (without its dashes) into the request; the words that refuse
// its value, else nothing: "fill" takes "20-90" (per cent), "panels" a whole number from 1,
// "min-hours" hours from 0, "min-altitude" degrees from -90 to 90, "type" OpenNGC's codes
// ("G,PN,OCl"), "max-surface-brightness" the brightest sky accepted (mag/arcsec² from 10 to
// 23: an object of a fainter surface brightness is left out), "min-moon-distance" degrees from 0
// to 180.
std::optional<QString> takeTargetsOption(const QString &name, const QString &value,
                                         TargetsRequest &request);

// Runs it: 0, 1 when the table could not be written or the catalogue not read, 2 when the time
// or the place is refused or the frame view has no place; the reason on stderr.
int runTargets(int argc, char *argv[], const TargetsRequest &request);

} // namespace skyframe
