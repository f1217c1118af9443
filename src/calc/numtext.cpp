// Number texts: the parser, the longest valid beginning of a text, the display forms.
#include "calc/numtext.h"

#include "calc/decimal.h"
#include "calc/errors.h"
#include "calc/fpu.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

namespace skyframe::numtext {

namespace {

char16_t g_separator = u'.';

// The grammar of a number text as a state machine; the state after a character also says what
// that character was.
enum class State : unsigned char {
    Lead, // spaces before the number, and the empty text
    Sign,
    Integer, // just read an integer digit
    Point,
    Fraction, // just read a fractional digit
    ExponentMark,
    ExponentSign,
    ExponentDigit,
    Trail, // spaces after the number
    Dead, // no continuation makes a number
};

class Grammar {
public:
    explicit Grammar(char16_t separator) : m_separator(separator) { }

    State step(char16_t c)
    {
        const bool digit = c >= u'0' && c <= u'9';
        const bool point = c == u'.' || c == m_separator;
        const bool space = c == u' ';
        const bool sign = c == u'+' || c == u'-';
        const bool mark = c == u'E' || c == u'e';
        State next = State::Dead;
        switch (m_state) {
        case State::Lead:
            next = space ? State::Lead
                : sign   ? State::Sign
                : digit  ? State::Integer
                : point  ? State::Point
                         : State::Dead;
            break;
        case State::Sign:
            next = digit ? State::Integer : point ? State::Point : State::Dead;
            break;
        case State::Integer:
            next = digit ? State::Integer
                : point  ? State::Point
                : mark   ? State::ExponentMark
                : space  ? State::Trail
                         : State::Dead;
            break;
        case State::Point:
        case State::Fraction:
            next = digit ? State::Fraction
                : mark   ? State::ExponentMark
                : space  ? State::Trail
                         : State::Dead;
            break;
        case State::ExponentMark:
            next = sign ? State::ExponentSign
                : digit ? State::ExponentDigit
                : space ? State::Trail
                        : State::Dead;
            break;
        case State::ExponentSign:
            next = digit ? State::ExponentDigit : space ? State::Trail : State::Dead;
            break;
        case State::ExponentDigit:
            // A digit is taken only while the exponent so far is below 500: "1E5000" is rejected.
            next = digit && m_exponent < 500 ? State::ExponentDigit
                : space                      ? State::Trail
                                             : State::Dead;
            break;
        case State::Trail:
            next = space ? State::Trail : State::Dead;
            break;
        case State::Dead:
            break;
        }
        if (next == State::ExponentDigit)
            m_exponent = m_exponent * 10 + (c - u'0');
        m_state = next;
        return next;
    }

    bool accepting() const
    {
        return m_state != State::Lead && m_state != State::Sign && m_state != State::Dead;
    }

    // The exponent's digits read so far, without its sign.
    int exponent() const { return m_exponent; }

private:
    char16_t m_separator;
    State m_state = State::Lead;
    int m_exponent = 0;
};

// Short numbers' values without the C library: up to 19 significant digits make an exact 64-bit
// integer and 10^k up to 10^27 is exact in the extended type, so one multiplication or division,
// rounded once at extended precision, gives the value the library's conversion gives.
constexpr int kMaxExactPower = 27;

Extended exactlyScaled(std::uint64_t digits, long long power)
{
    // Constant on the native type; made once on the software type.
    static const std::array<Extended, kMaxExactPower + 1> tens = [] {
        std::array<Extended, kMaxExactPower + 1> powers {};
        powers[0] = 1;
        for (std::size_t i = 1; i < powers.size(); ++i)
            powers[i] = powers[i - 1] * 10;
        return powers;
    }();
    return power >= 0 ? Extended(digits) * tens[std::size_t(power)]
                      : Extended(digits) / tens[std::size_t(-power)];
}

// The texts the boxes mostly hold, digits with at most one point ("203.2", "2032"), read in one
// quick pass; false for every other text.
bool tryPlainDecimal(std::u16string_view text, Extended &value)
{
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (const char16_t c : text) {
        if (c >= u'0' && c <= u'9') {
            if (++count > 19)
                return false;
            digits = digits * 10 + (c - u'0');
            decimals += point ? 1 : 0;
        } else if ((c == u'.' || c == g_separator) && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0)
        return false;
    value = exactlyScaled(digits, -decimals);
    return true;
}

// A number of at most 19 significant digits and a decimal exponent within 27 of them.
class ShortNumber {
public:
    void digit(char16_t c, bool fraction)
    {
        const unsigned value = c - u'0';
        if (m_digits == 0 && value == 0) { // a leading zero
            m_scale += fraction ? 1 : 0;
        } else if (m_count < 19) {
            m_digits = m_digits * 10 + value;
            ++m_count;
            m_scale += fraction ? 1 : 0;
        } else {
            m_short = false;
        }
    }

    void negativeExponent() { m_negativeExponent = true; }

    // False when the number is not short enough.
    bool value(int exponent, Extended &value) const
    {
        if (!m_short)
            return false;
        if (m_digits == 0) {
            value = 0;
            return true;
        }
        const long long power = (m_negativeExponent ? -exponent : exponent) - m_scale;
        if (power < -kMaxExactPower || power > kMaxExactPower)
            return false;
        value = exactlyScaled(m_digits, power);
        return true;
    }

private:
    std::uint64_t m_digits = 0;
    int m_count = 0; // significant digits in m_digits
    long long m_scale = 0; // fractional digits read, leading zeros included
    bool m_negativeExponent = false;
    bool m_short = true;
};

// Whether a number's value fits a double, decided while the number is read one character at a
// time. Clearly small or large values are told by their decimal magnitude alone; only the band
// [1e308, 1e309), which holds the double limit, needs the value itself. There the values that do
// not fit are those from 2^1024 - 2^970 - 2^959 on, an integer (the midpoint that rounds up to the
// overflow threshold), so the integer part, the first 309 significant digits, decides.
class DoubleRange {
public:
    void digit(char16_t c, bool integer)
    {
        if (!m_significant) {
            if (c == u'0') {
                if (!integer)
                    ++m_fractionZeros;
                return;
            }
            m_significant = true;
        }
        if (integer)
            ++m_integerDigits;
        if (m_kept < kBandDigits)
            m_digits[m_kept++] = static_cast<char>(c);
    }

    void negativeExponent() { m_negativeExponent = true; }

    bool fits(int exponent)
    {
        if (!m_significant)
            return true; // zero
        // The value lies in [10^(magnitude-1), 10^magnitude).
        const long long magnitude = (m_integerDigits > 0 ? m_integerDigits : -m_fractionZeros)
            + (m_negativeExponent ? -exponent : exponent);
        if (magnitude < kBandDigits)
            return true; // below 1e308
        if (magnitude > kBandDigits)
            return false; // 1e309 or more
        // A million digits inside the band must not mean a million conversions.
        if (m_testedKept != m_kept) {
            m_testedKept = m_kept;
            m_testedFits = fitsInBand();
        }
        return m_testedFits;
    }

private:
    static constexpr int kBandDigits = 309;

    // Reads the kept digits as "0.<digits>e309".
    bool fitsInBand() const
    {
        std::array<char, kBandDigits + 7> text;
        char *out = std::copy_n("0.", 2, text.data());
        out = std::copy_n(m_digits.begin(), m_kept, out);
        std::copy_n("e309", 5, out);
        return fpu::fitsDouble(extended::fromText(text.data()));
    }

    long long m_integerDigits = 0; // integer digits from the first significant one on
    long long m_fractionZeros = 0; // fractional zeros before the first significant digit
    bool m_significant = false;
    bool m_negativeExponent = false;
    std::array<char, kBandDigits> m_digits {};
    int m_kept = 0;
    int m_testedKept = -1;
    bool m_testedFits = false;
};

// A keystroke shows the same few values in several places, and often in both forms: the last
// conversions are kept, keyed by the value's bits. Like the separator, for the GUI thread only.
Decimal digitsOf(Extended value)
{
    struct Entry {
        ExtendedBits bits;
        Decimal decimal;
    };
    static std::array<Entry, 8> recent;
    static std::size_t used = 0;
    static std::size_t next = 0;
    const ExtendedBits bits = extended::bits(value);
    for (std::size_t i = 0; i < used; ++i) {
        if (recent[i].bits == bits)
            return recent[i].decimal;
    }
    used = std::min(used + 1, recent.size());
    Entry &entry = recent[next];
    next = (next + 1) % recent.size();
    entry = { bits, toDecimal(value) };
    return entry.decimal;
}

// Keeps the first `keep` digits (none when keep <= 0), rounding half away from zero.
void cut(Decimal &d, int keep)
{
    if (keep < d.count) {
        const bool up = keep >= 0 && d.digits[keep] >= '5';
        d.count = std::max(keep, 0);
        if (up) {
            int i = d.count - 1;
            while (i >= 0 && d.digits[i] == '9')
                d.digits[i--] = '0';
            if (i >= 0) {
                ++d.digits[i];
            } else {
                d.digits[0] = '1';
                d.count = std::max(d.count, 1);
                ++d.exponent;
            }
        }
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
}

// The general form of digits already cut after `precision` digits.
void appendGeneral(std::u16string &out, const Decimal &d, int precision)
{
    if (d.count == 0) {
        out += u'0';
        return;
    }
    if (d.negative)
        out += u'-';
    if (d.exponent >= -3 && d.exponent <= precision) {
        if (d.exponent > 0) {
            for (int i = 0; i < d.exponent; ++i)
                out += d.at(i);
        } else {
            out += u'0';
        }
        if (d.count > d.exponent) {
            out += g_separator;
            for (int i = d.exponent; i < d.count; ++i) // -N zeros first when N < 0
                out += d.at(i);
        }
        return;
    }
    out += d.at(0);
    if (d.count > 1) {
        out += g_separator;
        for (int i = 1; i < d.count; ++i)
            out += d.at(i);
    }
    out += u'E';
    std::array<char, 8> exponent;
    char *const end
        = std::to_chars(exponent.data(), exponent.data() + exponent.size(), d.exponent - 1).ptr;
    out.append(exponent.data(), end);
}

// Infinite and NaN values never reach the forms from the calculations; show them plainly.
const char16_t *nonFiniteText(Extended value)
{
    if (extended::isNan(value))
        return u"NAN";
    if (extended::isInf(value))
        return value < 0 ? u"-INF" : u"INF";
    return nullptr;
}

} // namespace

char16_t decimalSeparator()
{
    return g_separator;
}

void setDecimalSeparator(char16_t separator)
{
    g_separator = separator;
}

bool tryStrToFloat(std::u16string_view text, Extended &value)
{
    if (tryPlainDecimal(text, value))
        return true;
    // The library reads the text without its spaces and with '.' as the point; a short text needs
    // no heap.
    std::array<char, 64> shortText;
    std::string longText;
    char *out = shortText.data();
    if (text.size() >= shortText.size()) {
        longText.resize(text.size() + 1);
        out = longText.data();
    }
    const char *const begin = out;
    bool digits = false;
    bool negative = false;
    ShortNumber shortNumber;
    Grammar grammar(g_separator);
    for (const char16_t c : text) {
        const State state = grammar.step(c);
        switch (state) {
        case State::Lead:
        case State::Trail:
            break;
        case State::Dead:
            return false;
        case State::Point:
            *out++ = '.';
            break;
        case State::Integer:
        case State::Fraction:
            digits = true;
            shortNumber.digit(c, state == State::Fraction);
            *out++ = static_cast<char>(c);
            break;
        case State::Sign:
            negative = c == u'-';
            *out++ = static_cast<char>(c);
            break;
        case State::ExponentSign:
            if (c == u'-')
                shortNumber.negativeExponent();
            [[fallthrough]];
        case State::ExponentMark:
        case State::ExponentDigit:
            *out++ = static_cast<char>(c);
            break;
        }
    }
    if (!grammar.accepting())
        return false;
    if (!digits) {
        value = 0; // "." and "-."
        return true;
    }
    if (shortNumber.value(grammar.exponent(), value)) {
        value = negative ? -value : value;
        return true;
    }
    *out = '\0';
    const Extended result = extended::fromText(begin);
    if (extended::isInf(result))
        return false; // beyond the extended range
    value = result;
    return true;
}

Extended strToFloat(std::u16string_view text)
{
    Extended value = 0;
    if (!tryStrToFloat(text, value))
        throw ConversionError(toUtf8(text));
    return value;
}

bool isValidNumber(std::u16string_view text)
{
    Extended value = 0;
    return tryStrToFloat(text, value) && fpu::fitsDouble(value);
}

std::size_t longestValidPrefix(std::u16string_view text)
{
    Grammar grammar(g_separator);
    DoubleRange range;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        switch (grammar.step(c)) {
        case State::Dead:
            return longest;
        case State::Integer:
            range.digit(c, true);
            break;
        case State::Fraction:
            range.digit(c, false);
            break;
        case State::ExponentSign:
            if (c == u'-')
                range.negativeExponent();
            break;
        default:
            break;
        }
        if (grammar.accepting() && range.fits(grammar.exponent()))
            longest = i + 1;
    }
    return longest;
}

std::u16string fixed(Extended value, int precision, int digits)
{
    if (const char16_t *text = nonFiniteText(value))
        return text;
    precision = std::clamp(precision, 2, 18);
    Decimal d = digitsOf(value);
    cut(d, std::min(precision, d.exponent + digits));
    std::u16string out;
    if (d.count > 0 && d.exponent > precision) {
        appendGeneral(out, d, precision);
        return out;
    }
    if (d.count > 0 && d.negative)
        out += u'-';
    if (d.count == 0 || d.exponent <= 0) {
        out += u'0';
    } else {
        for (int i = 0; i < d.exponent; ++i)
            out += d.at(i);
    }
    if (digits > 0) {
        out += g_separator;
        const int first = d.count == 0 ? 0 : d.exponent;
        for (int i = first; i < first + digits; ++i)
            out += d.at(i);
    }
    return out;
}

std::u16string general(Extended value, int precision, int /*digits*/)
{
    if (const char16_t *text = nonFiniteText(value))
        return text;
    precision = std::clamp(precision, 2, 18);
    Decimal d = digitsOf(value);
    cut(d, precision);
    std::u16string out;
    appendGeneral(out, d, precision);
    return out;
}

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD; // a lone surrogate
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace skyframe::numtext
