// The abutment and healing-abutment handle sets of the case editor.
#include "components/abutments/AbutmentComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "editor/3DWidgets/AbutmentHandleWidget.h"
#include "editor/3DWidgets/BaseHandleWidget.h"
#include "editor/3DWidgets/MarginHandleWidget.h"
#include "editor/3DWidgets/POIHandleWidget.h"
#include "editor/3DWidgets/tests/display/HandleTestSupport.h"
#include "editor/caseeditor/CaseEditor.h"
#include "services/Config.h"
#include "services/Session.h"

#include <map>
#include <memory>

namespace brandel::handletest
{
namespace
{

class SetAbutment : public KTV::AbutmentComp
{
public:
    SetAbutment(int tooth) : AbutmentComp("Abutment", CaseId(4711), tooth, false) {}
    // Derives the id from the tooth, 114 for tooth 14 and 108 for tooth 8, so two abutments in one
    // scene stay distinct.
    int getId() const override { return 100 + getToothNumber(); }
};

using AbutmentHandlePeek = HandlePeek<AbutmentHandleWidget>;

class AbutmentHandleSetTest : public HandleSceneTest
{
protected:
    // The session is reset before the base class builds the scene, and the editor is created after
    // it.
    void SetUp() override
    {
        KTV::Session::reset();
        HandleSceneTest::SetUp();
        editor = std::make_unique<CaseEditor>("CaseEditor");
        // No criteria store here: the first request fails and leaves the table empty.
        KTV::InspectionCriteria::unloadInstance();
        // This call is made for its failure. Once the exception has been swallowed here, the calls
        // in the loop below get the empty table; without it the exception would surface there and
        // abort the setup.
        try
        {
            KTV::InspectionCriteria::instance();
        }
        catch (const std::exception&)
        {
        }
        // The raised markers' height offsets of posterior (14) and anterior (17) teeth.
        for (int item : {14, 17})
        {
            // The items are criterion numbers and have nothing to do with tooth 14 used in the
            // tests. Both rows carry the same values, so posterior and anterior teeth get equal
            // entries.
            KTV::InspectionCriterion row;
            row.item = item;
            row.toothType = "Default";
            row.applyCond = "Default";
            row.upperBoundF1 = 100.0;
            row.upperBoundI1 = 100;
            row.idealValue = 1.0;
            KTV::InspectionCriteria::instance()->addCriterion(row);
        }
    }
    // The editor goes before the scene it worked on. Dropping the session and the criteria
    // afterwards keeps the added rows out of the next test.
    void TearDown() override
    {
        editor.reset();
        HandleSceneTest::TearDown();
        KTV::Session::reset();
        KTV::InspectionCriteria::unloadInstance();
    }
    KTV::AbutmentComp* abutmentOn(int tooth)
    {
        // The tooth number is part of the name, so several units can hang below the same root.
        auto* unit = new KTV::ToothUnitComp("ToothUnit" + std::to_string(tooth), CaseId(4711), tooth);
        root->addChild(unit);
        auto* abutment = new SetAbutment(tooth);
        unit->addChild(abutment);
        return abutment;
    }
    // Collects the widgets of one abutment, keyed by the name up to '#': "Abutment.POI#30" becomes
    // "Abutment.POI". The component check is needed because a scene can hold the handles of two
    // teeth. The map is a snapshot, so call this again after creating more handles, and equal
    // names on one abutment would collapse into one entry.
    std::map<std::string, std::shared_ptr<AbutmentHandlePeek>> handlesOf(KTV::AbutmentComp* abutment)
    {
        std::map<std::string, std::shared_ptr<AbutmentHandlePeek>> out;
        for (ComponentView* view : scene->findComponentViews("Abutment\\..*"))
            if (view->getComponent() == abutment)
                if (auto* widget = dynamic_cast<AbutmentHandleWidget*>(view))
                    out[view->getName().substr(0, view->getName().find('#'))] =
                        std::make_shared<AbutmentHandlePeek>(widget);
        return out;
    }
    // Joins three parallel lists into triples of id, axis and direction. {26, 1, -1} reads as
    // handle 26, dragged along y, with its sign reversed.
    static std::vector<std::array<int, 3>> definitionsOf(const std::shared_ptr<AbutmentHandlePeek>& w)
    {
        std::vector<std::array<int, 3>> out;
        for (std::size_t i = 0; i < w->m_ids.size(); ++i)
            out.push_back({w->m_ids[i], w->m_axes[i], w->m_directions[i]});
        return out;
    }
    static std::vector<std::string> hiddenSidesOf(const std::shared_ptr<AbutmentHandlePeek>& w)
    {
        std::vector<std::string> out;
        // Slots come in pairs per axis, the negative side first. Slot 3 gives 3 / 2 = 1, which is
        // y, and being odd it is the positive side, so it is reported as "y+".
        for (int slot = 0; slot < 6; ++slot)
            if (!w->m_fadeMode[static_cast<std::size_t>(slot)])
                out.push_back(std::string(1, static_cast<char>('x' + slot / 2)) + (slot % 2 ? "+" : "-"));
        return out;
    }
    std::unique_ptr<CaseEditor> editor;
};

using Sides = std::vector<std::string>;
using Defs = std::vector<std::array<int, 3>>;

TEST_F(AbutmentHandleSetTest, PosteriorAndAnteriorSets)
{
    KTV::AbutmentComp* molar = abutmentOn(14);
    editor->createAbutmentHandles(scene.get(), molar);
    auto handles = handlesOf(molar);
    EXPECT_EQ(handles.size(), 30u);
    EXPECT_EQ(handles.count("Abutment.CingulumRadius"), 0u);
    // The order of the triples is compared too, not just their presence.
    EXPECT_EQ(definitionsOf(handles.at("Abutment.CoreFacial")), (Defs{{26, 1, -1}, {20, 2, 1}}));
    EXPECT_EQ(definitionsOf(handles.at("Abutment.OcclusalCenter")),
              (Defs{{6, 2, -1}, {7, 0, -1}, {9, 1, -1}}));
    EXPECT_EQ(definitionsOf(handles.at("Abutment.PoiDraftRight")), (Defs{{54, 0, -1}}));
    // An empty list means that all six sides are switched on.
    EXPECT_TRUE(hiddenSidesOf(handles.at("Abutment.CoreFacial")).empty());
    EXPECT_EQ(hiddenSidesOf(handles.at("Abutment.FossaAngleLeft")), (Sides{"x-", "x+", "y-", "z-", "z+"}));
    EXPECT_EQ(hiddenSidesOf(handles.at("Abutment.PoiDraft")), (Sides{"y-", "y+", "z-", "z+"}));
    EXPECT_EQ(handles.at("Abutment.CuspLingualWidthMDLeft.line")->m_kind, Line);
    EXPECT_EQ(handles.at("Abutment.CuspFacialRadiusFace")->m_kind, CubeLine);
    const Color core = handles.at("Abutment.CoreFacial")->getHandleColor();
    // Colour components may exceed 1, so they must not be clamped when the handles are set up.
    EXPECT_NEAR(core.blue(), 1.1, 1e-9);
    EXPECT_NEAR(handles.at("Abutment.CoreLingual")->getSelectedHandleColor().green(), 0.8, 1e-9);

    // The POI marker: hidden, fading in both vertical directions by default.
    const auto poi = handles.at("Abutment.POI");
    ASSERT_NE(dynamic_cast<POIHandleWidget*>(poi->widget), nullptr);
    EXPECT_EQ(poi->m_kind, Custom);
    EXPECT_FALSE(poi->isVisible());
    EXPECT_EQ(definitionsOf(poi), (Defs{{47, 2, -1}, {48, 0, -1}}));
    EXPECT_TRUE(hiddenSidesOf(poi).empty());
    // Slots 3 and 2 are y+ and y- in the numbering used by hiddenSidesOf.
    EXPECT_EQ(poi->m_fadeRule[3], (std::pair<double, double>(1.0, 0.9)));
    EXPECT_EQ(poi->m_fadeRule[2], (std::pair<double, double>(1.0, 0.9)));
    EXPECT_NEAR(poi->getHandleColor().alpha(), 0.9, 1e-9);

    KTV::AbutmentComp* incisor = abutmentOn(8);
    editor->createAbutmentHandles(scene.get(), incisor);
    // The molar's handles are still in the same scene. The count of 19 holds only because
    // handlesOf filters by component.
    handles = handlesOf(incisor);
    EXPECT_EQ(handles.size(), 19u);
    EXPECT_EQ(handles.count("Abutment.CingulumRadius"), 1u);
    EXPECT_EQ(handles.count("Abutment.OcclusalFossa"), 0u);
    EXPECT_EQ(definitionsOf(handles.at("Abutment.CingulumRadius")), (Defs{{31, 2, 1}, {32, 1, 1}}));
}

TEST_F(AbutmentHandleSetTest, PoiWithoutDepthHidesFromBelowAndHealingMarkersFollow)
{
    // Has to be set before the handles are created, as the sides of the POI marker are chosen
    // then. The last line of the test puts a depth back for the tests that follow.
    KTV::Config::overrideItem("POITool", "Depth", "0");
    KTV::AbutmentComp* molar = abutmentOn(30);
    editor->createAbutmentHandles(scene.get(), molar);
    editor->createHealingAbutmentHandles(scene.get(), molar);
    const auto handles = handlesOf(molar);
    // The 30 handles of a posterior abutment plus 5 healing markers, which share the "Abutment."
    // prefix and so land in the same map.
    EXPECT_EQ(handles.size(), 35u);
    EXPECT_EQ(hiddenSidesOf(handles.at("Abutment.POI")), (Sides{"y-"}));
    EXPECT_EQ(definitionsOf(handles.at("Abutment.HealingCenter")), (Defs{{59, 1, -1}}));
    EXPECT_EQ(hiddenSidesOf(handles.at("Abutment.HealingLeft")), (Sides{"y-", "y+"}));
    EXPECT_NEAR(handles.at("Abutment.HealingFacial")->getHandleColor().green(), 0.5, 1e-9);
    KTV::Config::overrideItem("POITool", "Depth", "4.0");
}

using MarginHandlePeek = HandlePeek<MarginHandleWidget>;

// Same collection as handlesOf, for the other widget class. Margin handles are attached to the
// abutment component, so that is what they are filtered by.
std::map<std::string, std::shared_ptr<MarginHandlePeek>> marginHandlesOf(SceneManager& scene,
                                                                         KTV::AbutmentComp* abutment)
{
    std::map<std::string, std::shared_ptr<MarginHandlePeek>> out;
    for (ComponentView* view : scene.findComponentViews("Margin\\..*"))
        if (view->getComponent() == abutment)
            if (auto* widget = dynamic_cast<MarginHandleWidget*>(view))
                out[view->getName().substr(0, view->getName().find('#'))] =
                    std::make_shared<MarginHandlePeek>(widget);
    return out;
}

TEST_F(AbutmentHandleSetTest, MarginSetWithTheMesialHandleWhiteAndTheEmergenceSwitch)
{
    KTV::AbutmentComp* upper = abutmentOn(3);
    editor->createMarginHandles(scene.get(), upper);
    auto handles = marginHandlesOf(*scene, upper);
    ASSERT_EQ(handles.size(), 32u);
    const Color left3 = handles.at("Margin.MarginLeft")->getHandleColor();
    EXPECT_EQ(left3.red(), 1.0);
    EXPECT_EQ(left3.blue(), 1.0);
    EXPECT_EQ(handles.at("Margin.MarginLeft")->getSelectedHandleColor().red(), 1.0);
    EXPECT_NEAR(handles.at("Margin.MarginRight")->getHandleColor().green(), 0.6, 1e-9);
    EXPECT_EQ(handles.at("Margin.MarginFacial")->m_ids, (std::vector<int>{8, 0, 12}));
    const auto width = handles.at("Margin.PapillaWidthRightLing");
    std::vector<bool> fade(width->m_fadeMode.begin(), width->m_fadeMode.end());
    // In slot order x-, x+, y-, y+, z-, z+, this handle shows from x- and from both z sides only.
    EXPECT_EQ(fade, (std::vector<bool>{true, false, false, false, true, true}));
    // "EnableEMHControl" defaults to "No": the emergence heights are hidden and disabled.
    for (const char* name : {"Margin.EmergenceHeight_Facial", "Margin.EmergenceHeight_Right"})
    {
        EXPECT_FALSE(handles.at(name)->isVisible()) << name;
        EXPECT_FALSE(handles.at(name)->m_enabled) << name;
    }

    // Set before the second set is created. Handles made earlier are not checked again, and the
    // switch is returned to "No" at the end.
    KTV::Config::overrideItem("Model", "EnableEMHControl", "yes");
    KTV::AbutmentComp* lower = abutmentOn(14);
    editor->createMarginHandles(scene.get(), lower);
    handles = marginHandlesOf(*scene, lower);
    EXPECT_TRUE(handles.at("Margin.EmergenceHeight_Facial")->m_enabled);
    // Tooth 14: the right handle is the white one.
    EXPECT_EQ(handles.at("Margin.MarginRight")->getHandleColor().green(), 1.0);
    EXPECT_NEAR(handles.at("Margin.MarginLeft")->getHandleColor().green(), 0.6, 1e-9);
    KTV::Config::overrideItem("Model", "EnableEMHControl", "No");
}

using BaseHandlePeek = HandlePeek<BaseHandleWidget>;

TEST_F(AbutmentHandleSetTest, BaseSetHasTheEightProfileMarkers)
{
    KTV::AbutmentComp* molar = abutmentOn(19);
    editor->createBaseHandles(scene.get(), molar);
    std::map<std::string, std::shared_ptr<BaseHandlePeek>> handles;
    // No component filter is needed here, since this test creates a single abutment.
    for (ComponentView* view : scene->findComponentViews("Base\\..*"))
        if (auto* widget = dynamic_cast<BaseHandleWidget*>(view))
            handles[view->getName().substr(0, view->getName().find('#'))] =
                std::make_shared<BaseHandlePeek>(widget);
    ASSERT_EQ(handles.size(), 8u);
    const auto left = handles.at("Base.EPSLeft");
    // The three lists belong together by index: id 2 moves along y with direction 1, id 6 along x
    // with direction -1.
    EXPECT_EQ(left->m_ids, (std::vector<int>{2, 6}));
    EXPECT_EQ(left->m_axes, (std::vector<int>{1, 0}));
    EXPECT_EQ(left->m_directions, (std::vector<int>{1, -1}));
    EXPECT_EQ(left->m_kind, Sphere);
    EXPECT_NEAR(handles.at("Base.EPSFacial")->getHandleColor().green(), 0.5, 1e-9);
    const auto radius = handles.at("Base.EPSRadiusRight");
    EXPECT_EQ(radius->m_kind, CubeLine);
    std::vector<bool> fade(radius->m_fadeMode.begin(), radius->m_fadeMode.end());
    // Only the last two slots are on, so the radius marker shows from the z sides alone.
    EXPECT_EQ(fade, (std::vector<bool>{false, false, false, false, true, true}));
}

} // namespace
} // namespace brandel::handletest
