/*
 * Checks which edges and faces of a cell the surface runs through for a given pattern of corner
 * signs, in two and three dimensions. Chosen rows are compared in full, and the remaining patterns
 * by symmetry and by the distribution of list lengths. The last tests cover lazy creation of
 * shared values: one stored object for all threads, one run of the producer, and a new attempt
 * after an exception.
 */
#include "kvtisosurfacing/GetMarchingHypercubesNeighbors.h"

#include <atomic>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "kvtisosurfacing/LazyValue.h"

namespace {

// The order of the list is kept, so the comparisons below check order as well as content.
std::vector<unsigned> Ids3(unsigned char c) {
  std::vector<unsigned> ids;
  for (const auto& e : kvt::Isosurfacing::GetMarchingHypercubesNeighbors<3>(c))
    ids.push_back(e.GetId());
  return ids;
}
std::vector<unsigned> Ids2(unsigned char c) {
  std::vector<unsigned> ids;
  for (const auto& e : kvt::Isosurfacing::GetMarchingHypercubesNeighbors<2>(c))
    ids.push_back(e.GetId());
  return ids;
}

TEST(GetMarchingHypercubesNeighbors, ThreeDimensionalRows) {
  // In configuration 1 only corner 0 is set: 8, 16 and 32 are the edges leaving it along x, y and
  // z, and 24, 40 and 48 combine two of these direction bits each, giving the faces that meet
  // there. Configuration 3 also sets corner 1, so edge 8 between the two is no longer crossed and
  // drops out.
  const std::pair<unsigned, std::vector<unsigned>> rows[] = {
      {0, {}},
      {255, {}},
      {1, {8, 16, 24, 32, 40, 48}},
      {254, {8, 16, 24, 32, 40, 48}},
      {3, {16, 17, 24, 32, 33, 40, 48, 49}},
      {6, {8, 10, 16, 17, 24, 33, 34, 40, 42, 48, 49}},
      {15, {32, 33, 34, 35, 40, 42, 48, 49}},
      {60, {16, 17, 20, 21, 24, 28, 32, 33, 34, 35, 40, 42, 48, 49}},
      {105, {8, 10, 12, 14, 16, 17, 20, 21, 24, 28, 32, 33, 34, 35, 40, 42, 48, 49}},
  };
  for (const auto& [c, ids] : rows)
    EXPECT_EQ(Ids3(static_cast<unsigned char>(c)), ids) << c;
}

TEST(GetMarchingHypercubesNeighbors, ComplementsAgreeAndLengthsFollowTheHistogram) {
  std::map<std::size_t, unsigned> lengths;
  for (unsigned c = 1; c < 255; ++c) {
    // Flipping the sign of each corner leaves the sign changes along the edges as they were.
    EXPECT_EQ(Ids3(static_cast<unsigned char>(c)), Ids3(static_cast<unsigned char>(255 - c)));
    ++lengths[Ids3(static_cast<unsigned char>(c)).size()];
  }
  // The counts add up to 254, since configurations 0 and 255 are left out. Length 18 means that
  // all 12 edges and 6 faces are crossed, as in row 105 above.
  EXPECT_EQ(lengths,
            (std::map<std::size_t, unsigned>{
                {6, 16}, {8, 30}, {10, 48}, {11, 24}, {12, 40}, {13, 48}, {14, 30}, {15, 16}, {18, 2}}));
}

TEST(GetMarchingHypercubesNeighbors, TwoDimensionalRowsAndRange) {
  // The array position is the configuration. In 6 and 9 diagonal corners are set, so all four
  // edges are crossed.
  const std::vector<unsigned> expected[16] = {
      {},     {8, 4},       {9, 4}, {8, 9}, {8, 6}, {6, 4}, {8, 6, 9, 4}, {6, 9},
      {6, 9}, {8, 6, 9, 4}, {6, 4}, {8, 6}, {8, 9}, {9, 4}, {8, 4},       {}};
  for (unsigned c = 0; c < 16; ++c)
    EXPECT_EQ(Ids2(static_cast<unsigned char>(c)), expected[c]) << c;
  try {
    // The parameter type can hold 16, so the two-dimensional range must be checked at run time.
    kvt::Isosurfacing::GetMarchingHypercubesNeighbors<2>(16);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "GetMarchingHypercubesNeighbors<2>: i_configuration must be less than 16");
  }
}

TEST(GetMarchingHypercubesNeighbors, ConcurrentFirstCallsSeeTheSameVector) {
  // Sized before the threads start: each thread writes its own element, which needs no lock as
  // long as the vector does not grow.
  std::vector<const void*> seen(16);
  std::vector<std::thread> threads;
  for (int i = 0; i < 16; ++i) {
    threads.emplace_back([&seen, i] { seen[i] = &kvt::Isosurfacing::GetMarchingHypercubesNeighbors<3>(77); });
  }
  for (auto& t : threads)
    t.join();
  for (const void* p : seen)
    EXPECT_EQ(p, seen[0]);
}

TEST(LazyValue, ProducerRunsOnceUnderConcurrentFirstReads) {
  std::atomic<int> runs{0};
  const kvt::LazyValue<std::vector<int>> lazy([&runs] {
    ++runs;
    // The pause keeps the producer busy long enough for other threads to arrive while it runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return std::vector<int>{1, 2, 3};
  });
  std::vector<const void*> seen(16);
  std::vector<std::thread> threads;
  for (int i = 0; i < 16; ++i)
    threads.emplace_back([&, i] { seen[i] = &lazy.Get(); });
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(runs.load(), 1);
  for (const void* p : seen)
    EXPECT_EQ(p, seen[0]);
  EXPECT_EQ(lazy.Get(), (std::vector<int>{1, 2, 3}));
}

TEST(LazyValue, ThrowingProducerIsRetriedAndEmptyProducerIsRejected) {
  int calls = 0;
  const kvt::LazyValue<int> lazy([&calls]() -> int {
    if (++calls == 1)
      throw std::runtime_error("first call fails");
    return 42;
  });
  // A failed run must not be remembered as a result, so the next call runs the producer again.
  EXPECT_THROW(lazy.Get(), std::runtime_error);
  EXPECT_EQ(lazy.Get(), 42);
  EXPECT_EQ(calls, 2);
  try {
    // Braces are needed here; with parentheses the line would declare a function.
    kvt::LazyValue<int> empty{std::function<int()>()};
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "i_function must be callable.");
  }
}

} // namespace
