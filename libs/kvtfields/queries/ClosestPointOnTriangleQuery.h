#pragma once

#include <array>
#include <cmath>
#include <limits>

#include <Eigen/Core>

#include "kvtfields/queries/ClosestPointOnSegmentQuery.h"

namespace kvt {

/// Nearest point of a triangle V0, V1, V2 to a point, as barycentric weights and squared distance, by
/// Eberly's region method. Points whose nearest point lies on an edge or a vertex get weights that are
/// exactly 0 (and 1), which callers use to tell the nearest feature. A triangle whose edge vectors are
/// parallel (collinear or coincident vertices) is measured along its longest side. Everything that does
/// not depend on the point is computed at construction; queries are const and thread-safe.
template <typename Scalar> class ClosestPointOnTriangleQuery {
public:
  using Vector = Eigen::Matrix<Scalar, 3, 1>;

  struct Result {
    std::array<Scalar, 3> weights; ///< of V0, V1, V2; nearest point w0 V0 + w1 V1 + w2 V2
    Scalar squared_distance;
  };

  ClosestPointOnTriangleQuery(const Vector& i_v0, const Vector& i_v1, const Vector& i_v2)
      : m_v0(i_v0), m_v1(i_v1), m_v2(i_v2), m_e0(i_v0 - i_v1), m_e1(i_v0 - i_v2), m_a(m_e0.dot(m_e0)),
        m_b(m_e0.dot(m_e1)), m_c(m_e1.dot(m_e1)), m_det(m_a * m_c - m_b * m_b) {}

  const Vector& GetVertex0() const { return m_v0; }
  const Vector& GetVertex1() const { return m_v1; }
  const Vector& GetVertex2() const { return m_v2; }

  Result FindClosestPoint(const Vector& i_point) const;

private:
  Result FindClosestPointOnLongestSide(const Vector& i_point) const;

  Vector m_v0, m_v1, m_v2;
  Vector m_e0; // V0 - V1
  Vector m_e1; // V0 - V2
  Scalar m_a, m_b, m_c;
  Scalar m_det;
};

template <typename Scalar>
typename ClosestPointOnTriangleQuery<Scalar>::Result
ClosestPointOnTriangleQuery<Scalar>::FindClosestPoint(const Vector& i_point) const {
  if (std::abs(m_det) < std::numeric_limits<Scalar>::min()) {
    return FindClosestPointOnLongestSide(i_point);
  }
  const Vector diff = i_point - m_v0;
  const Scalar a = m_a, b = m_b, c = m_c, det = m_det;
  const Scalar d = m_e0.dot(diff); // (V1 - V0) . (V0 - p)
  const Scalar e = m_e1.dot(diff); // (V2 - V0) . (V0 - p)
  const Scalar f = diff.dot(diff);
  if (d >= Scalar(0) && e >= Scalar(0)) {
    return {{Scalar(1), Scalar(0), Scalar(0)}, f};
  }

  Scalar s = b * e - c * d;
  Scalar t = b * d - a * e;
  Scalar sq;
  const auto general = [&]() { return (2 * d + a * s + b * t) * s + (c * t + b * s + 2 * e) * t + f; };

  if (s + t <= det) {
    if (s >= Scalar(0) && t >= Scalar(0)) {
      // Interior.
      const Scalar inv_det = Scalar(1) / det;
      s *= inv_det;
      t *= inv_det;
      sq = general();
    } else if (s >= Scalar(0)) {
      // Edge V0V1 (t' < 0).
      t = Scalar(0);
      if (d >= Scalar(0)) {
        s = Scalar(0);
        sq = f;
      } else if (-d >= a) {
        s = Scalar(1);
        sq = a + 2 * d + f;
      } else {
        s = -d / a;
        sq = d * s + f;
      }
    } else if (t < Scalar(0) && d < Scalar(0)) {
      // Edge V0V1 from the region beyond V0.
      t = Scalar(0);
      if (-d >= a) {
        s = Scalar(1);
        sq = a + 2 * d + f;
      } else {
        s = -d / a;
        sq = d * s + f;
      }
    } else {
      // Edge V0V2.
      s = Scalar(0);
      if (e >= Scalar(0)) {
        t = Scalar(0);
        sq = f;
      } else if (-e >= c) {
        t = Scalar(1);
        sq = c + 2 * e + f;
      } else {
        t = -e / c;
        sq = e * t + f;
      }
    }
  } else if (s < Scalar(0)) {
    // Beyond V2.
    const Scalar h0 = b + d;
    const Scalar h1 = c + e;
    if (h1 > h0) {
      const Scalar num = h1 - h0;
      const Scalar den = a - 2 * b + c;
      if (num >= den) {
        s = Scalar(1);
        t = Scalar(0);
        sq = a + 2 * d + f;
      } else {
        s = num / den;
        t = Scalar(1) - s;
        sq = general();
      }
    } else {
      s = Scalar(0);
      if (h1 <= Scalar(0)) {
        t = Scalar(1);
        sq = c + 2 * e + f;
      } else if (e >= Scalar(0)) {
        t = Scalar(0);
        sq = f;
      } else {
        t = -e / c;
        sq = e * t + f;
      }
    }
  } else if (t < Scalar(0)) {
    // Beyond V1.
    const Scalar h0 = b + e;
    const Scalar h1 = a + d;
    if (h1 > h0) {
      const Scalar num = h1 - h0;
      const Scalar den = a - 2 * b + c;
      if (num >= den) {
        t = Scalar(1);
        s = Scalar(0);
        sq = c + 2 * e + f;
      } else {
        t = num / den;
        s = Scalar(1) - t;
        sq = general();
      }
    } else {
      t = Scalar(0);
      if (h1 <= Scalar(0)) {
        s = Scalar(1);
        sq = a + 2 * d + f;
      } else if (d >= Scalar(0)) {
        s = Scalar(0);
        sq = f;
      } else {
        s = -d / a;
        sq = d * s + f;
      }
    }
  } else {
    // Edge V1V2.
    const Scalar num = (c + e) - (b + d);
    const Scalar den = a - 2 * b + c;
    if (num <= Scalar(0)) {
      s = Scalar(0);
      t = Scalar(1);
      sq = c + 2 * e + f;
    } else if (num >= den) {
      s = Scalar(1);
      t = Scalar(0);
      sq = a + 2 * d + f;
    } else {
      s = num / den;
      t = Scalar(1) - s;
      sq = general();
    }
  }
  if (sq < Scalar(0)) {
    sq = Scalar(0);
  }
  return {{Scalar(1) - (s + t), s, t}, sq};
}

template <typename Scalar>
typename ClosestPointOnTriangleQuery<Scalar>::Result
ClosestPointOnTriangleQuery<Scalar>::FindClosestPointOnLongestSide(const Vector& i_point) const {
  if (m_b < Scalar(0)) {
    // V0 lies between V1 and V2.
    const auto r = ClosestPointOnSegmentQuery<3, Scalar>(m_v1, m_v2).FindClosestPoint(i_point);
    return {{Scalar(0), Scalar(1) - r.t, r.t}, r.squared_distance};
  }
  if (m_a > m_c) {
    const auto r = ClosestPointOnSegmentQuery<3, Scalar>(m_v0, m_v1).FindClosestPoint(i_point);
    return {{Scalar(1) - r.t, r.t, Scalar(0)}, r.squared_distance};
  }
  const auto r = ClosestPointOnSegmentQuery<3, Scalar>(m_v2, m_v0).FindClosestPoint(i_point);
  return {{r.t, Scalar(0), Scalar(1) - r.t}, r.squared_distance};
}

} // namespace kvt
