// The case XML of a screw-retained crown's abutment part, written on a real crown and abutment in
// their tooth unit below a case root, with a fixed clock in UTC: both variants byte for byte, and
// the failures.
#include "export/abutment/ExportACAbutmentXmlView.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/InterfaceParameters.h"
#include "design/models/BaseSurface.h"
#include "export/writers/ExportValueFormatting.h"
#include "geometry/vocabulary/Point3.h"
#include "services/Config.h"

#include "data/tests/support/XmlWellFormed.h"
#include "export/crown/tests/CrownUnitFixture.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace KTV::test
{
namespace
{

using Elements = std::vector<std::pair<std::string, std::string>>;

std::string triple(double x, double y, double z)
{
    return exportNumber(x) + " " + exportNumber(y) + " " + exportNumber(z);
}

// Builds the whole expected file: CRLF line ends, a two-space indent and the elements in the order
// given. Values are inserted as they are, so one with special characters would have to be passed
// in already escaped.
std::string caseXml(const std::string& baseName, const Elements& elements)
{
    std::string text = "<?xml version=\"1.0\" ?>\r\n<Case_" + baseName + ">\r\n";
    for (const auto& [name, value] : elements)
        text += "  <" + name + ">" + value + "</" + name + ">\r\n";
    return text + "</Case_" + baseName + ">\r\n";
}

// The helpers each return one run of elements, and a test joins them in file order to get the
// expected text. Material answers decide what the view writes: SetUp gives those for the order,
// and each variant test adds NonZirconia, true for titanium and false for zirconia.
class ScrewRetainedAbutmentXml : public CrownUnitFixture
{
protected:
    void SetUp() override
    {
        CrownUnitFixture::SetUp();
        answerOrder();
    }

    // The order: a hard crown and a temporary crown, nothing digital, no healing abutment or core file.
    void answerOrder()
    {
        answer(DetermineMaterial::HardCementedCrown, true);
        answer(DetermineMaterial::TempCrown, true);
        for (int q : {DetermineMaterial::DigitalCementedCrown, DetermineMaterial::DigitalDovren,
                      DetermineMaterial::HealingAbutment, DetermineMaterial::CoreFileOut})
            answer(q, false);
    }

    // Returns the view's answer together with the file's bytes, so one comparison covers both.
    // When no file was written the text is empty, which the failure test relies on.
    std::pair<bool, std::string> write(brandel::Component* component, const std::string& path)
    {
        ExportACAbutmentXmlView view("ExportACAbutmentXmlView", component);
        const bool answered = view.definition(path);
        return {answered, readFileBytes(path)};
    }

    static Elements productType()
    {
        // Taken from the settings instead of spelled out, so the expectation follows a changed
        // product type.
        return {{"ProductType", Config::getString("Export", "ProductTypeScrewRetainedCrown")}};
    }
    // Cusp centre, core axis, grooving, top height and radius of the crown.
    static Elements crownShape(SRCrownComp& crown)
    {
        // The getters fill their arguments, so the values come from the real crown and only their
        // formatting and position are fixed here.
        double cuspX = 0.0, cuspY = 0.0, radius = 0.0;
        crown.getCuspCenter(cuspX, cuspY, radius);
        double axis[3];
        crown.getCoreAxis(axis[0], axis[1], axis[2]);
        return {{"Cusp_X", exportNumber(cuspX)},
                {"Cusp_Y", exportNumber(cuspY)},
                {"core_axis", triple(axis[0], axis[1], axis[2])},
                {"Grooved", "0"},
                {"OAH", exportNumber(crown.getCrownTopHeight())},
                {"Max_Radius", exportNumber(radius)}};
    }
    Elements caseCounts(SRCrownComp& crown)
    {
        return {{"Min_Base_angle", minBaseAngle()},
                {"Number_of_Units", units()},
                {"Fossa_Depth", exportNumber(crown.getFossaDepth())}};
    }
    static Elements heights() { return {{"hmin", "0.5"}, {"hmax", "40"}}; }
    static Elements records()
    {
        return {{"ExportId", "77"}, {"Ordered_by", "XY"}, {"ZPR_Version", "6.1.2"}, {"Delivery_Date", ""}};
    }
    // The fixture's order: a hard crown and a temporary crown.
    static Elements orderFlags()
    {
        // These flags mirror answerOrder: the two questions answered true give 1 and the others 0.
        // A changed answer there needs the same change here.
        return {{"has_hard_crown", "1"},
                {"has_digital_crown", "0"},
                {"has_temp_crown", "1"},
                {"has_healing_abutment", "0"},
                {"has_corefile", "0"}};
    }
    // Keeps the parts in the order given, which matters because the texts are compared as a whole
    // and a swapped element is a failure.
    static Elements joined(const std::vector<Elements>& parts)
    {
        Elements all;
        for (const Elements& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }
    std::string minBaseAngle()
    {
        // The angle is a plain field of the base surface, so the surface is updated before it is
        // read.
        abutment->getBaseSurface()->update();
        return exportNumber(abutment->getBaseSurface()->minSharpnessAngle);
    }
};

TEST_F(ScrewRetainedAbutmentXml, TitaniumVariantHasTheAbutmentsCodesAndCornersByteForByte)
{
    answer(DetermineMaterial::NonZirconia, true);
    auto* crown = addCrown<SRCrownComp>("SRCrown");
    crown->postLength = 3.25;
    crown->postExposureFlag = 5;
    std::string pin;
    int machining = 0;
    abutment->getInterfaceCodes(pin, machining);
    std::vector<Point3> corners;
    abutment->getCuspStepPoints(corners);
    // The loop below indexes four corners, so any other count has to end the test here.
    ASSERT_EQ(corners.size(), 4u);

    Elements expected = joined({productType(),
                                crownShape(*crown),
                                {{"Max_Abutment_Dia", "12.3"}},
                                {{"Max_Abutment_Ht", "1.23e+03"}},
                                caseCounts(*crown),
                                heights(),
                                {{"Post_Length", "3.25"}, {"Post_Exposure_Flag", "5"}},
                                records(),
                                {{"Chamfer", "0"},
                                 {"Pin_Code", pin},
                                 {"Machining_Code", std::to_string(machining)},
                                 {"Blank_Code", abutment->getBlank().number},
                                 {"Machine_Date", ""},
                                 {"Duplicate_Date", ""}}});
    // The names pair with the cusp step points by index, so their order must match the order in
    // which getCuspStepPoints returns them.
    const char* cornerNames[] = {"Facial_Left", "Facial_Right", "Lingual_Left", "Lingual_Right"};
    for (int i = 0; i < 4; ++i)
        expected.emplace_back(cornerNames[i], triple(corners[i].x, corners[i].y, corners[i].z));
    // The order flags close the file, after the corners, so they can only be joined once the loop
    // has added those.
    expected = joined({expected, orderFlags()});

    const auto [ok, text] = write(crown, folder.file("titanium.xml"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, caseXml("6464W-14a", expected));
}

TEST_F(ScrewRetainedAbutmentXml, ZirconiaVariantHasShadeTimeTiltAndTheRecordedWilleminHeight)
{
    answer(DetermineMaterial::NonZirconia, false);
    auto* crown = addCrown<SRCrownComp>("SRCrown");
    crown->postLength = 3.25;
    // A flag of -1 is expected in the file as 1, while the titanium test sets 5 and expects 5.
    crown->postExposureFlag = -1;
    // Entry 3 of the milling values is the source of Willemin_ACAbutment_Ht. With three
    // significant digits 7.125 is written as 7.12: it lies exactly halfway, and the tie goes to
    // the even digit.
    crown->millingExportValues[3] = 7.125;
    double tilt[3];
    crown->getTiltAxis(tilt[0], tilt[1], tilt[2]);
    // Compared with titanium, this variant adds shoulder treatment, interface id, shade, time and
    // tilt axis, names the maximum sizes after the crown, and has no pin, machining or blank codes
    // and no corners.
    const Elements expected =
        joined({productType(),
                {{"ShoulderTreatment", "0"}, {"interface_id", "-1"}},
                crownShape(*crown),
                {{"Max_SRCrown_Dia", "12.3"}, {"Max_SRCrown_Ht", "1.23e+03"}},
                caseCounts(*crown),
                {{"shade", mapZirconiaShade("SHADESHADE3")},
                 {"time", "2019-Jul-29 14:46:18"},
                 {"tilt_axis", triple(tilt[0], tilt[1], tilt[2])}},
                heights(),
                {{"Willemin_ACAbutment_Ht", "7.12"}, {"Post_Length", "3.25"}, {"Post_Exposure_Flag", "1"}},
                records(),
                orderFlags()});
    const auto [ok, text] = write(crown, folder.file("zirconia.xml"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, caseXml("6464W-14a", expected));
}

TEST_F(ScrewRetainedAbutmentXml, OrderTextsAreEscapedSoBothVariantsStayWellFormed)
{
    auto* crown = addCrown<SRCrownComp>("SRCrown");
    // The shade appears only in the zirconia variant and the version in both, so each file has at
    // least one text that would break the XML if written raw.
    crown->setShade("A&B<1>");
    abutment->getParams().setVersion("6.1\"&'2");
    for (bool titanium : {true, false})
    {
        // Clearing drops all answers, including those given in SetUp, so the order has to be
        // answered again along with the material for this round.
        DetermineMaterial::clearAnswers();
        answer(DetermineMaterial::NonZirconia, titanium);
        answerOrder();
        const auto [ok, text] = write(crown, folder.file(titanium ? "titanium.xml" : "zirconia.xml"));
        EXPECT_TRUE(ok);
        EXPECT_TRUE(parsesAsXml(text)) << text;
        // Parsing alone would also pass if characters were dropped. The exact text shows that the
        // quote, the ampersand and the apostrophe each became their entity.
        EXPECT_NE(text.find("<ZPR_Version>6.1&quot;&amp;&apos;2</ZPR_Version>"), std::string::npos) << text;
    }
}

TEST_F(ScrewRetainedAbutmentXml, NoFileIsAFailure)
{
    answer(DetermineMaterial::NonZirconia, true);
    auto* crown = addCrown<SRCrownComp>("SRCrown");
    // Not a screw-retained crown.
    EXPECT_EQ(write(abutment, folder.file("abutment.xml")), std::make_pair(false, std::string()));

    LogCapture log("morvane.zpr.components.exportacabutmentxmlview");
    // The folder does not exist and the view is expected not to create it, so opening the file
    // fails and the error is logged.
    const std::string unopenable = folder.file("missing-folder/crown.xml");
    EXPECT_EQ(write(crown, unopenable), std::make_pair(false, std::string()));
    EXPECT_EQ(log.messagesAt("ERROR"),
              std::vector<std::string>{
                  "ExportACAbutmentXmlView::definition - could not open Abutment unit xml file!"});

    // A second unit for tooth 15 hangs below the same root and gets a crown but no abutment. The
    // crown thus has its place in the case, and the missing abutment is what makes the view fail.
    auto* bare = new ToothUnitComp("ToothUnit", brandel::CaseId(kUnitCase), 15);
    root.addChild(bare);
    auto* lone = new SRCrownComp("SRCrown", brandel::CaseId(kUnitCase), 15);
    bare->addChild(lone);
    EXPECT_EQ(write(lone, folder.file("lone.xml")), std::make_pair(false, std::string()))
        << "a crown without its unit's abutment";
}

} // namespace
} // namespace KTV::test
