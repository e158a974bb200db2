/*
 * Tests reading per-tooth inspection flags from text files and answering questions about them.
 * Each test writes its files through the small fixture, sets a case number and then loads; the
 * newer file layout is tried first and the older one serves as fallback, with a log entry for a
 * file that can't be read. Queries afterwards work on the entries held in memory.
 */
#include "design/features/PreInspector.h"

#include "design/features/tests/DataRoot.h"

#include <gtest/gtest.h>

namespace
{

using KTV::PreInspector;
using KTV::test::LogCapture;

// Deriving from DataRoot ties the settings folder to this object's lifetime, so it must stay alive
// while an inspector loads.
struct Models : KTV::test::DataRoot
{
    void write(int caseNumber, const std::string& version, const std::string& content)
    {
        const std::string id = std::to_string(caseNumber);
        folder.write("models/" + id + "/" + id + "-pre-inspection-" + version + ".txt", content);
    }
};

// One block: twelve flags, then (2.10) a number, flag13, (2.10) two numbers.
std::string block(int tooth, const std::string& flags, bool current)
{
    std::string text = "tooth " + std::to_string(tooth);
    // The string has to hold at least twelve characters. Position i becomes the value after the
    // label f<i>, and the first four positions are the side flags.
    for (int i = 0; i < 12; ++i)
        text += " f" + std::to_string(i) + " " + flags[i];
    if (current)
        text += " v1 0.25";
    text += " f13 1";
    if (current)
        text += " v2 1.5 v3 -2";
    return text + "\n";
}

TEST(PreInspector, ReadsBothVersionsAndFallsBack)
{
    Models models;
    // Tooth 8 has ones at positions 0, 3, 8 and 10. Two of these are among the first four, hence a
    // side count of 2, while tooth 9 starts with four ones.
    models.write(12345, "2.10", block(8, "100100001010", true) + block(9, "111100000000", true));
    PreInspector current;
    current.caseNumber = 12345;
    ASSERT_TRUE(current.load());
    EXPECT_TRUE(current.isHighImplantPlacementFacial(8));
    EXPECT_TRUE(current.isHighImplantPlacementDistal(8));
    EXPECT_FALSE(current.isHighImplantPlacementLingual(8));
    EXPECT_TRUE(current.getEntry(8).limitedOcclusalSpace);
    EXPECT_TRUE(current.getEntry(8).limitedDistalSpace);
    EXPECT_EQ(current.getEntry(8).value1, 0.25);
    EXPECT_TRUE(current.getEntry(8).flag13);
    EXPECT_EQ(current.getEntry(8).value2, 1.5);
    EXPECT_EQ(current.getEntry(8).value3, -2.0);
    EXPECT_EQ(current.countSideFlags(8), 2);
    EXPECT_EQ(current.countSideFlags(9), 4);

    // Only the older layout exists for this case, so load succeeds after a single warning about
    // the newer file. The layout has no extra numbers, and value1 stays 0.
    models.write(777, "2.9", block(3, "010000000001", false));
    PreInspector previous;
    previous.caseNumber = 777;
    LogCapture log("morvane.lib.featuredetector.preinspector");
    ASSERT_TRUE(previous.load());
    ASSERT_EQ(log.events().size(), 1u);
    EXPECT_EQ(log.events()[0].level, "WARN");
    EXPECT_EQ(log.events()[0].message, "cannot read pre-inspection file at: " + previous.filePath("2.10"));
    EXPECT_NE(previous.filePath("2.9").find("777/777-pre-inspection-2.9.txt"), std::string::npos);
    EXPECT_TRUE(previous.isHighImplantPlacementLingual(3));
    EXPECT_TRUE(previous.getEntry(3).flag12);
    EXPECT_TRUE(previous.getEntry(3).flag13);
    EXPECT_EQ(previous.getEntry(3).value1, 0.0);
}

TEST(PreInspector, EdgeCases)
{
    Models models;
    PreInspector missing;
    missing.caseNumber = 5;
    LogCapture log("morvane.lib.featuredetector.preinspector");
    EXPECT_FALSE(missing.load());
    // One entry for each of the two versions tried.
    EXPECT_EQ(log.events().size(), 2u);
    // An unknown tooth answers false and gets a default entry.
    EXPECT_FALSE(missing.isHighImplantPlacementMesial(30));
    EXPECT_EQ(missing.countSideFlags(30), 0);
    // Both queries asked for tooth 30, and the lookup stored one default entry for it, so asking
    // changes the map.
    EXPECT_EQ(missing.entries.size(), 1u);

    // Side-flag counts 0 to 4, a later block overwrites, a trailing tooth number adds nothing,
    // a bad value stops the reading with what was read before.
    models.write(6, "2.10",
                 block(1, "000000000000", true) + block(2, "100000000000", true) +
                     block(3, "101000000000", true) + block(4, "111000000000", true) +
                     block(5, "000000000000", true) + block(5, "111100000000", true) +
                     "tooth 6 f0 1 f1 x f2 1\ntooth 7 f0 1\ntooth 9");
    // The "x" for f1 of tooth 6 ends the reading. Its f0 has already been stored and the call
    // still returns true, but teeth 7 and 9 are not reached.
    PreInspector p;
    p.caseNumber = 6;
    ASSERT_TRUE(p.read("2.10"));
    // The blocks were written with tooth - 1 side flags. Tooth 5 occurs twice, and its count of 4
    // comes from the later block.
    for (int tooth = 1; tooth <= 5; ++tooth)
        EXPECT_EQ(p.countSideFlags(tooth), tooth - 1) << tooth;
    EXPECT_TRUE(p.isHighImplantPlacementFacial(6));
    EXPECT_FALSE(p.isHighImplantPlacementMesial(6));
    EXPECT_EQ(p.entries.count(7), 0u);
    EXPECT_EQ(p.entries.count(9), 0u);
    EXPECT_EQ(KTV::preInspectionVersion(), "2.10");
    // With true as argument the version text gets a leading dash.
    EXPECT_EQ(KTV::previousPreInspectionVersion(true), "-2.9");
}

} // namespace
