// The catalogue reader on any text: it never fails, every object it keeps has a name and numbers
// in their ranges, and each object is found again by its own name.
#include "sky/catalogue.h"
#include "sky/names.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

bool finite(const std::optional<double> &v)
{
    return !v || std::isfinite(*v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace skyframe::sky;
    const Catalogue c(std::string_view(reinterpret_cast<const char *>(data), size));
    for (const DeepSkyObject &o : c.objects()) {
        check(!o.name.empty(), "an object without a name");
        check(finite(o.rightAscension) && finite(o.declination) && finite(o.major)
                  && finite(o.minor) && finite(o.positionAngle) && finite(o.magnitude)
                  && finite(o.surfaceBrightness),
              "a number out of range");
        check(!o.declination || std::fabs(*o.declination) <= 90, "beyond the pole");
        check(!o.major || *o.major > 0, "an axis of no length");
        // A name of punctuation alone gives no key to find it by.
        check(!findObjects(c, o.name).empty() || commonNameKey(o.name).empty()
                  || o.name.size() > maxNameBytes,
              "an object not found by its own name");
    }
    return 0;
}
