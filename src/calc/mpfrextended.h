// The extended format in GNU MPFR's terms: a value as an MPFR number at the format's 64 bits of
// precision, MPFR's exponent range set to the format's, and a result rounded to the format's
// subnormals. The software extended type computes with it, and the tests read their exact values
// with it on every architecture. No Qt here.
#pragma once

#include "calc/extended.h"

#include <array>
#include <mpfr.h>

namespace skyframe::mpfrextended {

constexpr mpfr_prec_t kPrecision = 64;

// An MPFR number of the format's precision over limbs of its own: no allocation. Never copied or
// moved, since MPFR points at the limbs.
class Number {
public:
    Number(); // +0
    explicit Number(ExtendedBits bits); // exact
    Number(const Number &) = delete;
    Number &operator=(const Number &) = delete;

    mpfr_ptr get() { return m_value; }
    mpfr_srcptr get() const { return m_value; }

    // The value in the format's fields; a result must have been rounded to the format first.
    ExtendedBits bits() const;

private:
    std::array<mp_limb_t, (kPrecision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS> m_limbs {};
    mpfr_t m_value;
};

// While it lives MPFR's exponent range is the format's, subnormals included: a result beyond it
// overflows to infinity or underflows as the x87 unit's would. The previous range comes back.
class FormatRange {
public:
    FormatRange();
    ~FormatRange();
    FormatRange(const FormatRange &) = delete;
    FormatRange &operator=(const FormatRange &) = delete;

private:
    mpfr_exp_t m_emin;
    mpfr_exp_t m_emax;
};

// The result of one MPFR operation made under a FormatRange, with the operation's ternary value,
// rounded once more where it is subnormal (to nearest even, from the exact result).
ExtendedBits rounded(Number &result, int ternary);

// The value nearest a decimal or hexadecimal ("0x1p-16445") C-syntax text, ties to even.
ExtendedBits fromText(const char *text);

// The 18 significant digits of |x|, ties to even, and the exponent N of the first (2032 has 4);
// zero has 18 zeros and N = 1.
int decimalDigits(ExtendedBits x, char (&digits)[18]);

} // namespace skyframe::mpfrextended
