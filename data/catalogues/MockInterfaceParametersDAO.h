#pragma once
// Interface catalogue access object with one fixed interface.

#include "data/catalogues/InterfaceParametersDAO.h"

namespace KTV
{

// Interface 4 (and implant 4 in any material) is a fixed titanium interface; every other
// argument gives the default record.
class MockInterfaceParametersDAO : public InterfaceParametersDAO
{
public:
    MockInterfaceParametersDAO();
    ~MockInterfaceParametersDAO() override;

    InterfaceParameters read(int interfaceId) override;
    InterfaceParameters read(int implantId, int material) override;

    // The fixed record.
    static InterfaceParameters fixedRecord();
};

} // namespace KTV
