#pragma once
// The component tree of one open case and its lookups by name and tooth number.

#include "editor/base/CaseId.h"
#include "editor/bus/BrandelObject.h"
#include "editor/bus/QuorvaneCommand.h"
#include "editor/model/Component.h"
#include "editor/model/RootComponent.h"
#include "editor/model/TreeModel.h"

#include <boost/any.hpp>

#include <memory>
#include <string>
#include <vector>

namespace KTV
{
class CaseItem;
class Logger;
class QuorvaneCaseComp;
} // namespace KTV

namespace brandel
{

class CommandManager;

// Owns the tree; answers the case-wide property commands under its name. Created and destroyed by
// the case editor on the GUI thread.
class CaseModel : public BrandelObject
{
public:
    // Root of the tree; always named "CaseModel RootNode". Points back to its case model.
    class RootNodeComponent : public RootComponent
    {
    public:
        static const char* const fixedName;

        RootNodeComponent(Component* parent, const CaseId& caseId, int toothNumber, CaseModel* caseModel);
        // Null.
        vtkSmartPointer<vtkPolyData> getOutput() override;
        CaseModel* getCaseModel() const { return m_caseModel; }

    private:
        CaseModel* m_caseModel;
    };

    CaseModel(const std::string& name, const CaseId& caseId);
    ~CaseModel() override;

    virtual StatusPair getProperty(const std::string& key, boost::any& out);
    virtual void setProperty(const std::string& key, boost::any value);
    virtual void getComponentProperty(const std::string& componentName, int toothNumber,
                                      const std::string& key, boost::any& out);
    virtual void setComponentProperty(const std::string& componentName, int toothNumber,
                                      const std::string& key, boost::any value);

    // The first component registered under exactly that name with that tooth number; null if none.
    Component* findComponent(const std::string& name, int toothNumber) const;
    // Every component registered under exactly that name, in registration order.
    std::vector<Component*> getComponents(const std::string& name) const;
    // Every component of the tree with exactly that name, in tree order (each node before its
    // children, children in child order).
    std::vector<Component*> findComponents(const std::string& name) const;
    KTV::QuorvaneCaseComp* getCaseComp() const;
    RootNodeComponent* getRootNode() const;
    // The root node's case identifier; -1 without a root.
    CaseId getCaseId() const;
    TreeModel<Component>& getTree() { return m_tree; }

    // The case model owning the tree the component is registered in; null when that tree's root is
    // not a root node.
    static CaseModel* getCaseModel(const Component* component);
    // The first item whose implant identifier is not -1; throws std::runtime_error
    // "CaseModel::getFirstGoodCaseItem no good case item found!" when none has one.
    static KTV::CaseItem getFirstGoodCaseItem(const std::vector<KTV::CaseItem>& items);

protected:
    void init(const CaseId& caseId);
    // The four property handlers under this model's name, bound to the virtual operations; a second
    // registration replaces the first.
    void registerHandlers();
    // Unregistering what is no longer registered does nothing.
    void unregisterHandlers();

private:
    TreeModel<Component> m_tree;

protected:
    // A subclass replaces it with its own class logger.
    std::shared_ptr<KTV::Logger> m_logger;

private:
    // Makes the unit of that tooth the case root's active one, re-measures its crown's contact and
    // broadcasts "ActiveToothNumberChange"; -1, a missing root or a missing unit change nothing.
    void setActiveToothNumber(int toothNumber);

    // Contact distances below it put a crown in contact.
    static constexpr double contactThreshold = 0.03;

    bool m_isCaseLoaded = false;
    CommandManager* m_bus = nullptr;
};

} // namespace brandel
