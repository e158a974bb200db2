// The ThreadSanitizer lane sees races in oneTBB loop bodies with the lane's options and suppressions
// (scripts/test.sh, scripts/tsan.supp), and no race in the library's own hand-overs of work and
// results: the sample program's loops under the sanitizer, one child process each. Other builds
// skip.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KTV_TSAN_LANE_TEST 1
#endif
#endif

namespace
{

#ifdef KTV_TSAN_LANE_TEST
// What the sample printed running loop, its error output included.
std::string tsanSampleOutput(const std::string& loop)
{
    const std::string command =
        "TSAN_OPTIONS='halt_on_error=0 ignore_noninstrumented_modules=1 suppressions=" KTV_TSAN_SUPPRESSIONS
        "' '" +
        std::string(KTV_TSAN_RACE_SAMPLE) + "' " + loop + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    if (!pipe)
        return output;
    std::array<char, 4096> buffer;
    while (std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        output.append(buffer.data(), read);
    return output;
}

std::size_t tsanReports(const std::string& output)
{
    std::size_t count = 0;
    for (std::size_t at = output.find("WARNING: ThreadSanitizer"); at != std::string::npos;
         at = output.find("WARNING: ThreadSanitizer", at + 1))
        ++count;
    return count;
}
#endif

TEST(ThreadSanitizerLane, RacesOfLoopBodiesAreReportedAndHandOversAreNot)
{
#ifndef KTV_TSAN_LANE_TEST
    GTEST_SKIP() << "a ThreadSanitizer build's test";
#else
    struct Case
    {
        const char* loop;
        bool race;
    };
    for (const Case c : {Case{"loop", true}, Case{"thread", true}, Case{"clean", false}})
    {
        const std::string output = tsanSampleOutput(c.loop);
        if (!c.race)
        {
            EXPECT_EQ(tsanReports(output), 0u) << c.loop << "\n" << output;
            continue;
        }
        EXPECT_GE(tsanReports(output), 1u) << c.loop << "\n" << output;
        // The racing accesses are the sample's own, in the loop body.
        EXPECT_NE(output.find("WARNING: ThreadSanitizer: data race"), std::string::npos) << c.loop;
        EXPECT_NE(output.find("TsanRaceSample.cpp"), std::string::npos) << c.loop << "\n" << output;
    }
#endif
}

} // namespace
