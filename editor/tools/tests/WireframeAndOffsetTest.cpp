// The base and emergence-profile wireframes drawn from a real base surface, the base wireframe's
// transform under a screw-retained crown, and the occlusal offset lines over a real occlusion and
// occlusal profile, by tooth class and setting.
#include "editor/tools/AbutmentBaseWireframeComponent.h"
#include "editor/tools/DovrenEPSWireframeComponent.h"
#include "editor/tools/OcclusalOffsetToolComponent.h"

#include "components/abutments/EpsUiComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/teeth/PonticUnitComp.h"
#include "components/teeth/ToothUnitBuilders.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/models/tests/AbutmentModelsFixture.h"
#include "design/models/tests/PlacedBaseSurface.h"
#include "geometry/transforms/XForm.h"
#include "services/Config.h"
#include "services/Session.h"
#include "services/names/ComponentNames.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkIdList.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

// An abutment drawing on models it does not own; its own ones come back at the end.
class ModelAbutment : public KTV::TitaniumAbutmentComp
{
public:
    ModelAbutment(int tooth, KTV::BaseSurface* base, KTV::AbutmentOcclusion* occlusion,
                  KTV::OcclusalProfile* profile)
        : TitaniumAbutmentComp("TitaniumAbutment", brandel::CaseId(31), tooth, false)
    {
        m_ownBase = m_baseSurface;
        m_ownOcclusion = m_occlusion;
        m_ownProfile = m_occlusalProfile;
        if (base)
            m_baseSurface = base;
        if (occlusion)
            m_occlusion = occlusion;
        if (profile)
            m_occlusalProfile = profile;
    }
    ~ModelAbutment() override
    {
        m_baseSurface = m_ownBase;
        m_occlusion = m_ownOcclusion;
        m_occlusalProfile = m_ownProfile;
    }

private:
    KTV::BaseSurface* m_ownBase;
    KTV::AbutmentOcclusion* m_ownOcclusion;
    KTV::OcclusalProfile* m_ownProfile;
};

std::vector<KTV::Point3> wireLine(vtkPolyData* data, vtkIdType i)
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

class WireframeTools : public ::testing::Test
{
protected:
    void SetUp() override { KTV::Session::reset(); }
    void TearDown() override { KTV::Session::reset(); }
};

// The base wireframe and the emergence-profile wireframe both draw the base surface's wire curves:
// its profiles from the interface circle up to the margin, then its loops.
TEST_F(WireframeTools, BaseAndEmergenceWireframesDrawTheBaseSurfacesCurves)
{
    KTV::test::PlacedBaseSurface placed;
    KTV::ToothUnitComp unit("ToothUnit", brandel::CaseId(31), 8);
    auto* abutment = new ModelAbutment(8, &placed.base, nullptr, nullptr);
    unit.addChild(abutment);
    abutment->addChild(new KTV::EpsUiComp(std::string(brandel::kEpsUI), brandel::CaseId(31), 8));
    auto* base = new brandel::AbutmentBaseWireframeComponent("AbutmentBaseWireframe", brandel::CaseId(31), 8,
                                                             abutment, abutment);
    auto* eps = new brandel::DovrenEPSWireframeComponent("DovrenEPSWireframe", brandel::CaseId(31), 8,
                                                         abutment, abutment);

    for (brandel::ToolComponent* tool : std::vector<brandel::ToolComponent*>{base, eps})
    {
        SCOPED_TRACE(tool->getName());
        const vtkSmartPointer<vtkPolyData> output = tool->getOutput();
        const KTV::ContourSet& curves = placed.base.contours;
        ASSERT_EQ(curves.getNumberOfContours(), 21);
        ASSERT_GE(curves.getNumberOfSecondContours(), 3);
        ASSERT_EQ(output->GetNumberOfLines(),
                  vtkIdType(curves.getNumberOfContours() + curves.getNumberOfSecondContours()));
        // A profile starts on the lead-in's interface circle (radius 2.0 at height 0).
        const std::vector<KTV::Point3> profile = wireLine(output, 0);
        ASSERT_EQ(profile.size(), 12u);
        EXPECT_NEAR(std::hypot(profile.front().x, profile.front().z), 2.0, 1e-6);
        EXPECT_NEAR(profile.front().y, 0.0, 1e-6);
        // The loops follow the profiles, 40 points each.
        EXPECT_EQ(wireLine(output, 21).size(), 40u);
        // A second request draws afresh rather than appending.
        EXPECT_EQ(tool->getOutput()->GetNumberOfLines(), output->GetNumberOfLines());
    }
}

// A pontic has no base: its wireframe is the unit's margin, closed.
TEST_F(WireframeTools, BaseWireframeOfAPonticIsItsClosedMargin)
{
    std::unique_ptr<KTV::PonticUnitComp> pontic(KTV::createPonticUnit(brandel::CaseId(31), 9));
    brandel::AbutmentBaseWireframeComponent wireframe("AbutmentBaseWireframe", brandel::CaseId(31), 9,
                                                      pontic.get(), pontic.get());
    const vtkSmartPointer<vtkPolyData> output = wireframe.getOutput();
    ASSERT_EQ(output->GetNumberOfLines(), 1);
    KTV::Margin* margin = pontic->getMarginModelOfUnit();
    ASSERT_NE(margin, nullptr);
    std::vector<KTV::Point3> contour;
    margin->getMarginPoints(contour, KTV::XForm());
    ASSERT_GT(contour.size(), 10u);
    const std::vector<KTV::Point3> line = wireLine(output, 0);
    ASSERT_EQ(line.size(), contour.size() + 1);
    EXPECT_EQ(line.front(), line.back());
    for (std::size_t i = 0; i < contour.size(); i += 7)
        EXPECT_NEAR(line[i].distance(contour[i]), 0.0, 1e-6) << i;
}

TEST_F(WireframeTools, WireframesOfOtherOwnersAreEmpty)
{
    KTV::ToothUnitComp unit("ToothUnit", brandel::CaseId(31), 8);
    brandel::AbutmentBaseWireframeComponent base("AbutmentBaseWireframe", brandel::CaseId(31), 8, nullptr,
                                                 &unit);
    brandel::DovrenEPSWireframeComponent eps("DovrenEPSWireframe", brandel::CaseId(31), 8, nullptr, &unit);
    EXPECT_EQ(base.getOutput()->GetNumberOfPoints(), 0);
    EXPECT_EQ(eps.getOutput()->GetNumberOfPoints(), 0);
    // A screw-retained crown without a base model draws nothing and keeps its matrix.
    KTV::SRCrownComp crown("SRCrown", brandel::CaseId(31), 8);
    brandel::AbutmentBaseWireframeComponent onCrown("AbutmentBaseWireframe", brandel::CaseId(31), 8, nullptr,
                                                    &crown);
    EXPECT_EQ(onCrown.getOutput()->GetNumberOfPoints(), 0);
    vtkNew<vtkMatrix4x4> matrix;
    onCrown.getTransformMatrix(matrix);
    EXPECT_TRUE(matrix->IsIdentity());
}

// Under a screw-retained crown the base wireframe sits where the base surface lies as seen from the
// crown model: the crown model's placement undone, the base's applied.
TEST_F(WireframeTools, BaseWireframeOfAScrewRetainedCrownIsTheBasePlacementFromTheCrown)
{
    KTV::test::PlacedBaseSurface placed;
    placed.placement.setHexRotation(30.0);
    KTV::SRCrownComp crown("SRCrown", brandel::CaseId(31), 8);
    ASSERT_NE(crown.getModel(), nullptr);
    crown.setBaseSurface(&placed.base);
    brandel::AbutmentBaseWireframeComponent wireframe("AbutmentBaseWireframe", brandel::CaseId(31), 8,
                                                      nullptr, &crown);
    const KTV::XForm b = placed.base.getTransform();
    const KTV::XForm c = crown.getModel()->getTransform();
    const KTV::XForm expected(!c * b);
    const KTV::XForm actual = wireframe.getTransform();
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(actual(r, k), expected(r, k), 1e-12) << r << "," << k;
    // The hex rotation turns the wireframe about y by 30 degrees.
    const KTV::Point3 x = KTV::XForm(c * actual).transformPoint(KTV::Point3(1.0, 0.0, 0.0));
    const KTV::Point3 turned = b.transformPoint(KTV::Point3(1.0, 0.0, 0.0));
    EXPECT_NEAR(x.distance(turned), 0.0, 1e-9);
    EXPECT_NEAR(std::hypot(turned.x, turned.z), 1.0, 1e-9);
    EXPECT_NEAR(turned.y, 0.0, 1e-9);
    EXPECT_GT(std::abs(turned.z), 0.4);
    crown.setBaseSurface(nullptr);
}

// The fixture's margin, core and occlusion with a real occlusal profile on them.
struct OffsetModels
{
    explicit OffsetModels(bool posterior) : models(posterior ? 1 : 0), profile(posterior)
    {
        profile.abutmentParameters = models.core.abutmentParameters;
        profile.occlusionModel = &models.occlusion;
        profile.setPoiDirection(0.0, 1.0, 0.0);
    }
    KTV::test::OcclusionFixture models;
    KTV::OcclusalProfile profile;
};

class OcclusalOffsetLines : public ::testing::Test
{
protected:
    void SetUp() override { KTV::Session::reset(); }
    void TearDown() override { KTV::Session::reset(); }
};

// Molars and bicuspids draw the base line and five offset lines, canines and incisors three; without
// the normals setting a posterior tooth draws two more shifted lines and lines of 15 profile points.
TEST_F(OcclusalOffsetLines, LineCountsByToothClassAndSetting)
{
    struct Case
    {
        int tooth;
        bool posterior;
        const char* normals;
        vtkIdType lines;
        std::size_t pointsPerOffsetLine; // 0: not checked
    };
    const Case cases[] = {
        {3, true, "yes", 1 + 5, 0},  {5, true, "yes", 1 + 5, 0},      {8, false, "yes", 1 + 3, 98},
        {6, false, "no", 1 + 3, 98}, {30, true, "no", 1 + 2 + 5, 15}, {12, true, "no", 1 + 2 + 5, 15},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tooth);
        ASSERT_EQ(
            KTV::Config::overrideItem("AbutmentTools", "OcclusalOffsetUsingNormalForPosterior", c.normals),
            0);
        OffsetModels m(c.posterior);
        ModelAbutment abutment(c.tooth, nullptr, &m.models.occlusion, &m.profile);
        brandel::OcclusalOffsetToolComponent tool("OcclusalOffsetNomTool", brandel::CaseId(31), c.tooth, 1,
                                                  nullptr, &abutment);
        const vtkSmartPointer<vtkPolyData> output = tool.getOutput();
        ASSERT_TRUE(m.profile.valid) << m.profile.getViolationText();
        ASSERT_EQ(output->GetNumberOfLines(), c.lines);
        // The base line: occlusion points 3 and 4 lowered by the clearance (1.0 before dbselect).
        const std::vector<KTV::Point3> baseLine = wireLine(output, 0);
        ASSERT_EQ(baseLine.size(), 2u);
        const KTV::Point3 p3 = m.models.occlusion.getOcclusionPoint3();
        const KTV::Point3 p4 = m.models.occlusion.getOcclusionPoint4();
        EXPECT_NEAR(baseLine[0].distance(KTV::Point3(p3.x, p3.y - 1.0, p3.z)), 0.0, 1e-9);
        EXPECT_NEAR(baseLine[1].distance(KTV::Point3(p4.x, p4.y - 1.0, p4.z)), 0.0, 1e-9);
        if (c.pointsPerOffsetLine)
        {
            EXPECT_EQ(wireLine(output, c.lines - 1).size(), c.pointsPerOffsetLine);
        }
        // A second request draws afresh.
        EXPECT_EQ(tool.getOutput()->GetNumberOfLines(), c.lines);
    }
}

// The lines that follow the profile's middle section step across from occlusion point 3 to point 4
// and lie the clearance below the section (the section's chord turned down in the plane x = const).
TEST_F(OcclusalOffsetLines, SectionLinesStepAcrossAndLieTheClearanceBelow)
{
    OffsetModels m(false);
    ModelAbutment abutment(8, nullptr, &m.models.occlusion, &m.profile);
    brandel::OcclusalOffsetToolComponent tool("OcclusalOffsetNomTool", brandel::CaseId(31), 8, 1, nullptr,
                                              &abutment);
    const vtkSmartPointer<vtkPolyData> output = tool.getOutput();
    ASSERT_EQ(output->GetNumberOfLines(), 4);
    const KTV::Point3 p3 = m.models.occlusion.getOcclusionPoint3();
    const KTV::Point3 p4 = m.models.occlusion.getOcclusionPoint4();
    ASSERT_GT(std::abs(p4.x - p3.x), 1.0);
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE(k);
        const std::vector<KTV::Point3> line = wireLine(output, k + 1);
        ASSERT_EQ(line.size(), m.profile.sideContourA.size() - 2);
        const double x = p3.x + k * (p4.x - p3.x) / 2.0;
        for (const KTV::Point3& p : line)
            EXPECT_NEAR(p.x, x, 1e-9);
        // Point i + 1 of the section lies at distance 1.0 from offset point i.
        const std::size_t i = line.size() / 2;
        const KTV::Point3& a = m.profile.sideContourA[i + 1];
        const KTV::Point3& b = m.profile.sideContourB[i + 1];
        const KTV::Point3 mid(x, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
        EXPECT_NEAR(line[i].distance(mid), 1.0, 1e-9);
        EXPECT_LT(line[i].y, mid.y);
    }
}

TEST_F(OcclusalOffsetLines, AToolWithoutAnAbutmentOwnerDrawsNothing)
{
    KTV::ToothUnitComp unit("ToothUnit", brandel::CaseId(31), 8);
    brandel::OcclusalOffsetToolComponent tool("OcclusalOffsetMinTool", brandel::CaseId(31), 8, 0, nullptr,
                                              &unit);
    EXPECT_EQ(tool.getOutput()->GetNumberOfPoints(), 0);
}

} // namespace
