// Checked extended-precision arithmetic: explicit tests in place of the floating-point unit's
// traps.
#include "calc/fpu.h"

#include "calc/errors.h"

#include <cmath>
#include <limits>

namespace skyframe::fpu {

namespace {

// Halfway between the largest double and 2^1024: from here on a value rounds to infinity (the
// tie goes to the even 2^1024). Exact in the extended type.
constexpr Extended kDoubleOverflow
    = static_cast<Extended>(std::numeric_limits<double>::max()) + 0x1p970L;

// Every invalid operation ends in NaN.
Extended valid(Extended result)
{
    if (std::isnan(result))
        throw InvalidOperationError();
    return result;
}

// An infinite result from finite operands overflowed.
Extended inRange(Extended result, bool finiteOperands)
{
    if (std::isinf(valid(result)) && finiteOperands)
        throw OverflowError();
    return result;
}

Extended inRange(Extended result, Extended a, Extended b)
{
    return inRange(result, std::isfinite(a) && std::isfinite(b));
}

} // namespace

Extended div(Extended a, Extended b)
{
    if (b == 0) {
        if (a == 0 || std::isnan(a))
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
    return valid(std::log(x));
}

Extended exp(Extended x)
{
    return inRange(std::exp(x), std::isfinite(x)); // underflow is no fault
}

Extended atan(Extended x)
{
    return valid(std::atan(x));
}

Extended sin(Extended x)
{
    return valid(std::sin(x)); // NaN for an infinite x
}

Extended cos(Extended x)
{
    return valid(std::cos(x));
}

Extended trunc(Extended x)
{
    return valid(std::trunc(x));
}

bool fitsDouble(Extended x)
{
    return std::fabs(x) < kDoubleOverflow;
}

double store(Extended x)
{
    if (std::isnan(x))
        throw InvalidOperationError();
    if (std::isfinite(x) && !fitsDouble(x))
        throw OverflowError();
    return static_cast<double>(x);
}

} // namespace skyframe::fpu
