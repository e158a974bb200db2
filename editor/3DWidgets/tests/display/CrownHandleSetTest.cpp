// The crown handle set of the case editor: names, definitions, colours, hidden sides and which
// crowns get which handles.
#include "components/crowns/CrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/AnteriorCrown.h"
#include "design/models/Margin.h"
#include "design/models/PosteriorCrown.h"
#include "editor/3DWidgets/CrownHandleWidget.h"
#include "editor/3DWidgets/tests/display/HandleTestSupport.h"
#include "editor/caseeditor/CaseEditor.h"
#include "services/Session.h"
#include "tools/fixtures/LsmTemplates.h"

#include <map>
#include <memory>

namespace brandel::handletest
{
namespace
{

using CrownHandlePeek = HandlePeek<CrownHandleWidget>;

// Creates the handle set through the case editor and inspects the resulting widgets. The session
// is reset before and after each test so that no test sees another's state, and the editor is
// released before the base class takes the scene down.
class CrownHandleSetTest : public HandleSceneTest
{
protected:
    void SetUp() override
    {
        KTV::Session::reset();
        HandleSceneTest::SetUp();
        editor = std::make_unique<CaseEditor>("CaseEditor");
    }
    void TearDown() override
    {
        editor.reset();
        HandleSceneTest::TearDown();
        KTV::Session::reset();
    }
    // Builds tooth unit, crown and model for one tooth. The parameters are initialised for the
    // same kind as the model, and are applied only after the model has its margin and is attached
    // to the crown.
    KTV::CrownComp* crownOn(int tooth, bool anterior)
    {
        auto* unit = new KTV::ToothUnitComp("ToothUnit" + std::to_string(tooth), CaseId(4711), tooth);
        root->addChild(unit);
        auto* crown = new KTV::CrownComp("Crown", CaseId(4711), tooth);
        unit->addChild(crown);
        // The casts give both branches the same pointer type, which the conditional operator needs
        // as neither crown class converts to the other.
        KTV::Crown* model = anterior ? static_cast<KTV::Crown*>(new KTV::AnteriorCrown())
                                     : static_cast<KTV::Crown*>(new KTV::PosteriorCrown());
        model->setMargin(&margin);
        crown->setModel(model);
        KTV::CrownParameters p;
        if (anterior)
            p.initializeAnterior();
        else
            p.initializePosterior();
        crown->applyParametersToModel(p);
        return crown;
    }
    // The crown's widgets by handle name (the view name before its "#").
    std::map<std::string, std::shared_ptr<CrownHandlePeek>> handlesOf(KTV::CrownComp* crown)
    {
        std::map<std::string, std::shared_ptr<CrownHandlePeek>> out;
        for (ComponentView* view : scene->findComponentViews("Crown\\..*"))
            if (view->getComponent() == crown)
                if (auto* widget = dynamic_cast<CrownHandleWidget*>(view))
                    out[view->getName().substr(0, view->getName().find('#'))] =
                        std::make_shared<CrownHandlePeek>(widget);
        return out;
    }
    // Joins the widget's three parallel lists into {id, axis, direction} rows, with axes 0, 1 and
    // 2 for x, y and z. The order of adding is kept, so comparisons with expected lists depend on
    // it.
    static std::vector<std::array<int, 3>> definitionsOf(const std::shared_ptr<CrownHandlePeek>& w)
    {
        std::vector<std::array<int, 3>> out;
        for (std::size_t i = 0; i < w->m_ids.size(); ++i)
            out.push_back({w->m_ids[i], w->m_axes[i], w->m_directions[i]});
        return out;
    }
    // "x-" ... "z+" of the sides set to hide.
    static std::vector<std::string> hiddenSidesOf(const std::shared_ptr<CrownHandlePeek>& w)
    {
        std::vector<std::string> out;
        // The six slots run x-, x+, y-, y+, z-, z+: half the slot gives the axis and the remainder
        // the sign, so slot 3 is 'x' + 1 with "+", which is "y+". A false entry means hidden, and
        // results come in slot order, so expected lists must too.
        for (int slot = 0; slot < 6; ++slot)
            if (!w->m_fadeMode[static_cast<std::size_t>(slot)])
                out.push_back(std::string(1, static_cast<char>('x' + slot / 2)) + (slot % 2 ? "+" : "-"));
        return out;
    }
    // Compares red, green and blue only; alpha has to be checked separately where it matters.
    static bool isColour(const Color& c, double r, double g, double b)
    {
        return std::fabs(c.red() - r) < 1e-9 && std::fabs(c.green() - g) < 1e-9 &&
               std::fabs(c.blue() - b) < 1e-9;
    }

    KTV::Margin margin{100};
    std::unique_ptr<CaseEditor> editor;
};

// A parametric posterior crown gets 53 + 12 = 65 handles. The absent names matter as much as the
// count, since a wrong handle in place of a right one would leave the total unchanged.
TEST_F(CrownHandleSetTest, PosteriorParametricCrown)
{
    KTV::CrownComp* crown = crownOn(14, false);
    editor->createCrownHandles(scene.get(), crown);
    const auto handles = handlesOf(crown);
    // The 53 handles of every crown and the 12 of posterior crowns.
    EXPECT_EQ(handles.size(), 65u);
    for (const char* absent : {"Crown.ContactLeftFlatPos", "Crown.CingulumRadius", "Crown.BottomFacial",
                               "Crown.BottomExtentLingualRight"})
        EXPECT_EQ(handles.count(absent), 0u) << absent;
    for (const char* present : {"Crown.OcclusalLingual", "Crown.FossaWidthLingual", "Crown.OcclusalCenter"})
        EXPECT_EQ(handles.count(present), 1u) << present;

    using Defs = std::vector<std::array<int, 3>>;
    EXPECT_EQ(definitionsOf(handles.at("Crown.ContactFacial")), (Defs{{43, 1, -1}, {53, 2, -1}}));
    EXPECT_EQ(definitionsOf(handles.at("Crown.ContactLeft")), (Defs{{45, 1, -1}, {55, 0, -1}, {71, 2, 1}}));
    EXPECT_EQ(definitionsOf(handles.at("Crown.OcclusalFossa")), (Defs{{91, 1, -1}, {92, 2, 1}}));
    // Left and right fossa handles mirror each other: separate ids, the same direction along y and
    // opposite directions along z.
    EXPECT_EQ(definitionsOf(handles.at("Crown.FossaAngleLeft")), (Defs{{31, 1, 1}, {4, 2, 1}}));
    EXPECT_EQ(definitionsOf(handles.at("Crown.FossaAngleRight")), (Defs{{32, 1, 1}, {5, 2, -1}}));
    EXPECT_EQ(definitionsOf(handles.at("Crown.OcclusalCenter")), (Defs{{6, 2, -1}, {7, 0, -1}, {26, 1, -1}}));

    using Sides = std::vector<std::string>;
    EXPECT_EQ(hiddenSidesOf(handles.at("Crown.ContactFacial")), (Sides{"z-", "z+"}));
    EXPECT_EQ(hiddenSidesOf(handles.at("Crown.ContactLeftMove")), (Sides{"x-", "y-", "y+", "z-", "z+"}));
    EXPECT_EQ(hiddenSidesOf(handles.at("Crown.CuspWidthMDLeft.line")), (Sides{"x-", "x+", "y-"}));
    EXPECT_TRUE(hiddenSidesOf(handles.at("Crown.OcclusalCenter")).empty());

    EXPECT_EQ(handles.at("Crown.ContactAreaLeftHi.line")->m_kind, Line);
    EXPECT_EQ(handles.at("Crown.RoundFaceLeft")->m_kind, CubeLine);
    EXPECT_EQ(handles.at("Crown.OcclusalCenter")->m_kind, SphereLine);
    // Tooth 14: the left contact blue, the right white.
    EXPECT_TRUE(isColour(handles.at("Crown.ContactLeft")->getHandleColor(), 0.2, 0.2, 0.9));
    EXPECT_TRUE(isColour(handles.at("Crown.ContactRight")->getHandleColor(), 1.0, 1.0, 1.0));
    EXPECT_TRUE(isColour(handles.at("Crown.ContactLeftMove")->getSelectedHandleColor(), 0.2, 0.8, 0.2));
    EXPECT_TRUE(isColour(handles.at("Crown.ContactFacial")->getHandleColor(), 1.0, 0.5, 0.0));
}

// Covers two crowns in one scene. The first is a posterior crown on tooth 3, where the left
// contact is white and the right one blue, the reverse of tooth 14. The second is an anterior
// crown on tooth 8, for which the editor picks other handles and definitions.
TEST_F(CrownHandleSetTest, AnteriorCrownOfTheFirstQuadrant)
{
    KTV::CrownComp* crown = crownOn(3, false);
    editor->createCrownHandles(scene.get(), crown);
    auto handles = handlesOf(crown);
    // Tooth 3: the sides swap colours.
    EXPECT_TRUE(isColour(handles.at("Crown.ContactLeft")->getHandleColor(), 1.0, 1.0, 1.0));
    EXPECT_TRUE(isColour(handles.at("Crown.ContactRight")->getHandleColor(), 0.2, 0.2, 0.9));
    // The selected colour of the movable contact does not follow the swap: it is the same green as
    // on tooth 14.
    EXPECT_TRUE(isColour(handles.at("Crown.ContactRightMove")->getSelectedHandleColor(), 0.2, 0.8, 0.2));

    KTV::CrownComp* front = crownOn(8, true);
    ASSERT_TRUE(front->isAnterior());
    editor->createCrownHandles(scene.get(), front);
    // The handles of tooth 3 are still in the scene, so this count of 55 also relies on the
    // component filter in handlesOf.
    handles = handlesOf(front);
    // The 53 handles of every crown and the 2 of anterior crowns.
    EXPECT_EQ(handles.size(), 55u);
    EXPECT_EQ(handles.count("Crown.CingulumRadius"), 1u);
    EXPECT_EQ(handles.count("Crown.OcclusalLingual"), 0u);
    EXPECT_EQ(handles.count("Crown.FossaWidthFacial"), 0u);
    using Defs = std::vector<std::array<int, 3>>;
    // The names are shared with posterior crowns but the definitions are not. The second row here
    // has direction -1 where the posterior crown has 1, and the fossa angle handles below use
    // other ids altogether.
    EXPECT_EQ(definitionsOf(handles.at("Crown.OcclusalFossa")), (Defs{{91, 1, -1}, {92, 2, -1}}));
    EXPECT_EQ(definitionsOf(handles.at("Crown.FossaAngleLeft")), (Defs{{27, 1, 1}, {0, 2, 1}}));
    EXPECT_EQ(definitionsOf(handles.at("Crown.FossaAngleRight")), (Defs{{28, 1, -1}, {1, 2, -1}}));
    EXPECT_EQ(hiddenSidesOf(handles.at("Crown.CuspWidthMDLeft.line")),
              (std::vector<std::string>{"x-", "x+", "y-", "y+"}));
    EXPECT_EQ(hiddenSidesOf(handles.at("Crown.OcclusalFossa")), (std::vector<std::string>{"z-", "z+"}));
}

// The crown is built by hand because crownOn makes only parametric models. Its 67 handles are the
// 65 of a parametric posterior crown and the two flat position patches.
TEST_F(CrownHandleSetTest, StatisticalCrownGetsTheFlatPositionPatches)
{
    KTV::fixtures::DataRoot data("crown-handle-set");
    // The templates must be written before the statistical crown is constructed below.
    KTV::fixtures::writeArchTemplates(data.acm());
    auto* unit = new KTV::ToothUnitComp("ToothUnit", CaseId(4711), 14);
    root->addChild(unit);
    auto* crown = new KTV::CrownComp("Crown", CaseId(4711), 14);
    unit->addChild(crown);
    auto* model = new KTV::LSMCrown(14, 2, 0, false);
    crown->setModel(model);
    ASSERT_TRUE(crown->isAnatomical());
    // Set to true first so that the last check means something: creating the handles has to clear
    // the flag.
    model->morphPointsEdited = true;
    editor->createCrownHandles(scene.get(), crown);
    const auto handles = handlesOf(crown);
    EXPECT_EQ(handles.size(), 67u);
    for (const char* name : {"Crown.ContactLeftFlatPos", "Crown.ContactRightFlatPos"})
    {
        ASSERT_EQ(handles.count(name), 1u) << name;
        // The patches are custom shapes drawn half transparent, unlike the standard kinds checked
        // on the parametric crown.
        EXPECT_EQ(handles.at(name)->m_kind, Custom);
        EXPECT_NEAR(handles.at(name)->getHandleColor().alpha(), 0.5, 1e-9);
    }
    using Defs = std::vector<std::array<int, 3>>;
    // One patch drives two parameters, 75 along z and 76 along y, and they are listed in that
    // order.
    EXPECT_EQ(definitionsOf(handles.at("Crown.ContactRightFlatPos")), (Defs{{75, 2, -1}, {76, 1, 1}}));
    EXPECT_EQ(hiddenSidesOf(handles.at("Crown.ContactLeftFlatPos")), (std::vector<std::string>{"x-"}));
    EXPECT_FALSE(model->morphPointsEdited);
}

} // namespace
} // namespace brandel::handletest
