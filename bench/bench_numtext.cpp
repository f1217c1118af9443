// The number texts against the C library on the same texts and values: the parser against
// strtold, the two display forms against printf's 18 significant digits.
#include "calc/numtext.h"
#include "figures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using skyframe::Extended;
namespace numtext = skyframe::numtext;

// Texts as the boxes and the data files hold them, and a few long ones.
const std::vector<std::string> &texts()
{
    static const std::vector<std::string> list = {
        "203.2",  "2032",     "0.63",          "2",   "-12345",
        "1.5E19", "0.000123", "6.02214076e23", "42",  "3.14159265358979323846",
        "1E-300", ".5",       "299792.458",    "5.4", "3456",
    };
    return list;
}

// The same texts in the same order as texts(), in UTF-16 for strToFloat, so that both parsers do
// the same work.
const std::vector<std::u16string> &wideTexts()
{
    static const std::vector<std::u16string> list = [] {
        std::vector<std::u16string> wide;
        // Each char becomes one char16_t with no decoding, which is right only while the texts
        // stay ASCII.
        for (const std::string &text : texts())
            wide.emplace_back(text.begin(), text.end());
        return wide;
    }();
    return list;
}

// Values as the calculations produce them, over the ranges the two forms take.
const std::vector<Extended> &values()
{
    // 2.675 has no L suffix, so it is rounded to double first and lies just below 2.675; a suffix
    // would change the value measured.
    static const std::vector<Extended> list = {
        2032.0L,
        0.5166L,
        123.456L,
        1.5e19L,
        -12345.0L,
        0.000123L,
        3.14159265358979323846L,
        1e-300L,
        299792.458L,
        0.125L,
        2.675,
        999.6L,
        6.02214076e23L,
        1.0L / 3,
        57.2957795L,
    };
    return list;
}

void BM_strToFloat(benchmark::State &state)
{
    // One iteration is a pass over all 15 texts, so the time reported is for the list, not for one
    // conversion. BM_strtold must walk an equally long list for their ratio to mean anything.
    for (auto _ : state) {
        for (const std::u16string &text : wideTexts())
            benchmark::DoNotOptimize(numtext::strToFloat(text));
    }
}
BENCHMARK(BM_strToFloat);

void BM_strtold(benchmark::State &state)
{
    for (auto _ : state) {
        for (const std::string &text : texts())
            benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
    }
}
BENCHMARK(BM_strtold);

void BM_fixed(benchmark::State &state)
{
    // A pass over the same values as BM_printf makes, which both display forms are divided by.
    for (auto _ : state) {
        for (const Extended value : values())
            benchmark::DoNotOptimize(numtext::fixed(value, 10, 2));
    }
}
BENCHMARK(BM_fixed);

void BM_general(benchmark::State &state)
{
    for (auto _ : state) {
        for (const Extended value : values())
            benchmark::DoNotOptimize(numtext::general(value, 10, 0));
    }
}
BENCHMARK(BM_general);

void BM_printf(benchmark::State &state)
{
    // The longest text needs 27 bytes: sign, digit, point, 17 decimals, e, sign, four exponent
    // digits and the terminating null.
    char text[48];
    for (auto _ : state) {
        for (const Extended value : values()) {
            // One digit before the point and 17 after make the 18: 2032 gives
            // 2.03200000000000000e+03.
            std::snprintf(text, sizeof text, "%.17Le", value);
            benchmark::DoNotOptimize(text);
        }
    }
}
BENCHMARK(BM_printf);

} // namespace

int main(int argc, char **argv)
{
    using skyframe::bench::Figure;
    // The BM_ strings must match the names the BENCHMARK lines register, so renaming a function
    // means changing them here too.
    return skyframe::bench::runBenchmarks(
        argc, argv,
        {
            Figure { "strToFloat / strtold", "BM_strToFloat", "BM_strtold", 1.5 },
            Figure { "fixed / printf %.17Le", "BM_fixed", "BM_printf", 0.8 },
            Figure { "general / printf %.17Le", "BM_general", "BM_printf", 0.8 },
        },
        40, 0.02);
}
