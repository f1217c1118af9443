// Checked extended-precision arithmetic: each operation raises the program's floating-point
// error at the failing operation, before its result is used. No Qt here.
#pragma once

#include "calc/numtext.h"

namespace skyframe::fpu {

// x / 0 with x != 0: DivisionByZeroError; 0 / 0: InvalidOperationError; overflow: OverflowError.
Extended div(Extended a, Extended b);
Extended mul(Extended a, Extended b);
Extended add(Extended a, Extended b);
Extended sub(Extended a, Extended b);

// ln(0): DivisionByZeroError; ln of a negative number: InvalidOperationError.
Extended ln(Extended x);
// e^x beyond the extended range: OverflowError.
Extended exp(Extended x);
Extended atan(Extended x);
// sin and cos of an infinite value: InvalidOperationError.
Extended sin(Extended x);
Extended cos(Extended x);
// Truncation toward zero to an integer value.
Extended trunc(Extended x);

// A value that is held or stored: rounded to a double; beyond the double range: OverflowError.
double store(Extended x);

// Whether x is finite and rounds to a finite double (what store accepts without a fault).
bool fitsDouble(Extended x);

} // namespace skyframe::fpu
