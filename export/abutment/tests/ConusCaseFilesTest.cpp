// The conus abutment's key-value text file and case XML file, byte for byte, as the conus writer's
// views write them for a real conus abutment under the fixed export clock.
#include "components/abutments/ConusAbutmentComp.h"
#include "export/abutment/ExportAbutmentXmlView.h"
#include "export/abutment/conus/ConusExportTextView.h"
#include "export/abutment/tests/AbutmentExportFixture.h"
#include "services/CrLfStream.h"

#include <gtest/gtest.h>

#include <string>

namespace KTV::test
{
namespace
{

// Makes the inherited blank, interface and parameter flag public, so conus can fill in the
// recorded measures directly.
class OpenConusForFiles : public ConusAbutmentComp
{
public:
    OpenConusForFiles() : ConusAbutmentComp("Abutment", brandel::CaseId(kCase), kTooth) {}
    using ConusAbutmentComp::m_blank;
    using ConusAbutmentComp::m_interface;
    using ConusAbutmentComp::m_parametersLoaded;
};

// A test builds one abutment with conus, may switch the product through ordered, and then passes a
// view to text or xml, which run it and hand back the bytes on disk. Both helpers write to a fixed
// name, so a second call replaces the first file.
class ConusCaseFiles : public AbutmentExportFixture
{
protected:
    // A conus abutment of an overdenture order with recorded measures, in the case's tooth unit.
    OpenConusForFiles* conus(bool bridge)
    {
        // The product answers are stored before the abutment is built.
        ordered(bridge);
        // The views work on an abutment that sits in a full tree, so restoration, tooth unit and
        // abutment are linked from root downwards.
        auto* restoration = new RestorationComp("Restoration", brandel::CaseId(kCase), 0, 0);
        root.addChild(restoration);
        auto* unit = new ToothUnitComp("ToothUnit", brandel::CaseId(kCase), kTooth);
        restoration->addChild(unit);
        auto* abutment = new OpenConusForFiles();
        unit->addChild(abutment);
        abutment->m_interface.interfaceId = kInterfaceFive;
        // Comes out as the blank code in both layouts.
        abutment->m_blank.number = "B-77";
        abutment->getParams().setVersion("12.7.3-1");
        // Names the root element of the case XML, Case_5353-14a.
        abutment->setExportBaseName("5353-14a");
        abutment->m_parametersLoaded = true;
        // Exactly half way between two three-digit values. 7.125 has an exact binary form, and the
        // tie goes to the even digit, so both files show 7.12 and not 7.13.
        abutment->coreMaxHeight = 7.125;
        // Small enough to show that the height is not snapped to zero: it is written as -4e-07.
        abutment->coreMinHeight = -0.0000004;
        abutment->setMaxAbutmentDiameter(5.25);
        abutment->setMinCounterboreHeight(1.5);
        abutment->setMaxMarginHeightToCounterbore(2.75);
        abutment->willeminAbutmentHeight = 9.5;
        abutment->willeminPostLength = 4.0;
        // Neither 0 nor 1, which shows that the flag is written as its number and not as a yes or
        // no.
        abutment->willeminPostExposure = -1;
        // Four digits long, and written in full as 4712. The three-digit form of the measures
        // would give 4.71e+03.
        abutment->setExportId(4712);
        return abutment;
    }
    // Can be called again on the same case to change the product, as the text file test does
    // between its rounds.
    void ordered(bool bridge)
    {
        using Q = DetermineMaterial::Question;
        answer(bridge ? std::vector<int>{Q::ConusBridge} : std::vector<int>{});
        // Written for both products, as false for a bridge. An overdenture answer stored by an
        // earlier call would otherwise stay next to the bridge answer.
        DetermineMaterial::storeAnswer(kCase, kTooth, Q::ConusOverdenture, !bridge);
    }

    std::string text(ExportView& view)
    {
        const std::string path = folder.file("conus.txt");
        std::string error;
        // The view writes only to the stream it is handed, and its answer is passed on to the
        // helper that replaces the file. A failure shows the helper's error text.
        EXPECT_TRUE(replaceTextFileWith(
            path, [&](std::ostream& out) { return view.runOnStream(out); }, error))
            << error;
        return readFile(path);
    }
    std::string xml(ExportView& view)
    {
        const std::string path = folder.file("conus.xml");
        // Unlike the text view, this one opens and writes the file itself, so only its answer and
        // the bytes are checked.
        EXPECT_TRUE(view.run(path));
        return readFile(path);
    }
};

// The text file: the titanium layout without grooves or chamfer, the post exposure as its number,
// small heights kept, triples with commas, the minimum conus top height and the product type after
// the core axis. The default core of the abutment gives the top height, base angle and corners.
const char* const kConusText = "hmax = 7.12\r\n"
                               "Cusp_X = 0\r\n"
                               "Cusp_Y = 0\r\n"
                               "Pin Code = PA3\r\n"
                               "Machining Code = 2345\r\n"
                               "Blank Code = B-77\r\n"
                               "Grooved = 0\r\n"
                               "OAH = 9\r\n"
                               "Machine Date = \r\n"
                               "Duplicate Date = \r\n"
                               "Max_Radius = 0\r\n"
                               "Max_Abutment_Dia = 5.25\r\n"
                               "Min_Base_angle = 180\r\n"
                               "Number of Units = 1\r\n"
                               "Fossa_Depth = 0\r\n"
                               "Chamfer = 0\r\n"
                               "Max_Abutment_Ht = 9.5\r\n"
                               "Post_Length = 4\r\n"
                               "Post_Exposure_Flag = -1\r\n"
                               "ExportId = 4712\r\n"
                               "hmin = -4e-07\r\n"
                               "ZPR Version = 12.7.3-1\r\n"
                               "Delivery Date = \r\n"
                               "core_axis = 0, -1, 0\r\n"
                               "MinConusTopHeight = 0\r\n"
                               "ProductType = @PRODUCT@\r\n"
                               "Facial Left = -2, -7, 2\r\n"
                               "Facial Right = -2, -7, -2\r\n"
                               "Lingual Left = 2, -7, 2\r\n"
                               "Lingual Right = 2, -7, -2\r\n"
                               "MinCBHeight = 1.5\r\n"
                               "MaxMarginHeightToCB = 2.75\r\n"
                               "has_hard_crown = 0\r\n"
                               "has_digital_crown = 0\r\n"
                               "has_temp_crown = 0\r\n"
                               "has_healing_abutment = 0\r\n"
                               "has_corefile = 0\r\n"
                               "has_AIG = 0\r\n"
                               "\r\n";

// Takes the layout by value, so the shared constant keeps its mark for the next product.
std::string withProduct(std::string bytes, const std::string& product)
{
    const std::string mark = "@PRODUCT@";
    // The mark must be in the text: find would otherwise return npos, and replace throws
    // out_of_range on that. Only the first mark is replaced, and the layout has one.
    bytes.replace(bytes.find(mark), mark.size(), product);
    return bytes;
}

TEST_F(ConusCaseFiles, TextFileIsTheConusLayoutByteForByte)
{
    // Built once as an overdenture; the loop then changes only the stored answers.
    auto* abutment = conus(false);
    for (const bool bridge : {false, true})
    {
        SCOPED_TRACE(bridge ? "bridge" : "overdenture");
        // The answers change after the abutment exists, so the second round passes only if the
        // product is looked up for the view and not kept from when the abutment was built. The
        // ProductType line is the only one that differs between the rounds.
        ordered(bridge);
        ConusExportTextView view("ConusExportTextView", abutment);
        EXPECT_EQ(text(view), withProduct(kConusText, bridge ? "ConusBridge" : "ConusOverdenture"));
        // The same view object runs again, so anything it kept from its first run, such as text
        // already gathered, would show up as extra or changed bytes.
        EXPECT_EQ(text(view), withProduct(kConusText, bridge ? "ConusBridge" : "ConusOverdenture"))
            << "a second run writes the same bytes";
    }
}

TEST_F(ConusCaseFiles, CaseXmlFileIsTheConusLayoutByteForByte)
{
    auto* abutment = conus(false);
    ExportAbutmentXmlView view("ExportAbutmentXmlView", abutment);
    // The values match the text file, but the layout does not. The product type comes first,
    // spaces in names become underscores, and triples are parted by spaces without commas. The two
    // counterbore measures stand before the four corners, has_AIG comes before
    // has_healing_abutment, and there is no blank line at the end. A new field therefore needs its
    // place checked in both layouts.
    const std::string want = "<?xml version=\"1.0\" ?>\r\n"
                             "<Case_5353-14a>\r\n"
                             "  <ProductType>ConusOverdenture</ProductType>\r\n"
                             "  <hmax>7.12</hmax>\r\n"
                             "  <Cusp_X>0</Cusp_X>\r\n"
                             "  <Cusp_Y>0</Cusp_Y>\r\n"
                             "  <Pin_Code>PA3</Pin_Code>\r\n"
                             "  <Machining_Code>2345</Machining_Code>\r\n"
                             "  <Blank_Code>B-77</Blank_Code>\r\n"
                             "  <Grooved>0</Grooved>\r\n"
                             "  <OAH>9</OAH>\r\n"
                             "  <Machine_Date></Machine_Date>\r\n"
                             "  <Duplicate_Date></Duplicate_Date>\r\n"
                             "  <Max_Radius>0</Max_Radius>\r\n"
                             "  <Max_Abutment_Dia>5.25</Max_Abutment_Dia>\r\n"
                             "  <Min_Base_angle>180</Min_Base_angle>\r\n"
                             "  <Number_of_Units>1</Number_of_Units>\r\n"
                             "  <Fossa_Depth>0</Fossa_Depth>\r\n"
                             "  <Chamfer>0</Chamfer>\r\n"
                             "  <Max_Abutment_Ht>9.5</Max_Abutment_Ht>\r\n"
                             "  <Post_Length>4</Post_Length>\r\n"
                             "  <Post_Exposure_Flag>-1</Post_Exposure_Flag>\r\n"
                             "  <ExportId>4712</ExportId>\r\n"
                             "  <hmin>-4e-07</hmin>\r\n"
                             "  <ZPR_Version>12.7.3-1</ZPR_Version>\r\n"
                             "  <Delivery_Date></Delivery_Date>\r\n"
                             "  <core_axis>0 -1 0</core_axis>\r\n"
                             "  <MinConusTopHeight>0</MinConusTopHeight>\r\n"
                             "  <MinCBHeight>1.5</MinCBHeight>\r\n"
                             "  <MaxMarginHeightToCB>2.75</MaxMarginHeightToCB>\r\n"
                             "  <Facial_Left>-2 -7 2</Facial_Left>\r\n"
                             "  <Facial_Right>-2 -7 -2</Facial_Right>\r\n"
                             "  <Lingual_Left>2 -7 2</Lingual_Left>\r\n"
                             "  <Lingual_Right>2 -7 -2</Lingual_Right>\r\n"
                             "  <has_hard_crown>0</has_hard_crown>\r\n"
                             "  <has_digital_crown>0</has_digital_crown>\r\n"
                             "  <has_temp_crown>0</has_temp_crown>\r\n"
                             "  <has_AIG>0</has_AIG>\r\n"
                             "  <has_healing_abutment>0</has_healing_abutment>\r\n"
                             "  <has_corefile>0</has_corefile>\r\n"
                             "</Case_5353-14a>\r\n";
    const std::string bytes = xml(view);
    // The first run is held against the layout and the second against the first, so a failure
    // tells a wrong layout from a run that does not repeat.
    EXPECT_EQ(bytes, want);
    EXPECT_EQ(xml(view), bytes) << "a second run writes the same bytes";
}

} // namespace
} // namespace KTV::test
