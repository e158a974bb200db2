/*
 * Ties a data access object to its pool and manager, and fills the version condition into SQL
 * texts. The pool is looked up once, at construction, and may be null.
 */
#include "data/access/DAO.h"

#include "data/access/ConnectionManager.h"
#include "services/Config.h"

#include <stdexcept>

namespace KTV
{

DAO::DAO(const std::string& poolName)
    : m_manager(DesignConnectionManager::getInstance(false)), m_pool(nullptr), m_holdsDesignReference(true)
{
    m_pool = m_manager->getPool(poolName);
}

DAO::DAO(const std::string& poolName, ConnectionManager* manager)
    : m_manager(manager), m_pool(manager ? manager->getPool(poolName) : nullptr),
      m_holdsDesignReference(false)
{
}

DAO::~DAO()
{
    // Only the constructor without a manager took a reference; releasing after the other would
    // lower a count this object never raised.
    if (m_holdsDesignReference)
        DesignConnectionManager::releaseInstance();
}

void DAO::applyVersionCondition(std::string& statement)
{
    if (statement.find("$VER_COND$") == std::string::npos)
        return;
    std::string version;
    try
    {
        version = Config::getString("dbselect", "version");
    }
    catch (...)
    {
        version.clear();
    }
    detail::applyVersionCondition(statement, version);
}

namespace detail
{
void applyVersionCondition(std::string& statement, const std::string& version)
{
    const std::string marker = "$VER_COND$";
    size_t at = statement.find(marker);
    if (at == std::string::npos)
        return;
    // The version goes between quotes unescaped, hence the check. Unsigned bytes keep characters
    // from 0x80 up from looking negative and being refused as control characters.
    for (unsigned char c : version)
        if (c == '\'' || c == '\\' || c < 0x20 || c == 0x7F)
            throw std::invalid_argument(
                "The setting dbselect/version holds a character that cannot be part of a "
                "statement (quote, backslash or control character).");
    // Version "7" turns "$VER_COND$" into "and Uf_version = '7'", so the statement needs a
    // condition before the marker.
    statement.replace(at, marker.size(),
                      version.empty() ? std::string() : "and Uf_version = '" + version + "'");
}
} // namespace detail

} // namespace KTV
