// The cutback profile of a cemented crown with a statistical crown of the fixture templates: nothing
// for a full contour or full cutback, else the two side lists set beside morph points 9 and 10 and
// the 50-point curves over them.
#include "editor/tools/CrownCutbackProfileComponent.h"

#include "components/crowns/CementedCrownComp.h"
#include "data/records/CrownOffsetParameters.h"
#include "design/features/CObj3D.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/lsmcrown/tests/ProgramShapeData.h"
#include "design/solids/CementedCrownSolid.h"
#include "services/Session.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

const KTV::fixtures::DataRoot& cutbackShapeData()
{
    return KTV::test::programShapeData("cutback-profile");
}

// The crown with its offset record in reach.
class CutbackCrown : public KTV::CementedCrownComp
{
public:
    explicit CutbackCrown(int tooth) : CementedCrownComp("CementedCrown", brandel::CaseId(12), tooth, nullptr)
    {
    }
    KTV::CrownOffsetParameters& offsets() { return m_crownOffsetParameters; }
};

// The centre of the mesh's bounding box, moved beyond its +z side by 2.
KTV::Point3 besideOf(const KTV::CObj3D& mesh)
{
    KTV::Point3 low = mesh.points.front();
    KTV::Point3 high = low;
    for (const KTV::Point3& p : mesh.points)
    {
        low = KTV::Point3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = KTV::Point3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    return KTV::Point3((low.x + high.x) / 2.0, (low.y + high.y) / 2.0, high.z + 2.0);
}

std::vector<KTV::Point3> cutbackLine(vtkPolyData* data, vtkIdType i)
{
    vtkNew<vtkIdList> ids;
    data->GetLines()->GetCellAtId(i, ids);
    std::vector<KTV::Point3> points;
    for (vtkIdType k = 0; k < ids->GetNumberOfIds(); ++k)
    {
        double p[3];
        data->GetPoint(ids->GetId(k), p);
        points.emplace_back(p[0], p[1], p[2]);
    }
    return points;
}

class CrownCutbackProfile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTV::Session::reset();
        cutbackShapeData();
    }
    void TearDown() override { KTV::Session::reset(); }
};

TEST_F(CrownCutbackProfile, PartialCutbackStylesDrawTheSideListsAndTheirCurves)
{
    struct Case
    {
        int style;
        bool drawn;
    };
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.style);
        CutbackCrown crown(8);
        KTV::CementedCrownSolid* solid = crown.getSolid();
        ASSERT_NE(solid, nullptr);
        ASSERT_NE(solid->crown, nullptr);
        solid->crown->update();
        ASSERT_FALSE(solid->crown->getMesh(false).points.empty());
        solid->crownStyle = c.style;
        // The solid works on the crown's offset record, as the crown's set-up gives it.
        solid->crownOffsets = &crown.offsets();
        // Side lists ending beside the crown, where the fit's ray towards -z meets it.
        const KTV::Point3 inside = besideOf(solid->crown->getMesh(false));
        crown.offsets().setControlPoints(0, {KTV::Point3(inside.x, inside.y + 1.0, inside.z),
                                             KTV::Point3(inside.x, inside.y + 0.5, inside.z), inside});
        crown.offsets().setControlPoints(1, {KTV::Point3(inside.x, inside.y + 1.2, inside.z),
                                             KTV::Point3(inside.x, inside.y + 0.6, inside.z), inside});
        const std::vector<KTV::Point3> before = crown.offsets().getFullCrownLeftControlPoints();
        brandel::CrownCutbackProfileComponent tool("CrownCutbackProfile", brandel::CaseId(12), 8, nullptr,
                                                   &crown);
        vtkPolyData* output = tool.getOutput();
        if (!c.drawn)
        {
            EXPECT_EQ(output->GetNumberOfPoints(), 0);
            continue;
        }
        ASSERT_EQ(output->GetNumberOfLines(), 4);
        KTV::Point3 mesial;
        KTV::Point3 distal;
        solid->crown->getVertex(mesial, solid->crown->getMorphPointId(9), false);
        solid->crown->getVertex(distal, solid->crown->getMorphPointId(10), false);
        const std::vector<KTV::Point3> left = cutbackLine(output, 0);
        const std::vector<KTV::Point3> right = cutbackLine(output, 1);
        ASSERT_GE(left.size(), 3u);
        ASSERT_GE(right.size(), 3u);
        for (const KTV::Point3& p : left)
            EXPECT_DOUBLE_EQ(p.x, mesial.x - 1.0);
        for (const KTV::Point3& p : right)
            EXPECT_DOUBLE_EQ(p.x, distal.x + 1.0);
        // Each curve has 50 points and starts and ends on its own list's ends (clamped knots).
        for (int k = 0; k < 2; ++k)
        {
            const std::vector<KTV::Point3>& list = k == 0 ? left : right;
            const std::vector<KTV::Point3> curve = cutbackLine(output, 2 + k);
            ASSERT_EQ(curve.size(), 50u);
            EXPECT_NEAR(curve.front().distance(list.front()), 0.0, 1e-9) << k;
            EXPECT_NEAR(curve.back().distance(list.back()), 0.0, 1e-9) << k;
        }
        // The record's lists stay as they were.
        EXPECT_EQ(crown.offsets().getFullCrownLeftControlPoints(), before);
    }
}

// A statistical crown without morph points 9 and 10 has no side to set the lists beside: nothing is
// drawn and the request does not fail.
TEST_F(CrownCutbackProfile, ACrownWithoutItsSideMorphPointsGivesNothing)
{
    CutbackCrown crown(8);
    KTV::CementedCrownSolid* solid = crown.getSolid();
    solid->crown->update();
    solid->crownStyle = 2;
    solid->crownOffsets = &crown.offsets();
    const KTV::Point3 beside = besideOf(solid->crown->getMesh(false));
    crown.offsets().setControlPoints(0, {KTV::Point3(beside.x, beside.y + 1.0, beside.z), beside});
    crown.offsets().setControlPoints(1, {KTV::Point3(beside.x, beside.y + 1.0, beside.z), beside});
    solid->crown->morphPoints.resize(5);
    brandel::CrownCutbackProfileComponent tool("CrownCutbackProfile", brandel::CaseId(12), 8, nullptr,
                                               &crown);
    vtkPolyData* output = nullptr;
    EXPECT_NO_THROW(output = tool.getOutput());
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->GetNumberOfPoints(), 0);
}

TEST_F(CrownCutbackProfile, AnOwnerThatIsNoCementedCrownGivesNothing)
{
    brandel::CrownCutbackProfileComponent tool("CrownCutbackProfile", brandel::CaseId(12), 8, nullptr,
                                               nullptr);
    EXPECT_EQ(tool.getOutput()->GetNumberOfPoints(), 0);
}

} // namespace
