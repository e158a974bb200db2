/*
 * Turns compact column lists into SQL Server statement texts together with the matching bind types
 * and result names. A list such as "Uf_seq:I, Uf_site:T" is parsed once into columns, from which
 * the form functions build the text while other helpers derive the types and names. The rule that
 * holds it together is order: markers, types and names follow the column list. The functions keep
 * no state between calls and return new values, so they can be called in any order.
 */
#include "data/sql/SqlStatement.h"

#include <cctype>
#include <stdexcept>

namespace KTV::detail
{

namespace
{
// Strips spaces and tabs only. Blank text returns early, since substr with npos as its start would
// throw.
std::string trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Works byte by byte, so the length is unchanged and positions found in the copy hold for the
// original. The cast keeps negative char values out of tolower, where they are undefined.
std::string lowered(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Letters are case-sensitive: 'I' is accepted, 'i' throws.
odbc::SqlType typeOf(char letter)
{
    switch (letter)
    {
    case 'I':
        return odbc::SqlType::Integer;
    case 'D':
        return odbc::SqlType::Double;
    case 'T':
        return odbc::SqlType::Text;
    case 'B':
        return odbc::SqlType::Boolean;
    case 'S':
        return odbc::SqlType::Timestamp;
    case 'X':
        return odbc::SqlType::Binary;
    default:
        break;
    }
    throw std::invalid_argument(std::string("Unknown column type letter '") + letter + "'");
}

// Sequence first, tooth id second; oneSequenceForm uses the reverse order.
const char* const kKeyPair = "WHERE Uf_seq = ? AND Uf_case_tooth_id = ?";
} // namespace

SqlColumns columns(const std::string& list)
{
    SqlColumns result;
    size_t start = 0;
    while (start < list.size())
    {
        size_t comma = list.find(',', start);
        std::string item =
            trimmed(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        start = comma == std::string::npos ? list.size() : comma + 1;
        // Skips empty items, so a trailing comma does no harm.
        if (item.empty())
            continue;
        size_t colon = item.rfind(':');
        // Exactly one character must follow the last colon. "Uf_seq:I" has length 8 and its colon
        // at 6, so 6 + 2 fits; "Uf_seq: I" has length 9 and throws.
        if (colon == std::string::npos || colon + 2 != item.size())
            throw std::invalid_argument("Column without type: " + item);
        result.push_back({item.substr(0, colon), typeOf(item[colon + 1])});
    }
    return result;
}

std::vector<odbc::SqlType> types(const std::string& letters)
{
    std::vector<odbc::SqlType> result;
    for (char letter : letters)
        result.push_back(typeOf(letter));
    return result;
}

// Inverse of typeOf. A value outside the enumeration gives '?', which typeOf would reject.
char typeLetter(odbc::SqlType type)
{
    switch (type)
    {
    case odbc::SqlType::Integer:
        return 'I';
    case odbc::SqlType::Double:
        return 'D';
    case odbc::SqlType::Text:
        return 'T';
    case odbc::SqlType::Boolean:
        return 'B';
    case odbc::SqlType::Timestamp:
        return 'S';
    case odbc::SqlType::Binary:
        return 'X';
    }
    return '?';
}

std::string joinNames(const SqlColumns& columns)
{
    std::string text;
    for (const SqlColumn& column : columns)
        text += (text.empty() ? "" : ", ") + column.name;
    return text;
}

std::vector<std::string> names(const SqlColumns& columns)
{
    std::vector<std::string> result;
    for (const SqlColumn& column : columns)
        result.push_back(column.name);
    return result;
}

std::vector<odbc::SqlType> typesOf(const SqlColumns& columns)
{
    std::vector<odbc::SqlType> result;
    for (const SqlColumn& column : columns)
        result.push_back(column.type);
    return result;
}

// An alias wins over a table prefix, and the last " as " counts, in any case: "CAST(a.x AS int) AS
// total" gives "total", and "i.co_num" gives "co_num".
std::string readName(const std::string& item)
{
    std::string text = trimmed(item);
    size_t as = lowered(text).rfind(" as ");
    if (as != std::string::npos)
        return trimmed(text.substr(as + 4));
    size_t dot = text.rfind('.');
    return dot == std::string::npos ? text : text.substr(dot + 1);
}

// Splits at every comma, even inside parentheses, so the list must not contain calls with several
// arguments.
std::vector<std::string> readNames(const std::string& selectList)
{
    std::vector<std::string> result;
    size_t start = 0;
    while (start <= selectList.size())
    {
        size_t comma = selectList.find(',', start);
        std::string item =
            selectList.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!trimmed(item).empty())
            result.push_back(readName(item));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return result;
}

// Counts every question mark, including any inside quoted text.
std::size_t markerCount(const std::string& text)
{
    std::size_t count = 0;
    for (char c : text)
        count += c == '?';
    return count;
}

std::string insertForm(const std::string& table, const SqlColumns& columns)
{
    std::string markers;
    for (size_t i = 0; i < columns.size(); ++i)
        markers += i == 0 ? "?" : ", ?";
    return "INSERT INTO " + table + " (" + joinNames(columns) + ") VALUES (" + markers + ")";
}

// Descending order with TOP(1) picks the highest sequence. The version token stands before ORDER
// BY, where a further condition can extend WHERE.
std::string latestRowForm(const std::string& table, const SqlColumns& select, bool versioned)
{
    return "SELECT TOP(1) " + joinNames(select) + " FROM " + table +
           " WITH (NOLOCK) WHERE Uf_case_tooth_id = ? " + (versioned ? "$VER_COND$ " : "") +
           "ORDER BY Uf_seq DESC";
}

std::string oneSequenceForm(const std::string& table, const SqlColumns& select, bool versioned)
{
    return "SELECT TOP(1) " + joinNames(select) + " FROM " + table +
           " WITH (NOLOCK) WHERE Uf_case_tooth_id = ? AND Uf_seq = ? " + (versioned ? "$VER_COND$ " : "") +
           "ORDER BY Uf_seq DESC";
}

std::string existenceForm(const std::string& table, const SqlColumns& select)
{
    return "SELECT " + joinNames(select) + " FROM " + table + " WITH (NOLOCK) " + kKeyPair;
}

// Compares exact names, so a prefixed or differently cased key would stay in the list.
SqlColumns withoutKeys(const SqlColumns& columns)
{
    SqlColumns result;
    for (const SqlColumn& column : columns)
        if (column.name != "Uf_seq" && column.name != "Uf_case_tooth_id")
            result.push_back(column);
    return result;
}

// Needs at least one non-key column, because a comma follows getdate(). Binds the values, then
// sequence and tooth id.
std::string updateForm(const std::string& table, const SqlColumns& columns)
{
    std::string set;
    for (const SqlColumn& column : withoutKeys(columns))
        set += (set.empty() ? "" : ", ") + column.name + " = ?";
    return "UPDATE " + table + " SET RecordDate=getdate(), " + set + " " + kKeyPair;
}

std::string deleteForm(const std::string& table)
{
    return "DELETE FROM " + table + " " + kKeyPair;
}

} // namespace KTV::detail
