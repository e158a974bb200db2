#pragma once
// The conus structure (identifier 111, identity transform).

#include "editor/case/CastComponent.h"

namespace brandel
{

class ConusStructureComponent : public CastComponent
{
public:
    ConusStructureComponent(Component* parent, const std::string& name, const CaseId& caseId,
                            const std::string& fileName, int inInches);
    ~ConusStructureComponent() override;

    int getId() const override;
    void getTransformToParent() override;
    bool isUpper() const override;
};

} // namespace brandel
