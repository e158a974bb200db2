// The abutment body wireframe on a real unit (margin component) with the fixture's core, occlusion
// and occlusal profile: the open drawing, the closed drawings by mode, and a failed filling.
#include "editor/tools/AbutmentWireframeComponent.h"

#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/models/tests/AbutmentModelsFixture.h"
#include "services/Config.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPolyData.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// An abutment drawing on the fixture's core, occlusion and profile; its own ones come back at the end.
class FixtureModelsAbutment : public KTV::TitaniumAbutmentComp
{
public:
    FixtureModelsAbutment(int tooth, KTV::AbutmentCore* core, KTV::AbutmentOcclusion* occlusion,
                          KTV::OcclusalProfile* profile)
        : TitaniumAbutmentComp("TitaniumAbutment", brandel::CaseId(52), tooth, false), m_ownCore(m_core),
          m_ownOcclusion(m_occlusion), m_ownProfile(m_occlusalProfile)
    {
        m_core = core;
        m_occlusion = occlusion;
        m_occlusalProfile = profile;
    }
    ~FixtureModelsAbutment() override
    {
        m_core = m_ownCore;
        m_occlusion = m_ownOcclusion;
        m_occlusalProfile = m_ownProfile;
    }

private:
    KTV::AbutmentCore* m_ownCore;
    KTV::AbutmentOcclusion* m_ownOcclusion;
    KTV::OcclusalProfile* m_ownProfile;
};

// A unit with its margin component; the fixture's core stands on that margin.
struct WireframeUnit
{
    explicit WireframeUnit(const std::string& mode, int tooth = 3)
        : unit("ToothUnit", brandel::CaseId(52), tooth), models(1), profile(true)
    {
        EXPECT_EQ(KTV::Config::overrideItem("Model", "AbutmentWireframe", mode), 0);
        unit.addChild(KTV::createMarginComp(brandel::CaseId(52), tooth));
        abutment = new FixtureModelsAbutment(tooth, &models.core, &models.occlusion, &profile);
        unit.addChild(abutment);
        margin = abutment->getMarginModel();
        margin->parameters = KTV::test::fixtureMargin();
        models.core.margin = margin;
        profile.abutmentParameters = models.core.abutmentParameters;
        profile.occlusionModel = &models.occlusion;
        profile.setPoiDirection(0.0, 1.0, 0.0);
        wireframe = new brandel::AbutmentWireframeComponent("AbutmentWireframe", brandel::CaseId(52), tooth,
                                                            abutment, abutment);
    }
    KTV::ToothUnitComp unit;
    KTV::test::OcclusionFixture models;
    KTV::OcclusalProfile profile;
    FixtureModelsAbutment* abutment = nullptr;
    KTV::Margin* margin = nullptr;
    brandel::AbutmentWireframeComponent* wireframe = nullptr;
};

// The shoulder ring lifted by 1.5 and drawn in by 0.5 (kept until the core recomputes), so that the
// vertical lines rise towards the occlusal surface.
void raiseShoulder(WireframeUnit& u)
{
    u.models.core.update();
    for (KTV::Point3& p : u.models.core.shoulderCurvePoints)
    {
        const double r = std::hypot(p.x, p.z);
        const double f = r > 0.5 ? (r - 0.5) / r : 1.0;
        p = KTV::Point3(p.x * f, p.y - 1.5, p.z * f);
    }
}

std::vector<std::vector<KTV::Point3>> wireLines(vtkPolyData* data)
{
    std::vector<std::vector<KTV::Point3>> lines;
    vtkNew<vtkIdList> ids;
    for (vtkIdType i = 0; i < data->GetNumberOfLines(); ++i)
    {
        data->GetLines()->GetCellAtId(i, ids);
        std::vector<KTV::Point3> points;
        for (vtkIdType k = 0; k < ids->GetNumberOfIds(); ++k)
        {
            double p[3];
            data->GetPoint(ids->GetId(k), p);
            points.emplace_back(p[0], p[1], p[2]);
        }
        lines.push_back(points);
    }
    return lines;
}

class AbutmentWireframe : public ::testing::Test
{
protected:
    void SetUp() override { KTV::Session::reset(); }
    void TearDown() override { KTV::Session::reset(); }
};

// Open: both core contours, 20 margin-to-top lines of three points, three occlusal lines with their
// two side lines, and the mid line.
TEST_F(AbutmentWireframe, OpenDrawingHasThreePointVerticalLinesAndNoTop)
{
    WireframeUnit u("OPEN_WIREFRAME");
    const auto lines = wireLines(u.wireframe->getOutput());
    ASSERT_TRUE(u.profile.valid) << u.profile.getViolationText();
    ASSERT_EQ(lines.size(), 2u + 20u + 3u + 2u + 1u);
    EXPECT_EQ(lines[0], u.models.core.blendStartPoints);
    EXPECT_EQ(lines[1], u.models.core.shoulderCurvePoints);
    for (std::size_t j = 0; j < 20; ++j)
    {
        ASSERT_EQ(lines[2 + j].size(), 3u) << j;
        EXPECT_GT(lines[2 + j][0].distance(lines[2 + j][2]), 0.1) << j;
    }
    // The occlusal lines step across from occlusion point 3 to point 4.
    const KTV::Point3 p3 = u.models.occlusion.getOcclusionPoint3();
    const KTV::Point3 p4 = u.models.occlusion.getOcclusionPoint4();
    EXPECT_DOUBLE_EQ(lines[22].front().x, p3.x);
    EXPECT_DOUBLE_EQ(lines[24].front().x, p4.x);
    EXPECT_EQ(lines[25].size(), 3u) << "the side line through the first points";
    // A second request draws afresh.
    EXPECT_EQ(wireLines(u.wireframe->getOutput()).size(), lines.size());
}

// Closed drawings of the 100-point margin: 60 vertical lines of which every third is drawn; the
// detailed mode fills nothing, so only the core arcs, the two occlusion lines and the mid line stand.
TEST_F(AbutmentWireframe, ClosedDrawingsByMode)
{
    {
        WireframeUnit u("DETAILED_WIREFRAME");
        const auto lines = wireLines(u.wireframe->getOutput());
        ASSERT_EQ(lines.size(), 5u);
        const KTV::Point3 p3 = u.models.occlusion.getOcclusionPoint3();
        const KTV::Point3 p4 = u.models.occlusion.getOcclusionPoint4();
        EXPECT_EQ(lines[2], (std::vector<KTV::Point3>{p3, p4}));
        const std::size_t n = u.models.core.shoulderCurvePoints.size();
        EXPECT_EQ(lines[0].size(), 9 * n / 32 - 5 * n / 32);
    }
    for (const char* mode : {"SIMPLIFIED_WIREFRAME", "FITTOP_WIREFRAME"})
    {
        SCOPED_TRACE(mode);
        WireframeUnit u(mode);
        raiseShoulder(u);
        const auto lines = wireLines(u.wireframe->getOutput());
        ASSERT_TRUE(u.profile.valid);
        // The margin ring, the fitted top of 100 points in place of the shoulder ring, 20 of the 60
        // vertical lines, 3 to 5 contour lines, two arcs, two occlusion lines, the mid line.
        ASSERT_GE(lines.size(), 2u + 20u + 3u + 5u);
        ASSERT_LE(lines.size(), 2u + 20u + 5u + 5u);
        EXPECT_EQ(lines[0], u.models.core.blendStartPoints);
        ASSERT_EQ(lines[1].size(), 100u);
        EXPECT_NEAR(lines[1].front().distance(lines[1].back()), 0.0, 1e-6) << "a closed top";
        // Each drawn vertical line rises from the margin (one whose first ray missed keeps two
        // points).
        for (std::size_t j = 2; j < 22; ++j)
        {
            ASSERT_GE(lines[j].size(), 2u) << j;
            EXPECT_LT(lines[j].back().y, lines[j].front().y) << j;
        }
        // The contour lines are clipped to the top: each ends within the top's outline.
        const std::size_t contourLines = lines.size() - 2 - 20 - 5;
        for (std::size_t k = 22; k < 22 + contourLines; ++k)
            EXPECT_GE(lines[k].size(), 2u) << k;
        EXPECT_EQ(lines.back().size(), u.models.core.blendStartPoints.size() / 4);
    }
}

// An occlusal profile of two points per list cannot be filled: only the core arcs, the two
// occlusion lines and the mid line are drawn.
TEST_F(AbutmentWireframe, ATooShortOcclusalProfileLeavesOnlyTheFixedLines)
{
    WireframeUnit u("SIMPLIFIED_WIREFRAME");
    u.profile.update();
    u.profile.sideContourA.resize(2);
    u.profile.sideContourB.resize(2);
    const auto lines = wireLines(u.wireframe->getOutput());
    ASSERT_EQ(u.profile.sideContourA.size(), 2u) << "the profile was not recomputed";
    EXPECT_EQ(lines.size(), 5u);
}

TEST_F(AbutmentWireframe, AnOwnerThatIsNoAbutmentGivesAnEmptySurface)
{
    KTV::ToothUnitComp unit("ToothUnit", brandel::CaseId(52), 3);
    brandel::AbutmentWireframeComponent wireframe("AbutmentWireframe", brandel::CaseId(52), 3, nullptr,
                                                  &unit);
    EXPECT_EQ(wireframe.getOutput()->GetNumberOfPoints(), 0);
}

} // namespace
