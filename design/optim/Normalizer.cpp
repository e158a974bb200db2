#include "design/optim/Normalizer.h"

#include "services/Pending.h"

namespace KTV
{

Normalizer::Normalizer(double lower, double upper) : m_lower(lower), m_upper(upper) {}

Normalizer::~Normalizer() = default;

double Normalizer::forward(double) const
{
    return KTV_PENDING();
}

double Normalizer::backward(double) const
{
    return KTV_PENDING();
}

} // namespace KTV
