// The temporary crown's dispatch table and its export state, run with views of the real classes
// whose file writing is replaced, on a real temporary crown beside a statistical unit crown.
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/production/ExportData.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/solids/CementedCrownSolid.h"
#include "export/crown/CrownAxsysXmlView.h"
#include "export/crown/temp/TempCrownExport.h"
#include "export/crown/temp/TempCrownExportTextView.h"
#include "export/crown/temp/TempCrownStlView.h"
#include "export/crown/temp/TempCrownTolvekVtkView.h"
#include "export/crown/temp/TempCrownTolvekXmlView.h"
#include "export/crown/temp/TempCrownViewStlView.h"
#include "export/crown/temp/TempCrownViewXmlTextView.h"
#include "export/crown/temp/TempInsideCBoreIgesView.h"
#include "services/Config.h"

#include "export/crown/tests/CrownUnitFixture.h"
#include "export/views/tests/RecordedView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace KTV::test
{
namespace
{

namespace fs = std::filesystem;

// The literals "6363T-14a" in both tests spell out this case, the tooth below and the revision "a"
// given in SetUp, so a change to either number must be carried into them.
constexpr int kTempCrownCase = 6363;
constexpr int kTempCrownTooth = 14;

// The unit crown's mesio-distal scale (its first model coefficient).
double widthScale(LSMCrown& model)
{
    std::vector<double> values;
    model.getModelCoefficients(values);
    // at() throws when the model hands back no coefficients, so an empty model fails the test
    // instead of being read past its end.
    return values.at(0);
}

// A recorded view that notes the unit crown's width while it runs and answers as told.
template <class View> class Probe : public Recorded<View>
{
public:
    // The model is the one under the unit crown, borrowed and not owned. An answer of false plays
    // a view that fails.
    Probe(const std::string& name, brandel::Component* component, LSMCrown* model, bool answer = true)
        : Recorded<View>(name, component), m_model(model), m_answer(answer)
    {
    }
    // The recorded base runs first and its result is dropped, so a probe told to fail has still
    // left its path in recordedPaths(). That is why the failing viewer file appears in the
    // expected list of its case. The width is read here because the writer is in the middle of its
    // run at this moment.
    bool definition(std::string path) override
    {
        Recorded<View>::definition(path);
        widths.push_back(widthScale(*m_model));
        return m_answer;
    }

    // Gains one entry per call, so its size also tells how often the view ran.
    std::vector<double> widths;

private:
    LSMCrown* m_model;
    bool m_answer;
};

// Builds one unit holding an abutment, a unit crown with a statistical model and the temporary
// crown. The tests build recording views on the temporary crown and pass them to write(), then
// compare the paths, the files on disk, the package names and the model's width.
class TempCrownFileSet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The recorded paths and the material answers are reached through free and static
        // functions, not through the fixture, so what an earlier test left there has to go before
        // this one stores its own.
        recordedPaths().clear();
        DetermineMaterial::clearAnswers();
        DetermineMaterial::storeAnswer(kTempCrownCase, kTempCrownTooth, DetermineMaterial::TempCrown, true);
        // An override returns 0 when it is accepted. A failed ASSERT in SetUp keeps the test body
        // from running with the wrong settings.
        ASSERT_EQ(Config::overrideItem("Export", "AbutmentModelForCementedCrown", "yes"), 0);
        ASSERT_EQ(Config::overrideItem("Export", "DovrenCrownInsideBoundaryAddOn", "yes"), 0);
        fs::create_directories(exportFolder);
        fs::create_directories(tolvekFolder);
        data.setRevision(kTempCrownTooth, "a");
        data.setFlag(ExportData::kProductionFiles, true);
        data.setFlag(ExportData::kViewerFiles, true);
        data.setViewFileFormat("stl");
        // The Tolvek files are expected in this folder, while the other files go to exportFolder,
        // so a mix-up of the two shows in the paths.
        data.setOutputName(tolvekFolder);
        root.addChild(unit);
        unit->addChild(abutment);
        unitCrown->setModel(model);
        unit->addChild(unitCrown);
        unit->addChild(temp);
        model->update();
        // Taken last, after update() and before a writer exists, so it is the width the crown must
        // return to.
        widthBefore = widthScale(*model);
    }
    void TearDown() override { DetermineMaterial::clearAnswers(); }

    // Prepares and runs the writer; the tooth's result code.
    int write(std::vector<ExportView*> views)
    {
        // The writer lives just for this call. The result code is read while it still exists, but
        // a caller that looks at the model afterwards sees it with the writer already destroyed.
        TempCrownExport writer(temp, &data);
        writer.prepare();
        EXPECT_EQ(data.getExportResult(kTempCrownTooth), 0);
        writer.write(exportFolder, folder.file("viewer"), views);
        return data.getExportResult(kTempCrownTooth);
    }

    // Members are initialised in the order of declaration, so moving this line below the model
    // would break the order it asks for.
    const fixtures::DataRoot& shapes = crownShapeData(); // before the statistical crown
    TempFolder folder{"TempCrownFileSet"};
    const std::string exportFolder = folder.file("export/tooth");
    const std::string tolvekFolder = folder.file("tolvek");
    ExportData data;
    QuorvaneCaseComp root{brandel::CaseId(kTempCrownCase), 0};
    // The components made with new are linked into the tree in SetUp, and the fixture deletes none
    // of them itself.
    ToothUnitComp* unit = new ToothUnitComp("ToothUnit", brandel::CaseId(kTempCrownCase), kTempCrownTooth);
    TitaniumAbutmentComp* abutment =
        new TitaniumAbutmentComp("Abutment", brandel::CaseId(kTempCrownCase), kTempCrownTooth, false);
    CrownComp* unitCrown = new CrownComp("UnitCrown", brandel::CaseId(kTempCrownCase), kTempCrownTooth);
    LSMCrown* model = new LSMCrown(kTempCrownTooth, 2, 0, false);
    TempCrownComp* temp = new TempCrownComp("TempCrown", brandel::CaseId(kTempCrownCase), kTempCrownTooth);
    double widthBefore = 0.0;
};

TEST_F(TempCrownFileSet, TolvekFilesTakeTheDataFileNameInTheTolvekFolderOnlyWithTheirSwitch)
{
    // The pass without the switch has to come first: the Tolvek folder is not emptied between
    // passes, so an XML file from the other order would still be there when its absence is
    // checked.
    for (const auto& [tolvek, format, stlFileType] :
         std::vector<std::tuple<bool, std::string, int>>{{false, "ascii", 1}, {true, "binary", 2}})
    {
        SCOPED_TRACE(tolvek);
        recordedPaths().clear();
        data.setFlag(ExportData::kTolvekOutput, tolvek);
        data.setFileFormat(format);
        // The name given to a recorded view is also what the test expects to read as the contents
        // of its XML or text file.
        Recorded<TempCrownTolvekXmlView> tolvekXml("TempCrownTolvekXmlView", temp);
        Recorded<TempCrownTolvekVtkView> tolvekVtk("TempCrownTolvekVtkView", temp);
        Recorded<TempCrownStlView> body("TempCrownStlView", temp);
        Recorded<TempCrownViewStlView> viewer("TempCrownViewStlView", temp);
        Recorded<TempCrownViewXmlTextView> viewerXml("TempCrownViewXmlView", temp);
        Recorded<TempCrownExportTextView> text("TempCrownExportTextView", temp);
        Recorded<CrownAxsysXmlView> info("CrownAxsysXmlView", temp);
        Recorded<TempInsideCBoreIgesView> inside("TempInsideCboreIgesView", temp);
        EXPECT_EQ(write({&tolvekXml, &tolvekVtk, &body, &viewer, &viewerXml, &text, &info, &inside}), 0);

        const std::string base = std::string("6363T-14a");
        std::vector<std::string> paths;
        // The VTK path leads the list because its view is passed before the body view. The Tolvek
        // XML and the ".txt" file do not show up among the recorded paths in either pass, so they
        // are checked on disk instead.
        if (tolvek)
            paths.push_back(tolvekFolder + "/tempcrown_tolvek_14.vtk");
        for (const char* name :
             {"_body.stl", "_view_tcb.stl", "_tempcrown.xml", ".constructionInfo", "_insidecbore.igs"})
            paths.push_back(exportFolder + "/" + base + name);
        EXPECT_EQ(recordedPaths(), paths);
        EXPECT_EQ(fs::exists(tolvekFolder + "/tempcrown_tolvek_14.xml"), tolvek);
        if (tolvek)
        {
            EXPECT_EQ(readFileBytes(tolvekFolder + "/tempcrown_tolvek_14.xml"), "TempCrownTolvekXmlView");
        }
        EXPECT_EQ(readFileBytes(exportFolder + "/" + base + ".txt"), "TempCrownExportTextView");
        // The same six names are expected after both passes, so a second write must not append to
        // the first one's list. The Tolvek and viewer files stay out of it.
        EXPECT_EQ(temp->packageFileNames,
                  (std::vector<std::string>{base + "_body.stl", base + "_body_abutment.stl", base + ".txt",
                                            base + ".constructionInfo", base + "_insidecbore.igs",
                                            base + "_insidecbore_addon.stl"}));
        EXPECT_TRUE(temp->labFileNames.empty());
        EXPECT_EQ(abutment->getExportBaseName(), base);
        EXPECT_EQ(temp->getExportName(), "stl");
        EXPECT_EQ(temp->getMode(), 2) << "the viewer model leaves the crown at view resolution";
        // "ascii" reaches the body view as 1 and "binary" as 2, while the viewer model keeps 0 in
        // both passes.
        EXPECT_EQ(body.stlFileType, stlFileType);
        EXPECT_EQ(viewer.stlFileType, 0);
    }
}

TEST_F(TempCrownFileSet, ViewsRunOnTheWidenedCrownWhichIsRestoredHoweverTheWriteEnds)
{
    struct Case
    {
        const char* name;
        bool viewerAnswers;
        int result;
        std::vector<std::string> files;
    };
    for (const Case& c : std::vector<Case>{
             {"all views answer", true, 0, {"_body.stl", "_view_tcb.stl", "_tempcrown.xml"}},
             {"the viewer model fails", false, 8, {"_body.stl", "_view_tcb.stl"}},
         })
    {
        SCOPED_TRACE(c.name);
        recordedPaths().clear();
        // The export data is shared by the cases, and write() expects 0 after preparing, so a code
        // such as the 8 of a failed case must not carry over.
        data.setExportResult(kTempCrownTooth, 0);
        Probe<TempCrownStlView> body("TempCrownStlView", temp, model);
        Probe<TempCrownViewStlView> viewer("TempCrownViewStlView", temp, model, c.viewerAnswers);
        Probe<TempCrownViewXmlTextView> viewerXml("TempCrownViewXmlView", temp, model);
        EXPECT_EQ(write({&body, &viewer, &viewerXml}), c.result);

        const std::string base = std::string("6363T-14a");
        std::vector<std::string> paths;
        for (const std::string& name : c.files)
            paths.push_back(exportFolder + "/" + base + name);
        EXPECT_EQ(recordedPaths(), paths) << "a failing view ends the views";
        // Fatal, because the next line indexes the first entry.
        ASSERT_EQ(body.widths.size(), 1u);
        EXPECT_GT(body.widths[0], widthBefore) << "the crown is grown for machining while it is written";
        // One entry with exactly the same value: the crown is grown once for the whole run, not
        // again for each view.
        EXPECT_EQ(viewer.widths, body.widths);
        EXPECT_NEAR(widthScale(*model), widthBefore, 1e-9) << "the crown leaves its export state";
        // The list is the same in both cases, so a failing viewer model does not take the body out
        // of the package.
        EXPECT_EQ(temp->packageFileNames,
                  (std::vector<std::string>{base + "_body.stl", base + "_body_abutment.stl"}));
    }
}

} // namespace
} // namespace KTV::test
