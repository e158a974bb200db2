#pragma once
// The core of an abutment: from the margin model, the abutment parameters and the path of insertion
// it derives the bevelled core margin, the shoulder, the tapered top and the rounding contour, closes
// them into curves with polar-angle maps and builds the blend profiles around the core, in the
// abutment model frame. Recomputed on demand under the model lock.

#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "design/models/ModelBase.h"
#include "geometry/vocabulary/Point3.h"

#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class CubicSpline;
class Logger;
class Margin;
class NurbsCurve;
class PointMatrix;

class AbutmentCore : public ModelBase
{
public:
    // kind 1 for molars and bicuspids, 0 otherwise.
    explicit AbutmentCore(int kind);
    ~AbutmentCore() override;

    int update() override;
    bool needsUpdate() override;
    // needsUpdate for a reason other than a change of resolution.
    bool needsUpdateBesidesResolution();

    // Sets resolutionChanged when n differs; returns n.
    int setResolution(int n);
    // Stores the direction and sets dirty when a component differs by more than 1e-6.
    void setPoiDirection(double x, double y, double z);

    // Blend queries; each updates first.
    bool computeBlendAtAngle(double angle, int count, std::vector<Point3>& profile, Point3& transitionPoint);
    bool computeBlendAtParameter(double t, int count, std::vector<Point3>& profile, Point3& transitionPoint);
    bool computeBlendAtMarginIndex(int index, std::vector<Point3>& profile);
    // Every blend succeeded.
    bool isComplete();
    double getMaxTransitionHeight();
    // One row per blend profile; returns 1.
    int getBlendPointMatrix(PointMatrix& m);
    // Brings the core up to date and copies its shoulder points, rounding and top contours under
    // the lock (for the models placed on the core).
    void getContours(std::vector<Point3>& shoulder, std::vector<Point3>& rounding, std::vector<Point3>& top);
    // Brings the core up to date and copies its blend rings under the lock: the blend start points,
    // the shoulder-curve points and the transition points, one per blend.
    void getBlendRings(std::vector<Point3>& start, std::vector<Point3>& shoulder,
                       std::vector<Point3>& transition);
    // True when the margin undercuts the drafted POI direction.
    bool checkMarginUndercut(int samples, bool collectAll, std::vector<double>& values);

    // Closed curves and angle maps of the contours.
    void buildCurves(int resolution);
    // Polar angle to curve parameter of curve, from k samples.
    std::unique_ptr<CubicSpline> buildAngleMap(const NurbsCurve& curve, int k);
    void buildBlends();
    bool computeBlend(double t, int count, std::vector<Point3>& profile, Point3& transitionPoint,
                      Point3& shoulderCurvePoint);

    bool allowZeroShoulder = false;

protected:
    void recompute() override;
    void clearChanges() override;

private:
    // update() for callers that hold the mutex; nothing while there is no margin.
    void refreshUnlocked();
    void computeCoreMarginPoints();
    void computeShoulderPoints();
    // Tapers the shoulder to the top; false with deficit set when it misses.
    bool computeTopContour(double h, double& deficit);
    // Crossing of the shoulder curve with the margin curve's normal plane at t, from shoulder
    // parameter u - 0.2 in count steps; (0, 0, 0) when none.
    Point3 shoulderCrossing(double t, double u, int count) const;
    void blendFailed(const Point3& p);
    void fail(const Point3& point, const std::string& text, const std::string& action, double penalty);
    bool hasBevel() const;
    bool useUnscaledTop() const;
    static void extents(const std::vector<Point3>& points, double& minX, double& maxX, double& minZ,
                        double& maxZ);

    std::shared_ptr<Logger> m_logger;

public:
    AbutmentParameters abutmentParameters;
    MarginParameters marginParameters;
    Margin* margin = nullptr; // not owned
    double poiDirection[3] = {0.0, 0.0, 0.0};
    bool dirty = true;
    double interfaceRadii[3] = {2.0, 2.0, 0.0};
    double interfaceHeights[2] = {1.0, 1.0};
    int auxSampleCount = 16;
    int profileSampleCount = 20;
    bool chamferMargin = false;
    double blendRadius = 1.0;
    double minShoulderInclineAngle = 0.0; // degrees
    int resolution = 40;
    bool resolutionChanged = false;
    std::vector<Point3> coreMarginPoints;
    std::vector<Point3> marginPoints;
    std::vector<Point3> blendStartPoints;
    std::vector<Point3> shoulderCurvePoints;
    std::vector<Point3> bevelPoints;
    std::vector<Point3> transitionPoints;
    std::vector<Point3> shoulderPoints;
    std::vector<Point3> roundingContour;
    std::vector<Point3> topContour;
    std::vector<Point3> unscaledTopContour;
    Point3 topCenter{0.0, 0.0, 0.0};
    Point3 roundingMinXPoint{0.0, 0.0, 0.0};
    Point3 roundingMaxXPoint{0.0, 0.0, 0.0};
    std::vector<std::vector<Point3>> blendProfiles;
    bool geometryReady = false;
    double maxTransitionPoiHeight = 0.0;
    double topMinX = 0.0;
    double topMaxX = 0.0;
    std::unique_ptr<NurbsCurve> bevelCurve;
    std::unique_ptr<NurbsCurve> coreMarginCurve;
    std::unique_ptr<NurbsCurve> shoulderCurve;
    std::unique_ptr<NurbsCurve> roundingCurve;
    std::unique_ptr<NurbsCurve> topCurve;
    std::unique_ptr<NurbsCurve> unscaledTopCurve;
    std::vector<std::unique_ptr<NurbsCurve>> profileCurves;
    std::unique_ptr<CubicSpline> coreMarginAngleMap;
    std::unique_ptr<CubicSpline> shoulderAngleMap;
    std::unique_ptr<CubicSpline> roundingAngleMap;
    std::unique_ptr<CubicSpline> topAngleMap;
    std::unique_ptr<CubicSpline> unscaledTopAngleMap;
    std::vector<double> blendParameters;
    double gingivalBevelAngle = 0.2617993877991494; // radians
    double gingivalBevelWidth = 0.5;
    double chamferAngle = 0.7853981633974483; // radians
    double chamferHeight = 0.07;
    double chamferRoundHeightPercent = 0.33;
    int chamferRoundSegments = 6;
    bool chamferBevel = false;
    double previousAngle = -31.41592653589793;
    std::vector<Point3> quarterBevelPoints;
    std::vector<Point3> quarterStartPoints;
    std::vector<Point3> quarterSecondPoints;
    bool smoothTopDisabled = false;
};

} // namespace KTV
