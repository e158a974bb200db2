#pragma once
// A rational B-spline surface (type 128).

#include "export/iges/IgesNode.h"
#include <string>

namespace KTV
{

// The constructor numbers the entities of this class from 1 (subscript) for the process.
class CEntityRBSurf128 : public IgesNode
{
public:
    CEntityRBSurf128();
    ~CEntityRBSurf128() override;

    int write(std::string& directory, int& directorySequence, std::string& parameters,
              int& parameterSequence) override;
};

} // namespace KTV
