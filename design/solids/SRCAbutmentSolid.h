#pragma once
// The solid of a screw-retained crown: the crown model tessellated down to its margin, the
// counterbore cut into it and, on request, the abutment base surface appended below. Rebuilt lazily
// under the model lock from copies of the crown, abutment and margin records.

#include "data/records/AbutmentParameters.h"
#include "data/records/CrownOffsetParameters.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "design/models/ModelBase.h"
#include "design/solids/AbutmentSolidResolutionParameters.h"
#include "geometry/vocabulary/Point3.h"

#include <vtkSmartPointer.h>

#include <memory>
#include <vector>

class vtkPolyData;

namespace KTV
{

class BaseSurface;
class CBoreCut;
class CounterBore;
class Crown;
class Logger;
class Margin;
class TriangleMesh;
struct Transformer;

class SRCAbutmentSolid : public ModelBase
{
public:
    SRCAbutmentSolid();
    ~SRCAbutmentSolid() override;

    int update() override;
    bool needsUpdate() override;

    // With the base appended; owned by the solid.
    TriangleMesh* getSolidMesh();
    vtkSmartPointer<vtkPolyData> getPolyData();
    // The section with the cylinder of radius about the screw axis, without the base.
    void getCylinderSection(std::vector<Point3>& out, double radius);
    // The crown's curve at 80 points.
    std::vector<Point3> getCrownCurvePoints();
    Point3 getCrownPointA();
    Point3 getCrownPointB();
    Point3 getCrownPointC();
    Point3 getCrownPointD();
    Point3 getCrownFirstReferencePoint();
    Point3 getCrownLastReferencePoint();
    // out := inverse(solid transform) x base transform.
    void getBaseToSolidTransform(Transformer& out);

    void setResolution(const AbutmentSolidResolutionParameters& parameters);
    void setToolCut(bool enabled, double toolRadius);
    void setTopCut(bool enabled, double topCutWidth);
    void applyCutParameters();

    void buildBaseMesh(TriangleMesh& mesh);
    void updatePolyData();

    AbutmentSolidResolutionParameters resolution;
    bool dirty = false;
    CrownParameters crownParameters;
    AbutmentParameters abutmentParameters;
    CrownOffsetParameters offsets;
    MarginParameters marginParameters;
    Margin* margin = nullptr;           // not owned
    BaseSurface* base = nullptr;        // not owned
    Crown* crown = nullptr;             // not owned
    CounterBore* counterbore = nullptr; // not owned
    std::unique_ptr<TriangleMesh> solidMesh;
    std::unique_ptr<CBoreCut> cut;
    bool computed = false;
    bool baseAppended = false;
    bool includeBase = false;
    bool makePolyData = false;
    vtkSmartPointer<vtkPolyData> polyData;
    std::vector<Point3> crownCurve;

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
