// The viewer XML files of crowns and abutments written by the views on real components in their
// tooth unit: byte for byte per view file format and model switches, read back through Xerces,
// the stored view transform and its absence, and the failures with their messages.
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/InterfaceParameters.h"
#include "export/abutment/ExportXmlTextView.h"
#include "export/crown/CrownViewXmlTextView.h"
#include "export/crown/asa/AsaCrownViewXmlTextView.h"
#include "export/crown/pcb/PcbCrownViewXmlTextView.h"
#include "export/crown/sr/SRCrownXmlView.h"
#include "export/crown/temp/TempCrownViewXmlTextView.h"
#include "services/Config.h"
#include "services/tests/SettingsTestSupport.h"

#include "data/tests/support/XmlWellFormed.h"
#include "export/crown/tests/CrownViewerFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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

// The translation 12.345, 1234.5, 0.00001 of poi as it must appear in the file: sixteen values,
// row by row, with three significant digits. So 12.345 becomes 12.3, 1234.5 needs four digits
// before the point and turns into 1.23e+03, and 0.00001 is written 1e-05. The translation stands
// at the fourth, eighth and twelfth place.
const char* const kPoi = "1 0 0 12.3 0 1 0 1.23e+03 0 0 1 1e-05 0 0 0 1";
// The text of a stored translation (0, 4.5, 0): 4.5 is the eighth value, the end of the second
// row.
const char* const kStored = "1 0 0 0 0 1 0 4.5 0 0 1 0 0 0 0 1";
// What the crown views write when no view transform was stored: the element stays and its matrix
// is all zeros, not the identity.
const char* const kZeros = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";

// Builds the expected element of one model file. The model name and the transform are fixed to
// 6464C-14a and kPoi, so it fits only components placed at poi and views run under that export
// name. The attribute order, the CRLF line ends and the separate closing tag are part of the
// comparison.
std::string modelElement(const std::string& element, const std::string& format, const std::string& fileName)
{
    // The count comes first and the character second: twelve blanks indent each attribute after
    // the first.
    const std::string blanks(12, ' ');
    return "  <" + element + " model=\"6464C-14a\"\r\n" + blanks + "modelCS=\"Local\"\r\n" + blanks +
           "format=\"" + format + "\"\r\n" + blanks + "fileName=\"" + fileName + "\"\r\n" + blanks +
           "transform=\"" + kPoi + "\">\r\n  </" + element + ">\r\n";
}

// The element is closed by its own end tag on the same line, not by a self-closing one; the
// comparisons are byte for byte, so the difference counts.
std::string viewTransform(const std::string& values)
{
    return "  <viewTransform matrix=\"" + values + "\"></viewTransform>\r\n";
}

// Adds to the shared fixture what the tests repeat: running a view of a given class under a fixed
// export name, and reading the result from the case folder.
class ViewerXml : public CrownViewerFixture
{
protected:
    // Makes a new view for each call, so no state passes from one run to the next. The export name
    // has to be set before run, because it ends up in the model attribute and in the model file
    // names. The answer is the view's own success flag.
    template <class View> bool run(brandel::Component* component, const std::string& path)
    {
        View view("view", component);
        view.exportName = "6464C-14a";
        return view.run(path);
    }
    // The name is relative to the case folder and not to the path given to run: the crown views
    // are handed a path under export but write their file here.
    std::string caseFile(const std::string& name) { return readFileBytes(caseFolder + "/" + name); }

    // One value for each way of printing with three digits: plain with rounding, large with an
    // exponent, small with an exponent. A change of precision or number format would show up in
    // kPoi.
    const Transformer poi = translationRecord(12.345, 1234.5, 0.00001);
};

TEST_F(ViewerXml, CementedCrownFilesByFormatAndSwitchesByteForByte)
{
    answer(DetermineMaterial::FullContourCrown, true);
    auto* crown = addPlacedCrown<CementedCrownComp>("CementedCrown", poi);
    storeViewTransform(kUnitTooth, translationRecord(0.0, 4.5, 0.0));
    // The crown views do not make this folder themselves; without it the file could not be opened
    // and run would answer false.
    fs::create_directories(caseFolder);
    const std::string head = "<?xml version=\"1.0\" ?>\r\n<crownUnitView case=\"6464\" tooth=\"814\">\r\n"
                             "  <ProductType>FullContourCrown</ProductType>\r\n";
    const std::string tail = viewTransform(kStored) + "</crownUnitView>\r\n";
    const std::string vtk = modelElement("crcrown", "vtk", "6464C-14a_view_crc.vtk");
    const std::string stl = modelElement("crcrown", "stl", "6464C-14a_view_crc.stl");
    // Only the exact lower-case format vtk looks at the two switches, which then choose the vtk
    // and stl elements separately; with both off the file still has its root and view transform.
    // Any other format tried here gives one element of that format whatever the switches say: stl
    // appears with both off, and VTK in capitals is taken literally, down to the file extension.
    const struct
    {
        const char* format;
        const char* generateVtk;
        const char* generateStl;
        std::string models;
    } cases[] = {
        {"vtk", "true", "true", vtk + stl},
        {"vtk", "false", "true", stl},
        {"vtk", "false", "false", ""},
        {"stl", "false", "false", stl},
        {"vtp", "true", "true", modelElement("crcrown", "vtp", "6464C-14a_view_crc.vtp")},
        {"VTK", "true", "true", modelElement("crcrown", "VTK", "6464C-14a_view_crc.VTK")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.format) + " " + c.generateVtk + " " + c.generateStl);
        modelSwitches(c.generateVtk, c.generateStl);
        // On the crown the export name holds the view file format, while the exportName of the
        // view is the model name 6464C-14a. The two must not be mixed up.
        crown->setExportName(c.format);
        ASSERT_TRUE(run<CrownViewXmlTextView>(crown, folder.file("export/6464C-14a_crc.xml")));
        // Each round writes the same file name again, so the full comparison also shows that the
        // earlier content was replaced and not added to.
        const std::string text = caseFile("6464-14_crc.xml");
        EXPECT_EQ(text, head + c.models + tail);
        EXPECT_TRUE(parsesAsXml(text));
    }
}

TEST_F(ViewerXml, ViewFileFormatStartsAsStl)
{
    auto* crown = addPlacedCrown<CementedCrownComp>("CementedCrown", poi);
    // No format has been set on this crown, so this is its starting value.
    EXPECT_EQ(crown->getExportName(), "stl");
    fs::create_directories(caseFolder);
    ASSERT_TRUE(run<AsaCrownViewXmlTextView>(crown, folder.file("export/6464C-14a_crc.xml")));
    // The Asa view uses the same file name and root as CrownViewXmlTextView but writes no
    // ProductType line. No view transform was stored, hence the zeros.
    EXPECT_EQ(caseFile("6464-14_crc.xml"),
              "<?xml version=\"1.0\" ?>\r\n<crownUnitView case=\"6464\" tooth=\"814\">\r\n" +
                  modelElement("crcrown", "stl", "6464C-14a_view_crc.stl") + viewTransform(kZeros) +
                  "</crownUnitView>\r\n");
}

TEST_F(ViewerXml, FileNamesRootsAndProductTypesPerMember)
{
    auto* crown = addPlacedCrown<CementedCrownComp>("CementedCrown", poi);
    auto* temporary = new Placed<TempCrownComp>("TempCrown", brandel::CaseId(kUnitCase), kUnitTooth);
    temporary->setImplantTransform(poi);
    unit->addChild(temporary);
    fs::create_directories(caseFolder);
    const std::string declaration = "<?xml version=\"1.0\" ?>\r\n";
    const std::string crcrown = modelElement("crcrown", "stl", "6464C-14a_view_crc.stl");
    const std::string zeros = viewTransform(kZeros);
    // Each row wraps its view class in a function, since run is a template and the classes could
    // not otherwise share a table. All are given the same path, so the differing file names come
    // from the views: the PCB file carries tooth 814 in its name, the other two carry 14, and the
    // temporary crown has its own root, tooth 914 and model element.
    const struct
    {
        const char* member;
        std::function<bool(const std::string&)> run;
        const char* file;
        std::string text;
    } cases[] = {
        {"Dovren", [&](const std::string& p) { return run<CrownViewXmlTextView>(crown, p); },
         "6464-14_crc.xml",
         declaration +
             "<crownUnitView case=\"6464\" tooth=\"814\">\r\n"
             "  <ProductType>ReducedDovrenCrown</ProductType>\r\n" +
             crcrown + zeros + "</crownUnitView>\r\n"},
        {"PCB", [&](const std::string& p) { return run<PcbCrownViewXmlTextView>(crown, p); }, "6464-814.xml",
         declaration + "<crownUnitView case=\"6464\" tooth=\"814\">\r\n" + crcrown + zeros +
             "</crownUnitView>\r\n"},
        {"Temp", [&](const std::string& p) { return run<TempCrownViewXmlTextView>(temporary, p); },
         "6464-14_tempcrown.xml",
         declaration +
             "<tempCrownUnitView case=\"6464\" tooth=\"914\">\r\n"
             "  <ProductType>TempCrownOutOfOcclusion</ProductType>\r\n" +
             modelElement("tempcrown", "stl", "6464C-14a_view_tcb.stl") + zeros + "</tempCrownUnitView>\r\n"},
    };
    // Set after the table is built but in time, because the functions in it run only in the loop.
    // Dovren without an answer for full contour gives ReducedDovrenCrown.
    answer(DetermineMaterial::DovrenCrown, true);
    answer(DetermineMaterial::OutOfOcclusionTempCrown, true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.member);
        ASSERT_TRUE(c.run(folder.file("export/6464C-14a.xml")));
        const std::string text = caseFile(c.file);
        EXPECT_EQ(text, c.text);
        EXPECT_TRUE(parsesAsXml(text));
    }
    // Without a path extension the file has none.
    ASSERT_TRUE(run<PcbCrownViewXmlTextView>(crown, folder.file("export/noextension")));
    EXPECT_TRUE(fs::exists(caseFolder + "/6464-814"));
}

TEST_F(ViewerXml, ProductTypeFollowsTheFourSettings)
{
    auto* crown = addPlacedCrown<CementedCrownComp>("CementedCrown", poi);
    fs::create_directories(caseFolder);
    // The two answers are independent: full contour chooses the beginning of the name, FullContour
    // or Reduced, and dovren puts Dovren before Crown. For example true and false give
    // ReducedDovrenCrown.
    const struct
    {
        bool dovren;
        bool fullContour;
        const char* type;
    } cases[] = {{false, false, "ReducedCrown"},
                 {false, true, "FullContourCrown"},
                 {true, false, "ReducedDovrenCrown"},
                 {true, true, "FullContourDovrenCrown"}};
    for (const auto& c : cases)
    {
        // Drops the answers of the round before, so that each row depends on its own two values
        // only.
        DetermineMaterial::clearAnswers();
        answer(DetermineMaterial::DovrenCrown, c.dovren);
        answer(DetermineMaterial::FullContourCrown, c.fullContour);
        ASSERT_TRUE(run<CrownViewXmlTextView>(crown, folder.file("export/x.xml")));
        // Searches for the whole line with indent, tags and line end, so a longer or shorter type
        // name cannot match by accident.
        EXPECT_NE(
            caseFile("6464-14_crc.xml").find(std::string("  <ProductType>") + c.type + "</ProductType>\r\n"),
            std::string::npos)
            << c.type;
    }
}

TEST_F(ViewerXml, ScrewRetainedCrownIsAnAbutmentUnitAndMakesItsFolder)
{
    auto* crown = addPlacedCrown<SRCrownComp>("SRCrown", poi);
    // This local is passed by address and lives until the end of the test body, past both runs of
    // the view.
    InterfaceParameters screw;
    screw.implantId = 7;
    screw.interfaceId = 11;
    screw.interfaceDia = 4.5;
    crown->setScrewData(&screw);
    restoration->setPoi(Vector3(0.0, 0.0, 1.0), false);
    storeViewTransform(kUnitTooth, translationRecord(0.0, 4.5, 0.0));
    // The root and the model element are those of an abutment although the component is a crown,
    // and the tooth is plain 14. The implant line repeats the screw data, the restoration line the
    // point set above, and the transform is the crown's own placement.
    const std::string head = "<?xml version=\"1.0\" ?>\r\n<abutmentUnitView case=\"6464\" tooth=\"14\">\r\n"
                             "  <location locPath=\"viewer/6464\"></location>\r\n"
                             "  <implant id=\"7\" interface=\"11\" diameter=\"4.5\"></implant>\r\n"
                             "  <restoration poi=\"0 0 1\"></restoration>\r\n" +
                             modelElement("abutment", "stl", "6464C-14a_view.stl");

    // The folder must be absent before the run, otherwise the test would not show that this view
    // makes it, unlike the crown views.
    ASSERT_FALSE(fs::exists(caseFolder));
    ASSERT_TRUE(run<SRCrownXmlView>(crown, folder.file("export/6464C-14a_src.xml")));
    std::string text = caseFile("6464-14.xml");
    EXPECT_EQ(text, head + viewTransform(kStored) + "</abutmentUnitView>\r\n");
    EXPECT_TRUE(parsesAsXml(text));

    // A second run archives the first file; without an abutment the view transform is left out.
    unit->removeChild(abutment);
    // Deleted only after removeChild, so the unit no longer refers to it.
    delete abutment;
    // The pointer belongs to the fixture and must not be left pointing at the deleted object.
    abutment = nullptr;
    ASSERT_TRUE(run<SRCrownXmlView>(crown, folder.file("export/6464C-14a_src.xml")));
    // The variable text still holds the first run's content, so the archived copy has to be
    // identical to it.
    EXPECT_EQ(readFileBytes(caseFolder + "/archive/6464-14.xml"), text);
    // The transform is still stored for the tooth, yet the element is gone altogether, where the
    // crown views would write zeros.
    EXPECT_EQ(caseFile("6464-14.xml"), head + "</abutmentUnitView>\r\n");
}

TEST_F(ViewerXml, AbutmentUnitBesideTheGivenPath)
{
    abutment->setViewFileFormat("vtk");
    modelSwitches("true", "false");
    storeViewTransform(kUnitTooth, translationRecord(0.0, 4.5, 0.0));
    // This view writes into the folder of the path it is given, not into the case folder, and
    // repeats that folder in locPath. From the path's file name nothing remains but the extension.
    const std::string target = folder.file("viewer-out/6464");
    ASSERT_TRUE(run<ExportXmlTextView>(abutment, target + "/6464C-14a_view.xml"));
    const std::string text = readFileBytes(target + "/6464-14.xml");
    const std::string transform = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";
    const std::string blanks(12, ' ');
    // The implant values are read from the component, so the expected text follows whatever the
    // fixture sets up.
    const InterfaceParameters interface = abutment->getInterfaceParameters();
    std::ostringstream diameter;
    // The same three significant digits as in the file; with the default of six the texts could
    // differ.
    diameter.precision(3);
    diameter << interface.interfaceDia;
    const Transformer abutmentPoi = abutment->getExportMatrix(1);
    std::ostringstream poiValues;
    poiValues.precision(3);
    // A blank goes before each value except the first, which gives sixteen values without one at
    // the end.
    for (int i = 0; i < 16; ++i)
        poiValues << (i ? " " : "") << abutmentPoi.m[i];
    // Written out here because modelElement would put kPoi in the transform, while this abutment
    // has a matrix of its own. The restoration point is 0 0 0, as this test sets none.
    EXPECT_EQ(text, "<?xml version=\"1.0\" ?>\r\n<abutmentUnitView case=\"6464\" tooth=\"14\">\r\n"
                    "  <location locPath=\"" +
                        target + "\"></location>\r\n  <implant id=\"" + std::to_string(interface.implantId) +
                        "\" interface=\"" + std::to_string(interface.interfaceId) + "\" diameter=\"" +
                        diameter.str() +
                        "\"></implant>\r\n"
                        "  <restoration poi=\"0 0 0\"></restoration>\r\n"
                        "  <abutment model=\"6464C-14a\"\r\n" +
                        blanks + "modelCS=\"Local\"\r\n" + blanks + "format=\"vtk\"\r\n" + blanks +
                        "fileName=\"6464C-14a_view.vtk\"\r\n" + blanks + "transform=\"" + poiValues.str() +
                        "\">\r\n  </abutment>\r\n" + viewTransform(kStored) + "</abutmentUnitView>\r\n");
    EXPECT_TRUE(parsesAsXml(text));
}

TEST_F(ViewerXml, OrderTextsAreEscaped)
{
    auto* crown = addPlacedCrown<CementedCrownComp>("CementedCrown", poi);
    fs::create_directories(caseFolder);
    // The value holds all five characters that XML reserves, so each replacement is tried once.
    Config::overrideItem("Export", "ViewModelCS", "A&B<\"'>");
    // Built by hand because the run helper would set the plain export name.
    AsaCrownViewXmlTextView view("view", crown);
    view.exportName = "6464&<C>";
    ASSERT_TRUE(view.run(folder.file("export/x.xml")));
    const std::string text = caseFile("6464-14_crc.xml");
    EXPECT_NE(text.find("model=\"6464&amp;&lt;C&gt;\""), std::string::npos) << text;
    // Each character must be replaced exactly once: escaping the ampersand after the others would
    // turn &lt; into &amp;lt; and fail here.
    EXPECT_NE(text.find("modelCS=\"A&amp;B&lt;&quot;&apos;&gt;\""), std::string::npos) << text;
    EXPECT_TRUE(parsesAsXml(text));
}

TEST_F(ViewerXml, FailuresAnswerFalseAndLogTheViewsMessage)
{
    auto* crown = addPlacedCrown<CementedCrownComp>("CementedCrown", poi);
    auto* temporary = new Placed<TempCrownComp>("TempCrown", brandel::CaseId(kUnitCase), kUnitTooth);
    unit->addChild(temporary);
    auto* screwRetained = addPlacedCrown<SRCrownComp>("SRCrown", poi);
    // The temporary crown's view logs to the same logger as CrownViewXmlTextView, so the prefix of
    // the message, not the logger, tells the two apart.
    const struct
    {
        const char* logger;
        const char* prefix;
        std::function<bool(const std::string&)> run;
    } views[] = {
        {"morvane.zpr.components.crownviewxmltextview", "CrownViewXmlTextView",
         [&](const std::string& p) { return run<CrownViewXmlTextView>(crown, p); }},
        {"morvane.zpr.components.AsaCrownViewXmlTextView", "AsaCrownViewXmlTextView",
         [&](const std::string& p) { return run<AsaCrownViewXmlTextView>(crown, p); }},
        {"morvane.zpr.components.PcbCrownViewXmlTextView", "PcbCrownViewXmlTextView",
         [&](const std::string& p) { return run<PcbCrownViewXmlTextView>(crown, p); }},
        {"morvane.zpr.components.crownviewxmltextview", "TempCrownViewXmlTextView",
         [&](const std::string& p) { return run<TempCrownViewXmlTextView>(temporary, p); }},
        {"morvane.zpr.components.srcrownxmlview", "SRCrownXmlView",
         [&](const std::string& p) { return run<SRCrownXmlView>(screwRetained, p); }},
        {"morvane.zpr.components.exportxmltextview", "ExportXmlTextView",
         [&](const std::string& p) { return run<ExportXmlTextView>(abutment, p); }},
    };
    const std::string blocked = folder.file("blocked");
    // A plain file under this name keeps a folder of the same name from being made.
    TempFolder::write(blocked, "a file");
    const std::string message = "::definition - ";
    for (const auto& view : views)
    {
        SCOPED_TRACE(view.prefix);
        // Made anew in each round, so it holds the messages of one view only.
        settings_support::LogCapture log(view.logger);
        // Hides the crown pointer of the same name inside the loop; the functions in the table
        // captured the pointer and are not affected.
        const bool screwRetained = std::string(view.prefix) == "SRCrownXmlView";
        // The export folder cannot be made: a file stands in its place. The screw-retained
        // crown's view takes only the extension of the path.
        EXPECT_EQ(view.run(blocked + "/x.xml"), screwRetained);
        // The viewer folder is missing.
        fs::rename(viewer, viewer + "-gone");
        EXPECT_FALSE(view.run(folder.file("export/x.xml")));
        // Put back before the next round, since the first check of the next view needs the viewer
        // folder in place.
        fs::rename(viewer + "-gone", viewer);
        const std::string prefix = std::string(view.prefix) + message;
        // The order is that of the two runs above: first the blocked path, then the absent viewer
        // folder.
        const std::vector<std::string> expected = {prefix +
                                                       "Could not find and create the case Viewer directory!",
                                                   prefix + "Could not find Viewer directory!"};
        // Its first run succeeded and logged nothing, so only the second message is left.
        if (screwRetained)
            EXPECT_EQ(log.messages(), std::vector<std::string>{expected[1]});
        else
            EXPECT_EQ(log.messages(), expected);
        for (const auto& event : log.events())
            EXPECT_EQ(event.level, "ERROR");
    }

    // The crown views do not make the case viewer folder: no file can be opened.
    fs::remove_all(caseFolder);
    settings_support::LogCapture log("morvane.zpr.components.PcbCrownViewXmlTextView");
    EXPECT_FALSE(run<PcbCrownViewXmlTextView>(crown, folder.file("export/x.xml")));
    EXPECT_EQ(log.messages(),
              std::vector<std::string>{
                  "PcbCrownViewXmlTextView::definition - could not open Abutment unit xml file!"});

    // Another component class writes nothing.
    fs::create_directories(caseFolder);
    EXPECT_FALSE(run<TempCrownViewXmlTextView>(crown, folder.file("export/x.xml")));
    EXPECT_FALSE(run<CrownViewXmlTextView>(abutment, folder.file("export/x.xml")));
    EXPECT_FALSE(run<ExportXmlTextView>(crown, folder.file("export/x.xml")));
    // The folder was emptied and made again just before, so even a partly written file from one of
    // the three refused runs would be noticed.
    EXPECT_TRUE(fs::is_empty(caseFolder));
}

// The views are built without a component, so the constructors and type tests have to cope with
// null.
TEST(ViewerXmlTypes, IdentifiersAndTypeTests)
{
    std::vector<std::pair<std::unique_ptr<ExportView>, int>> views;
    views.emplace_back(std::make_unique<CrownViewXmlTextView>("v", nullptr), 9171);
    views.emplace_back(std::make_unique<AsaCrownViewXmlTextView>("v", nullptr), 9130);
    views.emplace_back(std::make_unique<PcbCrownViewXmlTextView>("v", nullptr), 9285);
    views.emplace_back(std::make_unique<TempCrownViewXmlTextView>("v", nullptr), 9360);
    views.emplace_back(std::make_unique<SRCrownXmlView>("v", nullptr), 9345);
    views.emplace_back(std::make_unique<ExportXmlTextView>("v", nullptr), 9215);
    for (const auto& [view, typeId] : views)
    {
        EXPECT_EQ(view->getTypeId(), typeId);
        // Besides its own identifier each view answers to 9205 and 9216. The picture views answer
        // to 9216 as well but not to 9205.
        for (int id : {typeId, 9205, 9216})
            EXPECT_TRUE(view->isA(id)) << typeId << " " << id;
        EXPECT_FALSE(view->isA(9207));
        std::ostringstream out;
        // body succeeds without putting anything into the stream; the XML is produced by run.
        EXPECT_TRUE(view->body(out));
        EXPECT_TRUE(out.str().empty());
        EXPECT_FALSE(view->run("/nowhere/x.xml")) << "no component";
    }
}

} // namespace
} // namespace KTV::test
