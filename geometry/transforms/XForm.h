#pragma once
// A 4 x 4 homogeneous transform (rotation, per-axis scale, translation) acting on column
// vectors: a point p maps to M (p, 1); the translation is the last column.

#include "geometry/transforms/Matrix.h"
#include "geometry/transforms/Rotation.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

class XForm : public Matrix<double>
{
public:
    // The identity.
    XForm();
    XForm(const XForm& other) = default;
    explicit XForm(const Transformer& t);
    // Sixteen doubles, row by row.
    explicit XForm(const double* rowMajor);
    // Element (r, c) = R(r, c) * s[c] for r, c < 3; column 3 = t; last row (0, 0, 0, 1).
    XForm(const Rotation& r, const Triplet& translation, const Triplet& scale);
    // Column c = axis c * s[c]; column 3 = t.
    XForm(const Triplet& xAxis, const Triplet& yAxis, const Triplet& zAxis, const Triplet& translation,
          const Triplet& scale);
    // Rotation(angleX, angleY, angleZ) (radians) with translation and scale.
    XForm(double angleX, double angleY, double angleZ, const Triplet& translation, const Triplet& scale);
    // Accepts a 4 x 4 matrix only; otherwise throws a std::runtime_error "assignment error".
    XForm(const Matrix<double>& m);
    virtual ~XForm() {}
    // a * b.
    XForm(const XForm& a, const XForm& b) : Matrix<double>(4, 4, Uninitialised{})
    {
        const double* x = a.data();
        const double* y = b.data();
        double* z = data();
        for (unsigned i = 0; i < 4; ++i)
        {
            const double x0 = x[4 * i], x1 = x[4 * i + 1], x2 = x[4 * i + 2], x3 = x[4 * i + 3];
            double* row = z + 4 * i;
            row[0] = x0 * y[0] + x1 * y[4] + x2 * y[8] + x3 * y[12];
            row[1] = x0 * y[1] + x1 * y[5] + x2 * y[9] + x3 * y[13];
            row[2] = x0 * y[2] + x1 * y[6] + x2 * y[10] + x3 * y[14];
            row[3] = x0 * y[3] + x1 * y[7] + x2 * y[11] + x3 * y[15];
        }
    }

    XForm& operator=(const XForm& other)
    {
        if (this != &other && rows() == 4 && cols() == 4 && stride() == 4 && other.stride() == 4)
        {
            const double* src = other.data();
            double* dst = data();
            for (int k = 0; k < 16; ++k)
                dst[k] = src[k];
        }
        else if (this != &other)
        {
            Matrix<double>::operator=(other);
        }
        return *this;
    }
    // 4 x 4 only, else the "assignment error" exception and no change.
    XForm& operator=(const Matrix<double>& m);

    void set(const Transformer& t) { setValues(t.m); }
    void toTransformer(Transformer& t) const { getValues(t.m); }

    // First three rows of M (p, 1); the last row is not used.
    Point3 transformPoint(const Triplet& p) const
    {
        const double* d = data();
        return Point3(d[0] * p.x + d[1] * p.y + d[2] * p.z + d[3],
                      d[4] * p.x + d[5] * p.y + d[6] * p.z + d[7],
                      d[8] * p.x + d[9] * p.y + d[10] * p.z + d[11]);
    }
    // Upper-left 3 x 3 times v; the translation is ignored.
    Vector3 rotate(const Triplet& v) const
    {
        const double* d = data();
        return Vector3(d[0] * v.x + d[1] * v.y + d[2] * v.z, d[4] * v.x + d[5] * v.y + d[6] * v.z,
                       d[8] * v.x + d[9] * v.y + d[10] * v.z);
    }
    // The upper-left 3 x 3 block, scale included.
    Rotation getRotation() const;
    void getAxes(Vector3& x, Vector3& y, Vector3& z) const;
    // Multiplies the upper-left 3 x 3 elements by the factor; translation and last row unchanged.
    void scaleLinearPart(double factor);
    Vector3 getTranslation() const
    {
        const double* d = data();
        return Vector3(d[3], d[7], d[11]);
    }
};

// The product of two transforms as a transform (same values as the Matrix product).
inline XForm operator*(const XForm& a, const XForm& b)
{
    XForm r(a, b);
    return r;
}

// Mixed products stay general matrices (a transform times a column, for instance).
inline Matrix<double> operator*(const XForm& a, const Matrix<double>& b)
{
    return static_cast<const Matrix<double>&>(a) * b;
}
inline Matrix<double> operator*(const Matrix<double>& a, const XForm& b)
{
    return a * static_cast<const Matrix<double>&>(b);
}

} // namespace KTV
