#pragma once
// Screw-retained crown on the statistical anatomical crown model.

#include "components/crowns/SRCrownComp.h"

#include <string>

namespace KTV
{

// Number tooth + 700; shoulder settings from "*AnatomicalSRCrown*" (a missing size throws from the
// constructor).
class AnatomicalSRCrownComp : public SRCrownComp
{
public:
    AnatomicalSRCrownComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~AnatomicalSRCrownComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    int getId() const override;
    // Its own constraint set, in order, for the unit's crown.
    void addDesignConstraints() override;
};

} // namespace KTV
