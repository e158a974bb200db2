#pragma once
// A rational B-spline surface (type 128).

#include "export/iges/IgesNode.h"
#include <cstdio>

namespace KTV
{

// The constructor numbers the entities of this class from 1 (subscript) for the process.
class CEntityRBSurf128 : public IgesNode
{
public:
    CEntityRBSurf128();
    ~CEntityRBSurf128() override;

    int write(std::FILE* directory, int& directorySequence, std::FILE* parameters,
              int& parameterSequence) override;
};

} // namespace KTV
