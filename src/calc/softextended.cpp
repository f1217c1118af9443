// The software extended type: each operation by GNU MPFR, rounded once to the format.
#include "calc/extended.h"
#include "calc/mpfrextended.h"

namespace skyframe {

namespace {

using mpfrextended::Number;

// The result of operation(result), an MPFR function rounding to nearest, in the format.
template<typename Operation> SoftExtended computed(Operation operation)
{
    // Declared first, so it outlives the result and spans both the operation and the rounding.
    const mpfrextended::FormatRange range;
    Number result;
    // An MPFR function returns the direction of its rounding error, zero when exact. It is passed
    // on with the number so that the final step knows about the rounding already done.
    return SoftExtended::fromBits(mpfrextended::rounded(result, operation(result.get())));
}

template<typename Function> SoftExtended unary(Function function, SoftExtended x)
{
    // The operand is built from its bits before computed() runs; the lambda may hold it by
    // reference because it is called before this function returns.
    const Number a(x.bits());
    return computed([&](mpfr_ptr result) { return function(result, a.get(), MPFR_RNDN); });
}

template<typename Function> SoftExtended binary(Function function, SoftExtended x, SoftExtended y)
{
    const Number a(x.bits());
    const Number b(y.bits());
    return computed([&](mpfr_ptr result) { return function(result, a.get(), b.get(), MPFR_RNDN); });
}

} // namespace

SoftExtended::operator double() const
{
    // The temporary Number lives to the end of the full expression, so its pointer stays valid
    // during the call.
    return mpfr_get_d(Number(m_bits).get(), MPFR_RNDN);
}

SoftExtended operator+(SoftExtended a, SoftExtended b)
{
    return binary(mpfr_add, a, b);
}

SoftExtended operator-(SoftExtended a, SoftExtended b)
{
    return binary(mpfr_sub, a, b);
}

SoftExtended operator*(SoftExtended a, SoftExtended b)
{
    return binary(mpfr_mul, a, b);
}

SoftExtended operator/(SoftExtended a, SoftExtended b)
{
    return binary(mpfr_div, a, b);
}

bool operator==(SoftExtended a, SoftExtended b)
{
    // Compares values, not bits: equal bits would make a NaN equal itself and tell -0 from 0.
    return mpfr_equal_p(Number(a.bits()).get(), Number(b.bits()).get()) != 0;
}

bool operator<(SoftExtended a, SoftExtended b)
{
    return mpfr_less_p(Number(a.bits()).get(), Number(b.bits()).get()) != 0;
}

bool operator<=(SoftExtended a, SoftExtended b)
{
    // Has its own MPFR call because !(b < a) would be true for NaN.
    return mpfr_lessequal_p(Number(a.bits()).get(), Number(b.bits()).get()) != 0;
}

namespace extended {

SoftExtended log(SoftExtended x)
{
    // By MPFR's rules zero gives minus infinity and a negative number NaN.
    return unary(mpfr_log, x);
}

SoftExtended exp(SoftExtended x)
{
    return unary(mpfr_exp, x);
}

SoftExtended atan(SoftExtended x)
{
    return unary(mpfr_atan, x);
}

SoftExtended sin(SoftExtended x)
{
    return unary(mpfr_sin, x);
}

SoftExtended cos(SoftExtended x)
{
    return unary(mpfr_cos, x);
}

SoftExtended trunc(SoftExtended x)
{
    // An integer part is exact in the format: nothing to round.
    const Number a(x.bits());
    return computed([&](mpfr_ptr result) {
        mpfr_trunc(result, a.get());
        // mpfr_trunc's own return value compares the result with its argument, so it is nonzero
        // for 2.7. Passed on, it would pose as a rounding error of the 2.
        return 0;
    });
}

SoftExtended fromText(const char *text)
{
    // Takes the bits over directly; a detour through double would cut the significand from 64 to
    // 53 bits.
    return SoftExtended::fromBits(mpfrextended::fromText(text));
}

int decimalDigits(SoftExtended value, char (&digits)[18])
{
    // The array reference lets the compiler reject a buffer of another length.
    return mpfrextended::decimalDigits(value.bits(), digits);
}

} // namespace extended
} // namespace skyframe
