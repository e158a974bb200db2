/*
 * Shows a custom morph point of a crown as a handle and turns a drag of it into a parameter
 * command. The position is read from the crown's current mesh on each request, by the stored
 * vertex id, so the handle follows the mesh. A dragged value goes out through applyValue, which
 * hands one command to the crown and then to the tooth's margin. The VTK widget made here points
 * back to this object, and the destructor cuts that link.
 */
#include "editor/3DWidgets/MorphPointWidget.h"

#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/UpdateExpressionCmdEx.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/features/CObj3D.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/3DWidgets/MakeUpdateExpressionCmd.h"
#include "editor/3DWidgets/MorphPointVtkHandle.h"
#include "editor/scene/SceneManager.h"
#include "services/Logger.h"

#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <cmath>
#include <memory>
#include <sstream>

namespace brandel
{

MorphPointWidget::MorphPointWidget(Component* component, const std::string& viewName)
    : CrownHandleWidget(component, viewName)
{
}

// The VTK handle can outlive this widget, since its delete handler holds an extra reference until
// the event is over. Clearing the back pointer keeps it from calling into a destroyed owner.
MorphPointWidget::~MorphPointWidget()
{
    if (auto* handle = dynamic_cast<MorphPointVtkHandle*>(m_vtkWidget))
        handle->setOwner(nullptr);
}

void MorphPointWidget::setVisible(bool visible)
{
    // Calls HandleWidget directly and so passes over whatever CrownHandleWidget does on a
    // visibility change.
    HandleWidget::setVisible(visible);
}

// Builds one command, logs the value, and gives the same command object to the crown and then to
// the margin, if the tooth unit has one. Without a crown nothing happens.
void MorphPointWidget::applyValue(double value)
{
    if (!m_crown)
        return;
    auto* unit = dynamic_cast<KTV::ToothUnitComp*>(m_toothPart);
    std::unique_ptr<KTV::UpdateExpressionCmd> cmd(
        makeUpdateExpressionCmd(m_toothPart, "crown.custom_morph_point", value));
    {
        std::ostringstream line;
        line << "crown.custom_morph_point[" << m_morphPointId << "] = " << value;
        m_logger->info(line.str());
    }
    std::unique_ptr<KTV::UpdateExpressionCmd> applied;
    // An anatomical crown needs more than the value: its command also carries the handle point,
    // the drag point and the modifier keys. Other crowns get the plain command built above.
    if (m_crown->isAnatomical())
    {
        vtkRenderWindowInteractor* interactor = nullptr;
        if (SceneManager* scene = getSceneManager())
            if (vtkRenderer* renderer = scene->getRenderer())
                if (vtkRenderWindow* window = renderer->GetRenderWindow())
                    interactor = window->GetInteractor();
        // The interactor of the scene's render window comes first and the VTK widget's own is the
        // fallback. With neither, Ctrl and Shift count as not pressed.
        if (!interactor && m_vtkWidget)
            interactor = m_vtkWidget->GetInteractor();
        const bool control = interactor && interactor->GetControlKey() != 0;
        const bool shift = interactor && interactor->GetShiftKey() != 0;
        applied.reset(makeUpdateExpressionCmdEx(unit, "crown.anatomical_shape", value, getHandlePoint(),
                                                m_dragPoint, control, shift));
    }
    else
    {
        applied = std::move(cmd);
    }
    // The unique_ptr keeps ownership, so the command lives until both receivers have had it and is
    // freed on return.
    m_crown->setParameter(*applied);
    if (unit)
        if (KTV::MarginComp* margin = unit->getMarginComp())
            margin->setParameter(*applied);
}

void MorphPointWidget::getHandlePosition(double* position)
{
    // The origin is the answer whenever there is no statistical model or the vertex id lies
    // outside the mesh, for example after the mesh has lost points.
    position[0] = position[1] = position[2] = 0.0;
    auto* model = m_crown ? dynamic_cast<KTV::LSMCrown*>(m_crown->getModel()) : nullptr;
    if (!model)
        return;
    const std::vector<KTV::Point3>& points = model->getMesh(false).points;
    if (m_morphPointId < 0 || static_cast<std::size_t>(m_morphPointId) >= points.size())
        return;
    const KTV::Point3& p = points[static_cast<std::size_t>(m_morphPointId)];
    position[0] = p.x;
    position[1] = p.y;
    position[2] = p.z;
}

void MorphPointWidget::getLineEnds(double* p1, double* p2)
{
    getLocalHandlePosition(p1);
    getHandlePosition(p2);
    const double d[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Both ends come from the same vertex here, so the length is 0 and the line stays a point;
    // returning also avoids a division by zero.
    if (l <= 1e-6)
        return;
    for (int i = 0; i < 3; ++i)
        p2[i] += d[i] / l * 8.0;
}

void MorphPointWidget::getLocalHandlePosition(double* position)
{
    // The qualified call bypasses virtual dispatch, so a subclass that overrides getHandlePosition
    // does not change the local position.
    MorphPointWidget::getHandlePosition(position);
}

vtkHandleWidget1* MorphPointWidget::createVtkWidget()
{
    MorphPointVtkHandle* handle = MorphPointVtkHandle::New();
    // The owner is set before the handle is returned, so that its first middle-button event
    // already finds the morph point.
    handle->setOwner(this);
    m_vtkWidget = handle;
    return handle;
}

void MorphPointWidget::setEnabled(bool on)
{
    if (on != m_enabled)
        HandleWidget::setEnabled(on);
}

} // namespace brandel
