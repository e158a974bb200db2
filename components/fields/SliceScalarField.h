#pragma once

#include <map>
#include <memory>

#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"

namespace kvt
{

template <int D> class SliceScalarField;
template <int D> class InterpolationScalarField;

/// The plane z = t of a 3D field as a 2D field: value f(x, y, t), gradient the first two components of
/// f's. Owns a clone of the field.
template <> class SliceScalarField<2> final : public Clonable<IScalarField<2>, SliceScalarField<2>>
{
public:
    SliceScalarField(const IScalarField<3>& i_field, double i_t) : m_field(i_field.Clone()), m_t(i_t) {}
    SliceScalarField(const SliceScalarField& i_other)
        : Clonable<IScalarField<2>, SliceScalarField<2>>(i_other), m_field(i_other.m_field->Clone()),
          m_t(i_other.m_t)
    {
    }
    SliceScalarField& operator=(const SliceScalarField&) = delete;

private:
    double Evaluate_(const Eigen::Vector2d& i_point) const override
    {
        return m_field->Evaluate(Eigen::Vector3d(i_point.x(), i_point.y(), m_t));
    }
    EvaluationAndGradient<2> EvaluateWithGradient_(const Eigen::Vector2d& i_point) const override
    {
        const EvaluationAndGradient<3> result =
            m_field->EvaluateWithGradient(Eigen::Vector3d(i_point.x(), i_point.y(), m_t));
        return {result.evaluation, result.gradient.head<2>()};
    }

    std::unique_ptr<IScalarField<3>> m_field;
    double m_t;
};

/// 2D fields keyed by z, blended linearly in z between neighbouring keys; below the first key the first
/// field alone, at or above the last the last alone (z gradient 0 there). Not to be evaluated empty.
template <>
class InterpolationScalarField<3> final : public Clonable<IScalarField<3>, InterpolationScalarField<3>>
{
public:
    InterpolationScalarField() = default;
    InterpolationScalarField(const InterpolationScalarField& i_other);
    InterpolationScalarField& operator=(const InterpolationScalarField&) = delete;

    /// Stores a clone of i_field under i_key; a key already present keeps its first field.
    void Add(const IScalarField<2>& i_field, double i_key);

    std::size_t GetNumberOfSlices() const { return m_slices.size(); }

private:
    double Evaluate_(const Eigen::Vector3d& i_point) const override;
    EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override;

    std::map<double, std::unique_ptr<IScalarField<2>>> m_slices;
};

} // namespace kvt
