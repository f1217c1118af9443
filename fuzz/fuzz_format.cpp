// The two display forms: a formatted value reads back exactly as the value cut to the kept digits
// and rounded as the forms say, and the text has the form's shape. The exact 18 digits the forms
// start from equal the C++ library's, on the value and a run of its neighbours. The values and
// the reference are long double, the 80-bit format itself: the software extended type must give
// the same digits.
#include "calc/decimal.h"
#include "calc/errors.h"
#include "calc/numtext.h"
#include "calc/x87bits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

using skyframe::Extended;
namespace numtext = skyframe::numtext;

Extended extended(long double value)
{
    return skyframe::extended::fromBits(skyframe::bitsOfLongDouble(value));
}

[[noreturn]] void fail(const char *what, long double value, int precision, int digits,
                       const std::u16string &text)
{
    std::fprintf(stderr, "%s: %.20Lg (%d, %d) -> \"%s\"\n", what, value, precision, digits,
                 numtext::toUtf8(text).c_str());
    std::abort();
}

// The pieces of a text "-123.45E-6"; false when it is not of that shape.
struct Shape {
    bool negative = false;
    std::u16string integer;
    bool point = false;
    std::u16string fraction;
    bool scientific = false;
    long exponent = 0;
};

bool digitsOnly(const std::u16string &text)
{
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

bool readShape(const std::u16string &text, char16_t separator, Shape &shape)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == u'-') {
        shape.negative = true;
        ++i;
    }
    const std::size_t point = text.find(separator, i);
    const std::size_t mark = text.find(u'E', i);
    const std::size_t integerEnd = std::min({ point, mark, text.size() });
    shape.integer = text.substr(i, integerEnd - i);
    if (point != std::u16string::npos && point < mark) {
        shape.point = true;
        shape.fraction = text.substr(point + 1, std::min(mark, text.size()) - point - 1);
    }
    if (mark != std::u16string::npos) {
        shape.scientific = true;
        std::u16string exponent = text.substr(mark + 1);
        const bool negativeExponent = !exponent.empty() && exponent.front() == u'-';
        if (negativeExponent)
            exponent.erase(0, 1);
        if (exponent.empty() || !digitsOnly(exponent)
            || (exponent.size() > 1 && exponent[0] == u'0') || exponent.size() > 5)
            return false;
        for (const char16_t c : exponent)
            shape.exponent = shape.exponent * 10 + (c - u'0');
        if (negativeExponent)
            shape.exponent = -shape.exponent;
    }
    return !shape.integer.empty() && digitsOnly(shape.integer) && digitsOnly(shape.fraction)
        && (!shape.point || !shape.fraction.empty());
}

int significantDigits(const Shape &shape)
{
    const std::u16string all = shape.integer + shape.fraction;
    const std::size_t first = all.find_first_not_of(u'0');
    if (first == std::u16string::npos)
        return 0;
    return int(all.find_last_not_of(u'0') - first + 1);
}

// A value from the fuzzer's bytes: either any finite extended value, bit by bit, or a short
// decimal text, so that the halfway cases of the cut come up.
bool makeValue(const std::uint8_t *data, std::size_t size, long double &value)
{
    if (size < 11)
        return false;
    if (data[0] & 1) {
        std::uint64_t mantissa = 0;
        std::memcpy(&mantissa, data + 1, 8);
        const int exponent = (data[9] | (data[10] << 8)) % 32768 - 16383 - 63;
        value = std::ldexp(static_cast<long double>(mantissa | (std::uint64_t { 1 } << 63)),
                           exponent);
    } else {
        std::string text;
        for (std::size_t i = 1; i < size - 1 && i < 21; ++i)
            text += char('0' + data[i] % 10);
        text.insert(1, ".");
        text += "e" + std::to_string(int(data[size - 1]) - 128);
        value = std::strtold(text.c_str(), nullptr);
    }
    if (data[0] & 2)
        value = -value;
    return std::isfinite(value);
}

// The exact digits against the library's from `first` up through `count` adjacent values: a run
// crosses the ties and carries that single values rarely hit.
void checkDigits(long double first, int count)
{
    long double value = first;
    for (int i = 0; i < count && std::isfinite(value); ++i) {
        const numtext::Decimal exact = numtext::toDecimal(extended(value));
        const numtext::Decimal library = numtext::toDecimalByLibrary(extended(value));
        if (!(exact == library)) {
            std::fprintf(stderr, "digits: %La -> %.18s N=%d, the library %.18s N=%d\n", value,
                         exact.digits.data(), exact.exponent, library.digits.data(),
                         library.exponent);
            std::abort();
        }
        value = std::nextafter(value, std::numeric_limits<long double>::infinity());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 4)
        return 0;
    static constexpr char16_t separators[] = { u'.', u',', u'\u066b' };
    const char16_t separator = separators[data[0] % 3];
    numtext::setDecimalSeparator(separator);
    const int precision = data[1] % 25 - 2; // beyond 2..18 too: the forms clamp it
    const int digits = data[2] % 21;
    const bool fixedForm = data[3] & 1;
    long double value = 0;
    if (!makeValue(data + 4, size - 4, value))
        return 0;
    // The value, and its significand moved to where the exact arithmetic works (2^-160 to 2^170).
    int binaryExponent = 0;
    const long double significand = std::frexp(value, &binaryExponent);
    checkDigits(value, 64);
    checkDigits(std::ldexp(significand, ((data[2] << 7) | (data[3] >> 1)) % 330 - 160), 64);

    const std::u16string text = fixedForm ? numtext::fixed(extended(value), precision, digits)
                                          : numtext::general(extended(value), precision, digits);
    Shape shape;
    if (!readShape(text, separator, shape))
        fail("not a number's shape", value, precision, digits, text);
    const int kept = std::clamp(precision, 2, 18);
    if (significantDigits(shape) > kept)
        fail("too many digits", value, precision, digits, text);
    const bool zero = significantDigits(shape) == 0;
    if (zero && shape.negative)
        fail("a negative zero", value, precision, digits, text);
    if (shape.scientific) {
        // One digit before the point, no trailing zeros, and the form's exponent range.
        const long n = shape.exponent + 1;
        if (shape.integer.size() != 1 || shape.integer == u"0"
            || (shape.point && shape.fraction.back() == u'0'))
            fail("not a scientific shape", value, precision, digits, text);
        if (fixedForm ? n <= kept : (n >= -3 && n <= kept))
            fail("scientific where the plain form fits", value, precision, digits, text);
    } else if (fixedForm) {
        if (shape.fraction.size() != std::size_t(digits)
            || (shape.integer.size() > 1 && shape.integer[0] == u'0')
            || int(shape.integer.size()) > kept)
            fail("not the fixed shape", value, precision, digits, text);
    } else {
        const bool small = shape.integer == u"0";
        const std::size_t zeros = small ? shape.fraction.find_first_not_of(u'0') : 0;
        if ((shape.integer.size() > 1 && shape.integer[0] == u'0')
            || int(shape.integer.size()) > kept || (shape.point && shape.fraction.back() == u'0')
            || (small && !zero && zeros > 3))
            fail("not the general shape", value, precision, digits, text);
    }

    // The reference: the value's 18 significant digits and its exponent N (digits before the
    // point), cut after `keep` digits, a first dropped digit of 5 or more adding one unit.
    char decimal[40];
    std::snprintf(decimal, sizeof decimal, "%.17Le", std::fabs(value));
    std::string digits18 = std::string(1, decimal[0]) + std::string(decimal + 2, 17);
    const long n = std::strtol(std::strchr(decimal, 'e') + 1, nullptr, 10) + 1;
    const long keep = fixedForm ? std::min<long>(kept, n + digits) : kept;
    std::string cut = "0";
    if (keep >= 0) {
        cut = "0" + digits18.substr(0, std::size_t(keep)); // room for a carry
        if (keep < 18 && digits18[std::size_t(keep)] >= '5') {
            std::size_t i = cut.size() - 1;
            while (cut[i] == '9')
                cut[i--] = '0';
            ++cut[i];
        }
    }
    const long double expected
        = std::strtold((cut + "e" + std::to_string(n - std::max(keep, 0L))).c_str(), nullptr);
    // Both sides read the same decimal number: they agree to the last bit, also where the
    // extended range ends (a rounded-up largest value reads as infinite and is rejected).
    Extended back = 0;
    const bool read = numtext::tryStrToFloat(text, back);
    const long double backValue = skyframe::longDoubleOfBits(skyframe::extended::bits(back));
    if (std::isinf(expected) ? read : (!read || backValue != (value < 0 ? -expected : expected)))
        fail("does not read back as the value cut to its kept digits", value, precision, digits,
             text);
    return 0;
}
