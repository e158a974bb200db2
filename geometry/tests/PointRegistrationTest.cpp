/*
 * Checks the least-squares fits that move one list of corresponding points onto another, rigidly
 * or with a uniform scale. Known motions are applied to random or hand-picked points and the fit
 * has to find them again. The direction matters throughout: the result maps the second list, b,
 * onto the first, a, with point k of one belonging to point k of the other. The helpers below do
 * the matrix arithmetic element by element, and fixed seeds keep the runs repeatable. Failures
 * must be reported by the return value, with the outputs left alone.
 */
#include "geometry/transforms/PointRegistration.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/XForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace KTV;

namespace
{

const char* const kLogger = "morvane.lib.gltools.utility";

// Rotation from a unit axis and an angle (radians), row-major 3 x 3.
Matrix<double> rotation(Vector3 axis, double angle)
{
    // The axis may have any length except zero, since it is divided by its length before the
    // axis-angle formula is applied.
    const double len = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    const double x = axis.x / len, y = axis.y / len, z = axis.z / len;
    const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    Matrix<double> r(3, 3);
    const double v[9] = {t * x * x + c,     t * x * y - s * z, t * x * z + s * y,
                         t * x * y + s * z, t * y * y + c,     t * y * z - s * x,
                         t * x * z - s * y, t * y * z + s * x, t * z * z + c};
    r.setValues(v);
    return r;
}

// Computes scale * r * p + t, the motion that a fit is expected to find.
Point3 apply(const Matrix<double>& r, double scale, const Point3& t, const Point3& p)
{
    Point3 q;
    for (unsigned i = 0; i < 3; ++i)
        q[static_cast<int>(i)] =
            scale * (r(i, 0) * p.x + r(i, 1) * p.y + r(i, 2) * p.z) + t[static_cast<int>(i)];
    return q;
}

// Applies the upper three rows by hand, with the translation in column 3. The scale, if there is
// one, is already part of the 3 x 3 block.
Point3 applyXForm(const XForm& m, const Point3& p)
{
    Point3 q;
    for (unsigned i = 0; i < 3; ++i)
        q[static_cast<int>(i)] = m(i, 0) * p.x + m(i, 1) * p.y + m(i, 2) * p.z + m(i, 3);
    return q;
}

std::vector<Point3> randomCloud(std::mt19937& rng, std::size_t n)
{
    std::uniform_real_distribution<double> u(-5.0, 5.0);
    std::vector<Point3> points;
    // The language leaves the order of the three draws open, so the coordinates may differ between
    // compilers even with the same seed. Checks must not rely on particular points.
    for (std::size_t k = 0; k < n; ++k)
        points.emplace_back(u(rng), u(rng), u(rng));
    return points;
}

// Determinant of the 3 x 3 block: +1 for a rotation, -1 for a reflection, and the cube of the
// scale for a rotation with uniform scale.
double det3(const XForm& m)
{
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
           m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

} // namespace

TEST(PointRegistration, RigidFitRecoversTheDocumentedQuarterTurn)
{
    const std::vector<Point3> b = {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}};
    std::vector<Point3> a;
    // Maps (x, y, z) to (-y + 1, x + 2, z + 3), a quarter turn about z followed by a shift. For
    // example (2, 0, 0) goes to (1, 4, 3).
    for (const Point3& p : b)
        a.emplace_back(-p.y + 1, p.x + 2, p.z + 3);
    XForm out;
    ASSERT_TRUE(computeRigidTransform(a, b, out));
    const double expected[3][4] = {{0, -1, 0, 1}, {1, 0, 0, 2}, {0, 0, 1, 3}};
    for (unsigned i = 0; i < 3; ++i)
        for (unsigned j = 0; j < 4; ++j)
            EXPECT_NEAR(out(i, j), expected[i][j], 1e-12) << i << j;
}

TEST(PointRegistration, RigidFitRecoversRandomRotations)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int trial = 0; trial < 20; ++trial)
    {
        // The factor 3 keeps the angle within 3 radians either way, just short of a half turn.
        const Matrix<double> r = rotation(Vector3(u(rng), u(rng), u(rng)), 3.0 * u(rng));
        const Point3 t(4 * u(rng), 4 * u(rng), 4 * u(rng));
        // The list sizes run from 3, the smallest that a rigid fit accepts here, up to 22.
        const std::vector<Point3> b = randomCloud(rng, 3 + static_cast<std::size_t>(trial));
        std::vector<Point3> a;
        for (const Point3& p : b)
            a.push_back(apply(r, 1.0, t, p));
        XForm out;
        ASSERT_TRUE(computeRigidTransform(a, b, out));
        for (std::size_t k = 0; k < b.size(); ++k)
        {
            const Point3 q = applyXForm(out, b[k]);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(q[i], a[k][i], 1e-9);
        }
    }
}

TEST(PointRegistration, RigidFitRefusesShortUnequalAndDegenerateLists)
{
    const std::vector<Point3> three = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::vector<Point3> two = {{0, 0, 0}, {1, 0, 0}};
    const std::vector<Point3> four(4, Point3(1, 2, 3));
    const std::vector<Point3> five = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    struct Case
    {
        const std::vector<Point3>* a;
        const std::vector<Point3>* b;
    };
    const std::vector<Point3> fourOther(4, Point3(-1, 0, 5));
    // The rows are: too few points, two kinds of unequal lengths, and lists whose points all
    // coincide and so fix no rotation.
    const Case cases[] = {{&two, &two}, {&three, &two}, {&four, &five}, {&four, &fourOther}};
    for (const Case& c : cases)
    {
        XForm out;
        // The marker 42 and the untouched identity element (0, 0) show that a refused fit writes
        // nothing, not even a partial result.
        out(0, 3) = 42.0;
        EXPECT_FALSE(computeRigidTransform(*c.a, *c.b, out));
        EXPECT_EQ(out(0, 3), 42.0);
        EXPECT_EQ(out(0, 0), 1.0);
    }
}

TEST(PointRegistration, SimilarityFitRecoversRandomSimilarities)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int trial = 0; trial < 20; ++trial)
    {
        const Matrix<double> r = rotation(Vector3(u(rng), u(rng), u(rng)), 3.0 * u(rng));
        // u + 1 lies between 0 and 2, so the scale lies between 0.5 and 4.5 and is never zero or
        // negative.
        const double s = 0.5 + 2.0 * (u(rng) + 1.0);
        const Point3 t(4 * u(rng), 4 * u(rng), 4 * u(rng));
        const std::vector<Point3> b = randomCloud(rng, 4 + static_cast<std::size_t>(trial));
        std::vector<Point3> a;
        for (const Point3& p : b)
            a.push_back(apply(r, s, t, p));
        XForm out;
        const double scale = computeSimilarityTransform(a, b, out);
        EXPECT_NEAR(scale, s, 1e-9);
        for (std::size_t k = 0; k < b.size(); ++k)
        {
            // The returned scale must not be applied again: the matrix contains it already.
            const Point3 q = applyXForm(out, b[k]);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(q[i], a[k][i], 1e-8);
        }
    }
}

TEST(PointRegistration, SimilarityOfScaledAndEqualLists)
{
    const std::vector<Point3> a = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    std::vector<Point3> b;
    for (const Point3& p : a)
        b.emplace_back(2 * p.x, 2 * p.y, 2 * p.z);
    XForm out;
    // b is twice a, and the fit maps b back onto a, so the scale is 0.5 and not 2. It stands on
    // the diagonal of the 3 x 3 block, while element (3, 3) stays 1.
    EXPECT_NEAR(computeSimilarityTransform(a, b, out), 0.5, 1e-12);
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned j = 0; j < 4; ++j)
            EXPECT_NEAR(out(i, j), i == j ? (i < 3 ? 0.5 : 1.0) : 0.0, 1e-12);
    XForm same;
    EXPECT_NEAR(computeSimilarityTransform(a, a, same), 1.0, 1e-12);
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned j = 0; j < 4; ++j)
            EXPECT_NEAR(same(i, j), i == j ? 1.0 : 0.0, 1e-12);
}

TEST(PointRegistration, NearlyPlanarNoisySetGivesARotationNotAReflection)
{
    // A flat set and its mirror image with noise: the best orthogonal fit is a reflection, which
    // the fit must not return.
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::normal_distribution<double> noise(0.0, 1e-3);
    std::vector<Point3> a;
    std::vector<Point3> b;
    for (int k = 0; k < 12; ++k)
    {
        // x and y spread over 3 units but z only over 0.001, so flipping z changes the residual
        // very little, and the sign of the determinant has to be controlled explicitly.
        const Point3 p(3 * u(rng), 3 * u(rng), 1e-3 * u(rng));
        a.push_back(p);
        b.emplace_back(p.x + noise(rng), p.y + noise(rng), -p.z + noise(rng));
    }
    Matrix<double> R;
    Matrix<double> t;
    double s = 0.0;
    ASSERT_TRUE(fitSimilarity(a, b, R, t, s));
    XForm m;
    for (unsigned i = 0; i < 3; ++i)
        for (unsigned j = 0; j < 3; ++j)
            m(i, j) = R(i, j);
    EXPECT_NEAR(det3(m), 1.0, 1e-9);
    // A determinant of 1 alone does not prove a rotation; R transposed times R must also be the
    // identity.
    const Matrix<double> rtr = transpose(R) * R;
    for (unsigned i = 0; i < 3; ++i)
        for (unsigned j = 0; j < 3; ++j)
            EXPECT_NEAR(rtr(i, j), i == j ? 1.0 : 0.0, 1e-9);
    EXPECT_NEAR(s, 1.0, 1e-2);

    XForm out;
    EXPECT_GT(computeSimilarityTransform(a, b, out), 0.0);
    // The matrix includes the scale, so its determinant is the scale cubed and only the sign is
    // checked.
    EXPECT_GT(det3(out), 0.0);

    // An exact mirror image: the best orthogonal map is the reflection z -> -z; the fit gives the
    // nearest rotation, the identity (up to the tilt the thin z spread allows).
    std::vector<Point3> mirrored;
    for (const Point3& p : a)
        mirrored.emplace_back(p.x, p.y, -p.z);
    ASSERT_TRUE(fitSimilarity(a, mirrored, R, t, s));
    for (unsigned i = 0; i < 3; ++i)
        for (unsigned j = 0; j < 3; ++j)
            EXPECT_NEAR(R(i, j), i == j ? 1.0 : 0.0, 1e-3);
}

TEST(PointRegistration, SimilarityFailuresAreLoggedAndReturnMinusOne)
{
    // The capture has to exist before the first failing call, and it keeps collecting: the error
    // counts below are totals for the whole test.
    test::LogCapture log(kLogger);
    const std::vector<Point3> a = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const std::vector<Point3> b = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    XForm out;
    EXPECT_EQ(computeSimilarityTransform(a, b, out), -1.0);
    EXPECT_EQ(log.messagesAt("ERROR"),
              std::vector<std::string>{"Number of corresponding points does not match"});
    Matrix<double> R;
    Matrix<double> t;
    double s = 7.0;
    // The fit underneath logs the mismatch itself and leaves s at 7. This adds the second error.
    EXPECT_FALSE(fitSimilarity(a, b, R, t, s));
    EXPECT_EQ(s, 7.0);
    EXPECT_EQ(log.messagesAt("ERROR").size(), 2u);

    // The decomposition of a NaN cross-covariance does not converge: logged, -1, the process lives.
    std::vector<Point3> bad = a;
    // One NaN coordinate spreads through the centroid into the cross-covariance, so the iteration
    // can never settle and ends at its limit.
    bad[1].x = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(computeSimilarityTransform(a, bad, out), -1.0);
    const std::vector<std::string> errors = log.messagesAt("ERROR");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors.back(), "no convergence in 30 svdcmp iterations");
}
