#pragma once
// The fixed statement texts of the SQL Server and DB2 back ends, looked up by name.

#include "data/sql/SqlStatement.h"

#include <string>
#include <vector>

namespace KTV
{

// Every statement the database back ends run, named "<class>.<use>" after the data access
// class that runs it (for example "MsSqlArchParametersDAO.create"). Built once on first use and
// kept for the process. DB2 texts hold "__LIBRARY__" placeholders (getDb2 renders them).
// Thread-safe.
class SqlCatalogue
{
public:
    // A copy of the statement; throws std::out_of_range naming an unknown statement.
    static SqlStatement get(const std::string& name);

    // The statement with its "$VER_COND$" marker completed: the first call for a name hands the
    // shared text to DAO::applyVersionCondition (setting "dbselect" / "version") and keeps the
    // result, so the version in force is the one configured at that first call.
    static SqlStatement getVersioned(const std::string& name);
    // The texts get their "$VER_COND$" markers back: the next getVersioned of a name completes it
    // with the setting of its time. For tests, whose settings change from case to case.
    static void forgetVersions();

    // A DB2 statement with its library filled in (the customer-data library for the statements
    // on ZORECV and ozhead, Db2LibraryResolver). A library name is put into the text, so it must be
    // at most 10 letters, digits or underscores: any other configured name throws
    // std::invalid_argument and nothing is prepared.
    static SqlStatement getDb2(const std::string& name);

    // All names, in ascending order.
    static std::vector<std::string> names();
};

} // namespace KTV
