/*
 * Holds the component tree of a case and answers property commands sent to its name over the
 * command bus. Construction registers four handlers that forward to the virtual property methods,
 * and destruction removes them. Reads and writes reach the tree through lookups by name and tooth
 * number. Changing the active tooth also refreshes the crown's contact state and then tells the
 * rest of the program through a broadcast. The bus current at registration is remembered, and
 * without one the model works but neither answers nor sends commands.
 */
#include "editor/case/CaseModel.h"

#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/options/CaseItem.h"
#include "design/constraints/crown/contacts/ContactPoint.h"
#include "editor/base/GetComponentPropertyCommand.h"
#include "editor/base/GetPropertyCommand.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/base/SetComponentPropertyCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "services/Logger.h"
#include "services/names/ComponentNames.h"
#include "services/names/EventNames.h"
#include "services/names/PropertyNames.h"

#include <vtkPolyData.h>

#include <stdexcept>

namespace brandel
{

// Also the key by which getRootNode() finds the root, so the name and the lookup must stay the
// same.
const char* const CaseModel::RootNodeComponent::fixedName = "CaseModel RootNode";

CaseModel::RootNodeComponent::RootNodeComponent(Component* parent, const CaseId& caseId, int toothNumber,
                                                CaseModel* caseModel)
    : RootComponent(parent, fixedName, caseId, toothNumber), m_caseModel(caseModel)
{
}

vtkSmartPointer<vtkPolyData> CaseModel::RootNodeComponent::getOutput()
{
    return nullptr;
}

CaseModel::CaseModel(const std::string& name, const CaseId& caseId)
    : BrandelObject(name), m_tree(name + " Tree"),
      m_logger(std::make_shared<KTV::Logger>("morvane.brandel.casemodel"))
{
    // Needs the logger, which the initialiser list has already created.
    init(caseId);
}

CaseModel::~CaseModel()
{
    // The handlers capture this, so they must be gone before the members are destroyed.
    unregisterHandlers();
    m_logger.reset();
}

void CaseModel::init(const CaseId& caseId)
{
    m_logger->debug("CaseModel::init(): case id: '" + getName() + "' (" + std::to_string(caseId.id) + ")");
    registerHandlers();
}

void CaseModel::registerHandlers()
{
    m_bus = CommandManager::current();
    if (!m_bus)
        return;
    const std::string& name = getName();
    // The lambdas call virtual methods, so a command sent after construction reaches a subclass's
    // override although the registration happens in this base class.
    m_bus->registerHandler<GetPropertyCommand>(name, [this](const std::string& key, boost::any& out)
                                               { return getProperty(key, out); });
    m_bus->registerHandler<SetPropertyCommand>(name, [this](const std::string& key, boost::any value)
                                               { setProperty(key, std::move(value)); });
    m_bus->registerHandler<GetComponentPropertyCommand>(
        name, [this](const std::string& component, int tooth, const std::string& key, boost::any& out)
        { getComponentProperty(component, tooth, key, out); });
    m_bus->registerHandler<SetComponentPropertyCommand>(
        name, [this](const std::string& component, int tooth, const std::string& key, boost::any value)
        { setComponentProperty(component, tooth, key, std::move(value)); });
}

void CaseModel::unregisterHandlers()
{
    // A bus made after this model dropped its registrations with the old one; removing the name
    // from the new bus would remove another receiver's handlers.
    if (!m_bus || m_bus != CommandManager::current())
        return;
    const std::string& name = getName();
    m_bus->unregisterHandler<GetPropertyCommand>(name);
    m_bus->unregisterHandler<SetPropertyCommand>(name);
    m_bus->unregisterHandler<GetComponentPropertyCommand>(name);
    m_bus->unregisterHandler<SetComponentPropertyCommand>(name);
}

// The type placed in out depends on the key, and the reader has to cast to exactly that type: a
// vector of int for the tooth numbers, a CaseId for the case id, a bool for the loaded flag. An
// unknown key leaves out untouched, with the same status returned.
StatusPair CaseModel::getProperty(const std::string& key, boost::any& out)
{
    if (key == kToothNumbers)
    {
        std::vector<int> numbers;
        for (Component* component : getComponents(std::string(kToothUnit)))
            if (auto* unit = dynamic_cast<KTV::ToothUnitComp*>(component))
                numbers.push_back(unit->getNumber());
        out = numbers;
    }
    else if (key == kActiveToothNumber)
    {
        const KTV::QuorvaneCaseComp* caseRoot = getCaseComp();
        const KTV::ToothUnitComp* unit = caseRoot ? caseRoot->getActiveToothUnit() : nullptr;
        // -1 covers both a missing case root and a case without an active unit.
        out = unit ? unit->getNumber() : -1;
    }
    else if (key == kCaseId)
        out = getCaseId();
    else if (key == kIsCaseLoaded)
        out = m_isCaseLoaded;
    return {true, {std::string(kNormal), std::string()}};
}

// A value of another type makes any_cast throw boost::bad_any_cast; a long for the tooth number is
// not converted. Keys other than these two are ignored.
void CaseModel::setProperty(const std::string& key, boost::any value)
{
    if (key == kActiveToothNumber)
        setActiveToothNumber(boost::any_cast<int>(value));
    else if (key == kIsCaseLoaded)
        m_isCaseLoaded = boost::any_cast<bool>(value);
}

void CaseModel::setActiveToothNumber(int toothNumber)
{
    // The -1 that getProperty() reports for no active tooth can be written back without effect, so
    // this path cannot clear the active unit.
    if (toothNumber == -1)
        return;
    KTV::QuorvaneCaseComp* caseRoot = getCaseComp();
    auto* unit = dynamic_cast<KTV::ToothUnitComp*>(findComponent(std::string(kToothUnit), toothNumber));
    // Without a case root or a unit of that tooth nothing changes and nothing is sent.
    if (!caseRoot || !unit)
        return;
    caseRoot->setActiveToothUnit(unit);
    if (KTV::CrownComp* crown = unit->getCrown())
    {
        const int state = crown->getContactState();
        // Only states 0 and 2 are measured again. A distance of 0.02 gives 2, while exactly 0.03
        // gives 1 because the comparison is strict. Once at 1, the state is no longer changed
        // here.
        if (state == 0 || state == 2)
            crown->setContactState(KTV::ContactPoint::measure(crown) < contactThreshold ? 2 : 1);
    }
    // Sent last, so a receiver that reads the active tooth during the broadcast already gets the
    // new unit and contact state.
    if (m_bus)
    {
        NotifyEventCommand event(std::string(kActiveToothNumberChange), toothNumber);
        m_bus->broadcast(event);
    }
}

// The base model has no component properties: out stays as the caller passed it, and the setter
// below drops its value. Subclasses override both.
void CaseModel::getComponentProperty(const std::string&, int, const std::string&, boost::any&) {}

void CaseModel::setComponentProperty(const std::string&, int, const std::string&, boost::any) {}

// Several components can share a name, such as the tooth units, and the tooth number tells them
// apart.
Component* CaseModel::findComponent(const std::string& name, int toothNumber) const
{
    for (Component* component : m_tree.findAll(name))
        if (component->getToothNumber() == toothNumber)
            return component;
    return nullptr;
}

std::vector<Component*> CaseModel::getComponents(const std::string& name) const
{
    const auto found = m_tree.findAll(name);
    return std::vector<Component*>(found.begin(), found.end());
}

// Walks the tree itself, whereas getComponents() asks the tree for the components registered under
// a name.
std::vector<Component*> CaseModel::findComponents(const std::string& name) const
{
    std::vector<Component*> found;
    std::vector<Component*> pending;
    if (Component* root = m_tree.getRoot())
        pending.push_back(root);
    while (!pending.empty())
    {
        Component* node = pending.back();
        pending.pop_back();
        if (node->getName() == name)
            found.push_back(node);
        const auto& children = node->getChildren();
        // Children are pushed in reverse so that the first one is popped first. For a root R with
        // children A and B, where A has a child C, the visit order is R, A, C, B.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return found;
}

KTV::QuorvaneCaseComp* CaseModel::getCaseComp() const
{
    // The case root is looked up under tooth number 0. The result is null when no such component
    // exists or when it has another type.
    return dynamic_cast<KTV::QuorvaneCaseComp*>(findComponent(std::string(kQuorvaneCase), 0));
}

CaseModel::RootNodeComponent* CaseModel::getRootNode() const
{
    return dynamic_cast<RootNodeComponent*>(findComponent(RootNodeComponent::fixedName, 0));
}

CaseId CaseModel::getCaseId() const
{
    const Component* root = m_tree.getRoot();
    return root ? root->getCaseId() : CaseId(-1);
}

CaseModel* CaseModel::getCaseModel(const Component* component)
{
    // A component that belongs to no tree also gives null.
    if (!component || !component->getModel())
        return nullptr;
    const auto* root = dynamic_cast<const RootNodeComponent*>(component->getModel()->getRoot());
    return root ? root->getCaseModel() : nullptr;
}

KTV::CaseItem CaseModel::getFirstGoodCaseItem(const std::vector<KTV::CaseItem>& items)
{
    for (const KTV::CaseItem& item : items)
        if (item.getImplantId() != -1)
            return item;
    // An empty list ends here too, so callers must be ready for the exception.
    throw std::runtime_error("CaseModel::getFirstGoodCaseItem no good case item found!");
}

} // namespace brandel
