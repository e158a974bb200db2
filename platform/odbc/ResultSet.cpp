/*
 * Turns the textual cell values of a result set into C++ types. Each typed getter goes through one
 * checked read, which validates the column and records whether the cell was NULL, then parses the
 * text strictly: leftover characters raise an error instead of being ignored. NULL yields the
 * type's zero or empty value. The in-memory variant supplies names and cells from vectors and
 * needs a successful step to a row before a cell can be read.
 */
#include "odbc/ResultSet.h"

#include "odbc/SQLException.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace odbc
{

namespace
{
bool equalsNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    // The cast matters for bytes above 127: std::tolower is undefined for negative values, which a
    // signed char would give.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string trimmed(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// Being marked noreturn, it lets the parsing functions end with this call instead of a return
// value.
[[noreturn]] void castError(const std::string& text, const char* type)
{
    throw SQLException(
        "[22018] Invalid character value for cast to " + std::string(type) + ": \"" + text + "\"", "22018");
}

template <class Int> Int parseInteger(const std::string& raw, const char* type)
{
    std::string text = trimmed(raw);
    Int value = 0;
    const char* first = text.data();
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is stepped over.
    if (!text.empty() && text[0] == '+')
        ++first;
    auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    // Parsing must also reach the end of the text; "12abc" yields 12 but stops early and is not
    // accepted.
    if (error == std::errc() && end == text.data() + text.size())
        return value;
    // Drivers may send integral values of decimal columns as "12.0".
    double d = 0;
    // Second attempt as a floating-point number: "12.0" equals its truncated value and gives 12,
    // while "12.5" does not and ends in the cast error.
    auto [dend, derror] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (derror == std::errc() && dend == text.data() + text.size() && std::isfinite(d) &&
        d == std::trunc(d) && d >= double(std::numeric_limits<Int>::min()) &&
        d <= double(std::numeric_limits<Int>::max()))
        return Int(d);
    castError(raw, type);
}
} // namespace

ResultSet::~ResultSet() = default;

int ResultSet::findColumn(const std::string& name) const
{
    int count = getColumnCount();
    // Where several columns share a name, the leftmost one is returned.
    for (int column = 1; column <= count; ++column)
        if (equalsNoCase(getColumnName(column), name))
            return column;
    throw SQLException("[42S22] Column not found: " + name, "42S22");
}

std::optional<std::string> ResultSet::read(int column) const
{
    if (column < 1 || column > getColumnCount())
        throw SQLException("[07009] Invalid column index " + std::to_string(column), "07009");
    std::optional<std::string> v = value(column);
    // Recorded on every read, since a getter's 0 or empty text alone does not tell NULL from a
    // real value.
    m_wasNull = !v.has_value();
    return v;
}

std::string ResultSet::getString(int column) const
{
    return read(column).value_or(std::string());
}

int ResultSet::getInt(int column) const
{
    auto v = read(column);
    return v ? parseInteger<int>(*v, "int") : 0;
}

long long ResultSet::getLong(int column) const
{
    auto v = read(column);
    return v ? parseInteger<long long>(*v, "long") : 0;
}

double ResultSet::getDouble(int column) const
{
    auto v = read(column);
    if (!v)
        return 0.0;
    std::string text = trimmed(*v);
    double value = 0;
    const char* first = text.data();
    if (!text.empty() && text[0] == '+')
        ++first;
    auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    // A number too large for a double also sets the error and is refused, as is empty text.
    if (error != std::errc() || end != text.data() + text.size())
        castError(*v, "double");
    return value;
}

bool ResultSet::getBoolean(int column) const
{
    auto v = read(column);
    if (!v)
        return false;
    std::string text = trimmed(*v);
    // Compared without case after trimming, so " YES " is true. Text in neither list, such as "2",
    // is an error and not taken as true.
    for (const char* yes : {"1", "t", "true", "y", "yes"})
        if (equalsNoCase(text, yes))
            return true;
    for (const char* no : {"0", "f", "false", "n", "no"})
        if (equalsNoCase(text, no))
            return false;
    castError(*v, "bool");
}

Timestamp ResultSet::getTimestamp(int column) const
{
    auto v = read(column);
    if (!v)
        return Timestamp();
    Timestamp t;
    if (!Timestamp::parse(trimmed(*v), t))
        castError(*v, "timestamp");
    return t;
}

Bytes ResultSet::getBytes(int column) const
{
    auto v = read(column);
    if (!v)
        return {};
    // The bytes of the text are taken over unchanged, without trimming or decoding.
    return Bytes(v->begin(), v->end());
}

MemoryResultSet::MemoryResultSet(std::vector<std::string> columns, std::vector<Row> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

bool MemoryResultSet::next()
{
    // The position is 0 before the first row, k on row k and size + 1 past the end. With two rows
    // it goes 0, 1, 2, 3 and then stays at 3, so further calls keep returning false.
    if (m_next >= m_rows.size())
    {
        m_next = m_rows.size() + 1;
        return false;
    }
    ++m_next;
    return true;
}

std::string MemoryResultSet::getColumnName(int column) const
{
    if (column < 1 || column > getColumnCount())
        throw SQLException("[07009] Invalid column index " + std::to_string(column), "07009");
    return m_columns[size_t(column - 1)];
}

std::optional<std::string> MemoryResultSet::value(int column) const
{
    // Refuses both ends: before the first step there is no row yet, and past the last one there is
    // none left.
    if (m_next == 0 || m_next > m_rows.size())
        throw SQLException("[24000] No current row", "24000");
    const Row& row = m_rows[m_next - 1];
    // A row may hold fewer cells than there are columns; the absent ones read as NULL, such as
    // column 3 of a row with two cells.
    return size_t(column - 1) < row.size() ? row[size_t(column - 1)] : std::nullopt;
}

} // namespace odbc
