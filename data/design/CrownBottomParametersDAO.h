#pragma once
// Data access interface of the crown bottom parameters records.

#include "data/access/DAO.h"
#include "data/records/CrownBottomParameters.h"

namespace KTV
{

// Made by CrownBottomParametersDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class CrownBottomParametersDAO : public DAO
{
public:
    using DAO::DAO;
    ~CrownBottomParametersDAO() override;

    // A copy of the record with the stored seq and case-tooth id; the default record when nothing
    // was stored.
    virtual CrownBottomParameters create(int caseNumber, int toothNumber,
                                         const CrownBottomParameters& record) = 0;
    // The record of the seq, or the newest when seq is null; the default record when there is none.
    virtual CrownBottomParameters read(int caseNumber, int toothNumber, const int* seq) = 0;
    virtual CrownBottomParameters read(int caseNumber, int toothNumber, int seq) = 0;
    // Rewrites the row of the record's seq and case-tooth id; true when exactly one row changed.
    virtual bool update(const CrownBottomParameters& record) = 0;
    // True when nothing of the record's seq (and case-tooth id) is left.
    virtual bool destroy(const CrownBottomParameters& record) = 0;
};

} // namespace KTV
