#include "kvtfields/queries/ClosestPointOnMeshQuery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "kvtfields/CalculateTransformToUnitCube.h"
#include "kvtfields/queries/ClosestPointOnTriangleQuery.h"
#include "kvtmath3d/Rect.h"
#include "kvtmesh/CreateTriangleOctree.h"

namespace kvt {

namespace {

std::shared_ptr<const ClosestPointOnMeshQuery<double>::Mesh>
CheckedMesh(std::shared_ptr<const ClosestPointOnMeshQuery<double>::Mesh> ip_mesh) {
  if (!ip_mesh) {
    throw std::invalid_argument("The given mesh cannot be a null pointer.");
  }
  return ip_mesh;
}

AffineTransform<float> TransformOfVertices(const ClosestPointOnMeshQuery<double>::Mesh& i_mesh) {
  Rect<3, float> region = Rect<3, float>::CreateEmpty();
  for (const auto& vertex : i_mesh.GetVertices()) {
    region.Extend(vertex);
  }
  return CalculateTransformToUnitCube(region);
}

// Triangles per leaf of the search tree.
constexpr std::size_t g_leaf_size = 4;
// Meshes of this many triangles have the subtrees below the top levels made on threads.
constexpr std::size_t g_parallel_size = 20000;
constexpr int g_parallel_depth = 3;

} // namespace

// Binary tree of boxes in one array: the children of an inner node are side by side at `first`; a leaf
// holds triangles [first, first + count) of `triangles`, each with its corners. Boxes and corners are
// the mesh's single-precision coordinates held exactly in double.
struct ClosestPointOnMeshQuery<double>::SearchTree {
  struct Node {
    double low[3], high[3];
    std::uint32_t first;
    std::uint32_t count; // 0 for an inner node
  };
  struct Triangle {
    Eigen::Vector3d v0, v1, v2;
    unsigned int index;
  };
  std::vector<Node> nodes;
  std::vector<Triangle> triangles;

  std::once_flag octree_once;
  std::shared_ptr<const TriangleOctree> octree;

  explicit SearchTree(const Mesh& i_mesh) {
    const auto& vertices = i_mesh.GetVertices();
    const auto& mesh_triangles = i_mesh.GetTriangles();
    std::vector<Item> items(mesh_triangles.size());
    for (std::size_t t = 0; t < items.size(); ++t) {
      Item& item = items[t];
      item.index = static_cast<unsigned int>(t);
      const auto& a = vertices[mesh_triangles[t][0]];
      const auto& b = vertices[mesh_triangles[t][1]];
      const auto& c = vertices[mesh_triangles[t][2]];
      for (int k = 0; k < 3; ++k) {
        item.centre[k] = (std::min(a[k], std::min(b[k], c[k])) + std::max(a[k], std::max(b[k], c[k]))) / 2;
      }
    }
    nodes.reserve(2 * items.size() / g_leaf_size + 2);
    triangles.reserve(items.size());
    nodes.push_back(Node{});
    if (items.empty()) {
      for (int a = 0; a < 3; ++a) {
        nodes[0].low[a] = std::numeric_limits<double>::infinity();
        nodes[0].high[a] = -std::numeric_limits<double>::infinity();
      }
      return;
    }
    if (items.size() < g_parallel_size) {
      Build(0, items.data(), items.data() + items.size(), i_mesh);
      return;
    }
    // The top levels split here; their subtrees are made on threads into parts of their own and then
    // appended, the top boxes last.
    struct Task {
      std::size_t node;
      Item* begin;
      Item* end;
      std::unique_ptr<SearchTree> part;
    };
    std::vector<Task> tasks;
    std::vector<std::size_t> top;
    std::function<void(std::size_t, Item*, Item*, int)> split = [&](std::size_t i_node, Item* i_begin,
                                                                    Item* i_end, int i_depth) {
      Item* middle = i_depth < g_parallel_depth ? Split(i_begin, i_end) : nullptr;
      if (!middle) {
        tasks.push_back({i_node, i_begin, i_end, nullptr});
        return;
      }
      top.push_back(i_node);
      const std::size_t first = nodes.size();
      nodes.push_back(Node{});
      nodes.push_back(Node{});
      nodes[i_node].first = static_cast<std::uint32_t>(first);
      nodes[i_node].count = 0;
      split(first, i_begin, middle, i_depth + 1);
      split(first + 1, middle, i_end, i_depth + 1);
    };
    split(0, items.data(), items.data() + items.size(), 0);
    std::vector<std::thread> threads;
    for (Task& task : tasks) {
      task.part.reset(new SearchTree());
      threads.emplace_back([&task, &i_mesh] {
        task.part->nodes.push_back(Node{});
        task.part->Build(0, task.begin, task.end, i_mesh);
      });
    }
    for (std::thread& thread : threads) {
      thread.join();
    }
    for (Task& task : tasks) {
      const std::uint32_t node_offset = static_cast<std::uint32_t>(nodes.size()) - 1;
      const std::uint32_t triangle_offset = static_cast<std::uint32_t>(triangles.size());
      auto moved = [&](Node i_node) {
        i_node.first += i_node.count > 0 ? triangle_offset : node_offset;
        return i_node;
      };
      nodes[task.node] = moved(task.part->nodes[0]);
      for (std::size_t k = 1; k < task.part->nodes.size(); ++k) {
        nodes.push_back(moved(task.part->nodes[k]));
      }
      triangles.insert(triangles.end(), task.part->triangles.begin(), task.part->triangles.end());
    }
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
      Node& node = nodes[*it];
      for (int a = 0; a < 3; ++a) {
        node.low[a] = std::min(nodes[node.first].low[a], nodes[node.first + 1].low[a]);
        node.high[a] = std::max(nodes[node.first].high[a], nodes[node.first + 1].high[a]);
      }
    }
  }

private:
  // A triangle while the tree is made: the centre of its box, which decides the splits.
  struct Item {
    float centre[3];
    unsigned int index;
  };

  SearchTree() = default;

  // Splits items [i_begin, i_end) at the median centre along the axis over which the centres spread
  // most; null when they make a leaf (a few triangles, or all centres at one place).
  static Item* Split(Item* i_begin, Item* i_end) {
    const std::size_t count = static_cast<std::size_t>(i_end - i_begin);
    float low[3], high[3];
    for (int a = 0; a < 3; ++a) {
      low[a] = std::numeric_limits<float>::infinity();
      high[a] = -std::numeric_limits<float>::infinity();
    }
    for (const Item* item = i_begin; item != i_end; ++item) {
      for (int a = 0; a < 3; ++a) {
        low[a] = std::min(low[a], item->centre[a]);
        high[a] = std::max(high[a], item->centre[a]);
      }
    }
    int axis = 0;
    for (int a = 1; a < 3; ++a) {
      if (high[a] - low[a] > high[axis] - low[axis]) {
        axis = a;
      }
    }
    if (count <= g_leaf_size || !(high[axis] > low[axis])) {
      return nullptr;
    }
    Item* middle = i_begin + count / 2;
    std::nth_element(i_begin, middle, i_end,
                     [axis](const Item& a, const Item& b) { return a.centre[axis] < b.centre[axis]; });
    return middle;
  }

  // Lays out the subtree of items [i_begin, i_end) at node i_node, down to leaves of a few triangles.
  // A node's box is the union of its children's.
  void Build(std::size_t i_node, Item* i_begin, Item* i_end, const Mesh& i_mesh) {
    Item* middle = Split(i_begin, i_end);
    if (!middle) {
      Node& node = nodes[i_node];
      const std::size_t count = static_cast<std::size_t>(i_end - i_begin);
      node.first = static_cast<std::uint32_t>(triangles.size());
      node.count = static_cast<std::uint32_t>(count);
      for (int a = 0; a < 3; ++a) {
        node.low[a] = std::numeric_limits<double>::infinity();
        node.high[a] = -std::numeric_limits<double>::infinity();
      }
      const auto& vertices = i_mesh.GetVertices();
      for (const Item* item = i_begin; item != i_end; ++item) {
        const auto& triangle = i_mesh.GetTriangles()[item->index];
        triangles.push_back({vertices[triangle[0]].template cast<double>(),
                             vertices[triangle[1]].template cast<double>(),
                             vertices[triangle[2]].template cast<double>(), item->index});
        const Triangle& added = triangles.back();
        for (int a = 0; a < 3; ++a) {
          node.low[a] = std::min(node.low[a], std::min(added.v0[a], std::min(added.v1[a], added.v2[a])));
          node.high[a] = std::max(node.high[a], std::max(added.v0[a], std::max(added.v1[a], added.v2[a])));
        }
      }
      return;
    }
    const std::size_t first = nodes.size();
    nodes.push_back(Node{});
    nodes.push_back(Node{});
    Build(first, i_begin, middle, i_mesh);
    Build(first + 1, middle, i_end, i_mesh);
    Node& node = nodes[i_node];
    node.first = static_cast<std::uint32_t>(first);
    node.count = 0;
    for (int a = 0; a < 3; ++a) {
      node.low[a] = std::min(nodes[first].low[a], nodes[first + 1].low[a]);
      node.high[a] = std::max(nodes[first].high[a], nodes[first + 1].high[a]);
    }
  }
};

namespace {
using SearchNode = ClosestPointOnMeshQuery<double>::SearchTree::Node;

// Squared world distance from a point to a node box.
double SquaredDistanceToBox(const Eigen::Vector3d& i_point, const SearchNode& i_node) {
  double sum = 0.0;
  for (int a = 0; a < 3; ++a) {
    const double d = std::max(0.0, std::max(i_node.low[a] - i_point[a], i_point[a] - i_node.high[a]));
    sum += d * d;
  }
  return sum;
}

// Covers rounding between a box bound and the exact distance of a triangle in the box.
double MarginOf(const SearchNode& i_node) {
  double sum = 0.0;
  for (int a = 0; a < 3; ++a) {
    const double d = i_node.high[a] - i_node.low[a];
    sum += d * d;
  }
  return 1e-12 * sum;
}
} // namespace

ClosestPointOnMeshQuery<double>::ClosestPointOnMeshQuery(std::shared_ptr<const Mesh> ip_mesh)
    : mp_mesh(CheckedMesh(std::move(ip_mesh))), m_transform(TransformOfVertices(*mp_mesh)),
      mp_tree(std::make_shared<SearchTree>(*mp_mesh)) {}

ClosestPointOnMeshQuery<double>::ClosestPointOnMeshQuery(
    std::shared_ptr<const Mesh> ip_mesh, std::shared_ptr<const TriangleOctree> ip_triangle_octree,
    const AffineTransform<float>& i_transform)
    : mp_mesh(std::move(ip_mesh)), m_transform(i_transform) {
  if (!mp_mesh) {
    throw std::invalid_argument("ip_mesh cannot be a null pointer");
  }
  if (!ip_triangle_octree) {
    throw std::invalid_argument("ip_triangle_octree cannot be a null pointer");
  }
  mp_tree = std::make_shared<SearchTree>(*mp_mesh);
  mp_tree->octree = std::move(ip_triangle_octree);
}

const std::shared_ptr<const ClosestPointOnMeshQuery<double>::TriangleOctree>&
ClosestPointOnMeshQuery<double>::GetTriangleOctree() const {
  SearchTree& tree = *mp_tree;
  std::call_once(tree.octree_once, [&] {
    if (!tree.octree) {
      tree.octree = CreateTriangleOctree(*mp_mesh, m_transform, 100, 8);
    }
  });
  return tree.octree;
}

optional<ClosestPointOnMeshQuery<double>::ClosestPointInfo>
ClosestPointOnMeshQuery<double>::FindClosestPoint(const Eigen::Vector3d& i_point,
                                                  double i_maximum_distance) const {
  const double scale = static_cast<double>(m_transform.GetMatrix()(0, 0));
  const double scale_squared = scale * scale;
  // Best squared distance so far in the unit-cube frame; a triangle must come strictly below it.
  double best = std::numeric_limits<double>::infinity();
  if (i_maximum_distance < std::numeric_limits<double>::infinity()) {
    const double unit_distance = scale * i_maximum_distance;
    best = unit_distance * unit_distance;
  }
  optional<ClosestPointInfo> result;
  const SearchTree& tree = *mp_tree;
  const SearchNode* nodes = tree.nodes.data();
  // A node is skipped when its box is clearly farther than the best so far: with the margin (relative
  // 1e-6, absolute 1e-12 of the box's squared diagonal) rounding cannot make a skipped triangle one that
  // the exact test would have accepted, so results are those of testing all.
  auto skip = [&](double i_box_squared, const SearchNode& i_node) {
    return i_box_squared * scale_squared > 1.000001 * best + MarginOf(i_node) * scale_squared;
  };
  struct Entry {
    std::uint32_t node;
    double box_squared;
  };
  Entry stack[128];
  std::size_t size = 0;
  const double root_squared = SquaredDistanceToBox(i_point, nodes[0]);
  if (tree.triangles.empty() || skip(root_squared, nodes[0])) {
    return result;
  }
  stack[size++] = {0, root_squared};
  while (size > 0) {
    const Entry entry = stack[--size];
    const SearchNode& node = nodes[entry.node];
    if (skip(entry.box_squared, node)) {
      continue;
    }
    if (node.count > 0) {
      for (std::uint32_t k = node.first; k < node.first + node.count; ++k) {
        const SearchTree::Triangle& triangle = tree.triangles[k];
        const ClosestPointOnTriangleQuery<double> query(triangle.v0, triangle.v1, triangle.v2);
        const auto closest = query.FindClosestPoint(i_point);
        const double unit_squared_distance = closest.squared_distance * scale_squared;
        if (best > unit_squared_distance) {
          result = ClosestPointInfo{triangle.index, closest.weights[0], closest.weights[1],
                                    closest.weights[2], closest.squared_distance};
          best = unit_squared_distance;
        }
      }
      continue;
    }
    // The nearer child is taken first.
    Entry near{node.first, SquaredDistanceToBox(i_point, nodes[node.first])};
    Entry far{node.first + 1, SquaredDistanceToBox(i_point, nodes[node.first + 1])};
    if (far.box_squared < near.box_squared) {
      std::swap(near, far);
    }
    if (size + 2 > sizeof stack / sizeof stack[0]) {
      continue; // deeper than any tree of fewer than 2^120 triangles
    }
    if (!skip(far.box_squared, nodes[far.node])) {
      stack[size++] = far;
    }
    if (!skip(near.box_squared, nodes[near.node])) {
      stack[size++] = near;
    }
  }
  return result;
}

} // namespace kvt
