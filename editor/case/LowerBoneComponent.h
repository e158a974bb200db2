#pragma once
// The lower bone scan (identifier 106, transform item 106).

#include "editor/case/CastComponent.h"

namespace brandel
{

class LowerBoneComponent : public CastComponent
{
public:
    LowerBoneComponent(Component* parent, const std::string& name, const CaseId& caseId,
                       const std::string& fileName, int inInches);
    ~LowerBoneComponent() override;

    int getId() const override;
    void getTransformToParent() override;
    bool isUpper() const override;
};

} // namespace brandel
