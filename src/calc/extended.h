// The extended type the calculations run in: the x87 80-bit format (64-bit significand with its
// leading bit, 15-bit exponent, subnormals, round to nearest even after every operation). Where
// long double is that format it is long double; elsewhere it is the software type of
// softextended.h. cmake/extended.cmake makes the choice and says which it took; the rest of the
// program uses Extended and the functions of skyframe::extended only. No Qt here.
#pragma once

#include <cstdint>

namespace skyframe {

// The format's fields as the x87 unit stores them: the significand with its leading bit, then
// the sign and the biased exponent.
struct ExtendedBits {
    std::uint64_t significand;
    std::uint16_t signExponent;

    bool operator==(const ExtendedBits &) const = default;
};

} // namespace skyframe

#if SKYFRAME_SOFTWARE_EXTENDED
#include "calc/softextended.h"
namespace skyframe {
using Extended = SoftExtended;
} // namespace skyframe
#else
#include "calc/nativeextended.h"
#endif

namespace skyframe::extended {

// The value nearest a C-syntax number text ("-12.5e-3", '.' as the point, no spaces), ties to
// even; infinite beyond the format's range.
Extended fromText(const char *text);

// The 18 significant digits of |value| (finite, not zero), the 18th rounded to nearest with
// ties to even, and the exponent N of the first digit (0.05 has -1, 2032 has 4).
int decimalDigits(Extended value, char (&digits)[18]);

} // namespace skyframe::extended
