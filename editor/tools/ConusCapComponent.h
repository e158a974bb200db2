#pragma once
// The conus cap of a conus abutment, or with an offset the cap's range.

#include "editor/model/ToolComponent.h"

#include <string>

namespace brandel
{

// The owner is the conus abutment. The mesh is kept until the abutment's facial cusp height
// changes; the settings are read anew at every rebuild.
class ConusCapComponent : public ToolComponent
{
public:
    // offset: 0 for the cap, the cap range for the range.
    ConusCapComponent(const std::string& name, const CaseId& caseId, int toothNumber, Component* parent,
                      Component* owner, double offset);
    ~ConusCapComponent() override;

    // -1.
    int getId() const override;
    void buildGeometry() override;

private:
    unsigned int m_segmentCount = 80;
    bool m_shortProfile = true;
    double m_offset;
    double m_builtHeight = 0.0;
};

} // namespace brandel
