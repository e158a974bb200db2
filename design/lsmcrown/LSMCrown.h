#pragma once
// The statistical crown: a crown reconstructed from the shape-model coefficients of its tooth,
// placed, warped through its control and custom morph points, snapped to the margin, offset,
// closed by a bottom, flattened at its contacts and cut where it penetrates other surfaces.

#include "data/records/CrownBottomParameters.h"
#include "data/records/CrownParameters.h"
#include "design/features/CObj3D.h"
#include "design/lsmcrown/MorphPoint.h"
#include "design/models/AnatomicalCrown.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/nurbs/NurbsSurf.h"
#include "geometry/transforms/Matrix.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/OrientedPoint3.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace KTV
{

class LSMCrownData;
class Margin;
class ModelBase;
class Octree;
class PointVector;
class TriangleMesh;

// How pushMorphPoint moves a morph point out of an overlapping region. The overlap cutting uses
// a copy with push mode 2.
struct MorphPushOptions
{
    // 0 the largest, 1 the smallest border distance, 2 the largest below the threshold, else the
    // larger of the smallest and the threshold.
    int extentMode = 2;
    // 0 vertical, 1 along the normal by -depth / n.y, 2 by depth / |n|, 3 by -n.y depth / |n|^2.
    int pushMode = 3;
    double lift = 0.0625;
    double gain = 1.25;
    double extentThreshold = 1.5;
    // Influence radius radiusSlope * extent + radiusOffset, capped at radiusCap when that is > 0.
    double radiusOffset = 0.25;
    double radiusSlope = 1.25;
    double searchRadius = 0.4;
    double verticalLimit = 0.625;
    double radiusCap = 4.0;
    // An offset stays within offsetLimit times the radius (0: no limit).
    double offsetLimit = 1.0;
    bool lateralDistances = true;
    bool localNormal = true;
    bool placementCorrection = false;
    bool preferPushedPoints = true;
};

// Crown frame: +x right, -x left, -y occlusal, +y towards the margin, -z facial, +z lingual; mm.
// Shares the read-only shape data of its tooth and method (LSMCrownData). Owned by a crown
// component, a crown solid or the arch initialisation; recomputes under its model mutex on whichever
// thread asks for geometry. Every visible change ends with notifyListeners. The base fields hold
// the box placement and shoulder variant switches (AnatomicalCrown's first two flags), the shape
// and geometry recomputation marks (its last two flags) and the brush radius and strength (its two
// doubles); its offsets-changed flag marks a geometry change, its offsets-or-shoulders flag a
// pending shoulder.
class LSMCrown : public AnatomicalCrown
{
public:
    // The mirror partner of each control point; a control point below 23 of a mirrored crown is
    // mapped through it.
    static constexpr std::int32_t mirrorTable[23] = {0,  2,  1,  3,  4,  6,  5,  7,  8,  10, 9, 12,
                                                     11, 14, 13, 15, 16, 17, 18, 20, 19, 22, 21};

    // method 1 k-means, 2 PCA, other the average model; mode 0 design crown, 1 initialisation crown.
    LSMCrown(std::int32_t toothNumber, std::int32_t method, std::int32_t mode, bool skipInitialisation);
    ~LSMCrown() override;

    // Recomputes under the model lock when needed.
    int update() override;
    // The crown test or any recomputation mark.
    bool needsUpdate() override;
    // Logs "LSMCrown: setting crown parameters...", copies the record and passes it to the inner
    // crown.
    void setCrownParameters(const CrownParameters& parameters) override;
    // Logs "LSMCrown: setting margin model...", stores the margin and copies its transform record;
    // hands the margin to the inner crown when that one's differs.
    void setMargin(Margin* margin) override;
    // Anterior: facial plus lingual extent; otherwise the facial-lingual contact width.
    double getWidthFL() override;
    // 45 for every parameter.
    double getEmergenceAngle(double u) override;
    // Named points: control points 0, 4, 3, 9, 10.
    Point3 getFacialCuspTip() override;
    Point3 getLingualCuspTip() override;
    Point3 getFossaPoint() override;
    Point3 getLeftContactPoint() override;
    Point3 getRightContactPoint() override;
    // Morph point 0 (control point 0, the facial cusp tip).
    Point3 getFirstReferencePoint() override;
    // The current-mesh vertex at the left and right contact index (default contacts first when 0).
    Point3 getLandmark1() override;
    Point3 getLandmark2() override;
    // Control points 7, 8.
    Point3 getFacialContactPoint() override;
    Point3 getLingualContactPoint() override;
    // 2.
    double getMinimumRadius() override;
    // Control points 1, 2, 5, 6 (facial left and right, lingual left and right cusp points).
    Point3 getSurfacePoint1() override;
    Point3 getSurfacePoint2() override;
    Point3 getSurfacePoint3() override;
    Point3 getSurfacePoint4() override;
    // Control points 11 to 22 (corner cusps, lower contacts, facial and lingual contacts, occlusal
    // corners).
    Point3 getLandmark3() override;
    Point3 getLandmark4() override;
    Point3 getLandmark5() override;
    Point3 getLandmark6() override;
    Point3 getLandmark7() override;
    Point3 getLandmark8() override;
    Point3 getLandmark9() override;
    Point3 getLandmark10() override;
    Point3 getLandmark11() override;
    Point3 getLandmark12() override;
    Point3 getLandmark13() override;
    Point3 getLandmark14() override;
    // False; the report is left unchanged.
    bool clampParameters(CrownParameters& out, std::string& report) override;
    // The polygon data as a triangle mesh (computed first when missing); the counts are not used.
    void tessellate(TriangleMesh& out, int horizontal, int vertical) override;
    // No profile curves: an empty list.
    std::vector<NurbsSurf> computeSurfaces() override;
    // Runs the mesh chain and publishes the result.
    void computePolyData() override;

    virtual void setDisplacementsSuspended(bool suspended);
    // Warps the shape so that the from points reach the to points.
    virtual void moveControlPoints(const std::vector<Point3>& from, const std::vector<Point3>& to, bool force,
                                   bool contactMode, bool scaleMode);
    // Octree of the current mesh, built when stale; in mode 1 it carries the placement.
    virtual Octree& getOctree();
    // Updates, then the morphed mesh when morphing is on, else the placed mesh.
    virtual CObj3D& getMorphedOrPlacedMesh();
    // Scale 1, shifts and morph offsets 0, then recomputed.
    virtual void resetShape();
    virtual bool isMirrored();
    std::vector<Point3>& getCurrentVertices() override;
    // Each vertex of the current mesh with its vertex normal.
    virtual void getOrientedPoints(std::vector<OrientedPoint3>& out);
    // Boundary vertices of the placed mesh in loop order from the one nearest control point 16.
    virtual void getBoundaryPointsFromAnchor(std::vector<Point3>& out);
    virtual std::map<std::string, std::vector<std::uint32_t>>& getRegions();
    virtual void getPlacedBounds(Point3& min, Point3& max);
    // Frees the buffers, initialises again from the model data and updates.
    virtual void reinitialise();
    // Brings the box placement, the bottom and the polygon data up to date after option changes.
    virtual void applyDisplayOptions();
    // Extents of the placed mesh.
    virtual double getHeight();
    virtual double getFacialExtent();
    virtual double getLingualExtent();
    virtual double getFirstProximalExtent();
    virtual double getSecondProximalExtent();
    virtual double getLeftExtent();
    virtual double getRightExtent();
    // Each moves that side of the shape so that the extent becomes value.
    virtual void setHeight(double value);
    virtual void setFacialExtent(double value);
    virtual void setLingualExtent(double value);
    virtual void setFirstProximalExtent(double value);
    virtual void setSecondProximalExtent(double value);
    virtual void setLeftExtent(double value);
    virtual void setRightExtent(double value);
    // Octree of the bottom mesh when the bottom is closed, else of the reduced mesh.
    virtual Octree& getBottomOctree();
    virtual void getRegionPoints(std::vector<Point3>& out, std::int32_t regionType);
    virtual std::vector<Point3>& getAuxiliaryVertices();
    // Region type 0-4: "occlusal", "facial", "lingual", "left", "right".
    virtual std::vector<std::uint32_t>& getRegionIndices(std::int32_t regionType);
    virtual void getBoundaryLoop(std::vector<Point3>& points, std::vector<std::int32_t>& indices);
    // Skirt ring ring of the morphed mesh, from the vertex nearest control point 16 in x-z.
    virtual void getRing(std::vector<Point3>& points, std::vector<std::int32_t>& indices, std::int32_t ring);
    virtual void gatherInEllipsoid(const CObj3D& mesh, const Point3& centre, std::int32_t vertex,
                                   std::vector<Point3>& points, std::set<std::int32_t>& indices,
                                   const Vector3& radii);
    virtual void gatherInSphere(const CObj3D& mesh, const Point3& centre, std::int32_t vertex,
                                std::vector<Point3>& points, std::set<std::int32_t>& indices, double radius);

    // Construction.
    bool initialise();
    bool isValidVertex(std::int32_t index);
    // The vertex of the control point (mirror mapping applied) lies within 0.001 of point.
    bool isControlPointAt(const Point3& point, std::int32_t controlPoint);
    // Mode columns of the data into a column-major array (y negated when mirrored); with withSum the
    // coefficient offset times each row's sum into sum.
    void convertModes(const Matrix<float>& modes, double* target, bool withSum, double* sum);
    // k-means: 1 / modesInUse to three decimals; other methods: 0.
    void resetCoefficients();
    // modelToCrown from the reference points and the default transform.
    void computeModelTransform();

    // Update and reconstruction.
    void refreshPolyData();
    void reconstruct();
    void reduceBoundingBox(const CObj3D& mesh);
    // target has one vertex per model vertex.
    void solveCoefficients(const CObj3D& target);
    void setCoefficients(const std::vector<double>& coefficients);
    // Three scale values, three shifts, then the coefficients; a list shorter than seven resets the
    // model instead.
    void setPlacementAndCoefficients(const std::vector<double>& values);
    Point3 scaleAndShiftPoint(const Point3& point);
    void applyShapeValues();
    // Percent values: sharpness, incisal edge, line angle.
    void setShapeWeightA(double value);
    void setShapeWeightB(double value);
    void setShapeWeightC(double value);
    // Sum of min(25, (d - 0.5)^2) over the set's negative distances; throws std::out_of_range for a
    // vertex missing from the map.
    double overlapPenalty(const std::set<std::int32_t>& vertices,
                          const std::map<std::int32_t, double>& distances);

    // Margin snapping and warp.
    void snapMargin();
    void resampleByArcLength(const std::vector<Point3>& curve, const std::vector<double>& values,
                             const std::vector<Point3>& target,
                             const std::vector<std::int32_t>& targetIndices, std::vector<Point3>& points,
                             std::vector<double>& pointValues, std::vector<Point3>& targetPoints,
                             std::vector<std::int32_t>& indices);
    void warpShoulder();

    // Parameter exchange.
    void setBottomParameters(const CrownBottomParameters& parameters);
    CrownBottomParameters getBottomParameters() const { return bottomParameters; }
    // After an edit of bottomParameters: the bottom is rebuilt and the crown recomputes.
    void markBottomChanged();
    void setDisplayFlag(bool closed);
    void setDisplayMode(std::int32_t mode);
    // Morphing on or off; false and nothing changed while updates are suspended.
    bool setUpdateOption(bool morphing);
    void setNormalOffsetsAndUpdate(const std::vector<double>& offsets);
    void clearNormalOffsets();
    void setAllOffsets(double value);
    void setDefaultContacts(bool left, bool right);
    void copyShapeParametersFrom(LSMCrown* other);
    void copyPlacementFrom(LSMCrown* other);
    // The crown's landmarks into parameters at the end of every recomputation (mm): cusp and fossa
    // heights above the frame origin (-y), the facial cusp location and facial extent towards facial
    // (-z), the lingual ones and the fossa location towards lingual (+z), as a parametric crown
    // places its points from the record; the cusp angle (degrees) is the inclination of the line
    // through control points 1 and 2, positive when the point on the +x side stands higher, the
    // side a parametric crown's table rises towards.
    void writeMeasurements();
    void commitDisplacementSet();
    void exportMorphPoints(std::vector<double>& first, std::vector<double>& second);
    void restoreMorphPoints(const std::vector<double>& first, const std::vector<double>& second);
    void loadDisplacementSets();

    // Used by the crown components.
    // The shape-model method: 1 k-means, 2 PCA.
    void setModelMode(std::int32_t method);
    bool hasModelData();
    void getWarpLists(std::vector<double>& first, std::vector<double>& second);
    void setWarpLists(const std::vector<double>& first, const std::vector<double>& second);
    std::vector<double> getTextureData();
    // Stores the list and marks the crown changed.
    void setTextureData(const std::vector<double>& texture);
    // Empties the texture data and marks the crown changed.
    void removeTexture();
    // Texture values of the current mesh (getMesh(false)) against the object, one per vertex:
    // computeSurfaceTexture (SurfaceTexture.h). The caller updates the crown first.
    std::vector<double> computeTexture(const CObj3D& object);
    // Adds to the three shift values and marks the crown changed.
    void translate(double dx, double dy, double dz);
    // The placement transform from the rotation angles (radians), the shift and the per-axis scale.
    XForm getXForm() const;
    // The placement values; setting them marks the crown changed.
    void getPlacement(Vector3& scale, Vector3& shift, Vector3& angles) const;
    void setPlacement(const Vector3& scale, const Vector3& shift, const Vector3& angles);

    // Morph points and sculpting.
    void applyMorphPoints();
    // Every morph point's position (current mesh) and anchor (shapeMesh) at its own vertex.
    void refreshMorphAnchors();
    void brushStroke(std::int32_t centre, const Vector3& drag);
    void smoothDisplacements(double radius, std::int32_t centre, std::int32_t vertex,
                             std::vector<bool>& visited);
    void computeBrushWeights(std::int32_t centre);
    void refreshBrushWeights();
    // The radius (mm) and strength of the brush strokes and their weight preview.
    double getBrushRadius() const { return m_value1; }
    void setBrushRadius(double radius) { m_value1 = radius; }
    double getBrushStrength() const { return m_value2; }
    void setBrushStrength(double strength) { m_value2 = strength; }
    void fillNormalOffsets(const CObj3D& mesh, std::vector<double>& offsets,
                           const std::set<std::int32_t>& vertices);
    void clearMorphDisplacements();
    bool removeCustomMorphPoint(std::int32_t vertexId);
    void selectControlPointAt(const Point3& point);
    bool hasMorphPointNear(const Point3& point, double maxDistance);

    // Control points and morph points.
    bool addMorphPoint(std::int32_t vertexId, bool markEdited);
    void resizeSelectedMorphPoint(bool grow);
    // The origin when none is selected.
    void getSelectedMorphPointPosition(Point3& out);
    double getSelectedMorphPointSize();
    std::int32_t getMorphPointId(std::int32_t index);
    void getControlPointPosition(Point3& out, std::int32_t index, bool base);
    void getVertex(Point3& out, std::int32_t vertex, bool base);
    bool findMorphPointIndices(const std::vector<Point3>& points, std::vector<std::int32_t>& indices);
    // -1 when no entry lies within maxDistance.
    std::int32_t nearestMorphPoint(const Point3& point, double maxDistance);
    std::int32_t nearestMorphPointToVertex(std::int32_t vertex, double maxDistance);
    // Vertex index; -1 for a mesh without vertices.
    std::int32_t findNearestControlPoint(const Point3& point, bool preferMorphPoints);
    void copyFromContralateral(LSMCrown* other);
    void mirrorMorphPointsFrom(LSMCrown* other);
    // Fits the model to the other crown's shape and logs the largest and mean distance.
    void fitToCrown(LSMCrown* other);
    // Calls every listener's "changed" operation with the crown.
    void notifyListeners();

    // Surface generation.
    // The current mesh; base: the shape mesh.
    CObj3D& getMesh(bool base);
    void applyPlacement(const CObj3D& source);
    void setNormalOffsets(const std::vector<double>& offsets);
    void getNormalOffsets(std::vector<double>& out);
    void applyOffsets(bool applyDisplacements);
    void resetDisplacements();
    void smoothAt(std::int32_t vertex);
    void releaseBuffers();

    // Pushes the morph point of the region's deepest vertex out of the overlap; true when a morph
    // point was added or moved. std::out_of_range, with nothing changed, for a region vertex
    // missing from distances.
    bool pushMorphPoint(const std::set<unsigned>& region, const std::map<unsigned, double>& distances,
                        const MorphPushOptions& options);
    // Overlap cutting: true when no overlapping vertex is left.
    bool cutOverlap(Octree& octree);

    // Parameters and options.
    void scaleAlong(const Vector3& direction, double sign);
    void getModelCoefficients(std::vector<double>& out);
    void getCoefficientText(std::string& out);
    void getCoefficientsAsFloat(std::vector<float>& out);
    void chooseTemplateTooth(std::string& templateName, std::string& toothName);
    std::vector<std::vector<std::int32_t>> getNeighbourLists(const CObj3D& mesh);

    // Bottom surface.
    void buildBottom();
    void fitBottomControlPoints();
    void buildBottomCurves(std::vector<NurbsCurve>& xCurves, std::vector<NurbsCurve>& yCurves,
                           std::vector<NurbsCurve>& zCurves);

    // Contact regions and surface adaptation.
    bool flattenContacts(CObj3D& mesh);
    void getContactAreaPoints(PointVector& out);
    void getContactAreaPointsRight(PointVector& out);
    // Signed distances of mesh 0's vertices along (0, -1, 0) or their normals; 3.4028234663852886e38
    // where nothing is hit.
    void distancesToSurface(std::vector<double>& out, Octree& octree, bool alongNormals, std::int32_t mesh);
    void distancesAlong(std::map<std::int32_t, double>& out, Octree& octree, const Vector3& direction,
                        const std::set<std::int32_t>& vertices, std::int32_t mesh);
    void computeNormalOffsets(Octree& octree, std::vector<double>& offsets);
    Vector3 meanNormal(const std::set<std::int32_t>& vertices);
    std::set<std::int32_t> ringOfSet(const std::set<std::int32_t>& vertices);
    double maxLineDistance(std::int32_t vertex, const std::set<std::int32_t>& vertices,
                           const Vector3& direction);
    double minLineDistance(std::int32_t vertex, const std::set<std::int32_t>& vertices,
                           const Vector3& direction);
    // Distance from q to the line through p along d (the distance of p and q for a zero d).
    double lineDistance(const Point3& p, const Point3& q, const Vector3& d);

    // Control edge and base transition.
    void getMarginInCrownFrame(std::vector<Point3>& points, std::vector<double>& parameters, Margin* margin);
    void getMarginTransform(XForm& out, Margin* margin);
    void extendSkirt(CObj3D& mesh, double step, std::vector<std::vector<std::int32_t>>& columns);
    void computeEdgeWeights(const CObj3D& mesh, const std::vector<Point3>& oldEdge,
                            const std::vector<Point3>& newEdge, bool recompute);
    void moveControlEdge(CObj3D& mesh, const std::vector<Point3>& newEdge,
                         const std::vector<double>& newParameters, const std::vector<Point3>& unused,
                         std::int32_t stride);
    void buildShoulderTargets(std::vector<Point3>& sources, std::vector<Point3>& targets,
                              std::int32_t stride);
    void buildBaseTransition(CObj3D& out, std::int32_t rows, const std::vector<Point3>& crownEdge,
                             const std::vector<Point3>& baseContour, const std::vector<Point3>& lowerPoints);

    Matrix<double> coefficients{6, 6};
    double* meanShape = nullptr;
    double* shapeOffset = nullptr;
    double* pcaModes = nullptr;
    double* clusterCentres = nullptr;
    double* displacedCentres = nullptr;
    double* centreBias = nullptr;
    double* displacedCentreBias = nullptr;
    double coefficientOffset = -0.2;
    std::vector<double> eigenvalueList;
    CObj3D defaultMeshCopy;
    CObj3D shapeMesh;
    // The reconstruction's coordinates, x y z per vertex, reused by every reconstruction.
    std::vector<double> reconstructionBuffer;
    CObj3D morphedMesh;
    CObj3D morphedMeshVariant;
    CObj3D placedMesh;
    CObj3D offsetMesh;
    CObj3D auxiliaryMesh;
    CObj3D reducedMesh;
    CObj3D bottomMesh;
    std::vector<Point3> basePoints;
    std::vector<Point3> referencePoints;
    std::vector<MorphPoint> morphPoints;
    std::vector<double> brushWeights;
    std::vector<double> normalOffsets;
    std::vector<std::vector<Vector3>> displacementSets;
    CObj3D finalMesh;
    bool normalOffsetsSet = false;
    std::vector<std::int32_t> boundaryLoop;
    std::map<std::string, std::vector<std::uint32_t>> regions;
    std::vector<double> proximityWeights;
    std::vector<double> edgeWeights;
    std::vector<Point3> marginPoints;
    std::vector<double> marginParameters;
    std::vector<std::vector<std::int32_t>> neighbourLists;
    bool clampCoefficients = true;
    std::uint32_t vertexCount = 0;
    std::uint32_t maxModes = 30;
    std::uint32_t modesInUse = 30;
    double coefficientLimit = 3.0;
    bool mirrored = false;
    XForm modelToCrown;
    XForm defaultTransform;
    bool firstUpdateDone = false;
    bool morphingOn = true;
    bool loadDisplacementSetsPending = false;
    bool smoothedWhileMorphing = false;
    bool updatesSuspended = false;
    bool morphingChanged = false;
    bool closedBottom = false;
    std::int32_t bottomMode = 1;
    bool closedBottomChanged = false;
    bool bottomModeChanged = false;
    bool bottomBuilt = false;
    bool offsetMeshValid = false;
    bool shapeWeightsChanged = false;
    bool geometryCurrent = false;
    bool placementChanged = false;
    bool landmarkMoveMode = false;
    bool displacementsSuspended = false;
    bool keepWidthFixed = false;
    bool morphingEnabled = false;
    bool customMorphingEnabled = false;
    bool visualizeBase = false;
    bool coarseSnapping = false;
    std::int32_t skirtRings = 20;
    std::int32_t morphedVertexCount = 0;
    std::vector<std::int32_t> contactAreaLeft;
    std::vector<std::int32_t> contactAreaRight;
    LSMCrownData* data = nullptr; // not owned
    std::int32_t mode = 0;
    double boxShift[3] = {0.0, 0.0, 0.0};
    double boxScale[3] = {1.0, 1.0, 1.0};
    double initialWidth = 0.0;
    std::int32_t selectedMorphPoint = -1;
    Margin* secondMargin = nullptr; // not owned
    Margin* thirdMargin = nullptr;  // not owned
    std::int32_t useThirdMargin = 0;
    std::int32_t brushCentre = 0;
    Point3 bottomApex{0.0, 0.0, 0.0};
    bool keepFinalMesh = false;
    CrownBottomParameters bottomParameters;
    std::int32_t updateCount = 0;
    // Raised by every recomputation; the crown's and the cement-retained crown's distance maps clear
    // their flag once they are computed again.
    std::atomic<bool> crownDistanceStale{true};
    std::atomic<bool> cementedDistanceStale{true};

    // Current displacement set (clamped to the last) and its reset mark.
    std::int32_t currentDisplacementSet = 0;
    bool displacementsReset = false;
    // Morph points were added or restored.
    bool morphPointsEdited = false;
    // getMesh ignores the bottom mesh and the shoulder variant.
    bool showUnmodified = false;
    // Distance of each bottom list's first control point from the margin point.
    double bottomDepth = 0.6;
    // The optional base surface model (not owned) and the shoulder base size set by the owner.
    ModelBase* baseModel = nullptr;
    double shoulderBaseWidth = 0.0;
    double shoulderBaseHeight = 0.0;
    // Made by a cemented crown solid for its own use.
    bool madeBySolid = false;
    // The panel's stretch mode, the mark its owner sets when the mode changes, and the stretch
    // factors and offsets along x, y and z.
    bool stretchMode = false;
    bool stretchChanged = false;
    double stretchFactors[3] = {1.0, 1.0, 1.0};
    double stretchOffsets[3] = {0.0, 0.0, 0.0};
    // Factors 1.0, offsets 0.0.
    void resetStretch();

private:
    // The parametric companion, brought up to date with this crown's record, margin and placement
    // (the mesh is not recomputed); std::runtime_error without shape data.
    Crown& companion();
};

} // namespace KTV
