// The main job run as a user runs it: a case folder in, an output folder out.
#include "apps/tests/CastGeometry.h"
#include "apps/tests/CoreSectors.h"
#include "apps/tests/CrownMargin.h"
#include "apps/tests/RunFiles.h"
#include "apps/tests/SampleInstallation.h"
#include "apps/tests/SanitizedBuild.h"
#include "data/files/Crypto.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/tests/MeshSelfIntersections.h"
#include "services/tests/EndedProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

using KTV::test::fileBytes;

// A summary without its step times and memory figures, which differ from run to run.
std::string withoutTimes(const std::string& summary)
{
    std::istringstream lines(summary);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Time of ", 0) != 0 && line.rfind("Memory: ", 0) != 0)
            kept += line + "\n";
    return kept;
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every entry below folder (relative name to content, summaries without their times, logs as
// "<log>": their times differ too; folders as "<folder>").
std::map<std::string, std::string> snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_directory())
            entries[name] = "<folder>";
        else if (endsWith(name, "-run.log") || endsWith(name, "-failed.log"))
            entries[name] = "<log>";
        else if (endsWith(name, "-summary.txt"))
            entries[name] = withoutTimes(fileBytes(entry.path()));
        else
            entries[name] = fileBytes(entry.path());
    }
    return entries;
}

class QuorvaneRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("ktv-run-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "case" / "1001");
        fs::create_directories(m_root / "out" / "output");
        for (const char* side : {"lower", "upper"})
            fs::copy_file(fs::path(KTV_SAMPLE_CASE) / "1001" / (std::string("1001-") + side + ".stl"),
                          m_root / "case" / "1001" / (std::string("1001-") + side + ".stl"));
        for (const char* file : {"case.xml", "1001-dfd2.xml"})
            fs::copy_file(fs::path(KTV_SAMPLE_CASE) / file, m_root / "case" / file);
        // The installation the run reads its settings and cipher secrets from.
        const fs::path installation = m_root / "install";
        ASSERT_EQ(KTV::test::installSample(installation), 0);
        // What an earlier run of another case left.
        std::ofstream(m_root / "out" / "output" / "0999-summary.txt") << "an earlier run\n";
        std::ofstream(m_root / "out" / "output" / "1001-lower-octree.bin") << "old cache";
    }
    void TearDown() override { fs::remove_all(m_root); }

    int run(std::string& errors, const std::string& until = "casts") const
    {
        const std::string log = (m_root / "stderr.txt").string();
        const std::string command = std::string(KTV_QUORVANE_RUN) + " --until " + until + " " +
                                    (m_root / "case").string() + " " + output().string() + " >" +
                                    (m_root / "stdout.txt").string() + " 2>" + log;
        const int status = std::system(command.c_str());
        errors = fileBytes(log);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The run under a limit on the size of each file it writes: a write beyond it fails (the
    // signal it raises is ignored).
    int runWithFileLimit(std::string& errors, const std::string& until, rlim_t bytes) const
    {
        const std::string program = KTV_QUORVANE_RUN, caseFolder = (m_root / "case").string(),
                          target = output().string(), out = (m_root / "stdout.txt").string(),
                          log = (m_root / "stderr.txt").string();
        const pid_t child = ::fork();
        if (child == 0)
        {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{bytes, bytes};
            const int stdoutFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int stderrFile = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || stdoutFile < 0 || stderrFile < 0 ||
                ::dup2(stdoutFile, 1) < 0 || ::dup2(stderrFile, 2) < 0)
                ::_exit(126);
            ::execl(program.c_str(), program.c_str(), "--until", until.c_str(), caseFolder.c_str(),
                    target.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child)
            return -1;
        errors = fileBytes(log);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The installed site setting of multithreading for the runs that follow.
    void setMultithreading(bool on) const
    {
        std::ofstream(m_root / "install" / "public" / "quorvane" / "defaults.txt", std::ios::app)
            << "*Multithreading*Enable: " << (on ? "yes" : "no") << "\n";
    }
    fs::path output() const { return m_root / "out" / "output"; }
    // The names in the output folder's parent.
    std::set<std::string> besideOutput() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_root / "out"))
            names.insert(entry.path().filename().string());
        return names;
    }
    // What a failed run leaves beside the output folder: its log, nothing else.
    static std::set<std::string> afterFailure() { return {"output", "output-failed.log"}; }
    mode_t outputMode() const
    {
        struct stat status;
        return ::stat(output().c_str(), &status) == 0 ? status.st_mode & 07777 : mode_t(0);
    }
    // Starts the run in the background; its output goes nowhere.
    pid_t start() const
    {
        const std::string program = KTV_QUORVANE_RUN, until = "--until", step = "casts",
                          caseFolder = (m_root / "case").string(), target = output().string();
        char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(until.c_str()),
                              const_cast<char*>(step.c_str()),    const_cast<char*>(caseFolder.c_str()),
                              const_cast<char*>(target.c_str()),  nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = -1;
        if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) != 0)
            child = -1;
        posix_spawn_file_actions_destroy(&actions);
        return child;
    }
    // True once a folder beside the output holds the summary: the run's last file is written.
    bool summaryStaged() const
    {
        std::error_code error;
        for (fs::directory_iterator it(m_root / "out", error); !error && it != fs::directory_iterator();
             it.increment(error))
            if (it->path() != output() && fs::exists(it->path() / "1001-summary.txt"))
                return true;
        return false;
    }
    fs::path upper() const { return m_root / "case" / "1001" / "1001-upper.stl"; }
    // A tooth's exported files, its number taken out of their names ("export/1001-<T>a/1001-<T>a_core.stl"
    // as "export/1001-#a/1001-#a_core.stl"), so that two teeth's sets compare.
    std::set<std::string> toothFiles(int tooth) const
    {
        const std::string mark = "1001-" + std::to_string(tooth);
        std::set<std::string> files;
        for (const char* folder : {"export", "viewer", "labExport"})
        {
            if (!fs::is_directory(output() / folder))
                continue;
            for (const auto& entry : fs::recursive_directory_iterator(output() / folder))
            {
                std::string name = fs::relative(entry.path(), output()).generic_string();
                if (!entry.is_regular_file() || name.find("/AIG/") != std::string::npos)
                    continue;
                bool own = false;
                for (std::size_t at = name.find(mark); at != std::string::npos; at = name.find(mark, at + 1))
                {
                    const char next = at + mark.size() < name.size() ? name[at + mark.size()] : '\0';
                    if (std::isdigit(static_cast<unsigned char>(next)))
                        continue;
                    name.replace(at + 5, mark.size() - 5, "#");
                    own = true;
                }
                if (own)
                    files.insert(name);
            }
        }
        return files;
    }
    static std::string fileOf(int tooth, std::string pattern)
    {
        for (std::size_t at = pattern.find('#'); at != std::string::npos; at = pattern.find('#'))
            pattern.replace(at, 1, std::to_string(tooth));
        return pattern;
    }

    fs::path m_root;
};

} // namespace

TEST_F(QuorvaneRun, BadUpperCastFailsAndLeavesTheOutputFolderAsItWas)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    const std::string good = fileBytes(upper());
    const struct
    {
        const char* what;
        std::string bytes; // empty with folder: a folder in the file's place
        bool folder;
        const char* reason;
    } cases[] = {
        {"empty", "", false, "holds no facets"},
        {"cut off", good.substr(0, 84 + 1000 * 50), false, "cut off"},
        {"ascii", "solid cast\n  facet normal 0 0 1\n    outer loop\n", false, "ASCII STL"},
        {"folder", "", true, "is a folder"},
    };
    const auto before = snapshot(output());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove_all(upper());
        if (c.folder)
            fs::create_directories(upper());
        else
            std::ofstream(upper(), std::ios::binary) << c.bytes;
        // A run past the casts step reads the casts beside the open, which reads them too: the
        // casts step's failure is the one told.
        for (const char* until : {"casts", "export"})
        {
            SCOPED_TRACE(until);
            std::string errors;
            EXPECT_EQ(run(errors, until), 1);
            EXPECT_NE(errors.find("quorvane-run: casts: " + upper().string() + ": "), std::string::npos)
                << errors;
            EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
            EXPECT_TRUE(snapshot(output()) == before) << "the output folder changed";
            EXPECT_EQ(besideOutput(), afterFailure()) << "no folder left beside the output";
        }
    }
}

// The summary's "Time of <step>: <seconds> s" lines, by step.
std::map<std::string, double> stepTimes(const std::string& summary)
{
    std::map<std::string, double> times;
    std::istringstream lines(summary);
    const std::string lead = "Time of ";
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(lead, 0) == 0 && line.rfind(": ") != std::string::npos)
            times[line.substr(lead.size(), line.rfind(": ") - lead.size())] =
                std::stod(line.substr(line.rfind(": ") + 2));
    return times;
}

// The text with the names of a run's temporary folders ("<name>.ktv-<pid>-<letters>") without
// their varying part.
std::string withoutTemporaryNames(const std::string& text)
{
    static const std::regex temporary(R"(\.ktv-[0-9]+-[A-Za-z0-9]+)");
    return std::regex_replace(text, temporary, ".ktv-#");
}

// The lines of a run's errors that the run itself writes ("quorvane-run: ...").
std::string runLines(const std::string& errors)
{
    std::istringstream lines(errors);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("quorvane-run: ", 0) == 0)
            kept += withoutTemporaryNames(line) + "\n";
    return kept;
}

// A snapshot's entries as two runs compare them: the design files deciphered and their records'
// random identifiers left out. Every other file is compared byte for byte: none names the run's
// private work folder (the IGES files' global sections and the XML files' locations name the
// output's own files and folders).
std::map<std::string, std::string> comparable(std::map<std::string, std::string> entries)
{
    static const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    const KTV::Crypto cipher(KTV::getCipherKeyText(), KTV::getCipherIvText());
    for (auto& [name, bytes] : entries)
        if (fs::path(name).extension() == ".qmf")
        {
            std::string plain;
            cipher.decrypt(bytes, plain);
            bytes = std::regex_replace(plain, uuid, "#");
        }
    return entries;
}

// The value of a column of the tooth's last record of the table in a saved order file "<N>.qmf",
// deciphered; NaN when there is none.
double savedValue(const fs::path& orderFile, int tooth, const std::string& table, const std::string& column)
{
    std::string plain;
    KTV::Crypto(KTV::getCipherKeyText(), KTV::getCipherIvText()).decrypt(fileBytes(orderFile), plain);
    const std::size_t from = plain.find("<TOOTH number=\"" + std::to_string(tooth) + "\"");
    const std::size_t to = plain.find("</TOOTH>", from);
    if (from == std::string::npos || to == std::string::npos)
        return NAN;
    const std::string toothText = plain.substr(from, to - from);
    const std::regex record("<RECORD name=\"" + table + "\">([\\s\\S]*?)</RECORD>");
    const std::regex value("<PARAMETER name=\"" + column + "\">([^<]*)</PARAMETER>");
    double found = NAN;
    for (auto it = std::sregex_iterator(toothText.begin(), toothText.end(), record);
         it != std::sregex_iterator(); ++it)
    {
        const std::string body = (*it)[1];
        std::smatch match;
        if (std::regex_search(body, match, value))
            found = std::stod(match[1]);
    }
    return found;
}

// With multithreading on, the casts step runs beside the open: the files and the summary are the
// serial run's, each step's time is its own and the pair's time spans both (printed to a
// millisecond each).
TEST_F(QuorvaneRun, CastsBesideTheOpenWriteWhatTheSerialRunWrites)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    // A fixed export clock: the exported files carry the time.
    ::setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    struct Unset
    {
        ~Unset() { ::unsetenv("SOURCE_DATE_EPOCH"); }
    } unset;
    std::map<bool, std::map<std::string, std::string>> outputs;
    for (const bool threaded : {true, false})
    {
        SCOPED_TRACE(threaded ? "multithreading on" : "multithreading off");
        setMultithreading(threaded);
        std::string errors;
        ASSERT_EQ(run(errors, "export"), 0) << errors;
        const std::string summary = fileBytes(output() / "1001-summary.txt");
        const std::map<std::string, double> times = stepTimes(summary);
        ASSERT_EQ(times.count("casts and open"), 1u) << summary;
        const double casts = times.at("casts"), open = times.at("open"), pair = times.at("casts and open");
        if (threaded)
            EXPECT_GE(pair + 0.001, std::max(casts, open)) << summary;
        else
            EXPECT_GE(pair + 0.002, casts + open) << summary;
        outputs[threaded] = comparable(snapshot(output()));
    }
    for (const auto& [name, bytes] : outputs[false])
    {
        EXPECT_TRUE(outputs[true].count(name) && outputs[true].at(name) == bytes) << name;
        EXPECT_EQ(KTV::test::temporaryName(bytes), "") << name << " names a private work folder";
    }
    EXPECT_EQ(outputs[true].size(), outputs[false].size());
    // The IGES file and the viewer XML name the output's own file and folder.
    EXPECT_NE(
        outputs[false].at("export/1001-8a/1001-8a_margin.igs").find("33Hexport/1001-8a/1001-8a_margin.igs,"),
        std::string::npos);
    EXPECT_NE(
        outputs[false].at("viewer/1001/1001-8.xml").find("<location locPath=\"viewer/1001\"></location>"),
        std::string::npos);
}

// An octree cache that cannot be written fails the casts step beside the open as it fails the
// serial run: the same message and exit status, the output folder as it was.
TEST_F(QuorvaneRun, CastsFailureBesideTheOpenFailsTheRunAsTheSerialOneDoes)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    std::string errors;
    ASSERT_EQ(run(errors, "casts"), 0) << errors;
    // A limit the copies of the casts and of the cast features stay under and the casts' octree
    // caches go over.
    const std::uintmax_t scan =
        std::max({fs::file_size(upper()), fs::file_size(m_root / "case" / "1001" / "1001-lower.stl"),
                  fs::file_size(m_root / "case" / "1001-dfd2.xml")});
    const std::uintmax_t cache = std::min(fs::file_size(output() / "1001-lower-octree.bin"),
                                          fs::file_size(output() / "1001-upper-octree.bin"));
    ASSERT_LT(scan + 4096, cache);
    const auto before = snapshot(output());
    std::map<bool, std::string> told;
    for (const bool threaded : {true, false})
    {
        SCOPED_TRACE(threaded ? "multithreading on" : "multithreading off");
        setMultithreading(threaded);
        EXPECT_EQ(runWithFileLimit(errors, "export", (scan + cache) / 2), 1) << errors;
        told[threaded] = runLines(errors);
        // The cache named by its place in the output, with the system's reason.
        EXPECT_EQ(
            told[threaded].rfind("quorvane-run: casts: " + (output() / "1001-lower-octree.bin").string() +
                                     ": cannot be written: " + std::strerror(EFBIG) + "\n",
                                 0),
            0u)
            << errors;
        EXPECT_TRUE(snapshot(output()) == before) << "the output folder changed";
        EXPECT_EQ(besideOutput(), afterFailure()) << "no folder left beside the output";
    }
    EXPECT_EQ(told[true], told[false]);
}

// Replaces the first occurrence of from in the file's text.
void replaceInFile(const fs::path& file, const std::string& from, const std::string& to)
{
    std::string text = fileBytes(file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary) << text;
}

// An order file "<N>.qmf" of a saved case folder in place of the description.
void writeOrderFile(const fs::path& caseFolder, const std::string& plain, const std::string& key,
                    const std::string& iv, std::size_t keep)
{
    fs::remove(caseFolder / "case.xml");
    std::string cipher;
    KTV::Crypto(key, iv).encrypt(plain, cipher);
    std::ofstream(caseFolder / "1001.qmf", std::ios::binary) << cipher.substr(0, keep);
}

TEST_F(QuorvaneRun, BadCaseFilesFailNamingStepFileAndReason)
{
    const fs::path caseFolder = m_root / "case";
    const fs::path pristine = m_root / "pristine-case";
    fs::copy(caseFolder, pristine, fs::copy_options::recursive);
    const std::string key = KTV::getCipherKeyText(), iv = KTV::getCipherIvText();
    const std::string order =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QUORVANE_CASE_XML_2_4><TOOTH "
        "number=\"8\"><RECORD name=\"ozt_order_options\"><PARAMETER name=\"co_num\">1001"
        "</PARAMETER></RECORD></TOOTH></QUORVANE_CASE_XML_2_4>\n";
    const std::string empty = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QUORVANE_CASE_XML_2_4/>\n";
    const struct
    {
        const char* what;
        std::function<void()> damage;
        std::string file; // relative to the case folder; empty: the folder
        const char* reason;
    } cases[] = {
        {"missing cast", [&] { fs::remove(caseFolder / "1001" / "1001-upper.stl"); }, "1001/1001-upper.stl",
         "no such file"},
        {"no order", [&] { fs::remove(caseFolder / "case.xml"); }, "", "no order"},
        {"tooth outside 1-32",
         [&] { replaceInFile(caseFolder / "case.xml", "number=\"8\" kind", "number=\"33\" kind"); },
         "case.xml", "tooth 33 is outside 1-32"},
        {"tooth twice",
         [&] { replaceInFile(caseFolder / "case.xml", "number=\"8\" kind", "number=\"30\" kind"); },
         "case.xml", "tooth 30 is described twice"},
        {"malformed description",
         [&]
         {
             const std::string text = fileBytes(caseFolder / "case.xml");
             std::ofstream(caseFolder / "case.xml", std::ios::binary) << text.substr(0, text.size() / 2);
         },
         "case.xml", "at offset"},
        {"table outside the catalogue",
         [&] { replaceInFile(caseFolder / "case.xml", "file=\"screws\"", "file=\"../screws\""); }, "case.xml",
         "is not a catalogue table"},
        {"cut-off order file", [&] { writeOrderFile(caseFolder, order, key, iv, 64); }, "1001.qmf",
         "cannot be read"},
        {"order file of another key",
         [&]
         { writeOrderFile(caseFolder, order, "another key 0123", "another iv 01234", std::string::npos); },
         "1001.qmf", "cannot be read"},
        {"order file without options", [&] { writeOrderFile(caseFolder, empty, key, iv, std::string::npos); },
         "1001.qmf", "the order has no options"},
    };
    const auto before = snapshot(output());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove_all(caseFolder);
        fs::copy(pristine, caseFolder, fs::copy_options::recursive);
        c.damage();
        std::string errors;
        EXPECT_EQ(run(errors, "case-files"), 1);
        const std::string named = c.file.empty() ? caseFolder.string() : (caseFolder / c.file).string();
        EXPECT_NE(errors.find("quorvane-run: case-files: " + named + ": "), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
        EXPECT_TRUE(snapshot(output()) == before) << "the output folder changed";
        EXPECT_EQ(besideOutput(), afterFailure()) << "no folder left beside the output";
    }
}

// The case folder renumbered: its description, casts and cast features under the new number.
void renumberCase(const fs::path& caseFolder, const std::string& from, const std::string& to)
{
    replaceInFile(caseFolder / "case.xml", "<case number=\"" + from + "\"", "<case number=\"" + to + "\"");
    fs::rename(caseFolder / from, caseFolder / to);
    for (const char* cast : {"-upper.stl", "-lower.stl"})
        fs::rename(caseFolder / to / (from + cast), caseFolder / to / (to + cast));
    fs::rename(caseFolder / (from + "-dfd2.xml"), caseFolder / (to + "-dfd2.xml"));
}

TEST_F(QuorvaneRun, SuccessfulRunReplacesTheWholeOutputFolder)
{
    std::ofstream(output() / "window.png") << "an earlier window run's screenshot";
    fs::create_directories(output() / "export" / "0999-8a");
    std::ofstream(output() / "export" / "0999-8a" / "0999-8a_core.stl") << "an earlier export";
    std::string errors;
    ASSERT_EQ(run(errors), 0) << errors;
    const auto names = [this]
    {
        std::set<std::string> found;
        for (const auto& [name, bytes] : snapshot(output()))
            found.insert(name);
        return found;
    };
    EXPECT_EQ(names(), (std::set<std::string>{"1001-lower-octree.bin", "1001-run.log", "1001-summary.txt",
                                              "1001-upper-octree.bin"}))
        << "nothing of the earlier runs stays";
    EXPECT_NE(fileBytes(output() / "1001-lower-octree.bin"), "old cache");
    EXPECT_NE(fileBytes(output() / "1001-summary.txt").find("Smallest occlusal clearance"),
              std::string::npos);

    // The same case under another number, run into the same folder: none of the older number's files.
    renumberCase(m_root / "case", "1001", "1002");
    ASSERT_EQ(run(errors), 0) << errors;
    EXPECT_EQ(names(), (std::set<std::string>{"1002-lower-octree.bin", "1002-run.log", "1002-summary.txt",
                                              "1002-upper-octree.bin"}));
    EXPECT_EQ(besideOutput(), std::set<std::string>{"output"}) << "only the output folder";

    fs::remove_all(output());
    ASSERT_EQ(run(errors), 0) << errors;
    EXPECT_EQ(names(), (std::set<std::string>{"1002-lower-octree.bin", "1002-run.log", "1002-summary.txt",
                                              "1002-upper-octree.bin"}))
        << "a new output folder holds the run's files";

    // "output/" names the same folder: nothing of the run is made inside it.
    const std::string slashed = std::string(KTV_QUORVANE_RUN) + " --until casts " +
                                (m_root / "case").string() + " " + output().string() + "/ >/dev/null 2>&1";
    ASSERT_EQ(std::system(slashed.c_str()), 0);
    EXPECT_EQ(names(), (std::set<std::string>{"1002-lower-octree.bin", "1002-run.log", "1002-summary.txt",
                                              "1002-upper-octree.bin"}));
    EXPECT_EQ(besideOutput(), std::set<std::string>{"output"}) << "only the output folder";
}

// What killed runs leave beside the output folder: their staged folders (whole or not) are removed,
// never put in place, and those of another output whose name starts as this one's stay theirs; an
// old output folder that a killed two-step swap left aside comes back when there is no output
// folder, and goes when there is one.
TEST_F(QuorvaneRun, LeftoversOfKilledRunsAreNeverPutInPlace)
{
    const fs::path out = m_root / "out";
    const std::string ended = std::to_string(KTV::test::endedProcess());
    const auto leave = [](const fs::path& folder, const std::string& summary)
    {
        fs::create_directories(folder);
        std::ofstream(folder / "1001-summary.txt") << summary;
    };
    const fs::path staged = out / (".output.ktv-" + ended + "-Ab12Cd");
    const fs::path otherOutput = out / (".output.old.ktv-" + ended + "-Ab12Cd");
    const fs::path aside = out / (".output.ktv-" + ended + "-Ab12Cd.old");
    const fs::path runningAside = out / (".output.ktv-" + std::to_string(::getpid()) + "-Ab12Cd.old");
    const fs::path oddAside = out / (".output.ktv-" + ended + "-Ab12C.old");
    const auto old = snapshot(output());
    const std::string good = fileBytes(upper());

    // No output folder: a failing run puts neither a killed run's staged folder nor another
    // output's in place.
    fs::rename(output(), m_root / "old-output");
    leave(staged, "staged by a killed run\n");
    leave(otherOutput, "staged by a killed run into output.old\n");
    leave(runningAside, "aside for a running swap\n");
    leave(oddAside, "no aside of a run\n");
    std::ofstream(upper(), std::ios::binary) << "";
    std::string errors;
    EXPECT_EQ(run(errors), 1) << errors;
    EXPECT_FALSE(fs::exists(output())) << "a failing run put a folder in place";
    EXPECT_FALSE(fs::exists(staged)) << "a killed run's staged folder stays";
    for (const fs::path& kept : {otherOutput, runningAside, oddAside})
        EXPECT_TRUE(fs::exists(kept)) << kept;

    // The old folder aside and no output folder: it comes back whole, whether the run then fails...
    fs::rename(m_root / "old-output", aside);
    EXPECT_EQ(run(errors), 1) << errors;
    EXPECT_EQ(snapshot(output()), old) << "the old output folder is back as it was";
    EXPECT_FALSE(fs::exists(aside));
    // ...or succeeds, and is then replaced whole.
    fs::rename(output(), aside);
    std::ofstream(upper(), std::ios::binary) << good;
    ASSERT_EQ(run(errors), 0) << errors;
    EXPECT_FALSE(fs::exists(aside));
    const auto replaced = snapshot(output());
    EXPECT_EQ(replaced.count("0999-summary.txt"), 0u);
    EXPECT_EQ(replaced.size(), 4u);

    // Beside an output folder an old one aside is removed, the output folder kept.
    leave(aside, "the folder a swap replaced\n");
    EXPECT_EQ(run(errors, "case-files"), 0) << errors;
    EXPECT_FALSE(fs::exists(aside));
    EXPECT_NE(snapshot(output()), replaced) << "the run's own output";
    for (const fs::path& kept : {otherOutput, runningAside, oddAside})
        EXPECT_TRUE(fs::exists(kept)) << kept;
}

TEST_F(QuorvaneRun, OutputFolderIsWholeOldOrWholeNewWhereverTheRunIsKilled)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    ::chmod(output().c_str(), 0750);
    const auto old = snapshot(output());
    const fs::path pristine = m_root / "pristine";
    fs::copy(output(), pristine);
    auto reset = [&]
    {
        fs::remove_all(m_root / "out");
        fs::create_directories(m_root / "out");
        fs::copy(pristine, output());
        ::chmod(output().c_str(), 0750);
    };

    const auto began = std::chrono::steady_clock::now();
    std::string errors;
    ASSERT_EQ(run(errors), 0) << errors;
    const auto runTime = std::chrono::steady_clock::now() - began;
    const auto whole = snapshot(output());
    ASSERT_NE(whole, old);

    // Kills spread over the run, then kills aimed at the moments after its last file is written.
    std::vector<std::chrono::microseconds> afterStart, afterSummary;
    for (int i = 0; i < 24; ++i)
        afterStart.push_back(std::chrono::duration_cast<std::chrono::microseconds>(runTime * i / 20));
    for (int us :
         {0, 0, 0, 20, 50, 100, 200, 300, 500, 700, 1000, 1500, 2000, 3000, 5000, 8000, 20000, 50000, 100000})
        afterSummary.push_back(std::chrono::microseconds(us));
    int oldSeen = 0, newSeen = 0;
    auto killAndLook = [&](bool aimed, std::chrono::microseconds delay)
    {
        reset();
        const pid_t child = start();
        ASSERT_GT(child, 0);
        int status = 0;
        bool ended = false;
        while (aimed && !summaryStaged() && !(ended = ::waitpid(child, &status, WNOHANG) == child))
            ;
        if (!ended)
        {
            std::this_thread::sleep_for(delay);
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
        const auto now = snapshot(output());
        if (now == old)
        {
            ++oldSeen;
            EXPECT_EQ(outputMode(), 0750u);
        }
        else if (now == whole)
        {
            ++newSeen;
            EXPECT_EQ(outputMode(), 0750u) << "the output folder keeps its mode";
        }
        else
            ADD_FAILURE() << "a mixed output folder after a kill " << delay.count() << " us after the "
                          << (aimed ? "summary was written" : "start");
    };
    for (const auto delay : afterStart)
        killAndLook(false, delay);
    for (const auto delay : afterSummary)
        killAndLook(true, delay);
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0) << "no kill came after the folder was in place";

    // The next run clears what the killed ones left beside the output folder.
    ASSERT_EQ(run(errors), 0) << errors;
    EXPECT_EQ(snapshot(output()), whole);
    EXPECT_EQ(besideOutput(), std::set<std::string>{"output"}) << "only the output folder";
}

TEST_F(QuorvaneRun, NewOutputFolderTakesTheUmasksModeAndAnOldOneKeepsItsOwn)
{
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002)})
    {
        SCOPED_TRACE(mask);
        fs::remove_all(output());
        const mode_t before = ::umask(mask);
        std::string errors;
        const int status = run(errors);
        ::umask(before);
        ASSERT_EQ(status, 0) << errors;
        EXPECT_EQ(outputMode(), 0777 & ~mask);
    }
    ::chmod(output().c_str(), 0711);
    std::string errors;
    ASSERT_EQ(run(errors), 0) << errors;
    EXPECT_EQ(outputMode(), 0711u);
}

// The opened case's teeth, each with what is made on it, as the report lists them.
TEST_F(QuorvaneRun, OpenReadsTheWrittenCaseFilesAndTimesTheProposal)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    std::string errors;
    ASSERT_EQ(run(errors, "open"), 0) << errors;
    const std::string summary = fileBytes(output() / "1001-summary.txt");
    EXPECT_NE(summary.find("\nTeeth:\n"
                           "  8: implant with titanium abutment\n"
                           "  19: implant with titanium abutment\n"
                           "  20: pontic\n"
                           "  21: implant with titanium abutment\n"
                           "  30: implant with titanium abutment and cement-retained crown\n"),
              std::string::npos)
        << summary;
    const std::string report = fileBytes(m_root / "stdout.txt");
    EXPECT_NE(report.find("Time of open: "), std::string::npos) << report;
    EXPECT_NE(report.find("Time of propose: "), std::string::npos) << report;
}

// A new order's abutments are fitted to their crowns by the propose step, after the set-up: their
// occlusal shape leaves the record's defaults (cusp heights 9.0, fossa 8.5) and is saved so; a saved
// case opened again keeps the design it was saved with.
TEST_F(QuorvaneRun, TheProposeFitsEachAbutmentToItsCrownAndASavedCaseKeepsTheFit)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    std::string errors;
    ASSERT_EQ(run(errors, "save"), 0) << errors;
    const fs::path saved = output() / "case" / "1001.qmf";
    std::map<int, std::array<double, 3>> fitted;
    for (int tooth : {8, 19, 21, 30})
    {
        SCOPED_TRACE(tooth);
        const std::array<double, 3> values = {
            savedValue(saved, tooth, "ozt_abutment_parameters", "Uf_cusp_height_facial"),
            savedValue(saved, tooth, "ozt_abutment_parameters", "Uf_cusp_height_lingual"),
            savedValue(saved, tooth, "ozt_abutment_parameters", "Uf_fossa_height")};
        for (double value : values)
            ASSERT_TRUE(std::isfinite(value));
        EXPECT_FALSE(values[0] == 9.0 && values[1] == 9.0 && values[2] == 8.5) << "not fitted";
        fitted[tooth] = values;
    }
    const std::string report = fileBytes(m_root / "stdout.txt");
    EXPECT_NE(report.find("Time of propose: "), std::string::npos) << report;
    // The saved case again: no fit, the same shape.
    fs::rename(output(), m_root / "first");
    fs::remove_all(m_root / "case");
    fs::rename(m_root / "first" / "case", m_root / "case");
    ASSERT_EQ(run(errors, "save"), 0) << errors;
    for (const auto& [tooth, values] : fitted)
    {
        SCOPED_TRACE(tooth);
        EXPECT_EQ(savedValue(output() / "case" / "1001.qmf", tooth, "ozt_abutment_parameters",
                             "Uf_cusp_height_facial"),
                  values[0]);
        EXPECT_EQ(
            savedValue(output() / "case" / "1001.qmf", tooth, "ozt_abutment_parameters", "Uf_fossa_height"),
            values[2]);
    }
}

// The propose step designs every implant margin before the abutments' fits: each is fitted to the
// soft tissue with the order's preference (0.5 mm under the gingiva), so that no margin lies 2.7-3.3
// mm deep as the template's did, the cemented crown at 30 snapped onto its fitted margin; every tooth
// the inspection can measure passes, and the crown meets its margin with no ledge.
TEST_F(QuorvaneRun, TheProposeFitsEveryImplantMarginAndTheCrownMeetsIt)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    std::string errors;
    ASSERT_EQ(run(errors, "export"), 0) << errors;
    const std::string log = fileBytes(output() / "1001-run.log");
    for (const char* tooth : {"8", "19", "21", "30"})
        EXPECT_NE(log.find(std::string("\n  ") + tooth + " margin: "), std::string::npos) << tooth << "\n"
                                                                                          << log;
    const std::string report = fileBytes(m_root / "stdout.txt");
    for (const char* tooth : {"8", "30"})
        EXPECT_NE(report.find(std::string("Inspection: tooth ") + tooth + " Passed\n"), std::string::npos)
            << report;
    EXPECT_EQ(report.find(" Failed"), std::string::npos) << report;
    EXPECT_EQ(report.find("MarginDepth"), std::string::npos) << report;
    KTV::test::expectCrownMeetsItsMargin(output() / "export" / "1001W-30a");
}

// Each abutment of the sample, fitted to its crown, is exported as a tapered stump: its model's sectors
// differ by no more than its crown's relief, the screw channel opens through its top (tooth 8's thin
// incisal ridge over the channel) and outside the channel the exported core is its model.
TEST_F(QuorvaneRun, TheSamplesAbutmentCoresAreTaperedStumps)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    std::string errors;
    ASSERT_EQ(run(errors, "export"), 0) << errors;
    for (int tooth : {8, 19, 21, 30})
    {
        SCOPED_TRACE(tooth);
        const fs::path files = output() / "export" / ("1001-" + std::to_string(tooth) + "a");
        const std::string stem = "1001-" + std::to_string(tooth) + "a";
        KTV::test::expectTaperedStump(files / (stem + "_core.stl"), files / (stem + "_coremodel.stl"), tooth);
    }
}

// The description's margin templates reach the set-up through the case files: the sample's teeth
// all have theirs; with the tables of two teeth taken out, the summary and the log name those teeth.
TEST_F(QuorvaneRun, TeethWithoutMarginTemplatesAreNamed)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    std::string errors;
    ASSERT_EQ(run(errors, "open"), 0) << errors;
    EXPECT_EQ(fileBytes(output() / "1001-summary.txt").find("margin template"), std::string::npos);
    std::string description = fileBytes(m_root / "case" / "case.xml");
    for (int tooth : {30, 8})
    {
        const std::string start =
            "  <table file=\"margintemplates\" kind=\"case\" tooth=\"" + std::to_string(tooth) + "\"";
        const std::size_t from = description.find(start);
        ASSERT_NE(from, std::string::npos) << tooth;
        const std::size_t to = description.find("</table>\n", from) + 9;
        description.erase(from, to - from);
    }
    std::ofstream(m_root / "case" / "case.xml", std::ios::binary | std::ios::trunc) << description;
    ASSERT_EQ(run(errors, "open"), 0) << errors;
    const std::string summary = fileBytes(output() / "1001-summary.txt");
    EXPECT_NE(summary.find("\nNo margin template for tooth 8 30: the margin keeps its own contour weights\n"),
              std::string::npos)
        << summary;
    const std::string log = fileBytes(output() / "1001-run.log");
    for (int tooth : {8, 30})
        EXPECT_NE(log.find(" WARN  morvane.zpr.constraints.dfdconvert - No margin template (Tooth " +
                           std::to_string(tooth) + "): "),
                  std::string::npos)
            << tooth;
    EXPECT_EQ(log.find("No margin template (Tooth 19)"), std::string::npos);
}

TEST_F(QuorvaneRun, TheSampleSolvesAndIsSavedAndEveryToothIsExportedOrWaiting)
{
    std::string errors;
    ASSERT_EQ(run(errors, "export"), 0) << errors;
    // A valid design: the abutments, the bridge and the cement-retained crown of tooth 30
    // exported; the saved case folder opens again as it is.
    const std::string summary = fileBytes(output() / "1001-summary.txt");
    EXPECT_NE(summary.find("Violations: none\n"), std::string::npos) << summary;
    for (int tooth : {8, 19, 21, 30})
        EXPECT_NE(summary.find("Exported tooth " + std::to_string(tooth) + "\n"), std::string::npos)
            << tooth << "\n"
            << summary;
    // The pontic writes nothing of its own: no "Exported" line says it did.
    EXPECT_NE(summary.find("Pontic 20: no file of its own\n"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("Exported tooth 20\n"), std::string::npos) << summary;
    for (const char* file :
         {"case/1001.qmf", "case/1001/1001-upper.stl", "case/1001/1001-lower.stl", "case/1001-dfd2.xml",
          "export/1001-8a/1001-8a_core.stl", "viewer/1001/1001-8a_view.stl"})
        EXPECT_TRUE(fs::is_regular_file(output() / file)) << file;
    // The bridge 19-21: both implants' titanium abutments write tooth 8's whole file set; the
    // pontic 20 (a null abutment under a pontic crown) has no production file of its own.
    const std::set<std::string> single = toothFiles(8);
    ASSERT_FALSE(single.empty());
    for (int tooth : {19, 21})
    {
        SCOPED_TRACE(tooth);
        const std::set<std::string> files = toothFiles(tooth);
        EXPECT_EQ(files, single);
        for (const std::string& file : files)
            if (file.size() > 4 && file.compare(file.size() - 4, 4, ".stl") == 0)
            {
                const std::string path = fileOf(tooth, file);
                const std::string bytes = fileBytes(output() / path);
                ASSERT_GE(bytes.size(), 84u) << path;
                std::uint32_t count = 0;
                std::memcpy(&count, bytes.data() + 80, 4);
                EXPECT_GT(count, 0u) << path;
                EXPECT_EQ(bytes.size(), 84u + 50u * count) << path << ": a binary STL of its header's count";
            }
    }
    EXPECT_TRUE(toothFiles(20).empty());
    // Their key-value texts carry tooth 8's keys, numbers with "." decimals.
    const auto keysOf = [this](int tooth)
    {
        std::istringstream text(fileBytes(output() / fileOf(tooth, "export/1001-#a/1001-#a.txt")));
        std::vector<std::string> keys;
        for (std::string line; std::getline(text, line);)
        {
            for (std::size_t at = line.find(','); at != std::string::npos; at = line.find(',', at + 1))
                EXPECT_FALSE(at > 0 && at + 1 < line.size() &&
                             std::isdigit(static_cast<unsigned char>(line[at - 1])) &&
                             std::isdigit(static_cast<unsigned char>(line[at + 1])))
                    << "tooth " << tooth << ": a decimal comma in \"" << line << "\"";
            keys.push_back(line.substr(0, line.find(" = ")));
        }
        return keys;
    };
    ASSERT_FALSE(keysOf(8).empty());
    for (int tooth : {19, 21})
        EXPECT_EQ(keysOf(tooth), keysOf(8)) << tooth;

    // Tooth 30's crown file set beside its abutment's: the meshes binary STLs of 84 + 50 n bytes,
    // the curves whole IGES files (their last record the terminate section), each listed in the
    // summary.
    const fs::path crown = output() / "export" / "1001W-30a";
    for (const char* suffix :
         {"_body.stl", "_fixture.stl", "_margin.igs", "_occlusal.igs", ".txt", ".xml", ".jpg"})
    {
        const fs::path file = crown / ("1001W-30a" + std::string(suffix));
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        const std::string bytes = fileBytes(file);
        ASSERT_FALSE(bytes.empty()) << file;
        EXPECT_NE(summary.find("  export/1001W-30a/" + file.filename().string() + " (" +
                               std::to_string(bytes.size()) + " bytes)\n"),
                  std::string::npos)
            << file;
        if (file.extension() == ".stl")
        {
            ASSERT_GE(bytes.size(), 84u) << file;
            std::uint32_t triangles = 0;
            std::memcpy(&triangles, bytes.data() + 80, sizeof triangles);
            EXPECT_GT(triangles, 0u) << file;
            EXPECT_EQ(bytes.size(), 84u + 50u * triangles) << file;
        }
        if (file.extension() == ".igs")
        {
            const std::string::size_type last = bytes.rfind('\n', bytes.size() - 2);
            const std::string record = bytes.substr(last == std::string::npos ? 0 : last + 1);
            ASSERT_GE(record.size(), 73u) << file;
            EXPECT_EQ(record[72], 'T') << file;
        }
    }
    // The crown emerges from its margin, continuing its abutment: no ledge stands out at the margin.
    KTV::test::expectCrownMeetsItsMargin(crown);
    // The fixture the crown is milled on is closed and wound one way.
    const KTV::MeshClosure fixture =
        KTV::checkClosure(KTV::test::binaryStlCorners(fileBytes(crown / "1001W-30a_fixture.stl")), 0.0);
    EXPECT_GT(fixture.triangles, 0);
    EXPECT_TRUE(fixture.isClosed()) << fixture.summary();
    // Every solid a mill receives is closed and manifold with vertices welded at 1e-4 mm, and wound
    // outward; the base files with the machining post and pyramid as one surface.
    std::vector<std::string> solids;
    for (int tooth : {8, 19, 21, 30})
        for (const char* suffix : {"_core.stl", "_coremodel.stl", "_base.stl", "_willemin.stl"})
            solids.push_back(fileOf(tooth, "export/1001-#a/1001-#a" + std::string(suffix)));
    for (const char* suffix : {"_body.stl", "_body_abutment.stl", "_fixture.stl"})
        solids.push_back("export/1001W-30a/1001W-30a" + std::string(suffix));
    for (const std::string& path : solids)
    {
        const KTV::MeshClosure closure =
            KTV::checkClosure(KTV::test::binaryStlCorners(fileBytes(output() / path)), 1e-4);
        EXPECT_GT(closure.triangles, 0) << path;
        EXPECT_EQ(closure.boundaryEdges, 0) << path << ": " << closure.summary();
        EXPECT_GT(closure.signedVolume, 0.0) << path << ": " << closure.summary();
        EXPECT_EQ(closure.nonManifoldEdges, 0) << path << ": " << closure.summary();
    }
    // The form tools follow the solid's facets in each base file: no two of their facets cross.
    for (int tooth : {8, 19, 21, 30})
    {
        const auto corners = [&](const char* suffix)
        {
            return KTV::test::binaryStlCorners(
                fileBytes(output() / fileOf(tooth, "export/1001-#a/1001-#a" + std::string(suffix))));
        };
        const std::vector<KTV::Point3> base = corners("_base.stl"), core = corners("_core.stl");
        ASSERT_GT(base.size(), core.size()) << tooth;
        const std::vector<KTV::Point3> tools(base.begin() + static_cast<std::ptrdiff_t>(core.size()),
                                             base.end());
        EXPECT_EQ(KTV::test::selfIntersectingPairs(tools, 1e-5), 0) << tooth;
    }
    // The abutment insertion guide package holds every exported abutment's lab files as the lab export
    // wrote them (Models/), the casts with their cast view (Scans/) and the cast features (DFD/): each
    // tooth's export rebuilds it, and the last tooth exported must not be left in it alone.
    const fs::path lab = output() / "labExport" / "1001";
    const fs::path guide = lab / "AIG";
    std::set<std::string> labFiles, models;
    for (const auto& entry : fs::directory_iterator(lab))
        if (entry.is_regular_file())
            labFiles.insert(entry.path().filename().string());
    for (const auto& entry : fs::directory_iterator(guide / "Models"))
        models.insert(entry.path().filename().string());
    for (int tooth : {8, 19, 21, 30})
        for (const char* name : {"1001-#.xml", "1001-#a_coresurf.stl", "1001-#a_coremagin.igs"})
            EXPECT_EQ(models.count(fileOf(tooth, name)), 1u) << fileOf(tooth, name);
    EXPECT_EQ(models, labFiles);
    for (const std::string& name : models)
        EXPECT_EQ(fileBytes(guide / "Models" / name), fileBytes(lab / name)) << name;
    for (const char* file :
         {"Scans/1001-upper.stl", "Scans/1001-lower.stl", "Scans/1001_casts.xml", "DFD/1001-dfd2.xml"})
        EXPECT_TRUE(fs::is_regular_file(guide / file)) << file;
    const std::string text = fileBytes(crown / "1001W-30a.txt");
    EXPECT_EQ(text.rfind("ProductType = FullContourCrown\r\n", 0), 0u) << text;
    for (const char* file : {"viewer/1001/1001W-30a_view_crc.stl", "viewer/1001/1001-30_crc.xml"})
        EXPECT_TRUE(fs::is_regular_file(output() / file)) << file;
    fs::remove_all(m_root / "case");
    fs::copy(output() / "case", m_root / "case", fs::copy_options::recursive);
    ASSERT_EQ(run(errors, "open"), 0) << errors;
}

// Without an X display the export could not draw its pictures: the run says so at its start and
// leaves the output folder as it was; a run that stops before the export needs none.
TEST_F(QuorvaneRun, RunWithoutAnXDisplayIsRefusedAtItsStartUnlessItStopsBeforeTheExport)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    const auto before = snapshot(output());
    const std::string log = (m_root / "stderr.txt").string();
    const auto withoutDisplay = [&](const std::string& until)
    {
        const std::string command = "env -u DISPLAY " + std::string(KTV_QUORVANE_RUN) + " --until " + until +
                                    " " + (m_root / "case").string() + " " + output().string() +
                                    " >/dev/null 2>" + log;
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(withoutDisplay("export"), 1);
    const std::string errors = fileBytes(log);
    EXPECT_NE(errors.find("quorvane-run: start: DISPLAY: not set: the export's pictures need an X display"),
              std::string::npos)
        << errors;
    EXPECT_EQ(snapshot(output()), before);
    EXPECT_EQ(withoutDisplay("save"), 0) << fileBytes(log);
}

// The parts build in frames whose facial side is -z: each unit's stored frame (the viewer's view
// transform) takes y against the described axis, z to the lingual side and x = y cross z, at the
// described origin; a frame with z facial turned every abutment round its axis.
TEST_F(QuorvaneRun, UnitFramesFaceTheDescribedFacialSideWithTheirMinusZ)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    std::string errors;
    ASSERT_EQ(run(errors, "export"), 0) << errors;
    const std::map<int, KTV::test::DescribedUnit> units =
        KTV::test::describedUnits(m_root / "case" / "case.xml");
    int checked = 0;
    for (const auto& [tooth, unit] : units)
    {
        const fs::path xml = output() / "viewer" / "1001" / ("1001-" + std::to_string(tooth) + ".xml");
        if (!fs::is_regular_file(xml))
            continue;
        SCOPED_TRACE(tooth);
        std::smatch match;
        const std::string text = fileBytes(xml);
        ASSERT_TRUE(std::regex_search(text, match, std::regex(R"re(<viewTransform matrix="([^"]*)")re")));
        std::istringstream in(match[1].str());
        std::vector<double> m;
        for (double v; in >> v;)
            m.push_back(v);
        ASSERT_EQ(m.size(), 16u);
        const auto column = [&m](int c) { return KTV::Point3(m[c], m[4 + c], m[8 + c]); };
        const auto expectNear =
            [](const KTV::Point3& a, const KTV::Point3& b, double tolerance, const char* what)
        {
            EXPECT_NEAR(a.x, b.x, tolerance) << what;
            EXPECT_NEAR(a.y, b.y, tolerance) << what;
            EXPECT_NEAR(a.z, b.z, tolerance) << what;
        };
        expectNear(column(1), KTV::test::times(unit.axis, -1.0), 5e-3, "y against the axis");
        expectNear(column(2), KTV::test::times(unit.facial, -1.0), 5e-3, "z lingual");
        expectNear(column(0), KTV::test::cross(column(1), column(2)), 5e-3, "x = y cross z");
        expectNear(column(3), unit.origin, 0.06, "at the placement"); // three digits written
        ++checked;
    }
    EXPECT_GE(checked, 4);
}

// The report lists the step times and the files by group (production, viewer, lab, the saved case,
// the casts' octree caches), each with its bytes; the run's own figures, the memory and the pending
// members it reached, are the log's, not the report's.
TEST_F(QuorvaneRun, SummaryListsFilesAndTimesAndTheLogThePendingMembersTheRunReached)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    std::string errors;
    ASSERT_EQ(run(errors, "open"), 0) << errors;
    const std::string summary = fileBytes(output() / "1001-summary.txt");
    std::string caches = "\n  octree caches of the casts:\n";
    for (const char* octree : {"1001-lower-octree.bin", "1001-upper-octree.bin"})
        caches += "    " + std::string(octree) + " (" + std::to_string(fs::file_size(output() / octree)) +
                  " bytes)\n";
    EXPECT_NE(summary.find(caches), std::string::npos) << summary;
    for (const char* step : {"start", "case-files", "casts", "open", "propose"})
        EXPECT_NE(summary.find("Time of " + std::string(step) + ": "), std::string::npos) << step;
    EXPECT_NE(summary.find("Violations: none\n"), std::string::npos) << "no solve, no violation";
    for (const char* figure : {"Memory: ", "Pending members", "Waiting teeth", "at most 3"})
        EXPECT_EQ(summary.find(figure), std::string::npos) << figure << " in the report:\n" << summary;
    const std::string log = fileBytes(output() / "1001-run.log");
    const auto figures = log.find("\n==== the run's figures\nMemory: peak resident ");
    ASSERT_NE(figures, std::string::npos) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    EXPECT_NE(log.find("\nWaiting teeth: none\nPending members reached:", figures), std::string::npos);
    // Each pending member the log names once is listed under its class.
    std::istringstream lines(log);
    int named = 0;
    for (std::string line; std::getline(lines, line);)
    {
        const std::string marker = "Not built yet: ";
        const auto at = line.find(marker);
        if (at == std::string::npos)
            continue;
        const std::string qualified = line.substr(at + marker.size());
        const std::string className = qualified.substr(0, qualified.rfind("::"));
        if (className.find("::") == std::string::npos)
            continue; // a free function of a namespace
        ++named;
        EXPECT_NE(log.find("    " + className + ":", figures), std::string::npos) << className;
        EXPECT_NE(log.find(" " + qualified.substr(qualified.rfind("::") + 2) + " (", figures),
                  std::string::npos)
            << qualified;
    }
    if (named == 0)
    {
        EXPECT_NE(log.find("Pending members reached: none\n", figures), std::string::npos);
    }
}

// The console shows the report alone: the summary and its "Written to" line. The log, with the
// Parts' warnings and the system's console lines, is the file the summary names; its errors are the
// sample's true ones only (the installation tries no database, writes no order file out of turn,
// names every setting the export reads). --verbose shows the log on the console too.
TEST_F(QuorvaneRun, ConsoleShowsTheReportAndTheLogGoesToTheFileTheSummaryNames)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    std::string errors;
    ASSERT_EQ(run(errors, "export"), 0) << errors;
    const std::string summary = fileBytes(output() / "1001-summary.txt");
    EXPECT_EQ(fileBytes(m_root / "stdout.txt"), summary + "Written to " + output().string() + "\n");
    EXPECT_EQ(errors, "");
    EXPECT_NE(summary.find("\nLog: 1001-run.log\n"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("  1001-run.log ("), std::string::npos) << "the log is not one of the files";
    const std::string log = fileBytes(output() / "1001-run.log");
    for (const char* line :
         {" WARN  morvane.data.xmlbusinessoptionscaseitemdao - XmlBusinessOptionsCaseItemDAO::read(&pCoNum, "
          "int pTooth) - dynamic code; (*iter) could be int/float/string\n",
          " ERROR morvane.models.lsmcrown - Try to load tooth 8\n",
          "\nTODO: CaseEditor::doOpenCase - must load case based only on case number. \n",
          "\nCould not get note for this caseno\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    // The errors a good run of the sample logs: the crown model's trace, the case notes no workflow
    // server gives, the occlusal evaluation the sample's cast features do not allow.
    const std::vector<std::string> trueErrors = {
        "Try to load tooth ",
        "Could not get note for case 1001: Workflow system TQD is not available in this program.",
        "OcclusalEvaluator::reload() called with empty argument - reload failed."};
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
    {
        const std::size_t at = line.find(" ERROR ");
        if (at == std::string::npos || at != 23)
            continue;
        const std::string message = line.substr(line.find(" - ", at) + 3);
        EXPECT_TRUE(std::any_of(trueErrors.begin(), trueErrors.end(),
                                [&](const std::string& known) { return message.rfind(known, 0) == 0; }))
            << line;
    }

    // --verbose: every event and console line of the log on standard error too, the report
    // unchanged (the open writes the system's console lines, "Could not get note ...").
    const std::string verbose = std::string(KTV_QUORVANE_RUN) + " --verbose --until open " +
                                (m_root / "case").string() + " " + output().string() + " >" +
                                (m_root / "stdout.txt").string() + " 2>" + (m_root / "stderr.txt").string();
    ASSERT_EQ(std::system(verbose.c_str()), 0);
    const std::string shown = fileBytes(m_root / "stderr.txt");
    std::istringstream events(fileBytes(output() / "1001-run.log"));
    int count = 0;
    for (std::string line; std::getline(events, line);)
        if (line.size() > 24 && std::isdigit(static_cast<unsigned char>(line[0])))
        {
            ++count;
            EXPECT_NE(shown.find(line.substr(24) + "\n"), std::string::npos) << line;
        }
    EXPECT_GT(count, 0);
    EXPECT_NE(shown.find("\nCould not get note for this caseno\n"), std::string::npos) << shown;
    EXPECT_EQ(fileBytes(m_root / "stdout.txt"),
              fileBytes(output() / "1001-summary.txt") + "Written to " + output().string() + "\n");

    // A failure: its "quorvane-run:" lines alone, the last naming the log kept beside the output,
    // which ends with the failure as an error.
    fs::remove(upper());
    EXPECT_EQ(run(errors, "export"), 1);
    const fs::path kept = m_root / "out" / "output-failed.log";
    const std::string failure = "case-files: " + upper().string() + ": no such file";
    EXPECT_EQ(errors, "quorvane-run: " + failure + "\nquorvane-run: nothing was written to " +
                          output().string() + "\nquorvane-run: the run's log: " + kept.string() + "\n");
    EXPECT_EQ(fileBytes(m_root / "stdout.txt"), "");
    const std::string failedLog = fileBytes(kept);
    EXPECT_NE(failedLog.find(" ERROR morvane.apps.mainjob - " + failure + "\n"), std::string::npos)
        << failedLog;
    // The next good run takes the failed run's log away with the old output.
    std::ofstream(upper(), std::ios::binary)
        << fileBytes(fs::path(KTV_SAMPLE_CASE) / "1001" / "1001-upper.stl");
    ASSERT_EQ(run(errors, "casts"), 0) << errors;
    EXPECT_EQ(besideOutput(), std::set<std::string>{"output"});
}

// --help names the steps, the options, the output and the log, and exits 0 without running.
TEST_F(QuorvaneRun, HelpListsTheStepsTheOptionsAndWhereTheOutputAndTheLogGo)
{
    const std::string command =
        std::string(KTV_QUORVANE_RUN) + " --help >" + (m_root / "stdout.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string help = fileBytes(m_root / "stdout.txt");
    for (const char* text : {"case-files",      "casts",         "open",
                             "solve",           "save",          "export",
                             "summary",         "server-folder", "server-stop",
                             "--until STEP",    "--window",      "--host-seconds S",
                             "--record FILE",   "--verbose",     "--help",
                             "<N>-summary.txt", "<N>-run.log",   "OUTPUT_FOLDER-failed.log",
                             "quorvane.lcf",    "Exit status"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
    EXPECT_EQ(besideOutput(), std::set<std::string>{"output"});
}

// A wrong command line ends with status 2 naming what is wrong, then the usage, before anything
// is read or written: an unknown option, a missing value, an option of the other mode.
TEST_F(QuorvaneRun, WrongCommandLineEndsWithStatusTwoNamingTheOption)
{
    const std::string caseFolder = (m_root / "case").string(), target = output().string();
    const struct
    {
        std::string arguments;
        std::string told;
    } cases[] = {
        {"--frob " + caseFolder + " " + target, "unknown option --frob"},
        {caseFolder + " " + target + " -x", "unknown option -x"},
        {"--headless " + caseFolder + " " + target, "unknown option --headless"},
        {"--host-seconds 30 " + caseFolder + " " + target, "--host-seconds goes with --window only"},
        {"--record " + (m_root / "record.txt").string() + " " + caseFolder + " " + target,
         "--record goes with --window only"},
        {"--window --until casts " + caseFolder + " " + target,
         "--until does not go with --window: the window path runs every step"},
        {"--until open --window " + caseFolder + " " + target,
         "--until does not go with --window: the window path runs every step"},
        {"--window --host-seconds 2x " + caseFolder + " " + target,
         "--host-seconds takes a whole number of seconds from 1 to 86400, not \"2x\""},
        {"--window --host-seconds 0 " + caseFolder + " " + target,
         "--host-seconds takes a whole number of seconds from 1 to 86400, not \"0\""},
        {"--until propose " + caseFolder + " " + target,
         "unknown step propose (case-files, casts, open, solve, save, export)"},
        {caseFolder + " " + target + " --until", "--until needs a value"},
        {caseFolder, "a case folder and an output folder are needed, 1 given"},
        {caseFolder + " " + target + " " + target, "a case folder and an output folder are needed, 3 given"},
    };
    const auto before = snapshot(output());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        const std::string command = std::string(KTV_QUORVANE_RUN) + " " + c.arguments + " >" +
                                    (m_root / "stdout.txt").string() + " 2>" +
                                    (m_root / "stderr.txt").string();
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        const std::string errors = fileBytes(m_root / "stderr.txt");
        EXPECT_EQ(errors.rfind("quorvane-run: " + c.told + "\nusage: quorvane-run ", 0), 0u) << errors;
        EXPECT_EQ(fileBytes(m_root / "stdout.txt"), "");
        EXPECT_TRUE(snapshot(output()) == before) << "the output folder changed";
        EXPECT_EQ(besideOutput(), std::set<std::string>{"output"}) << "nothing beside the output";
    }
}

TEST_F(QuorvaneRun, StartTakesTheExportClockFromSourceDateEpochAndRefusesAnythingElse)
{
    const auto before = snapshot(output());
    const struct
    {
        const char* value;
        bool accepted;
    } cases[] = {{"1488981909", true}, {"", true}, {"yesterday", false}, {"-5", false}, {"12abc", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        ::setenv("SOURCE_DATE_EPOCH", c.value, 1);
        std::string errors;
        const int status = run(errors, "case-files");
        ::unsetenv("SOURCE_DATE_EPOCH");
        if (c.accepted)
        {
            EXPECT_EQ(status, 0) << errors;
            continue;
        }
        EXPECT_EQ(status, 1);
        EXPECT_NE(errors.find("quorvane-run: start: SOURCE_DATE_EPOCH: \"" + std::string(c.value) +
                              "\" is not a time"),
                  std::string::npos)
            << errors;
    }
    fs::remove_all(output());
    fs::create_directories(output());
    std::ofstream(output() / "0999-summary.txt") << "an earlier run\n";
    std::ofstream(output() / "1001-lower-octree.bin") << "old cache";
    ::setenv("SOURCE_DATE_EPOCH", "yesterday", 1);
    std::string errors;
    EXPECT_EQ(run(errors, "case-files"), 1);
    ::unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_TRUE(snapshot(output()) == before) << "the output folder changed";
    EXPECT_EQ(besideOutput(), afterFailure()) << "no folder left beside the output";
}
