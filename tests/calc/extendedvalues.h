// Extended values for the tests, the same on every architecture: a literal with the suffix _x is
// read into the extended format by MPFR, correctly rounded, as the compiler reads a long double
// literal on x86-64 ("0x1p-16445_x" is the smallest subnormal); the neighbours of a value.
#pragma once

#include "calc/extended.h"
#include "calc/mpfrextended.h"

namespace skyframe {

inline Extended operator""_x(const char *text)
{
    return extended::fromBits(mpfrextended::fromText(text));
}

// The next value of the format above x (up) or below it; x finite.
inline Extended nextExtended(Extended x, bool up)
{
    constexpr std::uint64_t leadingBit = std::uint64_t { 1 } << 63;
    const ExtendedBits b = extended::bits(x);
    const std::uint16_t sign = b.signExponent & 0x8000;
    int biased = b.signExponent & 0x7FFF;
    std::uint64_t significand = b.significand;
    if (significand == 0)
        return extended::fromBits({ 1, std::uint16_t(up ? 0 : 0x8000) });
    if (up == (sign == 0)) { // away from zero
        if (++significand == 0) {
            significand = leadingBit;
            ++biased; // into the next binade, or to infinity
        } else if (biased == 0 && significand == leadingBit) {
            biased = 1; // from the largest subnormal to the smallest normal
        }
    } else if (significand == leadingBit && biased > 0) {
        significand = biased == 1 ? leadingBit - 1 : ~std::uint64_t { 0 };
        --biased;
    } else {
        --significand;
    }
    return extended::fromBits({ significand, std::uint16_t(sign | biased) });
}

} // namespace skyframe
