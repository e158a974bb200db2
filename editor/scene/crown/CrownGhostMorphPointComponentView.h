#pragma once
// The ghost sphere under the pointer on the active crown while shape morphing or texture editing is
// on; clicks place morph points or apply texture strokes.

#include "editor/scene/views/ActorComponentView.h"
#include "geometry/vocabulary/Point3.h"

#include <memory>

class vtkPolyDataMapper;
class vtkSphereSource;

namespace KTV
{
class Logger;
} // namespace KTV

namespace brandel
{

class CrownGhostMorphPointComponent;
class CrownGhostMorphPointComponentViewCallback;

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

private:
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
