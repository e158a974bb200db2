/*
 * Checks the contour rows that an OcclusalProfile builds from a core and an occlusion, and the
 * samplers that thin such rows into flat point lists. RowsFixture wires the models into the
 * profile; buildContourRows then fills a vector of rows and a map from row names to row numbers.
 * Margin, round and top rows sit at 0, 1 and 2, while the cusp rows start at a number that depends
 * on the density, so the tests find them by name or by the same arithmetic. The crown side is
 * toward negative y, so a row that climbs has falling y.
 */
#include "design/models/OcclusalProfile.h"

#include "design/models/tests/AbutmentModelsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{

using KTV::OcclusalProfile;
using KTV::Point3;
using KTV::test::OcclusionFixture;

// A profile over the fixture's occlusion; the core gets one blend per margin point, as its owner
// sets it.
struct RowsFixture
{
    explicit RowsFixture(bool twoCusp) : models(twoCusp ? 1 : 0), profile(twoCusp)
    {
        // This 100 is the point count the tests expect in the margin and round rows.
        models.core.setResolution(100);
        profile.abutmentParameters = models.core.abutmentParameters;
        profile.occlusionModel = &models.occlusion;
        profile.setPoiDirection(0.0, 1.0, 0.0);
    }
    // Declared before profile, so it is built first and destroyed last; profile keeps the address
    // of its occlusion.
    OcclusionFixture models;
    OcclusalProfile profile;
};

// With density 8, q is 24: connect rows are 3 to 26, cusp rows 27 to 31, the two segment rows 32
// and 33, which makes 34 rows. Density 16 gives q = 48 and 58 rows.
TEST(ContourRows, NamesAndRowsForBothDensities)
{
    for (int density : {8, 16})
    {
        RowsFixture f(true);
        std::vector<std::vector<Point3>> rows;
        // The map starts with an unrelated name, which must survive, and a wrong ContourTop of 7,
        // which must be overwritten with 2.
        std::map<std::string, int> index{{"Other", 99}, {"ContourTop", 7}};
        f.profile.buildContourRows(5, density, rows, index);
        const int q = 3 * density < 100 ? 3 * density : density;
        const std::map<std::string, int> expected = {{"ContourMargin", 0},
                                                     {"ContourRound", 1},
                                                     {"ContourTop", 2},
                                                     {"ContourConnectStart", 3},
                                                     {"ContourConnectEnd", q + 2},
                                                     {"ContourCuspStart", q + 3},
                                                     {"ContourCuspEnd", q + 7},
                                                     {"ContourCuspStSeg", q + 8},
                                                     {"ContourCuspEdSeg", q + 9},
                                                     {"Other", 99}};
        EXPECT_EQ(index, expected) << density;
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(q + 10));
        EXPECT_EQ(rows[0].size(), 100u);
        EXPECT_EQ(rows[1].size(), 100u);
        // Connect rows run from the margin up the core; the last point is on the occlusal surface.
        for (int k = 0; k < q; ++k)
        {
            const std::vector<Point3>& row = rows[static_cast<std::size_t>(3 + k)];
            ASSERT_GE(row.size(), 3u) << k;
            EXPECT_LT(row.back().y, row.front().y);
        }
        // The top row is closed round the core at the occlusal surface.
        ASSERT_EQ(rows[2].size(), static_cast<std::size_t>(5 * density)) << density;
        EXPECT_LT(rows[2].front().distance(rows[2].back()), 1e-6);
        // Cusp rows lie across the tooth between the facial cusp points and inside the top row's z range.
        double zMin = 1e9, zMax = -1e9;
        for (const Point3& p : rows[2])
        {
            zMin = std::min(zMin, p.z);
            zMax = std::max(zMax, p.z);
        }
        const double x3 = f.models.occlusion.getOcclusionPoint3().x,
                     x4 = f.models.occlusion.getOcclusionPoint4().x;
        for (int i = 0; i < 5; ++i)
        {
            const std::vector<Point3>& row = rows[static_cast<std::size_t>(q + 3 + i)];
            ASSERT_FALSE(row.empty()) << i;
            for (const Point3& p : row)
            {
                // Each cusp row has a constant x, a quarter of the way further from point 3 to
                // point 4 per row: row 0 at x3, row 2 halfway, row 4 at x4.
                EXPECT_NEAR(p.x, x3 + i * (x4 - x3) / 4.0, 1e-9);
                EXPECT_GE(p.z, zMin - 0.05);
                EXPECT_LE(p.z, zMax + 0.05);
            }
        }
        // The two segment rows keep their names and places in the numbering although they hold no
        // points here.
        EXPECT_TRUE(rows[static_cast<std::size_t>(q + 8)].empty());
        EXPECT_TRUE(rows[static_cast<std::size_t>(q + 9)].empty());
    }
}

TEST(ContourRows, Samplers)
{
    RowsFixture two(true);
    // The preset point shows that both calls leave the output alone: they neither append nor
    // clear.
    std::vector<Point3> out{Point3(9, 9, 9)};
    two.profile.getCuspRowPoints(3, 5, out);
    two.profile.getCuspRowAndTopPoints(3, 5, 10, out);
    EXPECT_EQ(out.size(), 1u); // two-cusp profiles give nothing

    std::vector<std::vector<Point3>> connect;
    two.profile.getConnectRowPoints(2, connect);
    // 48 is 3 * 16, the connect row count that density 16 gives in the test above.
    ASSERT_EQ(connect.size(), 48u);
    for (const std::vector<Point3>& row : connect)
        EXPECT_EQ(row.size(), 2u);
    // Emptied so that connect[0] belongs to the five-point call even if the sampler appends.
    connect.clear();
    two.profile.getConnectRowPoints(5, connect);
    ASSERT_FALSE(connect.empty());
    ASSERT_EQ(connect[0].size(), 5u);
    // The middle of five samples must be the midpoint of the two ends.
    EXPECT_LT(connect[0][2].distance(Point3((connect[0][0] + connect[0][4]) / 2.0)), 1e-12);

    std::vector<Point3> cuspAndTop;
    two.profile.getCuspAndTopPoints(4, 0, 10, cuspAndTop);
    EXPECT_FALSE(cuspAndTop.empty());

    RowsFixture one(false);
    std::vector<Point3> rowPoints;
    one.profile.getCuspRowPoints(3, 5, rowPoints);
    EXPECT_FALSE(rowPoints.empty());
    // Counts below 2: step 1 for the rows and the top, nothing for the cusp-row sampler.
    std::vector<Point3> guarded;
    one.profile.getCuspRowAndTopPoints(1, 1, 1, guarded);
    EXPECT_FALSE(guarded.empty());
    std::vector<Point3> none;
    one.profile.getCuspRowPoints(3, 1, none);
    EXPECT_TRUE(none.empty());
}

// The inspection's samplers against the rows they read: each row after "ContourCuspStart" and
// the top row stepped by max(1, size / (samples - 1)); the cusp sampler from the first rise.
TEST(ContourRows, InspectionSamplersStepThroughTheNamedRows)
{
    for (bool twoCusp : {false, true})
    {
        RowsFixture f(twoCusp);
        // For a row of 80 points, 50 samples give step 80 / 49 = 1 and keep all of them, 2 samples
        // give step 80 and keep just the first, and 1 sample falls back to step 1.
        const struct
        {
            int lines, perLine, top;
        } counts[] = {{10, 30, 50}, {3, 5, 2}, {2, 1000, 1}};
        for (const auto& c : counts)
        {
            std::vector<std::vector<Point3>> rows;
            std::map<std::string, int> index;
            // Two more cusp rows than lines are built because the first and last are not sampled;
            // the loop below reads start + 1 to start + lines.
            f.profile.buildContourRows(c.lines + 2, 16, rows, index);
            ASSERT_FALSE(rows.empty());
            const int start = index["ContourCuspStart"];
            auto every = [](const std::vector<Point3>& row, int samples, std::vector<Point3>& out)
            {
                // The lower bound of 1 matters when more samples are asked for than the row has
                // points: the division gives 0, and a step of 0 would never end the loop.
                const std::size_t step =
                    std::max<std::size_t>(1, samples > 1 ? row.size() / std::size_t(samples - 1) : 1);
                for (std::size_t k = 0; k < row.size(); k += step)
                    out.push_back(row[k]);
            };
            std::vector<Point3> contour, cusp;
            for (int d = 1; d <= c.lines; ++d)
            {
                const std::vector<Point3>& row = rows[std::size_t(start + d)];
                ASSERT_FALSE(row.empty()) << d;
                every(row, c.perLine, contour);
                // For y values -7, -8, -7.5 the first rise is at index 2, and stepping starts anew
                // from there. A row that never rises is used from index 0.
                std::size_t first = 0;
                for (std::size_t k = 1; k < row.size(); ++k)
                    if (row[k].y > row[k - 1].y)
                    {
                        first = k;
                        break;
                    }
                every(std::vector<Point3>(row.begin() + std::ptrdiff_t(first), row.end()), c.perLine, cusp);
            }
            // The top row goes in once, after all the cusp rows, and the sampler must keep this
            // order.
            every(rows[2], c.top, contour);

            // The preset point must stay in front, hence the size + 1 and the i + 1 below.
            std::vector<Point3> sampled{Point3(9, 9, 9)}, cuspSampled;
            f.profile.sampleContourPoints(c.lines, c.perLine, c.top, sampled);
            ASSERT_EQ(sampled.size(), contour.size() + 1) << c.lines << " appended";
            for (std::size_t i = 0; i < contour.size(); ++i)
                EXPECT_EQ(sampled[i + 1], contour[i]) << i;
            f.profile.sampleCuspPoints(c.lines, c.perLine, cuspSampled);
            ASSERT_EQ(cuspSampled.size(), cusp.size()) << c.lines;
            for (std::size_t i = 0; i < cusp.size(); ++i)
                EXPECT_EQ(cuspSampled[i], cusp[i]) << i;
        }
    }
}

TEST(ContourRows, InspectionSamplersNeedTheModels)
{
    // No occlusion model is set, and the samplers must return without adding points.
    OcclusalProfile alone(false);
    std::vector<Point3> out;
    alone.sampleContourPoints(10, 30, 50, out);
    alone.sampleCuspPoints(3, 5, out);
    EXPECT_TRUE(out.empty());
}

} // namespace
