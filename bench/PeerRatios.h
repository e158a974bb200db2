#pragma once
// Runs the registered benchmarks and prints, for each pair that ran, our time over the peer's
// time beside the target the pair must meet, from the medians of their repetitions. Both sides of
// a pair run in the same process, so the load of a shared machine falls on both.

#include "TimeRecorder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace KTV
{
namespace bench
{

struct RatioTarget
{
    std::string ours;
    std::string peer;
    // Largest ratio that meets the target (infinite: only reported), and the target as printed.
    double limit;
    std::string target;
    // Ratio from the two times in seconds; ours / peer unless given.
    std::function<double(double ours, double peer)> ratio = {};
};

class RatioReporter : public TimeRecorder
{
public:
    void printRatios(const std::vector<RatioTarget>& targets) const
    {
        std::printf("\n%-44s %-44s %8s  %s\n", "ours", "peer", "ratio", "target");
        for (const RatioTarget& t : targets)
        {
            const double a = seconds(t.ours), b = seconds(t.peer);
            if (a < 0 || b < 0)
                continue;
            const double r = t.ratio ? t.ratio(a, b) : a / b;
            const char* verdict = std::isinf(t.limit) ? "" : r <= t.limit ? "met" : "MISSED";
            std::printf("%-44s %-44s %8.3f  %s %s (medians of %zu/%zu runs)\n", t.ours.c_str(),
                        t.peer.c_str(), r, t.target.c_str(), verdict, repetitions(t.ours),
                        repetitions(t.peer));
        }
        std::fflush(stdout);
    }
};

// benchmark's own main with the ratio table printed after the runs.
inline int runWithRatios(int argc, char** argv, const std::vector<RatioTarget>& targets)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(targets);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
} // namespace KTV
