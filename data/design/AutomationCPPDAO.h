#pragma once
// Data access interface of the automation records.

#include "data/access/DAO.h"
#include "data/records/AutomationCPP.h"

namespace KTV
{

// Made by AutomationCPPDAOFactory for a design pool; owned by the caller. Errors are thrown as the
// family's DAOSysException.
class AutomationCPPDAO : public DAO
{
public:
    using DAO::DAO;
    ~AutomationCPPDAO() override;

    // One record per automatic item that the customer's entries set for the tooth, in the items'
    // order; empty when nothing applies.
    virtual AutomationCPPList read(int caseNumber, int tooth) = 0;
};

} // namespace KTV
