// The main job refuses damaged or senseless input, naming the step, the input file and what is wrong,
// and states each tooth's inspection outcome when it runs to its end.
#include "apps/mainjob/VirtualDisplay.h"
#include "apps/tests/RunFiles.h"
#include "apps/tests/SampleInstallation.h"
#include "apps/tests/SanitizedBuild.h"
#include "data/files/Crypto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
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
    // Keys are paths relative to the folder, and the map sorts them, so two snapshots compare
    // equal whatever order the file system lists the entries in. The folder itself is not an
    // entry: only what lies below it is recorded.
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        // lstat reads the mode of a symbolic link itself rather than of what it points to, so a
        // link does not take on its target's mode here.
        struct stat status;
        ::lstat(entry.path().c_str(), &status);
        // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
        // type. The number is written in decimal: mode 0750 becomes "488 ".
        const std::string mode = std::to_string(status.st_mode & 07777) + " ";
        entries[fs::relative(entry.path(), folder).string()] =
            mode + (entry.is_directory() ? std::string("<folder>") : fileBytes(entry.path()));
    }
    return entries;
}

// Replaces the first occurrence and leaves later ones alone, so from must be long enough to hit
// the wanted place first: IMPLANT value="12" without tooth 8's head changes tooth 30's option, as
// the row using it expects. An empty to deletes the text. When from is absent the ASSERT fails the
// test and returns from this function alone, with the file as it was; the caller carries on.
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
    // The closing quote belongs to the search text, so asking for tooth 2 cannot match number="20"
    // or number="21".
    const auto at = text.find("<tooth number=\"" + std::to_string(tooth) + "\"");
    ASSERT_NE(at, std::string::npos) << tooth;
    const auto end = text.find("</tooth>", at);
    ASSERT_NE(end, std::string::npos) << tooth;
    // 8 is the length of "</tooth>", so the end tag goes with the element; the white space around
    // it stays.
    text.erase(at, end + 8 - at);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Rewrites every corner of a binary STL through move (coordinates as stored, inches).
void moveStlCorners(const fs::path& file, const std::function<void(float*)>& move)
{
    // A binary STL is an 80-byte header, a 4-byte triangle count and 50 bytes a triangle: a
    // 12-byte normal, three corners of 12 bytes each and 2 attribute bytes. The file is changed in
    // memory and written back whole, with its size and its count as they were.
    std::string bytes = fileBytes(file);
    // Header and count take 84 bytes; with fewer, the copy from offset 80 below would read past
    // the end of the bytes.
    ASSERT_GE(bytes.size(), 84u) << file;
    std::uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 80, 4);
    // The count must account for every byte, as the loop below trusts it for its offsets. A file
    // whose count was damaged earlier therefore cannot be passed through here.
    ASSERT_EQ(bytes.size(), 84u + 50u * count) << file;
    for (std::uint32_t t = 0; t < count; ++t)
        for (int k = 1; k <= 3; ++k)
        {
            float xyz[3];
            // Counting k from 1 steps over the normal: the first triangle's corners start at bytes
            // 96, 108 and 120. The normals stay as stored even when the corners move.
            char* at = bytes.data() + 84 + 50 * std::size_t(t) + 12 * k;
            // Copied out and back instead of cast to float*, because a 50-byte stride leaves every
            // second triangle's floats off their 4-byte alignment.
            std::memcpy(xyz, at, sizeof xyz);
            move(xyz);
            std::memcpy(at, xyz, sizeof xyz);
        }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Rewrites every facet of a binary STL through edit (its three corners, as stored).
void editStlFacets(const fs::path& file, const std::function<void(float*)>& edit)
{
    // The same layout and checks as in moveStlCorners, but edit sees a whole triangle at once,
    // which damage relating one corner to another needs, such as making two corners equal.
    std::string bytes = fileBytes(file);
    ASSERT_GE(bytes.size(), 84u) << file;
    std::uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 80, 4);
    ASSERT_EQ(bytes.size(), 84u + 50u * count) << file;
    for (std::uint32_t t = 0; t < count; ++t)
    {
        // Nine floats in file order: 0 to 2 are the first corner's x, y and z, 3 to 5 the
        // second's, 6 to 8 the third's. The offset of 12 skips the normal.
        float corners[9];
        char* at = bytes.data() + 84 + 50 * std::size_t(t) + 12;
        std::memcpy(corners, at, sizeof corners);
        edit(corners);
        std::memcpy(at, corners, sizeof corners);
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Sets the triangle count of a binary STL's header.
void setStlCount(const fs::path& file, std::uint32_t count)
{
    // Opening for both input and output keeps the contents, where an output stream alone would
    // empty the file. Writing in place also spares reading the file into memory, which matters for
    // the row that makes a cast of 2 GB.
    std::fstream stl(file, std::ios::binary | std::ios::in | std::ios::out);
    stl.seekp(80);
    stl.write(reinterpret_cast<const char*>(&count), sizeof count);
}

// Scales about the coordinate origin, not about the cast's centre, so a cast lying off the origin
// moves away from it by the same factor as it grows.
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
    // The order of the output is kept, and the callers rely on it: the first line is the refusal
    // itself, the last one of a refused run names its log.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("quorvane-run: ", 0) == 0)
            lines.push_back(line);
    return lines;
}

// Declared ahead because the fixture's expectRefused takes a reference to a vector of it, while
// the struct is defined only after the class.
struct Refusal;

// Gives each test its own folder tree: "pristine" is the untouched sample case, "case" the copy
// that tests damage, "install" the installation, and "out" holds the output folder alone, so that
// anything a run leaves beside it shows. Runs happen in a child process, and their console output
// is kept for the checks.
class QuorvaneRunRefusal : public ::testing::Test
{
protected:
    // Each row's damage done to a fresh copy of the case, the run refused as the row says: status
    // 1, the message naming the step, the case folder's file and the reason, the old output folder
    // as it was and the run's log beside it.
    void expectRefused(const std::vector<Refusal>& rows);

    void SetUp() override
    {
        // The process id keeps test processes running at the same time apart. Within one process
        // the tests share this name one after another, so whatever an earlier one left is removed
        // first.
        m_root = fs::temp_directory_path() / ("ktv-refusal-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "pristine" / "1001");
        // Only the lower and the upper cast are copied. A lower cut cast is therefore in the case
        // only where a row makes one.
        for (const char* side : {"lower", "upper"})
            fs::copy_file(fs::path(KTV_SAMPLE_CASE) / "1001" / (std::string("1001-") + side + ".stl"),
                          m_root / "pristine" / "1001" / (std::string("1001-") + side + ".stl"));
        for (const char* file : {"case.xml", "1001-dfd2.xml"})
            fs::copy_file(fs::path(KTV_SAMPLE_CASE) / file, m_root / "pristine" / file);
        // A fatal failure in SetUp keeps the test body from running, so no test starts on half an
        // installation.
        ASSERT_EQ(KTV::test::installSample(m_root / "install"), 0);
        // What an earlier run left: the old output folder every refused run must leave as it is.
        fs::create_directories(output() / "case");
        // The old files have contents no run would write, so a file replaced by a new one of the
        // same name, such as the summary, differs in the snapshot just as a removed one does.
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
        // Each entry gets its mode before the iterator is advanced, and advancing is what enters a
        // folder; a folder without read permission is thus opened up just in time. The error code
        // overloads keep a failed listing from throwing: the loop then ends and the removal below
        // is still tried.
        for (auto it = fs::recursive_directory_iterator(m_root, ignored);
             !ignored && it != fs::recursive_directory_iterator(); it.increment(ignored))
            ::chmod(it->path().c_str(), 0700);
        fs::remove_all(m_root);
    }

    fs::path caseFolder() const { return m_root / "case"; }
    // One level down in a folder of its own, not directly in the test folder, where the case, the
    // installation and the console files would count as neighbours.
    fs::path output() const { return m_root / "out" / "output"; }
    // Where a failed run puts its log: beside the output folder and named after it, so the folder
    // itself need not be touched.
    fs::path failedLog() const { return m_root / "out" / "output-failed.log"; }
    void resetCase() const
    {
        // Removed before copying, since a copy over the old folder would keep what a row added,
        // such as a cut cast, and would fail where a row put a folder in a file's place.
        fs::remove_all(caseFolder());
        fs::copy(m_root / "pristine", caseFolder(), fs::copy_options::recursive);
    }

    // Runs the job up to the step; the exit status (-1 for a signal). withoutOverride: the run has
    // no power to read files their modes forbid it, as a root process otherwise has.
    int run(const std::string& until, bool withoutOverride = false)
    {
        // An empty function stands for no change in the child, which launch tests for before
        // calling it.
        const int status = launch({"--until", until, caseFolder().string(), output().string()},
                                  withoutOverride ? dropFileOverride : std::function<void()>());
        // When launch itself fails it returns -1, whose low seven bits are all set; Linux does not
        // read that as a normal exit, so it too comes out as -1 here and matches no expected
        // status.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Runs quorvane-run with the arguments; inChild changes the child before the program starts
    // (its environment, limits), whileRunning gets the child's id before the wait. The wait status,
    // or -1 when the child could not be made.
    int launch(const std::vector<std::string>& arguments, const std::function<void()>& inChild = {},
               const std::function<void(pid_t)>& whileRunning = {})
    {
        // All strings and the argument array are built before the fork, so the child has little to
        // do but redirect, call inChild and start the program. The pointers in argv point into
        // program and arguments, which must therefore outlive the call to execv.
        const std::string program = KTV_QUORVANE_RUN, out = (m_root / "stdout.txt").string(),
                          err = (m_root / "stderr.txt").string();
        std::vector<char*> argv = {const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        const pid_t child = ::fork();
        if (child == 0)
        {
            // O_TRUNC makes each launch start with empty console files, so the text read back
            // afterwards is that of this run alone.
            const int stdoutFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int stderrFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // The child's own failures have statuses apart from the 1 of a refusal: 126 here, 127
            // when the program cannot be started, 125 and 124 from the inChild functions. None can
            // pass for a refused input. _exit is used since exit would run the test process's exit
            // handlers and flush its copied buffers a second time.
            if (stdoutFile < 0 || stderrFile < 0 || ::dup2(stdoutFile, 1) < 0 || ::dup2(stderrFile, 2) < 0)
                ::_exit(126);
            // Called after the redirection and directly before execv, so changes of environment,
            // folder, signal mask or capabilities reach the program but not the test process.
            if (inChild)
                inChild();
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        if (child < 0)
            return -1;
        // The child has not been waited for yet, so even if it has already ended its id still
        // belongs to it, and a signal sent by whileRunning cannot reach another process.
        if (whileRunning)
            whileRunning(child);
        int status = 0;
        if (::waitpid(child, &status, 0) != child)
            return -1;
        // Read after the child has ended, when its output is complete. On the early returns of -1
        // these members keep the texts of the launch before.
        m_stdout = fileBytes(out);
        m_errors = fileBytes(err);
        return status;
    }

    // Root reads any file whatever its mode, so a row with a file of mode 0 would not be refused
    // under root. Dropping the two capabilities from the bounding set keeps the program from
    // gaining them at execv; the drop works through that exec and so belongs in inChild.
    static void dropFileOverride()
    {
        // An ordinary user may not drop from the bounding set, and the call fails; that is
        // harmless, as such a user has no override to lose. Only a root process for which the drop
        // fails gives up with 125, since its run would prove nothing.
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0 && ::geteuid() == 0)
                ::_exit(125);
    }

    // The names beside the output folder.
    std::set<std::string> besideOutput() const
    {
        // The output folder's own name is in the set, so a run that left nothing else gives
        // exactly {"output"}.
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(output().parent_path()))
            names.insert(entry.path().filename().string());
        return names;
    }

    fs::path m_root;
    // Console texts of the last completed launch; the next one overwrites them, so the checks on a
    // run must come before another is started.
    std::string m_stdout, m_errors;
};

// One row of a table of refusals. The step, file and reason are joined into the start of the
// message that the run must print first.
struct Refusal
{
    const char* what;
    // Gets the case folder freshly reset for this row, so a row need not undo its damage or allow
    // for that of the rows before it.
    std::function<void(const fs::path& caseFolder)> damage;
    // The step that must notice the damage, not merely the last one to run: a fault found one step
    // later fails the row.
    const char* step;
    std::string file;   // relative to the case folder
    std::string reason; // how the message's reason starts
    // True makes the run drop the file override capabilities; without that a run as root would
    // read the file and go on.
    bool unreadable;    // the damage is a mode the run must not override
};

void QuorvaneRunRefusal::expectRefused(const std::vector<Refusal>& rows)
{
    // Taken once for all rows, since no refused run may change the folder. A change shows at the
    // first row that makes it and at each row after that.
    const auto before = entriesWithModes(output());
    for (const Refusal& row : rows)
    {
        SCOPED_TRACE(row.what);
        resetCase();
        row.damage(caseFolder());
        // Asks for the whole way to the export, so it is the damage that ends the run and not the
        // step limit. The errors are cut to 3000 characters to keep a failure's report readable.
        EXPECT_EQ(run("export", row.unreadable), 1) << m_stdout << m_errors.substr(0, 3000);
        const std::vector<std::string> messages = runMessages(m_errors);
        // Must stand before front() and back() below, which an empty list does not allow. Being
        // fatal, it also ends the loop, and the rows after this one are not tried.
        ASSERT_FALSE(messages.empty()) << m_errors.substr(0, 3000);
        // For the row of garbage cast features this gives "quorvane-run: case-files: ", then the
        // full path of 1001-dfd2.xml in the case folder, then ": ".
        const std::string lead =
            "quorvane-run: " + std::string(row.step) + ": " + (caseFolder() / row.file).string() + ": ";
        // rfind with position 0 can match only at the start, so this is a prefix test: a row may
        // give just the first words of a reason and leave out values such as a box's measures.
        EXPECT_EQ(messages.front().rfind(lead + row.reason, 0), 0u) << messages.front();
        for (const std::string& message : messages)
            EXPECT_EQ(message.find("-work"), std::string::npos)
                << "names the private work folder: " << message;
        EXPECT_EQ(m_stdout.find("Exported tooth"), std::string::npos) << m_stdout;
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both maps, with the bytes of
        // every file, when they differ.
        EXPECT_TRUE(entriesWithModes(output()) == before) << "the old output folder changed";
        // Beside the old folder only the refused run's log, which holds the refusal as an ERROR.
        std::set<fs::path> beside;
        for (const auto& entry : fs::directory_iterator(m_root / "out"))
            beside.insert(entry.path());
        EXPECT_EQ(beside, (std::set<fs::path>{output(), failedLog()})) << "a folder left beside the output";
        // The log line carries the same text without the program's name: substr(14) cuts off
        // "quorvane-run: ", which is 14 characters long. As each row's refusal is looked for in
        // the log, a log left by the row before does not pass.
        EXPECT_NE(
            fileBytes(failedLog()).find(" ERROR morvane.apps.mainjob - " + lead.substr(14) + row.reason),
            std::string::npos)
            << fileBytes(failedLog()).substr(0, 3000);
        EXPECT_EQ(messages.back(), "quorvane-run: the run's log: " + failedLog().string());
    }
}

// Goes together with the row's unreadable flag: mode 0 alone does not keep a root process from
// reading.
void makeUnreadable(const fs::path& file)
{
    ::chmod(file.c_str(), 0);
}

TEST_F(QuorvaneRunRefusal, DamagedOrSenselessInputIsRefusedNamingStepFileAndReason)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    // Relative paths serve twice: joined to the case folder by the damage, and as the row's file,
    // from which the expected message's path is made.
    const fs::path description = "case.xml", features = "1001-dfd2.xml";
    const fs::path lower = fs::path("1001") / "1001-lower.stl", upper = fs::path("1001") / "1001-upper.stl";
    const std::string tooth8 = "origin=\"1.130238 13.500000 -4.849702\" axis=\"0 -1 0\"";
    // Tooth 8's first lines: its implant, then its implant and interface options.
    const std::string tooth8Head = "<tooth number=\"8\" kind=\"implant\">\n    ";
    // These pieces include the line breaks and the indentation, so that put together they match
    // the description character by character. If the layout of the sample's case.xml changes,
    // replaceOnce no longer finds them and the row fails by name.
    const std::string implant8 = "<implant id=\"12\" interface=\"4\"/>\n    ";
    const std::string implantOption8 = "<option side=\"business\" code=\"IMPLANT\" value=\"12\"/>\n    ";
    const std::string interfaceOption8 = "<option side=\"business\" code=\"INTERFACE\" value=\"4\"/>\n    ";
    const std::string placement30 = "<placement origin=\"34.703574 -11.000000 4.516225\" axis=\"0 1 0\" "
                                    "facial=\"0.500000 0.000000 -0.866025\"/>";
    const std::string placement20 = "<placement origin=\"0.361806 -11.500000 26.723009\" axis=\"0 1 0\" "
                                    "facial=\"-0.906308 0.000000 0.422618\"/>";
    const std::string diameter = "<parameter name=\"Uf_interface_dia\">4.1</parameter>";
    const std::string crown30 = "<option side=\"business\" code=\"HardCementedCrown\" value=\"1\"/>";
    // Makes a row's damage for one diameter; an empty value takes the whole parameter out instead.
    // The value is captured by copy since it is gone when the maker returns, the original text by
    // reference as it lives until the test ends. The first match lies in record 1, which the
    // expected reasons name.
    const auto withDiameter = [&](const std::string& value)
    {
        return [&diameter, value](const fs::path& c)
        {
            replaceOnce(c / "case.xml", diameter,
                        value.empty() ? ""
                                      : "<parameter name=\"Uf_interface_dia\">" + value + "</parameter>");
        };
    };

    // The damages capture the strings above by reference, so the rows must be used within this
    // test. Each row damages one thing and adjusts whatever else would be refused earlier, so that
    // the reason given is the one under test.
    const std::vector<Refusal> rows = {
        {"cast features garbage", [&](const fs::path& c) { std::ofstream(c / features) << "%$#@ not xml\n"; },
         "case-files", features, "not a cast-features file: ", false},
        {"cast features cut off",
         [&](const fs::path& c)
         {
             // Read in full before the stream is opened, because opening it empties the file. Half
             // the text leaves elements open, which no XML reader can accept as a document.
             const std::string text = fileBytes(c / features);
             std::ofstream(c / features, std::ios::trunc) << text.substr(0, text.size() / 2);
         },
         "case-files", features, "not a cast-features file: ", false},
        {"cast features empty", [&](const fs::path& c) { std::ofstream(c / features, std::ios::trunc); },
         "case-files", features, "the file is empty", false},
        {"cast features of no dfd2 document",
         [&](const fs::path& c) { std::ofstream(c / features, std::ios::trunc) << "<features/>\n"; },
         "case-files", features, "not a cast-features file: its document element is not <dfd2>", false},
        {"cast features of an empty dfd2 element",
         [&](const fs::path& c)
         {
             // Well-formed and with the right document element, so it passes the checks the two
             // rows before fail. What is wrong is that it has no <gap>, and the reason lists the
             // teeth of the case that go without.
             std::ofstream(c / features, std::ios::trunc)
                 << "<?xml version=\"1.0\" ?>\n<dfd2 case=\"1001\" version=\"2.10\">\n</dfd2>\n";
         },
         "case-files", features,
         "holds no features for teeth 8, 19, 20, 21 or 30: no <gap> lists any of them", false},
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
             // Count and length are changed together, to 1 triangle and 84 + 50 = 134 bytes, so
             // the file is consistent in itself and is refused for its few triangles rather than
             // for a size that does not fit the header.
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
             // With both casts enlarged alike they still fit each other, so it is the size itself
             // that must be noticed. The lower cast is the one named, where the row before, with
             // only the upper one enlarged, names the upper.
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
         { replaceOnce(c / description, tooth8, "origin=\"1.130238 13.500000 -4.849702\" axis=\"0 0 0\""); },
         "case-files", description, "tooth 8: <placement> axis is zero", false},
        {"facial along the axis",
         [&](const fs::path& c)
         { replaceOnce(c / description, "facial=\"-0.573576 0.000000 -0.819152\"", "facial=\"0 2 0\""); },
         "case-files", description, "tooth 8: <placement> facial lies along the axis", false},
        {"implant id in no catalogue table",
         [&](const fs::path& c)
         {
             // The search starts at tooth 8's head, as an <implant> with the same id may stand in
             // another tooth's element.
             replaceOnce(c / description, "<tooth number=\"8\" kind=\"implant\">\n    <implant id=\"12\"",
                         "<tooth number=\"8\" kind=\"implant\">\n    <implant id=\"999\"");
         },
         "case-files", description,
         "tooth 8: implant 999 (<implant> id) is in no catalogue table of the case (interfaceparameters "
         "lists 12 13)",
         false},
        {"interface option in no catalogue table",
         [&](const fs::path& c)
         {
             // Only the option's value changes, to 7; the <implant> element before it keeps
             // interface="4". The reason must therefore name the option INTERFACE as the source of
             // the unknown number.
             replaceOnce(c / description,
                         "<tooth number=\"8\" kind=\"implant\">\n    <implant id=\"12\" interface=\"4\"/>\n"
                         "    <option side=\"business\" code=\"IMPLANT\" value=\"12\"/>\n"
                         "    <option side=\"business\" code=\"INTERFACE\" value=\"4\"/>",
                         "<tooth number=\"8\" kind=\"implant\">\n    <implant id=\"12\" interface=\"4\"/>\n"
                         "    <option side=\"business\" code=\"IMPLANT\" value=\"12\"/>\n"
                         "    <option side=\"business\" code=\"INTERFACE\" value=\"7\"/>");
         },
         "case-files", description,
         "tooth 8: interface 7 (option INTERFACE) is in no catalogue table of the case (interfaceparameters "
         "lists 4 5)",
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
             // A lenient reading would stop at the comma and take 3 as the value; the row holds
             // the run to reading the field as a whole.
             replaceOnce(c / description, "<parameter name=\"Uf_upper_tol\">3.0<",
                         "<parameter name=\"Uf_upper_tol\">3,0<");
         },
         "case-files", description,
         "table inspectioncriteria, record 1: Uf_upper_tol \"3,0\" is not a number", false},
        {"screw id not a whole number",
         [&](const fs::path& c)
         { replaceOnce(c / description, "<parameter name=\"id\">644<", "<parameter name=\"id\">644.5<"); },
         "case-files", description, "table screws, record 1: id \"644.5\" is not a whole number", false},
        {"margin template named for another tooth",
         [&](const fs::path& c)
         {
             replaceOnce(c / description, "<parameter name=\"Uf_type\">round_8<",
                         "<parameter name=\"Uf_type\">round_9<");
         },
         "case-files", description,
         "table margintemplates, tooth 8: Uf_type \"round_9\" names no template of the tooth (square_8, "
         "default_8, round_8 or init_8)",
         false},
        {"margin template given twice",
         [&](const fs::path& c)
         {
             // The renaming leaves the tooth without round_8 as well, but the reason expected is
             // the double default_8.
             replaceOnce(c / description, "<parameter name=\"Uf_type\">round_8<",
                         "<parameter name=\"Uf_type\">default_8<");
         },
         "case-files", description, "table margintemplates, tooth 8: the template default_8 is given twice",
         false},
        {"margin template weight not a number",
         [&](const fs::path& c)
         {
             replaceOnce(c / description, "<parameter name=\"Uf_contour_face_left_weight\">0.5<",
                         "<parameter name=\"Uf_contour_face_left_weight\">one<");
         },
         "case-files", description,
         "table margintemplates, record 1: Uf_contour_face_left_weight \"one\" is not a number", false},
        {"pontic with neither neighbour",
         [&](const fs::path& c)
         {
             // Tooth 20 lies between 19 and 21, and both go. The list of teeth that names all
             // three is cut to match, so the description is refused for the lone pontic and not
             // for listing teeth it does not have.
             removeTooth(c / description, 19);
             removeTooth(c / description, 21);
             replaceOnce(c / description, "teeth=\"19 20 21\"", "teeth=\"20\"");
         },
         "case-files", description, "tooth 20: a pontic with no implant tooth beside it", false},
        {"pontic only",
         [&](const fs::path& c)
         {
             // Leaves tooth 20 as the only tooth, so no implant is anywhere in the case. The
             // reason is the same as with only the neighbours gone.
             for (int tooth : {8, 19, 21, 30})
                 removeTooth(c / description, tooth);
             replaceOnce(c / description, "teeth=\"19 20 21\"", "teeth=\"20\"");
         },
         "case-files", description, "tooth 20: a pontic with no implant tooth beside it", false},
        {"implant 30 and pontic 20 without placements",
         [&](const fs::path& c)
         {
             // Two faults in one description are both told in one message, tooth 20 before tooth
             // 30, although tooth 30 is damaged first here.
             replaceOnce(c / description, placement30, "");
             replaceOnce(c / description, placement20, "");
         },
         "case-files", description,
         "tooth 20: a pontic without a <placement> (its place on the ridge); tooth 30: an implant without a "
         "<placement> (its platform and axis)",
         false},
        {"implant tooth without an implant",
         [&](const fs::path& c) {
             // The <implant> element and both options go. Of the three, the absent IMPLANT option
             // is the one the reason names.
             replaceOnce(c / description, tooth8Head + implant8 + implantOption8 + interfaceOption8,
                         tooth8Head);
         },
         "case-files", description,
         "tooth 8: an implant tooth without its implant: no business option IMPLANT", false},
        {"implant tooth without its interface option",
         [&](const fs::path& c)
         {
             // The <implant> element still says interface="4", which does not stand in for the
             // option: the refusal is for the INTERFACE option alone.
             replaceOnce(c / description, tooth8Head + implant8 + implantOption8 + interfaceOption8,
                         tooth8Head + implant8 + implantOption8);
         },
         "case-files", description,
         "tooth 8: an implant tooth without its implant's interface: no business option INTERFACE", false},
        {"two implants at one platform",
         [&](const fs::path& c)
         {
             const std::string text = fileBytes(c / description);
             const auto at = text.find("<tooth number=\"8\"");
             // Cuts the element out from its start tag to the end of "</tooth>", which is 8
             // characters long.
             const std::string tooth = text.substr(at, text.find("</tooth>", at) + 8 - at);
             std::string seven = tooth;
             // The copy keeps tooth 8's placement and implant under the number 7. The two origins
             // are thus the same, which gives the 0.0 mm of the reason, less than two platforms of
             // 4.1 mm need.
             seven.replace(0, std::strlen("<tooth number=\"8\""), "<tooth number=\"7\"");
             replaceOnce(c / description, tooth, tooth + "\n  " + seven);
             // Tooth 7 is no natural neighbour once it is a unit.
             replaceOnce(c / description, "<neighbour tooth=\"7\" kind=\"1\"/>", "");
         },
         "case-files", description,
         "teeth 7 and 8: their implants' platforms overlap (their origins lie 0.0 mm apart, the platforms "
         "4.1 "
         "and 4.1 mm wide)",
         false},
        {"axis into the jaw",
         [&](const fs::path& c)
         {
             // The axis is tilted as well as turned over, so it is not simply the old one negated:
             // what counts is its y part, here -1, while a lower tooth's axis must run towards +y.
             replaceOnce(c / description, "origin=\"34.703574 -11.000000 4.516225\" axis=\"0 1 0\"",
                         "origin=\"34.703574 -11.000000 4.516225\" axis=\"0.2 -1 0\"");
         },
         "case-files", description,
         "tooth 30: <placement> axis \"0.2 -1 0\" points into the jaw: from the platform to the crown it "
         "must "
         "run towards the upper arch (+y)",
         false},
        {"interface diameter zero", withDiameter("0"), "case-files", description,
         "table interfaceparameters, record 1: Uf_interface_dia \"0\" is no platform's diameter (more than "
         "0, "
         "at most 10 mm)",
         false},
        {"interface diameter negative", withDiameter("-4.1"), "case-files", description,
         "table interfaceparameters, record 1: Uf_interface_dia \"-4.1\" is no platform's diameter", false},
        {"interface diameter 1e300", withDiameter("1e300"), "case-files", description,
         "table interfaceparameters, record 1: Uf_interface_dia \"1e300\" is no platform's diameter", false},
        {"interface diameter missing", withDiameter(""), "case-files", description,
         "table interfaceparameters, record 1: no Uf_interface_dia (the diameter of the interface's "
         "platform)",
         false},
        {"interface listed twice",
         [&](const fs::path& c)
         {
             const std::string text = fileBytes(c / description);
             const auto table = text.find("<table file=\"interfaceparameters\"");
             const auto at = text.find("<record>", table);
             // 9 is the length of "</record>". The search for the record starts at the table's own
             // tag, as other tables of the description have records too.
             const std::string record = text.substr(at, text.find("</record>", at) + 9 - at);
             std::string other = record;
             // Both texts are 5 characters long. The copy keeps the interface's number and differs
             // in its diameter, 5.0 against 4.1, so the two records contradict each other.
             other.replace(other.find(">4.1<"), 5, ">5.0<");
             // Put right after the original, the copy becomes record 2, the number the reason
             // gives, and the records that followed move up by one.
             replaceOnce(c / description, record, record + "\n    " + other);
         },
         "case-files", description,
         "table interfaceparameters, record 2: interface 4 again (record 1 lists it): the editor reads one "
         "record an interface",
         false},
        {"inspection criteria row covering no height",
         [&](const fs::path& c)
         {
             const fs::path file = c / description;
             std::string text = fileBytes(file);
             // Not done with replaceOnce, since the field stands in many records and the first
             // would be hit. The item's name finds the record, and the field is then looked for
             // from there on.
             const auto row = text.find("<parameter name=\"Uf_insp_item\">IncisalClearance</parameter>");
             ASSERT_NE(row, std::string::npos);
             const std::string bound = "<parameter name=\"Uf_lower_bound_f1\">0.0<";
             const auto at = text.find(bound, row);
             ASSERT_NE(at, std::string::npos);
             // The row's upper bound is 99.0, so a lower bound of 100.0 turns its range round and
             // no height falls within it.
             text.replace(at, bound.size(), "<parameter name=\"Uf_lower_bound_f1\">100.0<");
             std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
         },
         "case-files", description,
         "table inspectioncriteria, record 20 (IncisalClearance): Uf_lower_bound_f1 100.0 is above "
         "Uf_upper_bound_f1 99.0: the row covers no height",
         false},
        {"note option with a control character",
         [&](const fs::path& c)
         {
             // The reference &#7; stands for the single character 0x07. "ring " takes five bytes,
             // so the character is the sixth, the "byte 6" of the reason, which counts from 1.
             replaceOnce(c / description, tooth8Head,
                         tooth8Head +
                             "<option side=\"business\" code=\"NOTE\" value=\"ring &#7; twice\"/>\n    ");
         },
         "case-files", description,
         "tooth 8: option NOTE: its value holds the control character 0x07 (byte 6), which a case file "
         "cannot "
         "hold",
         false},
        {"screw- and cement-retained crown on one tooth",
         [&](const fs::path& c)
         {
             // Tooth 30 keeps its options and gets one that contradicts them. The reason names
             // FullContourCrown as the other side, an option the tooth has already.
             replaceOnce(c / description, crown30,
                         crown30 +
                             "\n    <option side=\"business\" code=\"ScrewRetainedCrown\" value=\"1\"/>");
         },
         "case-files", description,
         "tooth 30: the options ScrewRetainedCrown and FullContourCrown ask for a screw-retained and a "
         "cement-retained crown at once",
         false},
        {"full-contour and cut-back crown on one tooth",
         [&](const fs::path& c)
         {
             replaceOnce(c / description, crown30,
                         crown30 + "\n    <option side=\"business\" code=\"CutbackCrown\" value=\"1\"/>");
         },
         "case-files", description,
         "tooth 30: the options FullContourCrown and CutbackCrown ask for a full-contour and a cut-back "
         "crown "
         "at once",
         false},
        {"tooth 30 absent from the tooth data",
         [&](const fs::path& c)
         {
             // Table attribute and record id are both turned to 29, so the table stays consistent
             // in itself and passes the case-files step. The lack shows when the crown of tooth 30
             // is proposed, which is why the step here is another one than in the rows above.
             replaceOnce(c / description,
                         "tooth=\"30\" record=\"ozt_tooth_data\">\n    <record>\n      <parameter "
                         "name=\"Uf_tooth_data_id\">30<",
                         "tooth=\"29\" record=\"ozt_tooth_data\">\n    <record>\n      <parameter "
                         "name=\"Uf_tooth_data_id\">29<");
         },
         "propose", description,
         "tooth 30: the toothdata table has no record of it, which its cemented crown's design reads", false},
    };
    expectRefused(rows);
}

// A cast the header or the size of which no scanned cast has, one that holds no surface, and a
// damaged lower cut cast (which the editor reads in place of the lower one) are refused as the
// other damaged casts are.
TEST_F(QuorvaneRunRefusal, DamagedCastsAreRefusedAsTheOtherCastsAre)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    const fs::path lower = fs::path("1001") / "1001-lower.stl";
    const fs::path lowerCut = fs::path("1001") / "1001-lower-cut.stl";
    // A lower cut cast made from the lower one, then damaged.
    const auto cutCast = [&](const std::function<void(const fs::path&)>& damage)
    {
        // The inner function outlives the call that makes it, so damage, a parameter, is captured
        // by copy, while the paths live until the test ends and are captured by reference.
        return [&, damage](const fs::path& c)
        {
            // The copy starts as a sound cast, so what is wrong with it is the row's damage alone.
            // The next reset of the case takes it away again.
            fs::copy_file(c / lower, c / lowerCut);
            damage(c / lowerCut);
        };
    };
    // In the first row each facet's third corner becomes a copy of its first, so every triangle
    // shrinks to a line while count and size stay right. The second row works out the true count
    // from the file's size, less 84 and divided by 50, and declares 1000 fewer.
    const std::vector<Refusal> rows = {
        {"lower cast of zero-area triangles",
         [&](const fs::path& c) { editStlFacets(c / lower, [](float* p) { std::copy(p, p + 3, p + 6); }); },
         "casts", lower, "holds no surface: its ", false},
        {"lower cast whose header counts 1000 triangles fewer",
         [&](const fs::path& c)
         { setStlCount(c / lower, std::uint32_t((fs::file_size(c / lower) - 84) / 50 - 1000)); },
         "case-files", lower, "the header declares ", false},
        {"lower cast of 2 GB",
         [&](const fs::path& c)
         {
             // Sparse: the header and the size agree, no byte past the first facets is stored.
             const std::uint32_t count = std::uint32_t((std::uintmax_t(2) << 30) / 50);
             // 2^31 / 50 rounds down to 42949672 triangles, which with the header make 84 + 50 *
             // 42949672 = 2147483684 bytes, the two numbers in the reason. The multiplication is
             // done in 64 bits, as 32 signed ones would not hold it.
             fs::resize_file(c / lower, 84 + std::uintmax_t(50) * count);
             setStlCount(c / lower, count);
         },
         "case-files", lower,
         "holds 42949672 triangles (2147483684 bytes), more than a scanned cast has (at most 10000000)",
         false},
        {"lower cut cast of random bytes",
         cutCast(
             [](const fs::path& file)
             {
                 std::string bytes(fs::file_size(file), '\0');
                 // A fixed seed gives the same bytes on every run and platform, since the standard
                 // fixes this generator's sequence. A failure can thus be repeated.
                 std::mt19937 random(1001);
                 for (char& byte : bytes)
                     byte = char(random() & 0xff);
                 std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
             }),
         "casts", lowerCut, "Stl::read", false},
        {"lower cut cast empty", cutCast([](const fs::path& file) { std::ofstream(file, std::ios::trunc); }),
         "casts", lowerCut, "Stl::read -- The file is empty", false},
        {"lower cut cast with a NaN corner",
         cutCast(
             [](const fs::path& file)
             {
                 // Held outside the function that editStlFacets calls for every facet, so the flag
                 // lasts from one call to the next.
                 bool first = true;
                 editStlFacets(file,
                               [&first](float* p)
                               {
                                   // exchange returns the old value and clears the flag, so only
                                   // facet 0 is hit. Index 4 is the second corner's y; one bad
                                   // number among so many must be enough for the refusal.
                                   if (std::exchange(first, false))
                                       p[4] = std::numeric_limits<float>::quiet_NaN();
                               });
             }),
         "casts", lowerCut,
         "Stl::read -- Facet 0 (counted from 0) has a vertex coordinate that is not a finite", false},
    };
    expectRefused(rows);
}

// An output folder that would replace the case folder, or that names no folder of its own, and a
// case or output folder the run cannot resolve, are refused before anything is touched: the case
// folder stays whole and no log is left anywhere. Relative folders are the test folder's.
TEST_F(QuorvaneRunRefusal, OutputOfTheCaseFolderOrOfNoFolderIsRefusedBeforeAnythingIsTouched)
{
    // A path to the case folder longer than the system resolves, each of its parts there.
    fs::path farCase = "case";
    // Each round appends "/1001/..", 8 characters that lead back to where they started: "case"
    // grows to 4 + 600 * 8 = 4804 characters, above the 4096 of PATH_MAX on Linux. The path is
    // relative because the child runs in the test folder.
    for (int k = 0; k < 600; ++k)
        farCase = farCase / "1001" / "..";
    ASSERT_GT(farCase.string().size(), std::size_t(PATH_MAX));
    const fs::path loop = m_root / "loop";
    // The target is a relative name, looked up in the folder the link is in, so the link points to
    // itself and resolving it ends in ELOOP.
    fs::create_directory_symlink("loop", loop);
    const struct
    {
        const char* what;
        fs::path caseFolder; // as given
        fs::path output;     // as given
        // Differs from the path given where the run tidies it first: "case/." and "case/1001/.."
        // are both shown as the case folder.
        fs::path shown;      // as the message names it
        std::string reason;
    } rows[] = {
        {"the case folder", caseFolder(), caseFolder(), caseFolder(),
         "is the case folder " + caseFolder().string() + ": the output would replace its own input"},
        {"the case folder with a dot", caseFolder(), caseFolder() / ".", caseFolder(),
         "is the case folder " + caseFolder().string() + ": the output would replace its own input"},
        {"the folder holding the case folder", caseFolder(), m_root, m_root,
         "holds the case folder " + caseFolder().string() + ": the output would replace its own input"},
        {"a folder in the case folder", caseFolder(), caseFolder() / "1001", caseFolder() / "1001",
         "lies in the case folder " + caseFolder().string() + ", which the run reads and never writes"},
        {"the root", caseFolder(), "/", "/", "names no folder of its own"},
        {"a parent", caseFolder(), caseFolder() / "1001" / "..", caseFolder(), "is the case folder "},
        {"a case folder reached by a path too long to resolve", farCase, "out", farCase,
         "its path of " + std::to_string(farCase.string().size()) +
             " characters is too long to resolve: the system resolves at most " +
             std::to_string(PATH_MAX - 1) + " (PATH_MAX)"},
        {"a case folder of a name too long", caseFolder() / std::string(NAME_MAX + 1, 'c'), "out",
         caseFolder() / std::string(NAME_MAX + 1, 'c'),
         "its name \"" + std::string(NAME_MAX + 1, 'c') +
             "\" is too long to resolve: " + std::to_string(NAME_MAX + 1) + " characters, more than the " +
             std::to_string(NAME_MAX) + " a name may have (NAME_MAX)"},
        {"a case folder that is a link to itself", "loop", "out", "loop",
         "its symbolic link loop loops: " + std::string(std::strerror(ELOOP))},
        {"an output below a link to itself", caseFolder(), loop / "output", loop / "output",
         "its symbolic link " + loop.string() + " loops: " + std::strerror(ELOOP)},
    };
    const auto names = [](const fs::path& folder)
    {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder))
            found.insert(entry.path().filename().string());
        return found;
    };
    // The runs' console files are the test's own.
    std::ofstream(m_root / "stdout.txt").close();
    // Both files are made before the snapshot of the test folder; otherwise the first launch would
    // add them and look like a run that left something behind.
    std::ofstream(m_root / "stderr.txt").close();
    const auto caseBefore = entriesWithModes(caseFolder());
    const auto rootBefore = names(m_root), topBefore = names("/");
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        const fs::path root = m_root;
        // The child changes to the test folder before the program starts, so "out", "loop" and the
        // long path are found there, and the test process keeps its own working folder.
        const int status = launch({"--until", "export", row.caseFolder.string(), row.output.string()},
                                  [root]
                                  {
                                      if (::chdir(root.c_str()) != 0)
                                          ::_exit(124);
                                  });
        ASSERT_TRUE(WIFEXITED(status)) << m_errors;
        EXPECT_EQ(WEXITSTATUS(status), 1) << m_errors;
        const std::vector<std::string> messages = runMessages(m_errors);
        ASSERT_FALSE(messages.empty()) << m_errors;
        // The step is "start" in every row: the folders are judged before the run begins any of
        // its work.
        EXPECT_EQ(messages.front().rfind("quorvane-run: start: " + row.shown.string() + ": " + row.reason, 0),
                  0u)
            << messages.front();
        EXPECT_TRUE(entriesWithModes(caseFolder()) == caseBefore) << "the case folder changed";
        EXPECT_EQ(names(m_root), rootBefore) << "something was left beside the case folder";
        // The row that gives "/" as output would put a staged folder or a log into the root itself
        // if it were not refused in time.
        EXPECT_EQ(names("/"), topBefore) << "something was left in the root";
        // With no acceptable output folder there is no place beside it for a log, so the run must
        // not claim to have kept one.
        EXPECT_EQ(m_errors.find("the run's log"), std::string::npos) << m_errors;
    }
}

// "out/." names the folder "out": the run replaces it as it replaces "out", and leaves nothing in
// it or beside it.
TEST_F(QuorvaneRunRefusal, OutputGivenWithATrailingDotIsThatFolder)
{
    // Joining "." gives a path that ends in "/.", whose last part is not the folder's name. A run
    // that took the name from it would stage and replace the wrong thing.
    const int status = launch({"--until", "case-files", caseFolder().string(), (output() / ".").string()});
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << m_errors;
    EXPECT_EQ(besideOutput(), std::set<std::string>{"output"});
    std::set<std::string> inside;
    for (const auto& entry : fs::directory_iterator(output()))
        inside.insert(entry.path().filename().string());
    // The old run's cache and its case folder are gone, and just this run's two files are there:
    // the folder was replaced as a whole and not written into.
    EXPECT_EQ(inside, (std::set<std::string>{"1001-run.log", "1001-summary.txt"}));
    EXPECT_NE(m_stdout.find("Written to " + output().string() + "\n"), std::string::npos) << m_stdout;
}

// A run's environment that cannot give what it needs is refused at the start, naming the
// variable: the export clock's year, the installation, the X display the pictures need.
TEST_F(QuorvaneRunRefusal, EnvironmentWithoutWhatTheRunNeedsIsRefusedAtTheStartNamingTheVariable)
{
    // An X server that admits only its own cookie, asked without it.
    const fs::path serverFolder = m_root / "xvfb";
    fs::create_directories(serverFolder);
    // Closed to other users before the server starts, as the folder is where the server's files
    // go.
    fs::permissions(serverFolder, fs::perms::owner_all, fs::perm_options::replace);
    const KTV::mainjob::VirtualDisplay server(serverFolder, "640x480x24", 30);
    const std::string noCookie = (m_root / "no-cookie").string();
    // An empty authority file: a program pointed to it finds no cookie to show, so the server
    // turns it away although it is running.
    std::ofstream(noCookie).close();
    const std::string display = server.display();
    const struct
    {
        const char* what;
        // Run in the child, so the variables set or removed here do not carry over to the next row
        // or to the test process.
        std::function<void()> environment;
        std::string message;
    } rows[] = {
        {"the export clock at its largest value",
         [] { ::setenv("SOURCE_DATE_EPOCH", "9223372036854775807", 1); },
         "quorvane-run: start: SOURCE_DATE_EPOCH: \"9223372036854775807\" is past the year 9999, which the "
         "export's files cannot date"},
        {"no installation named", [] { ::unsetenv("QUORVANE_ROOT"); },
         "quorvane-run: start: QUORVANE_ROOT: not set: it must name the installation, whose "
         "quorvane/conf/secrets.txt holds the case files' key"},
        {"a display no server answers", [] { ::setenv("DISPLAY", ":59999", 1); },
         "quorvane-run: start: DISPLAY: \":59999\" cannot be opened: no X server takes connections there: "
         "the "
         "export's pictures need an X display"},
        {"a display that refuses the run",
         [&]
         {
             ::setenv("DISPLAY", display.c_str(), 1);
             ::setenv("XAUTHORITY", noCookie.c_str(), 1);
         },
         "quorvane-run: start: DISPLAY: \"" + display + "\" refuses this program: "},
    };
    const auto before = entriesWithModes(output());
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        const int status =
            launch({"--until", "export", caseFolder().string(), output().string()}, row.environment);
        ASSERT_TRUE(WIFEXITED(status)) << m_errors;
        EXPECT_EQ(WEXITSTATUS(status), 1) << m_errors;
        const std::vector<std::string> messages = runMessages(m_errors);
        ASSERT_FALSE(messages.empty()) << m_errors;
        // A prefix test, which the last row needs: its message goes on after "refuses this
        // program: " with words that the row leaves open.
        EXPECT_EQ(messages.front().rfind(row.message, 0), 0u) << messages.front();
        EXPECT_TRUE(entriesWithModes(output()) == before) << "the old output folder changed";
        // Unlike the refusals of an unusable output folder, these have a good one, so the log is
        // kept beside it. The log stays from row to row, and the set is the same each time.
        EXPECT_EQ(besideOutput(), (std::set<std::string>{"output", "output-failed.log"}));
    }
}

// A request to stop in the middle of a run ends it by that signal as the other fatal signals do:
// the old output folder as it was, the staged and work folders gone, the log kept beside it.
TEST_F(QuorvaneRunRefusal, RequestToStopMidRunLeavesTheOldOutputAndTheLogBesideIt)
{
    const auto before = entriesWithModes(output());
    for (const int signal : {SIGTERM, SIGINT})
    {
        SCOPED_TRACE(signal);
        // Takes away the log of the signal before; otherwise the checks at the end of this round
        // could be met by the old file.
        fs::remove(failedLog());
        // Stopped once the run's log is open in its staged folder (the case-files step): the
        // steps after it take seconds.
        const auto stopMidRun = [&](pid_t child)
        {
            // A run that never opens its log does not hang the test: after 60 seconds the signal
            // is sent all the same, and the checks below tell what happened.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            for (bool open = false; !open && std::chrono::steady_clock::now() < deadline;)
            {
                std::error_code error;
                // The run renames and removes folders while this loop reads, so the listing
                // reports errors through the code and is simply tried again. The staged folder
                // alone is not enough: the log must be in it, as the test asks for a log that is
                // kept.
                for (const auto& entry : fs::directory_iterator(output().parent_path(), error))
                    open = open || (entry.path().filename().string().rfind(".output.ktv-", 0) == 0 &&
                                    fs::exists(entry.path() / "1001-run.log"));
                if (!open)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            ::kill(child, signal);
        };
        // Ignored signals and the blocked mask are inherited through fork and exec. A test started
        // with SIGINT ignored, as background jobs can be, would otherwise start a run that the
        // request cannot stop.
        const auto defaultSignals = [signal]
        {
            ::signal(signal, SIG_DFL);
            sigset_t all;
            sigfillset(&all);
            ::sigprocmask(SIG_UNBLOCK, &all, nullptr);
        };
        const int status = launch({"--until", "export", caseFolder().string(), output().string()},
                                  defaultSignals, stopMidRun);
        // The run must die by the signal itself and not turn it into an exit status, so that
        // whoever started it can tell a stopped run from a failed one.
        ASSERT_TRUE(WIFSIGNALED(status)) << m_stdout << m_errors;
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_NE(m_errors.find("quorvane-run: ended by signal " + std::to_string(signal) +
                                "; the log: " + failedLog().string() + "\n"),
                  std::string::npos)
            << m_errors;
        EXPECT_TRUE(entriesWithModes(output()) == before) << "the old output folder changed";
        EXPECT_EQ(besideOutput(), (std::set<std::string>{"output", "output-failed.log"}));
        EXPECT_NE(fileBytes(failedLog()).find(" morvane."), std::string::npos) << "the log is empty";
    }
}

// A request to stop that is there as the run starts (sent at once, held back until the run takes
// them) ends it before it has anything: it says so, the old output folder as it was, nothing beside
// it.
TEST_F(QuorvaneRunRefusal, RequestToStopAtTheStartEndsTheRunSayingItKeptNothing)
{
    const auto before = entriesWithModes(output());
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    {
        SCOPED_TRACE(signal);
        // The default action comes first, because an ignored signal would be thrown away when
        // raised. Blocked, it stays pending, and both the mask and the pending signal last through
        // execv, so the program finds the request as soon as it lets the signal in.
        const auto stopAtOnce = [signal]
        {
            ::signal(signal, SIG_DFL);
            sigset_t held;
            sigemptyset(&held);
            sigaddset(&held, signal);
            ::sigprocmask(SIG_BLOCK, &held, nullptr);
            ::raise(signal);
        };
        const int status =
            launch({"--until", "export", caseFolder().string(), output().string()}, stopAtOnce);
        ASSERT_TRUE(WIFSIGNALED(status)) << m_stdout << m_errors;
        EXPECT_EQ(WTERMSIG(status), signal);
        // Compared whole rather than searched: the run may say nothing else on its error output.
        EXPECT_EQ(m_errors,
                  "quorvane-run: ended by signal " + std::to_string(signal) + "; no log was kept\n");
        EXPECT_TRUE(entriesWithModes(output()) == before) << "the old output folder changed";
        // No log is left, so there is nothing to clear between the signals here, unlike in the
        // test of a request in the middle of a run.
        EXPECT_EQ(besideOutput(), (std::set<std::string>{"output"}));
    }
}

// On a full disk, early or late in the run, the failure names the file the output folder would
// hold and the system's reason; the old output folder stays as it was and the log beside it keeps
// the failure. The disk is a small file system of the test's own (a mount namespace of its own).
TEST_F(QuorvaneRunRefusal, FullDiskNamesTheOutputsFileAndTheSystemsReason)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    // A mount namespace of its own needs privileges, so without them the test is skipped. Making
    // the mounts private below the root keeps the small disks from showing in the system's own
    // namespace; the change holds for the rest of this process and for its children.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no mount namespace of its own for a small disk: " << std::strerror(errno);
    const struct
    {
        const char* what;
        const char* size;
        const char* step;
    } rows[] = {{"early", "1m", "case-files"}, {"late", "20m", "export"}};
    // The size decides where the space runs out: 1 MB is full during the case-files step already,
    // 20 MB lasts until the export writes its files.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        const fs::path disk = m_root / (std::string("disk-") + row.what);
        fs::create_directories(disk);
        ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", 0, (std::string("size=") + row.size).c_str()), 0)
            << std::strerror(errno);
        // The old output lies on the small disk itself, so the run's staged folder and its log,
        // which go beside the output, compete for the same space.
        const fs::path old = disk / "output";
        fs::create_directories(old / "case");
        std::ofstream(old / "1001-summary.txt") << "an earlier run\n";
        const auto before = entriesWithModes(old);
        const int status = launch({"--until", "export", caseFolder().string(), old.string()});
        ASSERT_TRUE(WIFEXITED(status)) << m_errors;
        EXPECT_EQ(WEXITSTATUS(status), 1) << m_errors;
        const std::vector<std::string> messages = runMessages(m_errors);
        ASSERT_FALSE(messages.empty()) << m_errors;
        // The part after the folder may be any path without a colon, as the file that meets the
        // full disk depends on sizes. It must be named below the output folder, where the user
        // would look for it, and not below the staged folder it was written to.
        const std::regex named("quorvane-run: " + std::string(row.step) + ": " + old.string() +
                               "/[^:]+: cannot be written: " + std::strerror(ENOSPC));
        EXPECT_TRUE(std::regex_match(messages.front(), named)) << messages.front();
        EXPECT_TRUE(entriesWithModes(old) == before) << "the old output folder changed";
        std::set<std::string> beside;
        for (const auto& entry : fs::directory_iterator(disk))
            beside.insert(entry.path().filename().string());
        EXPECT_EQ(beside, (std::set<std::string>{"output", "output-failed.log"}));
        // The log is on the same full disk, so this also shows that the run gets its failure
        // written there: the line found is the first message without its 14-character program
        // name.
        EXPECT_NE(fileBytes(disk / "output-failed.log")
                      .find(" ERROR morvane.apps.mainjob - " + messages.front().substr(14)),
                  std::string::npos);
        ::umount2(disk.c_str(), MNT_DETACH);
    }
}

// An axis and a facial direction 1e200 long are the same directions as their unit vectors: the
// run writes the same files.
TEST_F(QuorvaneRunRefusal, LongPlacementDirectionsAreTheirUnitDirections)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    // Both runs get the same fixed time, so a date written into the files cannot make them differ.
    const auto fixedClock = [] { ::setenv("SOURCE_DATE_EPOCH", "1700000000", 1); };
    std::map<std::string, std::string> files[2];
    for (int k = 0; k < 2; ++k)
    {
        SCOPED_TRACE(k == 0 ? "unit directions" : "directions 1e200 long");
        // Squaring 1e200 gives 1e400, beyond the largest double of about 1.8e308, so a length
        // taken as the root of the squares would be infinite and the unit vector zero. The facial
        // direction is scaled by the same factor as the axis, so the frame described is the same
        // one.
        if (k == 1)
            replaceOnce(caseFolder() / "case.xml", "axis=\"0 1 0\" facial=\"0.500000 0.000000 -0.866025\"",
                        "axis=\"0 1e200 0\" facial=\"0.5e200 0 -0.866025e200\"");
        const int status =
            launch({"--until", "export", caseFolder().string(), output().string()}, fixedClock);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << m_errors;
        // Only the folders with the run's products are compared. The names carry the folder in
        // front, so equal names in the two do not overwrite each other.
        for (const char* folder : {"export", "viewer"})
            for (const auto& [name, bytes] : KTV::test::filesBelow(output() / folder))
                files[k][std::string(folder) + "/" + name] = bytes;
    }
    // Without this, two runs that wrote nothing would count as equal.
    EXPECT_FALSE(files[0].empty());
    EXPECT_TRUE(files[0] == files[1]) << "the files differ";
}

// A tooth of thousands of options has every one of them in the saved order file.
TEST_F(QuorvaneRunRefusal, ToothOfThousandsOfOptionsKeepsThemAllInItsCaseFiles)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    constexpr int kOptions = 7000;
    std::string options;
    // Each option has a code of its own, NOTE0 to NOTE6999, so the ones kept can be told apart and
    // counted afterwards.
    for (int k = 0; k < kOptions; ++k)
        options += "<option side=\"business\" code=\"NOTE" + std::to_string(k) + "\" value=\"" +
                   std::to_string(k) + "\"/>\n    ";
    const std::string tooth8Head = "<tooth number=\"8\" kind=\"implant\">\n    ";
    replaceOnce(caseFolder() / "case.xml", tooth8Head, tooth8Head + options);
    ASSERT_EQ(run("save"), 0) << m_errors.substr(0, 3000);
    std::string plain;
    // The saved case file is encrypted, so its text must be decrypted before the options can be
    // looked for.
    KTV::Crypto(KTV::getCipherKeyText(), KTV::getCipherIvText())
        .decrypt(fileBytes(output() / "case" / "1001.qmf"), plain);
    std::set<std::string> found;
    const std::regex code(">NOTE([0-9]+)<");
    // A set counts each number once, so an option written twice cannot make up for one that was
    // lost.
    for (std::sregex_iterator it(plain.begin(), plain.end(), code), end; it != end; ++it)
        found.insert((*it)[1]);
    EXPECT_EQ(found.size(), std::size_t(kOptions));
}

// With the statistical crown templates missing from the installation the run ends at the open,
// naming the missing folder rather than a design rule the templates' absence breaks.
TEST_F(QuorvaneRunRefusal, MissingInstallationTemplatesAreNamed)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    const fs::path templates = m_root / "install" / "quorvane" / "templates" / "acm";
    // If the installation had no such folder, the run would be refused without this test having
    // done anything, so its presence is checked first.
    ASSERT_TRUE(fs::is_directory(templates));
    const auto before = entriesWithModes(output());
    // Within the same test folder, so moving it is a plain rename and it can be put back for the
    // second half of the test.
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
    // Shows that at least one file was found and removed; a change of the files' naming would
    // otherwise leave the installation whole.
    ASSERT_FALSE(missing.empty());
    EXPECT_EQ(run("export"), 1) << m_stdout;
    const std::vector<std::string> again = runMessages(m_errors);
    ASSERT_FALSE(again.empty()) << m_errors.substr(0, 3000);
    const std::string lead = "quorvane-run: open: " + templates.string() + "/Tooth-";
    const std::string reason = ": the installation's template cannot be read: no such file";
    ASSERT_EQ(again.front().rfind(lead, 0), 0u) << again.front();
    // Keeps the subtraction in the next check from wrapping round when the message is shorter than
    // the reason.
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
    // The block counts only when "Written to " is the report's very last line. A run that failed,
    // or that printed something after it, gives an empty list, which the callers' check for five
    // lines catches.
    if (lines.empty() || lines.back().rfind("Written to ", 0) != 0)
        return closing;
    for (std::size_t k = lines.size() - 1; k-- > 0 && lines[k].rfind("Inspection: ", 0) == 0;)
        closing.insert(closing.begin(), lines[k]);
    if (closing.empty())
        return closing;
    if (tally)
        *tally = closing.back();
    // The last line of the block is the count and not a tooth: five teeth give six lines here, of
    // which five are returned.
    closing.pop_back();
    return closing;
}

// Adds to the refusal tests' folders and runs a way to change one inspection criterion, so that a
// tooth's outcome can be steered from the case description.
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
        // Looked for from the item's name onwards, as every criterion has fields of the same
        // names. The field must therefore stand after Uf_insp_item in its record.
        const auto at = text.find(lead, row);
        ASSERT_NE(at, std::string::npos) << field;
        const auto end = text.find('<', at + lead.size());
        // Replaces whatever lies between the tag and the next "<", so the caller need not know the
        // present value, as it would with replaceOnce.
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
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    const std::regex outcome("Inspection: tooth [0-9]+ (Passed|Accepted|Failed: .+|Unmeasurable: .+|"
                             "Unachievable: .+|Invalid: no item measured|not inspected: .+)");
    // Matches one failed item: a name, a value with its unit and the limits in brackets. A range
    // with a negative limit can be written with " to ", since a dash would run into the minus
    // sign.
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
    // The angle is folded into 0 to 90 degrees: a maximum under 0 fails every tooth, however its core
    // lines up with its neighbours, one of 90 none.
    for (const Case& c :
         {Case{"a tight core hex angle", "-1.0", true}, Case{"a loose core hex angle", "90.0", false}})
    {
        SCOPED_TRACE(c.what);
        // The second case starts from the untouched description again, and not from the one the
        // first case changed.
        resetCase();
        setCriterion("CoreHexAngle", "Uf_upper_tol", c.upperTolerance);
        ASSERT_EQ(run("export"), 0) << m_errors.substr(0, 3000);
        const std::string summary = fileBytes(output() / "1001-summary.txt");
        std::string tally;
        const std::vector<std::string> lines = closingInspectionLines(m_stdout, &tally);
        // Fatal, because the loop below pairs the lines with five tooth numbers by position.
        ASSERT_EQ(lines.size(), 5u) << m_stdout;
        // The teeth counted by outcome close it.
        EXPECT_TRUE(
            std::regex_match(tally, std::regex("Inspection: [0-4] of 5 teeth passed, [0-4] failed(, [1-4] "
                                               "[a-z]+)*, 1 not inspected")))
            << tally;
        // The summary must end with the last tooth's line and the count. Taking the smaller of the
        // two sizes keeps the start of the cut from wrapping round when the summary is shorter
        // than the expected end.
        const std::string last = lines.back() + "\n" + tally + "\n";
        EXPECT_EQ(summary.substr(summary.size() - std::min(summary.size(), last.size())), last)
            << "the summary ends with the inspection";
        for (std::size_t k = 0; k < lines.size(); ++k)
        {
            // The lines come in ascending order of tooth number, so a position tells which tooth a
            // line must be about.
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
                // Each item has one opening bracket, so equal numbers mean that every item had the
                // expected form. An item the pattern did not match would leave a bracket over.
                EXPECT_EQ(std::count(items.begin(), items.end(), '('), std::ptrdiff_t(count)) << line;
            }
            // The criterion's limit is the one stated: ideal 0 plus the upper tolerance.
            const std::string hexItem = "CoreHexAngle ";
            const auto at = line.find(hexItem);
            if (c.hexAngleFails)
            {
                ASSERT_EQ(line.rfind(failed, 0), 0u) << line;
                ASSERT_NE(at, std::string::npos) << line;
                // The ideal is 0 and the tolerance -1.0, so the limit is 0 + (-1.0) = -1.0. Looked
                // for from the item's name on, so another item's limit does not count.
                EXPECT_NE(line.find(" (at most -1.0)", at), std::string::npos) << line;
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
    // 6 is the length of "</gap>"; the element is removed together with its end tag.
    text.erase(gap, text.find("</gap>", gap) + 6 - gap);
    std::ofstream(features, std::ios::binary | std::ios::trunc) << text;
    // The count in the cast's tag is lowered with the removed gap, so the file stays consistent
    // and the run has no reason to refuse it.
    replaceOnce(features, "<cast type=\"upper\" gaps=\"1\">", "<cast type=\"upper\" gaps=\"0\">");
    ASSERT_EQ(run("export"), 0) << m_errors.substr(0, 3000);
    const std::vector<std::string> lines = closingInspectionLines(m_stdout);
    ASSERT_EQ(lines.size(), 5u) << m_stdout;
    EXPECT_EQ(lines.front(),
              "Inspection: tooth 8 not inspected: DFD2 information is not available. Could not "
              "proceed inspection.");
    // Starts at the second line: losing tooth 8's features must not make the other teeth count as
    // without theirs.
    for (std::size_t k = 1; k < lines.size(); ++k)
        EXPECT_EQ(lines[k].find("not inspected: DFD2"), std::string::npos) << lines[k];
}

// A run that stops before the solve inspects nothing, and says so for each tooth.
TEST_F(QuorvaneRunInspection, RunStoppedBeforeTheSolveSaysNoToothWasInspected)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    // The open step ends with status 0 although it comes before the solve: a run stopped where it
    // was told to is a success, and the report still closes with a line for each tooth.
    ASSERT_EQ(run("open"), 0) << m_errors.substr(0, 3000);
    std::string tally;
    const std::vector<std::string> lines = closingInspectionLines(m_stdout, &tally);
    ASSERT_EQ(lines.size(), 5u) << m_stdout;
    for (const std::string& line : lines)
        EXPECT_TRUE(
            std::regex_match(line, std::regex("Inspection: tooth [0-9]+ not inspected: the run stopped "
                                              "before the solve")))
            << line;
    // Here the pontic counts among the five that were not inspected, and its line gives the early
    // stop as the reason, not that it has no abutment.
    EXPECT_EQ(tally, "Inspection: 0 of 5 teeth passed, 0 failed, 5 not inspected");
}

} // namespace
