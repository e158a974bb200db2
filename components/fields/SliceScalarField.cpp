/*
 * Builds a three-dimensional field from planar fields placed at z keys, blending linearly between
 * the two slices around a point. The slices are ordered by key, which lets evaluation find both
 * neighbours with one upper_bound. Below the first key and from the last key upwards one slice is
 * used alone, so the field is constant in z there. At least one slice has to be added before
 * evaluating.
 */
#include "components/fields/SliceScalarField.h"

#include <cassert>

namespace kvt
{

InterpolationScalarField<3>::InterpolationScalarField(const InterpolationScalarField& i_other)
    : Clonable<IScalarField<3>, InterpolationScalarField<3>>(i_other)
{
    for (const auto& [key, field] : i_other.m_slices)
    {
        m_slices.emplace(key, field->Clone());
    }
}

void InterpolationScalarField<3>::Add(const IScalarField<2>& i_field, double i_key)
{
    // The first slice at a key stays; a later one with the same key is ignored and not cloned.
    if (m_slices.find(i_key) == m_slices.end())
    {
        m_slices.emplace(i_key, i_field.Clone());
    }
}

double InterpolationScalarField<3>::Evaluate_(const Eigen::Vector3d& i_point) const
{
    assert(!m_slices.empty());
    const Eigen::Vector2d planar = i_point.head<2>();
    // The first slice strictly above z. A z equal to an inner key makes that slice the low one
    // with w = 0.
    const auto high = m_slices.upper_bound(i_point.z());
    if (high == m_slices.begin())
    {
        return high->second->Evaluate(planar);
    }
    if (high == m_slices.end())
    {
        return m_slices.rbegin()->second->Evaluate(planar);
    }
    const auto low = std::prev(high);
    // Keys 2 and 6 with z = 3 give w = 0.25. Keys are distinct, so the divisor is not 0.
    const double w = (i_point.z() - low->first) / (high->first - low->first);
    return (1.0 - w) * low->second->Evaluate(planar) + w * high->second->Evaluate(planar);
}

EvaluationAndGradient<3>
InterpolationScalarField<3>::EvaluateWithGradient_(const Eigen::Vector3d& i_point) const
{
    assert(!m_slices.empty());
    const Eigen::Vector2d planar = i_point.head<2>();
    const auto high = m_slices.upper_bound(i_point.z());
    if (high == m_slices.begin() || high == m_slices.end())
    {
        const IScalarField<2>& alone = high == m_slices.begin() ? *high->second : *m_slices.rbegin()->second;
        const EvaluationAndGradient<2> result = alone.EvaluateWithGradient(planar);
        return {result.evaluation, Eigen::Vector3d(result.gradient.x(), result.gradient.y(), 0.0)};
    }
    const auto low = std::prev(high);
    const double span = high->first - low->first;
    const double w = (i_point.z() - low->first) / span;
    const EvaluationAndGradient<2> lo = low->second->EvaluateWithGradient(planar);
    const EvaluationAndGradient<2> hi = high->second->EvaluateWithGradient(planar);
    const Eigen::Vector2d gradient = (1.0 - w) * lo.gradient + w * hi.gradient;
    // The z component is the slope between the slices: values 1 and 5 over a span of 2 give 2. It
    // can jump at a key.
    return {(1.0 - w) * lo.evaluation + w * hi.evaluation,
            Eigen::Vector3d(gradient.x(), gradient.y(), (hi.evaluation - lo.evaluation) / span)};
}

} // namespace kvt
