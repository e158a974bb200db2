// Scan-source codes and case status markers.
#include "data/access/DataNames.h"
#include "data/files/CaseStatus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace KTV::DataNames;

TEST(DataNames, ScanSourceCodesCompareWholeTextsWithCase)
{
    // Zero means unknown. "itero" fails on case and "Lyra " on its trailing space, and "Lyra_IOS"
    // has its own code 14 instead of falling back to the 11 of "Lyra".
    const std::pair<const char*, int> cases[] = {
        {"ShapeGrabber", 1}, {"3Shape", 3},
        {"iTero", 7},        {"Lyra", 11},
        {"Lyra_IOS", 14},    {"Carestream_IOS", 15},
        {"Ketrel2", 21},     {"itero", 0},
        {"Lyra ", 0},        {"", 0},
        {"Trios", 12},       {"Nesmer_Tervoscan", 20},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(scanTypeCode(name), code) << name;
}

TEST(DataNames, CaseFileNameFollowsTheEncipheredFlag)
{
    EXPECT_EQ(caseFileName(1001, false), "1001.xml");
    EXPECT_EQ(caseFileName(1001, true), "1001.qmf");
}

class CaseStatusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's folder.
        // Ids are reused, so anything left under the same name is removed before the folder is
        // made.
        folder = fs::temp_directory_path() / ("ktv-status-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::vector<std::string> markers() const
    {
        std::vector<std::string> names;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Directory order is unspecified; the tests compare lists of one name, where it does
        // not matter.
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind("status.", 0) == 0)
                names.push_back(entry.path().filename().string());
        return names;
    }
    fs::path folder;
};

TEST_F(CaseStatusTest, SettingAStatusLeavesExactlyItsMarker)
{
    // An unknown marker must go too, while the case file, which lacks the "status." prefix, must
    // stay.
    std::ofstream(folder / "status.old-thing") << "x";
    std::ofstream(folder / "1001.xml") << "<case/>";
    std::string error;
    ASSERT_TRUE(KTV::CaseStatus::set(folder.string(), kStatusReadyForStructureDesign, error)) << error;
    // Setting the same status again must not delete its marker as an old one.
    ASSERT_TRUE(KTV::CaseStatus::set(folder.string(), kStatusReadyForStructureDesign, error)) << error;
    EXPECT_EQ(markers(), std::vector<std::string>{kStatusReadyForStructureDesign});
    EXPECT_TRUE(KTV::CaseStatus::isSet(folder.string(), kStatusReadyForStructureDesign));
    EXPECT_FALSE(KTV::CaseStatus::isSet(folder.string(), kStatusReadyForAbutmentDesign));
    EXPECT_TRUE(fs::exists(folder / "1001.xml"));
    // The marker's name carries the whole meaning; its content is empty.
    EXPECT_EQ(fs::file_size(folder / kStatusReadyForStructureDesign), 0u);

    ASSERT_TRUE(KTV::CaseStatus::set(folder.string(), kStatusReadyForAbutmentDesign, error)) << error;
    EXPECT_EQ(markers(), std::vector<std::string>{kStatusReadyForAbutmentDesign});
}

TEST_F(CaseStatusTest, StatusMustBeAMarkerName)
{
    std::string error;
    // "ready" lacks the prefix, "status." has nothing after it, and the rest contain a slash,
    // which would place the marker outside the case folder or below it. A bad name throws, unlike
    // a failing folder.
    for (const char* status : {"ready", "status.", "status./../x", "../status.x", "status.a/b"})
        EXPECT_THROW(KTV::CaseStatus::set(folder.string(), status, error), std::invalid_argument) << status;
}

TEST_F(CaseStatusTest, MissingFolderIsReportedNotThrown)
{
    // A missing folder is a runtime condition, so the caller gets false and a text instead of an
    // exception.
    std::string error;
    EXPECT_FALSE(KTV::CaseStatus::set((folder / "absent").string(), kStatusReadyForStructureDesign, error));
    EXPECT_FALSE(error.empty());
}
