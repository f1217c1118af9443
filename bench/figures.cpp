// The benchmark figures: a reporter that keeps each benchmark's minima, and the ratios.
#include "figures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <string_view>
#include <unistd.h>

namespace skyframe::bench {

namespace {

// The infinite start lets the first recorded time win the std::min. Counters have no such start,
// so a name is in the map only once a run has reported it.
struct Minima {
    double seconds = std::numeric_limits<double>::infinity();
    std::map<std::string, double> counters;
};

// Shows the aggregates only, and keeps the minimum of every repetition.
class MinimumReporter : public benchmark::ConsoleReporter {
public:
    // Colour codes go out only when standard output is a terminal, so redirected output stays
    // plain text.
    MinimumReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) { }

    // Sorts each run two ways: what is printed and what is recorded. With several repetitions the
    // single runs are recorded but not printed, and their aggregates printed but not recorded. A
    // benchmark run once has no aggregates, so its only run is both.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        std::vector<Run> shown;
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1)
                shown.push_back(run);
            // A failed run must not set a minimum. If every repetition fails, the name gets no
            // entry and find() returns null.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // The key is the function name and arguments alone, as in "BM_load/10000". Other parts
            // of the library's run name, such as a minimum time, stay out, so runs that differ
            // only there share one entry.
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            Minima &minima = m_minima[name];
            // The adjusted time is per iteration in the benchmark's own unit. Dividing by the
            // multiplier gives seconds: 2.5 ms / 1000 = 0.0025.
            minima.seconds = std::min(minima.seconds,
                                      run.GetAdjustedRealTime()
                                          / benchmark::GetTimeUnitMultiplier(run.time_unit));
            for (const auto &[counter, value] : run.counters) {
                // emplace stores a first value and leaves an existing one alone, which is then
                // lowered if needed. Each counter's minimum may come from another repetition than
                // the time's.
                auto [it, added] = minima.counters.emplace(counter, value.value);
                if (!added)
                    it->second = std::min(it->second, double(value.value));
            }
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    // The pointer leads into the reporter's map and is valid only while the reporter lives.
    const Minima *find(const std::string &name) const
    {
        const auto it = m_minima.find(name);
        return it == m_minima.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Minima> m_minima;
};

std::string formatted(double value, const std::string &counter)
{
    char text[32];
    if (!counter.empty()) {
        std::snprintf(text, sizeof text, "%.1f MiB", value / (1024.0 * 1024.0));
    } else {
        static const struct {
            double scale;
            const char *unit;
        } units[] = { { 1, "s" }, { 1e3, "ms" }, { 1e6, "us" }, { 1e9, "ns" } };
        auto unit = std::begin(units);
        // Stops at the first unit that brings the value to 1 or more: 0.00025 s is 0.25 ms, then
        // 250 us. Nanoseconds are the last resort, so 2e-10 s reads "0.2 ns".
        while (unit + 1 != std::end(units) && value * unit->scale < 1)
            ++unit;
        std::snprintf(text, sizeof text, "%.3g %s", value * unit->scale, unit->unit);
    }
    return text;
}

// The side's minimum, or nothing when its benchmark did not run (filtered out, or failed).
bool minimum(const MinimumReporter &reporter, const std::string &name, const std::string &counter,
             double &value)
{
    const Minima *minima = reporter.find(name);
    if (!minima)
        return false;
    if (counter.empty()) {
        value = minima->seconds;
        return true;
    }
    // The benchmark ran but never reported this counter: also no minimum, and `value` stays
    // untouched.
    const auto it = minima->counters.find(counter);
    if (it == minima->counters.end())
        return false;
    value = it->second;
    return true;
}

} // namespace

int runBenchmarks(int argc, char **argv, const std::vector<Figure> &figures, int repetitions,
                  double minTime)
{
    // Defaults first, so that the command line overrides them.
    std::vector<std::string> defaults = {
        "--benchmark_repetitions=" + std::to_string(repetitions),
        "--benchmark_enable_random_interleaving=true",
        "--benchmark_min_time=" + std::to_string(minTime),
    };
    // These are pointers into `defaults` and `argv`, so `defaults` must not change or go away
    // while the library reads them.
    std::vector<char *> args = { argv[0] };
    for (std::string &arg : defaults)
        args.push_back(arg.data());
    std::string figuresPath;
    constexpr std::string_view figuresFlag = "--figures=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Taken out here because the library would reject it as unrecognized. If it is given
        // twice, the last one counts.
        if (arg.substr(0, figuresFlag.size()) == figuresFlag)
            figuresPath = arg.substr(figuresFlag.size());
        else
            args.push_back(argv[i]);
    }
    int count = int(args.size());
    args.push_back(nullptr);
    // Initialize removes the flags it knows and lowers `count`, so whatever is left after the
    // program name is an error.
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;

    MinimumReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::ofstream file;
    if (!figuresPath.empty())
        file.open(figuresPath, std::ios::app);
    std::ostream &out = figuresPath.empty() ? std::cout : file;
    for (const Figure &figure : figures) {
        double measured = 0;
        double floor = 0;
        if (figure.floor.empty())
            floor = figure.fixedFloor;
        // A figure lacking either side is skipped without a line and without changing the exit
        // code. The test on `floor` also keeps the division below from dividing by zero.
        if (!minimum(reporter, figure.measured, figure.counter, measured)
            || (!figure.floor.empty() && !minimum(reporter, figure.floor, figure.counter, floor))
            || floor <= 0)
            continue;
        // For example, 0.05 s against 0.004 s with a divisor of 10 gives 1.25.
        const double ratio = measured / floor / figure.divisor;
        char value[32];
        std::snprintf(value, sizeof value, "%.2f", ratio);
        // The verdict uses the unrounded ratio: 1.204 against a goal of 1.2 prints as 1.20 and is
        // still a MISS.
        out << figure.title << '\t' << value << '\t' << figure.goal << '\t'
            << (ratio <= figure.goal ? "PASS" : "MISS") << '\t'
            << formatted(measured, figure.counter) << " vs " << formatted(floor, figure.counter)
            << '\n';
    }
    // Only a failed output stream, such as a file that could not be opened, gives 1; a missed goal
    // does not.
    return out ? 0 : 1;
}

} // namespace skyframe::bench
