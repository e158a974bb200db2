#pragma once
// One emergence profile of an abutment base surface: a planar curve in the vertical plane through
// the model's y axis and the margin point, from the implant interface over the lead-in, the
// emergence start and its corner fillet up to the margin. Points are (r, h, 0): r the distance from
// the axis toward the margin point, h the height. Built for one computation on the recomputing
// thread and then destroyed.

#include "design/models/ProfilePiece.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <memory>
#include <optional>
#include <vector>

namespace KTV
{

class BaseSurface;
class Logger;
class Preference;
struct Transformer;

class EmergenceProfile
{
public:
    EmergenceProfile(double capAngle, double startRadius, double reservedValue1, double reservedAngle,
                     double emergenceStartRadius, double emergenceStartHeight, double transitionRadius,
                     double transitionHeight, double filletRadius, double reservedValue2,
                     double reservedValue3, double startHeightRatio, double startAngleHeight,
                     bool angleDriven, bool reservedFlag, double minFilletRadius,
                     double minReflexFilletRadius, Preference* preference);
    virtual ~EmergenceProfile();

    // Status 0 acceptable, 20 too sharp, 21 margin inside the limit, 22 lowered to the cone limit,
    // 25 fillet below its minimum. startPoint and limitPoint are (radius, any, height), may be null.
    int compute(double leadInRadius, double leadInHeight, double outerRadius, double totalHeight,
                double sharpness, double cornerDistance, double emergenceAngle, const Point3& marginPoint,
                const Vector3& direction, double coneLimit, bool computePenalties, bool penalizeFillet,
                const Transformer& placement, const Point3* startPoint, const Point3* limitPoint);

    // Updates the surface, then the radius and height of its emergence start at the four quarter
    // points (facial, left, lingual, right; mm) into widths and heights, resized to 4; both all 0
    // when the start curve has too few points. fromModelFrame as BaseSurface::getStartCurveHeights.
    static void profileAtHeight(BaseSurface& surface, std::vector<double>& widths,
                                std::vector<double>& heights, bool fromModelFrame);

    Point3 getLocalPoint(double t) const;
    Vector3 getLocalTangent(double t) const;
    Point3 getLocalEndPoint() const;
    Point3 getWorldPoint(double t) const;
    Vector3 getWorldTangent(double t) const;
    NurbsCurve getWorldCurve() const;
    // The eight key points; with world the first seven in model coordinates.
    std::vector<Point3> getKeyPoints(bool world) const;

    // 0 found, -1 missing.
    int getArcStartPoint(Point3& out) const;
    Point3 getArcStartPoint() const;
    int getArcStartTangent(Vector3& out) const;
    Vector3 getArcStartTangent() const;
    int getCornerPoint(Point3& out, bool world) const;
    Point3 getCornerPoint(bool world) const;
    int getCornerEndPoint(Point3& out) const;
    Point3 getCornerEndPoint() const;
    int getArcEndPoint(Point3& out) const;
    Point3 getArcEndPoint() const;

    int getTransitionParameter(double& out) const;
    // Radians from the height axis; valid only when the transition is not degenerate.
    double getTransitionAngle() const;
    bool isTransitionDegenerate() const;
    double getStartAngle() const;
    double getMaxChordAngle() const;
    double getLimitPointHeight() const;
    // The largest concave bend (a magnitude) and the largest convex bend (1/mm) of the profile's
    // own curve between the lead-in and the margin: the curvature of its arcs (the corner fillet
    // and the arc before the margin) from the curve's derivatives, so no sampling of the profile
    // enters. Convex bends towards the axis (the profile bulges outwards), concave away from it.
    // The lead-in, the lines and the corners where two pieces meet without a common tangent bend
    // nowhere in between and are left out; 0 for a side the profile does not bend to.
    void getCurvatureExtremes(double& concave, double& convex) const;
    // The first piece of the segment, or none.
    std::optional<ProfilePiece> findPiece(int segment) const;

    CoordinateFrame getFrame() const;
    std::vector<ProfilePiece> getPieces() const;

    // Places the arc start A, corner M and end B between the emergence start Q and the arc end E;
    // returns the status (0, 20 or 22) and the profile angle in radians.
    int computeArcPoints(const Point3& arcEnd, double sharpness, double cornerDistance, double emergenceAngle,
                         double coneLimit, const Point3& emergenceStart, const Vector3& normal,
                         Point3& arcStart, Point3& arcCorner, Point3& arcEndOut, double& profileAngle,
                         double& profileAngle2);

    CoordinateFrame frame;
    double startAngleHeight = 0.0;
    double startRadius = 0.0;
    double capAngle = 0.0; // degrees
    std::vector<double> penalties;
    double conePenalty = 0.0;
    double profileAnglePenalty = 0.0;
    double filletPenaltyValue = 0.0;
    double cornerDepthReflex = 0.0;
    double cornerDepth = 0.0;
    bool reservedFlag = false;
    double minFilletRadius = 0.0;
    double minReflexFilletRadius = 0.0;
    Preference* preference = nullptr; // not owned, may be null
    double reservedValue1 = 0.0;
    double reservedAngle = 0.0;
    double emergenceStartRadius = 0.0;
    double emergenceStartHeight = 0.0;
    double transitionRadius = 0.0;
    double transitionHeight = 0.0;
    double filletRadius = 0.0;
    double reservedValue2 = 0.0;
    double reservedValue3 = 0.0;
    double startHeightRatio = 0.0;
    double filletShortfall = 0.0;
    double marginLimitExcess = 0.0;
    double limitPointHeight = 0.0;
    double limitPointRadius = 0.0;
    NurbsCurve curve;
    std::vector<ProfilePiece> pieces;
    std::vector<Point3> keyPoints;
    double angleTolerance = 0.0; // radians, set by the caller before compute
    bool angleDriven = false;

private:
    int buildProfile(double leadInRadius, double leadInHeight, double outerRadius, double totalHeight,
                     double sharpness, double cornerDistance, double emergenceAngle,
                     const Point3& marginPoint, const Point3* startPoint, const Point3* limitPoint,
                     const Vector3& normal, double coneLimit, bool computePenalties, bool penalizeFillet);
    // Rounds the corner at k4 of k3-k4-k5 into points 6 to 12; returns the fillet deficit
    // (-3.4028234663852886e38 when no fillet was attempted or none could be built).
    double filletCorner(const Point3& k3, const Point3& k4, const Point3& k5, std::vector<Point3>& points,
                        std::vector<double>& radii, Point3& cornerPoint);
    NurbsCurve buildCurve(const std::vector<Point3>& points, const std::vector<double>& radii);
    NurbsCurve makeStraightPiece(const Point3& p0, const Point3& p1, const Point3& p2);
    void computePenalties(double coneLimit, double profileAngle);

    std::shared_ptr<Logger> m_logger;
};

// The first piece of the segment in a caller's copy of the piece list, or none.
std::optional<ProfilePiece> findPiece(const std::vector<ProfilePiece>& pieces, int segment);

namespace detail
{
// Signed curvature (1/mm) at t of a curve in the plane z = 0: (x' y'' - y' x'') / |X'|^3, positive
// where the curve turns counter-clockwise; 0 where it stands still.
double planarCurvature(const NurbsCurve& curve, double t);
// The largest curvature (1/mm, a magnitude) of the clockwise and of the counter-clockwise turns of
// a curve in the plane z = 0 over [t0, t1]; 0 for a way it does not turn. Each knot span inside is
// scanned at scanCount parameters (at least 3) and the largest value found refined by
// golden-section search, so for curves whose curvature has one extreme of each sign per span (lines,
// circles, conics) the answer is the curve's own whatever scanCount. Both 0 for an empty range or
// a curve without knots.
void curvatureExtremes(const NurbsCurve& curve, double t0, double t1, int scanCount, double& clockwise,
                       double& counterClockwise);
} // namespace detail

} // namespace KTV
