#include "design/optim/MultiOptParameters.h"

#include <istream>
#include <ostream>
#include <stdexcept>

namespace KTV
{

MultiOptParameters::MultiOptParameters() = default;

MultiOptParameters::~MultiOptParameters()
{
    for (OptParameters* member : m_members)
        delete member;
}

void MultiOptParameters::setFromVector(const double* values)
{
    for (OptParameters* member : m_members)
    {
        member->setFromVector(values);
        values += member->getCount();
    }
}

int MultiOptParameters::getVector(double* values)
{
    int count = 0;
    for (OptParameters* member : m_members)
        count += member->getVector(values + count);
    return count;
}

double MultiOptParameters::getScale(int i)
{
    if (i >= 0)
        for (OptParameters* member : m_members)
        {
            if (i < member->getCount())
                return member->getScale(i);
            i -= member->getCount();
        }
    throw std::runtime_error("Fail to get the scale of an optimization parameter");
}

void MultiOptParameters::print(std::ostream& out)
{
    for (OptParameters* member : m_members)
        member->print(out);
}

void MultiOptParameters::read(std::istream& in)
{
    for (OptParameters* member : m_members)
        member->read(in);
}

void MultiOptParameters::initNormalizers()
{
    for (OptParameters* member : m_members)
        member->initNormalizers();
}

void MultiOptParameters::add(OptParameters* table)
{
    m_members.push_back(table);
    m_count += table->getCount();
}

} // namespace KTV
