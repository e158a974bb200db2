#pragma once
// Pseudo crown of a bicuspid position.

#include "components/crowns/BicuspidComp.h"

#include <string>

namespace KTV
{

// Answers its own identifier, the pseudo family mark, then the tooth-type crown chain.
class BicuspidPseudoComp : public BicuspidComp
{
public:
    BicuspidPseudoComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~BicuspidPseudoComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    // Five constraints in place of the crown's full set.
    void addDesignConstraints() override;
};

} // namespace KTV
