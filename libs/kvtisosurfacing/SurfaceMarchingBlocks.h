#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include <tbb/concurrent_unordered_map.h>
#include <tbb/scalable_allocator.h>

#include "kvtmath3d/Size.h"

namespace kvt {
namespace Isosurfacing {
namespace detail {

/// The per-run caches of a seeded grid marching: corner values, edge parameters and the visited flags of
/// the cells, kept in blocks of 8 x 8 x 8 grid vertices (and cells) that are allocated when first touched.
/// Vertex, edge and cell (i, j, k) live in block (i, j, k) / 8; an edge belongs to its start vertex. The
/// blocks are found through a table indexed by block when the grid has few blocks, through a concurrent
/// hash map otherwise, so memory follows the surface. All operations are safe from many threads at once;
/// each value is computed by exactly one thread, the others wait for it.
class SurfaceMarchingBlocks {
public:
  static constexpr unsigned mg_block_bits = 3;
  static constexpr unsigned mg_block_size = 1u << mg_block_bits;
  static constexpr unsigned mg_block_mask = mg_block_size - 1;
  static constexpr unsigned mg_block_volume = mg_block_size * mg_block_size * mg_block_size;
  /// Grids with at most this many blocks find them through a table, larger ones through a hash map.
  static constexpr std::uint64_t mg_table_blocks = 1u << 16;

  /// Computed-once values (doubles) for a block's vertices or edges.
  template <unsigned N> struct OnceValues {
    std::array<std::atomic<std::uint8_t>, N> states; // 0 missing, 1 being computed, 2 ready
    std::array<double, N> values;

    /// The value of slot i_slot, computing it with i_compute() unless it is there; when another thread
    /// is computing it, waits for its result. A computation that throws leaves the slot missing.
    template <typename Compute> double Get(unsigned i_slot, const Compute& i_compute) {
      std::atomic<std::uint8_t>& state = states[i_slot];
      if (state.load(std::memory_order_acquire) == 2) {
        return values[i_slot];
      }
      for (;;) {
        std::uint8_t expected = 0;
        if (state.compare_exchange_strong(expected, 1, std::memory_order_acquire)) {
          double value;
          try {
            value = i_compute();
          } catch (...) {
            state.store(0, std::memory_order_release);
            throw;
          }
          values[i_slot] = value;
          state.store(2, std::memory_order_release);
          return value;
        }
        if (expected == 2) {
          return values[i_slot];
        }
        std::this_thread::yield();
        if (state.load(std::memory_order_acquire) == 2) {
          return values[i_slot];
        }
      }
    }
  };

  using EdgeValues = OnceValues<3 * mg_block_volume>;

  struct Block {
    OnceValues<mg_block_volume> vertices;
    std::array<std::atomic<std::uint64_t>, mg_block_volume / 64> visited;
    std::atomic<EdgeValues*> edges;

    ~Block() { delete edges.load(std::memory_order_relaxed); }

    /// The edge values of the block, allocated on first use.
    EdgeValues& GetEdges() {
      EdgeValues* edges_now = edges.load(std::memory_order_acquire);
      if (edges_now != nullptr) {
        return *edges_now;
      }
      std::unique_ptr<EdgeValues> created(new EdgeValues());
      if (edges.compare_exchange_strong(edges_now, created.get(), std::memory_order_acq_rel)) {
        return *created.release();
      }
      return *edges_now;
    }

    /// Sets the visited flag of local cell i_local; true when this call set it.
    bool Visit(unsigned i_local) {
      std::atomic<std::uint64_t>& word = visited[i_local >> 6];
      const std::uint64_t bit = std::uint64_t(1) << (i_local & 63u);
      if (word.load(std::memory_order_relaxed) & bit) {
        return false;
      }
      return (word.fetch_or(bit, std::memory_order_relaxed) & bit) == 0;
    }
  };

  /// i_topology: cells per axis of the grid (its vertices run from 0 to the cell count on each axis).
  explicit SurfaceMarchingBlocks(const Size<3, unsigned int>& i_topology) {
    std::uint64_t count = 1;
    for (unsigned axis = 0; axis < 3; ++axis) {
      m_blocks_per_axis[axis] =
          (static_cast<std::uint64_t>(i_topology.AsVector()[axis]) + mg_block_size) >> mg_block_bits;
      count *= m_blocks_per_axis[axis];
    }
    if (count <= mg_table_blocks) {
      m_table = std::vector<std::atomic<Block*>>(count);
    }
  }
  SurfaceMarchingBlocks(const SurfaceMarchingBlocks&) = delete;
  SurfaceMarchingBlocks& operator=(const SurfaceMarchingBlocks&) = delete;
  ~SurfaceMarchingBlocks() {
    for (auto& block : m_table) {
      delete block.load(std::memory_order_relaxed);
    }
    for (auto& entry : m_map) {
      delete entry.second;
    }
  }

  /// The block with block coordinates (i_x, i_y, i_z), allocated on first use.
  Block& GetBlock(unsigned i_x, unsigned i_y, unsigned i_z) {
    const std::uint64_t key = i_x + m_blocks_per_axis[0] * (i_y + m_blocks_per_axis[1] * i_z);
    if (!m_table.empty()) {
      Block* block = m_table[key].load(std::memory_order_acquire);
      if (block != nullptr) {
        return *block;
      }
    }
    return CreateBlock(key);
  }

  /// Index of vertex or cell (i_x, i_y, i_z) inside its block.
  static unsigned GetLocalIndex(unsigned i_x, unsigned i_y, unsigned i_z) {
    return (i_x & mg_block_mask) | ((i_y & mg_block_mask) << mg_block_bits) |
           ((i_z & mg_block_mask) << (2 * mg_block_bits));
  }

private:
  using Map = tbb::concurrent_unordered_map<std::uint64_t, Block*, std::hash<std::uint64_t>,
                                            std::equal_to<std::uint64_t>,
                                            tbb::scalable_allocator<std::pair<const std::uint64_t, Block*>>>;

  /// The block of key i_key from the map, or allocated and stored unless another thread stored one first.
  Block& CreateBlock(std::uint64_t i_key) {
    if (!m_table.empty()) {
      std::atomic<Block*>& slot = m_table[i_key];
      Block* block = nullptr;
      std::unique_ptr<Block> created(new Block());
      // Stores only into an empty slot; otherwise block receives the one another thread stored.
      if (slot.compare_exchange_strong(block, created.get(), std::memory_order_acq_rel)) {
        return *created.release();
      }
      return *block;
    }
    const auto found = m_map.find(i_key);
    if (found != m_map.end()) {
      return *found->second;
    }
    std::unique_ptr<Block> created(new Block());
    const auto inserted = m_map.insert(Map::value_type(i_key, created.get()));
    if (inserted.second) {
      created.release();
    }
    return *inserted.first->second;
  }

  std::array<std::uint64_t, 3> m_blocks_per_axis;
  std::vector<std::atomic<Block*>> m_table;
  Map m_map;
};

} // namespace detail
} // namespace Isosurfacing
} // namespace kvt
