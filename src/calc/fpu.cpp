// Checked extended-precision arithmetic: explicit tests in place of the floating-point unit's
// traps.
#include "calc/fpu.h"

#include "calc/errors.h"

#include <limits>

namespace skyframe::fpu {

namespace {

// Halfway between the largest double and 2^1024: from here on a value rounds to infinity (the
// tie goes to the even 2^1024). Exact in the extended type; a constant on the native type.
const Extended kDoubleOverflow = Extended(std::numeric_limits<double>::max()) + Extended(0x1p970);

// Every invalid operation ends in NaN.
Extended valid(Extended result)
{
    if (extended::isNan(result))
        throw InvalidOperationError();
    return result;
}

// An infinite result from finite operands overflowed.
Extended inRange(Extended result, bool finiteOperands)
{
    if (extended::isInf(valid(result)) && finiteOperands)
        throw OverflowError();
    return result;
}

Extended inRange(Extended result, Extended a, Extended b)
{
    return inRange(result, extended::isFinite(a) && extended::isFinite(b));
}

} // namespace

Extended div(Extended a, Extended b)
{
    if (b == 0) {
        if (a == 0 || extended::isNan(a))
            throw InvalidOperationError();
        throw DivisionByZeroError();
    }
    return inRange(a / b, a, b);
}

Extended mul(Extended a, Extended b)
{
    return inRange(a * b, a, b);
}

Extended add(Extended a, Extended b)
{
    return inRange(a + b, a, b);
}

Extended sub(Extended a, Extended b)
{
    return inRange(a - b, a, b);
}

Extended ln(Extended x)
{
    if (x == 0)
        throw DivisionByZeroError();
    if (x < 0)
        throw InvalidOperationError();
    return valid(extended::log(x));
}

Extended exp(Extended x)
{
    return inRange(extended::exp(x), extended::isFinite(x)); // underflow is no fault
}

Extended atan(Extended x)
{
    return valid(extended::atan(x));
}

Extended sin(Extended x)
{
    return valid(extended::sin(x)); // NaN for an infinite x
}

Extended cos(Extended x)
{
    return valid(extended::cos(x));
}

Extended trunc(Extended x)
{
    return valid(extended::trunc(x));
}

bool fitsDouble(Extended x)
{
    return extended::abs(x) < kDoubleOverflow;
}

double store(Extended x)
{
    if (extended::isNan(x))
        throw InvalidOperationError();
    if (extended::isFinite(x) && !fitsDouble(x))
        throw OverflowError();
    return static_cast<double>(x);
}

} // namespace skyframe::fpu
