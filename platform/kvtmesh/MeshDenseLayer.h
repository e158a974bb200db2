#pragma once

#include <cstddef>
#include <utility>

#include <boost/container/vector.hpp>

#include "kvtmesh/MeshLayer.h"

namespace kvt
{

/// A mesh layer stored as one contiguous array of elements. The storage is a Boost vector so that a
/// layer of bool holds real bools (element access returns a reference). The class is final: calls on a
/// dense layer known by its type are not dispatched through the table of virtual operations.
template <typename T> class MeshDenseLayer final : public MeshLayer
{
public:
    using Storage = boost::container::vector<T>;
    using value_type = T;
    using iterator = typename Storage::iterator;
    using const_iterator = typename Storage::const_iterator;

    MeshDenseLayer() = default;
    /// Takes over the storage of i_elements.
    explicit MeshDenseLayer(Storage&& i_elements) : m_elements(std::move(i_elements)) {}
    /// i_count copies of i_value.
    MeshDenseLayer(std::size_t i_count, const T& i_value) : m_elements(i_count, i_value) {}
    MeshDenseLayer(const MeshDenseLayer&) = default;
    MeshDenseLayer& operator=(const MeshDenseLayer&) = default;
    /// Moving leaves the source empty.
    MeshDenseLayer(MeshDenseLayer&& io_other) noexcept
        : MeshLayer(io_other), m_elements(std::move(io_other.m_elements))
    {
        io_other.m_elements.clear();
    }
    MeshDenseLayer& operator=(MeshDenseLayer&& io_other) noexcept
    {
        if (this != &io_other)
        {
            m_elements = std::move(io_other.m_elements);
            io_other.m_elements.clear();
        }
        return *this;
    }
    ~MeshDenseLayer() override = default;

    std::size_t size() const { return m_elements.size(); }
    bool empty() const { return m_elements.empty(); }
    const T& operator[](std::size_t i_index) const { return At_(i_index); }
    T& operator[](std::size_t i_index) { return At_(i_index); }

    /// Appends one element; it gets the previous element count as index.
    void Append(const T& i_element) { m_elements.push_back(i_element); }
    /// Appends all elements of another layer.
    void Append(const MeshDenseLayer& i_other)
    {
        m_elements.insert(m_elements.end(), i_other.begin(), i_other.end());
    }
    void Reserve(std::size_t i_count) { m_elements.reserve(i_count); }
    void Clear() { m_elements.clear(); }

    const T* data() const { return m_elements.data(); }
    T* data() { return m_elements.data(); }
    const_iterator begin() const { return m_elements.begin(); }
    const_iterator end() const { return m_elements.end(); }
    iterator begin() { return m_elements.begin(); }
    iterator end() { return m_elements.end(); }

private:
    std::size_t GetNumberOfElements_() const override { return m_elements.size(); }
    virtual const T& At_(std::size_t i_index) const { return m_elements[i_index]; }
    virtual T& At_(std::size_t i_index) { return m_elements[i_index]; }

    Storage m_elements;
};

} // namespace kvt
