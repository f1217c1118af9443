// The extended type where long double is the x87 80-bit format (included by extended.h only).
#pragma once

#include "calc/x87bits.h"

#include <cmath>

namespace skyframe {

using Extended = long double;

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

// Tells -0 from +0, which a comparison with zero cannot.
inline bool signBit(Extended x)
{
    return std::signbit(x);
}

inline Extended abs(Extended x)
{
    // The std:: must stay, here and in the functions below: an unqualified call would find this
    // very function and recurse without end.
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

// The digit cache in numtext compares these fields instead of the values, so a NaN can match
// itself there.
inline ExtendedBits bits(Extended x)
{
    return bitsOfLongDouble(x);
}

inline Extended fromBits(ExtendedBits b)
{
    return longDoubleOfBits(b);
}

} // namespace extended
} // namespace skyframe
