/*
 * Verifies the tables that turn the corner signs of a square or cube into oriented segments or
 * polygons whose vertices lie on cell edges. The helpers decode edge ids into corners, midpoints
 * and faces, and so give a second way to derive what the table must contain. Most checks run over
 * all 16 or 256 configurations and demand complete use of the crossed edges, correct orientation
 * and agreement between neighbouring cells. Totals and a few rows written out in full pin the
 * exact triangulation and its order.
 */
#include "kvtisosurfacing/MarchingHypercubesTable.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include <Eigen/Core>
#include <Eigen/Geometry>
#include <gtest/gtest.h>

namespace {

using Table3 = kvt::MarchingHypercubesTable<3>;
using Table2 = kvt::MarchingHypercubesTable<2>;

// The table is built on the first call and then shared, which matters because the loops below ask
// for it many thousands of times.
const Table3& Table() {
  static const Table3 table;
  return table;
}

Eigen::Vector3d Corner(unsigned v) {
  return Eigen::Vector3d(v & 1, (v >> 1) & 1, (v >> 2) & 1);
}
// The lowest three bits of an edge id are its lower corner and the next three its direction. Edge
// 33 is 0b100001: lower corner 1, direction z, and so upper corner 1 | 4 = 5.
unsigned Low(unsigned edge) {
  return edge & 7u;
}
unsigned High(unsigned edge) {
  return (edge & 7u) | (edge >> 3);
}
Eigen::Vector3d Midpoint(unsigned edge) {
  return 0.5 * (Corner(Low(edge)) + Corner(High(edge)));
}
bool IsSet(unsigned configuration, unsigned v) {
  return (configuration >> v) & 1u;
}
// The surface crosses an edge exactly when its two corners differ.
bool IsSignChange(unsigned configuration, unsigned edge) {
  return IsSet(configuration, Low(edge)) != IsSet(configuration, High(edge));
}

// Faces as (axis, side); the face an edge lies on across axis a is given by its position bit there.
std::vector<std::pair<unsigned, unsigned>> FacesOf(unsigned edge) {
  std::vector<std::pair<unsigned, unsigned>> faces;
  for (unsigned axis = 0; axis < 3; ++axis) {
    // An edge lies on two faces, one for each axis it does not run along. Edge 33 runs along z
    // from corner 1, so it gives (0, 1) and (1, 0): the upper x face and the lower y face.
    if (!((edge >> 3) & (1u << axis)))
      faces.push_back({axis, (edge >> axis) & 1u});
  }
  return faces;
}

// Directed segments (first edge, second edge) that the fragments of a configuration lay on a face.
std::set<std::pair<unsigned, unsigned>> FaceSegments(unsigned configuration, unsigned axis, unsigned side) {
  std::set<std::pair<unsigned, unsigned>> segments;
  for (const auto& fragment : Table().GetSurfaceFragments(static_cast<unsigned char>(configuration))) {
    const auto& v = fragment.GetVertices();
    for (std::size_t i = 0; i < v.size(); ++i) {
      // The modulo joins the last vertex to the first and so closes the polygon.
      const unsigned a = v[i], b = v[(i + 1) % v.size()];
      const auto fa = FacesOf(a), fb = FacesOf(b);
      for (const auto& f : fa) {
        // A segment belongs to the face only if both of its edges lie on it; a shared edge end is
        // not enough.
        if (f == std::make_pair(axis, side) && std::find(fb.begin(), fb.end(), f) != fb.end()) {
          segments.insert({a, b});
        }
      }
    }
  }
  return segments;
}

TEST(MarchingHypercubesTable, ConfigurationSetsBitsOfNonNegativeCornersOnly) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Zero counts as set, so a field of zeros gives 255, which is as empty as 0 because no edge
  // changes sign.
  EXPECT_EQ(Table3::CalculateConfiguration({0, 0, 0, 0, 0, 0, 0, 0}), 255);
  EXPECT_TRUE(Table3::IsConfigurationEmpty(255));
  EXPECT_TRUE(Table().GetSurfaceFragments(255).empty());
  EXPECT_TRUE(Table().GetSurfaceFragments(0).empty());
  // Negative zero compares equal to zero and sets bit 0, NaN fails the comparison and leaves bit 2
  // clear, and even the tiny negative value leaves bit 4 clear. Bits 0, 3 and 7 remain.
  EXPECT_EQ(Table3::CalculateConfiguration({-0.0, -1, nan, 1, -1e-300, -1, -1, 2}), 0b10001001);
  EXPECT_EQ(Table2::CalculateConfiguration({nan, -0.0, -1, 3}), 0b1010);
  EXPECT_FALSE(Table3::IsConfigurationEmpty(1));
  EXPECT_FALSE(Table3::IsConfigurationEmpty(254));
}

TEST(MarchingHypercubesTable, TwoDimensionalRangeErrorsCarryTheirMessages) {
  const Table2 table;
  for (unsigned c = 0; c < 16; ++c) {
    EXPECT_EQ(Table2::IsConfigurationEmpty(static_cast<unsigned char>(c)), c == 0 || c == 15);
  }
  try {
    table.GetContourFragments(16);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "MarchingHypercubesTable<2>: i_configuration must be less than 16");
  }
  try {
    Table2::IsConfigurationEmpty(16);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "IsSimploidConfigurationEmpty: specified configuration must be not greater than max value.");
  }
}

TEST(MarchingHypercubesTable, TwoDimensionalSegmentsKeepSetCornersOnTheirRight) {
  const Table2 table;
  const auto point = [](unsigned v) { return Eigen::Vector2d(v & 1, (v >> 1) & 1); };
  // In two dimensions an edge id has two corner bits followed by the direction: edge 9 is 0b1001,
  // which runs along y from corner 1 to corner 3.
  const auto ends = [](unsigned edge) { return std::make_pair(edge & 3u, (edge & 3u) | (edge >> 2)); };
  for (unsigned c = 0; c < 16; ++c) {
    std::set<unsigned> crossed;
    for (const auto& segment : table.GetContourFragments(static_cast<unsigned char>(c))) {
      const auto [a0, a1] = ends(segment[0]);
      const auto [b0, b1] = ends(segment[1]);
      const Eigen::Vector2d a = 0.5 * (point(a0) + point(a1)), b = 0.5 * (point(b0) + point(b1));
      for (unsigned v : {a0, a1, b0, b1}) {
        const Eigen::Vector2d d = b - a, w = point(v) - a;
        // A negative cross product means that the corner is to the right of the direction a to b.
        // In configuration 13 the segment runs from (1, 0.5) to (0.5, 0), and for the set corner 0
        // the value is 0.25 - 0.5 = -0.25.
        const double cross = d.x() * w.y() - d.y() * w.x();
        if (IsSet(c, v)) {
          EXPECT_LT(cross, 0.0) << "configuration " << c << " corner " << v;
        }
      }
      crossed.insert(segment[0]);
      crossed.insert(segment[1]);
    }
    std::set<unsigned> expected;
    for (unsigned e : {4u, 6u, 8u, 9u}) {
      const auto [p, q] = ends(e);
      if (IsSet(c, p) != IsSet(c, q))
        expected.insert(e);
    }
    // Equality in both directions: no crossed edge is left out and no uncrossed one is used.
    EXPECT_EQ(crossed, expected) << c;
  }
  using E = kvt::SquareElementIds::Edge;
  // With two diagonal corners set there are two ways to connect the four crossings. The table cuts
  // off each set corner by itself: edges 4 and 9 surround corner 1, edges 6 and 8 surround corner
  // 2. Configuration 9 follows the same rule for corners 0 and 3.
  EXPECT_EQ(table.GetContourFragments(6), (std::vector<Table2::ContourFragment>{{E(4), E(9)}, {E(6), E(8)}}));
  EXPECT_EQ(table.GetContourFragments(9), (std::vector<Table2::ContourFragment>{{E(8), E(4)}, {E(9), E(6)}}));
  EXPECT_EQ(table.GetContourFragments(13), (std::vector<Table2::ContourFragment>{{E(9), E(4)}}));
}

TEST(MarchingHypercubesTable, TotalsAndHistogramsOverAllConfigurations) {
  unsigned fragments = 0, triangles = 0;
  std::map<std::size_t, unsigned> per_configuration, per_size;
  for (unsigned c = 0; c < 256; ++c) {
    const auto& entry = Table().GetSurfaceFragments(static_cast<unsigned char>(c));
    ++per_configuration[entry.size()];
    for (const auto& fragment : entry) {
      ++fragments;
      triangles += static_cast<unsigned>(fragment.GetTriangles().size());
      ++per_size[fragment.GetVertices().size()];
    }
  }
  // The four numbers support each other: 162 + 2 * 82 + 3 * 8 + 4 * 2 = 358 fragments, and a
  // polygon of n vertices has n - 2 triangles, so 144 + 2 * 66 + 3 * 72 + 4 * 52 + 5 * 24 = 820.
  EXPECT_EQ(fragments, 358u);
  EXPECT_EQ(triangles, 820u);
  EXPECT_EQ(per_configuration, (std::map<std::size_t, unsigned>{{0, 2}, {1, 162}, {2, 82}, {3, 8}, {4, 2}}));
  EXPECT_EQ(per_size, (std::map<std::size_t, unsigned>{{3, 144}, {4, 66}, {5, 72}, {6, 52}, {7, 24}}));
}

TEST(MarchingHypercubesTable, FragmentsAreClosedPolygonsOverTheSignChangeEdges) {
  for (unsigned c = 0; c < 256; ++c) {
    // A multiset, because an edge visited by two fragments or twice by one must show up as a count
    // of 2 and fail the last check.
    std::multiset<unsigned> used;
    for (const auto& fragment : Table().GetSurfaceFragments(static_cast<unsigned char>(c))) {
      const auto& v = fragment.GetVertices();
      ASSERT_GE(v.size(), 3u);
      EXPECT_EQ(fragment.GetTriangles().size(), v.size() - 2) << c;
      for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_TRUE(IsSignChange(c, v[i])) << c;
        used.insert(v[i]);
        // Consecutive vertices lie on one common face.
        const auto fa = FacesOf(v[i]), fb = FacesOf(v[(i + 1) % v.size()]);
        bool share = false;
        for (const auto& f : fa)
          share = share || std::find(fb.begin(), fb.end(), f) != fb.end();
        EXPECT_TRUE(share) << c;
      }
      for (const auto& t : fragment.GetTriangles()) {
        // A cyclic rotation of an increasing triple keeps the polygon's orientation.
        const bool cyclic =
            (t[0] < t[1] && t[1] < t[2]) || (t[1] < t[2] && t[2] < t[0]) || (t[2] < t[0] && t[0] < t[1]);
        EXPECT_TRUE(cyclic) << c;
        for (unsigned i : t)
          EXPECT_LT(i, v.size());
      }
    }
    // These are the twelve edges of the cube, four for each direction: 8 to 14 along x, 16 to 21
    // along y and 32 to 35 along z.
    for (unsigned e : {8u, 10u, 12u, 14u, 16u, 17u, 20u, 21u, 32u, 33u, 34u, 35u}) {
      EXPECT_EQ(used.count(e), IsSignChange(c, e) ? 1u : 0u) << "configuration " << c << " edge " << e;
    }
  }
}

TEST(MarchingHypercubesTable, TrianglesFaceTheSetCorners) {
  for (unsigned c = 0; c < 256; ++c) {
    for (const auto& fragment : Table().GetSurfaceFragments(static_cast<unsigned char>(c))) {
      const auto& v = fragment.GetVertices();
      for (const auto& t : fragment.GetTriangles()) {
        const Eigen::Vector3d p0 = Midpoint(v[t[0]]), p1 = Midpoint(v[t[1]]), p2 = Midpoint(v[t[2]]);
        // Midpoints stand for the crossing points. In configuration 1 they are (0.5, 0, 0), (0, 0,
        // 0.5) and (0, 0.5, 0), giving the normal (-0.25, -0.25, -0.25). Each edge then adds 0.25
        // towards the set corner 0, in total 0.75.
        const Eigen::Vector3d normal = (p1 - p0).cross(p2 - p0);
        // Summed over the triangle's three edges, the normal runs from the clear towards the set corner.
        double towards_set = 0.0;
        for (unsigned i : t) {
          const unsigned edge = v[i];
          const Eigen::Vector3d along = Corner(High(edge)) - Corner(Low(edge));
          towards_set += normal.dot(IsSet(c, High(edge)) ? along : Eigen::Vector3d(-along));
        }
        EXPECT_GT(towards_set, 0.0) << "configuration " << c;
      }
    }
  }
}

TEST(MarchingHypercubesTable, NeighbouringCellsAgreeOnTheirSharedFace) {
  for (unsigned axis = 0; axis < 3; ++axis) {
    const unsigned bit = 1u << axis;
    for (unsigned lower = 0; lower < 256; ++lower) {
      // The upper cell's corners on its lower face are the lower cell's corners on its upper face.
      unsigned shared = 0;
      // Clearing the axis bit renames a corner of the lower cell to the same point as numbered in
      // the upper cell.
      for (unsigned v = 0; v < 8; ++v) {
        if ((v & bit) && IsSet(lower, v))
          shared |= 1u << (v & ~bit);
      }
      const auto lower_segments = FaceSegments(lower, axis, 1);
      // Only the corners on the far side are taken from this number, so each possible upper cell
      // comes up 16 times; the repeats cost time but do not change the result.
      for (unsigned other = 0; other < 256; ++other) {
        unsigned upper = shared;
        for (unsigned v = 0; v < 8; ++v) {
          if ((v & bit) && IsSet(other, v))
            upper |= 1u << v;
        }
        std::set<std::pair<unsigned, unsigned>> mapped;
        // Two polygons with matching orientation run along their common segment in opposite
        // directions, hence the swap. Adding the axis bit moves an edge from the lower to the
        // upper face: across x, edge 32 of the upper cell is edge 33 of the lower one.
        for (const auto& [a, b] : FaceSegments(upper, axis, 0)) {
          // Same edge seen from the lower cell, direction reversed.
          mapped.insert({b + bit, a + bit});
        }
        ASSERT_EQ(mapped, lower_segments) << "axis " << axis << " lower " << lower << " upper " << upper;
      }
    }
  }
}

// The vertices are edge ids, while the triangles hold positions in that vertex list and not edge
// ids.
struct SpotRow {
  unsigned configuration;
  std::vector<std::pair<std::vector<unsigned>, std::vector<std::array<unsigned, 3>>>> fragments;
};

TEST(MarchingHypercubesTable, SpotRowsMatchTheirDerivation) {
  // Fragments, starting vertices and triangles are compared in their stored order, so an
  // equivalent polygon that starts at another vertex fails. In row 105 the set corners 0, 3, 5 and
  // 6 have no edge in common, and each gets a triangle of its own.
  const SpotRow rows[] = {
      {1, {{{8, 32, 16}, {{0, 1, 2}}}}},
      {2, {{{8, 17, 33}, {{0, 1, 2}}}}},
      {4, {{{16, 34, 10}, {{0, 1, 2}}}}},
      {5, {{{8, 32, 34, 10}, {{0, 2, 3}, {0, 1, 2}}}}},
      {61, {{{17, 8, 33, 21, 20, 34, 35}, {{0, 5, 6}, {0, 4, 5}, {1, 4, 0}, {4, 1, 2}, {4, 2, 3}}}}},
      {105,
       {{{20, 14, 34}, {{0, 1, 2}}},
        {{12, 33, 21}, {{0, 1, 2}}},
        {{10, 35, 17}, {{0, 1, 2}}},
        {{8, 32, 16}, {{0, 1, 2}}}}},
      {126, {{{14, 35, 21}, {{0, 1, 2}}}, {{8, 16, 32}, {{0, 1, 2}}}}},
      {150,
       {{{21, 35, 14}, {{0, 1, 2}}},
        {{33, 8, 17}, {{0, 1, 2}}},
        {{34, 10, 16}, {{0, 1, 2}}},
        {{32, 12, 20}, {{0, 1, 2}}}}},
      {249, {{{33, 17, 10, 34, 16, 8}, {{0, 4, 5}, {0, 3, 4}, {0, 2, 3}, {0, 1, 2}}}}},
      {254, {{{32, 8, 16}, {{0, 1, 2}}}}},
  };
  for (const auto& row : rows) {
    const auto& entry = Table().GetSurfaceFragments(static_cast<unsigned char>(row.configuration));
    ASSERT_EQ(entry.size(), row.fragments.size()) << row.configuration;
    for (std::size_t f = 0; f < entry.size(); ++f) {
      std::vector<unsigned> vertices(entry[f].GetVertices().begin(), entry[f].GetVertices().end());
      EXPECT_EQ(vertices, row.fragments[f].first) << row.configuration << " fragment " << f;
      EXPECT_EQ(entry[f].GetTriangles(), row.fragments[f].second) << row.configuration << " fragment " << f;
    }
  }
  // No tunnel between corners 0 and 7.
  for (unsigned c : {126u, 129u}) {
    const auto& entry = Table().GetSurfaceFragments(static_cast<unsigned char>(c));
    ASSERT_EQ(entry.size(), 2u);
    // Two fragments with two triangles in total can only be one triangle around each of the
    // opposite corners; a tube joining them would need more.
    EXPECT_EQ(entry[0].GetTriangles().size() + entry[1].GetTriangles().size(), 2u);
  }
}

TEST(MarchingHypercubesTable, SurfaceFragmentIsAValueType) {
  const auto& source = Table().GetSurfaceFragments(7)[0];
  Table3::SurfaceFragment copy = source;
  EXPECT_EQ(copy.GetVertices(), source.GetVertices());
  Table3::SurfaceFragment moved = std::move(copy);
  EXPECT_EQ(moved.GetTriangles(), source.GetTriangles());
  // The target was moved from just above, so this also requires that such a fragment can be
  // assigned again.
  copy = moved;
  EXPECT_EQ(copy.GetVertices(), source.GetVertices());
}

} // namespace
