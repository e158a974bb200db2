// Walking a case tree by component name in tree order, which may differ from the order in which the
// components were registered.
#include "editor/case/CaseModel.h"

#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Reduces each component to its tooth number and keeps the order of the list, so a walk can be
// compared with a plain list of ints.
std::vector<int> teethOf(const std::vector<brandel::Component*>& components)
{
    std::vector<int> teeth;
    for (const brandel::Component* component : components)
        teeth.push_back(component->getToothNumber());
    return teeth;
}

} // namespace

// The same three units are listed two ways: getComponents answers in registration order, 12, 4, 3,
// while findComponents walks the tree and reaches first with 4 and 3 before second with 12.
TEST(CaseModel, FindComponentsListsTheTreeInOrderWhateverTheRegistrationOrder)
{
    const brandel::CaseId id(7);
    brandel::CaseModel model("CaseModel", id);
    auto* root = new brandel::CaseModel::RootNodeComponent(nullptr, id, 0, &model);
    model.getTree().setRoot(root);
    auto* first = new KTV::RestorationComp("Restoration", id, 0, 1);
    auto* second = new KTV::RestorationComp("Restoration", id, 0, 2);
    // The order of these two calls fixes the tree order of the restorations, whatever is hung
    // below them later.
    root->addChild(first);
    root->addChild(second);
    // Units registered 12, 4, 3: the second restoration's unit first.
    second->addChild(new KTV::ToothUnitComp("ToothUnit", id, 12));
    first->addChild(new KTV::ToothUnitComp("ToothUnit", id, 4));
    first->addChild(new KTV::ToothUnitComp("ToothUnit", id, 3));

    EXPECT_EQ(teethOf(model.getComponents("ToothUnit")), (std::vector<int>{12, 4, 3}));
    EXPECT_EQ(teethOf(model.findComponents("ToothUnit")), (std::vector<int>{4, 3, 12}));
    EXPECT_EQ(model.findComponents("Restoration"), (std::vector<brandel::Component*>{first, second}));
    EXPECT_EQ(model.findComponents(brandel::CaseModel::RootNodeComponent::fixedName),
              (std::vector<brandel::Component*>{root}));
    EXPECT_TRUE(model.findComponents("NoSuchName").empty());
    // This temporary model never gets a root, so the walk has to cope with an empty tree.
    EXPECT_TRUE(brandel::CaseModel("Empty", id).findComponents("ToothUnit").empty()) << "no tree";
}
