/*
 * Provides a real cubic solver, plane angle and rotation helpers, clamped interpolation and an
 * interval search over sorted values.
 */
#include "geometry/vocabulary/NumericRoutines.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kThird = 0.3333333333333333;

double signedCubeRoot(double y)
{
    // std::pow gives NaN for a negative base with a fractional exponent, so the sign is handled
    // separately.
    if (y > 0.0)
        return std::pow(y, kThird);
    if (y < 0.0)
        return -std::pow(-y, kThird);
    return 0.0;
}
} // namespace

void solveCubic(double a2, double a1, double a0, int* count, XYZ* roots)
{
    // Shifting x by s removes the quadratic term, leaving t^3 + p t + q.
    const double s = -a2 / 3.0;
    const double p = a1 - a2 * a2 / 3.0;
    const double q = s * s * s + a2 * s * s + a1 * s + a0;
    const double d = p * p * p / 27.0 + q * q / 4.0;
    // One real root: only roots->x is written. For x^3 - 8, q = -8 and r = 4 give 2 + 0 = 2.
    if (d > 0.0)
    {
        const double r = std::sqrt(d);
        roots->x = signedCubeRoot(-q / 2.0 + r) + signedCubeRoot(-q / 2.0 - r) + s;
        *count = 1;
        return;
    }
    const double g = std::sqrt(-d);
    const double f = -q / 2.0;
    const double rho = std::sqrt(g * g + f * f);
    double phi = 0.0;
    // Requiring g > 0 avoids 0 / 0 for a triple root, where rho is 0 and the three results equal
    // s. For x^3 - x, phi is pi/2 and the roots come out as 1, -1, 0.
    if (f >= 0.0 && g > 0.0)
        phi = std::asin(g / rho);
    else if (f < 0.0)
        phi = kPi - std::asin(g / rho);
    const double h = 2.0 * std::pow(rho, kThird);
    roots->x = h * std::cos(phi / 3.0) + s;
    roots->y = h * std::cos((phi + 2.0 * kPi) / 3.0) + s;
    roots->z = h * std::cos((phi + 4.0 * kPi) / 3.0) + s;
    *count = 3;
}

double angleBetween2D(double ax, double ay, double bx, double by)
{
    // The angle runs counter-clockwise from a to b: (1, 0) to (0, -1) gives -pi/2, shifted to 3
    // pi/2.
    double a = std::atan2(ax * by - ay * bx, ax * bx + ay * by);
    if (a < 0.0)
        a += 2.0 * kPi;
    return a;
}

void rotate2D(double x, double y, double angle, double* outX, double* outY)
{
    const double c = std::cos(angle), s = std::sin(angle);
    *outX = c * x - s * y;
    *outY = s * x + c * y;
}

double interpolateClamped(double y0, double y1, double x0, double x1, double x)
{
    const double xc = std::min(x1, std::max(x0, x));
    // Expects x0 <= x1; a span up to 1e-6 uses slope 1, which keeps the result within that span of
    // y0.
    const double slope = std::fabs(x1 - x0) > 1e-6 ? (y1 - y0) / (x1 - x0) : 1.0;
    return y0 + (xc - x0) * slope;
}

int findInterval(double x, const std::vector<double>& v)
{
    const int n = static_cast<int>(v.size());
    if (n == 0 || x < v[0])
        return -1;
    if (x > v[n - 1])
        return n - 1;
    // With v ascending, v[lo] <= x <= v[hi] holds throughout. For {1, 2, 4}, x = 2 and x = 4 both
    // give 1, while 5 has already returned 2.
    int lo = 0, hi = n - 1;
    while (hi - lo > 1)
    {
        const int probe = (lo + hi) / 2;
        if (x == v[probe])
            return probe;
        if (x > v[probe])
            lo = probe;
        else
            hi = probe;
    }
    return lo;
}

} // namespace KTV
