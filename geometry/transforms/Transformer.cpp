/*
 * Does 4 x 4 matrix arithmetic directly on sixteen row-major doubles. Scaling, transposition and
 * inversion rewrite the record in place, while multiply overwrites it with the product of two
 * others. Comparison is exact, whereas isIdentity accepts a tolerance.
 */
#include "geometry/transforms/Transformer.h"

#include <cmath>
#include <utility>

namespace KTV
{

bool Transformer::operator==(const Transformer& other) const
{
    for (int i = 0; i < 16; ++i)
        if (!(m[i] == other.m[i]))
            return false;
    return true;
}

Transformer& Transformer::scaleAll(double factor)
{
    for (double& element : m)
        element *= factor;
    return *this;
}

void Transformer::transpose()
{
    // Starting col at row + 1 visits each off-diagonal pair once; a full sweep would swap every
    // pair back again.
    for (int row = 0; row < 4; ++row)
        for (int col = row + 1; col < 4; ++col)
            std::swap(m[4 * row + col], m[4 * col + row]);
}

bool Transformer::invert()
{
    // The elements are copied first because the assignments to m below overwrite values that later
    // cofactors still need.
    const double a00 = m[0], a01 = m[1], a02 = m[2], a03 = m[3];
    const double a10 = m[4], a11 = m[5], a12 = m[6], a13 = m[7];
    const double a20 = m[8], a21 = m[9], a22 = m[10], a23 = m[11];
    const double a30 = m[12], a31 = m[13], a32 = m[14], a33 = m[15];

    // The s values are 2 x 2 minors of the top two rows, the c values those of the bottom two.
    const double s0 = a00 * a11 - a10 * a01;
    const double s1 = a00 * a12 - a10 * a02;
    const double s2 = a00 * a13 - a10 * a03;
    const double s3 = a01 * a12 - a11 * a02;
    const double s4 = a01 * a13 - a11 * a03;
    const double s5 = a02 * a13 - a12 * a03;
    const double c5 = a22 * a33 - a32 * a23;
    const double c4 = a21 * a33 - a31 * a23;
    const double c3 = a21 * a32 - a31 * a22;
    const double c2 = a20 * a33 - a30 * a23;
    const double c1 = a20 * a32 - a30 * a22;
    const double c0 = a20 * a31 - a30 * a21;

    // Each top minor meets the bottom minor of the two remaining columns. For diag(2, 2, 2, 1), s0
    // = 4 and c5 = 2 give 8, and m[0] becomes 2 * 2 / 8 = 0.5.
    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    if (det == 0.0)
        return false;
    const double k = 1.0 / det;

    m[0] = (a11 * c5 - a12 * c4 + a13 * c3) * k;
    m[1] = (-a01 * c5 + a02 * c4 - a03 * c3) * k;
    m[2] = (a31 * s5 - a32 * s4 + a33 * s3) * k;
    m[3] = (-a21 * s5 + a22 * s4 - a23 * s3) * k;

    m[4] = (-a10 * c5 + a12 * c2 - a13 * c1) * k;
    m[5] = (a00 * c5 - a02 * c2 + a03 * c1) * k;
    m[6] = (-a30 * s5 + a32 * s2 - a33 * s1) * k;
    m[7] = (a20 * s5 - a22 * s2 + a23 * s1) * k;

    m[8] = (a10 * c4 - a11 * c2 + a13 * c0) * k;
    m[9] = (-a00 * c4 + a01 * c2 - a03 * c0) * k;
    m[10] = (a30 * s4 - a31 * s2 + a33 * s0) * k;
    m[11] = (-a20 * s4 + a21 * s2 - a23 * s0) * k;

    m[12] = (-a10 * c3 + a11 * c1 - a12 * c0) * k;
    m[13] = (a00 * c3 - a01 * c1 + a02 * c0) * k;
    m[14] = (-a30 * s3 + a31 * s1 - a32 * s0) * k;
    m[15] = (a20 * s3 - a21 * s1 + a22 * s0) * k;
    return true;
}

void Transformer::multiply(const Transformer& a, const Transformer& b)
{
    // Collecting the product in r keeps a and b readable when either is this record.
    double r[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += a.m[4 * i + k] * b.m[4 * k + j];
            r[4 * i + j] = s;
        }
    for (int i = 0; i < 16; ++i)
        m[i] = r[i];
}

bool isIdentity(const Transformer& t, double tolerance)
{
    for (int i = 0; i < 16; ++i)
    {
        const double identity = i % 5 == 0 ? 1.0 : 0.0;
        // The strict comparison makes a tolerance of 0 reject even an exact identity.
        if (!(tolerance > std::fabs(t.m[i] - identity)))
            return false;
    }
    return true;
}

} // namespace KTV
