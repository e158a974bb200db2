// The core height (item 23), minimum wall height (item 24) and core completion (items 25, 26)
// checks of the inspection tool component.
#include "design/inspection/InspectionToolComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/teeth/MarginComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/inspection/InspectionTool.h"
#include "data/records/AutomationCPP.h"
#include "data/records/MarginParameters.h"
#include "design/features/FeatureBox.h"
#include "design/models/AbutmentCore.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace KTV
{

namespace
{
// "*Core*HeightOffsetFromMargin", 0.2 on any error.
double coreLineOffset()
{
    try
    {
        return Config::getDouble("Core", "HeightOffsetFromMargin");
    }
    catch (...)
    {
        return 0.2;
    }
}

// The axis (0, 1, 0) of the abutment's frame as a unit direction of the unit frame.
Vector3 unitFrameAxis(AbutmentComp* abutment)
{
    // The difference of two converted points cancels the frame's translation, which converting the
    // axis alone would leave in.
    return normalize(abutment->localToWorldPoint(Point3(0.0, 1.0, 0.0), true) -
                     abutment->localToWorldPoint(Point3(0.0, 0.0, 0.0), true));
}

// The segment of a core line: from the margin point (axis frame) moved by the offset against the
// axis, then the height further against it, both in the unit frame.
void coreLine(AbutmentComp* abutment, const Point3& marginPoint, double offset, double height, Point3& base,
              Point3& top)
{
    // The height counts from the base, not from the margin point: with an offset of 0.2 and a
    // height of 5, the top lies 5.2 from the margin point.
    const Vector3 axis = unitFrameAxis(abutment);
    base = Point3(abutment->localToWorldPoint(marginPoint, true) - axis * offset);
    top = Point3(base - axis * height);
}

// A negative id marks an option that was not given.
bool isAutomationSet(const AutomationCPP& option)
{
    return option.getId() >= 0;
}

// Position within a run of eight teeth: tooth 12 gives 11 % 8 + 1 = 4 and tooth 29 gives 28 % 8 +
// 1 = 5, both bicuspids.
bool isBicuspidTooth(int tooth)
{
    const int inQuadrant = (tooth - 1) % 8 + 1;
    return inQuadrant == 4 || inQuadrant == 5;
}

// Canine to canine in both jaws, the canines 6, 11, 22 and 27 included.
bool isAnteriorTooth(int tooth)
{
    return (tooth >= 6 && tooth <= 11) || (tooth >= 22 && tooth <= 27);
}
} // namespace

// The accepted minimum is the larger of the criterion's and one derived from the neighbouring
// teeth, and an automation option can raise it further. The neighbours also set the maximum.
// Without a box or measured depths, the criterion decides alone and the top stays open.
void InspectionToolComp::inspectCoreHeight(AbutmentComp* abutment, MarginComp* margin,
                                           MeshSurfaceComp* softTissue,
                                           MeshSurfaceComp* gingivalMarginSurface, FeatureBox* box)
{
    const MarginParameters& parameters = margin->getParams();
    int side = 1;
    double facial = 0.0, lingual = 0.0, left = 0.0, right = 0.0;
    // Besides the height, the call reports through side which wall it belongs to. That choice then
    // picks the margin point, the margin height and the depth used below, so they all describe the
    // same wall.
    const double value = abutment->getCoreHeightsAboveMargin(side, facial, lingual, left, right);
    const bool facialSide = side == 1;

    Margin* model = margin->getMarginModel();
    Point3 base, top;
    coreLine(abutment, facialSide ? model->getFacialPoint() : model->getLingualPoint(), coreLineOffset(),
             value, base, top);
    m_tool->setSegment(23, base, top);

    const int tooth = abutment->getToothNumber();
    double lowerTol = 0.0, upperTol = 0.0, ideal = 0.0;
    m_criteria->getCriterion(23, tooth, 0.0, 0, lowerTol, upperTol, ideal, "Default");
    // For this item the lower tolerance is the minimum itself, not a distance to subtract from the
    // ideal.
    const double criterionMinimum = lowerTol;

    double depths[4];
    PointVector marginPoints, tissuePoints;
    PointMatrix grids[4];
    measureMarginDepths(depths[0], depths[1], depths[2], depths[3], marginPoints, tissuePoints, grids[0],
                        grids[1], grids[2], grids[3], margin, abutment, softTissue, gingivalMarginSurface);

    double neighbourMinimum = 0.0, maximum = 9999.0;
    const std::vector<Point3>* cusps[2] = {nullptr, nullptr};
    if (box)
    {
        const std::vector<Point3>& interstices = *box->pointList("facial interstice points");
        const std::vector<Point3>& cuspPoints = *box->pointList("cusp points");
        // Exactly four interstice points take precedence; the cusp points are a fallback. At most
        // one of the two pointers gets set, and the code below reads its choice of indices from
        // that.
        if (interstices.size() == 4)
            cusps[0] = &interstices;
        else if (cuspPoints.size() == 4)
            cusps[1] = &cuspPoints;
    }
    // A depth of -9999.0 means not measured and must not enter the formula below.
    if (depths[0] != -9999.0 && (cusps[0] || cusps[1]))
    {
        // The interstice list gives its last two points, the cusp list its first two.
        const Point3 a = cusps[0] ? (*cusps[0])[2] : (*cusps[1])[0];
        const Point3 b = cusps[0] ? (*cusps[0])[3] : (*cusps[1])[1];
        Point3 la, lb;
        abutment->toLocalPoint(la, a, false);
        abutment->toLocalPoint(lb, b, false);
        const double midY = (la.y + lb.y) / 2.0;
        const char* key = isAnteriorTooth(tooth)   ? "MinAbutmentHeightRatioToGapHeightForAnterior"
                          : isBicuspidTooth(tooth) ? "MinAbutmentHeightRatioToGapHeightForBicuspid"
                                                   : "MinAbutmentHeightRatioToGapHeightForMolar";
        const double ratio = Config::getDouble("Constants", key);
        // Distance from the margin to the mean height of the two neighbouring points, along the
        // axis. With heights of -6 and -8 the mean is -7, and a margin height of 2 leaves a gap of
        // 5.
        const double gap =
            std::fabs(midY) - (facialSide ? parameters.getHeightFacial() : parameters.getHeightLingual());
        const double depth = facialSide ? depths[0] : depths[1];
        // The core must cover the tissue depth plus a share of the gap that remains above it. For
        // a gap of 5, a depth of 1 and a ratio of 0.6 this gives 1 + 0.6 * 4 = 3.4.
        neighbourMinimum = depth + ratio * (gap - depth);
        m_logger->info("Minimum abutment core height based on cusp points of neighboring teeth: " +
                       toString(neighbourMinimum) + " mm.");
        // The core may not rise past the neighbouring points, so the full gap is the upper limit.
        maximum = gap;
    }
    double minimum = std::max(criterionMinimum, neighbourMinimum);

    const AutomationCPP minimumCoreHeight = abutment->getAutomationValue("Minimum core height");
    if (isAutomationSet(minimumCoreHeight))
    {
        const double given = toDouble(minimumCoreHeight.getValue());
        // The option can raise the minimum but not lower it: with 3.4 computed, a given 3.0 leaves
        // 3.4. The item is marked as adjusted in both cases.
        if (given >= minimum)
            minimum = given;
        m_result.setAdjusted(23, true);
    }
    m_result.setValue(23, value);
    m_result.setLimits(23, -9999.0, minimum, maximum);
}

// Finds the lowest of the four core walls and checks it against one threshold from the
// configuration, without using the criteria table.
void InspectionToolComp::inspectMinimumWallHeight(AbutmentComp* abutment, MarginComp* margin)
{
    int side = 1;
    double heights[4];
    abutment->getCoreHeightsAboveMargin(side, heights[0], heights[1], heights[2], heights[3]);
    // On equal heights the earlier wall wins, in the order facial, lingual, left, right.
    int smallest = 0;
    for (int k = 1; k < 4; ++k)
        if (heights[k] < heights[smallest])
            smallest = k;

    // Defaults for a configuration that cannot be read. The offset is read first, so a failure on
    // the threshold keeps the configured offset, while a failure on the offset leaves both
    // defaults in place.
    double offset = 0.2, threshold = 1.0;
    try
    {
        offset = Config::getDouble("Core", "HeightOffsetFromMargin");
        threshold = Config::getDouble("VirtualInspection", "MinimumWallHeightThreshold");
    }
    catch (...)
    {
    }

    Margin* model = margin->getMarginModel();
    // Must keep the order of heights, since the same index picks the wall's height and its margin
    // point.
    const Point3 points[4] = {model->getFacialPoint(), model->getLingualPoint(), model->getLeftPoint(),
                              model->getRightPoint()};
    Point3 base, top;
    coreLine(abutment, points[smallest], offset, heights[smallest], base, top);
    m_tool->setSegment(24, base, top);
    m_result.setValue(24, heights[smallest]);
    m_result.setLimits(24, -9999.0, threshold, 9999.0);
}

// Records the overall completion (item 25) and the cusp completion (item 26). The grid for item 25
// shows, for each core section, where the core ends and where the occlusal profile would let it
// end. Without a core or a profile that grid is left out, but both items still get values and
// limits.
void InspectionToolComp::inspectCoreCompletion(AbutmentComp* abutment)
{
    std::vector<double> fractions;
    double cuspCompletion = 1.0;
    const double completion = abutment->computeCoreCompletion(fractions, cuspCompletion);

    AbutmentCore* core = abutment->getCore();
    OcclusalProfile* profile = abutment->getOcclusalProfile();
    if (core && profile)
    {
        // The sections are read by reference from the core, so the update has to come before and
        // the core must not be rebuilt while the loop runs.
        core->update();
        const std::vector<std::vector<Point3>>& sections = core->blendProfiles;
        // One column per section: row 0 holds the reached point, row 1 the target. A section
        // without a suitable point leaves its column as constructed.
        PointMatrix shown(2, static_cast<unsigned>(sections.size()));
        for (std::size_t s = 0; s < sections.size(); ++s)
        {
            const std::vector<Point3>& polygon = sections[s];
            Point3 last;
            double lastHeight = 0.0;
            bool found = false, lastDefined = false;
            for (std::size_t i = 1; i < polygon.size(); ++i)
            {
                double y = 0.0;
                const bool defined = profile->getYatZ(polygon[i].x, polygon[i].z, y);
                // Keeps the last point that has not reached the profile or lies where the profile
                // has no height. Heights grow towards negative y here, so a larger y means the
                // point is still short of the profile. Later matches replace earlier ones.
                if (!defined || polygon[i].y > y)
                {
                    last = polygon[i];
                    lastHeight = y;
                    lastDefined = defined;
                    found = true;
                }
            }
            if (!found)
                continue;
            // Puts the target onto the profile itself. Where the profile has no height at this x
            // and z, the point keeps its own.
            if (lastDefined)
                last.y = lastHeight;
            Point3 point = last;
            if (!fractions.empty() && s < fractions.size())
            {
                // A found point implies at least two points in the polygon, so index 1 exists.
                const double h0 = polygon[1].y;
                // The fraction is the missing share of the section's height. With h0 = -1, a
                // target of -5 and a fraction of 0.25, the point lands at -4 * 0.75 - 1 + 0.001 =
                // -3.999. The 0.001 keeps the two rows apart when the fraction is 0.
                point.y = (last.y - h0) * (1.0 - fractions[s]) + h0 + 0.001;
            }
            const unsigned column = static_cast<unsigned>(s);
            shown.getPoint(0, column) = abutment->localToWorldPoint(point, true);
            shown.getPoint(1, column) = abutment->localToWorldPoint(last, true);
        }
        m_tool->setGrid(25, shown);
    }

    const int tooth = abutment->getToothNumber();
    const bool maximize = isAutomationSet(abutment->getAutomationValue("Maximize core completion"));
    double lowerTol = 0.0, upperTol = 0.0, ideal = 0.0;
    m_criteria->getCriterion(25, tooth, 0.0, 0, lowerTol, upperTol, ideal, "Default");
    double minimum = lowerTol;
    if (maximize)
    {
        // Asks for 0.1 more but not for more than full completion: 0.95 becomes 1.0, not 1.05.
        minimum = std::min(1.0, minimum + 0.1);
        m_result.setAdjusted(25, true);
    }
    // The section with the largest missing share marks the location. The first one wins a tie, and
    // -1 stays when there are no sections.
    int largest = -1;
    for (std::size_t s = 0; s < fractions.size(); ++s)
        if (largest < 0 || fractions[s] > fractions[std::size_t(largest)])
            largest = int(s);
    const bool rightIsDistal = (tooth >= 1 && tooth <= 8) || (tooth >= 17 && tooth <= 24);
    m_result.setLocation(25, largest, int(fractions.size()), rightIsDistal);
    m_result.setValue(25, completion);
    m_result.setLimits(25, -9999.0, minimum, 9999.0);

    // The cusp minimum is fixed here and not taken from the criteria. With the maximize option
    // 0.815 becomes 0.875 and 0.7 becomes 0.76.
    double cuspMinimum = isAnteriorTooth(tooth) ? 0.815 : 0.7;
    if (maximize)
    {
        cuspMinimum = std::min(1.0, cuspMinimum + 0.06);
        m_result.setAdjusted(26, true);
    }
    m_result.setValue(26, cuspCompletion);
    m_result.setLimits(26, -9999.0, cuspMinimum, 9999.0);
}

} // namespace KTV
