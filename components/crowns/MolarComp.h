#pragma once
// Crown of a molar.

#include "components/crowns/CrownComp.h"

#include <string>

namespace KTV
{

// Posterior defaults; extents as the bicuspid crown.
class MolarComp : public CrownComp
{
public:
    MolarComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~MolarComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    int getId() const override;
    void setParameter(UpdateExpressionCmd& command) override;
};

} // namespace KTV
