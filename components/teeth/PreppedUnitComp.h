#pragma once
// The unit of a prepared natural tooth.

#include "components/teeth/PseudoToothUnitComp.h"

#include <string>

namespace KTV
{

class PreppedUnitComp : public PseudoToothUnitComp
{
public:
    PreppedUnitComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~PreppedUnitComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
};

} // namespace KTV
