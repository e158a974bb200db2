// The abutments' key-value parameter files, written by the views into real CR LF files for real
// abutments in a case, with their interface codes read through the XML file driver.
#include "export/abutment/AbutmentExportValues.h"
#include "export/abutment/TitaniumExportTextView.h"
#include "export/abutment/ZirconiaExportTextView.h"
#include "export/abutment/asati/AsaTiExportTextView.h"
#include "export/abutment/ekv/EkvExportTextView.h"
#include "export/abutment/tests/AbutmentExportFixture.h"
#include "services/CrLfStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

// One written file held four ways by splitCrLf. The lines and keys vectors run in parallel, one
// entry per line, while values holds just the lines that contain " = ".
struct FileLines
{
    // The text exactly as read back, so a test can still look at the line ends that the other
    // members have lost.
    std::string bytes;
    std::vector<std::string> lines; // without their CR LF
    // Indexed by the key with its " = ", so a lookup needs "hmax = " and not "hmax". A key that
    // occurs twice keeps its first value.
    std::map<std::string, std::string> values;
    // Repeated keys stay in here, and a line without " = " is entered whole, so the closing empty
    // line appears as "".
    std::vector<std::string> keys;
};

// Keys up to and including " = ", in file order; every line must end in CR LF.
FileLines splitCrLf(const std::string& bytes)
{
    FileLines file{bytes, {}, {}, {}};
    std::size_t start = 0;
    while (start < bytes.size())
    {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos)
        {
            // The failure is not fatal: the lines gathered so far are still returned and the
            // unended rest is dropped. The break is needed because npos + 2 wraps round to 1,
            // which would send the loop back over the same text.
            ADD_FAILURE() << "line without CR LF: " << bytes.substr(start);
            break;
        }
        file.lines.push_back(bytes.substr(start, end - start));
        // Steps over both characters of the line end. For "a\r\n\r\n" the first pass finds 1 and
        // moves start to 3, the second finds 3, stores an empty line and moves start to 5, the
        // size, which ends the loop.
        start = end + 2;
    }
    for (const std::string& line : file.lines)
    {
        // The first " = " divides the line, so a value may hold another one. In "hmax = 6.25" eq
        // is 4, the key is the first 7 characters and the value starts at index 7.
        const std::size_t eq = line.find(" = ");
        const std::string key = eq == std::string::npos ? line : line.substr(0, eq + 3);
        file.keys.push_back(key);
        // The count test keeps the first value of a repeated key. A file with two ProductType
        // lines therefore shows just one of them here, and a test that wants both has to go
        // through lines.
        if (eq != std::string::npos && !file.values.count(key))
            file.values[key] = line.substr(eq + 3);
    }
    return file;
}

class AbutmentTextViews : public AbutmentExportFixture
{
protected:
    // The view's file as the product writer writes it: a CR LF text file.
    FileLines write(ExportView& view)
    {
        // Each call uses the same name, so a second view in one test replaces the file of the
        // first. That does no harm to earlier results, since FileLines carries its own copy of the
        // text.
        const std::string path = folder.file("out.txt");
        std::string error;
        // A failed write is recorded with its error text but does not stop the test, so the read
        // below still takes place and further checks may fail as a consequence.
        EXPECT_TRUE(replaceTextFileWith(
            path, [&](std::ostream& out) { return view.runOnStream(out); }, error))
            << error;
        return splitCrLf(readFile(path));
    }
};

// The expected order of the titanium lines, and also their number: 30, including the three
// Willemin keys Max_Abutment_Ht, Post_Length and Post_Exposure_Flag. Tests that leave the
// parameters unloaded count on size() - 3, so a key added here shifts their totals as well.
const std::vector<std::string> kTitaniumKeys = {"hmax = ",
                                                "Cusp_X = ",
                                                "Cusp_Y = ",
                                                "Pin Code = ",
                                                "Machining Code = ",
                                                "Blank Code = ",
                                                "Grooved = ",
                                                "OAH = ",
                                                "Machine Date = ",
                                                "Duplicate Date = ",
                                                "Max_Radius = ",
                                                "Max_Abutment_Dia = ",
                                                "Min_Base_angle = ",
                                                "Number of Units = ",
                                                "Fossa_Depth = ",
                                                "Chamfer = ",
                                                "Max_Abutment_Ht = ",
                                                "Post_Length = ",
                                                "Post_Exposure_Flag = ",
                                                "ExportId = ",
                                                "hmin = ",
                                                "ZPR Version = ",
                                                "Delivery Date = ",
                                                "core_axis = ",
                                                "Facial Left = ",
                                                "Facial Right = ",
                                                "Lingual Left = ",
                                                "Lingual Right = ",
                                                "MinCBHeight = ",
                                                "MaxMarginHeightToCB = "};
// These six lines close both the titanium and the zirconia layout, directly before the empty line.
const std::vector<std::string> kHasKeys = {
    "has_hard_crown = ",       "has_digital_crown = ", "has_temp_crown = ",
    "has_healing_abutment = ", "has_corefile = ",      "has_AIG = "};

// Chains the key groups in the order given and adds the "" that splitCrLf yields for the closing
// empty line, so the result can be compared directly with FileLines::keys.
std::vector<std::string> joined(std::vector<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    all.push_back(""); // the closing empty line
    return all;
}

TEST_F(AbutmentTextViews, TitaniumFileHasEveryKeyInOrderWithCrLfAndAClosingEmptyLine)
{
    auto* abutment = place<TitaniumAbutmentComp>();
    // Brings in the three Willemin lines; the next test leaves the flag alone and expects them to
    // be absent.
    abutment->m_parametersLoaded = true;
    abutment->coreMaxHeight = 6.25;
    // Too small for this view, which is expected to write plain "0". The healing view is given the
    // same number further down and must write "5e-05".
    abutment->coreMinHeight = 0.00005;
    // Numbers come out with three significant digits, so 1234.5 becomes "1.23e+03". In the same
    // way 999.7 rounds up to 1000, which no longer fits three digits and is written "1e+03", and
    // 12.345 becomes "12.3".
    abutment->setMaxAbutmentDiameter(1234.5);
    abutment->setMinCounterboreHeight(0.1);
    abutment->setMaxMarginHeightToCounterbore(999.7);
    abutment->willeminAbutmentHeight = 12.345;
    // The line is a flag, not the stored number: 3 is expected as "1".
    abutment->willeminPostExposure = 3;
    abutment->setExportId(4711);
    // Grooved is set in both preferences, so the expected "1" does not tell which of the two the
    // view reads.
    abutment->m_preference.setGrooved(true);
    abutment->m_notesPreference.setGrooved(true);
    TitaniumExportTextView view("TitaniumExportTextView", abutment);
    const FileLines file = write(view);

    EXPECT_EQ(file.keys, joined({kTitaniumKeys, kHasKeys}));
    // Four bytes are the end of the last filled line followed by the empty line. The file must
    // have at least four bytes, as substr throws when the start lies past the end.
    EXPECT_EQ(file.bytes.substr(file.bytes.size() - 4), "\r\n\r\n");
    // A selection of values; the full set of keys and their order has been compared above. The
    // unit count is taken from the case tree instead of being written as a number, so it follows
    // whatever the fixture has placed.
    const std::map<std::string, std::string> want = {
        {"hmax = ", "6.25"},
        {"hmin = ", "0"},
        {"Max_Abutment_Dia = ", "1.23e+03"},
        {"MinCBHeight = ", "0.1"},
        {"MaxMarginHeightToCB = ", "1e+03"},
        {"Max_Abutment_Ht = ", "12.3"},
        {"Post_Exposure_Flag = ", "1"},
        {"ExportId = ", "4711"},
        {"Machining Code = ", "2345"},
        {"Pin Code = ", "PA3"},
        {"Blank Code = ", "B-77"},
        {"Grooved = ", "1"},
        {"Chamfer = ", "0"},
        {"ZPR Version = ", "4.2"},
        {"Machine Date = ", ""},
        {"Number of Units = ", std::to_string(root.countTitaniumAbutments())},
        {"has_hard_crown = ", "0"}};
    // The lookup uses at(), which throws for a missing key, so a lost line ends the test here and
    // does not pass as an empty value.
    for (const auto& [key, value] : want)
        EXPECT_EQ(file.values.at(key), value) << key;
}

TEST_F(AbutmentTextViews, WithoutSelectedParametersTheThreeWilleminLinesAreLeftOut)
{
    auto* abutment = place<TitaniumAbutmentComp>();
    TitaniumExportTextView view("TitaniumExportTextView", abutment);
    const FileLines file = write(view);
    for (const char* key : {"Max_Abutment_Ht = ", "Post_Length = ", "Post_Exposure_Flag = "})
        EXPECT_EQ(file.values.count(key), 0u) << key;
    // The total guards against other lines going missing along with the three: 30 - 3 + 6 + 1
    // gives 34 entries, the last being the empty line.
    EXPECT_EQ(file.keys.size(), kTitaniumKeys.size() - 3 + kHasKeys.size() + 1);
}

TEST_F(AbutmentTextViews, GingivalBevelRaisesHmaxByTheSettingOnlyWhenOrdered)
{
    // The first row has a height set but no bevel ordered, so hmax stays 6. The others add the
    // setting to 6.0: 0.75 gives "6.75" and 0.5 gives "6.5", which shows that the height is taken
    // from the configuration and is not a constant.
    const struct
    {
        int bevel;
        const char* height;
        const char* hmax;
    } rows[] = {{0, "0.75", "6"}, {1, "0.75", "6.75"}, {1, "0.5", "6.5"}};
    for (const auto& row : rows)
    {
        // Has to come before the view writes, because this setting is what the row is testing. A
        // refused override stops the test at once, as the hmax check would then mean nothing.
        ASSERT_EQ(Config::overrideItem("Constants", "GingivalBevelHeight", row.height), 0);
        auto* abutment = place<TitaniumAbutmentComp>();
        abutment->coreMaxHeight = 6.0;
        abutment->getParams().setGingivalBevel(row.bevel);
        TitaniumExportTextView view("TitaniumExportTextView", abutment);
        EXPECT_EQ(write(view).values.at("hmax = "), row.hmax) << row.bevel << " " << row.height;
    }
}

TEST_F(AbutmentTextViews, HardCrownLineCountsADovrenCrownForTitaniumButNotForZirconia)
{
    // Both views below are written under these same answers, so the different has_hard_crown
    // values come from the kind of abutment and not from the order.
    answer({DetermineMaterial::HardDovren, DetermineMaterial::TempCrown});
    auto* titanium = place<TitaniumAbutmentComp>();
    TitaniumExportTextView titaniumView("TitaniumExportTextView", titanium);
    const FileLines ti = write(titaniumView);
    EXPECT_EQ(ti.values.at("has_hard_crown = "), "1");
    EXPECT_EQ(ti.values.at("has_temp_crown = "), "1");
    EXPECT_EQ(ti.values.at("has_AIG = "), "0");

    // A second case with the same id and tooth, put together by hand: the case holds the tooth
    // unit and the unit holds the zirconia abutment. The tree is complete before the view is made.
    QuorvaneCaseComp otherCase{brandel::CaseId(kCase), 0};
    auto* zirconia = new Open<ZirconiaAbutmentComp>(false);
    auto* unit = new ToothUnitComp("ToothUnit", brandel::CaseId(kCase), kTooth);
    otherCase.addChild(unit);
    unit->addChild(zirconia);
    ZirconiaExportTextView zirconiaView("ZirconiaExportTextView", zirconia);
    const FileLines zr = write(zirconiaView);
    EXPECT_EQ(zr.values.at("has_hard_crown = "), "0");
    EXPECT_EQ(zr.values.at("has_temp_crown = "), "1");
}

TEST_F(AbutmentTextViews, HealingAbutmentLowersMachiningCodesEndingInFiveAndKeepsSmallValues)
{
    // A machining code with a final 5 is written with a final 0, as in 2340, while one with a
    // final 6 passes unchanged as 2346.
    const struct
    {
        int interface;
        const char* code;
    } rows[] = {{kInterfaceFive, "2340"}, {kInterfaceSix, "2346"}};
    for (const auto& row : rows)
    {
        auto* abutment = place<TitaniumAbutmentComp>(true);
        abutment->m_interface.interfaceId = row.interface;
        abutment->m_parametersLoaded = true;
        // The healing view takes its diameter, height, hmin and hmax from this separate set of
        // values, so each one gets a number that can be recognised in the file.
        abutment->healingExportValues()[kEkvMaxAbutmentDiameter] = 5.5;
        abutment->healingExportValues()[kEkvCoreMinHeight] = 0.00005;
        abutment->healingExportValues()[kEkvCoreMaxHeight] = 4.0;
        abutment->healingExportValues()[kEkvAbutmentHeight] = 7.25;
        abutment->setPostExposureFlag(2);
        abutment->setExportId(99); // the titanium kind's own id
        EkvExportTextView view("EkvExportTextView", abutment);
        const FileLines file = write(view);
        EXPECT_EQ(file.lines.front(), "ProductType = HealingAbutment");
        EXPECT_EQ(file.values.at("Machining Code = "), row.code);
        // Small values are not brought to zero here, unlike in the titanium file, where 0.00005 is
        // written as "0".
        EXPECT_EQ(file.values.at("hmin = "), "5e-05");
        EXPECT_EQ(file.values.at("hmax = "), "4");
        EXPECT_EQ(file.values.at("Max_Abutment_Dia = "), "5.5");
        EXPECT_EQ(file.values.at("Max_Abutment_Ht = "), "7.25");
        EXPECT_EQ(file.values.at("Post_Exposure_Flag = "), "1");
        EXPECT_EQ(file.values.at("Grooved = "), "0");
        EXPECT_EQ(file.values.at("ExportId = "), "0") << "the abutment base's export id";
    }
    // The titanium view keeps a code ending in 5.
    auto* titanium = place<TitaniumAbutmentComp>();
    TitaniumExportTextView view("TitaniumExportTextView", titanium);
    EXPECT_EQ(write(view).values.at("Machining Code = "), "2345");
}

TEST_F(AbutmentTextViews, CoreFileOnlyOrderPutsTheProductTypeFirstAndAsaWritesItsOwnToo)
{
    answer({DetermineMaterial::CoreFileOnlyLatorOrder});
    auto* abutment = place<TitaniumAbutmentComp>();
    TitaniumExportTextView titanium("TitaniumExportTextView", abutment);
    const FileLines ti = write(titanium);
    EXPECT_EQ(ti.lines.front(), "ProductType = CoreFileOnly");
    // One line more than for an ordinary titanium file without parameters: 1 + 30 - 3 + 6 + 1
    // makes 35.
    EXPECT_EQ(ti.keys.size(), 1 + kTitaniumKeys.size() - 3 + kHasKeys.size() + 1);

    AsaTiExportTextView asa("AsaTiExportTextView", abutment);
    const FileLines file = write(asa);
    // Gathered from lines because values would keep just the first ProductType. The rfind call
    // with position 0 looks at the start of the line alone, so it works as a prefix test.
    std::vector<std::string> productLines;
    for (const std::string& line : file.lines)
        if (line.rfind("ProductType = ", 0) == 0)
            productLines.push_back(line);
    EXPECT_EQ(productLines,
              (std::vector<std::string>{"ProductType = CoreFileOnly", "ProductType = AsaAbutment"}));
    // Counted from the end: the last 7 keys are the six has_ lines and the empty line, and the 5
    // before them are the block that the Asa view adds. The file must have at least 12 keys for
    // these iterators to be valid.
    std::vector<std::string> tail(file.keys.end() - 12, file.keys.end() - 7);
    EXPECT_EQ(tail, (std::vector<std::string>{"ProductType = ", "AsaSlotDiameter = ", "BottomPoint = ",
                                              "BottomDirection = ", "CheckPoint = "}));
}

TEST_F(AbutmentTextViews, ZirconiaFileFollowsItsOwnLayoutWithCapHexDepthAndClockTime)
{
    auto* abutment = place<ZirconiaAbutmentComp>();
    // For a capped interface the hex depth is added to this height, so MaxAbutmentHeight is
    // expected as 1.5 + 9.7 = 11.2.
    abutment->setMaxAbutmentHeight(1.5);
    abutment->m_interface.hexDepth = 9.7;
    abutment->m_interfaceCapped = true;
    // A tiny negative value must come out as "0", without a minus sign or an exponent.
    abutment->bodyMinHeight = -0.00002;
    // Lies exactly between two three-digit values and is expected to go to the even one, "8.12"
    // and not "8.13".
    abutment->bodyMaxHeight = 8.125;
    abutment->setExportId(31);
    ZirconiaExportTextView view("ZirconiaExportTextView", abutment);
    const FileLines file = write(view);
    // Differs from the titanium order throughout: hmin stands before hmax, the core axis comes
    // early, and MaxAbutmentHeight is present without any parameters being loaded.
    const std::vector<std::string> keys = {"CardCode = ",
                                           "ItemCode = ",
                                           "interface_id = ",
                                           "Cusp_X = ",
                                           "Cusp_Y = ",
                                           "core_axis = ",
                                           "Grooved = ",
                                           "OAH = ",
                                           "Machine Date = ",
                                           "Max_Radius = ",
                                           "Max_Abutment_Dia = ",
                                           "MaxAbutmentHeight = ",
                                           "Min_Base_angle = ",
                                           "Number of Units = ",
                                           "Fossa_Depth = ",
                                           "type = ",
                                           "quantity = ",
                                           "shade = ",
                                           "time = ",
                                           "tilt_axis = ",
                                           "tax_code = ",
                                           "ship_code = ",
                                           "hmin = ",
                                           "hmax = ",
                                           "ExportId = ",
                                           "Ordered by = ",
                                           "ZPR Version = ",
                                           "Delivery Date = ",
                                           "MinCBHeight = ",
                                           "MaxMarginHeightToCB = "};
    EXPECT_EQ(file.keys, joined({keys, kHasKeys}));
    // The time is the text of epoch second 1488981909 in UTC, the same one the clock test below
    // uses, so this value holds only while the fixture's clock and time zone are fixed.
    const std::map<std::string, std::string> want = {
        {"CardCode = ", "na"},
        {"ItemCode = ", "ERA111"},
        {"quantity = ", "1"},
        {"interface_id = ", "11"},
        {"MaxAbutmentHeight = ", "11.2"},
        {"type = ", "test"},
        {"time = ", "2017-Mar-08 14:05:09"},
        {"hmin = ", "0"},
        {"hmax = ", "8.12"},
        {"ExportId = ", "31"},
        {"Ordered by = ", "SE"},
        {"tax_code = ", "na"},
        {"ship_code = ", "na"},
        {"Number of Units = ", std::to_string(root.countZirconiaAbutments())}};
    for (const auto& [key, value] : want)
        EXPECT_EQ(file.values.at(key), value) << key;
}

// The function gives local time, so the zone has to be UTC, and tzset must follow setenv for the
// change to count. The setting stays in force for the rest of the process.
TEST(ExportClock, SimpleTimeTextHasTheEnglishMonthAndTwoDigitFields)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    EXPECT_EQ(simpleLocalTimeText(std::time_t(0)), "1970-Jan-01 00:00:00");
    // 1488981909 is 17233 full days, which leads to 8 March 2017, plus 50709 seconds, which is
    // 14:05:09. The one-digit day and minute show the leading zeros.
    EXPECT_EQ(simpleLocalTimeText(std::time_t(1488981909)), "2017-Mar-08 14:05:09");
    // One second before midnight, so a slip of a single second or of the zone would change the
    // date.
    EXPECT_EQ(simpleLocalTimeText(std::time_t(1703980799)), "2023-Dec-30 23:59:59");
}

} // namespace
} // namespace KTV::test
