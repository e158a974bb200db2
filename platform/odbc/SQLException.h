#pragma once
// Error raised by the database layer, carrying the driver's diagnostics.

#include <stdexcept>
#include <string>

namespace odbc
{

// One failed driver call. what() holds every diagnostic record the driver gave, one per line,
// each as "[SQLSTATE] message"; sqlState() is the state of the first record.
class SQLException : public std::runtime_error
{
public:
    SQLException(const std::string& message, std::string sqlState = "HY000", int nativeError = 0);

    const std::string& getSQLState() const { return m_sqlState; }
    int getNativeError() const { return m_nativeError; }

    // True for SQLSTATE class 08: the connection is broken and must not be used again.
    bool isConnectionFailure() const;

private:
    std::string m_sqlState;
    int m_nativeError;
};

} // namespace odbc
