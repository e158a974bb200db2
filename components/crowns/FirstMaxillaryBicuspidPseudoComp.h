#pragma once
// Pseudo crown of a first maxillary bicuspid position.

#include "components/crowns/FirstMaxillaryBicuspidComp.h"

#include <string>

namespace KTV
{

// Answers its own identifier, the pseudo family mark, then the tooth-type crown chain.
class FirstMaxillaryBicuspidPseudoComp : public FirstMaxillaryBicuspidComp
{
public:
    FirstMaxillaryBicuspidPseudoComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~FirstMaxillaryBicuspidPseudoComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    // Five constraints in place of the crown's full set.
    void addDesignConstraints() override;
};

} // namespace KTV
