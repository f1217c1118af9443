// The native extended type's conversions to and from decimal texts, by the C and C++ libraries.
#include "calc/extended.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <locale.h>

namespace skyframe::extended {

Extended fromText(const char *text)
{
    // strtold_l with this locale reads '.' whatever setlocale() the application made.
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    return strtold_l(text, nullptr, cLocale);
}

int decimalDigits(Extended value, char (&digits)[18])
{
    // "d.ddddddddddddddddde±x": to_chars rounds to nearest, ties to even, and ignores the locale.
    char text[32];
    char *const end = std::to_chars(std::begin(text), std::end(text), std::fabs(value),
                                    std::chars_format::scientific, 17)
                          .ptr;
    digits[0] = text[0];
    std::copy_n(text + 2, 17, digits + 1);
    int exponent = 0;
    std::from_chars(text + (text[20] == '+' ? 21 : 20), end, exponent);
    return exponent + 1;
}

} // namespace skyframe::extended
