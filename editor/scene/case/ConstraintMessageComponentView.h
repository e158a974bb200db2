#pragma once
// A constraint violation's label beside the active tooth, with a leader line to the violation point;
// announces shown and withdrawn messages as "ConstraintMessage" events.

#include "editor/scene/views/ActorComponentView.h"

class vtkActor2D;
class vtkLineSource;
class vtkPolyDataMapper;
class vtkTextMapper;

namespace KTV
{
class ConstraintMessageComp;
} // namespace KTV

namespace brandel
{

class ConstraintMessageComponentViewCallback;

class ConstraintMessageComponentView : public ActorComponentView
{
public:
    ConstraintMessageComponentView(Component* component, const std::string& name);
    ~ConstraintMessageComponentView() override;

    // Visibility, label placement, text and announcement; none of the actor view's steps.
    void update() override;
    // Text and leader-line pipeline and the settings; called once by the constructor.
    virtual void createPipeline();

    // Label and leader line from the current camera; nothing while hidden.
    void reposition();

private:
    KTV::ConstraintMessageComp* m_messageComponent = nullptr;
    vtkTextMapper* m_textMapper = nullptr;
    vtkActor2D* m_textActor = nullptr;
    vtkLineSource* m_leaderLineSource = nullptr;
    vtkPolyDataMapper* m_leaderLineMapper = nullptr;
    ConstraintMessageComponentViewCallback* m_cameraObserver = nullptr;
    bool m_enabled = true;
    bool m_shown = false;
};

} // namespace brandel
