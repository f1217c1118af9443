// Room calc (src/calc/): number texts, the extended type, checked arithmetic and the framing and
// shape geometry: the bottom of the program. It includes nothing of the program above it and no
// Qt at all.
//
// Number texts: the parser (StrToFloat) and the two display forms fixed(P,D) and general(P,D),
// at extended precision, with the user's decimal separator. No Qt here.
#pragma once

#include "calc/extended.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace skyframe::numtext {

// The decimal separator that the parser accepts and the display forms write. '.' until set.
char16_t decimalSeparator();
void setDecimalSeparator(char16_t separator);

// StrToFloat. Accepts: spaces, an optional sign, digits with at most one decimal point ('.' or
// the separator; at least one digit or the point), an optional exponent ("E"/"e", optional sign,
// digits, which may be missing), spaces. "5." and "." (0) and "1E" (1) are accepted;
// "", "-", "E5", "1E5000" and values beyond the extended range are rejected.
// Throws ConversionError("'<text>' is not a valid floating point value").
Extended strToFloat(std::u16string_view text);

// As strToFloat, without the exception: false when the text is rejected.
bool tryStrToFloat(std::u16string_view text, Extended &value);

// A text that parses and whose value fits a double (the check of the number boxes).
bool isValidNumber(std::u16string_view text);

// The length of the longest beginning of text that isValidNumber accepts, 0 when none does
// (the empty beginning is never valid). One pass over the text.
std::size_t longestValidPrefix(std::u16string_view text);

// fixed(P,D): cut after P significant digits or D decimals, whichever comes first; exactly D
// decimals; scientific (as general) when the integer part has more than P digits.
//   fixed(20,1) of 2032 -> "2032.0"      fixed(3,2) of 123.456 -> "123.00"
//   fixed(3,2) of 999.6 -> "1E3"         fixed(4,0) of -12345  -> "-1.235E4"
std::u16string fixed(Extended value, int precision, int digits);

// general(P,D): P significant digits, trailing zeros dropped; scientific outside -3 <= N <= P.
//   general(3,0) of 300 -> "300"   general(3,0) of 1234 -> "1.23E3"   1.23e-5 -> "1.23E-5"
std::u16string general(Extended value, int precision, int digits);

// UTF-16 to UTF-8, for messages.
std::string toUtf8(std::u16string_view text);

} // namespace skyframe::numtext
