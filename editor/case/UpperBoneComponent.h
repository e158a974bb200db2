/*
 * Narrows CastComponent to one scan by overriding its identifier, its side and the record it is
 * placed from; file and case come through the constructor.
 */
#pragma once
// The upper bone scan (identifier 105, transform item 105).

#include "editor/case/CastComponent.h"

namespace brandel
{

class UpperBoneComponent : public CastComponent
{
public:
    UpperBoneComponent(Component* parent, const std::string& name, const CaseId& caseId,
                       const std::string& fileName, int inInches);
    ~UpperBoneComponent() override;

    int getId() const override;
    void getTransformToParent() override;
    bool isUpper() const override;
};

} // namespace brandel
