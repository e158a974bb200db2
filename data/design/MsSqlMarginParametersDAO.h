#pragma once
// SQL Server back end of the margin parameters records (table "ozt_margin_parameters").

#include "data/design/MarginParametersDAO.h"
#include "data/records/MarginParameters.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Every save is a numbered row of its case tooth; the reads take the newest row of the version
// in force. The sequence number of a new row is computed and the row inserted in one
// transaction. Errors of the database are thrown as MarginParametersDAOSysException. Widths below the
// record's minimum margin width read as that minimum.
class MsSqlMarginParametersDAO : public MarginParametersDAO
{
public:
    explicit MsSqlMarginParametersDAO(const std::string& poolName);
    ~MsSqlMarginParametersDAO() override;

    // The stored record with its seq and case-tooth id; the default record when nothing was stored.
    MarginParameters create(int caseNumber, int toothNumber, const MarginParameters& record) override;
    MarginParameters read(int caseNumber, int toothNumber, int seq) override;
    MarginParameters read(int caseNumber, int toothNumber) override;
    // Rewrites the row of the record's seq and case-tooth id; true when exactly one row changed.
    bool update(const MarginParameters& record) override;
    // Deletes the row of the record's seq and case-tooth id; true when no such row is left.
    bool destroy(const MarginParameters& record) override;

private:
    template <class Bind>
    MarginParameters readWith(int caseNumber, int toothNumber, const char* use, Bind bind);
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
