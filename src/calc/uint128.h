// Uint128: the unsigned 128-bit integer of the exact digits, the compiler's own where it has one
// (64-bit targets), else a pair of 64-bit halves with the same operators (32-bit ARM), so that
// the digits are worked out by the same code everywhere. No Qt here.
#pragma once

#include <cstdint>

namespace skyframe {

#if defined(__SIZEOF_INT128__)
__extension__ using Uint128 = unsigned __int128;
#else
class Uint128 {
public:
    constexpr Uint128(std::uint64_t low = 0) : m_high(0), m_low(low) { }

    constexpr explicit operator std::uint64_t() const { return m_low; }

    friend constexpr Uint128 operator+(Uint128 a, Uint128 b)
    {
        const std::uint64_t low = a.m_low + b.m_low;
        return { a.m_high + b.m_high + (low < a.m_low ? 1 : 0), low };
    }

    friend constexpr Uint128 operator-(Uint128 a, Uint128 b)
    {
        return { a.m_high - b.m_high - (a.m_low < b.m_low ? 1 : 0), a.m_low - b.m_low };
    }

    // The low 128 bits of the product.
    friend constexpr Uint128 operator*(Uint128 a, Uint128 b)
    {
        Uint128 product = multiply(a.m_low, b.m_low);
        product.m_high += a.m_high * b.m_low + a.m_low * b.m_high;
        return product;
    }

    friend constexpr Uint128 operator<<(Uint128 a, int shift)
    {
        if (shift == 0)
            return a;
        if (shift >= 64)
            return { a.m_low << (shift - 64), 0 };
        return { a.m_high << shift | a.m_low >> (64 - shift), a.m_low << shift };
    }

    friend constexpr Uint128 operator>>(Uint128 a, int shift)
    {
        if (shift == 0)
            return a;
        if (shift >= 64)
            return { 0, a.m_high >> (shift - 64) };
        return { a.m_high >> shift, a.m_low >> shift | a.m_high << (64 - shift) };
    }

    friend constexpr bool operator==(Uint128 a, Uint128 b) = default;

    friend constexpr bool operator<(Uint128 a, Uint128 b)
    {
        return a.m_high != b.m_high ? a.m_high < b.m_high : a.m_low < b.m_low;
    }

    friend constexpr Uint128 operator/(Uint128 a, Uint128 b)
    {
        Uint128 quotient, remainder;
        divide(a, b, quotient, remainder);
        return quotient;
    }

    friend constexpr Uint128 operator%(Uint128 a, Uint128 b)
    {
        Uint128 quotient, remainder;
        divide(a, b, quotient, remainder);
        return remainder;
    }

private:
    constexpr Uint128(std::uint64_t high, std::uint64_t low) : m_high(high), m_low(low) { }

    // 64 x 64 bits in 32-bit pieces.
    static constexpr Uint128 multiply(std::uint64_t a, std::uint64_t b)
    {
        const std::uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32;
        const std::uint64_t b0 = b & 0xFFFFFFFF, b1 = b >> 32;
        const std::uint64_t low = a0 * b0;
        const std::uint64_t middle1 = a1 * b0 + (low >> 32);
        const std::uint64_t middle2 = a0 * b1 + (middle1 & 0xFFFFFFFF);
        return { a1 * b1 + (middle1 >> 32) + (middle2 >> 32),
                 (middle2 << 32) | (low & 0xFFFFFFFF) };
    }

    // Bit by bit, from the top: only where the digits are cut from numbers beyond 10^17.
    static constexpr void divide(Uint128 n, Uint128 d, Uint128 &quotient, Uint128 &remainder)
    {
        quotient = remainder = 0;
        for (int bit = 127; bit >= 0; --bit) {
            remainder = remainder << 1 | Uint128((n >> bit).m_low & 1);
            quotient = quotient << 1;
            if (!(remainder < d)) {
                remainder = remainder - d;
                quotient = quotient | Uint128(1);
            }
        }
    }

    friend constexpr Uint128 operator|(Uint128 a, Uint128 b)
    {
        return { a.m_high | b.m_high, a.m_low | b.m_low };
    }

    std::uint64_t m_high;
    std::uint64_t m_low;
};
#endif

} // namespace skyframe
