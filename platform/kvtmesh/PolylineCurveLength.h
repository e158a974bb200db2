#pragma once

#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include <Eigen/Core>

#include "kvtmesh/MeshDenseLayer.h"

namespace kvt
{

/// An open polyline in space: a point layer and the indices of its vertices in curve order (segment k
/// joins the points of indices k and k + 1), with the curve length at each vertex, shared by copies.
template <typename Scalar> class PolylineCurveLength
{
public:
    using Point = Eigen::Matrix<Scalar, 3, 1>;
    using Points = MeshDenseLayer<Point>;
    using Indices = MeshDenseLayer<unsigned int>;

    PolylineCurveLength() : mp_lengths(std::make_shared<const std::vector<Scalar>>()) {}

    /// Throws std::out_of_range "[PolylineCurveLength] vertex index out of range." when an index lies beyond
    /// the point layer.
    PolylineCurveLength(Points i_points, Indices i_indices)
        : m_points(std::move(i_points)), m_indices(std::move(i_indices))
    {
        auto lengths = std::make_shared<std::vector<Scalar>>();
        lengths->reserve(m_indices.size());
        for (std::size_t k = 0; k < m_indices.size(); ++k)
        {
            if (m_indices[k] >= m_points.size())
            {
                throw std::out_of_range("[PolylineCurveLength] vertex index out of range.");
            }
            lengths->push_back(k == 0 ? Scalar(0)
                                      : lengths->back() +
                                            (m_points[m_indices[k]] - m_points[m_indices[k - 1]]).norm());
        }
        mp_lengths = std::move(lengths);
    }

    /// Vertices 0, 1, 2, ... in the order given.
    explicit PolylineCurveLength(const std::vector<Point>& i_points)
        : PolylineCurveLength(Points(typename Points::Storage(i_points.begin(), i_points.end())),
                              SequentialIndices(i_points.size()))
    {
    }

    const Points& GetPoints() const { return m_points; }
    const Indices& GetIndices() const { return m_indices; }
    /// The curve length from the first vertex to vertex k, one entry per vertex index.
    const std::vector<Scalar>& GetCurveLengths() const { return *mp_lengths; }
    const std::shared_ptr<const std::vector<Scalar>>& GetSharedCurveLengths() const { return mp_lengths; }

private:
    static Indices SequentialIndices(std::size_t i_count)
    {
        Indices indices;
        indices.Reserve(i_count);
        for (std::size_t k = 0; k < i_count; ++k)
        {
            indices.Append(static_cast<unsigned int>(k));
        }
        return indices;
    }

    Points m_points;
    Indices m_indices;
    std::shared_ptr<const std::vector<Scalar>> mp_lengths;
};

} // namespace kvt
