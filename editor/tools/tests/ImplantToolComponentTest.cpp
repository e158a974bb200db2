// The implant below an abutment: the generated body from the interface record (stations, cap, the
// curved interface's cut and its plain solid), the imported model files and the label.
#include "editor/tools/ImplantToolComponent.h"

#include "TempFolder.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/teeth/ToothUnitComp.h"
#include "services/Config.h"
#include "services/Environment.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <vtkPolyData.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{

class ImplantToolAbutment : public KTV::TitaniumAbutmentComp
{
public:
    explicit ImplantToolAbutment(int tooth)
        : TitaniumAbutmentComp("TitaniumAbutment", brandel::CaseId(9), tooth, false)
    {
    }
    using AbutmentComp::m_curvedInterface;
    using AbutmentComp::m_interface;
};

// A binary STL of one unit tetrahedron.
void writeImplantStl(const std::string& path)
{
    const float p[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const int faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    std::ofstream out(path, std::ios::binary);
    const char header[80] = {};
    out.write(header, 80);
    const std::uint32_t count = 4;
    out.write(reinterpret_cast<const char*>(&count), 4);
    for (const auto& f : faces)
    {
        const float normal[3] = {0, 0, 0};
        out.write(reinterpret_cast<const char*>(normal), 12);
        for (int k : f)
            out.write(reinterpret_cast<const char*>(p[k]), 12);
        const char attribute[2] = {};
        out.write(attribute, 2);
    }
}

class ImplantTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTV::setEnv("QUORVANE_ROOT", m_folder.path().string());
        KTV::setEnv("QUORVANE_APP", "");
        KTV::Session::reset();
        std::filesystem::create_directories(m_folder.file("templates"));
        m_unit = std::make_unique<KTV::ToothUnitComp>("ToothUnit", brandel::CaseId(9), 8);
        m_abutment = new ImplantToolAbutment(8);
        m_unit->addChild(m_abutment);
        m_abutment->m_interface.interfaceDia = 4.0;
        m_abutment->m_interface.implantLength = 12.0;
        m_abutment->m_interface.implantId = 12;
        m_abutment->m_interface.implantDescription = "Regular 4.0";
        m_tool = new brandel::ImplantToolComponent("ImplantTool", brandel::CaseId(9), 8, m_unit.get());
        m_unit->addChild(m_tool);
    }
    void TearDown() override { KTV::Session::reset(); }

    std::string load()
    {
        KTV::SelectRecCmd select;
        testing::internal::CaptureStdout();
        m_tool->dbselect(select);
        return testing::internal::GetCapturedStdout();
    }

    vtkPolyData* output() { return m_tool->getOutput(); }
    void bounds(double (&out)[6]) { output()->GetBounds(out); }

    KTV::test::TempFolder m_folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::unique_ptr<KTV::ToothUnitComp> m_unit;
    ImplantToolAbutment* m_abutment = nullptr;
    brandel::ImplantToolComponent* m_tool = nullptr;
};

TEST_F(ImplantTool, GeneratedBodyHasARingPerDistinctStationAndACap)
{
    struct Case
    {
        double diameter;
        double length;
        int rings;
    };
    // Length 0.15 makes stations 3 and 4 equal: (0.1, D - 0.04) twice.
    const Case cases[] = {{4.0, 12.0, 6}, {3.5, 10.0, 6}, {4.0, 0.15, 5}};
    for (const Case& c : cases)
    {
        m_abutment->m_interface.interfaceDia = c.diameter;
        m_abutment->m_interface.implantLength = c.length;
        EXPECT_EQ(load(), "");
        const vtkIdType loft = vtkIdType(c.rings - 1) * 79 * 2;
        EXPECT_GT(output()->GetNumberOfPolys(), loft) << c.length;
        EXPECT_LE(output()->GetNumberOfPolys(), loft + 80) << c.length;
        EXPECT_EQ(output()->GetNumberOfPoints() >= vtkIdType(c.rings) * 80, true);
        double b[6];
        bounds(b);
        // The implant axis is the component's +y, from the interface plane down into the implant.
        EXPECT_NEAR(b[2], 0.0, 1e-5) << c.length;
        EXPECT_NEAR(b[3], c.length, 1e-5) << c.length;
        // 80 ring points at 2 pi i / 79: x = r cos exactly at i = 0, the other side between samples.
        EXPECT_LE(b[1], c.diameter / 2.0 + 0.001 + 1e-6) << c.length;
        EXPECT_GE(b[1], (c.diameter / 2.0 + 0.001) * std::cos(M_PI / 79.0) - 1e-6) << c.length;
        EXPECT_NEAR(b[4], -(c.diameter / 2.0 + 0.001), 1e-4) << c.length;
    }
}

TEST_F(ImplantTool, LabelNamesTheToothAndSitsBelowTheLastStation)
{
    load();
    EXPECT_EQ(m_tool->getId(), -1);
    EXPECT_EQ(m_tool->getLabelText(), "(8)  Regular 4.0");
    // The first load anchors at the default profile's end (10), the next at the record's length.
    EXPECT_EQ(m_tool->getLabelPosition(), KTV::Point3(0.0, 8.0, 0.0));
    load();
    EXPECT_EQ(m_tool->getLabelPosition(), KTV::Point3(0.0, 10.0, 0.0));
}

TEST_F(ImplantTool, CurvedInterfaceWithoutTransitionIsAPlainSolid)
{
    m_abutment->m_curvedInterface = true;
    m_abutment->m_interface.leadinHeight = 0.3;
    m_abutment->m_interface.leadinHeight2nd = 0.4;
    EXPECT_EQ(load(), "");
    double b[6];
    bounds(b);
    // Diameter dc = -(lead-in height 0.7): a cylinder of radius 0.35 over 10 mm, no implant rings.
    EXPECT_NEAR(b[3] - b[2], 10.0, 1e-5);
    EXPECT_NEAR(b[1] - b[0], 0.7, 1e-3);
    EXPECT_LT(output()->GetNumberOfPolys(), 5 * 79 * 2);
}

TEST_F(ImplantTool, CurvedInterfaceCutRingLiesOnTheEmergenceArc)
{
    m_abutment->m_curvedInterface = true;
    m_abutment->m_interface.leadinHeight = 0.3;
    m_abutment->m_interface.leadinHeight2nd = 0.4;
    m_abutment->m_interface.transDia1st = 3.0;
    m_abutment->m_interface.transDia = 4.0;
    m_abutment->m_interface.transHeight = 1.0;
    const double rc = 5.0;
    struct Case
    {
        double axialAngle; // degrees
    };
    for (const Case c : {Case{0.0}, Case{10.0}})
    {
        m_abutment->getParams().setEmergTransCurveRadius(rc);
        m_abutment->getParams().setEmergAxialAngle(c.axialAngle);
        EXPECT_EQ(load(), "") << c.axialAngle;
        // Six station rings, the transition ring and the cut ring, then the cap.
        ASSERT_GE(output()->GetNumberOfPoints(), 8 * 80);
        EXPECT_GE(output()->GetNumberOfPolys(), 7 * 79 * 2);
        // The cutting plane meets the cone's generators at Pa, Pb; the arc through them has radius rc.
        const double h0 = 0.7;
        const double r1 = 1.5 + 0.001;
        const double r2 = (16.0 + 9.0) / 7.0 / 2.0 + 0.001;
        const double z1 = h0 + 0.001;
        const double z2 = h0 + 3.0 / 7.0 + 0.001;
        const double alpha = c.axialAngle * M_PI / 180.0;
        auto onPlane = [&](double sign)
        {
            // Generator (sign r1, z1) -> (sign r2, z2) extended; plane x sin a + (z - z2) cos a = 0.
            const double dx = sign * (r2 - r1);
            const double dz = z2 - z1;
            const double s = -(sign * r1 * std::sin(alpha) + (z1 - z2) * std::cos(alpha)) /
                             (dx * std::sin(alpha) + dz * std::cos(alpha));
            return std::pair<double, double>(sign * r1 + s * dx, z1 + s * dz);
        };
        const auto [pax, paz] = onPlane(1.0);
        const auto [pbx, pbz] = onPlane(-1.0);
        const double mx = (pax + pbx) / 2.0;
        const double mz = (paz + pbz) / 2.0;
        const double half = std::hypot(pax - pbx, paz - pbz) / 2.0;
        const double towards = std::sqrt(rc * rc - half * half);
        // Below the plane, along its negative normal.
        const double cx = mx - towards * std::sin(alpha);
        const double cz = mz - towards * std::cos(alpha);
        for (vtkIdType i = 7 * 80; i < 8 * 80; ++i)
        {
            double p[3];
            output()->GetPoint(i, p);
            // Component (y, -z, -x) of the implant frame's (x, y, z).
            const double x = -p[2];
            const double z = -p[1];
            EXPECT_NEAR(std::hypot(x - cx, z - cz), rc, 5e-3) << c.axialAngle << " point " << i;
        }
    }
}

TEST_F(ImplantTool, ImportedModelsAreChosenByImplantIdAndSetting)
{
    writeImplantStl(m_folder.file("templates/implant.stl"));
    struct Case
    {
        std::string useImport;
        std::string testModel;
        int implantId;
        bool ownFile;
        bool imported;
    };
    const Case cases[] = {
        {"No", "Yes", 12, true, false},  // the setting off: always generated
        {"Yes", "Yes", 12, true, true},  // its own file
        {"Yes", "Yes", 13, false, true}, // the generic test model
        {"Yes", "No", 13, false, false}, // no generic model
        {"Yes", "Yes", 76, false, false} // 76 never takes the generic model
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(KTV::Config::overrideItem("Model", "UseImportImplantModel", c.useImport), 0);
        ASSERT_EQ(KTV::Config::overrideItem("Model", "ImportImplantTestModel", c.testModel), 0);
        m_abutment->m_interface.implantId = c.implantId;
        const std::string own = m_folder.file("templates/implant_" + std::to_string(c.implantId) + ".stl");
        std::filesystem::remove(own);
        if (c.ownFile)
            writeImplantStl(own);
        load();
        EXPECT_EQ(output()->GetNumberOfPolys() == 4, c.imported) << c.implantId << " " << c.useImport;
    }
}

TEST_F(ImplantTool, ImportedModelsArePlacedAsTheirIdSays)
{
    ASSERT_EQ(KTV::Config::overrideItem("Model", "UseImportImplantModel", "Yes"), 0);
    writeImplantStl(m_folder.file("templates/implant_12.stl"));
    writeImplantStl(m_folder.file("templates/implant_76.stl"));
    load();
    double b[6];
    bounds(b);
    // Scaled by (D / 3.434, L / 8, D / 3.434).
    EXPECT_NEAR(b[1], 4.0 / 3.434, 1e-5);
    EXPECT_NEAR(b[3], 12.0 * 0.125, 1e-5);
    m_abutment->m_interface.implantId = 76;
    load();
    bounds(b);
    // Not scaled: lowered by 9.25 in the file's frame, then turned 270 degrees about y and 180 about
    // x, which brings the model's y span [0, 1] to [8.25, 9.25] along the implant axis (+y).
    EXPECT_NEAR(b[3] - b[2], 1.0, 1e-5);
    EXPECT_NEAR(b[2], 8.25, 1e-5);
}

TEST_F(ImplantTool, SwitchingSourcesAndAnUnreadableModelFile)
{
    load();
    const vtkIdType generated = output()->GetNumberOfPolys();
    writeImplantStl(m_folder.file("templates/implant_12.stl"));
    m_tool->setUseImportedModel(true);
    EXPECT_EQ(output()->GetNumberOfPolys(), 4);
    m_tool->setUseImportedModel(true);
    EXPECT_EQ(output()->GetNumberOfPolys(), 4);
    m_tool->setUseImportedModel(false);
    EXPECT_EQ(output()->GetNumberOfPolys(), generated);

    // A file that is not an STL: logged, and the generated model stays.
    KTV::test::TempFolder::write(m_folder.file("templates/implant_12.stl"), "not an stl");
    m_tool->setUseImportedModel(true);
    EXPECT_EQ(output()->GetNumberOfPolys(), generated);
}

} // namespace
