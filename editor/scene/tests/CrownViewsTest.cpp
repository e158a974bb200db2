/*
 * Checks how crown surfaces get their colours, both the plain colour that follows the tooth's
 * state and the maps painted over it. A test puts values on the component, its model or its solid,
 * marks them valid where the map needs that, and calls updateColorMap(). The view then writes a
 * named point array onto the displayed surface and gives its mapper a colour table, and the
 * helpers compare that table with expected colours. Process-wide flags for the active tooth, the
 * heat map and texture editing choose which map applies, so each test sets them before the update.
 */
#include "components/crowns/AnteriorComp.h"
#include "components/crowns/AnteriorPonticComp.h"
#include "components/crowns/AnteriorPreppedComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/ConstraintMessageComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/solids/CementedCrownSolid.h"
#include "editor/bus/DesignFlags.h"
#include "editor/scene/case/ConstraintMessageComponentView.h"
#include "editor/scene/crown/CementedCrownComponentView.h"
#include "editor/scene/crown/CrownComponentView.h"
#include "editor/scene/crown/CrownMaps.h"
#include "editor/scene/crown/TempCrownComponentView.h"
#include "editor/scene/tests/SceneTestSupport.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <vtkActor.h>
#include <vtkColorTransferFunction.h>
#include <vtkDataArray.h>
#include <vtkDoubleArray.h>
#include <vtkFloatArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkSphereSource.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace brandel
{
namespace
{

const CaseId kCrownCase(4711);

// With 16 by 16 resolution the source yields 2 + 16 * 14 = 226 points. The two poles come first,
// as points 0 and 1, and the thin-wall test relies on that. The returned smart pointer keeps the
// output alive after the source is gone.
vtkSmartPointer<vtkPolyData> crownSphere(double radius = 4.0)
{
    auto sphere = vtkSmartPointer<vtkSphereSource>::New();
    sphere->SetRadius(radius);
    sphere->SetThetaResolution(16);
    sphere->SetPhiResolution(16);
    sphere->Update();
    vtkSmartPointer<vtkPolyData> out = sphere->GetOutput();
    return out;
}

// A crown component of the class whose output is a fixed surface.
template <class Base> class FixedCrown : public Base
{
public:
    // Takes the surface first and forwards the remaining arguments unchanged to the component's
    // own constructor, so one template fits crown classes with different parameters.
    template <class... Args>
    explicit FixedCrown(vtkSmartPointer<vtkPolyData> surface, Args&&... args)
        : Base(std::forward<Args>(args)...), m_surface(std::move(surface))
    {
    }
    // Hands out the same object on each call, so arrays a view adds to it are still there at the
    // next update and tests can compare pointers.
    vtkSmartPointer<vtkPolyData> getOutput() override { return m_surface; }

private:
    vtkSmartPointer<vtkPolyData> m_surface;
};

// The view with its clip mapper in reach.
template <class View> class OpenCrownView : public View
{
public:
    using View::getClipMapper;
    using View::View;
    vtkPolyDataMapper* mapper() { return vtkPolyDataMapper::SafeDownCast(actor()->GetMapper()); }
    // The this-> is needed because the base class depends on the template parameter, and its
    // members are not found by plain name.
    vtkActor* actor() { return vtkActor::SafeDownCast(this->getProp()); }
    // Gives null while the mapper still has another kind of table, such as the default one VTK
    // creates on request; expectTableColor reports that as a failure.
    vtkColorTransferFunction* table()
    {
        return vtkColorTransferFunction::SafeDownCast(mapper()->GetLookupTable());
    }
};

struct Rgb
{
    double r, g, b;
};

// Samples the table the way the mapper would, so values between two nodes can be checked as well.
// The assertion on a null table leaves only this helper, and the calling test goes on.
void expectTableColor(vtkColorTransferFunction* table, double value, const Rgb& expected,
                      const std::string& what)
{
    ASSERT_NE(table, nullptr) << what;
    double rgb[3];
    table->GetColor(value, rgb);
    EXPECT_NEAR(rgb[0], expected.r, 1e-6) << what << " at " << value;
    EXPECT_NEAR(rgb[1], expected.g, 1e-6) << what << " at " << value;
    EXPECT_NEAR(rgb[2], expected.b, 1e-6) << what << " at " << value;
}

// Copies the diffuse colour out of the property. Tests use it as the base colour that the maps
// fade or switch to, so they need not spell out configured colours.
Rgb actorRgb(vtkActor* actor)
{
    const double* c = actor->GetProperty()->GetDiffuseColor();
    return Rgb{c[0], c[1], c[2]};
}

// Restores the settings a test overrides.
class SettingOverride
{
public:
    // The old value is read through the members, because the parameters have already been moved
    // from by then. It must be saved before the body overrides the setting.
    SettingOverride(std::string section, std::string key, const std::string& value)
        : m_section(std::move(section)), m_key(std::move(key)),
          m_old(KTV::Config::getString(m_section, m_key))
    {
        KTV::Config::overrideItem(m_section, m_key, value);
    }
    // Runs also when a failed assertion leaves the test early, so a changed setting cannot leak
    // into the next test.
    ~SettingOverride() { KTV::Config::overrideItem(m_section, m_key, m_old); }

private:
    // Members are initialised in this order, and m_old is read with the other two, so it has to
    // stay last.
    std::string m_section, m_key, m_old;
};

// A tooth unit 8 under a case root with a statistical anterior crown of a fixed surface.
class CrownViewsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scenetest::application();
        root = std::make_unique<scenetest::SpherePart>(nullptr, "Case", 0);
        unit = new KTV::ToothUnitComp("ToothUnit", kCrownCase, 8);
        root->addChild(unit);
        surface = crownSphere();
        crown = new FixedCrown<KTV::AnteriorComp>(surface, "Crown", kCrownCase, 8);
        // The tree under root takes the crown; the fixture keeps only a plain pointer that is
        // valid until root is reset.
        unit->addChild(crown);
        model = new KTV::LSMCrown(8, 2, 0, true);
        crown->setModel(model);
        KTV::activeToothNumber = 8;
        // Heat map on and texture mode -1 are the start for the distance-map tests. The texture
        // test turns both round, and the wall tests switch the heat map off.
        KTV::crownHeatMapShown = true;
        KTV::textureEditMode = -1;
    }
    void TearDown() override
    {
        // The flags are process-wide, so they are put back to neutral values for tests that do not
        // use this fixture.
        KTV::activeToothNumber = 0;
        KTV::crownHeatMapShown = false;
        KTV::textureEditMode = -1;
        root.reset();
    }
    // One distance per point: the listed ones first, then far (base colour).
    std::vector<double> distances(const std::vector<double>& first) const
    {
        // The fill value 1.0 lies well beyond 0.2, where the gradient reaches the crown colour.
        // The list passed in must not hold more values than the surface has points.
        std::vector<double> all(static_cast<std::size_t>(surface->GetNumberOfPoints()), 1.0);
        for (std::size_t i = 0; i < first.size(); ++i)
            all[i] = first[i];
        return all;
    }
    std::unique_ptr<scenetest::SpherePart> root;
    KTV::ToothUnitComp* unit = nullptr;
    vtkSmartPointer<vtkPolyData> surface;
    KTV::CrownComp* crown = nullptr;
    KTV::LSMCrown* model = nullptr;
};

TEST(CrownViewPalettes, PonticsAndPreppedTeethTakeTheirOwnSectionsAndAllAreWireframe)
{
    scenetest::application();
    scenetest::SpherePart root(nullptr, "Case", 0);
    auto* unit = new KTV::ToothUnitComp("ToothUnit", kCrownCase, 8);
    root.addChild(unit);
    struct Row
    {
        KTV::CrownComp* crown;
        const char* section;
    };
    const std::vector<Row> rows = {
        {new FixedCrown<KTV::AnteriorComp>(crownSphere(), "Crown", kCrownCase, 8), "Crown"},
        {new FixedCrown<KTV::AnteriorPonticComp>(crownSphere(), "Pontic", kCrownCase, 8), "Pontic"},
        {new FixedCrown<KTV::AnteriorPreppedComp>(crownSphere(), "Prepped", kCrownCase, 8), "Prepped"},
    };
    // No tooth is active, so the view of tooth 8 must take the inactive colour of its section.
    KTV::activeToothNumber = 0;
    for (const Row& row : rows)
    {
        unit->addChild(row.crown);
        // The colours are read right after construction without any update call, so the
        // constructor alone must have applied the palette.
        OpenCrownView<CrownComponentView> view(row.crown, "CrownView#8");
        const Color inactive = KTV::Config::getColor(row.section, "Color.Inactive", ",");
        const Rgb shown = actorRgb(view.actor());
        EXPECT_DOUBLE_EQ(shown.r, inactive.red()) << row.section;
        EXPECT_DOUBLE_EQ(shown.g, inactive.green()) << row.section;
        EXPECT_DOUBLE_EQ(shown.b, inactive.blue()) << row.section;
        // Representation 1 is VTK's wireframe.
        EXPECT_EQ(view.actor()->GetProperty()->GetRepresentation(), 1) << row.section;
        EXPECT_FLOAT_EQ(view.actor()->GetProperty()->GetLineWidth(), 0.5f) << row.section;
        // The mapper must draw the component's own surface object, since maps are later written
        // onto that object.
        EXPECT_EQ(view.mapper()->GetInput(), row.crown->getOutput().Get()) << row.section;
    }
    // The built-in colours differ between crowns and pontics.
    EXPECT_NE(KTV::Config::getColor("Crown", "Color.Inactive", ",").green(),
              KTV::Config::getColor("Pontic", "Color.Inactive", ",").green());
}

TEST_F(CrownViewsTest, TheActiveToothTakesTheActiveColourAndKeepsTheOpacity)
{
    OpenCrownView<CrownComponentView> view(crown, "CrownView#8");
    // Both palette colours have alpha 1, so an update that took the alpha along would overwrite
    // the opacity of 0.3 set next.
    view.setColorMap({{"Color.Active", Color(1, 0, 0, 1, "a")}, {"Color.Inactive", Color(0, 0, 1, 1, "b")}});
    view.setOpacity(0.3);
    view.updateColor();
    EXPECT_DOUBLE_EQ(actorRgb(view.actor()).r, 1.0);
    EXPECT_DOUBLE_EQ(view.getOpacity(), 0.3);
    // With tooth 9 active the crown on tooth 8 becomes inactive and turns from red to blue.
    KTV::activeToothNumber = 9;
    view.updateColor();
    EXPECT_DOUBLE_EQ(actorRgb(view.actor()).b, 1.0);
    EXPECT_DOUBLE_EQ(view.getOpacity(), 0.3);
}

TEST_F(CrownViewsTest, TheGradientSchemeColoursEachThreshold)
{
    OpenCrownView<CrownComponentView> view(crown, "CrownView#8");
    crown->setDistanceMap(distances({-0.1, -0.03, 0.0, 0.05, 0.1, 0.15, 0.2}));
    // The flag marks the distances as new. The view clears it once it has taken them, so a test
    // that supplies new values has to set it again.
    crown->setDistanceMapValid(true);
    view.updateColorMap();
    EXPECT_FALSE(crown->isDistanceMapValid()) << "the view consumed the values";
    vtkDataArray* scalars = surface->GetPointData()->GetScalars();
    ASSERT_NE(scalars, nullptr);
    EXPECT_STREQ(scalars->GetName(), "ColorMap");
    EXPECT_EQ(scalars->GetNumberOfTuples(), surface->GetNumberOfPoints());
    // Point 3 holds the fourth listed distance, which shows that values keep their point order.
    EXPECT_DOUBLE_EQ(scalars->GetComponent(3, 0), 0.05);
    EXPECT_TRUE(view.mapper()->GetScalarVisibility());
    EXPECT_TRUE(view.getClipMapper()->GetScalarVisibility());
    // The clipped part of the crown shares the table object, so both parts change colour together.
    EXPECT_EQ(view.getClipMapper()->GetLookupTable(), view.mapper()->GetLookupTable());
    // The mapper takes its range from the table; a range of its own would stretch the colours and
    // shift the thresholds.
    EXPECT_TRUE(view.mapper()->GetUseLookupTableScalarRange());
    EXPECT_EQ(view.actor()->GetProperty()->GetInterpolation(), VTK_GOURAUD);
    const Rgb base = actorRgb(view.actor());
    struct Row
    {
        double value;
        Rgb color;
    };
    // The gradient is linear between thresholds: -0.065 is the middle of -0.1 and -0.03, so green
    // is half of its way from 0 to 1. From 0.2 upwards the crown colour holds.
    const std::vector<Row> rows =
        {
            {-0.1, {1, 0, 0}}, {-0.03, {1, 1, 0}}, {0.0, {0, 1, 0}},
            {0.05, {0, 1, 1}}, {0.1, {0, 0, 1}},   {0.15, {0, 0, 0.5}},
            {0.2, base},       {0.5, base},        {-0.065, {1, 0.5, 0}}, // half way from red to yellow
        };
    for (const Row& row : rows)
        expectTableColor(view.table(), row.value, row.color, "gradient");
}

TEST_F(CrownViewsTest, TheThreeBandSchemeWithoutYellowHasRedGreenAndTheCrownColour)
{
    // The overrides are declared before the view, so they hold during its construction and are
    // undone only after it is destroyed.
    SettingOverride scheme("CrownUi", "HeatMapScheme", "Bands");
    SettingOverride yellow("CrownUi", "ShowHeatMapYellow", "no");
    OpenCrownView<CrownComponentView> view(crown, "CrownView#8");
    crown->setDistanceMap(distances({-0.2}));
    crown->setDistanceMapValid(true);
    view.updateColorMap();
    const Rgb base = actorRgb(view.actor());
    // The bands are steps without blending. -0.10001 is still red while -0.1 is green, and 0.0 is
    // green while 0.00001 already has the crown colour, so each limit belongs to the green band.
    const std::vector<std::pair<double, Rgb>> rows = {
        {-0.2, {1, 0, 0}}, {-0.10001, {1, 0, 0}}, {-0.1, {0, 1, 0}}, {-0.05, {0, 1, 0}},
        {0.0, {0, 1, 0}},  {0.00001, base},       {0.3, base},
    };
    for (const auto& [value, color] : rows)
        expectTableColor(view.table(), value, color, "three bands");
}

TEST_F(CrownViewsTest, TheThreeBandSchemeWithYellowAddsTheYellowPoints)
{
    SettingOverride scheme("CrownUi", "HeatMapScheme", "Bands");
    OpenCrownView<CrownComponentView> view(crown, "CrownView#8");
    const Rgb base = actorRgb(view.actor());
    // Builds the table directly from its red, green and yellow limits, so no distances or valid
    // flag are needed here.
    view.buildThreeBandHeatMap(-0.1, 0.0, 0.05);
    // Above green: yellow up to the yellow threshold, then the crown colour.
    const std::vector<std::pair<double, Rgb>> rows = {
        {-0.2, {1, 0, 0}}, {-0.05, {0, 1, 0}}, {0.00001, {1, 1, 0}}, {0.05, {1, 1, 0}}, {0.06, base},
    };
    for (const auto& [value, color] : rows)
        expectTableColor(view.table(), value, color, "three bands with yellow");
}

TEST_F(CrownViewsTest, OnlyTheActiveToothsCrownTakesANewHeatMapAndArraysAreRefilledInPlace)
{
    OpenCrownView<CrownComponentView> view(crown, "CrownView#8");
    crown->setDistanceMap(distances({0.05}));
    crown->setDistanceMapValid(true);
    KTV::activeToothNumber = 9;
    // The crown belongs to tooth 8, so nothing is written while tooth 9 is active. The valid flag
    // stays set, which keeps the distances waiting.
    view.updateColorMap();
    EXPECT_EQ(surface->GetPointData()->GetArray("ColorMap"), nullptr);
    EXPECT_TRUE(crown->isDistanceMapValid());
    EXPECT_EQ(surface->GetPointData()->GetScalars(), nullptr);
    KTV::crownHeatMapShown = false;
    KTV::activeToothNumber = 8;
    view.updateColorMap();
    EXPECT_EQ(surface->GetPointData()->GetArray("ColorMap"), nullptr) << "the heat map is switched off";

    KTV::crownHeatMapShown = true;
    // The distances set at the start are picked up only now, without being given again, since the
    // two refused updates left them pending.
    view.updateColorMap();
    // The pointer is kept to prove below that the next update writes into this array instead of
    // adding another one.
    vtkDataArray* first = surface->GetPointData()->GetArray("ColorMap");
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->GetComponent(0, 0), 0.05);
    crown->setDistanceMap(distances({-0.07}));
    crown->setDistanceMapValid(true);
    view.updateColorMap();
    EXPECT_EQ(surface->GetPointData()->GetArray("ColorMap"), first) << "the same array, refilled";
    EXPECT_DOUBLE_EQ(first->GetComponent(0, 0), -0.07);
    // A second map array, or one added under another name, would raise this count to 3.
    EXPECT_EQ(surface->GetPointData()->GetNumberOfArrays(), 2) << "normals and the map";

    // Empty values leave the map and the flag as they are.
    crown->setDistanceMap({});
    crown->setDistanceMapValid(true);
    view.updateColorMap();
    // Still the value from the previous update, so an empty list neither clears the array nor pads
    // it with the far value.
    EXPECT_DOUBLE_EQ(first->GetComponent(0, 0), -0.07);
    EXPECT_TRUE(crown->isDistanceMapValid());
}

TEST_F(CrownViewsTest, TheTextureHeightMapShowsTheBrushWeightsFromTheTintToTheCrownColour)
{
    OpenCrownView<CrownComponentView> view(crown, "CrownView#8");
    // Texture editing has to work with the heat map switched off, so this flag must not block the
    // brush weights.
    KTV::crownHeatMapShown = false;
    KTV::textureEditMode = 1;
    const vtkIdType points = surface->GetNumberOfPoints();
    // One weight per surface point: 0 at point 0, 0.5 at point 1 and 1 elsewhere, which covers
    // both ends and the middle of the blend.
    model->brushWeights.assign(static_cast<std::size_t>(points), 1.0);
    model->brushWeights[0] = 0.0;
    model->brushWeights[1] = 0.5;
    crown->setColorMapBaseColor({0.2, 0.4, 0.6});
    // The brush weights use the same valid flag as the distances; the update consumes it here too.
    crown->setDistanceMapValid(true);
    view.updateColorMap();
    EXPECT_FALSE(crown->isDistanceMapValid());
    // The weights are copied into the crown's distance values, so the earlier distances are
    // replaced by this map.
    EXPECT_EQ(crown->getDistanceMapCopy(), model->brushWeights) << "the weights became the texture values";
    vtkDataArray* scalars = surface->GetPointData()->GetScalars();
    ASSERT_NE(scalars, nullptr);
    EXPECT_STREQ(scalars->GetName(), "ColorMap");
    EXPECT_DOUBLE_EQ(scalars->GetComponent(1, 0), 0.5);
    EXPECT_TRUE(view.mapper()->GetScalarVisibility());
    const Rgb base = actorRgb(view.actor());
    expectTableColor(view.table(), 0.0, {0.2, 0.4, 0.6}, "texture");
    expectTableColor(view.table(), 1.0, base, "texture");
    // Weight 0.5 lies midway between tint and crown colour in each channel: a base red of 0.8
    // would give 0.2 + 0.6 * 0.5 = 0.5.
    expectTableColor(view.table(), 0.5,
                     {0.2 + (base.r - 0.2) * 0.5, 0.4 + (base.g - 0.4) * 0.5, 0.6 + (base.b - 0.6) * 0.5},
                     "texture");
}

TEST(CrownMapTables, TheArticulatorContactsUseTheJawsTintOrTheBase)
{
    // A base unlike either jaw's tint lets the checks tell which of the colours was used.
    const double base[3] = {0.9, 0.9, 0.8};
    expectTableColor(crownmaps::articulatorTable(true, false, base), 1.1, {0, 0.2, 1}, "upper");
    expectTableColor(crownmaps::articulatorTable(false, false, base), 1.1, {0.88, 0, 0.88}, "lower");
    // With the second argument set, 1.1 takes the base colour where the lower jaw's tint stood
    // before.
    expectTableColor(crownmaps::articulatorTable(false, true, base), 1.1, {0.9, 0.9, 0.8}, "base");
    // Only the colour around 1.1 depends on the jaw. A value of 0.3 is yellow, and 1.5 has already
    // returned to the base.
    expectTableColor(crownmaps::articulatorTable(true, false, base), 0.3, {1, 1, 0}, "contact");
    expectTableColor(crownmaps::articulatorTable(true, false, base), 1.5, {0.9, 0.9, 0.8}, "free");
}

TEST(CrownMapTables, ScalarsPadMissingPointsWithTheFarValueAndReplaceAnArrayOfAnotherShape)
{
    vtkSmartPointer<vtkPolyData> data = crownSphere();
    const vtkIdType points = data->GetNumberOfPoints();
    auto vectors = vtkSmartPointer<vtkDoubleArray>::New();
    vectors->SetName("ColorMap");
    // Three components under the map's name make this array unfit for scalars, although its point
    // count is right.
    vectors->SetNumberOfComponents(3);
    vectors->SetNumberOfTuples(points);
    data->GetPointData()->AddArray(vectors);
    // Two values for 226 points: points 0 and 1 take them, and the points from 2 onwards get the
    // far value.
    crownmaps::writePointScalars(data, "ColorMap", {0.25, 0.5});
    vtkDataArray* array = data->GetPointData()->GetScalars();
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->GetNumberOfComponents(), 1);
    EXPECT_EQ(array->GetNumberOfTuples(), points);
    EXPECT_DOUBLE_EQ(array->GetComponent(1, 0), 0.5);
    EXPECT_DOUBLE_EQ(array->GetComponent(2, 0), crownmaps::kNoValue);
    crownmaps::writePointScalars(nullptr, "ColorMap", {1.0}); // no surface: nothing
}

// A one-value array of either type is refilled where it lies; more values than points are cut.
TEST(CrownMapTables, AnExistingScalarArrayIsRefilledInItsOwnStorage)
{
    struct Row
    {
        const char* what;
        vtkSmartPointer<vtkDataArray> array;
        std::vector<double> values;
    };
    vtkSmartPointer<vtkPolyData> data = crownSphere();
    const vtkIdType points = data->GetNumberOfPoints();
    // Five values more than there are points, to show that the surplus is dropped and the array
    // does not grow.
    std::vector<double> tooMany(static_cast<std::size_t>(points) + 5, -0.5);
    // A different value at point 1 reveals a write that repeats one value or loses the order.
    tooMany[1] = 0.125;
    for (const Row& row :
         {Row{"doubles", vtkSmartPointer<vtkDoubleArray>::New(), {0.25, 0.5}},
          Row{"floats", vtkSmartPointer<vtkFloatArray>::New(), {0.25, 0.5}},
          Row{"doubles, values past the points", vtkSmartPointer<vtkDoubleArray>::New(), tooMany}})
    {
        // Drops the array of the previous row, so each row starts with its own as the only
        // ColorMap.
        data->GetPointData()->RemoveArray("ColorMap");
        row.array->SetName("ColorMap");
        row.array->SetNumberOfTuples(points);
        // 7.0 is neither an input value nor the far value, so an entry left unwritten would be
        // noticed.
        row.array->Fill(7.0);
        data->GetPointData()->AddArray(row.array);
        const void* storage = row.array->GetVoidPointer(0);
        crownmaps::writePointScalars(data, "ColorMap", row.values);
        ASSERT_EQ(data->GetPointData()->GetScalars(), row.array.Get()) << row.what;
        // The same address means the values were written in place, without a new allocation.
        EXPECT_EQ(row.array->GetVoidPointer(0), storage) << row.what;
        EXPECT_EQ(row.array->GetNumberOfTuples(), points) << row.what;
        EXPECT_DOUBLE_EQ(row.array->GetComponent(0, 0), row.values[0]) << row.what;
        EXPECT_DOUBLE_EQ(row.array->GetComponent(1, 0), row.values[1]) << row.what;
        // The far value is the largest float, so a float array holds it exactly.
        const double last = row.values.size() >= std::size_t(points) ? row.values[std::size_t(points) - 1]
                                                                     : crownmaps::kNoValue;
        // The two short rows end with the far value, while the long row ends with -0.5, its own
        // value for the last point.
        EXPECT_DOUBLE_EQ(row.array->GetComponent(points - 1, 0), last) << row.what;
    }
}

// A cemented (or temporary) crown of tooth 8 over the unit's crown, with its solid's surfaces set
// by hand: inner points first in the displayed surface, then the outer ones.
template <class Comp> class CementedFixture
{
public:
    // The solid's inner and outer surfaces provide point counts only; their coordinates are never
    // set. The counts are chosen apart from the displayed sphere's 226 points, so a test can see
    // where the wall values begin and where they end.
    CementedFixture(KTV::ToothUnitComp* unit, KTV::LSMCrown* model, vtkIdType innerPoints,
                    vtkIdType outerPoints)
    {
        auto inner = crownSphere(1.0);
        auto all = crownSphere(3.0);
        shown = all;
        comp = new FixedCrown<Comp>(shown, "CementedCrown", kCrownCase, 8, model);
        unit->addChild(comp);
        solid = comp->getSolid();
        solid->innerSurface = vtkPolyData::New();
        solid->innerSurface->SetPoints(vtkSmartPointer<vtkPoints>::New());
        solid->innerSurface->GetPoints()->SetNumberOfPoints(innerPoints);
        solid->outerSurface = vtkPolyData::New();
        solid->outerSurface->SetPoints(vtkSmartPointer<vtkPoints>::New());
        solid->outerSurface->GetPoints()->SetNumberOfPoints(outerPoints);
        solid->ownsOuterSurface = true;
        // The solid's output and the component's output are one object, so a map written through
        // either is seen on the displayed surface.
        solid->output = all;
    }
    vtkSmartPointer<vtkPolyData> shown;
    // Held as the cemented type for both uses, so Comp must be that class or derive from it.
    KTV::CementedCrownComp* comp = nullptr;
    KTV::CementedCrownSolid* solid = nullptr;
};

TEST_F(CrownViewsTest, CementedWallThicknessShowsRedYellowGreenAndTheBaseColour)
{
    // Ten inner and four outer points: thickness i belongs to displayed point 10 + i, so the last
    // one lands on point 13.
    CementedFixture<KTV::CementedCrownComp> cemented(unit, model, 10, 4);
    OpenCrownView<CementedCrownComponentView> view(cemented.comp, "CementedCrownView#8");
    view.updateGeometry();
    // With the heat map off, the wall thickness is the only map left to show.
    KTV::crownHeatMapShown = false;
    cemented.comp->setColorMapShoulderWallThickness(true);
    // One thickness per outer point, matching the four points given to the fixture.
    cemented.solid->thickness = {0.01, 0.1, 0.2, 0.22};
    view.updateColorMap();
    vtkDataArray* scalars = cemented.shown->GetPointData()->GetScalars();
    ASSERT_NE(scalars, nullptr);
    EXPECT_STREQ(scalars->GetName(), "CrownMarginColorMap");
    EXPECT_DOUBLE_EQ(scalars->GetComponent(9, 0), 100.0) << "the inner points";
    EXPECT_DOUBLE_EQ(scalars->GetComponent(10, 0), 0.01);
    EXPECT_DOUBLE_EQ(scalars->GetComponent(13, 0), 0.22);
    EXPECT_DOUBLE_EQ(scalars->GetComponent(14, 0), 100.0) << "past the wall values";
    EXPECT_TRUE(view.mapper()->GetScalarVisibility());
    EXPECT_TRUE(view.getClipMapper()->GetScalarVisibility());
    const Rgb base = actorRgb(view.actor());
    // The 100.0 written for points without a wall value lies beyond 0.22, so those points simply
    // keep the crown colour.
    const std::vector<std::pair<double, Rgb>> rows = {
        {0.01, {1, 0, 0}}, {0.1, {1, 1, 0}}, {0.2, {0, 1, 0}}, {0.22, base}, {100.0, base},
    };
    for (const auto& [value, color] : rows)
        expectTableColor(view.table(), value, color, "wall thickness");

    // Nothing to show: scalar visibility goes off.
    cemented.comp->setColorMapShoulderWallThickness(false);
    view.updateColorMap();
    EXPECT_FALSE(view.mapper()->GetScalarVisibility());
    EXPECT_FALSE(view.getClipMapper()->GetScalarVisibility());
}

TEST_F(CrownViewsTest, ThinWallMessagesMarkTheirSurroundingsWithTheNearestDistance)
{
    // The solid's counts can be zero, since this map measures from the displayed points to the
    // messages.
    CementedFixture<KTV::TempCrownComp> temp(unit, model, 0, 0);
    KTV::crownHeatMapShown = false;
    OpenCrownView<TempCrownComponentView> view(temp.comp, "TempCrownView#8");
    view.updateGeometry();
    double top[3];
    double bottom[3];
    temp.shown->GetPoint(0, top);    // (0, 0, 3)
    temp.shown->GetPoint(1, bottom); // (0, 0, -3)
    // The message views are attached directly to the crown view, which finds them as its children
    // during the update; no scene is involved.
    auto addMessage = [&](const KTV::Point3& at, const std::string& text)
    {
        auto* message = new KTV::ConstraintMessageComp("ConstraintMessage", kCrownCase, 8, temp.comp);
        message->setMessage(at, text);
        view.addChild(new ConstraintMessageComponentView(message, "ConstraintMessageView#8"));
    };
    // The farther message comes first, so keeping the first distance found would give 0.4 instead
    // of 0.3.
    addMessage(KTV::Point3(top[0], top[1], top[2] + 0.4), "cemented crown wall is too thin");
    addMessage(KTV::Point3(top[0], top[1], top[2] + 0.3), "cemented crown wall is too thin");
    // Lies exactly on point 1, so if messages of another kind counted, that point would get 0
    // instead of 100.
    addMessage(KTV::Point3(bottom[0], bottom[1], bottom[2]), "screw head exposed");
    view.updateColorMap();
    vtkDataArray* scalars = temp.shown->GetPointData()->GetScalars();
    ASSERT_NE(scalars, nullptr);
    EXPECT_STREQ(scalars->GetName(), "CrownCoreColorMap");
    EXPECT_NEAR(scalars->GetComponent(0, 0), 0.3, 1e-9) << "the nearer of the two messages";
    EXPECT_DOUBLE_EQ(scalars->GetComponent(1, 0), 100.0) << "another message's point";
    EXPECT_TRUE(view.mapper()->GetScalarVisibility());
    const Rgb base = actorRgb(view.actor());
    double at03[3];
    view.table()->GetColor(0.3, at03);
    // At 0.3 the colour has gone a fifth of the way from yellow to the base: a base red of 0.5
    // gives 0.9. One straight blend from 0.1 to 0.5 would already be halfway there.
    EXPECT_DOUBLE_EQ(at03[0], 1.0 + (base.r - 1.0) * 0.2) << "yellow towards the base";
    expectTableColor(view.table(), 0.1, {1, 1, 0}, "core distance");
    expectTableColor(view.table(), 0.5, base, "core distance");
    expectTableColor(view.table(), 100.0, base, "core distance");
}

TEST_F(CrownViewsTest, CementedHeatMapNeedsOneDistancePerOuterPoint)
{
    CementedFixture<KTV::CementedCrownComp> cemented(unit, model, 5, 3);
    OpenCrownView<CementedCrownComponentView> view(cemented.comp, "CementedCrownView#8");
    view.updateGeometry();
    // The distances come from the unit's own crown, while the valid flag that requests the map is
    // the cemented component's.
    crown->setDistanceMap({-0.1, 0.0, 0.1, 0.2});
    cemented.comp->setDistanceMapValid(true);
    view.updateColorMap();
    EXPECT_EQ(cemented.shown->GetPointData()->GetArray("ColorMap"), nullptr)
        << "four distances, three points";
    // A count that does not match leaves the request pending, so the update below can use it once
    // the distances fit.
    EXPECT_TRUE(cemented.comp->isDistanceMapValid());
    EXPECT_TRUE(view.mapper()->GetScalarVisibility()) << "the heat-map branch counts as shown";

    // Three distances now match the three outer points. Behind five inner points they fill
    // displayed points 5 to 7, and points 4 and 8 get the far value.
    crown->setDistanceMap({-0.1, 0.0, 0.1});
    view.updateColorMap();
    vtkDataArray* scalars = cemented.shown->GetPointData()->GetArray("ColorMap");
    ASSERT_NE(scalars, nullptr);
    EXPECT_DOUBLE_EQ(scalars->GetComponent(4, 0), crownmaps::kNoValue);
    EXPECT_DOUBLE_EQ(scalars->GetComponent(5, 0), -0.1);
    EXPECT_DOUBLE_EQ(scalars->GetComponent(7, 0), 0.1);
    EXPECT_DOUBLE_EQ(scalars->GetComponent(8, 0), crownmaps::kNoValue);
    EXPECT_FALSE(cemented.comp->isDistanceMapValid());
    expectTableColor(view.table(), -0.1, {1, 0, 0}, "cemented gradient");
    expectTableColor(view.table(), 0.1, {0, 0, 1}, "cemented gradient");
}

TEST_F(CrownViewsTest, CementedColoursFollowValidityAndTheActiveTooth)
{
    CementedFixture<KTV::CementedCrownComp> cemented(unit, model, 0, 0);
    OpenCrownView<CementedCrownComponentView> view(cemented.comp, "CementedCrownView#8");
    // The shading is read before any update, so it has to come from the view's constructor.
    EXPECT_EQ(view.actor()->GetProperty()->GetInterpolation(), VTK_PHONG);
    EXPECT_DOUBLE_EQ(view.actor()->GetProperty()->GetSpecularPower(), 100.0);
    // Four clearly different colours, one for each combination of validity and active tooth, so a
    // mix-up of keys cannot go unnoticed.
    view.setColorMap({{"Color.Active", Color(1, 0, 0, 1, "a")},
                      {"Color.Inactive", Color(0, 1, 0, 1, "b")},
                      {"Color.InvalidActive", Color(0, 0, 1, 1, "c")},
                      {"Color.InvalidInactive", Color(1, 1, 0, 1, "d")}});
    view.setOpacity(0.6);
    struct Row
    {
        bool valid;
        bool active;
        Rgb color;
    };
    const std::vector<Row> rows = {{true, true, {1, 0, 0}},
                                   {true, false, {0, 1, 0}},
                                   {false, true, {0, 0, 1}},
                                   {false, false, {1, 1, 0}}};
    for (const Row& row : rows)
    {
        // The component's shift state decides between the normal and the Invalid colours; true
        // selects the normal pair.
        cemented.comp->setShiftActive(row.valid);
        KTV::activeToothNumber = row.active ? 8 : 9;
        view.updateColor();
        const Rgb shown = actorRgb(view.actor());
        EXPECT_DOUBLE_EQ(shown.r, row.color.r);
        EXPECT_DOUBLE_EQ(shown.g, row.color.g);
        EXPECT_DOUBLE_EQ(shown.b, row.color.b);
        // Checked after each of the four colour changes, because the palette's alpha of 1 must not
        // replace the opacity set before.
        EXPECT_DOUBLE_EQ(view.getOpacity(), 0.6);
    }
}

} // namespace
} // namespace brandel
