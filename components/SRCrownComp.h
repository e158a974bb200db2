#pragma once
// Screw-retained crown component (declared minimal here).

#include "components/CrownComp.h"

#include <string>

namespace KTV
{

class SRCrownComp : public CrownComp
{
public:
    SRCrownComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~SRCrownComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
};

} // namespace KTV
