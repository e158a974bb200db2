#include "TripletChecks.h"
#include "geometry/transforms/AxisTriple.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/transforms/XForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>

using namespace KTV;
using KTV::test::expectNear;

namespace
{

Transformer randomTransformer(std::mt19937& rng)
{
    std::uniform_real_distribution<double> d(-3, 3);
    Transformer t;
    for (double& v : t.m)
        v = d(rng);
    return t;
}

std::string whatOf(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    return "";
}
} // namespace

TEST(Rotation, ThreeAnglesApplyXFirstThenYThenZ)
{
    struct Case
    {
        double ax, ay, az;
        Vector3 in, out;
    };
    const Case cases[] = {
        {M_PI / 2, 0, 0, Vector3(0, 1, 0), Vector3(0, 0, 1)},
        {0, 0, M_PI / 2, Vector3(1, 0, 0), Vector3(0, 1, 0)},
        {M_PI / 2, M_PI / 2, 0, Vector3(0, 1, 0), Vector3(1, 0, 0)},
        {0, M_PI / 2, M_PI / 2, Vector3(0, 0, 1), Vector3(0, 1, 0)},
        {M_PI / 2, 0, M_PI / 2, Vector3(0, 1, 0), Vector3(0, 0, 1)},
    };
    for (const Case& c : cases)
        expectNear(Rotation(c.ax, c.ay, c.az).transform(c.in), c.out);
}

TEST(Rotation, ColumnsRowsAndSizeChecks)
{
    const Rotation r(Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9));
    EXPECT_EQ(r(1, 0), 2);
    Vector3 x, y, z;
    r.getColumns(x, y, z);
    expectNear(y, Triplet(4, 5, 6));
    const Rotation fromRows(AxisTriple(Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9)));
    EXPECT_EQ(fromRows(0, 1), 2);
    EXPECT_EQ(whatOf([] { Rotation bad(Matrix<double>(3, 4)); }), "assignment error");
    Rotation keep(r);
    EXPECT_EQ(whatOf([&] { keep = Matrix<double>(2, 2); }), "assignment error");
    EXPECT_EQ(keep(2, 2), 9);
}

TEST(Rotation, GetAxesGivesColumnsZeroOneTwo)
{
    struct Case
    {
        Rotation r;
        Triplet x, y, z;
    };
    const Case cases[] = {
        {Rotation(), Triplet(1, 0, 0), Triplet(0, 1, 0), Triplet(0, 0, 1)},
        {Rotation(Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9)), Triplet(1, 2, 3), Triplet(4, 5, 6),
         Triplet(7, 8, 9)},
        // Rz(90): x goes to y, y to -x.
        {Rotation(0, 0, M_PI / 2), Triplet(0, 1, 0), Triplet(-1, 0, 0), Triplet(0, 0, 1)},
    };
    for (const Case& c : cases)
    {
        Vector3 x(9, 9, 9), y(9, 9, 9), z(9, 9, 9);
        c.r.getAxes(x, y, z);
        expectNear(x, c.x);
        expectNear(y, c.y);
        expectNear(z, c.z);
        // A column is the image of its unit vector.
        expectNear(c.r.transform(Vector3(0, 1, 0)), c.y);
    }
}

TEST(XForm, ScaleLinearPartKeepsTranslationAndLastRow)
{
    std::mt19937 rng(7);
    const XForm start(randomTransformer(rng));
    for (const double factor : {2.0, -0.5, 0.0})
    {
        XForm f(start);
        f.scaleLinearPart(factor);
        for (unsigned i = 0; i < 4; ++i)
            for (unsigned j = 0; j < 4; ++j)
            {
                const bool linear = i < 3 && j < 3;
                EXPECT_DOUBLE_EQ(f(i, j), linear ? start(i, j) * factor : start(i, j)) << i << j;
            }
        expectNear(f.getTranslation(), start.getTranslation());
        EXPECT_NEAR(f.getRotation().Det(), start.getRotation().Det() * factor * factor * factor, 1e-9);
    }
    // Factor 2 on a pure shift: points move by twice their offset plus the unchanged shift.
    XForm shift(Rotation(), Vector3(1, 2, 3), Vector3(1, 1, 1));
    shift.scaleLinearPart(2.0);
    expectNear(shift.transformPoint(Point3(1, 1, 1)), Triplet(3, 4, 5));
}

TEST(XForm, RotationTranslationScaleConstructor)
{
    const XForm f(Rotation(), Vector3(1, 2, 3), Vector3(2, 2, 2));
    expectNear(f.transformPoint(Point3(1, 1, 1)), Triplet(3, 4, 5));
    expectNear(f.rotate(Vector3(1, 1, 1)), Triplet(2, 2, 2));
    expectNear(f.getTranslation(), Triplet(1, 2, 3));
    const XForm g(Vector3(0, 1, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Point3(5, 0, 0), Vector3(1, 2, 1));
    expectNear(g.transformPoint(Point3(1, 1, 0)), Triplet(3, 1, 0));
    Vector3 x, y, z;
    g.getAxes(x, y, z);
    expectNear(y, Triplet(-2, 0, 0));
    const XForm h(0, 0, M_PI / 2, Vector3(0, 0, 1), Vector3(1, 1, 1));
    expectNear(h.transformPoint(Point3(1, 0, 0)), Triplet(0, 1, 1));
    const Rotation rot = h.getRotation();
    expectNear(rot.transform(Vector3(1, 0, 0)), Triplet(0, 1, 0));
}

TEST(XForm, TransformPointIgnoresFourthRow)
{
    Transformer t;
    t.m[0] = t.m[5] = t.m[10] = t.m[15] = 1;
    t.m[3] = 1;
    t.m[12] = 5;
    expectNear(XForm(t).transformPoint(Point3(1, 2, 3)), Triplet(2, 2, 3));
}

TEST(XForm, StoredRecordRoundTripAndSizeChecks)
{
    std::mt19937 rng(1);
    const Transformer t = randomTransformer(rng);
    Transformer back;
    XForm(t).toTransformer(back);
    EXPECT_TRUE(back == t);
    XForm f;
    f.set(t);
    EXPECT_EQ(f(1, 2), t.m[6]);
    XForm g;
    EXPECT_EQ(whatOf([&] { g = Matrix<double>(4, 3); }), "assignment error");
    EXPECT_EQ(g(0, 0), 1);
    Matrix<double> m(4, 4);
    m(0, 3) = 7;
    g = m;
    EXPECT_EQ(g(0, 3), 7);
    const XForm product = XForm(t) * g;
    EXPECT_EQ(product.rows(), 4u);
    const Matrix<double> viaMatrix = static_cast<const Matrix<double>&>(XForm(t)) * g;
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
            EXPECT_EQ(product(r, c), viaMatrix(r, c));
}

TEST(XForm, MixedProductsWithColumnsAndRows)
{
    const XForm f(Rotation(), Vector3(1, 2, 3), Vector3(1, 1, 1));
    Matrix<double> column(4, 1);
    column(0, 0) = 1;
    column(3, 0) = 1;
    const Matrix<double> moved = f * column;
    EXPECT_EQ(moved.rows(), 4u);
    EXPECT_EQ(moved(0, 0), 2);
    EXPECT_EQ(moved(2, 0), 3);
    Matrix<double> row(1, 4);
    row(0, 3) = 1;
    const Matrix<double> last = row * f;
    EXPECT_EQ(last(0, 3), 1);
    EXPECT_THROW(f * Matrix<double>(3, 1), matrix_error);
}

TEST(Transformer, GetOutsideRangeIsZero)
{
    Transformer t;
    for (double& v : t.m)
        v = 1;
    EXPECT_EQ(t.get(4, 0), 0);
    EXPECT_EQ(t.get(-1, 2), 0);
    EXPECT_EQ(t.get(3, 3), 1);
}

TEST(Transformer, ScaleAllMultipliesEveryElementIncludingTheBottomRow)
{
    Transformer t;
    for (int i = 0; i < 16; ++i)
        t.m[i] = i - 5.5;
    Transformer& result = t.scaleAll(-2.0);
    EXPECT_EQ(&result, &t);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(t.m[i], (i - 5.5) * -2.0) << "element " << i;
}

TEST(Transformer, TransposeSwapsRowsAndColumnsAndTwiceRestores)
{
    Transformer t;
    for (int i = 0; i < 16; ++i)
        t.m[i] = i + 1;
    Transformer transposed = t;
    transposed.transpose();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(transposed.get(row, col), t.get(col, row)) << row << "," << col;
    transposed.transpose();
    EXPECT_EQ(transposed, t);
}

TEST(Transformer, InvertClosedFormAgreesWithMatrixInverse)
{
    std::mt19937 rng(9);
    for (int i = 0; i < 20; ++i)
    {
        Transformer t = randomTransformer(rng);
        const XForm expected = !XForm(t);
        EXPECT_TRUE(t.invert());
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(t.get(r, c), expected(r, c), 1e-9 * (1 + std::fabs(expected(r, c))));
    }
}

TEST(Transformer, InvertOfSingularRecordChangesNothing)
{
    Transformer zero;
    EXPECT_FALSE(zero.invert());
    EXPECT_TRUE(zero == Transformer());
    Transformer flat;
    flat.m[0] = flat.m[5] = flat.m[15] = 1;
    const Transformer before = flat;
    EXPECT_FALSE(flat.invert());
    EXPECT_TRUE(flat == before);

    Transformer shift;
    shift.m[0] = shift.m[5] = shift.m[10] = shift.m[15] = 1;
    shift.m[3] = 1;
    shift.m[7] = 2;
    shift.m[11] = 3;
    EXPECT_TRUE(shift.invert());
    EXPECT_EQ(shift.get(0, 3), -1);
    EXPECT_EQ(shift.get(1, 3), -2);
    EXPECT_EQ(shift.get(2, 3), -3);
}

TEST(Transformer, MultiplyIsSafeWhenTargetIsAnOperand)
{
    std::mt19937 rng(4);
    const Transformer a = randomTransformer(rng);
    const Transformer b = randomTransformer(rng);
    Transformer expected;
    expected.multiply(a, b);
    Transformer left = a;
    left.multiply(left, b);
    Transformer right = b;
    right.multiply(a, right);
    Transformer square = a;
    square.multiply(square, square);
    Transformer expectedSquare;
    expectedSquare.multiply(a, a);
    EXPECT_TRUE(left == expected);
    EXPECT_TRUE(right == expected);
    EXPECT_TRUE(square == expectedSquare);
    const Matrix<double> viaMatrix = XForm(a) * XForm(b);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(expected.get(r, c), viaMatrix(r, c), 1e-12);
}

TEST(Transformer, IsIdentityWhenEveryElementIsStrictlyWithinTheTolerance)
{
    const struct
    {
        int element; // changed element, -1 for none
        double offset;
        double tolerance;
        bool identity;
    } cases[] = {
        {-1, 0.0, 0.001, true},         {-1, 0.0, 0.0, false},    // strict: a zero tolerance never holds
        {0, 0.125, 0.25, true},         {0, 0.25, 0.25, false},   // diagonal at the edge
        {0, -0.25, 0.25, false},        {1, 0.25, 0.25, false},   // off the diagonal at the edge
        {3, 0.125, 0.25, true},         {3, 0.5, 0.25, false},    // translation
        {15, 0.25, 0.25, false},        {12, -0.125, 0.25, true}, // the bottom row counts
        {10, std::nan(""), 1.0, false},
    };
    for (const auto& c : cases)
    {
        Transformer t;
        for (int i = 0; i < 4; ++i)
            t.m[5 * i] = 1.0;
        if (c.element >= 0)
            t.m[c.element] += c.offset;
        EXPECT_EQ(isIdentity(t, c.tolerance), c.identity)
            << "element " << c.element << " offset " << c.offset << " tolerance " << c.tolerance;
    }
    EXPECT_FALSE(isIdentity(Transformer{}, 0.5)) << "the all-zero record is no identity";
}
