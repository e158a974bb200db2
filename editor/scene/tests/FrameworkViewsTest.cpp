// The anatomical crown colours and their neighbour codes, the bounds view that follows a focus,
// the composite view's forwarding and the arch view's opacity and visibility.
#include "components/abutments/NullAbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/AnteriorComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/base/GetComponentViewPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DesignFlags.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/abutment/ACMComponentView.h"
#include "editor/scene/abutment/AbutmentComponentView.h"
#include "editor/scene/case/ArchComponentView.h"
#include "editor/scene/case/CastComponentView.h"
#include "editor/scene/crown/CrownWarpRangeComponentView.h"
#include "editor/scene/tests/SceneTestSupport.h"
#include "editor/scene/views/BoundsComponentView.h"
#include "editor/scene/views/CompositeActorComponentView.h"
#include "editor/tools/CrownWarpRangeComponent.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkColorTransferFunction.h>
#include <vtkMapper.h>
#include <vtkMatrix4x4.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brandel
{
namespace
{

using scenetest::SpherePart;
using scenetest::SphereView;

// Holds sixteen flags that all start false, and the constructor switches on the listed indexes.
// The array is indexed without a bounds check, so an index has to lie between 0 and 15.
struct FlagSet
{
    std::array<bool, 16> flags{};
    explicit FlagSet(std::initializer_list<int> on)
    {
        for (int index : on)
            flags[index] = true;
    }
};

// Compares the four channels exactly, with no tolerance, and leaves the colour's name out, so two
// colours with equal channels but different names count as the same.
bool sameColor(const Color& a, const Color& b)
{
    return a.red() == b.red() && a.green() == b.green() && a.blue() == b.blue() && a.alpha() == b.alpha();
}

// A crown gets its colour only when four flags are set together: jaw (0 upper, 1 lower), class (2
// anterior, 3 posterior), side (4 right, 5 left) and the flag of its code. In the rows, code 100
// goes with flag 6, codes 2 and 3 with 7, code 1 with 8, and codes 0, 4 and 7 with 9. Tooth 12
// with code 2 is upper, posterior and left, so it needs 0, 3, 5 and 7.
TEST(AnatomicalCrownColours, FollowTheFlagsOfJawClassSideAndCode)
{
    struct Row
    {
        int tooth;
        int code;
        std::vector<int> flags;
        const Color* expected;
    };
    // The rows with tooth 8 and code 0 start from a full set and then drop or swap one flag at a
    // time, so each hidden result can be traced to a single flag. The last column points at the
    // shared colour constants and copies nothing.
    const std::vector<Row> rows = {
        {8, 0, {0, 2, 4, 9}, &acmNeighbourColor},    // anterior, right side of the upper jaw
        {8, 0, {0, 2, 9}, &acmHiddenColor},          // side flag off
        {8, 0, {0, 2, 4}, &acmHiddenColor},          // code 0 needs flag 9
        {8, 0, {1, 2, 4, 9}, &acmHiddenColor},       // the other jaw's flag
        {8, 0, {0, 3, 4, 9}, &acmHiddenColor},       // the posterior class flag
        {3, 1, {0, 3, 4, 8}, &acmNeighbourColor},    // posterior, code 1 needs flag 8
        {12, 2, {0, 3, 5, 7}, &acmRestorationColor}, // left side from tooth 9 to 24
        {20, 3, {1, 3, 5, 7}, &acmRestorationColor}, // lower jaw
        {25, 4, {1, 2, 4, 9}, &acmTranslucentColor}, // lower anterior, right side again from 25
        {30, 100, {1, 3, 4, 6}, &acmMarkedColor},    {30, 100, {1, 3, 4, 9}, &acmHiddenColor},
        {30, 7, {1, 3, 4, 9}, &acmOtherColor},
    };
    for (const Row& row : rows)
    {
        // A new set for each row keeps the flags of an earlier row from leaking into this one.
        FlagSet set({});
        for (int f : row.flags)
            set.flags[f] = true;
        // The flags go in as a bare pointer without a length, so the array behind it must reach at
        // least as far as the highest flag index that is looked up.
        const Color color = ACMComponentView::colorFor(row.tooth, row.code, set.flags.data());
        EXPECT_TRUE(sameColor(color, *row.expected)) << "tooth " << row.tooth << " code " << row.code;
    }
    // Without flags every flag counts as set.
    EXPECT_TRUE(sameColor(ACMComponentView::colorFor(8, 2, nullptr), acmRestorationColor));
}

// A tooth listed in the table reports its own code, as 7 does with 2. An unlisted tooth reports 1
// when a tooth next to it in the same jaw has code 2, and 0 otherwise. Tooth 6 gets 1 from tooth
// 7, while tooth 9 gets 0 because tooth 10 has only code 1 and tooth 8 is not listed.
TEST(AnatomicalCrownColours, NeighbourCodesFillGapsBesideRestorationsButNotAcrossTheJaws)
{
    // Declared before the crowns that take it as their parent, so the stack parts further down are
    // destroyed while it still exists.
    SpherePart root(nullptr, "Arch", 0);
    const std::map<int, int> table = {{7, 2}, {15, 2}, {18, 2}, {10, 1}};
    struct Row
    {
        int tooth;
        int code;
    };
    // Tooth 12 covers the plain case: neither 11 nor 13 is in the table, so its code is 0.
    const std::vector<Row> rows = {
        {8, 1},  // beside a restored 7
        {6, 1},  // below 7
        {9, 0},  // beside 10, whose code is 1
        {16, 1}, // beside 15 (17 is the other jaw)
        {17, 1}, // beside 18 (16 is the other jaw)
        {7, 2},  {12, 0},
    };
    for (const Row& row : rows)
    {
        auto* part = new SpherePart(&root, "Crown", row.tooth);
        // The view receives the address of the table, which is declared outside the loop and so
        // outlives each view made here.
        ACMComponentView view(part, "Crown#" + std::to_string(row.tooth), &table, nullptr);
        EXPECT_EQ(view.getNeighbourCode(), row.code) << row.tooth;
    }
    // Teeth 16 and 17 have consecutive numbers but lie in different jaws. The single entry is
    // tried on each side in turn, so a rule that only looked at number plus or minus one would
    // fail in both directions.
    const std::map<int, int> across = {{16, 2}};
    SpherePart tooth17(&root, "Crown", 17);
    EXPECT_EQ(ACMComponentView(&tooth17, "C17", &across, nullptr).getNeighbourCode(), 0);
    const std::map<int, int> acrossUp = {{17, 2}};
    SpherePart tooth16(&root, "Crown", 16);
    EXPECT_EQ(ACMComponentView(&tooth16, "C16", &acrossUp, nullptr).getNeighbourCode(), 0);
    // Without a table every crown is a neighbour.
    EXPECT_EQ(ACMComponentView(&tooth16, "C16b", nullptr, nullptr).getNeighbourCode(), 1);
}

// The actor's opacity is the product of the view's own opacity and the alpha of its colour, and it
// has to be worked out again when either of them changes. getOpacity returns only the view's
// factor, not the product.
TEST(AnatomicalCrownColours, OpacityMultipliesTheColoursAlpha)
{
    SpherePart part(nullptr, "Crown", 25);
    const std::map<int, int> table = {{25, 4}};
    ACMComponentView view(&part, "LowerArchCrownView#0", &table, nullptr);
    vtkProperty* property = vtkActor::SafeDownCast(view.getProp())->GetProperty();
    EXPECT_TRUE(sameColor(view.getColor(), acmTranslucentColor));
    // The translucent colour brings an alpha of 0.2 and the view's factor is still 1, so the actor
    // shows 0.2. With the factor at 0.5 it becomes 0.5 * 0.2 = 0.1.
    EXPECT_DOUBLE_EQ(property->GetOpacity(), 0.2);
    view.setOpacity(0.5);
    EXPECT_DOUBLE_EQ(view.getOpacity(), 0.5);
    EXPECT_DOUBLE_EQ(property->GetOpacity(), 0.1);
    // The factor of 0.5 survives the change of colour. The new colour has an alpha of 1, so the
    // actor ends at 0.5 * 1 = 0.5.
    view.setColor(acmNeighbourColor);
    EXPECT_DOUBLE_EQ(property->GetOpacity(), 0.5);
    EXPECT_EQ(view.getColor().name(), "Color");
}

// Both colour tables live on the cast's own mapper. The test samples them at chosen distances and
// then checks that clipping swaps the mapper without losing the table.
TEST(CastViews, DrawTheCastGouraudAndColourTheirMapsByTheTables)
{
    SpherePart part(nullptr, "UpperCast", 0, 2.0);
    CastComponentView view(&part, "UpperCastView#0");
    auto* actor = vtkActor::SafeDownCast(view.getProp());
    vtkProperty* property = actor->GetProperty();
    EXPECT_EQ(property->GetInterpolation(), VTK_GOURAUD);
    EXPECT_DOUBLE_EQ(property->GetSpecularColor()[0], 0.3);
    EXPECT_DOUBLE_EQ(property->GetSpecularColor()[1], 0.1);
    EXPECT_DOUBLE_EQ(property->GetSpecular(), 0.1);
    EXPECT_DOUBLE_EQ(property->GetSpecularPower(), 1.0);
    vtkMapper* castMapper = actor->GetMapper();
    // The mapper reads the part's output object itself and not a copy, which the pointer
    // comparison proves.
    EXPECT_EQ(castMapper->GetInputDataObject(0, 0), part.getOutput().GetPointer());

    // Set before the tables are applied, because both tables run out into the cast's own colour:
    // the samples at 0.32 and at 1.2 expect exactly these three channels.
    view.setColor(0.5, 0.4, 0.3, 1.0);
    struct Point
    {
        double value;
        std::array<double, 3> rgb;
    };
    // Fetches the lookup table from the mapper on each call, so a table replaced by an apply call
    // is picked up. The ASSERT leaves only this lambda when it fails; the rest of the test still
    // runs.
    auto check = [&](const std::vector<Point>& points, const std::string& what)
    {
        auto* table = vtkColorTransferFunction::SafeDownCast(castMapper->GetLookupTable());
        ASSERT_NE(table, nullptr) << what;
        for (const Point& point : points)
        {
            double rgb[3];
            table->GetColor(point.value, rgb);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(rgb[c], point.rgb[c], 1e-6) << what << " at " << point.value;
        }
    };
    view.applyOcclusalColorTable();
    // The occlusal table goes from red at -0.1 through green at 0 and yellow at 0.25 to the cast's
    // colour at 0.32.
    check({{-0.1, {1, 0, 0}}, {0.0, {0, 1, 0}}, {0.25, {1, 1, 0}}, {0.32, {0.5, 0.4, 0.3}}}, "occlusal");
    // The argument selects the jaw. At a value of 1.1 the upper table gives a blue of (0, 0.2, 1)
    // and the lower one a magenta of (0.88, 0, 0.88), so this one sample tells the two apart.
    view.applyArticulatorColorTable(true);
    check({{0.5, {1, 1, 0}}, {1.1, {0, 0.2, 1}}, {1.2, {0.5, 0.4, 0.3}}}, "upper contacts");
    view.applyArticulatorColorTable(false);
    check({{1.1, {0.88, 0, 0.88}}}, "lower contacts");

    // The clipped surface has its mapper and the same table.
    part.translateX(1);
    // The part was moved by 1 along x, and this call brings the view up to date before the
    // clipping plane is placed at x = 1.
    view.updateTransform();
    view.setClipping(true, KTV::Point3(1, 0, 0), KTV::Vector3(1, 0, 0));
    // An ASSERT, because the table comparison that follows would pass trivially if both pointers
    // named the same mapper.
    ASSERT_NE(actor->GetMapper(), castMapper);
    EXPECT_EQ(actor->GetMapper()->GetLookupTable(), castMapper->GetLookupTable());
    // Brings back the very mapper the view started with, so the pointer saved at the top is valid
    // for the comparison.
    view.restoreSource();
    EXPECT_EQ(actor->GetMapper(), castMapper);
}

// Looks at the view straight after construction, before any update, so the values come from the
// pipeline set-up alone.
TEST(WarpRangeView, StartsAsAHiddenFiftySidedOutlineInTheToolsColour)
{
    SpherePart tooth(nullptr, "Tooth", 8);
    CrownWarpRangeComponentView view(&tooth, "CrownWarpRangeView#8");
    auto* actor = vtkActor::SafeDownCast(view.getProp());
    EXPECT_FALSE(actor->GetVisibility());
    EXPECT_FALSE(view.isVisible());
    // The expected colour is read from the same configuration entry as the tool's, so the test
    // keeps passing when the configured values change.
    const Color expected = KTV::Config::getColor("CrownWarpRangeTool", "Color", ",");
    EXPECT_DOUBLE_EQ(actor->GetProperty()->GetColor()[0], expected.red());
    EXPECT_DOUBLE_EQ(actor->GetProperty()->GetColor()[2], expected.blue());
    EXPECT_DOUBLE_EQ(actor->GetProperty()->GetOpacity(), expected.alpha());
    // The mapper has to run its pipeline first; before that its input holds no generated points to
    // count.
    actor->GetMapper()->Update();
    auto* circle = vtkPolyData::SafeDownCast(actor->GetMapper()->GetInputDataObject(0, 0));
    ASSERT_NE(circle, nullptr);
    // An outline of 50 points, no face.
    EXPECT_EQ(circle->GetNumberOfPoints(), 50);
    EXPECT_EQ(circle->GetNumberOfPolys(), 0);
    EXPECT_EQ(circle->GetNumberOfLines(), 1);
}

// Gives each test its own widget, command bus, component tree and scene. Tests hang components
// under the root and hand views to the scene, and the explicit TearDown fixes the order in which
// these go away.
class SceneViewsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first because Qt needs an application object before a widget can be constructed.
        scenetest::application();
        widget = std::make_unique<QVTKOpenGLNativeWidget>();
        bus = std::make_unique<CommandManager>("commandManager");
        root = std::make_unique<SpherePart>(nullptr, "Case", 0);
        scene = std::make_unique<SceneManager>("MainSceneManager", widget.get(), nullptr);
    }
    void TearDown() override
    {
        // The scene goes first because its views refer to components under the root. The current
        // command manager is cleared before the bus is destroyed, so no global pointer to a dead
        // bus remains. The widget goes last because the scene was built on it.
        scene.reset();
        root.reset();
        CommandManager::setCurrent(nullptr);
        bus.reset();
        widget.reset();
    }
    std::unique_ptr<QVTKOpenGLNativeWidget> widget;
    std::unique_ptr<CommandManager> bus;
    std::unique_ptr<SpherePart> root;
    std::unique_ptr<SceneManager> scene;
};

// Two teeth are set up alike, each with a selected morph point, so the active tooth number is the
// only thing that decides which circle shows.
TEST_F(SceneViewsTest, TheWarpCircleShowsOnTheActiveToothUntilTheCameraMoves)
{
    const CaseId caseId(4711);
    auto* unit8 = new KTV::ToothUnitComp("ToothUnit", caseId, 8);
    auto* unit9 = new KTV::ToothUnitComp("ToothUnit", caseId, 9);
    root->addChild(unit8);
    root->addChild(unit9);
    struct Tooth
    {
        KTV::LSMCrown* model;
        CrownWarpRangeComponentView* view;
    };
    // Builds the chain the view depends on: a crown under the tooth unit, a model with one
    // selected morph point, the warp component for that crown, and the view in the scene. It
    // returns the model and the view so that the test can watch both sides.
    auto makeTooth = [&](KTV::ToothUnitComp* unit, int number)
    {
        auto* crown = new KTV::AnteriorComp("Crown", caseId, number);
        unit->addChild(crown);
        auto* model = new KTV::LSMCrown(number, 2, 0, true);
        crown->setModel(model);
        KTV::MorphPoint point;
        // The position becomes the translation of the circle's matrix and the size becomes its
        // radius; both are checked further down.
        point.position = KTV::Point3(1, 2, 3);
        point.size = 1.5;
        model->morphPoints.push_back(point);
        // An index into morphPoints: 0 picks the single point added above, and -1 stands for no
        // selection.
        model->selectedMorphPoint = 0;
        auto* warp = new CrownWarpRangeComponent("CrownWarpRange", caseId, number, crown);
        auto* view = new CrownWarpRangeComponentView(warp, makeViewName("CrownWarpRangeView", number));
        scene->addComponentView(view, nullptr);
        return Tooth{model, view};
    };
    const Tooth active = makeTooth(unit8, 8);
    const Tooth other = makeTooth(unit9, 9);
    // This number is global to the program, so the test puts it back to 0 at its end to keep later
    // tests independent.
    KTV::activeToothNumber = 8;
    active.view->update();
    other.view->update();
    EXPECT_TRUE(active.view->isVisible());
    EXPECT_FALSE(other.view->isVisible()); // another tooth: hidden, the flag left alone
    EXPECT_TRUE(scene->isWarpRangeActive());
    auto* actor = vtkActor::SafeDownCast(active.view->getProp());
    ASSERT_NE(actor->GetUserMatrix(), nullptr);
    // Column 3 of the matrix holds the translation, so rows 0 and 2 carry the x of 1 and the z of
    // 3 from the morph point.
    EXPECT_DOUBLE_EQ(actor->GetUserMatrix()->GetElement(0, 3), 1.0);
    EXPECT_DOUBLE_EQ(actor->GetUserMatrix()->GetElement(2, 3), 3.0);
    actor->GetMapper()->Update();
    const double* bounds = actor->GetMapper()->GetInput()->GetBounds();
    // The larger of the x and y maxima is taken because a polygon of 50 corners cannot have one on
    // both axes: the corners are 7.2 degrees apart and 90 / 7.2 is 12.5. On the axis that falls
    // between two corners the extent is about 1.497, which would miss the tolerance.
    EXPECT_NEAR(std::max(bounds[1], bounds[3]), 1.5, 1e-6);

    // A camera move deselects the point and hides the circle.
    vtkCamera* camera = scene->getRenderer()->GetActiveCamera();
    // Turning the camera is enough to trigger the reaction; the test calls neither update nor
    // render in between.
    camera->Azimuth(10);
    EXPECT_EQ(active.model->selectedMorphPoint, -1);
    EXPECT_FALSE(active.view->isVisible());
    EXPECT_FALSE(scene->isWarpRangeActive());
    // The hidden view of the other tooth reacts to the camera as well, so its point is deselected
    // too.
    EXPECT_EQ(other.model->selectedMorphPoint, -1);
    scene->removeAllComponentViews();
    KTV::activeToothNumber = 0;
}

// Covers the fixed material look, hiding the surface, the colour for each state and the null
// abutment. The views here are built on the stack and are not added to the scene.
TEST_F(SceneViewsTest, AbutmentColoursFollowValidityFitAndTheActiveTooth)
{
    const CaseId caseId(4711);
    auto* unit = new KTV::ToothUnitComp("ToothUnit", caseId, 8);
    root->addChild(unit);
    auto* abutment = new KTV::TitaniumAbutmentComp("Abutment", caseId, 8, false);
    unit->addChild(abutment);
    AbutmentComponentView view(abutment, "AbutmentView#8");
    auto* actor = vtkActor::SafeDownCast(view.getProp());
    vtkProperty* property = actor->GetProperty();
    EXPECT_EQ(property->GetInterpolation(), VTK_PHONG);
    EXPECT_DOUBLE_EQ(property->GetSpecular(), 1.0);
    EXPECT_DOUBLE_EQ(property->GetSpecularPower(), 100.0);
    EXPECT_DOUBLE_EQ(property->GetSpecularColor()[1], 0.5);
    // The abutment's surface reaches the mapper through the normals; hiding it leaves an empty input.
    EXPECT_EQ(actor->GetMapper()->GetNumberOfInputConnections(0), 1);
    EXPECT_EQ(view.getAbutmentSurface().GetPointer(), abutment->getOutput().GetPointer());
    // Switching the surface off is followed by updateGeometry to rebuild the input and by a mapper
    // update to run it, and only then is the point count read.
    view.setSurfaceShown(false);
    view.updateGeometry();
    actor->GetMapper()->Update();
    EXPECT_EQ(vtkPolyData::SafeDownCast(actor->GetMapper()->GetInputDataObject(0, 0))->GetNumberOfPoints(),
              0);
    // The material's table is copied in; its inactive colour is the one applied.
    const Color inactive = view.getColorByKey("Color.Inactive");
    EXPECT_GT(inactive.alpha(), 0.0) << "the table has an inactive colour";
    EXPECT_DOUBLE_EQ(property->GetDiffuseColor()[0], inactive.red());
    EXPECT_DOUBLE_EQ(property->GetDiffuseColor()[2], inactive.blue());
    EXPECT_DOUBLE_EQ(property->GetOpacity(), inactive.alpha());
    // Every state picks its own entry; the view's alpha stays.
    struct Row
    {
        bool valid;
        bool fits;
        bool active;
        const char* key;
    };
    // Validity outranks fit: the fourth row is both invalid and unfitting and still expects the
    // invalid colour. Fit matters only for a valid abutment.
    const std::vector<Row> rows = {
        {true, true, true, "Color.Active"},
        {true, true, false, "Color.Inactive"},
        {false, true, true, "Color.InvalidActive"},
        {false, false, false, "Color.InvalidInactive"},
        {true, false, true, "Color.NotFitToCrownActive"},
        {true, false, false, "Color.NotFitToCrownInactive"},
    };
    // Six clearly different colours replace the material's table, so a wrong key shows up in at
    // least one channel. Their alpha is 1 throughout, while the view's alpha below is 0.4, which
    // shows which of the two reaches the actor.
    view.setColorMap({{"Color.Active", Color(1, 0, 0, 1, "a")},
                      {"Color.Inactive", Color(0, 1, 0, 1, "b")},
                      {"Color.InvalidActive", Color(0, 0, 1, 1, "c")},
                      {"Color.InvalidInactive", Color(1, 1, 0, 1, "d")},
                      {"Color.NotFitToCrownActive", Color(1, 0, 1, 1, "e")},
                      {"Color.NotFitToCrownInactive", Color(0, 1, 1, 1, "f")}});
    view.setColor(0.5, 0.5, 0.5, 0.4);
    for (const Row& row : rows)
    {
        // The shift flag is what drives validity here.
        abutment->setShiftActive(row.valid);
        abutment->setFitToCrownFlag(row.fits);
        // The abutment sits on tooth 8, so naming tooth 9 as the active one makes it inactive.
        KTV::activeToothNumber = row.active ? 8 : 9;
        view.updateColor();
        const Color expected = view.getColorByKey(row.key);
        EXPECT_DOUBLE_EQ(property->GetDiffuseColor()[0], expected.red()) << row.key;
        EXPECT_DOUBLE_EQ(property->GetDiffuseColor()[1], expected.green()) << row.key;
        EXPECT_DOUBLE_EQ(property->GetDiffuseColor()[2], expected.blue()) << row.key;
        EXPECT_DOUBLE_EQ(property->GetOpacity(), 0.4) << row.key;
    }
    KTV::activeToothNumber = 0;

    // A null abutment builds no geometry and keeps its colour.
    auto* none = new KTV::NullAbutmentComp("NullAbutment", caseId, 8);
    unit->addChild(none);
    AbutmentComponentView nullView(none, "AbutmentView#8b");
    // A colour set by hand, so that an updateColor which did apply a table entry would be noticed.
    nullView.setColor(0.1, 0.2, 0.3, 1.0);
    nullView.updateColor();
    nullView.updateGeometry();
    auto* nullActor = vtkActor::SafeDownCast(nullView.getProp());
    EXPECT_DOUBLE_EQ(nullActor->GetProperty()->GetDiffuseColor()[0], 0.1);
    EXPECT_EQ(nullActor->GetMapper()->GetNumberOfInputConnections(0), 0);
}

// The box decides on its visibility during update by asking over the bus whether the followed view
// is in focus. The test plays the answering side.
TEST_F(SceneViewsTest, TheBoundsFollowTheFocusOfTheirView)
{
    auto* followed = new SphereView(root.get(), "CrownView#8");
    scene->addComponentView(followed, nullptr);
    auto* bounds = new BoundsComponentView(root.get(), "CrownBoundsView#8");
    scene->addComponentView(bounds, nullptr);
    bounds->setFollowedView(followed);
    const Color focus = bounds->getColorByKey("Color.Focus");
    EXPECT_DOUBLE_EQ(focus.red(), 1.0);
    EXPECT_NEAR(focus.green(), 128.0 / 255.0, 1e-12);
    EXPECT_DOUBLE_EQ(focus.alpha(), 1.0);
    bool inFocus = false;
    // Registered under the scene's name, the receiver the box asks. The handler captures inFocus
    // by reference, so changing the variable changes the next answer, and the answer is stored in
    // the boost::any as a bool.
    bus->registerHandler<GetComponentViewPropertyCommand>(
        scene->getName(), [&](const std::string& name, const std::string& key, boost::any& value)
        { value = key == "InFocus" && name == "CrownView#8" && inFocus; });
    // The focus is polled and not pushed, so each change of inFocus needs another update before it
    // shows.
    bounds->update();
    EXPECT_FALSE(bounds->isVisible());
    inFocus = true;
    bounds->update();
    EXPECT_TRUE(bounds->isVisible());
    // The corners of the sphere's box: eight corners of three short lines each.
    auto* actor = vtkActor::SafeDownCast(bounds->getProp());
    actor->GetMapper()->Update();
    EXPECT_NEAR(actor->GetMapper()->GetBounds()[1], 1.0, 0.01);
    EXPECT_EQ(vtkPolyData::SafeDownCast(actor->GetMapper()->GetInputDataObject(0, 0))->GetNumberOfLines(),
              24);
}

// Forwards to the tooth's crown and cemented crown views.
class TwoPartView : public CompositeActorComponentView
{
public:
    // The constructor calls createPipeline itself because a virtual call made from the base
    // constructor would not reach this override.
    TwoPartView(Component* component, const std::string& name) : CompositeActorComponentView(component, name)
    {
        createPipeline();
    }
    // Member names come without the tooth suffix, since the composite looks for the views of its
    // own tooth. MissingView matches no view in the scene and has to be skipped, and the order of
    // the list is the order of forwarding.
    void createPipeline() override { memberNames() = {"CrownView", "MissingView", "CementedCrownView"}; }
};

// The sphere views write each call they receive into one shared log, so both the forwarding and
// its order can be compared.
TEST_F(SceneViewsTest, TheCompositeForwardsToItsMembersOfTheSameTooth)
{
    std::vector<std::string> log;
    auto* tooth = new SpherePart(root.get(), "Tooth", 8);
    auto* crown = new SphereView(tooth, "CrownView#8", &log);
    auto* cemented = new SphereView(tooth, "CementedCrownView#8", &log);
    // The control case: a crown view of tooth 9, which has the same base name but must not receive
    // anything from the composite of tooth 8.
    auto* otherTooth = new SphereView(new SpherePart(root.get(), "Tooth", 9), "CrownView#9", &log);
    auto* composite = new TwoPartView(tooth, "TwoPartView#8");
    for (ComponentView* view : std::vector<ComponentView*>{crown, cemented, otherTooth, composite})
        scene->addComponentView(view, nullptr);
    EXPECT_FALSE(composite->isVisible()); // not yet switched on
    composite->setVisible(true);
    EXPECT_TRUE(composite->isVisible());
    // One member gets all four steps, colour, geometry, colour map and transform, before the next
    // member gets its first.
    composite->update();
    EXPECT_EQ(log, (std::vector<std::string>{
                       "CrownView#8 color", "CrownView#8 geometry", "CrownView#8 colormap",
                       "CrownView#8 transform", "CementedCrownView#8 color", "CementedCrownView#8 geometry",
                       "CementedCrownView#8 colormap", "CementedCrownView#8 transform"}));
    // Emptied so that the next comparison sees only the calls made by updateGeometry.
    log.clear();
    composite->updateGeometry();
    EXPECT_EQ(log, (std::vector<std::string>{"CrownView#8 geometry", "CementedCrownView#8 geometry"}));
    composite->setVisible(false);
    EXPECT_FALSE(crown->isVisible());
    EXPECT_FALSE(cemented->isVisible());
    EXPECT_TRUE(otherTooth->isVisible());
    // Showing one member directly does not switch the composite back on; it keeps its own off
    // state.
    crown->setVisible(true);
    EXPECT_FALSE(composite->isVisible());
    // With both members gone, switching the composite on is not enough: it counts as visible only
    // while it has a member to show.
    scene->removeComponentView("CrownView#8");
    scene->removeComponentView("CementedCrownView#8");
    composite->setVisible(true);
    EXPECT_FALSE(composite->isVisible()); // no member left
}

// The arch view draws nothing of its own, so its opacity and visibility matter only through the
// children registered under it in the scene.
TEST_F(SceneViewsTest, TheArchViewPassesOpacityAndVisibilityToItsChildren)
{
    auto* arch = new ArchComponentView(root.get(), "UpperArchView#0");
    scene->addComponentView(arch, nullptr);
    // This part and the table live on the stack and are used by a view the scene holds. The views
    // therefore have to be removed at the end of the test body, before TearDown runs.
    SpherePart crownPart(root.get(), "Crown", 8);
    const std::map<int, int> table = {{8, 2}};
    auto* acm = new ACMComponentView(&crownPart, "UpperArchCrownView#0", &table, nullptr);
    // The second argument makes the arch view the parent, which is what puts this view among the
    // children reached below.
    scene->addComponentView(acm, arch);
    auto* plain = new SphereView(root.get(), "UpperArchOther#0");
    scene->addComponentView(plain, arch);
    arch->setOpacity(0.5);
    EXPECT_EQ(arch->getOpacity(), 0.5);
    EXPECT_EQ(acm->getOpacity(), 0.5);
    EXPECT_EQ(plain->getOpacity(), 0.5);
    arch->setVisible(false);
    EXPECT_FALSE(acm->isVisible());
    EXPECT_FALSE(plain->isVisible());
    EXPECT_FALSE(arch->isVisible()); // draws nothing itself
    // Without an arch component nothing is added.
    arch->addCrownViews("UpperArchCrownView#", &table, nullptr);
    arch->addConnectorViews("UpperArchCrownConnectorView#");
    EXPECT_EQ(arch->getChildren().size(), 2u);
    scene->removeAllComponentViews();
}

} // namespace
} // namespace brandel
