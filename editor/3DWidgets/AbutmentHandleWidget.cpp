#include "editor/3DWidgets/AbutmentHandleWidget.h"

#include "components/abutments/AbutmentComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/HealingAbutment.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Pending.h"

#include <cmath>

namespace brandel
{

namespace
{

using KTV::Point3;

const double kDegree = M_PI / 180.0;

Point3 mid(const Point3& a, const Point3& b)
{
    return Point3((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5);
}

// Heights are -y: raising a point lowers its y.
Point3 raised(Point3 p, double height)
{
    p.y -= height;
    return p;
}

Point3 shifted(Point3 p, double dx, double dy, double dz)
{
    p.x += dx;
    p.y += dy;
    p.z += dz;
    return p;
}

void write(const Point3& p, double out[3])
{
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

// Reference point k (1 to 8) of the occlusion model; the origin without one.
Point3 occlusionPoint(KTV::AbutmentComp& abutment, int k)
{
    KTV::AbutmentOcclusion* occlusion = abutment.getOcclusion();
    if (!occlusion)
        return Point3(0.0, 0.0, 0.0);
    switch (k)
    {
    case 1:
        return occlusion->getOcclusionPoint1();
    case 2:
        return occlusion->getOcclusionPoint2();
    case 3:
        return occlusion->getOcclusionPoint3();
    case 4:
        return occlusion->getOcclusionPoint4();
    case 5:
        return occlusion->getOcclusionPoint5();
    case 6:
        return occlusion->getOcclusionPoint6();
    case 7:
        return occlusion->getOcclusionPoint7();
    default:
        return occlusion->getOcclusionPoint8();
    }
}

// The core's rounding extremes as they are, without an update.
Point3 roundingPoint(KTV::AbutmentComp& abutment, bool maxX)
{
    KTV::AbutmentCore* core = abutment.getCore();
    if (!core)
        return Point3(0.0, 0.0, 0.0);
    return maxX ? core->roundingMaxXPoint : core->roundingMinXPoint;
}

// The unit margin's left or right point; the origin without a margin.
Point3 sidePoint(KTV::AbutmentComp& abutment, bool right)
{
    KTV::Margin* margin = abutment.getMarginModel();
    if (!margin)
        return Point3(0.0, 0.0, 0.0);
    return right ? margin->getRightPoint() : margin->getLeftPoint();
}

double facialCuspHeight(KTV::AbutmentComp& abutment)
{
    KTV::AbutmentParameters* parameters = abutment.getAbutmentParameters();
    return parameters ? parameters->getCuspHeightFacial() : 0.0;
}

// The path-of-insertion handles below a papilla point: side point S moved along the normalised
// local path of insertion u by -(S.y + factor hf), with the draft shift of x when draftSign is set.
Point3 poiHandlePoint(KTV::AbutmentComp& abutment, bool right, double factor, int draftSign)
{
    const Point3 s = sidePoint(abutment, right);
    KTV::Vector3 u = abutment.getLocalPoi();
    u.normalize();
    const double reach = s.y + factor * facialCuspHeight(abutment);
    Point3 q(s.x - reach * u.x, s.y - reach * u.y, s.z - reach * u.z);
    if (draftSign != 0)
        q.x += draftSign * std::tan(abutment.getParams().getPoiDraft() * kDegree) * u.y * reach;
    return q;
}

Point3 healingPoint(KTV::AbutmentComp& abutment, int id)
{
    KTV::HealingAbutment* healing = abutment.getHealingModel();
    if (!healing)
        return Point3(0.0, 0.0, 0.0);
    switch (id)
    {
    case 55:
        return shifted(healing->getFacialHeightHandlePoint(), 0.0, 0.0, -0.5);
    case 56:
        return shifted(healing->getLingualHeightHandlePoint(), 0.0, 0.0, 0.5);
    case 57:
        return shifted(healing->getLeftHeightHandlePoint(), -0.5, 0.0, 0.0);
    case 58:
        return shifted(healing->getRightHeightHandlePoint(), 0.5, 0.0, 0.0);
    default:
        return healing->getBoreHandlePoint();
    }
}

// Ids whose guide line reaches beyond the handle.
bool extendsLine(int id)
{
    return (id >= 0 && id <= 5) || (id >= 10 && id <= 15) || (id >= 39 && id <= 42);
}

} // namespace

AbutmentHandleWidget::AbutmentHandleWidget(Component* component, const std::string& viewName)
    : HandleWidget(component, viewName)
{
    KTV_PENDING();
}

AbutmentHandleWidget::~AbutmentHandleWidget() = default;

void AbutmentHandleWidget::update()
{
    KTV_PENDING();
}

void AbutmentHandleWidget::applyValue(double)
{
    KTV_PENDING();
}

void AbutmentHandleWidget::getHandlePosition(double position[3])
{
    write(Point3(0.0, 0.0, 0.0), position);
    if (!m_abutment)
        return;
    KTV::AbutmentComp& a = *m_abutment;
    const int id = m_currentHandleId;
    auto P = [&](int k) { return occlusionPoint(a, k); };
    auto mid34 = [&] { return mid(P(3), P(4)); };
    auto mid56 = [&] { return mid(P(5), P(6)); };
    Point3 p(0.0, 0.0, 0.0);
    switch (id)
    {
    case 0:
    case 1:
    case 10:
    case 11:
        p = raised(P(id % 10 == 0 ? 3 : 4), getHandleHeightOffset());
        break;
    case 2:
    case 3:
    case 12:
    case 13:
        p = raised(P(id % 10 == 2 ? 5 : 6), getHandleHeightOffset());
        break;
    case 4:
    case 5:
    case 14:
    case 15:
        p = raised(P(id % 10 == 4 ? 7 : 8), getHandleHeightOffset());
        break;
    case 6:
    case 7:
    case 9:
        p = raised(mid34(), getHandleHeightOffset());
        break;
    case 8:
        p = shifted(P(1), 0.0, -2.0, 2.0 * std::tan(a.getParams().getPoiDraft() * kDegree));
        break;
    case 16:
    case 17:
        p = P(id == 16 ? 3 : 4);
        break;
    case 18:
    case 19:
        p = P(id == 18 ? 5 : 6);
        break;
    case 20:
    case 21:
    case 26:
    case 27:
        p = P(id % 2 == 0 ? 1 : 2);
        break;
    case 22:
    case 23:
        p = roundingPoint(a, id == 23);
        break;
    case 33:
    case 34:
        p = roundingPoint(a, id == 34);
        break;
    case 24:
    case 28:
        p = mid34();
        break;
    case 25:
    case 29:
        p = mid56();
        break;
    case 30:
        p = mid(P(7), P(8));
        break;
    case 31:
    case 32:
        if (KTV::OcclusalProfile* profile = a.getOcclusalProfile())
        {
            KTV::Vector3 across, tangent;
            profile->pointOnOuterSlope(0.5, p, across, tangent);
        }
        break;
    case 35:
    case 36:
        p = P(id == 35 ? 4 : 3);
        break;
    case 37:
    case 38:
        p = P(id == 37 ? 6 : 5);
        break;
    case 39:
    case 40:
        p = raised(P(id == 39 ? 4 : 3), getHandleHeightOffset());
        break;
    case 41:
    case 42:
        p = raised(P(id == 41 ? 6 : 5), getHandleHeightOffset());
        break;
    case 43:
    case 44:
        p = shifted(mid34(), 0.0, 0.0, (id == 43 ? -1.0 : 1.0) * a.getParams().getCuspRadius());
        break;
    case 45:
    case 46:
        p = shifted(mid56(), 0.0, 0.0, (id == 45 ? -1.0 : 1.0) * a.getParams().getCuspRadius());
        break;
    case 49:
    case 51:
        p = poiHandlePoint(a, false, 1.4, 0);
        break;
    case 50:
    case 52:
        p = poiHandlePoint(a, true, 1.4, 0);
        break;
    case 53:
        p = poiHandlePoint(a, false, 0.8, 1);
        break;
    case 54:
        p = poiHandlePoint(a, true, 0.8, -1);
        break;
    case 55:
    case 56:
    case 57:
    case 58:
    case 59:
        p = healingPoint(a, id);
        break;
    default: // 47, 48 and ids without a handle
        break;
    }
    write(p, position);
}

void AbutmentHandleWidget::computeValues(const double*, int, int, int&, std::vector<int>&,
                                         std::vector<double>&)
{
    KTV_PENDING();
}

void AbutmentHandleWidget::getLineEnds(double p1[4], double p2[4])
{
    getLocalHandlePosition(p1);
    getHandlePosition(p2);
    if (!extendsLine(m_currentHandleId))
        return;
    const double d[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (length <= 1e-6)
        return;
    for (int i = 0; i < 3; ++i)
        p2[i] += 5.0 * d[i] / length;
}

void AbutmentHandleWidget::getLocalHandlePosition(double position[3])
{
    write(Point3(0.0, 0.0, 0.0), position);
    if (!m_abutment)
        return;
    KTV::AbutmentComp& a = *m_abutment;
    const int id = m_currentHandleId;
    auto pair = [&](int k) { return mid(occlusionPoint(a, k), occlusionPoint(a, k + 1)); };
    Point3 p(0.0, 0.0, 0.0);
    switch (id)
    {
    case 0:
    case 1:
    case 10:
    case 11:
    case 39:
    case 40:
        p = raised(pair(3), getHandleHeightOffset());
        break;
    case 2:
    case 3:
    case 12:
    case 13:
    case 41:
    case 42:
        p = raised(pair(5), getHandleHeightOffset());
        break;
    case 4:
    case 5:
    case 14:
    case 15:
        p = raised(pair(7), getHandleHeightOffset());
        break;
    case 6:
    case 7:
    case 9:
    case 16:
    case 17:
    case 35:
    case 36:
    case 43:
    case 44:
        p = pair(3);
        break;
    case 18:
    case 19:
    case 37:
    case 38:
    case 45:
    case 46:
        p = pair(5);
        break;
    case 8:
        p = occlusionPoint(a, 1);
        break;
    case 49:
    case 51:
    case 53:
        p = shifted(sidePoint(a, false), 0.0, -0.75, 0.0);
        break;
    case 50:
    case 52:
    case 54:
        p = shifted(sidePoint(a, true), 0.0, -0.75, 0.0);
        break;
    default: // no guide line: the origin
        break;
    }
    write(p, position);
}

void AbutmentHandleWidget::defineHandles()
{
    KTV_PENDING();
}

double AbutmentHandleWidget::getHandleHeightOffset()
{
    if (!m_abutment || !m_inspectionCriteria)
        return 0.0;
    double lower = 0.0, upper = 0.0, ideal = 0.0;
    m_inspectionCriteria->getCriterion(m_abutment->isPosterior() ? 14 : 17, m_abutment->getNumber(),
                                       m_abutment->getCoreHeightAboveMargin(), 0, lower, upper, ideal,
                                       "Default");
    return ideal;
}

KTV::Vector3 AbutmentHandleWidget::getPoiDirectionWorld()
{
    if (!m_abutment)
        return KTV::Vector3(0.0, 0.0, 0.0);
    KTV::Vector3 poi = m_abutment->getLocalPoi();
    poi.normalize();
    return m_abutment->localToWorldDirection(poi, false);
}

} // namespace brandel
