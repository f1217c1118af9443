// The 80-bit format's fields in a long double's bytes, where long double is that format: the
// native extended type's, and the reference the fuzz targets check either type against.
#pragma once

#include "calc/extended.h"

#include <cstring>
#include <limits>

namespace skyframe {

static_assert(std::numeric_limits<long double>::digits == 64
                  && std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the 80-bit extended format");

inline ExtendedBits bitsOfLongDouble(long double x)
{
    ExtendedBits b {};
    std::memcpy(&b.significand, &x, sizeof b.significand);
    std::memcpy(&b.signExponent, reinterpret_cast<const unsigned char *>(&x) + 8,
                sizeof b.signExponent);
    return b;
}

inline long double longDoubleOfBits(ExtendedBits b)
{
    long double x = 0;
    std::memcpy(&x, &b.significand, sizeof b.significand);
    std::memcpy(reinterpret_cast<unsigned char *>(&x) + 8, &b.signExponent, sizeof b.signExponent);
    return x;
}

} // namespace skyframe
