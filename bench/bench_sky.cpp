// The best-dates search of the frame view's sky: the next oppositions, greatest elongations and
// new and full Moons from a time, against a fixed floor of 50 ms each, for the bodies whose
// search samples the most days. Tonight's targets: the night of the installed catalogue's
// objects against 200 ms, and the cached rows filtered and ranked against 16 ms.
#include "figures.h"

#include "sky/ephemeris.h"
#include "sky/names.h"
#include "sky/targets.h"
#include "sky/timeplace.h"

#include <benchmark/benchmark.h>

namespace {

using skyframe::sky::Body;

void BM_bestDates(benchmark::State &state)
{
    const auto body = static_cast<Body>(state.range(0));
    // A time from which Venus's greatest elongation east is more than a year away.
    const double jd = skyframe::sky::julianDay({ 2026, 12, 21, 22, 0, 0 });
    for (auto _ : state)
        benchmark::DoNotOptimize(skyframe::sky::bestDates(body, jd));
}
BENCHMARK(BM_bestDates)
    ->Arg(int(Body::Moon))
    ->Arg(int(Body::Mercury))
    ->Arg(int(Body::Venus))
    ->Arg(int(Body::Saturn))
    ->Arg(int(Body::Uranus))
    ->Unit(benchmark::kMillisecond);

const skyframe::sky::Catalogue &installed()
{
    static const skyframe::sky::Catalogue catalogue
        = skyframe::sky::readCatalogue(SKYFRAME_CATALOGUE);
    return catalogue;
}

const skyframe::sky::Place berlin { 52.52, 13.40, 34 };
// Before dusk, so the night is the whole darkness to come.
const double october = skyframe::sky::julianDay({ 2026, 10, 15, 12, 0, 0 });

void BM_tonight(benchmark::State &state)
{
    const auto &catalogue = installed();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            skyframe::sky::tonight(catalogue, october, berlin, skyframe::sky::wellPlaced));
    state.counters["objects"] = double(catalogue.objects().size());
}
BENCHMARK(BM_tonight)->Unit(benchmark::kMillisecond);

// The default filters and ranking, and a sort by a text column, on the rows of the night.
void BM_rankTargets(benchmark::State &state)
{
    using namespace skyframe::sky;
    const auto &catalogue = installed();
    const Tonight night = tonight(catalogue, october, berlin, wellPlaced);
    const auto frames = targetFrames(catalogue, { 530, { 23.5, 15.6 }, 0.15 });
    TargetFilter wide;
    wide.fillLow = wide.fillHigh = std::nullopt;
    wide.panels = std::nullopt;
    wide.minHours = std::nullopt;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rankTargets(catalogue, night, frames, {}));
        benchmark::DoNotOptimize(
            rankTargets(catalogue, night, frames, wide, { TargetColumn::CommonName, false }));
    }
}
BENCHMARK(BM_rankTargets)->Unit(benchmark::kMillisecond);

// A key in the Targets window's search box: the names that begin with what is typed, short (most
// objects) and long; the rows are then ranked as above.
void BM_searchKey(benchmark::State &state)
{
    using namespace skyframe::sky;
    const NameIndex names(installed());
    for (auto _ : state) {
        benchmark::DoNotOptimize(names.find("N"));
        benchmark::DoNotOptimize(names.find("Andromeda Gal"));
    }
}
BENCHMARK(BM_searchKey)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    using skyframe::bench::Figure;
    const auto row = [](const char *title, Body body) {
        return Figure { title, "BM_bestDates/" + std::to_string(int(body)), "", 1, 1, "", 0.05 };
    };
    return skyframe::bench::runBenchmarks(
        argc, argv,
        { row("best dates of the Moon / 50 ms", Body::Moon),
          row("best dates of Mercury / 50 ms", Body::Mercury),
          row("best dates of Venus / 50 ms", Body::Venus),
          row("best dates of Saturn / 50 ms", Body::Saturn),
          row("best dates of Uranus / 50 ms", Body::Uranus),
          Figure { "the night of every catalogue object / 200 ms", "BM_tonight", "", 1, 1, "",
                   0.2 },
          Figure { "the night's rows filtered and ranked / 16 ms", "BM_rankTargets", "", 1, 1, "",
                   0.016 },
          Figure { "a key in the search box / 16 ms", "BM_searchKey", "", 1, 1, "", 0.016 } },
        9, 0.05);
}
