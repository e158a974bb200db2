#pragma once
// SQL Server back end of the abutment parameters records (table "ozt_abutment_parameters").

#include "data/design/AbutmentParametersDAO.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Every save is a numbered row of its case tooth; the seq of a new row is computed and the row
// inserted in one transaction. Rows of older releases also held the tooth's margin and unit
// transform, which the legacy read spreads into those records. Errors of the database are thrown
// as AbutmentParametersDAOSysException.
class MsSqlAbutmentParametersDAO : public AbutmentParametersDAO
{
public:
    explicit MsSqlAbutmentParametersDAO(const std::string& poolName);
    ~MsSqlAbutmentParametersDAO() override;

    // The stored record (site and operator type not copied) with its seq and case-tooth id; the
    // default record when nothing was stored.
    AbutmentParameters create(int caseNumber, int toothNumber, const AbutmentParameters& record) override;
    AbutmentParameters read(int caseNumber, int toothNumber, int seq) override;
    AbutmentParameters read(int caseNumber, int toothNumber) override;
    // The newest row of any version; its older values go into margin and transform.
    AbutmentParameters read(int caseNumber, int toothNumber, MarginParameters& margin,
                            TransformParameters& transform) override;
    bool update(const AbutmentParameters& record) override;
    // True when no row of the record's seq and case-tooth id is left.
    bool destroy(const AbutmentParameters& record) override;

private:
    int caseToothId(int caseNumber, int toothNumber, bool mayCreate) const;
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
