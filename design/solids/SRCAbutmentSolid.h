#pragma once
// The solid of a screw-retained crown: the crown model tessellated down to its margin, the
// counterbore cut into it and, on request, the abutment base surface appended below. Rebuilt lazily
// under the model lock from copies of the crown, abutment and margin records. Owned by the
// screw-retained crown component, which wires the models (not owned) and sets the build options.

#include "data/records/AbutmentParameters.h"
#include "data/records/CrownOffsetParameters.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "design/models/ModelBase.h"
#include "design/solids/AbutmentSolidResolutionParameters.h"
#include "geometry/vocabulary/Point3.h"

#include <vtkSmartPointer.h>

#include <cstddef>
#include <memory>
#include <unordered_set>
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

    // The milling mesh with the base surface in it exactly once; owned by the solid, valid until
    // the next call of a member.
    TriangleMesh* getSolidMesh();
    // Bytes of the meshes the solid holds (its solid mesh and poly data), each not yet in counted
    // (meshes and arrays by address; they are added). Builds nothing.
    std::size_t byteSize(std::unordered_set<const void*>& counted) const;
    vtkSmartPointer<vtkPolyData> getPolyData();
    // The section with the cylinder of radius about the screw axis, without the base: the longest
    // loop, or empty when the surface is not met or a second loop of three or more points exists.
    void getCylinderSection(std::vector<Point3>& out, double radius);
    // The crown's curve at 80 points.
    std::vector<Point3> getCrownCurvePoints();
    Point3 getCrownPointA();
    Point3 getCrownPointB();
    Point3 getCrownPointC();
    Point3 getCrownPointD();
    // Posterior: the left (first) and right (last) occlusal points; anatomical: its first and
    // second landmark; otherwise the fossa point. The origin without a crown.
    Point3 getCrownFirstReferencePoint();
    Point3 getCrownLastReferencePoint();
    // out := inverse(solid transform) x base transform.
    void getBaseToSolidTransform(Transformer& out);

    // Each sets dirty when a value changes, then applyCutParameters.
    void setResolution(const AbutmentSolidResolutionParameters& parameters);
    void setToolCut(bool enabled, double toolRadius);
    void setTopCut(bool enabled, double topCutWidth);
    // The record's cut values to the counterbore cut (4.0 and 2.0 as top-cut radius and depth).
    void applyCutParameters();

    // The base surface's mesh, moved from the base's placement into the solid's (left in place
    // when the two agree within 1e-6); nothing without a base.
    void buildBaseMesh(TriangleMesh& mesh);
    // Empties the current poly data (holders see it emptied) and replaces it from solidMesh.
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

protected:
    void recompute() override;
    void clearChanges() override;

private:
    std::shared_ptr<Logger> m_logger;
    // solidMesh holds the base since the last rebuild (includeBase was on).
    bool m_baseInMesh = false;
};

} // namespace KTV
