/*
 * Checks the component tree from naming and ownership up to world transforms, command dispatch and
 * STL output. Small subclasses log which hooks run, and the tests compare those logs, the model's
 * name index and computed coordinates with values worked out by hand. Heap nodes belong to the
 * parent they are given, yet a test may delete one early, because a destroyed node leaves its
 * parent. A child on the stack must be declared after its parent, or the parent would delete it
 * first.
 */
#include "TempFolder.h"
#include "editor/bus/Command.h"
#include "editor/bus/MacroCmd.h"
#include "editor/bus/TypeIds.h"
#include "editor/case/CaseModel.h"
#include "editor/model/RootComponent.h"
#include "editor/model/ToolComponent.h"
#include "editor/model/ZPRComponent.h"
#include "geometry/mesh/StlFacet.h"

#include <gtest/gtest.h>
#include <vtkCellArray.h>
#include <vtkMatrix4x4.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

using brandel::CaseId;
using brandel::CaseModel;
using brandel::Component;
using brandel::RootComponent;
using brandel::ZPRComponent;

namespace
{

// Records the record hooks and events a component sees.
class Part : public ZPRComponent
{
public:
    Part(const std::string& name, int tooth, Component* parent) : ZPRComponent(name, CaseId(7), tooth, parent)
    {
    }
    int getId() const override { return getToothNumber(); }
    void dbselect(KTV::Command&) override { calls.push_back("dbselect"); }
    void updateGeometry() override { calls.push_back("updateGeometry"); }
    void dbupdate() override { calls.push_back("dbupdate"); }
    void handleUndoEvent(KTV::Command&) override { calls.push_back("undo"); }
    // Hook names in the order they ran; a test clears the list before it sends the next command.
    std::vector<std::string> calls;
};

// A minimal concrete tool with no tree parent. It keeps the empty buildGeometry, so a surface
// filled by a test is still there at the next getOutput.
class Tool : public brandel::ToolComponent
{
public:
    Tool(const std::string& name, int tooth, Component* owner)
        : brandel::ToolComponent(name, CaseId(2), tooth, nullptr, owner)
    {
    }
    int getId() const override { return -1; }
};

// A typed command of the record kinds.
class TypedCommand : public KTV::Command
{
public:
    TypedCommand(int type, const Targets& targets) : KTV::Command(targets), m_type(type) {}
    // Matches one exact type, so each branch of a component's handler can be driven alone.
    bool isA(int typeId) const override { return typeId == m_type; }
    int typeId() const override { return m_type; }

private:
    int m_type;
};

std::vector<std::string> names(const std::list<Component*>& nodes)
{
    std::vector<std::string> out;
    for (const Component* n : nodes)
        out.push_back(n->getName());
    return out;
}

// A case model with its root in place. The model comes first because the root's constructor takes
// its address, and setRoot hands the root over, so no destructor is needed here.
struct Tree
{
    CaseModel model{"CaseModel", CaseId(7)};
    CaseModel::RootNodeComponent* root = new CaseModel::RootNodeComponent(nullptr, CaseId(7), 0, &model);
    Tree() { model.getTree().setRoot(root); }
};

} // namespace

TEST(ComponentTree, AttachedSubtreeRegistersRootThenDescendantsLastChildFirst)
{
    Tree tree;
    // Detached subtree: A with children B, C; B with child D.
    auto* a = new Part("A", 0, nullptr);
    auto* b = new Part("B", 0, a);
    new Part("C", 0, a);
    new Part("D", 0, b);
    EXPECT_TRUE(tree.model.getComponents("A").empty());
    // The walk uses a stack: A pushes B and C, C is popped first, then B, which pushes D.
    EXPECT_EQ(names(a->getDescendants()), (std::vector<std::string>{"C", "B", "D"}));

    // Equal names tell the registration order apart.
    auto* x = new Part("X", 1, nullptr);
    new Part("X", 2, x);
    auto* x3 = new Part("X", 3, x);
    new Part("X", 4, x3);
    // Attaching the finished subtree is what puts its nodes in the index; while detached they had
    // no model to register with.
    tree.root->addChild(a);
    tree.root->addChild(x);
    std::vector<int> order;
    for (Component* c : tree.model.getComponents("X"))
        order.push_back(c->getToothNumber());
    // Node 1 is registered first, then its descendants: 3 is popped before 2 and pushes 4, which
    // is popped next, giving 1, 3, 4, 2.
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4, 2}));
    EXPECT_EQ(tree.model.findComponent("D", 0)->getName(), "D");
    EXPECT_EQ(CaseModel::getCaseModel(tree.model.findComponent("D", 0)), &tree.model);
    EXPECT_EQ(tree.model.getRootNode(), tree.root);
    EXPECT_EQ(tree.model.getCaseId().id, 7);
}

TEST(ComponentTree, ReparentingRegistersDescendantsAgainAndRemovalOnlyTheChild)
{
    Tree tree;
    auto* a = new Part("A", 0, tree.root);
    auto* b = new Part("B", 0, tree.root);
    auto* c = new Part("C", 0, a);
    new Part("D", 0, c);

    b->addChild(c); // leaves A first
    EXPECT_EQ(c->getParent(), b);
    EXPECT_TRUE(a->getChildren().empty());
    EXPECT_EQ(tree.model.getComponents("C").size(), 1u);
    // Leaving A took only C out of the index, and joining B registered C and its descendant D, so
    // D is now listed twice.
    EXPECT_EQ(tree.model.getComponents("D").size(), 2u);

    b->removeChild(c);
    EXPECT_TRUE(tree.model.getComponents("C").empty());
    // Removal again unregisters C alone; D keeps both entries and its own model pointer.
    EXPECT_EQ(tree.model.getComponents("D").size(), 2u);
    EXPECT_EQ(c->getModel(), nullptr);
    // C is detached and belongs to nobody, so the test deletes it. D is destroyed with it and
    // unregisters through its own model pointer, which removes both entries at once.
    delete c;
    EXPECT_TRUE(tree.model.getComponents("D").empty()) << "no destroyed node stays in the index";
}

TEST(ComponentTree, DestroyingNodeRemovesSubtreeFromIndex)
{
    Tree tree;
    auto* a = new Part("A", 0, tree.root);
    auto* b = new Part("B", 0, a);
    new Part("C", 0, b);
    new Part("C", 1, a);
    // Destroys B and the C below it, tooth 0; the C with tooth 1 hangs directly under A and stays.
    a->deleteChild(b);
    EXPECT_TRUE(tree.model.getComponents("B").empty());
    EXPECT_EQ(names(a->getDescendants()), (std::vector<std::string>{"C"}));
    EXPECT_EQ(tree.model.getComponents("C").size(), 1u);
    a->deleteChild(nullptr);
    a->addChild(nullptr);
    // A leaves the root's child list as it is destroyed, so the root does not delete it a second
    // time when the tree goes.
    delete a;
    EXPECT_TRUE(tree.model.getComponents("C").empty());
    EXPECT_TRUE(tree.model.getComponents("A").empty());
}

TEST(ComponentTree, DescribeFormsOfRootAndChild)
{
    RootComponent root(nullptr, "A", CaseId(1), 0);
    auto* b = new Part("B", 8, &root);
    // The component form appends the tooth number to each name and puts the separator only between
    // nodes, whereas the base form below starts with a separator and omits the number.
    EXPECT_EQ(root.describe("/"), "A0");
    EXPECT_EQ(b->describe("/"), "A0/B8");
    EXPECT_EQ(root.brandel::TreeNode<Component>::describe("/"), "/A");
    EXPECT_EQ(b->brandel::TreeNode<Component>::describe("/"), "/A/B");
}

TEST(ComponentTree, ToothNumberRange)
{
    struct Case
    {
        int number;
        bool accepted;
    };
    // Both ends of the accepted range, 0 and 32, and the first value beyond each.
    const Case cases[] = {{0, true}, {32, true}, {33, false}, {-1, false}};
    for (const Case& c : cases)
    {
        Part parent("P", 0, nullptr);
        try
        {
            // The child is gone by the end of the try block either way. When its constructor
            // throws, the base classes already built are still destroyed, and the TreeNode
            // destructor takes the node off the parent's list if it was there.
            Part child("Crown", c.number, &parent);
            EXPECT_TRUE(c.accepted) << c.number;
        }
        catch (const std::out_of_range& e)
        {
            EXPECT_FALSE(c.accepted) << c.number;
            EXPECT_EQ(std::string(e.what()), "Component::Component Crowntooth number out of range " +
                                                 std::to_string(c.number) + "\n");
        }
        EXPECT_TRUE(parent.getChildren().empty()) << "the child left its parent: " << c.number;
    }
}

TEST(ComponentTree, WorldTransformThroughThreeLevelsAndOwnFrameMoves)
{
    RootComponent root(nullptr, "R", CaseId(1), 0);
    auto* a = new Part("A", 0, &root);
    auto* b = new Part("B", 0, a);
    root.translateX(10.0);
    a->rotateZ(90.0);
    b->translate(KTV::Vector3(1.0, 2.0, 3.0));
    // b's origin: rotated by a (x -> y), then shifted by the root.
    const KTV::Point3 p = b->getWorldTransform().transformPoint(KTV::Point3(0, 0, 0));
    // The offset (1, 2, 3) turned by 90 degrees about z becomes (-2, 1, 3), and the root's shift
    // of 10 along x gives (8, 1, 3).
    EXPECT_NEAR(p.x, 10.0 - 2.0, 1e-12);
    EXPECT_NEAR(p.y, 1.0, 1e-12);
    EXPECT_NEAR(p.z, 3.0, 1e-12);

    // Moves act in the own frame: after rotating about z, a translation along x goes along world y.
    a->translateX(5.0);
    const KTV::Point3 q = a->getWorldTransform().transformPoint(KTV::Point3(0, 0, 0));
    EXPECT_NEAR(q.x, 10.0, 1e-12);
    EXPECT_NEAR(q.y, 5.0, 1e-12);

    struct Rot
    {
        void (Component::*rotate)(double);
        KTV::Vector3 in, out;
    };
    // Each row turns one axis by 90 degrees into the next, y to z, z to x and x to y, which fixes
    // the sign of the rotation as right-handed.
    const Rot rots[] = {{&Component::rotateX, {0, 1, 0}, {0, 0, 1}},
                        {&Component::rotateY, {0, 0, 1}, {1, 0, 0}},
                        {&Component::rotateZ, {1, 0, 0}, {0, 1, 0}}};
    for (const Rot& r : rots)
    {
        Part c("C", 0, nullptr);
        (c.*r.rotate)(90.0);
        const KTV::Vector3 v = c.getTransform().rotate(r.in);
        EXPECT_NEAR(v.x, r.out.x, 1e-12);
        EXPECT_NEAR(v.y, r.out.y, 1e-12);
        EXPECT_NEAR(v.z, r.out.z, 1e-12);
    }

    vtkNew<vtkMatrix4x4> m;
    a->getTransformMatrix(m);
    // Row 1, column 3 holds the y part of the translation.
    EXPECT_NEAR(m->GetElement(1, 3), 5.0, 1e-12);
}

TEST(ComponentTree, OutputsAndIdsOfBases)
{
    Part zpr("Z", 0, nullptr);
    EXPECT_EQ(zpr.getOutput(), nullptr);
    // The owner is only pointed to, so it is declared first and outlives the tool.
    Tool tool("T", 3, &zpr);
    ASSERT_NE(tool.getOutput(), nullptr);
    EXPECT_EQ(tool.getOutput()->GetNumberOfPoints(), 0);
    EXPECT_EQ(tool.getOwnerComponent(), &zpr);
    RootComponent root(nullptr, "R", CaseId(2), 0);
    EXPECT_EQ(root.getId(), 0);
    ASSERT_NE(root.getOutput(), nullptr);
    CaseModel model("CaseModel", CaseId(2));
    CaseModel::RootNodeComponent node(nullptr, CaseId(2), 0, &model);
    EXPECT_EQ(node.getName(), "CaseModel RootNode");
    EXPECT_EQ(node.getOutput(), nullptr);
    EXPECT_TRUE(zpr.isA(KTV::TypeIds::ZPRComponent));
    EXPECT_FALSE(zpr.isA(KTV::TypeIds::SaveRecCmd));
    EXPECT_EQ(tool.getCaseItemId(), 2);
}

TEST(ComponentTree, CommandsReachComponentsThroughDispatch)
{
    Part part("P", 0, nullptr);
    const KTV::Command::Targets targets{&part};
    struct Case
    {
        int type;
        std::vector<std::string> calls;
    };
    // The select case also fixes the order, loading before the geometry update; the export case
    // shows that other types run no hook.
    const Case cases[] = {{KTV::TypeIds::SelectRecCmd, {"dbselect", "updateGeometry"}},
                          {KTV::TypeIds::SaveRecCmd, {"dbupdate"}},
                          {KTV::TypeIds::ExportCmd, {}}};
    for (const Case& c : cases)
    {
        part.calls.clear();
        TypedCommand command(c.type, targets);
        command.execute();
        EXPECT_EQ(part.calls, c.calls) << c.type;
    }
    part.calls.clear();
    TypedCommand command(KTV::TypeIds::SaveRecCmd, targets);
    // Undo goes to the undo handler and must not run the save hook, although the command's type is
    // the save type.
    command.undo();
    EXPECT_EQ(part.calls, (std::vector<std::string>{"undo"}));

    part.calls.clear();
    TypedCommand save(KTV::TypeIds::SaveRecCmd, targets);
    KTV::MacroCmd macro(&save);
    // Wrapped in a macro, the save still reaches the part exactly once.
    macro.execute();
    EXPECT_EQ(part.calls, (std::vector<std::string>{"dbupdate"}));
}

TEST(ComponentTree, WriteWorldStlWritesTransformedBinaryFacets)
{
    Tool tool("T", 0, nullptr);
    // The raw pointer stays valid because the tool holds the surface; the points set below go
    // straight into the stored object.
    vtkPolyData* surface = tool.getOutput();
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(0, 0, 0);
    points->InsertNextPoint(1, 0, 0);
    points->InsertNextPoint(1, 1, 0);
    points->InsertNextPoint(0, 1, 0);
    vtkNew<vtkCellArray> polys;
    const vtkIdType quad[4] = {0, 1, 2, 3};
    polys->InsertNextCell(4, quad);
    surface->SetPoints(points);
    surface->SetPolys(polys);
    tool.translateZ(2.0);

    KTV::test::TempFolder folder("component-world");
    const std::string path = folder.file("component_world.stl");
    ASSERT_TRUE(tool.writeWorldStl(path));
    // A binary STL has an 80-byte header, a 4-byte facet count and 50 bytes per facet. The quad is
    // split into two triangles, so 184 bytes are expected.
    EXPECT_EQ(std::filesystem::file_size(path), 84u + 2u * 50u);
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Low byte of the little-endian facet count, which follows the header.
    ASSERT_EQ(bytes[80], 2u);
    for (int facet = 0; facet < 2; ++facet)
    {
        // A facet record starts with the normal, then three corners of 12 bytes each, so offset 8
        // is the normal's z and 12 * corner + 8 the z of that corner. The shift by 2 moves the
        // corners but leaves the normal alone.
        const unsigned char* record = bytes.data() + 84 + 50 * facet;
        EXPECT_FLOAT_EQ(KTV::detail::readFloat32LE(record + 8), 1.0f) << "normal along z";
        for (int corner = 1; corner <= 3; ++corner)
            EXPECT_FLOAT_EQ(KTV::detail::readFloat32LE(record + 12 * corner + 8), 2.0f);
    }
    std::remove(path.c_str());

    Part empty("E", 0, nullptr);
    // A part without a surface has nothing to write, and the call reports that with false.
    EXPECT_FALSE(empty.writeWorldStl(path));
}
