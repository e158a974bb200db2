/*
 * Evaluates two child fields at a point and merges the values into one, so nested nodes form an
 * expression tree that a single call walks from the root to the leaves. The base classes hold the
 * operands and the rounding radius, and the final classes supply only the value formula and its
 * matching gradient. A constructor taking a vector first folds the list into one pair of operands,
 * then delegates to a private constructor that takes over that pair. The value and the gradient
 * methods must keep the same case split, or the gradient would belong to another surface than the
 * value.
 */
#pragma once

#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"

namespace kvt
{

/// The Boolean combinators of two fields (negative inside). Each owns clones of its operands, so it can be
/// built from temporaries, cloned as a whole tree and evaluated from several threads at once.
///   union          min(f1, f2)
///   intersection   max(f1, f2)
///   rounded union  r - sqrt((r - f1)^2 + (r - f2)^2) where f1 < r and f2 < r, else the union
///   rounded subtraction (f1 minus f2)  sqrt((r + f1)^2 + (r - f2)^2) - r where f1 > -r and -f2 > -r,
///                  else max(f1, -f2)
/// A tie between the operands gives the second operand's gradient. The n-ary unions fold from the right:
/// f1 with (f2 with (... with fn)); fewer than two fields throw std::invalid_argument "You can't union less
/// than 2 fields.". A negative rounding radius throws std::invalid_argument "The rounding radius should be
/// >= 0.".
template <int D, typename Derived> class IBooleanScalarField : public Clonable<IScalarField<D>, Derived>
{
public:
    using Field = IScalarField<D>;
    using Point = typename Field::Point;

    IBooleanScalarField(const Field& i_first, const Field& i_second)
        : m_first(i_first.Clone()), m_second(i_second.Clone())
    {
    }
    // The unique_ptr members rule out a default copy, so both subtrees are duplicated and the copy
    // shares no node with its source. Declaring this constructor also suppresses the implicit
    // move, so std::move on a node still clones and leaves the source intact.
    IBooleanScalarField(const IBooleanScalarField& i_other)
        : Clonable<Field, Derived>(i_other), m_first(i_other.m_first->Clone()),
          m_second(i_other.m_second->Clone())
    {
    }
    // Operands are set at construction and not replaced afterwards, so the references from
    // GetFirst and GetSecond stay valid as long as the node lives.
    IBooleanScalarField& operator=(const IBooleanScalarField&) = delete;

    const Field& GetFirst() const { return *m_first; }
    const Field& GetSecond() const { return *m_second; }

protected:
    // Takes ownership without cloning. The fold relies on this: cloning the accumulated rest at
    // each step would copy the same subtrees again and again. Both pointers must be non-null,
    // since the getters dereference them unchecked.
    IBooleanScalarField(std::unique_ptr<Field> i_first, std::unique_ptr<Field> i_second)
        : m_first(std::move(i_first)), m_second(std::move(i_second))
    {
    }
    ~IBooleanScalarField() override = default;

    /// The first field and the fold of the rest made by i_combine (two operands: their clones).
    template <typename Combine>
    static std::pair<std::unique_ptr<Field>, std::unique_ptr<Field>>
    Fold(const std::vector<const Field*>& i_fields, Combine i_combine)
    {
        // Has to precede back() and size() - 2: an empty list has no last element, and the
        // unsigned subtraction would wrap around for a size below 2.
        if (i_fields.size() < 2)
        {
            throw std::invalid_argument("You can't union less than 2 fields.");
        }
        // The last field is the innermost operand. For four fields the loop runs with i = 2 and
        // then i = 1, wrapping f3 around f4 and f2 around that result. For two fields i starts at
        // 0 and the loop is skipped. Stopping at 1 also keeps the unsigned index from wrapping
        // below zero.
        std::unique_ptr<Field> rest = i_fields.back()->Clone();
        for (std::size_t i = i_fields.size() - 2; i >= 1; --i)
        {
            rest = i_combine(*i_fields[i], std::move(rest));
        }
        // The fold stops one node short because the outermost combination is the object being
        // constructed, which receives f1 and the rest as its operands.
        return {i_fields.front()->Clone(), std::move(rest)};
    }

private:
    std::unique_ptr<Field> m_first;
    std::unique_ptr<Field> m_second;
};

/// The two operands and the rounding radius r >= 0 of a rounded Boolean.
template <int D, typename Derived> class IRoundedBooleanScalarField : public IBooleanScalarField<D, Derived>
{
public:
    using Field = IScalarField<D>;

    IRoundedBooleanScalarField(const Field& i_first, const Field& i_second, double i_radius)
        : IBooleanScalarField<D, Derived>(i_first, i_second), m_radius(i_radius)
    {
        // The clones already exist when this throws; the finished base subobject is then destroyed
        // and releases them.
        CheckRadius(i_radius);
    }

    double GetRadius() const { return m_radius; }

protected:
    IRoundedBooleanScalarField(std::unique_ptr<Field> i_first, std::unique_ptr<Field> i_second,
                               double i_radius)
        : IBooleanScalarField<D, Derived>(std::move(i_first), std::move(i_second)), m_radius(i_radius)
    {
        // Checked here as well because the nodes made by a fold do not pass through the public
        // two-field constructor.
        CheckRadius(i_radius);
    }
    ~IRoundedBooleanScalarField() override = default;

    static void CheckRadius(double i_radius)
    {
        // The negated comparison also rejects NaN, for which both r < 0 and r >= 0 are false. Zero
        // is accepted.
        if (!(i_radius >= 0.0))
        {
            throw std::invalid_argument("The rounding radius should be >= 0.");
        }
    }

private:
    // Measured in the units of the operands' values, since it is compared with them directly.
    double m_radius;
};

template <int D>
class BooleanUnionScalarField final : public IBooleanScalarField<D, BooleanUnionScalarField<D>>
{
    using Base = IBooleanScalarField<D, BooleanUnionScalarField<D>>;

public:
    using typename Base::Field;
    using typename Base::Point;

    BooleanUnionScalarField(const Field& i_first, const Field& i_second) : Base(i_first, i_second) {}
    // Both operands come out of one Fold call, so the constructor delegates with the resulting
    // pair instead of initialising the base from two separate expressions.
    explicit BooleanUnionScalarField(const std::vector<const Field*>& i_fields)
        : BooleanUnionScalarField(
              FoldTag(), Base::Fold(i_fields,
                                    [](const Field& i_field, std::unique_ptr<Field> i_rest) {
                                        // Uses new because this constructor is private: the lambda
                                        // has the access of the enclosing class, while
                                        // std::make_unique would not.
                                        return std::unique_ptr<Field>(
                                            new BooleanUnionScalarField(i_field.Clone(), std::move(i_rest)));
                                    }))
    {
    }

private:
    struct FoldTag
    {
    };
    // Moves each half out of the pair, so handing over a fold copies no subtree.
    BooleanUnionScalarField(FoldTag, std::pair<std::unique_ptr<Field>, std::unique_ptr<Field>> i_operands)
        : Base(std::move(i_operands.first), std::move(i_operands.second))
    {
    }
    BooleanUnionScalarField(std::unique_ptr<Field> i_first, std::unique_ptr<Field> i_second)
        : Base(std::move(i_first), std::move(i_second))
    {
    }

    double Evaluate_(const Point& i_point) const override
    {
        return std::min(this->GetFirst().Evaluate(i_point), this->GetSecond().Evaluate(i_point));
    }
    // Returns one operand's result whole, so value and gradient always come from the same field.
    // Values -2 and 1 give -2 with the first gradient. The gradient may jump where the operands
    // are equal.
    EvaluationAndGradient<D> EvaluateWithGradient_(const Point& i_point) const override
    {
        const EvaluationAndGradient<D> first = this->GetFirst().EvaluateWithGradient(i_point);
        const EvaluationAndGradient<D> second = this->GetSecond().EvaluateWithGradient(i_point);
        return first.evaluation < second.evaluation ? first : second;
    }
};

// The result is negative only where both operands are: values -2 and 1 give 1, a point outside.
// There is no list constructor, so more than two fields are intersected by nesting nodes.
template <int D>
class BooleanIntersectionScalarField final : public IBooleanScalarField<D, BooleanIntersectionScalarField<D>>
{
    using Base = IBooleanScalarField<D, BooleanIntersectionScalarField<D>>;

public:
    using typename Base::Field;
    using typename Base::Point;

    BooleanIntersectionScalarField(const Field& i_first, const Field& i_second) : Base(i_first, i_second) {}

private:
    double Evaluate_(const Point& i_point) const override
    {
        return std::max(this->GetFirst().Evaluate(i_point), this->GetSecond().Evaluate(i_point));
    }
    EvaluationAndGradient<D> EvaluateWithGradient_(const Point& i_point) const override
    {
        const EvaluationAndGradient<D> first = this->GetFirst().EvaluateWithGradient(i_point);
        const EvaluationAndGradient<D> second = this->GetSecond().EvaluateWithGradient(i_point);
        return first.evaluation > second.evaluation ? first : second;
    }
};

template <int D>
class RoundedBooleanUnionScalarField final
    : public IRoundedBooleanScalarField<D, RoundedBooleanUnionScalarField<D>>
{
    using Base = IRoundedBooleanScalarField<D, RoundedBooleanUnionScalarField<D>>;

public:
    using Field = IScalarField<D>;
    using Point = typename Field::Point;

    RoundedBooleanUnionScalarField(const Field& i_first, const Field& i_second, double i_radius)
        : Base(i_first, i_second, i_radius)
    {
    }
    // While the values are below r, the nesting collapses to r - sqrt(sum of (r - fi)^2), so the
    // order of the fields does not change the result beyond rounding error. Three fields at 0 with
    // r = 1 give 1 - sqrt(3), about -0.73. The field count is checked before the radius, because
    // Fold runs first.
    RoundedBooleanUnionScalarField(const std::vector<const Field*>& i_fields, double i_radius)
        : RoundedBooleanUnionScalarField(
              FoldTag(),
              Base::Fold(i_fields,
                         [i_radius](const Field& i_field, std::unique_ptr<Field> i_rest)
                         {
                             return std::unique_ptr<Field>(new RoundedBooleanUnionScalarField(
                                 i_field.Clone(), std::move(i_rest), i_radius));
                         }),
              i_radius)
    {
    }

private:
    struct FoldTag
    {
    };
    RoundedBooleanUnionScalarField(FoldTag,
                                   std::pair<std::unique_ptr<Field>, std::unique_ptr<Field>> i_operands,
                                   double i_radius)
        : Base(std::move(i_operands.first), std::move(i_operands.second), i_radius)
    {
    }
    RoundedBooleanUnionScalarField(std::unique_ptr<Field> i_first, std::unique_ptr<Field> i_second,
                                   double i_radius)
        : Base(std::move(i_first), std::move(i_second), i_radius)
    {
    }

    double Evaluate_(const Point& i_point) const override
    {
        const double r = this->GetRadius();
        const double f1 = this->GetFirst().Evaluate(i_point);
        const double f2 = this->GetSecond().Evaluate(i_point);
        // With r = 1, f1 = 0.4 and f2 = 0.2 the result is 1 - hypot(0.6, 0.8) = 0, so a point
        // outside both operands lands on the blended surface. At f1 = r the formula reduces to f2,
        // which joins the plain minimum without a step. With r = 0 the zero level is that of the
        // plain union, but the values inside both differ: -3 and -4 give -5.
        if (f1 < r && f2 < r)
        {
            return r - std::hypot(r - f1, r - f2);
        }
        return std::min(f1, f2);
    }
    EvaluationAndGradient<D> EvaluateWithGradient_(const Point& i_point) const override
    {
        const double r = this->GetRadius();
        const EvaluationAndGradient<D> first = this->GetFirst().EvaluateWithGradient(i_point);
        const EvaluationAndGradient<D> second = this->GetSecond().EvaluateWithGradient(i_point);
        if (first.evaluation < r && second.evaluation < r)
        {
            // Both distances are positive under the strict test above, so length cannot be zero.
            // Differentiating -hypot(a, b) brings in the minus signs of a = r - f1 and b = r - f2,
            // which cancel and leave a plus-weighted sum of the gradients.
            const double a = r - first.evaluation;
            const double b = r - second.evaluation;
            const double length = std::hypot(a, b);
            return {r - length, (a * first.gradient + b * second.gradient) / length};
        }
        return first.evaluation < second.evaluation ? first : second;
    }
};

/// The first operand minus the second, rounded by r.
template <int D>
class RoundedBooleanSubtractionScalarField final
    : public IRoundedBooleanScalarField<D, RoundedBooleanSubtractionScalarField<D>>
{
    using Base = IRoundedBooleanScalarField<D, RoundedBooleanSubtractionScalarField<D>>;

public:
    using Field = IScalarField<D>;
    using Point = typename Field::Point;

    RoundedBooleanSubtractionScalarField(const Field& i_first, const Field& i_second, double i_radius)
        : Base(i_first, i_second, i_radius)
    {
    }

private:
    double Evaluate_(const Point& i_point) const override
    {
        const double r = this->GetRadius();
        const double f1 = this->GetFirst().Evaluate(i_point);
        // Negating the second field turns its inside into its outside, so subtraction becomes a
        // rounded intersection of f1 and h.
        const double h = -this->GetSecond().Evaluate(i_point);
        // With r = 1, f1 = -0.4 and h = -0.2 the result is hypot(0.6, 0.8) - 1 = 0: a point that
        // the sharp subtraction keeps inside lies on the surface, so the rounding removes material
        // at the edge. At f1 = -r the formula gives h, in step with the maximum below.
        if (f1 > -r && h > -r)
        {
            return std::hypot(r + f1, r + h) - r;
        }
        return std::max(f1, h);
    }
    EvaluationAndGradient<D> EvaluateWithGradient_(const Point& i_point) const override
    {
        const double r = this->GetRadius();
        const EvaluationAndGradient<D> first = this->GetFirst().EvaluateWithGradient(i_point);
        const EvaluationAndGradient<D> second = this->GetSecond().EvaluateWithGradient(i_point);
        const double h = -second.evaluation;
        if (first.evaluation > -r && h > -r)
        {
            // Both terms are positive here, which keeps the division by length defined. The second
            // gradient enters with a minus because b contains -f2.
            const double a = r + first.evaluation;
            const double b = r + h;
            const double length = std::hypot(a, b);
            return {length - r, (a * first.gradient - b * second.gradient) / length};
        }
        // Compares with h rather than with the second field's own value, to choose the same branch
        // as std::max in Evaluate_.
        if (first.evaluation > h)
        {
            return first;
        }
        // Value and gradient are both negated, since the result describes the complement of the
        // second field.
        return {h, -second.gradient};
    }
};

// Files including this header use the three-dimensional code instantiated once in Combinators.cpp.
// Another dimension is instantiated wherever it is used.
extern template class BooleanUnionScalarField<3>;
extern template class BooleanIntersectionScalarField<3>;
extern template class RoundedBooleanUnionScalarField<3>;
extern template class RoundedBooleanSubtractionScalarField<3>;

} // namespace kvt
