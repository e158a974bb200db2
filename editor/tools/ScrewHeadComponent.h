#pragma once
// The head of the abutment screw as a solid.

#include "data/catalogues/ScrewData.h"
#include "editor/model/ToolComponent.h"

#include <string>

class vtkAppendPolyData;
class vtkRuledSurfaceFilter;

namespace brandel
{

// Owns its VTK objects, created by the first build and deleted by the destructor.
class ScrewHeadComponent : public ToolComponent
{
public:
    ScrewHeadComponent(const std::string& name, const CaseId& caseId, int toothNumber, Component* parent,
                       Component* owner);
    ~ScrewHeadComponent() override;

    // -1.
    int getId() const override;
    // Copies the owner abutment's screw record and counterbore height.
    void dbselect(KTV::Command& command) override;
    // Builds the solid on the first request only.
    vtkSmartPointer<vtkPolyData> getOutput() override;

private:
    KTV::ScrewData m_screwData;
    double m_counterboreHeight = 0.0;
    vtkRuledSurfaceFilter* m_ruledSurface1 = nullptr;
    vtkRuledSurfaceFilter* m_ruledSurface2 = nullptr;
    vtkAppendPolyData* m_append = nullptr;
    vtkPolyData* m_cap = nullptr;
    int m_segmentCount = 36;
};

} // namespace brandel
