/*
 * Checks the fields that combine, restrict or remap other fields, and the helpers that grow boxes
 * and ranges. Operands are constants, spheres and linear fields, so expected values can be written
 * down by hand; gradients are also held against central differences. Values are negative inside a
 * solid, so a union takes the smaller operand and an intersection the larger. Several tests also
 * evaluate a clone, and one evaluates a whole tree from many threads at once.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "components/fields/BooleanScalarField.h"
#include "components/fields/Bounds.h"
#include "components/fields/NegationScalarField.h"
#include "components/fields/RectDistanceField.h"
#include "components/fields/SelectionScalarField.h"
#include "components/fields/TransformedScalarField.h"
#include "components/fields/tests/AnalyticFields.h"

namespace
{

using kvt::ConstantScalarField;
using kvt::IScalarField;
using Vec = Eigen::Vector3d;
using Box = kvt::Rect<3, double>;

// As a field value this means that there is no solid near: it never wins the minimum of a union
// against a finite operand.
const double kInf = std::numeric_limits<double>::infinity();

// Runs i_make and returns the message of the std::invalid_argument it throws, or a fixed text if
// it returns normally. An exception of another type is not caught here and fails the calling test.
template <typename Expected> std::string ThrownText(Expected i_make)
{
    try
    {
        i_make();
    }
    catch (const std::invalid_argument& error)
    {
        return error.what();
    }
    return "nothing thrown";
}

TEST(RoundedBooleans, ValuesFollowTheRoundedZones)
{
    struct Case
    {
        const char* name;
        double f1, f2, r;
        // With both operands below r the union is r - hypot(r - f1, r - f2), otherwise the smaller
        // operand. The subtraction is hypot(f1 + r, r - f2) - r where both terms are positive,
        // otherwise the larger of f1 and -f2. For f1 = 0.5, f2 = 0.2, r = 0.5 that gives 0.2 and
        // hypot(1.0, 0.3) - 0.5.
        double union_value, subtraction_value;
    };
    const double s2 = std::sqrt(2.0);
    const Case cases[] = {
        {"both inside the union's zone", -0.5, -0.5, 0.5, 0.5 - s2, std::hypot(0.0, 1.0) - 0.5},
        {"first outside the union's zone", 0.6, -2.0, 0.5, -2.0, std::hypot(1.1, 2.5) - 0.5},
        {"radius 0, both inside", -3.0, -4.0, 0.0, -5.0, 4.0},
        {"radius 0, one outside", 1.0, -4.0, 0.0, -4.0, std::hypot(1.0, 4.0)},
        {"subtracted solid far away", -1.0, 5.0, 0.3, -1.0, -1.0},
        {"zone borders are strict", 0.5, 0.2, 0.5, 0.2, std::hypot(1.0, 0.3) - 0.5},
        {"infinite operand", kInf, -1.0, 0.5, -1.0, kInf},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ConstantScalarField<3> f1(c.f1), f2(c.f2);
        const kvt::RoundedBooleanUnionScalarField<3> rounded_union(f1, f2, c.r);
        const kvt::RoundedBooleanSubtractionScalarField<3> subtraction(f1, f2, c.r);
        // The operands are constant, so the choice of point has no influence on the values.
        const Vec p(0.1, 0.2, 0.3);
        EXPECT_DOUBLE_EQ(rounded_union.Evaluate(p), c.union_value);
        EXPECT_DOUBLE_EQ(subtraction.Evaluate(p), c.subtraction_value);
        // Value-only and value-with-gradient evaluation must agree exactly, not just within a
        // tolerance.
        EXPECT_EQ(rounded_union.EvaluateWithGradient(p).evaluation, rounded_union.Evaluate(p));
        EXPECT_EQ(subtraction.EvaluateWithGradient(p).evaluation, subtraction.Evaluate(p));
    }
}

TEST(RoundedBooleans, PlainBooleansTakeTheSecondOperandOnATie)
{
    // The fields are x and y, so a gradient of (1, 0, 0) would reveal the first operand and (0, 1,
    // 0) the second.
    const kvt::test::LinearField<3> first(Vec(1, 0, 0), 0.0), second(Vec(0, 1, 0), 0.0);
    const Vec tie(0.3, 0.3, 0.0);
    EXPECT_EQ(kvt::BooleanUnionScalarField<3>(first, second).EvaluateWithGradient(tie).gradient,
              Vec(0, 1, 0));
    EXPECT_EQ(kvt::BooleanIntersectionScalarField<3>(first, second).EvaluateWithGradient(tie).gradient,
              Vec(0, 1, 0));
    // Both values are 0.3, above the radius 0.1, so the rounded union behaves like the plain one
    // here.
    EXPECT_EQ(kvt::RoundedBooleanUnionScalarField<3>(first, second, 0.1).EvaluateWithGradient(tie).gradient,
              Vec(0, 1, 0));
    // Away from a tie the values are x = -1 and y = 2: the union takes -1 and the intersection 2.
    EXPECT_EQ(kvt::BooleanUnionScalarField<3>(first, second).Evaluate(Vec(-1, 2, 0)), -1.0);
    EXPECT_EQ(kvt::BooleanIntersectionScalarField<3>(first, second).Evaluate(Vec(-1, 2, 0)), 2.0);
    // Subtraction outside its zone: the larger of (f1, g1) and (-f2, -g2), a tie giving the latter.
    const kvt::RoundedBooleanSubtractionScalarField<3> cut(first, second, 0.1);
    // f1 = -0.5 and -f2 = -0.5 tie, and f1 + r = -0.4 is not positive, so the point lies outside
    // the rounded zone. The gradient is that of -y.
    const auto at_tie = cut.EvaluateWithGradient(Vec(-0.5, 0.5, 0.0));
    EXPECT_EQ(at_tie.evaluation, -0.5);
    EXPECT_EQ(at_tie.gradient, Vec(0, -1, 0));
}

TEST(RoundedBooleans, GradientsAgreeWithCentralDifferences)
{
    // The spheres overlap between x = 0.5 and x = 1, which gives the booleans a seam to round.
    const kvt::test::SphereField<3> a(Vec(0, 0, 0), 1.0), b(Vec(1.5, 0, 0), 1.0);
    const kvt::RoundedBooleanUnionScalarField<3> rounded_union(a, b, 0.4);
    const kvt::RoundedBooleanSubtractionScalarField<3> subtraction(a, b, 0.4);
    const kvt::BooleanUnionScalarField<3> plain_union(a, b);
    const kvt::BooleanIntersectionScalarField<3> intersection(a, b);
    const kvt::NegationScalarField<3> negation(a);
    // Pointers to the common interface let the same loop check rounded, plain and negated fields.
    const IScalarField<3>* fields[] = {&rounded_union, &subtraction, &plain_union, &intersection, &negation};
    // Points in the rounded zones and away from them, none on a kink of min or max.
    const Vec points[] = {{0.72, 0.9, 0.1}, {0.79, 0.0, 0.3}, {-0.8, 0.2, 0.1}, {2.2, -0.4, 0.5},
                          {0.3, 1.4, -0.2}, {0.6, 0.5, 0.5},  {1.0, 0.1, -0.9}};
    // The first point, for instance, is about 0.157 from sphere a and 0.195 from sphere b. Both
    // are below the radius 0.4, so the union's rounded branch is differentiated there.
    for (const IScalarField<3>* field : fields)
    {
        for (const Vec& p : points)
        {
            const auto exact = field->EvaluateWithGradient(p);
            // isApprox is relative to the vectors' lengths. A point on a kink would fail here,
            // because the central difference averages the slopes of the two sides.
            EXPECT_TRUE(exact.gradient.isApprox(kvt::test::CentralGradient(*field, p), 1e-6))
                << p.transpose() << ": " << exact.gradient.transpose();
            EXPECT_DOUBLE_EQ(exact.evaluation, field->Evaluate(p));
        }
    }
}

TEST(RoundedBooleans, ConstructionTexts)
{
    // The operands are valid throughout, so a text can come just from the radius or the number of
    // fields.
    const ConstantScalarField<3> one(1.0), two(2.0);
    EXPECT_EQ(ThrownText([&] { kvt::RoundedBooleanUnionScalarField<3>(one, two, -0.01); }),
              "The rounding radius should be >= 0.");
    EXPECT_EQ(ThrownText([&] { kvt::RoundedBooleanSubtractionScalarField<3>(one, two, -1.0); }),
              "The rounding radius should be >= 0.");
    // The list constructor has to refuse a negative radius too; three operands rule out the
    // complaint about their number.
    EXPECT_EQ(ThrownText(
                  [&] {
                      kvt::RoundedBooleanUnionScalarField<3>({&one, &two, &one}, -1.0);
                  }),
              "The rounding radius should be >= 0.");
    EXPECT_EQ(ThrownText([&] { kvt::BooleanUnionScalarField<3>(std::vector<const IScalarField<3>*>{&one}); }),
              "You can't union less than 2 fields.");
    // The radius is valid here, so the empty list alone causes the error.
    EXPECT_EQ(ThrownText([&] { kvt::RoundedBooleanUnionScalarField<3>({}, 0.5); }),
              "You can't union less than 2 fields.");
    // Zero is the smallest radius allowed and must be accepted.
    EXPECT_EQ(ThrownText([&] { kvt::RoundedBooleanUnionScalarField<3>(one, two, 0.0); }), "nothing thrown");
}

// A union of a list must equal two-operand unions nested from the right, a with (b with (c with
// d)). The rounded results are compared exactly, so the list version has to do the same
// floating-point operations in the same order, not merely reach the same value mathematically.
TEST(NaryUnions, FoldFromTheRightAndCloneDeeply)
{
    const kvt::test::SphereField<3> a(Vec(0, 0, 0), 1.0), b(Vec(1.2, 0, 0), 0.8), c(Vec(2.1, 0.3, 0), 0.7),
        d(Vec(2.8, 0, 0.4), 0.6);
    const std::vector<const IScalarField<3>*> fields = {&a, &b, &c, &d};
    const kvt::RoundedBooleanUnionScalarField<3> nary(fields, 0.3);
    const kvt::RoundedBooleanUnionScalarField<3> nested(
        a, kvt::RoundedBooleanUnionScalarField<3>(b, kvt::RoundedBooleanUnionScalarField<3>(c, d, 0.3), 0.3),
        0.3);
    const kvt::BooleanUnionScalarField<3> plain_nary(fields);
    const kvt::BooleanUnionScalarField<3> plain_nested(
        a, kvt::BooleanUnionScalarField<3>(b, kvt::BooleanUnionScalarField<3>(c, d)));
    // The shortest list accepted has to match the constructor taking two operands.
    const kvt::BooleanUnionScalarField<3> two({&a, &b});
    const kvt::BooleanUnionScalarField<3> two_plain(a, b);
    // Declared outside the block below so that it is still alive when the field it was cloned from
    // is gone.
    std::unique_ptr<IScalarField<3>> clone;
    {
        // The clone outlives the original.
        const kvt::RoundedBooleanUnionScalarField<3> temporary(fields, 0.3);
        clone = static_cast<const IScalarField<3>&>(temporary).Clone();
    }
    // The path starts and ends outside all four spheres, which together span x from -1 to 3.4, and
    // weaves in y and z so that it does not simply run through their centres.
    for (double x = -1.5; x <= 4.0; x += 0.37)
    {
        const Vec p(x, 0.2 * std::sin(3 * x), 0.3 * std::cos(x));
        const auto expected = nested.EvaluateWithGradient(p);
        const auto actual = nary.EvaluateWithGradient(p);
        EXPECT_EQ(actual.evaluation, expected.evaluation);
        EXPECT_EQ(actual.gradient, expected.gradient);
        // The original no longer exists, so a clone that shared operands with it instead of
        // copying them would read freed memory.
        EXPECT_EQ(clone->Evaluate(p), expected.evaluation);
        EXPECT_EQ(clone->EvaluateWithGradient(p).gradient, expected.gradient);
        EXPECT_EQ(plain_nary.Evaluate(p), plain_nested.Evaluate(p));
        EXPECT_EQ(two.Evaluate(p), two_plain.Evaluate(p));
    }
}

// Outside the box the value is the distance to the nearest point of it, and inside it is minus the
// smallest margin to a face. The gradient points along the way out, and the table fixes which way
// is taken when several are equally short.
TEST(RectDistanceField, ValuesAndGradientsAtFacesEdgesAndCorners)
{
    struct Case
    {
        Box box;
        Vec point;
        double value;
        Vec gradient;
    };
    // A box is given by its origin and size, not by two corners. With origin (-1, -2, -3) and size
    // (2, 4, 6) the far corner is (1, 2, 3), so the smallest margin at (0, 0, 0) is 1, along x.
    // Both x faces are equally near there, and the positive direction is expected.
    const Box unit(Vec(0, 0, 0), Vec(1, 1, 1));
    // Length of the offset (0.5, 0.5, 0) from the edge at (1, 1, 0.5) to (1.5, 1.5, 0.5), and also
    // each component of its unit vector.
    const double h = std::sqrt(0.5);
    const Case cases[] = {
        {Box(Vec(-1, -2, -3), Vec(2, 4, 6)), Vec(0, 0, 0), -1.0, Vec(1, 0, 0)},
        {unit, Vec(2.5, 0.5, 0.5), 1.5, Vec(1, 0, 0)},
        {unit, Vec(1.5, 1.5, 0.5), h, Vec(h, h, 0)},
        {unit, Vec(-1, -1, -1), std::sqrt(3.0), -Vec(1, 1, 1).normalized()},
        {unit, Vec(0.5, 0.5, 0.1), -0.1, Vec(0, 0, -1)},
        {unit, Vec(0.5, 0.8, 0.5), -0.2, Vec(0, 1, 0)},
        // Equal margins: the lower axis wins.
        {unit, Vec(0.2, 0.2, 0.2), -0.2, Vec(-1, 0, 0)},
        {unit, Vec(0.5, 0.8, 0.8), -0.2, Vec(0, 1, 0)},
        {unit, Vec(0.5, -0.25, 0.5), 0.25, Vec(0, -1, 0)},
        // On the surface: a face and an edge of the box.
        {unit, Vec(1.0, 0.5, 0.5), 0.0, Vec(1, 0, 0)},
        {unit, Vec(1.0, 1.0, 0.5), 0.0, Vec(h, h, 0)},
    };
    for (const Case& c : cases)
    {
        const kvt::RectDistanceField<3> field(c.box);
        const auto result = field.EvaluateWithGradient(c.point);
        EXPECT_NEAR(result.evaluation, c.value, 1e-12) << c.point.transpose();
        EXPECT_TRUE(result.gradient.isApprox(c.gradient, 1e-12))
            << c.point.transpose() << ": " << result.gradient.transpose();
        EXPECT_EQ(field.Evaluate(c.point), result.evaluation);
    }
}

// Compares the field with a distance worked out separately from the box's margins and clamping, at
// 400 points that pass through the box and around it.
TEST(RectDistanceField, IsTheExactDistanceAndItsGradient)
{
    const Box box(Vec(-0.5, 1.0, 2.0), Vec(2.0, 0.6, 1.4));
    const kvt::RectDistanceField<3> field(box);
    for (int i = 0; i < 400; ++i)
    {
        // x runs once from -1.5 to about 5.4 while y and z wrap around at different periods, so
        // the points reach different sides of a box that spans (-0.5, 1, 2) to (1.5, 1.6, 3.4).
        const Vec p(-1.5 + 0.0173 * i, 0.4 + std::fmod(0.031 * i, 1.9), 1.5 + std::fmod(0.047 * i, 2.6));
        double expected;
        // The comparisons are strict, so a point on a face goes to the other branch, where
        // clamping leaves it in place and the distance is 0.
        if (box.Contains(p) && (p.array() > box.GetOrigin().array()).all() &&
            (p.array() < box.GetFarCorner().array()).all())
        {
            expected = -std::min((p - box.GetOrigin()).minCoeff(), (box.GetFarCorner() - p).minCoeff());
        }
        else
        {
            expected = (p - box.Clamp(p)).norm();
        }
        const auto result = field.EvaluateWithGradient(p);
        EXPECT_NEAR(result.evaluation, expected, 1e-12) << p.transpose();
        // The length must be 1 everywhere, also on the surface, where the offset itself is zero
        // and gives no direction.
        EXPECT_NEAR(result.gradient.norm(), 1.0, 1e-12);
        if (std::abs(result.evaluation) > 1e-3)
        {
            // Away from the surface and from the inner kinks the gradient is the field's slope.
            const Vec numeric = kvt::test::CentralGradient<3>(field, p, 1e-7);
            // Where two margins are equal the difference quotient mixes two face normals, for
            // example to (0.5, 0.5, 0) with length about 0.71. Such points are skipped because the
            // numeric gradient is no reference there.
            if (std::abs(numeric.norm() - 1.0) < 1e-6)
            {
                EXPECT_TRUE(result.gradient.isApprox(numeric, 1e-5)) << p.transpose();
            }
        }
    }
}

// The selection keeps the sphere's values strictly inside the box and gives infinity with a zero
// gradient elsewhere. The box spans (-2, -2, 0) to (2, 2, 2), so z = 0 and x = 2 already count as
// outside, while x = 1.999 does not.
TEST(Selection, SelectInsideRectIsInfiniteOnAndBeyondTheBoundary)
{
    const kvt::test::SphereField<3> sphere(Vec(0, 0, 0), 1.0);
    const Box box(Vec(-2, -2, 0), Vec(4, 4, 2));
    const kvt::SelectionScalarField<3> selected = kvt::SelectInsideRect(sphere, box);
    const std::unique_ptr<IScalarField<3>> clone = static_cast<const IScalarField<3>&>(selected).Clone();
    const std::pair<Vec, double> cases[] = {
        {Vec(0, 0, 1), 0.0},  {Vec(0.5, 0, 0.5), std::sqrt(0.5) - 1.0},
        {Vec(0, 0, 0), kInf}, {Vec(0, 0, -0.5), kInf},
        {Vec(2, 0, 1), kInf}, {Vec(1.999, 0, 1), std::hypot(1.999, 1.0) - 1.0}};
    for (const auto& [point, value] : cases)
    {
        EXPECT_DOUBLE_EQ(selected.Evaluate(point), value) << point.transpose();
        EXPECT_DOUBLE_EQ(clone->Evaluate(point), value);
        const auto with_gradient = selected.EvaluateWithGradient(point);
        EXPECT_DOUBLE_EQ(with_gradient.evaluation, value);
        // Infinity has no slope, so the gradient has to be exactly zero rather than the sphere's
        // own.
        if (value == kInf)
        {
            EXPECT_EQ(with_gradient.gradient, Vec::Zero());
        }
        else
        {
            // The sphere is centred at the origin, so its gradient is the point's own direction.
            EXPECT_TRUE(with_gradient.gradient.isApprox(point.normalized()));
        }
    }
    // Beyond the box the selection drops out of a union.
    const kvt::BooleanUnionScalarField<3> merged(selected, kvt::test::SphereField<3>(Vec(0, 0, -3), 0.5));
    // The second sphere is 2.5 - 0.5 = 2 away. Without the selection the first would contribute
    // 0.5 - 1 = -0.5 and the union would call the point inside.
    EXPECT_DOUBLE_EQ(merged.Evaluate(Vec(0, 0, -0.5)), 2.0);
}

// A folded surface's pseudo-normal sign can call a point inside however far it lies from the surface;
// here the inside-out sphere (negative everywhere beyond it) stands for such a field.
TEST(Selection, OutsideRectIsOutsideTurnsTheSignOnlyBeyondTheBox)
{
    // The value is 1 - |p|: positive within the unit sphere and negative beyond it, with the
    // gradient pointing towards the centre.
    const kvt::NegationScalarField<3> folded(kvt::test::SphereField<3>(Vec(0, 0, 0), 1.0));
    const Box box(Vec(-1, -1, -1), Vec(2, 2, 2));
    const kvt::SelectionScalarField<3> mended = kvt::OutsideRectIsOutside(folded, box);
    const std::unique_ptr<IScalarField<3>> clone = static_cast<const IScalarField<3>&>(mended).Clone();
    // Point, value, gradient.
    const std::tuple<Vec, double, Vec> cases[] = {
        {Vec(0, 0.5, 0), 0.5, Vec(0, -1, 0)}, // inside the box: the field's own
        {Vec(0.9, 0.9, 0.9), 1.0 - std::sqrt(2.43), -Vec(1, 1, 1).normalized()}, // in a corner, its sign
        {Vec(0, -1, 0), 0.0, Vec(0, 1, 0)},                                      // on a face: the field's own
        {Vec(0, -6, 0), 5.0, Vec(0, -1, 0)},                                     // below: outside, turned
        {Vec(3, 0, 4), 4.0, Vec(0.6, 0, 0.8)},
        {Vec(-1.001, 0, 0), 0.001, Vec(-1, 0, 0)}};
    // At (0, -6, 0) the field gives 1 - 6 = -5. The point is beyond the box, so 5 is expected, and
    // the gradient turns with the value from (0, 1, 0) to (0, -1, 0).
    for (const auto& [point, value, gradient] : cases)
    {
        SCOPED_TRACE(testing::Message() << point.transpose());
        EXPECT_NEAR(mended.Evaluate(point), value, 1e-12);
        EXPECT_NEAR(clone->Evaluate(point), value, 1e-12);
        const auto result = mended.EvaluateWithGradient(point);
        EXPECT_NEAR(result.evaluation, value, 1e-12);
        EXPECT_TRUE(result.gradient.isApprox(gradient, 1e-9)) << result.gradient.transpose();
    }
    // A solid whose box lies apart keeps its own inside: the mended field adds nothing to a union there.
    const kvt::BooleanUnionScalarField<3> merged(mended, kvt::test::SphereField<3>(Vec(0, -6, 0), 0.5));
    // The mended field is 5 here and the small sphere -0.5 at its centre, so the union is -0.5.
    // The unmended field would have won with -5.
    EXPECT_NEAR(merged.Evaluate(Vec(0, -6, 0)), -0.5, 1e-12);
    // Between the two solids the values are 2 and 2.5; the unmended field would give -2.
    EXPECT_GT(merged.Evaluate(Vec(0, -3, 0)), 0.0);
}

// An affine map as a vector field: A p + b.
class AffineVectorField final : public kvt::Clonable<kvt::IVectorField<3>, AffineVectorField>
{
public:
    AffineVectorField(const Eigen::Matrix3d& i_matrix, const Vec& i_offset)
        : m_matrix(i_matrix), m_offset(i_offset)
    {
    }

private:
    Vec Evaluate_(const Vec& i_point) const override { return m_matrix * i_point + m_offset; }
    kvt::EvaluationAndJacobian<3> EvaluateWithJacobian_(const Vec& i_point) const override
    {
        // The derivative of an affine map is its matrix at every point, so this Jacobian is exact
        // and a mismatch in the test points to the chain rule.
        return {Evaluate_(i_point), m_matrix};
    }
    Eigen::Matrix3d m_matrix;
    Vec m_offset;
};

TEST(TransformedScalarField, GradientIsTheJacobianTransposeTimesTheFieldGradient)
{
    Eigen::Matrix3d matrix;
    // Filled row by row. The matrix is not symmetric, so using the Jacobian without transposing it
    // would give a different gradient.
    matrix << 2.0, 0.5, 0.0, -0.3, 1.0, 0.4, 0.1, 0.0, 0.7;
    const AffineVectorField map(matrix, Vec(0.2, -0.1, 0.3));
    const kvt::test::SphereField<3> sphere(Vec(0.5, 0.5, 0.5), 0.8);
    const kvt::TransformedScalarField<3> field(sphere, map);
    const std::unique_ptr<IScalarField<3>> clone = static_cast<const IScalarField<3>&>(field).Clone();
    for (const Vec& p : {Vec(0, 0, 0), Vec(1, 2, -1), Vec(0.3, 0.1, 0.9), Vec(-2, 0.5, 0.5)})
    {
        // Applies the map by hand. For p = (0, 0, 0), q = (0.2, -0.1, 0.3) lies 0.7 from the
        // sphere's centre, and the value is 0.7 - 0.8 = -0.1.
        const Vec q = matrix * p + Vec(0.2, -0.1, 0.3);
        const auto result = field.EvaluateWithGradient(p);
        EXPECT_DOUBLE_EQ(result.evaluation, sphere.Evaluate(q));
        EXPECT_DOUBLE_EQ(field.Evaluate(p), sphere.Evaluate(q));
        // The result is generally not of unit length, since the map stretches space; the offset of
        // the map does not enter the gradient.
        EXPECT_TRUE(result.gradient.isApprox(matrix.transpose() * (q - Vec(0.5, 0.5, 0.5)).normalized()));
        EXPECT_TRUE(result.gradient.isApprox(kvt::test::CentralGradient(field, p), 1e-6));
        EXPECT_EQ(clone->EvaluateWithGradient(p).gradient, result.gradient);
    }
}

TEST(Combinators, NegationAndConstant)
{
    const kvt::test::SphereField<3> sphere(Vec(0, 0, 0), 1.0);
    const kvt::NegationScalarField<3> outside(sphere);
    // The point lies 2 outside the sphere, so the negated value is -2 and the gradient points back
    // to the centre.
    const auto result = outside.EvaluateWithGradient(Vec(0, 3, 0));
    EXPECT_EQ(result.evaluation, -2.0);
    EXPECT_EQ(result.gradient, Vec(0, -1, 0));
    const ConstantScalarField<3> constant(-4.5);
    EXPECT_EQ(constant.Evaluate(Vec(7, 8, 9)), -4.5);
    EXPECT_EQ(constant.EvaluateWithGradient(Vec(7, 8, 9)).gradient, Vec::Zero());
    // An infinite constant has to come through unchanged.
    EXPECT_EQ(ConstantScalarField<3>(kInf).Evaluate(Vec::Zero()), kInf);
}

// Evaluates one shared tree from 16 threads and compares each result with a serial run. State
// written during evaluation, such as an unguarded cache, could show up as a difference.
TEST(Combinators, ATreeEvaluatesTheSameFromManyThreads)
{
    const kvt::test::SphereField<3> a(Vec(0, 0, 0), 1.0), b(Vec(1.4, 0, 0), 0.9), c(Vec(0.7, 1.0, 0), 0.5);
    // The inner fields are temporaries that die at the end of this statement, so the tree depends
    // on its combinators holding their own copies of them.
    const kvt::RoundedBooleanSubtractionScalarField<3> tree(
        kvt::SelectInsideRect(kvt::RoundedBooleanUnionScalarField<3>({&a, &b, &c}, 0.3),
                              Box(Vec(-3, -3, -3), Vec(6, 6, 6))),
        kvt::RectDistanceField<3>(Box(Vec(0.5, -0.2, -2), Vec(0.4, 0.4, 4))), 0.1);
    std::vector<Vec> points;
    for (int i = 0; i < 2000; ++i)
    {
        points.emplace_back(-2.0 + 0.002 * i, std::sin(0.01 * i), std::cos(0.013 * i));
    }
    std::vector<double> serial;
    for (const Vec& p : points)
    {
        serial.push_back(tree.EvaluateWithGradient(p).evaluation);
    }
    // Sized before the threads start, so the outer vector never reallocates and each thread
    // appends to its own element.
    std::vector<std::vector<double>> parallel(16);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 16; ++t)
    {
        // t is captured by value because the loop changes it while threads are running. The tree,
        // the points and the results are shared by reference and outlive the joins below.
        threads.emplace_back(
            [&, t]
            {
                for (const Vec& p : points)
                {
                    parallel[t].push_back(tree.EvaluateWithGradient(p).evaluation);
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    for (const std::vector<double>& values : parallel)
    {
        // Exact comparison of length, order and values: each thread must have produced the same
        // 2000 numbers as the serial run.
        EXPECT_EQ(values, serial);
    }
}

TEST(Bounds, BoxesAndRangesGrow)
{
    Box box = Box::CreateEmpty();
    // Extending by an empty box must change nothing, whether the target is itself empty or, as
    // further down, already has an extent.
    kvt::ExtendRect(box, Box::CreateEmpty());
    EXPECT_TRUE(box.IsEmpty());
    // The first real box replaces the empty one completely; no corner at the origin may remain in
    // the result.
    kvt::ExtendRect(box, Box(Vec(1, 2, 3), Vec(1, 1, 1)));
    EXPECT_EQ(box, Box(Vec(1, 2, 3), Vec(1, 1, 1)));
    kvt::ExtendRect(box, Box(Vec(-1, 2.5, 3.5), Vec(0.5, 3, 0.1)));
    // The boxes reach from (1, 2, 3) to (2, 3, 4) and from (-1, 2.5, 3.5) to (-0.5, 5.5, 3.6).
    // Together they span (-1, 2, 3) to (2, 5.5, 4), which is size (3, 3.5, 1).
    EXPECT_EQ(box, Box(Vec(-1, 2, 3), Vec(3, 3.5, 1)));
    kvt::ExtendRect(box, Box::CreateEmpty());
    EXPECT_EQ(box, Box(Vec(-1, 2, 3), Vec(3, 3.5, 1)));

    // The margin is added on both sides, so the origin moves by -0.5 and each size grows by 1.
    EXPECT_EQ(kvt::GrowRect(Box(Vec(0, 0, 0), Vec(1, 2, 3)), 0.5), Box(Vec(-0.5, -0.5, -0.5), Vec(2, 3, 4)));
    // Growing must not turn an empty box into a real one.
    EXPECT_TRUE(kvt::GrowRect(Box::CreateEmpty(), 2.0).IsEmpty());

    kvt::SimplexMesh<2, 3, float> mesh;
    EXPECT_TRUE(kvt::MeshBounds(mesh).IsEmpty());
    // The mesh has no triangles; the vertices alone determine the bounds.
    mesh.AddVertex(Eigen::Vector3f(1, 1, 1));
    mesh.AddVertex(Eigen::Vector3f(-1, 3, 0.5f));
    mesh.AddVertex(Eigen::Vector3f(0, 2, 4));
    const kvt::Rect<3, float> bounds = kvt::MeshBounds(mesh);
    EXPECT_EQ(bounds.GetOrigin(), Eigen::Vector3f(-1, 1, 0.5f));
    // The vertices reach from (-1, 1, 0.5) to (1, 3, 4), and the size is the difference.
    EXPECT_EQ(bounds.GetSize(), Eigen::Vector3f(2, 2, 3.5f));

    kvt::Range<double> range = kvt::CreateEmptyRange();
    EXPECT_TRUE(range.IsEmpty());
    kvt::ExtendRange(range, 3.0);
    // A single value gives a range of zero width, which is not the same as an empty one.
    EXPECT_EQ(range, kvt::Range<double>(3.0, 3.0));
    kvt::ExtendRange(range, -1.0);
    // 2 already lies between -1 and 3, so this call must leave both ends alone.
    kvt::ExtendRange(range, 2.0);
    EXPECT_EQ(range, kvt::Range<double>(-1.0, 3.0));
}

} // namespace
