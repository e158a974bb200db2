/*
 * Holds the six numbers of a plane for the optimiser and converts them between real values and the
 * bounded internal form. Constructor, setFromVector, getVector and toPlane share one order, normal
 * first and centre second, so a change to it has to reach all of them.
 */
#include "design/occlusion/PlaneOptParameters.h"

#include <ostream>

namespace KTV
{

PlaneOptParameters::PlaneOptParameters(const Vector3& normal, const Point3& centre)
{
    m_count = 6;
    const double start[6] = {normal.x, normal.y, normal.z, centre.x, centre.y, centre.z};
    for (int k = 0; k < 6; ++k)
    {
        m_values[k] = start[k];
        // A start normal component of 0.9 may move between -0.1 and 1.9, a centre coordinate of 12
        // between 2 and 22.
        const double reach = k < 3 ? 1.0 : 10.0;
        m_bounds.emplace_back(0, start[k] - reach, start[k] + reach, 100.0);
    }
}

PlaneOptParameters::~PlaneOptParameters() = default;

void PlaneOptParameters::setFromVector(const double* x)
{
    for (int k = 0; k < 6; ++k)
        m_values[k] = m_bounds[static_cast<size_t>(k)].toReal(x[k]);
}

int PlaneOptParameters::getVector(double* out)
{
    for (int k = 0; k < 6; ++k)
        out[k] = m_bounds[static_cast<size_t>(k)].toInternal(m_values[k]);
    return m_count;
}

void PlaneOptParameters::print(std::ostream& out)
{
    static const char* const labels[6] = {"nx: ", "ny: ", "nz: ", "cx: ", "cy: ", "cz: "};
    for (int k = 0; k < 6; ++k)
        out << labels[k] << m_values[k] << std::endl;
}

Plane4 PlaneOptParameters::toPlane() const
{
    return Plane4(Vector3(m_values[0], m_values[1], m_values[2]),
                  Point3(m_values[3], m_values[4], m_values[5]));
}

} // namespace KTV
