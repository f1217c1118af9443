// The number parser against a slow reference of its grammar and range, and the longest valid
// beginning against its definition: the longest beginning that is a valid number. The reference
// reads long double, the 80-bit format itself: the software extended type must match it bit for
// bit.
#include "calc/errors.h"
#include "calc/numtext.h"
#include "calc/x87bits.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using skyframe::Extended;
namespace numtext = skyframe::numtext;

// Halfway between the largest double and 2^1024: from here on a value no longer fits a double.
constexpr long double doubleOverflow = 0x1.fffffffffffff8p+1023L;

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The grammar read straight from its rules, and the value from the C library's strtold on the
// number rewritten plainly: sign, digits, '.', digits, 'e', sign, digits.
bool referenceParse(std::u16string_view text, char16_t separator, long double &value)
{
    std::size_t i = 0;
    const auto at = [&](auto test) { return i < text.size() && test(text[i]); };
    while (at([](char16_t c) { return c == u' '; }))
        ++i;
    std::string plain;
    if (at([](char16_t c) { return c == u'+' || c == u'-'; }))
        plain += char(text[i++]);
    bool digits = false;
    while (at(isDigit)) {
        plain += char(text[i++]);
        digits = true;
    }
    bool point = false;
    if (at([&](char16_t c) { return c == u'.' || c == separator; })) {
        point = true;
        plain += '.';
        ++i;
        while (at(isDigit)) {
            plain += char(text[i++]);
            digits = true;
        }
    }
    if (!digits && !point)
        return false;
    if (at([](char16_t c) { return c == u'E' || c == u'e'; })) {
        ++i;
        std::string exponent = "e";
        if (at([](char16_t c) { return c == u'+' || c == u'-'; }))
            exponent += char(text[i++]);
        long read = 0;
        while (at(isDigit)) {
            if (read >= 500)
                return false; // a digit that is not taken ends the number but is no blank
            read = read * 10 + (text[i] - u'0');
            exponent += char(text[i++]);
        }
        if (exponent.back() >= '0' && exponent.back() <= '9')
            plain += exponent;
    }
    while (at([](char16_t c) { return c == u' '; }))
        ++i;
    if (i != text.size())
        return false;
    value = digits ? std::strtold(plain.c_str(), nullptr) : 0;
    return !std::isinf(value);
}

bool referenceValid(std::u16string_view text, char16_t separator)
{
    long double value = 0;
    return referenceParse(text, separator, value) && std::fabs(value) < doubleOverflow;
}

bool same(Extended a, long double b)
{
    return skyframe::extended::bits(a) == skyframe::bitsOfLongDouble(b);
}

// Mostly the characters of the grammar, so that the fuzzer reaches deep into it; now and then
// one that looks like them but is not.
char16_t character(std::uint8_t byte)
{
    static constexpr char16_t grammar[] = u"0123456789 +-.,eE";
    static constexpr char16_t others[] = u"\t\r\nx\0\u00a0\uff10\u066b\u0660";
    if (byte < 0xe0)
        return grammar[byte % (sizeof grammar / sizeof *grammar - 1)];
    return others[byte % (sizeof others / sizeof *others - 1)];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static constexpr char16_t separators[] = { u'.', u',', u'\u066b' };
    const char16_t separator = separators[data[0] % 3];
    numtext::setDecimalSeparator(separator);
    std::u16string text;
    for (std::size_t i = 1; i < size; ++i)
        text += character(data[i]);

    long double expected = 0;
    const bool accepted = referenceParse(text, separator, expected);
    Extended value = 0;
    if (numtext::tryStrToFloat(text, value) != accepted || (accepted && !same(value, expected)))
        std::abort();
    try {
        value = numtext::strToFloat(text);
        if (!accepted || !same(value, expected))
            std::abort();
    } catch (const skyframe::ConversionError &error) {
        // The message quotes the whole text as the box shows it, NULs included.
        const std::string message = "'" + skyframe::quotedText(numtext::toUtf8(text))
            + "' is not a valid floating point value";
        if (accepted || error.message() != message)
            std::abort();
    }
    if (numtext::isValidNumber(text) != referenceValid(text, separator))
        std::abort();

    // The definition cuts back one character at a time: slow, so short texts only (long enough
    // for the 309 digits of the largest doubles).
    if (text.size() <= 400) {
        std::size_t longest = text.size();
        while (longest > 0
               && !referenceValid(std::u16string_view(text).substr(0, longest), separator))
            --longest;
        if (numtext::longestValidPrefix(text) != longest)
            std::abort();
    }
    return 0;
}
