#pragma once
// A console reporter that also keeps the real time of every run, so a benchmark program can print
// ratios between its runs at the end.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace KTV::bench
{

class TimeRecorder : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
            if (!run.error_occurred && run.iterations > 0)
                m_seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // The time of the first run whose name begins with prefix; 0 when none ran.
    double find(const std::string& prefix) const
    {
        for (const auto& [name, seconds] : m_seconds)
            if (name.rfind(prefix, 0) == 0)
                return seconds;
        return 0.0;
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace KTV::bench
