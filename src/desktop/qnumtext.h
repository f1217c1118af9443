// The number texts on the window's QString texts.
#pragma once

#include "calc/errors.h"
#include "calc/fpu.h"
#include "calc/numtext.h"

#include <QString>

namespace skyframe {

inline std::u16string_view utf16(const QString &text)
{
    return { reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()) };
}

// StrToFloat of a box's or a record's text, kept at extended precision: for a value used at once
// in an expression, which is rounded only where its result is held. "2e-324" stays non-zero.
inline Extended parseExtended(const QString &text)
{
    return numtext::strToFloat(utf16(text));
}

// StrToFloat of a text whose value the calculation holds: stored into a double ("2e-324" is 0).
inline double parseHeld(const QString &text)
{
    return fpu::store(parseExtended(text));
}

inline QString fixed(Extended value, int precision, int digits)
{
    return QString::fromStdU16String(numtext::fixed(value, precision, digits));
}

inline QString general(Extended value, int precision, int digits)
{
    return QString::fromStdU16String(numtext::general(value, precision, digits));
}

} // namespace skyframe
