/*
 * Checks the style names, the two maps and their first construction under concurrent calls. The
 * threaded test has to stay ahead of the others, because any earlier map call would build the maps
 * on one thread.
 */
#include "editor/base/MarginStyleNames.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

// Runs first: the maps are built here, from several threads at once.
TEST(MarginStyleNames, FirstUseFromManyThreadsBuildsOneMap)
{
    // Sized up front so that each thread writes only its own slot and no reference moves.
    std::vector<std::map<int, std::string>> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen)
        threads.emplace_back([&slot] { slot = brandel::getMarginStyleNames(); });
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& names : seen)
        EXPECT_EQ(names, seen.front());
}

TEST(MarginStyleNames, EachStyleNumberHasItsName)
{
    // 5 and -1 lie just outside the range and must give the empty text.
    const std::vector<std::pair<int, std::string>> table{
        {0, "Square"}, {1, "Default"}, {2, "Round"}, {3, "Custom"}, {4, "Init"}, {5, ""}, {-1, ""}};
    for (const auto& [style, name] : table)
        EXPECT_EQ(brandel::marginStyleName(style), name) << style;
}

TEST(MarginStyleNames, TheTwoMapsAreInversesOverTheFiveStyles)
{
    const std::map<std::string, int> numbers = brandel::getMarginStyleNumbers();
    const std::map<int, std::string> names = brandel::getMarginStyleNames();
    ASSERT_EQ(numbers.size(), 5u);
    ASSERT_EQ(names.size(), 5u);
    for (const auto& [name, style] : numbers)
    {
        EXPECT_EQ(names.at(style), name);
        EXPECT_EQ(brandel::marginStyleName(style), name);
    }
    EXPECT_EQ(names.at(4), "Init");
    // A loop running on to style 5 would have added an empty key.
    EXPECT_EQ(numbers.count(""), 0u);
}
