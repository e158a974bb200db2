#pragma once
// The occlusal side of an abutment core: a profile drawn across the tooth from the facial to the
// lingual bevel point (one cusp, two cusps or flat), swept sideways into a slightly tilted surface.
// Works in the abutment's local frame (x across the tooth, y height, z along the profile).

#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "design/models/ModelBase.h"
#include "geometry/curves/Circle.h"
#include "geometry/curves/CircularArc.h"
#include "geometry/vocabulary/LineSegment.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class AbutmentOcclusion;
class Logger;
class PointVector;

class OcclusalProfile : public ModelBase
{
public:
    explicit OcclusalProfile(bool twoCusp);
    ~OcclusalProfile() override;

    int update() override;
    bool needsUpdate() override;

    // Stores the direction when a component differs by more than 1e-6.
    void setPoiDirection(double x, double y, double z);
    // The case's fossa radius (mm) and occlusal point count, set by the owning abutment.
    void setFossaRadius(double radius) { m_fossaRadius = radius; }
    void setSampleCount(int count) { m_sampleCount = count; }
    double getFossaRadius() const { return m_fossaRadius; }
    int getSampleCount() const { return m_sampleCount; }

    // The height of the swept surface at (x, z); false where the profile is not defined.
    bool getYatZ(double x, double z, double& y);
    bool getOneCuspYatZ(double z, double& v);
    bool getTwoCuspYatZ(double z, double& v);
    bool getOneCuspTangentAtZ(double z, Vector3& t);
    bool getTwoCuspTangentAtZ(double z, Vector3& t);
    bool getDirectionsAtZ(double x, double z, Vector3& across, Vector3& tangent);

    // Evaluators: each updates, then gives the profile point at a named place with its directions.
    void pointOnCuspSegment(double t, Point3& p, Vector3& across, Vector3& tangent);
    void pointAtCuspSegmentEnd(Point3& p, Vector3& across, Vector3& tangent);
    void pointAtFacialSlopeStart(Point3& p, Vector3& across, Vector3& tangent);
    void pointOnOuterSlope(double t, Point3& p, Vector3& across, Vector3& tangent);
    void pointOnInnerSlope(double t, Point3& p, Vector3& across, Vector3& tangent);
    void pointAtInnerSlopeStart(Point3& p, Vector3& across, Vector3& tangent);
    void pointAtLingualSlopeEnd(Point3& p, Vector3& across, Vector3& tangent);

    // Appends the points of in that lie above the surface or where it is not defined.
    void selectPointsAbove(const PointVector& in, PointVector& out);
    Point3& intersectSegment(Point3& out, const Point3& a, const Point3& b);
    Point3& intersectPolyline(Point3& out, const PointVector& points);
    // True when an undercut against the POI direction was found.
    bool checkOcclusalUndercut(double& penalty, bool checkAll);
    // Replaces the two side contours.
    void setKeyPointContours();

    // Contour rows of the core and the occlusal surface, in the core's frame.
    void buildContourRows(int count, int density, std::vector<std::vector<Point3>>& rows,
                          std::map<std::string, int>& rowIndex);
    void getCuspAndTopPoints(int count, int unused, int topCount, std::vector<Point3>& out);
    void getConnectRowPoints(int n, std::vector<std::vector<Point3>>& out);
    void getCuspRowPoints(int count, int n, std::vector<Point3>& out);
    // Appends the top's sample points (local frame): the middle s points of each of the
    // sectionCount - 2 rows after "ContourCuspStart" (s its point count less 2), then every k-th point
    // of "ContourTop", k = max(1, its count / (topCount - 1)). cuspCount takes no part.
    void getOcclusalSamplePoints(int sectionCount, int cuspCount, int topCount, std::vector<Point3>& out);
    // Appends one line per row from "ContourConnectStart" to "ContourConnectEnd": pointCount points
    // evenly spaced from the row's second point to its third, both included (empty for a shorter row).
    void getConnectorLines(int pointCount, std::vector<std::vector<Point3>>& out);
    void getCuspRowAndTopPoints(int count, int n, int topCount, std::vector<Point3>& out);
    // Samples of the contour rows for the inspection, appended to out (core frame): from each of the
    // lineCount rows after "ContourCuspStart" every k-th point, k = max(1, row size / (lineSamples - 1)),
    // then from "ContourTop" every k-th point with topSamples in place of lineSamples. Nothing
    // without the occlusion, core and margin models.
    void sampleContourPoints(int lineCount, int lineSamples, int topSamples, std::vector<Point3>& out);
    // From each of the lineCount rows after "ContourCuspStart", the part from its first point higher
    // than the point before it, every k-th point with k = max(1, remaining size / (samples - 1)).
    void sampleCuspPoints(int lineCount, int samples, std::vector<Point3>& out);

    bool flat = false;
    AbutmentParameters abutmentParameters;
    MarginParameters marginParameters;
    AbutmentOcclusion* occlusionModel = nullptr; // not owned
    // Swept to x = -halfWidth and x = +halfWidth; read by the solids after an update.
    std::vector<Point3> sideContourA;
    std::vector<Point3> sideContourB;

protected:
    void recompute() override;
    void clearChanges() override;

private:
    // The occlusion model, its core and the core's margin are set.
    bool hasSources() const;
    // The profile point at z with its directions (an evaluator's last step).
    void pointAtZ(double z, Point3& p, Vector3& across, Vector3& tangent);
    // (-z, y + x sin(cusp angle), 0).
    Point3 project(const Point3& p) const;
    // (v, 0, z) of the profile at arc length s.
    Point3 pointAtLength(double s) const;
    void computeSideContours(const std::vector<Point3>& polyline);
    void failCusp(const char* text, const char* action);
    bool createTwoCusps(const Point3& b1, const Point3& b2, const Point3& f, const Point3& l, const Point3& s,
                        double r1, double r2);
    bool createOneCusp(const Point3& b1, const Point3& b2, const Point3& f, double r1, double r2);
    bool fitOneCuspArcs();
    // The circle touching direction d at t and passing through b.
    bool fitTangentCircle(const Point3& t, const Point3& b, const Vector3& d, double& radius) const;
    // A cingulum circle touching the cusp circle along direction, stored in the parameters.
    bool refitCingulum(const Vector3& direction);

    // Cuts a cusp row at the top row (seen from above) and drops what lies beyond its crossings.
    void trimToTop(std::vector<Point3>& row, const std::vector<Point3>& top) const;
    // Every (|row| / (n - 1))-th point of row from the first (step 1 when that is 0).
    static void appendEvery(const std::vector<Point3>& row, int n, std::vector<Point3>& out);

    std::shared_ptr<Logger> m_logger;
    double m_poiDirection[3] = {0.0, 0.0, 0.0};
    bool m_poiDirectionChanged = false;
    double m_fossaRadius = 0.35;
    int m_sampleCount = 100;
    double m_halfWidth = 20.0;
    Point3 m_facialBevelPoint{0.0, 0.0, 0.0};
    Point3 m_lingualBevelPoint{0.0, 0.0, 0.0};
    Point3 m_facialCuspPoint{0.0, 0.0, 0.0};
    Point3 m_lingualCuspPoint{0.0, 0.0, 0.0};
    Point3 m_fossaOrContactPoint{0.0, 0.0, 0.0};
    double m_firstRadius = 0.0;
    double m_secondRadius = 0.0;
    Point3 m_facialCuspCentre{0.0, 0.0, 0.0};
    Point3 m_lingualCuspCentre{0.0, 0.0, 0.0};
    Point3 m_fossaCentre{0.0, 0.0, 0.0};
    LineSegment m_facialOuterSegment;
    LineSegment m_lingualOuterSegment;
    LineSegment m_facialSlopeSegment;
    LineSegment m_lingualSlopeSegment;
    Circle m_facialCuspCircle;
    Circle m_lingualCuspCircle;
    Circle m_thirdCircle;
    CircularArc m_facialCuspArc;
    CircularArc m_lingualCuspArc;
    CircularArc m_thirdArc;
    double m_totalLength = 0.0;
    std::vector<double> m_breakpoints;
};

} // namespace KTV
