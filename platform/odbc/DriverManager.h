#pragma once
// Opens connections from ODBC connection strings.

#include "odbc/Connection.h"

#include <functional>
#include <memory>
#include <string>

namespace odbc
{

// Entry point of the layer. A connection string names its driver as DRIVER={name}; a driver
// registered in the process under that name (letter case ignored) opens it, every other string
// goes to the system's ODBC driver manager. Registration lets tests stand in for servers that
// cannot run here. Thread-safe.
class DriverManager
{
public:
    using Opener = std::function<std::unique_ptr<Connection>(const std::string& connectionString)>;

    // Seconds an opening may wait for the server, and each statement for its answer; 0: no limit.
    struct Timeouts
    {
        unsigned login = 0;
        unsigned query = 0;
    };

    // Opens a connection; raises SQLException with the driver's diagnostics on failure.
    static std::unique_ptr<Connection> getConnection(const std::string& connectionString);
    // As getConnection; the system's driver manager applies the timeouts (registered drivers
    // ignore them).
    static std::unique_ptr<Connection> getConnection(const std::string& connectionString,
                                                     const Timeouts& timeouts);

    // Routes connection strings whose driver is name (without braces) to opener.
    static void registerDriver(const std::string& name, Opener opener);
    static void unregisterDriver(const std::string& name);

    // The driver text of a connection string without braces, lower-cased; empty when there is none.
    static std::string driverName(const std::string& connectionString);
};

} // namespace odbc
