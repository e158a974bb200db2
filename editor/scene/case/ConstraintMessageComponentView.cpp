/*
 * Shows a violation message as a 2D text label joined by a line to the point it concerns. update
 * decides from the component tree and the active tooth whether the message is visible, and
 * broadcasts that as an event. reposition works out where label and line go for the current
 * camera; update calls it, and so does the camera observer that update registers once a renderer
 * exists. The text actor is added to the renderer by this class itself, while the line uses the
 * prop of the base view, so the destructor has to take the text actor out again.
 */
#include "editor/scene/case/ConstraintMessageComponentView.h"

#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/ConstraintMessageComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DesignFlags.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/case/ConstraintMessageComponentViewCallback.h"
#include "services/Config.h"

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkCamera.h>
#include <vtkCoordinate.h>
#include <vtkLineSource.h>
#include <vtkMatrix4x4.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkTextMapper.h>
#include <vtkTextProperty.h>

#include <string>

namespace brandel
{

namespace
{

// The message component's text is not empty.
bool hasText(const KTV::ToothPartComp* part)
{
    // A missing part or a missing message component counts as having no text.
    const KTV::ConstraintMessageComp* message = part ? part->getConstraintMessageComp() : nullptr;
    return message && !message->getText().empty();
}

void announce(const std::string& payload)
{
    // Without a current command manager the event is dropped.
    if (CommandManager* bus = CommandManager::current())
    {
        NotifyEventCommand command("ConstraintMessage", std::string(payload));
        bus->broadcast(command);
    }
}

} // namespace

ConstraintMessageComponentView::ConstraintMessageComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name),
      m_messageComponent(dynamic_cast<KTV::ConstraintMessageComp*>(component))
{
    // Virtual dispatch in a constructor stops at this class, so an override of createPipeline in a
    // derived class would not run here.
    createPipeline();
}

ConstraintMessageComponentView::~ConstraintMessageComponentView()
{
    if (auto* actor = vtkActor::SafeDownCast(getProp()))
        actor->SetMapper(nullptr);
    m_leaderLineSource->Delete();
    m_leaderLineMapper->Delete();
    // The observer exists only if update found a renderer, and the text actor was added at that
    // same moment, so both are undone together.
    if (m_cameraObserver)
    {
        SceneManager* scene = getSceneManager();
        if (vtkRenderer* renderer = scene ? scene->getRenderer() : nullptr)
        {
            renderer->RemoveActor2D(m_textActor);
            // The callback holds a plain pointer to this view, so it must be off the camera before
            // the view is gone.
            if (vtkCamera* camera = renderer->GetActiveCamera())
                camera->RemoveObserver(m_cameraObserver);
        }
        m_cameraObserver->Delete();
        m_cameraObserver = nullptr;
    }
    m_textMapper->Delete();
    m_textActor->Delete();
}

void ConstraintMessageComponentView::createPipeline()
{
    m_textActor = vtkActor2D::New();
    m_textMapper = vtkTextMapper::New();
    const Color color = KTV::Config::getColor("ConstraintMessage", "Color", ",");
    const int fontSize = KTV::Config::getInt("ConstraintMessage", "FontSize");
    const std::string fontFamily = KTV::Config::getString("ConstraintMessage", "FontFamily");
    const bool bold = KTV::Config::getBool("ConstraintMessage", "Bold");
    const bool italic = KTV::Config::getBool("ConstraintMessage", "Italic");
    const bool shadow = KTV::Config::getBool("ConstraintMessage", "Shadow");
    // Settings are read only here; when disabled, update returns at once and both actors stay
    // hidden as set below.
    m_enabled = KTV::Config::getBool("ConstraintMessage", "Enabled");
    vtkTextProperty* text = m_textMapper->GetTextProperty();
    text->SetColor(color.red(), color.green(), color.blue());
    text->SetOpacity(color.alpha());
    text->SetFontFamilyAsString(fontFamily.c_str());
    text->SetFontSize(fontSize);
    text->SetShadow(shadow ? 1 : 0);
    text->SetItalic(italic ? 1 : 0);
    text->SetBold(bold ? 1 : 0);
    m_textActor->SetMapper(m_textMapper);
    m_textActor->VisibilityOff();
    m_leaderLineSource = vtkLineSource::New();
    m_leaderLineMapper = vtkPolyDataMapper::New();
    m_leaderLineMapper->SetInputConnection(m_leaderLineSource->GetOutputPort(0));
    auto* actor = vtkActor::SafeDownCast(getProp());
    actor->SetMapper(m_leaderLineMapper);
    actor->GetProperty()->SetColor(color.red(), color.green(), color.blue());
    actor->GetProperty()->SetOpacity(color.alpha());
    actor->VisibilityOff();
    m_shown = false;
}

void ConstraintMessageComponentView::update()
{
    if (!m_enabled)
        return;
    SceneManager* scene = getSceneManager();
    vtkRenderer* renderer = scene ? scene->getRenderer() : nullptr;
    // The observer pointer doubles as the mark that registration is done, so repeated updates add
    // neither a second observer nor a second text actor.
    if (!m_cameraObserver && renderer)
    {
        m_cameraObserver = ConstraintMessageComponentViewCallback::New();
        m_cameraObserver->setView(this);
        renderer->GetActiveCamera()->AddObserver(vtkCommand::ModifiedEvent, m_cameraObserver);
        renderer->AddActor2D(m_textActor);
    }
    const std::string text = m_messageComponent ? m_messageComponent->getText() : std::string();
    Component* part = m_messageComponent ? m_messageComponent->getParent() : nullptr;
    // The message must sit two levels below a tooth unit: message, part, unit. Anything else stays
    // hidden.
    auto* unit = part ? dynamic_cast<KTV::ToothUnitComp*>(part->getParent()) : nullptr;
    // Read once, so that the comparison and the announcement use the same tooth number.
    const int active = KTV::activeToothNumber.load();
    bool visible = !text.empty() && unit && unit->getNumber() == active;
    if (visible)
    {
        KTV::CementedCrownComp* cemented = unit->getCementedCrown();
        KTV::TempCrownComp* temp = unit->getTempCrown();
        const bool cementedProper = cemented && !dynamic_cast<KTV::TempCrownComp*>(cemented);
        // When the cemented and the temp crown both have messages, the parent view's visibility
        // decides whether this one shows; without a parent view it is hidden. A cemented crown
        // that is really a temp crown does not count as the second crown.
        if (cementedProper && temp && hasText(cemented) && hasText(temp))
        {
            ComponentView* parentView = getParent();
            visible = parentView && parentView->isVisible();
        }
    }
    // Visibility has to be set before reposition, which returns early while the line actor is
    // hidden.
    m_textActor->SetVisibility(visible ? 1 : 0);
    vtkActor::SafeDownCast(getProp())->SetVisibility(visible ? 1 : 0);
    if (visible)
    {
        reposition();
        m_textMapper->SetInput(text.c_str());
        m_shown = true;
        // Sent on every update while visible, not only on a change. The text "Margin too low" with
        // tooth 12 active gives "Margin too low#12*true".
        announce(text + "#" + std::to_string(active) + "*true");
    }
    else if (m_shown)
    {
        m_shown = false;
        announce("TurnOffConstraintAutoTool#" + std::to_string(active) + "*false");
    }
}

void ConstraintMessageComponentView::reposition()
{
    auto* actor = vtkActor::SafeDownCast(getProp());
    SceneManager* scene = getSceneManager();
    vtkRenderer* renderer = scene ? scene->getRenderer() : nullptr;
    if (!actor->GetVisibility() || !renderer || !m_messageComponent)
        return;
    const KTV::Point3 point = m_messageComponent->getPoint();
    // Takes the violation point from the component's local space to world space, dividing by w
    // unless it is 0.
    auto matrix = vtkSmartPointer<vtkMatrix4x4>::New();
    getWorldMatrix(matrix);
    const double local[4] = {point.x, point.y, point.z, 1.0};
    double anchor[4];
    matrix->MultiplyPoint(local, anchor);
    if (anchor[3] != 0.0)
        for (int i = 0; i < 3; ++i)
            anchor[i] /= anchor[3];

    // The label's own coordinate first serves as a converter from the world anchor to pixels; its
    // final value is set at the end.
    vtkCoordinate* position = m_textActor->GetPositionCoordinate();
    position->SetCoordinateSystemToWorld();
    position->SetValue(anchor[0], anchor[1], anchor[2]);
    const int* display = position->GetComputedDisplayValue(renderer);
    const double anchorDisplay[2] = {static_cast<double>(display[0]), static_cast<double>(display[1])};

    renderer->SetWorldPoint(anchor[0], anchor[1], anchor[2], 1.0);
    renderer->WorldToView();
    double anchorView[3];
    renderer->GetViewPoint(anchorView);

    // The label sits 20 pixels right of and above the anchor whatever the zoom: an anchor at pixel
    // (300, 200) puts it at (320, 220).
    renderer->SetDisplayPoint(anchorDisplay[0] + 20.0, anchorDisplay[1] + 20.0, 0.0);
    renderer->DisplayToView();
    double labelView[3];
    renderer->GetViewPoint(labelView);
    // Combines the label's screen position with the anchor's depth, so the line runs at the depth
    // of the violation point.
    renderer->SetViewPoint(labelView[0], labelView[1], anchorView[2]);
    renderer->ViewToWorld();
    double label[4];
    renderer->GetWorldPoint(label);
    if (label[3] != 0.0)
        for (int i = 0; i < 3; ++i)
            label[i] /= label[3];

    m_leaderLineSource->SetPoint1(anchor[0], anchor[1], anchor[2]);
    m_leaderLineSource->SetPoint2(label[0], label[1], label[2]);
    m_leaderLineSource->Update();
    position->SetCoordinateSystemToWorld();
    position->SetValue(label[0], label[1], label[2]);
}

} // namespace brandel
