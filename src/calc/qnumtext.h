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

// StrToFloat of a box's or a record's text, stored into a double as every value read is.
inline double parse(const QString &text)
{
    return fpu::store(numtext::strToFloat(utf16(text)));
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
