#pragma once
// Crown of an incisor or canine.

#include "components/crowns/CrownComp.h"

#include <string>

namespace KTV
{

// Anterior default crown parameters; the extent keys set the crown parameters directly.
class AnteriorComp : public CrownComp
{
public:
    AnteriorComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~AnteriorComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    int getId() const override;
    void setParameter(UpdateExpressionCmd& command) override;
};

} // namespace KTV
