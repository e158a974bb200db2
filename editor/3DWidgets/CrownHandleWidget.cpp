/*
 * Places the numbered crown markers on the crown model and turns their drags into parameter
 * commands. A drag enters computeValues, which brings the position into the component's frame,
 * keeps it as the drag point and picks the anatomical or the parametric formula; applyValue then
 * routes the value to the crown, the margin and, for rotations, the abutment.
 * getLocalHandlePosition gives a marker's anchor, getHandlePosition its tip, and getLineEnds joins
 * them. These position methods use m_currentHandleId while computeValues takes its id as an
 * argument, so both must name the same handle. defineHandles has to run before applyValue, which
 * ignores ids without a key.
 */
#include "editor/3DWidgets/CrownHandleWidget.h"

#include "components/abutments/AbutmentComp.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/UpdateExpressionCmdEx.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/PseudoToothUnitComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/CrownBottomParameters.h"
#include "design/models/AnteriorCrown.h"
#include "design/models/Crown.h"
#include "editor/3DWidgets/ContainsAnyOf.h"
#include "editor/3DWidgets/HandleKind.h"
#include "editor/bus/DesignFlags.h"
#include "editor/scene/HandleWidgetPicker.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/ToothPartHandleRepresentation.h"
#include "editor/scene/vtkHandleWidget1.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Logger.h"

#include <vtkActor.h>
#include <vtkCubeSource.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <cmath>
#include <sstream>

namespace brandel
{

namespace
{

constexpr double kPi = 3.141592653589793;

using KTV::Point3;
using KTV::Vector3;

double deg(double radians)
{
    return radians * 180.0 / kPi;
}

double clampTo(double x, double a, double b)
{
    return x < a ? a : (x > b ? b : x);
}

Vector3 unitOf(const Vector3& u)
{
    // Vectors shorter than 1e-6 come back unchanged rather than divided by almost zero. Their
    // cross products are then almost zero too, so the angle formulas see no turn.
    const double l = u.length();
    return l > 1e-6 ? Vector3(u.x / l, u.y / l, u.z / l) : u;
}

Vector3 cross(const Vector3& a, const Vector3& b)
{
    // For two unit vectors the length of the result is the sine of the angle between them, and its
    // direction tells the sense of the turn. The rotation and cusp-angle drags rely on both.
    return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

Point3 plus(const Point3& p, double x, double y, double z)
{
    return Point3(p.x + x, p.y + y, p.z + z);
}

// r is the weight of a: 1 gives a and 0 gives b. With a.x = 0, b.x = -4 and r = 0.25 the result is
// x = -3.
Point3 mix(double r, const Point3& a, const Point3& b)
{
    return Point3(r * a.x + (1.0 - r) * b.x, r * a.y + (1.0 - r) * b.y, r * a.z + (1.0 - r) * b.z);
}

bool within(int id, int low, int high)
{
    return id >= low && id <= high;
}

bool oneOf(int id, std::initializer_list<int> ids)
{
    for (int i : ids)
        if (i == id)
            return true;
    return false;
}

// The last point but one, or the last point; the origin when the list is too short.
Point3 fromEnd(const std::vector<Point3>& list, std::size_t back)
{
    // back counts from 1: 1 is the last point, 2 the last but one. It must not be 0, which would
    // index past the end.
    return list.size() >= back ? list[list.size() - back] : Point3(0.0, 0.0, 0.0);
}

} // namespace

CrownHandleWidget::CrownHandleWidget(Component* component, const std::string& viewName)
    : HandleWidget(component, viewName)
{
    m_crown = dynamic_cast<KTV::CrownComp*>(component);
    static const auto logger = std::make_shared<KTV::Logger>("morvane.brandel.3dwidgets.crownhandlewidget");
    m_logger = logger;
    // For a component that is no crown m_crown stays null, and the methods below test for it
    // before they use it.
    if (m_crown)
        m_toothPart = dynamic_cast<KTV::ToothUnitComp*>(m_crown->getParent());
}

CrownHandleWidget::~CrownHandleWidget() = default;

void CrownHandleWidget::update()
{
    // Kept up to date whichever tooth is active.
    static const std::vector<std::string> alwaysUpdated = {"Crown.ContactAreaLeftHi.line",
                                                           "Crown.ContactAreaLeftHi.cube",
                                                           "Crown.ContactAreaLeftLow.line",
                                                           "Crown.ContactAreaLeftLow.cube",
                                                           "Crown.ContactAreaRightHi.line",
                                                           "Crown.ContactAreaRightHi.cube",
                                                           "Crown.ContactAreaRightLow.line",
                                                           "Crown.ContactAreaRightLow.cube",
                                                           "Crown.CuspWidthMDLeft.line",
                                                           "Crown.CuspWidthMDLeft.cube",
                                                           "Crown.CuspWidthMDRight.line",
                                                           "Crown.CuspWidthMDRight.cube",
                                                           "Crown.CuspLingualWidthMDLeft.line",
                                                           "Crown.CuspLingualWidthMDLeft.cube",
                                                           "Crown.CuspLingualWidthMDRight.line",
                                                           "Crown.CuspLingualWidthMDRight.cube",
                                                           "Crown.FossaAngleLeft",
                                                           "Crown.FossaAngleRight"};
    // The listed names bypass HandleWidget::update and run its steps here. The test is by
    // substring, so a longer handle name that contains a listed one is included.
    if (!containsAnyOf(alwaysUpdated, getName()))
    {
        HandleWidget::update();
        return;
    }
    // A hidden handle is not refreshed on this path, which saves rebuilding geometry nobody sees.
    if (!isVisible())
        return;
    updateInput();
    updateHandle();
    updateAppearance();
    updateTransform();
}

void CrownHandleWidget::setVisible(bool visible)
{
    // Names are matched by fragment. ".cube" hides Crown.CuspWidthMDLeft.cube on an anatomical
    // crown, while Crown.CuspWidthMDLeft.line matches no fragment and stays as requested.
    static const std::vector<std::string> hiddenOnAnatomical = {
        "Round", "ContactAreaFacial", "ContactAreaLingual", "CuspWidthFL", "CuspLingualWidthFL", "FossaWidth",
        ".cube", "CingulumRadius"};
    static const std::vector<std::string> hiddenOnParametric = {
        "Crown.OcclusalFacialLeft", "Crown.OcclusalFacialRight", "Crown.OcclusalLingualLeft",
        "Crown.OcclusalLingualRight"};
    // The crown's kind can only turn a request to show into hiding, never the reverse. Without a
    // crown the request passes through unchanged.
    const bool anatomical = m_crown && m_crown->isAnatomical();
    const std::string& name = getName();
    if (m_crown)
    {
        if (anatomical && containsAnyOf(hiddenOnAnatomical, name))
            visible = false;
        if (!anatomical && (containsAnyOf(hiddenOnParametric, name) ||
                            (m_crown->isAnterior() && name.find("Crown.OcclusalFossa") != std::string::npos)))
            visible = false;
    }
    HandleWidget::setVisible(visible);
    if (m_cubeSource)
    {
        // On an anatomical crown the cube shrinks to a point, on others it gets its normal size
        // back. It is set on each call because the crown's kind may have changed in between.
        const double length = anatomical ? 0.0 : m_size;
        m_cubeSource->SetXLength(length);
        m_cubeSource->SetYLength(length);
        m_cubeSource->SetZLength(length);
        m_cubeSource->Update();
    }
}

void CrownHandleWidget::applyValue(double value)
{
    // An id without a key, a missing crown or a missing tooth unit ends the drag with no command
    // created.
    const auto found = m_keys.find(m_currentHandleId);
    if (found == m_keys.end() || !m_crown)
        return;
    auto* unit = dynamic_cast<KTV::ToothUnitComp*>(m_toothPart);
    if (!unit)
        return;
    const int id = m_currentHandleId;
    const std::string& key = found->second;
    // Made before the routing below, which may not need it. cmdUsed records whether crownCommands
    // has taken it over, so that it is deleted exactly once.
    KTV::UpdateExpressionCmd* cmd = unit->makeUpdateCommand(key, value);
    {
        std::ostringstream line;
        line << key << " = " << value;
        m_logger->info(line.str());
    }

    // The scene's render window is asked first and the VTK widget only as a substitute. Without an
    // interactor both Control and Shift count as released.
    vtkRenderWindowInteractor* interactor = nullptr;
    if (SceneManager* scene = getSceneManager())
        if (vtkRenderer* renderer = scene->getRenderer())
            if (vtkRenderWindow* window = renderer->GetRenderWindow())
                interactor = window->GetInteractor();
    if (!interactor && m_vtkWidget)
        interactor = m_vtkWidget->GetInteractor();
    const bool control = interactor && interactor->GetControlKey() != 0;
    const bool shift = interactor && interactor->GetShiftKey() != 0;
    // The crown keeps the Shift state; Control travels in the anatomical command.
    m_crown->setShiftDrag(shift);

    std::vector<KTV::UpdateExpressionCmd*> crownCommands;
    bool cmdUsed = false;
    // Rotation and the two tilts are tested before the crown's kind, so both anatomical and
    // parametric crowns get them as plain commands.
    if (within(id, 0, 5))
    {
        crownCommands.push_back(cmd);
        cmdUsed = true;
    }
    else if (id == 6 || within(id, 18, 21))
    {
        crownCommands.push_back(unit->makeUpdateCommand("crown.fl_angle", value));
    }
    else if (id == 7 || within(id, 22, 25))
    {
        crownCommands.push_back(unit->makeUpdateCommand("crown.md_angle", value));
    }
    else if (m_crown->isAnatomical())
    {
        // An anatomical crown takes a group key in place of the handle's own key. Id 54, stored as
        // crown.lingual_extent, is sent as crown.contact_width; an id in none of the groups, such
        // as 43, is sent as crown.anatomical_shape. Ids 112 to 129 keep their own key.
        std::string k = "crown.anatomical_shape";
        if (within(id, 8, 11))
            k = "crown.move_up_down";
        else if (within(id, 12, 14))
            k = "crown.move_mesial_distal";
        else if (within(id, 15, 17))
            k = "crown.move_facial_lingual";
        else if (id == 26)
            k = "crown.occlusal_heights";
        else if (oneOf(id, {27, 29, 31}))
            k = "crown.cusp_angle_left";
        else if (oneOf(id, {28, 30, 32}))
            k = "crown.cusp_angle_right";
        else if (within(id, 53, 56))
            k = "crown.contact_width";
        else if (within(id, 67, 70) || oneOf(id, {97, 98, 101, 102}))
            k = "crown.widths_not_implemented";
        else if (within(id, 73, 76))
            k = "crown.contact_flat_pos";
        else if (within(id, 112, 129))
            k = key;
        // Carries the handle's point and the drag point along with the value, so computeValues
        // must have run for this same drag; m_dragPoint would otherwise belong to an earlier one.
        crownCommands.push_back(unit->makeUpdateCommandEx(k, value, getHandlePoint(), m_dragPoint,
                                                          control ? 1 : 0, shift ? 1 : 0));
    }
    else
    {
        crownCommands.push_back(cmd);
        cmdUsed = true;
    }

    std::vector<KTV::UpdateExpressionCmd*> abutmentCommands;
    // Only the rotation handles can reach the abutment. It turns along when the global follow flag
    // is set, when the unit is an SR crown or when it is a pseudo unit.
    KTV::AbutmentComp* abutment = within(id, 0, 5) ? unit->getAbutment() : nullptr;
    if (abutment && (KTV::abutmentFollowsCrown.load() || unit->getSRCrown() ||
                     dynamic_cast<KTV::PseudoToothUnitComp*>(unit)))
    {
        // The abutment gets the same absolute rotation as the crown, not a difference, so the two
        // end at the same angle.
        abutmentCommands.push_back(unit->makeUpdateCommand("hex_rotation", value));
        // A path of insertion found tilted once is not examined again.
        if (abutment->isPoiVerticalCached())
        {
            // With an upright path of insertion both of its angles are sent again as 90 together
            // with the new rotation.
            abutmentCommands.push_back(unit->makeUpdateCommand("poi_fl", 90.0));
            abutmentCommands.push_back(unit->makeUpdateCommand("poi_md", 90.0));
        }
    }
    // The fixed-key branches built commands of their own, so the first one has no other owner and
    // is released here.
    if (!cmdUsed)
        delete cmd;

    KTV::MarginComp* margin = unit->getMarginComp();
    // Crown and margin receive the same command, the crown first, and it is deleted only after
    // both. The margin is optional.
    for (KTV::UpdateExpressionCmd* command : crownCommands)
    {
        m_crown->setParameter(*command);
        if (margin)
            margin->setParameter(*command);
        delete command;
    }
    // This list is filled only when the abutment was found, so the pointer needs no second test.
    for (KTV::UpdateExpressionCmd* command : abutmentCommands)
    {
        abutment->setParameter(*command);
        delete command;
    }
}

void CrownHandleWidget::getHandlePosition(double* position)
{
    position[0] = position[1] = position[2] = 0.0;
    const int id = m_currentHandleId;
    KTV::Crown* model = m_crown ? m_crown->getModel() : nullptr;
    Point3 p(0.0, 0.0, 0.0);
    auto set = [&](const Point3& q)
    {
        position[0] = q.x;
        position[1] = q.y;
        position[2] = q.z;
    };
    // The bottom handles read the cemented crown's bottom record and not the crown model. They
    // come before the model test and therefore work without a model.
    if (within(id, 112, 129))
    {
        auto* unit = dynamic_cast<KTV::ToothUnitComp*>(m_toothPart);
        const KTV::CrownBottomParameters* bottom = unit ? unit->getCementedCrownBottomParameters() : nullptr;
        if (!bottom)
            return;
        // In each of these lists the last point but one carries the edge handles (112-115,
        // 118-123), and the last point carries the centre handles (116, 117, 124, 125).
        const std::vector<Point3> facial = bottom->getFacialControlPoints();
        const std::vector<Point3> lingual = bottom->getLingualControlPoints();
        const std::vector<Point3> left = bottom->getLeftControlPoints();
        const std::vector<Point3> right = bottom->getRightControlPoints();
        if (id == 112 || id == 118)
            p = fromEnd(facial, 2);
        else if (id == 113 || id == 119)
            p = fromEnd(lingual, 2);
        else if (oneOf(id, {114, 120, 122}))
            p = fromEnd(left, 2);
        else if (oneOf(id, {115, 121, 123}))
            p = fromEnd(right, 2);
        else if (id == 116 || id == 124)
            p = fromEnd(facial, 1);
        else if (id == 117 || id == 125)
            p = fromEnd(lingual, 1);
        else
        {
            // Four combinations: 126 facial-left, 127 facial-right, 128 lingual-left, 129
            // lingual-right.
            const std::vector<Point3>& first = id <= 127 ? facial : lingual;
            const std::vector<Point3>& side = (id == 126 || id == 128) ? left : right;
            const double e = id <= 127 ? bottom->getBridgeToothBottomExtentFacial()
                                       : bottom->getBridgeToothBottomExtentLingual();
            if (first.size() >= 2 && side.size() >= 2)
            {
                const Point3 a = fromEnd(first, 2), b = fromEnd(side, 2);
                // The extent moves the marker along x only, from the facial or lingual point
                // towards the side point. With a.x = 1, b.x = -4 and e = 0.4 it stands at 1 - 5 *
                // 0.4 = -1. computeAnatomicalValues inverts this, so the two must change together.
                p = Point3(a.x - (a.x - b.x) * e, a.y, a.z);
            }
        }
        set(p);
        return;
    }
    if (!model)
        return;
    const KTV::CrownParameters& cp = m_crown->getAnatomicalCrownParameters();
    // The paired cusp and fossa markers lie on a line through the tip that is tilted by the cusp
    // angle. A width of 4 and an angle of 30 give hw = 2 and t = 0.577: the left marker is 2 to
    // the left and 1.15 up, the right one 2 to the right and 1.15 down.
    const double hw = cp.getCuspWidthMd() / 2.0;
    const double t = std::tan(cp.getCuspAngle() * kPi / 180.0);
    // Several ids share one place: 0 turns the crown, 27 changes the cusp angle and 97 the cusp
    // width from the same point. Only the id tells these drags apart.
    if (oneOf(id, {0, 27, 97}))
        p = plus(model->getFacialCuspTip(), -hw, t * hw, 0.0);
    else if (oneOf(id, {1, 28, 98}))
        p = plus(model->getFacialCuspTip(), hw, -t * hw, 0.0);
    else if (oneOf(id, {2, 29, 101}))
        p = plus(model->getLingualCuspTip(), -hw, t * hw, 0.0);
    else if (oneOf(id, {3, 30, 102}))
        p = plus(model->getLingualCuspTip(), hw, -t * hw, 0.0);
    else if (oneOf(id, {4, 31}))
        p = plus(model->getFossaPoint(), -hw, t * hw, 0.0);
    else if (oneOf(id, {5, 32}))
        p = plus(model->getFossaPoint(), hw, -t * hw, 0.0);
    else if (oneOf(id, {6, 7, 26}))
        p = plus(model->getFacialCuspTip(), 0.0, -3.0, 0.0);
    else if (oneOf(id, {14, 17}))
        p = plus(model->getFacialCuspTip(), 0.0, 0.0, 1.0);
    else if (oneOf(id, {33, 77}))
        p = model->getFacialCuspTip();
    else if (oneOf(id, {34, 82}))
        p = model->getLingualCuspTip();
    else if (oneOf(id, {91, 92}))
        p = model->getFossaPoint();
    else if (id == 93 || id == 94)
        p = plus(model->getFossaPoint(), 0.0, 0.0, (id == 93 ? -1.0 : 1.0) * cp.getFossaWidth() / 2.0);
    else if (id == 95 || id == 96)
        p = plus(model->getFacialCuspTip(), 0.0, 0.0, (id == 95 ? -1.0 : 1.0) * cp.getCuspWidthFl() / 2.0);
    else if (id == 99 || id == 100)
        p = plus(model->getLingualCuspTip(), 0.0, 0.0, (id == 99 ? -1.0 : 1.0) * cp.getCuspWidthFl() / 2.0);
    else if (oneOf(id, {8, 12, 43, 53}))
        p = model->getFacialContactPoint();
    else if (oneOf(id, {9, 13, 44, 54}))
        p = model->getLingualContactPoint();
    else if (oneOf(id, {10, 15, 45, 55, 71}))
        p = model->getLeftContactPoint();
    else if (oneOf(id, {11, 16, 46, 56, 72}))
        p = model->getRightContactPoint();
    else if (within(id, 18, 25) || within(id, 63, 70))
    {
        // Both ranges use the same layout of eight: k / 2 is the side (facial, lingual, left,
        // right), an even k the lower end and an odd k the upper end. Id 21 gives k = 3, the upper
        // lingual marker, half the lingual contact area above the contact point.
        const int k = id <= 25 ? id - 18 : id - 63;
        const double sign = k % 2 == 0 ? -1.0 : 1.0;
        switch (k / 2)
        {
        case 0:
            p = plus(model->getFacialContactPoint(), 0.0, sign * cp.getFacialContactArea() / 2.0, 0.0);
            break;
        case 1:
            p = plus(model->getLingualContactPoint(), 0.0, sign * cp.getLingualContactArea() / 2.0, 0.0);
            break;
        case 2:
            p = plus(model->getLeftContactPoint(), 0.0, sign * cp.getLeftContactArea() / 2.0, 0.0);
            break;
        default:
            p = plus(model->getRightContactPoint(), 0.0, sign * cp.getRightContactArea() / 2.0, 0.0);
            break;
        }
    }
    else if (id == 35 || id == 39)
        p = model->getLandmark11();
    else if (id == 36 || id == 40)
        p = model->getLandmark12();
    else if (id == 37 || id == 41)
        p = model->getLandmark13();
    else if (id == 38 || id == 42)
        p = model->getLandmark14();
    else if (id == 47 || id == 57)
        p = model->getLandmark5();
    else if (id == 48 || id == 58)
        p = model->getLandmark6();
    else if (id == 49 || id == 59)
        p = model->getLandmark7();
    else if (id == 50 || id == 60)
        p = model->getLandmark8();
    else if (id == 51 || id == 61)
        p = model->getLandmark9();
    else if (id == 52 || id == 62)
        p = model->getLandmark10();
    else if (id == 73 || id == 74)
        p = model->getLandmark1();
    else if (id == 75 || id == 76)
        p = model->getLandmark2();
    else if (id == 78 || id == 80)
        p = model->getSurfacePoint1();
    else if (id == 79 || id == 81)
        p = model->getSurfacePoint2();
    else if (id == 83 || id == 85)
        p = model->getSurfacePoint3();
    else if (id == 84 || id == 86)
        p = model->getSurfacePoint4();
    else if (id == 87 || id == 89)
        p = model->getLandmark3();
    else if (id == 88 || id == 90)
        p = model->getLandmark4();
    else if (id == 103)
    {
        // Only an anterior crown has a place for this handle; with other models it stays at the
        // origin.
        if (dynamic_cast<KTV::AnteriorCrown*>(model))
            p = model->getFossaPoint();
    }
    else if (within(id, 104, 111))
    {
        // The eight rounding markers lie on the box through the contact points: 104-107 facial,
        // 108-111 lingual, the first two of each four on the left.
        const bool lingual = id >= 108;
        const bool leftSide = id == 104 || id == 105 || id == 108 || id == 109;
        const Point3 f = lingual ? model->getLingualContactPoint() : model->getFacialContactPoint();
        const Point3 s = leftSide ? model->getLeftContactPoint() : model->getRightContactPoint();
        // The rounding is the weight of the contact point: 1 puts the marker on it, 0 on the
        // corner of the box. For id 104 with f.x = 0, s.x = -4 and r = 0.25 the marker is at x =
        // -3.
        const double r = lingual ? (leftSide ? cp.getLingualLeftRound() : cp.getLingualRightRound())
                                 : (leftSide ? cp.getFacialLeftRound() : cp.getFacialRightRound());
        // Even ids run along the facial or lingual side, odd ids along the proximal side.
        if (id % 2 == 0)
            p = mix(r, f, Point3(s.x, f.y, f.z));
        else
            p = mix(r, s, Point3(s.x, s.y, f.z));
    }
    set(p);
}

void CrownHandleWidget::computeValues(const double* position, int axis, int direction, int& id,
                                      std::vector<int>& ids, std::vector<double>& values)
{
    ids.clear();
    values.clear();
    double p[3] = {position[0], position[1], position[2]};
    // The model's points are in the component's frame, so the world position goes through the
    // inverse matrix before any formula compares them.
    if (m_applyComponentTransform)
    {
        vtkNew<vtkMatrix4x4> inverse;
        getWorldMatrix(inverse);
        inverse->Invert();
        const double in[4] = {position[0], position[1], position[2], 1.0};
        double out[4];
        inverse->MultiplyPoint(in, out);
        for (int i = 0; i < 3; ++i)
            p[i] = out[i];
    }
    // Kept for applyValue, which sends it with the anatomical command. It is the position in the
    // component's frame, after the transform above.
    m_dragPoint = Point3(p[0], p[1], p[2]);
    // Without a crown the parametric path runs; it substitutes default parameters and origin
    // points.
    if (m_crown && m_crown->isAnatomical())
        computeAnatomicalValues(p, axis, direction, id, ids, values);
    else
        computeParametricValues(p, axis, direction, id, ids, values);
}

void CrownHandleWidget::getLineEnds(double* p1, double* p2)
{
    getLocalHandlePosition(p1);
    getHandlePosition(p2);
    const int id = m_currentHandleId;
    // Rotation, cusp-angle and width lines are drawn beyond their marker, so that a short distance
    // on the crown still gives a line long enough to grab. Anchor (0, 0, 0) and tip (-2, 0, 0)
    // with 8 extra end at (-10, 0, 0).
    double extra = 0.0;
    if (within(id, 0, 5) || within(id, 27, 32) || oneOf(id, {97, 98, 101, 102}))
        extra = 8.0;
    else if (within(id, 22, 25) || within(id, 67, 70))
        extra = 3.0;
    if (extra == 0.0)
        return;
    const double d[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // When tip and anchor coincide there is no direction to extend in, and dividing by the length
    // would give NaN.
    if (l <= 1e-6)
        return;
    // Only the first three components of the ends are written; the fourth stays as the caller
    // passed it.
    for (int i = 0; i < 3; ++i)
        p2[i] += d[i] / l * extra;
}

void CrownHandleWidget::getLocalHandlePosition(double* position)
{
    position[0] = position[1] = position[2] = 0.0;
    const int id = m_currentHandleId;
    Point3 p(0.0, 0.0, 0.0);
    // The extent handles start at the point their extent is measured from, the same one that
    // computeAnatomicalValues uses as a.
    if (within(id, 126, 129))
    {
        auto* unit = dynamic_cast<KTV::ToothUnitComp*>(m_toothPart);
        const KTV::CrownBottomParameters* bottom = unit ? unit->getCementedCrownBottomParameters() : nullptr;
        if (!bottom)
            return;
        p = fromEnd(id <= 127 ? bottom->getFacialControlPoints() : bottom->getLingualControlPoints(), 2);
    }
    else
    {
        KTV::Crown* model = m_crown ? m_crown->getModel() : nullptr;
        if (!model)
            return;
        // The anchor is the model point that a marker is drawn from, and the rotation and
        // cusp-angle formulas measure their angles around it. Ids in none of these lists, 112 to
        // 125 among them, stay at the origin.
        if (oneOf(id, {0, 1, 6, 7, 14, 17, 26, 27, 28, 95, 96, 97, 98}))
            p = model->getFacialCuspTip();
        else if (oneOf(id, {2, 3, 29, 30, 99, 100, 101, 102}))
            p = model->getLingualCuspTip();
        else if (oneOf(id, {4, 5, 31, 32, 93, 94}))
            p = model->getFossaPoint();
        else if (oneOf(id, {8, 12, 18, 19, 63, 64, 104, 106}))
            p = model->getFacialContactPoint();
        else if (oneOf(id, {9, 13, 20, 21, 65, 66, 108, 110}))
            p = model->getLingualContactPoint();
        else if (oneOf(id, {10, 15, 22, 23, 67, 68, 105, 109}))
            p = model->getLeftContactPoint();
        else if (oneOf(id, {11, 16, 24, 25, 69, 70, 107, 111}))
            p = model->getRightContactPoint();
        else if (within(id, 73, 74))
            p = model->getLandmark1();
        else if (within(id, 75, 76))
            p = model->getLandmark2();
    }
    position[0] = p.x;
    position[1] = p.y;
    position[2] = p.z;
}

void CrownHandleWidget::buildSpecialHandle()
{
    double p[3];
    getHandleWorldPosition(p);
    ToothPartHandleRepresentation* representation = ToothPartHandleRepresentation::New();
    // The cube below has no extent and cannot be hit itself, so the hover target serves as the hit
    // actor. The cast gives null when that target is no vtkActor.
    representation->SetHitActor(vtkActor::SafeDownCast(m_hoverTarget));
    // Nothing drawn: the crown surface itself is the handle.
    vtkNew<vtkCubeSource> cube;
    cube->SetCenter(m_offset.data());
    cube->SetXLength(0.0);
    cube->SetYLength(0.0);
    cube->SetZLength(0.0);
    cube->Update();
    representation->SetHandle(cube->GetOutput());
    representation->SetWorldPosition(p);
    representation->SetHandleSize(0.0);
    if (SceneManager* scene = getSceneManager())
        representation->SetHandlePicker(scene->getHandlePicker());
    // The reference obtained from New is handed to the member and not released here.
    m_representation = representation;
}

// Gives each id from 0 to 129 a key. Having a key is what lets applyValue act on an id at all; the
// key itself goes out for parametric crowns and the bottom handles, while other anatomical drags
// replace it or already use a fixed one.
void CrownHandleWidget::defineHandles()
{
    auto range = [this](int from, int to, const char* key)
    {
        for (int i = from; i <= to; ++i)
            m_keys[i] = key;
    };
    // Handles that change the same parameter share a key, such as the two ends of three cusp lines
    // here. Their different positions are resolved when the value is computed.
    range(0, 5, "crown.rotation");
    m_keys[6] = "crown.fl_angle";
    range(18, 21, "crown.fl_angle");
    m_keys[7] = "crown.md_angle";
    range(22, 25, "crown.md_angle");
    range(8, 11, "crown.move_up_down");
    range(12, 14, "crown.move_mesial_distal");
    range(15, 17, "crown.move_facial_lingual");
    // Some keys carry no "crown." prefix. They are passed on as plain text, so the spelling has to
    // stay exactly as it is.
    m_keys[26] = "scale_height";
    range(27, 32, "crown.cusp_angle");
    m_keys[33] = "crown.cusp_loc_facial";
    m_keys[34] = "crown.cusp_loc_lingual";
    m_keys[35] = m_keys[39] = "crown.occlusal_corner_left_facial";
    m_keys[36] = m_keys[40] = "crown.occlusal_corner_right_facial";
    m_keys[37] = m_keys[41] = "crown.occlusal_corner_left_lingual";
    m_keys[38] = m_keys[42] = "crown.occlusal_corner_right_lingual";
    m_keys[43] = "crown.contact_height_facial";
    m_keys[44] = "crown.contact_height_lingual";
    m_keys[45] = "crown.contact_height_left";
    m_keys[46] = "crown.contact_height_right";
    m_keys[47] = "crown.contact_height_lower_left";
    m_keys[48] = "crown.contact_height_lower_right";
    m_keys[49] = "crown.contact_height_upper_facial";
    m_keys[50] = "crown.contact_height_lower_facial";
    m_keys[51] = "crown.contact_height_upper_lingual";
    m_keys[52] = "crown.contact_height_lower_lingual";
    m_keys[53] = "crown.facial_extent";
    m_keys[54] = "crown.lingual_extent";
    m_keys[55] = "crown.left_extent";
    m_keys[56] = "crown.right_extent";
    m_keys[57] = "crown.contact_width_lower_left";
    m_keys[58] = "crown.contact_width_lower_right";
    m_keys[59] = "crown.contact_width_upper_facial";
    m_keys[60] = "crown.contact_width_lower_facial";
    m_keys[61] = "crown.contact_width_upper_lingual";
    m_keys[62] = "crown.contact_width_lower_lingual";
    range(63, 64, "crown.contact_area_facial");
    range(65, 66, "crown.contact_area_lingual");
    range(67, 68, "crown.contact_area_left");
    range(69, 70, "crown.contact_area_right");
    m_keys[71] = "left_contact_depth";
    m_keys[72] = "right_contact_depth";
    range(73, 76, "crown.contact_flat_pos");
    m_keys[77] = "crown.cusp_height_facial";
    m_keys[78] = "crown.cusp_height_facial_left";
    m_keys[79] = "crown.cusp_height_facial_right";
    m_keys[80] = "crown.cusp_location_facial_left";
    m_keys[81] = "crown.cusp_location_facial_right";
    m_keys[82] = "crown.cusp_height_lingual";
    m_keys[83] = "crown.cusp_height_lingual_left";
    m_keys[84] = "crown.cusp_height_lingual_right";
    m_keys[85] = "crown.cusp_location_lingual_left";
    m_keys[86] = "crown.cusp_location_lingual_right";
    m_keys[87] = "crown.cusp_height_corner_left";
    m_keys[88] = "crown.cusp_height_corner_right";
    m_keys[89] = "crown.cusp_location_corner_left";
    m_keys[90] = "crown.cusp_location_corner_right";
    m_keys[91] = "crown.fossa_height";
    m_keys[92] = "crown.fossa_loc";
    range(93, 94, "fossa_width");
    range(95, 96, "cusp_width_fl");
    range(99, 100, "cusp_width_fl");
    range(97, 98, "cusp_width_md");
    range(101, 102, "cusp_width_md");
    m_keys[103] = "lingual_slope_depth";
    range(104, 105, "facial_left_round");
    range(106, 107, "facial_right_round");
    range(108, 109, "lingual_left_round");
    range(110, 111, "lingual_right_round");
    // From here on the keys are sent unchanged for anatomical crowns too, because applyValue keeps
    // the handle's own key for 112 to 129.
    m_keys[112] = "crown.bottom_height_facial";
    m_keys[113] = "crown.bottom_height_lingual";
    m_keys[114] = "crown.bottom_height_left";
    m_keys[115] = "crown.bottom_height_right";
    m_keys[116] = "crown.bottom_height_center_facial";
    m_keys[117] = "crown.bottom_height_center_lingual";
    m_keys[118] = "crown.bottom_width_facial";
    m_keys[119] = "crown.bottom_width_lingual";
    m_keys[120] = "crown.bottom_width_left";
    m_keys[121] = "crown.bottom_width_right";
    m_keys[122] = "crown.bottom_depth_left";
    m_keys[123] = "crown.bottom_depth_right";
    m_keys[124] = "crown.bottom_width_center_facial";
    m_keys[125] = "crown.bottom_width_center_lingual";
    range(126, 127, "crown.bottom_extent_facial");
    range(128, 129, "crown.bottom_extent_lingual");
}

void CrownHandleWidget::computeAnatomicalValues(const double* position, int axis, int direction, int& id,
                                                std::vector<int>& ids, std::vector<double>& values)
{
    // Rotation, tilts and cusp angles mean the same on both kinds of crown and share the
    // parametric formulas.
    if (within(id, 0, 7) || within(id, 18, 25) || within(id, 27, 32))
    {
        computeParametricValues(position, axis, direction, id, ids, values);
        return;
    }
    if (within(id, 126, 129))
    {
        // Without a bottom record, or with lists too short, both points stay at the origin. The
        // span is then 0 and the test below ends the drag.
        Point3 a(0.0, 0.0, 0.0), b(0.0, 0.0, 0.0);
        auto* unit = dynamic_cast<KTV::ToothUnitComp*>(m_toothPart);
        if (const KTV::CrownBottomParameters* bottom =
                unit ? unit->getCementedCrownBottomParameters() : nullptr)
        {
            a = fromEnd(id <= 127 ? bottom->getFacialControlPoints() : bottom->getLingualControlPoints(), 2);
            b = fromEnd((id == 126 || id == 128) ? bottom->getLeftControlPoints()
                                                 : bottom->getRightControlPoints(),
                        2);
        }
        const double span = b.x - a.x;
        if (span == 0.0)
        {
            // Coinciding points give no extent: nothing is applied.
            m_logger->debug("CrownHandleWidget " + getName() + ": bottom points coincide for id " +
                            std::to_string(id));
            return;
        }
        ids.push_back(id);
        // Share of the way from a to b along x: with a.x = 1 and b.x = -4 a drag to x = -1 gives
        // -2 / -5 = 0.4. The result is not limited, so a drag past either point gives less than 0
        // or more than 1.
        values.push_back((position[0] - a.x) / span);
        return;
    }
    ids.push_back(id);
    // The coordinate itself and not a displacement. applyValue adds the handle point and the drag
    // point to the command.
    values.push_back(direction * position[axis]);
}

void CrownHandleWidget::computeParametricValues(const double* position, int axis, int direction, int& id,
                                                std::vector<int>& ids, std::vector<double>& values)
{
    // P is the dragged position, H the marker's point and A its anchor, and the formulas below
    // compare these three.
    const Point3 P(position[0], position[1], position[2]);
    const Point3 H = getHandlePoint();
    double anchor[3];
    getLocalHandlePosition(anchor);
    const Point3 A(anchor[0], anchor[1], anchor[2]);
    KTV::Crown* model = m_crown ? m_crown->getModel() : nullptr;
    // The defaults are named objects because cp and T are references, which must have something to
    // refer to until the end of the function.
    KTV::CrownParameters none;
    const KTV::CrownParameters& cp = m_crown ? m_crown->getAnatomicalCrownParameters() : none;
    KTV::TransformParameters noTransform;
    KTV::TransformParameters* tp = m_crown ? m_crown->getTransformParameters() : nullptr;
    // The centre offsets in T split a contact width unevenly between its two sides. For ids 55 and
    // 56 a width of 8 and an offset of 0.5 start from 4 - 0.5 = 3.5 on the left and 4 + 0.5 = 4.5
    // on the right, before the drag is added.
    const KTV::TransformParameters& T = tp ? *tp : noTransform;
    auto point = [&](Point3 (KTV::Crown::*get)()) { return model ? (model->*get)() : Point3(0.0, 0.0, 0.0); };

    bool ok = true;
    // Division that reports a zero divisor through ok instead of producing inf or NaN. The height
    // scale of id 26 uses it: H.y = 5 and P.y = 6 give 1 / 5 + 1 = 1.2.
    auto ratio = [&](double numerator, double divisor)
    {
        if (divisor == 0.0)
        {
            ok = false;
            return 0.0;
        }
        return numerator / divisor;
    };

    // Many formulas add the movement P - H to the stored parameter, so a drag that has not moved
    // returns the current value. The tilts limit their step to 3 degrees and the result to 50 to
    // 130: from 90, a drag to y = -10 with z moved by 1 means 5.7 degrees, cut to 3, and gives 93.
    double v = 0.0;
    if (within(id, 0, 5))
    {
        // Height is left out, so that only the movement around the vertical axis counts.
        const Vector3 u = unitOf(Vector3(P.x - A.x, 0.0, P.z - A.z));
        const Vector3 w(-direction, 0.0, 0.0);
        const Vector3 c = cross(w, u);
        // Rounding can push the length slightly above 1, where asin would return NaN, hence the
        // limit.
        double angle = deg(std::asin(clampTo(c.length(), 0.0, 1.0)));
        if (c.y < 0.0)
            angle = -angle;
        // One call turns by at most 5 degrees. With direction 1, a rotation of 12 and the cursor
        // at (-10, 0, 1) from the anchor, the sine is 0.0995; 5.7 degrees are cut to 5 and the
        // value is 17.
        v = T.getHexRotation() + clampTo(angle, -5.0, 5.0);
    }
    else if (id == 6 || within(id, 18, 21))
        v = clampTo(T.getAngleFl() + clampTo(deg(std::atan2(P.z - H.z, -P.y)), -3.0, 3.0), 50.0, 130.0);
    else if (id == 7 || within(id, 22, 25))
        v = clampTo(T.getAngleMd() - clampTo(deg(std::atan2(P.x - H.x, -P.y)), -3.0, 3.0), 50.0, 130.0);
    else if (id == 26)
        v = ratio(P.y - H.y, H.y) + 1.0;
    else if (within(id, 27, 32))
    {
        // Angle at the anchor between the dragged position and the marker. The sign of c.z makes
        // the cusp angle grow when the right marker goes down or the left one goes up, which
        // matches the slope drawn by getHandlePosition.
        const Vector3 u = unitOf(Vector3(P.x - A.x, P.y - A.y, P.z - A.z));
        const Vector3 h = unitOf(Vector3(H.x - A.x, H.y - A.y, H.z - A.z));
        const Vector3 c = cross(u, h);
        double angle = deg(std::asin(clampTo(c.length(), 0.0, 1.0)));
        if (c.z < 0.0)
            angle = -angle;
        v = cp.getCuspAngle() + clampTo(angle, -5.0, 5.0);
    }
    else if (id == 33)
        v = cp.getCuspLocFacial() - (P.z - H.z);
    else if (id == 34)
        v = cp.getCuspLocLingual() + (P.z - H.z);
    else if (id == 43)
        v = cp.getContactHeightFacial() - (P.y - point(&KTV::Crown::getFacialContactPoint).y);
    else if (id == 44)
        v = cp.getContactHeightLingual() - (P.y - point(&KTV::Crown::getLingualContactPoint).y);
    else if (id == 45)
        v = cp.getContactHeightLeft() - (P.y - H.y);
    else if (id == 46)
        v = cp.getContactHeightRight() - (P.y - H.y);
    else if (id == 53)
        v = m_crown && m_crown->isAnterior() ? cp.getFacialExtent() - (P.z - H.z)
                                             : cp.getContactWidthFl() / 2.0 - T.getCenterFl() - (P.z - H.z);
    else if (id == 54)
        v = m_crown && m_crown->isAnterior() ? cp.getLingualExtent() + (P.z - H.z)
                                             : cp.getContactWidthFl() / 2.0 + T.getCenterFl() + (P.z - H.z);
    else if (id == 55)
        v = cp.getContactWidthMd() / 2.0 - T.getCenterMd() - (P.x - H.x);
    else if (id == 56)
        v = cp.getContactWidthMd() / 2.0 + T.getCenterMd() + (P.x - H.x);
    else if (within(id, 63, 70))
    {
        // Pairs follow the order facial, lingual, left, right.
        const int k = (id - 63) / 2;
        const double area = k == 0   ? cp.getFacialContactArea()
                            : k == 1 ? cp.getLingualContactArea()
                            : k == 2 ? cp.getLeftContactArea()
                                     : cp.getRightContactArea();
        // A marker sits half the area away from its contact point, so its movement counts twice.
        // With an area of 2, raising the upper marker by 0.5 gives 3. The even ids are the lower
        // markers and grow downwards.
        v = (id - 63) % 2 == 0 ? area - 2.0 * (P.y - H.y) : area + 2.0 * (P.y - H.y);
    }
    else if (id == 71)
        v = cp.getContactDepthLeft() + (P.z - H.z);
    else if (id == 72)
        v = cp.getContactDepthRight() + (P.z - H.z);
    else if (id == 93 || id == 94)
        v = cp.getFossaWidth() + (id == 93 ? -2.0 : 2.0) * (P.z - H.z);
    else if (oneOf(id, {95, 96, 99, 100}))
        v = cp.getCuspWidthFl() + ((id == 95 || id == 99) ? -2.0 : 2.0) * (P.z - H.z);
    else if (oneOf(id, {97, 98, 101, 102}))
        v = cp.getCuspWidthMd() + ((id == 97 || id == 101) ? -2.0 : 2.0) * (P.x - H.x);
    else if (id == 103)
    {
        // The lingual concavity reaches depth times the span of its profile.
        double d = 1.0;
        // The span needs sections 1 and 4 with at least five points each. For other models, or for
        // sections that are too small, the divisor stays 1.
        if (auto* anterior = dynamic_cast<KTV::AnteriorCrown*>(model))
            if (anterior->sections.size() > 4 && anterior->sections[1].size() > 4 &&
                anterior->sections[4].size() > 4)
            {
                const Point3& a = anterior->sections[1][4];
                const Point3& b = anterior->sections[4][4];
                const double span = Vector3(a, b).length();
                d = span < 1e-6 ? 1.0 : span;
            }
        // With a span of 4 and a depth of 0.5, a move of -1 along z gives 0.5 + 0.25 = 0.75.
        v = cp.getLingualSlopeDepth() - (P.z - H.z) / d;
    }
    else if (within(id, 104, 111))
    {
        // The result is 1 minus the weight that would put the marker of getHandlePosition under
        // the cursor. For id 104 with F.x = 0, Lc.x = -4 and a rounding of 0.25 the marker is at
        // -3; dragged to -2.6 the value is 1 - 0.25 - 0.4 / 4 = 0.65. The signs differ because
        // each divisor is written in its own order.
        const Point3 F = point(&KTV::Crown::getFacialContactPoint);
        const Point3 L = point(&KTV::Crown::getLingualContactPoint);
        const Point3 Lc = point(&KTV::Crown::getLeftContactPoint);
        const Point3 Rc = point(&KTV::Crown::getRightContactPoint);
        switch (id)
        {
        case 104:
            v = 1.0 - cp.getFacialLeftRound() - ratio(P.x - H.x, F.x - Lc.x);
            break;
        case 105:
            v = 1.0 - cp.getFacialLeftRound() - ratio(P.z - H.z, Lc.z - F.z);
            break;
        case 106:
            v = 1.0 - cp.getFacialRightRound() + ratio(P.x - H.x, Rc.x - F.x);
            break;
        case 107:
            v = 1.0 - cp.getFacialRightRound() - ratio(P.z - H.z, Rc.z - F.z);
            break;
        case 108:
            v = 1.0 - cp.getLingualLeftRound() - ratio(P.x - H.x, L.x - Lc.x);
            break;
        case 109:
            v = 1.0 - cp.getLingualLeftRound() - ratio(P.z - H.z, Lc.z - L.z);
            break;
        case 110:
            v = 1.0 - cp.getLingualRightRound() + ratio(P.x - H.x, Rc.x - L.x);
            break;
        default:
            v = 1.0 - cp.getLingualRightRound() - ratio(P.z - H.z, Rc.z - L.z);
            break;
        }
    }
    else
        v = direction * position[axis];

    if (!ok)
    {
        // A zero divisor would store inf or NaN: nothing is applied.
        m_logger->debug("CrownHandleWidget " + getName() + ": zero divisor for id " + std::to_string(id));
        // Both lists stay empty, so the caller has no value to apply for this drag.
        return;
    }
    ids.push_back(id);
    values.push_back(v);
}

} // namespace brandel
