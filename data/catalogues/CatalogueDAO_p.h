#pragma once
// Helpers shared by the catalogue and production-record back ends (not included outside data/).

#include "data/access/ConnectionManager.h"
#include "odbc/SQLException.h"

#include <string>

namespace KTV::detail
{

// The folder with "/" appended unless it is empty or ends in "/" or "\".
inline std::string withTrailingSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

// The folder of an XML or qmf pool of the manager; empty when it has none.
inline std::string poolFolder(ConnectionManager& manager, const std::string& poolName)
{
    std::string folder;
    if (!manager.getPoolPath(poolName, folder))
        folder.clear();
    return folder;
}

// The family's exception for a database error: "SQLException: " and the driver's text.
template <class Exception> [[noreturn]] void throwSqlError(const odbc::SQLException& error)
{
    throw Exception(std::string("SQLException: ") + error.what());
}

} // namespace KTV::detail
