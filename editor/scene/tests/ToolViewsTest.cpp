/*
 * Checks the start state of the scene's tool views right after construction, and how one crosshair
 * component derives its dimensions from a crown record. The view tests first call the shared Qt
 * application, build a view on a part, then read visibility, colour, line width and mapper input
 * straight from the VTK actor, with no rendering in between. Expected looks come partly from the
 * same configuration the views are checked against and partly from built-in numbers. One test adds
 * views to a scene manager and follows a visibility change from one view to another.
 */
#include "components/crowns/AnteriorComp.h"
#include "components/outputs/SphereComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/CrownParameters.h"
#include "editor/bus/CommandManager.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/abutment/AbutmentBaseWireframeComponentView.h"
#include "editor/scene/abutment/AbutmentCrosshairComponentView.h"
#include "editor/scene/abutment/AbutmentWireframeComponentView.h"
#include "editor/scene/abutment/ConusCapComponentView.h"
#include "editor/scene/abutment/ConusCapNonretentiveComponentView.h"
#include "editor/scene/abutment/ConusCapSocketComponentView.h"
#include "editor/scene/abutment/CoreOffsetComponentView.h"
#include "editor/scene/abutment/DovrenEPSWireframeComponentView.h"
#include "editor/scene/abutment/KeepOutZoneComponentView.h"
#include "editor/scene/abutment/ScrewHeadComponentView.h"
#include "editor/scene/crown/BlankComponentView.h"
#include "editor/scene/crown/CrownBlankComponentView.h"
#include "editor/scene/crown/CrownCrosshairComponentView.h"
#include "editor/scene/crown/CrownCutbackProfileComponentView.h"
#include "editor/scene/crown/FacialMarkComponentView.h"
#include "editor/scene/crown/OcclusalOffsetToolComponentView.h"
#include "editor/scene/crown/POIComponentView.h"
#include "editor/scene/tests/SceneTestSupport.h"
#include "editor/scene/views/SphereComponentView.h"
#include "editor/tools/CrownCrosshairComponent.h"
#include "geometry/vocabulary/Point3.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brandel
{
namespace
{

// One view class with its expected start state. The table test walks these rows, so covering
// another view takes a new row and no new test code, provided its constructor fits maker().
struct ToolRow
{
    const char* what;
    std::function<std::unique_ptr<ActorComponentView>(Component*)> make;
    bool hidden;
    // True when the mapper must already hold the part's own surface after construction; false when
    // it must hold something else, null included.
    bool geometryAtConstruction;
    const char* colorSection; // null: the fixed or default colour
    double red, green, blue;  // the built-in colour when the section has none
    // Null skips the line width check for the row, and widthKey and builtInWidth are then not
    // read.
    const char* widthSection;
    const char* widthKey;
    double builtInWidth; // used when the section has none
};

// Wraps a view's constructor so that views of different classes fit one table column. View must
// derive from ActorComponentView and be constructible from a component and a name. All views made
// here get the same name, so the differences between rows come from the class alone.
template <class View> std::function<std::unique_ptr<ActorComponentView>(Component*)> maker()
{
    return [](Component* c) { return std::make_unique<View>(c, "ToolView#8"); };
}

// Reads a number from the configuration and falls back only when the item is not found. Any other
// exception leaves the function and fails the calling test, so a broken entry is not mistaken for
// a missing one.
double settingOr(const char* section, const char* key, double fallback)
{
    try
    {
        return KTV::Config::getDouble(section, key);
    }
    catch (const KTV::ConfigItemNotFound&)
    {
        return fallback;
    }
}

TEST(ToolViews, EachTakesItsStartVisibilityColourAndLineWidthFromItsRow)
{
    scenetest::application();
    scenetest::SpherePart part(nullptr, "Tool", 8);
    // The three numbers after the colour section are red, green and blue in the range 0 to 1, so
    // 221 / 255.0 is about 0.867. They count only when the section has no colour, except for the
    // cutback row: its null section makes 0.2, 0.3, 0.4 the one accepted colour.
    const std::vector<ToolRow> rows = {
        {"blank", maker<BlankComponentView>(), true, true, "Blank", 0, 0, 0, nullptr, nullptr, 0},
        {"crown blank", maker<CrownBlankComponentView>(), true, true, "CrownBlank", 221 / 255.0, 221 / 255.0,
         221 / 255.0, nullptr, nullptr, 0},
        {"cutback", maker<CrownCutbackProfileComponentView>(), true, true, nullptr, 0.2, 0.3, 0.4, nullptr,
         nullptr, 0},
        {"abutment wireframe", maker<AbutmentWireframeComponentView>(), true, false, "AbutmentWireframe", 0,
         0, 0, "AbutmentWireframe", "LineWidthBig", 4.6},
        {"base wireframe", maker<AbutmentBaseWireframeComponentView>(), true, false, "AbutmentWireframe", 0,
         0, 0, "AbutmentWireframe", "LineWidth", 2.3},
        {"Dovren wireframe", maker<DovrenEPSWireframeComponentView>(), true, false, "AbutmentWireframe", 0, 0,
         0, "AbutmentWireframe", "LineWidth", 2.3},
        {"core offset", maker<CoreOffsetComponentView>(), true, false, "CoreOffset", 0, 0, 0, "CoreOffset",
         "LineWidth", 2.0},
        {"facial mark", maker<FacialMarkComponentView>(), false, false, "FacialMark", 0, 0, 0, "FacialMark",
         "LineWidth", 2.5},
        {"screw head", maker<ScrewHeadComponentView>(), true, true, "ScrewHead", 0, 0, 0, nullptr, nullptr,
         0},
        {"abutment crosshair", maker<AbutmentCrosshairComponentView>(), true, false, "Abutment.Crosshair", 0,
         0, 0, "Abutment.Crosshair", "LineWidth", 3.0},
        {"crown crosshair", maker<CrownCrosshairComponentView>(), true, false, "Crown.Crosshair", 0, 0, 0,
         "Crown.Crosshair", "LineWidth", 3.0},
        {"keep-out zone", maker<KeepOutZoneComponentView>(), true, true, "KeepOutZone", 0, 0, 0, nullptr,
         nullptr, 0},
    };
    for (const ToolRow& row : rows)
    {
        std::unique_ptr<ActorComponentView> view = row.make(&part);
        auto* actor = vtkActor::SafeDownCast(view->getProp());
        EXPECT_EQ(actor->GetVisibility() == 0, row.hidden) << row.what;
        auto* mapper = vtkPolyDataMapper::SafeDownCast(actor->GetMapper());
        // A fatal check, because the next line dereferences the mapper. A failure here ends the
        // whole test, so the later rows are not run.
        ASSERT_NE(mapper, nullptr) << row.what;
        // Compares pointers, not contents: the mapper must show the very object the part returns,
        // and a copy of the surface would count as different.
        EXPECT_EQ(mapper->GetInput() == part.getOutput().Get(), row.geometryAtConstruction) << row.what;
        double red = row.red, green = row.green, blue = row.blue;
        if (row.colorSection)
            try
            {
                // If the colour is missing, the exception comes before the three assignments, so
                // the row's built-in colour stays whole and is never mixed with configured parts.
                const Color configured = KTV::Config::getColor(row.colorSection, "Color", ",");
                red = configured.red();
                green = configured.green();
                blue = configured.blue();
            }
            catch (const KTV::ConfigItemNotFound&)
            {
            }
        const double* shown = actor->GetProperty()->GetDiffuseColor();
        EXPECT_NEAR(shown[0], red, 1e-9) << row.what;
        EXPECT_NEAR(shown[1], green, 1e-9) << row.what;
        EXPECT_NEAR(shown[2], blue, 1e-9) << row.what;
        if (row.widthSection)
        {
            // The tolerance is wider than for colours because vtkProperty keeps the line width as
            // a float: 4.6 read back from it is off by about 1e-7, which 1e-9 would reject.
            EXPECT_NEAR(view->getLineWidth(), settingOr(row.widthSection, row.widthKey, row.builtInWidth),
                        1e-6)
                << row.what;
        }
    }
}

// These material values are compared with fixed numbers and not with the configuration, so
// changing them in the views means changing them here too.
TEST(ToolViews, BlanksAndTheKeepOutZoneHaveTheirOwnSurfaces)
{
    scenetest::application();
    scenetest::SpherePart part(nullptr, "Tool", 8);
    BlankComponentView blank(&part, "BlankView#8");
    vtkProperty* blankLook = vtkActor::SafeDownCast(blank.getProp())->GetProperty();
    EXPECT_DOUBLE_EQ(blankLook->GetAmbient(), 0.3);
    EXPECT_DOUBLE_EQ(blankLook->GetDiffuse(), 0.5);
    EXPECT_DOUBLE_EQ(blankLook->GetSpecular(), 0.0);
    EXPECT_DOUBLE_EQ(blankLook->GetSpecularPower(), 5.0);
    KeepOutZoneComponentView zone(&part, "KeepOutZoneView#8");
    vtkProperty* zoneLook = vtkActor::SafeDownCast(zone.getProp())->GetProperty();
    EXPECT_EQ(zoneLook->GetInterpolation(), VTK_GOURAUD);
    EXPECT_DOUBLE_EQ(zoneLook->GetSpecular(), 0.5);
    EXPECT_DOUBLE_EQ(zoneLook->GetSpecularPower(), 10.0);
}

// The view gets the same name in each round and only the component's name changes, so the look has
// to follow from the component. The same string is also the configuration section for the expected
// values.
TEST(ToolViews, OcclusalOffsetToolsTakeTheLookOfTheirKindAndOtherKindsNone)
{
    scenetest::application();
    struct Row
    {
        const char* name;
        bool styled;
    };
    for (const Row& row : {Row{"OcclusalOffsetMinTool", true}, Row{"OcclusalOffsetNomTool", true},
                           Row{"OcclusalOffsetMaxTool", true}, Row{"OcclusalOffsetOtherTool", false}})
    {
        scenetest::SpherePart part(nullptr, row.name, 8);
        OcclusalOffsetToolComponentView view(&part, "OcclusalOffsetView#8");
        auto* actor = vtkActor::SafeDownCast(view.getProp());
        EXPECT_FALSE(actor->GetVisibility()) << row.name;
        if (row.styled)
        {
            // Read without a fallback, unlike in the table test: a missing section or key throws
            // and fails the test, so the styled kinds need their configuration entries.
            const Color expected = KTV::Config::getColor(row.name, "Color", ",");
            EXPECT_NEAR(actor->GetProperty()->GetDiffuseColor()[0], expected.red(), 1e-9) << row.name;
            EXPECT_NEAR(view.getLineWidth(), KTV::Config::getDouble(row.name, "LineWidth"), 1e-6) << row.name;
        }
        else
        {
            // An unknown kind must leave the property as VTK creates it, white with a line width
            // of 1.0.
            EXPECT_DOUBLE_EQ(actor->GetProperty()->GetDiffuseColor()[0], 1.0) << "the actor's default";
            EXPECT_DOUBLE_EQ(view.getLineWidth(), 1.0);
        }
    }
}

TEST(ToolViews, TheMarkerSphereIsAThinWireframeOfItsComponent)
{
    scenetest::application();
    KTV::SphereComp sphere("MarginHeightMarker", CaseId(4711), 8, 0.4, KTV::Point3(1, 2, 3));
    SphereComponentView view(&sphere, "MarginHeightView#8#0");
    auto* actor = vtkActor::SafeDownCast(view.getProp());
    EXPECT_TRUE(actor->GetVisibility());
    EXPECT_EQ(actor->GetProperty()->GetRepresentation(), VTK_WIREFRAME);
    EXPECT_FLOAT_EQ(actor->GetProperty()->GetLineWidth(), 0.5f);
    vtkPolyData* input = vtkPolyDataMapper::SafeDownCast(actor->GetMapper())->GetInput();
    ASSERT_NE(input, nullptr);
    EXPECT_GT(input->GetNumberOfPoints(), 0);
    // The centre is that of the bounding box around the sphere's points, so it is compared with a
    // tolerance. The value 3.0 is the z of the point given to the component, which shows that the
    // surface is already placed and not left at the origin.
    EXPECT_NEAR(input->GetCenter()[2], 3.0, 0.05);
}

TEST(ToolViews, ConusCapsKeepTheOpacityTheyWereGivenInTheirSectionsColour)
{
    scenetest::application();
    scenetest::SpherePart part(nullptr, "ConusCap", 8);
    using Make = std::function<std::unique_ptr<ClipComponentView>(double)>;
    struct Row
    {
        const char* section;
        Make make;
    };
    // These constructors take an opacity besides the name, so maker() does not fit. The lambdas
    // hold the part by reference, which works because the part is declared before the rows and
    // outlives them.
    const std::vector<Row> rows = {
        {"ConusCap",
         [&](double o) { return std::make_unique<ConusCapComponentView>(&part, "ConusCapView#8", o); }},
        {"ConusCapSocket", [&](double o)
         { return std::make_unique<ConusCapSocketComponentView>(&part, "ConusCapSocketView#8", o); }},
        {"ConusCapNonretentive",
         [&](double o) {
             return std::make_unique<ConusCapNonretentiveComponentView>(&part, "ConusCapNonretentiveView#8",
                                                                        o);
         }},
    };
    // Each cap is built twice. The 0.4 round shows that the opacity really comes from the
    // argument, since 1.0 is also VTK's default and would pass even if the argument were ignored.
    for (const Row& row : rows)
        for (double opacity : {1.0, 0.4})
        {
            std::unique_ptr<ClipComponentView> view = row.make(opacity);
            auto* actor = vtkActor::SafeDownCast(view->getProp());
            EXPECT_FALSE(actor->GetVisibility()) << row.section;
            EXPECT_DOUBLE_EQ(actor->GetProperty()->GetOpacity(), opacity) << row.section;
            const Color expected = KTV::Config::getColor(row.section, "Color", ",");
            EXPECT_NEAR(actor->GetProperty()->GetDiffuseColor()[2], expected.blue(), 1e-9) << row.section;
            EXPECT_EQ(vtkPolyDataMapper::SafeDownCast(actor->GetMapper())->GetInput(),
                      part.getOutput().Get());
        }
}

TEST(ToolViews, ThePathOfInsertionViewForwardsToTheToothsPoiHandle)
{
    scenetest::application();
    auto widget = std::make_unique<QVTKOpenGLNativeWidget>();
    // Declared outside the inner block, so the command manager outlives the scene, the parts and
    // the views that are used inside it.
    CommandManager bus("commandManager");
    {
        scenetest::SpherePart root(nullptr, "Case", 0);
        auto* tooth = new scenetest::SpherePart(&root, "Tooth", 8);
        SceneManager scene("MainSceneManager", widget.get(), nullptr);
        // The two sphere views share class and component and differ in name. If the second one
        // stays visible, the path of insertion view has not simply switched every view of the
        // tooth.
        auto* handle = new scenetest::SphereView(tooth, "Abutment.POI#8");
        auto* other = new scenetest::SphereView(tooth, "Abutment.Other#8");
        auto* poi = new POIComponentView(tooth, "PoiView#8");
        // The vector names its element type because a braced list of pointers to different classes
        // has no common type to deduce.
        for (ComponentView* view : std::vector<ComponentView*>{handle, other, poi})
            scene.addComponentView(view, nullptr);
        // Showing the view first makes the next call a real change from visible to hidden,
        // whatever visibility it started with.
        poi->setVisible(true);
        poi->setVisible(false);
        EXPECT_FALSE(handle->isVisible());
        EXPECT_TRUE(other->isVisible());
        poi->setVisible(true);
        EXPECT_TRUE(handle->isVisible());
        EXPECT_TRUE(poi->isVisible());
        // Takes the views out while the tooth they were built on still exists. The checks above
        // are non-fatal, so this line is reached even when one of them fails.
        scene.removeAllComponentViews();
    }
    // Resets the current command manager while the local one still exists, so that a later test
    // does not find it after its destruction.
    CommandManager::setCurrent(nullptr);
}

TEST(CrownCrosshair, TakesItsDimensionsFromTheCrownsRecord)
{
    KTV::ToothUnitComp unit("ToothUnit", CaseId(4711), 8);
    auto* crown = new KTV::AnteriorComp("Crown", CaseId(4711), 8);
    unit.addChild(crown);
    // Must be a reference: the values set below, and the later change of the facial height, have
    // to reach the crown's own record and not a copy.
    KTV::CrownParameters& record = crown->getAnatomicalCrownParameters();
    record.setCuspHeightFacial(1.5);
    record.setCuspHeightLingual(2.0);
    record.setCuspLocFacial(0.7);
    record.setCuspAngle(12.0);
    CrownCrosshairComponent crosshair("Crown.Crosshair", CaseId(4711), 8, nullptr, crown);
    // Starting at -1 shows that the zeros expected for width and depth were written by the call
    // and are not left over.
    double offset = -1, elevation = -1, angle = -1, width = -1, depth = -1;
    crosshair.getCrosshairValues(offset, elevation, angle, width, depth);
    // Fits the larger cusp height plus 2.0: the heights 1.5 and 2.0 give 2.0 + 2.0 = 4.0. With the
    // facial height raised to 3.0 below, it is 3.0 + 2.0 = 5.0, where doubling the larger height
    // would give 6.0.
    EXPECT_DOUBLE_EQ(offset, 4.0);
    EXPECT_DOUBLE_EQ(elevation, 0.7);
    EXPECT_DOUBLE_EQ(angle, 12.0);
    EXPECT_DOUBLE_EQ(width, 0.0) << "no margin model";
    EXPECT_DOUBLE_EQ(depth, 0.0);
    record.setCuspHeightFacial(3.0);
    crosshair.getCrosshairDimensions(offset, elevation, angle, width, depth);
    EXPECT_DOUBLE_EQ(offset, 5.0) << "the larger cusp height";
    // Without a crown the offset must be written as 0.0. The variable still holds 5.0 from the
    // call before, so a call that left it untouched would fail.
    CrownCrosshairComponent orphan("Crown.Crosshair", CaseId(4711), 8, nullptr, nullptr);
    orphan.getCrosshairDimensions(offset, elevation, angle, width, depth);
    EXPECT_DOUBLE_EQ(offset, 0.0);
}

} // namespace
} // namespace brandel
