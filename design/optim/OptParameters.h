#pragma once
// The abstract parameter table of an optimiser: moves values between a design and the internal
// vector, gives scales and bounds, prints and reads the vector.

#include "design/optim/OptParamBounds.h"

#include <iosfwd>
#include <vector>

namespace KTV
{

class OptParameters
{
public:
    OptParameters();
    virtual ~OptParameters();

    // Converts each internal value to its real value and writes it into the design.
    virtual void setFromVector(const double* values) = 0;
    // Reads each real value from the design as its internal value; returns the count.
    virtual int getVector(double* values) = 0;
    // 1.0.
    virtual double getScale(int i);
    // getVector's values, one per line.
    virtual void print(std::ostream& out);
    // Reads count numbers and calls setFromVector with them.
    virtual void read(std::istream& in);
    // Copy of entry i of the bounds list.
    virtual OptParamBounds getBounds(int i);
    virtual void initNormalizers();

    int getCount() const { return m_count; }

    // A statistical crown's start lists (three scales, three shifts, then the shape coefficients)
    // by method, and one lower and one upper bound per shape coefficient.
    std::vector<double> pcaCoefficients;
    std::vector<double> acmCoefficients;
    std::vector<double> coefficientLowerBounds;
    std::vector<double> coefficientUpperBounds;

protected:
    int m_count = 0;
    std::vector<OptParamBounds> m_bounds;
};

} // namespace KTV
