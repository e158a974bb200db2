/*
 * Narrows CastComponent to the upper jaw's cast by overriding three answers: which identifier,
 * which side and which record places it in its parent.
 */
#pragma once
// The upper cast (identifier 101, transform item 101).

#include "editor/case/CastComponent.h"

namespace brandel
{

class UpperCastComponent : public CastComponent
{
public:
    UpperCastComponent(Component* parent, const std::string& name, const CaseId& caseId,
                       const std::string& fileName, int inInches);
    ~UpperCastComponent() override;

    int getId() const override;
    void getTransformToParent() override;
    bool isUpper() const override;
};

} // namespace brandel
