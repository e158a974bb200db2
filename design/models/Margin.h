#pragma once
// The margin line of a restoration: a closed contour around the abutment in the margin frame (x
// mesio-distal, y along the tooth axis with heights downwards, z facial-lingual, facial negative),
// addressed by the angle parameter a in [-1, 1] (0 facial, +0.5 right, -0.5 left, +-1 lingual).

#include "data/records/MarginParameters.h"
#include "design/models/ModelBase.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class CubicSpline;
class Logger;
class NurbsCurve;
class TransformParameters;
struct Transformer;
class XForm;

class Margin : public ModelBase
{
public:
    explicit Margin(int pointCount);
    ~Margin() override;

    int update() override;
    bool needsUpdate() override;
    // needsUpdate, or parameters other than copy, read under the model's lock: a dependent model
    // asks while the solver's threads may bring this margin up to date.
    bool changedSince(const MarginParameters& copy);

    // Each accessor brings the margin up to date first.
    Point3 getFacialPoint();
    Point3 getFacialLocationPoint();
    Point3 getLingualPoint();
    Point3 getLeftPoint();
    Point3 getRightPoint();
    Point3 getLeftPapillaPoint();
    Point3 getRightPapillaPoint();
    Point3 getLeftmostPoint();
    Point3 getRightmostPoint();
    Point3 getPointAtAngle(double a);
    Point3 getCentroid();
    void getLowestAndHighestPoints(Point3& low, Point3& high);
    // Clears out and appends every margin point mapped by m.
    void getMarginPoints(std::vector<Point3>& out, const XForm& m);

    Point3 getTransformedFacialPoint(const XForm& m);
    Point3 getTransformedLeftPoint(const XForm& m);
    Point3 getTransformedLingualPoint(const XForm& m);
    Point3 getTransformedRightPoint(const XForm& m);

    // Unit normals (or zero) from the stored points and splines of the last update.
    Vector3 getFacialLocationNormal();
    Vector3 getLeftPapillaNormal();
    Vector3 getRightPapillaNormal();
    Vector3 getLingualNormal();

    // (X(a), -Y(a), Z(a)) from the splines; no update, no flat-margin projection.
    Point3 computePointAtAngle(double a);
    // Refits the margin to the POI angles angleFl, angleMd, keeping it in place in the tooth frame.
    void computeFromParameters(double angleFl, double angleMd, MarginParameters& outMargin,
                               TransformParameters& outTransform);

    // Resamples to round(count x factor) points, then validates them.
    static void resamplePoints(std::vector<Point3>& points, double factor);

    bool elliptic = false;
    MarginParameters parameters;  // copied in by the owner
    double ellipseRotation = 0.0; // radians
    std::vector<double> pointAngles;
    double crossingFractions[3] = {0.0, 0.0, 0.0};
    double length = 0.0;

protected:
    void recompute() override;
    void clearChanges() override;

private:
    void computeContourCurve();
    void computeContourSplines();
    void computeEllipseSplines();
    Point3 ellipsePointAtAngle(double a);
    void computeProfileCurve();
    void computeProfileSpline();
    void computeEllipseProfileSpline();
    void computeMarginPoints();
    void computeExtremePoints();
    void computeLength();
    void fitContourSplines(const std::vector<double>& angles, const std::vector<double>& xs,
                           const std::vector<double>& zs);
    void fitProfileSpline(const std::vector<double>& angles, const std::vector<double>& heights);
    // Logs message at ERROR and makes the margin invalid with it as violation text.
    void markFailure(const std::string& message);

    std::shared_ptr<Logger> m_logger;
    int m_pointCount = 100;
    std::vector<Point3> m_marginPoints;
    Point3 m_facialPoint{0.0, 0.0, 0.0};
    Point3 m_facialLocationPoint{0.0, 0.0, 0.0};
    Point3 m_lingualPoint{0.0, 0.0, 0.0};
    Point3 m_leftPoint{0.0, 0.0, 0.0};
    Point3 m_leftmostPoint{0.0, 0.0, 0.0};
    Point3 m_leftPapillaPoint{0.0, 0.0, 0.0};
    Point3 m_rightPoint{0.0, 0.0, 0.0};
    Point3 m_rightmostPoint{0.0, 0.0, 0.0};
    Point3 m_rightPapillaPoint{0.0, 0.0, 0.0};
    double m_leftmostAngle = 0.0;
    double m_rightmostAngle = 0.0;
    std::unique_ptr<NurbsCurve> m_contourCurve;
    std::unique_ptr<NurbsCurve> m_profileCurve;
    std::unique_ptr<CubicSpline> m_xSpline;
    std::unique_ptr<CubicSpline> m_zSpline;
    std::unique_ptr<CubicSpline> m_profileSpline;
};

// Unit normal of the margin at point from its neighbours, in the margin plane; zero when undefined.
Vector3 marginNormal(const Point3& prev, const Point3& point, const Point3& next);
// The downward direction (0, -1, 0) made perpendicular to the closed contour's tangent at each
// point (from its predecessor to its successor, taken cyclically), of unit length; zero where the
// tangent is vertical or undefined.
std::vector<Vector3> marginContourDirections(const std::vector<Point3>& points);
// out := marginNormal of every point of the closed list.
void computeMarginNormals(const std::vector<Point3>& points, std::vector<Vector3>& out);
// Replaces the closed list by n evenly spaced points.
void resamplePolyline(std::vector<Point3>& points, int n);
// Removes points where the list turns back or jumps around its centre, then refits count points.
void validateMarginPoints(std::vector<Point3>& points, int count);
// Fits the margin parameters and the transform centres to the landmarks under the frame m.
void fitMarginParameters(const Transformer& m, const Point3& facial, const Point3& lingual,
                         const Point3& left, const Point3& right, const Point3& leftPapilla,
                         const Point3& rightPapilla, MarginParameters& outMargin,
                         TransformParameters& outTransform);
// True when the landmarks follow each other along the angle with room in between.
bool checkMarginLandmarkSpacing(const MarginParameters& parameters, double coefficient, double maximum);
// min(coefficient x sqrt(heightDifference), maximum).
double landmarkGap(double coefficient, double maximum, double heightDifference);

} // namespace KTV
