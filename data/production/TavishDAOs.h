#pragma once
// The back ends of the export hand-over to the production system.

#include "data/production/TavishDAO.h"

#include <memory>

namespace KTV
{

class Logger;

// Whether the production system's hand-over tables on SQL Server hold an open row of a case.
// A table holds an open row when a row of the case has no end time yet. The tables to check are
// the setting "TavishDAO" / "DefaultTablesToCheck", separated by "|". Each check borrows its own
// connection and gives it back on every path; without one it logs "Could not get connection."
// and answers false. A database error throws TavishDAOSysException "SQLException: " and the
// reason; a table name that is not a plain identifier throws std::invalid_argument before any
// statement is prepared.
class MsSqlTavishDAO : public TavishDAO
{
public:
    explicit MsSqlTavishDAO(const std::string& poolName);
    ~MsSqlTavishDAO() override;

    // "ozt_tavish_export" (exactly) is checked through the export values and the case tooth index
    // against the blank-padded order number; any other table against the case number itself.
    virtual bool isProcessing(int caseNumber, const std::string& table);
    // One entry per configured table, in name order; a table named twice is checked once.
    // ConfigItemNotFound when the setting is missing.
    virtual std::map<std::string, bool> checkAll(int caseNumber);

    // checkAll as entries.
    std::map<std::string, TavishEntry> read(int caseNumber) override;

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
