/*
 * Keeps the unknowns of the arch fit, a placement of three angles and three shifts plus the shape
 * coefficients, as plain members and offers them to the solver as a list of bounded entries. Every
 * entry holds an adapter pointing at one member, so values set through the list show up at once in
 * the getters. Most list operations are passed on to shared helpers. A table starts empty: reset
 * must run before the solver asks for entries, and again whenever the start placement moves,
 * because the bounds are fixed around it.
 */
#include "design/optim/ArchOptParameters.h"

#include "design/optim/OptParamAdapter.h"
#include "design/optim/ParameterEntries.h"
#include "geometry/transforms/XForm.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace KTV
{

ArchOptParameters::ArchOptParameters(const XForm& transform, const std::vector<double>& coefficients,
                                     const std::vector<double>& eigenvalues)
    : m_logger(std::make_shared<Logger>("morvane.lib.crownoptimizer.ArchOptParameters")),
      _coefficients(coefficients), _eigenvalues(eigenvalues)
{
    setPlacement(transform);
}

ArchOptParameters::~ArchOptParameters()
{
    ArchOptParameters::clearParameters();
}

void ArchOptParameters::setFromVector(const double* values)
{
    entries::setFromVector(_entries, values);
}

int ArchOptParameters::getVector(double* values)
{
    entries::getVector(_entries, values);
    // The count is the one stored by the last reset, so rows added or cleared outside reset are
    // not reflected in it.
    return m_count;
}

double ArchOptParameters::getScale(int i)
{
    return _entries.at(static_cast<size_t>(i)).scale;
}

OptParamBounds ArchOptParameters::getBounds(int i)
{
    return _entries.at(static_cast<size_t>(i)).bounds;
}

void ArchOptParameters::initNormalizers()
{
    entries::initNormalizers(_entries);
}

void ArchOptParameters::resolveRelativeBounds(const double* values)
{
    entries::resolveRelativeBounds(_entries, values);
}

void ArchOptParameters::buildTable()
{
    // The narrow range is 10 degrees in radians and the wide one 45 degrees. Shifts go with them
    // as 3 and 20.
    const double angle = _narrowBounds ? 0.17453292519943295 : 3.141592653589793 / 4.0;
    const double shift = _narrowBounds ? 3.0 : 20.0;
    const double weight = 100.0;
    const struct
    {
        const char* name;
        double* value;
        double limit;
    } placement[] = {{"RotationX", &_rotationX, angle}, {"RotationY", &_rotationY, angle},
                     {"RotationZ", &_rotationZ, angle}, {"ShiftX", &_shiftX, shift},
                     {"ShiftY", &_shiftY, shift},       {"ShiftZ", &_shiftZ, shift}};
    for (const auto& item : placement)
        addParameter(item.name, OptParamBounds(1, -item.limit, item.limit, weight),
                     new OptParamAdapter(item.value), 1.0);
    for (size_t k = 0; k < _coefficients.size(); ++k)
    {
        const double lambda = k < _eigenvalues.size() ? _eigenvalues[k] : 0.0;
        // An eigenvalue is a variance, so its root is the standard deviation: 4 gives limits of -6
        // and 6. A coefficient without an eigenvalue gets the range 0 to 0 and is thereby held at
        // zero.
        const double limit = 3.0 * std::sqrt(lambda);
        // The adapter keeps the address of the vector's element, so _coefficients must not grow or
        // be reassigned while entries exist. Filling it with zeros in reset leaves the addresses
        // valid.
        addParameter("PCACoef" + std::to_string(k), OptParamBounds(0, -limit, limit, weight),
                     new OptParamAdapter(&_coefficients[k]), 1.0);
    }
}

void ArchOptParameters::clearParameters()
{
    entries::clear(_entries);
}

void ArchOptParameters::addParameter(const std::string& name, const OptParamBounds& bounds,
                                     OptParamAdapter* adapter, double scale)
{
    // The table owns the adapter from here on, also when the bounds are refused.
    std::unique_ptr<OptParamAdapter> owned(adapter);
    ArchOptParameter entry;
    entry.name = name;
    entry.bounds = OptParamBounds(bounds.relative ? 1 : 0, bounds.lower, bounds.upper, bounds.minLower,
                                  bounds.maxUpper, bounds.boundWeight);
    entry.scale = scale;
    entry.adapter = owned.release();
    _entries.push_back(entry);
}

void ArchOptParameters::getRawValues(double* values)
{
    entries::getRawValues(_entries, values);
}

void ArchOptParameters::clampToBounds(const double* values)
{
    entries::clampToBounds(_entries, values);
}

// The order is fixed: the placement is set first, the rows are built, and only then are relative
// bounds resolved, since they are centred on the values read back from the members. Clamping comes
// last because it needs resolved bounds.
void ArchOptParameters::reset(const XForm& transform, bool zeroCoefficients)
{
    clearParameters();
    if (zeroCoefficients)
        std::fill(_coefficients.begin(), _coefficients.end(), 0.0);
    setPlacement(transform);
    buildTable();
    m_count = static_cast<int>(_entries.size());
    m_logger->info("Number of arch optimization parameters: " + std::to_string(m_count));
    std::vector<double> values(_entries.size());
    getRawValues(values.data());
    resolveRelativeBounds(values.data());
    clampToBounds(values.data());
}

void ArchOptParameters::setPlacement(const XForm& transform)
{
    const double r10 = transform(1, 0);
    const double r00 = transform(0, 0);
    // This element is minus the sine of the Y angle. Rounding can leave it at something like
    // 1.0000000002, for which asin gives NaN, hence the clamp. The formulas expect a rotation
    // without scale; a quarter turn about Z has r10 = 1 and r00 = 0 and yields pi/2 for Z.
    const double r20 = std::max(-1.0, std::min(1.0, transform(2, 0)));
    _rotationZ = std::atan2(r10, r00);
    _rotationY = -std::asin(r20);
    _rotationX = std::atan2(transform(2, 1), transform(2, 2));
    const Vector3 shift = transform.getTranslation();
    _shiftX = shift.x;
    _shiftY = shift.y;
    _shiftZ = shift.z;
}

std::string ArchOptParameters::getParameterName(int i) const
{
    return _entries.at(static_cast<size_t>(i)).name;
}

OptParamAdapter* ArchOptParameters::getAdapter(int i) const
{
    return _entries.at(static_cast<size_t>(i)).adapter;
}

void ArchOptParameters::printTable(std::ostream& out)
{
    entries::printTable(_entries, out);
}

} // namespace KTV
