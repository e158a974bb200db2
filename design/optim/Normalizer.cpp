#include "design/optim/Normalizer.h"

namespace KTV
{

Normalizer::Normalizer(double lower, double upper) : m_lower(lower), m_upper(upper) {}

Normalizer::~Normalizer() = default;

double Normalizer::forward(double x) const
{
    // A resolved relative range can be empty; every value then sits at its one point.
    if (!(m_upper > m_lower))
        return 0.0;
    return (x - m_lower) / (m_upper - m_lower);
}

double Normalizer::backward(double x) const
{
    if (!(m_upper > m_lower))
        return m_lower;
    return m_lower + (m_upper - m_lower) * x;
}

} // namespace KTV
