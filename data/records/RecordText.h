#pragma once
// Locale-independent number texts of the parameter records: fixed-point formatting, word
// parsing and a guard that makes a stream read and write numbers in the classic "C" form
// whatever locale the process or the stream carries.

#include <ios>
#include <istream>
#include <locale>
#include <string>
#include <vector>

namespace KTV
{
namespace detail
{

// Imbues the classic locale on a stream for the guard's lifetime and restores the stream's own
// locale afterwards; the stream's precision, width and flags stay as they are.
class ClassicNumbers
{
public:
    explicit ClassicNumbers(std::ios_base& stream)
        : m_stream(stream), m_saved(stream.imbue(std::locale::classic()))
    {
    }
    ~ClassicNumbers() { m_stream.imbue(m_saved); }
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

private:
    std::ios_base& m_stream;
    std::locale m_saved;
};

// Like printf "%.<decimals>f" in the C locale: formatFixed(2.5, 2) is "2.50".
std::string formatFixed(double value, int decimals);

// The number at the start of a word ("1.5", "-2e3", "+4"); 0 when the word does not start with
// one. Never depends on the locale.
double parseNumber(const std::string& word);

// The decimal integer at the start of a word; 0 when there is none or it does not fit.
int parseInteger(const std::string& word);

// Words of a text separated by white space.
std::vector<std::string> splitWords(const std::string& text);

// Pieces between single separator characters; an empty piece between two separators stays, a
// separator at the very end adds no piece.
std::vector<std::string> splitAt(const std::string& text, char separator);

// Extracts one value (a number with the stream's numeric extraction, a string as one word);
// true and value set only when the extraction succeeded.
template <typename T> bool readValue(std::istream& in, T& value)
{
    T read{};
    if (!(in >> read))
        return false;
    value = read;
    return true;
}

} // namespace detail
} // namespace KTV
