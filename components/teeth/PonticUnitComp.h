#pragma once
// The unit of a pontic position.

#include "components/teeth/PseudoToothUnitComp.h"

#include <string>

namespace KTV
{

class PonticUnitComp : public PseudoToothUnitComp
{
public:
    PonticUnitComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~PonticUnitComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
};

} // namespace KTV
