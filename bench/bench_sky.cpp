// The best-dates search of the frame view's sky: the next oppositions, greatest elongations and
// new and full Moons from a time, against a fixed floor of 50 ms each, for the bodies whose
// search samples the most days.
#include "figures.h"

#include "sky/ephemeris.h"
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

} // namespace

int main(int argc, char **argv)
{
    using skyframe::bench::Figure;
    const auto row = [](const char *title, Body body) {
        return Figure { title, "BM_bestDates/" + std::to_string(int(body)), "", 1, 1, "", 0.05 };
    };
    return skyframe::bench::runBenchmarks(argc, argv,
                                          { row("best dates of the Moon / 50 ms", Body::Moon),
                                            row("best dates of Mercury / 50 ms", Body::Mercury),
                                            row("best dates of Venus / 50 ms", Body::Venus),
                                            row("best dates of Saturn / 50 ms", Body::Saturn),
                                            row("best dates of Uranus / 50 ms", Body::Uranus) },
                                          9, 0.05);
}
