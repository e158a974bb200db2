// One margin-width edit of the design loop on a generated implant case opened through the editor:
// the change the window's spin box sends reaches the tooth's margin and the solid mesh its export
// views write, and no other tooth.
#include "components/abutments/AbutmentComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/ToothUnitParameters.h"
#include "design/constraints/CSolver.h"
#include "design/solids/AbutmentSolid.h"
#include "editor/case/CaseModel.h"
#include "editor/caseeditor/QuorvaneCaseEditor.h"
#include "editor/caseeditor/tests/OpenedProductCase.h"
#include "geometry/mesh/TriangleMesh.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace KTV::test
{
namespace
{

// What an edit may change of one tooth.
struct EditedToothState
{
    double facialWidth = 0;
    ToothUnitParameters parameters;
    std::vector<Point3> meshVertices;
};

bool sameVertices(const std::vector<Point3>& a, const std::vector<Point3>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z)
            return false;
    return true;
}

class QuorvaneCaseEditorMarginEdit : public OpenedProductCaseTest
{
protected:
    void SetUp() override
    {
        OpenedProductCaseTest::SetUp();
        open();
        // The open's first solve, as the main job runs it before any edit.
        CSolver* solver = globalSolver.load();
        ASSERT_NE(solver, nullptr);
        solver->solve(false);
    }

    ToothUnitComp* unitOf(int tooth)
    {
        return dynamic_cast<ToothUnitComp*>(editor->getCaseModel()->findComponent("ToothUnit", tooth));
    }

    EditedToothState stateOf(int tooth)
    {
        EditedToothState state;
        ToothUnitComp* unit = unitOf(tooth);
        AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
        AbutmentSolid* solid = abutment ? abutment->getSolid() : nullptr;
        EXPECT_NE(solid, nullptr) << "tooth " << tooth;
        if (!solid)
            return state;
        state.facialWidth = editor->getMarginWidthFacial(tooth);
        ToothUnitParameters scratch;
        state.parameters = unit->getToothUnitParameters(scratch);
        if (const std::shared_ptr<const TriangleMesh> mesh = solid->getSolidMesh())
            mesh->getVertices(state.meshVertices);
        return state;
    }
};

TEST_F(QuorvaneCaseEditorMarginEdit, AFacialWidthEditChangesOnlyItsToothsMarginAndExportMesh)
{
    std::map<int, EditedToothState> before;
    for (int tooth : kTeeth)
        before[tooth] = stateOf(tooth);
    ASSERT_FALSE(before[kTooth].meshVertices.empty()) << "the abutment's solid is built by the first solve";

    // The window's spin step: the shown width 0.1 mm wider, through the bus to the editor.
    writeTooth("Margin.Width.Facial", before[kTooth].facialWidth + 0.1);

    const EditedToothState edited = stateOf(kTooth);
    EXPECT_NEAR(edited.facialWidth, before[kTooth].facialWidth + 0.1, 1e-9);
    EXPECT_TRUE(edited.parameters != before[kTooth].parameters);
    ASSERT_FALSE(edited.meshVertices.empty());
    EXPECT_FALSE(sameVertices(edited.meshVertices, before[kTooth].meshVertices))
        << "the export views would write the mesh from before the edit";
    for (int tooth : kTeeth)
    {
        if (tooth == kTooth)
            continue;
        const EditedToothState after = stateOf(tooth);
        EXPECT_EQ(after.facialWidth, before[tooth].facialWidth) << "tooth " << tooth;
        EXPECT_FALSE(after.parameters != before[tooth].parameters) << "tooth " << tooth;
        EXPECT_TRUE(sameVertices(after.meshVertices, before[tooth].meshVertices)) << "tooth " << tooth;
    }

    // Back to the shown width: the edit is undone on the margin and on the mesh.
    writeTooth("Margin.Width.Facial", before[kTooth].facialWidth);
    const EditedToothState back = stateOf(kTooth);
    EXPECT_NEAR(back.facialWidth, before[kTooth].facialWidth, 1e-9);
    EXPECT_EQ(back.meshVertices.size(), before[kTooth].meshVertices.size());
}

} // namespace
} // namespace KTV::test
