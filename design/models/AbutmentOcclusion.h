#pragma once
// The occlusal reference points of an abutment: the facial and lingual bevel points, the cusp pairs
// and the fossa points, placed on the contours of the abutment core. The abutment handles sit on
// them. Recomputed on demand under the model lock.

#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "design/models/ModelBase.h"
#include "geometry/vocabulary/Point3.h"

#include <memory>
#include <vector>

namespace KTV
{

class AbutmentCore;
class Logger;

class AbutmentOcclusion : public ModelBase
{
public:
    // kind 1 for molars and bicuspids, 0 otherwise.
    explicit AbutmentOcclusion(int kind);
    ~AbutmentOcclusion() override;

    int update() override;
    bool needsUpdate() override;

    // Stores the direction and sets dirty when a component differs by more than 1e-6.
    void setPoiDirection(const double (&direction)[3]);
    // Points 3 to 8 straight from the parameters.
    void placeReferencePoints();

    // Each updates, then returns a copy of its reference point.
    Point3 getOcclusionPoint1();
    Point3 getOcclusionPoint2();
    Point3 getOcclusionPoint3();
    Point3 getOcclusionPoint4();
    Point3 getOcclusionPoint5();
    Point3 getOcclusionPoint6();
    Point3 getOcclusionPoint7();
    Point3 getOcclusionPoint8();

    // The two points where the level contour at height crosses depth; deficit on failure.
    bool findCuspPair(const std::vector<Point3>& lower, const std::vector<Point3>& upper, double height,
                      double depth, std::vector<Point3>& contour, double& deficit, Point3& first,
                      Point3& second);

protected:
    void recompute() override;
    void clearChanges() override;

private:
    // update() for callers that hold the mutex; nothing without a core and its margin.
    void refreshUnlocked();
    Point3 updatedCopy(const Point3& point);
    void placePoints();
    // The facial (or lingual) bevel point on the blend profile between the shoulder and the top.
    bool placeBevelPoint(const std::vector<Point3>& shoulder, const std::vector<Point3>& top,
                         bool lingualSide, Point3& point);
    // Cusp points at x = -1 and 1 on the requested heights and depths.
    void placeCuspsFromParameters(bool facial, bool lingual);
    void placeFossaFromParameters();
    void computeHeightRange();

    std::shared_ptr<Logger> m_logger;

public:
    AbutmentParameters abutmentParameters;
    MarginParameters marginParameters;
    AbutmentCore* core = nullptr; // not owned
    Point3 facialReference{0.0, 0.0, 0.0};
    Point3 referencePoint1{0.0, -5.0, -2.0};  // facial bevel
    Point3 referencePoint2{0.0, -5.0, 2.0};   // lingual bevel
    Point3 referencePoint3{-2.0, -7.0, -2.0}; // facial cusps
    Point3 referencePoint4{2.0, -7.0, -2.0};
    Point3 referencePoint5{-2.0, -7.0, 2.0}; // lingual cusps
    Point3 referencePoint6{2.0, -7.0, 2.0};
    Point3 referencePoint7{-2.0, -6.0, 0.0}; // fossa
    Point3 referencePoint8{2.0, -6.0, 0.0};
    std::vector<Point3> facialCuspContour;
    std::vector<Point3> lingualCuspContour;
    std::vector<Point3> fossaContour;
    double occlusalHeightRange = 0.0;
    double poiDirection[3] = {0.0, 0.0, 0.0};
    bool dirty = true;
    bool occlusionValid = true;
};

} // namespace KTV
