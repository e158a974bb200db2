// The program runner and the archiver lookup, with scripts standing in for programs.
#include "commands/Archiver.h"
#include "commands/CopyFileReplacing.h"

#include "InstallationFixture.h"

#include <filesystem>

namespace KTV::test
{
namespace
{

// Runs small shell scripts through runProgram, looks up the archiver with archiverPath, and
// replaces files with copyFileReplacing. The answer of runProgram is the program's exit code, or
// -1 when it could not start or a signal ended it. The lookup test adds candidates from the lowest
// rank to the highest without taking the earlier ones away, so the order of its steps matters.
class ArchiverTest : public InstallationTest
{
};

TEST_F(ArchiverTest, ArgumentsReachTheProgramUnchangedWithoutAShell)
{
    // The script ends each argument with a bar, so a split, expanded or dropped argument changes
    // the text. The empty argument shows up as two bars in a row.
    const std::string program =
        installProgram("record", "for a in \"$@\"; do printf '%s|' \"$a\"; done > \"$0.args\"\n"
                                 "exit 3\n");
    const std::vector<std::string> arguments = {"a b", "semi;colon", "$(touch pwned)", "*", "", "-p'x\""};
    EXPECT_EQ(runProgram(program, arguments), 3) << "the exit code is answered";
    EXPECT_EQ(readFile(program + ".args"), "a b|semi;colon|$(touch pwned)|*||-p'x\"|");
    EXPECT_FALSE(std::filesystem::exists(bin() + "/pwned"));
}

TEST_F(ArchiverTest, OutputLinesReachTheConsoleWhole)
{
    // Three things are covered: a carriage return before the newline is dropped, a line on the
    // error stream keeps its place between the others, and a last line without a newline gets one.
    const std::string program =
        installProgram("talk", "printf 'first\\r\\nsecond\\n'; printf 'on error\\n' >&2; printf 'last'\n");
    CapturedOutput output;
    EXPECT_EQ(runProgram(program, {}), 0);
    EXPECT_EQ(output.finish(), "first\nsecond\non error\nlast\n");
}

TEST_F(ArchiverTest, ProgramsThatCannotRunAnswerMinusOne)
{
    const struct
    {
        const char* program;
        const char* why;
    } cases[] = {{"7za", "a relative path is never searched"},
                 {"", "no path"},
                 {"/nonexistent/7za", "missing program"}};
    for (const auto& c : cases)
        EXPECT_EQ(runProgram(c.program, {"l"}), -1) << c.why;
    const std::string notExecutable = writeFile(path("plain.txt"), "text");
    EXPECT_EQ(runProgram(notExecutable, {}), -1) << "not executable";
    // $$ is the script's own process id, so it ends without an exit code to pass on.
    const std::string killed = installProgram("killed", "kill -9 $$\n");
    EXPECT_EQ(runProgram(killed, {}), -1) << "killed by a signal";
}

TEST_F(ArchiverTest, ArchiverIsFoundBesideTheProgramThenInBinThenBySetting)
{
    EXPECT_EQ(archiverPath(), "/usr/bin/7za") << "nothing installed, no setting";

    writeDefaults("*Export*ArchiverPath: /opt/p7zip/bin/7za\n");
    EXPECT_EQ(archiverPath(), "/opt/p7zip/bin/7za");

    const std::string inBin = installProgram("7za", "exit 0\n");
    // The setting from the step before is still in force and loses to the installed program.
    EXPECT_EQ(archiverPath(), inBin);

    const std::string beside = folder.write("program/7za", "#!/bin/sh\nexit 0\n", 0755);
    std::string argument0 = path("program/editor");
    char* argv[] = {argument0.data(), nullptr};
    int argc = 1;
    // The lookup beside the program depends on the path in argv[0], so the session is started anew
    // with a path in the program folder.
    KTV::Session::reset();
    KTV::Session session("nofltksession", argc, argv, KTV::defaultOptions, nullptr);
    EXPECT_EQ(archiverPath(), beside);
    ::chmod(beside.c_str(), 0644);
    EXPECT_EQ(archiverPath(), inBin) << "a file that cannot run is passed over";
}

TEST(CopyFileReplacing, ReplacesWhatIsAtTheTargetAndAnswersErrorsAsMinusOne)
{
    SettingsTempFolder folder;
    const std::string source = folder.write("source.txt", "new content");
    const struct
    {
        const char* target;
        const char* before; // "file", "folder" or nothing
        int answer;
    } cases[] = {{"absent.txt", nullptr, 0},
                 {"file.txt", "file", 0},
                 {"folder.txt", "folder", 0},
                 {"missing/inside.txt", nullptr, -1}};
    for (const auto& c : cases)
    {
        const std::string target = folder.file(c.target);
        // The old text is longer than the new, so a copy that did not cut the file off would leave
        // a tail behind.
        if (c.before && std::string(c.before) == "file")
            folder.write(c.target, "old and longer content");
        // The target is a folder with a file in it, and the whole folder has to give way to the
        // copied file.
        if (c.before && std::string(c.before) == "folder")
            folder.write(std::string(c.target) + "/kept.txt", "inside");
        EXPECT_EQ(copyFileReplacing(source, target), c.answer) << c.target;
        if (c.answer == 0)
        {
            // Reading the file to its end lets the comparison notice extra bytes as well as
            // missing ones.
            std::ifstream in(target, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new content") << c.target;
        }
    }
    EXPECT_EQ(copyFileReplacing(folder.file("nothing.txt"), folder.file("copy.txt")), -1) << "missing source";
    EXPECT_FALSE(std::filesystem::exists(folder.file("copy.txt")));
}

} // namespace
} // namespace KTV::test
