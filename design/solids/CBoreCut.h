#pragma once
// The counterbore cut: turns the closed surface of a restoration core (abutment core, crown,
// healing abutment) into a surface with the counterbore of the screw channel cut into it, closed by
// a blended wall down to the counterbore cylinder and a floor. Runs only through computeCut; the
// screw axis is placed by the watched transform record.

#include "design/models/ModelBase.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <memory>
#include <vector>

namespace KTV
{

class ASA;
class AbutmentSolidResolutionParameters;
class CounterBore;
class Logger;
class TriangleMesh;

class CBoreCut : public ModelBase
{
public:
    CBoreCut();
    ~CBoreCut() override;

    // Nothing: the cut runs only through computeCut.
    int update() override;
    // False.
    bool needsUpdate() override;

    void setCutParameters(bool toolCut, double toolRadius, bool topCut, double topCutRadius,
                          double topCutMaxDepth, double topCutWidth, double topCutHeight, int blendSamples,
                          bool fairWall);
    // The abutment solids' cut fields: tool cut and radius, top cut with the tool radius and its
    // radius factor, top cut width and height, wall rows and fairing.
    void setCutParameters(const AbutmentSolidResolutionParameters& resolution);
    // Takes (x, y, z) into direction when a component differs by more than 1e-6; true then.
    static bool takePoiDirection(double (&direction)[3], double x, double y, double z);
    // Cuts coreMesh; returns cutMesh, which the cut keeps owning. Never null. The thin-wall clip
    // keeps what lies outside the counterbore radius plus the minimum wall T; where that cut fails,
    // folds, opens or leaves slivers, it runs again with the core's contact with that cylinder
    // resolved at T / 20 (10 um for T = 0.2 mm; resolveThinWallContact), kept unless it does worse:
    // a core at the wall's limit keeps its side. A cut that failed as measured (a second wall loop)
    // keeps its failure when the resolved one is no whole solid either.
    TriangleMesh* computeCut();
    // What computeCut leaves (cutMesh, the wall's lists, validity and violation) taken from, or
    // exchanged with, other's; the settings stay.
    void copyResults(const CBoreCut& other);
    void swapResults(CBoreCut& other);
    // Clips the mesh at its cut values; rimIndices gets the rim of out.
    bool applyCuts(TriangleMesh& mesh, const std::vector<Point3>& wallLoop, TriangleMesh& out,
                   std::vector<int>& rimIndices);

    // Tool cuts.
    void computeCutValues(const TriangleMesh& mesh, const std::vector<Point3>& loop, bool tool, bool top,
                          std::vector<double>& values);
    void computeToolCuts(const TriangleMesh& mesh, const std::vector<Point3>& loop,
                         std::vector<double>& values);
    bool computeToolCut(const TriangleMesh& mesh, const std::vector<Point3>& loop, int index,
                        std::vector<double>& values);

    // Top cuts of the prongs of the loop.
    void computeTopCuts(const TriangleMesh& mesh, const std::vector<Point3>& loop,
                        std::vector<double>& values);
    bool computeTopCut(const TriangleMesh& mesh, const std::vector<Point3>& loop, int extreme, int leftFlank,
                       int rightFlank, int maxBefore, int maxAfter, std::vector<double>& values);

    // Wall and floor.
    void buildBlendWall(TriangleMesh& mesh, const std::vector<int>& rimIndices, int blendSamples,
                        int extension, double step, bool twist);
    void addColumnCurve(const std::vector<Point3>& controlPoints, int blendSamples, TriangleMesh& mesh,
                        std::vector<int>& column);
    Point3 findClearWallPoint(const std::vector<double>& columnAngles, int startColumn);
    void fairColumns(TriangleMesh& mesh, int columnCount, int segmentCount, int passes);
    void buildFloor(TriangleMesh& mesh, const std::vector<int>& floorRing, const std::vector<Point3>& points);

    TriangleMesh* coreMesh = nullptr; // not owned
    std::unique_ptr<TriangleMesh> cutMesh;
    CounterBore* counterbore = nullptr; // not owned
    bool toolCut = false;
    double toolRadius = 0.95;
    bool topCut = false;
    double topCutRadius = 4.0;
    double topCutMaxDepth = 2.0;
    double topCutWidth = 0.6981317007977318; // radians
    double topCutHeight = 1.0;
    int blendSamples = 6;
    bool combineCuts = false;
    bool twistBlend = true;
    int fairingPasses = 20;
    bool fairWall = true;
    bool heightLimitEnabled = false;
    double heightLimit = 100.0;
    Vector3 cutDirection{0.0, 0.0, 0.0};
    bool closeFloor = true;
    int wallSide = 1;
    bool wallThicknessAbsolute = true;
    std::vector<int> columnVertexIndices;
    std::vector<int> columnChannelFlags;
    std::vector<double> counterboreAngles;
    std::vector<double> counterboreHeights;
    std::vector<int> floorRingIndices;
    std::vector<Point3> counterborePoints;
    std::vector<Point3> rimPoints;
    std::vector<Point3> blendMidPoints;
    std::vector<int> blendMidIndices;
    std::vector<Point3> wallRimPoints;
    std::vector<double> cutValues;
    ASA* channel = nullptr; // not owned
    bool hasChannel = false;
    std::vector<int> rimOnChannel;

private:
    // The cut with the thin-wall contact resolved at contactTolerance times the minimum wall (0: as
    // measured).
    TriangleMesh* computeCutAt(double contactTolerance);
    // Column geometry of the wall being built (counterbore frame), for findClearWallPoint.
    Point3 cylinderPointOf(double angle, int column) const;
    Point3 blendEnd(const Point3& rimPoint, const Point3& cylinderPoint) const;

    std::shared_ptr<Logger> m_logger;
    std::vector<Point3> m_rimFrame;
    std::vector<double> m_cylinderHeights;
    int m_columnCount = 0;
};

// The thin-wall values of the clip (radial distance less the counterbore radius and minimum wall,
// mm, one per vertex of mesh) with the core's contact with that cylinder resolved at tolerance
// (mm): a value nearer zero than the tolerance becomes the tolerance (just outside), a part of
// the outside cut off from the rest of it and made only of such values goes inside again, and a
// part of the inside cut off from the opening that lies less than twice the tolerance deep goes
// outside. Parts are joined along the edges whose two ends lie on one side. A core touching the
// cylinder, its vertices micrometres either side of it, then gives the clip one rim that leaves
// the touching band whole. A tolerance of 0 leaves the values as they are.
void resolveThinWallContact(const TriangleMesh& mesh, double tolerance, std::vector<double>& values);
// Cyclic 7-point smoothing of values, passes times.
void smoothCyclic(int passes, std::vector<double>& values);
// The wall columns' angles about the counterbore axis, one per rim point: where the rim turns back
// in angle (heldBack: the column was held just past the one before it) for two or more columns
// while it climbs or falls more than minRise mm (the side of a notch), the held columns' feet
// would stack on one line of the cylinder and fold the wall there. Such a run gets angles evenly
// spaced between the column before it and the one after it; other columns keep theirs.
void spreadHeldBackColumns(const std::vector<double>& rimHeights, const std::vector<char>& heldBack,
                           double minRise, std::vector<double>& angles);

} // namespace KTV
