#pragma once
// Crown of a bicuspid.

#include "components/crowns/CrownComp.h"

#include <string>

namespace KTV
{

// Posterior defaults; the facial and lingual extents are kept implicit in the contact width and
// the facial-lingual centre of the unit's crown transform.
class BicuspidComp : public CrownComp
{
public:
    BicuspidComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~BicuspidComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    int getId() const override;
    void setParameter(UpdateExpressionCmd& command) override;
};

} // namespace KTV
