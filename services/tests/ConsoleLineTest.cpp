#include "services/ConsoleLine.h"

#include "services/tests/CapturedStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using KTV::test::CapturedStream;

TEST(ConsoleLine, WritesTheTextAndOneLineEnd)
{
    const struct
    {
        std::string text;
        std::string expected;
    } cases[] = {{"plain", "plain\n"},
                 {"", "\n"},
                 {"\n!!! two\nlines !!!", "\n!!! two\nlines !!!\n"},
                 {std::string("nul\0inside", 10), std::string("nul\0inside\n", 11)}};
    for (const auto& c : cases)
    {
        CapturedStream out(STDOUT_FILENO);
        KTV::writeConsoleLine(c.text);
        EXPECT_EQ(out.finish(), c.expected);
    }
}

TEST(ConsoleLine, ErrorLinesGoToStandardError)
{
    CapturedStream err(STDERR_FILENO);
    CapturedStream out(STDOUT_FILENO);
    KTV::writeConsoleLine("to error", KTV::ConsoleStream::Error);
    EXPECT_EQ(out.finish(), "");
    EXPECT_EQ(err.finish(), "to error\n");
}

TEST(ConsoleLine, LinesOfSixteenThreadsNeverMix)
{
    constexpr int threads = 16;
    constexpr int linesPerThread = 400;
    CapturedStream out(STDOUT_FILENO);
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t)
        writers.emplace_back(
            [t]
            {
                // Long lines with a line end inside, so a mixed write would show.
                const std::string body(300 + t * 37, static_cast<char>('a' + t));
                for (int i = 0; i < linesPerThread; ++i)
                    KTV::writeConsoleLine("T" + std::to_string(t) + " " + body + "\n" + body);
            });
    for (auto& writer : writers)
        writer.join();
    const std::string text = out.finish();

    std::map<int, int> counts;
    size_t position = 0;
    while (position < text.size())
    {
        ASSERT_EQ(text[position], 'T');
        const size_t blank = text.find(' ', position);
        const int t = std::stoi(text.substr(position + 1, blank - position - 1));
        const std::string body(300 + t * 37, static_cast<char>('a' + t));
        const std::string expected = body + "\n" + body + "\n";
        ASSERT_EQ(text.compare(blank + 1, expected.size(), expected), 0)
            << "line of thread " << t << " mixed";
        ++counts[t];
        position = blank + 1 + expected.size();
    }
    ASSERT_EQ(counts.size(), static_cast<size_t>(threads));
    for (const auto& [t, count] : counts)
        EXPECT_EQ(count, linesPerThread) << "thread " << t;
}

} // namespace
