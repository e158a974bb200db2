#pragma once
// The view of the connector between two neighbouring crowns of an arch.

#include "editor/scene/views/ActorComponentView.h"

class vtkPolyDataMapper;

namespace brandel
{

class CombinedArchComponentView;
class CrownConnectorComponent;

class CrownConnectorComponentView : public ActorComponentView
{
public:
    // The combined-arch view governs visibility through its display flags; may be null.
    CrownConnectorComponentView(Component* component, const std::string& name,
                                CombinedArchComponentView* combinedArchView);
    ~CrownConnectorComponentView() override;

    void update() override;
    void updateGeometry() override;

private:
    CrownConnectorComponent* m_connector = nullptr;
    vtkPolyDataMapper* m_connectorMapper = nullptr;
    CombinedArchComponentView* m_combinedArchView = nullptr;
};

} // namespace brandel
