#pragma once

#include <functional>
#include <memory>

#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"
#include "kvtmath3d/Rect.h"

namespace kvt
{

/// The first field where the predicate holds at the point, the second elsewhere (values and gradients
/// alike). Owns clones of both fields and a copy of the predicate; a predicate's copies must be safe to
/// call from several threads at once.
template <int D> class SelectionScalarField final : public Clonable<IScalarField<D>, SelectionScalarField<D>>
{
public:
    using Field = IScalarField<D>;
    using Point = typename Field::Point;
    using Predicate = std::function<bool(const Point&)>;

    SelectionScalarField(const Field& i_first, const Field& i_second, Predicate i_predicate)
        : m_first(i_first.Clone()), m_second(i_second.Clone()), m_predicate(std::move(i_predicate))
    {
    }
    SelectionScalarField(const SelectionScalarField& i_other)
        : Clonable<Field, SelectionScalarField<D>>(i_other), m_first(i_other.m_first->Clone()),
          m_second(i_other.m_second->Clone()), m_predicate(i_other.m_predicate)
    {
    }
    SelectionScalarField& operator=(const SelectionScalarField&) = delete;

private:
    double Evaluate_(const Point& i_point) const override
    {
        return m_predicate(i_point) ? m_first->Evaluate(i_point) : m_second->Evaluate(i_point);
    }
    EvaluationAndGradient<D> EvaluateWithGradient_(const Point& i_point) const override
    {
        return m_predicate(i_point) ? m_first->EvaluateWithGradient(i_point)
                                    : m_second->EvaluateWithGradient(i_point);
    }

    std::unique_ptr<Field> m_first;
    std::unique_ptr<Field> m_second;
    Predicate m_predicate;
};

extern template class SelectionScalarField<3>;

/// i_field strictly inside i_box and +infinity elsewhere (on the box's boundary too): far outside every
/// solid, so the part of a solid beyond the box drops out of every union.
SelectionScalarField<3> SelectInsideRect(const IScalarField<3>& i_field, const Rect<3, double>& i_box);

/// The signed distance of a closed surface lying in i_box, positive wherever the point is outside the box
/// (|i_field| there): no point beyond a solid's bounding box is inside it, whatever sign the field
/// gives there (a pseudo-normal sign errs beside a fold of the surface, however far away).
SelectionScalarField<3> OutsideRectIsOutside(const IScalarField<3>& i_field, const Rect<3, double>& i_box);

} // namespace kvt
