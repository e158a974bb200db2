#pragma once
// The three vertex indices of one triangle.

namespace KTV
{

// Face record of meshes read from STL, of the octree and of the drawable mesh objects.
// Indices are kept in winding order (a, b, c).
class IndexTriple
{
public:
    IndexTriple() : m_index{0, 0, 0} {}
    IndexTriple(int a, int b, int c) : m_index{a, b, c} {}
    // (a, c, b) when flip is set: the reversed winding.
    IndexTriple(int a, int b, int c, bool flip) : m_index{a, flip ? c : b, flip ? b : c} {}

    // Index k for k = 0, 1, 2; 0 for any other k.
    int get(int k) const { return k >= 0 && k < 3 ? m_index[k] : 0; }
    // Sets index k (0..2) and returns v; any other k changes nothing.
    int set(int k, int v)
    {
        if (k >= 0 && k < 3)
            m_index[k] = v;
        return v;
    }
    int& operator[](int k) { return m_index[k]; }
    int operator[](int k) const { return m_index[k]; }

    // Exchanges the second and third index.
    void flip()
    {
        const int t = m_index[1];
        m_index[1] = m_index[2];
        m_index[2] = t;
    }

    bool operator==(const IndexTriple& o) const
    {
        return m_index[0] == o.m_index[0] && m_index[1] == o.m_index[1] && m_index[2] == o.m_index[2];
    }
    bool operator!=(const IndexTriple& o) const { return !(*this == o); }

private:
    int m_index[3];
};

} // namespace KTV
