// The installed templates' synthetic crowns of each tooth type, read back as the shape-model loader
// reads them: the type's typical size in the crown frame, the top its crown height over the crest, the
// lower edge on the margin at its height and rising from it without a ledge, the contacts at the mesio-distal
// extremes, a mirrored tooth the mirror image.
#include "data/records/MarginParameters.h"
#include "design/lsmcrown/LSMCrownData.h"
#include "design/lsmcrown/tests/TemplateFixture.h"
#include "tools/fixtures/ToothCrowns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using namespace KTV;
using KTV::test::TemplateFixture;
using KTV::test::TemplateShape;

namespace
{

TemplateShape toothTemplateShape()
{
    TemplateShape shape;
    shape.rows = 24;
    shape.cols = 64;
    shape.crown = true;
    shape.anatomicalFrame = true;
    shape.toothShaped = true;
    return shape;
}

std::unique_ptr<LSMCrownData> toothTemplateData(const std::string& T, const std::string& D, bool mirrored)
{
    auto data = std::make_unique<LSMCrownData>(2);
    if (!data->load(T, D, 2, mirrored))
        return nullptr;
    return data;
}

} // namespace

TEST(ToothTemplates, EachTypeHasItsSizeItsHeightOverTheCrestAndItsContactsAtItsWidth)
{
    TemplateFixture fixture;
    const struct
    {
        int templateTooth;
        int partner;
    } cases[] = {{3, 14}, {5, 12}, {6, 11}, {8, 9}, {19, 30}, {20, 29}, {22, 27}, {24, 25}};
    for (const auto& c : cases)
    {
        const std::string T = std::to_string(c.templateTooth), partner = std::to_string(c.partner);
        SCOPED_TRACE(T);
        fixture.writeTemplate(T, {T, partner}, toothTemplateShape());
        const auto data = toothTemplateData(T, T, false);
        const auto mirrored = toothTemplateData(T, partner, true);
        ASSERT_TRUE(data && mirrored);
        const fixtures::ToothCrownSize size = fixtures::toothCrownSize(c.templateTooth);
        const std::vector<Point3>& p = data->defaultMesh.points;
        ASSERT_EQ(p.size(), std::size_t(24 * 64 + 1));
        double maxX = 0.0, minY = 0.0, minZ = 0.0, maxZ = 0.0;
        for (const Point3& v : p)
        {
            minY = std::min(minY, v.y);
            // Above the crest; below it the crown runs outside the margin, narrow teeth or wide.
            if (v.y > -fixtures::kPlatformDepth)
                continue;
            maxX = std::max(maxX, std::fabs(v.x));
            minZ = std::min(minZ, v.z);
            maxZ = std::max(maxZ, v.z);
        }
        EXPECT_NEAR(maxX, size.mesioDistal / 2 - fixtures::kContactClearance, 0.02);
        EXPECT_NEAR(maxZ - minZ, size.buccoLingual, 0.05);
        // (A canine's cusp tip falls between vertices, some hundredths under its height.)
        EXPECT_NEAR(-minY, fixtures::kPlatformDepth + size.height, 0.05) << "the top over the platform";
        // The lower edge on the margin, between its facial and lingual heights over the platform,
        // and nothing lower (a pontic, never snapped, ends there).
        const MarginParameters margin;
        for (int b : data->boundaryIndices)
        {
            EXPECT_LE(-p[std::size_t(b)].y, margin.getHeightLingual() + 1e-6)
                << "the lower edge at the margin's height";
            EXPECT_GE(-p[std::size_t(b)].y, margin.getHeightFacial() - 1e-6)
                << "the lower edge at the margin's height";
        }
        // It rises from its edge with no ledge: in each column the ring above the edge lies at least
        // 0.3 mm higher (a ledge lies at the edge's height) and no farther out than the edge or the
        // crest's ring above it (a flange stands out past both).
        const int columns = 64;
        ASSERT_EQ(data->boundaryIndices.size(), std::size_t(columns));
        for (int k = 0; k < columns; ++k)
        {
            const int edge = data->boundaryIndices[std::size_t(k)];
            const Point3& e = p[std::size_t(edge)];
            const Point3& above = p[std::size_t(edge - columns)];
            const Point3& crest = p[std::size_t(edge - 3 * columns)];
            EXPECT_GT(e.y - above.y, 0.3) << "column " << k << ": a ledge at the margin";
            EXPECT_NEAR(crest.y, -fixtures::kPlatformDepth, 1e-4) << "column " << k;
            EXPECT_LE(std::hypot(above.x, above.z),
                      std::max(std::hypot(e.x, e.z), std::hypot(crest.x, crest.z)) + 1e-4)
                << "column " << k << ": a flange";
        }
        const double lowest =
            std::max_element(p.begin(), p.end(), [](const Point3& a, const Point3& b) { return a.y < b.y; })
                ->y;
        EXPECT_GT(-lowest, margin.getHeightFacial() - 0.1) << "below the margin's height";
        // Control points 9 and 10, the default contacts, on the left and right extreme.
        ASSERT_EQ(data->controlIndices.size(), 23u);
        EXPECT_NEAR(p[std::size_t(data->controlIndices[9])].x, -maxX, 0.05);
        EXPECT_NEAR(p[std::size_t(data->controlIndices[10])].x, maxX, 0.05);
        // The average shape is the crown in the template frame (inches), y mesio-distal.
        const Point3& a = data->averageMesh.points[100];
        EXPECT_NEAR(a.y * 25.4, p[100].x, 1e-4);
        EXPECT_NEAR(-a.x * 25.4, p[100].y, 1e-4);
        // The partner's default crown is the mirror image, its triangles reversed by the loader.
        const std::vector<Point3>& q = mirrored->defaultMesh.points;
        ASSERT_EQ(q.size(), p.size());
        EXPECT_NEAR(q[200].x, -p[200].x, 1e-4);
        EXPECT_NEAR(q[200].z, p[200].z, 1e-4);
        EXPECT_EQ(mirrored->defaultMesh.faces[5][0], data->defaultMesh.faces[5][1]);
        EXPECT_EQ(data->regions.size(), 5u);
    }
}
