#pragma once
// A transformation matrix (type 124).

#include "export/iges/IgesNode.h"
#include <string>

namespace KTV
{

class IgesDirectoryEntry;

// The constructor numbers the entities of this class from 1 (subscript) for the process.
class CEntityTransMtx124 : public IgesNode
{
public:
    CEntityTransMtx124();
    ~CEntityTransMtx124() override;

    int write(std::string& directory, int& directorySequence, std::string& parameters,
              int& parameterSequence) override;

    // Fills R11 R12 R13 T1 R21 … T3; without a template the label is "  MATRIX".
    int setData(const double* rotation, const double* translation,
                const IgesDirectoryEntry* directoryTemplate);
};

} // namespace KTV
