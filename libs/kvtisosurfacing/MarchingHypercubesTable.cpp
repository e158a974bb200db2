/*
 * Turns the signs of a cell's corner values into a configuration number and maps that number to
 * the pieces of contour or surface inside the cell. The square table is written out in full. The
 * cube table is generated: its constructor turns 21 class entries through the rotations of the
 * cube and stores the first result for each configuration. The getters hand out references into
 * the tables, so a table must outlive them.
 */
#include "kvtisosurfacing/MarchingHypercubesTable.h"

#include <stdexcept>

namespace kvt {

unsigned char MarchingHypercubesTableBase<2>::CalculateConfiguration(const std::array<double, 4>& i_values) {
  unsigned char configuration = 0;
  for (unsigned i = 0; i < 4; ++i) {
    // Zero counts as set: corner values -1, 0, 2, -3 set bits 1 and 2 and give 6.
    if (i_values[i] >= 0.0) {
      configuration |= static_cast<unsigned char>(1u << i);
    }
  }
  return configuration;
}

bool MarchingHypercubesTableBase<2>::IsConfigurationEmpty(unsigned char i_configuration) {
  // An unsigned char can hold more than the 16 square configurations, so larger values are
  // refused; the cube version needs no such check.
  if (i_configuration > 15) {
    throw std::invalid_argument(
        "IsSimploidConfigurationEmpty: specified configuration must be not greater than max value.");
  }
  return i_configuration == 0 || i_configuration == 15;
}

unsigned char MarchingHypercubesTableBase<3>::CalculateConfiguration(const std::array<double, 8>& i_values) {
  unsigned char configuration = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if (i_values[i] >= 0.0) {
      configuration |= static_cast<unsigned char>(1u << i);
    }
  }
  return configuration;
}

bool MarchingHypercubesTableBase<3>::IsConfigurationEmpty(unsigned char i_configuration) {
  return i_configuration == 0 || i_configuration == 255;
}

namespace {

using SquareEdge = SquareElementIds::Edge;
using CubeEdge = CubeElementIds::Edge;
using Triangle = std::array<unsigned int, 3>;

// One polygon in raw form: edges holds cube edge ids, while triangles holds positions in edges,
// not ids.
struct FragmentEntry {
  std::vector<unsigned> edges;
  std::vector<Triangle> triangles;
};

struct ClassEntry {
  unsigned configuration;
  std::vector<FragmentEntry> fragments;
};

// The entry of the smallest configuration of each of the 21 classes under the rotations of the cube.
const std::vector<ClassEntry>& ClassEntries() {
  // Each row is a configuration and its fragments. Configuration 3 sets corners 0 and 1; its one
  // fragment is the quad 17, 33, 32, 16, cut along positions 0 and 2 into two triangles.
  // Configurations 0 and 255 have no row because they have no surface.
  static const std::vector<ClassEntry> entries = {
      {1, {{{8, 32, 16}, {{0, 1, 2}}}}},
      {3, {{{17, 33, 32, 16}, {{0, 2, 3}, {0, 1, 2}}}}},
      {6, {{{16, 34, 10}, {{0, 1, 2}}}, {{8, 17, 33}, {{0, 1, 2}}}}},
      {7, {{{33, 32, 34, 10, 17}, {{0, 3, 4}, {0, 2, 3}, {1, 2, 0}}}}},
      {15, {{{33, 32, 34, 35}, {{0, 2, 3}, {1, 2, 0}}}}},
      {22, {{{33, 8, 17}, {{0, 1, 2}}}, {{12, 20, 32}, {{0, 1, 2}}}, {{10, 16, 34}, {{0, 1, 2}}}}},
      {23, {{{12, 20, 34, 10, 17, 33}, {{3, 4, 5}, {2, 3, 5}, {2, 5, 0}, {1, 2, 0}}}}},
      {24, {{{17, 10, 35}, {{0, 1, 2}}}, {{12, 20, 32}, {{0, 1, 2}}}}},
      {25, {{{10, 35, 17}, {{0, 1, 2}}}, {{20, 16, 8, 12}, {{1, 2, 3}, {1, 3, 0}}}}},
      {27, {{{33, 12, 20, 16, 10, 35}, {{0, 1, 5}, {5, 1, 2}, {5, 2, 4}, {4, 2, 3}}}}},
      {29, {{{12, 20, 34, 35, 17, 8}, {{0, 4, 5}, {3, 4, 0}, {1, 3, 0}, {1, 2, 3}}}}},
      {30, {{{35, 33, 8, 16, 34}, {{2, 3, 4}, {2, 4, 0}, {2, 0, 1}}}, {{32, 12, 20}, {{0, 1, 2}}}}},
      {31, {{{33, 12, 20, 34, 35}, {{2, 3, 4}, {1, 2, 4}, {0, 1, 4}}}}},
      {60, {{{35, 17, 16, 34}, {{1, 2, 3}, {0, 1, 3}}}, {{20, 32, 33, 21}, {{0, 2, 3}, {2, 0, 1}}}}},
      {61, {{{17, 8, 33, 21, 20, 34, 35}, {{0, 5, 6}, {0, 4, 5}, {1, 4, 0}, {4, 1, 2}, {4, 2, 3}}}}},
      {63, {{{35, 21, 20, 34}, {{1, 2, 3}, {0, 1, 3}}}}},
      {105,
       {{{20, 14, 34}, {{0, 1, 2}}},
        {{12, 33, 21}, {{0, 1, 2}}},
        {{10, 35, 17}, {{0, 1, 2}}},
        {{8, 32, 16}, {{0, 1, 2}}}}},
      {107,
       {{{32, 16, 10, 35, 21, 12}, {{0, 4, 5}, {0, 3, 4}, {0, 2, 3}, {0, 1, 2}}},
        {{20, 14, 34}, {{0, 1, 2}}}}},
      {111, {{{32, 20, 14, 35, 21, 12}, {{0, 4, 5}, {0, 3, 4}, {0, 2, 3}, {0, 1, 2}}}}},
      {126, {{{14, 35, 21}, {{0, 1, 2}}}, {{8, 16, 32}, {{0, 1, 2}}}}},
      {127, {{{14, 35, 21}, {{0, 1, 2}}}}},
  };
  return entries;
}

// The 24 rotations of the cube as the images of the vertices 0 to 7, in the order in which they are tried.
constexpr unsigned g_rotations[24][8] = {
    {0, 1, 2, 3, 4, 5, 6, 7}, {3, 1, 7, 5, 2, 0, 6, 4}, {5, 1, 4, 0, 7, 3, 6, 2}, {4, 0, 6, 2, 5, 1, 7, 3},
    {1, 0, 5, 4, 3, 2, 7, 6}, {2, 0, 3, 1, 6, 4, 7, 5}, {6, 2, 7, 3, 4, 0, 5, 1}, {0, 2, 4, 6, 1, 3, 5, 7},
    {3, 2, 1, 0, 7, 6, 5, 4}, {1, 3, 0, 2, 5, 7, 4, 6}, {2, 3, 6, 7, 0, 1, 4, 5}, {7, 3, 5, 1, 6, 2, 4, 0},
    {1, 5, 3, 7, 0, 4, 2, 6}, {4, 5, 0, 1, 6, 7, 2, 3}, {7, 5, 6, 4, 3, 1, 2, 0}, {5, 4, 7, 6, 1, 0, 3, 2},
    {0, 4, 1, 5, 2, 6, 3, 7}, {6, 4, 2, 0, 7, 5, 3, 1}, {7, 6, 3, 2, 5, 4, 1, 0}, {2, 6, 0, 4, 3, 7, 1, 5},
    {4, 6, 5, 7, 0, 2, 1, 3}, {3, 7, 2, 6, 1, 5, 0, 4}, {5, 7, 1, 3, 4, 6, 0, 2}, {6, 7, 4, 5, 2, 3, 0, 1},
};

// Moves each set corner to its image. With the second rotation, configuration 3 (corners 0 and 1)
// becomes corners 3 and 1, which is 10.
unsigned RotateConfiguration(unsigned i_configuration, const unsigned (&i_rotation)[8]) {
  unsigned result = 0;
  for (unsigned v = 0; v < 8; ++v) {
    if ((i_configuration >> v) & 1u) {
      result |= 1u << i_rotation[v];
    }
  }
  return result;
}

// The edge joining the images of an edge's two corners.
CubeEdge RotateEdge(unsigned i_edge, const unsigned (&i_rotation)[8]) {
  // An edge id is 8 times its axis bit plus its lower corner: 34 is axis bit 4 at corner 2, so it
  // joins corners 2 and 6.
  const unsigned low = i_edge & 7u;
  const unsigned high = low | (i_edge >> 3);
  const unsigned a = i_rotation[low];
  const unsigned b = i_rotation[high];
  // The images differ in one bit, the new axis, and a & b is the corner with that bit clear. Edge
  // 34 under the second rotation joins 7 and 6, which gives 8 * 1 + 6 = 14.
  return static_cast<CubeEdge>(8u * (a ^ b) + (a & b));
}

} // namespace

MarchingHypercubesTable<2>::MarchingHypercubesTable() {
  const SquareEdge x0 = SquareElementIds::EdgeX0; // 4, y = 0
  const SquareEdge x1 = SquareElementIds::EdgeX1; // 6, y = 1
  const SquareEdge y0 = SquareElementIds::EdgeY0; // 8, x = 0
  const SquareEdge y1 = SquareElementIds::EdgeY1; // 9, x = 1
  // The index is the configuration. Entry 1 has only corner 0 set and runs from the left edge to
  // the bottom one, which keeps that corner on its right; entry 14 is the same segment reversed.
  m_table = {{
      {},
      {{y0, x0}},
      {{x0, y1}},
      {{y0, y1}},
      {{x1, y0}},
      {{x1, x0}},
      {{x0, y1}, {x1, y0}},
      {{x1, y1}},
      {{y1, x1}},
      {{y0, x0}, {y1, x1}},
      {{x0, x1}},
      {{y0, x1}},
      {{y1, y0}},
      {{y1, x0}},
      {{x0, y0}},
      {},
  }};
}

MarchingHypercubesTable<2>::~MarchingHypercubesTable() = default;

const std::vector<MarchingHypercubesTable<2>::ContourFragment>&
MarchingHypercubesTable<2>::GetContourFragments(unsigned char i_configuration) const {
  if (i_configuration >= 16) {
    throw std::invalid_argument("MarchingHypercubesTable<2>: i_configuration must be less than 16");
  }
  return m_table[i_configuration];
}

MarchingHypercubesTable<3>::MarchingHypercubesTable() {
  std::array<bool, 256> filled{};
  for (const ClassEntry& entry : ClassEntries()) {
    for (const auto& rotation : g_rotations) {
      const unsigned configuration = RotateConfiguration(entry.configuration, rotation);
      // Symmetric entries reach one configuration by several rotations: the 24 rotations of
      // configuration 1 give 8 results. Without the skip the fragments would be appended again.
      // The identity is tried first, so the listed configurations keep their rows unchanged.
      if (filled[configuration]) {
        continue; // an earlier rotation already gave this configuration
      }
      filled[configuration] = true;
      auto& fragments = m_table[configuration];
      fragments.reserve(entry.fragments.size());
      for (const FragmentEntry& fragment : entry.fragments) {
        std::vector<CubeEdge> edges;
        edges.reserve(fragment.edges.size());
        for (unsigned edge : fragment.edges) {
          edges.push_back(RotateEdge(edge, rotation));
        }
        // Rotations do not mirror, so the triangles keep their winding and are copied unchanged.
        fragments.emplace_back(edges, fragment.triangles);
      }
    }
  }
}

MarchingHypercubesTable<3>::~MarchingHypercubesTable() = default;

const std::vector<MarchingHypercubesTable<3>::SurfaceFragment>&
MarchingHypercubesTable<3>::GetSurfaceFragments(unsigned char i_configuration) const {
  return m_table[i_configuration];
}

} // namespace kvt
