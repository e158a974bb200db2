/*
 * Computes the signed angle between two lines from three plain 3-vectors held as arrays.
 */
#include "geometry/vocabulary/VectorTriple.h"

#include <cmath>

namespace KTV
{

namespace
{
void cross3(const double* p, const double* q, double* out)
{
    out[0] = p[1] * q[2] - p[2] * q[1];
    out[1] = p[2] * q[0] - p[0] * q[2];
    out[2] = p[0] * q[1] - p[1] * q[0];
}

// atan2(|p x q|, p . q).
double angle3(const double* p, const double* q)
{
    double c[3];
    cross3(p, q, c);
    return std::atan2(std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]),
                      p[0] * q[0] + p[1] * q[1] + p[2] * q[2]);
}
} // namespace

VectorTriple::VectorTriple(const double* a_, const double* b_, const double* r_)
{
    for (int i = 0; i < 3; ++i)
    {
        a[i] = a_[i];
        b[i] = b_[i];
        r[i] = r_[i];
    }
}

VectorTriple::VectorTriple(const Triplet& a_, const Triplet& b_, const Triplet& r_)
    : a{a_.x, a_.y, a_.z}, b{b_.x, b_.y, b_.z}, r{r_.x, r_.y, r_.z}
{
}

double VectorTriple::signedLineAngle(double* out)
{
    // The strict comparison keeps a as it is when the lines are perpendicular. With a = (1, 0, 0)
    // and b = (-1, 1, 0) the angle is 135 degrees, so a becomes (-1, 0, 0) and the angle 45.
    const double minusA[3] = {-a[0], -a[1], -a[2]};
    if (angle3(minusA, b) < angle3(a, b))
        for (double& v : a)
            v = -v;
    // Taken after the flip, since turning a round also reverses the normal; in that example n is
    // (0, 0, -1), and r = (0, 0, 1) gives -pi/4.
    double n[3];
    cross3(a, b, n);
    const double minusN[3] = {-n[0], -n[1], -n[2]};
    const double magnitude = std::fabs(angle3(a, b));
    const double result = angle3(r, n) > angle3(r, minusN) ? -magnitude : magnitude;
    if (out)
        *out = result;
    return result;
}

} // namespace KTV
