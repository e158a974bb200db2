#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

#include <Eigen/Core>

#include "kvtfields/CircularArc.h"
#include "kvtfields/IPolycurveVisitor.h"
#include "kvtfields/LineSegment.h"
#include "kvtfields/PolycurvePartDescriptor.h"
#include "kvtmesh/MeshDenseLayer.h"
#include "kvtmesh/PolylineIndex.h"

namespace kvt {

/// A chain of line segments and circular arcs in the plane. Part i runs from vertex index[i] to vertex
/// index[i + 1]; the curve is closed when the first and last vertex indices are equal. The vertex points
/// are shared by copies. Consecutive parts are expected to meet; that is not checked. A value type.
template <typename Scalar> class Polycurve {
public:
  using Point = Eigen::Matrix<Scalar, 2, 1>;
  using Segment = LineSegment<2, Scalar>;
  using Arc = CircularArc<Scalar>;
  using Part = std::variant<Segment, Arc>;
  using Vertices = MeshDenseLayer<Point>;

  /// An empty curve: no parts.
  Polycurve() = default;

  /// Throws std::invalid_argument "[Polycurve] i_vertex_indices must hold one index more than i_parts has
  /// parts." (an empty curve has no indices) and "[Polycurve] vertex index out of range." when ip_vertices is
  /// given and an index lies beyond it.
  Polycurve(std::vector<std::uint32_t> i_vertex_indices, std::vector<Part> i_parts,
            std::shared_ptr<const Vertices> ip_vertices = nullptr)
      : m_vertex_indices(std::move(i_vertex_indices)), mp_vertices(std::move(ip_vertices)),
        m_parts(std::move(i_parts)) {
    const std::size_t expected = m_parts.empty() ? 0 : m_parts.size() + 1;
    if (m_vertex_indices.size() != expected) {
      throw std::invalid_argument(
          "[Polycurve] i_vertex_indices must hold one index more than i_parts has parts.");
    }
    if (mp_vertices) {
      for (std::uint32_t index : m_vertex_indices) {
        if (index >= mp_vertices->size()) {
          throw std::invalid_argument("[Polycurve] vertex index out of range.");
        }
      }
    }
  }

  /// The parts in order, their start points as vertices; a closed curve ends at vertex 0.
  static Polycurve FromParts(std::vector<Part> i_parts, bool i_is_closed) {
    auto vertices = std::make_shared<Vertices>();
    std::vector<std::uint32_t> indices;
    for (std::size_t i = 0; i < i_parts.size(); ++i) {
      indices.push_back(static_cast<std::uint32_t>(i));
      vertices->Append(StartPoint(i_parts[i]));
    }
    if (!i_parts.empty()) {
      if (i_is_closed) {
        indices.push_back(0);
      } else {
        indices.push_back(static_cast<std::uint32_t>(i_parts.size()));
        vertices->Append(EndPoint(i_parts.back()));
      }
    }
    return Polycurve(std::move(indices), std::move(i_parts), std::move(vertices));
  }

  std::size_t GetNumberOfParts() const { return m_parts.size(); }
  const std::vector<Part>& GetParts() const { return m_parts; }
  const std::vector<std::uint32_t>& GetVertexIndices() const { return m_vertex_indices; }
  /// May be null.
  const std::shared_ptr<const Vertices>& GetVertices() const { return mp_vertices; }
  bool IsClosed() const {
    return !m_vertex_indices.empty() && m_vertex_indices.front() == m_vertex_indices.back();
  }

  /// Visits every part in order.
  template <typename Result> void Accept(IPolycurveVisitor<Scalar, Result>& io_visitor) const {
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
      VisitPart(i, io_visitor);
    }
  }

  /// Visits part i_part_idx. Throws std::out_of_range when there is no such part.
  template <typename Result>
  Result Accept(std::size_t i_part_idx, IPolycurveVisitor<Scalar, Result>& io_visitor) const {
    if (i_part_idx >= m_parts.size()) {
      throw std::out_of_range("[Polycurve::Accept] i_part_idx is out of range");
    }
    return VisitPart(i_part_idx, io_visitor);
  }

  /// The point at a position: a segment interpolates (unclamped), an arc clamps to [0, 1]. Throws
  /// std::out_of_range when there is no such part.
  Point CalculatePoint(const PolylineIndex& i_position) const {
    if (i_position.GetSegmentIndex() >= m_parts.size()) {
      throw std::out_of_range("[Polycurve::CalculatePoint] part index is out of range");
    }
    return PointOf(m_parts[i_position.GetSegmentIndex()], i_position.GetPositionInsideSegment());
  }

private:
  template <typename Result>
  Result VisitPart(std::size_t i_part_idx, IPolycurveVisitor<Scalar, Result>& io_visitor) const {
    const PolycurvePartDescriptor descriptor{static_cast<std::uint32_t>(i_part_idx),
                                             m_vertex_indices[i_part_idx], m_vertex_indices[i_part_idx + 1]};
    return std::visit([&](const auto& i_part) { return io_visitor.Visit(descriptor, i_part); },
                      m_parts[i_part_idx]);
  }

  static Point PointOf(const Part& i_part, Scalar i_t) {
    if (const Segment* segment = std::get_if<Segment>(&i_part)) {
      return (Scalar(1) - i_t) * segment->start + i_t * segment->end;
    }
    return std::get<Arc>(i_part).CalculatePoint(i_t);
  }
  static Point StartPoint(const Part& i_part) { return PointOf(i_part, Scalar(0)); }
  static Point EndPoint(const Part& i_part) { return PointOf(i_part, Scalar(1)); }

  std::vector<std::uint32_t> m_vertex_indices;
  std::shared_ptr<const Vertices> mp_vertices;
  std::vector<Part> m_parts;
};

} // namespace kvt
