/*
 * Implements the tolerant comparison, distance, arithmetic and text output of Quad, and also holds
 * the destructor of Point4.
 */
#include "geometry/vocabulary/Quad.h"

#include "geometry/vocabulary/Point4.h"

#include <cmath>
#include <ostream>

namespace KTV
{

Quad::~Quad() {}

Point4::~Point4() {}

bool Quad::operator==(const Quad& other) const
{
    // The tolerance applies to each value on its own and does not chain: 0 equals 8e-7 and 8e-7
    // equals 1.6e-6, yet 0 and 1.6e-6 differ.
    for (int i = 0; i < 4; ++i)
        if (std::fabs((*this)[i] - other[i]) > 1e-6)
            return false;
    return true;
}

double Quad::distance(const Quad& other) const
{
    double s = 0.0;
    for (int i = 0; i < 4; ++i)
        s += (m_v[i] - other.m_v[i]) * (m_v[i] - other.m_v[i]);
    return std::sqrt(s);
}

Quad operator*(const Quad& q, double s)
{
    return Quad(q[0] * s, q[1] * s, q[2] * s, q[3] * s);
}

Quad operator*(double s, const Quad& q)
{
    return q * s;
}

Quad operator+(const Quad& a, const Quad& b)
{
    return Quad(a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]);
}

std::ostream& operator<<(std::ostream& os, const Quad& q)
{
    os << "(" << q[0] << ", " << q[1] << ", " << q[2] << ", " << q[3] << ")";
    return os;
}

} // namespace KTV
