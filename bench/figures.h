// The benchmark figures: each is a ratio of two quantities measured in the same run, so that a
// busy machine slows both sides alike. The benchmarks' repetitions run interleaved at random and
// each side is taken at its minimum over the repetitions.
#pragma once

#include <string>
#include <vector>

namespace skyframe::bench {

struct Figure {
    std::string title;
    std::string measured; // benchmark name, with its arguments: "BM_load/10000"
    std::string floor;
    double goal; // the figure is met when measured / floor / divisor <= goal
    double divisor = 1; // a scaling figure divides by the ratio of the sizes
    std::string counter = {}; // a user counter instead of the real time per iteration
    // With no floor benchmark: a fixed floor (bytes for a counter, seconds for a time), for a goal
    // that is a bound of its own, such as a memory per byte of input.
    double fixedFloor = 0;
};

// Runs the registered benchmarks (default: `repetitions` each, interleaved at random, at least
// `minTime` seconds each) and computes the figures. --figures=FILE appends them to FILE as
// tab-separated lines: title, figure, goal, what was compared. Returns main's exit code.
int runBenchmarks(int argc, char **argv, const std::vector<Figure> &figures, int repetitions,
                  double minTime);

} // namespace skyframe::bench
