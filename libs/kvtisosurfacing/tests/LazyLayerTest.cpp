/*
 * Exercises a container that creates the element of a vertex index on first access by calling a
 * supplied function, then keeps it at a fixed address. The tests cover reuse, overwriting, failure
 * of the function and access from several threads.
 */
#include "kvtisosurfacing/LazyLayer.h"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "kvtfields/grid/VertexIndex.h"

namespace {

using kvt::Size;
using kvt::Grid::LazyLayer;
using kvt::Grid::VertexIndex;

TEST(LazyLayer, ComputesOnFirstAccessAndKeepsTheElement) {
  int calls = 0;
  LazyLayer<VertexIndex<3>, double> layer(Size<3, unsigned int>(2, 2, 2),
                                          [&](const VertexIndex<3>& i_vertex) {
                                            ++calls;
                                            return double(i_vertex[0] + 10 * i_vertex[1]);
                                          });
  // Two cells per axis have three vertices, so index 2 is valid. The function yields 1 + 10 * 2 =
  // 21.
  const double& first = layer.At(VertexIndex<3>(1, 2, 0));
  EXPECT_EQ(first, 21.0);
  EXPECT_EQ(&layer.At(VertexIndex<3>(1, 2, 0)), &first);
  EXPECT_EQ(calls, 1);
  // The element is first created as 0 and then overwritten; the next access must return the stored
  // 5 and not compute it again.
  layer.At(VertexIndex<3>(0, 0, 0)) = 5.0;
  EXPECT_EQ(layer.At(VertexIndex<3>(0, 0, 0)), 5.0);
  EXPECT_EQ(layer.GetTopology().AsVector(), (Size<3, unsigned int>::Vector(2, 2, 2)));
}

TEST(LazyLayer, ThrowingCreationLeavesTheIndexEmpty) {
  bool fail = true;
  LazyLayer<VertexIndex<3>, int> layer(Size<3, unsigned int>(1, 1, 1), [&](const VertexIndex<3>&) {
    if (fail) {
      throw std::runtime_error("no");
    }
    return 7;
  });
  EXPECT_THROW(layer.At(VertexIndex<3>(0, 0, 0)), std::runtime_error);
  EXPECT_EQ(layer.GetNumberOfElements(), 0u);
  // The function captures the flag by reference, so clearing it lets the retry succeed, which
  // requires that the failed attempt stored nothing.
  fail = false;
  EXPECT_EQ(layer.At(VertexIndex<3>(0, 0, 0)), 7);
}

TEST(LazyLayer, ConcurrentReadersAllSeeTheFirstStoredElement) {
  std::atomic<int> calls{0};
  // The function returns a different number on each call and the number of calls is not checked.
  // What must hold is that all readers get the one stored element, even through a const layer.
  const LazyLayer<VertexIndex<3>, int> layer(Size<3, unsigned int>(1, 1, 1),
                                             [&](const VertexIndex<3>&) { return ++calls; });
  std::vector<const int*> seen(8);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] { seen[t] = &layer.At(VertexIndex<3>(3, 3, 3)); });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  for (const int* p : seen) {
    EXPECT_EQ(p, seen[0]);
  }
}

TEST(LazyLayer, RejectsAnEmptyCreationFunction) {
  try {
    // An empty function has to be refused by the constructor, before an element is asked for.
    LazyLayer<VertexIndex<3>, int>(Size<3, unsigned int>(1, 1, 1), nullptr);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "i_create_initial_value must be a callable function");
  }
}

} // namespace
