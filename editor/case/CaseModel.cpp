#include "editor/case/CaseModel.h"

#include "data/options/CaseItem.h"
#include "services/Logger.h"
#include "services/Pending.h"

#include <vtkPolyData.h>

#include <stdexcept>

namespace brandel
{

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
    init(caseId);
}

CaseModel::~CaseModel()
{
    KTV_PENDING();
}

void CaseModel::init(const CaseId&)
{
    KTV_PENDING();
}

StatusPair CaseModel::getProperty(const std::string&, boost::any&)
{
    return KTV_PENDING();
}

void CaseModel::setProperty(const std::string&, boost::any)
{
    KTV_PENDING();
}

void CaseModel::getComponentProperty(const std::string&, int, const std::string&, boost::any&) {}

void CaseModel::setComponentProperty(const std::string&, int, const std::string&, boost::any) {}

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

KTV::QuorvaneCaseComp* CaseModel::getCaseComp() const
{
    return KTV_PENDING();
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
    throw std::runtime_error("CaseModel::getFirstGoodCaseItem no good case item found!");
}

} // namespace brandel
