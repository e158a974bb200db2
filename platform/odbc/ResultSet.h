#pragma once
// Rows of a query, read forward only, by column position (1-based) or by name.

#include "odbc/Timestamp.h"

#include <optional>
#include <string>
#include <vector>

namespace odbc
{

using Bytes = std::vector<unsigned char>;

// A forward-only cursor. Column names are matched without regard to ASCII letter case; the first
// match wins. A NULL reads as 0, 0.0, false, "" or an empty byte string and sets wasNull().
// Reads of an unknown column, an index out of range, before next() or of text that is not of the
// asked type raise SQLException. The result set belongs to its caller and must not outlive the
// connection it came from.
class ResultSet
{
public:
    virtual ~ResultSet();

    // Moves to the next row; false when there is none.
    virtual bool next() = 0;
    virtual int getColumnCount() const = 0;
    // Name of a column as the driver reports it; column is 1-based.
    virtual std::string getColumnName(int column) const = 0;

    int findColumn(const std::string& name) const;

    std::string getString(int column) const;
    int getInt(int column) const;
    long long getLong(int column) const;
    double getDouble(int column) const;
    bool getBoolean(int column) const;
    Timestamp getTimestamp(int column) const;
    Bytes getBytes(int column) const;

    std::string getString(const std::string& name) const { return getString(findColumn(name)); }
    int getInt(const std::string& name) const { return getInt(findColumn(name)); }
    long long getLong(const std::string& name) const { return getLong(findColumn(name)); }
    double getDouble(const std::string& name) const { return getDouble(findColumn(name)); }
    bool getBoolean(const std::string& name) const { return getBoolean(findColumn(name)); }
    Timestamp getTimestamp(const std::string& name) const { return getTimestamp(findColumn(name)); }
    Bytes getBytes(const std::string& name) const { return getBytes(findColumn(name)); }

    // True when the last value read was NULL.
    bool wasNull() const { return m_wasNull; }

protected:
    // The current row's value of a 1-based column, as text (binary columns: the raw bytes);
    // nullopt for NULL. Raises SQLException for a bad column or when there is no current row.
    virtual std::optional<std::string> value(int column) const = 0;

private:
    std::optional<std::string> read(int column) const;

    mutable bool m_wasNull = false;
};

// A result set held in memory: the scripted connections of tests answer with one.
class MemoryResultSet : public ResultSet
{
public:
    using Row = std::vector<std::optional<std::string>>;

    MemoryResultSet(std::vector<std::string> columns, std::vector<Row> rows);

    bool next() override;
    int getColumnCount() const override { return int(m_columns.size()); }
    std::string getColumnName(int column) const override;

protected:
    std::optional<std::string> value(int column) const override;

private:
    std::vector<std::string> m_columns;
    std::vector<Row> m_rows;
    size_t m_next = 0;
};

} // namespace odbc
