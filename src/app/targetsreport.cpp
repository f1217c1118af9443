// `skyframe --targets`: the Targets window's table on the command line.
#include "app/targetsreport.h"

#include "app/commandline.h"
#include "frameview/DeepSky.h"
#include "frameview/FrameView.h"
#include "frameview/TargetsTable.h"

#include <charconv>
#include <cmath>

namespace skyframe {

namespace {

// A number in the C locale's form, whatever the user's.
std::optional<double> numberOf(const QString &text)
{
    const std::string s = text.trimmed().toStdString();
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text has to be the number: "12x" stops before its end and is refused, as is "1,5"
    // at the comma. from_chars also reads "inf" and "nan", which isfinite turns away.
    if (s.empty() || error != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

// A numeric option is stored only after its value has passed the checks, so a refused one leaves
// the request as it was. A name that matches no branch changes nothing and returns no refusal, so
// the caller has to recognise the names itself.
std::optional<QString> takeTargetsOption(const QString &name, const QString &value,
                                         TargetsRequest &request)
{
    sky::TargetFilter &f = request.filter;
    if (name == QLatin1String("fill")) {
        const qsizetype dash = value.indexOf(QLatin1Char('-'));
        // The first dash splits the range, and it needs something before it: "20-90" has it at 2
        // and gives 20 and 90, stored as 0.2 and 0.9. Without a dash, or with one in front as in
        // "-5-20", both ends stay empty and the value is refused.
        const auto low = dash > 0 ? numberOf(value.left(dash)) : std::nullopt;
        const auto high = dash > 0 ? numberOf(value.mid(dash + 1)) : std::nullopt;
        if (!low || !high || *low < 0 || *low > *high)
            return QStringLiteral("--fill takes LOW-HIGH per cent, low not above high: 20-90");
        f.fillLow = *low / 100;
        f.fillHigh = *high / 100;
    } else if (name == QLatin1String("panels")) {
        const auto panels = numberOf(value);
        // "2.0" and "1e3" pass as whole numbers, 2 and 1000. The upper bound keeps the conversion
        // to int within range.
        if (!panels || *panels < 1 || *panels != std::floor(*panels) || *panels > 1e6)
            return QStringLiteral("--panels takes a whole number from 1");
        f.panels = int(*panels);
    } else if (name == QLatin1String("min-hours")) {
        const auto hours = numberOf(value);
        if (!hours || *hours < 0 || *hours > 24)
            return QStringLiteral("--min-hours takes hours from 0 to 24");
        f.minHours = *hours;
    } else if (name == QLatin1String("min-altitude")) {
        const auto altitude = numberOf(value);
        if (!altitude || *altitude < -90 || *altitude > 90)
            return QStringLiteral("--min-altitude takes degrees from -90 to 90");
        // Kept beside the filter, not in it: runTargets hands this to sky::tonight, while the
        // filter goes to the model.
        request.altitude = *altitude;
    } else if (name == QLatin1String("max-surface-brightness")) {
        const auto brightness = numberOf(value);
        if (!brightness || *brightness < sky::brightestSky || *brightness > sky::darkestSky)
            return QStringLiteral("--max-surface-brightness takes magnitudes per square arc-second "
                                  "from %1 to %2")
                .arg(sky::brightestSky)
                .arg(sky::darkestSky);
        f.skyBrightness = *brightness;
    } else if (name == QLatin1String("min-moon-distance")) {
        const auto distance = numberOf(value);
        if (!distance || *distance < 0 || *distance > sky::farthestMoon)
            return QStringLiteral("--min-moon-distance takes degrees from 0 to %1")
                .arg(sky::farthestMoon);
        f.moonDistance = *distance;
    } else if (name == QLatin1String("type")) {
        // Cleared first, so that a repeated option replaces the earlier codes instead of adding to
        // them. "G, PN" gives "G" and "PN"; "," alone leaves the list empty and is refused.
        f.types.clear();
        for (const QString &type : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
            f.types.push_back(type.trimmed().toStdString());
        if (f.types.empty())
            return QStringLiteral("--type takes OpenNGC's type codes: G,PN,OCl");
    }
    return std::nullopt;
}

int runTargets(int argc, char *argv[], const TargetsRequest &request)
{
    // The job runs inside withWindows, while the view exists, so capturing the request by
    // reference holds. When the time or the place is refused, withWindows returns 2 and the job is
    // not called.
    return withWindows(argc, argv, request.report, [&](TConfigform &, FrameView &view) {
        const auto when = view.sky().when();
        const auto &where = view.sky().where();
        if (!when || !where) {
            print(stderr, QStringLiteral("skyframe: Set the place in the frame view\n"));
            return 2;
        }
        // withWindows has finished the program's reads before it calls the job, so a missing
        // catalogue here is a failed read, not one still under way.
        const CatalogueState &state = deepSkyCatalogue();
        if (!state.catalogue) {
            print(stderr, QStringLiteral("skyframe: ") + state.error + QLatin1Char('\n'));
            return 1;
        }
        const auto setup = targetSetup(view);
        if (!setup) {
            print(stderr,
                  QStringLiteral("skyframe: the settings window gives no focal length or "
                                 "camera to frame for\n"));
            return 1;
        }
        const sky::Catalogue &catalogue = *state.catalogue;
        TargetsModel model;
        model.setFilter(request.filter);
        // The model is given the catalogue's address, and the night and the frames are computed
        // from that same catalogue, so all three have to come from one catalogue.
        model.setRows(&catalogue,
                      std::make_shared<const sky::Tonight>(
                          sky::tonight(catalogue, when->jd, *where, request.altitude)),
                      std::make_shared<const std::vector<sky::TargetFrame>>(
                          sky::targetFrames(catalogue, *setup)),
                      *setup);
        return printResult(model.tabSeparated(), "table");
    });
}

} // namespace skyframe
