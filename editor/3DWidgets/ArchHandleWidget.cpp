/*
 * Turns drags of handles numbered 0 to 26 into moves of the combined arch: ids up to 11 translate
 * it, the rest rotate it. getLocalHandlePosition derives an anchor from the crowns for the current
 * id, and detail::archHandlePosition offsets that anchor for the rotation handles. computeValues
 * makes its id the current one and measures the drag in the arch's frame. applyValue then acts on
 * the current id, so its value must come from a drag of that same handle.
 */
#include "editor/3DWidgets/ArchHandleWidget.h"

#include "design/arch/Arch.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/case/ArchComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/scene/case/CombinedArchComponentView.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Logger.h"

#include <vtkMatrix4x4.h>
#include <vtkNew.h>

#include <cmath>

namespace brandel
{

namespace
{

constexpr double kPi = 3.141592653589793;

double signOf(double a)
{
    return a > 0.0 ? 1.0 : (a < 0.0 ? -1.0 : 0.0);
}

bool isActive(CombinedArchComponent* arch)
{
    return arch && arch->getUpperArch() && arch->getLowerArch() && arch->getUpperArch()->getArchModel() &&
           arch->getLowerArch()->getArchModel();
}

} // namespace

namespace detail
{

// Picks the candidate furthest from zero and pushes it 3 further out: {-20, 24} gives 27 and {-25,
// 24} gives -28. An empty list gives 0.
double archAnchorCoordinate(const std::vector<double>& candidates)
{
    // A later candidate of equal magnitude wins.
    bool found = false;
    double best = 0.0;
    for (double c : candidates)
        if (!found || std::fabs(c) >= std::fabs(best))
        {
            best = c;
            found = true;
        }
    return found ? signOf(best) * 3.0 + best : 0.0;
}

KTV::Point3 archHandlePosition(int id, const KTV::Point3& anchor)
{
    if (id <= 11)
        return anchor;
    if (id == 12 || id == 13)
        return KTV::Point3(anchor.x, anchor.y - 20.0, anchor.z);
    if (id == 14)
        return KTV::Point3(anchor.x, anchor.y, anchor.z - 20.0);
    const KTV::Vector3 a(anchor.x, anchor.y, anchor.z);
    const double r = a.length();
    // Below 3.5 no chord of 7 fits: the handle stays on its anchor.
    if (r < 3.5)
        return anchor;
    // Law of cosines for a chord of 7 on a circle of radius r: r = 7 gives acos(0.5), or 60
    // degrees. The check above keeps the argument from falling below -1 and r away from zero.
    const double th = std::acos(1.0 - 49.0 / (2.0 * r * r));
    KTV::Vector3 axis(0.0, 0.0, 0.0);
    double angle = 0.0;
    // Order matters: 21 and 22 must be caught by the y branch before the range 19 to 24 claims
    // them for z. The axes match the rotations applyValue makes for the same ids.
    if (id == 15 || id == 16)
        axis = KTV::Vector3(1, 0, 0);
    else if (id == 17 || id == 18 || id == 21 || id == 22 || id == 25 || id == 26)
        axis = KTV::Vector3(0, 1, 0);
    else if (id >= 19 && id <= 24)
        axis = KTV::Vector3(0, 0, 1);
    else
        return anchor;
    // One id of each pair, from 15 and 16 up to 25 and 26, turns negatively, so the two sit on
    // either side of their anchor.
    const bool negative = id == 15 || id == 17 || id == 22 || id == 25 || id == 19 || id == 24;
    angle = negative ? -th : th;
    const KTV::Vector3 turned = a.rotateAboutAxis(axis, angle);
    return KTV::Point3(turned.x, turned.y, turned.z);
}

} // namespace detail

// A null view is accepted: drags are then ignored and the anchors stay at the origin.
ArchHandleWidget::ArchHandleWidget(CombinedArchComponentView* archView, const std::string& viewName)
    : HandleWidget(archView ? archView->getComponent() : nullptr, viewName),
      m_combinedArch(archView ? dynamic_cast<CombinedArchComponent*>(archView->getComponent()) : nullptr),
      m_archView(archView)
{
    static const auto logger = std::make_shared<KTV::Logger>("morvane.brandel.3dwidgets.archhandlewidget");
    m_logger = logger;
}

ArchHandleWidget::~ArchHandleWidget() = default;

void ArchHandleWidget::update()
{
    const bool shown = m_archView && m_archView->isVisible() && m_archView->getDisplayFlags()[10];
    setVisible(shown);
    if (!isVisible())
        return;
    updateInput();
    updateHandle();
    updateAppearance();
    updateTransform();
}

void ArchHandleWidget::getWorldMatrix(vtkMatrix4x4* matrix)
{
    if (m_archView)
        m_archView->getWorldMatrix(matrix);
    else
        HandleWidget::getWorldMatrix(matrix);
}

void ArchHandleWidget::setVisible(bool visible)
{
    HandleWidget::setVisible(visible);
}

void ArchHandleWidget::applyValue(double value)
{
    const int id = m_currentHandleId;
    if (!m_combinedArch || id < 0 || id > 26)
        return;
    // Rotation values arrive in radians and the rotate calls get degrees: 0.1 becomes about 5.73.
    const double degrees = value * 180.0 / kPi;
    m_logger->info("arch handle " + std::to_string(id) + " = " + std::to_string(value));
    // Each move acts in the combined arch's own frame (post-multiplied).
    if (id <= 11)
    {
        if (id % 3 == 0)
            m_combinedArch->translateX(value);
        else if (id % 3 == 1)
            m_combinedArch->translateY(value);
        else
            m_combinedArch->translateZ(value);
    }
    else if (id == 12 || id == 19 || id == 20 || id == 23 || id == 24)
    {
        m_combinedArch->rotateZ(degrees);
    }
    else if (id == 13 || id == 15 || id == 16)
    {
        m_combinedArch->rotateX(degrees);
    }
    else
    {
        m_combinedArch->rotateY(degrees);
    }
}

void ArchHandleWidget::getHandlePosition(double* position)
{
    double anchor[3];
    getLocalHandlePosition(anchor);
    const KTV::Point3 p =
        detail::archHandlePosition(m_currentHandleId, KTV::Point3(anchor[0], anchor[1], anchor[2]));
    position[0] = p.x;
    position[1] = p.y;
    position[2] = p.z;
}

void ArchHandleWidget::computeValues(const double* position, int axis, int direction, int& id,
                                     std::vector<int>& ids, std::vector<double>& values)
{
    // Holds the world matrix until Invert turns it, in place, into the map from world to arch
    // coordinates.
    vtkNew<vtkMatrix4x4> inverse;
    getWorldMatrix(inverse);
    inverse->Invert();
    const double in[4] = {position[0], position[1], position[2], 1.0};
    double d[4];
    inverse->MultiplyPoint(in, d);
    // The handle of the dragged id.
    m_currentHandleId = id;
    double h[3];
    // Reads m_currentHandleId, so the assignment above has to come first.
    getHandlePosition(h);
    double v = (d[axis] - h[axis]) * direction;
    const double distance = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // For a rotation, the shift divided by the distance from the arch origin approximates the
    // angle in radians: 2 at distance 20 gives 0.1. A point exactly on the origin is left
    // undivided.
    if (id >= 12 && id <= 26 && distance != 0.0)
        v /= distance;
    ids.push_back(id);
    values.push_back(v);
}

void ArchHandleWidget::getLineEnds(double* p1, double* p2)
{
    // For ids 0 to 11 both ends coincide, so the line has no length.
    getLocalHandlePosition(p1);
    getHandlePosition(p2);
}

void ArchHandleWidget::getLocalHandlePosition(double* position)
{
    position[0] = position[1] = position[2] = 0.0;
    const int id = m_currentHandleId;
    // Must precede the lambda below, which dereferences both arches and their models without
    // checking.
    if (!isActive(m_combinedArch))
        return;
    // Control point 7 of the teeth that exist, in the combined frame.
    auto coordinates = [&](std::initializer_list<int> teeth, int axis)
    {
        std::vector<double> found;
        for (int tooth : teeth)
        {
            ArchComponent* arch =
                tooth > 16 ? m_combinedArch->getLowerArch() : m_combinedArch->getUpperArch();
            if (!arch->getArchModel()->findCrown(tooth))
                continue;
            KTV::Point3 q(0.0, 0.0, 0.0);
            m_combinedArch->getCrownPoint(q, tooth, 7);
            found.push_back(axis == 0 ? q.x : q.z);
        }
        return found;
    };
    // Ids 0 to 2 and 12 to 14 belong to no group and keep the origin as anchor. Front anchors move
    // along z, side anchors along x.
    const bool front = (id >= 3 && id <= 5) || (id >= 15 && id <= 18);
    const bool right = (id >= 6 && id <= 8) || (id >= 19 && id <= 22);
    const bool left = (id >= 9 && id <= 11) || (id >= 23 && id <= 26);
    if (front)
        // Ties: 9 over 8, 25 over 24, the lower winner over the upper: the later of equals wins.
        position[2] = detail::archAnchorCoordinate(coordinates({8, 9, 24, 25}, 2));
    else if (right)
    {
        position[0] = detail::archAnchorCoordinate(coordinates({2, 31}, 0));
    }
    else if (left)
    {
        position[0] = detail::archAnchorCoordinate(coordinates({15, 18}, 0));
    }
}

void ArchHandleWidget::defineHandles()
{
    m_keys[12] = "arch.roll";
    m_keys[13] = "arch.pitch";
    m_keys[14] = "arch.yaw";
}

} // namespace brandel
