#pragma once
// The inspection of one abutment: a child component of the abutment that measures the inspection
// items against the neighbouring dentition, keeps the items in its result and the shown geometry
// in its tool. Runs on the caller's thread.

#include "data/inspection/InspectionResult.h"
#include "editor/model/ZPRComponent.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class AbutmentComp;
class AdjacentToothComp;
class CrownComp;
class Feature;
class FeatureArch;
class FeatureBox;
class FeatureOcclusalPlane;
class FeatureOpposingOcclusalPlane;
class FeaturePlane;
class InspectionCriteria;
class InspectionTool;
class Logger;
class MarginComp;
class MeshSurfaceComp;
struct NeighborInfo;
class Octree;
class OpposingTeethComp;
class PointMatrix;
class PointVector;
class PreInspector;
class RestorationTargetComp;

class InspectionToolComp : public brandel::ZPRComponent
{
public:
    // Sets the process-wide inspection mode to 2.
    InspectionToolComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~InspectionToolComp() override;

    int getId() const override;
    // True for 9247 only.
    bool isA(int typeId) const override;
    // 9247.
    virtual int typeId() const;

    // Runs the checks and returns the component's own result; a non-empty message marks a failed run.
    // Each run resets the item values only: an item a check disabled stays disabled, and a stored
    // Unmeasurable or Unachievable status keeps deciding, with its comment, for the life of the
    // component (the conus branch alone replaces them). A check's InspectionCheckFailure ends the run
    // with its text as the message; any other exception (std::runtime_error "Undefined inspection
    // mode" among them) reaches the caller.
    InspectionResult* inspect();
    // Every item's enabled flag, and its status Inapplicable.
    void setAllItemsEnabled(bool enabled);

    // Corner points of the neighbouring teeth from the box (case coordinates; swapped for teeth 1 to 8
    // and 17 to 24); false, with a warning, when they cannot be trusted.
    bool findNeighborCorners(AbutmentComp* abutment, FeatureBox* box, Point3& cornerA, Point3& cornerB,
                             int tooth);
    // Distance of the line through origin along lineDirection to the last row of the surface's grid,
    // negative when the nearest point lies ahead of origin along referenceDirection; 0 below 1e-12.
    double signedDistanceToSurfaceEdge(MeshSurfaceComp* surface, const Point3& origin,
                                       const Vector3& referenceDirection, const Vector3& lineDirection,
                                       Point3& closest);
    // First and last point of the surface grid's last row, swapped for teeth 9 to 16 and 25 to 32.
    void surfaceEdgeEnds(MeshSurfaceComp* surface, Point3& first, Point3& last, int tooth);
    // Each point of source from case coordinates into the abutment's unit frame.
    void toUnitFrame(AbutmentComp* abutment, const PointMatrix& source, PointMatrix& target);

    // Depths in the order facial, lingual, left, right; -9999 where unmeasured.
    void measureMarginDepths(double& facialDepth, double& lingualDepth, double& leftDepth, double& rightDepth,
                             PointVector& marginPoints, PointVector& tissuePoints, PointMatrix& facialGrid,
                             PointMatrix& lingualGrid, PointMatrix& leftGrid, PointMatrix& rightGrid,
                             MarginComp* margin, AbutmentComp* abutment, MeshSurfaceComp* softTissue,
                             MeshSurfaceComp* gingivalMarginSurface);
    void inspectMarginDepth(MarginComp* margin, AbutmentComp* abutment, MeshSurfaceComp* softTissue,
                            MeshSurfaceComp* gingivalMarginSurface);
    void inspectMarginHeight(MarginComp* margin, AbutmentComp* abutment);

    void inspectMarginExposure(AbutmentComp* abutment);
    void inspectMarginClearance(MarginComp* margin, AbutmentComp* abutment, AdjacentToothComp* firstNeighbour,
                                AdjacentToothComp* lastNeighbour, MeshSurfaceComp* softTissue,
                                MeshSurfaceComp* gingivalMarginSurface);

    void inspectCoreHeight(AbutmentComp* abutment, MarginComp* margin, MeshSurfaceComp* softTissue,
                           MeshSurfaceComp* gingivalMarginSurface, FeatureBox* box);
    void inspectMinimumWallHeight(AbutmentComp* abutment, MarginComp* margin);
    void inspectCoreCompletion(AbutmentComp* abutment);

    void inspectTaper(AbutmentComp* abutment);
    void inspectScrewHeadExposure(AbutmentComp* abutment);
    void inspectShoulders(AbutmentComp* abutment);
    void inspectCuspAngle(AbutmentComp* abutment);

    void inspectOcclusalClearance(AbutmentComp* abutment, OpposingTeethComp* opposingTeeth,
                                  MeshSurfaceComp* occlusalContactSurface);
    void inspectOcclusalReduction(AbutmentComp* abutment, RestorationTargetComp* restorationTarget);

    // Item 46 from the tooth's conus margin height rule in the process-wide solver; unmeasured
    // without one.
    void inspectMarginAboveTissue(AbutmentComp* abutment);
    // Items 47 to 49 and 15, 18, 19 ("Conus" criteria) from the tooth's conus path-of-insertion rule;
    // unmeasured without one.
    void inspectConus(AbutmentComp* abutment, FeatureOcclusalPlane* occlusalPlane);

    void inspectValidityAgainstDentition(CrownComp* crown, AbutmentComp* abutment, MarginComp* margin,
                                         FeatureBox* box, MeshSurfaceComp* facialSurface,
                                         MeshSurfaceComp* lingualSurface, MeshSurfaceComp* occlusalSurface,
                                         OpposingTeethComp* opposingTeeth);

    // Throws the text "undefined blanching and/or gap limits" when the limits cannot be had.
    void inspectMarginWidth(MarginComp* margin, AbutmentComp* abutment, MeshSurfaceComp* sulcusSurface,
                            MeshSurfaceComp* otherSurface, Feature* otherFeature);

    void inspectIncisalClearance(AbutmentComp* abutment, OpposingTeethComp* opposingTeeth,
                                 MeshSurfaceComp* occlusalSurface, MeshSurfaceComp* lingualSurface);
    void inspectIncisalReduction(AbutmentComp* abutment, RestorationTargetComp* restorationTarget);

    void inspectLateralClearance(AbutmentComp* abutment, AdjacentToothComp* lowerSideNeighbour,
                                 AdjacentToothComp* higherSideNeighbour);
    void inspectLateralReduction(AbutmentComp* abutment, RestorationTargetComp* restorationTarget);

    void inspectMdAngleOffset(AbutmentComp* abutment, FeatureArch* arch,
                              FeatureOpposingOcclusalPlane* opposingPlane, FeatureBox* box,
                              const NeighborInfo& lowerNeighbor, const NeighborInfo& upperNeighbor,
                              AdjacentToothComp* lowerSideNeighbour, AdjacentToothComp* higherSideNeighbour);

    void inspectFlAngleOffset(CrownComp* crown, AbutmentComp* abutment, FeaturePlane* castPlane,
                              FeatureArch* arch, FeatureBox* box, MeshSurfaceComp* facialSurface,
                              MeshSurfaceComp* lingualSurface, MeshSurfaceComp* occlusalSurface,
                              const NeighborInfo& lowerNeighbor, const NeighborInfo& upperNeighbor,
                              bool singleTooth);

    void inspectEpsCurvature(AbutmentComp* abutment);

    InspectionResult& getResult() { return m_result; }
    InspectionTool* getTool() const { return m_tool.get(); }

    // Process-wide; 2 is the only defined mode.
    static inline int s_inspectionMode = 2;

private:
    std::shared_ptr<Logger> m_logger;
    std::unique_ptr<InspectionTool> m_tool;
    InspectionResult m_result;
    InspectionCriteria* m_criteria = nullptr; // process-wide, not owned
    PreInspector* m_preInspection = nullptr;  // set by every run, not owned
    double m_tangentAngleForMarginDepthAdjustment = 30.0;
};

namespace detail
{
// The 5 x 5 grid shown over the occlusal plane (case coordinates): centre (p0 + p2) / 2, rows along
// p3, columns along p0, points 10 apart spanning 40 each way whatever the feature's size.
PointMatrix occlusalPlaneGrid(const Point3& p0, const Point3& p2, const Point3& p3);
// signedDistanceToSurfaceEdge on the last row of a point grid.
double signedDistanceToEdge(const PointMatrix& grid, const Point3& origin, const Vector3& referenceDirection,
                            const Vector3& lineDirection, Point3& closest);
// surfaceEdgeEnds on the last row of a point grid; an empty grid leaves first and last alone.
void edgeEnds(const PointMatrix& grid, Point3& first, Point3& last, int tooth);
// The margin point indices the margin width check samples out of n: 0, then each time the integer
// nearest to k + n / 40 (halves away from zero), at least k + 1, while below n.
std::vector<int> marginWidthSamples(int n);
// The sample that stands for the lingual point n / 2: the nearest one, the lower on a tie; -1 for none.
int lingualMarginSample(const std::vector<int>& samples, int n);
// The tilt (degrees) of the opposing occlusal plane for the tooth's place in the arch: 0 for the
// central incisors, 4, 5, 6 and 7 going back to the second premolar, 8 for the molars; halved for
// an upper tooth with exactly one adjacent tooth.
double opposingPlaneTilt(int tooth, bool oneAdjacent);
// The largest FL offset of the cusp centre (mm): 1.7 lateral incisors, 1.0 central incisors,
// 1.4449999999999998 canines and posterior teeth.
double maximumFlOffset(int tooth);
// The angle (degrees) between two unit directions folded into 0 to 90.
double foldedHexAngle(const Vector3& reference, const Vector3& side);
// Limits of the cusp angle item around a target angle (degrees): 7 either side within -15 and 15,
// or 4 either side within -12 and 12 for a posterior tooth held uniform to the opposing occlusion;
// the ideal is the middle of the two.
void cuspAngleLimits(double target, bool uniformPosterior, double& ideal, double& minimum, double& maximum);
// The EPS curvature item's value from its limits (-9999 and 9999 for none), the criterion's ideal
// and the profile's concave (a magnitude) and convex curvature extremes: the worse of the two.
double epsCurvatureValue(double lo, double hi, double ideal, double concave, double convex);
// The smallest distance of sampled crown points (case coordinates) to the surface: every fifth
// "occlusal" vertex of a statistical crown, else a 5 x 5 grid over the model's second surface;
// 0 for an anterior crown, 3.4028234663852886e38 without samples.
double crownDistanceToSurface(CrownComp* crown, const Octree* surface);
// The gap of the occlusion's points 3 and 4 below the facial interstice points f2 and f3 (all in the
// abutment's axis frame): the smaller of |f3.y| - |p3.y| and |f2.y| - |p4.y|; interstice holds 4.
double occlusionGap(const std::vector<Point3>& interstice, const Point3& occlusion3,
                    const Point3& occlusion4);
} // namespace detail

} // namespace KTV
