// The start of both display forms: an extended value's 18 significant digits, the 18th rounded to
// nearest with ties to even, and its decimal exponent. No Qt here.
#pragma once

#include "calc/numtext.h"

#include <array>

namespace skyframe::numtext {

struct Decimal {
    std::array<char, 18> digits;
    int count; // significant digits kept, trailing zeros dropped; 0 for zero
    int exponent; // N: 0.05 has -1, 2032 has 4
    bool negative;

    char at(int i) const { return i >= 0 && i < count ? digits[i] : '0'; }

    bool operator==(const Decimal &) const = default;
};

// The 18 digits of a finite value, all of them kept (count 18, zeros included): 2032 has
// "203200000000000000" and N = 4, zero has 18 zeros and N = 1. Exact integer arithmetic on the
// 64-bit significand from about 1e-38 to 1e44 (and zero); toDecimalByLibrary elsewhere.
Decimal toDecimal(Extended value);

// The same digits from the extended type's library (std::to_chars, or MPFR for the software
// type): toDecimal's stand-in outside the range its arithmetic covers, and the reference it is
// checked against.
Decimal toDecimalByLibrary(Extended value);

} // namespace skyframe::numtext
