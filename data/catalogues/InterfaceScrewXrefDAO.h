#pragma once
// Data access interface of the interface-screw cross-reference.

#include "data/access/DAO.h"

namespace KTV
{

// Made by InterfaceScrewXrefDAOFactory; owned and deleted by the caller. Errors raise
// InterfaceScrewXrefDAOSysException.
class InterfaceScrewXrefDAO : public DAO
{
public:
    using DAO::DAO;
    ~InterfaceScrewXrefDAO() override;

    // The screw id of the interface's default screw, -1 when there is none.
    virtual int read(int interfaceId) = 0;
};

} // namespace KTV
