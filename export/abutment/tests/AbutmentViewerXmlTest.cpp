// The healing abutment's viewer XML and the insertion guide: byte-exact files per view file format
// and model switches, escaped attribute values, archived earlier files, and false when the folders
// or the file cannot be made.

#include "export/abutment/ExportAigXmlView.h"
#include "export/abutment/ekv/EkvExportXmlTextView.h"
#include "export/abutment/tests/AbutmentExportFixture.h"

#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/tests/support/XmlWellFormed.h"
#include "services/DataPaths.h"

#include <filesystem>
#include <memory>

namespace KTV::test
{
namespace
{

// SetUp gives one titanium abutment values that can be recognised in the XML, such as 12.3456 in
// the view transform. The tests then run a view on a path under the temporary folder and compare
// the bytes. The same numbers appear with three digits in the healing abutment's file and with
// four in the insertion guide's.
class AbutmentViewerXmlTest : public AbutmentExportFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, since the temporary folder is used from the next line on.
        AbutmentExportFixture::SetUp();
        // The data root has to be set before DataPaths is asked for the viewer folder, which lies
        // below it.
        setEnv("QUORVANE_DATA_DIR", folder.file("data"));
        viewer = DataPaths::viewer();
        std::filesystem::create_directories(viewer);
        abutment = place<TitaniumAbutmentComp>(true);
        abutment->m_interface.implantId = 7;
        abutment->m_interface.interfaceDia = 4.1;
        abutment->m_interface.cboreHeight = 3.25;
        abutment->m_interface.cboreDia = 4.5678;
        // Shows up as the fourth number of the healing model's transform, "1 0 0 2.5". The
        // insertion guide's transform stays the identity, so the two views do not take the same
        // matrix.
        abutment->m_exportMatrices[1].m[3] = 2.5;
        // The cast relies on place having put the restoration in as root's first child.
        static_cast<RestorationComp*>(root.getChildren().front())->setPoi(Vector3(0.0, 0.0, 1.0), false);
        Transformer stored;
        // The identity with one offset, so the row "0 1 0 12.3" in the file can come only from
        // this stored transform.
        stored.m[0] = stored.m[5] = stored.m[10] = stored.m[15] = 1.0;
        stored.m[7] = 12.3456;
        std::unique_ptr<TransformerDAO> transformers(TransformerDAOFactory::getDAO(""));
        ASSERT_TRUE(transformers);
        XmlCaseToothIndexDAO index(std::string("test.SE"));
        // A result of -1 means that the case and tooth have no index entry yet.
        if (index.find(kCase, kTooth) == -1) // as opening the case does
            index.create(kCase, kTooth);
        // Update is tried first and create runs only if it answers false; create reports failure
        // as -1. Either way the transform is stored, or the test stops here.
        ASSERT_TRUE(transformers->update(kCase, kTooth, stored, false) ||
                    transformers->create(kCase, kTooth, stored, "placement") != -1);
    }
    // The configuration overrides are static and would reach into later tests, so the values
    // changed here are put back before the base cleans up.
    void TearDown() override
    {
        Config::overrideItem("Export", "GenerateVTK", "true");
        Config::overrideItem("Export", "GenerateSTL", "true");
        Config::overrideItem("Export", "CoreSurfModelCS", "Local");
        setEnv("QUORVANE_DATA_DIR", "");
        AbutmentExportFixture::TearDown();
    }

    // Runs the view on <folder>/5353H-14a_h.xml and answers the written file.
    std::string write(const std::string& format, const std::string& caseFolder, bool& answer)
    {
        // The format is set on the abutment before the view runs, and the view picks its model
        // elements by it.
        abutment->setViewFileFormat(format);
        EkvExportXmlTextView view("EkvExportXmlTextView", abutment);
        view.exportName = "5353H-14a";
        answer = view.run(caseFolder + "/5353H-14a_h.xml");
        // The path read is not the path given to run: the view drops the "H" and the revision
        // letter, so 5353H-14a_h.xml is written as 5353-14_h.xml.
        return TempFolder::read(caseFolder + "/5353-14_h.xml");
    }

    // The expected element for one model file. Only format and file name vary, while the transform
    // carries the 2.5 from SetUp.
    static std::string model(const std::string& format, const std::string& fileName)
    {
        return "  <healingAbutment model=\"5353H-14a\"\r\n"
               "            modelCS=\"Local\"\r\n"
               "            format=\"" +
               format +
               "\"\r\n"
               "            fileName=\"" +
               fileName +
               "\"\r\n"
               "            transform=\"1 0 0 2.5 0 1 0 0 0 0 1 0 0 0 0 1\">\r\n"
               "  </healingAbutment>\r\n";
    }

    // The expected document around the model elements, which may be an empty string. The stored
    // 12.3456 is cut to three digits and reads 12.3.
    static std::string file(const std::string& locPath, const std::string& models)
    {
        return "<?xml version=\"1.0\" ?>\r\n"
               "<healingAbutmentUnitView case=\"5353\" tooth=\"14\">\r\n"
               "  <location locPath=\"" +
               locPath +
               "\"></location>\r\n"
               "  <implant id=\"7\" interface=\"11\" diameter=\"4.1\"></implant>\r\n"
               "  <restoration poi=\"0 0 1\"></restoration>\r\n" +
               models +
               "  <viewTransform matrix=\"1 0 0 0 0 1 0 12.3 0 0 1 0 0 0 0 1\"></viewTransform>\r\n"
               "</healingAbutmentUnitView>\r\n";
    }

    Open<TitaniumAbutmentComp>* abutment = nullptr;
    std::string viewer;
};

TEST_F(AbutmentViewerXmlTest, WritesModelElementsByFormatAndSwitches)
{
    const std::string vtk = model("vtk", "5353H-14a_view_cha.vtk");
    const std::string stl = model("stl", "5353H-14a_view_cha.stl");
    struct Case
    {
        const char* format;
        const char* generateVtk;
        const char* generateStl;
        std::string models;
    };
    // With the vtk format each switch adds its own element, vtk before stl, and with both off no
    // element is left. With the stl format the stl element is written even though both switches
    // are off.
    for (const Case& c : {Case{"vtk", "true", "true", vtk + stl}, Case{"vtk", "false", "true", stl},
                          Case{"vtk", "true", "false", vtk}, Case{"vtk", "false", "false", ""},
                          Case{"stl", "false", "false", stl}})
    {
        SCOPED_TRACE(std::string(c.format) + " " + c.generateVtk + " " + c.generateStl);
        Config::overrideItem("Export", "GenerateVTK", c.generateVtk);
        Config::overrideItem("Export", "GenerateSTL", c.generateStl);
        // The test does not make this folder, so the view has to. Later rows find the file of the
        // row before and must replace it.
        const std::string caseFolder = (viewer + "/5353");
        bool answer = false;
        const std::string text = write(c.format, caseFolder, answer);
        EXPECT_EQ(text, file("viewer/5353", c.models)) << "the folder named from the data root";
        EXPECT_TRUE(parsesAsXml(text));
        EXPECT_TRUE(answer);
    }
}

TEST_F(AbutmentViewerXmlTest, ArchivesAFileAtTheGivenPath)
{
    const std::string caseFolder = viewer + "/5353";
    std::filesystem::create_directories(caseFolder);
    TempFolder::write(caseFolder + "/5353H-14a_h.xml", "older");
    bool answer = false;
    // Only asks that something was written; the exact bytes are checked by the format test.
    EXPECT_NE(write("stl", caseFolder, answer), "");
    EXPECT_TRUE(answer);
    EXPECT_EQ(TempFolder::read(caseFolder + "/archive/5353H-14a_h.xml"), "older");
    // The older file is moved and not copied. Nothing new takes its place, because the view writes
    // under the shorter name.
    EXPECT_FALSE(std::filesystem::exists(caseFolder + "/5353H-14a_h.xml"));
}

TEST_F(AbutmentViewerXmlTest, EscapesAttributeValues)
{
    // The folder name holds three characters that XML reserves, and it reaches the file through
    // locPath.
    const std::string caseFolder = (viewer + "/R&D<1>");
    bool answer = false;
    const std::string text = write("stl", caseFolder, answer);
    EXPECT_TRUE(answer);
    EXPECT_NE(text.find("locPath=\"viewer/R&amp;D&lt;1&gt;\""), std::string::npos) << text;
    // The escaped form "R&amp;D" does not contain "R&D", so a hit would mean that a raw name was
    // written somewhere.
    EXPECT_EQ(text.find("R&D"), std::string::npos);
    EXPECT_TRUE(parsesAsXml(text));
}

TEST_F(AbutmentViewerXmlTest, MissingFolderOrFileAnswersFalse)
{
    // Starts as true, so a false below must come from the view.
    bool answer = true;
    // A plain file where the case folder should be.
    TempFolder::write((viewer + "/blocked"), "x");
    write("vtk", (viewer + "/blocked/5353"), answer);
    EXPECT_FALSE(answer);

    // Now the viewer folder itself is gone. The view makes the case folder inside an existing
    // viewer folder, but not the viewer folder, so it answers false.
    std::filesystem::remove_all(viewer);
    write("vtk", (viewer + "/5353"), answer);
    EXPECT_FALSE(answer);
    EXPECT_FALSE(std::filesystem::exists((viewer + "/5353/5353-14_h.xml")));
}

TEST_F(AbutmentViewerXmlTest, InsertionGuideWritesTheCoreSurfaceAtFourDigits)
{
    // The mixed case and the ampersand show two steps at once: the value is written in lower case
    // and escaped, as "case&amp;local".
    Config::overrideItem("Export", "CoreSurfModelCS", "Case&Local");
    const std::string labFolder = folder.file("lab/5353");
    std::filesystem::create_directories(labFolder);
    const std::string path = labFolder + "/5353T-14a.xml";
    // The guide writes to the very path it is given, so the older file has to be moved to the
    // archive before the new one takes its name.
    TempFolder::write(path, "older");
    ExportAigXmlView view("ExportAigXmlView", abutment);
    view.exportName = "5353T-14a";
    ASSERT_TRUE(view.run(path));
    // Put back right after the run; if the assertion above stops the test, TearDown does it.
    Config::overrideItem("Export", "CoreSurfModelCS", "Local");
    // Four digits turn 12.3456 into 12.35 and 4.5678 into 4.568. The tiny 6.123e-17 is what the
    // cosine of a right angle leaves in double precision, and it is written as it is. locPath is
    // the full folder here, not one relative to the data root.
    const std::string text = TempFolder::read(path);
    // The restoration direction in the abutment's frame, unrounded.
    EXPECT_EQ(text, "<?xml version=\"1.0\" ?>\r\n"
                    "<abutmentUnitView case=\"5353\" tooth=\"14\">\r\n"
                    "  <location locPath=\"" +
                        labFolder +
                        "\"></location>\r\n"
                        "  <implant id=\"7\" interface=\"11\" diameter=\"4.1\"></implant>\r\n"
                        "  <restoration poi=\"-1 0 6.123e-17\"></restoration>\r\n"
                        "  <counterbore height=\"3.25\" diameter=\"4.568\"></counterbore>\r\n"
                        "  <abutment model=\"5353T-14a\"\r\n"
                        "            modelCS=\"case&amp;local\"\r\n"
                        "            format=\"stl\"\r\n"
                        "            fileName=\"5353T-14a_coresurf.stl\"\r\n"
                        "            transform=\"1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\">\r\n"
                        "  </abutment>\r\n"
                        "  <viewTransform matrix=\"1 0 0 0 0 1 0 12.35 0 0 1 0 0 0 0 1\"></viewTransform>\r\n"
                        "</abutmentUnitView>\r\n");
    EXPECT_TRUE(parsesAsXml(text));
    EXPECT_EQ(TempFolder::read(labFolder + "/archive/5353T-14a.xml"), "older");
    EXPECT_EQ(view.getTypeId(), 9198);
}

TEST_F(AbutmentViewerXmlTest, InsertionGuideWithoutFolderAnswersFalse)
{
    // A plain file stands where a parent folder is needed, so the folder below it cannot be made.
    TempFolder::write(folder.file("blocked"), "x");
    ExportAigXmlView view("ExportAigXmlView", abutment);
    view.exportName = "5353T-14a";
    EXPECT_FALSE(view.run(folder.file("blocked/5353/5353T-14a.xml")));
}

} // namespace
} // namespace KTV::test
