#pragma once
// A statement with "?" placeholders whose values are bound by position (1-based).

#include "odbc/ResultSet.h"
#include "odbc/Timestamp.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace odbc
{

// Type of a bound value; a NULL keeps the type it is bound as.
enum class SqlType
{
    Integer,
    Double,
    Text,
    Boolean,
    Timestamp,
    Binary
};

// One bound value. Texts are UTF-8.
struct Parameter
{
    SqlType type = SqlType::Text;
    bool isNull = true;
    std::variant<std::monostate, int, double, std::string, bool, Timestamp, Bytes> value;
};

// Bound values travel to the driver as parameters, never as statement text. Values stay bound
// across executions until set again or cleared. A parameter left unbound is an error at execution.
// Belongs to its caller; must not outlive its connection.
class PreparedStatement
{
public:
    virtual ~PreparedStatement();

    void setInt(int index, int value);
    void setDouble(int index, double value);
    void setString(int index, const std::string& value);
    void setBoolean(int index, bool value);
    void setTimestamp(int index, const Timestamp& value);
    void setBytes(int index, const Bytes& value);
    void setNull(int index, SqlType type);
    void clearParameters() { m_parameters.clear(); }

    // Runs a statement that returns rows.
    virtual std::unique_ptr<ResultSet> executeQuery() = 0;
    // Runs a statement that changes rows; returns the number of rows affected (0 when the driver
    // does not tell).
    virtual int executeUpdate() = 0;

    const std::string& getSql() const { return m_sql; }
    // Bound values, index 0 holding parameter 1; unbound gaps are NULL texts.
    const std::vector<Parameter>& getParameters() const { return m_parameters; }

protected:
    explicit PreparedStatement(std::string sql);

private:
    Parameter& slot(int index);

    std::string m_sql;
    std::vector<Parameter> m_parameters;
};

} // namespace odbc
