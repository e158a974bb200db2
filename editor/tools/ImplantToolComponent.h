#pragma once
// The implant of a tooth: an imported implant model file or a surface of revolution built from the
// implant profile of the tooth's interface record, with its label.

#include "editor/model/ToolComponent.h"
#include "geometry/curves/Polyline.h"
#include "geometry/vocabulary/Point3.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

class vtkSTLReader;
class vtkTransform;
class vtkTransformPolyDataFilter;

namespace KTV
{
class CoordinateFrame;
class ToothUnitComp;
} // namespace KTV

namespace brandel
{

// The output is filled directly by dbselect and setUseImportedModel (buildGeometry stays empty).
// The import path's VTK objects live from an import to the end of the next showImportedModel.
class ImplantToolComponent : public ToolComponent
{
public:
    // No owner; the default profile.
    ImplantToolComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                         KTV::ToothUnitComp* parent);
    ~ImplantToolComponent() override;

    // -1.
    int getId() const override;
    // Reads the interface record and builds the output from the imported or the generated model.
    void dbselect(KTV::Command& command) override;
    // Nothing when the argument equals the imported-model-shown flag.
    void setUseImportedModel(bool useImported);
    std::string getLabelText() const;
    KTV::Point3 getLabelPosition() const;

private:
    // True when a model file was chosen.
    bool importImplantModel(bool flag);
    // The chosen file, placed; false (logged, output unchanged) when it is not a readable STL.
    bool showImportedModel();
    void generateViewData();
    // The ring where the tilted emergence cut meets the transition cone (curved interfaces), in the
    // component frame; the straight fallback ring after a reported problem case.
    KTV::Polyline cutRing(const KTV::CoordinateFrame& frame, double h0, double t1, double tmax, double th,
                          double rc, double alpha) const;
    void createImportObjects();
    void releaseImportObjects();

    // Stations: height along the implant axis below the interface plane, body diameter there.
    std::array<std::pair<double, double>, 6> m_implantProfile;
    std::string m_labelText;
    KTV::Point3 m_labelPosition;
    std::vector<KTV::Polyline> m_profileRings;
    std::string m_modelFile;
    vtkSTLReader* m_stlReader = nullptr;
    vtkTransformPolyDataFilter* m_transformFilter = nullptr;
    vtkTransform* m_transform = nullptr;
    bool m_importSucceeded = false;
    bool m_importedModelShown = false;
};

} // namespace brandel
