/*
 * Builds 3 x 3 rotations and 4 x 4 homogeneous transforms on top of Matrix<double>, and reads axes
 * and blocks back out. Vectors are stored as columns, except when a Rotation comes from an
 * AxisTriple, whose entries become rows. Conversions from a general matrix check the dimensions
 * before handing over to the base assignment, so a Rotation stays 3 x 3 and an XForm 4 x 4 on
 * those paths.
 */
#include "geometry/transforms/XForm.h"

#include "geometry/transforms/AxisTriple.h"

#include <cmath>
#include <stdexcept>

namespace KTV
{

namespace
{
[[noreturn]] void assignmentError()
{
    throw std::runtime_error("assignment error");
}
} // namespace

Rotation::Rotation() : Matrix<double>(3, 3)
{
    setIdentity();
}

Rotation::Rotation(const Vector3& a, const Vector3& b, const Vector3& c) : Matrix<double>(3, 3)
{
    for (int r = 0; r < 3; ++r)
    {
        at(r, 0) = a[r];
        at(r, 1) = b[r];
        at(r, 2) = c[r];
    }
}

// Angles are in radians. Since vectors are columns, the product rz * ry * rx turns about x first,
// then y, then z; angleZ = pi/2 alone takes (1, 0, 0) to (0, 1, 0).
Rotation::Rotation(double angleX, double angleY, double angleZ) : Matrix<double>(3, 3)
{
    const double ca = std::cos(angleX), sa = std::sin(angleX);
    const double cb = std::cos(angleY), sb = std::sin(angleY);
    const double cg = std::cos(angleZ), sg = std::sin(angleZ);
    Matrix<double> rx(3, 3), ry(3, 3), rz(3, 3);
    const double vx[9] = {1, 0, 0, 0, ca, -sa, 0, sa, ca};
    const double vy[9] = {cb, 0, sb, 0, 1, 0, -sb, 0, cb};
    const double vz[9] = {cg, -sg, 0, sg, cg, 0, 0, 0, 1};
    rx.setValues(vx);
    ry.setValues(vy);
    rz.setValues(vz);
    Matrix<double>::operator=((rz * ry) * rx);
}

Rotation::Rotation(const Matrix<double>& m) : Matrix<double>(3, 3)
{
    if (m.rows() != 3 || m.cols() != 3)
        assignmentError();
    Matrix<double>::operator=(m);
}

// Element r of the triple fills row r, the transpose of the layout that the three-vector
// constructor produces.
Rotation::Rotation(const AxisTriple& rows) : Matrix<double>(3, 3)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            at(r, c) = rows[r][c];
}

Rotation::~Rotation() {}

Rotation& Rotation::operator=(const Matrix<double>& m)
{
    // Checking before assigning means a matrix of the wrong size throws while the old elements are
    // still intact.
    if (m.rows() != 3 || m.cols() != 3)
        assignmentError();
    // The base operator is named explicitly because a plain assignment would call this operator
    // again without end.
    Matrix<double>::operator=(m);
    return *this;
}

void Rotation::getColumns(Vector3& x, Vector3& y, Vector3& z) const
{
    x = Vector3(at(0, 0), at(1, 0), at(2, 0));
    y = Vector3(at(0, 1), at(1, 1), at(2, 1));
    z = Vector3(at(0, 2), at(1, 2), at(2, 2));
}

XForm::XForm() : Matrix<double>(4, 4)
{
    setIdentity();
}

XForm::XForm(const Transformer& t) : Matrix<double>(4, 4)
{
    setValues(t.m);
}

XForm::XForm(const double* rowMajor) : Matrix<double>(4, 4)
{
    setValues(rowMajor);
}

XForm::XForm(const Rotation& r, const Triplet& translation, const Triplet& scale) : Matrix<double>(4, 4)
{
    for (int i = 0; i < 3; ++i)
    {
        // Scaling whole columns applies the scale before the rotation. With scale (2, 1, 1) and a
        // quarter turn about z, (1, 0, 0) goes to (0, 2, 0) plus the translation.
        for (int c = 0; c < 3; ++c)
            at(i, c) = r.at(i, c) * scale[c];
        at(i, 3) = translation[i];
    }
    // The other three elements of the last row are not written here, so the row (0, 0, 0, 1)
    // depends on the base constructor supplying zeros.
    at(3, 3) = 1.0;
}

XForm::XForm(const Triplet& xAxis, const Triplet& yAxis, const Triplet& zAxis, const Triplet& translation,
             const Triplet& scale)
    : Matrix<double>(4, 4)
{
    for (int i = 0; i < 3; ++i)
    {
        at(i, 0) = xAxis[i] * scale[0];
        at(i, 1) = yAxis[i] * scale[1];
        at(i, 2) = zAxis[i] * scale[2];
        at(i, 3) = translation[i];
    }
    at(3, 3) = 1.0;
}

XForm::XForm(double angleX, double angleY, double angleZ, const Triplet& translation, const Triplet& scale)
    : XForm(Rotation(angleX, angleY, angleZ), translation, scale)
{
}

XForm::XForm(const Matrix<double>& m) : Matrix<double>(4, 4)
{
    if (m.rows() != 4 || m.cols() != 4)
        assignmentError();
    Matrix<double>::operator=(m);
}

XForm& XForm::operator=(const Matrix<double>& m)
{
    if (m.rows() != 4 || m.cols() != 4)
        assignmentError();
    Matrix<double>::operator=(m);
    return *this;
}

Rotation XForm::getRotation() const
{
    Rotation r;
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3; ++c)
            r.at(i, c) = at(i, c);
    return r;
}

void XForm::getAxes(Vector3& x, Vector3& y, Vector3& z) const
{
    x = Vector3(at(0, 0), at(1, 0), at(2, 0));
    y = Vector3(at(0, 1), at(1, 1), at(2, 1));
    z = Vector3(at(0, 2), at(1, 2), at(2, 2));
}

void Rotation::getAxes(Vector3& x, Vector3& y, Vector3& z) const
{
    getColumns(x, y, z);
}

// Unlike Transformer::scaleAll, this changes the size of the mapped geometry about the
// translation: with factor 2, a point that went to t + v now goes to t + 2v.
void XForm::scaleLinearPart(double factor)
{
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3; ++c)
            at(i, c) *= factor;
}

} // namespace KTV
