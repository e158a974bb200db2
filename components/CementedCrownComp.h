#pragma once
// Cemented crown component (declared minimal here).

#include "components/SRCrownComp.h"

#include <string>

namespace KTV
{

class Margin;

class CementedCrownComp : public SRCrownComp
{
public:
    CementedCrownComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~CementedCrownComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    // Uses the margin of another crown of the same unit for the crown, its solid and its model.
    void setSourceMargin(Margin* margin);
};

} // namespace KTV
