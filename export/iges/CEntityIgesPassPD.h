#pragma once
// An entity whose parameter data pass through as given.

#include "export/iges/IgesNode.h"
#include <string>

namespace KTV
{

// The constructor numbers the entities of this class from 1 (subscript) for the process.
class CEntityIgesPassPD : public IgesNode
{
public:
    CEntityIgesPassPD();
    ~CEntityIgesPassPD() override;

    int write(std::string& directory, int& directorySequence, std::string& parameters,
              int& parameterSequence) override;
};

} // namespace KTV
