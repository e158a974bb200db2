#pragma once
// The case folder of a record or case benchmark: a fresh folder below the temporary folder whose
// "root" is the settings root with the cipher secrets, the teeth of a full 28-tooth case, and the
// count of the case file's writes per save.

#include "data/tests/support/FileWriteCounter.h"
#include "services/Environment.h"
#include "services/Session.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace KTV::bench
{

// Every tooth but the wisdom teeth (1, 16, 17 and 32).
inline std::vector<int> twentyEightTeeth()
{
    std::vector<int> list;
    for (int tooth = 1; tooth <= 32; ++tooth)
        if (tooth % 16 != 1 && tooth % 16 != 0)
            list.push_back(tooth);
    return list;
}

// "<temp>/ktv-bench-<name>-<pid>", made with "root/conf/secrets.txt"; the settings root of the
// process (environment "test", facility "SE") from now on.
inline std::filesystem::path makeBenchCaseFolder(const std::string& name)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ktv-bench-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "root" / "conf");
    const std::string secrets = (folder / "root" / "conf" / "secrets.txt").string();
    std::ofstream(secrets) << "*Crypto*Key:0123456789abcdef\n*Crypto*IV:fedcba9876543210\n";
    ::chmod(secrets.c_str(), 0600);
    setEnv("QUORVANE_ROOT", (folder / "root").string());
    setEnv("QUORVANE_ENV", "test");
    setEnv("QUORVANE_FACILITY", "SE");
    Session::reset();
    return folder;
}

// Runs the benchmark's saves with the writes of the case file counted; sets the counter
// documentWritesPerSave. A folder that cannot be watched skips the benchmark.
template <class Save>
void countCaseFileWrites(benchmark::State& state, const std::filesystem::path& caseFile, const Save& save)
{
    test::FileWriteCounter counter(caseFile.parent_path().string());
    if (!counter.ok())
    {
        state.SkipWithError("the case folder cannot be watched");
        return;
    }
    std::size_t writes = 0;
    for (auto _ : state)
    {
        save();
        state.PauseTiming();
        writes += counter.take()[caseFile.filename().string()];
        state.ResumeTiming();
    }
    state.counters["documentWritesPerSave"] = double(writes) / double(state.iterations());
}

} // namespace KTV::bench
