#pragma once
// Data access interface of the export hand-over to the production system, and its factory.

#include "data/access/DAO.h"
#include "data/access/DAOFactoryRule.h"
#include "data/sql/SqlStatement.h"

#include <map>
#include <string>
#include <vector>

namespace KTV
{

// One entry of the hand-over: whether the production system still works on it.
struct TavishEntry
{
    bool inProcess = false;
};

// Reads which hand-over tables still process an order (SQL Server only). Errors raise
// TavishDAOSysException.
class TavishDAO : public DAO
{
public:
    using DAO::DAO;
    ~TavishDAO() override;

    // Entry text (the table checked) to its entry.
    virtual std::map<std::string, TavishEntry> read(int caseNumber) = 0;

    // The statement that checks one table: "ozt_tavish_export" (exactly) checks the export rows
    // of the order's teeth, any other table the order number itself. The table name becomes part
    // of the text, so it must be a plain name of letters, digits and underscores (at most 128,
    // not starting with a digit); std::invalid_argument otherwise.
    static SqlStatement tableQuery(const std::string& table);

    // The tables to check: the setting "TavishDAO" / "DefaultTablesToCheck" split at "|" (empty
    // names left out).
    static std::vector<std::string> tablesToCheck();
};

// getDAO follows the factory rule on the design manager; the SQL Server class registers itself
// in backEnds() where it is built.
class TavishDAOFactory : public DAOFactory<TavishDAOFactory, TavishDAO>
{
public:
    static constexpr DAOFactoryRule familyRule{DAOFactoryRule::Side::Design, false, false};
};

} // namespace KTV
