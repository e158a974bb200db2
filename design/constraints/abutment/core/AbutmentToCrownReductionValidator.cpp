/*
 * Measures the room between the abutment core and the crown around it and turns each distance into
 * a penalty that is lowest at an ideal value. The solve step first settles ideals, tolerances and
 * slopes from the weights, the inspection criteria and the design notes, then builds the mapping
 * from abutment to crown coordinates. Anterior teeth get one check, posterior teeth two others,
 * and a lateral check joins in when certain set-up switches are on. The checks share the smallest
 * distance and two parallel lists of values and names, which are handed to the abutment at the end
 * of the pass.
 */
#include "design/constraints/abutment/core/AbutmentToCrownReductionValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/AutomationCPP.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/WorkerDeferral.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/setup/SetupOptions.h"
#include "geometry/octree/Octree.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

namespace
{

const char* const kRule = "AbutmentToCrownReductionValidator";

// The models the core points are read from, brought up to date; null core when the part has none.
AbutmentCore* updatedCore(AbutmentComp* abutment)
{
    if (!abutment)
        return nullptr;
    AbutmentCore* core = abutment->getCore();
    // The core is updated first, but the occlusion and the profile are updated even when there is
    // no core. The posterior check relies on this: it calls the function for the updates and
    // ignores the result.
    if (core)
        core->update();
    if (AbutmentOcclusion* occlusion = abutment->getOcclusion())
        occlusion->update();
    if (OcclusalProfile* profile = abutment->getOcclusalProfile())
        profile->update();
    return core;
}

// The midpoint of the blend's transition point and its last profile point at the polar angle.
Point3 corePointAtAngle(AbutmentComp* abutment, double angle)
{
    AbutmentCore* core = updatedCore(abutment);
    std::vector<Point3> profile;
    Point3 point(0.0, 0.0, 0.0);
    // Without a core, a blend or a profile the result is the origin. Callers cannot tell it from a
    // measured point and go on with it.
    if (!core || !core->computeBlendAtAngle(angle, 40, profile, point) || profile.empty())
        return Point3(0.0, 0.0, 0.0);
    const Point3& last = profile.back();
    return Point3((point.x + last.x) / 2.0, (point.y + last.y) / 2.0, (point.z + last.z) / 2.0);
}

// The largest finite single-precision value, given as the last argument of each ray cast so that
// the distance to the crown is not cut short.
constexpr double kNoLimit = 3.4028234663852886e38;

Point3 midpoint(const Point3& a, const Point3& b)
{
    return Point3((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
}

// The profile normal of a profile point's second direction v: v turned a quarter about x.
Vector3 profileNormal(const Vector3& v)
{
    // The x part is dropped and (y, z) becomes (-z, y). For example (0, 0, 1) gives (0, -1, 0),
    // straight towards the occlusal side, and (0, -1, 0) gives (0, 0, -1), straight towards the
    // facial side.
    return Vector3(0.0, -v.z, v.y).getNormalized();
}

// The profile normal, replaced by the reference direction when that points more occlusally.
Vector3 limitedNormal(const Vector3& v, const Vector3& reference)
{
    const Vector3 n = profileNormal(v);
    // Negative y is occlusal, so the direction with the larger y wins. Against a reference with y
    // = -0.309, a normal with y = -0.6 is replaced and one with y = -0.1 is kept, which stops the
    // ray from rising more steeply than the reference.
    return reference.y > n.y ? reference : n;
}

// Distance from origin along direction to the crown surface; false without a hit.
bool castForward(const Octree* crown, const Point3& origin, const Vector3& direction, double& distance)
{
    // A missing crown surface counts as a miss, so callers go through their fallbacks and end at
    // their value for no hit.
    if (!crown)
        return false;
    Point3 hit(0.0, 0.0, 0.0);
    int triangle = -1;
    bool behind = false;
    return crown->intersectRay(origin, direction, hit, distance, triangle, false, behind, false, kNoLimit);
}

// Distance from p to the nearest crown surface point, written to closest; 100.0 (as without a
// crown surface) when the surface has no point to give, so an unbuilt crown never weighs the
// octree's empty bound as a reduction.
double closestCrownDistance(const Octree* crown, const Point3& p, Point3& closest, bool& found)
{
    found = false;
    if (!crown)
        return 100.0;
    int index = -1;
    const double distance = crown->getClosestPoint(p, closest, index);
    // The comparison is written as a negation so that a distance that is not a number is also
    // turned into 100.0.
    if (index < 0 || !(distance < Octree::emptyBound))
        return 100.0;
    found = true;
    return distance;
}

// One measured sample: point and direction in the crown frame and its band.
struct ReductionSample
{
    Point3 point;
    Vector3 direction;
    // The bounds are absolute distances here, not tolerances: ideal 1.2 with tolerances 0.3 and
    // 0.5 is stored as 0.9, 1.2 and 1.7. The slopes are the penalty per unit of distance on either
    // side of the ideal.
    double low, ideal, high, lowSlope, highSlope;
    // Points to a string literal, so the sample owns nothing and can be copied freely.
    const char* name;
};

} // namespace

AbutmentToCrownReductionValidator::AbutmentToCrownReductionValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign(kRule, mode, weights), criteria(InspectionCriteria::instance())
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.abutmenttocrownreductionvalidator");
    if (!weights)
        return;
    // Each item is looked up under the rule's name, with the second argument as the value to use
    // when the item is not set.
    const auto read = [weights](const char* item, double fallback)
    { return weights->getParam(kRule, item, fallback); };
    anteriorCrownIncisalReductionPercentage = read("AnteriorCrownIncisalReductionPercentage", 0.26);
    // Two values come from one item each, with their own defaults.
    anteriorFacialBevelReduction = read("AnteriorFacialBevelReduction", 1.5);
    // A fraction of the crown height, where the value above is a distance. With 0.33, a crown that
    // rises 9 above the margin has its bevel start about 2.97 above it.
    anteriorFacialBevelStart = read("AnteriorFacialBevelReduction", 0.33);
    anteriorCuspLocation = read("AnteriorCuspLocation", 1.0);
    anteriorCuspHeight = read("AnteriorCuspHeight", 3.0);
    anteriorCuspReductionLow = read("AnteriorCuspReductionLow", 4.0);
    anteriorCuspReductionHigh = read("AnteriorCuspReductionHigh", 1.2);
    incisalReductionLow = read("IncisalReductionLow", 1.5);
    incisalReductionHigh = read("IncisalReductionHigh", 1.0);
    anteriorFacialReductionLow = read("AnteriorFacialReductionLow", 3.2);
    anteriorFacialReductionHigh = read("AnteriorFacialReductionHigh", 1.25);
    anteriorLingualReductionLow = read("AnteriorLingualReductionLow", 2.5);
    anteriorLingualReductionHigh = read("AnteriorLingualReductionHigh", 3.2);
    // Used as a slope above the lingual ideal, and scaled down again for the cingulum and bevel
    // samples.
    anteriorLingualReductionHighSlope = read("AnteriorLingualReductionHigh", 1.0);
    anteriorLateralReductionLow = read("AnteriorLateralReductionLow", 6.0);
    anteriorLateralReductionHigh = read("AnteriorLateralReductionHigh", 4.0);
    anteriorCingulumHeightBuffer = read("AnteriorCingulumHeightBuffer", 0.4);
    facialCoreBlendHeight = read("FacialCoreBlendHeight", 2.0);
    posteriorCuspLocation = read("PosteriorCuspLocation", 2.0);
    posteriorFacialBevelReduction = read("PosteriorFacialBevelReduction", 1.7);
    posteriorLingualBevelReduction = read("PosteriorLingualBevelReduction", 1.7);
    posteriorLateralReductionLow = read("PosteriorLateralReductionLow", 6.0);
    posteriorLateralReductionHigh = read("PosteriorLateralReductionHigh", 4.0);
    posteriorOcclusalCuspReductionLow = read("PosteriorOcclusalCuspReductionLow", 2.0);
    posteriorOcclusalCuspReductionHigh = read("PosteriorOcclusalCuspReductionHigh", 1.0);
    posteriorOcclusalFossaReductionLow = read("PosteriorOcclusalFossaReductionLow", 2.5);
    posteriorOcclusalFossaReductionHigh = read("PosteriorOcclusalFossaReductionHigh", 1.25);
    posteriorOcclusalCuspDistanceLow = read("PosteriorOcclusalCuspDistanceLow", 1.5);
    posteriorOcclusalCuspDistanceHigh = read("PosteriorOcclusalCuspDistanceHigh", 0.5);
    posteriorOcclusalFossaDistanceLow = read("PosteriorOcclusalFossaDistanceLow", 3.0);
    posteriorOcclusalFossaDistanceHigh = read("PosteriorOcclusalFossaDistanceHigh", 1.0);
    posteriorFacialReductionLow = read("PosteriorFacialReductionLow", 1.5);
    posteriorFacialReductionHigh = read("PosteriorFacialReductionHigh", 1.8);
    posteriorLingualReductionLow = read("PosteriorLingualReductionLow", 1.5);
    posteriorLingualReductionHigh = read("PosteriorLingualReductionHigh", 1.8);
}

AbutmentToCrownReductionValidator::~AbutmentToCrownReductionValidator() = default;

// Runs one pass. Penalties and measures are rebuilt from nothing each time, while the configured
// ideals and slopes are kept from the first pass.
void AbutmentToCrownReductionValidator::solve()
{
    resetPenalties();
    // Must run once per rule: the set-up doubles slopes and subtracts note values in place, so a
    // second run would apply them again, turning a doubled 2.0 from 4.0 into 8.0.
    if (!configured)
        configure();
    AbutmentComp* abutment = getAbutmentComp();
    if (!abutment)
        return;
    // The start value equals the distance used when no surface is found, so a pass that measures
    // nothing reports 100.
    minimumReduction = 100.0;
    reductionValues.clear();
    reductionNames.clear();
    optionFlags = abutment->getOptimizationOptions();
    CrownComp* crown = getCrownComp();
    const TransformParameters* t = abutment->getTransformParameters();
    // If one of these is absent, no check runs and no penalty is added, but the write at the end
    // still takes place with 100 and empty lists.
    if (abutment->getInspectionTool() && crown && crown->getModel() && t)
    {
        // Abutment model coordinates into crown model coordinates.
        Transformer poi;
        makePoiTransformRotated(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                                t->getHexRotation(), poi);
        poi.invert();
        Transformer crownTransform;
        crown->getModel()->getTransform().toTransformer(crownTransform);
        Transformer frame;
        frame.multiply(poi, crownTransform);
        // Before this step the product maps crown coordinates to abutment ones. The inversion
        // turns it round, and without it the core points would be carried the wrong way.
        frame.invert();
        if (abutment->isPosterior())
        {
            checkPosteriorReduction(frame);
            checkFacialLingualReduction(frame);
        }
        else
            checkAnteriorReduction(frame);
        // An option list shorter than the switch's index counts as switched off instead of being
        // read past its end.
        const auto flag = [this](std::size_t i) { return i < optionFlags.size() && optionFlags[i]; };
        // One of the four switches is enough to bring in the lateral check, for anterior and
        // posterior teeth alike.
        if (flag(SetupSwitch::keepMarginOnAngleChange) || flag(SetupSwitch::optimizeCrownAngleFL) ||
            flag(SetupSwitch::optimizeCrownAngleMD) || flag(SetupSwitch::absoluteShoulders))
            checkLateralReduction(frame);
        logger->debug(" - TOTAL PENALTY =" + toString(totalPenalty()));
    }
    // The abutment's values are written once, on the pass's calling thread.
    const double minimum = minimumReduction;
    const std::vector<double> values = reductionValues;
    const std::vector<std::string> names = reductionNames;
    runOnCallingThread(
        [abutment, minimum, values, names]
        {
            abutment->setMinCrownReduction(minimum);
            abutment->appendMeasures(values, names);
        });
}

// Derives the ideals, tolerances and slopes for this tooth. The order matters: criteria first,
// then the noted targets, then the shifts from the other notes, and the lower limit on the lingual
// bound after the last change to the lingual ideal.
void AbutmentToCrownReductionValidator::configure()
{
    AbutmentComp* abutment = getAbutmentComp();
    // Returning here leaves the rule unconfigured, so the next pass tries again.
    if (!abutment)
        return;
    const int tooth = abutment->getNumber();
    const double coreHeight = abutment->getCoreHeightAboveMargin();
    const bool anterior = abutment->isAnterior();
    const bool upperAnterior = anterior && abutment->isUpper();
    // Upper anterior teeth take the slope from the high-side item, 3.2 by default, and the others
    // from the low-side item, 2.5 by default.
    anteriorLingualLowSlope = upperAnterior ? anteriorLingualReductionHigh : anteriorLingualReductionLow;
    // Callers name the results as ideal, low, high, while the criteria table is asked for low,
    // high, ideal; the lambda does the reordering. Low and high are tolerances measured from the
    // ideal. Without a criteria table the arguments keep their values.
    const auto criterion = [this, tooth](int item, double x, double& ideal, double& low, double& high)
    {
        if (criteria)
            criteria->getCriterion(item, tooth, x, 0, low, high, ideal, "Default");
    };

    criterion(18, 0.0, facialReductionIdeal, facialReductionLowTolerance, facialReductionHighTolerance);
    criterion(19, 0.0, lingualReductionIdeal, lingualReductionLowTolerance, lingualReductionHighTolerance);
    double notedIdeal = 0.0, notedMinimum = 0.0, notedMaximum = 0.0;
    bool idealNoted = false, minimumNoted = false, maximumNoted = false;
    abutment->getIncisalClearanceTargets(notedIdeal, notedMinimum, notedMaximum, idealNoted, minimumNoted,
                                         maximumNoted);
    // Unlike the other items, this one is looked up at the height of the core above the margin, so
    // the incisal band depends on the core.
    criterion(17, coreHeight, incisalClearanceIdeal, incisalClearanceLowTolerance,
              incisalClearanceHighTolerance);

    // Remembers that a noted target has set the lingual ideal, so that the lateral note further
    // down does not shift it as well.
    bool incisalNoteApplied = false;
    if (upperAnterior && (idealNoted || minimumNoted || maximumNoted))
    {
        const double g = notedIdeal;
        // The incisal ideal is scaled by the same ratio as the lingual one: a noted 1.2 against a
        // lingual 1.0 turns an incisal 2.0 into 2.4. This has to come before the lingual ideal is
        // overwritten, and a zero ideal is skipped to avoid dividing by it.
        if (lingualReductionIdeal != 0.0)
            incisalClearanceIdeal *= g / lingualReductionIdeal;
        lingualReductionIdeal = g;
        if (idealNoted || minimumNoted)
        {
            // A noted bound is held twice as strictly. With a noted ideal of 1.2 and minimum of
            // 0.9 the low tolerance becomes 0.3 and the slope 3.2 becomes 6.4.
            anteriorLingualLowSlope *= 2.0;
            lingualReductionLowTolerance = g - notedMinimum;
        }
        if (idealNoted || maximumNoted)
        {
            anteriorLingualReductionHighSlope *= 2.0;
            lingualReductionHighTolerance = notedMaximum - g;
        }
        incisalNoteApplied = true;
    }
    // Both low bounds move 0.05 closer to the ideal: an ideal of 1.0 with tolerance 0.3 now has
    // its bound at 0.75 instead of 0.7.
    facialReductionLowTolerance -= 0.05;
    lingualReductionLowTolerance -= 0.05;

    // The same two items are read again into separate posterior fields, because the anterior ones
    // may already carry a noted target and the 0.05 shift.
    criterion(18, 0.0, posteriorFacialReductionIdeal, posteriorFacialReductionLowTolerance,
              posteriorFacialReductionHighTolerance);
    criterion(19, 0.0, posteriorLingualReductionIdeal, posteriorLingualReductionLowTolerance,
              posteriorLingualReductionHighTolerance);
    // Each array holds ideal, low tolerance and high tolerance, in this order.
    double mesial[3] = {0.0, 0.0, 0.0};
    double distal[3] = {0.0, 0.0, 0.0};
    criterion(20, 0.0, mesial[0], mesial[1], mesial[2]);
    criterion(21, 0.0, distal[0], distal[1], distal[2]);
    // Left and right share one band, the mean of the mesial and distal criteria: ideals of 1.0 and
    // 1.4 give 1.2.
    lateralReductionIdeal = (mesial[0] + distal[0]) / 2.0;
    lateralReductionLowTolerance = (mesial[1] + distal[1]) / 2.0;
    lateralReductionHighTolerance = (mesial[2] + distal[2]) / 2.0;

    // An id of zero or more marks a note that is present. The three changes touch values that the
    // anterior check alone reads.
    if (abutment->getAutomationValue("Favor facial room for porcelain on anteriors").getId() >= 0)
    {
        facialReductionIdeal += 0.2;
        lingualReductionIdeal -= 0.1;
        anteriorFacialReductionLow *= 1.7;
    }
    const AutomationCPP lateralNote = abutment->getAutomationValue("Reduce ideal lateral clearance");
    if (lateralNote.getId() >= 0)
    {
        // A value that is not a number changes nothing, and says so, instead of counting as 0.
        const std::string text = lateralNote.getValue();
        char* end = nullptr;
        const double e = std::strtod(text.c_str(), &end);
        // The whole text must be a number, apart from white space at the end: "0.3 " is accepted,
        // while "0.3mm" and an empty text are refused because of the rest or because no digit was
        // read.
        const bool number = end != text.c_str() &&
                            std::all_of(static_cast<const char*>(end), text.c_str() + text.size(),
                                        [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
        if (!number)
            logger->warn("Design note \"Reduce ideal lateral clearance\" is not a number: \"" + text +
                         "\"; the lateral clearance is kept");
        else
        {
            // A value of 0.2 lowers the lateral, posterior and facial ideals and both posterior
            // bevels by 0.2. The tolerances stay, so each band moves as a whole.
            lateralReductionIdeal -= e;
            posteriorFacialReductionIdeal -= e;
            posteriorLingualReductionIdeal -= e;
            posteriorFacialBevelReduction -= e;
            posteriorLingualBevelReduction -= e;
            facialReductionIdeal -= e;
            if (!incisalNoteApplied)
                lingualReductionIdeal -= e / 2.0;
        }
    }
    // Keeps the lingual low bound at 0.78 or above. An ideal of 1.0 with tolerance 0.4 would allow
    // 0.6, so the tolerance is cut to 0.22.
    if (lingualReductionIdeal - lingualReductionLowTolerance < 0.78)
        lingualReductionLowTolerance = lingualReductionIdeal - 0.78;

    double ideal = 0.0, minimum = 0.0, maximum = 0.0;
    // The three flags now speak of the occlusal targets, so the code that needs the incisal ones
    // has to stay above this call.
    abutment->getOcclusalClearanceTargets(ideal, minimum, maximum, idealNoted, minimumNoted, maximumNoted);
    occlusalClearanceIdeal = ideal;
    // Stored as distances from the ideal, which the posterior check turns back into bounds: ideal
    // 1.5 and minimum 1.0 are kept as 1.5 and 0.5.
    occlusalClearanceBelowIdeal = ideal - minimum;
    occlusalClearanceAboveIdeal = maximum - ideal;
    if (idealNoted || minimumNoted)
    {
        // As with the incisal note, a noted bound doubles the slope on its side, for cusps and
        // fossa alike.
        posteriorOcclusalCuspReductionLow *= 2.0;
        posteriorOcclusalFossaReductionLow *= 2.0;
    }
    if (idealNoted || maximumNoted)
    {
        posteriorOcclusalCuspReductionHigh *= 2.0;
        posteriorOcclusalFossaReductionHigh *= 2.0;
    }
    // Set last, after all the in-place changes, so that they are applied a single time.
    configured = true;
}

void AbutmentToCrownReductionValidator::addBandPenalty(double x, double low, double ideal, double high,
                                                       double lowSlope, double highSlope, double lowFactor,
                                                       double highFactor)
{
    double p = 0.0;
    if (x < low)
        p = (low - x) * (lowSlope * lowFactor) + (ideal - low) * lowSlope;
    else if (x < ideal)
        p = (ideal - x) * lowSlope;
    else if (x < high)
        p = (x - ideal) * highSlope;
    else
        p = (x - high) * (highSlope * highFactor) + (high - ideal) * highSlope;
    addPenalty(p, Point3(p, 0.0, 0.0), Point3(0.0, 0.0, 0.0));
}

// Adds the terms of an anterior tooth in a fixed order: cusp position and height, three incisal
// distances, the depth of the lingual boundary, ten ray samples and the cingulum height. Points
// are taken in abutment coordinates and mapped to the crown, except for the heights, where crown
// points are brought back.
void AbutmentToCrownReductionValidator::checkAnteriorReduction(const Transformer& frame)
{
    CrownComp* crown = getCrownComp();
    Crown* model = crown ? crown->getModel() : nullptr;
    AbutmentComp* abutment = getAbutmentComp();
    if (!model || !abutment)
        return;
    AbutmentCore* core = updatedCore(abutment);
    AbutmentOcclusion* occlusion = abutment->getOcclusion();
    OcclusalProfile* profile = abutment->getOcclusalProfile();
    const std::vector<Point3> blend = core ? core->blendStartPoints : std::vector<Point3>();
    if (blend.empty() || !occlusion || !profile)
    {
        // The full path below adds 18 terms: three for the cusp, three incisal, one for the
        // boundary, ten samples and one for the cingulum. Adding the same number here keeps the
        // layout of the penalties when the core cannot be measured; a new term below has to be
        // counted here too.
        for (int i = 0; i < 18; ++i)
            addPenalty(10.0);
        return;
    }
    Transformer inverse = frame;
    inverse.invert();
    const auto toCrown = [&frame](const Point3& p) { return transformPoint(frame.m, p); };
    const MarginParameters* margin = abutment->getMarginParameters();
    // Without margin parameters the heights are measured from y = 0.
    const double heightFacial = margin ? margin->getHeightFacial() : 0.0;
    const AbutmentParameters& parameters = abutment->getParams();
    const CrownParameters& crownParameters = crown->getAnatomicalCrownParameters();

    const double s18 = std::sin(M_PI / 10.0), c18 = std::cos(M_PI / 10.0);
    const Point3 b0 = blend.front();
    const Point3 p2 = occlusion->getOcclusionPoint2();
    const Point3 p3 = occlusion->getOcclusionPoint3();
    const Point3 p4 = occlusion->getOcclusionPoint4();
    const Point3 mid = midpoint(p3, p4);
    const Point3 tip = model->getFirstReferencePoint();
    const double ideal = incisalClearanceIdeal;
    const double low = ideal - incisalClearanceLowTolerance;
    const double high = ideal + incisalClearanceHighTolerance;

    const Point3 midCrown = toCrown(mid);
    // The straight-line distance from the crown's tip to the middle of the core's top edge, held
    // to the same band as the incisal clearance.
    addBandPenalty(Vector3(tip, midCrown).length(), low, ideal, high, anteriorCuspReductionLow,
                   anteriorCuspReductionHigh, 1.2, 1.2);
    // The offset keeps its sign, so it shows to which side the core's edge has moved.
    addPenalty(anteriorCuspLocation * (tip.z - midCrown.z));
    // Heights grow towards negative y, hence the sign. A tip at y = -10 in abutment coordinates
    // over a margin height of 1 gives a crown height of 9, a target of 9 - 0.26 * 9 = 6.66 and,
    // with 0.33, a bevel start of 2.97.
    const double crownHeight = -transformPoint(inverse.m, tip).y - heightFacial;
    const double target = crownHeight - anteriorCrownIncisalReductionPercentage * crownHeight;
    // Measured from the facial margin height like the target, so that the two can be subtracted.
    const double cusp = parameters.getCuspHeightFacial() - heightFacial;
    addPenalty(anteriorCuspHeight * (target - cusp));
    const double bevelStart = anteriorFacialBevelStart * crownHeight;

    const double a = crownParameters.getCuspAngle() * M_PI / 180.0;
    // The plane through the tip leans by the crown's cusp angle. At an angle of 0 its normal is
    // (0, 1, 0) and the distances below are purely vertical.
    const Plane4 incisal(Vector3(std::sin(a), std::cos(a), 0.0), tip);
    for (const Point3& q : {p4, p3, mid})
        addBandPenalty(incisal.distance(toCrown(q)), low, ideal, high, incisalReductionLow,
                       incisalReductionHigh, 1.2, 1.2);

    // Directions 18 degrees from the horizontal towards the occlusal side, one facial and one
    // lingual. They limit how steeply the sample rays may rise.
    const Vector3 facialReference(0.0, -s18, -c18), lingualReference(0.0, -s18, c18);
    const double fa = facialReductionIdeal, lg = lingualReductionIdeal, bf = anteriorFacialBevelReduction;
    const double ftl = facialReductionLowTolerance, fth = facialReductionHighTolerance;
    const double ltl = lingualReductionLowTolerance, lth = lingualReductionHighTolerance;
    const double k = anteriorLingualLowSlope, q2 = anteriorLingualReductionHighSlope;
    std::vector<ReductionSample> samples;
    // Fills in the point and the direction in crown coordinates; the empty ones in the lists below
    // merely hold their places. The direction must have been limited before, since the references
    // are in abutment coordinates.
    const auto mapped = [&frame](const Point3& p, const Vector3& d, ReductionSample sample)
    {
        sample.point = transformPoint(frame.m, p);
        sample.direction = transformVector(frame, d);
        return sample;
    };
    // Facial samples along the cusp segment: the ideal rises from the bevel's to the facial one with
    // the sample's height above the margin.
    Point3 last(0.0, 0.0, 0.0);
    const struct
    {
        // Position on the cusp segment; a negative value asks for the segment's end instead.
        double t;
        const char* name;
    } facial[] = {{-1.0, "cusp facial"},
                  {0.666, "0.66 cusp facial"},
                  {0.333, "0.33 cusp facial"},
                  {0.01, "0.01 cusp facial"}};
    for (const auto& f : facial)
    {
        Point3 p(0.0, 0.0, 0.0);
        Vector3 across, v;
        if (f.t < 0.0)
            profile->pointAtCuspSegmentEnd(p, across, v);
        else
            profile->pointOnCuspSegment(f.t, p, across, v);
        // After the loop this holds the sample at 0.01, which the blend-bevel point below is
        // compared with.
        last = p;
        const double span = target - bevelStart;
        // Runs from 0 at the bevel start to 1 at the target height. With 2.97 and 6.66, a sample
        // 4.815 above the margin gives 0.5. Equal heights would divide by zero and count as 1.
        double r = span != 0.0 ? ((-p.y - heightFacial) - bevelStart) / span : 1.0;
        r = std::max(-1.0, std::min(1.0, r));
        // With a facial ideal of 1.2 and a bevel ideal of 1.5, 0.5 gives 1.35. Below the bevel
        // start the line goes on, down to the clamp at -1, which gives 1.8.
        const double sampleIdeal = (fa - bf) * r + bf;
        // Scales the slopes from 0 at the lowest clamp to 1 at the target height, so low samples
        // count less.
        const double m = 0.5 * r + 0.5;
        samples.push_back(mapped(p, limitedNormal(v, facialReference),
                                 {Point3(), Vector3(), sampleIdeal - ftl, sampleIdeal, sampleIdeal + fth,
                                  m * anteriorFacialReductionLow, m * anteriorFacialReductionHigh, f.name}));
    }
    Point3 blendBevel = b0;
    blendBevel.y -= facialCoreBlendHeight;
    // Moving towards the occlusal side lowers y, so the point is used while it stays below the
    // last cusp sample. A blend start at y = -1 moved by 2 gives -3: it is kept when the last
    // sample is at -4 and replaced by that sample when it is at -2.5.
    if (!(blendBevel.y > last.y))
        blendBevel = last;
    samples.push_back(mapped(blendBevel, Vector3(0.0, 0.0, -1.0),
                             {Point3(), Vector3(), bf - ftl, bf, bf + fth, 1.7 * anteriorFacialReductionLow,
                              anteriorFacialReductionHigh, "facial blend-bevel mid-point"}));
    Point3 boundary(0.0, 0.0, 0.0);
    Vector3 across, v;
    // The boundary point serves twice, as a lingual sample here and for its depth against the
    // margin below.
    profile->pointAtFacialSlopeStart(boundary, across, v);
    samples.push_back(mapped(boundary, limitedNormal(v, lingualReference),
                             {Point3(), Vector3(), lg - ltl + 0.05, lg, lg + lth, k, q2, "cusp lingual"}));
    const struct
    {
        double t;
        const char* name;
    } cingulum[] = {{0.333, "cingulum 0.3"}, {0.666, "cingulum 0.6"}, {0.99, "cingulum 1.0"}};
    for (const auto& c : cingulum)
    {
        Point3 p(0.0, 0.0, 0.0);
        profile->pointOnOuterSlope(c.t, p, across, v);
        samples.push_back(
            mapped(p, limitedNormal(v, lingualReference),
                   {Point3(), Vector3(), lg - ltl + 0.05, lg, lg + lth, k, 0.666 * q2, c.name}));
    }
    samples.push_back(
        mapped(p2, Vector3(0.0, 0.0, 1.0),
               {Point3(), Vector3(), lg - ltl + 0.05, lg, lg + lth, k, 0.5 * q2, "bevel lingual"}));

    Margin* marginModel = abutment->getMarginModel();
    // How far the boundary stays from the margin's lingual point along z. Less than 1.5 is
    // penalised by 20 per unit, so 1.2 costs 6; without a margin model the depth is 0 and the cost
    // 30.
    const double dz = marginModel ? std::fabs(boundary.z - marginModel->getLingualPoint().z) : 0.0;
    addPenalty(dz < 1.5 ? (1.5 - dz) * 20.0 : 0.0);

    const Octree* surface = crown->getCrownOctree();
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        const ReductionSample& sample = samples[i];
        double distance = 0.0;
        double h = 0.0;
        // A hit ahead of the point is room left under the crown and stays positive. A hit that is
        // found when looking backwards means that the point has come through the surface, and its
        // distance is taken as negative.
        if (castForward(surface, sample.point, sample.direction, distance))
            h = distance;
        else if (i < 3 &&
                 castForward(surface, Point3(sample.point.x + 0.006, sample.point.y, sample.point.z + 0.006),
                             sample.direction, distance))
            h = -distance;
        else if (castForward(surface, sample.point, -sample.direction, distance))
            h = -distance;
        else
        {
            // No surface in either direction gives a distance far above the band, so the sample is
            // penalised as too much room. The minimum is not affected, as it starts at 100.
            h = 100.0;
            logger->debug(name + " NO INTERSECTION FOUND");
        }
        minimumReduction = std::min(minimumReduction, h);
        // The factor of 2.2 below the low bound, against 1.2 above the high one, makes too thin a
        // crown cost far more than too thick a one.
        addBandPenalty(h, sample.low, sample.ideal, sample.high, sample.lowSlope, sample.highSlope, 2.2, 1.2);
        // The list holds the deviation from the ideal, not the distance, and each value must be
        // pushed together with its name because the two lists are matched by index.
        reductionValues.push_back(h - sample.ideal);
        reductionNames.emplace_back(sample.name);
    }

    // A crown without an anatomical shape has its point built from the contact height and the
    // lingual extent in its parameters.
    const Point3 cingulumPoint =
        crown->isAnatomical()
            ? model->getLingualContactPoint()
            : Point3(0.0, -crownParameters.getContactHeightLingual(), -crownParameters.getLingualExtent());
    // The crown point is brought back to abutment coordinates to get its height. A height of 4.0
    // less the buffer of 0.4 is 3.6; against a lingual bevel of 3.0 and a factor of 3.0 this adds
    // 1.8.
    addPenalty(anteriorCuspHeight * (-transformPoint(inverse.m, cingulumPoint).y -
                                     anteriorCingulumHeightBuffer - parameters.getBevelLingual()));
}

// Adds the terms of a posterior tooth: clearance at the ends of three regions, placement and
// distance of the region middles, vertical clearance, twelve profile samples and closest
// distances. It lowers the shared minimum but adds no named values; for posterior teeth those come
// from the facial-lingual and lateral checks.
void AbutmentToCrownReductionValidator::checkPosteriorReduction(const Transformer& frame)
{
    CrownComp* crown = getCrownComp();
    Crown* model = crown ? crown->getModel() : nullptr;
    AbutmentComp* abutment = getAbutmentComp();
    if (!model || !abutment)
        return;
    updatedCore(abutment);
    AbutmentOcclusion* occlusion = abutment->getOcclusion();
    OcclusalProfile* profile = abutment->getOcclusalProfile();
    if (!occlusion || !profile)
        return;
    const auto toCrown = [&frame](const Point3& p) { return transformPoint(frame.m, p); };
    const bool anatomical = crown->isAnatomical();
    const Octree* surface = crown->getCrownOctree();
    const CrownParameters& crownParameters = crown->getAnatomicalCrownParameters();
    // The order facial cusp, fossa, lingual cusp is shared by this array, the slope arrays, the
    // region ends and the middles, which are all read with the same index.
    const Point3 reference[3] = {model->getFirstReferencePoint(), model->getFossaPoint(),
                                 model->getLingualCuspTip()};
    const double ideal = occlusalClearanceIdeal;
    const double low = ideal - occlusalClearanceBelowIdeal;
    const double high = ideal + occlusalClearanceAboveIdeal;
    const double lowSlopes[3] = {posteriorOcclusalCuspReductionLow, posteriorOcclusalFossaReductionLow,
                                 posteriorOcclusalCuspReductionLow};
    const double highSlopes[3] = {posteriorOcclusalCuspReductionHigh, posteriorOcclusalFossaReductionHigh,
                                  posteriorOcclusalCuspReductionHigh};
    const Point3 ends[3][2] = {{occlusion->getOcclusionPoint3(), occlusion->getOcclusionPoint4()},
                               {occlusion->getOcclusionPoint7(), occlusion->getOcclusionPoint8()},
                               {occlusion->getOcclusionPoint5(), occlusion->getOcclusionPoint6()}};
    const double a = crownParameters.getCuspAngle() * M_PI / 180.0;
    const Vector3 planeNormal(std::sin(a), std::cos(a), 0.0);

    // Occlusal clearance at the ends of the three regions.
    Point3 mids[3];
    for (int j = 0; j < 3; ++j)
    {
        // Kept in crown coordinates, since the placement, distance and vertical terms below use
        // the middles again.
        mids[j] = toCrown(midpoint(ends[j][0], ends[j][1]));
        const Plane4 plane(planeNormal, reference[j]);
        for (const Point3& q : ends[j])
        {
            const Point3 mq = toCrown(q);
            double x = 0.0;
            // An anatomical crown is measured by a ray straight towards the occlusal side, where a
            // surface behind the point makes the distance negative and a miss counts as 10. Other
            // crowns are measured against the tilted plane through the region's reference point.
            if (anatomical)
            {
                Point3 hit(0.0, 0.0, 0.0);
                int triangle = -1;
                bool behind = false;
                double distance = 0.0;
                if (surface && surface->intersectRay(mq, Vector3(0.0, -1.0, 0.0), hit, distance, triangle,
                                                     true, behind, false, kNoLimit))
                    x = behind ? -std::fabs(distance) : distance;
                else
                    x = 10.0;
            }
            else
                x = plane.distance(mq);
            // Doubling cancels the factor of 0.5 on the low side for anatomical crowns: a slope of
            // 2.0 is used as 2.0 there and as 1.0 otherwise. The high side is halved in both
            // cases.
            const double f = anatomical ? 2.0 : 1.0;
            addBandPenalty(x, low, ideal, high, 0.5 * f * lowSlopes[j], 0.5 * highSlopes[j], 1.2, 1.2);
        }
    }
    // Cusp placement.
    for (int j = 0; j < 3; ++j)
        addPenalty(posteriorCuspLocation * (mids[j].z - reference[j].z));
    // The two terms are one-sided. They stay at zero while the facial middle has no larger z than
    // the fossa and the lingual middle no smaller z; a facial middle 0.2 past the fossa costs 1.0.
    addPenalty(5.0 * std::max(0.0, mids[0].z - reference[1].z));
    addPenalty(5.0 * std::max(0.0, reference[1].z - mids[2].z));
    // Cusp and fossa distances.
    const double distanceLow[3] = {posteriorOcclusalCuspDistanceLow, posteriorOcclusalFossaDistanceLow,
                                   posteriorOcclusalCuspDistanceLow};
    const double distanceHigh[3] = {posteriorOcclusalCuspDistanceHigh, posteriorOcclusalFossaDistanceHigh,
                                    posteriorOcclusalCuspDistanceHigh};
    // Uses the occlusal band for the straight-line distance between a region's middle and its
    // reference point, with slopes of its own.
    for (int j = 0; j < 3; ++j)
        addBandPenalty(Vector3(mids[j], reference[j]).length(), low, ideal, high, distanceLow[j],
                       distanceHigh[j], 1.2, 1.2);
    // Vertical clearance above the region middles.
    for (int j = 0; j < 3; ++j)
    {
        double lowSlope = 2.0 * lowSlopes[j], highSlope = 2.0 * highSlopes[j];
        double distance = 0.0, h = 100.0;
        // A hit towards negative y is material above the point. If the surface is found on the
        // other side instead, the core stands out of the crown: the distance turns negative and
        // both slopes grow fourfold, from 4.0 to 16.0 for a low slope of 2.0.
        if (castForward(surface, mids[j], Vector3(0.0, -1.0, 0.0), distance))
            h = distance;
        else if (castForward(surface, mids[j], Vector3(0.0, 1.0, 0.0), distance))
        {
            h = -distance;
            lowSlope *= 4.0;
            highSlope *= 4.0;
        }
        minimumReduction = std::min(minimumReduction, h);
        addBandPenalty(h, low, ideal, high, lowSlope, highSlope, 1.2, 1.2);
    }

    // Twelve profile samples.
    const double s9 = std::sin(M_PI / 20.0), c9 = std::cos(M_PI / 20.0);
    const double s6 = std::sin(M_PI / 30.0), c6 = std::cos(M_PI / 30.0);
    // The first two lie 9 degrees above the horizontal, facial and lingual. The other two lie 6
    // degrees off the vertical, leaning to the lingual and to the facial side.
    const Vector3 af(0.0, -s9, -c9), al(0.0, -s9, c9), a1(0.0, -c6, s6), a2(0.0, -c6, -s6);
    const double pf = posteriorFacialReductionIdeal, pl = posteriorLingualReductionIdeal;
    const double bf = posteriorFacialBevelReduction, bl = posteriorLingualBevelReduction;
    struct ProfileSample
    {
        Point3 point;
        Vector3 direction;
        Vector3 alternative;
        // Chooses how the alternative limits the ray. When true, the direction with the larger y
        // is taken, so the ray rises no more steeply than the alternative; when false, the smaller
        // y is taken, so it stays close to the vertical.
        bool above;
        double ideal;
        int side; // 0 facial, 1 occlusal, 2 lingual
    };
    std::vector<ProfileSample> samples;
    Point3 p(0.0, 0.0, 0.0);
    Vector3 across, v;
    profile->pointAtCuspSegmentEnd(p, across, v);
    samples.push_back({p, profileNormal(v), af, true, pf, 0});
    for (double t : {0.666, 0.333, 0.01})
    {
        profile->pointOnCuspSegment(t, p, across, v);
        // The ideal moves from the bevel's to the facial one along the segment: with 1.2 and 1.7
        // it is about 1.37 at 0.666 and about 1.70 at 0.01.
        samples.push_back({p, profileNormal(v), af, true, (pf - bf) * t + bf, 0});
    }
    // Uses the last point of the loop, at 0.01, once more, this time with a horizontal ray and the
    // plain bevel ideal. The order of the positions in the loop therefore matters.
    samples.push_back({p, Vector3(0.0, 0.0, -1.0), af, true, bf, 0});
    // The two boundary points and their directions are kept apart from the reused variables
    // because the closest-point test after the samples needs them.
    Point3 first(0.0, 0.0, 0.0), second(0.0, 0.0, 0.0);
    Vector3 firstV, secondV;
    profile->pointAtFacialSlopeStart(first, across, firstV);
    samples.push_back({first, profileNormal(firstV), a1, false, ideal, 1});
    profile->pointAtLingualSlopeEnd(second, across, secondV);
    samples.push_back({second, profileNormal(secondV), a2, false, ideal, 1});
    profile->pointAtInnerSlopeStart(p, across, v);
    samples.push_back({p, profileNormal(v), al, true, pl, 2});
    for (double t : {0.333, 0.666, 0.99})
    {
        profile->pointOnInnerSlope(t, p, across, v);
        samples.push_back({p, profileNormal(v), al, true, (pl - bl) * t + bl, 2});
    }
    samples.push_back({p, Vector3(0.0, 0.0, 1.0), al, true, bl, 2});

    for (ProfileSample& sample : samples)
    {
        Vector3 d = sample.direction;
        // The choice is made in abutment coordinates, where y is the core's own height axis, and
        // the result is mapped to the crown afterwards.
        if (sample.above ? sample.alternative.y > d.y : d.y > sample.alternative.y)
            d = sample.alternative;
        const Point3 origin = toCrown(sample.point);
        Vector3 direction = transformVector(frame, d);
        double sampleLow = 0.0, sampleHigh = 0.0, lowSlope = 0.0, highSlope = 0.0;
        if (sample.side == 0)
        {
            sampleLow = sample.ideal - posteriorFacialReductionLowTolerance;
            sampleHigh = sample.ideal + posteriorFacialReductionHighTolerance;
            lowSlope = 0.6 * posteriorFacialReductionLow;
            highSlope = 0.6 * posteriorFacialReductionHigh;
        }
        else if (sample.side == 2)
        {
            sampleLow = sample.ideal - posteriorLingualReductionLowTolerance;
            sampleHigh = sample.ideal + posteriorLingualReductionHighTolerance;
            lowSlope = 0.6 * posteriorLingualReductionLow;
            highSlope = 0.6 * posteriorLingualReductionHigh;
        }
        else
        {
            sampleLow = low;
            sampleHigh = high;
            lowSlope = posteriorOcclusalCuspReductionLow;
            highSlope = 0.5 * posteriorOcclusalCuspReductionHigh;
        }
        double distance = 0.0, h = 0.0;
        // A ray that misses is tried again with a slight turn away from the occlusal side, and
        // that hit still counts as positive. After that the ray is reversed, and a hit there means
        // the core stands outside the crown, with a negative distance and fourfold slopes.
        if (castForward(surface, origin, direction, distance))
            h = distance;
        else if (castForward(surface, origin, Vector3(direction + Vector3(0.0, 0.1, 0.0)).getNormalized(),
                             distance))
            h = distance;
        else if (castForward(surface, origin, -direction, distance))
        {
            h = -distance;
            lowSlope *= 4.0;
            highSlope *= 4.0;
        }
        else
        {
            // As in the anterior check, a sample without a surface is priced as far too much room
            // and leaves the minimum alone.
            h = 100.0;
            logger->debug(name + " NO INTERSECTION FOUND");
        }
        minimumReduction = std::min(minimumReduction, h);
        addBandPenalty(h, sampleLow, sample.ideal, sampleHigh, lowSlope, highSlope, 1.2, 1.2);
    }

    // Closest crown points to the two boundary points.
    const std::pair<Point3, Vector3> boundaries[2] = {{first, firstV}, {second, secondV}};
    for (const auto& [b, bv] : boundaries)
    {
        const Point3 mb = toCrown(b);
        Point3 closest(0.0, 0.0, 0.0);
        bool found = false;
        const double h = closestCrownDistance(surface, mb, closest, found);
        const Vector3 normal = transformVector(frame, profileNormal(bv));
        // The closest distance has no sign, so the side is read from the profile normal. On the
        // far side both slopes drop to a quarter, for example from 4.0 to 1.0 on the low side,
        // while the distance itself stays positive.
        const bool behind = found && normal.dot(Vector3(mb, closest)) < 0.0;
        const double factor = behind ? 0.25 : 1.0;
        minimumReduction = std::min(minimumReduction, h);
        addBandPenalty(h, low, ideal, high, 2.0 * posteriorOcclusalCuspReductionLow * factor,
                       0.5 * posteriorOcclusalCuspReductionHigh * factor, 1.2, 1.2);
    }

    // Bicuspids with an anatomical crown get four more terms at the cusp ends, with a steeper low
    // slope than the two boundary points above.
    if (abutment->isBicuspid() && anatomical)
        for (const Point3& q : {occlusion->getOcclusionPoint3(), occlusion->getOcclusionPoint4(),
                                occlusion->getOcclusionPoint5(), occlusion->getOcclusionPoint6()})
        {
            Point3 closest(0.0, 0.0, 0.0);
            bool found = false;
            const double h = closestCrownDistance(surface, toCrown(q), closest, found);
            minimumReduction = std::min(minimumReduction, h);
            addBandPenalty(h, low, ideal, high, 2.5 * posteriorOcclusalCuspReductionLow,
                           0.5 * posteriorOcclusalCuspReductionHigh, 1.2, 1.2);
        }
}

// Compares the core's facial and lingual points with the crown's contact points along z and
// records both deviations by name.
void AbutmentToCrownReductionValidator::checkFacialLingualReduction(const Transformer& frame)
{
    CrownComp* crown = getCrownComp();
    Crown* model = crown ? crown->getModel() : nullptr;
    if (!model)
        return;
    const Point3 facial = transformPoint(frame.m, facialCorePoint());
    const Point3 lingual = transformPoint(frame.m, lingualCorePoint());
    // Planes through the crown's reference points, normals (0, 0, 1) and (0, 0, -1).
    const double dF = facial.z - model->getFacialContactPoint().z;
    // The subtraction is reversed against the facial side so that both distances are positive
    // while the core stays between the contact points. Facial points at z = -3.0 and -4.5 give
    // 1.5; lingual ones at 2.8 and 4.0 give 1.2.
    const double dL = model->getLingualContactPoint().z - lingual.z;
    addBandPenalty(dF, posteriorFacialReductionIdeal - posteriorFacialReductionLowTolerance,
                   posteriorFacialReductionIdeal,
                   posteriorFacialReductionIdeal + posteriorFacialReductionHighTolerance,
                   posteriorFacialReductionLow * 1.5, posteriorFacialReductionHigh * 1.5, 1.2, 1.2);
    addBandPenalty(dL, posteriorLingualReductionIdeal - posteriorLingualReductionLowTolerance,
                   posteriorLingualReductionIdeal,
                   posteriorLingualReductionIdeal + posteriorLingualReductionHighTolerance,
                   posteriorLingualReductionLow * 1.5, posteriorLingualReductionHigh * 1.5, 1.2, 1.2);
    // Both distances may be negative when the core passes a contact point, and the shared minimum
    // then becomes negative too.
    minimumReduction = std::min({minimumReduction, dF, dL});
    reductionValues.push_back(dF - posteriorFacialReductionIdeal);
    reductionNames.emplace_back("face_reduction");
    reductionValues.push_back(dL - posteriorLingualReductionIdeal);
    reductionNames.emplace_back("ling_reduction");
}

// Does the same for the left and right sides along x, with one band for both sides and slopes that
// depend on whether the tooth is posterior.
void AbutmentToCrownReductionValidator::checkLateralReduction(const Transformer& frame)
{
    CrownComp* crown = getCrownComp();
    Crown* model = crown ? crown->getModel() : nullptr;
    AbutmentComp* abutment = getAbutmentComp();
    if (!model || !abutment)
        return;
    Point3 left(0.0, 0.0, 0.0), right(0.0, 0.0, 0.0);
    lateralCorePoints(left, right);
    const bool posterior = abutment->isPosterior();
    const double lowSlope = posterior ? posteriorLateralReductionLow : anteriorLateralReductionLow;
    const double highSlope = posterior ? posteriorLateralReductionHigh : anteriorLateralReductionHigh;
    const double low = lateralReductionIdeal - lateralReductionLowTolerance;
    const double high = lateralReductionIdeal + lateralReductionHighTolerance;
    // Planes through the crown's contact points, normals (1, 0, 0) and (-1, 0, 0).
    const double dL = transformPoint(frame.m, left).x - model->getLeftContactPoint().x;
    // Mirrored like the lingual distance: a contact point at x = 4.0 and a core point at 2.5 leave
    // 1.5.
    const double dR = model->getRightContactPoint().x - transformPoint(frame.m, right).x;
    // Too little room is priced with a factor of 1.4 beyond the low bound, between the 1.2 of the
    // posterior checks and the 2.2 of the anterior samples.
    addBandPenalty(dL, low, lateralReductionIdeal, high, lowSlope, highSlope, 1.4, 1.2);
    addBandPenalty(dR, low, lateralReductionIdeal, high, lowSlope, highSlope, 1.4, 1.2);
    minimumReduction = std::min({minimumReduction, dL, dR});
    reductionValues.push_back(dL - lateralReductionIdeal);
    reductionNames.emplace_back("left_reduction");
    reductionValues.push_back(dR - lateralReductionIdeal);
    reductionNames.emplace_back("right_reduction");
}

Point3 AbutmentToCrownReductionValidator::facialCorePoint()
{
    // The angle is three quarters of a turn in radians, half a turn from the lingual one below.
    return corePointAtAngle(getAbutmentComp(), 4.71238898038469);
}

Point3 AbutmentToCrownReductionValidator::lingualCorePoint()
{
    // A quarter turn in radians.
    return corePointAtAngle(getAbutmentComp(), 1.5707963267948966);
}

// Finds the core's margin points with the smallest and the largest x among those under the
// occlusal cut. Without a core or margin points both results are the origin.
void AbutmentToCrownReductionValidator::lateralCorePoints(Point3& left, Point3& right)
{
    AbutmentComp* abutment = getAbutmentComp();
    AbutmentCore* core = updatedCore(abutment);
    left = right = Point3(0.0, 0.0, 0.0);
    if (!core || core->marginPoints.empty())
        return;
    const std::vector<Point3> points = core->marginPoints;
    OcclusalProfile* profile = abutment->getOcclusalProfile();
    // The search starts from the first point, which is not itself tested against the cut. It
    // remains the result until another point lies farther out.
    left = right = points.front();
    bool leftMoved = false;
    bool rightMoved = false;
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        const Point3& p = points[i];
        double y = 0.0;
        // Under the occlusal cut (y grows away from the occlusal side), or no profile height there.
        const bool under = !profile || !profile->getYatZ(p.x, p.z, y) || p.y > y;
        // Points above the cut are not part of the finished core, so they must not set its width.
        if (!under)
            continue;
        if (p.x < left.x)
        {
            left = p;
            leftMoved = true;
        }
        if (p.x > right.x)
        {
            right = p;
            rightMoved = true;
        }
    }
    // If no point lies farther left than the first, the point three quarters along the list is
    // taken, index 30 of 40. The index stays within the list, because the list is not empty and
    // the product is rounded down.
    if (!leftMoved)
        left = points[std::size_t(std::floor(0.75 * double(points.size())))];
    // The right side falls back to the point a quarter along the list, index 10 of 40.
    if (!rightMoved)
        right = points[std::size_t(std::floor(0.25 * double(points.size())))];
}

} // namespace KTV
