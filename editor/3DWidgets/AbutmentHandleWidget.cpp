/*
 * Places the handles that edit an abutment in the 3D view and turns a drag into new parameter
 * values. The current handle id selects everything: the marker position, the reference point at
 * the other end of its guide line, the formula that turns a dragged position into a value and the
 * parameter key that receives it. computeValues stores the id and measures the drag from those two
 * points; applyValue then uses the stored id to build update commands for the abutment and the
 * margin. defineHandles has to fill the key table first, because applyValue ignores an id without
 * a key. Coordinates are those of the component, with up along negative y.
 */
#include "editor/3DWidgets/AbutmentHandleWidget.h"

#include "editor/3DWidgets/ContainsAnyOf.h"

#include "components/abutments/AbutmentComp.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/HealingAbutment.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Logger.h"

#include <vtkMatrix4x4.h>
#include <vtkNew.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <sstream>

namespace brandel
{

namespace
{

using KTV::Point3;

// Radians per degree, for the draft angles, which are stored in degrees.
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

// Fills three elements. The four-element arrays of getLineEnds keep whatever their caller put in
// the fourth.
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
    // Point 8, and also the answer for a k outside 1 to 8.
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

// Zero without a parameter record; poiHandlePoint then works with the y of the side point alone.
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
    // With a path straight along y, u = (0, 1, 0), the result has y = -factor * hf whatever the
    // side point's y is. For S.y = -1, hf = 5 and factor 1.4 the reach is 6 and the handle lands
    // at y = -7.
    const double reach = s.y + factor * facialCuspHeight(abutment);
    Point3 q(s.x - reach * u.x, s.y - reach * u.y, s.z - reach * u.z);
    // The shift grows with the reach, as a wall inclined by the draft would. A draft of 6 degrees
    // over a reach of 6 moves x by about 0.63; the left handle passes sign 1 and the right one -1.
    if (draftSign != 0)
        q.x += draftSign * std::tan(abutment.getParams().getPoiDraft() * kDegree) * u.y * reach;
    return q;
}

// The four height handles are moved 0.5 sideways from their model points, along z for facial and
// lingual and along x for left and right. Id 59 takes the default branch and stays on the bore
// point.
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
    // These are the ids for which getLocalHandlePosition raises the reference point by the same
    // offset as the marker. Keep the two lists in step when adding a handle.
    return (id >= 0 && id <= 5) || (id >= 10 && id <= 15) || (id >= 39 && id <= 42);
}

} // namespace

// A component that is not an abutment leaves m_abutment null. The methods below test for that and
// answer with the origin, no values or no action, so the widget can still be built.
AbutmentHandleWidget::AbutmentHandleWidget(Component* component, const std::string& viewName)
    : HandleWidget(component, viewName)
{
    m_abutment = dynamic_cast<KTV::AbutmentComp*>(component);
    // Static, so the widgets share one logger object.
    static const auto logger =
        std::make_shared<KTV::Logger>("morvane.brandel.3dwidgets.abutmenthandlewidget");
    m_logger = logger;
    // Stays null when the parent is not a tooth unit; applyValue then has nowhere to send a value
    // and returns.
    if (m_abutment)
        m_toothPart = dynamic_cast<KTV::ToothUnitComp*>(m_abutment->getParent());
    try
    {
        // A failed lookup must not keep the widget from being created. The pointer stays unset and
        // getHandleHeightOffset then returns 0.
        m_inspectionCriteria = KTV::InspectionCriteria::instance();
    }
    catch (const std::exception& error)
    {
        // Without the table the raised markers stand at their base.
        static std::once_flag warned;
        // The flag is static, so a missing table is reported once for the whole program and not
        // once per widget.
        std::call_once(warned,
                       [&] { m_logger->warn(std::string("no inspection criteria: ") + error.what()); });
    }
}

AbutmentHandleWidget::~AbutmentHandleWidget() = default;

// Names matching neither list go through the base class's update. The others skip it and run the
// four steps here, provided the widget is visible.
void AbutmentHandleWidget::update()
{
    // Kept up to date whichever tooth is active.
    static const std::vector<std::string> alwaysUpdated = {"Abutment.CuspWidthMDLeft.line",
                                                           "Abutment.CuspWidthMDLeft.cube",
                                                           "Abutment.CuspWidthMDRight.line",
                                                           "Abutment.CuspWidthMDRight.cube",
                                                           "Abutment.CuspLingualWidthMDLeft.line",
                                                           "Abutment.CuspLingualWidthMDLeft.cube",
                                                           "Abutment.CuspLingualWidthMDRight.line",
                                                           "Abutment.CuspLingualWidthMDRight.cube",
                                                           "Abutment.FossaAngleLeft",
                                                           "Abutment.FossaAngleRight"};
    static const std::vector<std::string> poiNames = {"Abutment.POI"};
    const std::string& name = getName();
    if (!containsAnyOf(alwaysUpdated, name) && !containsAnyOf(poiNames, name))
    {
        HandleWidget::update();
        return;
    }
    if (!isVisible())
        return;
    updateInput();
    updateHandle();
    updateAppearance();
    updateTransform();
}

// Writes a dragged value to the parameters. It relies on m_currentHandleId still naming the handle
// that computeValues was called for, since the value carries no id of its own.
void AbutmentHandleWidget::applyValue(double value)
{
    // Ids 49 to 52 have markers but no key, so a value for them ends here.
    const auto found = m_keys.find(m_currentHandleId);
    if (found == m_keys.end() || !m_abutment)
        return;
    auto* unit = dynamic_cast<KTV::ToothUnitComp*>(m_toothPart);
    if (!unit)
        return;
    const int id = m_currentHandleId;
    {
        std::ostringstream line;
        line << found->second << " = " << value;
        m_logger->info(line.str());
    }
    // A default record stands in for a missing placement, so the angles below can be read either
    // way.
    KTV::TransformParameters none;
    KTV::TransformParameters* transform = m_abutment->getTransformParameters();
    const KTV::TransformParameters& t = transform ? *transform : none;
    const bool isTilt = id == 6 || id == 7 || id == 47 || id == 48 || (id >= 0 && id <= 5);
    // Read before any command runs, because the commands change the very angles that the path of
    // insertion is measured against.
    const bool vertical = isTilt && m_abutment->isPoiVerticalCached();

    std::vector<KTV::UpdateExpressionCmd*> commands;
    // After a tilt or a turn, a path that was vertical is set back to 90 degrees in both
    // directions. A path that was not vertical gets no extra command and keeps its own angles.
    auto keepPoiVertical = [&]
    {
        if (vertical)
        {
            commands.push_back(unit->makeUpdateCommand("poi_fl", 90.0));
            commands.push_back(unit->makeUpdateCommand("poi_md", 90.0));
        }
    };
    // While the path is vertical, handle 47 tilts the abutment exactly as handle 6 does, and
    // computeValues bases its value on the facial-lingual angle to match. Otherwise 47 falls
    // through to the last branch and writes poi_fl.
    if (id == 6 || (id == 47 && vertical))
    {
        // The height commands are computed from the new angle together with the unchanged
        // mesiodistal one, and they come first in the list, so they are also applied first.
        unit->computeMarginHeights(value, t.getAngleMd(), commands);
        commands.push_back(unit->makeUpdateCommand("margin.fl_angle", value));
        commands.push_back(unit->makeUpdateCommand("abutment.fl_angle", value));
        keepPoiVertical();
    }
    else if (id == 7 || (id == 48 && vertical))
    {
        // The mirror image of the branch above: the facial-lingual angle stays and the new value
        // replaces the other one.
        unit->computeMarginHeights(t.getAngleFl(), value, commands);
        commands.push_back(unit->makeUpdateCommand("margin.md_angle", value));
        commands.push_back(unit->makeUpdateCommand("abutment.md_angle", value));
        keepPoiVertical();
    }
    else if (id >= 0 && id <= 5)
    {
        commands.push_back(unit->makeUpdateCommand("hex_rotation", value));
        keepPoiVertical();
    }
    else
    {
        // The other handles write a single parameter, under the name stored in the key table.
        commands.push_back(unit->makeUpdateCommand(found->second, value));
    }

    KTV::MarginComp* margin = unit->getMarginComp();
    // The list is complete before the first command is applied. Each command is offered to the
    // abutment and, if there is one, to the margin component, and is deleted here, so neither may
    // keep the pointer.
    for (KTV::UpdateExpressionCmd* command : commands)
    {
        m_abutment->setParameter(*command);
        if (margin)
            margin->setParameter(*command);
        delete command;
    }
}

// Gives the marker position of the current handle in component coordinates. The output is set to
// the origin first, so it is defined on the early return as well.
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
        // The last digit picks the point: ids 0 and 10 sit on point 3, ids 1 and 11 on point 4.
        // The next two groups work the same way with points 5 and 6, then 7 and 8.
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
        // The marker stands 2 above point 1 and is moved in z by 2 * tan(draft), so the line from
        // point 1 to the marker leans by the draft angle. At 6 degrees the shift is about 0.21.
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
        // Even ids sit on point 1, odd ids on point 2.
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
            // Only the point is used; the two vectors are outputs the call requires. Without a
            // profile the marker stays at the origin.
            KTV::Vector3 across, tangent;
            profile->pointOnOuterSlope(0.5, p, across, tangent);
        }
        break;
    case 35:
    case 36:
        // The order is reversed here: the odd id takes the higher point. The same holds for 37, 39
        // and 41, unlike ids 16 to 19.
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
        // One marker on each side of the cusp line, at a distance of the cusp radius along z, so
        // the markers move apart as the radius grows.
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

// Turns a dragged position into the value for one handle. The position is brought into component
// coordinates, the marker H and the reference point R are fetched, and the id selects the formula.
// On return ids and values hold one entry each, or both are empty when there is no abutment or a
// divisor is zero.
void AbutmentHandleWidget::computeValues(const double* position, int axis, int direction, int& id,
                                         std::vector<int>& ids, std::vector<double>& values)
{
    ids.clear();
    values.clear();
    if (!m_abutment)
        return;
    KTV::AbutmentComp& a = *m_abutment;
    double local[3] = {position[0], position[1], position[2]};
    // The drag arrives in world coordinates in this case, so the inverse of the world matrix takes
    // it back. The fourth coordinate is 1 to let the translation take part.
    if (m_applyComponentTransform)
    {
        vtkNew<vtkMatrix4x4> inverse;
        getWorldMatrix(inverse);
        inverse->Invert();
        const double in[4] = {position[0], position[1], position[2], 1.0};
        double out[4];
        inverse->MultiplyPoint(in, out);
        for (int i = 0; i < 3; ++i)
            local[i] = out[i];
    }
    const double xd = local[0], yd = local[1], zd = local[2];
    // Must come before the two position calls, which read the member and not a parameter. It stays
    // set afterwards for applyValue.
    m_currentHandleId = id;
    double h[3], r[3];
    getHandlePosition(h);
    getLocalHandlePosition(r);
    const Point3 H(h[0], h[1], h[2]), R(r[0], r[1], r[2]);
    const KTV::AbutmentParameters& p = a.getParams();
    KTV::TransformParameters noTransform;
    KTV::TransformParameters* transform = a.getTransformParameters();
    const KTV::TransformParameters& t = transform ? *transform : noTransform;
    auto deg = [](double radians) { return radians * 180.0 / M_PI; };
    // A vector shorter than 1e-6 is returned as it is, which avoids a division by zero. The cross
    // product made from it is then close to zero, and so is the angle.
    auto unit = [](KTV::Vector3 v)
    {
        const double l = v.length();
        return l > 1e-6 ? KTV::Vector3(v.x / l, v.y / l, v.z / l) : v;
    };
    auto cross = [](const KTV::Vector3& u, const KTV::Vector3& w)
    { return KTV::Vector3(u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x); };
    // The angle between the dragged and the marker direction seen from the reference point.
    KTV::Vector3 n(0.0, 0.0, 0.0);
    // Works on the length of the cross product, which is the sine of the angle, so the result lies
    // between 0 and 90 degrees and has no sign. The branches take the sign from n, which is why
    // they read n after this call. The limit of 1 keeps rounding from making asin return NaN.
    auto turn = [&]
    {
        n = cross(unit(KTV::Vector3(xd - R.x, yd - R.y, zd - R.z)),
                  unit(KTV::Vector3(H.x - R.x, H.y - R.y, H.z - R.z)));
        return deg(std::asin(std::min(1.0, n.length())));
    };
    auto marginPoint = [&](double angle)
    {
        KTV::Margin* margin = a.getMarginModel();
        return margin ? margin->getPointAtAngle(angle) : Point3(0.0, 0.0, 0.0);
    };
    // Angles in degrees between two vectors.
    auto between = [&](const KTV::Vector3& u, const KTV::Vector3& w)
    {
        const double l = u.length() * w.length();
        if (l <= 0.0)
            return 0.0;
        return deg(std::acos(std::max(-1.0, std::min(1.0, (u.x * w.x + u.y * w.y + u.z * w.z) / l))));
    };
    // Logs why no value can be given. Returning through it leaves both output lists empty.
    auto nothing = [&](const char* why)
    { m_logger->debug("AbutmentHandleWidget " + getName() + ": " + why + " for id " + std::to_string(id)); };

    // Ids 26 to 30 and 49 to 52 have no formula of their own and end in the last branch, the
    // signed coordinate along the given axis: with direction -1, axis 1 and y = -4.2 the value is
    // 4.2. The angle branches limit the step per call, not the total: at an angle of 90, handle 6
    // dragged 0.3 in z at y = -6 gives about 92.86, and a wider drag stops at 93.
    double v = 0.0;
    if (id >= 0 && id <= 5)
    {
        // Only the direction in the x-z plane counts. The cross product below then has just a y
        // component, direction * u.z, which supplies both the size and the sign. With direction 1
        // and a rotation of 90, u.z = 0.05 gives about 92.87, while u.z = 0.5 would be 30 degrees
        // and is cut to 95.
        const KTV::Vector3 u = unit(KTV::Vector3(xd - R.x, 0.0, zd - R.z));
        const KTV::Vector3 c = cross(KTV::Vector3(-direction, 0.0, 0.0), u);
        double angle = deg(std::asin(std::min(1.0, c.length())));
        if (c.y < 0.0)
            angle = -angle;
        v = t.getHexRotation() + std::clamp(angle, -5.0, 5.0);
    }
    else if (id == 6)
        v = t.getAngleFl() + std::clamp(deg(std::atan2(zd - H.z, -yd)), -3.0, 3.0);
    else if (id == 7)
        v = t.getAngleMd() - std::clamp(deg(std::atan2(xd - H.x, -yd)), -3.0, 3.0);
    else if (id == 8 || id == 53 || id == 54)
    {
        double angle = turn();
        // Handle 8 leans in the y-z plane, so its sign comes from n.x. Handles 53 and 54 lean in
        // x, so theirs comes from n.z, and direction mirrors it between the two sides.
        const bool negate =
            id == 8 ? n.x < 0.0 : ((direction < 0 && n.z < 0.0) || (direction > 0 && n.z > 0.0));
        if (negate)
            angle = -angle;
        // Steps are held to half a degree and the draft never goes below zero: 0.3 with a turn of
        // -2 becomes 0.3 - 0.5 and ends at 0.
        v = std::max(0.0, p.getPoiDraft() + std::clamp(angle, -0.5, 0.5));
    }
    else if (id == 9)
        v = H.y - yd;
    else if (id >= 10 && id <= 19)
    {
        double angle = turn();
        if (n.z < 0.0)
            angle = -angle;
        // A cusp angle of 30 with a turn of 8 degrees gives 35, because a step is at most 5.
        v = p.getCuspAngle() + std::clamp(angle, -5.0, 5.0);
    }
    else if (id == 20)
        v = std::clamp(p.getShoulderFacial() + zd - H.z, 0.2, 2.0);
    else if (id == 21)
        v = std::clamp(p.getShoulderLingual() - zd + H.z, 0.2, 2.0);
    else if (id == 22)
        v = std::clamp(p.getShoulderLeft() + xd - H.x, 0.2, 2.0);
    else if (id == 23)
        v = std::clamp(p.getShoulderRight() - xd + H.x, 0.2, 2.0);
    else if (id == 24 || id == 25)
        v = std::clamp(zd - marginPoint(0.0).z, 0.2, 10.0);
    else if (id == 31)
        v = p.getCingulumRadius() + 5.0 * (zd - H.z);
    else if (id == 32)
        v = p.getCingulumRadius() + 5.0 * (H.y - yd);
    else if (id == 33 || id == 34)
    {
        // The drag is measured as a share of the taller cusp, so a zero height has to be caught
        // before the division.
        const double height = std::max(p.getCuspHeightFacial(), p.getCuspHeightLingual());
        if (height == 0.0)
            return nothing("no cusp height");
        // Each marker measures from the core point it sits on.
        const Point3 k = roundingPoint(a, id == 34);
        // With a height of 5, a core point at y = -4, a drag to y = -4.5 and a stored 0.8, the
        // share rises by 0.1 to 0.9. The result stays between 0.4 and 0.95.
        v = std::clamp((k.y - yd) / height + p.getCuspRoundHeight(), 0.4, 0.95);
    }
    else if ((id >= 35 && id <= 42))
    {
        // Ids 35, 36, 39 and 40 are measured against the distance between points 3 and 4, the
        // other four against that between points 5 and 6.
        const bool facial = id == 35 || id == 36 || id == 39 || id == 40;
        const double width = facial ? occlusionPoint(a, 4).x - occlusionPoint(a, 3).x
                                    : occlusionPoint(a, 6).x - occlusionPoint(a, 5).x;
        if (width == 0.0)
            return nothing("no cusp width");
        // The stored value is a share of the cusp width. Over a width of 4, a drag of 0.4 in the
        // positive direction raises 0.7 to 0.8.
        v = std::clamp(p.getCuspRoundWidth() + direction * (xd - H.x) / width, 0.2, 0.95);
    }
    else if (id >= 43 && id <= 46)
        v = std::clamp(p.getCuspRadius() + direction * (zd - H.z), 0.2, 1.2);
    else if (id == 47 || id == 48)
    {
        // Decides what the value means, and must agree with the same test in applyValue: the
        // abutment's own angle while the path is vertical, the angle of the path otherwise.
        const bool vertical = a.isPoiVerticalCached();
        KTV::Vector3 poi = a.getLocalPoi();
        if (id == 47)
        {
            // getHandlePosition has no marker for ids 47 and 48, so H is the origin. The drag is
            // read as a lever of length 10: 0.5 in z gives about 2.86 degrees, and from about 0.52
            // on the step stays at 3.
            const double b = std::clamp(deg(std::atan2(zd - H.z, 10.0)), -3.0, 3.0);
            // The path is flattened into the y-z plane and measured from the negative z axis. A
            // path along y gives 90, the same number applyValue writes for a vertical path.
            const double base =
                vertical ? t.getAngleFl()
                         : between(KTV::Vector3(0.0, -poi.y, -poi.z), KTV::Vector3(0.0, 0.0, -1.0));
            v = base + b;
        }
        else
        {
            // The drag is taken with the opposite sign here, H.x - xd, and the step is added to
            // the abutment's angle but subtracted from that of the path.
            const double b = std::clamp(deg(std::atan2(H.x - xd, 10.0)), -3.0, 3.0);
            v = vertical ? t.getAngleMd() + b
                         : between(KTV::Vector3(poi.x, -poi.y, 0.0), KTV::Vector3(1.0, 0.0, 0.0)) - b;
        }
    }
    else if (id >= 55 && id <= 58)
    {
        // These heights count from a margin point up to the drag: a margin point at y = -1 and a
        // drag to y = -4 give 3. Without a margin the height counts from the origin.
        KTV::Margin* margin = a.getMarginModel();
        Point3 m(0.0, 0.0, 0.0);
        if (margin)
            m = id == 55   ? margin->getPointAtAngle(0.0)
                : id == 56 ? margin->getLingualPoint()
                : id == 57 ? margin->getPointAtAngle(-0.5)
                           : margin->getPointAtAngle(0.5);
        v = m.y - yd;
    }
    else if (id == 59)
    {
        KTV::HealingAbutment* healing = a.getHealingModel();
        // The value changes by the distance dragged above the bore reference point: a stored
        // height of 3, a reference at y = -2 and a drag to y = -2.5 give 3.5.
        const Point3 q = healing ? healing->boreReferencePoint : Point3(0.0, 0.0, 0.0);
        v = p.getHealingHeightBore() + q.y - yd;
    }
    else
        v = direction * local[axis];
    // The two lists run in parallel: values[0] belongs to ids[0].
    ids.push_back(id);
    values.push_back(v);
}

// The line runs from the reference point to the marker. For the ids in extendsLine it goes 5
// further in the same direction: from (0, -6, 0) through a marker at (2, -6, 0) it ends at (7, -6,
// 0).
void AbutmentHandleWidget::getLineEnds(double p1[4], double p2[4])
{
    getLocalHandlePosition(p1);
    getHandlePosition(p2);
    if (!extendsLine(m_currentHandleId))
        return;
    const double d[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // With both ends in one place there is no direction to extend along, and the division below
    // would fail.
    if (length <= 1e-6)
        return;
    for (int i = 0; i < 3; ++i)
        p2[i] += 5.0 * d[i] / length;
}

// Gives the fixed end of the guide line, which is also the pivot R from which computeValues
// measures angles. A change here therefore alters the dragged values as well as the drawing.
void AbutmentHandleWidget::getLocalHandlePosition(double position[3])
{
    write(Point3(0.0, 0.0, 0.0), position);
    if (!m_abutment)
        return;
    KTV::AbutmentComp& a = *m_abutment;
    const int id = m_currentHandleId;
    // The midpoint of points k and k + 1, so pair(3) lies between points 3 and 4.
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
        // For ids 6, 7 and 9 the marker is this same midpoint raised by the height offset, so
        // their line stands upright and shrinks to nothing when the offset is 0.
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
        // The pivot lies 0.75 above the margin's side point, since a smaller y is higher.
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

// Fills the table that applyValue uses both to accept an id and to name the parameter. For ids 0
// to 7 applyValue spells out the parameter names itself, so there the entry serves as the check
// and the log text.
void AbutmentHandleWidget::defineHandles()
{
    // Both ends are included: range(0, 5, ...) sets six ids.
    auto range = [this](int from, int to, const char* key)
    {
        for (int i = from; i <= to; ++i)
            m_keys[i] = key;
    };
    range(0, 5, "hex_rotation");
    m_keys[6] = "fl_angle";
    m_keys[7] = "md_angle";
    // Three markers edit the one draft value; computeValues treats them in a single branch.
    m_keys[8] = m_keys[53] = m_keys[54] = "poi_draft";
    m_keys[9] = "occlusal_heights";
    range(10, 19, "cusp_angle");
    m_keys[20] = "shoulder_facial";
    m_keys[21] = "shoulder_lingual";
    m_keys[22] = "shoulder_left";
    m_keys[23] = "shoulder_right";
    m_keys[24] = "cusp_loc_facial";
    m_keys[25] = "cusp_loc_lingual";
    m_keys[26] = "bevel_facial";
    m_keys[27] = "bevel_lingual";
    m_keys[28] = "cusp_height_facial";
    m_keys[29] = "cusp_height_lingual";
    m_keys[30] = "fossa_height";
    range(31, 32, "cingulum_radius");
    range(33, 34, "cusp_round_height");
    range(35, 42, "cusp_round_width");
    range(43, 46, "cusp_radius");
    m_keys[47] = "poi_fl";
    m_keys[48] = "poi_md";
    m_keys[55] = "healing_coreHeight_facial";
    m_keys[56] = "healing_coreHeight_lingual";
    m_keys[57] = "healing_coreHeight_left";
    m_keys[58] = "healing_coreHeight_right";
    m_keys[59] = "healing_coreHeight_center";
}

// The distance by which markers are lifted off the occlusal points: the ideal value of a criterion
// chosen by tooth type, tooth number and core height. It is 0 without an abutment or a table.
double AbutmentHandleWidget::getHandleHeightOffset()
{
    if (!m_abutment || !m_inspectionCriteria)
        return 0.0;
    double lower = 0.0, upper = 0.0, ideal = 0.0;
    try
    {
        m_inspectionCriteria->getCriterion(m_abutment->isPosterior() ? 14 : 17, m_abutment->getNumber(),
                                           m_abutment->getCoreHeightAboveMargin(), 0, lower, upper, ideal,
                                           "Default");
    }
    catch (const std::exception& error)
    {
        // A table without the reduction row leaves the raised markers at their base; the case opens.
        static std::once_flag warned;
        // Marker positions ask for the offset again and again, so the warning is limited to the
        // first failure.
        std::call_once(warned,
                       [&] { m_logger->warn(std::string("no handle height offset: ") + error.what()); });
        return 0.0;
    }
    return ideal;
}

// The path of insertion as a unit vector, turned into world coordinates by the component. Without
// an abutment it is the zero vector, which callers must not treat as a direction.
KTV::Vector3 AbutmentHandleWidget::getPoiDirectionWorld()
{
    if (!m_abutment)
        return KTV::Vector3(0.0, 0.0, 0.0);
    KTV::Vector3 poi = m_abutment->getLocalPoi();
    poi.normalize();
    return m_abutment->localToWorldDirection(poi, false);
}

} // namespace brandel
