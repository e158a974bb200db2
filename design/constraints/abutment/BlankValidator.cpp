/*
 * Tests whether an abutment fits the cylinder of its blank, measured in the abutment's
 * path-of-insertion frame. solve builds the cylinder, runs the reference points of the occlusion
 * through it row by row, and then hands it to checkCoreProfiles for the curves of the core. In
 * mode 0 the first point outside ends the search with one report and the shift switched off, so
 * the core is only reached when the reference points fit. In other modes nothing is reported and
 * the excesses are added as penalties.
 */
#include "design/constraints/abutment/BlankValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "data/catalogues/Blank.h"
#include "design/constraints/PoiFrame.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/OcclusalProfile.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

namespace detail
{

BlankCylinder::BlankCylinder(const Transformer& frame, double radius, double height, double tolerance)
    : frame(frame), radius(radius), height(height), tolerance(tolerance)
{
}

bool BlankCylinder::exceedsWidth(const Point3& point, double& excess) const
{
    const Point3 framed = transformPoint(frame.m, point);
    // The cylinder's axis is the frame's Y axis, so width is the distance from that axis in the
    // x-z plane.
    const double r = std::sqrt(framed.x * framed.x + framed.z * framed.z);
    // The penalty begins 0.2 inside the wall, while the violation depends on the tolerance, so the
    // two can disagree. With radius 6 and tolerance 0.1, r = 5.85 gives an excess of 0.05 and no
    // violation; r = 5.95 gives 0.15 and a violation. The excess is written on each call, also
    // when the result is false.
    excess = r > radius - 0.2 ? r - (radius - 0.2) : 0.0;
    return r > radius - tolerance;
}

bool BlankCylinder::exceedsHeight(const Point3& point, double& excess) const
{
    // The absolute value applies the same limit above and below the frame's origin. With height 10
    // and tolerance 0.001, y = -9.95 gives an excess of 0.15 but no violation.
    const double h = std::fabs(transformPoint(frame.m, point).y);
    excess = h > height - 0.2 ? h - (height - 0.2) : 0.0;
    return h > height - tolerance;
}

} // namespace detail

namespace
{

// Pairs a getter of the occlusion with the texts for its two possible violations, so solve can
// treat all points in one loop.
struct ReferenceRow
{
    Point3 (AbutmentOcclusion::*point)();
    const char* widthViolation;
    const char* widthAction;
    const char* heightViolation;
    const char* heightAction;
};

// The order matters: solve uses only the first four rows for teeth that are not posterior, so the
// lingual cusps have to stay last. In mode 0 it also decides which violation is reported when
// several points are outside.
const ReferenceRow kRows[] = {
    {&AbutmentOcclusion::getOcclusionPoint3, "facial cusp exceeds blank width", "move in facial cusp",
     "facial cusp exceeds blank height", "reduce facial cusp height"},
    {&AbutmentOcclusion::getOcclusionPoint4, "facial cusp exceeds blank width", "move in facial cusp",
     "facial cusp exceeds blank height", "reduce facial cusp height"},
    {&AbutmentOcclusion::getOcclusionPoint1, "facial bevel exceeds blank width", "move in facial cusp",
     "facial bevel exceeds blank height", "reduce facial cusp height"},
    {&AbutmentOcclusion::getOcclusionPoint2, "lingual bevel exceeds blank width",
     "reduce lingual margin width or increase shoulder", "lingual bevel exceeds blank height",
     "reduce lingual bevel height"},
    {&AbutmentOcclusion::getOcclusionPoint5, "lingual cusp exceeds blank width", "move in lingual cusp",
     "lingual cusp exceeds blank height", "reduce lingual cusp height"},
    {&AbutmentOcclusion::getOcclusionPoint6, "lingual cusp exceeds blank width", "move in lingual cusp",
     "lingual cusp exceeds blank height", "reduce lingual cusp"},
};

} // namespace

BlankValidator::BlankValidator() : ToothPartDesign("BlankValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.blankvalidator");
}

BlankValidator::BlankValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("BlankValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.blankvalidator");
}

BlankValidator::~BlankValidator() = default;

void BlankValidator::solve()
{
    resetPenalties();
    AbutmentComp* abutment = getAbutmentComp();
    TransformParameters* transform = abutment ? abutment->getTransformParameters() : nullptr;
    AbutmentOcclusion* occlusion = abutment ? abutment->getOcclusion() : nullptr;
    if (!transform || !occlusion)
    {
        logger->debug(name + " - no abutment to check");
        return;
    }
    // An abutment whose shift is already invalid gets no further report in mode 0; the other modes
    // still score it.
    if (mode == 0 && !abutment->shiftValid())
        return;
    const Blank blank = abutment->getBlank();
    // The tolerance follows the mode of the abutment component, not the mode of this rule: 0.001
    // in its mode 1, otherwise 0.1.
    const detail::BlankCylinder cylinder(detail::poiFrame(*transform), blank.dia / 2.0, blank.height,
                                         abutment->getMode() == 1 ? 0.001 : 0.1);
    // Molars and bicuspids add the two lingual cusps.
    const std::size_t rows = abutment->isPosterior() ? 6 : 4;
    for (std::size_t i = 0; i < rows; ++i)
    {
        const ReferenceRow& row = kRows[i];
        const Point3 point = (occlusion->*row.point)();
        double excess = 0.0;
        // With a mode other than 0 each row adds a width and a height penalty, even when they are
        // 0. A posterior tooth thus adds 12 here and another tooth 8, whatever its shape.
        const bool wide = cylinder.exceedsWidth(point, excess);
        if (mode != 0)
            addPenalty(excess);
        else if (wide)
        {
            abutment->setShiftActive(false);
            reportViolation(point, row.widthViolation, row.widthAction);
            // Leaving here also skips the core check, so a single solve reports at most one
            // violation.
            return;
        }
        const bool high = cylinder.exceedsHeight(point, excess);
        if (mode != 0)
            addPenalty(excess);
        else if (high)
        {
            abutment->setShiftActive(false);
            reportViolation(point, row.heightViolation, row.heightAction);
            return;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    checkCoreProfiles(*abutment, cylinder);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    logger->debug(" BlankValidator::checkCoreProfiles() took" + toString(took.count()));
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

void BlankValidator::checkCoreProfiles(AbutmentComp& abutment, const detail::BlankCylinder& cylinder)
{
    AbutmentCore* core = abutment.getCore();
    OcclusalProfile* profile = abutment.getOcclusalProfile();
    if (!core || !profile)
        return;
    // The update comes before the resolution, curves and blend polygons are read, so that all
    // three belong to the same state of the core.
    core->update();
    const int curves = core->resolution;
    int checked = 0;
    bool failed = false;
    for (const auto& curve : core->profileCurves)
    {
        // Curves are counted even after a failure, because the closing loop compares this count
        // with the resolution.
        const int index = checked++;
        if (failed)
            continue;
        PointVector candidates;
        Point3 reference;
        if (index < static_cast<int>(core->blendProfiles.size()))
        {
            const std::vector<Point3>& polygon = core->blendProfiles[static_cast<std::size_t>(index)];
            if (polygon.size() >= 2)
            {
                // The next-to-last point of the blend polygon is both a candidate and the height
                // limit for the samples below. The first point is a candidate whatever its height.
                reference = polygon[polygon.size() - 2];
                candidates.append(polygon.front());
                candidates.append(reference);
            }
        }
        if (!curve || curve->getNumberOfKnots() == 0)
        {
            // A missing or empty curve adds a zero, so it still has its entry among the penalties.
            if (mode != 0)
                addPenalty(0.0);
            continue;
        }
        const double first = curve->getStartParameter();
        const double last = curve->getEndParameter();
        for (int i = 0; i < 30; ++i)
        {
            // Dividing by 29 makes the 30 samples include both ends: on a range of 0 to 1, i = 0
            // gives 0 and i = 29 gives 1. Only samples lower in y than the reference point become
            // candidates.
            const Point3 sample = curve->evaluate(first + (last - first) * i / 29.0);
            if (sample.y < reference.y)
                candidates.append(sample);
        }
        PointVector above;
        // The profile narrows the candidates down; points it does not select are not measured
        // against the blank.
        profile->selectPointsAbove(candidates, above);
        double widest = 0.0;
        double highest = 0.0;
        for (const Point3& point : above.getPoints())
        {
            double excess = 0.0;
            const bool wide = cylinder.exceedsWidth(point, excess);
            // The largest width and height excess are kept apart and may come from different
            // points. If they are 0.1 and 0.05, the curve adds one penalty of 0.15.
            widest = std::max(widest, excess);
            if (mode == 0 && wide)
            {
                abutment.setShiftActive(false);
                reportViolation(point, "core exceeds blank width", "reduce the angle");
                // The break ends this curve and the flag skips the others, so one core gives one
                // report.
                failed = true;
                break;
            }
            const bool high = cylinder.exceedsHeight(point, excess);
            highest = std::max(highest, excess);
            if (mode == 0 && high)
            {
                abutment.setShiftActive(false);
                reportViolation(point, "core exceeds blank height", "reduce the angle");
                failed = true;
                break;
            }
        }
        if (mode != 0)
            addPenalty(highest + widest);
    }
    // Each curve short of the resolution costs a full 1.0, so a core that was only partly built
    // does not score better for having fewer curves. With a resolution of 36 and 30 curves, 6.0 is
    // added.
    for (int i = checked; i < curves; ++i)
        addPenalty(1.0);
}

bool BlankValidator::allowDuplicate()
{
    return true;
}

} // namespace KTV
