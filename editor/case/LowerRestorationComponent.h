#pragma once
// The lower restoration scan (identifier 104, transform item 104).

#include "editor/case/CastComponent.h"

namespace brandel
{

class LowerRestorationComponent : public CastComponent
{
public:
    LowerRestorationComponent(Component* parent, const std::string& name, const CaseId& caseId,
                              const std::string& fileName, int inInches);
    ~LowerRestorationComponent() override;

    int getId() const override;
    void getTransformToParent() override;
    bool isUpper() const override;
};

} // namespace brandel
