#pragma once
// Pseudo crown of a anterior position.

#include "components/crowns/AnteriorComp.h"

#include <string>

namespace KTV
{

// Answers its own identifier, the pseudo family mark, then the tooth-type crown chain.
class AnteriorPseudoComp : public AnteriorComp
{
public:
    AnteriorPseudoComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~AnteriorPseudoComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    // Five constraints in place of the crown's full set.
    void addDesignConstraints() override;
};

} // namespace KTV
