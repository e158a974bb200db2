// The crown slot, external fixture and screw-retained core model views on real crowns: the files
// read back with VTK and the solids' switches afterwards.
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/SRCAbutmentSolid.h"
#include "export/crown/asa/AsaCrownExternalFixtureView.h"
#include "export/crown/asa/AsaCrownSlotStlView.h"
#include "export/crown/asa/AsaCrownStlView.h"
#include "export/crown/sr/SRCrownCoreModelView.h"
#include "export/crown/temp/TempCrownSlotStlView.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/BoundingBox.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/tests/SettingsTestSupport.h"

#include "export/crown/tests/CementedCrownUnits.h"
#include "export/crown/tests/ScrewRetainedCrownFixture.h"
#include "export/views/tests/StlReadBack.h"

#include <gtest/gtest.h>
#include <vtkPolyData.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

namespace fs = std::filesystem;

// Runs the slot, external fixture and core model views on crowns built by the fixtures, then
// checks three outcomes: the answer returned, the messages logged and the file left on disk. The
// slot tests walk one table of views, so both kinds of crown go through the same steps. Successful
// files are read back and compared with a mesh taken from the crown's own solid and moved into the
// expected frame. Each test sets the solid's cut switch before the run, because the view works on
// that shared solid and the state it leaves behind is part of what is checked.
std::vector<std::string> slotMessages(const settings_support::LogCapture& log, const char* level)
{
    std::vector<std::string> texts;
    for (const auto& event : log.events())
        if (event.level == level)
            texts.push_back(event.message);
    return texts;
}

using SlotRun = std::function<bool(CementedCrownComp*, const std::string&)>;

// One row per slot view, holding everything that differs between the two kinds, so the tests need
// no branches of their own. The temporary flag must match the view, since it picks the type of
// crown that is built.
struct SlotView
{
    const char* name;
    bool temporary;
    SlotRun run;
    const char* logger;
    const char* missing;
    const char* failed;
};

const std::vector<SlotView>& slotViews()
{
    // Built once on the first call and kept until the program ends, so the returned reference and
    // the text pointers stay valid in every loop.
    static const std::vector<SlotView> views = {
        {"ASA", false,
         [](CementedCrownComp* c, const std::string& p)
         { return AsaCrownSlotStlView("AsaCrownSlotStlView", c).run(p); },
         "morvane.zpr.components.AsaCrownSlotStlView",
         "Failed to save Asa Crown Slot STL file! ToothUnit component or abutment component missing.",
         "Failed to save Asa Crown Slot STL file!"},
        {"Temp", true,
         [](CementedCrownComp* c, const std::string& p)
         { return TempCrownSlotStlView("TempCrownSlotStlView", c).run(p); },
         "morvane.zpr.components.TempCrownSlotStlView",
         "Failed to save Temp Crown Slot STL file! ToothUnit component or abutment component missing.",
         "Failed to save Temp Crown Slot STL file!"},
    };
    return views;
}

class CrownSlotStl : public CementedCrownUnits
{
protected:
    // Stores the screw access answer under the tooth number before adding the unit, so the answer
    // is in place for whatever reads it from then on. Passing false for withAbutment gives the
    // crown that the missing-component checks need.
    CementedCrownComp* crownFor(const SlotView& view, int tooth, bool screwAccess, bool withAbutment = true)
    {
        DetermineMaterial::storeAnswer(kFixtureCase, tooth, DetermineMaterial::AngulatedScrewAccess,
                                       screwAccess);
        return view.temporary ? addUnit<TempCrownComp>(tooth, withAbutment)
                              : addUnit<CementedCrownComp>(tooth, withAbutment);
    }
    TempFolder folder{"CrownSlotStl"};
};

TEST_F(CrownSlotStl, SlotIsTheBodyWithoutTheCutUnderScrewAccessAndTheSwitchComesBack)
{
    int tooth = 1;
    for (const SlotView& view : slotViews())
    {
        SCOPED_TRACE(view.name);
        // Each view gets its own tooth, here 2 and then 3, so one row's crown and stored answer
        // cannot affect the next.
        ++tooth;
        CementedCrownComp* crown = crownFor(view, tooth, true);
        CementedCrownSolid& solid = *crown->getSolid();
        // The cut starts switched on so that the later check means something: the view has to
        // leave it out of the file and still hand the solid back with it on.
        solid.counterboreEnabled = true;
        const std::string path = folder.file(std::string(view.name) + "_slot.stl");
        settings_support::LogCapture log(view.logger);
        ASSERT_TRUE(view.run(crown, path));
        // Comparing with a one-element list also fixes the count, so a second INFO message would
        // fail the test. Both views log this same text.
        EXPECT_EQ(slotMessages(log, "INFO"), std::vector<std::string>{"Asa Crown Slot STL file created."});
        EXPECT_TRUE(solid.counterboreEnabled);

        // The same surface as the solid without its cut, in the export frame.
        solid.counterboreEnabled = false;
        // Fetched only after the switch is off, so the expected surface has no cut. The check on
        // the restored switch has to come before this, because the test now changes the switch
        // itself.
        vtkSmartPointer<vtkPolyData> surface = solid.getPolyData();
        TriangleMesh expected;
        polyDataToTriangleMesh(surface, expected);
        expected.transform(crown->getExportTransform());
        solid.counterboreEnabled = true;
        vtkSmartPointer<vtkPolyData> back = readStlBack(path);
        EXPECT_EQ(back->GetNumberOfPolys(), expected.getNumberOfTriangles());
        double bounds[6];
        back->GetBounds(bounds);
        BoundingBox box;
        ASSERT_EQ(expected.getBounds(box, nullptr, nullptr, 2), 0);
        // VTK orders bounds as x, y and z pairs, so entries 4 and 5 are the lowest and highest z.
        // A file reaching from -3 to 8 gives 8, the larger distance from zero, which shows a wrong
        // frame that the triangle count would miss.
        EXPECT_NEAR(std::max(std::fabs(bounds[4]), std::fabs(bounds[5])), box.getAbsExtent(2), 1e-4);
    }
}

TEST_F(CrownSlotStl, FailuresKeepTheSwitchAndWriteNothing)
{
    int tooth = 10;
    for (const SlotView& view : slotViews())
    {
        SCOPED_TRACE(view.name);
        // Without screw access the slot carries the cut, which the fixture's crown cannot take.
        {
            ++tooth;
            CementedCrownComp* crown = crownFor(view, tooth, false);
            // Starts with the switch off, while the next block starts with it on. Together they
            // show that a failing view restores the earlier value rather than forcing a fixed one.
            crown->getSolid()->counterboreEnabled = false;
            const std::string path = folder.file(std::to_string(tooth) + "_slot.stl");
            settings_support::LogCapture log(view.logger);
            EXPECT_FALSE(view.run(crown, path));
            EXPECT_EQ(slotMessages(log, "ERROR"), std::vector<std::string>{"Problem Asa Crown Model!"});
            EXPECT_FALSE(fs::exists(path));
            EXPECT_FALSE(crown->getSolid()->counterboreEnabled);
        }
        {
            ++tooth;
            CementedCrownComp* crown = crownFor(view, tooth, true);
            crown->getSolid()->counterboreEnabled = true;
            settings_support::LogCapture log(view.logger);
            // The subfolder does not exist, so the crown is sound and it is the saving that fails.
            EXPECT_FALSE(view.run(crown, folder.file("missing/x_slot.stl")));
            EXPECT_EQ(slotMessages(log, "ERROR"), std::vector<std::string>{view.failed});
            EXPECT_TRUE(crown->getSolid()->counterboreEnabled);
        }
        {
            ++tooth;
            // The last argument leaves out the abutment, which gives the longer message about
            // missing components instead of the plain save failure.
            CementedCrownComp* crown = crownFor(view, tooth, true, false);
            settings_support::LogCapture log(view.logger);
            EXPECT_FALSE(view.run(crown, folder.file("lone_slot.stl")));
            EXPECT_EQ(slotMessages(log, "ERROR"), std::vector<std::string>{view.missing});
            EXPECT_FALSE(fs::exists(folder.file("lone_slot.stl")));
        }
    }
}

// A crown that does not hold its inner abutment solid (the templates' dome as it comes, 0.16 mm
// across, beside it) leaves a closed slot body whose inward-facing cavity outweighs the crown: each
// slot view refuses it with an ERROR naming the file, writes no file, answers false and puts the cut
// back.
TEST_F(CrownSlotStl, AnInsideOutSlotBodyIsRefused)
{
    int tooth = 20;
    for (const SlotView& view : slotViews())
    {
        SCOPED_TRACE(view.name);
        ++tooth;
        CementedCrownComp* crown = crownFor(view, tooth, true);
        CementedCrownSolid& solid = *crown->getSolid();
        // Factors of one and a zero shift leave the dome at its template size and place, so it no
        // longer encloses the abutment solid.
        placeCrown(solid, Vector3(1.0, 1.0, 1.0), Vector3(0.0, 0.0, 0.0));
        solid.counterboreEnabled = true;
        const std::string file = std::string(view.name) + "_slot.stl";
        const std::string path = folder.file(file);
        settings_support::LogCapture log(view.logger);
        EXPECT_FALSE(view.run(crown, path));
        EXPECT_FALSE(fs::exists(path));
        EXPECT_TRUE(slotMessages(log, "INFO").empty());
        const std::vector<std::string> errors = slotMessages(log, "ERROR");
        // Stops the test here if nothing was logged, since the next check reads the first element.
        ASSERT_EQ(errors.size(), 1u);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. The prefix ends at the minus sign: the volume must be negative, but its digits are
        // free. Zero open loops and zero non-manifold edges show that the sign alone causes the
        // refusal.
        EXPECT_EQ(errors[0].rfind("Refusing to write " + file +
                                      ": not a closed solid, 0 open loops, 0 non-manifold edges, volume -",
                                  0),
                  0u)
            << errors[0];
        EXPECT_TRUE(solid.counterboreEnabled) << "the cut comes back on";
    }
}

TEST_F(CrownSlotStl, AnEmptyExternalFixtureIsAFailureAndPutsTheSwitchesBack)
{
    DetermineMaterial::storeAnswer(kFixtureCase, 30, DetermineMaterial::AngulatedScrewAccess, true);
    CementedCrownComp* crown = addUnit<CementedCrownComp>(30);
    crown->getSolid()->counterboreEnabled = true;
    settings_support::LogCapture log("morvane.zpr.components.AsaCrownExternalFixtureView");
    // The fixture's crown has nothing to put in an external fixture file, so the run must fail
    // without leaving an empty file behind.
    EXPECT_FALSE(AsaCrownExternalFixtureView("AsaCrownExternalFixtureView", crown)
                     .run(folder.file("x_externalfixture.stl")));
    EXPECT_TRUE(slotMessages(log, "INFO").empty());
    EXPECT_EQ(slotMessages(log, "ERROR"),
              std::vector<std::string>{"Failed to save ASA Crown ExternalFixture STL file!"});
    EXPECT_FALSE(fs::exists(folder.file("x_externalfixture.stl"))) << "no empty holder file";
    EXPECT_TRUE(crown->getSolid()->counterboreEnabled);

    // A unit without an abutment fails with the longer message. Its own log capture keeps the
    // first crown's error out of the comparison.
    CementedCrownComp* lone = addUnit<CementedCrownComp>(31, false);
    settings_support::LogCapture loneLog("morvane.zpr.components.AsaCrownExternalFixtureView");
    EXPECT_FALSE(AsaCrownExternalFixtureView("v", lone).run(folder.file("y_externalfixture.stl")));
    EXPECT_EQ(
        slotMessages(loneLog, "ERROR"),
        std::vector<std::string>{"Failed to save ASA Crown ExternalFixture STL file! ToothUnit component or "
                                 "abutment component missing."});
    EXPECT_FALSE(fs::exists(folder.file("y_externalfixture.stl")));
}

class ScrewRetainedCoreModel : public ScrewRetainedCrownFixture
{
protected:
    // Stored answers outlive a single test, so they are cleared here before the base fixture is
    // torn down.
    void TearDown() override
    {
        DetermineMaterial::clearAnswers();
        ScrewRetainedCrownFixture::TearDown();
    }
    TempFolder folder{"ScrewRetainedCoreModel"};
};

TEST_F(ScrewRetainedCoreModel, ZirconiaInTheExportFrameTitaniumInThePoiFrameAndTheCutLeftOff)
{
    for (const bool zirconia : {true, false})
    {
        SCOPED_TRACE(zirconia ? "zirconia" : "titanium");
        // The same crown serves both passes, so the first pass's answers are dropped before the
        // opposite pair is stored.
        DetermineMaterial::clearAnswers();
        DetermineMaterial::storeAnswer(kScrewRetainedCase, 14, DetermineMaterial::Zirconia, zirconia);
        DetermineMaterial::storeAnswer(kScrewRetainedCase, 14, DetermineMaterial::NonZirconia, !zirconia);
        // The material answers have just changed, so the transforms are refreshed before the view
        // and the expected mesh use them.
        crown->updateExportTransforms();
        SRCAbutmentSolid& solid = *crown->getAbutmentSolid();
        AbutmentSolidResolutionParameters cut = solid.resolution;
        // Switched on beforehand so that finding it off afterwards proves the view did it. Unlike
        // the slot views, this one does not put the cut back.
        cut.cutEnabled = true;
        solid.setResolution(cut);
        const std::string path = folder.file(zirconia ? "z_coremodel.stl" : "t_coremodel.stl");
        settings_support::LogCapture log("morvane.zpr.components.srcrowncoremodelview");
        ASSERT_TRUE(SRCrownCoreModelView("ScrewRetainedCrownCoreModellView", crown).run(path));
        EXPECT_EQ(slotMessages(log, "INFO"), std::vector<std::string>{"CoreModel file created."});
        EXPECT_FALSE(solid.resolution.cutEnabled) << "left off";

        // Taken after the run, when the cut is off, and copied so that the transform does not move
        // the crown's own mesh.
        TriangleMesh expected = *solid.getSolidMesh();
        // Zirconia is expected in the export frame and titanium in the implant frame, so a view
        // that used one frame for both would fail one pass.
        expected.transform(zirconia ? crown->getExportTransform() : crown->getImplantTransform());
        vtkSmartPointer<vtkPolyData> back = readStlBack(path);
        EXPECT_EQ(back->GetNumberOfPolys(), expected.getNumberOfTriangles());
        BoundingBox box;
        ASSERT_EQ(expected.getBounds(box, nullptr, nullptr, 2), 0);
        double bounds[6];
        back->GetBounds(bounds);
        EXPECT_NEAR(std::max(std::fabs(bounds[4]), std::fabs(bounds[5])), box.getAbsExtent(2), 1e-4);
    }
    settings_support::LogCapture log("morvane.zpr.components.srcrowncoremodelview");
    // The crown still carries the titanium answers from the last pass; only the nonexistent
    // subfolder makes this run fail.
    EXPECT_FALSE(SRCrownCoreModelView("v", crown).run(folder.file("missing/x_coremodel.stl")));
    EXPECT_EQ(slotMessages(log, "ERROR"), std::vector<std::string>{"Failed to save coping file!"});
}

} // namespace
} // namespace KTV::test
