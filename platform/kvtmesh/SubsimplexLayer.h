#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

namespace kvt
{

namespace detail
{
constexpr unsigned BinomialCoefficient(unsigned i_n, unsigned i_k)
{
    unsigned result = 1;
    for (unsigned i = 1; i <= i_k; ++i)
    {
        result = result * (i_n - i_k + i) / i;
    }
    return result;
}
} // namespace detail

/// One element of type T for each K-dimensional face of a D-simplex, in the simplex's own order:
/// SubsimplexLayer<2, 0, unsigned int> holds the three vertex indices of a triangle, SubsimplexLayer<2, 0,
/// Vector3d> its three vertex positions.
template <unsigned D, unsigned K, typename T> class SubsimplexLayer
{
public:
    static constexpr std::size_t mg_size = detail::BinomialCoefficient(D + 1, K + 1);

    SubsimplexLayer() = default;
    template <typename... Args, typename = std::enable_if_t<sizeof...(Args) == mg_size>>
    SubsimplexLayer(const Args&... i_elements) : m_elements{{T(i_elements)...}}
    {
    }

    static constexpr std::size_t size() { return mg_size; }
    const T& operator[](std::size_t i_index) const { return m_elements[i_index]; }
    T& operator[](std::size_t i_index) { return m_elements[i_index]; }
    auto begin() const { return m_elements.begin(); }
    auto end() const { return m_elements.end(); }
    auto begin() { return m_elements.begin(); }
    auto end() { return m_elements.end(); }

    bool operator==(const SubsimplexLayer& i_other) const { return m_elements == i_other.m_elements; }
    bool operator!=(const SubsimplexLayer& i_other) const { return !(*this == i_other); }

private:
    std::array<T, mg_size> m_elements{};
};

} // namespace kvt
