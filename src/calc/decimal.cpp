// An extended value's 18 significant digits: exact integer arithmetic on the significand, and the
// extended type's library conversion where that arithmetic does not reach.
#include "calc/decimal.h"

#include "calc/uint128.h"

#include <algorithm>
#include <cstdint>

namespace skyframe::numtext {

namespace {

using skyframe::Uint128;

constexpr int kMaxPowerOfFive = 55; // 5^55 < 2^128
constexpr int kMaxDivisorPower = 27; // 5^27 < 2^64
constexpr std::uint64_t kTenTo17 = 100'000'000'000'000'000;
constexpr std::uint64_t kTenTo18 = 10 * kTenTo17;

constexpr std::array<Uint128, kMaxPowerOfFive + 1> powersOfFive = [] {
    std::array<Uint128, kMaxPowerOfFive + 1> powers {};
    powers[0] = 1;
    for (int i = 1; i <= kMaxPowerOfFive; ++i)
        powers[i] = powers[i - 1] * 5;
    return powers;
}();

// value * 10^q cut to an integer, and how the cut part compares with one half.
struct Scaled {
    std::uint64_t whole;
    int rest; // -1 below a half, 0 exactly a half, 1 above
};

// A 192-bit number, least significant word first.
using Wide = std::array<std::uint64_t, 3>;

Wide multiply(std::uint64_t a, Uint128 b)
{
    const Uint128 low = Uint128(a) * std::uint64_t(b);
    const Uint128 high = Uint128(a) * std::uint64_t(b >> 64) + std::uint64_t(low >> 64);
    return { std::uint64_t(low), std::uint64_t(high), std::uint64_t(high >> 64) };
}

// Bit `bit` on: 1 ... 0 ... the bits below it.
int compareWithHalf(const Wide &n, int bit)
{
    const int word = bit / 64;
    const std::uint64_t mask = std::uint64_t { 1 } << (bit % 64);
    const bool half = (n[word] & mask) != 0;
    bool below = (n[word] & (mask - 1)) != 0;
    for (int i = 0; i < word; ++i)
        below = below || n[i] != 0;
    return half ? (below ? 1 : 0) : -1;
}

// n >> shift, 0 < shift < 192, known to fit 64 bits.
std::uint64_t shiftedRight(const Wide &n, int shift)
{
    const int word = shift / 64;
    const int bit = shift % 64;
    std::uint64_t result = n[word] >> bit;
    if (bit != 0 && word < 2)
        result |= n[word + 1] << (64 - bit);
    return result;
}

// significand * 2^exponent * 10^q, or false where it needs wider numbers than these.
bool scale(std::uint64_t significand, int exponent, int q, Scaled &scaled)
{
    if (q >= 0) {
        // significand * 5^q / 2^shift
        const int shift = -(exponent + q);
        if (q > kMaxPowerOfFive || shift <= 0 || shift >= 192)
            return false;
        const Wide product = multiply(significand, powersOfFive[q]);
        scaled = { shiftedRight(product, shift), compareWithHalf(product, shift - 1) };
        return true;
    }
    // significand * 2^exponent / (5^p * 2^p)
    const int p = -q;
    if (p > kMaxDivisorPower || exponent - p > 63 || p - exponent > 64)
        return false;
    const Uint128 numerator = Uint128(significand) << std::max(exponent - p, 0);
    const Uint128 denominator = powersOfFive[p] << std::max(p - exponent, 0);
    const Uint128 remainder = numerator % denominator;
    scaled.whole = std::uint64_t(numerator / denominator);
    scaled.rest = 2 * remainder < denominator ? -1 : 2 * remainder == denominator ? 0 : 1;
    return true;
}

// The digits of significand * 2^exponent (top bit of the significand set) as an integer of 18
// digits and the exponent of its first digit; false outside the arithmetic's reach.
bool exactDigits(std::uint64_t significand, int exponent, std::uint64_t &digits, int &power)
{
    // floor(log10(2) * (exponent + 63)), by 78913 / 2^18 (exact over far more than this range):
    // the value's first digit is at that power of ten or the next.
    power = ((exponent + 63) * 78913) >> 18;
    Scaled scaled {};
    if (!scale(significand, exponent, 17 - power, scaled))
        return false;
    if (scaled.whole >= kTenTo18) {
        ++power;
        if (!scale(significand, exponent, 17 - power, scaled))
            return false;
    }
    digits = scaled.whole;
    if (scaled.rest > 0 || (scaled.rest == 0 && (digits & 1) != 0))
        ++digits;
    if (digits == kTenTo18) {
        digits = kTenTo17;
        ++power;
    }
    return true;
}

// n < 10^9 as nine digits, leading zeros included, two at a time.
void writeNineDigits(std::uint32_t n, char *out)
{
    static constexpr std::array<char, 200> pairs = [] {
        std::array<char, 200> digits {};
        for (std::size_t i = 0; i < 100; ++i) {
            digits[2 * i] = char('0' + i / 10);
            digits[2 * i + 1] = char('0' + i % 10);
        }
        return digits;
    }();
    for (int i = 7; i >= 1; i -= 2) {
        const std::size_t pair = 2 * (n % 100);
        n /= 100;
        out[i] = pairs[pair];
        out[i + 1] = pairs[pair + 1];
    }
    out[0] = char('0' + n);
}

} // namespace

Decimal toDecimal(Extended value)
{
    const auto [significand, signExponent] = extended::bits(value);
    Decimal d {};
    d.count = 18;
    d.negative = (signExponent & 0x8000) != 0;
    const int biasedExponent = signExponent & 0x7FFF;
    if (significand == 0 && biasedExponent == 0) {
        d.digits.fill('0');
        d.exponent = 1;
        return d;
    }
    std::uint64_t digits = 0;
    int power = 0;
    // Without its leading bit the significand is subnormal (far outside the reach anyway).
    if ((significand >> 63) == 0
        || !exactDigits(significand, biasedExponent - 16383 - 63, digits, power))
        return toDecimalByLibrary(value);
    // Two halves of nine digits, each in 32-bit arithmetic.
    writeNineDigits(std::uint32_t(digits / 1'000'000'000), d.digits.data());
    writeNineDigits(std::uint32_t(digits % 1'000'000'000), d.digits.data() + 9);
    d.exponent = power + 1;
    return d;
}

Decimal toDecimalByLibrary(Extended value)
{
    Decimal d {};
    char digits[18];
    d.exponent = extended::decimalDigits(value, digits);
    std::copy_n(digits, 18, d.digits.begin());
    d.count = 18;
    d.negative = extended::signBit(value);
    return d;
}

} // namespace skyframe::numtext
