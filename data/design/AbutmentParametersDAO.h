#pragma once
// Data access interface of the abutment parameters records.

#include "data/access/DAO.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"

namespace KTV
{

// Made by AbutmentParametersDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class AbutmentParametersDAO : public DAO
{
public:
    using DAO::DAO;
    ~AbutmentParametersDAO() override;

    // A copy of the record with the stored seq and case-tooth id; the default record when nothing
    // was stored.
    virtual AbutmentParameters create(int caseNumber, int toothNumber, const AbutmentParameters& record) = 0;
    // The record of the seq; the default record when there is none.
    virtual AbutmentParameters read(int caseNumber, int toothNumber, int seq) = 0;
    // The newest record; the default record when there is none.
    virtual AbutmentParameters read(int caseNumber, int toothNumber) = 0;
    // The newest record of an older release; its margin and transform values go into margin and
    // transform.
    virtual AbutmentParameters read(int caseNumber, int toothNumber, MarginParameters& margin,
                                    TransformParameters& transform) = 0;
    // Rewrites the record of its seq and case-tooth id; true when exactly one was changed.
    virtual bool update(const AbutmentParameters& record) = 0;
    // True when nothing of the record's seq (and case-tooth id) is left.
    virtual bool destroy(const AbutmentParameters& record) = 0;
};

} // namespace KTV
