#pragma once
// Runs the registered benchmarks and prints, for each pair that ran, our time over the peer's
// time beside the target the pair must meet. Both sides of a pair run in the same process, so
// the load of a shared machine falls on both.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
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
    std::function<double(double ours, double peer)> ratio;
};

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // With repetitions the median stands for the benchmark; otherwise its one run.
        for (const auto& run : runs)
        {
            if (run.error_occurred || run.iterations <= 0)
                continue;
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Iteration && !m_median.count(name))
                m_seconds[name] = run.real_accumulated_time / double(run.iterations);
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            {
                m_median.insert(name);
                m_seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios(const std::vector<RatioTarget>& targets) const
    {
        std::printf("\n%-44s %-44s %8s  %s\n", "ours", "peer", "ratio", "target");
        for (const RatioTarget& t : targets)
        {
            const auto a = m_seconds.find(t.ours), b = m_seconds.find(t.peer);
            if (a == m_seconds.end() || b == m_seconds.end())
                continue;
            const double r = t.ratio ? t.ratio(a->second, b->second) : a->second / b->second;
            const char* verdict = std::isinf(t.limit) ? "" : r <= t.limit ? "met" : "MISSED";
            std::printf("%-44s %-44s %8.3f  %s %s\n", t.ours.c_str(), t.peer.c_str(), r, t.target.c_str(),
                        verdict);
        }
        std::fflush(stdout);
    }

    double seconds(const std::string& name) const
    {
        const auto it = m_seconds.find(name);
        return it == m_seconds.end() ? -1.0 : it->second;
    }

private:
    std::map<std::string, double> m_seconds;
    std::set<std::string> m_median;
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
