/*
 * Places the draggable markers of a crown and turns a drag into one named crown parameter. The
 * integer handle id ties everything together: defineHandles maps it to a parameter key,
 * getHandlePosition to a point on the model, and computeValues to a new value. computeValues also
 * stores the id in m_currentHandleId, which getHandlePosition and applyValue read, so it has to
 * run before them for the marker being dragged. Ids 0 to 4 are the offsets, 5 to 28 the cut-back
 * points and 29 to 31 the screw-access point; the last two groups have positions only on cemented
 * crowns.
 */
#include "editor/3DWidgets/SRCAbutmentHandleWidget.h"

#include "components/commands/UpdateExpressionCmd.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/features/CObj3D.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Crown.h"
#include "design/solids/CementedCrownSolid.h"
#include "geometry/vocabulary/Point3.h"
#include "services/Logger.h"

#include <vtkMatrix4x4.h>
#include <vtkNew.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

namespace brandel
{

namespace
{

using KTV::Point3;

void writePoint(const Point3& p, double out[3])
{
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

// The model the markers sit on: a cemented (or temporary) crown's anatomical model held by its
// solid, else the crown's own model.
KTV::Crown* markerModel(KTV::SRCrownComp* crown)
{
    if (!crown)
        return nullptr;
    // A missing solid, or a solid without a crown, falls through to the crown's own model.
    if (auto* cemented = dynamic_cast<KTV::CementedCrownComp*>(crown))
        if (KTV::CementedCrownSolid* solid = cemented->getSolid())
            if (solid->crown)
                return solid->crown;
    return crown->getModel();
}

// The x of morph point 9 or 10 on the statistical crown's current mesh; false without one.
bool morphPointX(KTV::Crown* model, int morphPoint, double& x)
{
    auto* statistical = dynamic_cast<KTV::LSMCrown*>(model);
    if (!statistical)
        return false;
    const int vertex = statistical->getMorphPointId(morphPoint);
    KTV::CObj3D& mesh = statistical->getMorphedOrPlacedMesh();
    // The vertex id and the mesh come from separate calls, so the id is checked against this mesh.
    // On false, x is left untouched.
    if (vertex < 0 || static_cast<std::size_t>(vertex) >= mesh.points.size())
        return false;
    x = mesh.getPoint(vertex).x;
    return true;
}

// A cut-back control point as shown: every point but the list's last sits beside the morph point.
Point3 cutbackPoint(const std::vector<Point3>& list, std::size_t index, KTV::Crown* model, int morphPoint,
                    double shift)
{
    if (index >= list.size())
        return Point3(0.0, 0.0, 0.0);
    Point3 p = list[index];
    double x = 0.0;
    // Only x is replaced; y and z stay as listed. In a list of six, indices 0 to 4 are moved and
    // index 5 keeps its own x. With the morph point at x = 4.2 and a shift of -1, the marker shows
    // at x = 3.2.
    if (index + 1 != list.size() && morphPointX(model, morphPoint, x))
        p.x = x + shift;
    return p;
}

} // namespace

SRCAbutmentHandleWidget::SRCAbutmentHandleWidget(Component* component, const std::string& viewName)
    : HandleWidget(component, viewName)
{
    // One logger is created at the first construction and shared by all widgets of this class.
    static const auto logger =
        std::make_shared<KTV::Logger>("morvane.brandel.3dwidgets.srcabutmenthandlewidget");
    m_logger = logger;
    // A component of another type leaves m_crown null. The methods then apply nothing, return
    // empty lists or give the origin.
    m_crown = dynamic_cast<KTV::SRCrownComp*>(component);
    if (m_crown)
        m_toothPart = dynamic_cast<KTV::ToothUnitComp*>(m_crown->getParent());
}

SRCAbutmentHandleWidget::~SRCAbutmentHandleWidget() = default;

// Sends the value under the key of the current handle. An id without a key, or a widget without a
// crown, is ignored silently; a screw-access id on a crown that is not cemented is refused with a
// warning.
void SRCAbutmentHandleWidget::applyValue(double value)
{
    const auto found = m_keys.find(m_currentHandleId);
    if (found == m_keys.end() || !m_crown)
        return;
    const int id = m_currentHandleId;
    if (id >= 29 && id <= 31 && !dynamic_cast<KTV::CementedCrownComp*>(m_crown))
    {
        m_logger->warn("SRCAbutmentHandleWidget " + getName() + ": " + found->second +
                       " needs a cemented crown; nothing applied");
        return;
    }
    auto* unit = dynamic_cast<KTV::ToothUnitComp*>(m_toothPart);
    // Either way the command is a raw pointer that this method owns. It is deleted right after
    // setParameter, so an early return added in between would leak it.
    KTV::UpdateExpressionCmd* command = unit ? unit->makeUpdateCommand(found->second, value)
                                             : new KTV::UpdateExpressionCmd({}, found->second, value);
    {
        std::ostringstream line;
        line << found->second << " = " << value;
        m_logger->info(line.str());
    }
    m_crown->setParameter(*command);
    delete command;
}

// Finds the point for m_currentHandleId. The origin is written first and stays the answer when
// there is no model, the id is unknown, or the id needs a cemented crown and this is none.
void SRCAbutmentHandleWidget::getHandlePosition(double* position)
{
    writePoint(Point3(0.0, 0.0, 0.0), position);
    KTV::Crown* model = markerModel(m_crown);
    if (!model)
        return;
    const int id = m_currentHandleId;
    auto* cemented = dynamic_cast<KTV::CementedCrownComp*>(m_crown);
    Point3 p(0.0, 0.0, 0.0);
    switch (id)
    {
    case 0:
        p = model->getFacialContactPoint();
        break;
    case 1:
        p = model->getLingualContactPoint();
        break;
    case 2:
        p = model->getLeftContactPoint();
        break;
    case 3:
        p = model->getRightContactPoint();
        break;
    case 4:
        p = model->getFirstReferencePoint();
        break;
    default:
        if (!cemented)
            break;
        if (id >= 5 && id <= 16)
        {
            // The height ids 5 to 10 and the width ids 11 to 16 share the same six points: ids 7
            // and 13 both give index 2.
            const std::size_t index = static_cast<std::size_t>(id <= 10 ? id - 5 : id - 11);
            p = cutbackPoint(cemented->crownOffsetParameters().getFullCrownLeftControlPoints(), index, model,
                             9, -1.0);
        }
        else if (id >= 17 && id <= 28)
        {
            // The right side works the same way, with ids 19 and 25 both giving index 2. The shift
            // goes to the other side of morph point 10.
            const std::size_t index = static_cast<std::size_t>(id <= 22 ? id - 17 : id - 23);
            p = cutbackPoint(cemented->crownOffsetParameters().getFullCrownRightControlPoints(), index, model,
                             10, 1.0);
        }
        else if (id >= 29 && id <= 31)
        {
            // The offsets hold these angles in degrees while configureASA is given radians, so 90
            // becomes about 1.571.
            const double toRadians = M_PI / 180.0;
            const KTV::CrownOffsetParameters& offsets = cemented->crownOffsetParameters();
            cemented->configureASA(offsets.getLingualAsaAngle() * toRadians,
                                   offsets.getVerticalAsaAngle() * toRadians, p);
        }
        break;
    }
    writePoint(p, position);
}

// Turns a dragged position into at most one id and value. For the five offsets the value is the
// current offset plus the distance from the marker's present position to the drag point; for the
// other ids it is the signed coordinate along the drag axis. Both lists are emptied first, so an
// early return means that there is nothing to apply.
void SRCAbutmentHandleWidget::computeValues(const double* position, int axis, int direction, int& id,
                                            std::vector<int>& ids, std::vector<double>& values)
{
    ids.clear();
    values.clear();
    if (!m_crown)
        return;
    double d[3] = {position[0], position[1], position[2]};
    // Marker positions are in the crown's frame, so a world position goes through the inverse
    // matrix first. The fourth coordinate is 1 so that the translation takes part.
    if (m_applyComponentTransform)
    {
        vtkNew<vtkMatrix4x4> inverse;
        getWorldMatrix(inverse);
        inverse->Invert();
        const double in[4] = {position[0], position[1], position[2], 1.0};
        double out[4];
        inverse->MultiplyPoint(in, out);
        for (int i = 0; i < 3; ++i)
            d[i] = out[i];
    }
    // This must come before getHandlePosition, which looks up the marker by this id. The id stays
    // set for applyValue.
    m_currentHandleId = id;
    double h[3];
    getHandlePosition(h);
    const KTV::CrownOffsetParameters& o = m_crown->crownOffsetParameters();
    // Every offset is kept between 0.01 and 2.0, however far the marker is dragged.
    auto offset = [](double v) { return std::clamp(v, 0.01, 2.0); };
    double v = 0.0;
    switch (id)
    {
    case 0:
        // Outward is positive z here: offset 0.5 with the marker at z = 1.0 and a drag to 1.3
        // gives 0.8.
        v = offset(o.getOffsetFacial() + d[2] - h[2]);
        break;
    case 1:
        // The signs are turned because this side faces negative z: offset 0.5, marker at -1.0 and
        // a drag to -1.3 also give 0.8. The left and right cases mirror each other along x in the
        // same way.
        v = offset(o.getOffsetLingual() - d[2] + h[2]);
        break;
    case 2:
        v = offset(o.getOffsetLeft() + d[0] - h[0]);
        break;
    case 3:
        v = offset(o.getOffsetRight() - d[0] + h[0]);
        break;
    case 4:
        v = offset(o.getOffsetOcclusal() + d[1] - h[1]);
        break;
    default:
        // An axis outside 0 to 2 would index past d. The lists stay empty, but m_currentHandleId
        // has already changed.
        if (axis < 0 || axis > 2)
            return;
        // This value is absolute and unclamped, unlike the offsets: direction -1 on axis 2 with z
        // = 1.5 gives -1.5.
        v = direction * d[axis];
        break;
    }
    ids.push_back(id);
    values.push_back(v);
}

void SRCAbutmentHandleWidget::getLineEnds(double* p1, double* p2)
{
    writePoint(Point3(0.0, 0.0, 0.0), p1);
    getHandlePosition(p2);
}

void SRCAbutmentHandleWidget::getLocalHandlePosition(double* position)
{
    writePoint(Point3(0.0, 0.0, 0.0), position);
}

void SRCAbutmentHandleWidget::defineHandles()
{
    // Only the five offset keys take this prefix. The cast of a null crown is null too, so it ends
    // up with "srcrown.".
    const std::string prefix = dynamic_cast<KTV::TempCrownComp*>(m_crown) ? "tempcrown." : "srcrown.";
    // Handles 2 and 3 are fixed to the left and right of the model; which of them is mesial
    // depends on the quadrant. Without a tooth part, handle 2 is distal.
    const bool firstOrThird = m_toothPart && m_toothPart->isFirstOrThirdQuadrant();
    m_keys[0] = prefix + "facial_offset";
    m_keys[1] = prefix + "lingual_offset";
    m_keys[2] = prefix + (firstOrThird ? "mesial_offset" : "distal_offset");
    m_keys[3] = prefix + (firstOrThird ? "distal_offset" : "mesial_offset");
    m_keys[4] = prefix + "occlusal_offset";
    // Four blocks of six ids are filled side by side. For i = 2 these are ids 7, 13, 19 and 25,
    // the blocks that getHandlePosition decodes, so the two must change together.
    for (int i = 0; i < 6; ++i)
    {
        const std::string n = std::to_string(i);
        m_keys[5 + i] = "crown.partial_cutback_height_left_" + n;
        m_keys[11 + i] = "crown.partial_cutback_width_left_" + n;
        m_keys[17 + i] = "crown.partial_cutback_height_right_" + n;
        m_keys[23 + i] = "crown.partial_cutback_width_right_" + n;
    }
    m_keys[29] = "asa_point_x";
    m_keys[30] = "asa_point_y";
    m_keys[31] = "asa_point_z";
}

} // namespace brandel
