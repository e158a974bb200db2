/*
 * Derives centres, widths, the centroid and the height extremes of a crown from the contact points
 * and vertices that its subclasses supply. Centres exist in three forms: computed afresh, cached
 * by cacheCentre, and recorded as a reference by recordReferenceCenters. The last two stay fixed
 * while the crown moves, until they are taken again. New crown offsets are compared with the
 * stored record before they replace it, and the outcome is kept in two change flags.
 */
#include "design/models/AnatomicalCrown.h"

#include "design/models/TemplateTypeConverter.h"

namespace KTV
{

namespace
{

// Must equal the initial value of the cached centres in the header; otherwise an unset cache would
// be returned as a real coordinate.
constexpr double kNotCached = 3.4028234663852886e38;

bool isAnteriorTooth(int tooth)
{
    // Any number outside these two ranges counts as posterior, including one that is no tooth
    // number.
    return (tooth >= 6 && tooth <= 11) || (tooth >= 22 && tooth <= 27);
}

} // namespace

AnatomicalCrown::AnatomicalCrown(int toothNumber, int modelMethod)
    : toothNumber(toothNumber), modelMethod(modelMethod), anterior(isAnteriorTooth(toothNumber)),
      posterior(!isAnteriorTooth(toothNumber)),
      m_templateType(TemplateTypeConverter::instance().templateTypeOf(toothNumber))
{
}

AnatomicalCrown::~AnatomicalCrown() = default;

double AnatomicalCrown::computeCentreX()
{
    return (getLeftContactPoint().x + getRightContactPoint().x) / 2.0;
}

double AnatomicalCrown::computeCentreZ()
{
    return (getFacialContactPoint().z + getLingualContactPoint().z) / 2.0;
}

double AnatomicalCrown::getCentreX()
{
    // After cacheCentre this no longer follows the contact points, whereas getCenterMD computes
    // the value on every call.
    return m_cachedCentreX != kNotCached ? m_cachedCentreX : computeCentreX();
}

double AnatomicalCrown::getCentreZ()
{
    return m_cachedCentreZ != kNotCached ? m_cachedCentreZ : computeCentreZ();
}

void AnatomicalCrown::cacheCentre()
{
    m_cachedCentreZ = computeCentreZ();
    m_cachedCentreX = computeCentreX();
}

double AnatomicalCrown::getCenterMD()
{
    return computeCentreX();
}

double AnatomicalCrown::getCenterFL()
{
    return computeCentreZ();
}

double AnatomicalCrown::getReferenceCenterMD()
{
    // Falls back to the live centre until a reference has been recorded, so a difference from the
    // reference is zero before then.
    return m_referenceCentersRecorded ? m_referenceCenterMD : getCenterMD();
}

double AnatomicalCrown::getReferenceCenterFL()
{
    return m_referenceCentersRecorded ? m_referenceCenterFL : getCenterFL();
}

void AnatomicalCrown::recordReferenceCenters()
{
    m_referenceCenterMD = getCenterMD();
    m_referenceCenterFL = getCenterFL();
    m_referenceCentersRecorded = true;
}

void AnatomicalCrown::setCrownOffsetParameters(const CrownOffsetParameters& p)
{
    const CrownOffsetParameters& c = m_crownOffsets;
    // Both flags describe this call alone: passing the same values a second time clears them. The
    // comparison is exact, and c refers to the stored record, so the assignment has to come last.
    m_offsetsChanged = p.getOffsetOcclusal() != c.getOffsetOcclusal() ||
                       p.getOffsetFacial() != c.getOffsetFacial() ||
                       p.getOffsetLingual() != c.getOffsetLingual() ||
                       p.getOffsetRight() != c.getOffsetRight() || p.getOffsetLeft() != c.getOffsetLeft();
    // An offset change also counts here, so this flag is true whenever m_offsetsChanged is.
    m_offsetsOrShouldersChanged = m_offsetsChanged || p.getShoulderFacial() != c.getShoulderFacial() ||
                                  p.getShoulderLingual() != c.getShoulderLingual() ||
                                  p.getShoulderRight() != c.getShoulderRight() ||
                                  p.getShoulderLeft() != c.getShoulderLeft();
    m_crownOffsets.assign(p);
}

void AnatomicalCrown::rememberReferenceWidths()
{
    referenceWidthMD = getRightContactPoint().x - getLeftContactPoint().x;
    referenceWidthFL = getLingualContactPoint().z - getFacialContactPoint().z;
}

Point3& AnatomicalCrown::getCentroid(Point3& out)
{
    const std::vector<Point3>& points = getCurrentVertices();
    double sum[3] = {0.0, 0.0, 0.0};
    for (const Point3& p : points)
    {
        sum[0] += p.x;
        sum[1] += p.y;
        sum[2] += p.z;
    }
    // Dividing by 1 for an empty list leaves the zero sums as the origin.
    const double n = points.empty() ? 1.0 : static_cast<double>(points.size());
    out = Point3(sum[0] / n, sum[1] / n, sum[2] / n);
    return out;
}

void AnatomicalCrown::getExtremeYPoints(Point3& lowest, Point3& highest)
{
    const std::vector<Point3>& points = getCurrentVertices();
    if (points.empty())
    {
        lowest = Point3(0.0, 0.0, 0.0);
        highest = Point3(0.0, 0.0, 0.0);
        return;
    }
    double minY = kNotCached;
    double maxY = -kNotCached;
    std::size_t minIndex = 0;
    std::size_t maxIndex = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        // Strict comparisons keep the first vertex among equal heights.
        if (points[i].y < minY)
        {
            minY = points[i].y;
            minIndex = i;
        }
        if (points[i].y > maxY)
        {
            maxY = points[i].y;
            maxIndex = i;
        }
    }
    lowest = points[minIndex];
    highest = points[maxIndex];
}

std::vector<Point3> AnatomicalCrown::sampleCurve(int)
{
    return {};
}

Point3 AnatomicalCrown::getAxisPoint1()
{
    return getFacialCuspTip();
}

Point3 AnatomicalCrown::getAxisPoint2()
{
    return getFacialContactPoint();
}

Point3 AnatomicalCrown::getAxisPoint3()
{
    return getLingualCuspTip();
}

Point3 AnatomicalCrown::getAxisPoint4()
{
    return getLingualContactPoint();
}

CrownOffsetParameters& AnatomicalCrown::getOffsetRecord()
{
    return m_crownOffsets;
}

CrownOffsetParameters AnatomicalCrown::copyOffsetRecord()
{
    return m_crownOffsets;
}

void AnatomicalCrown::resetPlacement()
{
    // Only scale and shift are reset; the rotation angles and m_placementChanged keep their
    // values.
    for (int axis = 0; axis < 3; ++axis)
    {
        m_scale[axis] = 1.0;
        m_shift[axis] = 0.0;
    }
}

} // namespace KTV
