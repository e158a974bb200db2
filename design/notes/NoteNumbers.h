#pragma once
// Numbers in note text: the no-value markers and one reader and formatter that never depend on the
// process locale. The reader stands for the C formats "%lf", "%ld" and "%lf%Nc" over single-byte
// note text, with their field counts, but reads only decimal numbers: no "inf", "nan" or
// hexadecimal forms, so words such as "information" or "nanny" are not numbers.

#include <cstddef>
#include <string>
#include <string_view>

namespace KTV
{

// No value (-FLT_MAX held in a double).
constexpr double NOVAL = -3.4028234663852886e38;
// A value to be taken as far as possible (-FLT_MAX / 2).
constexpr double DEFAULTVAL = -1.7014117331926443e38;

// "%lf": after leading blanks (space, tab, line ends, form and vertical feed) an optional sign,
// digits with an optional point, an optional exponent; the longest valid prefix is read. Returns the
// bytes consumed, 0 when no number starts the text (value unchanged). A magnitude too large gives
// infinity, too small 0.
std::size_t scanNoteDouble(std::string_view text, double& value);

// "%ld": after leading blanks an optional sign and decimal digits; a value beyond long saturates.
// Returns the bytes consumed, 0 when no integer starts the text.
std::size_t scanNoteLong(std::string_view text, long& value);

// "%lf%Nc": the number, then up to width bytes that follow it directly (fewer when the text ends).
// Returns the field count: 0 no number, 1 number only, 2 number and at least one byte.
int scanNoteNumberAndChars(std::string_view text, double& value, std::string& chars, std::size_t width);

// True when "%lf" reads a number from the start of the text.
bool readsNoteNumber(std::string_view text, double& value);

// "%.2lf" of a finite value ("0.75", "12.50").
std::string formatNoteFixed2(double value);

} // namespace KTV
