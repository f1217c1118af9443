// The extended type where long double is the x87 80-bit format (included by extended.h only).
#pragma once

#include <cmath>
#include <cstring>
#include <limits>

namespace skyframe {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64
                  && std::numeric_limits<Extended>::max_exponent == 16384,
              "long double must be the 80-bit extended format");

namespace extended {

inline bool isNan(Extended x)
{
    return std::isnan(x);
}

inline bool isInf(Extended x)
{
    return std::isinf(x);
}

inline bool isFinite(Extended x)
{
    return std::isfinite(x);
}

inline bool signBit(Extended x)
{
    return std::signbit(x);
}

inline Extended abs(Extended x)
{
    return std::fabs(x);
}

inline Extended log(Extended x)
{
    return std::log(x);
}

inline Extended exp(Extended x)
{
    return std::exp(x);
}

inline Extended atan(Extended x)
{
    return std::atan(x);
}

inline Extended sin(Extended x)
{
    return std::sin(x);
}

inline Extended cos(Extended x)
{
    return std::cos(x);
}

inline Extended trunc(Extended x)
{
    return std::trunc(x);
}

inline ExtendedBits bits(Extended x)
{
    ExtendedBits b {};
    std::memcpy(&b.significand, &x, sizeof b.significand);
    std::memcpy(&b.signExponent, reinterpret_cast<const unsigned char *>(&x) + 8,
                sizeof b.signExponent);
    return b;
}

inline Extended fromBits(ExtendedBits b)
{
    Extended x = 0;
    std::memcpy(&x, &b.significand, sizeof b.significand);
    std::memcpy(reinterpret_cast<unsigned char *>(&x) + 8, &b.signExponent, sizeof b.signExponent);
    return x;
}

} // namespace extended
} // namespace skyframe
