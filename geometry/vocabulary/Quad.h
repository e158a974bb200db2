#pragma once
// Four doubles behind a virtual destructor: the base of Point4 and Plane4. Assignments
// and compound assignments return copies. Equality allows differences up to 1e-6.

#include <iosfwd>

namespace KTV
{

// Plain record of four doubles for passing a Quad's values in and out.
struct QuadRecord
{
    double values[4];
};

class Quad
{
public:
    Quad() : m_v{0.0, 0.0, 0.0, 0.0} {}
    Quad(double a, double b, double c, double d) : m_v{a, b, c, d} {}
    Quad(const Quad& other) = default;
    virtual ~Quad();

    Quad operator=(const Quad& other)
    {
        for (int i = 0; i < 4; ++i)
            m_v[i] = other.m_v[i];
        return *this;
    }

    // 0, 1, 2 select the first three values; every other index the fourth.
    double& operator[](int i) { return m_v[i >= 0 && i < 3 ? i : 3]; }
    double operator[](int i) const { return m_v[i >= 0 && i < 3 ? i : 3]; }

    Quad operator+=(const Quad& other)
    {
        for (int i = 0; i < 4; ++i)
            m_v[i] += other.m_v[i];
        return *this;
    }
    Quad operator/=(double s)
    {
        for (double& v : m_v)
            v /= s;
        return *this;
    }
    // False as soon as one value differs by more than 1e-6.
    bool operator==(const Quad& other) const;
    bool operator!=(const Quad& other) const { return !(*this == other); }
    // Euclidean distance over all four values.
    double distance(const Quad& other) const;

    void getValues(double* out) const
    {
        for (int i = 0; i < 4; ++i)
            out[i] = m_v[i];
    }
    QuadRecord toArray() const { return QuadRecord{{m_v[0], m_v[1], m_v[2], m_v[3]}}; }

protected:
    double m_v[4];
};

Quad operator*(const Quad& q, double s);
Quad operator*(double s, const Quad& q);
Quad operator+(const Quad& a, const Quad& b);
// Writes "(a, b, c, d)" with the stream's number formatting.
std::ostream& operator<<(std::ostream& os, const Quad& q);

} // namespace KTV
