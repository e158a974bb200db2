/*
 * Checks how the editor's views turn component state into VTK actor state: colour, opacity,
 * visibility, geometry and arrow placement. The plain tests put a view straight on a component,
 * while the fixture-based ones add a command bus, a component root and a scene manager. Changes to
 * a component or to the global active tooth reach the actor when the view is told to refresh, so
 * the tests set state, refresh, then look at the actor. Expected cast and bone colours come from
 * the same settings lookup instead of being written out, apart from one built-in value.
 */
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/solids/AbutmentSolid.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DesignFlags.h"
#include "editor/case/MirroredCastComponent.h"
#include "editor/case/UpperCastComponent.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/abutment/AbutmentComponentBaseView.h"
#include "editor/scene/abutment/AbutmentComponentCoreView.h"
#include "editor/scene/abutment/ConusStructureComponentView.h"
#include "editor/scene/abutment/SRCAbutmentComponentView.h"
#include "editor/scene/case/CombinedArchComponentView.h"
#include "editor/scene/case/LowerBoneComponentView.h"
#include "editor/scene/case/LowerCastComponentView.h"
#include "editor/scene/case/LowerRestorationComponentView.h"
#include "editor/scene/case/MirroredCastComponentView.h"
#include "editor/scene/case/RestorationComponentView.h"
#include "editor/scene/case/ToothUnitComponentView.h"
#include "editor/scene/case/UpperBoneComponentView.h"
#include "editor/scene/case/UpperCastComponentView.h"
#include "editor/scene/case/UpperRestorationComponentView.h"
#include "editor/scene/tests/SceneTestSupport.h"
#include "editor/scene/views/ArrowComponentView.h"
#include "editor/scene/views/AxisComponentView.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <vtkAbstractTransform.h>
#include <vtkActor.h>
#include <vtkAxes.h>
#include <vtkMapper.h>
#include <vtkMatrix4x4.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkTransformPolyDataFilter.h>

#include <QTemporaryDir>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brandel
{
namespace
{

const CaseId kCaseViewsCase(4711);

// The qualified call bypasses a view's own getProp(), so the actor can be inspected even where the
// override answers null, as RestorationComponentView does. The static_cast is unchecked: pass only
// views derived from ActorComponentView.
vtkActor* actorOf(ComponentView& view)
{
    return vtkActor::SafeDownCast(static_cast<ActorComponentView&>(view).ActorComponentView::getProp());
}

TEST(ToothUnitView, IsAnInertNodeThatIsNeverPicked)
{
    scenetest::application();
    KTV::ToothUnitComp unit("ToothUnit", kCaseViewsCase, 8);
    ToothUnitComponentView view(&unit, "ToothUnitView#8");
    EXPECT_EQ(view.getProp(), nullptr);
    EXPECT_FALSE(view.isVisible());
    // Asking for visibility must have no effect; the colour and opacity setters below are ignored
    // in the same way.
    view.setVisible(true);
    EXPECT_FALSE(view.isVisible());
    view.setColor(1, 0, 0, 1);
    view.setOpacity(0.2);
    const Color color = view.getColor();
    // The sum includes alpha, so the colour answered is zero in all four channels although
    // getOpacity() answers 1.0. Callers cannot derive one from the other.
    EXPECT_EQ(color.red() + color.green() + color.blue() + color.alpha(), 0.0);
    EXPECT_EQ(color.name(), "Color");
    EXPECT_EQ(view.getOpacity(), 1.0);
    // There is no prop to refresh, so this only has to return without failing.
    view.update();
}

TEST(RestorationView, OutsideASuprastructureBridgeShowsNoGeometryAndIsNeverPicked)
{
    scenetest::application();
    KTV::RestorationComp restoration("Restoration", kCaseViewsCase, 0, 1);
    RestorationComponentView view(&restoration, "RestorationView#1");
    EXPECT_EQ(view.getProp(), nullptr);
    // Visibility here is the actor's flag, not proof that something is drawn: getProp() is null
    // and no mapper is ever set.
    EXPECT_TRUE(view.isVisible()) << "an ordinary case leaves the actor shown";
    view.update();
    EXPECT_EQ(actorOf(view)->GetMapper(), nullptr) << "no geometry";
    view.setVisible(false);
    view.update();
    EXPECT_FALSE(view.isVisible());
    view.setColor(1, 1, 1, 0.5);
    view.setOpacity(0.5);
    // The half-transparent white set above leaves no trace: opacity stays 1.0 and red stays 0.0.
    // Visibility is the one setting this view does accept.
    EXPECT_EQ(view.getOpacity(), 1.0);
    EXPECT_EQ(view.getColor().red(), 0.0);
}

TEST(RestorationView, AWholeCaseBridgeHidesTheActorUntilTheViewIsShown)
{
    // The order is a bridge as a whole (its units carry the option, the case tooth 0 does not).
    scenetest::application();
    KTV::DetermineMaterial::clearAnswers();
    // The answer must be stored before the view is constructed, since the constructor is where the
    // view decides to hide its actor.
    KTV::DetermineMaterial::storeAnswer(kCaseViewsCase.id, -1, KTV::DetermineMaterial::SuprastructureBridge,
                                        true);
    KTV::RestorationComp restoration("Restoration", kCaseViewsCase, 0, 1);
    RestorationComponentView view(&restoration, "RestorationView#1");
    // Cleared before the check, which shows that the hidden state does not depend on the answer
    // still being there. It also keeps the static answers out of later tests.
    KTV::DetermineMaterial::clearAnswers();
    EXPECT_FALSE(view.isVisible());
}

TEST(CastFamilyViews, TakeTheirSettingsColourWithTheActorsOpacity)
{
    scenetest::application();
    // One part serves all rows. The factories capture it by reference, so it has to outlive both
    // the table and the views made from it.
    scenetest::SpherePart part(nullptr, "Cast", 0);
    using Make = std::function<std::unique_ptr<ActorComponentView>()>;
    // Pairs a settings key with a factory. Creating the view inside the loop means only one view
    // exists on the shared part at a time.
    struct Row
    {
        const char* key;
        Make make;
    };
    const std::vector<Row> rows = {
        {"Color.Cast.Upper",
         [&] { return std::make_unique<UpperCastComponentView>(&part, "UpperCastView#0"); }},
        {"Color.Cast.Lower",
         [&] { return std::make_unique<LowerCastComponentView>(&part, "LowerCastView#0"); }},
        {"Color.Cast.Upper",
         [&] { return std::make_unique<UpperRestorationComponentView>(&part, "UpperRestorationView#0"); }},
        {"Color.Cast.Lower",
         [&] { return std::make_unique<LowerRestorationComponentView>(&part, "LowerRestorationView#0"); }},
        {"Color.Bone.Upper",
         [&] { return std::make_unique<UpperBoneComponentView>(&part, "UpperBoneView#0"); }},
        {"Color.Bone.Lower",
         [&] { return std::make_unique<LowerBoneComponentView>(&part, "LowerBoneView#0"); }},
        {"Color.ConusStructure",
         [&] { return std::make_unique<ConusStructureComponentView>(&part, "ConusStructureView#0"); }},
    };
    for (const Row& row : rows)
    {
        std::unique_ptr<ActorComponentView> view = row.make();
        // Looked up the way the views' settings are, so the test holds for a changed configuration
        // too. The restoration views share the cast keys of their jaw, while the bones have keys
        // of their own.
        const Color expected = KTV::Config::getColor("QuintorUi", row.key, ",");
        const double* rgb = actorOf(*view)->GetProperty()->GetDiffuseColor();
        EXPECT_DOUBLE_EQ(rgb[0], expected.red()) << row.key;
        EXPECT_DOUBLE_EQ(rgb[1], expected.green()) << row.key;
        EXPECT_DOUBLE_EQ(rgb[2], expected.blue()) << row.key;
        // The opacity is checked apart from the colour because it belongs to the actor and stays
        // at 1.0.
        EXPECT_DOUBLE_EQ(view->getOpacity(), 1.0) << row.key;
    }
    // The built-in upper cast colour is 255, 170, 127.
    EXPECT_DOUBLE_EQ(KTV::Config::getColor("QuintorUi", "Color.Cast.Upper", ",").green(), 170.0 / 255.0);
}

TEST(MirroredCastView, ShowsWhileTheMirroredCastIsShownInTheUpperCastsColour)
{
    scenetest::application();
    QTemporaryDir folder;
    const std::string file = folder.filePath("upper.stl").toStdString();
    // A one-triangle ASCII STL is enough for a cast. The stream is a temporary, destroyed at the
    // end of the statement, so the file is flushed and closed before the component is given its
    // path.
    std::ofstream(file) << "solid t\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n"
                           "   vertex 0 1 0\n  endloop\n endfacet\nendsolid t\n";
    scenetest::SpherePart root(nullptr, "Case", 0);
    auto* cast = new UpperCastComponent(&root, "UpperCast", kCaseViewsCase, file, 0);
    MirroredCastComponent* mirrored = cast->getMirroredCast(&root);
    ASSERT_NE(mirrored, nullptr);
    MirroredCastComponentView view(mirrored, "UpperMirroredCastView");
    EXPECT_FALSE(view.isVisible());
    const Color upper = KTV::Config::getColor("QuintorUi", "Color.Cast.Upper", ",");
    EXPECT_DOUBLE_EQ(actorOf(view)->GetProperty()->GetDiffuseColor()[1], upper.green());
    // setShown() changes the component only; the view follows at the next update(), in both
    // directions.
    mirrored->setShown(true);
    view.update();
    EXPECT_TRUE(view.isVisible());
    mirrored->setShown(false);
    view.update();
    EXPECT_FALSE(view.isVisible());
}

TEST(AxisView, IsHiddenTenMillimetreAxesAndAnswersBlack)
{
    scenetest::application();
    scenetest::SpherePart root(nullptr, "Case", 0);
    AxisComponentView view(&root, "AxisView");
    vtkActor* actor = actorOf(view);
    EXPECT_FALSE(actor->GetVisibility());
    // An update must not bring the axes up: they stay hidden until someone shows them explicitly.
    view.update();
    EXPECT_FALSE(actor->GetVisibility());
    // VTK pipelines run on demand, so the mapper has to be updated before its input has bounds to
    // read.
    actor->GetMapper()->Update();
    const double* bounds = actor->GetMapper()->GetInput()->GetBounds();
    // Bounds are ordered xmin, xmax, ymin and so on, so index 1 is the far end of the x axis.
    EXPECT_DOUBLE_EQ(bounds[1], 10.0);
    view.setColor(1, 0, 0, 1);
    const Color color = view.getColor();
    // The red set just above is not reported back; the view answers black whatever it was given.
    EXPECT_EQ(color.red() + color.green() + color.blue(), 0.0);
}

// Supplies the surroundings a view in a scene needs. Members are declared in the order they are
// created, and TearDown() releases them in reverse, because the scene manager holds the widget and
// its views refer to components under the root.
class ToothViewsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application object has to exist before the first Qt widget is constructed.
        scenetest::application();
        widget = std::make_unique<QVTKOpenGLNativeWidget>();
        bus = std::make_unique<CommandManager>("commandManager");
        root = std::make_unique<scenetest::SpherePart>(nullptr, "Case", 0);
        scene = std::make_unique<SceneManager>("MainSceneManager", widget.get(), nullptr);
    }
    void TearDown() override
    {
        // The active tooth is a global, so a value left here would colour or show views in the
        // next test.
        KTV::activeToothNumber = 0;
        scene.reset();
        root.reset();
        // The current bus is a static pointer and must be dropped before the bus it points to is
        // destroyed.
        CommandManager::setCurrent(nullptr);
        bus.reset();
        widget.reset();
    }
    // The unit is attached to the root and the plain pointer returned is for use within the test;
    // callers do not delete it.
    KTV::ToothUnitComp* addUnit(int tooth)
    {
        auto* unit = new KTV::ToothUnitComp("ToothUnit", kCaseViewsCase, tooth);
        root->addChild(unit);
        return unit;
    }
    std::unique_ptr<QVTKOpenGLNativeWidget> widget;
    std::unique_ptr<CommandManager> bus;
    std::unique_ptr<scenetest::SpherePart> root;
    std::unique_ptr<SceneManager> scene;
};

TEST_F(ToothViewsTest, SRAbutmentColoursFollowValidityAndTheActiveToothKeepingTheOpacity)
{
    KTV::ToothUnitComp* unit = addUnit(8);
    auto* crown = new KTV::SRCrownComp("SRCrown", kCaseViewsCase, 8);
    unit->addChild(crown);
    SRCAbutmentComponentView view(crown, "SRCAbutmentView#8");
    // Fetched once and read after each recolouring, which works because the view changes this
    // property in place.
    vtkProperty* property = actorOf(view)->GetProperty();
    EXPECT_EQ(property->GetInterpolation(), VTK_PHONG);
    EXPECT_DOUBLE_EQ(property->GetSpecular(), 1.0);
    EXPECT_DOUBLE_EQ(property->GetSpecularPower(), 100.0);
    const Color inactive = view.getColorByKey("Color.Inactive");
    EXPECT_DOUBLE_EQ(property->GetDiffuseColor()[0], inactive.red());
    // Red, green, blue and yellow stand for the four states, so two channels are enough to tell
    // which entry was used. The alphas are all 1, so the 0.7 set next would be lost if a colour
    // change copied alpha.
    view.setColorMap({{"Color.Active", Color(1, 0, 0, 1, "a")},
                      {"Color.Inactive", Color(0, 1, 0, 1, "b")},
                      {"Color.InvalidActive", Color(0, 0, 1, 1, "c")},
                      {"Color.InvalidInactive", Color(1, 1, 0, 1, "d")}});
    view.setOpacity(0.7);
    // Switching the shift off is what makes the crown count as invalid in this test.
    crown->setShiftActive(false);
    KTV::activeToothNumber = 8;
    view.updateColor();
    EXPECT_DOUBLE_EQ(property->GetDiffuseColor()[2], 1.0) << "invalid and active";
    KTV::activeToothNumber = 9;
    view.updateColor();
    // Yellow needs both red and green at 1; red alone would also fit the valid active colour.
    EXPECT_DOUBLE_EQ(property->GetDiffuseColor()[0], 1.0) << "invalid and inactive";
    EXPECT_DOUBLE_EQ(property->GetDiffuseColor()[1], 1.0);
    EXPECT_DOUBLE_EQ(property->GetOpacity(), 0.7);
    crown->setShiftActive(true);
    view.updateColor();
    // Green without red separates the valid inactive entry from the yellow used just before.
    EXPECT_DOUBLE_EQ(property->GetDiffuseColor()[1], 1.0) << "valid and inactive";
    EXPECT_DOUBLE_EQ(property->GetDiffuseColor()[0], 0.0);
}

// A null surface gives -1 and an empty one 0, so the comparisons below tell a missing surface from
// one without points.
vtkIdType pointsOf(vtkPolyData* data)
{
    return data ? data->GetNumberOfPoints() : -1;
}

TEST_F(ToothViewsTest, BaseAndCoreViewsShowTheirPartOfTheAbutmentWithoutTheBaseSurfaceOption)
{
    // Runs once for the ordinary and once for the healing abutment, on teeth 8 and 9, so the
    // second pass gets its own unit and view names.
    for (bool healing : {false, true})
    {
        KTV::ToothUnitComp* unit = addUnit(healing ? 9 : 8);
        auto* abutment =
            new KTV::TitaniumAbutmentComp("Abutment", kCaseViewsCase, unit->getNumber(), healing);
        unit->addChild(abutment);
        AbutmentComponentCoreView core(abutment, healing ? "CoreView#9" : "CoreView#8");
        AbutmentComponentBaseView base(abutment, healing ? "BaseView#9" : "BaseView#8");
        if (KTV::AbutmentSolid* solid = abutment->getSolid())
        {
            // Switched on first so that the check means something: fetching the core surface has
            // to turn the option off on the solid itself.
            solid->addBaseSurface = true;
            core.getAbutmentSurface();
            EXPECT_FALSE(solid->addBaseSurface);
        }
        // Read after the view has cleared the option, so both counts describe the solid without
        // its base surface.
        const vtkIdType expected =
            pointsOf(healing ? abutment->getHealingSolidOutput() : abutment->getSolidOutput());
        EXPECT_EQ(pointsOf(core.getAbutmentSurface()), expected) << healing;
        vtkSmartPointer<vtkPolyData> baseSurface;
        // The surface comes back through the reference argument. If it stays null, pointsOf()
        // gives -1 and the view must then answer null as well.
        abutment->getBaseSurfaceOutput(baseSurface);
        EXPECT_EQ(pointsOf(base.getAbutmentSurface()), pointsOf(baseSurface)) << healing;
    }
}

TEST_F(ToothViewsTest, ArrowsTurnByDirectionAndQuadrantAndShowOnlyOnTheActiveTooth)
{
    struct Row
    {
        int tooth;
        const char* direction;
        double x, y, z; // where the arrow's point (1, 0, 0) goes
    };
    // Each target lies one unit from (0, -4, 0), where the arrow's origin ends up. Mesial points
    // to +x on tooth 9 but to -x on tooth 3, and distal is the reverse, so the turn depends on the
    // quadrant. Facial and lingual use z, while occlusal and apical use y: -4 - 1 = -5 and -4 + 1
    // = -3.
    const std::vector<Row> rows = {
        {9, "MesialView", 1, -4, 0},  {3, "MesialView", -1, -4, 0},  {3, "DistalView", 1, -4, 0},
        {20, "DistalView", 1, -4, 0}, {28, "DistalView", -1, -4, 0}, {8, "FacialView", 0, -4, -1},
        {8, "LingualView", 0, -4, 1}, {8, "OcclusalView", 0, -5, 0}, {8, "ApicalView", 0, -3, 0},
    };
    for (const Row& row : rows)
    {
        KTV::ToothUnitComp* unit = addUnit(row.tooth);
        auto* mesh = new scenetest::SpherePart(unit, "Arrow", row.tooth);
        auto* view = new ArrowComponentView(
            mesh, makeViewName(std::string("Arrow") + row.direction, row.tooth), row.direction);
        scene->addComponentView(view, nullptr);
        vtkActor* actor = actorOf(*view);
        EXPECT_FALSE(actor->GetVisibility());
        const double* rgb = actor->GetProperty()->GetDiffuseColor();
        EXPECT_DOUBLE_EQ(rgb[1], 0.3);
        EXPECT_DOUBLE_EQ(rgb[2], 0.8);
        // With the neighbouring tooth active the arrow has to stay hidden, which rules out a test
        // for "some tooth is active".
        KTV::activeToothNumber = row.tooth + 1;
        view->update();
        EXPECT_FALSE(actor->GetVisibility()) << "another tooth's arrow";
        KTV::activeToothNumber = row.tooth;
        view->update();
        EXPECT_TRUE(actor->GetVisibility());
        // The arrow is turned by a transform filter in front of the mapper, not by the actor's own
        // matrix, so the placement has to be read from the filter.
        auto* filter = vtkTransformPolyDataFilter::SafeDownCast(actor->GetMapper()->GetInputAlgorithm());
        ASSERT_NE(filter, nullptr);
        double out[3];
        const double in[3] = {1, 0, 0};
        // Transforming one point tests the placement alone, independent of the mesh's shape.
        filter->GetTransform()->TransformPoint(in, out);
        EXPECT_NEAR(out[0], row.x, 1e-9) << row.tooth << " " << row.direction;
        EXPECT_NEAR(out[1], row.y, 1e-9) << row.tooth << " " << row.direction;
        EXPECT_NEAR(out[2], row.z, 1e-9) << row.tooth << " " << row.direction;
        // Teeth 3 and 8 occur in several rows, so each view leaves the scene before the next row
        // adds its own.
        scene->removeComponentView(view);
    }
}

TEST_F(ToothViewsTest, TheCombinedArchViewNamesItsArchesAndRoutesOpacityAndVisibility)
{
    auto* archView = new CombinedArchComponentView(root.get());
    EXPECT_EQ(archView->getName(), "ArchView");
    const CombinedArchComponentView::DisplayFlags& flags = archView->getDisplayFlags();
    // Flags 0 to 10 and 15 start on, 11 to 14 start off.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(flags[static_cast<std::size_t>(i)], i <= 10 || i == 15) << i;
    scene->addComponentView(archView, nullptr);
    archView->addToScene(scene.get());
    ASSERT_EQ(archView->getChildren().size(), 2u);
    EXPECT_EQ(archView->getChildren().front()->getName(), "UpperArchView");
    EXPECT_EQ(archView->getChildren().back()->getName(), "LowerArchView");
    // Adding to a scene creates the two arch views, so a repeated call has to find them and not
    // append another pair.
    archView->addToScene(scene.get());
    EXPECT_EQ(archView->getChildren().size(), 2u) << "added once";
    archView->setUpperOpacity(0.3);
    EXPECT_DOUBLE_EQ(archView->getUpperOpacity(), 0.3);
    EXPECT_DOUBLE_EQ(archView->getLowerOpacity(), 1.0);
    // The common setter overwrites both arches, including the separate 0.3 given to the upper one.
    archView->setOpacity(0.6);
    EXPECT_DOUBLE_EQ(archView->getUpperOpacity(), 0.6);
    EXPECT_DOUBLE_EQ(archView->getLowerOpacity(), 0.6);
    archView->setVisible(true);
    EXPECT_TRUE(archView->isVisible());
    archView->setVisible(false);
    EXPECT_FALSE(archView->isVisible());
    // archView is not used after this point, since the scene has let go of it.
    scene->removeAllComponentViews();
    // Not added to a scene: the view deletes its arch views itself.
    CombinedArchComponentView alone(root.get());
    // The opacity can be read without a scene and starts at 1.0.
    EXPECT_DOUBLE_EQ(alone.getUpperOpacity(), 1.0);
}

} // namespace
} // namespace brandel
