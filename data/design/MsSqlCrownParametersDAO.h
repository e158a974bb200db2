#pragma once
// SQL Server back end of the crown parameters records (table "ozt_crown_parameters" with the
// compressed surface maps in "ozt_texture_maps" and "ozt_bump_maps").

#include "data/design/CrownParametersDAO.h"
#include "data/records/CrownParameters.h"

#include <memory>
#include <string>

namespace odbc
{
class Connection;
}

namespace KTV
{

class Logger;

// Every save is a numbered row of its case tooth. A surface map is one side-table row shared by
// the rows of its case tooth whose maps are byte-identical, and rewritten in place when one row
// alone refers to it. Each create, update or destroy runs in one transaction, so a failed write
// leaves neither a row nor a map behind. Errors of the database are thrown as
// CrownParametersDAOSysException; corrupt or oversized maps make the read throw
// std::runtime_error.
class MsSqlCrownParametersDAO : public CrownParametersDAO
{
public:
    explicit MsSqlCrownParametersDAO(const std::string& poolName);
    ~MsSqlCrownParametersDAO() override;

    // The stored record (site, operator type and bump scale not copied) with its seq and
    // case-tooth id; the default record when nothing was stored.
    CrownParameters create(int caseNumber, int tooth, const CrownParameters& record) override;
    // The newest row written under the operation text.
    CrownParameters read(int caseNumber, int tooth, const std::string& operation) override;
    CrownParameters read(int caseNumber, int tooth, int seq) override;
    // The newest row of the version in force.
    CrownParameters read(int caseNumber, int tooth) override;
    bool update(const CrownParameters& record) override;
    // True when no row of the record's seq and case-tooth id is left.
    bool destroy(const CrownParameters& record) override;

private:
    template <class Bind> CrownParameters readWith(int caseNumber, int tooth, const char* use, Bind bind);
    // Stores the bytes of one map kind for the case tooth; the id of the map row, or -1.
    int storeMap(odbc::Connection& connection, const char* kind, const char* idColumn, int caseToothId,
                 int seq, const std::string& bytes, bool mayOverwrite);
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
