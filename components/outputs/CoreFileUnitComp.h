#pragma once
// The unit of a tooth delivered as a core file.

#include "components/teeth/PseudoToothUnitComp.h"

#include <string>

namespace KTV
{

class CoreFileUnitComp : public PseudoToothUnitComp
{
public:
    CoreFileUnitComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~CoreFileUnitComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
};

} // namespace KTV
