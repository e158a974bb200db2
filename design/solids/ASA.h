#pragma once
// The angulated screw access channel: a straight screw bore along the screw axis up to a pivot and
// an angled channel from the pivot through the crown, bounded by side planes at the channel radius
// (inner) and widened by the wall width (outer). Its geometry is recomputed eagerly by the setters;
// it cuts the channel into surface meshes given in mesh coordinates with the frame matrix.

#include "design/models/ModelBase.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <memory>
#include <vector>

namespace KTV
{

class CounterBore;
class Logger;
class TriangleMesh;
struct Transformer;

class ASA : public ModelBase
{
public:
    ASA();
    ~ASA() override;

    // Nothing: the setters recompute the geometry.
    int update() override;
    // modified.
    bool needsUpdate() override;
    // The identity.
    XForm getTransform() override;
    virtual void setModified(bool value);

    void computeGeometry();
    void setChannelParameters(double lowDepth, double pivotDepth, double radius, double wallWidth,
                              bool flatStartPlane);
    // Radians.
    void setAngles(double azimuth, double channelAngle, double screwAngle);
    void setIncludeScrewBore(bool value);
    Vector3 getChannelDirection() const;
    Vector3 getScrewAxis() const;
    Point3 getPivot() const;
    Point3 getExitPoint() const;
    // The crown component's view of the channel: takes part in the solid, its ends, radius and
    // clearance, the first of the crown's two models; the points and directions it reads back.
    void setActive(bool value);
    void setChannel(double top, double bottom, double channelRadius, double clearance, bool isPrimary);
    Point3 getTopPoint() const;
    Point3 getBottomPoint() const;
    Point3 getCheckPoint() const;
    Vector3 getTopDirection() const;
    Vector3 getBottomDirection() const;

    // Cutting and building.
    void computeChannelDistances(const TriangleMesh& mesh, const Transformer& frame,
                                 std::vector<double>& values, bool narrow, bool reset);
    void computeChannelDistancePair(const TriangleMesh& mesh, const Transformer& frame, bool reset,
                                    std::vector<double>& narrowValues, std::vector<double>& wideValues);
    bool cutInnerSurface(const TriangleMesh& mesh, TriangleMesh& result, const Transformer& frame,
                         bool narrow, std::vector<int>& holeIds);
    bool cutOuterSurface(const TriangleMesh& mesh, TriangleMesh& result, const Transformer& frame,
                         std::vector<int>& holeIds);
    void buildFunnel(TriangleMesh& mesh, const Transformer& frame, const std::vector<int>& wideIds,
                     const std::vector<Point3>& widePoints, const std::vector<double>& wideParams,
                     const std::vector<double>& narrowParams, const std::vector<double>& narrowHeights,
                     std::vector<int>& holeIds);
    void buildWall(const TriangleMesh& outerSurface, const TriangleMesh& innerSurface,
                   const std::vector<int>& outerHoleIds, const std::vector<int>& innerHoleIds,
                   const Transformer& frame, TriangleMesh& wallSurface);
    void resetStartPlane();
    void roundCounterboreFloor(TriangleMesh& mesh, const Transformer& frame);

    // For the counterbore cut.
    Vector3 getInsideNormal(const Point3& point);
    Point3 getPointOnCBore(const Point3& point);
    Point3 clampToChannelSide(const Point3& from, const Point3& to, bool& crossed);

    // Loop helpers.
    void smoothLoop(const std::vector<Point3>& points, int controlCount, std::vector<Point3>& result);
    // offset in mm from the channel axis (the channel radius, or radius plus wall width).
    void orderLoop(const std::vector<Point3>& points, const std::vector<int>& ids, const Transformer& frame,
                   double offset, std::vector<int>& orderedIds, std::vector<Point3>& orderedPoints);
    // The turning vector of the loop about the channel axis; two loops run the same way when the
    // dot product of their vectors is not negative. Zero for fewer than 3 points.
    Vector3 loopOrientation(const std::vector<Point3>& points, const Transformer& frame);
    std::vector<double> arcLengthParameters(const std::vector<Point3>& points);
    std::vector<double> loopHeights(const std::vector<Point3>& points, const Transformer& frame);
    std::vector<double> angularParameters(const std::vector<Point3>& points, const Transformer& frame);
    void addCurveColumn(const std::vector<Point3>& controlPoints, int count, TriangleMesh& mesh,
                        std::vector<int>& ids, bool includeEnd);
    void addStraightColumn(const Point3& p, const Point3& q, TriangleMesh& mesh, std::vector<int>& ids);
    void stitchColumns(const std::vector<int>& first, const std::vector<int>& second, TriangleMesh& mesh);

    bool includeScrewBore = false;
    double lowDepth = 4.0;
    double pivotDepth = 2.0;
    double radius = 1.0;
    CounterBore* counterBore = nullptr; // not owned
    bool modified = true;
    Point3 lowPoint{0.0, -4.0, 0.0};
    Point3 pivot{0.0, -2.0, 0.0};
    Point3 exitPoint{0.0, 0.0, 0.0};
    Vector3 screwAxis{0.0, 1.0, 0.0};
    Vector3 channelDirection{0.0, 1.0, 0.0};
    double elevation = 0.0;
    Line channelAxis;
    Line screwAxisLine;
    Plane4 startPlane;
    Plane4 innerSide1;
    Plane4 innerSide2;
    Plane4 outerSide1;
    Plane4 outerSide2;
    Plane4 channelPlane;
    Plane4 screwPlane;
    double wallWidth = 0.0;
    std::vector<Point3> innerLoop;
    std::vector<Point3> outerLoop;
    int columnSamples = 6;
    bool flatStartPlane = false;
    bool active = false;
    bool primary = false;

private:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
