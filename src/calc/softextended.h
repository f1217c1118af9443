// The software extended type (included by extended.h only): the x87 80-bit format's values and
// semantics where long double is another format, each operation computed by GNU MPFR at 64 bits
// of precision in the format's exponent range, with its subnormals, rounded to nearest even.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <limits>

namespace skyframe {

// Holds a number as a 64-bit significand with an explicit leading bit, and a word of sign and
// biased exponent. Integers and doubles come in by shifting their fields, which works at compile
// time, while arithmetic, ordering and the way back to double go through MPFR at run time. The
// helpers in namespace extended and the numeric_limits specialisation read or build the same
// fields. The converting constructors set the leading bit for every nonzero value; fromBits checks
// nothing, so its caller must keep to the format. Conversion in is implicit because it is exact,
// conversion out explicit because it can lose digits.
class SoftExtended {
public:
    constexpr SoftExtended() = default;

    // Every integer up to 64 bits is exact.
    template<std::integral T> constexpr SoftExtended(T n)
    {
        const bool negative = n < 0;
        // Negated after the cast, in unsigned arithmetic, since the lowest 64-bit integer has no
        // positive counterpart: -2^63 gives the magnitude 2^63.
        const std::uint64_t magnitude
            = negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
        // Zero has no leading bit to align, and the shift by 64 it would lead to is undefined. The
        // member's initial value is already +0.
        if (magnitude == 0)
            return;
        const int shift = std::countl_zero(magnitude);
        // The top set bit moves to bit 63 and the exponent makes up for it: 5 has 61 leading
        // zeros, so it becomes 5 << 61 with exponent kBias + 2, which is 1.25 * 2^2.
        m_bits = { magnitude << shift, encode(negative, kBias + 63 - shift) };
    }

    // Every double is exact, its subnormals included.
    constexpr SoftExtended(double x)
    {
        const auto raw = std::bit_cast<std::uint64_t>(x);
        const bool negative = (raw >> 63) != 0;
        const int exponent = int(raw >> 52) & 0x7FF;
        const std::uint64_t fraction = raw & ((std::uint64_t { 1 } << 52) - 1);
        if (exponent == 0x7FF) {
            // A zero fraction means infinity. Any NaN becomes the one quiet NaN: its sign stays,
            // its payload is dropped.
            m_bits = { fraction == 0 ? kLeadingBit : kQuietNaN, encode(negative, kMaxBiased) };
        } else if (exponent != 0) {
            // kLeadingBit >> 11 is bit 52, the leading one that a double leaves implied. The shift
            // by 11 then puts it at bit 63, so 1.0 becomes kLeadingBit with exponent kBias.
            m_bits = { (kLeadingBit >> 11 | fraction) << 11,
                       encode(negative, exponent - 1023 + kBias) };
        } else if (fraction != 0) {
            const int shift = std::countl_zero(fraction);
            // A subnormal double is fraction * 2^-1074, which is a normal number here. The
            // smallest, fraction 1, shifts by 63 and gets exponent kBias - 1074.
            m_bits = { fraction << shift, encode(negative, kBias - 1074 + 63 - shift) };
        } else {
            // Keeps the sign of -0.
            m_bits = { 0, encode(negative, 0) };
        }
    }

    static constexpr SoftExtended fromBits(ExtendedBits bits)
    {
        SoftExtended x;
        x.m_bits = bits;
        return x;
    }

    constexpr ExtendedBits bits() const { return m_bits; }

    // Rounded to nearest even, to a subnormal double too; beyond the double range infinite.
    explicit operator double() const;

    constexpr SoftExtended operator-() const
    {
        // Flips just the sign bit, so it also holds for zeros, infinities and NaN; 0 - x would
        // turn +0 into +0.
        return fromBits({ m_bits.significand, std::uint16_t(m_bits.signExponent ^ kSignBit) });
    }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);

    // IEEE comparisons: NaN is unordered, -0 equals 0.
    friend bool operator==(SoftExtended a, SoftExtended b);
    friend bool operator<(SoftExtended a, SoftExtended b);
    friend bool operator<=(SoftExtended a, SoftExtended b);
    // Swaps the operands rather than negating <=, so a NaN still compares false.
    friend bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
    friend bool operator>=(SoftExtended a, SoftExtended b) { return b <= a; }

    static constexpr int kBias = 16383;
    static constexpr int kMaxBiased = 0x7FFF; // infinities and NaNs
    static constexpr std::uint16_t kSignBit = 0x8000;
    static constexpr std::uint64_t kLeadingBit = std::uint64_t { 1 } << 63;
    // The leading bit alone would be infinity; the bit below it makes this a NaN, and a quiet one.
    static constexpr std::uint64_t kQuietNaN = kLeadingBit | kLeadingBit >> 1;

private:
    static constexpr std::uint16_t encode(bool negative, int biasedExponent)
    {
        // The exponent must lie within 0 to kMaxBiased, or it would spill into the sign bit.
        return std::uint16_t((negative ? kSignBit : 0) | biasedExponent);
    }

    ExtendedBits m_bits { 0, 0 };
};

namespace extended {

constexpr int biasedExponent(SoftExtended x)
{
    return x.bits().signExponent & SoftExtended::kMaxBiased;
}

constexpr bool isNan(SoftExtended x)
{
    // The shift drops the explicit leading bit, which infinities carry as well; any bit left over
    // marks a NaN.
    return biasedExponent(x) == SoftExtended::kMaxBiased && (x.bits().significand << 1) != 0;
}

constexpr bool isInf(SoftExtended x)
{
    return biasedExponent(x) == SoftExtended::kMaxBiased && (x.bits().significand << 1) == 0;
}

constexpr bool isFinite(SoftExtended x)
{
    return biasedExponent(x) != SoftExtended::kMaxBiased;
}

constexpr bool signBit(SoftExtended x)
{
    // Reads the bit itself, so it is true for -0 and for a NaN with its sign set, where x < 0 is
    // false.
    return (x.bits().signExponent & SoftExtended::kSignBit) != 0;
}

constexpr SoftExtended abs(SoftExtended x)
{
    // Going by the sign bit turns -0 into +0 and keeps this constexpr, which operator< is not.
    return signBit(x) ? -x : x;
}

// Correctly rounded to the format.
SoftExtended log(SoftExtended x);
SoftExtended exp(SoftExtended x);
SoftExtended atan(SoftExtended x);
SoftExtended sin(SoftExtended x);
SoftExtended cos(SoftExtended x);
SoftExtended trunc(SoftExtended x);

constexpr ExtendedBits bits(SoftExtended x)
{
    return x.bits();
}

constexpr SoftExtended fromBits(ExtendedBits b)
{
    return SoftExtended::fromBits(b);
}

} // namespace extended
} // namespace skyframe

// The format's limits, as std::numeric_limits<long double> has them on x86-64.
template<> class std::numeric_limits<skyframe::SoftExtended> {
    using T = skyframe::SoftExtended;
    static constexpr T make(std::uint64_t significand, int biasedExponent)
    {
        return T::fromBits({ significand, std::uint16_t(biasedExponent) });
    }

public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr std::float_denorm_style has_denorm = std::denorm_present;
    static constexpr std::float_round_style round_style = std::round_to_nearest;
    static constexpr int radix = 2;
    static constexpr int digits = 64;
    // The standard counts these exponents for a significand below 1, one higher than the stored
    // form: min() is 2^-16382, and max() lies just under 2^16384.
    static constexpr int min_exponent = -16381;
    static constexpr int max_exponent = 16384;

    // All significand bits set, at the last exponent before the one kept for infinities and NaNs.
    static constexpr T max() { return make(~std::uint64_t { 0 }, T::kMaxBiased - 1); }
    static constexpr T lowest() { return -max(); }
    static constexpr T min() { return make(T::kLeadingBit, 1); }
    // Exponent field 0 has the same scale as field 1, so the lowest bit is worth 2^(-16382 - 63) =
    // 2^-16445.
    static constexpr T denorm_min() { return make(1, 0); }
    // 2^-63, the step from 1 to the next number: the lowest of 64 bits when the top one is worth
    // 1.
    static constexpr T epsilon() { return make(T::kLeadingBit, T::kBias - 63); }
    static constexpr T infinity() { return make(T::kLeadingBit, T::kMaxBiased); }
    static constexpr T quiet_NaN() { return make(T::kQuietNaN, T::kMaxBiased); }
};
