#pragma once
// A property entity (type 406).

#include "export/iges/IgesNode.h"

#include <string>

namespace KTV
{

// The constructor numbers the entities of this class from 1 (subscript) for the process.
class CEntityProperty406 : public IgesNode
{
public:
    CEntityProperty406();
    ~CEntityProperty406() override;

    int write(std::string& directory, int& directorySequence, std::string& parameters,
              int& parameterSequence) override;

    std::string text;
};

} // namespace KTV
