#pragma once
// Helpers shared by the catalogue and production-record back ends (not included outside data/).

#include "data/access/ConnectionManager.h"
#include "data/access/DAOFactoryRule.h"
#include "odbc/SQLException.h"

#include <string>
#include <type_traits>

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

// A file back end on the pool's folder, given the pool name too when its constructor takes it.
template <class Dao> Dao* makeFileBackEnd(const std::string& pool, ConnectionManager& manager)
{
    if constexpr (std::is_constructible_v<Dao, const std::string&, std::string>)
        return new Dao(pool, poolFolder(manager, pool));
    else
        return new Dao(poolFolder(manager, pool));
}

// The classes of a catalogue family: Mock (void for none) for the pool name "mock", the SQL Server
// class on the pool name, the XML and qmf classes on the pool's folder (and the pool name when
// their constructor takes it).
template <class Interface, class Mock, class MsSql, class Xml, class Qmf>
DAOBackEnds<Interface> catalogueBackEnds()
{
    DAOBackEnds<Interface> t;
    if constexpr (!std::is_void_v<Mock>)
        t.addMockByName([](const std::string&, ConnectionManager&) { return new Mock(); });
    t.add(DAOBackEnd::MsSql, [](const std::string& pool, ConnectionManager&) { return new MsSql(pool); });
    t.add(DAOBackEnd::Xml, [](const std::string& pool, ConnectionManager& manager)
          { return makeFileBackEnd<Xml>(pool, manager); });
    t.add(DAOBackEnd::Qmf, [](const std::string& pool, ConnectionManager& manager)
          { return makeFileBackEnd<Qmf>(pool, manager); });
    return t;
}

// The family's exception for a database error: "SQLException: " and the driver's text.
template <class Exception> [[noreturn]] void throwSqlError(const odbc::SQLException& error)
{
    throw Exception(std::string("SQLException: ") + error.what());
}

} // namespace KTV::detail
