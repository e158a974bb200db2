#pragma once
// Data access interface of the restoration records.

#include "data/access/DAO.h"
#include "data/records/Restoration.h"

namespace KTV
{

// Made by RestorationDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class RestorationDAO : public DAO
{
public:
    using DAO::DAO;
    ~RestorationDAO() override;

    // A copy of the record with the stored case-tooth id and seq; the default record (id and seq
    // -1) when nothing was stored.
    virtual Restoration create(int caseNumber, int toothNumber, const Restoration& record) = 0;
    // The stored row of the seq, or the newest when seq is null; the default record when none.
    virtual Restoration read(int caseNumber, int toothNumber, const int* seq) = 0;
    // Rewrites the row of the record's case-tooth id and seq; true when exactly one row changed.
    virtual bool update(const Restoration& record) = 0;
};

} // namespace KTV
