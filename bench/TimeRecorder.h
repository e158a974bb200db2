#pragma once
// A console reporter that also keeps the real time of every run, so a benchmark program can print
// ratios between its runs at the end. With repetitions a benchmark stands for the median of its
// repetitions; without, for its one run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace KTV::bench
{

class TimeRecorder : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
        {
            if (run.error_occurred || run.iterations <= 0)
                continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Iteration)
                m_runs[run.run_name.str()].push_back(seconds);
            else if (run.aggregate_name == "median")
                // Only the aggregates are reported (--benchmark_report_aggregates_only).
                m_medians[run.run_name.str()] = {seconds, std::size_t(run.repetitions)};
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Median real seconds per iteration over the repetitions of the named benchmark; -1 when it
    // did not run.
    double seconds(const std::string& name) const
    {
        const auto it = m_runs.find(name);
        if (it != m_runs.end())
            return median(it->second);
        const auto aggregate = m_medians.find(name);
        return aggregate == m_medians.end() ? -1.0 : aggregate->second.first;
    }

    // Seconds of the first benchmark whose name begins with prefix; 0 when none ran.
    double find(const std::string& prefix) const
    {
        for (const auto& [name, seconds] : all())
            if (name.rfind(prefix, 0) == 0)
                return seconds;
        return 0.0;
    }

    // Every benchmark that ran, by name, with its seconds.
    std::map<std::string, double> all() const
    {
        std::map<std::string, double> out;
        for (const auto& [name, aggregate] : m_medians)
            out[name] = aggregate.first;
        for (const auto& [name, times] : m_runs)
            out[name] = median(times);
        return out;
    }

    // Repetitions recorded for the named benchmark.
    std::size_t repetitions(const std::string& name) const
    {
        const auto it = m_runs.find(name);
        if (it != m_runs.end())
            return it->second.size();
        const auto aggregate = m_medians.find(name);
        return aggregate == m_medians.end() ? 0 : aggregate->second.second;
    }

private:
    static double median(std::vector<double> times)
    {
        std::sort(times.begin(), times.end());
        const std::size_t n = times.size();
        return n % 2 ? times[n / 2] : 0.5 * (times[n / 2 - 1] + times[n / 2]);
    }

    std::map<std::string, std::vector<double>> m_runs;
    // Median seconds and repetitions of benchmarks reported by their aggregates alone.
    std::map<std::string, std::pair<double, std::size_t>> m_medians;
};

} // namespace KTV::bench
