#pragma once
// Copious data (type 106, form 63).

#include "export/iges/IgesNode.h"
#include <string>

namespace KTV
{

// The constructor numbers the entities of this class from 1 (subscript) for the process.
class CEntityCopiousData106 : public IgesNode
{
public:
    CEntityCopiousData106();
    ~CEntityCopiousData106() override;

    int write(std::string& directory, int& directorySequence, std::string& parameters,
              int& parameterSequence) override;
};

} // namespace KTV
