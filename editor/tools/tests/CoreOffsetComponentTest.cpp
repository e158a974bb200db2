// The core offset and facial mark drawn from an abutment's two core rings: a real core's rings,
// then rings set directly for exact counts.
#include "editor/tools/CoreOffsetComponent.h"
#include "editor/tools/FacialMarkComponent.h"

#include "components/abutments/TitaniumAbutmentComp.h"
#include "design/models/AbutmentCore.h"
#include "design/models/tests/AbutmentModelsFixture.h"
#include "services/Config.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkPolyData.h>

#include <cmath>
#include <vector>

namespace
{

// An abutment drawing on a core it does not own.
class CoreAbutment : public KTV::TitaniumAbutmentComp
{
public:
    explicit CoreAbutment(KTV::AbutmentCore* core)
        : TitaniumAbutmentComp("TitaniumAbutment", brandel::CaseId(2), 5, false)
    {
        m_core = core;
    }
    // Lets go of the core before the base destructor runs, so the base cannot release an object
    // that belongs to the test.
    ~CoreAbutment() override { m_core = nullptr; }
};

// Places n points evenly about the y axis at height y, beginning on the positive x axis. The first
// point is not repeated at the end, so the ring is open here and the drawing has to close it.
std::vector<KTV::Point3> coreRing(std::size_t n, double radius, double y)
{
    std::vector<KTV::Point3> ring;
    for (std::size_t i = 0; i < n; ++i)
    {
        const double a = 2.0 * M_PI * double(i) / double(n);
        ring.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    }
    return ring;
}

// An empty ring would give 0 / 0, so the test checks for points before it calls this.
double meanHeight(const std::vector<KTV::Point3>& ring)
{
    double sum = 0.0;
    for (const KTV::Point3& p : ring)
        sum += p.y;
    return sum / double(ring.size());
}

class CoreTools : public ::testing::Test
{
protected:
    void SetUp() override { KTV::Session::reset(); }
    void TearDown() override { KTV::Session::reset(); }
};

double meanRadius(const std::vector<KTV::Point3>& ring)
{
    double sum = 0.0;
    for (const KTV::Point3& p : ring)
        sum += std::hypot(p.x, p.z);
    return sum / double(ring.size());
}

// The margin ring (blend starts) is the lower, outer ring; the shoulder ring the upper, inner one
// (a flat shoulder puts both at one height).
TEST_F(CoreTools, RealCoreMarginRingLiesBelowAndOutsideItsShoulderRing)
{
    KTV::test::OcclusionFixture models(1);
    models.core.update();
    ASSERT_FALSE(models.core.blendStartPoints.empty());
    ASSERT_FALSE(models.core.shoulderCurvePoints.empty());
    EXPECT_LE(meanHeight(models.core.blendStartPoints), meanHeight(models.core.shoulderCurvePoints) + 1e-4);
    EXPECT_NEAR(meanRadius(models.core.blendStartPoints) - meanRadius(models.core.shoulderCurvePoints), 0.5,
                0.05);

    CoreAbutment abutment(&models.core);
    brandel::CoreOffsetComponent offset("CoreOffset", brandel::CaseId(2), 5, nullptr, &abutment);
    vtkPolyData* output = offset.getOutput();
    const std::size_t n =
        std::min(models.core.blendStartPoints.size(), models.core.shoulderCurvePoints.size());
    EXPECT_EQ(output->GetNumberOfPoints(), vtkIdType(2 * n));
    double upper[3];
    output->GetPoint(0, upper);
    const KTV::Point3& shoulder = models.core.shoulderCurvePoints[0];
    // Point 0 comes from the shoulder ring, which is written first, moved 2 away from the y axis.
    EXPECT_NEAR(std::hypot(upper[0], upper[2]), std::hypot(shoulder.x, shoulder.z) + 2.0, 1e-9);
}

TEST_F(CoreTools, OffsetRingsAndTheirConnectingLines)
{
    struct Case
    {
        std::size_t upper;
        std::size_t lower;
        std::string lines;
        // The step between connectors is n / lines rounded down, at least 1, where n is the
        // shorter ring. For 16 points and 5 lines the step is 3, so indices 0, 3, 6, 9, 12 and 15
        // give 6 connectors, one more than asked; for 4 points and 15 lines the step is 1 and
        // gives 4.
        vtkIdType connectors;
    };
    // Fewer core points than lines give a step of one, not an endless loop.
    const Case cases[] = {
        {16, 16, "15", 16}, {16, 16, "8", 8}, {16, 16, "5", 6}, {4, 4, "15", 4}, {16, 10, "5", 5}};
    for (const Case& c : cases)
    {
        ASSERT_EQ(KTV::Config::overrideItem("CoreOffset", "NumberOfLines", c.lines), 0);
        KTV::AbutmentCore core(0);
        core.shoulderCurvePoints = coreRing(c.upper, 2.0, 5.0);
        core.blendStartPoints = coreRing(c.lower, 3.0, 0.0);
        CoreAbutment abutment(&core);
        brandel::CoreOffsetComponent offset("CoreOffset", brandel::CaseId(2), 5, nullptr, &abutment);
        EXPECT_EQ(offset.getId(), -1);
        vtkPolyData* output = offset.getOutput();
        const std::size_t n = std::min(c.upper, c.lower);
        ASSERT_EQ(output->GetNumberOfPoints(), vtkIdType(2 * n)) << c.upper << " " << c.lower;
        // The 2 are the ring polylines; the connectors are cells of their own.
        EXPECT_EQ(output->GetNumberOfLines(), 2 + c.connectors) << c.upper << " " << c.lines;
        for (vtkIdType i = 0; i < output->GetNumberOfPoints(); ++i)
        {
            double p[3];
            output->GetPoint(i, p);
            // Points 0 to n - 1 are the upper ring and the next n the lower. Both are moved out by
            // 2 at unchanged height: radius 2 becomes 4 and 3 becomes 5.
            const bool upper = i < vtkIdType(n);
            EXPECT_NEAR(std::hypot(p[0], p[2]), upper ? 4.0 : 5.0, 1e-6);
            EXPECT_NEAR(p[1], upper ? 5.0 : 0.0, 1e-6);
        }
        // The two rings are closed: n + 1 indices ending where they start.
        vtkNew<vtkIdList> cell;
        // Closing by a repeated index, not a repeated point, keeps the point count at 2n.
        output->GetLines()->GetCellAtId(0, cell);
        ASSERT_EQ(cell->GetNumberOfIds(), vtkIdType(n + 1));
        EXPECT_EQ(cell->GetId(0), cell->GetId(vtkIdType(n)));
    }
}

TEST_F(CoreTools, FacialMarkIsAQuarterOfTheMidlineAroundTheFirstPoints)
{
    struct Case
    {
        std::size_t points;
        std::vector<std::size_t> indices;
    };
    // The mark takes n / 4 points rounded down and wraps past the end of the ring: 16 points give
    // 4, from 14 through 15 to 1. With 5 or 7 points one is left, the last of the ring.
    const Case cases[] = {{16, {14, 15, 0, 1}}, {24, {21, 22, 23, 0, 1, 2}}, {5, {4}}, {7, {6}}};
    for (const Case& c : cases)
    {
        KTV::AbutmentCore core(0);
        core.shoulderCurvePoints = coreRing(c.points, 2.0, 4.0);
        core.blendStartPoints = coreRing(c.points, 4.0, 0.0);
        CoreAbutment abutment(&core);
        brandel::FacialMarkComponent mark("FacialMark", brandel::CaseId(2), 5, nullptr, &abutment);
        EXPECT_EQ(mark.getId(), -1);
        vtkPolyData* output = mark.getOutput();
        ASSERT_EQ(output->GetNumberOfPoints(), vtkIdType(c.indices.size())) << c.points;
        EXPECT_EQ(output->GetNumberOfLines(), 1);
        for (std::size_t k = 0; k < c.indices.size(); ++k)
        {
            const double a = 2.0 * M_PI * double(c.indices[k]) / double(c.points);
            double p[3];
            output->GetPoint(vtkIdType(k), p);
            // The midline lies halfway between the rings: radius (2 + 4) / 2 = 3 and height (4 +
            // 0) / 2 = 2. The z value is then moved by -0.05.
            EXPECT_NEAR(p[0], 3.0 * std::cos(a), 1e-9);
            EXPECT_NEAR(p[1], 2.0, 1e-9);
            EXPECT_NEAR(p[2], 3.0 * std::sin(a) - 0.05, 1e-9);
        }
    }

    // Without a margin ring the output stays as it was.
    KTV::AbutmentCore empty(0);
    // Both rings are empty here, so there is no midline to take a quarter of, and getOutput must
    // return the empty drawing without failing.
    CoreAbutment abutment(&empty);
    brandel::FacialMarkComponent mark("FacialMark", brandel::CaseId(2), 5, nullptr, &abutment);
    EXPECT_EQ(mark.getOutput()->GetNumberOfPoints(), 0);
}

} // namespace
