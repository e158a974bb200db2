#pragma once
// Data access interface of the implant interface catalogue.

#include "data/access/DAO.h"
#include "data/records/InterfaceParameters.h"

namespace KTV
{

// Read only. Made by InterfaceParametersDAOFactory for a design pool; owned by the caller. Errors
// are thrown as InterfaceParametersDAOSysException.
class InterfaceParametersDAO : public DAO
{
public:
    using DAO::DAO;
    ~InterfaceParametersDAO() override;

    // The record of the interface; the default record when there is none.
    virtual InterfaceParameters read(int interfaceId) = 0;
    // The record of the implant in the material (1 "ZIRCONIA", any other value "TITANIUM"); the
    // default record when there is none.
    virtual InterfaceParameters read(int implantId, int material) = 0;
};

} // namespace KTV
