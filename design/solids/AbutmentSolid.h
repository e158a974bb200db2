#pragma once
// The millable solid of an abutment: the core wall between the core's shoulder and the occlusal
// surface, the margin band, the occlusal blend and cap, indexing features and the counterbore cut,
// meshed from the core's profile curves in the abutment model frame. Rebuilt lazily under the model
// lock; failures leave the mesh as far as it was built with a violation. Meshes are handed out as
// shared, immutable snapshots: a rebuild makes a new mesh and never changes one a reader holds, so
// the mesh accessors rebuild only when an input of the mesh changed.

#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "design/models/ModelBase.h"
#include "design/solids/AbutmentSolidResolutionParameters.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <vtkSmartPointer.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class vtkPolyData;

namespace KTV
{

class AbutmentCore;
class AbutmentOcclusion;
class ASA;
class BaseSurface;
class CBoreCut;
class CounterBore;
class Logger;
class Margin;
class NurbsCurve;
class OcclusalProfile;
class TriangleMesh;

class AbutmentSolid : public ModelBase
{
public:
    explicit AbutmentSolid(bool posterior);
    ~AbutmentSolid() override;

    int update() override;
    bool needsUpdate() override;
    // Bytes of the meshes the solid holds (its mesh, the handed-out solid mesh, its poly data, the kept
    // cut states), each not yet in counted (meshes and arrays by address; they are added). Builds nothing.
    std::size_t byteSize(std::unordered_set<const void*>& counted) const;
    // Updates, then a new reference to output.
    virtual vtkSmartPointer<vtkPolyData> getPolyData();

    void setMargin(Margin* model);
    void setMarginParameters(const MarginParameters& parameters);
    static void setCoreMarginParameters(AbutmentCore* core, const MarginParameters& parameters);
    void setAbutmentParameters(const AbutmentParameters& parameters);
    void setPoi(double x, double y, double z);
    void setResolution(const AbutmentSolidResolutionParameters& parameters);
    void setMeshResolution(int numMarginPoints, int numCoreProfilePoints, double occlusalTriangleSize,
                           bool counterboreFairing, bool toolCut, bool topCut, double topCutWidth,
                           double topCutHeight, bool occlusalBlend, double occlusalBlendRadius,
                           bool topEdgeInsertion, int numBaseProfilePoints);
    void setToolCut(bool enabled, double toolRadius);
    void setTopCut(bool enabled, double topCutWidth);
    void setCBoreCutEnabled(bool enabled);
    void applyCutParameters();

    // The solid mesh with the base surface appended and the margin ring, where the base band leaves
    // it open, closed by closeMarginRing. The returned mesh stays valid and unchanged while held; it
    // is handed out again until an input of the solid or the base band changes.
    std::shared_ptr<const TriangleMesh> getSolidMesh();
    // Caps an open loop of target that runs along the solid's lowest ring (the margin band's lower
    // ring, else the foot of the wall: the box of the loop's vertices that of the ring within 1e-3 mm)
    // with a fan to its centroid, wound like the band. Returns the number of loops closed (0 before
    // the first update).
    int closeMarginRing(TriangleMesh& target) const;
    // The solid mesh without the base surface.
    std::shared_ptr<const TriangleMesh> getMesh();
    // The twelve mesh fields of parameters (they stay in resolution), then getMesh.
    std::shared_ptr<const TriangleMesh>
    getMeshAtResolution(const AbutmentSolidResolutionParameters& parameters);
    std::vector<Point3> getCrossingPoints();
    // Control points of smallest z, largest z, smallest x, largest x, then their shoulder points.
    bool getExtremeBevelPoints(Point3& minZ, Point3& maxZ, Point3& minX, Point3& maxX, Point3& minZShoulder,
                               Point3& maxZShoulder, Point3& minXShoulder, Point3& maxXShoulder);
    // The section with the vertical cylinder of radius about the abutment axis.
    std::vector<Point3> getCylinderSection(double radius);
    // 0 or a negative failure code.
    int computeFixtureMesh(TriangleMesh& mesh, std::vector<Point3>& points, bool force);
    // sqrt(dx^2 + dz^2) - radius per point.
    static std::vector<double> radialDistances(const std::vector<Point3>& points, const Point3& centre,
                                               double radius);

    // Pipeline steps.
    void saveSnapshot();
    void finishMesh();
    XForm computePoiAlignment();
    void collectProfileStartPoints();
    void releaseProfileCurves();

    // Core profile crossings with the occlusal surface.
    bool computeCoreIntersection();
    bool findProfileCrossing(const NurbsCurve& curve, Point3& crossing, bool outward, double& t, double tA,
                             double tB);
    bool resolveMultipleCrossings();

    // Margin band.
    void addMarginBand(TriangleMesh& mesh);
    void addMarginStrip(TriangleMesh& mesh);
    void addMarginBevel(TriangleMesh& mesh);
    void computeBevelControlPoints(double angle, double length, const Point3& marginPoint,
                                   const Point3& shoulderPoint, const Point3& profilePoint,
                                   std::vector<Point3>& controlPoints);

    // Core wall.
    bool computeCoreToOcclusalMesh(TriangleMesh& mesh, int numCoreProfilePoints);
    bool getCoreToOcclusalMesh(TriangleMesh& mesh, int profile, int nPrev, int nCur,
                               const std::vector<int>& previousColumn, const std::vector<int>& currentColumn,
                               std::vector<int>& edge);
    int insertTopEdgePoints(TriangleMesh& mesh, int profile, int topA, int topB, double spacing,
                            bool project);

    // Occlusal blend.
    bool computeOcclusalBlendStarts();
    bool computeOcclusalBlendStart(int profile, double radius, double limit);
    bool computeOcclusalBlendDirection();
    int addOcclusalBlendTriangleRow(TriangleMesh& mesh, int previousProfile, int currentProfile,
                                    const std::vector<int>& previousBlend,
                                    const std::vector<int>& currentBlend, const std::vector<int>& edge,
                                    std::vector<int>& out, bool stitch);
    bool computeSmoothOcclusalBlendDirection();

    // The blend end ring made convex about the blend centre, rescaled per band on posterior teeth.
    void regularizeOcclusalBlendEnds();

    // Occlusal cap.
    bool createCoreBlend(TriangleMesh& mesh, double triangleSize, bool useTopRing, std::vector<int>& newIds);
    // Makes the ring strictly monotone in z between its extremes (steps of 1e-6 written to mesh).
    void makeRingMonotone(TriangleMesh& mesh, const std::vector<int>& ring);

    // Brings the solid up to date; the top ring positions of the last core-to-occlusal mesh (model
    // coordinates), one per top-ring vertex.
    std::vector<Point3> getCoreOutlinePoints();
    // While on (off at start), every update also records the core's margin ring.
    void setCoreMarginRecording(bool enabled);
    // The core margin points recorded by the last update while recording was on.
    std::vector<Point3> getCoreMarginPoints();

    // Indexing features; result gets the cut mesh also on failure.
    bool addIndexingCylinder(TriangleMesh& mesh, TriangleMesh& result);
    bool addIndexingDimple(TriangleMesh& mesh, TriangleMesh& result);
    static void capsuleDistances(const std::vector<Point3>& points, const Point3& centre, double radius,
                                 double height, std::vector<double>& values);

    double poiDirection[3] = {0.0, 0.0, 0.0};
    bool poiChanged = false;
    AbutmentSolidResolutionParameters resolution;
    bool dirty = false;
    AbutmentParameters abutmentParameters;
    MarginParameters marginParameters;
    AbutmentOcclusion* occlusion = nullptr;     // not owned
    Margin* margin = nullptr;                   // not owned
    BaseSurface* baseSurface = nullptr;         // not owned, may be null
    AbutmentCore* core = nullptr;               // not owned
    OcclusalProfile* occlusalProfile = nullptr; // not owned
    CounterBore* counterBore = nullptr;         // not owned, may be null
    ASA* channel = nullptr;                     // not owned, may be null
    bool channelEnabled = false;
    PointMatrix profileMatrix;
    std::vector<NurbsCurve*> profileCurves;
    std::vector<bool> ownedCurves;
    std::vector<double> profileParameters;
    std::vector<int> crossingState;
    std::vector<Point3> crossingPoints;
    std::vector<Point3> firstCrossings;
    std::vector<Point3> secondCrossings;
    std::vector<Point3> thirdCrossings;
    std::vector<double> blendStartParameters;
    std::vector<int> topRing;
    std::vector<Point3> blendStartPoints;
    std::vector<Point3> blendCrossPoints;
    std::vector<Point3> blendEndPoints;
    std::vector<Point3> profileReferencePoints;
    std::vector<Point3> adjustedMarginPoints;
    std::vector<Point3> profileStartPoints;
    Point3 extremeBevelPoints[8];
    std::shared_ptr<TriangleMesh> mesh;
    std::unique_ptr<CBoreCut> counterboreCut;
    bool cutApplied = false;
    bool baseAppended = false;
    bool addBaseSurface = false;
    bool makePolyData = false;
    bool adjustedMarginRequest = false;
    vtkSmartPointer<vtkPolyData> output;
    double indexingDistance = 0.0;
    double indexingRadius = 0.0;
    double indexingCylinderHeight = 0.0;
    double dimpleDistance = 0.0;
    double dimpleRadius = 0.0;
    double dimpleHeight = 0.0;
    double dimpleAngle = 0.0; // radians
    // Room the occlusal cut keeps above the core's blend start points (millimetres); none by default.
    double occlusalClearance = 0.0;

private:
    struct WallFootPoint
    {
        double at; // core profile k at k, inserted profiles between k and k + 1
        Point3 point;
    };
    // The first point of every profile the wall meshes (a crossing found), in profile order; the
    // core's profile starts when no profile curve is held.
    std::vector<WallFootPoint> wallFoot() const;

    // What the mesh depends on beyond needsUpdate: the wiring and the values owners assign directly.
    struct MeshInputs
    {
        AbutmentSolidResolutionParameters resolution; // row counts as the build derived them
        double poi[3] = {0.0, 0.0, 0.0};
        double counterbore[3] = {0.0, 0.0, 0.0}; // radius, height, minimum wall thickness
        double indexing[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        bool flags[4] = {false, false, false, false}; // channel, base surface, poly data, flat
        const void* models[7] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
        bool operator==(const MeshInputs& other) const;
    };
    MeshInputs meshInputs() const;
    // Which of core, occlusion, occlusal profile and base surface are due for recomputation (the
    // base surface only when the build appends it).
    std::vector<bool> modelsDue();
    // The last build is stale for the mesh accessors: an input differs from the build's or a model
    // read by the build is due for recomputation. The caller holds the model mutex.
    bool meshInputsChanged();
    // The update body; the caller holds the model mutex.
    int updateHeld();
    // An update is due for a reason other than the solid's own resolution.
    bool designChanged();
    // The counterbore cut's settings for the models as they stand.
    void prepareCut();
    // mesh := work cut or not as resolution asks, finished; kept as that variant of the build.
    void finishCutVariant(TriangleMesh& work);
    // When only the cut flag differs from the last build (and nothing else marked the solid dirty),
    // mesh := that build's variant of the other flag (made from its uncut mesh the first time);
    // false otherwise.
    bool takeCutVariant();
    // Empties the crossing, blend, ring, reference and adjusted-margin lists.
    void clearUpdateLists();
    void appendBlendPoints(const Point3& start, const Point3& cross, const Point3& end);
    void logBlendPointOffSurface(std::size_t profile);
    // Replaces the point's y by the occlusal surface height; false (point unchanged) off the surface.
    bool projectOntoOcclusal(Point3& point);
    // The occlusal cap in the POI-aligned frame, its new vertices lifted onto the occlusal surface.
    bool capOcclusalSide(TriangleMesh& work);
    // resolution := next, dirty when it differs (the record's comparison); the cut gets its values.
    void takeResolution(const AbutmentSolidResolutionParameters& next);

    std::shared_ptr<Logger> m_logger;
    std::vector<Point3> m_coreOutline;
    bool m_recordCoreMargin = false;
    std::vector<Point3> m_coreMarginPoints;
    // The core's margin ring as the last build read it, recorded or not.
    std::vector<Point3> m_buildCoreMargin;
    MeshInputs m_builtInputs;
    // modelsDue right after the last build: a model its own update leaves due (not wired to its
    // sources) tells nothing new.
    std::vector<bool> m_dueAfterBuild;
    bool m_buildStale = true; // no build yet, or the lists were rebuilt outside the pipeline
    // mesh with the base band appended, and the band: handed out again while both are unchanged.
    std::shared_ptr<const TriangleMesh> m_withBase;
    std::shared_ptr<const TriangleMesh> m_withBaseOf;
    std::shared_ptr<const TriangleMesh> m_band;
    // The last build's mesh before the cut, with its validity, and its finished variants without
    // (0) and with (1) the cut: null until made, dropped by the next build.
    struct CutVariant
    {
        std::shared_ptr<TriangleMesh> mesh;
        vtkSmartPointer<vtkPolyData> output;
        bool valid = true;
        Point3 violationPoint{0.0, 0.0, 0.0};
        std::string violationText;
    };
    std::shared_ptr<const TriangleMesh> m_uncut;
    bool m_uncutValid = true;
    Point3 m_uncutViolationPoint{0.0, 0.0, 0.0};
    std::string m_uncutViolationText;
    CutVariant m_variants[2];
    // The resolution changed since the last build in its cut flag alone.
    bool m_dirtyByCutOnly = false;

    // The last build still holds for the design as it stands: nothing it read changed since, but
    // the resolution may have (the core's own resolution with it).
    bool builtButForResolution();
    // When a kept build was asked for the resolution as it now stands and nothing else changed
    // since it: the models updated as a build does, then that build taken back (the one it replaces
    // kept in its place) with the cut flag's variant; false otherwise.
    bool takeKeptBuild();
    // The models updated at the asked resolution and the parameters taken from them, as a build
    // starts.
    void updateModelsForBuild();
    // Before a build: the last one kept when it holds but for the resolution, else none kept.
    void keepBuild();
    // mesh := the variant of the cut flag of the last build's uncut mesh (the kept one, or made
    // and kept), with its validity.
    void takeVariantOfUncut();
    // A whole build kept while the solid is built at another resolution.
    struct KeptBuild;
    void swapBuild(KeptBuild& other);
    std::unique_ptr<KeptBuild> m_kept;
    // The resolution the last build was asked for, before it derived its row counts.
    AbutmentSolidResolutionParameters m_builtRequest;
    // Where along the margin (0 to 1) the last build's margin bevel read the base surface's
    // emergence angle, and the angle, in order.
    std::vector<std::pair<double, double>> m_emergenceAngles;
    // The resolution's setters changed it since the last build (dirty is left to other changes).
    bool m_resolutionChanged = false;
};

namespace detail
{
// The radius of a slope whose normal makes angleDegrees with the occlusal plane: 0.05 beyond
// steepDegrees, radius up to startDegrees, linear over spanDegrees between.
double slopeRadius(double angleDegrees, double radius, double steepDegrees, double startDegrees,
                   double spanDegrees);
// The convex hull of the points' (x, z) as a ring of (x, 0, z), counter-clockwise in (x, z).
std::vector<Point3> convexRingXZ(const std::vector<Point3>& points);
} // namespace detail

// Appends rows vertices along the degree-2 curve over the control points; their indices to indices.
void addBlendColumn(const std::vector<Point3>& controlPoints, int rows, TriangleMesh& mesh,
                    std::vector<int>& indices, std::vector<Point3>* points = nullptr);

} // namespace KTV
