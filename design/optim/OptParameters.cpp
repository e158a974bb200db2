/*
 * Gives parameter tables their default behaviour on top of the two pure virtual conversions: print
 * and read size a buffer by m_count and go through getVector and setFromVector, so a derived table
 * must set m_count before either is used.
 */
#include "design/optim/OptParameters.h"

#include <istream>
#include <ostream>

namespace KTV
{

OptParameters::OptParameters() = default;

OptParameters::~OptParameters() = default;

double OptParameters::getScale(int)
{
    return 1.0;
}

void OptParameters::print(std::ostream& out)
{
    std::vector<double> values(static_cast<size_t>(m_count));
    const int count = getVector(values.data());
    for (int i = 0; i < count; ++i)
        out << values[static_cast<size_t>(i)] << "\n";
}

void OptParameters::read(std::istream& in)
{
    std::vector<double> values(static_cast<size_t>(m_count));
    for (double& value : values)
        in >> value;
    setFromVector(values.data());
}

OptParamBounds OptParameters::getBounds(int i)
{
    // An index outside the list throws std::out_of_range.
    return m_bounds.at(static_cast<size_t>(i));
}

void OptParameters::initNormalizers() {}

} // namespace KTV
