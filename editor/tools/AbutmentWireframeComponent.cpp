#include "editor/tools/AbutmentWireframeComponent.h"

#include "services/Config.h"
#include "services/Logger.h"
#include "services/Pending.h"

namespace brandel
{

AbutmentWireframeComponent::AbutmentWireframeComponent(const std::string& name, const CaseId& caseId,
                                                       int toothNumber, Component* parent, Component* owner)
    : ToolComponent{name, caseId, toothNumber, parent, owner},
      m_logger{std::make_shared<KTV::Logger>("morvane.brandel.tools.abutmentwireframecomponent")}
{
    std::string text = "FITTOP_WIREFRAME";
    try
    {
        text = KTV::Config::getString("Model", "AbutmentWireframe");
    }
    catch (const KTV::ConfigItemNotFound&)
    {
    }
    if (text == "DETAILED_WIREFRAME")
        m_mode = 3;
    else if (text == "SIMPLIFIED_WIREFRAME")
        m_mode = 1;
    else if (text == "OPEN_WIREFRAME")
        m_mode = 0;
    else
        m_mode = 2;
}

AbutmentWireframeComponent::~AbutmentWireframeComponent() = default;

int AbutmentWireframeComponent::getId() const
{
    return -1;
}

void AbutmentWireframeComponent::buildGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
