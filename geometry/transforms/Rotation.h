#pragma once
// A 3 x 3 rotation (not forced to be orthonormal). From three angles in radians it is
// Rz * Ry * Rx: the x rotation acts first.

#include "geometry/transforms/Matrix.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

class AxisTriple;

class Rotation : public Matrix<double>
{
public:
    // The identity.
    Rotation();
    // The matrix whose columns are a, b and c.
    Rotation(const Vector3& a, const Vector3& b, const Vector3& c);
    // Rz(angleZ) * Ry(angleY) * Rx(angleX), radians.
    Rotation(double angleX, double angleY, double angleZ);
    // Accepts a 3 x 3 matrix only; otherwise throws a std::runtime_error "assignment error".
    Rotation(const Matrix<double>& m);
    // The matrix whose rows are the three vectors.
    explicit Rotation(const AxisTriple& rows);
    Rotation(const Rotation& other) = default;
    virtual ~Rotation();

    Rotation& operator=(const Rotation& other) = default;
    // 3 x 3 only, else the "assignment error" exception and no change.
    Rotation& operator=(const Matrix<double>& m);

    // Columns 0, 1 and 2.
    void getAxes(Vector3& x, Vector3& y, Vector3& z) const;

    // R v.
    Point3 transform(const Triplet& v) const
    {
        const double* d = data();
        return Point3(d[0] * v.x + d[1] * v.y + d[2] * v.z, d[3] * v.x + d[4] * v.y + d[5] * v.z,
                      d[6] * v.x + d[7] * v.y + d[8] * v.z);
    }
    void getColumns(Vector3& x, Vector3& y, Vector3& z) const;
};

} // namespace KTV
