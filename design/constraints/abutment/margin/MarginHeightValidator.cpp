/*
 * Checks the margin height in one of two ways, chosen by mode. Mode 0 compares it with the start
 * curve of the base surface and reports the first point that is too close; other modes measure
 * depths against the soft tissue and turn deviations from a target into penalties. Targets,
 * tolerances and weights begin as four side values, are put in left and right order for the tooth
 * and become closed splines, so that they can be read at any margin point. With dovrenCase set, a
 * second pass adds penalties for too little room to the interface and to the root outline.
 */
#include "design/constraints/abutment/margin/MarginHeightValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/MesialDistalChooser.h"
#include "components/teeth/PoiFrame.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/LeadIn.h"
#include "data/records/MarginParameters.h"
#include "data/records/Preference.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/features/PreInspector.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "geometry/curves/CubicSpline.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/XForm.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>

namespace KTV
{

namespace
{

const char* const kRule = "MarginHeightValidator";

// Facial, lingual, mesial, distal: the vector, or fallback for every side unless it has four entries.
std::array<double, 4> sidesOr(const std::vector<double>& values, double fallback)
{
    // A list of another length is ignored as a whole, not padded.
    if (values.size() != 4)
        return {fallback, fallback, fallback, fallback};
    return {values[0], values[1], values[2], values[3]};
}

// Facial, lingual, mesial, distal to facial, lingual, left, right for the tooth.
std::array<double, 4> toCurveSides(const std::array<double, 4>& v, int tooth)
{
    // Facial and lingual pass through; the chooser replaces the two zeros according to the tooth
    // number.
    std::array<double, 4> out = {v[0], v[1], 0.0, 0.0};
    MesialDistalChooser(v[2], v[3]).compute(tooth, out[2], out[3]);
    return out;
}

// Periodic spline over the margin parameter with the knots (-1, -L, 0, R, 1) and the side values
// (lingual, left, facial, right, lingual); s holds facial, lingual, left, right.
CubicSpline sideSpline(const std::array<double, 5>& x, const std::array<double, 4>& s)
{
    CubicSpline spline(std::vector<double>(x.begin(), x.end()), {s[1], s[2], s[0], s[3], s[1]}, 1);
    spline.computeCoefficients();
    return spline;
}

// The nine-knot form: side knots with the side values, mid knots with their own values.
CubicSpline midSpline(const std::array<double, 5>& x, const std::array<double, 5>& side,
                      const std::array<double, 4>& mid)
{
    std::vector<double> x9, y9;
    for (std::size_t k = 0; k < 5; ++k)
    {
        x9.push_back(x[k]);
        y9.push_back(side[k]);
        if (k < 4)
        {
            // Mid knots lie halfway between their neighbours: with x = -1, -0.5, 0, 0.5, 1 the
            // nine knots are 0.25 apart.
            x9.push_back(0.5 * (x[k] + x[k + 1]));
            y9.push_back(mid[k]);
        }
    }
    CubicSpline spline(x9, y9, 1);
    spline.computeCoefficients();
    return spline;
}

} // namespace

MarginHeightValidator::MarginHeightValidator() : MarginSoftTissue(kRule)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginheightvalidator");
    // checkEpsStart() divides by this ratio, so the setting must not be 0.
    maxEpsStartRatio = Config::getDouble("Model", "MaxEpsStartRatioToMarginHeight");
}

MarginHeightValidator::MarginHeightValidator(int mode, const OptWeightConfig* weights,
                                             const std::vector<double>& lowerTolerances,
                                             const std::vector<double>& upperTolerances,
                                             const std::vector<double>& implantHeightWeights, bool dovrenCase)
    : MarginSoftTissue(kRule, mode, weights), lowerTolerances(lowerTolerances),
      upperTolerances(upperTolerances), implantHeightWeights(implantHeightWeights), dovrenCase(dovrenCase)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginheightvalidator");
    if (weights)
    {
        weightUpperLimit = weights->getParam(kRule, "WeightUpperLimitViolation", 1.0);
        weightLowerLimit = weights->getParam(kRule, "WeightLowerLimitViolation", 2.0);
        weightUpperLimitExtreme = weights->getParam(kRule, "WeightUpperLimitViolationExtreme", 2.0);
        weightLowerLimitExtreme = weights->getParam(kRule, "WeightLowerLimitViolationExtreme", 4.0);
    }
    useAbutmentMarginDepth = Config::getBool("BaseUi", "UseAbutmentMarginDepthForDovren");
    // These depths are read only when they replace the preference depths; addDepthPenalties()
    // tests the same condition, so the two must change together.
    if (dovrenCase && !useAbutmentMarginDepth)
    {
        dovrenDepthFacial = Config::getDouble("DovrenInitialization", "SubgingivalDepthFacial");
        dovrenDepthLingual = Config::getDouble("DovrenInitialization", "SubgingivalDepthLingual");
        dovrenDepthMesial = Config::getDouble("DovrenInitialization", "SubgingivalDepthMesial");
        dovrenDepthDistal = Config::getDouble("DovrenInitialization", "SubgingivalDepthDistal");
    }
}

MarginHeightValidator::~MarginHeightValidator() = default;

void MarginHeightValidator::solve()
{
    if (mode == 0)
        checkEpsStart();
    else
        addDepthPenalties();
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

bool MarginHeightValidator::allowDuplicate()
{
    return true;
}

void MarginHeightValidator::checkEpsStart()
{
    MarginComp* margin = getMarginComp();
    AbutmentComp* abutment = getAbutmentComp();
    // The check applies only to a curved interface whose margin parameters have been modified;
    // otherwise nothing is reported.
    if (!margin || !abutment || !abutment->curvedInterface() || !margin->getParams().isModified())
        return;
    BaseSurface* base = abutment->getBaseSurface();
    Margin* model = margin->getMarginModel();
    if (!base || !model)
        return;
    std::vector<double> start;
    base->getStartCurveHeights(start, false);
    const std::size_t n = start.size();
    if (n == 0)
        return;
    std::vector<Point3> points;
    model->update();
    model->getMarginPoints(points, XForm());
    if (points.empty())
        return;
    // Repeating the first point closes the contour, so the last start height is matched with the
    // place where the first one began.
    points.push_back(points.front());
    const double k = double(points.size() - 1);
    const Transformer poi = poiFrameOf(margin->getTransformParameters());
    for (std::size_t i = 0; i < n; ++i)
    {
        // The height the margin needs here: a start height of 0.6 with a ratio of 0.8 asks for
        // 0.75.
        const double v = start[i] / maxEpsStartRatio;
        // Spreads the heights over the closed contour and rounds to the nearest point; n == 1 is
        // split off to avoid dividing by zero. With eight points k is 8, so of five heights i = 2
        // takes point 4 and i = 4 takes the closing point 8.
        const std::size_t j = n == 1 ? 0 : std::size_t(k * double(i) / double(n - 1) + 0.5);
        const Point3 q = transformPoint(poi.m, points[j]);
        // Height grows along -y in this frame, hence the sign.
        if (v > -q.y)
        {
            reportViolation(points[j], "margin too close to interface or EPS start level",
                            "adjust margin height or EPS start height");
            // One violation is enough: the shift is switched off and the remaining heights are
            // skipped.
            component->setShiftActive(false);
            return;
        }
    }
}

void MarginHeightValidator::addDepthPenalties()
{
    AbutmentComp* abutment = getAbutmentComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    MarginComp* margin = getMarginComp();
    if (!abutment || !caseComp || !margin || !margin->getMarginModel())
        return;
    const int tooth = abutment->getNumber();
    Dfd2OutputComp* output = caseComp->getDfd2Output(tooth);
    if (!output || !output->getSoftTissue())
        return;
    InspectionReportComp* report = caseComp->getInspectionReport();

    const MarginParameters& record = margin->getParams();
    Margin* model = margin->getMarginModel();
    std::vector<Point3> points;
    model->update();
    model->getMarginPoints(points, XForm());
    std::vector<double> params = model->pointAngles;
    // Points without a parameter get 0.0 and so use the facial values of the splines.
    params.resize(points.size(), 0.0);

    std::vector<double> depths;
    std::vector<bool> measured;
    measureSoftTissue(points, params, depths, measured, false);

    const bool mesialLeft = abutment->isFirstOrThirdQuadrant();
    std::array<double, 4> target{}; // facial, lingual, left, right
    if (dovrenCase && !useAbutmentMarginDepth)
    {
        // Mesial is on the left in the first and third quadrants, so the last two values swap for
        // the other teeth.
        target = {dovrenDepthFacial, dovrenDepthLingual, mesialLeft ? dovrenDepthMesial : dovrenDepthDistal,
                  mesialLeft ? dovrenDepthDistal : dovrenDepthMesial};
    }
    else
    {
        Preference preference;
        abutment->getPreference(preference);
        target = toCurveSides({preference.getFacialDepth(), preference.getLingualDepth(),
                               preference.getMesialDepth(), preference.getDistalDepth()},
                              tooth);
    }
    // Without four entries the tolerances are 0.3 below and 0.5 above the target, and the implant
    // weights are 0, which leaves the implant penalty out.
    const std::array<double, 4> lowerTol = toCurveSides(sidesOr(lowerTolerances, 0.3), tooth);
    const std::array<double, 4> upperTol = toCurveSides(sidesOr(upperTolerances, 0.5), tooth);
    const std::array<double, 4> implantW = toCurveSides(sidesOr(implantHeightWeights, 0.0), tooth);
    const bool implantPenalty =
        std::any_of(implantW.begin(), implantW.end(), [](double w) { return w > 0.0; });

    std::array<double, 4> sideWeight = {1.0, 1.0, 1.0, 1.0};
    if (report)
    {
        // Read without adding an entry: the weighted rules of several teeth run in parallel.
        const std::map<int, PreInspectionEntry>& entries = report->getPreInspector().entries;
        const auto found = entries.find(tooth);
        if (found != entries.end())
        {
            const PreInspectionEntry& e = found->second;
            const bool mesial = e.highImplantPlacementMesial;
            const bool distal = e.highImplantPlacementDistal;
            const std::array<bool, 4> flags = {e.highImplantPlacementFacial, e.highImplantPlacementLingual,
                                               mesialLeft ? mesial : distal, mesialLeft ? distal : mesial};
            // A side flagged for high implant placement counts only a tenth, so its depth
            // deviation hardly steers the total; without a report or an entry the factor stays 1.
            for (std::size_t s = 0; s < 4; ++s)
                if (flags[s])
                    sideWeight[s] = 0.1;
        }
    }

    const double L = record.getLeftPapilla().getLoc();
    const double R = record.getRightPapilla().getLoc();
    const std::array<double, 5> x = {-1.0, -L, 0.0, R, 1.0};
    const CubicSpline targetSpline = sideSpline(x, target);
    const CubicSpline weightSpline = sideSpline(x, sideWeight);
    const CubicSpline lowerSpline = sideSpline(x, lowerTol);
    const CubicSpline upperSpline = sideSpline(x, upperTol);
    // Puts the emphasis on the sides: the factor is 2.0 at the lingual, papilla and facial knots
    // and 0.5 halfway between them.
    const CubicSpline shapeSpline = midSpline(x, {2.0, 2.0, 2.0, 2.0, 2.0}, {0.5, 0.5, 0.5, 0.5});
    const std::array<double, 5> implantSide = {implantW[1], implantW[2], implantW[0], implantW[3],
                                               implantW[1]};
    // The smaller neighbour sets the mid value, so a weighted side does not spread its weight
    // towards a side that has none: 0.4 beside 0 gives 0.
    std::array<double, 4> implantMid{};
    for (std::size_t k = 0; k < 4; ++k)
        implantMid[k] = std::min(implantSide[k], implantSide[k + 1]);
    const CubicSpline implantSpline = midSpline(x, implantSide, implantMid);

    resetPenalties();
    const bool debug = logger->isDebugEnabled();
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const double e = params[i];
        const double t = targetSpline.getValue(e);
        const double shape = shapeSpline.getValue(e);
        double p = 0.0;
        // An unmeasured point keeps p = 0 and hands over only its shape factor and target.
        Point3 first(0.0, shape, 0.0);
        Point3 second(t, 0.0, 0.0);
        if (i < measured.size() && i < depths.size() && measured[i])
        {
            const double h = depths[i];
            const double ut = t + upperSpline.getValue(e);
            // The lower limit stops at 0: a target of 0.2 with a tolerance of 0.3 gives 0, not
            // -0.1.
            const double lt = std::max(t - lowerSpline.getValue(e), 0.0);
            const double w = shape * weightSpline.getValue(e);
            // Up to a limit the normal weight applies, beyond it the extreme one. With t = 1.0, ut
            // = 1.5 and weights 1.0 and 2.0, h = 1.8 costs 0.5 + 0.6 = 1.1 times w. With lt = 0.7
            // and weights 2.0 and 4.0, h = 0.4 costs 0.6 + 1.2 = 1.8 times w.
            if (h > ut)
                p = (std::fabs(ut - t) * weightUpperLimit + (h - ut) * weightUpperLimitExtreme) * w;
            else if (lt > h)
                p = (std::fabs(lt - t) * weightLowerLimit + (lt - h) * weightLowerLimitExtreme) * w;
            else
                p = std::fabs(h - t) * w * (t > h ? weightLowerLimit : weightUpperLimit);
            if (debug)
            {
                std::ostringstream line;
                line << "i = " << i << ", d: " << h << ", h: " << t << ", lt: " << lt << ", ut: " << ut;
                logger->debug(line.str());
            }
            first = Point3(h, shape, p);
            second = Point3(t, lt, ut);
        }
        // The first 0.01 is free, which keeps tiny deviations at exactly 0; p = 0.05 adds 0.04.
        addPenalty(p < 0.01 ? 0.0 : p - 0.01, first, second);
        // A second entry for the same point, added even where no depth was measured. Negative
        // heights count as 0, so the term never rewards a margin below the implant.
        if (implantPenalty)
            addPenalty(std::max(0.0, margin->computeHeightFromImplant(points[i])) *
                       implantSpline.getValue(e));
    }

    if (!dovrenCase)
        return;
    // The least height the margin must keep: the total lead-in height plus 0.2.
    const double H = LeadIn(abutment->getInterfaceParameters()).getTotalHeight() + 0.2;
    std::vector<Point3> root;
    ToothUnitComp* unit = getToothUnitComp();
    if (ToothRootSurfaceComp* surface = unit ? unit->getToothRootSurface() : nullptr)
    {
        surface->getRootMargin().update();
        surface->getRootMargin().getMarginPoints(root, XForm());
    }
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        // Heights are again -y. With H = 1.2 and dm = 1.1 the missing 0.1 adds 10, far more than a
        // usual depth deviation.
        const double dm = -points[i].y;
        double p = H > dm ? (H - dm) * 100.0 : 0.0;
        // A root outline shorter than the margin gives its missing points the lead-in term only.
        if (i < root.size())
        {
            const double dr = -root[i].y;
            // Root and margin points are paired by index, and the root value must exceed the
            // margin value by 0.4: dr = 1.4 and dm = 1.1 leave 0.3, which adds another 10.
            if (dr - dm < 0.4)
                p += (0.4 - (dr - dm)) * 100.0;
        }
        addPenalty(p);
    }
}

} // namespace KTV
