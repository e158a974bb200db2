// The abutment case XML files, written by both case XML views for real titanium and zirconia
// abutments in a case into real CR LF files.
#include "data/tests/support/XmlWellFormed.h"
#include "export/abutment/AbutmentExportValues.h"
#include "export/abutment/ExportAbutmentXmlView.h"
#include "export/abutment/asati/AsaTiExportXmlView.h"
#include "export/abutment/ekv/EkvExportXmlView.h"
#include "export/abutment/tests/AbutmentExportFixture.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

// Has the case XML views write real files for abutments placed by the fixture and compares the
// results as text. A test places an abutment, sets the measures it cares about and builds a view
// on it; run() then writes the file and reads it back through readCaseXml(). That reader expects
// one element per line behind two blanks and does not decode entities, so names shows the file
// order and values the exact spelling. Numbers are compared as strings, which makes their rounding
// and exponent form part of what is checked.
struct CaseXml
{
    // The file as read, line ends included, so that the head can be checked and two runs compared
    // exactly.
    std::string bytes;
    std::vector<std::string> lines; // without their CR LF
    std::vector<std::string> names; // element names in file order
    // Raw text between the tags, entities still escaped. A repeated element would keep its last
    // value here but appear twice in names, so comparing names also catches duplicates.
    std::map<std::string, std::string> values;
};

// Cuts the file at each CR LF first and then takes the elements from the indented lines. The
// declaration and the root tags are not indented by two blanks, so they appear in lines but not in
// names or values.
CaseXml readCaseXml(const std::string& path)
{
    CaseXml xml{readFile(path), {}, {}, {}};
    std::size_t start = 0;
    while (start < xml.bytes.size())
    {
        const std::size_t end = xml.bytes.find("\r\n", start);
        // A bare LF is not a line end here. Text left over without CR LF is reported as a failure
        // and ends the splitting, but the lines already found are still returned, so the caller's
        // checks run too.
        if (end == std::string::npos)
        {
            ADD_FAILURE() << "line without CR LF: " << xml.bytes.substr(start);
            break;
        }
        xml.lines.push_back(xml.bytes.substr(start, end - start));
        start = end + 2;
    }
    for (const std::string& line : xml.lines)
    {
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test.
        if (line.rfind("  <", 0) != 0)
            continue;
        const std::size_t close = line.find('>');
        // For "  <hmax>6.25</hmax>" the first '>' is at 7, so the name is the four characters from
        // 3. The closing tag is rebuilt from that name and has to end the line.
        const std::string name = line.substr(3, close - 3);
        const std::string tail = "</" + name + ">";
        EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
        xml.names.push_back(name);
        // The value is what remains between the two tags: in the same example 19 characters less
        // the 7 of the closing tag, the 7 before '>' and the '>' itself leave the 4 of "6.25". An
        // empty element gives an empty string, not a missing entry.
        xml.values[name] = line.substr(close + 1, line.size() - tail.size() - close - 1);
    }
    return xml;
}

// The 30 elements of a titanium file in the order they are written, without the six has_ flags
// that follow them. The healing test uses the same list, so a change in order here affects both
// writers. The three Willemin elements, Max_Abutment_Ht, Post_Length and Post_Exposure_Flag, are
// in the list although they are written only when parameters are selected.
const std::vector<std::string> kTitaniumElements = {"hmax",
                                                    "Cusp_X",
                                                    "Cusp_Y",
                                                    "Pin_Code",
                                                    "Machining_Code",
                                                    "Blank_Code",
                                                    "Grooved",
                                                    "OAH",
                                                    "Machine_Date",
                                                    "Duplicate_Date",
                                                    "Max_Radius",
                                                    "Max_Abutment_Dia",
                                                    "Min_Base_angle",
                                                    "Number_of_Units",
                                                    "Fossa_Depth",
                                                    "Chamfer",
                                                    "Max_Abutment_Ht",
                                                    "Post_Length",
                                                    "Post_Exposure_Flag",
                                                    "ExportId",
                                                    "hmin",
                                                    "ZPR_Version",
                                                    "Delivery_Date",
                                                    "core_axis",
                                                    "MinCBHeight",
                                                    "MaxMarginHeightToCB",
                                                    "Facial_Left",
                                                    "Facial_Right",
                                                    "Lingual_Left",
                                                    "Lingual_Right"};
const std::vector<std::string> kFlagElements = {"has_hard_crown", "has_AIG"};

// Adds a ready titanium abutment and a write-and-read step to the export fixture, which supplies
// place(), answer() and the folder the files go to.
class AbutmentCaseXml : public AbutmentExportFixture
{
protected:
    // A titanium abutment with recorded measures, selected parameters and export base name.
    Open<TitaniumAbutmentComp>* titanium()
    {
        auto* abutment = place<TitaniumAbutmentComp>();
        abutment->setExportBaseName("123456-14a");
        // Stands for selected parameters. With false the Willemin elements are left out of the
        // file, as the bevel test shows.
        abutment->m_parametersLoaded = true;
        // The measures are picked to show how numbers are printed: three significant digits, with
        // an exponent for very large or very small values. 1234.5 becomes 1.23e+03, 999.7 rounds
        // up to 1e+03, 0.00001 becomes 1e-05 and 12.345 becomes 12.3.
        abutment->coreMaxHeight = 6.25;
        abutment->coreMinHeight = -0.0000004;
        abutment->setMaxAbutmentDiameter(1234.5);
        abutment->setMinCounterboreHeight(0.00001);
        abutment->setMaxMarginHeightToCounterbore(999.7);
        abutment->willeminAbutmentHeight = 12.345;
        abutment->willeminPostLength = 45.0;
        // The component holds -1 for an exposed post, while the file is expected to say 1.
        abutment->willeminPostExposure = -1;
        abutment->setExportId(4711);
        return abutment;
    }
    // Expects the view to succeed and parses what it wrote. The check is not fatal, so the reading
    // goes on after a failed run. Tests that write more than one file and compare them pass their
    // own names, because the default name would be overwritten.
    CaseXml run(ExportView& view, const std::string& name = "case.xml")
    {
        EXPECT_TRUE(view.run(folder.file(name)));
        return readCaseXml(folder.file(name));
    }
};

TEST_F(AbutmentCaseXml, TitaniumFileHasTheDeclarationRootAndEveryElementInOrder)
{
    auto* abutment = titanium();
    ExportAbutmentXmlView view("ExportAbutmentXmlView", abutment);
    const CaseXml xml = run(view);

    // Fatal, because the checks below look at the last line and would mean nothing on a nearly
    // empty file.
    ASSERT_GE(xml.lines.size(), 3u);
    // Pins the exact bytes of the start, including the blank before "?>", the CR LF ends and the
    // two-blank indent that readCaseXml() depends on.
    const std::string head = "<?xml version=\"1.0\" ?>\r\n<Case_123456-14a>\r\n  <hmax>6.25</hmax>\r\n";
    EXPECT_EQ(xml.bytes.substr(0, head.size()), head);
    EXPECT_EQ(xml.lines.back(), "</Case_123456-14a>");
    std::vector<std::string> names = kTitaniumElements;
    for (const char* flag : {"has_hard_crown", "has_digital_crown", "has_temp_crown", "has_AIG",
                             "has_healing_abutment", "has_corefile"})
        names.push_back(flag);
    EXPECT_EQ(xml.names, names);
    // Three lines are not elements: the declaration and the opening and closing root tag. With 30
    // elements and six flags that makes 39 lines, so a stray line which the parser skips is still
    // noticed.
    EXPECT_EQ(xml.lines.size(), names.size() + 3);
    const std::map<std::string, std::string> want = {
        {"hmin", "-4e-07"},          {"Max_Abutment_Dia", "1.23e+03"},
        {"MinCBHeight", "1e-05"},    {"MaxMarginHeightToCB", "1e+03"},
        {"Max_Abutment_Ht", "12.3"}, {"Post_Length", "45"},
        {"Post_Exposure_Flag", "1"}, {"ExportId", "4711"},
        {"Machining_Code", "2345"},  {"Pin_Code", "PA3"},
        {"Blank_Code", "B-77"},      {"Machine_Date", ""},
        {"ZPR_Version", "4.2"},      {"has_hard_crown", "0"}};
    // at() throws when an element is missing, so an absent element cannot pass for an empty one
    // such as Machine_Date.
    for (const auto& [name, value] : want)
        EXPECT_EQ(xml.values.at(name), value) << name;
    EXPECT_EQ(xml.values.at("core_axis").find(','), std::string::npos) << "triples use single blanks";

    // A second run of the same view writes the same bytes.
    EXPECT_EQ(run(view, "again.xml").bytes, xml.bytes);
}

TEST_F(AbutmentCaseXml, AsaTitaniumAddsItsProductTypeSlotElementsAndZeroesATinyHmin)
{
    auto* abutment = titanium();
    AsaTiExportXmlView view("AsaAbutmentTiXmlView", abutment);
    const CaseXml xml = run(view);
    // The product type comes ahead of hmax, which opens the plain titanium file.
    EXPECT_EQ(xml.names.front(), "ProductType");
    EXPECT_EQ(xml.values.at("ProductType"), "AsaAbutment");
    // The same abutment gives -4e-07 in the plain view. Here the tiny negative height has to come
    // out as a bare 0, without sign or exponent.
    EXPECT_EQ(xml.values.at("hmin"), "0");
    // The six flags close the file, so the four names from the tenth last up to the sixth last are
    // the slot elements directly before them.
    const std::vector<std::string> slot(xml.names.end() - 10, xml.names.end() - 6);
    EXPECT_EQ(slot,
              (std::vector<std::string>{"AsaSlotDiameter", "BottomPoint", "BottomDirection", "CheckPoint"}));
}

TEST_F(AbutmentCaseXml, WilleminLinesNeedSelectedParametersAndBevelRaisesHmax)
{
    auto* abutment = titanium();
    // Overrides what titanium() has set, before the view runs.
    abutment->m_parametersLoaded = false;
    abutment->getParams().setGingivalBevel(1);
    ExportAbutmentXmlView view("ExportAbutmentXmlView", abutment);
    const CaseXml xml = run(view);
    for (const char* name : {"Max_Abutment_Ht", "Post_Length", "Post_Exposure_Flag"})
        EXPECT_EQ(xml.values.count(name), 0u) << name;
    // 30 titanium elements less the three Willemin ones plus six flags leave 33.
    EXPECT_EQ(xml.names.size(), kTitaniumElements.size() - 3 + 6);
    // The recorded maximum of 6.25 plus the bevel height of 0.5 gives 6.75.
    EXPECT_EQ(xml.values.at("hmax"), "6.75") << "built-in bevel height 0.5 with the identity transform";
}

// The same material answer leads to different flags. The plain view writes 1 for titanium but 0
// for zirconia, while the ASA view writes 1 for the zirconia abutment as well.
TEST_F(AbutmentCaseXml, HardDovrenCrownCountsForTheTitaniumWritersAndOnlyForAsaZirconia)
{
    answer({DetermineMaterial::HardDovren});
    auto* abutment = titanium();
    ExportAbutmentXmlView tiView("ExportAbutmentXmlView", abutment);
    EXPECT_EQ(run(tiView).values.at("has_hard_crown"), "1");

    auto* zirconia = place<ZirconiaAbutmentComp>();
    zirconia->setExportBaseName("123456Z-14a");
    ExportAbutmentXmlView zrView("ExportAbutmentXmlView", zirconia);
    AsaTiExportXmlView asaView("AsaAbutmentTiXmlView", zirconia);
    EXPECT_EQ(run(zrView, "zr.xml").values.at("has_hard_crown"), "0");
    EXPECT_EQ(run(asaView, "zr-asa.xml").values.at("has_hard_crown"), "1");
}

// The zirconia file has its own element list and order, with order data such as CardCode and
// ship_code, and shares the closing six flags with the titanium file. Both rows write to the same
// file name, which works because each run is read back before the next one starts.
TEST_F(AbutmentCaseXml, ZirconiaFileHasItsOrderElementsCapHeightAndClockTime)
{
    const struct
    {
        bool capped;
        const char* height;
    } rows[] = {{true, "11.2"}, {false, "9.7"}};
    for (const auto& row : rows)
    {
        auto* abutment = place<ZirconiaAbutmentComp>();
        abutment->setExportBaseName("123456Z-14a");
        abutment->setMaxAbutmentHeight(9.7);
        abutment->m_interface.hexDepth = 1.5;
        abutment->m_interfaceCapped = row.capped;
        // 8.125 is exact in binary and lies halfway between two results of three digits. The tie
        // goes to the even digit, so 8.12 is expected and not 8.13.
        abutment->bodyMaxHeight = 8.125;
        ExportAbutmentXmlView view("ExportAbutmentXmlView", abutment);
        const CaseXml xml = run(view);
        EXPECT_EQ(xml.lines[1], "<Case_123456Z-14a>");
        EXPECT_EQ(xml.names, (std::vector<std::string>{"CardCode",
                                                       "ItemCode",
                                                       "interface_id",
                                                       "Cusp_X",
                                                       "Cusp_Y",
                                                       "core_axis",
                                                       "Grooved",
                                                       "OAH",
                                                       "Machine_Date",
                                                       "Max_Radius",
                                                       "Max_Abutment_Dia",
                                                       "MaxAbutmentHeight",
                                                       "Min_Base_angle",
                                                       "Number_of_Units",
                                                       "Fossa_Depth",
                                                       "type",
                                                       "quantity",
                                                       "shade",
                                                       "time",
                                                       "tilt_axis",
                                                       "tax_code",
                                                       "ship_code",
                                                       "hmin",
                                                       "hmax",
                                                       "MinCBHeight",
                                                       "MaxMarginHeightToCB",
                                                       "ExportId",
                                                       "Ordered_by",
                                                       "ZPR_Version",
                                                       "Delivery_Date",
                                                       "has_hard_crown",
                                                       "has_digital_crown",
                                                       "has_temp_crown",
                                                       "has_AIG",
                                                       "has_healing_abutment",
                                                       "has_corefile"}));
        const std::map<std::string, std::string> want = {{"CardCode", "na"},
                                                         {"ItemCode", "ERA111"},
                                                         {"interface_id", "11"},
                                                         {"MaxAbutmentHeight", row.height},
                                                         {"type", "test"},
                                                         {"quantity", "1"},
                                                         {"time", "2017-Mar-08 14:05:09"},
                                                         {"tax_code", "na"},
                                                         {"ship_code", "na"},
                                                         {"hmax", "8.12"},
                                                         {"Ordered_by", "SE"}};
        for (const auto& [name, value] : want)
            EXPECT_EQ(xml.values.at(name), value) << name;
    }
}

// Free texts from the order can hold characters that XML reserves. The version covers the
// ampersand and angle brackets, the blank number both kinds of quotes, and both views have to
// escape them alike.
TEST_F(AbutmentCaseXml, OrderTextsAreEscapedSoTheFileStaysWellFormed)
{
    auto* abutment = titanium();
    abutment->getParams().setVersion("4.2 & <beta>");
    abutment->m_blank.number = "B-\"77\" 'x'";
    ExportAbutmentXmlView titaniumView("ExportAbutmentXmlView", abutment);
    AsaTiExportXmlView asaView("AsaAbutmentTiXmlView", abutment);
    // Control for the check in the loop: if the parser accepted the raw text, its accepting the
    // written file would prove nothing.
    ASSERT_FALSE(parsesAsXml("<a>4.2 & <beta></a>")) << "the parser refuses the text unescaped";
    for (ExportView* view : std::vector<ExportView*>{&titaniumView, &asaView})
    {
        SCOPED_TRACE(view->getName());
        const CaseXml xml = run(*view);
        // The entities stay visible because readCaseXml() does not decode them. An ampersand
        // escaped twice would show up as "&amp;amp;".
        EXPECT_EQ(xml.values.at("ZPR_Version"), "4.2 &amp; &lt;beta&gt;");
        EXPECT_EQ(xml.values.at("Blank_Code"), "B-&quot;77&quot; &apos;x&apos;");
        EXPECT_TRUE(parsesAsXml(xml.bytes)) << xml.bytes;
    }
}

// A path in a folder that does not exist makes opening the file fail. The view has to answer false
// and must not create the folder on the way.
TEST_F(AbutmentCaseXml, UnwritableFileIsAFailureAndZirconiaLogsIt)
{
    auto* abutment = titanium();
    ExportAbutmentXmlView tiView("ExportAbutmentXmlView", abutment);
    const std::string missing = folder.file("no/such/folder/case.xml");
    EXPECT_FALSE(tiView.run(missing));
    EXPECT_FALSE(std::filesystem::exists(missing));

    auto* zirconia = place<ZirconiaAbutmentComp>();
    const struct
    {
        const char* logger;
        const char* message;
        bool asa;
    } rows[] = {{"morvane.zpr.components.exportabutmentxmlview",
                 "ExportAbutmentXmlView::definition - could not open Abutment unit xml file!", false},
                {"morvane.zpr.components.AsaTiExportXmlView",
                 "AsaTiExportXmlView::definition - could not open Abutment unit xml file!", true}};
    // Each row captures the logger of one view. Both views are built on the same zirconia
    // abutment, but only the one the row names is run, so exactly one error is expected.
    for (const auto& row : rows)
    {
        LogCapture log(row.logger);
        ExportAbutmentXmlView plain("ExportAbutmentXmlView", zirconia);
        AsaTiExportXmlView asa("AsaAbutmentTiXmlView", zirconia);
        EXPECT_FALSE(row.asa ? asa.run(missing) : plain.run(missing));
        EXPECT_EQ(log.messagesAt("ERROR"), std::vector<std::string>{row.message});
    }
}

// The healing writer takes its measures from healingExportValues(), not from the titanium members.
// The first row has selected parameters and a machining code that has to come out ending in zero,
// the second has neither, so its code keeps the final six.
TEST_F(AbutmentCaseXml, HealingAbutmentWritesItsMeasuresAndLowersAMachiningCodeEndingInFive)
{
    const struct
    {
        int interface;
        bool selected;
        const char* code;
    } rows[] = {{kInterfaceFive, true, "2340"}, {kInterfaceSix, false, "2346"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.code);
        auto* abutment = place<TitaniumAbutmentComp>(true);
        abutment->setExportBaseName("123456H-14a");
        abutment->m_interface.interfaceId = row.interface;
        abutment->m_parametersLoaded = row.selected;
        // Set to true on purpose: the file is still expected to say Grooved 0, so the preference
        // must not reach a healing abutment's file.
        abutment->m_preference.setGrooved(true);
        abutment->healingExportValues()[kEkvMaxAbutmentDiameter] = 5.5;
        abutment->healingExportValues()[kEkvCoreMinHeight] = 0.00005;
        abutment->healingExportValues()[kEkvCoreMaxHeight] = 4.0;
        abutment->healingExportValues()[kEkvAbutmentHeight] = 7.25;
        abutment->healingExportValues()[kEkvPostLength] = 12.345;
        // The flag and the margin height below are set on the component, unlike the measures
        // above, which go into the value table.
        abutment->setPostExposureFlag(-1);
        abutment->setMaxMarginHeightToCounterbore(0.75);
        abutment->setExportId(99); // the titanium kind's own id
        EkvExportXmlView view("EkvExportXmlView", abutment);
        const CaseXml xml = run(view);
        const std::string top = "<?xml version=\"1.0\" ?>\r\n<Case_123456H-14a>\r\n";
        EXPECT_EQ(xml.bytes.substr(0, top.size()), top);
        EXPECT_EQ(xml.lines.back(), "</Case_123456H-14a>");
        EXPECT_TRUE(parsesAsXml(xml.bytes));
        // The titanium elements behind the product type, the Willemin three only when selected.
        std::vector<std::string> names = {"ProductType"};
        // Filtering the shared list keeps the order and drops the three Willemin names when
        // nothing is selected. With the product type and the six flags this gives 37 names for the
        // first row and 34 for the second.
        for (const std::string& name : kTitaniumElements)
            if (row.selected ||
                (name != "Max_Abutment_Ht" && name != "Post_Length" && name != "Post_Exposure_Flag"))
                names.push_back(name);
        for (const char* flag : {"has_hard_crown", "has_digital_crown", "has_temp_crown", "has_AIG",
                                 "has_healing_abutment", "has_corefile"})
            names.push_back(flag);
        EXPECT_EQ(xml.names, names);
        // ExportId is 0 although 99 was set above, and has_healing_abutment is 0 although the
        // product type says HealingAbutment. hmin keeps its small value as 5e-05.
        std::map<std::string, std::string> want = {{"ProductType", "HealingAbutment"},
                                                   {"Machining_Code", row.code},
                                                   {"hmax", "4"},
                                                   {"hmin", "5e-05"},
                                                   {"Max_Abutment_Dia", "5.5"},
                                                   {"Grooved", "0"},
                                                   {"ExportId", "0"},
                                                   {"MaxMarginHeightToCB", "0.75"},
                                                   {"has_healing_abutment", "0"}};
        // Added for the selected row only, since at() would throw for elements the other row does
        // not write.
        if (row.selected)
        {
            want["Max_Abutment_Ht"] = "7.25";
            want["Post_Length"] = "12.3";
            want["Post_Exposure_Flag"] = "1";
        }
        for (const auto& [name, value] : want)
            EXPECT_EQ(xml.values.at(name), value) << name;
    }
}

// The healing counterpart of the unwritable file check, run on an abutment without measures or
// base name set by the test.
TEST_F(AbutmentCaseXml, HealingAbutmentFileThatCannotBeWrittenIsAFailure)
{
    auto* abutment = place<TitaniumAbutmentComp>(true);
    EkvExportXmlView view("EkvExportXmlView", abutment);
    const std::string missing = folder.file("no/such/folder/case.xml");
    EXPECT_FALSE(view.run(missing));
    EXPECT_FALSE(std::filesystem::exists(missing));
    // The id is written as a literal so that a changed number fails here.
    EXPECT_EQ(view.getTypeId(), 9108);
}

} // namespace
} // namespace KTV::test
