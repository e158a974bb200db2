#pragma once
// A homogeneous point (x, y, z, w): the control point of NURBS curves and surfaces, the
// position stored Euclidean with a separate weight.

#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Quad.h"

namespace KTV
{

class Point4 : public Quad
{
public:
    // (0, 0, 0, 1).
    Point4() : Quad(0.0, 0.0, 0.0, 1.0) {}
    // (x, y, z, 1).
    Point4(const Triplet& p) : Quad(p.x, p.y, p.z, 1.0) {}
    Point4(const Point4& other) = default;
    Point4(const Quad& other) : Quad(other) {}
    Point4(double x_, double y_, double z_, double w_) : Quad(x_, y_, z_, w_) {}
    ~Point4() override;

    Point4 operator=(const Point4& other)
    {
        Quad::operator=(other);
        return *this;
    }
    Point4 operator=(const QuadRecord& r)
    {
        for (int i = 0; i < 4; ++i)
            m_v[i] = r.values[i];
        return *this;
    }
    // Sets x, y, z and keeps the weight.
    Point4 operator=(const Triplet& p)
    {
        m_v[0] = p.x;
        m_v[1] = p.y;
        m_v[2] = p.z;
        return *this;
    }
    // Sets all four values.
    Point4 operator=(double value)
    {
        for (double& v : m_v)
            v = value;
        return *this;
    }

    double& x() { return m_v[0]; }
    double& y() { return m_v[1]; }
    double& z() { return m_v[2]; }
    double& w() { return m_v[3]; }
    double x() const { return m_v[0]; }
    double y() const { return m_v[1]; }
    double z() const { return m_v[2]; }
    double w() const { return m_v[3]; }

    void set(const Triplet& p, double weight)
    {
        m_v[0] = p.x;
        m_v[1] = p.y;
        m_v[2] = p.z;
        m_v[3] = weight;
    }
    // (x, y, z) without dividing by w.
    Point3 toPoint3() const { return Point3(m_v[0], m_v[1], m_v[2]); }
    Point4 divideByWeight() const
    {
        return Point4(m_v[0] / m_v[3], m_v[1] / m_v[3], m_v[2] / m_v[3], m_v[3]);
    }
    Point4 multiplyByWeight() const
    {
        return Point4(m_v[0] * m_v[3], m_v[1] * m_v[3], m_v[2] * m_v[3], m_v[3]);
    }
};

} // namespace KTV
