#pragma once
// The millable solid of a cement-retained crown: the crown surface outside, the surface of an inner
// abutment solid inside, joined by a butt surface and a wall, with an optional counterbore or
// angulated screw access channel and the partial cutback styles. Rebuilt lazily under the model
// lock; the inner and outer surfaces are rebuilt only when their own inputs changed.

#include "data/records/AbutmentParameters.h"
#include "data/records/CrownOffsetParameters.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "design/models/ModelBase.h"
#include "design/solids/AbutmentSolidResolutionParameters.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vtkSmartPointer.h>

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

class vtkAppendPolyData;
class vtkPolyData;

namespace KTV
{

class ASA;
class AbutmentCore;
class AbutmentOcclusion;
class AbutmentSolid;
class CBoreCut;
class CounterBore;
class Crown;
class LSMCrown;
class Logger;
class Margin;
class OcclusalProfile;
class TriangleMesh;
struct Transformer;

class CementedCrownSolid : public ModelBase
{
public:
    // Shares crownModel when it is a statistical crown; otherwise creates its own.
    CementedCrownSolid(int toothNumber, Crown* crownModel);
    ~CementedCrownSolid() override;

    int update() override;
    bool needsUpdate() override;
    // Also takes the two margins' transform snapshots.
    void storeTransformParameters() override;
    virtual void setTransforms(TransformParameters* toothTransform, TransformParameters* abutmentTransform,
                               TransformParameters* crownMarginTransform);
    virtual bool innerMarginTransformChanged();
    virtual bool crownMarginTransformChanged();
    virtual bool innerSurfaceNeedsUpdate();
    virtual bool outerSurfaceNeedsUpdate();
    // Bytes of the meshes the solid holds (its inner solid's, its surfaces, its poly data), each
    // not yet in counted (meshes and arrays by address; they are added). Builds nothing.
    std::size_t byteSize(std::unordered_set<const void*>& counted) const;
    // Updates, then the joined surface.
    virtual vtkSmartPointer<vtkPolyData> getPolyData();

    void setChannelEnabled(bool enabled);
    void setCrownMarginParameters(const MarginParameters& parameters);
    // Switches the angulated screw access channel in or out of the crown; its models recompute.
    void setAsaEnabled(bool enabled);
    void setPoi(double x, double y, double z);
    // The solid's part transform in its tooth's insertion frame: (S^-1 V)^-1 with S the rotated
    // POI transform of the tooth's transform record and V getTransform. A singular matrix is left
    // as it is at the step that meets it.
    void computePartTransform(Transformer& out);

    // Steps of the update; updateOuterSurface is also called alone for a current outer surface.
    void updateInnerSurface();
    void updateOuterSurface();
    void updateWallSurface();
    void computeButtSurface();
    void assembleOutput();
    void saveSnapshots();

    void computeThicknessMap();
    std::vector<Point3> getOuterSurfacePoints();
    std::vector<Point3> getCoreEdgeCurve();
    std::vector<Point3> getGrooveEdgeCurve();
    std::vector<Point3> getInsideChannelCurve();
    std::vector<Point3> getOutsideChannelCurve();

    // Partial cutback.
    void computePartialCutback(vtkPolyData* cutbackSurface);
    void initCutbackControlPoints(LSMCrown* cutbackCrown, LSMCrown* crown);
    void deriveCutbackOffsets(double blendRadius);
    void fitCutbackListsToCrown(LSMCrown* crown, const std::vector<Point3>& left,
                                const std::vector<Point3>& right, std::vector<Point3>& fittedLeft,
                                std::vector<Point3>& fittedRight);
    void sampleCutbackProfile(const std::vector<Point3>& list, int count, std::vector<Point3>& points,
                              std::vector<Vector3>& tangents, std::vector<Vector3>& normals);
    void computeCutbackScalars(LSMCrown* crown, const std::vector<Point3>& left,
                               const std::vector<Point3>& right, double x0, vtkPolyData* polyData);
    void stitchCutbackBlend(vtkPolyData* result, const std::vector<int>& coreIds,
                            const std::vector<int>& grooveIds, const std::vector<Point3>& corePoints,
                            const std::vector<Point3>& groovePoints, double blendRadius);
    void insertBlendPoints(const Point3& a, const Point3& b, double blendRadius, const Vector3& tangent,
                           int count, std::vector<Point3>& points);

    AbutmentSolidResolutionParameters resolution;
    bool forceUpdate = false;
    bool counterboreEnabled = false;
    bool lastCounterboreEnabled = false;
    bool ownsOuterSurface = false;
    bool innerSurfaceEnabled = true;
    bool crownParametersChanged = false;
    CounterBore* counterBore = nullptr; // not owned
    std::unique_ptr<CBoreCut> counterboreCut;
    ASA* innerChannel = nullptr; // not owned
    ASA* outerChannel = nullptr; // not owned
    bool channelEnabled = false;
    std::vector<int> outerHoleIds;
    std::vector<int> innerHoleIds;
    CrownParameters crownParametersSnapshot;
    AbutmentParameters abutmentParametersSnapshot;
    TransformParameters innerMarginTransformSnapshot;
    TransformParameters crownMarginTransformSnapshot;
    MarginParameters innerMarginSnapshot;
    MarginParameters crownMarginSnapshot;
    CrownOffsetParameters* crownOffsets = nullptr; // not owned
    CrownOffsetParameters crownOffsetsSnapshot;
    Margin* innerMargin = nullptr; // not owned
    Margin* crownMargin = nullptr; // not owned
    std::unique_ptr<AbutmentSolid> innerSolid;
    LSMCrown* crown = nullptr;        // owned unless crownBorrowed
    LSMCrown* cutbackCrown = nullptr; // not owned
    bool crownBorrowed = false;
    vtkPolyData* innerSurface = nullptr;
    // The inner surface before its margin ring is capped (empty until it is built): the body joins
    // the crown's rim to that ring.
    std::unique_ptr<TriangleMesh> innerRingOpenMesh;
    vtkPolyData* outerSurface = nullptr;
    vtkPolyData* buttSurface = nullptr;
    vtkPolyData* wallSurface = nullptr;
    vtkPolyData* cutbackSurface = nullptr;
    vtkPolyData* crownSurface = nullptr; // not owned
    std::vector<double> thickness;
    vtkSmartPointer<vtkPolyData> output;
    double buttHeight = 0.0;
    std::unique_ptr<AbutmentCore> core;
    std::unique_ptr<AbutmentOcclusion> occlusion;
    std::unique_ptr<OcclusalProfile> occlusalProfile;
    vtkAppendPolyData* appendFilter = nullptr; // owned
    std::vector<Point3> outerSurfacePoints;
    std::vector<Point3> grooveEdgePoints;
    std::vector<Point3> coreEdgePoints;
    // 0 full contour, 1 full cutback, 2 lingual collar, 3 lingual proximal, 4 lingual proximal occlusal.
    int crownStyle = 1;
    double partialCutbackBlendRadius = 0.5;

private:
    // The update body; the caller holds the model mutex.
    void updateHeld();
    // The crown, its parameters, its margin's parameters or the crown offsets changed since the last
    // rebuild (a pending shoulder counts while the shoulder is on).
    bool crownInputsChanged();
    // Rebuild steps that report whether they rebuilt.
    bool rebuildInnerSurface();
    bool rebuildOuterSurface();

    std::shared_ptr<Logger> m_logger;
    // The inner and outer surfaces as meshes, for the channel wall.
    std::unique_ptr<TriangleMesh> m_innerMesh;
    std::unique_ptr<TriangleMesh> m_outerMesh;
};

} // namespace KTV
