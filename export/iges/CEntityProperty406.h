#pragma once
// A property entity (type 406).

#include "export/iges/IgesNode.h"

#include <cstdio>
#include <string>

namespace KTV
{

// The constructor numbers the entities of this class from 1 (subscript) for the process.
class CEntityProperty406 : public IgesNode
{
public:
    CEntityProperty406();
    ~CEntityProperty406() override;

    int write(std::FILE* directory, int& directorySequence, std::FILE* parameters,
              int& parameterSequence) override;

    std::string text;
};

} // namespace KTV
