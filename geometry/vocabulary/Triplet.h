#pragma once
// Three-component value types: the coordinates of every point and direction.

#include <iosfwd>

namespace KTV
{

template <typename T> class Matrix;

// Plain xyz record: no base, no virtual functions. The form in which coordinates
// cross into the field and mesh libraries and into some numeric routines.
struct XYZ
{
    double x;
    double y;
    double z;
};

// Base of Point3 and Vector3: three doubles behind a virtual destructor.
// Assignments and compound assignments return a copy of the result, not a reference.
// Equality is tolerant: every component must differ by strictly less than 1e-6.
class Triplet
{
public:
    Triplet() : x(0.0), y(0.0), z(0.0) {}
    Triplet(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    Triplet(const Triplet& o) : x(o.x), y(o.y), z(o.z) {}
    Triplet(const XYZ& r) : x(r.x), y(r.y), z(r.z) {}
    virtual ~Triplet() {}

    // 0 gives x, 1 gives y, every other index (2, negative, larger) gives z.
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    void getValues(double* out) const
    {
        out[0] = x;
        out[1] = y;
        out[2] = z;
    }
    XYZ toXYZ() const { return XYZ{x, y, z}; }
    // A 3 x 1 column holding x, y, z.
    Matrix<double> toMatrix() const;

    Triplet operator=(const Triplet& o)
    {
        x = o.x;
        y = o.y;
        z = o.z;
        return *this;
    }
    bool operator==(const Triplet& o) const;
    bool operator!=(const Triplet& o) const { return !(*this == o); }

    Triplet operator+=(const Triplet& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Triplet operator-=(const Triplet& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Triplet operator*=(double s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Triplet operator/=(double s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    // True when x, y and z are all exactly 0 (a NaN component gives false).
    bool isZero() const { return x == 0.0 && y == 0.0 && z == 0.0; }

    double dot(const Triplet& o) const { return x * o.x + y * o.y + z * o.z; }
    double distance(const Triplet& o) const;
    double distanceSquared(const Triplet& o) const
    {
        const double dx = x - o.x, dy = y - o.y, dz = z - o.z;
        return dx * dx + dy * dy + dz * dz;
    }
    // Lowers min and raises max per component to include this value.
    void updateBounds(Triplet& min, Triplet& max) const;

    double x;
    double y;
    double z;
};

// True when any component differs in exact comparison (NaN counts as different).
inline bool differsExactly(const Triplet& a, const Triplet& b)
{
    return !(a.x == b.x) || !(a.y == b.y) || !(a.z == b.z);
}

inline Triplet operator+(const Triplet& a, const Triplet& b)
{
    return Triplet(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline Triplet operator-(const Triplet& a, const Triplet& b)
{
    return Triplet(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline Triplet operator-(const Triplet& a)
{
    return Triplet(-a.x, -a.y, -a.z);
}
inline Triplet operator*(const Triplet& a, double s)
{
    return Triplet(a.x * s, a.y * s, a.z * s);
}
inline Triplet operator*(double s, const Triplet& a)
{
    return Triplet(a.x * s, a.y * s, a.z * s);
}
inline Triplet operator/(const Triplet& a, double s)
{
    return Triplet(a.x / s, a.y / s, a.z / s);
}

inline double dot(const Triplet& a, const Triplet& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
double distance(const Triplet& a, const Triplet& b);

// Writes "x y z" with the stream's number formatting.
std::ostream& operator<<(std::ostream& os, const Triplet& t);
// Reads x, y, z; a value that fails to be read is stored as 0. Test the stream afterwards.
std::istream& operator>>(std::istream& is, Triplet& t);

} // namespace KTV
