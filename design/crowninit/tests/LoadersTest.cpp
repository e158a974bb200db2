// The neighbour, gap and implant loaders over real case files: options, transformer records and
// the interface catalogue in a fresh folder of the default pool.
#include "design/crowninit/ImplantLoader.h"
#include "design/crowninit/NeighborLoader.h"

#include "design/crowninit/tests/CaseFilesFixture.h"

#include "data/tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace KTV::test
{
namespace
{

// Adds nothing to the fixture and just gives these tests a suite name of their own.
class LoadersTest : public CaseFilesTest
{
};

using Groups = std::vector<std::vector<int>>;

// A run ends at a gap in the numbers and at the change of arch: 16 and 17 are consecutive but land
// in the upper and the lower list. 8 and 9 stay together in one run.
TEST_F(LoadersTest, ImplantTeethFormRunsOfConsecutiveTeethPerArch)
{
    struct Case
    {
        std::vector<int> teeth;
        Groups upper, lower;
    };
    const Case cases[] = {
        {{3, 4, 5, 12}, {{3, 4, 5}, {12}}, {}},
        {{8, 9}, {{8, 9}}, {}},
        {{15, 18}, {{15}}, {{18}}},
        {{16, 17}, {{16}}, {{17}}},
        {{24, 25, 30}, {}, {{24, 25}, {30}}},
    };
    for (const Case& c : cases)
    {
        // The rounds share one case number, so both the cached case and its file have to go;
        // otherwise teeth of the previous round would still be found.
        XmlCaseDAO::clearCache();
        std::filesystem::remove(file(std::to_string(kCase) + ".xml"));
        for (int tooth : c.teeth)
            implant(tooth);
        storeCaseRecords();
        ImplantLoader loader;
        EXPECT_TRUE(loader.load(kCase, false));
        EXPECT_EQ(teethOf(loader.upperGroups), c.upper) << c.teeth.size();
        EXPECT_EQ(teethOf(loader.lowerGroups), c.lower) << c.teeth.size();
        EXPECT_EQ(loader.teeth, c.teeth);
    }
}

// The record mixes units: position, axis point and diameters are in inches, while the transform
// keeps the stored millimetres. A translation of 12.7 thus shows up as position.x = 12.7 / 25.4 =
// 0.5 and unchanged in the transform.
TEST_F(LoadersTest, ImplantRecordHoldsInchesAndTheStoredTransform)
{
    implant(8, 40, 12.7);
    design(8, "H_SOFTTISSUE", "3");
    // Text after the leading digits is dropped, so "7abc" is read as 7.
    design(8, "H_OPPOSING", "7abc");
    storeCaseRecords();
    ImplantLoader loader;
    ASSERT_TRUE(loader.load(kCase, false));
    const ImplantInfo info = loader.GetImplantInfo(8);
    EXPECT_EQ(info.implantId, 12);
    EXPECT_DOUBLE_EQ(info.position.x, 0.5);
    EXPECT_DOUBLE_EQ(info.position.y, 0.1);
    // The axis point shares x with the position and lies 0.1 inch below it in y.
    EXPECT_DOUBLE_EQ(info.axisPoint.y, 0.0);
    EXPECT_DOUBLE_EQ(info.axisPoint.x, 0.5);
    EXPECT_DOUBLE_EQ(info.transform.getTranslation().x, 12.7);
    EXPECT_DOUBLE_EQ(info.interfaceDiameter, 4.0 / 25.4);
    EXPECT_DOUBLE_EQ(info.leadInDiameter, 2.0 / 25.4);
    EXPECT_DOUBLE_EQ(info.leadInHeight, 1.0 / 25.4);
    EXPECT_EQ(info.softTissue, 3);
    EXPECT_EQ(info.opposing, 7);
    // 100 is the kind given to an implant tooth, as opposed to the 2 and 3 that come from
    // H_NEIGHBOR.
    EXPECT_EQ(info.neighbourKind, 100);
    EXPECT_TRUE(info.implantTooth);
    // Case records: translation in inches, 103 and 104 absent are all zero.
    EXPECT_DOUBLE_EQ(loader.upperTransform.getTranslation().x, 1.0);
    EXPECT_DOUBLE_EQ(loader.lowerTransform.getTranslation().y, 2.0);
    EXPECT_EQ(loader.thirdTransform(0, 0), 0.0);
    EXPECT_EQ(loader.fourthTransform(3, 3), 0.0);
}

// For interface 178 the lead-in diameter follows the setting, but a setting of 3.0 comes out as
// 3.5. The height stays 1.5 mm in the three rounds.
TEST_F(LoadersTest, SecondLeadInOfInterface178)
{
    struct Case
    {
        const char* diameter;
        double leadIn; // mm
    };
    const Case cases[] = {{"3.0", 3.5}, {"4.2", 4.2}, {"3.5", 3.5}};
    for (const Case& c : cases)
    {
        XmlCaseDAO::clearCache();
        std::filesystem::remove(file(std::to_string(kCase) + ".xml"));
        // The setting has to be in place before load, which works out the diameter.
        ASSERT_EQ(Config::overrideItem("Model", "SecondLeadInDiameter", c.diameter), 0);
        implant(5, 178);
        storeCaseRecords();
        ImplantLoader loader;
        ASSERT_TRUE(loader.load(kCase, false));
        const ImplantInfo info = loader.GetImplantInfo(5);
        EXPECT_NEAR(info.leadInDiameter * 25.4, c.leadIn, 1e-12) << c.diameter;
        EXPECT_NEAR(info.leadInHeight * 25.4, 1.5, 1e-12) << c.diameter;
    }
}

// Tooth 5 has kind 1 and is left out, which also splits the run: 4 stands alone and 6 and 7 form a
// second group.
TEST_F(LoadersTest, GapLoaderSelectsNeighboursOfKindTwoAndThree)
{
    implant(4);
    for (auto [tooth, value] : {std::pair<int, const char*>{5, "1"}, {6, "2"}, {7, "3"}})
    {
        design(tooth, "H_NEIGHBOR", value);
        // A strict read fails on a selected tooth without a transform, so the neighbours get one
        // each.
        store(tooth, translation(0, 0, 0));
    }
    storeCaseRecords();
    GapLoader gaps;
    ASSERT_TRUE(gaps.read(kCase, 2, false));
    EXPECT_EQ(gaps.teeth, (std::vector<int>{4, 6, 7}));
    EXPECT_EQ(teethOf(gaps.upperGroups), (Groups{{4}, {6, 7}}));
    EXPECT_FALSE(gaps.GetImplantInfo(6).implantTooth);
    EXPECT_EQ(gaps.GetImplantInfo(6).neighbourKind, 2);
    EXPECT_EQ(gaps.GetImplantInfo(7).neighbourKind, 3);
    // The implant loader keeps the implant only.
    ImplantLoader implants;
    ASSERT_TRUE(implants.load(kCase, false));
    EXPECT_EQ(teethOf(implants.upperGroups), (Groups{{4}}));
    // read appends, load starts from empty lists.
    ASSERT_TRUE(gaps.read(kCase, 2, false));
    // Two groups from the first read plus the same two from the second.
    EXPECT_EQ(gaps.upperGroups.size(), 4u);
    ASSERT_TRUE(implants.load(kCase, false));
    EXPECT_EQ(implants.upperGroups.size(), 1u);
}

// The case option overrides both the kinds 3 and 1 of the single teeth and the 100 of an implant,
// and the teeth no longer count as implant teeth.
TEST_F(LoadersTest, BridgeCaseGivesKindTwoToEveryNeighbour)
{
    business(0, "VRBridge", "1");
    for (auto [tooth, value] : {std::pair<int, const char*>{6, "3"}, {7, "1"}})
    {
        implant(tooth);
        design(tooth, "H_NEIGHBOR", value);
    }
    storeCaseRecords();
    ImplantLoader loader;
    ASSERT_TRUE(loader.load(kCase, false));
    EXPECT_EQ(loader.GetImplantInfo(6).neighbourKind, 2);
    EXPECT_EQ(loader.GetImplantInfo(7).neighbourKind, 2);
    EXPECT_FALSE(loader.GetImplantInfo(7).implantTooth);
}

// Mode 0 reads the upper arch, 1 the lower, 2 both and 5 neither. Modes 0 and 1 fail when the
// record of their arch is absent, mode 2 fails only when both are, and mode 5 succeeds without
// records. An arch without its record gives no groups, even though its implant is stored.
TEST_F(LoadersTest, ModesAndCaseRecords)
{
    struct Case
    {
        int mode;
        bool upper, lower; // records 101, 102 present
        bool result;
        Groups upperGroups, lowerGroups;
    };
    const Case cases[] = {
        {0, true, true, true, {{3}}, {}},     {1, true, true, true, {}, {{20}}},
        {2, true, true, true, {{3}}, {{20}}}, {0, false, true, false, {}, {}},
        {1, true, false, false, {}, {}},      {2, false, true, true, {}, {{20}}},
        {2, false, false, false, {}, {}},     {5, false, false, true, {}, {}},
        {5, true, true, true, {}, {}},
    };
    for (const Case& c : cases)
    {
        XmlCaseDAO::clearCache();
        std::filesystem::remove(file(std::to_string(kCase) + ".xml"));
        implant(3);
        implant(20);
        storeCaseRecords(c.upper, c.lower);
        GapLoader loader;
        EXPECT_EQ(loader.read(kCase, c.mode, false), c.result) << c.mode << c.upper << c.lower;
        EXPECT_EQ(teethOf(loader.upperGroups), c.upperGroups) << c.mode << c.upper << c.lower;
        EXPECT_EQ(teethOf(loader.lowerGroups), c.lowerGroups) << c.mode << c.upper << c.lower;
    }
}

// Tooth 4 gets its options directly and so has no transform, whereas implant() gives tooth 3 a
// complete entry.
TEST_F(LoadersTest, MissingToothTransformFailsUnlessIgnored)
{
    implant(3);
    business(4, "IMPLANT", "12");
    business(4, "INTERFACE", "40");
    storeCaseRecords();
    GapLoader strict;
    // A group present before the call shows that a failed read empties the lists, not merely that
    // it adds nothing.
    strict.upperGroups.push_back({ImplantInfo()});
    EXPECT_FALSE(strict.read(kCase, 2, false));
    EXPECT_TRUE(strict.upperGroups.empty());
    EXPECT_TRUE(strict.lowerGroups.empty());

    LogCapture log;
    GapLoader lenient;
    EXPECT_TRUE(lenient.read(kCase, 2, true));
    EXPECT_EQ(teethOf(lenient.upperGroups), (Groups{{3, 4}}));
    EXPECT_TRUE(log.contains("No transformer found for tooth 4 in GapLoader but ignored by explicit request.",
                             "WARN"));
    // Without a transform the tooth sits at the origin, with its axis point the usual 0.1 below.
    EXPECT_DOUBLE_EQ(lenient.GetImplantInfo(4).position.x, 0.0);
    EXPECT_DOUBLE_EQ(lenient.GetImplantInfo(4).axisPoint.y, -0.1);
}

// The same tooth number in both lists makes the search order visible. A number found in neither
// list throws, and the message carries that number.
TEST_F(LoadersTest, ImplantInfoSearchesLowerGroupsFirst)
{
    GapLoader loader;
    ImplantInfo upper, lower;
    upper.tooth = lower.tooth = 9;
    upper.implantId = 1;
    lower.implantId = 2;
    loader.upperGroups = {{upper}};
    loader.lowerGroups = {{lower}};
    EXPECT_EQ(loader.GetImplantInfo(9).implantId, 2);
    try
    {
        loader.GetImplantInfo(10);
        FAIL() << "no exception";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "Wrong tooth number (10) is given in GapLoader::GetImplantInfo");
    }
}

// A load under the neighbouring number must fail and leave no groups, although a case is stored;
// the stored number then succeeds.
TEST_F(LoadersTest, CaseToothIdIsTheCaseNumberOfBothReads)
{
    implant(3);
    storeCaseRecords();
    ImplantLoader other;
    EXPECT_FALSE(other.load(kCase + 1, false));
    EXPECT_TRUE(other.upperGroups.empty());
    ImplantLoader same;
    EXPECT_TRUE(same.load(kCase, false));
    EXPECT_EQ(teethOf(same.upperGroups), (Groups{{3}}));
}

// When a tooth has both options, the later one decides its kind, 100 for IMPLANT or 2 for "2x".
// With implants excluded, IMPLANT is passed over and the order no longer matters.
TEST_F(LoadersTest, NeighbourMapKeepsTheLaterOption)
{
    struct Case
    {
        bool implantFirst;
        bool includeImplants;
        int kind;
    };
    const Case cases[] = {{true, true, 2}, {false, true, 100}, {false, false, 2}, {true, false, 2}};
    for (const Case& c : cases)
    {
        XmlCaseDAO::clearCache();
        std::filesystem::remove(file(std::to_string(kCase) + ".xml"));
        // Business options come before design options in the merged list.
        if (c.implantFirst)
        {
            business(9, "IMPLANT", "12");
            design(9, "H_NEIGHBOR", "2x");
        }
        else
        {
            design(9, "H_NEIGHBOR", "2x");
            design(9, "IMPLANT", "12");
        }
        // A value without leading digits gives kind 0 but still makes an entry. getKind also
        // returns 0 for a tooth without an entry, such as 11, so count is what tells them apart.
        design(10, "H_NEIGHBOR", "none");
        NeighborLoader loader;
        // An entry made before load has to survive it, since load adds to the map without clearing
        // it.
        loader.neighborMap[30] = NeighborInfo{30, 4, XForm()};
        EXPECT_TRUE(loader.load(kCase, c.includeImplants));
        EXPECT_EQ(loader.neighborMap.getKind(9), c.kind) << c.implantFirst << c.includeImplants;
        EXPECT_EQ(loader.neighborMap.getKind(10), 0);
        EXPECT_EQ(loader.neighborMap.count(10), 1u);
        EXPECT_EQ(loader.neighborMap.getKind(30), 4);
        EXPECT_EQ(loader.neighborMap.getKind(11), 0);
        EXPECT_EQ(loader.neighborMap.at(9).tooth, 9);
    }
}

// Flattening maps the position and the axis point but leaves each record's own transform as it
// was.
TEST(ImplantGroups, FlattenMapsPositionsAndKeepsTransforms)
{
    ImplantInfo a, b, c;
    a.tooth = 3;
    b.tooth = 4;
    c.tooth = 12;
    a.position = Point3(1, 0, 0);
    a.axisPoint = Point3(1, -0.1, 0);
    const std::vector<ImplantGroup> groups{{a, b}, {c}};
    const XForm shift(0.0, 0.0, 0.0, Triplet(0, 0, 2), Triplet(1, 1, 1));
    // The initial entry must be gone afterwards: three teeth give size 3, not 4.
    std::vector<ImplantInfo> out{ImplantInfo()};
    flattenImplantGroups(groups, out, shift);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].tooth, 3);
    EXPECT_EQ(out[2].tooth, 12);
    EXPECT_DOUBLE_EQ(out[0].position.z, 2.0);
    EXPECT_DOUBLE_EQ(out[0].axisPoint.y, -0.1);
    EXPECT_DOUBLE_EQ(out[0].axisPoint.z, 2.0);
    EXPECT_DOUBLE_EQ(out[0].transform.getTranslation().z, 0.0);
    // The second tooth has a default position, so it shows the shift alone.
    EXPECT_DOUBLE_EQ(out[1].position.z, 2.0);
}

} // namespace
} // namespace KTV::test
