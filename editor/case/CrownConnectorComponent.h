#pragma once
// The connector between two neighbouring anatomical crowns of an arch.

#include "editor/model/Component.h"

#include <memory>
#include <string>

namespace KTV
{
class CrownConnector;
class Logger;
} // namespace KTV

namespace brandel
{

class ACMComponent;

// Owns its connector model; the two crown components are set by the arch and not owned.
class CrownConnectorComponent : public Component
{
public:
    // Built with the parent's case identifier and the tooth number of the connector's first crown.
    CrownConnectorComponent(Component* parent, const std::string& name, KTV::CrownConnector* connectorModel);
    ~CrownConnectorComponent() override;

    // 0.
    int getId() const override;
    void handleEvent(KTV::Command&) override {}
    void handleUndoEvent(KTV::Command&) override {}
    vtkSmartPointer<vtkPolyData> getOutput() override;

    // Gives the connector model the world placements of its two crowns; nothing until both are set.
    void updateCrownTransforms();
    // Set by the arch; not owned.
    void setCrowns(ACMComponent* first, ACMComponent* second);
    KTV::CrownConnector* getConnectorModel() const { return m_connectorModel; }

private:
    std::shared_ptr<KTV::Logger> m_logger;
    KTV::CrownConnector* m_connectorModel; // owned
    ACMComponent* m_firstCrown = nullptr;
    ACMComponent* m_secondCrown = nullptr;
};

} // namespace brandel
