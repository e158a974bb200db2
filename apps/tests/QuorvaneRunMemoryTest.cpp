// The memory line of the run's log and the run under an address-space limit, on the sample case.
#include "apps/tests/RunFiles.h"
#include "apps/tests/SampleInstallation.h"
#include "apps/tests/SanitizedBuild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// The figures of the memory line of a run's log, in MiB.
struct MemoryFigures
{
    double peakResident = 0;
    double held = 0;
    double casts = 0;
    double octrees = 0;
    double solids = 0;
    double meshes = 0;
    std::string ratio; // "none" or the printed ratio
    double peakAddressSpace = 0;
};

std::optional<MemoryFigures> memoryFiguresOf(const std::string& log)
{
    static const std::regex line(
        "\n==== the run's figures\nMemory: peak resident ([0-9.]+) MiB, held ([0-9.]+) MiB \\(casts "
        "([0-9.]+), "
        "octrees ([0-9.]+), solids ([0-9.]+), meshes ([0-9.]+) MiB\\), peak to held ([0-9.]+|none); "
        "peak address space ([0-9.]+) MiB\n");
    std::smatch match;
    if (!std::regex_search(log, match, line))
        return std::nullopt;
    MemoryFigures figures;
    figures.peakResident = std::stod(match[1]);
    figures.held = std::stod(match[2]);
    figures.casts = std::stod(match[3]);
    figures.octrees = std::stod(match[4]);
    figures.solids = std::stod(match[5]);
    figures.meshes = std::stod(match[6]);
    figures.ratio = match[7];
    figures.peakAddressSpace = std::stod(match[8]);
    return figures;
}

class QuorvaneRunMemory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_memoryRoot = fs::temp_directory_path() / ("ktv-run-memory-" + std::to_string(::getpid()));
        fs::remove_all(m_memoryRoot);
        fs::create_directories(m_memoryRoot);
        const fs::path installation = m_memoryRoot / "install";
        ASSERT_EQ(KTV::test::installSample(installation), 0);
        // Two malloc arenas: the address space then follows what the run allocates, not the 64 MiB
        // each further thread's arena reserves.
        ::setenv("GLIBC_TUNABLES", "glibc.malloc.arena_max=2", 1);
    }
    void TearDown() override
    {
        ::unsetenv("GLIBC_TUNABLES");
        fs::remove_all(m_memoryRoot);
    }

    // Runs the full sample case up to the step into output folder `name`, under an address-space
    // limit of limitMiB when positive (ulimit -v in the shell that execs the run), ended after
    // seconds. The exit status; summary gets the summary file, log the run's log.
    int runSample(const std::string& name, const std::string& until, long limitMiB, std::string& summary,
                  std::string& log, int seconds = 600) const
    {
        const fs::path out = m_memoryRoot / name;
        std::string command;
        if (limitMiB > 0)
            command = "ulimit -v " + std::to_string(limitMiB * 1024) + " && ";
        // A run the limit wedges is ended instead of holding the test.
        command += "exec timeout " + std::to_string(seconds) + " " + KTV_QUORVANE_RUN + " --until " + until +
                   " " + KTV_FULL_SAMPLE_CASE + " " + out.string() + " >" +
                   (m_memoryRoot / (name + ".out")).string() + " 2>" +
                   (m_memoryRoot / (name + ".err")).string();
        const int status = std::system(command.c_str());
        summary = KTV::test::fileBytes(out / "1001-summary.txt");
        log = KTV::test::fileBytes(out / "1001-run.log");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The pictures (".jpg") below the run's output folder, relative name to bytes.
    std::map<std::string, std::string> picturesOf(const std::string& name) const
    {
        std::map<std::string, std::string> pictures;
        for (const auto& [file, bytes] : KTV::test::filesBelow(m_memoryRoot / name))
            if (fs::path(file).extension() == ".jpg")
                pictures[file] = bytes;
        return pictures;
    }

    fs::path m_memoryRoot;
};

// The log weighs what the run holds at its end against its peak; the report states no memory
// figure.
TEST_F(QuorvaneRunMemory, LogWeighsWhatTheRunHoldsAgainstItsPeak)
{
#ifdef KTV_SANITIZED_BUILD
    GTEST_SKIP() << "the sanitizers' shadow memory and quarantine make the peak meaningless";
#endif
    std::string summary, log;
    ASSERT_EQ(runSample("full", "export", 0, summary, log), 0) << summary;
    const auto figures = memoryFiguresOf(log);
    ASSERT_TRUE(figures) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    EXPECT_EQ(summary.find("Memory"), std::string::npos) << summary;
    // The kinds add up to the total (each printed to a tenth).
    EXPECT_NEAR(figures->held, figures->casts + figures->octrees + figures->solids + figures->meshes, 0.25);
    // Two casts of 200000 triangles: at least their connectivity (three 8-byte ids a triangle) each.
    EXPECT_GE(figures->casts, 2 * 200000 * 3 * 8 / (1024.0 * 1024.0));
    EXPECT_GT(figures->solids, 0.0) << "the abutments and crowns hold their meshes";
    EXPECT_GE(figures->peakResident, figures->held);
    ASSERT_NE(figures->ratio, "none");
    const double ratio = std::stod(figures->ratio);
    EXPECT_NEAR(ratio, figures->peakResident / figures->held, 0.01 + 0.05 * ratio / figures->held);

    // A run that opens no case holds nothing; its ratio is none.
    ASSERT_EQ(runSample("files", "case-files", 0, summary, log), 0) << summary;
    const auto bare = memoryFiguresOf(log);
    ASSERT_TRUE(bare) << log;
    EXPECT_EQ(bare->held, 0.0);
    EXPECT_EQ(bare->ratio, "none");
}

TEST_F(QuorvaneRunMemory, RunPassesUnderAnAddressSpaceLimit)
{
#ifdef KTV_SANITIZED_BUILD
    GTEST_SKIP() << "the sanitizers reserve terabytes of shadow address space";
#endif
    // The libraries' base: the address space of a run that reads the case files only.
    std::string summary, log;
    ASSERT_EQ(runSample("base", "case-files", 0, summary, log), 0) << summary;
    const auto base = memoryFiguresOf(log);
    ASSERT_TRUE(base) << summary;
    ASSERT_GT(base->peakAddressSpace, 0.0) << "no VmPeak in /proc/self/status";
    ASSERT_EQ(runSample("free", "export", 0, summary, log), 0) << summary;
    const auto free = memoryFiguresOf(log);
    ASSERT_TRUE(free) << summary;
    // Three times what the run holds is far below what it needs: its peak resident set is several
    // times the held bytes (the software renderer's frame buffers and code for the image views),
    // and the threads' stacks and the BLAS work buffer are address space without data. The limit
    // is the base and 3 times the peak resident set of the free run (on the sample the free run's
    // address space beyond the base is about 2.7 times its peak resident set, and its threads'
    // share varies from run to run).
    const long limit = std::lround(base->peakAddressSpace + 3.0 * std::max(free->held, free->peakResident));
    ASSERT_EQ(runSample("limited", "export", limit, summary, log), 0)
        << "limit " << limit << " MiB (base " << base->peakAddressSpace << ", held " << free->held
        << ", peak resident " << free->peakResident << ", free run's address space " << free->peakAddressSpace
        << ")\n"
        << KTV::test::fileBytes(m_memoryRoot / "limited.err").substr(0, 4000);
    for (int tooth : {8, 19, 21, 30})
        EXPECT_NE(summary.find("Exported tooth " + std::to_string(tooth) + "\n"), std::string::npos) << tooth;
    EXPECT_NE(summary.find("Pontic 20: no file of its own\n"), std::string::npos);
    const auto limited = memoryFiguresOf(log);
    ASSERT_TRUE(limited) << summary;
    EXPECT_LE(limited->peakAddressSpace, double(limit));
    RecordProperty("limit_mib", std::to_string(limit));
    const auto pictures = picturesOf("free");
    EXPECT_EQ(pictures.size(), 5u);
    EXPECT_TRUE(picturesOf("limited") == pictures) << "the limited run drew other pictures";

    // Below what the free run took, the renderer's frame buffers may find no room: the run then
    // fails, or it draws the same pictures; never does it pass with pictures left undrawn. A failed
    // run may have drawn the teeth before the failure, and those as the free run drew them. A run
    // wedged by the limit (a library spinning on a failed allocation) is ended as failed.
    for (const double share : {0.95, 0.93, 0.91})
    {
        const long tight = std::lround(share * free->peakAddressSpace);
        const std::string name = "tight-" + std::to_string(tight);
        if (runSample(name, "export", tight, summary, log, 120) == 0)
        {
            EXPECT_TRUE(picturesOf(name) == pictures) << "limit " << tight << " MiB: other pictures written";
            continue;
        }
        for (const auto& [file, bytes] : picturesOf(name))
        {
            const auto drawn = pictures.find(file);
            EXPECT_TRUE(drawn != pictures.end() && drawn->second == bytes)
                << "limit " << tight << " MiB: " << file << " is not the free run's picture";
        }
    }
}

} // namespace
