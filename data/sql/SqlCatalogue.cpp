/*
 * Holds the named statements in one process-wide map and hands out copies of them under a mutex.
 * The first call constructs the catalogue, which runs the four fill functions through a builder
 * that checks each entry. After that the map changes in two ways: getVersioned completes a shared
 * text once per name, and forgetVersions builds everything anew.
 */
#include "data/sql/SqlCatalogue.h"

#include "data/access/DAO.h"
#include "data/sql/SqlCatalogue_p.h"

#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

namespace KTV
{

namespace detail
{
void SqlCatalogueBuilder::add(const std::string& name, const std::string& text, const std::string& binds,
                              const std::string& selectList)
{
    add(name, text, types(binds), readNames(selectList));
}

void SqlCatalogueBuilder::add(const std::string& name, const std::string& text,
                              const std::vector<odbc::SqlType>& binds,
                              const std::vector<std::string>& columns)
{
    // A wrong bind string fails while the catalogue is built and not when the statement is run:
    // two markers with the binds "T" throw here.
    if (markerCount(text) != binds.size())
        throw std::logic_error("Statement " + name + " has " + std::to_string(markerCount(text)) +
                               " markers but " + std::to_string(binds.size()) + " bound types");
    if (!m_statements.emplace(name, SqlStatement{name, text, binds, columns}).second)
        throw std::logic_error("Statement " + name + " is defined twice");
}
} // namespace detail

namespace
{
struct Catalogue
{
    std::mutex mutex;
    std::map<std::string, SqlStatement> statements;
    std::set<std::string> versionApplied;

    Catalogue() { build(); }

    void build()
    {
        // Both are emptied first: add refuses a name that is already there, and a name left in
        // versionApplied would keep its fresh text from being completed.
        statements.clear();
        versionApplied.clear();
        detail::SqlCatalogueBuilder builder(statements);
        detail::addDesignTableStatements(builder);
        detail::addCatalogueTableStatements(builder);
        detail::addOrderTableStatements(builder);
        detail::addDb2Statements(builder);
    }

    SqlStatement& find(const std::string& name)
    {
        auto it = statements.find(name);
        if (it == statements.end())
            throw std::out_of_range("No statement named " + name);
        return it->second;
    }
};

Catalogue& catalogue()
{
    // Initialised once even when first calls run concurrently; if build throws, the next call
    // tries again.
    static Catalogue instance;
    return instance;
}
} // namespace

SqlStatement SqlCatalogue::get(const std::string& name)
{
    Catalogue& c = catalogue();
    std::lock_guard<std::mutex> lock(c.mutex);
    // The returned copy is made before the lock is released.
    return c.find(name);
}

void SqlCatalogue::forgetVersions()
{
    Catalogue& c = catalogue();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.build();
}

SqlStatement SqlCatalogue::getVersioned(const std::string& name)
{
    Catalogue& c = catalogue();
    std::lock_guard<std::mutex> lock(c.mutex);
    SqlStatement& statement = c.find(name);
    if (!c.versionApplied.count(name))
    {
        // The name is recorded only after this returns, so a throw leaves it to be tried again.
        DAO::applyVersionCondition(statement.text);
        c.versionApplied.insert(name);
    }
    return statement;
}

std::vector<std::string> SqlCatalogue::names()
{
    Catalogue& c = catalogue();
    std::lock_guard<std::mutex> lock(c.mutex);
    std::vector<std::string> result;
    for (const auto& entry : c.statements)
        result.push_back(entry.first);
    return result;
}

} // namespace KTV
