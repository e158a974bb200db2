// The crown body STL views on real cemented and temporary crowns over a real abutment shape in
// their tooth unit: the files read back with VTK, the stored measures and the crown solid's
// switches afterwards.
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/solids/ASA.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/SRCAbutmentSolid.h"
#include "export/crown/asa/AsaCrownStlView.h"
#include "export/crown/cr/CRCrownStlView.h"
#include "export/crown/dovren/DovrenCrownStlView.h"
#include "export/crown/pcb/PcbCrownStlView.h"
#include "export/crown/sr/SRCrownStlView.h"
#include "export/crown/temp/TempCrownStlView.h"
#include "export/crown/temp/TempDovrenCrownStlView.h"
#include "export/views/ExportView.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vocabulary/BoundingBox.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/tests/SettingsTestSupport.h"

#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "export/crown/tests/CrownUnitFixture.h"
#include "export/crown/tests/ScrewRetainedCrownFixture.h"
#include "export/views/tests/StlReadBack.h"

#include <gtest/gtest.h>
#include <vtkCleanPolyData.h>
#include <vtkNew.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

namespace fs = std::filesystem;

// The same number goes into the components and into DetermineMaterial::storeAnswer, which is keyed
// by case and tooth; an answer stored for a tooth is meant for the crown built under that same
// pair.
constexpr int kCase = 6565;
constexpr int kTooth = 14;

// A body view of the cemented family: how to run it, its logger and the crown's word in its
// messages ("CR Crown Body STL file created.", "Problem CR Crown Model!").
struct CementedBodyView
{
    // Lookup key for viewNamed and, through the suite's parameter values, the last part of the
    // test's name; it also starts the names of the files written. Each entry needs its own.
    const char* name;
    // Chooses TempCrownComp over CementedCrownComp in addUnit; either way the tests hold the
    // result as a CementedCrownComp pointer.
    bool temporary;
    // Constructs a new view for each call, so a second run on one crown can carry nothing over in
    // the view object, only in the crown.
    std::function<bool(CementedCrownComp*, const std::string&)> run;
    // The Temp entry listens on the same logger as CR and expects the same crown word, so a
    // temporary crown's success reads "CR Crown Body STL file created.".
    const char* logger;
    const char* crown;
};

// The list is a function-local static and is handed out by reference, so an entry has one address
// for the whole run. The abutment closure check relies on that when it compares an entry's address
// with that of the first one.
const std::vector<CementedBodyView>& cementedBodyViews()
{
    static const std::vector<CementedBodyView> views = {
        {"CR", false,
         [](CementedCrownComp* c, const std::string& p)
         { return CRCrownStlView("CementRetainedCrownStlView", c).run(p); },
         "morvane.zpr.components.srcrownstlview", "CR"},
        {"ASA", false,
         [](CementedCrownComp* c, const std::string& p)
         { return AsaCrownStlView("AsaCrownStlView", c).run(p); },
         "morvane.zpr.components.AsaCrownStlView", "ASA"},
        {"Temp", true,
         [](CementedCrownComp* c, const std::string& p)
         { return TempCrownStlView("TempCrownStlView", c).run(p); },
         "morvane.zpr.components.srcrownstlview", "CR"},
        {"PCB", false,
         [](CementedCrownComp* c, const std::string& p)
         { return PcbCrownStlView("PartialCutbackCrownStlView", c).run(p); },
         "morvane.zpr.components.PcbCrownStlView", "PCB"},
    };
    return views;
}

// Returns a reference into the static list, not a copy. An unknown name throws, so a mistyped
// parameter value stops its test instead of quietly testing nothing.
const CementedBodyView& viewNamed(const std::string& name)
{
    for (const CementedBodyView& view : cementedBodyViews())
        if (name == view.name)
            return view;
    throw std::invalid_argument("no cemented body view " + name);
}

// The partial cut-back view leaves the screw-access channel in, asked or not.
bool leavesChannelIn(const CementedBodyView& view)
{
    // The conversion to std::string makes this a comparison of text; two const char pointers would
    // be compared by address.
    return std::string(view.name) == "PCB";
}

// Largest |z| and largest distance from the z axis of the file's points.
struct FileMeasures
{
    vtkIdType points = 0;
    vtkIdType triangles = 0;
    double maxAbsZ = 0.0;
    double maxRadial = 0.0;
};

// Walks the points the reader returns and keeps two maxima. A point (3, 4, -7) alone gives maxAbsZ
// 7 and maxRadial 5. Both start at 0, so a file without points measures 0 by 0; callers check the
// triangle count before they trust the sizes.
FileMeasures measureStl(const std::string& path)
{
    vtkSmartPointer<vtkPolyData> data = readStlBack(path);
    FileMeasures m;
    m.points = data->GetNumberOfPoints();
    m.triangles = data->GetNumberOfPolys();
    for (vtkIdType i = 0; i < m.points; ++i)
    {
        double p[3];
        data->GetPoint(i, p);
        m.maxAbsZ = std::max(m.maxAbsZ, std::fabs(p[2]));
        m.maxRadial = std::max(m.maxRadial, std::hypot(p[0], p[1]));
    }
    return m;
}

// Open edges of a surface once exactly coincident points are merged, as the STL reader merges
// them: what a body written whole still has after its round trip (0 for a closed one).
int mergedOpenEdges(vtkPolyData* surface)
{
    vtkNew<vtkCleanPolyData> clean;
    clean->SetInputData(surface);
    // Zero tolerance merges only points that coincide exactly. A larger one could close a real gap
    // and make the expected edge count too low.
    clean->SetTolerance(0.0);
    clean->Update();
    return openEdges(clean->GetOutput());
}

// For solids that hand out a TriangleMesh instead of VTK data: converts, then counts by the same
// rule, so both kinds can be compared with a file read back.
int mergedOpenEdges(const TriangleMesh& mesh)
{
    vtkNew<vtkPolyData> surface;
    triangleMeshToPolyData(mesh, surface);
    return mergedOpenEdges(surface);
}

// The crown's inner solid on the real margin, core, occlusion and occlusal profile of the model
// tests, as its abutment gives them, with the crown placed over it; the abutment's own solid on a
// second set when shaped.
class CrownBodyStl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        crownShapeData();
        // Answers live outside the fixture object, so whatever another test stored has to go
        // before a crown is built here.
        DetermineMaterial::clearAnswers();
        // Set anew for every test because one test below ends with "yes". With "no", an abutment
        // file that cannot be written does not make the view answer false.
        ASSERT_EQ(Config::overrideItem("Export", "AbutmentModelForCementedCrown", "no"), 0);
    }
    void TearDown() override
    {
        // Components go first, while the answers are still in place; the answers are dropped once
        // no crown of this test is left.
        units.clear();
        DetermineMaterial::clearAnswers();
    }

    // Keeps a tooth unit together with the models its solids point to. The abutment and crown are
    // handed to the tooth unit through addChild; the raw pointers here are only for access and
    // must not be deleted.
    struct Unit
    {
        // Declared first, so plain member destruction would release it last, after the models its
        // solids read. UnitsFirst therefore resets it explicitly before the rest goes.
        std::unique_ptr<ToothUnitComp> unit;
        TitaniumAbutmentComp* abutment = nullptr;
        CementedCrownComp* crown = nullptr;
        // Made only along with an abutment; stays null for a unit without one.
        std::unique_ptr<RealSolidModels> abutmentModels;
        OcclusionFixture innerModels{1};
        OcclusalProfile innerProfile{true};
        CounterBore innerBore;
    };

    // Builds a tooth unit, adds the abutment if wanted, then the crown, and wires the crown's
    // inner solid to models owned by the same Unit. Without an abutment the crown is still fully
    // shaped, because the inner solid takes its data from fixtureAbutment() and not from the
    // sibling. The returned pointer is good until units.clear().
    template <class Crown> Crown* addUnit(int tooth, bool withAbutment = true)
    {
        // On the heap because the solids get pointers into this object. Moving the unique_ptr into
        // the list later leaves those addresses as they are, also when the list grows.
        auto made = std::make_unique<Unit>();
        made->unit = std::make_unique<ToothUnitComp>("ToothUnit", brandel::CaseId(kCase), tooth);
        if (withAbutment)
        {
            made->abutment = new TitaniumAbutmentComp("Abutment", brandel::CaseId(kCase), tooth, false);
            made->unit->addChild(made->abutment);
            // Attached to the abutment's own solid by reference, so these models must outlive the
            // abutment, which the release order in UnitsFirst sees to.
            made->abutmentModels = std::make_unique<RealSolidModels>(*made->abutment->getSolid());
        }
        auto* crown = new Crown("Crown", brandel::CaseId(kCase), tooth);
        made->unit->addChild(crown);
        CementedCrownSolid& solid = *crown->getSolid();
        // The inner solid gets its own set of models, separate from the abutment's, so the crown
        // does not depend on whether an abutment was added.
        wireRealModels(*solid.innerSolid, made->innerModels, made->innerProfile, made->innerBore,
                       fixtureAbutment());
        // A pointer into the Unit, to the margin of the very models the inner solid was just wired
        // with.
        solid.innerMargin = &made->innerModels.margin;
        // Comes after the wiring, since the crown is placed over the inner solid's shape; the
        // export transforms follow once shape and place are settled, and before any view runs.
        placeCrownOverInnerSolid(solid);
        crown->updateExportTransforms();
        made->crown = crown;
        units.push_back(std::move(made));
        return crown;
    }

    // Solids first, then the models they read.
    struct UnitsFirst
    {
        // Owns the units; a test reaches the one it added last through list.back().
        std::vector<std::unique_ptr<Unit>> list;
        void push_back(std::unique_ptr<Unit> unit) { list.push_back(std::move(unit)); }
        void clear()
        {
            // Two passes: every tooth unit goes in the loop, and only then does clearing the list
            // free the models. Clearing the list alone would free each Unit's models before its
            // components.
            for (auto& u : list)
                u->unit.reset();
            list.clear();
        }
        // Keeps the same order for units still in the list when the fixture itself is destroyed.
        ~UnitsFirst() { clear(); }
    };

    // Two channel models the crown's outer surface cannot be cut with, switched on: the solid is
    // invalid whenever it is rebuilt with its channel.
    void switchOnUncuttableChannel(CementedCrownSolid& solid)
    {
        // The solid receives a bare pointer while the vector owns the model. As the vector holds
        // unique_ptrs, the second push_back cannot move the first ASA away from under the solid.
        channels.push_back(std::make_unique<ASA>());
        solid.innerChannel = channels.back().get();
        channels.push_back(std::make_unique<ASA>());
        solid.outerChannel = channels.back().get();
        // Switched on only after both pointers are set, so the solid has no moment with an enabled
        // channel and a missing model. The tests read this state back through channelEnabled.
        solid.setAsaEnabled(true);
    }

    // First member, so destroyed last: the folder stays until the units and channels are gone.
    TempFolder folder{"CrownBodyStl"};
    // Declared before units on purpose. Members are destroyed in reverse order, so the solids go
    // before the channel models they point to.
    std::vector<std::unique_ptr<ASA>> channels;
    UnitsFirst units;
};

// One view a test: each writes its body twice and builds its own abutment solid, and the views run
// side by side.
class CementedFamilyBodyStl : public CrownBodyStl, public ::testing::WithParamInterface<std::string>
{
};

// Runs one view on a full unit and checks the stored measures against the body file, the body's
// closure against the solid, the abutment file against the abutment's mesh, and finally that a
// repeat gives the same numbers.
TEST_P(CementedFamilyBodyStl, StoresTheMeasuresOfTheWrittenBodyAndWritesTheAbutmentBeside)
{
    // Must stay a reference: its address is compared with the first list entry further down, and a
    // copy would never match.
    const CementedBodyView& c = viewNamed(GetParam());
    CementedCrownComp* crown =
        c.temporary ? addUnit<TempCrownComp>(kTooth) : addUnit<CementedCrownComp>(kTooth);
    CementedCrownSolid& solid = *crown->getSolid();
    // The cut starts on although this fixture's crown is invalid with it, so the run can succeed
    // only if the view takes the cut out for the write, and the check after the run shows it was
    // put back.
    solid.counterboreEnabled = true;
    const std::string path = folder.file(std::string(c.name) + "-14a_body.stl");
    LogCapture log(c.logger);
    ASSERT_TRUE(c.run(crown, path));
    EXPECT_EQ(log.messages(),
              std::vector<std::string>{std::string(c.crown) + " Crown Body STL file created."});
    EXPECT_TRUE(solid.counterboreEnabled) << "the cut comes back on";

    // The stored measures are those of the file read back.
    const FileMeasures body = measureStl(path);
    // Stops here on an empty file, whose measures would be plain zeros.
    ASSERT_GT(body.triangles, 0);
    // Height is the largest |z| and not the z span: a body from z = -2 to z = 7 has height 7. The
    // diameter is twice the largest distance from the z axis.
    EXPECT_NEAR(crown->maxCrownHeight, body.maxAbsZ, 1e-4);
    EXPECT_NEAR(crown->maxCrownDiameter, 2.0 * body.maxRadial, 1e-4);
    EXPECT_GT(crown->maxHeight, 0.0);
    // The heights obey 0 <= minHeight <= maxHeight <= maxCrownHeight, the last within the file
    // tolerance.
    EXPECT_LE(crown->minHeight, crown->maxHeight);
    EXPECT_GE(crown->minHeight, 0.0);
    EXPECT_LE(crown->maxHeight, crown->maxCrownHeight + 1e-4) << "the margin lies on the body";

    // The file holds the whole body without the cut: it is as closed as the solid's own
    // surface.
    solid.counterboreEnabled = false;
    // The solid's surface follows the switches at the moment it is asked for, so the cut is off
    // around this call only. The count need not be 0; the file just has to match it.
    const int bodyOpenEdges = mergedOpenEdges(solid.getPolyData());
    // Back on, so that the second export at the end starts from the same state as the first.
    solid.counterboreEnabled = true;
    EXPECT_EQ(openEdges(readStlBack(path)), bodyOpenEdges);

    // The abutment with its counterbore cut, in the abutment's export frame.
    const std::string abutmentPath = folder.file(std::string(c.name) + "-14a_body_abutment.stl");
    const FileMeasures abutment = measureStl(abutmentPath);
    EXPECT_GT(abutment.triangles, 0);
    // A copy, because it is transformed below and the abutment's own mesh must stay in its model
    // frame. The unit added last is the one under test.
    TriangleMesh expected = *units.list.back()->abutment->getSolid()->getSolidMesh();
    EXPECT_EQ(openEdges(readStlBack(abutmentPath)), mergedOpenEdges(expected));
    // Closed and manifold as a reader welding corners at 1e-4 sees it (the same abutment solid
    // for every kind: read for the first only).
    if (&c == &cementedBodyViews().front())
    {
        const MeshClosure abutmentClosure = stlClosure(abutmentPath);
        EXPECT_TRUE(abutmentClosure.isClosedSolid()) << abutmentClosure.summary();
    }
    // The blank export transform comes from the crown, not from the abutment; the file is expected
    // in that frame.
    expected.transform(crown->getBlankExportTransform());
    BoundingBox box;
    // Axis 2 is z, the axis measureStl uses too, and 0 means success. The extent is compared with
    // the largest |z| in the file.
    ASSERT_EQ(expected.getBounds(box, nullptr, nullptr, 2), 0);
    EXPECT_NEAR(abutment.maxAbsZ, box.getAbsExtent(2), 1e-4);

    // A second export of the same crown gives the same measures.
    const double height = crown->maxCrownHeight;
    const double low = crown->minHeight;
    ASSERT_TRUE(c.run(crown, path));
    EXPECT_DOUBLE_EQ(crown->maxCrownHeight, height);
    EXPECT_DOUBLE_EQ(crown->minHeight, low);
}

// Each value must be a name in cementedBodyViews(), or viewNamed throws. The lambda puts it into
// the test name, where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(CementedViews, CementedFamilyBodyStl, ::testing::Values("CR", "ASA", "Temp", "PCB"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Exports a crown without a channel and one with it switched on, and expects equal triangle and
// open edge counts: a channel left in the body would show as a different mesh.
TEST_F(CrownBodyStl, ScrewAccessChannelIsLeftOutOfTheBodyAndSwitchedBackOn)
{
    CementedCrownComp* plain = addUnit<CementedCrownComp>(kTooth);
    ASSERT_TRUE(AsaCrownStlView("AsaCrownStlView", plain).run(folder.file("plain_body.stl")));

    // Stored for tooth 15 alone and before that crown is built, so the plain crown on tooth 14
    // stays without the answer.
    DetermineMaterial::storeAnswer(kCase, 15, DetermineMaterial::AngulatedScrewAccess, true);
    CementedCrownComp* crown = addUnit<CementedCrownComp>(15);
    CementedCrownSolid& solid = *crown->getSolid();
    // Channel on and cut off: with the two switches in opposite states, a view that set both to
    // one value afterwards would be caught.
    solid.setAsaEnabled(true);
    solid.counterboreEnabled = false;
    // Opened after the plain crown's export, so its message is not in the list and exactly one is
    // expected.
    LogCapture log("morvane.zpr.components.AsaCrownStlView");
    ASSERT_TRUE(AsaCrownStlView("AsaCrownStlView", crown).run(folder.file("asa_body.stl")));
    EXPECT_EQ(log.messages(), std::vector<std::string>{"ASA Crown Body STL file created."});
    EXPECT_TRUE(solid.channelEnabled);
    EXPECT_FALSE(solid.counterboreEnabled);
    // The same shape as the crown without a channel.
    EXPECT_EQ(measureStl(folder.file("asa_body.stl")).triangles,
              measureStl(folder.file("plain_body.stl")).triangles);
    EXPECT_EQ(openEdges(readStlBack(folder.file("asa_body.stl"))),
              openEdges(readStlBack(folder.file("plain_body.stl"))));
}

TEST_F(CrownBodyStl, DovrenBodyWithoutTheCutUnderScrewAccessAndAnInvalidCutPutsTheSwitchBack)
{
    struct Case
    {
        const char* name;
        bool temporary;
        bool screwAccess;
        // Expected answer of run and, equally, whether the file exists afterwards.
        bool written;
        const char* logger;
        // The whole log must be this one message. The temporary view's success text has its own
        // word, TempDovren, but its refusal is expected to say just Dovren.
        const char* message;
    };
    const std::vector<Case> cases = {
        {"Dovren", false, true, true, "morvane.zpr.components.dovrencrownstlview",
         "Dovren Crown Body STL file created."},
        {"TempDovren", true, true, true, "morvane.zpr.components.tempdovrencrownstlview",
         "TempDovren Crown Body STL file created."},
        // The fixture's crown is too small for the counterbore cut: its solid is invalid then.
        {"Dovren", false, false, false, "morvane.zpr.components.dovrencrownstlview",
         "Problem Dovren Crown Model!"},
        {"TempDovren", true, false, false, "morvane.zpr.components.tempdovrencrownstlview",
         "Problem Dovren Crown Model!"},
    };
    // Raised before use, so the four cases get teeth 21 to 24 and no stored answer reaches another
    // case's crown.
    int tooth = 20;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + (c.screwAccess ? " with screw access" : " with the cut"));
        ++tooth;
        DetermineMaterial::storeAnswer(kCase, tooth, DetermineMaterial::AngulatedScrewAccess, c.screwAccess);
        CementedCrownComp* crown =
            c.temporary ? addUnit<TempCrownComp>(tooth) : addUnit<CementedCrownComp>(tooth);
        // The cut starts off with screw access and on without it. In the written cases it is thus
        // still off when the solid's surface is fetched for comparison, and file and solid are in
        // the same state.
        const bool former = !c.screwAccess;
        crown->getSolid()->counterboreEnabled = former;
        const std::string path = folder.file(std::to_string(tooth) + "_cb.stl");
        LogCapture log(c.logger);
        const bool result = c.temporary
                                ? TempDovrenCrownStlView("TempCrownDovrenCrownStlView", crown).run(path)
                                : DovrenCrownStlView("DovrenCrownStlView", crown).run(path);
        EXPECT_EQ(result, c.written);
        EXPECT_EQ(fs::exists(path), c.written);
        EXPECT_EQ(log.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(crown->getSolid()->counterboreEnabled, former);
        if (c.written)
        {
            EXPECT_GT(measureStl(path).triangles, 0);
            // Needs the check above it: if the switch had not come back, the surface would be
            // rebuilt in another state than the one written.
            EXPECT_EQ(openEdges(readStlBack(path)), mergedOpenEdges(crown->getSolid()->getPolyData()))
                << "the solid's whole surface";
            EXPECT_EQ(crown->maxCrownHeight, 0.0) << "the Dovren views store no measures";
        }
    }
}

// Runs each view with the cut on and off, eight crowns on teeth 2 to 9, on solids that cannot be
// built with their channel.
TEST_F(CrownBodyStl, AnInvalidCementedSolidWritesNothingAndKeepsItsSwitches)
{
    int tooth = 1;
    for (const CementedBodyView& c : cementedBodyViews())
        for (const bool formerCut : {true, false})
        {
            SCOPED_TRACE(std::string(c.name) + (formerCut ? " with the cut on" : " with the cut off"));
            ++tooth;
            // For CR, ASA and Temp a true answer would take the channel out and leave a body that
            // can be written, so they get false. PCB gets true and must fail all the same, since
            // it keeps the channel.
            DetermineMaterial::storeAnswer(kCase, tooth, DetermineMaterial::AngulatedScrewAccess,
                                           leavesChannelIn(c));
            CementedCrownComp* crown =
                c.temporary ? addUnit<TempCrownComp>(tooth) : addUnit<CementedCrownComp>(tooth);
            CementedCrownSolid& solid = *crown->getSolid();
            switchOnUncuttableChannel(solid);
            solid.counterboreEnabled = formerCut;
            const std::string path = folder.file(std::string(c.name) + std::to_string(tooth) + "_body.stl");
            LogCapture log(c.logger);
            EXPECT_FALSE(c.run(crown, path));
            EXPECT_EQ(log.messages(),
                      std::vector<std::string>{"Problem " + std::string(c.crown) + " Crown Model!"});
            EXPECT_FALSE(fs::exists(path));
            // The folder is shared by all rounds, so this also fails if an earlier round left a
            // file under any name.
            EXPECT_TRUE(fs::is_empty(folder.path())) << "no abutment beside either";
            EXPECT_TRUE(solid.channelEnabled);
            EXPECT_EQ(solid.counterboreEnabled, formerCut);
            // A crown starts with 0 here, so 0 afterwards means the view gave up before measuring.
            EXPECT_EQ(crown->maxCrownHeight, 0.0) << "nothing measured";
        }
}

// One view a test (each builds its body four times): the views that leave the channel out.
class CrownBodyStlChannel : public CrownBodyStl, public ::testing::WithParamInterface<std::string>
{
};

// Crosses a good and a bad path with the cut on and off, on teeth 11 to 14, and checks both
// switches after each run.
TEST_P(CrownBodyStlChannel, TheScrewAccessChannelComesBackAfterEveryWrite)
{
    const CementedBodyView& view = viewNamed(GetParam());
    // A view that keeps the channel would find the solid invalid below, so the expectations would
    // not apply to it.
    ASSERT_FALSE(leavesChannelIn(view));
    int tooth = 10;
    for (const bool writable : {true, false})
        for (const bool formerCut : {true, false})
        {
            SCOPED_TRACE(std::string(view.name) + (writable ? " written" : " unwritable") +
                         (formerCut ? ", cut on" : ", cut off"));
            ++tooth;
            DetermineMaterial::storeAnswer(kCase, tooth, DetermineMaterial::AngulatedScrewAccess, true);
            CementedCrownComp* crown =
                view.temporary ? addUnit<TempCrownComp>(tooth) : addUnit<CementedCrownComp>(tooth);
            CementedCrownSolid& solid = *crown->getSolid();
            // The body leaves the channel out, so a channel that cannot be cut does not matter.
            switchOnUncuttableChannel(solid);
            solid.counterboreEnabled = formerCut;
            const std::string name = std::string(view.name) + std::to_string(tooth) + "_body.stl";
            // The folder "missing" is not created, so the write itself fails while the solid is
            // fine. That tests the restoring after a failed save, not after a refused solid.
            const std::string path = writable ? folder.file(name) : folder.file("missing/" + name);
            LogCapture log(view.logger);
            EXPECT_EQ(view.run(crown, path), writable);
            // Guards front(), which has no defined result on an empty vector.
            ASSERT_FALSE(log.messages().empty());
            const std::string crownName = view.crown;
            // Only the first message is compared; a failed write may be followed by others.
            EXPECT_EQ(log.messages().front(), writable
                                                  ? crownName + " Crown Body STL file created."
                                                  : "Failed to save " + crownName + " Crown Body STL file!");
            EXPECT_EQ(fs::exists(path), writable);
            // Both switches are read before the block below turns them off for its comparison.
            EXPECT_TRUE(solid.channelEnabled);
            EXPECT_EQ(solid.counterboreEnabled, formerCut);
            if (writable)
            {
                // The body is the solid without its channel and cut.
                solid.setAsaEnabled(false);
                solid.counterboreEnabled = false;
                EXPECT_EQ(openEdges(readStlBack(path)), mergedOpenEdges(solid.getPolyData()));
            }
        }
}

// PCB is left out because it keeps the channel in; it would stop at the guard at the top of the
// test.
INSTANTIATE_TEST_SUITE_P(CementedViews, CrownBodyStlChannel, ::testing::Values("CR", "ASA", "Temp"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST_F(CrownBodyStl, MissingAbutmentPerVariant)
{
    // Common tail of the expected texts: "Failed to save CR" plus this. The Dovren case ends at
    // "file!" and does not use it.
    const std::string missing = " Crown Body STL file! ToothUnit component or abutment component missing.";
    struct Case
    {
        const char* file;
        std::function<bool(CementedCrownComp*, const std::string&)> run;
        bool temporary;
        const char* logger;
        // The complete log in order, so a message too many or in another place fails the case.
        std::vector<std::string> messages;
        // Whether the body file exists, which is separate from the answer: every case must answer
        // false, also the one that has written its body.
        bool written;
    };
    const std::vector<Case> cases = {
        {"cr_body.stl",
         [](CementedCrownComp* c, const std::string& p) { return CRCrownStlView("v", c).run(p); },
         false,
         "morvane.zpr.components.srcrownstlview",
         {"Failed to save CR" + missing},
         false},
        {"asa_body.stl",
         [](CementedCrownComp* c, const std::string& p) { return AsaCrownStlView("v", c).run(p); },
         false,
         "morvane.zpr.components.AsaCrownStlView",
         {"Failed to save ASA" + missing},
         false},
        {"temp_body.stl",
         [](CementedCrownComp* c, const std::string& p) { return TempCrownStlView("v", c).run(p); },
         true,
         "morvane.zpr.components.srcrownstlview",
         {"Failed to save CR" + missing},
         false},
        {"d_cb.stl",
         [](CementedCrownComp* c, const std::string& p) { return DovrenCrownStlView("v", c).run(p); },
         false,
         "morvane.zpr.components.dovrencrownstlview",
         {"Failed to save Dovren Crown Body STL file!"},
         false},
        {"td_cb.stl",
         [](CementedCrownComp* c, const std::string& p) { return TempDovrenCrownStlView("v", c).run(p); },
         true,
         "morvane.zpr.components.tempdovrencrownstlview",
         {"Failed to save TempDovren" + missing},
         false},
        // The partial cut-back view writes the body before it looks for the abutment.
        {"pcb_body.stl",
         [](CementedCrownComp* c, const std::string& p) { return PcbCrownStlView("v", c).run(p); },
         false,
         "morvane.zpr.components.PcbCrownStlView",
         {"PCB Crown Body STL file created.", "Failed to save PCB" + missing},
         true},
    };
    int tooth = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        ++tooth;
        // The false leaves out the abutment component only; the crown's shape is complete, so
        // nothing but the missing sibling can be the reason for the failure.
        CementedCrownComp* crown =
            c.temporary ? addUnit<TempCrownComp>(tooth, false) : addUnit<CementedCrownComp>(tooth, false);
        crown->getSolid()->counterboreEnabled = true;
        LogCapture log(c.logger);
        EXPECT_FALSE(c.run(crown, folder.file(c.file)));
        EXPECT_EQ(fs::exists(folder.file(c.file)), c.written);
        EXPECT_EQ(log.messages(), c.messages);
        // The cut started on and must be on after each way out, whether the view stopped before or
        // after writing.
        EXPECT_TRUE(crown->getSolid()->counterboreEnabled);
    }
}

TEST_F(CrownBodyStl, AFailedBodyWriteAnswersFalseKeepsTheMeasuresAndPutsTheSwitchesBack)
{
    CementedCrownComp* crown = addUnit<CementedCrownComp>(kTooth);
    crown->getSolid()->counterboreEnabled = true;
    LogCapture log("morvane.zpr.components.srcrownstlview");
    // No such folder, so the save fails after the body has been built and measured.
    EXPECT_FALSE(CRCrownStlView("v", crown).run(folder.file("missing/x_body.stl")));
    EXPECT_TRUE(crown->getSolid()->counterboreEnabled);
    ASSERT_FALSE(log.messages().empty());
    EXPECT_EQ(log.messages().front(), "Failed to save CR Crown Body STL file!");
    // Measures start at 0, so values above it were taken during this run and kept despite the
    // failed write.
    EXPECT_GT(crown->maxCrownHeight, 0.0);
    EXPECT_GT(crown->maxCrownDiameter, 0.0);
}

TEST_F(CrownBodyStl, AFailedAbutmentFileIsLoggedAndFailsTheViewOnlyWhenTheAbutmentModelIsExported)
{
    // Pairs each setting with the answer expected of run: the same abutment failure gives true
    // under "no" and false under "yes".
    for (const auto& [setting, answer] :
         std::vector<std::pair<std::string, bool>>{{"no", true}, {"yes", false}})
    {
        SCOPED_TRACE(setting);
        ASSERT_EQ(Config::overrideItem("Export", "AbutmentModelForCementedCrown", setting), 0);
        CementedCrownComp* crown = addUnit<CementedCrownComp>(kTooth);
        // A folder where the abutment file would go.
        fs::create_directories(folder.file(setting + "_body_abutment.stl"));
        // A new capture for each round, so the events are counted from zero.
        LogCapture log("morvane.zpr.components.srcrownstlview");
        const std::string path = folder.file(setting + "_body.stl");
        EXPECT_EQ(CRCrownStlView("v", crown).run(path), answer);
        EXPECT_TRUE(fs::exists(path));
        const auto events = log.events();
        // Has to be an ASSERT, as both entries are indexed next.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].message, "CR Crown Body STL file created.");
        EXPECT_EQ(events[1].level, "ERROR");
        // The error must name the file concerned; the rest of its wording is left open.
        EXPECT_NE(events[1].message.find(folder.file(setting + "_body_abutment.stl")), std::string::npos);
    }
}

TEST_F(CrownBodyStl, TypeIdsAndAnEmptyStreamBody)
{
    CementedCrownComp* crown = addUnit<CementedCrownComp>(kTooth, false);
    // Filled by a lambda called on the spot, because an initializer list could only copy its
    // elements and unique_ptr cannot be copied. The result can still be const.
    const std::vector<std::pair<std::unique_ptr<ExportView>, int>> views = [&]
    {
        std::vector<std::pair<std::unique_ptr<ExportView>, int>> made;
        made.emplace_back(std::make_unique<CRCrownStlView>("CementRetainedCrownStlView", crown), 9169);
        made.emplace_back(std::make_unique<AsaCrownStlView>("AsaCrownStlView", crown), 9119);
        made.emplace_back(std::make_unique<TempCrownStlView>("TempCrownStlView", crown), 9351);
        made.emplace_back(std::make_unique<PcbCrownStlView>("PartialCutbackCrownStlView", crown), 9282);
        made.emplace_back(std::make_unique<DovrenCrownStlView>("DovrenCrownStlView", crown), 9221);
        made.emplace_back(std::make_unique<TempDovrenCrownStlView>("TempCrownDovrenCrownStlView", crown),
                          9363);
        made.emplace_back(std::make_unique<SRCrownStlView>("ScrewRetainedCrownStlView", crown), 9340);
        return made;
    }();
    for (const auto& [view, id] : views)
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(view->getTypeId(), id);
        EXPECT_TRUE(view->isA(id));
        // Compares each view with every other: an id is answered by its own view alone, so the
        // temporary view, for one, must not pass as the CR view.
        for (const auto& [other, otherId] : views)
            if (otherId != id)
            {
                EXPECT_FALSE(view->isA(otherId));
            }
        std::ostringstream out;
        // Writing to a stream succeeds and yields nothing, unlike run, which is given a path and
        // writes the file.
        EXPECT_TRUE(view->body(out));
        EXPECT_TRUE(out.str().empty());
    }
}

// Largest |z| and twice the largest distance from the z axis of the mesh in the given frame.
std::pair<double, double> heightAndDiameterAlongZ(TriangleMesh mesh, const Transformer& frame)
{
    // The mesh came by value, so the caller's solid is not moved.
    mesh.transform(frame);
    BoundingBox box;
    double radius = 0.0;
    // An EXPECT, because ASSERT macros return without a value and cannot be used in a function
    // that returns one. The radius is measured about axis 2, z; a radius of 3.5 gives a diameter
    // of 7.
    EXPECT_EQ(mesh.getBounds(box, &radius, nullptr, 2), 0);
    return {box.getAbsExtent(2), 2.0 * radius};
}

class ScrewRetainedBodyStl : public ScrewRetainedCrownFixture
{
protected:
    void TearDown() override
    {
        // Before the base class takes its crown down, so no answer of this test reaches the next
        // one.
        DetermineMaterial::clearAnswers();
        ScrewRetainedCrownFixture::TearDown();
    }
    TempFolder folder{"ScrewRetainedBodyStl"};
};

// One crown is exported twice, as zirconia and as titanium. The stored measures must come from the
// export frame both times, while the titanium file is written through the implant transform.
TEST_F(ScrewRetainedBodyStl, MeasuresInTheExportFrameWhileATitaniumCoreIsWrittenInThePoiFrame)
{
    for (const bool zirconia : {true, false})
    {
        SCOPED_TRACE(zirconia ? "zirconia" : "titanium");
        // The crown is reused, so the first round's answers have to go before the second material
        // is set.
        DetermineMaterial::clearAnswers();
        DetermineMaterial::storeAnswer(kScrewRetainedCase, 14, DetermineMaterial::Zirconia, zirconia);
        // Stored as the exact opposite of the Zirconia answer, so the two never contradict each
        // other.
        DetermineMaterial::storeAnswer(kScrewRetainedCase, 14, DetermineMaterial::NonZirconia, !zirconia);
        // The frames have to be worked out again after the material answers change and before the
        // view reads them.
        crown->updateExportTransforms();
        const std::string path = folder.file(zirconia ? "sr_body.stl" : "sr_core.stl");
        LogCapture log("morvane.zpr.components.srcrownstlview");
        ASSERT_TRUE(SRCrownStlView("ScrewRetainedCrownStlView", crown).run(path));
        EXPECT_EQ(log.messages(), std::vector<std::string>{"SR Crown Body STL file created."});

        const TriangleMesh solid = *crown->getAbutmentSolid()->getSolidMesh();
        const std::pair<double, double> inExport =
            heightAndDiameterAlongZ(solid, crown->getExportTransform());
        // The frame the file is expected in, which is the export frame for zirconia only.
        const std::pair<double, double> inFile = heightAndDiameterAlongZ(
            solid, zirconia ? crown->getExportTransform() : crown->getImplantTransform());
        EXPECT_GT(inExport.first, 0.0);
        // Both numbers come from the same mesh without a file in between, hence 1e-9; values read
        // back from the STL below are allowed 1e-4.
        EXPECT_NEAR(crown->maxCrownHeight, inExport.first, 1e-9);
        EXPECT_NEAR(crown->maxCrownDiameter, inExport.second, 1e-9);
        EXPECT_GE(crown->minHeight, 0.0);
        EXPECT_LE(crown->minHeight, crown->maxHeight);
        EXPECT_GT(crown->maxHeight, 0.0);
        EXPECT_GE(crown->thirdCrownMeasure, 0.0);

        const FileMeasures file = measureStl(path);
        ASSERT_GT(file.triangles, 0);
        EXPECT_EQ(file.triangles, solid.getNumberOfTriangles()) << "the solid's whole mesh";
        EXPECT_NEAR(file.maxAbsZ, inFile.first, 1e-4);
        EXPECT_NEAR(2.0 * file.maxRadial, inFile.second, 1e-4);
        if (!zirconia)
        {
            // Without a real difference between the frames, the titanium round could not tell
            // which one was used.
            EXPECT_GT(std::fabs(inFile.first - inExport.first), 1e-3) << "the two frames differ";
        }
    }
}

// A screw-retained crown with no models wired to it must be refused, with one message and no file.
TEST_F(ScrewRetainedBodyStl, AnInvalidSolidWritesNothing)
{
    auto lone = std::make_unique<ToothUnitComp>("ToothUnit", brandel::CaseId(kScrewRetainedCase), 15);
    auto* bare = new SRCrownComp("SRCrown", brandel::CaseId(kScrewRetainedCase), 15);
    // The tooth unit takes the crown over, so lone has to stay in scope until the view has run.
    lone->addChild(bare);
    bare->updateExportTransforms();
    LogCapture log("morvane.zpr.components.srcrownstlview");
    EXPECT_FALSE(SRCrownStlView("ScrewRetainedCrownStlView", bare).run(folder.file("bare_body.stl")));
    EXPECT_FALSE(fs::exists(folder.file("bare_body.stl")));
    EXPECT_EQ(log.messages(), std::vector<std::string>{"Problem SR Crown Model!"});
}

} // namespace
} // namespace KTV::test
