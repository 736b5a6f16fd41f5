#pragma once
// The one reader and the one writer of numbers as text, sharing the decimal separator.
// Numbers are never grouped in thousands. Independent of the C library's locale.

#include <string>
#include <string_view>

namespace dralvo {

// Sets the decimal separator used by both conversions from now on. The text is UTF-8; anything
// other than exactly one ASCII character makes the separator '.'.
//   SetDecimalSeparator(",") -> ','   SetDecimalSeparator("٫") -> '.'   ("") -> '.'
void SetDecimalSeparator(std::string_view separator);

// The separator in force (',' under a Polish locale). '.' until it is set.
char DecimalSeparator();

// Reads the whole text as a number: blanks (spaces only), one sign, digits, the separator,
// digits, an exponent (E/e, sign, digits up to 500), blanks. Gives the double nearest to the
// value; ±infinity when the value lies beyond the double range but within the extended range
// (the caller reports the overflow). Throws EConvertError("'<text>' is not a valid floating
// point value") for anything else, including magnitudes beyond the extended range.
// Linear in the length of the text.
//   ",5" -> 0.5   "," -> 0   " 7 " -> 7   "1E" -> 1   "1E400" -> inf   "1.5" (sep ',') -> throws
double NumberFromText(std::string_view text);

// Writes a finite double with at most 15 significant digits: first rounded to 18 digits, then
// the 16th digit alone decides. Plain form for 1e-4 <= |x| < 1e15 (after rounding), else
// scientific ("1,2345E-5", "1E15"). Never fails; infinities and NaN, which the conversion never
// passes, come out as "INF", "-INF" and "NAN".
//   0.5 -> "0,5"   -0.0 -> "0"   86.84924747100915 -> "86,8492474710092"
std::string NumberToText(double value);

}  // namespace dralvo
