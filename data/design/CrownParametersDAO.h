#pragma once
// Data access interface of the crown parameters records.

#include "data/access/DAO.h"
#include "data/records/CrownParameters.h"

#include <string>

namespace KTV
{

// Made by CrownParametersDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class CrownParametersDAO : public DAO
{
public:
    using DAO::DAO;
    ~CrownParametersDAO() override;

    // A copy of the record with the stored seq and case-tooth id; the default record when nothing
    // was stored.
    virtual CrownParameters create(int caseNumber, int tooth, const CrownParameters& record) = 0;
    // The newest record written under the operation text; the default record when there is none.
    virtual CrownParameters read(int caseNumber, int tooth, const std::string& operation) = 0;
    // The record of the seq; the default record when there is none.
    virtual CrownParameters read(int caseNumber, int tooth, int seq) = 0;
    // The newest record; the default record when there is none.
    virtual CrownParameters read(int caseNumber, int tooth) = 0;
    // Rewrites the record of its seq and case-tooth id; true when exactly one was changed.
    virtual bool update(const CrownParameters& record) = 0;
    // True when nothing of the record's seq (and case-tooth id) is left.
    virtual bool destroy(const CrownParameters& record) = 0;
};

} // namespace KTV
