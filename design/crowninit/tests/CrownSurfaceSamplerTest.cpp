// Grids of points and normals sampled on a crown model's surfaces by preset and mode.
#include "design/crowninit/CrownSurfaceSampler.h"

#include "design/models/AnteriorCrown.h"
#include "design/models/PosteriorCrown.h"
#include "geometry/nurbs/NurbsSurf.h"
#include "geometry/vocabulary/PointMatrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace KTV
{
namespace
{

// Bilinear patch over [0, 3] x [0, 3]: x = u, y = height * v / 3, z = slope * u.
NurbsSurf patch(double height, double slope)
{
    // The outer list runs along u and the inner one along v, and both directions have degree 1.
    // patch(6, 0) at u = 1, v = 1.5 therefore gives (1, 3, 0).
    NurbsSurf::ControlNet net = {{Point4(Point3(0, 0, 0)), Point4(Point3(0, height, 0))},
                                 {Point4(Point3(3, 0, 3 * slope)), Point4(Point3(3, height, 3 * slope))}};
    // Clamped knots from 0 to 3 match the x extent of the net, so the tests can read a sample's u
    // straight from its x.
    return NurbsSurf(1, 1, net, {0, 0, 3, 3}, {0, 0, 3, 3});
}

// Stands in for a real crown of the given kind: the base class decides anterior or posterior,
// while the surfaces come from the public list.
template <class Base> class SurfacesOf : public Base
{
public:
    std::vector<NurbsSurf> getSurfaces() override { return surfaces; }
    std::vector<NurbsSurf> surfaces;
};

// The grids of one preset and mode sampled on a model of the given kind with these surfaces.
struct Sampled
{
    PointMatrix points, normals;
    std::vector<NurbsSurf> surfaces;
};

// The surfaces are copied into the crown before they are moved into the result. The crown dies on
// return, so a test that compares samples with the surface uses the result's own list.
template <class Base> Sampled sampled(std::vector<NurbsSurf> surfaces, int preset, int mode)
{
    SurfacesOf<Base> crown;
    crown.surfaces = surfaces;
    Sampled result;
    result.surfaces = std::move(surfaces);
    CrownSurfaceSampler(&crown, preset).sample(mode, result.points, result.normals);
    return result;
}

void expectOnSurface(const NurbsSurf& s, const PointMatrix& points, const PointMatrix& normals)
{
    for (unsigned i = 0; i < points.rows(); ++i)
        for (unsigned j = 0; j < points.cols(); ++j)
        {
            const Point3 p = points.getPoint(i, j);
            const Point3 q = s.evaluate(p.x, 3.0 * p.y / s.evaluate(0, 3).y);
            EXPECT_NEAR(Vector3(p - q).length(), 0.0, 1e-9) << i << "," << j;
            // Checks the length of the normal but not which side it points to.
            EXPECT_NEAR(Vector3(normals.getPoint(i, j)).length(), 1.0, 1e-9) << i << "," << j;
        }
}

TEST(CrownSurfaceSampler, PresetGridSizes)
{
    struct Case
    {
        int preset;
        bool posterior;
        int mode;
        unsigned rows, cols;
    };
    // The grid depends on preset, mode and kind of crown together: preset 4 in mode 2 gives 11 x 6
    // on a posterior crown but 3 x 5 on an anterior one.
    const Case cases[] = {
        {0, true, 1, 3, 20}, {0, false, 2, 3, 20}, {0, false, 0, 6, 4}, {0, true, 0, 20, 3},
        {1, true, 1, 5, 6},  {1, true, 0, 6, 8},   {1, false, 0, 6, 4}, {2, true, 2, 5, 10},
        {2, true, 0, 6, 10}, {3, true, 1, 7, 3},   {3, false, 1, 5, 5}, {3, false, 0, 4, 2},
        {4, true, 2, 11, 6}, {4, false, 2, 3, 5},  {4, true, 0, 9, 5},  {4, false, 0, 5, 3},
    };
    for (const Case& c : cases)
    {
        // Two equal patches, because a posterior crown in mode 0 is sampled on its second surface.
        const std::vector<NurbsSurf> surfaces{patch(3, 1), patch(3, 1)};
        const Sampled s = c.posterior ? sampled<PosteriorCrown>(surfaces, c.preset, c.mode)
                                      : sampled<AnteriorCrown>(surfaces, c.preset, c.mode);
        const PointMatrix& points = s.points;
        EXPECT_EQ(points.rows(), c.rows) << c.preset << c.posterior << c.mode;
        EXPECT_EQ(points.cols(), c.cols) << c.preset << c.posterior << c.mode;
        EXPECT_EQ(s.normals.rows(), c.rows);
        EXPECT_EQ(s.normals.cols(), c.cols);
    }
}

TEST(CrownSurfaceSampler, EndBandsAlternateFromBothEnds)
{
    const Sampled s = sampled<PosteriorCrown>({patch(6, 0)}, 1, 1);
    const PointMatrix& points = s.points;
    // Rows step inwards by 0.4 from both ends of the range 0 to 3: 0.0, then 0.4 and 3 - 0.4 =
    // 2.6, then 0.8 and 3 - 0.8 = 2.2. The upper end itself gets no row.
    const double rows[] = {0.0, 0.4, 2.6, 0.8, 2.2};
    for (unsigned i = 0; i < 5; ++i)
        for (unsigned j = 0; j < 6; ++j)
            EXPECT_NEAR(points.getPoint(i, j).x, rows[i], 1e-12) << i;
    // Height 6 over 5 steps after trimming 2.0, half at the lower end.
    for (unsigned j = 0; j < 6; ++j)
        EXPECT_NEAR(points.getPoint(2, j).y, 1.0 + j * 0.8, 1e-6) << j;
    expectOnSurface(s.surfaces[0], points, s.normals);
}

TEST(CrownSurfaceSampler, MiddleBandAlternatesOutwards)
{
    const Sampled s = sampled<AnteriorCrown>({patch(1.5, 0.5)}, 4, 2);
    const PointMatrix& points = s.points;
    // The first row lies at the middle of 0 to 3, and the next ones are 0.05 above and 0.05 below
    // it.
    const double rows[] = {1.5, 1.55, 1.45};
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_NEAR(points.getPoint(i, 0).x, rows[i], 1e-12) << i;
    // Height 1.5 above the trim 0.4: trimmed, levels from 0.2 to 1.3.
    EXPECT_NEAR(points.getPoint(0, 0).y, 0.2, 1e-6);
    EXPECT_NEAR(points.getPoint(0, 4).y, 1.3, 1e-6);
    expectOnSurface(s.surfaces[0], points, s.normals);
}

// With height 1.5 a trim of 2.0 would leave a negative length, so the columns run over the full
// height, 0 to 1.5.
TEST(CrownSurfaceSampler, ACurveNoTallerThanTheTrimIsSampledWhole)
{
    // Preset 1 trims 2.0.
    const Sampled s = sampled<PosteriorCrown>({patch(1.5, 0)}, 1, 2);
    const PointMatrix& points = s.points;
    EXPECT_NEAR(points.getPoint(0, 0).y, 0.0, 1e-6);
    EXPECT_NEAR(points.getPoint(0, 5).y, 1.5, 1e-6);
    // Mode 2 starts at the middle row, u = 1.5, here too.
    EXPECT_NEAR(points.getPoint(0, 0).x, 1.5, 1e-12);
}

// Height 3 makes y equal v, so the four columns lie at 0.15, 0.2, 0.25 and 0.3. Rows divide the
// range by 6, not 5, and end at 2.5 without reaching u = 3.
TEST(CrownSurfaceSampler, WholeAnteriorCrownBetweenFiveAndTenPercent)
{
    const Sampled s = sampled<AnteriorCrown>({patch(3, 0)}, 0, 0);
    const PointMatrix& points = s.points;
    // A smaller grid has to stop the test here, before the loops index past its end.
    ASSERT_EQ(points.rows(), 6u);
    for (unsigned i = 0; i < 6; ++i)
        for (unsigned j = 0; j < 4; ++j)
        {
            EXPECT_NEAR(points.getPoint(i, j).x, 3.0 * i / 6, 1e-12);
            EXPECT_NEAR(points.getPoint(i, j).y, 3.0 * (0.05 + 0.05 * j / 3), 1e-12);
        }
    expectOnSurface(s.surfaces[0], points, s.normals);
}

// The first patch is flat at z = 0 and the second rises by 2 per u, so z shows which surface was
// sampled. Rows are spaced evenly in z: 0.2, 1.32 and so on up to 5.8.
TEST(CrownSurfaceSampler, WholePosteriorCrownSamplesItsSecondSurfaceByHeight)
{
    const Sampled s = sampled<PosteriorCrown>({patch(3, 0), patch(3, 2)}, 1, 0);
    const PointMatrix& points = s.points;
    ASSERT_EQ(points.rows(), 6u);
    ASSERT_EQ(points.cols(), 8u);
    for (unsigned i = 0; i < 6; ++i)
        for (unsigned j = 0; j < 8; ++j)
        {
            // z = 2u from z(0.1) to z(2.9) in equal steps; columns from v = 0.6 to 2.4.
            EXPECT_NEAR(points.getPoint(i, j).z, 0.2 + i * 5.6 / 5, 1e-6) << i << "," << j;
            EXPECT_NEAR(points.getPoint(i, j).y, 0.6 + j * 1.8 / 7, 1e-9) << i << "," << j;
        }
    expectOnSurface(s.surfaces[1], points, s.normals);
}

} // namespace
} // namespace KTV
