#pragma once
// The implant connector of a tooth and its clearance mesh, both read from the implants library.

#include "editor/model/ToolComponent.h"
#include "geometry/vocabulary/Point3.h"

#include <string>

namespace KTV
{
class ToothUnitComp;
}

namespace brandel
{

// The output holds the connector mesh; it changes only through dbselect (buildGeometry stays
// empty). An empty label text hides the label.
class ImplantConnectorComponent : public ToolComponent
{
public:
    ImplantConnectorComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                              KTV::ToothUnitComp* parent);
    ~ImplantConnectorComponent() override;

    // -1.
    int getId() const override;
    // Loads the connector and the clearance meshes.
    void dbselect(KTV::Command& command) override;
    // The clearance mesh kept free around the connector; null until loaded.
    vtkSmartPointer<vtkPolyData> getClearanceOutput() const { return m_clearanceOutput; }

private:
    std::string m_labelText;
    KTV::Point3 m_labelPosition;
    bool m_viewFlag = false;
    vtkSmartPointer<vtkPolyData> m_clearanceOutput;
};

} // namespace brandel
