// The design package of a job: header, password-protected archive written through libzip, read
// back by libzip and by p7zip's "7za"; the order folder from a scripted workflow system.
#include "commands/DesignPackage.h"
#include "commands/Archiver.h"

#include "data/production/Workflow.h"
#include "services/Config.h"

#include "data/tests/support/WorkflowStub.h"

#include "InstallationFixture.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <map>
#include <optional>
#include <sched.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <zip.h>

namespace KTV::test
{
namespace
{
namespace fs = std::filesystem;

// Checks the design package from its header text to the finished archive, reading the result back
// with libzip and with 7za so that the writer is not its own judge. writeDesignPackage is driven
// through a scripted workflow that supplies the order folder, while zipWithPassword is called
// directly on a folder with many kinds of entry. A system call filter, installed in child
// processes, shows that writing a package starts no program. The failure tests look at the target
// folder afterwards, since a failed run must leave neither a new package nor a partial file. This
// password is shared by the fixture's secrets file and the reading helpers.
const char* const password = "made-up Pa55 word";

// An entry of a package as libzip reads it back.
struct PackedEntry
{
    std::string bytes; // deciphered; empty for a folder
    bool enciphered = false;
    mode_t mode = 0; // the Unix mode of the external attributes
    // Needed by EXPECT_EQ on whole maps of entries.
    bool operator==(const PackedEntry& other) const
    {
        return bytes == other.bytes && enciphered == other.enciphered && mode == other.mode;
    }
};

// Prints the size in place of the bytes, since contents may be binary and long. The mode is shown
// in octal, and the stream is set back to decimal afterwards.
std::ostream& operator<<(std::ostream& out, const PackedEntry& entry)
{
    return out << "{" << entry.bytes.size() << " bytes, " << (entry.enciphered ? "enciphered" : "plain")
               << ", mode " << std::oct << entry.mode << std::dec << "}";
}

// The bytes of entry index read with password; nullopt when opening or reading fails (a wrong
// ZipCrypto password fails at the check byte or, 1 time in 256, at the CRC check).
std::optional<std::string> readPackedEntry(zip_t* archive, zip_uint64_t index, const char* password)
{
    zip_file_t* file = zip_fopen_index_encrypted(archive, index, 0, password);
    if (!file)
        return std::nullopt;
    std::string bytes;
    char buffer[8192];
    // Declared outside the loop because its last value is needed after it: 0 means the end of the
    // entry, a negative number a failed read.
    zip_int64_t count = 0;
    while ((count = zip_fread(file, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<size_t>(count));
    // Closed before the result is judged, so the handle is released on the failing path too.
    const bool closed = zip_fclose(file) == 0;
    if (count < 0 || !closed)
        return std::nullopt;
    return bytes;
}

// Every entry of a package by name, read by libzip with password; a failure to read one fails
// the test.
std::map<std::string, PackedEntry> readPackage(const std::string& path, const char* password)
{
    std::map<std::string, PackedEntry> entries;
    int code = 0;
    // ZIP_CHECKCONS asks libzip for stricter consistency checks, so a damaged archive is refused
    // here and not read halfway.
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive)
    {
        ADD_FAILURE() << "libzip cannot open " << path << ": code " << code;
        return entries;
    }
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index)
    {
        const auto at = static_cast<zip_uint64_t>(index);
        zip_stat_t stat;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_stat_index(archive, at, 0, &stat) != 0 ||
            zip_file_get_external_attributes(archive, at, 0, &system, &attributes) != 0)
        {
            ADD_FAILURE() << "entry " << index << ": " << zip_strerror(archive);
            continue;
        }
        // The map is keyed by name, so two entries of the same name would fall together here;
        // tests that need the names compare whole sets or maps.
        PackedEntry& entry = entries[stat.name];
        entry.enciphered = stat.encryption_method == ZIP_EM_TRAD_PKWARE;
        EXPECT_TRUE(stat.encryption_method == ZIP_EM_TRAD_PKWARE || stat.encryption_method == ZIP_EM_NONE)
            << stat.name << ": ZipCrypto or nothing";
        EXPECT_EQ(system, ZIP_OPSYS_UNIX) << stat.name;
        // The upper 16 bits hold the Unix mode. For a plain file with mode 0640 the attributes
        // start with 0x81A0, which is S_IFREG | 0640.
        entry.mode = static_cast<mode_t>(attributes >> 16);
        // A trailing slash marks a folder, which has no bytes to read, so its bytes stay empty.
        if (std::string(stat.name).back() == '/')
            continue;
        const std::optional<std::string> bytes = readPackedEntry(archive, at, password);
        if (bytes)
            entry.bytes = *bytes;
        else
            ADD_FAILURE() << stat.name << " cannot be read with the password";
    }
    // Closes the archive and frees it without writing anything back.
    zip_discard(archive);
    return entries;
}

// The exit code of a process that tried to start another one under forbidProcessStarts.
constexpr int startedAProcess = 97;

// The end of such a process: that exit code, or SIGSYS when the call was made with the signals
// blocked (the kernel then ends the process itself).
bool endedByAProcessStart(int status)
{
    // WEXITSTATUS has a meaning only after WIFEXITED, and WTERMSIG only after WIFSIGNALED, so each
    // pair must keep its order.
    return (WIFEXITED(status) && WEXITSTATUS(status) == startedAProcess) ||
           (WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS);
}

// _exit may be called in a signal handler. exit would run exit handlers and flush streams, which
// is not allowed there.
void onProcessStart(int)
{
    ::_exit(startedAProcess);
}

// From here on this process cannot start another: fork, vfork, execve, execveat and a clone
// without CLONE_THREAD raise SIGSYS, which ends the process with startedAProcess; clone3 answers
// ENOSYS (its flags cannot be checked), so the C library falls back to clone. Threads still
// start. Exits with 98 when the kernel takes no filter.
void forbidProcessStarts()
{
#if defined(__x86_64__)
    // Call numbers differ between architectures, so the filter first compares the architecture and
    // traps when it is a different one.
    const unsigned architecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    const unsigned architecture = AUDIT_ARCH_AARCH64;
#endif
    struct sigaction action = {};
    // The handler must be in place before the filter is loaded, because a trapped call is reported
    // as SIGSYS, whose default action ends the process by the signal.
    action.sa_handler = onProcessStart;
    ::sigaction(SIGSYS, &action, nullptr);

    const rlimit noCore = {0, 0};
    ::setrlimit(RLIMIT_CORE,
                &noCore); // a start inside posix_spawn, whose signals are blocked, dies by SIGSYS
    // The last two numbers of a jump say how many instructions to skip when the test holds and
    // when it does not. In the architecture test, a match skips 1 and steps over the trap, while a
    // mismatch skips 0 and runs into it. The second load then replaces the architecture with the
    // call number, which the following tests use.
    std::vector<sock_filter> program = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, architecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, 0x40000000u, 0, 1), // the x32 calls
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
    };
    // Some architectures, such as arm64, have no fork or vfork call of their own, so those numbers
    // are added only where the headers define them.
    const unsigned forbidden[] = {
        __NR_execve,
        __NR_execveat,
#ifdef __NR_fork
        __NR_fork,
#endif
#ifdef __NR_vfork
        __NR_vfork,
#endif
    };
    for (const unsigned call : forbidden)
    {
        // A match skips nothing and hits the trap; any other call skips the trap and goes on to
        // the next pair.
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1));
        program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP));
    }
    // Must come last: it overwrites the loaded call number with the flags, and it ends in the
    // instruction that allows the call. A call other than clone skips 3 and lands on that
    // instruction. For clone, a set CLONE_THREAD skips 1, over the trap, and reaches it as well.
    const std::vector<sock_filter> clone = {
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])), // the flags' low word
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_THREAD, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    program.insert(program.end(), clone.begin(), clone.end());
    // Takes the vector's length and address, so it can be built only after the last instruction
    // has been added; a later push_back could move the data.
    const sock_fprog filter = {static_cast<unsigned short>(program.size()), program.data()};
    // Without no_new_privs the kernel refuses a filter from an unprivileged process, hence this
    // order. A loaded filter cannot be taken off again, so the function belongs in a process that
    // is about to end.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
        ::_exit(98);
}

// Job n has the order id n + 100000; its order folder is the script's text for it.
std::map<int, std::string> orderFolders;

// Stands in for the workflow system: job 4711 becomes order 104711, whose folder is looked up in
// orderFolders.
class ScriptedWorkflow : public WorkflowStub
{
public:
    int systemGetOrderId(const std::string& job) override { return std::stoi(job) + 100000; }
    WF::OrderInfo systermGetOrderInfo(const int& orderId) override
    {
        WF::OrderInfo info;
        info.setOrderId(orderId);
        // An order that is not in the map gets an empty folder, which confinedOrderFolder refuses.
        info.setOrderFolder(orderFolders[orderId]);
        return info;
    }
};

// Sets up one job, 4711, with its package folder, its order folder inside the file store and the
// password in the secrets file. Tests change single parts of this to provoke a failure.
class DesignPackageTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        InstallationTest::SetUp();
        writeSecrets(std::string("*Export*DesignPackagePassword: ") + password + "\n");
        // The system named here has to match the name registered on the next line, and the root is
        // what order folders are checked against.
        writeDefaults("*Workflow*System: TQD\n*Export*DesignPackageRoot: " + store() + "\n");
        Workflow::registerImplementation("TQD", [] { return std::make_unique<ScriptedWorkflow>(); });
        // Order folders of this test's store, not those an earlier test's order left in the caches.
        Workflow::clearCaches();
        // 4711 + 100000, the id that ScriptedWorkflow answers for the job.
        orderFolders[104711] = store() + "/orders/104711";
        fs::create_directories(store() + "/orders/104711/CAD");

        // A header left by an earlier run ends in .xml like the design files, yet it must be
        // written anew and not embedded in itself.
        writeFile(package("header.xml"), "<header from an earlier run/>\n");
        writeFile(package("a.xml"), aXml);
        writeFile(package("b.stl"), "solid b\nendsolid b\n");
        // The test for the extension minds the case, so this file is packed as it is and does not
        // go into the header.
        writeFile(package("d.XML"), "<upper-case extension/>");
    }
    void TearDown() override
    {
        // The registration and the caches outlive the fixture object, so both are undone here;
        // otherwise a later test could meet this workflow or its order folders.
        Workflow::registerImplementation("TQD", nullptr);
        Workflow::clearCaches();
        InstallationTest::TearDown();
    }

    std::string store() const { return path("store"); }
    std::string package(const std::string& name = "") const
    {
        return name.empty() ? path("package") : path("package/" + name);
    }
    // The package is named after the job, while the folder above it is named after the order id.
    std::string archive() const { return store() + "/orders/104711/CAD/4711.qelt"; }

    // Embedded as it is, declaration included.
    const std::string aXml = "<?xml version=\"1.0\"?>\n<design tooth=\"8\">\r\n</design>";
};

TEST_F(DesignPackageTest, HeaderEmbedsTheXmlFilesAndTheArchiveHoldsTheRest)
{
    // Console and log are captured around the call so that both can be searched for the password
    // afterwards.
    CapturedOutput output;
    LogCapture log("morvane");
    writeDesignPackage(4711, package());
    const std::string console = output.finish();

    // The closing case tag follows the embedded text directly, as no newline is added to it. The
    // line ending inside aXml, a carriage return with a newline, must also survive.
    EXPECT_EQ(readFile(package("header.xml")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<ostrel version=\"1.24\">\n"
              "<case tqd_order_reference=\"4711\" tqd_order_id=\"104711\">\n" +
                  aXml + "</case>\n</ostrel>\n");
    // a.xml is absent because its text already travels inside header.xml.
    EXPECT_EQ(zipEntries(archive()), (std::set<std::string>{"header.xml", "b.stl", "d.XML"}));
    const std::map<std::string, PackedEntry> entries = readPackage(archive(), password);
    // at() throws for a missing name, so the test stops here with a clear message instead.
    ASSERT_EQ(entries.count("header.xml"), 1u);
    EXPECT_EQ(entries.at("header.xml").bytes, readFile(package("header.xml")));
    ASSERT_EQ(entries.count("d.XML"), 1u);
    EXPECT_EQ(entries.at("d.XML").bytes, "<upper-case extension/>");
    // The single quotes keep the spaces of the password within one shell argument.
    EXPECT_EQ(shell("/usr/bin/7za t '-p" + std::string(password) + "' " + archive()), 0);
    EXPECT_NE(shell("/usr/bin/7za t -pwrong " + archive()), 0) << "the archive is protected";
    EXPECT_EQ(console.find(password), std::string::npos) << console;
    for (const std::string& message : log.messages())
        EXPECT_EQ(message.find(password), std::string::npos) << message;
}

TEST_F(DesignPackageTest, ANewPackageReplacesTheEarlierOneWholeAndAFailedRunKeepsIt)
{
    writeDesignPackage(4711, package());
    // One file goes and another comes. An archive that was updated in place would still hold
    // b.stl.
    fs::remove(package("b.stl"));
    writeFile(package("c.stl"), "solid c\nendsolid c\n");
    writeDesignPackage(4711, package());
    EXPECT_EQ(zipEntries(archive()), (std::set<std::string>{"header.xml", "c.stl", "d.XML"}))
        << "nothing of the earlier package is left";

    // A named pipe is no file to pack: the run fails after the other entries were added.
    writeFile(package("e.stl"), "solid e\nendsolid e\n");
    ASSERT_EQ(::mkfifo(package("f.pipe").c_str(), 0600), 0);
    EXPECT_THROW(writeDesignPackage(4711, package()), std::runtime_error);
    // The same entries as before the failed run, so e.stl, which was ready to be packed, has not
    // reached the archive.
    EXPECT_EQ(zipEntries(archive()), (std::set<std::string>{"header.xml", "c.stl", "d.XML"}));
    EXPECT_EQ(shell("/usr/bin/7za t '-p" + std::string(password) + "' " + archive()), 0);
    EXPECT_FALSE(fs::exists(archive() + ".part"));
    // The folder is listed in full, so a leftover is found whatever its name, not just one ending
    // in ".part".
    std::set<std::string> cad;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(archive()).parent_path()))
        cad.insert(entry.path().filename().string());
    EXPECT_EQ(cad, (std::set<std::string>{"4711.qelt"})) << "no partial file is left";
}

TEST_F(DesignPackageTest, HeaderLinesOneToThree)
{
    // Two different numbers show that the job goes into the reference and the order id into the
    // id.
    std::ostringstream out;
    writeDesignPackageHeader(out, 12, 345);
    EXPECT_EQ(out.str(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ostrel version=\"1.24\">\n"
                         "<case tqd_order_reference=\"12\" tqd_order_id=\"345\">\n");
}

TEST_F(DesignPackageTest, FailuresThrowWriteNoPackageAndNeverRunTheArchiver)
{
    // Placed where archiverPath looks before /usr/bin. If it were started, it would leave a file
    // ending in ".ran" beside itself.
    const std::string recorder = installProgram("7za", "echo run > \"$0.ran\"\nexit 0\n");
    const std::string withPassword = std::string("*Export*DesignPackagePassword: ") + password + "\n";
    // An empty password and a missing one must give the same message, which names the setting. A
    // file that cannot be packed gives just the general text.
    const struct
    {
        std::string why;
        std::string secrets;
        std::string folder;
        const char* pipe; // a named pipe made in the folder for the case
        std::string error;
    } cases[] = {
        {"a file that cannot be packed", withPassword, package(), "e.pipe", "Cannot create ZIP archive"},
        {"empty password", "*Export*DesignPackagePassword:\n", package(), nullptr,
         "Cannot create ZIP archive: the design package password *Export*DesignPackagePassword is not set in "
         "the installation's secrets file"},
        {"no password", "", package(), nullptr,
         "Cannot create ZIP archive: the design package password *Export*DesignPackagePassword is not set in "
         "the installation's secrets file"},
        {"no folder", withPassword, path("nothing"), nullptr, "Cannot create XML header file"},
    };
    for (const auto& c : cases)
    {
        // Written again at each turn, since the cases without a password would otherwise spoil the
        // later ones.
        writeSecrets(c.secrets);
        if (c.pipe)
        {
            ASSERT_EQ(::mkfifo((c.folder + "/" + c.pipe).c_str(), 0600), 0) << c.why;
        }
        try
        {
            writeDesignPackage(4711, c.folder);
            // Records the failure without leaving the loop, so the pipe is still removed and the
            // other cases still run.
            ADD_FAILURE() << c.why << ": no error";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(std::string(error.what()), c.error) << c.why;
        }
        // The cases share the package folder, and a pipe left in it would make a later run fail
        // for the wrong reason.
        if (c.pipe)
            fs::remove(c.folder + "/" + c.pipe);
        EXPECT_FALSE(fs::exists(fs::path(archive()).parent_path() / "4711.qelt")) << c.why;
        EXPECT_TRUE(fs::is_empty(fs::path(archive()).parent_path())) << c.why << ": nothing left in CAD";
        EXPECT_FALSE(fs::exists(recorder + ".ran")) << c.why << ": the archiver is never run";
    }
}

// EXPECT_EXIT runs its block in a child process, so the filter ends with that child and the test
// itself can still start programs. The first three blocks test the guard, the fourth uses it.
TEST_F(DesignPackageTest, WritingAPackageStartsNoProcess)
{
    // The guard itself: starting a program under it ends the process with startedAProcess.
    EXPECT_EXIT(
        {
            forbidProcessStarts();
            runProgram("/bin/true", {});
            std::_Exit(0);
        },
        endedByAProcessStart, "");
    // Covers a bare fork. Parent and child would both exit with 0 if it were let through, and the
    // check of the exit would then fail.
    EXPECT_EXIT(
        {
            forbidProcessStarts();
            if (::fork() == 0)
                std::_Exit(0);
            std::_Exit(0);
        },
        endedByAProcessStart, "");
    // Shows that the guard does not end everything: a thread starts under it, and the code 3 can
    // come only from the line after the join.
    EXPECT_EXIT(
        {
            forbidProcessStarts();
            std::thread([] {}).join(); // threads are allowed
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    // The exit code tells the outcomes apart: 0 for a package on disk, 2 for an exception, 4 for a
    // quiet return without an archive, and 97 for an attempt to start a process.
    EXPECT_EXIT(
        {
            forbidProcessStarts();
            try
            {
                writeDesignPackage(4711, package());
            }
            catch (const std::exception&)
            {
                std::_Exit(2);
            }
            std::_Exit(fs::exists(archive()) ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
    // The child wrote to the same folder on disk, so its package can be checked here, where no
    // filter applies and 7za may run.
    EXPECT_EQ(shell("/usr/bin/7za t '-p" + std::string(password) + "' " + archive()), 0)
        << "the package written under the guard";
}

TEST_F(DesignPackageTest, OrderFoldersOutsideTheFileStoreAreRefused)
{
    const std::string root = store();
    // The accepted rows show that a trailing slash on the root, doubled slashes and "." do not
    // matter, and that the root itself is allowed. The row with root + "2" begins with the same
    // characters as the root, so a plain comparison of text would let it pass; whole path parts
    // have to match.
    const struct
    {
        std::string root;
        std::string folder;
        bool accepted;
    } cases[] = {
        {root, root + "/orders/104711", true},
        {root + "/", root + "/orders//104711/./", true},
        {root, root, true},
        {root, root + "/orders/../../elsewhere", false},
        {root, root + "/orders/../orders/104711", false}, // ".." is refused even when it stays inside
        {root, root + "2/orders/104711", false},
        {root, "/etc", false},
        {root, "-rf", false},
        {root, "orders/104711", false}, // relative: taken from the working folder
        {root, "", false},
        {"", root + "/orders/104711", false}, // no root: nothing is accepted
    };
    for (const auto& c : cases)
    {
        writeDefaults("*Export*DesignPackageRoot: " + c.root + "\n");
        if (c.accepted)
        {
            // What comes back is the tidied path: "/orders//104711/./" turns into
            // "/orders/104711/" below the root.
            EXPECT_EQ(confinedOrderFolder(c.folder), fs::path(c.folder).lexically_normal().string())
                << c.folder;
            continue;
        }
        try
        {
            confinedOrderFolder(c.folder);
            ADD_FAILURE() << c.folder << " accepted under " << c.root;
        }
        catch (const std::runtime_error& error)
        {
            // The message quotes the folder as it was given, not in its tidied form.
            EXPECT_EQ(std::string(error.what()), "Order folder outside the file store: " + c.folder);
        }
    }
}

TEST_F(DesignPackageTest, AnOrderFolderOutsideTheStoreMakesNoArchive)
{
    // The path starts with the store's own text and leaves it through "..", ending beside the
    // store.
    orderFolders[104711] = store() + "/../outside";
    // The target folder exists, so a missing CAD folder cannot be the reason why no archive
    // appears.
    fs::create_directories(path("outside/CAD"));
    try
    {
        writeDesignPackage(4711, package());
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(std::string(error.what()),
                  "Order folder outside the file store: " + store() + "/../outside");
    }
    EXPECT_FALSE(fs::exists(path("outside/CAD/4711.qelt")));
}

// A source folder of every kind of entry the archiver takes: files (empty, binary and large),
// a folder with a hidden file, a subfolder and an empty folder, and a symbolic link.
class ZipWithPasswordTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        InstallationTest::SetUp();
        // Built from three parts: all 256 byte values, repetitive text that packs well, and random
        // bytes that hardly pack. The sizes are 256 + 20000 * 19 + 70000 = 450256 bytes, so
        // readPackedEntry has to go through its 8192-byte buffer many times.
        std::string binary;
        for (int value = 0; value < 256; ++value)
            binary += static_cast<char>(value);
        for (int line = 0; line < 20000; ++line)
            binary += "facet normal 0 0 " + std::to_string(line % 7) + "\n";
        // A fixed seed gives the same bytes in every run, so a failure can be repeated.
        std::mt19937 random(4711);
        for (int count = 0; count < 70000; ++count)
            binary += static_cast<char>(random() & 0xff);
        stl = binary;

        writeFile(source("header.xml"), "<ostrel/>\n");
        writeFile(source("b.stl"), stl);
        writeFile(source("empty.txt"), "");
        // The length is given because the text contains a zero byte, at which a plain C string
        // would end: 8 bytes, the zero and "front" make 14.
        writeFile(source("views/front.png"), std::string("\x89PNG\r\n\x1a\n\0front", 14));
        writeFile(source("views/.hidden"), "h");
        writeFile(source("views/deep/side.png"), "side");
        fs::create_directories(source("views/empty"));
        // The target is relative, so the link also holds in the folder the archive is extracted
        // to.
        fs::create_symlink("b.stl", source("current"));
        // Modes are set outright because the umask would otherwise shape them, and the entries are
        // compared with their modes.
        for (const char* file :
             {"header.xml", "empty.txt", "views/front.png", "views/.hidden", "views/deep/side.png"})
            ::chmod(source(file).c_str(), 0600);
        ::chmod(source("b.stl").c_str(), 0640);
        for (const char* folder : {"views", "views/deep", "views/empty"})
            ::chmod(source(folder).c_str(), 0755);
        fs::create_directories(path("out"));
    }

    std::string source(const std::string& name) const { return path("source/" + name); }
    // Names the top-level items only. What lies in views has to be found by the archiver itself,
    // and current is passed as a link.
    std::vector<std::string> files() const
    {
        return {source("header.xml"), source("b.stl"), source("empty.txt"), source("views"),
                source("current")};
    }
    std::string archive() const { return path("out/p.qelt"); }

    std::string stl;
};

TEST_F(ZipWithPasswordTest, EntriesHoldTheSourcesUnderTheirNamesAndOnlyThePasswordOpensThem)
{
    zipWithPassword(files(), archive(), password);

    // Folders are expected unenciphered, as they have no contents. Modes include the type bits,
    // which is how a link is told from a file.
    const std::map<std::string, PackedEntry> expected = {
        {"header.xml", {"<ostrel/>\n", true, S_IFREG | 0600}},
        {"b.stl", {stl, true, S_IFREG | 0640}},
        {"empty.txt", {"", true, S_IFREG | 0600}},
        {"views/", {"", false, S_IFDIR | 0755}},
        {"views/front.png", {std::string("\x89PNG\r\n\x1a\n\0front", 14), true, S_IFREG | 0600}},
        {"views/.hidden", {"h", true, S_IFREG | 0600}},
        {"views/deep/", {"", false, S_IFDIR | 0755}},
        {"views/deep/side.png", {"side", true, S_IFREG | 0600}},
        {"views/empty/", {"", false, S_IFDIR | 0755}},
        {"current", {"b.stl", true, S_IFLNK | 0777}}, // the link itself, as the archiver stores it
    };
    // Comparing the whole maps finds missing, extra and differing entries at once.
    EXPECT_EQ(readPackage(archive(), password), expected);

    int code = 0;
    zip_t* opened = zip_open(archive().c_str(), ZIP_RDONLY, &code);
    ASSERT_NE(opened, nullptr);
    for (zip_int64_t index = 0; index < zip_get_num_entries(opened, 0); ++index)
    {
        // A folder has no bytes to decipher, and an empty file has nothing but the header's one check
        // byte, which a wrong ZipCrypto password passes 1 time in 256.
        const std::string name = zip_get_name(opened, static_cast<zip_uint64_t>(index), 0);
        // Looked up by name, so the order of the entries in the archive does not matter.
        if (expected.at(name).bytes.empty())
            continue;
        // Near misses are tried on purpose: one changed last letter, nothing at all, and the right
        // words in capitals.
        for (const char* wrong : {"made-up Pa55 wore", "", "MADE-UP PA55 WORD"})
            EXPECT_EQ(readPackedEntry(opened, static_cast<zip_uint64_t>(index), wrong), std::nullopt)
                << name << " opened with \"" << wrong << "\"";
        EXPECT_EQ(readPackedEntry(opened, static_cast<zip_uint64_t>(index), nullptr), std::nullopt)
            << name << " opened without a password";
    }
    zip_discard(opened);

    // The raw bytes of the file are searched, not the entries as libzip hands them out.
    const std::string bytes = readFile(archive());
    EXPECT_EQ(bytes.find(password), std::string::npos) << "the password is not stored";
    EXPECT_EQ(bytes.find("<ostrel/>"), std::string::npos) << "the contents are enciphered";
}

TEST_F(ZipWithPasswordTest, P7zipReadsThePackageBackToTheSources)
{
    zipWithPassword(files(), archive(), password);
    EXPECT_EQ(shell("/usr/bin/7za t '-p" + std::string(password) + "' " + archive()), 0);
    EXPECT_NE(shell("/usr/bin/7za t -pwrong " + archive()), 0);

    const std::string extracted = path("extracted");
    // Stops the test on failure, because the walk over the extracted folder would throw if the
    // folder were not there.
    ASSERT_EQ(shell("/usr/bin/7za x '-p" + std::string(password) + "' -o" + extracted + " " + archive()), 0);
    // Every path below both folders, with its type and its bytes or link target.
    const auto tree = [](const std::string& root)
    {
        std::map<std::string, std::string> items;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        {
            // Names are taken relative to the root, so trees in two different places can be
            // compared.
            const std::string name = entry.path().lexically_relative(root).string();
            // Links must be asked about first: the other tests follow a link, and current would
            // then be recorded with the bytes of b.stl.
            if (entry.is_symlink())
                items[name] = "link to " + fs::read_symlink(entry.path()).string();
            else if (entry.is_directory())
                items[name] = "folder";
            else
                items[name] = readFile(entry.path().string());
        }
        return items;
    };
    const std::map<std::string, std::string> sources = tree(path("source"));
    // The names are checked against a written list as well, so a source folder that lacked some
    // kind of entry could not pass just by matching its copy.
    std::set<std::string> names;
    for (const auto& item : sources)
        names.insert(item.first);
    EXPECT_EQ(names, (std::set<std::string>{"header.xml", "b.stl", "empty.txt", "views", "views/front.png",
                                            "views/.hidden", "views/deep", "views/deep/side.png",
                                            "views/empty", "current"}));
    EXPECT_EQ(tree(extracted), sources);
}

TEST_F(ZipWithPasswordTest, FailuresThrowAndLeaveTheArchiveAsItWas)
{
    // A good archive with a single entry comes first; every case below must leave exactly this one
    // in place.
    zipWithPassword({source("header.xml")}, archive(), password);
    // A folder that is not empty stands where one case wants its archive, so the finished file
    // cannot take that place.
    fs::create_directories(path("out/taken/inside"));
    // Made inside source, so the case that packs that whole folder meets the pipe on its way
    // through, while files() does not include it.
    ASSERT_EQ(::mkfifo(source("pipe").c_str(), 0600), 0);
    const std::string passwordMissing = "Cannot create ZIP archive: the design package password "
                                        "*Export*DesignPackagePassword is not set in the installation's "
                                        "secrets file";
    // The failures come at different stages: before any work, while entries are being added, and
    // when the archive is to be put in its place. The missing password has its own text, the
    // others share the general one.
    const struct
    {
        const char* why;
        std::vector<std::string> files;
        std::string archive;
        std::string password;
        std::string error;
    } cases[] = {
        {"empty password", files(), archive(), "", passwordMissing},
        {"no files", {}, archive(), password, "Cannot create ZIP archive"},
        {"a missing file",
         {source("header.xml"), source("missing.stl")},
         archive(),
         password,
         "Cannot create ZIP archive"},
        {"a named pipe after other entries",
         {source("b.stl"), source("views"), source("pipe")},
         archive(),
         password,
         "Cannot create ZIP archive"},
        {"a named pipe in a folder",
         {source("b.stl"), path("source")},
         archive(),
         password,
         "Cannot create ZIP archive"},
        {"no folder for the archive", files(), path("out/missing/p.qelt"), password,
         "Cannot create ZIP archive"},
        {"a folder at the archive's path", files(), path("out/taken"), password, "Cannot create ZIP archive"},
    };
    for (const auto& c : cases)
    {
        try
        {
            zipWithPassword(c.files, c.archive, c.password);
            ADD_FAILURE() << c.why << ": no error";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(std::string(error.what()), c.error) << c.why;
        }
        // The whole listing is compared in each case, so a partial file under another name would
        // be noticed too.
        std::set<std::string> out;
        for (const fs::directory_entry& entry : fs::directory_iterator(path("out")))
            out.insert(entry.path().filename().string());
        EXPECT_EQ(out, (std::set<std::string>{"p.qelt", "taken"})) << c.why << ": no partial file";
        EXPECT_TRUE(fs::exists(path("out/taken/inside"))) << c.why;
        // Had a failed run replaced or extended the archive, more than this one entry would be
        // listed.
        EXPECT_EQ(zipEntries(archive()), (std::set<std::string>{"header.xml"})) << c.why;
    }
}

} // namespace
} // namespace KTV::test
