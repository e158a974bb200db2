// The main job refuses damaged or senseless input, naming the step, the input file and what is wrong,
// and states each tooth's inspection outcome when it runs to its end.
#include "apps/tests/RunFiles.h"
#include "apps/tests/SampleInstallation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

using KTV::test::fileBytes;

// Every entry below the folder: relative name to its mode and bytes ("<folder>" for a folder).
std::map<std::string, std::string> entriesWithModes(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        struct stat status;
        ::lstat(entry.path().c_str(), &status);
        const std::string mode = std::to_string(status.st_mode & 07777) + " ";
        entries[fs::relative(entry.path(), folder).string()] =
            mode + (entry.is_directory() ? std::string("<folder>") : fileBytes(entry.path()));
    }
    return entries;
}

void replaceOnce(const fs::path& file, const std::string& from, const std::string& to)
{
    std::string text = fileBytes(file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Removes the <tooth number="N" ...> ... </tooth> element of the description.
void removeTooth(const fs::path& file, int tooth)
{
    std::string text = fileBytes(file);
    const auto at = text.find("<tooth number=\"" + std::to_string(tooth) + "\"");
    ASSERT_NE(at, std::string::npos) << tooth;
    const auto end = text.find("</tooth>", at);
    ASSERT_NE(end, std::string::npos) << tooth;
    text.erase(at, end + 8 - at);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Rewrites every corner of a binary STL through move (coordinates as stored, inches).
void moveStlCorners(const fs::path& file, const std::function<void(float*)>& move)
{
    std::string bytes = fileBytes(file);
    ASSERT_GE(bytes.size(), 84u) << file;
    std::uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 80, 4);
    ASSERT_EQ(bytes.size(), 84u + 50u * count) << file;
    for (std::uint32_t t = 0; t < count; ++t)
        for (int k = 1; k <= 3; ++k)
        {
            float xyz[3];
            char* at = bytes.data() + 84 + 50 * std::size_t(t) + 12 * k;
            std::memcpy(xyz, at, sizeof xyz);
            move(xyz);
            std::memcpy(at, xyz, sizeof xyz);
        }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void scaleStl(const fs::path& file, float factor)
{
    moveStlCorners(file,
                   [factor](float* p)
                   {
                       for (int k = 0; k < 3; ++k)
                           p[k] *= factor;
                   });
}

// The lines of the run's errors that start "quorvane-run: ".
std::vector<std::string> runMessages(const std::string& errors)
{
    std::vector<std::string> lines;
    std::istringstream in(errors);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("quorvane-run: ", 0) == 0)
            lines.push_back(line);
    return lines;
}

class QuorvaneRunRefusal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("ktv-refusal-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "pristine" / "1001");
        for (const char* side : {"lower", "upper"})
            fs::copy_file(fs::path(KTV_SAMPLE_CASE) / "1001" / (std::string("1001-") + side + ".stl"),
                          m_root / "pristine" / "1001" / (std::string("1001-") + side + ".stl"));
        for (const char* file : {"case.xml", "1001-dfd2.xml"})
            fs::copy_file(fs::path(KTV_SAMPLE_CASE) / file, m_root / "pristine" / file);
        ASSERT_EQ(KTV::test::installSample(m_root / "install"), 0);
        // What an earlier run left: the old output folder every refused run must leave as it is.
        fs::create_directories(output() / "case");
        std::ofstream(output() / "1001-summary.txt") << "an earlier run\n";
        std::ofstream(output() / "1001-lower-octree.bin") << "old cache";
        std::ofstream(output() / "case" / "1001.qmf") << "old case";
        ::chmod(output().c_str(), 0750);
        resetCase();
    }
    void TearDown() override
    {
        // A folder made unreadable by a row goes too.
        std::error_code ignored;
        for (auto it = fs::recursive_directory_iterator(m_root, ignored);
             !ignored && it != fs::recursive_directory_iterator(); it.increment(ignored))
            ::chmod(it->path().c_str(), 0700);
        fs::remove_all(m_root);
    }

    fs::path caseFolder() const { return m_root / "case"; }
    fs::path output() const { return m_root / "out" / "output"; }
    fs::path failedLog() const { return m_root / "out" / "output-failed.log"; }
    void resetCase() const
    {
        fs::remove_all(caseFolder());
        fs::copy(m_root / "pristine", caseFolder(), fs::copy_options::recursive);
    }

    // Runs the job up to the step; the exit status (-1 for a signal). withoutOverride: the run has
    // no power to read files their modes forbid it, as a root process otherwise has.
    int run(const std::string& until, bool withoutOverride = false)
    {
        const std::string program = KTV_QUORVANE_RUN, from = caseFolder().string(), to = output().string(),
                          out = (m_root / "stdout.txt").string(), err = (m_root / "stderr.txt").string();
        const pid_t child = ::fork();
        if (child == 0)
        {
            const int stdoutFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int stderrFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (stdoutFile < 0 || stderrFile < 0 || ::dup2(stdoutFile, 1) < 0 || ::dup2(stderrFile, 2) < 0)
                ::_exit(126);
            if (withoutOverride)
                for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
                    if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0 && ::geteuid() == 0)
                        ::_exit(125);
            ::execl(program.c_str(), program.c_str(), "--until", until.c_str(), from.c_str(), to.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child)
            return -1;
        m_stdout = fileBytes(out);
        m_errors = fileBytes(err);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path m_root;
    std::string m_stdout, m_errors;
};

struct Refusal
{
    const char* what;
    std::function<void(const fs::path& caseFolder)> damage;
    const char* step;
    std::string file;   // relative to the case folder
    std::string reason; // how the message's reason starts
    bool unreadable;    // the damage is a mode the run must not override
};

void makeUnreadable(const fs::path& file)
{
    ::chmod(file.c_str(), 0);
}

TEST_F(QuorvaneRunRefusal, DamagedOrSenselessInputIsRefusedNamingStepFileAndReason)
{
    const fs::path description = "case.xml", features = "1001-dfd2.xml";
    const fs::path lower = fs::path("1001") / "1001-lower.stl", upper = fs::path("1001") / "1001-upper.stl";
    const std::string tooth8 = "origin=\"2.677982 15.500000 -3.547534\" axis=\"0 -1 0\"";
    const std::vector<Refusal> rows = {
        {"cast features garbage", [&](const fs::path& c) { std::ofstream(c / features) << "%$#@ not xml\n"; },
         "case-files", features, "not a cast-features file: ", false},
        {"cast features cut off",
         [&](const fs::path& c)
         {
             const std::string text = fileBytes(c / features);
             std::ofstream(c / features, std::ios::trunc) << text.substr(0, text.size() / 2);
         },
         "case-files", features, "not a cast-features file: ", false},
        {"cast features empty", [&](const fs::path& c) { std::ofstream(c / features, std::ios::trunc); },
         "case-files", features, "the file is empty", false},
        {"cast features of no dfd2 document",
         [&](const fs::path& c) { std::ofstream(c / features, std::ios::trunc) << "<features/>\n"; },
         "case-files", features, "not a cast-features file: its document element is not <dfd2>", false},
        {"cast features missing", [&](const fs::path& c) { fs::remove(c / features); }, "case-files",
         features, "no such file", false},
        {"cast features a folder",
         [&](const fs::path& c)
         {
             fs::remove(c / features);
             fs::create_directory(c / features);
         },
         "case-files", features, "is a folder", false},
        {"cast features unreadable", [&](const fs::path& c) { makeUnreadable(c / features); }, "case-files",
         features, "permission denied", true},
        {"description a folder",
         [&](const fs::path& c)
         {
             fs::remove(c / description);
             fs::create_directory(c / description);
         },
         "case-files", description, "is a folder", false},
        {"description unreadable", [&](const fs::path& c) { makeUnreadable(c / description); }, "case-files",
         description, "permission denied", true},
        {"upper cast unreadable", [&](const fs::path& c) { makeUnreadable(c / upper); }, "case-files", upper,
         "permission denied", true},
        {"lower cast of one triangle",
         [&](const fs::path& c)
         {
             std::string bytes = fileBytes(c / lower);
             const std::uint32_t one = 1;
             std::memcpy(bytes.data() + 80, &one, 4);
             std::ofstream(c / lower, std::ios::binary | std::ios::trunc) << bytes.substr(0, 84 + 50);
         },
         "casts", lower, "holds 1 triangle, too few for a scanned cast (at least 100)", false},
        {"upper cast 100 times too large", [&](const fs::path& c) { scaleStl(c / upper, 100); }, "casts",
         upper, "its box is ", false},
        {"both casts 100 times too large",
         [&](const fs::path& c)
         {
             scaleStl(c / upper, 100);
             scaleStl(c / lower, 100);
         },
         "casts", lower, "its box is ", false},
        {"arches beside each other",
         [&](const fs::path& c) { moveStlCorners(c / upper, [](float* p) { p[0] += 4.0f; }); }, "casts",
         lower, "the arches do not face each other", false},
        {"tooth 8 placed far from its cast",
         [&](const fs::path& c)
         { replaceOnce(c / description, tooth8, "origin=\"500 500 500\" axis=\"0 -1 0\""); },
         "casts", description, "tooth 8: the placement's origin 500 500 500 lies ", false},
        {"zero implant axis",
         [&](const fs::path& c)
         { replaceOnce(c / description, tooth8, "origin=\"2.677982 15.500000 -3.547534\" axis=\"0 0 0\""); },
         "case-files", description, "tooth 8: <placement> axis is zero", false},
        {"facial along the axis",
         [&](const fs::path& c)
         { replaceOnce(c / description, "facial=\"-0.573576 0.000000 -0.819152\"", "facial=\"0 2 0\""); },
         "case-files", description, "tooth 8: <placement> facial lies along the axis", false},
        {"implant id in no catalogue table",
         [&](const fs::path& c)
         {
             replaceOnce(c / description, "<tooth number=\"8\" kind=\"implant\">\n    <implant id=\"12\"",
                         "<tooth number=\"8\" kind=\"implant\">\n    <implant id=\"999\"");
         },
         "case-files", description,
         "tooth 8: implant 999 (<implant> id) is in no catalogue table of the case (interfaceparameters "
         "lists 12)",
         false},
        {"interface option in no catalogue table",
         [&](const fs::path& c)
         {
             replaceOnce(c / description,
                         "code=\"INTERFACE\" value=\"4\"/>\n    <placement origin=\"2.677982",
                         "code=\"INTERFACE\" value=\"7\"/>\n    <placement origin=\"2.677982");
         },
         "case-files", description,
         "tooth 8: interface 7 (option INTERFACE) is in no catalogue table of the case (interfaceparameters "
         "lists 4)",
         false},
        {"implant option not a number",
         [&](const fs::path& c)
         { replaceOnce(c / description, "code=\"IMPLANT\" value=\"12\"", "code=\"IMPLANT\" value=\"12a\""); },
         "case-files", description, "tooth 30: <option> IMPLANT value \"12a\" is not a whole number", false},
        {"catalogue dimension not a number",
         [&](const fs::path& c)
         {
             replaceOnce(c / description, "<parameter name=\"Uf_interface_dia\">4.1<",
                         "<parameter name=\"Uf_interface_dia\">abc<");
         },
         "case-files", description,
         "table interfaceparameters, record 1: Uf_interface_dia \"abc\" is not a number", false},
        {"criterion with a decimal comma",
         [&](const fs::path& c)
         {
             replaceOnce(c / description, "<parameter name=\"Uf_upper_tol\">3.0<",
                         "<parameter name=\"Uf_upper_tol\">3,0<");
         },
         "case-files", description,
         "table inspectioncriteria, record 1: Uf_upper_tol \"3,0\" is not a number", false},
        {"screw id not a whole number",
         [&](const fs::path& c)
         { replaceOnce(c / description, "<parameter name=\"id\">644<", "<parameter name=\"id\">644.5<"); },
         "case-files", description, "table screws, record 1: id \"644.5\" is not a whole number", false},
        {"pontic with neither neighbour",
         [&](const fs::path& c)
         {
             removeTooth(c / description, 19);
             removeTooth(c / description, 21);
             replaceOnce(c / description, "teeth=\"19 20 21\"", "teeth=\"20\"");
         },
         "case-files", description, "tooth 20: a pontic with no implant tooth beside it", false},
        {"pontic only",
         [&](const fs::path& c)
         {
             for (int tooth : {8, 19, 21, 30})
                 removeTooth(c / description, tooth);
             replaceOnce(c / description, "teeth=\"19 20 21\"", "teeth=\"20\"");
         },
         "case-files", description, "tooth 20: a pontic with no implant tooth beside it", false},
    };
    const auto before = entriesWithModes(output());
    for (const Refusal& row : rows)
    {
        SCOPED_TRACE(row.what);
        resetCase();
        row.damage(caseFolder());
        EXPECT_EQ(run("export", row.unreadable), 1) << m_stdout << m_errors.substr(0, 3000);
        const std::vector<std::string> messages = runMessages(m_errors);
        ASSERT_FALSE(messages.empty()) << m_errors.substr(0, 3000);
        const std::string lead =
            "quorvane-run: " + std::string(row.step) + ": " + (caseFolder() / row.file).string() + ": ";
        EXPECT_EQ(messages.front().rfind(lead + row.reason, 0), 0u) << messages.front();
        for (const std::string& message : messages)
            EXPECT_EQ(message.find("-work"), std::string::npos)
                << "names the private work folder: " << message;
        EXPECT_EQ(m_stdout.find("Exported tooth"), std::string::npos) << m_stdout;
        EXPECT_TRUE(entriesWithModes(output()) == before) << "the old output folder changed";
        // Beside the old folder only the refused run's log, which holds the refusal as an ERROR.
        std::set<fs::path> beside;
        for (const auto& entry : fs::directory_iterator(m_root / "out"))
            beside.insert(entry.path());
        EXPECT_EQ(beside, (std::set<fs::path>{output(), failedLog()})) << "a folder left beside the output";
        EXPECT_NE(
            fileBytes(failedLog()).find(" ERROR morvane.apps.mainjob - " + lead.substr(14) + row.reason),
            std::string::npos)
            << fileBytes(failedLog()).substr(0, 3000);
        EXPECT_EQ(messages.back(), "quorvane-run: the run's log: " + failedLog().string());
    }
}

// With the statistical crown templates missing from the installation the run ends at the open,
// naming the missing folder rather than a design rule the templates' absence breaks.
TEST_F(QuorvaneRunRefusal, MissingInstallationTemplatesAreNamed)
{
    const fs::path templates = m_root / "install" / "quorvane" / "templates" / "acm";
    ASSERT_TRUE(fs::is_directory(templates));
    const auto before = entriesWithModes(output());
    const fs::path aside = m_root / "acm-aside";
    fs::rename(templates, aside);
    EXPECT_EQ(run("export"), 1) << m_stdout;
    const std::vector<std::string> messages = runMessages(m_errors);
    ASSERT_FALSE(messages.empty()) << m_errors.substr(0, 3000);
    EXPECT_EQ(messages.front().rfind("quorvane-run: open: " + templates.string() +
                                         ": no such folder: the editor reads the installation's template " +
                                         templates.string() + "/Tooth-",
                                     0),
              0u)
        << messages.front();
    EXPECT_TRUE(entriesWithModes(output()) == before) << "the old output folder changed";

    // One file of them missing: the file is named.
    fs::rename(aside, templates);
    fs::path missing;
    for (const auto& entry : fs::recursive_directory_iterator(templates))
        if (entry.is_regular_file() && entry.path().filename().string().rfind("avg-", 0) == 0)
            fs::remove(missing = entry.path());
    ASSERT_FALSE(missing.empty());
    EXPECT_EQ(run("export"), 1) << m_stdout;
    const std::vector<std::string> again = runMessages(m_errors);
    ASSERT_FALSE(again.empty()) << m_errors.substr(0, 3000);
    const std::string lead = "quorvane-run: open: " + templates.string() + "/Tooth-";
    const std::string reason = ": the installation's template cannot be read: no such file";
    ASSERT_EQ(again.front().rfind(lead, 0), 0u) << again.front();
    ASSERT_GT(again.front().size(), reason.size());
    EXPECT_EQ(again.front().substr(again.front().size() - reason.size()), reason) << again.front();
    EXPECT_TRUE(
        std::regex_match(again.front().substr(lead.size()), std::regex("[0-9]+/avg-[0-9]+\\.bin" + reason)))
        << again.front();
    EXPECT_TRUE(entriesWithModes(output()) == before) << "the old output folder changed";
}

// The "Inspection: " lines at the end of a run's report, before its "Written to" line: one a
// tooth, without their count, the last of them, which is tally when given.
std::vector<std::string> closingInspectionLines(const std::string& report, std::string* tally = nullptr)
{
    std::vector<std::string> lines;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::vector<std::string> closing;
    if (lines.empty() || lines.back().rfind("Written to ", 0) != 0)
        return closing;
    for (std::size_t k = lines.size() - 1; k-- > 0 && lines[k].rfind("Inspection: ", 0) == 0;)
        closing.insert(closing.begin(), lines[k]);
    if (closing.empty())
        return closing;
    if (tally)
        *tally = closing.back();
    closing.pop_back();
    return closing;
}

class QuorvaneRunInspection : public QuorvaneRunRefusal
{
protected:
    // Sets the criterion's field in the description's inspection criteria.
    void setCriterion(const std::string& item, const std::string& field, const std::string& value) const
    {
        const fs::path file = caseFolder() / "case.xml";
        std::string text = fileBytes(file);
        const auto row = text.find("<parameter name=\"Uf_insp_item\">" + item + "</parameter>");
        ASSERT_NE(row, std::string::npos) << item;
        const std::string lead = "<parameter name=\"" + field + "\">";
        const auto at = text.find(lead, row);
        ASSERT_NE(at, std::string::npos) << field;
        const auto end = text.find('<', at + lead.size());
        text.replace(at + lead.size(), end - at - lead.size(), value);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
};

// The summary's last lines, and the report's before "Written to", give each tooth's inspection as
// the editor's report has it: the outcome, the failed items with their values and the limits the
// criteria give; a pontic and a tooth without cast features are not inspected, and say why. The
// job still ends with status 0.
TEST_F(QuorvaneRunInspection, EachToothsOutcomeClosesTheSummaryWithTheCriteriasLimits)
{
    const std::regex outcome("Inspection: tooth [0-9]+ (Passed|Accepted|Failed: .+|Unmeasurable: .+|"
                             "Unachievable: .+|Invalid: no item measured|not inspected: .+)");
    const std::regex failedItem(
        "[A-Za-z]+ -?[0-9.]+ (mm|degrees|ratio|1/mm) \\((limits -?[0-9.]+(-| to )-?[0-9.]+|at least "
        "-?[0-9.]+|"
        "at most -?[0-9.]+|limits in conflict: at least -?[0-9.]+, at most -?[0-9.]+)\\)");
    struct Case
    {
        const char* what;
        const char* upperTolerance; // of the core hex angle, ideal 0 degrees
        bool hexAngleFails;
    };
    for (const Case& c :
         {Case{"a tight core hex angle", "0.5", true}, Case{"a loose core hex angle", "90.0", false}})
    {
        SCOPED_TRACE(c.what);
        resetCase();
        setCriterion("CoreHexAngle", "Uf_upper_tol", c.upperTolerance);
        ASSERT_EQ(run("export"), 0) << m_errors.substr(0, 3000);
        const std::string summary = fileBytes(output() / "1001-summary.txt");
        std::string tally;
        const std::vector<std::string> lines = closingInspectionLines(m_stdout, &tally);
        ASSERT_EQ(lines.size(), 5u) << m_stdout;
        // The teeth counted by outcome close it.
        EXPECT_TRUE(
            std::regex_match(tally, std::regex("Inspection: [0-4] of 5 teeth passed, [0-4] failed(, [1-4] "
                                               "[a-z]+)*, 1 not inspected")))
            << tally;
        const std::string last = lines.back() + "\n" + tally + "\n";
        EXPECT_EQ(summary.substr(summary.size() - std::min(summary.size(), last.size())), last)
            << "the summary ends with the inspection";
        for (std::size_t k = 0; k < lines.size(); ++k)
        {
            const int tooth = std::vector<int>{8, 19, 20, 21, 30}[k];
            const std::string& line = lines[k];
            EXPECT_EQ(line.rfind("Inspection: tooth " + std::to_string(tooth) + " ", 0), 0u) << line;
            EXPECT_TRUE(std::regex_match(line, outcome)) << line;
            EXPECT_NE(summary.find(line + "\n"), std::string::npos) << line;
            if (tooth == 20)
            {
                EXPECT_EQ(line, "Inspection: tooth 20 not inspected: a pontic, no abutment to inspect");
                continue;
            }
            const std::string failed = "Inspection: tooth " + std::to_string(tooth) + " Failed: ";
            if (line.rfind(failed, 0) == 0)
            {
                // "Name value (limits)" items, each one listed once.
                const std::string items = line.substr(failed.size());
                std::size_t count = 0;
                for (std::sregex_iterator it(items.begin(), items.end(), failedItem), end; it != end; ++it)
                    ++count;
                EXPECT_GT(count, 0u) << line;
                EXPECT_EQ(std::count(items.begin(), items.end(), '('), std::ptrdiff_t(count)) << line;
            }
            // The criterion's limit is the one stated: ideal 0 plus the upper tolerance.
            const std::string hexItem = "CoreHexAngle ";
            const auto at = line.find(hexItem);
            if (c.hexAngleFails)
            {
                ASSERT_EQ(line.rfind(failed, 0), 0u) << line;
                ASSERT_NE(at, std::string::npos) << line;
                EXPECT_NE(line.find(" (at most 0.5)", at), std::string::npos) << line;
            }
            else
                EXPECT_EQ(at, std::string::npos) << line;
        }
    }

    // Cast features without tooth 8's gap: the run goes on, and says why tooth 8 was not inspected.
    resetCase();
    const fs::path features = caseFolder() / "1001-dfd2.xml";
    std::string text = fileBytes(features);
    const auto gap = text.find("<gap teeth=\"8 \"");
    ASSERT_NE(gap, std::string::npos);
    text.erase(gap, text.find("</gap>", gap) + 6 - gap);
    std::ofstream(features, std::ios::binary | std::ios::trunc) << text;
    replaceOnce(features, "<cast type=\"upper\" gaps=\"1\">", "<cast type=\"upper\" gaps=\"0\">");
    ASSERT_EQ(run("export"), 0) << m_errors.substr(0, 3000);
    const std::vector<std::string> lines = closingInspectionLines(m_stdout);
    ASSERT_EQ(lines.size(), 5u) << m_stdout;
    EXPECT_EQ(lines.front(),
              "Inspection: tooth 8 not inspected: DFD2 information is not available. Could not "
              "proceed inspection.");
    for (std::size_t k = 1; k < lines.size(); ++k)
        EXPECT_EQ(lines[k].find("not inspected: DFD2"), std::string::npos) << lines[k];
}

// A run that stops before the solve inspects nothing, and says so for each tooth.
TEST_F(QuorvaneRunInspection, RunStoppedBeforeTheSolveSaysNoToothWasInspected)
{
    ASSERT_EQ(run("open"), 0) << m_errors.substr(0, 3000);
    std::string tally;
    const std::vector<std::string> lines = closingInspectionLines(m_stdout, &tally);
    ASSERT_EQ(lines.size(), 5u) << m_stdout;
    for (const std::string& line : lines)
        EXPECT_TRUE(
            std::regex_match(line, std::regex("Inspection: tooth [0-9]+ not inspected: the run stopped "
                                              "before the solve")))
            << line;
    EXPECT_EQ(tally, "Inspection: 0 of 5 teeth passed, 0 failed, 5 not inspected");
}

} // namespace
