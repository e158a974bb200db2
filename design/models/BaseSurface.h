#pragma once
// The base surface of an abutment: the closed surface from the implant interface over the lead-in
// and the emergence profiles up to the margin, in the abutment model frame (the implant frame turned
// by the hex rotation; the abutment rises along -y, facial -z, left -x). Recomputed on demand under
// the model lock from the margin model, its own parameter copy and the configuration its owner
// assigns directly; failed emergence checks make it invalid with a violation and an action.

#include "data/records/AbutmentParameters.h"
#include "data/records/LeadIn.h"
#include "data/records/MarginParameters.h"
#include "data/records/Preference.h"
#include "design/models/ModelBase.h"
#include "design/models/ProfilePiece.h"
#include "geometry/curves/ContourSet.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vocabulary/Vector3.h"

#include <vtkSmartPointer.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class vtkPolyData;

namespace KTV
{

class CubicSpline;
class EmergenceProfile;
class KeepOutProfile;
class Logger;
class Margin;
class TriangleMesh;

class BaseSurface : public ModelBase
{
public:
    BaseSurface();
    ~BaseSurface() override;

    int update() override;
    bool needsUpdate() override;
    // The rotation about y by the watched record's hex rotation, without translation.
    XForm getTransform() override;
    // Updates, then the surface mesh.
    virtual vtkSmartPointer<vtkPolyData> getOutput();

    // Assigns into abutmentParameters; its modified mark makes the next update recompute.
    void setAbutmentParameters(AbutmentParameters parameters);
    Vector3 updateAndGetMaxEmergenceDirection();
    // Brought up to date under the model lock: largestConcaveCurvature and largestConvexCurvature.
    void updateAndGetCurvatureExtremes(double& concave, double& convex);
    // Under the model lock: stores the preference, the fillet flag (collectFilletPenalty) and the
    // force-recompute flag, brings the model up to date and runs read on it. Rules of one pass that
    // share the base surface set its inputs and read its penalty lists through here.
    void updateAndRead(const Preference& preference, bool filletPenalties, bool forceRecompute,
                       const std::function<void(const BaseSurface&)>& read);
    // The same, keeping the fillet flag as it is (for the rules that collect no fillet penalty).
    void updateAndRead(const Preference& preference, bool forceRecompute,
                       const std::function<void(const BaseSurface&)>& read);
    // Brings the model up to date and copies the profile end tangents under the model lock.
    std::vector<Vector3> getProfileEndTangents();

    // Construction of the recompute.
    int computeGeometry();
    // The 15 emergence shape values (normalises the record's emergence values in place).
    std::array<double, 15> getEmergenceShapeParameters();
    // Facial, left, lingual, right, facial.
    std::vector<double> collectEmergenceHeights();
    // Raises angles below what the lead-in and the margin demand; -1 on mismatched sizes.
    int adjustEmergenceAngles(const std::vector<Point3>& points, const std::vector<double>& heights,
                              std::vector<double>& angles);
    void turnTransitionCopy(double angle);
    void computeQuarterCornerPoints();

    // The emergence profile sweep: 0, or 23 after a keep-out violation.
    int computeEmergenceProfiles(double outerRadius, double totalHeight, const NurbsCurve& marginCurve,
                                 const CubicSpline& angleSpline5, const CubicSpline& heightSpline5,
                                 KeepOutProfile& keepOut, const XForm& marginToModel,
                                 const std::array<double, 15>& shape, double startAngle);
    void clearProfileData();
    double computeMinMarginClearance(const NurbsCurve& marginCurve, const CubicSpline& heightSpline5);
    Vector3 getMarginDirection(const Point3& marginPoint, const XForm& marginToModel);

    // Transition curves; inModelFrame false gives profile coordinates (r cos t, r sin t, h).
    std::vector<Point3> computeConstraintTransCurve(double r1, double h1, double r2, double h2,
                                                    double startAngle, double orient, double axial,
                                                    double curveRadius, int count, bool inModelFrame,
                                                    bool closed);
    int computeProfileTransCurve(double r1, double h1, double r2, double transHeight, double startAngle,
                                 double orient, double axial, double curveRadius, int n);

    // Emergence start curve and the per-profile fillet radii.
    void computeStartCurve(double totalHeight, double startRadius, double startHeight, double transHeight,
                           double startAngle, double orient, double axial, double filletRadius, int n);
    std::vector<Point3> computeTiltedCircle(double radius, double height, double startAngle, double orient,
                                            double axial, int count, bool inModelFrame, bool closed);
    std::vector<Point3> computeShapedStartCurve(double startRadius, double totalHeight, double transHeight,
                                                double startAngle, double axial, int count, bool inModelFrame,
                                                bool closed);
    int interpolateStartContour(double wF, double hF, double wLeft, double hLeft, double wL, double hL,
                                double wRight, double hRight, int count, bool closed,
                                std::vector<Point3>& out);
    std::vector<double> computeProfileFilletRadii(double startRadius, double filletRadius, int count,
                                                  bool closed);
    int interpolatePerSide(double wF, double vF, double wLeft, double vLeft, double wL, double vL,
                           double wRight, double vRight, int count, bool closed, std::vector<double>& out);

    // Point matrix, contours and mesh.
    int computeSurfacePointMatrixAP();
    int computeContours(int profileSamples, int loopSamples);
    void fillSurfaceMesh(TriangleMesh& mesh);
    void writeOutput(vtkPolyData* pd);
    // Updates, then appends the closed surface mesh; returns 1.
    int getSurfaceMesh(TriangleMesh& mesh, int unused1, int unused2);
    // Updates before and after the copy; returns valid.
    bool getSurfacePointMatrix(PointMatrix& out);

    // Queries of the last recompute (no update).
    int getQuarterTransitionPoints(std::vector<Point3>& out, bool fromModelFrame);
    int getQuarterTransitionDims(std::vector<double>& radii, std::vector<double>& heights,
                                 bool fromModelFrame);
    void getStartCurveHeights(std::vector<double>& out, bool fromModelFrame);
    // Radius and height of the emergence start curve's quarter points (facial, left, lingual,
    // right), as getQuarterTransitionDims reads the transition curve; -2 when it has too few points.
    int getQuarterStartDims(std::vector<double>& radii, std::vector<double>& heights, bool fromModelFrame);
    int getQuarterKeyPoints(std::vector<Point3>& out, int index);
    int getQuarterFilletRadii(std::vector<double>& out);
    int getQuarterProfiles(std::vector<std::vector<Point3>>& out);
    Vector3 getMaxEmergenceDirection();
    double getEmergenceAngleAt(double x);
    void getLeadInDimensions(double& radius, double& height);
    // Plain stores into the lead-in (first height and its presence, first radius, second radius at
    // least the first, second height) and leadInHeight2; nothing is rebuilt or marked.
    void setLeadInOverride(double radius, double height, double radius2, double height2);
    int getSulcusStartColumn();

protected:
    // Steps of update under the model lock: the recompute, then the change marks.
    void recompute() override;
    void clearChanges() override;

private:
    // The queries without their lock, for the recompute and for each other.
    int quarterTransitionDims(std::vector<double>& radii, std::vector<double>& heights, bool fromModelFrame);
    int quarterCurveDims(const std::vector<Point3>& curve, std::vector<double>& radii,
                         std::vector<double>& heights, bool fromModelFrame);
    int quarterKeyPoints(std::vector<Point3>& out, int index);
    // Inverse of the path-of-insertion placement of the watched record.
    XForm inversePoiPlacement() const;
    void appendLoop(const std::vector<Point3>& points);

    std::shared_ptr<Logger> m_logger;
    // The owner's resolution values of the last recompute; a change forces the next one.
    int m_lastConstraintProfileStep = 1;
    int m_lastProfileCount = 40;
    int m_lastProfileSampleCount = 12;

public:
    AbutmentParameters abutmentParameters;
    MarginParameters marginParameters;
    Margin* margin = nullptr; // not owned
    std::vector<double> angleSplineValues;
    std::vector<double> angleSplineParams;
    std::unique_ptr<CubicSpline> angleSpline;
    bool keepOutEnabled = false;
    bool withTransition = false;
    bool rotateTransitionCopy = true;
    double leadInHeight2 = 0.0;
    double keepOutHeight = 1.0;
    double keepOutRadius = 2.0;
    double keepOutHeight2 = 2.0;
    double keepOutRadius2 = 1.5;
    double coneLimitMax = 75.0;
    double coneLimitOffset = 75.0;
    double minEmergenceHeight = 0.05;
    double minSharpnessAngle = 180.0;
    double capAngle = 20.0;
    double sharpness = 0.2;
    double validationTolerance = 0.08;
    double interfaceRadius = 2.0;
    double firstTransitionRadius = 2.0;
    LeadIn leadIn;
    Preference preference;
    std::vector<CoordinateFrame> profileFrames;
    std::vector<Point3> profileEndPoints;
    std::vector<Vector3> profileEndTangents;
    double minFilletRadius = 0.52;
    double minReflexFilletRadius = 0.2;
    double startHeightRatio = 0.0;
    bool collectFilletPenalty = false;
    PointVector arcEndPoints;
    PointVector cornerEndPoints;
    PointVector cornerPoints;
    std::vector<Point3> emergenceStartCurve;
    std::vector<Point3> constraintTransCurve;
    std::vector<double> profileFilletRadii;
    std::vector<Point3> _glbTransCurve;
    std::vector<Point3> _glbTransCurveTurned;
    std::vector<double> filletShortfalls;
    std::vector<double> marginLimitExcesses;
    std::vector<double> coneMeasures;
    std::vector<double> angleMeasures;
    std::vector<double> keepOutMeasures;
    std::vector<double> filletMeasures;
    std::vector<double> cornerDepths;
    std::vector<double> reflexCornerDepths;
    double maxCornerDepth = 0.0;
    double maxReflexCornerDepth = 0.0;
    // Curvature extremes (1/mm) over the profiles of the last build, each profile's own curve
    // between the lead-in and the margin (EmergenceProfile::getCurvatureExtremes): the largest
    // concave bend as a magnitude and the largest convex bend; 0 when no profile bends that way.
    double largestConcaveCurvature = 0.0;
    double largestConvexCurvature = 0.0;
    int constraintProfileStep = 1;
    int meshProfileCount = 20;
    int profileSampleCount = 12;
    int profileCount = 40;
    bool forceUpdate = false;
    bool forceUpdate2 = false;
    bool skipPointMatrix = false;
    bool useFirstTransitionDiameter = false;
    bool profileFlag = true;
    bool useEmergenceHeights = false;
    PointMatrix surfacePoints;
    ContourSet contours;
    std::vector<std::vector<ProfilePiece>> profilePieces;
    std::vector<NurbsCurve> profileCurves;
    std::vector<NurbsCurve> _baseVcurves;
    std::vector<Point3> quarterCornerPoints;
    std::vector<std::vector<Point3>> profileKeyPoints;
    bool outputEnabled = false;
    vtkSmartPointer<vtkPolyData> output;
    double angleTolerance = 0.0; // radians
};

// Emergence angles of the four sides (facial, left, lingual, right, facial) turned by m, degrees.
std::vector<double> computeEmergenceAngles(const AbutmentParameters& parameters, const XForm& m);
// count points of the circle about the y axis (model frame); first and last coincide.
std::vector<Point3> makeCircle(double radius, double height, double startAngle, int count);
// Degrees between (1, 0, 0) and the profile's tangent at the start of its margin-side arc.
double getProfileSharpness(const EmergenceProfile& profile);

} // namespace KTV
