/*
 * Keeps a failed call's SQLSTATE and native code; a state that starts with 08, such as 08S01,
 * counts as a lost connection.
 */
#include "odbc/SQLException.h"

namespace odbc
{

SQLException::SQLException(const std::string& message, std::string sqlState, int nativeError)
    : std::runtime_error(message), m_sqlState(std::move(sqlState)), m_nativeError(nativeError)
{
}

bool SQLException::isConnectionFailure() const
{
    return m_sqlState.compare(0, 2, "08") == 0;
}

} // namespace odbc
