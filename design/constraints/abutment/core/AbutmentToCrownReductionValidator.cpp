#include "design/constraints/abutment/core/AbutmentToCrownReductionValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/records/AutomationCPP.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Crown.h"
#include "design/models/OcclusalProfile.h"
#include "geometry/transforms/PointTransforms.h"
#include "services/Logger.h"
#include "services/Pending.h"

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
    if (!core || !core->computeBlendAtAngle(angle, 40, profile, point) || profile.empty())
        return Point3(0.0, 0.0, 0.0);
    const Point3& last = profile.back();
    return Point3((point.x + last.x) / 2.0, (point.y + last.y) / 2.0, (point.z + last.z) / 2.0);
}

} // namespace

AbutmentToCrownReductionValidator::AbutmentToCrownReductionValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign(kRule, mode, weights), criteria(InspectionCriteria::instance())
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.abutmenttocrownreductionvalidator");
    if (!weights)
        return;
    const auto read = [weights](const char* item, double fallback)
    { return weights->getParam(kRule, item, fallback); };
    anteriorCrownIncisalReductionPercentage = read("AnteriorCrownIncisalReductionPercentage", 0.26);
    // Two values come from one item each, with their own defaults.
    anteriorFacialBevelReduction = read("AnteriorFacialBevelReduction", 1.5);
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

void AbutmentToCrownReductionValidator::solve()
{
    KTV_PENDING();
}

void AbutmentToCrownReductionValidator::configure()
{
    AbutmentComp* abutment = getAbutmentComp();
    if (!abutment)
        return;
    const int tooth = abutment->getNumber();
    const double coreHeight = abutment->getCoreHeightAboveMargin();
    const bool anterior = abutment->isAnterior();
    const bool upperAnterior = anterior && abutment->isUpper();
    anteriorLingualLowSlope = upperAnterior ? anteriorLingualReductionHigh : anteriorLingualReductionLow;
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
    criterion(17, coreHeight, incisalClearanceIdeal, incisalClearanceLowTolerance,
              incisalClearanceHighTolerance);

    bool incisalNoteApplied = false;
    if (upperAnterior && (idealNoted || minimumNoted || maximumNoted))
    {
        const double g = notedIdeal;
        if (lingualReductionIdeal != 0.0)
            incisalClearanceIdeal *= g / lingualReductionIdeal;
        lingualReductionIdeal = g;
        if (idealNoted || minimumNoted)
        {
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
    facialReductionLowTolerance -= 0.05;
    lingualReductionLowTolerance -= 0.05;

    criterion(18, 0.0, posteriorFacialReductionIdeal, posteriorFacialReductionLowTolerance,
              posteriorFacialReductionHighTolerance);
    criterion(19, 0.0, posteriorLingualReductionIdeal, posteriorLingualReductionLowTolerance,
              posteriorLingualReductionHighTolerance);
    double mesial[3] = {0.0, 0.0, 0.0};
    double distal[3] = {0.0, 0.0, 0.0};
    criterion(20, 0.0, mesial[0], mesial[1], mesial[2]);
    criterion(21, 0.0, distal[0], distal[1], distal[2]);
    lateralReductionIdeal = (mesial[0] + distal[0]) / 2.0;
    lateralReductionLowTolerance = (mesial[1] + distal[1]) / 2.0;
    lateralReductionHighTolerance = (mesial[2] + distal[2]) / 2.0;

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
        const bool number = end != text.c_str() &&
                            std::all_of(static_cast<const char*>(end), text.c_str() + text.size(),
                                        [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
        if (!number)
            logger->warn("Design note \"Reduce ideal lateral clearance\" is not a number: \"" + text +
                         "\"; the lateral clearance is kept");
        else
        {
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
    if (lingualReductionIdeal - lingualReductionLowTolerance < 0.78)
        lingualReductionLowTolerance = lingualReductionIdeal - 0.78;

    double ideal = 0.0, minimum = 0.0, maximum = 0.0;
    abutment->getOcclusalClearanceTargets(ideal, minimum, maximum, idealNoted, minimumNoted, maximumNoted);
    occlusalClearanceIdeal = ideal;
    occlusalClearanceBelowIdeal = ideal - minimum;
    occlusalClearanceAboveIdeal = maximum - ideal;
    if (idealNoted || minimumNoted)
    {
        posteriorOcclusalCuspReductionLow *= 2.0;
        posteriorOcclusalFossaReductionLow *= 2.0;
    }
    if (idealNoted || maximumNoted)
    {
        posteriorOcclusalCuspReductionHigh *= 2.0;
        posteriorOcclusalFossaReductionHigh *= 2.0;
    }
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

void AbutmentToCrownReductionValidator::checkAnteriorReduction(const Transformer&)
{
    KTV_PENDING();
}

void AbutmentToCrownReductionValidator::checkPosteriorReduction(const Transformer&)
{
    KTV_PENDING();
}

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
    const double dL = model->getLingualContactPoint().z - lingual.z;
    addBandPenalty(dF, posteriorFacialReductionIdeal - posteriorFacialReductionLowTolerance,
                   posteriorFacialReductionIdeal,
                   posteriorFacialReductionIdeal + posteriorFacialReductionHighTolerance,
                   posteriorFacialReductionLow * 1.5, posteriorFacialReductionHigh * 1.5, 1.2, 1.2);
    addBandPenalty(dL, posteriorLingualReductionIdeal - posteriorLingualReductionLowTolerance,
                   posteriorLingualReductionIdeal,
                   posteriorLingualReductionIdeal + posteriorLingualReductionHighTolerance,
                   posteriorLingualReductionLow * 1.5, posteriorLingualReductionHigh * 1.5, 1.2, 1.2);
    minimumReduction = std::min({minimumReduction, dF, dL});
    reductionValues.push_back(dF - posteriorFacialReductionIdeal);
    reductionNames.emplace_back("face_reduction");
    reductionValues.push_back(dL - posteriorLingualReductionIdeal);
    reductionNames.emplace_back("ling_reduction");
}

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
    const double dR = model->getRightContactPoint().x - transformPoint(frame.m, right).x;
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
    return corePointAtAngle(getAbutmentComp(), 4.71238898038469);
}

Point3 AbutmentToCrownReductionValidator::lingualCorePoint()
{
    return corePointAtAngle(getAbutmentComp(), 1.5707963267948966);
}

void AbutmentToCrownReductionValidator::lateralCorePoints(Point3& left, Point3& right)
{
    AbutmentComp* abutment = getAbutmentComp();
    AbutmentCore* core = updatedCore(abutment);
    left = right = Point3(0.0, 0.0, 0.0);
    if (!core || core->marginPoints.empty())
        return;
    const std::vector<Point3> points = core->marginPoints;
    OcclusalProfile* profile = abutment->getOcclusalProfile();
    left = right = points.front();
    bool leftMoved = false;
    bool rightMoved = false;
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        const Point3& p = points[i];
        double y = 0.0;
        // Under the occlusal cut (y grows away from the occlusal side), or no profile height there.
        const bool under = !profile || !profile->getYatZ(p.x, p.z, y) || p.y > y;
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
    if (!leftMoved)
        left = points[std::size_t(std::floor(0.75 * double(points.size())))];
    if (!rightMoved)
        right = points[std::size_t(std::floor(0.25 * double(points.size())))];
}

} // namespace KTV
