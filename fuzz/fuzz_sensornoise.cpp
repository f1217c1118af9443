// The noise file's reader on any bytes: it never fails, every record is either kept or refused
// with its place in the file, and a kept record's figures all lie in their ranges.
#include "data/sensornoise.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    namespace sensornoise = skyframe::sensornoise;
    const sensornoise::File file
        = sensornoise::read(std::string_view(reinterpret_cast<const char *>(data), size));
    for (const sensornoise::Record &r : file.records) {
        check(!r.readNoise.empty(), "a record without a read noise");
        check(r.hasGainTable || r.readNoise.size() == 1, "several figures without a gain table");
        for (std::size_t i = 0; i < r.readNoise.size(); ++i) {
            check(std::isfinite(r.readNoise[i].gain) && std::isfinite(r.readNoise[i].readNoise),
                  "a read noise out of range");
            check(r.readNoise[i].readNoise > 0, "a read noise of zero or less");
            check(i == 0 || r.readNoise[i].gain > r.readNoise[i - 1].gain,
                  "a gain table out of order");
        }
        check(r.quantumEfficiency > 0 && r.quantumEfficiency <= 1, "a QE out of range");
        check(std::isfinite(r.fullWell) && r.fullWell > 0, "a full well out of range");
        check(std::isfinite(r.darkCurrent) && r.darkCurrent >= 0, "a dark current out of range");
    }
    std::size_t previous = 0;
    for (const sensornoise::Refusal &refusal : file.refusals) {
        check(refusal.record > previous, "refusals out of order");
        // Its line is one of its record's value lines.
        check(refusal.line > (refusal.record - 1) * 6 + 1 && refusal.line <= refusal.record * 6,
              "a refusal's line outside its record");
        check(!refusal.reason.empty(), "a refusal without a reason");
        previous = refusal.record;
    }
    return 0;
}
