#pragma once
// What a connection tells about its database.

#include <string>

namespace odbc
{

// Owned by its connection.
class DatabaseMetaData
{
public:
    virtual ~DatabaseMetaData();
    // The product name the driver reports (SQL_DBMS_NAME), such as "Microsoft SQL Server" or "DB2/NT".
    virtual std::string getDatabaseProductName() = 0;
};

} // namespace odbc
