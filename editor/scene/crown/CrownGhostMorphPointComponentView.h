#pragma once
// The ghost sphere under the pointer on the active crown while shape morphing or texture editing is
// on; clicks place morph points or apply texture strokes.

#include "editor/scene/views/ActorComponentView.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <memory>

class vtkPolyDataMapper;
class vtkSphereSource;

namespace KTV
{
class CrownComp;
class LSMCrown;
class Logger;
class ToothUnitComp;
} // namespace KTV

namespace brandel
{

class CaseEditor;
class CrownGhostMorphPointComponent;
class CrownGhostMorphPointComponentViewCallback;

// The view of a crown's ghost-morph-point tool, under the crown's view. From its first update it
// observes the render window's mouse moves, left presses and releases and wheel turns, and acts on
// the tooth unit's statistical crown only while a crown-shaping mode is on. GUI thread only.
class CrownGhostMorphPointComponentView : public ActorComponentView
{
public:
    CrownGhostMorphPointComponentView(Component* component, const std::string& name);
    ~CrownGhostMorphPointComponentView() override;

    // Installs the interaction observer on first use, shows or hides the ghost and moves it.
    void update() override;
    // The ghost sphere; texture radius 1.0, strength 0.3.
    virtual void createPipeline();

    bool isGhostVisible() const { return m_ghostVisible; }
    const KTV::Point3& getGhostPosition() const { return m_ghostPosition; }
    double getTextureRadius() const { return m_textureRadius; }
    double getTextureStrength() const { return m_textureStrength; }
    // The editor that makes the morph-point handles of added points (not owned); null: none made.
    void setCaseEditor(CaseEditor* editor) { m_caseEditor = editor; }
    CaseEditor* getCaseEditor() const { return m_caseEditor; }

    // The interaction observer's steps, at the interactor's event position. A press that placed a
    // morph point or started a texture stroke answers true: the event goes no further.
    void onMouseMove();
    bool onLeftPress();
    void onLeftRelease();
    // Ctrl steps the texture radius, Shift (without Ctrl) the strength; neither does nothing.
    void onWheel(bool forward);
    // Shows the ghost where the pointer meets the crown; true when a render is needed.
    bool refreshHover();

private:
    KTV::ToothUnitComp* toothUnit() const;
    KTV::CrownComp* crown() const;
    // The crown's statistical model; null without one.
    KTV::LSMCrown* crownModel() const;
    bool isActiveTooth() const;
    // The world point of the crown view under the event position; false on a miss.
    bool pickCrown(KTV::Point3& world);
    void dragStep();
    // Adds the morph point and its handle on the crown at the vertex unless one lies near.
    void addMorphPoint(KTV::CrownComp* target, int vertex);

    CaseEditor* m_caseEditor = nullptr;
    // The left button as the observed events left it.
    bool m_leftHeld = false;
    bool m_strokeActive = false;
    // The view direction in the crown frame at the stroke's start.
    KTV::Vector3 m_strokeDirection;

    std::shared_ptr<KTV::Logger> m_logger;
    CrownGhostMorphPointComponent* m_component = nullptr;
    vtkSphereSource* m_sphereSource = nullptr;
    vtkPolyDataMapper* m_sphereMapper = nullptr;
    CrownGhostMorphPointComponentViewCallback* m_interactionObserver = nullptr;
    bool m_ghostVisible = false;
    KTV::Point3 m_ghostPosition;
    double m_textureRadius = 1.0;
    double m_textureStrength = 0.3;
};

} // namespace brandel
