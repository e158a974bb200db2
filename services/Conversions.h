#pragma once
// Conversions of Booleans, numbers, colours and lists to text and back, and small text
// helpers. Their output forms end up in data files, exports and request bodies; none depends
// on the process locale. All are stateless and may run on any thread.

#include <string>
#include <vector>

namespace KTV
{

// "true" or "false".
std::string boolToString(bool value);
// True when the text, lower-cased, is exactly "true" (TRUE, True count; blanks do not).
bool toBool(const std::string& text);
// True only for exactly "true".
bool compareToTrue(const std::string& text);

// UTF-8 up to the first NUL to wide (UTF-32) text; invalid bytes become U+FFFD.
std::wstring toWide(const char* text);
// Wide (UTF-32) text, embedded NULs included, to UTF-8; values that are no Unicode scalar
// value become U+FFFD.
std::string toNarrow(const std::wstring& text);

double toDouble(int value);
double toDouble(unsigned int value);
// Leading blanks skipped, then the longest decimal number at the start ("." as point);
// 0 when the text starts with no number.
double toDouble(const std::string& text);
// Leading blanks skipped, then an optional sign and decimal digits ("42abc" gives 42);
// 0 when there are no digits or the value does not fit an int.
int toInt(const std::string& text);
// True when the whole text is an optional sign and at least one digit fitting a 32-bit int.
bool isInteger(const std::string& text);

// Exactly printf "%.35g": 0.1 gives "0.1000000000000000055511151231257827", 2 gives "2",
// 1e-7 gives "9.9999999999999995474811182588625869e-08".
std::string toString(double value);
// Decimal text of an int, "-" first when negative.
std::string intToString(int value);

// ASCII letters only change.
void toLower(std::string& text);
void toUpper(std::string& text);

// "#RRGGBB" (either case) to components divided by 255; a group that cannot be read gives 0.
void hexToColor(const std::string& text, double& red, double& green, double& blue);
// Each component times 255, truncated, remainder by 256, as "#%02X%02X%02X": (1, 0.5, 0)
// gives "#FF7F00".
std::string colorToHex(double red, double green, double blue);

// A backslash before each of . ^ $ | ( ) [ ] { } * + ? and the backslash.
std::string regexEscape(const std::string& text);
// The text with & < > " ' written as the XML entities &amp; &lt; &gt; &quot; &apos;, so it can
// stand in element content and in attribute values of either quote.
std::string escapeXml(const std::string& text);

// Pieces between separators, each trimmed of blanks. Empty pieces between two separators
// stay; a separator at the very end adds no piece; an empty text gives no pieces.
std::vector<std::string> split(const std::string& text, const std::string& separator);
// split, then toDouble / toInt of every piece (unreadable pieces give 0).
std::vector<double> splitToDoubles(const std::string& text, const std::string& separator);
std::vector<int> splitToInts(const std::string& text, const std::string& separator);
// The texts with the separator between neighbours.
std::string join(const std::vector<std::string>& texts, const std::string& separator);

// Overwrites each leading `from` of the text with `to`; returns a copy of the changed text.
std::string replaceLeading(std::string& text, char from, char to);

// A random record identifier: 36 characters, 8-4-4-4-12 lower-case hexadecimal digits
// joined by "-", drawn from the system's random source. Thread-safe.
std::string generateGuid();

// The current local time as "YYYY-MM-DD hh:mm:ss". `blankSeparator` false puts "T" between
// date and time; `withSeconds` false drops ":ss"; `withYear` false drops "YYYY-".
std::string localTimeText(bool blankSeparator, bool withSeconds, bool withYear);

} // namespace KTV
