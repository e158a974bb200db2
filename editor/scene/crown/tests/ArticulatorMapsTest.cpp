// The contact maps the cast and crown views draw from the case's virtual articulator (static
// contacts, one step, the slider check), the cast views' occlusal clearance map from the occlusal
// evaluator, and which map a cast view picks.
#include "editor/scene/case/CastComponentView.h"
#include "editor/scene/crown/CrownComponentView.h"

#include "design/occlusion/OcclusalEvaluator.h"
#include "design/occlusion/tests/ArticulatorCaseFixture.h"
#include "editor/case/LowerCastComponent.h"
#include "editor/case/UpperCastComponent.h"

#include <vtkActor.h>
#include <vtkColorTransferFunction.h>
#include <vtkDataArray.h>
#include <vtkMapper.h>
#include <vtkPointData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <string>
#include <vector>

namespace KTV::detail
{
// Gives the process-wide evaluator chosen results.
struct OcclusalEvaluatorAccess
{
    // Stores results without running an evaluation. The dirty flag is raised each time, so a view
    // takes even an empty list as news; valid is set apart from it.
    static void give(OcclusalEvaluator& evaluator, std::vector<double> clearances, bool valid)
    {
        evaluator.m_colorMap = std::move(clearances);
        evaluator.m_valid = valid;
        evaluator.m_colorMapDirty = true;
    }
};
} // namespace KTV::detail

namespace
{

using namespace KTV;
using test::kVaCase;

// The articulator's own cast surfaces as the cast components' output.
template <class Cast> class MeshCast : public Cast
{
public:
    MeshCast(const std::string& name, vtkSmartPointer<vtkPolyData> surface)
        : Cast(nullptr, name, brandel::CaseId(kVaCase), "", 0), m_surface(surface)
    {
    }
    // Hands out the same surface on each call, so an array that a view writes to it can be read
    // back by the test.
    vtkSmartPointer<vtkPolyData> getOutput() override { return m_surface; }

private:
    vtkSmartPointer<vtkPolyData> m_surface;
};

// A part that is neither cast.
class OtherPart : public brandel::Component
{
public:
    // Derives straight from Component, so a view that looks for an upper or lower cast by type
    // finds neither.
    explicit OtherPart(vtkSmartPointer<vtkPolyData> surface)
        : Component(nullptr, "Other", brandel::CaseId(kVaCase), 0), m_surface(surface)
    {
    }
    int getId() const override { return 1; }
    vtkSmartPointer<vtkPolyData> getOutput() override { return m_surface; }

private:
    vtkSmartPointer<vtkPolyData> m_surface;
};

vtkMapper* mapperOf(brandel::ActorComponentView& view)
{
    // The qualified call skips a getProp override in a derived view and reaches the actor held by
    // the base class.
    return vtkActor::SafeDownCast(view.ActorComponentView::getProp())->GetMapper();
}

std::vector<double> arrayValues(vtkPolyData* data, const char* name)
{
    std::vector<double> values;
    vtkDataArray* array = data->GetPointData()->GetArray(name);
    // A missing array gives an empty list, which the tests below read as nothing drawn.
    if (!array)
        return values;
    for (vtkIdType i = 0; i < array->GetNumberOfTuples(); ++i)
        values.push_back(array->GetComponent(i, 0));
    return values;
}

std::string activeScalars(vtkPolyData* data)
{
    vtkDataArray* array = data->GetPointData()->GetScalars();
    return array && array->GetName() ? array->GetName() : "";
}

std::vector<double> colourAt(vtkMapper* mapper, double value)
{
    auto* table = vtkColorTransferFunction::SafeDownCast(mapper->GetLookupTable());
    // Another kind of table, or none, gives an empty list, which expectColour reports as a wrong
    // size instead of reading past its end.
    if (!table)
        return {};
    double rgb[3];
    table->GetColor(value, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

void expectColour(const std::vector<double>& actual, const std::vector<double>& expected)
{
    // A failed size check returns from this helper only; the calling test goes on.
    ASSERT_EQ(actual.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6) << i;
}

// Fixture with a valid articulator whose excursion 1 is computed and current. Its contacts are
// then replaced by a few chosen vertices, so each test knows exactly which points must be
// coloured.
class ArticulatorMaps : public test::ArticulatorCaseTest
{
protected:
    void SetUp() override
    {
        test::ArticulatorCaseTest::SetUp();
        m_articulator = create();
        ASSERT_NE(m_articulator, nullptr);
        ASSERT_TRUE(m_articulator->valid);
        // Computed before the contacts are chosen, because this fills the steps that the contacts
        // below belong to.
        m_articulator->data()->computeExcursion(1);
        m_articulator->currentExcursion = 1;
        // The crowns' copies brought up to date: no rigid update is due when the views colour.
        m_articulator->rigidUpdate(1);
        // A rigid update still due would run when a view colours and replace the chosen contacts
        // with computed ones.
        ASSERT_FALSE(m_articulator->crownChanged(3));
        m_articulator->colorMapOn = true;
        Excursion& left = excursion();
        // Seven steps, indices 0 to 6, so step 3 and the slider positions 2, 3 and 5 used by the
        // tests are in range.
        ASSERT_EQ(left.steps.size(), 7u);
        // Chosen contacts: static ones at vertices 1 and 5 (upper) and 2 (lower), at step 3 vertex 7
        // of the upper cast and 4 of the lower.
        left.upperCastContacts = {ContactList{101, int(m_upper.points.size()), {1, 5}}};
        left.lowerCastContacts = {ContactList{102, int(m_lower.points.size()), {2}}};
        // Clears every step first, so only step 3 has contacts and step 2 can serve as the step
        // without them.
        left.stepContacts.assign(left.steps.size(), StepContacts{});
        // Vertices 7 and 4 are not among the static contacts, so no point is expected to be both
        // 1.0 and 0.5.
        left.stepContacts[3].upperCast = {7};
        left.stepContacts[3].lowerCast = {4};
    }
    // A reference into the articulator's own data, so what a test writes here is what the views
    // read. Index 1 matches currentExcursion.
    Excursion& excursion() { return m_articulator->data()->excursions()[1]; }

    VirtArticulator* m_articulator = nullptr;
    // Initialised before SetUp runs, so the base fixture must have its cast meshes ready once it
    // is constructed.
    MeshCast<brandel::UpperCastComponent> m_upperCastPart{"UpperCast", test::polyDataOf(m_upper)};
    MeshCast<brandel::LowerCastComponent> m_lowerCastPart{"LowerCast", test::polyDataOf(m_lower)};
};

// Runs each case on both casts with fresh views and compares the whole point array, so a stray
// coloured point fails as well as a missing one.
TEST_F(ArticulatorMaps, CastMapsShowStaticContactsOrThoseOfTheSliderStep)
{
    struct Case
    {
        const char* name;
        bool oneStep;
        int currentStep;
        int slider;
        std::vector<int> upperOnes, upperHalves, lowerOnes, lowerHalves;
        bool drawn;
    };
    // In "one step" the slider stands at the current step 3, so the upper cast shows 1 and 5 at
    // 1.0 and 7 at 0.5. In "whole excursion" the slider differs from the step too, but the map is
    // still drawn, with the static contacts alone.
    const Case cases[] = {
        {"whole excursion", false, 3, 5, {1, 5}, {}, {2}, {}, true},
        {"one step", true, 3, 3, {1, 5}, {7}, {2}, {4}, true},
        {"a step without contacts", true, 2, 2, {1, 5}, {}, {2}, {}, true},
        {"the slider elsewhere", true, 3, 5, {}, {}, {}, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Flag 3 limits the map to one step; only then does the slider position matter.
        m_articulator->viewFlags[3] = c.oneStep;
        excursion().currentStep = c.currentStep;
        m_articulator->sliderStep = c.slider;
        brandel::CastComponentView upperView(&m_upperCastPart, "UpperCastView#0");
        brandel::CastComponentView lowerView(&m_lowerCastPart, "LowerCastView#0");
        struct Side
        {
            brandel::CastComponentView* view;
            vtkPolyData* surface;
            const std::vector<int>* ones;
            const std::vector<int>* halves;
            std::vector<double> tint;
            const char* line;
        };
        // The expected lines can be fixed texts because just the last case, step 3 with the slider
        // at 5, is not drawn.
        const Side sides[] = {
            {&upperView,
             m_upperCastPart.getOutput(),
             &c.upperOnes,
             &c.upperHalves,
             {0, 0.2, 1},
             "OOOPS1 Icurrent=3 sliderVal=5\n"},
            {&lowerView,
             m_lowerCastPart.getOutput(),
             &c.lowerOnes,
             &c.lowerHalves,
             {0.88, 0, 0.88},
             "OOOPS2 Icurrent=3 sliderVal=5\n"},
        };
        for (const Side& side : sides)
        {
            ::testing::internal::CaptureStdout();
            side.view->updateArticulatorMap();
            const std::string printed = ::testing::internal::GetCapturedStdout();
            const std::vector<double> values = arrayValues(side.surface, "ColorMapVA");
            if (!c.drawn)
            {
                EXPECT_EQ(printed, side.line);
                EXPECT_TRUE(values.empty());
                continue;
            }
            EXPECT_EQ(printed, "");
            ASSERT_EQ(values.size(), std::size_t(side.surface->GetNumberOfPoints()));
            // Points without contact hold the largest float, the value that takes the base colour.
            // Float to double is exact, so the lists can be compared for equality.
            std::vector<double> expected(values.size(), double(FLT_MAX));
            for (int i : *side.ones)
                expected[std::size_t(i)] = 1.0;
            for (int i : *side.halves)
                expected[std::size_t(i)] = 0.5;
            EXPECT_EQ(values, expected);
            EXPECT_EQ(activeScalars(side.surface), "ColorMapVA");
            EXPECT_TRUE(mapperOf(*side.view)->GetScalarVisibility());
            expectColour(colourAt(mapperOf(*side.view), 0.5), {1, 1, 0});
            // 1.1 lies above both contact values, so it gives the colour of the points without
            // contact: the cast's own tint.
            expectColour(colourAt(mapperOf(*side.view), 1.1), side.tint);
        }
        // The surfaces outlive the views of one case. An array left behind would make the last
        // case, which expects none, fail.
        for (vtkPolyData* surface : {m_upperCastPart.getOutput().Get(), m_lowerCastPart.getOutput().Get()})
            surface->GetPointData()->RemoveArray("ColorMapVA");
    }
}

// Goes through updateColorMap, where the view chooses its map; both switches must be on, and array
// and scalar visibility must agree.
TEST_F(ArticulatorMaps, CastViewPicksTheArticulatorMapOnlyWhenShownAndOn)
{
    struct Case
    {
        bool shown;
        bool colorMapOn;
        bool articulatorMap;
    };
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.shown) + std::to_string(c.colorMapOn));
        m_articulator->colorMapOn = c.colorMapOn;
        // With the one-step limit off, the slider position cannot be the reason for a missing map.
        m_articulator->viewFlags[3] = false;
        brandel::CastComponentView view(&m_upperCastPart, "UpperCastView#0");
        view.setVirtualArticulatorShown(c.shown);
        view.updateColorMap();
        vtkPolyData* surface = m_upperCastPart.getOutput();
        EXPECT_EQ(surface->GetPointData()->GetArray("ColorMapVA") != nullptr, c.articulatorMap);
        EXPECT_EQ(mapperOf(view)->GetScalarVisibility() != 0, c.articulatorMap);
        surface->GetPointData()->RemoveArray("ColorMapVA");
    }
    // A part that is neither cast gets no contact map.
    OtherPart other(test::polyDataOf(m_upper));
    // Calls the contact map directly, past the view's choice, so only the type of the part can
    // stop it.
    brandel::CastComponentView otherView(&other, "OtherView");
    otherView.updateArticulatorMap();
    EXPECT_EQ(other.getOutput()->GetPointData()->GetArray("ColorMapVA"), nullptr);
}

// Takes one view through the life of a request: not requested, drawn, refilled with a shorter
// list, and ended by an empty one. The steps build on each other, so their order matters.
TEST_F(ArticulatorMaps, OcclusalMapShowsFreshClearancesWhileRequested)
{
    Config::overrideItem("OcclusalEvaluation", "Load", "true");
    OcclusalEvaluator* evaluator = OcclusalEvaluator::instance(nullptr, false);
    ASSERT_NE(evaluator, nullptr);
    const std::size_t n = m_upper.points.size();
    std::vector<double> clearances(n);
    // Rises by 0.01 for each point: vertex 0 has -0.1, vertex 3 has -0.07, vertex 10 has 0.0.
    for (std::size_t i = 0; i < n; ++i)
        clearances[i] = -0.1 + 0.01 * double(i);

    brandel::CastComponentView view(&m_upperCastPart, "UpperCastView#0");
    vtkPolyData* surface = m_upperCastPart.getOutput();
    // Not requested: nothing drawn, the fresh results stay for whoever asks.
    KTV::detail::OcclusalEvaluatorAccess::give(*evaluator, clearances, true);
    view.updateColorMap();
    EXPECT_EQ(surface->GetPointData()->GetArray("ColorMap"), nullptr);
    EXPECT_FALSE(mapperOf(view)->GetScalarVisibility());
    // The flag must survive an update that draws nothing, or the results would already count as
    // seen when the map is requested.
    EXPECT_TRUE(evaluator->isColorMapDirty());

    view.setOcclusalMapRequested(true);
    view.updateColorMap();
    EXPECT_EQ(arrayValues(surface, "ColorMap"), clearances);
    EXPECT_EQ(activeScalars(surface), "ColorMap");
    EXPECT_TRUE(mapperOf(view)->GetScalarVisibility());
    EXPECT_FALSE(evaluator->isColorMapDirty()) << "a view in no scene clears the flag itself";
    // Red at -0.1, green at contact and yellow at 0.25 are read from the table, whether or not a
    // vertex has that value.
    expectColour(colourAt(mapperOf(view), -0.1), {1, 0, 0});
    expectColour(colourAt(mapperOf(view), 0.0), {0, 1, 0});
    expectColour(colourAt(mapperOf(view), 0.25), {1, 1, 0});

    // New results refill the same array in place; a short list leaves the cast colour beyond it.
    vtkDataArray* array = surface->GetPointData()->GetArray("ColorMap");
    // Four values cover vertices 0 to 3, so vertex 4 is the first beyond the list. It holds 1.0
    // here, not the largest float the contact maps use.
    std::vector<double> fewer(clearances.begin(), clearances.begin() + 4);
    KTV::detail::OcclusalEvaluatorAccess::give(*evaluator, fewer, true);
    view.updateColorMap();
    // Compares the array objects, not their contents: a replaced array would fail even with equal
    // values.
    EXPECT_EQ(surface->GetPointData()->GetArray("ColorMap"), array);
    const std::vector<double> refilled = arrayValues(surface, "ColorMap");
    ASSERT_EQ(refilled.size(), n);
    EXPECT_DOUBLE_EQ(refilled[3], clearances[3]);
    EXPECT_DOUBLE_EQ(refilled[4], 1.0);

    // Fresh but no results: the request ends and the map goes.
    KTV::detail::OcclusalEvaluatorAccess::give(*evaluator, {}, true);
    view.updateColorMap();
    EXPECT_FALSE(view.isOcclusalMapRequested());
    EXPECT_FALSE(mapperOf(view)->GetScalarVisibility());
    // The evaluator is shared by the whole process; without this the results given here would
    // reach later tests.
    OcclusalEvaluator::destroyInstance();
}

// Adds a view of crown 3 and chosen contacts for that crown: static ones at vertices 0 and 2, and
// vertex 4 at step 3.
class CrownArticulatorMap : public ArticulatorMaps
{
protected:
    void SetUp() override
    {
        ArticulatorMaps::SetUp();
        m_view = std::make_unique<brandel::CrownComponentView>(m_crowns[3], "CrownView#3");
        // The mapper's input is the surface that the map is written to. The pointer is not owned,
        // so it is good only while the view keeps that input.
        m_surface = vtkPolyDataMapper::SafeDownCast(mapperOf(*m_view))->GetInput();
        ASSERT_NE(m_surface, nullptr);
        m_count = int(m_surface->GetNumberOfPoints());
        // Keeps the chosen vertices 0, 2 and 4 inside the list of expected values.
        ASSERT_GT(m_count, 8);
        excursion().upperCrownContacts = {ContactList{203, m_count, {0, 2}}};
        excursion().stepContacts[3].upperCrowns[3] = {4};
    }
    std::unique_ptr<brandel::CrownComponentView> m_view;
    vtkPolyData* m_surface = nullptr;
    int m_count = 0;
};

TEST_F(CrownArticulatorMap, CrownMapShowsItsContactsInItsArchColour)
{
    struct Case
    {
        const char* name;
        bool oneStep;
        int currentStep;
        int slider;
        std::vector<int> ones, halves;
        bool drawn;
    };
    // At "the rest position" step 0 has no contacts of its own, so the 0.5 expected at vertex 4
    // must come from the slider's step 3. The same slider mismatch from step 3 draws nothing.
    const Case cases[] = {
        {"whole excursion", false, 3, 5, {0, 2}, {}, true},
        {"at the slider", true, 3, 3, {0, 2}, {4}, true},
        {"the rest position", true, 0, 3, {0, 2}, {4}, true},
        {"the slider elsewhere", true, 3, 5, {}, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_articulator->viewFlags[3] = c.oneStep;
        excursion().currentStep = c.currentStep;
        m_articulator->sliderStep = c.slider;
        // One view and one surface serve all cases, so the previous array goes first; otherwise
        // the undrawn case would find it.
        m_surface->GetPointData()->RemoveArray("CrownColorMapVA");
        ::testing::internal::CaptureStdout();
        m_view->updateArticulatorMap();
        const std::string printed = ::testing::internal::GetCapturedStdout();
        const std::vector<double> values = arrayValues(m_surface, "CrownColorMapVA");
        if (!c.drawn)
        {
            EXPECT_EQ(printed, "OOOPS3 Icurrent=3 sliderVal=5\n");
            EXPECT_TRUE(values.empty());
            continue;
        }
        EXPECT_EQ(printed, "");
        std::vector<double> expected(std::size_t(m_count), double(FLT_MAX));
        for (int i : c.ones)
            expected[std::size_t(i)] = 1.0;
        for (int i : c.halves)
            expected[std::size_t(i)] = 0.5;
        EXPECT_EQ(values, expected);
        EXPECT_EQ(activeScalars(m_surface), "CrownColorMapVA");
        EXPECT_TRUE(mapperOf(*m_view)->GetScalarVisibility());
        expectColour(colourAt(mapperOf(*m_view), 1.1), {0, 0.2, 1});
    }
}

TEST_F(CrownArticulatorMap, FirstColouringUsesTheCrownColourAndClearsItsMark)
{
    // Flag 2 marks a first colouring: the base comes from the actor's diffuse colour instead of
    // the arch tint, and the update lowers the flag.
    m_articulator->viewFlags[2] = true;
    m_view->updateArticulatorMap();
    EXPECT_FALSE(m_articulator->viewFlags[2]);
    double base[3];
    vtkActor::SafeDownCast(m_view->ActorComponentView::getProp())->GetProperty()->GetDiffuseColor(base);
    expectColour(colourAt(mapperOf(*m_view), 1.1), {base[0], base[1], base[2]});
    // Same view and contacts, but the flag is down now, so the points without contact change to
    // the arch tint.
    m_view->updateArticulatorMap();
    expectColour(colourAt(mapperOf(*m_view), 1.1), {0, 0.2, 1});
}

// A pending refresh reruns the rigid update first: the contacts are the articulator's own again
// (the plate and grid never touch the crown), so the chosen ones are not drawn.
TEST_F(CrownArticulatorMap, PendingRefreshRerunsTheRigidUpdateFirst)
{
    m_articulator->crownRefreshPending = true;
    m_view->updateArticulatorMap();
    EXPECT_FALSE(m_articulator->crownRefreshPending);
    // The crown still has its entry, only without vertices, so an empty contact list is enough for
    // no array to be written.
    ASSERT_EQ(excursion().upperCrownContacts.size(), 1u);
    EXPECT_TRUE(excursion().upperCrownContacts[0].indices.empty());
    EXPECT_EQ(m_surface->GetPointData()->GetArray("CrownColorMapVA"), nullptr);
    // Without a contact list for the crown nothing is drawn either.
    excursion().upperCrownContacts.clear();
    // The pending mark was cleared by the first update, so this call meets the emptied list as it
    // stands.
    m_view->updateArticulatorMap();
    EXPECT_EQ(m_surface->GetPointData()->GetArray("CrownColorMapVA"), nullptr);
}

} // namespace
