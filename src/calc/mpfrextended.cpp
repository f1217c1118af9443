// The extended format in GNU MPFR's terms.
#include "calc/mpfrextended.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

namespace skyframe::mpfrextended {

namespace {

// The exponent field holds the power of two of the leading bit plus this bias. MPFR's 0.1xxx form
// puts the exponent one higher, so both conversions use kBias - 1: 1.0 has field 16383 and MPFR
// exponent 1.
constexpr int kBias = 16383;
constexpr int kMaxBiased = 0x7FFF;
constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint64_t kLeadingBit = std::uint64_t { 1 } << 63;

// MPFR's exponent E has the value as 0.1xxx... * 2^E: the largest finite value has 16384, the
// smallest normal -16381 and the smallest subnormal, 2^-16445, has -16444.
constexpr mpfr_exp_t kMaxExponent = 16384;
constexpr mpfr_exp_t kMinNormalExponent = -16381;
constexpr mpfr_exp_t kMinExponent = kMinNormalExponent - 63;

// Limb i holds the significand's bits from i * GMP_NUMB_BITS up (one limb of 64 bits, or two of
// 32).
constexpr int limbShift(std::size_t i)
{
    return int(i * GMP_NUMB_BITS % 64);
}

} // namespace

Number::Number()
{
    mpfr_custom_init(m_limbs.data(), kPrecision);
    mpfr_custom_init_set(m_value, MPFR_ZERO_KIND, 0, kPrecision, m_limbs.data());
}

Number::Number(ExtendedBits bits)
{
    const bool negative = (bits.signExponent & kSignBit) != 0;
    const int biased = bits.signExponent & kMaxBiased;
    std::uint64_t significand = bits.significand;
    int kind = MPFR_REGULAR_KIND;
    mpfr_exp_t exponent = 0;
    if (biased == kMaxBiased) {
        // The shift drops the explicit leading bit, so only the fraction bits tell infinity from
        // NaN.
        kind = (significand << 1) == 0 ? MPFR_INF_KIND : MPFR_NAN_KIND;
    } else if (significand == 0) {
        kind = MPFR_ZERO_KIND;
    } else {
        // A subnormal has the smallest normal exponent without the leading bit.
        const int shift = std::countl_zero(significand);
        // MPFR needs the top bit of a regular number's significand set, so subnormals are
        // normalised here. Significand 1 with field 0 shifts by 63 and gets exponent 1 - 16382 -
        // 63 = -16444.
        significand <<= shift;
        exponent = std::max(biased, 1) - (kBias - 1) - shift;
    }
    for (std::size_t i = 0; i < m_limbs.size(); ++i)
        m_limbs[i] = mp_limb_t(significand >> limbShift(i));
    mpfr_custom_init(m_limbs.data(), kPrecision);
    mpfr_custom_init_set(m_value, negative ? -kind : kind, exponent, kPrecision, m_limbs.data());
}

ExtendedBits Number::bits() const
{
    const std::uint16_t sign = mpfr_signbit(m_value) ? kSignBit : 0;
    // NaN, infinity and zero must be sorted out first: mpfr_get_exp has a meaning for regular
    // numbers only.
    if (mpfr_nan_p(m_value))
        return { kLeadingBit | kLeadingBit >> 1, std::uint16_t(sign | kMaxBiased) };
    if (mpfr_inf_p(m_value))
        return { kLeadingBit, std::uint16_t(sign | kMaxBiased) };
    if (mpfr_zero_p(m_value))
        return { 0, sign };
    std::uint64_t significand = 0;
    for (std::size_t i = m_limbs.size(); i-- > 0;)
        significand |= std::uint64_t(m_limbs[i]) << limbShift(i);
    const mpfr_exp_t exponent = mpfr_get_exp(m_value);
    if (exponent < kMinNormalExponent)
        return { significand >> (kMinNormalExponent - exponent), sign };
    return { significand, std::uint16_t(sign | (exponent + kBias - 1)) };
}

// The old range is read in the initialisers, before the body replaces it. Objects must end in the
// reverse order of their making, or a stale range comes back.
FormatRange::FormatRange() : m_emin(mpfr_get_emin()), m_emax(mpfr_get_emax())
{
    mpfr_set_emin(kMinExponent);
    mpfr_set_emax(kMaxExponent);
}

FormatRange::~FormatRange()
{
    mpfr_set_emin(m_emin);
    mpfr_set_emax(m_emax);
}

ExtendedBits rounded(Number &result, int ternary)
{
    // The ternary value tells on which side of the exact result the first rounding fell, so a tie
    // is not rounded twice. The function works from the current emin, so the FormatRange must
    // still be alive.
    mpfr_subnormalize(result.get(), ternary, MPFR_RNDN);
    return result.bits();
}

ExtendedBits fromText(const char *text)
{
    const FormatRange range;
    Number result;
    return rounded(result, mpfr_strtofr(result.get(), text, nullptr, 0, MPFR_RNDN));
}

int decimalDigits(ExtendedBits x, char (&digits)[18])
{
    // Without the sign bit mpfr_get_str writes no '-' ahead of the digits.
    Number value({ x.significand, std::uint16_t(x.signExponent & ~kSignBit) });
    if (mpfr_zero_p(value.get())) {
        std::fill(std::begin(digits), std::end(digits), '0');
        return 1;
    }
    // MPFR asks for two characters beyond the digits, for a sign and the terminator; only the
    // digits are copied out.
    char text[sizeof digits + 2];
    mpfr_exp_t exponent = 0;
    mpfr_get_str(text, &exponent, 10, sizeof digits, value.get(), MPFR_RNDN);
    std::memcpy(digits, text, sizeof digits);
    return int(exponent);
}

} // namespace skyframe::mpfrextended
