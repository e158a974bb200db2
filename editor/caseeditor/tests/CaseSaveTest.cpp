// Saving an opened case: every record of every unit goes into the case files, each file is written
// once per save, and a file that cannot be written fails the save once and keeps its old content.
#include "editor/caseeditor/CaseEditor.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/files/XmlCaseDAO.h"
#include "data/records/AbutmentParameters.h"
#include "data/tests/support/FileWriteCounter.h"
#include "editor/base/SaveCaseCommand.h"
#include "editor/caseeditor/tests/OpenedProductCase.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>

#include <sys/resource.h>

namespace
{

namespace fs = std::filesystem;

// Over plain and enciphered case files.
class CaseSave : public KTV::test::OpenedProductCaseTest, public ::testing::WithParamInterface<bool>
{
protected:
    // The test parameter picks the format: true gives a ".qmf" design file, false an ".xml" one.
    bool enciphered() const override { return GetParam(); }

    // A tooth without a component and a component of another kind both end in the exception, since
    // the cast gives null for either. The reference dies with the editor, so fetch it again after
    // a reopen.
    KTV::AbutmentComp& abutment(int tooth)
    {
        auto* found = dynamic_cast<KTV::AbutmentComp*>(editor->getComponentByNumber(tooth));
        if (!found)
            throw std::runtime_error("no abutment at tooth " + std::to_string(tooth));
        return *found;
    }
    // Returned by value so that the caller can read the status and messages filled in during the
    // send.
    brandel::SaveCaseCommand save()
    {
        brandel::SaveCaseCommand command;
        bus.send(command, "Editor");
        return command;
    }
    // The design files of the case folder: name to content.
    std::map<std::string, std::string> caseFiles() const
    {
        // Takes every regular file directly in the folder, so a leftover temporary file would also
        // make two snapshots differ.
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder()))
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = KTV::test::TempFolder::read(entry.path().string());
        return files;
    }
    // A save while the disk takes no file of more than a few bytes.
    brandel::SaveCaseCommand saveOnAFullDisk()
    {
        // Writing past the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored the write fails with an error instead, and the save has to handle it.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit;
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
            throw std::runtime_error("no file size limit to lower");
        rlimit small = limit;
        // Only the soft limit drops, to 16 bytes; the hard limit stays, so the process may raise
        // the soft one again afterwards.
        small.rlim_cur = 16;
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0)
            throw std::runtime_error("the file size limit cannot be lowered");
        const brandel::SaveCaseCommand command = save();
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return command;
    }
    // Opens the case again from the files and reads an abutment value back.
    double storedCuspAngle(int tooth)
    {
        // The editor goes first, then the cache. Without clearing the cache the new open could be
        // served from memory and prove nothing about the files.
        editor.reset();
        KTV::XmlCaseDAO::clearCache();
        open();
        return abutment(tooth).getParams().getCuspAngle();
    }
};

INSTANTIATE_TEST_SUITE_P(CaseFiles, CaseSave, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Ciphered" : "Xml"; });

} // namespace

TEST_P(CaseSave, SavingAThreeUnitCaseWritesEachCaseFileOnce)
{
    open();
    KTV::test::FileWriteCounter counter(folder());
    ASSERT_TRUE(counter.ok());
    // The second round repeats the save with other values, so a case saved once already must still
    // be written, and each file again only once.
    for (int round = 1; round <= 2; ++round)
    {
        // Gives every tooth and round its own value: tooth 11 in round 2 gets 2 + 0.11 = 2.11,
        // which shows up records that are mixed up or stale.
        for (int tooth : kTeeth)
            abutment(tooth).getParams().setCuspAngle(round + tooth * 0.01);
        // Discards what was counted before the save, so the next take holds this save's writes
        // alone.
        counter.take();
        const brandel::SaveCaseCommand command = save();
        EXPECT_TRUE(command.succeeded) << round;
        const std::map<std::string, std::size_t> writes = counter.take();
        EXPECT_EQ(writes.count(std::to_string(kCase) + (enciphered() ? ".qmf" : ".xml")), 1u)
            << "the save stores the case in its design file";
        // Names with ".tmp" or "~" are left out, so the limit of one write applies to the case
        // files themselves.
        for (const auto& [name, count] : writes)
            if (name.find(".tmp") == std::string::npos && name.find('~') == std::string::npos)
            {
                EXPECT_EQ(count, 1u) << name << " in round " << round;
            }
    }
    EXPECT_DOUBLE_EQ(storedCuspAngle(11), 2.11) << "the second save's values are stored";
    EXPECT_DOUBLE_EQ(abutment(24).getParams().getCuspAngle(), 2.24);
}

TEST_P(CaseSave, AFileThatCannotBeWrittenFailsTheSaveOnceAndKeepsItsContent)
{
    open();
    // A good save first, so that the snapshot holds files this editor has written and the failed
    // save has something to preserve.
    ASSERT_TRUE(save().succeeded);
    const std::map<std::string, std::string> before = caseFiles();
    const double stored = abutment(8).getParams().getCuspAngle();
    // Guards the final check: if 5.0 were already stored, a failed save could not be told from a
    // successful one.
    ASSERT_NE(stored, 5.0);
    for (int tooth : kTeeth)
        abutment(tooth).getParams().setCuspAngle(5.0);

    KTV::test::LogCapture log("morvane.lib.xml.xmldao");
    const brandel::SaveCaseCommand failed = saveOnAFullDisk();
    EXPECT_FALSE(failed.succeeded);
    ASSERT_EQ(failed.messages.size(), 1u);
    EXPECT_EQ(failed.messages[0].first, "Error");
    EXPECT_EQ(caseFiles(), before) << "every file keeps what the last save stored";

    // Each file that could not be written is named once, in the answer and in the log.
    std::size_t named = 0;
    for (const auto& [name, content] : before)
    {
        const std::string line = "Could not save file: " + (fs::path(folder()) / name).string();
        std::size_t inAnswer = 0;
        // Restarts one character past each hit, so a file named twice in the single message counts
        // as two.
        for (std::size_t at = failed.messages[0].second.find(line); at != std::string::npos;
             at = failed.messages[0].second.find(line, at + 1))
            ++inAnswer;
        std::size_t inLog = 0;
        for (const std::string& message : log.messagesAt("ERROR"))
            inLog += message == line;
        // A file may go unnamed, but the answer and the log must agree on it. The check after the
        // loop asks for at least one named file, so an empty answer cannot pass.
        EXPECT_LE(inAnswer, 1u) << name;
        EXPECT_EQ(inLog, inAnswer) << name;
        named += inAnswer;
    }
    EXPECT_GE(named, 1u) << failed.messages[0].second;
    EXPECT_DOUBLE_EQ(storedCuspAngle(8), stored) << "the failed save stored nothing";
}

// Here no save has succeeded before the failing one, so the files are as the open left them. The
// failure must not mark the edits as stored or block later saves.
TEST_P(CaseSave, AFailedFirstSaveOfANewCaseLeavesTheNextSaveToStoreTheEdits)
{
    open();
    const std::map<std::string, std::string> before = caseFiles();
    for (int tooth : kTeeth)
        abutment(tooth).getParams().setCuspAngle(5.0);
    const brandel::SaveCaseCommand failed = saveOnAFullDisk();
    ASSERT_FALSE(failed.succeeded);
    EXPECT_EQ(caseFiles(), before);

    // The disk takes files again; the open case's edits go on.
    for (int tooth : kTeeth)
        abutment(tooth).getParams().setCuspAngle(6.0 + tooth * 0.01);
    const brandel::SaveCaseCommand later = save();
    EXPECT_TRUE(later.succeeded) << (later.messages.empty() ? "" : later.messages[0].second);
    EXPECT_TRUE(save().succeeded) << "and the save after it";
    // Tooth 8 was last set to 6.0 + 0.08 = 6.08; reading 5.0 would mean that the edits of the
    // failed save had won.
    EXPECT_DOUBLE_EQ(storedCuspAngle(8), 6.08) << "the edits are stored";
    EXPECT_DOUBLE_EQ(abutment(24).getParams().getCuspAngle(), 6.24);
}
