/*
 * Narrows CastComponent to the upper restoration scan; the overrides supply constants and a
 * placement request, and the file name and unit flag go to the base.
 */
#pragma once
// The upper restoration scan (identifier 103, transform item 103).

#include "editor/case/CastComponent.h"

namespace brandel
{

class UpperRestorationComponent : public CastComponent
{
public:
    UpperRestorationComponent(Component* parent, const std::string& name, const CaseId& caseId,
                              const std::string& fileName, int inInches);
    ~UpperRestorationComponent() override;

    int getId() const override;
    void getTransformToParent() override;
    bool isUpper() const override;
};

} // namespace brandel
