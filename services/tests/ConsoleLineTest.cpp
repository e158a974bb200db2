#include "services/ConsoleLine.h"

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

// Sends standard output (or error) into a pipe for the life of the object and gives back what arrived.
class CapturedStream
{
public:
    explicit CapturedStream(int fd) : m_fd(fd)
    {
        std::fflush(nullptr);
        EXPECT_EQ(::pipe(m_pipe), 0);
        ::fcntl(m_pipe[0], F_SETPIPE_SZ, 1 << 20);
        m_saved = ::dup(fd);
        ::dup2(m_pipe[1], fd);
        m_reader = std::thread(
            [this]
            {
                char buffer[4096];
                ssize_t n;
                while ((n = ::read(m_pipe[0], buffer, sizeof buffer)) > 0)
                    m_text.append(buffer, static_cast<size_t>(n));
            });
    }

    std::string finish()
    {
        std::fflush(nullptr);
        ::dup2(m_saved, m_fd);
        ::close(m_saved);
        ::close(m_pipe[1]);
        m_reader.join();
        ::close(m_pipe[0]);
        return m_text;
    }

private:
    int m_fd;
    int m_pipe[2] = {-1, -1};
    int m_saved = -1;
    std::thread m_reader;
    std::string m_text;
};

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
