// The conus cap of revolution and its range, and the non-retentive cap placed from its model file.
#include "editor/tools/ConusCapComponent.h"
#include "editor/tools/ConusCapNonretentiveComponent.h"
#include "editor/tools/ConusStructureFiles_p.h"

#include "TempFolder.h"
#include "components/abutments/ConusAbutmentComp.h"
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
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

constexpr double kCapDeg = 3.14159265358979323846 / 180.0;

TEST(ConusCapBands, FullProfileOfTheCap)
{
    // The taper of 6 degrees is the full angle, so a side leans by 3 degrees: at depth 1.3 the
    // radius is 2.3715 - 1.3 * 0.0524 = 2.3034.
    const double t = std::tan(3.0 * kCapDeg);
    // The first argument lowers the cap, the third lifts the top of a range, and the last allows
    // the short profile, which still gives nine bands at lift 0 but four at 0.342.
    const std::vector<brandel::detail::ConusCapBand> bands =
        brandel::detail::conusCapBands(0.0, 0.52, 0.0, 6.0, true);
    ASSERT_EQ(bands.size(), 9u);
    // E is the top of the cap at abutment height 0; the lower heights are depths taken from it.
    const double E = 3.88;
    EXPECT_NEAR(bands[0].firstHeight, E, 1e-12);
    EXPECT_NEAR(bands[0].secondRadius, 1.9965, 1e-12);
    EXPECT_NEAR(bands[1].secondRadius, 2.3715 - 1.3 * t, 1e-12);
    EXPECT_NEAR(bands[1].secondHeight, E - 1.3, 1e-12);
    EXPECT_NEAR(bands[3].secondHeight, E - 2.5, 1e-12);
    EXPECT_NEAR(bands[5].secondRadius, 2.3715 - 3.9 * t, 1e-12);
    EXPECT_NEAR(bands[5].secondHeight, E - 3.9, 1e-12);
    EXPECT_NEAR(bands[7].firstHeight, E - 3.9, 1e-12);
    EXPECT_NEAR(bands[7].secondHeight, E - 5.0, 1e-12);
    EXPECT_DOUBLE_EQ(bands[8].secondRadius, 0.0);
    // The height of the abutment and the clearance move the whole cap.
    EXPECT_NEAR(brandel::detail::conusCapBands(1.0, 0.52, 0.0, 6.0, true)[0].firstHeight, E - 1.0, 1e-12);
}

TEST(ConusCapBands, ShortRangeShowsItsTopAndStemHigher)
{
    const std::vector<brandel::detail::ConusCapBand> cap =
        brandel::detail::conusCapBands(0.0, 0.52, 0.0, 6.0, true);
    const std::vector<brandel::detail::ConusCapBand> range =
        brandel::detail::conusCapBands(0.0, 0.52, 0.342, 6.0, true);
    ASSERT_EQ(range.size(), 4u);
    EXPECT_NEAR(range[0].firstHeight - cap[0].firstHeight, 0.342, 1e-12);
    EXPECT_NEAR(range[2].firstHeight, 3.88 - 3.9, 1e-12);
    // The range grows at both ends: its top rises by 0.342 to 4.222, and this band runs from -0.02
    // down 1.1 and another 0.342 to -1.462.
    EXPECT_NEAR(range[2].secondHeight, 3.88 - 3.9 - 1.1 - 0.342, 1e-12);
    // Without the short profile the range has all nine bands.
    EXPECT_EQ(brandel::detail::conusCapBands(0.0, 0.52, 0.342, 6.0, false).size(), 9u);
}

TEST(ConusCapBands, ZeroTaperGivesUprightCones)
{
    const std::vector<brandel::detail::ConusCapBand> bands =
        brandel::detail::conusCapBands(0.0, 0.52, 0.0, 0.0, true);
    // The tangent of 0 is 0, so no depth is taken off the radius and an exact comparison holds
    // from the top to the bottom of the cone.
    for (double r :
         {bands[1].secondRadius, bands[4].secondRadius, bands[5].firstRadius, bands[5].secondRadius})
        EXPECT_DOUBLE_EQ(r, 2.3715);
}

// A conus abutment under its unit, with the caps as its tool children; templates in a temporary
// installation.
class ConusCaps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTV::setEnv("QUORVANE_ROOT", m_folder.path().string());
        KTV::setEnv("QUORVANE_APP", "");
        KTV::Session::reset();
        m_abutment = new KTV::ConusAbutmentComp("ConusAbutment", brandel::CaseId(77), 6);
        m_unit.addChild(m_abutment);
        m_abutment->getParams().setCuspHeightFacial(0.0);
    }
    void TearDown() override { KTV::Session::reset(); }

    std::string templates() const { return m_folder.file("templates/ConusStructure"); }

    KTV::test::TempFolder m_folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    KTV::ToothUnitComp m_unit{"ToothUnit", brandel::CaseId(77), 6};
    KTV::ConusAbutmentComp* m_abutment = nullptr;
};

TEST_F(ConusCaps, CapHasTwoRingsOfPointsAndTrianglesPerBandAndRebuildsOnlyOnChange)
{
    // Set before the caps are made. With 12 segments a band has 2 * 12 = 24 points, and its 12
    // quads split into 24 triangles, so nine bands give 216 of both and the four bands of the
    // range 96 points.
    ASSERT_EQ(KTV::Config::overrideItem("ConusCap", "NumSegments", "12"), 0);
    auto* cap =
        new brandel::ConusCapComponent("ConusCap", brandel::CaseId(77), 6, m_abutment, m_abutment, 0.0);
    m_abutment->addChild(cap);
    auto* range = new brandel::ConusCapComponent("ConusCapRange", brandel::CaseId(77), 6, m_abutment,
                                                 m_abutment, 0.342);
    m_abutment->addChild(range);
    EXPECT_EQ(cap->getId(), -1);
    // The smart pointer keeps the first output alive after the rebuild. Otherwise a new output
    // could land at the same address and the pointer comparison below would prove nothing.
    vtkSmartPointer<vtkPolyData> first = cap->getOutput();
    EXPECT_EQ(first->GetNumberOfPoints(), 9 * 24);
    EXPECT_EQ(first->GetNumberOfPolys(), 9 * 24);
    EXPECT_EQ(range->getOutput()->GetNumberOfPoints(), 4 * 24);
    double bounds[6];
    first->GetBounds(bounds);
    EXPECT_NEAR(bounds[3], 3.88, 1e-6) << "top annulus at E with h = 0";
    EXPECT_EQ(cap->getOutput().Get(), first.Get()) << "unchanged height: no rebuild";
    // Raising the height by 1.5 lowers the top from 3.88 to 2.38. The cap is not told of the
    // change; it has to notice it at the next getOutput.
    m_abutment->getParams().setCuspHeightFacial(1.5);
    vtkSmartPointer<vtkPolyData> moved = cap->getOutput();
    EXPECT_NE(moved.Get(), first.Get());
    moved->GetBounds(bounds);
    EXPECT_NEAR(bounds[3], 3.88 - 1.5, 1e-6);
}

void writeCapModel(const std::string& path)
{
    // SetUp does not make the template folder, so it is created here; an output stream would not
    // create it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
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
        out.write("\0\0", 2);
    }
}

TEST_F(ConusCaps, NonretentiveCapIsPlacedLikeTheSocket)
{
    // The handler checks the text and throws again, so that EXPECT_THROW still sees the exception
    // and checks its type. This has to come before writeCapModel, while the model file does not
    // exist.
    EXPECT_THROW(
        {
            try
            {
                brandel::ConusCapNonretentiveComponent missing("ConusCapNonretentive", brandel::CaseId(77), 6,
                                                               m_abutment, m_abutment);
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_EQ(std::string(e.what()),
                          "Cannot find conus cap non retentive model: " + templates() + "/Conus-Cap.stl");
                throw;
            }
        },
        std::runtime_error);
    writeCapModel(templates() + "/Conus-Cap.stl");
    m_abutment->getParams().setCuspHeightFacial(2.0);
    auto* cap = new brandel::ConusCapNonretentiveComponent("ConusCapNonretentive", brandel::CaseId(77), 6,
                                                           m_abutment, m_abutment);
    m_abutment->addChild(cap);
    EXPECT_EQ(cap->getId(), -1);
    double bounds[6];
    cap->getOutput()->GetBounds(bounds);
    // The height of 2 shifts the model's z of 0 to 1, and the turn makes it y = -(z + 2), from -3
    // to -2; the model's y becomes z.
    EXPECT_NEAR(bounds[2], -3.0, 1e-6);
    EXPECT_NEAR(bounds[3], -2.0, 1e-6);
    EXPECT_NEAR(bounds[5], 1.0, 1e-6);
    // The height changes after the cap has been drawn, so the next getOutput must place the model
    // anew, with its top at 0.
    m_abutment->getParams().setCuspHeightFacial(0.0);
    cap->getOutput()->GetBounds(bounds);
    EXPECT_NEAR(bounds[3], 0.0, 1e-6);
}

} // namespace
