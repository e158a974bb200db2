/*
 * Places twelve markers on an abutment's emergence profile and turns a drag of one into a height,
 * width or fillet radius. The id carries both choices: id % 4 is the side, and the groups 0-3, 4-7
 * and 8-11 are height, width and radius. The constructor picks the base model and parameter record
 * that the other methods read; computeValues turns a dragged position into a new value, and
 * applyValue sends it as commands to the abutment and its base surface. The position methods work
 * on m_currentHandleId, so it must name the handle before they are called.
 */
#include "editor/3DWidgets/BaseHandleWidget.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/BaseSurfaceComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/AbutmentParameters.h"
#include "design/models/BaseSurface.h"
#include "geometry/vocabulary/Point3.h"
#include "services/Logger.h"

#include <vtkMatrix4x4.h>
#include <vtkNew.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace brandel
{

namespace
{

using KTV::Point3;

// A fillet radius in [0, 5] as a marker distance in [0.5, 2.5], and back.
double rmap(double r)
{
    // The offset of 0.5 keeps the marker off the profile point even at radius 0. A radius of 2
    // gives 0.5 + 0.8 = 1.3.
    return 0.5 + 0.4 * std::clamp(r, 0.0, 5.0);
}

double rdist(double t)
{
    // Exact inverse of rmap inside its range: 1.3 gives 2.5 * 0.8 = 2. Distances outside 0.5 to
    // 2.5 end at radius 0 or 5.
    return 2.5 * (std::clamp(t, 0.5, 2.5) - 0.5);
}

} // namespace

BaseHandleWidget::BaseHandleWidget(Component* component, const std::string& viewName)
    : HandleWidget(component, viewName)
{
    m_abutment = dynamic_cast<KTV::AbutmentComp*>(component);
    static const auto logger = std::make_shared<KTV::Logger>("morvane.brandel.3dwidgets.basehandlewidget");
    m_logger = logger;
    // For a component that is no abutment the model and record stay null; the markers then sit at
    // the origin and a drag yields no value.
    if (!m_abutment)
        return;
    auto* unit = dynamic_cast<KTV::ToothUnitComp*>(m_abutment->getParent());
    m_toothPart = unit;
    const bool dovren =
        KTV::DetermineMaterial(m_abutment->getCaseItemId(), m_abutment->getToothNumber()).isDovrenCrown();
    // The root surface is used only for a Dovren crown whose unit has one. In the other cases the
    // abutment supplies both pointers, so model and record come from the same source.
    KTV::ToothRootSurfaceComp* root = dovren && unit ? unit->getToothRootSurface() : nullptr;
    if (root)
    {
        m_baseModel = &root->getBaseSurfaceModel();
        m_parameters = &root->getRootAbutmentParameters();
    }
    else
    {
        m_baseModel = m_abutment->getBaseSurface();
        m_parameters = m_abutment->getAbutmentParameters();
    }
}

BaseHandleWidget::~BaseHandleWidget() = default;

namespace
{

// E0 facial, E1 left, E2 lingual, E3 right after the model's update; the origin without them.
Point3 profilePoint(KTV::BaseSurface* model, int k)
{
    if (!model)
        return Point3(0.0, 0.0, 0.0);
    // The corner points are read only after the model has been recomputed, so that a marker
    // follows the latest parameters.
    model->update();
    const std::vector<Point3>& points = model->quarterCornerPoints;
    return static_cast<std::size_t>(k) < points.size() ? points[static_cast<std::size_t>(k)]
                                                       : Point3(0.0, 0.0, 0.0);
}

// The profile point of an id's side: 0 facial, 1 lingual, 2 left, 3 right by id % 4.
int profileIndexOf(int id)
{
    // Ids count facial, lingual, left, right, while the points run facial, left, lingual, right,
    // hence the swap in the middle. Id 9 gives 9 % 4 = 1, lingual, point 2. The id must not be
    // negative; callers check 0 to 11 first.
    static const int bySide[4] = {0, 2, 1, 3};
    return bySide[id % 4];
}

} // namespace

void BaseHandleWidget::getHandlePosition(double* position)
{
    position[0] = position[1] = position[2] = 0.0;
    const int id = m_currentHandleId;
    if (id < 0 || id > 11)
        return;
    Point3 p = profilePoint(m_baseModel, profileIndexOf(id));
    // Height and width markers of a side share its profile point. Radius markers stand off
    // outwards: facial to -z, lingual to +z, left to -x, right to +x. A missing record counts as
    // radius 0, a distance of 0.5.
    if (id >= 8)
    {
        const KTV::AbutmentParameters* q = m_parameters;
        switch (id)
        {
        case 8:
            p.z -= rmap(q ? q->getEpsFacialRadius() : 0.0);
            break;
        case 9:
            p.z += rmap(q ? q->getEpsLingualRadius() : 0.0);
            break;
        case 10:
            p.x -= rmap(q ? q->getEpsLeftRadius() : 0.0);
            break;
        default:
            p.x += rmap(q ? q->getEpsRightRadius() : 0.0);
            break;
        }
    }
    position[0] = p.x;
    position[1] = p.y;
    position[2] = p.z;
}

void BaseHandleWidget::getLocalHandlePosition(double* position)
{
    position[0] = position[1] = position[2] = 0.0;
    const int id = m_currentHandleId;
    if (id < 8 || id > 11)
        return;
    const Point3 p = profilePoint(m_baseModel, profileIndexOf(id));
    position[0] = p.x;
    position[1] = p.y;
    position[2] = p.z;
}

void BaseHandleWidget::getLineEnds(double* p1, double* p2)
{
    getLocalHandlePosition(p1);
    getHandlePosition(p2);
}

void BaseHandleWidget::computeValues(const double* position, int, int, int& id, std::vector<int>& ids,
                                     std::vector<double>& values)
{
    ids.clear();
    values.clear();
    if (id < 0 || id > 11 || !m_parameters)
        return;
    double d[3] = {position[0], position[1], position[2]};
    // The profile points are in the component's frame, so the dragged world position is brought
    // there before the two are compared.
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
    // getHandlePosition looks at m_currentHandleId, so the id is stored before the reference point
    // H is fetched.
    m_currentHandleId = id;
    const Point3 H = getHandlePoint();
    const KTV::AbutmentParameters& q = *m_parameters;
    double v = 0.0;
    switch (id)
    {
    case 0:
        // Heights grow downwards: height 1 with the marker at y = 0 and the drag at y = -0.5 gives
        // 1.5. Without movement the stored height comes back.
        v = q.getEpsFacialHeight() + H.y - d[1];
        break;
    case 1:
        v = q.getEpsLingualHeight() + H.y - d[1];
        break;
    case 2:
        v = q.getEpsLeftHeight() + H.y - d[1];
        break;
    case 3:
        v = q.getEpsRightHeight() + H.y - d[1];
        break;
    case 4:
        // Widths grow away from the middle, so the sign depends on the side: facial and left gain
        // towards -z and -x, lingual and right towards +z and +x.
        v = q.getEpsFacialWidth() + H.z - d[2];
        break;
    case 5:
        v = q.getEpsLingualWidth() - H.z + d[2];
        break;
    case 6:
        v = q.getEpsLeftWidth() + H.x - d[0];
        break;
    case 7:
        v = q.getEpsRightWidth() - H.x + d[0];
        break;
    default:
    {
        // The radius comes from the distance to the profile point alone, in whatever direction the
        // drag went. A distance of 1.7 gives 2.5 * 1.2 = 3.
        const Point3 e = profilePoint(m_baseModel, profileIndexOf(id));
        const double dx = d[0] - e.x, dy = d[1] - e.y, dz = d[2] - e.z;
        v = rdist(std::sqrt(dx * dx + dy * dy + dz * dz));
        break;
    }
    }
    ids.push_back(id);
    values.push_back(v);
}

void BaseHandleWidget::applyValue(double value)
{
    if (!m_abutment)
        return;
    auto* unit = dynamic_cast<KTV::ToothUnitComp*>(m_toothPart);
    if (!unit)
        return;
    const int id = m_currentHandleId;
    // The four side flags are cleared before the dragged side's flag is appended, so exactly one
    // side stays marked. An id outside 0 to 11 sends these five commands only.
    std::vector<std::pair<std::string, double>> commands = {{"eps_style", 3.0},
                                                            {"eps_facial_3d", 0.0},
                                                            {"eps_lingual_3d", 0.0},
                                                            {"eps_mesial_3d", 0.0},
                                                            {"eps_distal_3d", 0.0}};
    if (id >= 0 && id <= 11)
    {
        // Left is mesial in the first and third quadrants and distal in the others. Id 10 there
        // sends eps_mesial_3d = 1 and then the value as eps_fillet_radius.
        const bool firstOrThird = m_abutment->isFirstOrThirdQuadrant();
        const int side = id % 4;
        const char* flag = side == 0   ? "eps_facial_3d"
                           : side == 1 ? "eps_lingual_3d"
                           : side == 2 ? (firstOrThird ? "eps_mesial_3d" : "eps_distal_3d")
                                       : (firstOrThird ? "eps_distal_3d" : "eps_mesial_3d");
        commands.emplace_back(flag, 1.0);
        commands.emplace_back(id <= 3   ? "eps_start_height"
                              : id <= 7 ? "eps_start_dia"
                                        : "eps_fillet_radius",
                              value);
    }
    KTV::BaseSurfaceComp* base = m_abutment->getBaseSurfaceComp();
    for (const auto& [key, v] : commands)
    {
        // One command object serves both receivers and is deleted after the second has taken it.
        KTV::UpdateExpressionCmd* command = unit->makeUpdateCommand(key, v);
        m_abutment->setParameter(*command);
        if (base)
            base->setParameter(*command);
        delete command;
    }
}

void BaseHandleWidget::defineHandles() {}

} // namespace brandel
