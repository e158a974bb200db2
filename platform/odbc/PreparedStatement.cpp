/*
 * Stores the values bound to a statement until an execution reads them. The setters all go through
 * one lookup that checks the 1-based position and grows the list, then overwrite type, NULL flag
 * and value together, so nothing of an earlier binding remains.
 */
#include "odbc/PreparedStatement.h"

#include "odbc/SQLException.h"

namespace odbc
{

PreparedStatement::PreparedStatement(std::string sql) : m_sql(std::move(sql)) {}

PreparedStatement::~PreparedStatement() = default;

Parameter& PreparedStatement::slot(int index)
{
    if (index < 1)
        throw SQLException("[07009] Invalid parameter index " + std::to_string(index), "07009");
    // Setting parameter 3 first grows the list to three entries, leaving 1 and 2 as default NULL
    // texts. Growing may move the entries, so the returned reference must be used at once.
    if (m_parameters.size() < size_t(index))
        m_parameters.resize(size_t(index));
    return m_parameters[size_t(index - 1)];
}

void PreparedStatement::setInt(int index, int value)
{
    slot(index) = {SqlType::Integer, false, value};
}
void PreparedStatement::setDouble(int index, double value)
{
    slot(index) = {SqlType::Double, false, value};
}
void PreparedStatement::setString(int index, const std::string& value)
{
    slot(index) = {SqlType::Text, false, value};
}
void PreparedStatement::setBoolean(int index, bool value)
{
    slot(index) = {SqlType::Boolean, false, value};
}
void PreparedStatement::setTimestamp(int index, const Timestamp& value)
{
    slot(index) = {SqlType::Timestamp, false, value};
}
void PreparedStatement::setBytes(int index, const Bytes& value)
{
    slot(index) = {SqlType::Binary, false, value};
}
void PreparedStatement::setNull(int index, SqlType type)
{
    // The type is kept although there is no value, so that the driver can still be told what kind
    // of NULL it is.
    slot(index) = {type, true, std::monostate()};
}

} // namespace odbc
