/*
 * Implements comparison, bounds and stream input and output for Triplet, and the angle and
 * projection methods of Vector3. Angles are returned in degrees, and a zero-length vector gives 0
 * in angle and angleXY.
 */
#include "geometry/vocabulary/Triplet.h"

#include "geometry/transforms/Matrix.h"
#include "geometry/vocabulary/Vector3.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

namespace KTV
{

namespace
{
constexpr double kTolerance = 1e-6;
constexpr double kPi = 3.14159265358979323846;

// Rounding can push a cosine slightly past 1 or -1, where acos returns NaN.
double clampCosine(double c)
{
    return std::max(-1.0, std::min(1.0, c));
}
} // namespace

Matrix<double> Triplet::toMatrix() const
{
    Matrix<double> m(3, 1);
    m(0, 0) = x;
    m(1, 0) = y;
    m(2, 0) = z;
    return m;
}

bool Triplet::operator==(const Triplet& o) const
{
    return std::fabs(x - o.x) < kTolerance && std::fabs(y - o.y) < kTolerance &&
           std::fabs(z - o.z) < kTolerance;
}

double Triplet::distance(const Triplet& o) const
{
    return std::sqrt(distanceSquared(o));
}

double distance(const Triplet& a, const Triplet& b)
{
    return a.distance(b);
}

void Triplet::updateBounds(Triplet& min, Triplet& max) const
{
    for (int i = 0; i < 3; ++i)
    {
        // Two independent tests, so bounds started with min high and max low both take the first
        // value.
        if (min[i] > (*this)[i])
            min[i] = (*this)[i];
        if ((*this)[i] > max[i])
            max[i] = (*this)[i];
    }
}

std::ostream& operator<<(std::ostream& os, const Triplet& t)
{
    os << t.x << ' ' << t.y << ' ' << t.z;
    return os;
}

std::istream& operator>>(std::istream& is, Triplet& t)
{
    // For the input "1 a 3" reading stops at y, z keeps this 0, and t becomes (1, 0, 0).
    double x = 0.0, y = 0.0, z = 0.0;
    is >> x >> y >> z;
    t.x = x;
    t.y = y;
    t.z = z;
    return is;
}

double Vector3::angle(const Triplet& other) const
{
    const double la = length();
    const double lb = Vector3(other).length();
    if (!(la > 0.0) || !(lb > 0.0))
        return 0.0;
    const double c = dot(other) / (la * lb);
    // Snaps angles below about 0.08 degrees to 0; the next test does the same near 180.
    if (std::fabs(c - 1.0) < kTolerance)
        return 0.0;
    if (std::fabs(c + 1.0) < kTolerance)
        return 180.0;
    return std::acos(clampCosine(c)) * 180.0 / kPi;
}

double Vector3::angleXY(const Triplet& other) const
{
    Vector3 a(x, y, 0.0);
    Vector3 b(other.x, other.y, 0.0);
    const double la = a.length(), lb = b.length();
    if (!(la > 0.0) || !(lb > 0.0))
        return 0.0;
    a /= la;
    b /= lb;
    // acos cannot tell the turning side. Turning a counterclockwise by phi must land on b; if not,
    // the angle is 360 - phi. From (1, 0) to (0, -1), phi is 90, the turned vector is (0, 1), and
    // the result is 270.
    const double phi = std::acos(clampCosine(a.dot(b)));
    const Vector3 turned(a.x * std::cos(phi) - a.y * std::sin(phi), a.x * std::sin(phi) + a.y * std::cos(phi),
                         0.0);
    if (turned.distance(b) > 1e-4)
        return 360.0 - phi * 180.0 / kPi;
    return phi * 180.0 / kPi;
}

double Vector3::signedAngle(const Triplet& other, const Triplet& axis) const
{
    const Vector3 n = Vector3(axis).getNormalized();
    const Vector3 c = cross(other).getNormalized();
    const double e = angle(other);
    // The sign follows the right-hand rule about axis: x to y is 90 about z and -90 about -z.
    if (c.dot(n) < 0.0)
        return -e;
    return e;
}

Vector3 Vector3::getPerpendicularComponent(const Triplet& t) const
{
    // The qualifier is needed because the member dot hides the free function. Dividing by tt lets
    // t have any length: (3, 4, 0) against (2, 0, 0) leaves (0, 4, 0).
    const double tt = KTV::dot(t, t);
    if (!(tt > 0.0))
        return *this;
    return Vector3(*this - t * (dot(t) / tt));
}

} // namespace KTV
