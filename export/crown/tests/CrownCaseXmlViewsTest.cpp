// The crown case XML files written by the views themselves on real crowns in their tooth unit,
// with a fixed clock in UTC, read back byte for byte and through Xerces.
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/BaseSurface.h"
#include "design/solids/CounterBore.h"
#include "export/crown/asa/AsaCrownExportXmlView.h"
#include "export/crown/cr/CRCrownExportXmlView.h"
#include "export/crown/dovren/DovrenCrownExportXmlView.h"
#include "export/crown/pcb/PcbCrownExportXmlView.h"
#include "export/crown/temp/TempCrownExportXmlView.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Config.h"
#include "services/tests/SettingsTestSupport.h"
#include "tools/fixtures/LsmTemplates.h"

#include "data/tests/support/XmlWellFormed.h"
#include "export/crown/tests/CrownUnitFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace KTV::test
{
namespace
{

namespace fs = std::filesystem;

using Elements = std::vector<std::pair<std::string, std::string>>;

// Builds the expected file text: XML declaration, root element, then one line per element in list
// order, indented by two spaces. Every line ends in CR LF, because the views' output is compared
// as raw bytes. Values are inserted as they stand, without escaping, so an expected value with an
// ampersand or angle bracket can't be built this way. An empty value still gives an opening and a
// closing tag.
std::string caseFile(const std::string& root, const Elements& elements)
{
    std::string text = "<?xml version=\"1.0\" ?>\r\n<" + root + ">\r\n";
    for (const auto& [name, value] : elements)
        text += "  <" + name + ">" + value + "</" + name + ">\r\n";
    return text + "</" + root + ">\r\n";
}

// Fixture for the case files: run writes a file with a view and reads it back, while crElements
// works out from the same crown and abutment what the file has to contain. A test then compares
// the whole text, or edits the element list first where a product differs.
class CrownCaseXml : public CrownUnitFixture
{
protected:
    // Works for any view that is built from a name and a component. The bytes are read while the
    // view still exists, so the file has to be complete on disk when run returns, not just once
    // the view is destroyed.
    template <class View>
    std::pair<bool, std::string> run(brandel::Component* component, const std::string& path)
    {
        View view("view", component);
        const bool answered = view.run(path);
        return {answered, readFileBytes(path)};
    }

    // Lists the expected elements in file order. Measured values are taken from the models and
    // formatted by exportNumber, so they follow the fixture's geometry; literals such as 1.23e+03
    // pin both the value and its notation. The abutment has to exist, because its interface, base
    // surface and occlusion are read here.
    Elements crElements(CementedCrownComp& crown, const std::string& productType)
    {
        double cuspX = 0.0, cuspY = 0.0, radius = 0.0;
        crown.computeExportMeasures(cuspX, cuspY, radius);
        // The angle and the occlusal height range are read below as plain fields, so both models
        // are updated first.
        abutment->getBaseSurface()->update();
        abutment->getOcclusion()->update();
        return {{"ProductType", productType},
                {"ShoulderTreatment", "0"},
                {"interface_id", std::to_string(abutment->getInterfaceParameters().interfaceId)},
                {"Cusp_X", exportNumber(cuspX)},
                {"Cusp_Y", exportNumber(cuspY)},
                {"core_axis", "0 0 1"},
                {"Grooved", "0"},
                {"OAH", exportNumber(crown.getTopHeight())},
                {"Max_Radius", exportNumber(radius)},
                {"Max_CRCrown_Dia", "12.3"},
                {"Max_CRCrown_Ht", "1.23e+03"},
                {"Max_CRCrown_Rad_Ht", "0"},
                {"Min_Base_angle", exportNumber(abutment->getBaseSurface()->minSharpnessAngle)},
                {"Number_of_Units", units()},
                {"Ext_Fossa_Depth", exportNumber(crown.getFossaHeight())},
                {"Int_Fossa_Depth", exportNumber(abutment->getOcclusion()->occlusalHeightRange)},
                {"shade", "SHADE3"},
                {"alt_shade", "SHADE3"},
                {"time", "2019-Jul-29 14:46:18"},
                {"tilt_axis", "0 0 0"},
                {"Offset_Center", "0 0 0"},
                {"hmin", "0.5"},
                {"hmax", "40"},
                {"ExportId", "77"},
                {"Ordered_by", "XY"},
                {"ZPR_Version", "6.1.2"},
                {"Delivery_Date", ""}};
    }

    // Returns the first element with this name, or end() if there is none. Callers dereference or
    // erase the result unchecked, so the name has to be in their list.
    static Elements::iterator find(Elements& elements, const std::string& name)
    {
        for (auto it = elements.begin(); it != elements.end(); ++it)
            if (it->first == name)
                return it;
        return elements.end();
    }
};

TEST_F(CrownCaseXml, CasesOfEveryProductByteForByte)
{
    // With these two answers the files are expected to carry an alt_shade; the test that answers
    // just AngulatedScrewAccess expects none.
    answer(DetermineMaterial::CementedCrown, true);
    answer(DetermineMaterial::FullContourCrown, true);
    auto* crown = addCrown<CementedCrownComp>("CementedCrown");
    // The product tag comes from the settings, so the expected product type follows the
    // configuration instead of repeating its value here.
    const std::string tag = Config::getString("Export", "ProductTagFullCrown") + "Crown";
    const Elements cr = crElements(*crown, tag);

    // The braced list runs all three views before the loop body starts. Each writes to its own
    // path, so no result can come from another view's file.
    for (const auto& [ok, text] : {run<CRCrownExportXmlView>(crown, folder.file("cr.xml")),
                                   run<PcbCrownExportXmlView>(crown, folder.file("pcb.xml")),
                                   run<AsaCrownExportXmlView>(crown, folder.file("asa.xml"))})
    {
        EXPECT_TRUE(ok);
        // All three views must give the same bytes, down to the element names with CRCrown in
        // them.
        EXPECT_EQ(text, caseFile("Case_6464W-14a", cr));
        // The byte comparison would also pass if the expected text itself were malformed; parsing
        // it checks that separately.
        EXPECT_TRUE(parsesAsXml(text));
    }

    // The Dovren file is the same list with three elements renamed in place and one added, so
    // values and order carry over from the CR list.
    Elements dovren = cr;
    find(dovren, "Max_CRCrown_Dia")->first = "Max_DovrenCrown_Dia";
    find(dovren, "Max_CRCrown_Ht")->first = "Max_DovrenCrown_Ht";
    find(dovren, "Max_CRCrown_Rad_Ht")->first = "Max_DovrenCrown_Rad_Ht";
    // The bore diameter goes directly before ExportId, which puts it after hmax. The position is
    // looked up at the moment of insertion, since inserting into the vector may invalidate
    // iterators taken earlier.
    dovren.insert(find(dovren, "ExportId"),
                  {"c_bore_dia", exportNumber(2.0 * crown->getCounterBore()->radius)});
    const auto [dovrenOk, dovrenText] = run<DovrenCrownExportXmlView>(crown, folder.file("dovren.xml"));
    EXPECT_TRUE(dovrenOk);
    EXPECT_EQ(dovrenText, caseFile("Case_6464W-14a", dovren));
    EXPECT_TRUE(parsesAsXml(dovrenText));
}

TEST_F(CrownCaseXml, TemporaryCrownHasItsProductTypeAndNoAltShade)
{
    answer(DetermineMaterial::CementedCrown, true);
    answer(DetermineMaterial::FullContourCrown, true);
    auto* crown = addCrown<TempCrownComp>("TempCrown");
    // The temporary crown's product type is a fixed text, not one built from the configured tag.
    Elements expected = crElements(*crown, "TempCrownInOcclusion");
    // The answers are the same as in the test above, so alt_shade is missing here because of the
    // view and not for want of a product.
    expected.erase(find(expected, "alt_shade"));
    const auto [ok, text] = run<TempCrownExportXmlView>(crown, folder.file("temp.xml"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, caseFile("Case_6464W-14a", expected));
    EXPECT_TRUE(parsesAsXml(text));
}

TEST_F(CrownCaseXml, OnlyAsaDropsSmallValuesAndTheChannelFollowsTheOrder)
{
    answer(DetermineMaterial::AngulatedScrewAccess, true);
    auto* crown = addCrown<CementedCrownComp>("CementedCrown");
    // This height comes out as hmin. Its magnitude of 0.00003 is below the 0.0001 threshold used
    // further down, so ASA must write 0 while Dovren and CR write -3e-05.
    crown->minHeight = -0.00003;
    // The transforms are refreshed before the channel geometry is asked for, so the expected
    // points are taken from the crown's current state.
    crown->updateExportTransforms();
    Point3 top, bottom, check;
    Vector3 topDirection, bottomDirection;
    crown->getAsaExportGeometry(top, bottom, topDirection, bottomDirection, check);
    // Formats three coordinates separated by blanks. With small set, each coordinate passes
    // through zeroIfSmall first: -0.00003 becomes 0, whereas 0.5 stays 0.5.
    const auto vector = [](const Triplet& t, bool small)
    {
        const auto z = [small](double v) { return small ? ExportTextView::zeroIfSmall(v, 0.0001) : v; };
        return exportNumber(z(t.x)) + " " + exportNumber(z(t.y)) + " " + exportNumber(z(t.z));
    };
    // Builds the five channel elements and ends with the start of the root's closing tag, so a
    // match also proves that nothing follows the channel in the file.
    const auto channel = [&](bool small)
    {
        return "  <TopPoint>" + vector(top, small) + "</TopPoint>\r\n  <BottomPoint>" +
               vector(bottom, small) + "</BottomPoint>\r\n  <TopDirection>" + vector(topDirection, small) +
               "</TopDirection>\r\n  <BottomDirection>" + vector(bottomDirection, small) +
               "</BottomDirection>\r\n  <CheckPoint>" + vector(check, small) + "</CheckPoint>\r\n</Case_";
    };

    const auto [asaOk, asa] = run<AsaCrownExportXmlView>(crown, folder.file("asa.xml"));
    EXPECT_TRUE(asaOk);
    EXPECT_NE(asa.find("  <hmin>0</hmin>\r\n"), std::string::npos);
    // In the ASA file the slot diameter, twice the radius, stands directly before the channel, and
    // the channel coordinates are the zeroed ones.
    EXPECT_NE(asa.find("  <AsaSlotDiameter>" + exportNumber(2.0 * crown->getAsaSlotRadius()) +
                       "</AsaSlotDiameter>\r\n" + channel(true)),
              std::string::npos)
        << asa;

    const auto [dovrenOk, dovren] = run<DovrenCrownExportXmlView>(crown, folder.file("dovren.xml"));
    EXPECT_TRUE(dovrenOk);
    EXPECT_NE(dovren.find("  <hmin>-3e-05</hmin>\r\n"), std::string::npos);
    EXPECT_EQ(dovren.find("AsaSlotDiameter"), std::string::npos);
    // Dovren has no slot diameter, so its channel follows Delivery_Date directly, with the
    // coordinates left unzeroed.
    EXPECT_NE(dovren.find("</Delivery_Date>\r\n" + channel(false)), std::string::npos) << dovren;

    const auto [crOk, cr] = run<CRCrownExportXmlView>(crown, folder.file("cr.xml"));
    EXPECT_TRUE(crOk);
    EXPECT_NE(cr.find("  <hmin>-3e-05</hmin>\r\n"), std::string::npos);
    // The CR view leaves the channel out although the order has angulated screw access.
    EXPECT_EQ(cr.find("TopPoint"), std::string::npos);
    EXPECT_EQ(cr.find("alt_shade"), std::string::npos) << "no shade code without a product";
}

TEST_F(CrownCaseXml, OrderTextsAreEscaped)
{
    auto* crown = addCrown<CementedCrownComp>("CementedCrown");
    // Shade and facility together hold the five characters that XML escapes: ampersand, both angle
    // brackets, quote and apostrophe. The expected shade starts after the leading SHADE.
    crown->setShade("SHADEA&B<3>");
    ::setenv("QUORVANE_FACILITY", "X\"Y'", 1);
    const auto [ok, text] = run<CRCrownExportXmlView>(crown, folder.file("cr.xml"));
    EXPECT_TRUE(ok);
    EXPECT_NE(text.find("  <shade>A&amp;B&lt;3&gt;</shade>\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  <Ordered_by>X&quot;Y&apos;</Ordered_by>\r\n"), std::string::npos) << text;
    // A raw ampersand or opening bracket would make the file ill-formed, so the parser confirms
    // the escaping independently of the two searches.
    EXPECT_TRUE(parsesAsXml(text));
}

TEST_F(CrownCaseXml, FailuresAnswerFalseAndLogTheViewsMessage)
{
    auto* crown = addCrown<CementedCrownComp>("CementedCrown");
    auto* temp = addCrown<TempCrownComp>("TempCrown");
    // One row per view with the logger it reports to and its exact message. The run is a
    // std::function because each row constructs a different view class. CR and Dovren share a
    // logger, so there the message tells them apart.
    const struct
    {
        const char* logger;
        const char* message;
        std::function<bool(const std::string&)> run;
    } views[] = {
        {"morvane.zpr.components.exportacabutmentxmlview",
         "CRCrownExportXmlView::definition - could not open Abutment unit xml file!",
         [&](const std::string& path) { return CRCrownExportXmlView("v", crown).run(path); }},
        {"morvane.zpr.components.exportacabutmentxmlview",
         "DovrenCrownExportXmlView::definition - could not open Abutment unit xml file!",
         [&](const std::string& path) { return DovrenCrownExportXmlView("v", crown).run(path); }},
        {"morvane.zpr.components.AsaCrownExportXmlView",
         "AsaCrownExportXmlView::definition - could not open Abutment unit xml file!",
         [&](const std::string& path) { return AsaCrownExportXmlView("v", crown).run(path); }},
        {"morvane.zpr.components.PcbCrownExportXmlView",
         "PcbCrownExportXmlView::definition - could not open Abutment unit xml file!",
         [&](const std::string& path) { return PcbCrownExportXmlView("v", crown).run(path); }},
        {"morvane.zpr.components.TempCrownExportXmlView",
         "TempCrownExportXmlView::definition - could not open Abutment unit xml file!",
         [&](const std::string& path) { return TempCrownExportXmlView("v", temp).run(path); }},
    };
    // The parent folder does not exist, so opening the file fails; the check after the loop also
    // shows that no view creates the folders.
    const std::string unwritable = folder.file("missing/folder/case.xml");
    for (const auto& view : views)
    {
        SCOPED_TRACE(view.message);
        LogCapture log(view.logger);
        EXPECT_FALSE(view.run(unwritable));
        // Exactly one event is required, and the test stops here otherwise, because the next lines
        // index the first event.
        ASSERT_EQ(log.events().size(), 1u);
        EXPECT_EQ(log.events()[0].level, "ERROR");
        EXPECT_EQ(log.events()[0].message, view.message);
    }
    EXPECT_FALSE(fs::exists(unwritable));

    // Another component class writes nothing.
    const std::string path = folder.file("wrong.xml");
    // A TempCrownComp can stand in for a CementedCrownComp, as crElements shows, but not the other
    // way round: the temporary view refuses a plain cemented crown. The CR view refuses an
    // abutment. Both use the same path, so one existence check covers them.
    EXPECT_FALSE(TempCrownExportXmlView("v", crown).run(path));
    EXPECT_FALSE(CRCrownExportXmlView("v", abutment).run(path));
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(CrownCaseXml, ACrownWithoutAbutmentGetsNoFile)
{
    // A second tooth unit is built by hand at position 15 and gets just the two crowns as
    // children, so neither has an abutment beside it.
    auto* bare = new ToothUnitComp("ToothUnit", brandel::CaseId(kUnitCase), 15);
    root.addChild(bare);
    auto* crown = new CementedCrownComp("CementedCrown", brandel::CaseId(kUnitCase), 15);
    bare->addChild(crown);
    auto* temp = new TempCrownComp("TempCrown", brandel::CaseId(kUnitCase), 15);
    bare->addChild(temp);
    const struct
    {
        const char* file;
        std::function<bool(const std::string&)> run;
    } views[] = {
        {"cr.xml", [&](const std::string& path) { return CRCrownExportXmlView("v", crown).run(path); }},
        {"dovren.xml",
         [&](const std::string& path) { return DovrenCrownExportXmlView("v", crown).run(path); }},
        {"asa.xml", [&](const std::string& path) { return AsaCrownExportXmlView("v", crown).run(path); }},
        {"pcb.xml", [&](const std::string& path) { return PcbCrownExportXmlView("v", crown).run(path); }},
        {"temp.xml", [&](const std::string& path) { return TempCrownExportXmlView("v", temp).run(path); }},
    };
    for (const auto& view : views)
    {
        SCOPED_TRACE(view.file);
        // The refusal has to come before the file is opened, or an empty file would be left behind
        // for the next check to find.
        EXPECT_FALSE(view.run(folder.file(view.file)));
        EXPECT_FALSE(fs::exists(folder.file(view.file)));
    }
}

TEST(CrownCaseXmlTypes, IdentifiersTypeTestAndEmptyBody)
{
    std::vector<std::pair<std::unique_ptr<ExportView>, int>> views;
    // The views get a null component, so construction, the type tests and body must all work
    // without one.
    views.emplace_back(std::make_unique<CRCrownExportXmlView>("v", nullptr), 9165);
    views.emplace_back(std::make_unique<DovrenCrownExportXmlView>("v", nullptr), 9223);
    views.emplace_back(std::make_unique<AsaCrownExportXmlView>("v", nullptr), 9114);
    views.emplace_back(std::make_unique<PcbCrownExportXmlView>("v", nullptr), 9278);
    views.emplace_back(std::make_unique<TempCrownExportXmlView>("v", nullptr), 9357);
    for (const auto& [view, typeId] : views)
    {
        EXPECT_EQ(view->getTypeId(), typeId);
        // Besides its own number each view answers to 9205 and 9216, which all five share.
        for (int id : {typeId, 9205, 9216})
            EXPECT_TRUE(view->isA(id)) << typeId << " " << id;
        // 9164 is one below the CR view's own 9165 and must be refused by every view, so isA can't
        // simply accept whatever it is given.
        EXPECT_FALSE(view->isA(9164));
        std::ostringstream out;
        // An empty body counts as success: it returns true and leaves the stream untouched.
        EXPECT_TRUE(view->body(out));
        EXPECT_TRUE(out.str().empty());
    }
}

} // namespace
} // namespace KTV::test
