/*
 * Declares a design constraint that measures how much an abutment is reduced in several directions
 * and scores each measure against a band around an ideal. The checks are split by anterior,
 * posterior, facial-lingual and lateral direction, and each takes the caller's Transformer by
 * const reference, so none of them owns the frame. Limits, tolerances and results are members, so
 * the methods share them through the object and one instance carries state from call to call.
 */
#pragma once
// Penalises abutment reductions under the crown outside the inspection bands.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Point3.h"

#include <string>
#include <vector>

namespace KTV
{

// Forward declarations are enough here because the header uses both types only through pointers. A
// source file that reads their members must include the full definitions.
class InspectionCriteria;
class OptWeightConfig;

class AbutmentToCrownReductionValidator : public ToothPartDesign
{
public:
    AbutmentToCrownReductionValidator(int mode, const OptWeightConfig* weights);
    ~AbutmentToCrownReductionValidator() override;

    void solve() override;
    void configure();
    // Eight adjacent doubles convert silently, so swapped arguments still compile. Keep the order:
    // measured value, three band points from low to high, then the slope pair and the factor pair,
    // each low side first.
    void addBandPenalty(double x, double low, double ideal, double high, double lowSlope, double highSlope,
                        double lowFactor, double highFactor);
    void checkAnteriorReduction(const Transformer& frame);
    void checkPosteriorReduction(const Transformer& frame);
    void checkFacialLingualReduction(const Transformer& frame);
    void checkLateralReduction(const Transformer& frame);
    Point3 facialCorePoint();
    Point3 lingualCorePoint();
    // Returns two points through its reference parameters, so the caller must supply two separate
    // objects; passing the same one twice would leave room for only one result.
    void lateralCorePoints(Point3& left, Point3& right);

protected:
    // A raw pointer that starts null and does not free its target by itself. A memberwise copy
    // would point at the same object.
    InspectionCriteria* criteria = nullptr;
    double anteriorCrownIncisalReductionPercentage = 0.26;
    double anteriorFacialBevelReduction = 1.5;
    double anteriorFacialBevelStart = 0.33;
    double anteriorCuspLocation = 1.0;
    double anteriorCuspHeight = 3.0;
    // Low and High are not a sorted minimum and maximum. Here Low is 4.0 and High 1.2, while the
    // anterior lingual pair runs 2.5 to 3.2, so code that assumes Low <= High, such as a clamp,
    // would fail on some pairs.
    double anteriorCuspReductionLow = 4.0;
    double anteriorCuspReductionHigh = 1.2;
    double incisalReductionLow = 1.5;
    double incisalReductionHigh = 1.0;
    double anteriorFacialReductionLow = 3.2;
    double anteriorFacialReductionHigh = 1.25;
    double anteriorLingualReductionLow = 2.5;
    double anteriorLingualReductionHigh = 3.2;
    double anteriorLingualReductionHighSlope = 1.0;
    double anteriorLateralReductionLow = 6.0;
    double anteriorLateralReductionHigh = 4.0;
    double anteriorCingulumHeightBuffer = 0.4;
    double facialCoreBlendHeight = 2.0;
    double posteriorCuspLocation = 2.0;
    double posteriorFacialBevelReduction = 1.7;
    double posteriorLingualBevelReduction = 1.7;
    double posteriorLateralReductionLow = 6.0;
    double posteriorLateralReductionHigh = 4.0;
    double posteriorOcclusalCuspReductionLow = 2.0;
    double posteriorOcclusalCuspReductionHigh = 1.0;
    double posteriorOcclusalFossaReductionLow = 2.5;
    double posteriorOcclusalFossaReductionHigh = 1.25;
    double posteriorOcclusalCuspDistanceLow = 1.5;
    double posteriorOcclusalCuspDistanceHigh = 0.5;
    double posteriorOcclusalFossaDistanceLow = 3.0;
    double posteriorOcclusalFossaDistanceHigh = 1.0;
    double posteriorFacialReductionLow = 1.5;
    double posteriorFacialReductionHigh = 1.8;
    double posteriorLingualReductionLow = 1.5;
    double posteriorLingualReductionHigh = 1.8;
    // The ideals and tolerances from here on start at zero, which describes a band of no width at
    // zero until real values are assigned.
    double incisalClearanceIdeal = 0.0;
    double incisalClearanceLowTolerance = 0.0;
    double incisalClearanceHighTolerance = 0.0;
    double facialReductionIdeal = 0.0;
    double facialReductionLowTolerance = 0.0;
    double facialReductionHighTolerance = 0.0;
    double lingualReductionIdeal = 0.0;
    double lingualReductionLowTolerance = 0.0;
    double lingualReductionHighTolerance = 0.0;
    double posteriorFacialReductionIdeal = 0.0;
    double posteriorFacialReductionLowTolerance = 0.0;
    double posteriorFacialReductionHighTolerance = 0.0;
    double posteriorLingualReductionIdeal = 0.0;
    double posteriorLingualReductionLowTolerance = 0.0;
    double posteriorLingualReductionHighTolerance = 0.0;
    double lateralReductionIdeal = 0.0;
    double lateralReductionLowTolerance = 0.0;
    double lateralReductionHighTolerance = 0.0;
    double occlusalClearanceIdeal = 0.0;
    double occlusalClearanceBelowIdeal = 0.0;
    double occlusalClearanceAboveIdeal = 0.0;
    double anteriorLingualLowSlope = 0.0;
    // Starts empty, so it must be sized before indexing. Elements of a bool vector are proxies, so
    // a bool& cannot bind to one.
    std::vector<bool> optionFlags;
    bool configured = false;
    // The smallest reduction and the named reductions (distance minus ideal) of the current solve,
    // kept here and handed to the abutment once at its end.
    double minimumReduction = 100.0;
    // Values and names are linked only by position, so an entry must be added to or cleared from
    // both vectors together.
    std::vector<double> reductionValues;
    std::vector<std::string> reductionNames;
};

} // namespace KTV
