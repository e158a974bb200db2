#pragma once
// The lower cast (identifier 102, transform item 102).

#include "editor/case/CastComponent.h"

namespace brandel
{

class LowerCastComponent : public CastComponent
{
public:
    LowerCastComponent(Component* parent, const std::string& name, const CaseId& caseId,
                       const std::string& fileName, int inInches);
    ~LowerCastComponent() override;

    int getId() const override;
    void getTransformToParent() override;
    bool isUpper() const override;
};

} // namespace brandel
