// The case editor's handle factories and handle sets: settings of "3DWidgets" with their defaults,
// view names, the scene's refusal of a name in use, the screw-access handle.
#include "components/crowns/CementedCrownComp.h"
#include "editor/3DWidgets/SRCAbutmentHandleWidget.h"
#include "editor/3DWidgets/tests/display/HandleTestSupport.h"
#include "editor/caseeditor/CaseEditor.h"
#include "geometry/tests/LogCapture.h"
#include "services/Session.h"
#include "services/Style.h"

#include <stdexcept>

namespace brandel::handletest
{
namespace
{

// A probe made the way the arch factories make their widgets: on the arch view.
class ArchProbe : public ProbeHandle
{
public:
    // The view is ignored and the base gets no component, so a tooth suffix in the name has to
    // come from the crown passed to the factory.
    ArchProbe(CombinedArchComponentView*, const std::string& name) : ProbeHandle(nullptr, name) {}
};

// A temporary crown: component numbers 901-932.
class TemporaryCrown : public KTV::CementedCrownComp
{
public:
    using CementedCrownComp::CementedCrownComp;
    // Tooth 10, the one the last test uses for this type, gives 910.
    int getId() const override { return 900 + getToothNumber(); }
};

// Holds an editor beside the base's scene, and one part on tooth 8 that the factories take their
// handles' name suffix from.
class HandleFactoryTest : public HandleSceneTest
{
protected:
    void SetUp() override
    {
        // Settings live in the session, so it is cleared before anything is built; otherwise a
        // value set by an earlier test would still be read here.
        KTV::Session::reset();
        HandleSceneTest::SetUp();
        editor = std::make_unique<CaseEditor>("CaseEditor");
        crown = new FramePart(root.get(), "Abutment", 8);
    }
    void TearDown() override
    {
        // The editor goes first, while the scene, parts and bus it was made after still exist; the
        // session goes last, so these settings do not reach the next test.
        editor.reset();
        HandleSceneTest::TearDown();
        KTV::Session::reset();
    }
    static void set(const std::string& name, const std::string& value)
    {
        // set("CubeSize", "0.5") writes the key "*3DWidgets*CubeSize". The editor already exists
        // by then, so the tests rely on the factories reading the style at each call.
        KTV::Session::instance()->style()->set("*3DWidgets*" + name, value);
    }

    std::unique_ptr<CaseEditor> editor;
    FramePart* crown = nullptr;
    // The two defaults differ in hue and in alpha, 1.0 against 0.5, so a mix-up of normal and
    // selected colour shows.
    const Color blue{0.0, 0.0, 1.0, 1.0, "Color"};
    const Color green{0.0, 1.0, 0.0, 0.5, "Color"};
};

// Only CubeSize and AngleLinesAsTubes are set. The sphere and angle cases therefore keep 0.2, and
// tubes are expected from the two createAngleHandle cases alone.
TEST_F(HandleFactoryTest, EachFactoryReadsItsSizeTubesAndWidth)
{
    set("CubeSize", "0.5");
    set("AngleLinesAsTubes", "yes");
    struct Case
    {
        std::string name;
        // An ArchProbe converts to its ProbeHandle base here, so one loop can check both widget
        // types. The lambdas capture locals by reference and must run inside this test.
        std::function<ProbeHandle*(const std::string&)> make;
        int kind;
        double size;
        bool tubes;
    };
    const double offset[3] = {0.0, 1.0, 0.0};
    // The names differ because all six handles share one scene and one crown, and a repeated name
    // would throw.
    const std::vector<Case> cases = {
        {"Abutment.A",
         [&](const std::string& n) {
             return editor->createSphereSizedHandle<ProbeHandle, Sphere>(scene.get(), crown, n, offset, blue,
                                                                         green);
         },
         Sphere, 0.2, false},
        {"Abutment.B",
         [&](const std::string& n) {
             return editor->createCubeSizedHandle<ProbeHandle, Cube>(scene.get(), crown, n, offset, blue,
                                                                     green);
         },
         Cube, 0.5, false},
        {"Abutment.C",
         [&](const std::string& n) {
             return editor->createAngleHandle<ProbeHandle, SphereLine>(scene.get(), crown, n, offset, blue,
                                                                       green);
         },
         SphereLine, 0.2, true},
        {"Abutment.D",
         [&](const std::string& n) {
             return editor->createWidthHandle<ProbeHandle, CubeLine>(scene.get(), crown, n, offset, blue,
                                                                     green);
         },
         CubeLine, 0.5, false},
        {"Arch.Translation",
         [&](const std::string& n)
         {
             // The extra nullptr is the arch view and selects the arch overload. From the same
             // CubeSize of 0.5 it is expected to give 2.0, where the part cases give 0.5.
             return editor->createCubeSizedHandle<ArchProbe, Cube>(scene.get(), nullptr, crown, n, offset,
                                                                   blue, green);
         },
         Cube, 2.0, false},
        {"Arch.Y",
         [&](const std::string& n) {
             return editor->createAngleHandle<ArchProbe, Line>(scene.get(), nullptr, crown, n, offset, blue,
                                                               green);
         },
         Line, 0.2, true},
    };
    for (const Case& c : cases)
    {
        ProbeHandle* handle = c.make(c.name);
        ASSERT_NE(handle, nullptr);
        // The crown's tooth number is appended: "Abutment.A" on tooth 8 becomes "Abutment.A#8",
        // and the scene knows the view by that full name.
        EXPECT_EQ(handle->getName(), c.name + "#8");
        EXPECT_EQ(scene->getComponentView(c.name + "#8"), handle);
        EXPECT_EQ(handle->m_kind, c.kind) << c.name;
        EXPECT_EQ(handle->m_size, c.size) << c.name;
        EXPECT_EQ(handle->m_linesAsTubes, c.tubes) << c.name;
        // The shipped table's width.
        EXPECT_EQ(handle->m_lineWidth, 3.0) << c.name;
        EXPECT_EQ(handle->m_offset[1], 1.0);
        // The factory itself calls defineHandles, once. The probe's override only counts the call
        // and adds no handle.
        EXPECT_EQ(handle->defineCalls, 1);
        EXPECT_EQ(handle->getHandleColor().blue(), 1.0);
        EXPECT_EQ(handle->getSelectedHandleColor().alpha(), 0.5);
        EXPECT_EQ(handle->getRepresentation(), nullptr); // no definitions yet
    }
}

// The colour key is the handle name without its tooth suffix plus ".Color". Channels are given as
// 0 to 255 and alpha as 0 to 1, so "255, 0, 0, 0.25" reads as red 1.0, alpha 0.25.
TEST_F(HandleFactoryTest, ColoursAreReadByHandleNameAndOneSelectedColourForAll)
{
    set("Abutment.CuspWidthMDLeft.line.Color", "255, 0, 0, 0.25");
    auto* line = editor->createWidthHandle<ProbeHandle, Line>(
        scene.get(), crown, "Abutment.CuspWidthMDLeft.line", nullptr, blue, green);
    // Its name differs from the first only after the last dot, so the red set for ".line" must not
    // reach it.
    auto* cube = editor->createWidthHandle<ProbeHandle, CubeLine>(
        scene.get(), crown, "Abutment.CuspWidthMDLeft.cube", nullptr, blue, green);
    EXPECT_EQ(line->getHandleColor().red(), 1.0);
    EXPECT_EQ(line->getHandleColor().alpha(), 0.25);
    EXPECT_EQ(cube->getHandleColor().blue(), 1.0);
    EXPECT_EQ(cube->getHandleColor().red(), 0.0);
    EXPECT_EQ(line->getSelectedHandleColor().green(), 1.0);

    set("SelectedColor", "0, 0, 255, 1");
    // Made after SelectedColor changed: the new value replaces the green default for handles of
    // either factory.
    auto* other = editor->createSphereSizedHandle<ProbeHandle, Sphere>(scene.get(), crown, "Abutment.Other",
                                                                       nullptr, blue, green);
    auto* again = editor->createCubeSizedHandle<ProbeHandle, Cube>(scene.get(), crown, "Abutment.Again",
                                                                   nullptr, blue, green);
    for (ProbeHandle* handle : {other, again})
    {
        EXPECT_EQ(handle->getSelectedHandleColor().blue(), 1.0);
        EXPECT_EQ(handle->getSelectedHandleColor().green(), 0.0);
    }
}

TEST_F(HandleFactoryTest, SizesOfZeroOrLessKeepTheirDefaultsWithAWarning)
{
    set("SphereRadius", "0");
    set("CubeSize", "-1");
    set("LineWidth", "none");
    // Has to exist before the factories run, since they log the warnings as they read the
    // settings.
    KTV::test::LogCapture log("brandel.CaseEditor");
    auto* sphere =
        editor->createSphereSizedHandle<ProbeHandle, Sphere>(scene.get(), crown, "S", nullptr, blue, green);
    auto* arch = editor->createCubeSizedHandle<ArchProbe, Cube>(scene.get(), nullptr, crown, "A", nullptr,
                                                                blue, green);
    EXPECT_EQ(sphere->m_size, 0.2);
    // The fallback for an unreadable width is 2.0, not the 3.0 that the shipped table supplies
    // when nothing is set.
    EXPECT_EQ(sphere->m_lineWidth, 2.0);
    EXPECT_EQ(arch->m_size, 1.0);
    const auto warnings = log.messagesAt("WARN");
    // Two for each handle, its size and then its line width, as each factory call reads the
    // settings anew. The assertion stops the test before the indexing below could run past the
    // end.
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_NE(warnings[0].find("3DWidgets*SphereRadius"), std::string::npos);
    EXPECT_NE(warnings[1].find("3DWidgets*LineWidth"), std::string::npos);
    EXPECT_NE(warnings[2].find("3DWidgets*CubeSize"), std::string::npos);
}

TEST_F(HandleFactoryTest, ANameInUseIsRefusedByTheScene)
{
    editor->createSphereSizedHandle<ProbeHandle, Sphere>(scene.get(), crown, "Abutment.A", nullptr, blue,
                                                         green);
    try
    {
        // Another kind of handle on the same crown: the clash is in the name "Abutment.A#8" alone.
        editor->createCubeSizedHandle<ProbeHandle, Cube>(scene.get(), crown, "Abutment.A", nullptr, blue,
                                                         green);
        // Reached only if nothing was thrown.
        FAIL() << "no error";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_NE(std::string(error.what()).find("not unique"), std::string::npos) << error.what();
    }
    // The refused handle left no view behind, and the first one is still there.
    EXPECT_EQ(scene->getComponentViewNames().size(), 1u);
}

TEST_F(HandleFactoryTest, TheScrewAccessHandleNeedsTheFlagAndIsNamedByTheCrown)
{
    struct Case
    {
        bool temporary;
        bool asa;
        std::string view;
    };
    const std::vector<Case> cases = {
        {false, false, ""},
        {false, true, "SRC.ASA#9"},
        {true, true, "TempCrown.ASA#10"},
    };
    // Each case takes the next tooth, 8, 9 and 10, which is where the suffixes #9 and #10 in the
    // table come from.
    int tooth = 8;
    for (const Case& c : cases)
    {
        KTV::CementedCrownComp* crownComp =
            c.temporary ? new TemporaryCrown("TemporaryCrown", CaseId(4711), tooth)
                        : new KTV::CementedCrownComp("CementedCrown", CaseId(4711), tooth);
        root->addChild(crownComp);
        // The flag is set before the handles are requested, because it decides whether a view is
        // made at all.
        crownComp->setAsaEnabled(c.asa);
        const std::size_t before = scene->getComponentViewNames().size();
        editor->createScrewAccessHandles(scene.get(), crownComp);
        if (c.view.empty())
        {
            EXPECT_EQ(scene->getComponentViewNames().size(), before);
        }
        else
        {
            // The cast gives null both for a missing view and for one of another type, so the
            // assertion covers both.
            auto* widget = dynamic_cast<SRCAbutmentHandleWidget*>(scene->getComponentView(c.view));
            ASSERT_NE(widget, nullptr) << c.view;
            EXPECT_TRUE(widget->hasHandleId(29));
            EXPECT_TRUE(widget->hasHandleId(30));
            EXPECT_TRUE(widget->hasHandleId(31));
            // No colours are passed to createScrewAccessHandles, so these are not the fixture's
            // blue and green.
            EXPECT_EQ(widget->getHandleColor().red(), 1.0);
            EXPECT_EQ(widget->getSelectedHandleColor().green(), 0.0);
        }
        ++tooth;
    }
}

} // namespace
} // namespace brandel::handletest
