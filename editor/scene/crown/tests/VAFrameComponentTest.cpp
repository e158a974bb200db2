/*
 * Runs the articulator frame and envelope components on a prepared articulator case and checks
 * their printed messages, line and quad geometry, motion transforms and views. The fixture hangs
 * two tooth units under a shared root, hands the frame two casts with fixed surfaces, and lets
 * each test trigger the build itself. The articulator is one shared instance, so tests that need
 * it build the frame first and then read tracks and excursions from that instance. Motion is
 * checked by comparing component transforms with products of the stored step transforms and the
 * start transforms.
 */
#include "editor/case/VAFrameComponent.h"
#include "editor/case/VAEnvelopeComponent.h"
#include "editor/scene/crown/VAEnvelopeComponentView.h"
#include "editor/scene/crown/VAFrameComponentView.h"

#include "components/teeth/ToothUnitComp.h"
#include "design/occlusion/tests/ArticulatorCaseFixture.h"

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkMapper.h>
#include <vtkProperty.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using namespace KTV;
using test::kVaCase;

// A cast component whose output is the given surface.
class SurfaceCast : public brandel::ZPRComponent
{
public:
    SurfaceCast(const std::string& name, vtkSmartPointer<vtkPolyData> surface)
        : ZPRComponent(name, brandel::CaseId(test::kVaCase), 0, nullptr), m_surface(surface)
    {
    }
    // The upper and the lower cast of the fixture both answer 101, so code under test can tell
    // them apart by pointer or name but not by id.
    int getId() const override { return 101; }
    vtkSmartPointer<vtkPolyData> getOutput() override { return m_surface; }

private:
    vtkSmartPointer<vtkPolyData> m_surface;
};

// Takes the largest absolute difference over the 16 entries, so a result of 0.0 means the
// transforms agree entry by entry. Tests use 0.0 for "was not touched" and 1e-9 where matrix
// products add rounding.
double largestDifference(const XForm& a, const XForm& b)
{
    double most = 0.0;
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned j = 0; j < 4; ++j)
            most = std::max(most, std::fabs(a(i, j) - b(i, j)));
    return most;
}

class VAFrameTest : public test::ArticulatorCaseTest
{
protected:
    void SetUp() override
    {
        test::ArticulatorCaseTest::SetUp();
        // The option is overridden after the base set-up and before any build, because a build
        // with the option off stops without an articulator.
        ASSERT_EQ(Config::overrideItem("VirtualArticulator", "Enable", "yes"), 0);
        m_upperCast.setTransform(m_upperPlacement);
        // One upper tooth (2) and one lower tooth (19), so a test can see which jaw a move takes
        // along. The tooth number goes into the transform, which gives the two units different
        // starts.
        for (int tooth : {2, 19})
        {
            auto* unit = new ToothUnitComp("ToothUnit", brandel::CaseId(kVaCase), tooth);
            unit->setTransform(XForm(0.0, 0.0, 0.0, Triplet(tooth, 0, 0), Triplet(1, 1, 1)));
            m_root.addChild(unit);
            m_units[tooth] = unit;
        }
    }
    void TearDown() override
    {
        // The override is static state that would outlast this test, so it goes back to "no"
        // before the base class tears down.
        Config::overrideItem("VirtualArticulator", "Enable", "no");
        test::ArticulatorCaseTest::TearDown();
    }
    // Builds the frame and returns what it printed.
    std::string build()
    {
        ::testing::internal::CaptureStdout();
        // gtest allows one stdout capture at a time, so build() must not be called while a test
        // has its own capture open.
        m_frame.buildGeometry();
        return ::testing::internal::GetCapturedStdout();
    }
    VirtArticulator* articulator()
    {
        return VirtArticulator::instance(nullptr, nullptr, nullptr, nullptr, nullptr, XForm(), false);
    }

    // Both casts and the context are declared before m_frame because the frame is constructed with
    // their addresses; destruction runs in reverse, so they also outlive it.
    SurfaceCast m_upperCast{"UpperCast", test::polyDataOf(m_upper)};
    SurfaceCast m_lowerCast{"LowerCast", test::polyDataOf(m_lower)};
    int m_frameContext = 0;
    brandel::VAFrameComponent m_frame{
        "VAFrame",   brandel::CaseId(kVaCase), 0, &m_frameContext, nullptr, &m_root, &m_upperCast,
        &m_lowerCast};
    // Indexed directly by tooth number, hence 33 slots for 1 to 32. Slots other than 2 and 19 stay
    // null.
    ToothUnitComp* m_units[33] = {};
};

TEST_F(VAFrameTest, APrerequisiteMissingLeavesTheFrameWithoutLinesAndSaysWhy)
{
    ASSERT_EQ(Config::overrideItem("VirtualArticulator", "Enable", "no"), 0);
    EXPECT_EQ(build(), "create empty VA\n");
    EXPECT_EQ(m_frame.getOutput()->GetNumberOfPoints(), 0);
    // The disabled build has to stop before an articulator comes into being, not merely leave the
    // output empty.
    EXPECT_FALSE(VirtArticulator::exists());

    ASSERT_EQ(Config::overrideItem("VirtualArticulator", "Enable", "yes"), 0);
    // The first argument decides how far the build gets: with 1 it stops at the FAM message, with
    // 4 below it passes that check and reaches the next one.
    storeArchFit(1, 10.0);
    EXPECT_EQ(build(), "No VALID FAM. create empty VA\n");
    EXPECT_EQ(m_frame.getOutput()->GetNumberOfPoints(), 0);
    EXPECT_EQ(m_frame.getCurrentStep(), 0);
    m_frame.moveUL(1);
    m_frame.moveCast(1, true);
    EXPECT_EQ(largestDifference(m_upperCast.getTransform(), m_upperPlacement), 0.0) << "nothing moves";

    storeArchFit(4, 10.0);
    // The fit is acceptable by now, so the removed file is the only prerequisite left that can
    // produce the message.
    std::filesystem::remove(std::filesystem::path(DataPaths::models("")) / "4711" / "4711-va.txt");
    EXPECT_EQ(build(), "Cannot init articulator. Please run dfd2\n");
}

TEST_F(VAFrameTest, FrameLinesAreTheUpperOutlineAndTheBonwillTriangle)
{
    const std::string printed = build();
    // rfind with start position 0 can match only at index 0, which makes this a "starts with"
    // test.
    EXPECT_EQ(printed.rfind("create VA.............waiting\n", 0), 0u) << printed;
    EXPECT_EQ(printed.substr(printed.size() - 5), "done\n") << "after the articulator's own lines";
    VirtArticulator* va = articulator();
    ASSERT_NE(va, nullptr);
    ASSERT_TRUE(va->valid);
    const JawKinematics& jaw = *va->data()->kinematics();
    vtkPolyData* output = m_frame.getOutput();
    ASSERT_EQ(output->GetNumberOfLines(), 2);
    // The outline takes the left track less one point, 7 points between, and the whole right
    // track. With tracks of 10 points each that is 9 + 7 + 10 = 26, so the triangle would occupy
    // points 26 to 29.
    const vtkIdType upperCount =
        static_cast<vtkIdType>(jaw.leftTrack().size() - 1 + 7 + jaw.rightTrack().size());
    ASSERT_EQ(output->GetNumberOfPoints(), upperCount + 4);
    auto point = [&](vtkIdType i)
    {
        double p[3];
        output->GetPoint(i, p);
        return Point3(p[0], p[1], p[2]);
    };
    // The triangle: apex, both base corners, apex again; case coordinates keep millimetres.
    const Point3 apex = point(upperCount), left = point(upperCount + 1), right = point(upperCount + 2);
    EXPECT_NEAR(left.distance(right), 110.0, 1e-9);
    // The second 110 is the height from the apex to the middle of the base, not a side. The
    // slanted sides are therefore sqrt(110² + 55²), about 122.98.
    EXPECT_NEAR(apex.distance(Point3((left + right) * 0.5)), 110.0, 1e-9);
    EXPECT_EQ(point(upperCount + 3).distance(apex), 0.0);
}

TEST_F(VAFrameTest, MovingAlongAStepAndBackRestoresTheStartTransforms)
{
    build();
    VirtArticulator* va = articulator();
    ASSERT_TRUE(va && va->valid);
    const std::size_t steps = va->data()->excursions()[0].steps.size();
    ASSERT_EQ(steps, 1u) << "the centric excursion";
    // Excursion 0 has a single step, so the moves use excursion 1. It is made current and computed
    // before its step transforms are read.
    va->currentExcursion = 1;
    va->data()->computeExcursion(1);
    const XForm upperStart = m_upperCast.getTransform();
    const XForm unitStart = m_units[2]->getTransform();
    const XForm lowerUnitStart = m_units[19]->getTransform();

    // Out of range: the message, nothing moves.
    ::testing::internal::CaptureStdout();
    m_frame.moveCast(7, true);
    m_frame.moveUL(7);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "illegal istep in VAFrameComponent::moveCast()\nillegal istep in VAFrameComponent::moveUL()\n");

    // "moveframe" 3 then "unmoveframe" 3 in slider mode: there and back.
    va->viewFlag = true;
    const XForm step3 = va->data()->excursions()[1].stepTransforms[3];
    m_frame.moveCast(3, true);
    m_frame.moveUL(3);
    EXPECT_EQ(m_frame.getCurrentStep(), 3);
    // The step transform multiplies from the left, so the motion acts on the cast as already
    // placed.
    EXPECT_LT(largestDifference(m_upperCast.getTransform(), XForm(step3 * upperStart)), 1e-9);
    EXPECT_LT(largestDifference(m_units[2]->getTransform(), XForm(step3 * unitStart)), 1e-9);
    EXPECT_EQ(largestDifference(m_units[19]->getTransform(), lowerUnitStart), 0.0) << "lower teeth stay";
    m_frame.moveCast(3, false);
    m_frame.moveUL(3);
    EXPECT_LT(largestDifference(m_upperCast.getTransform(), upperStart), 1e-9);
    EXPECT_LT(largestDifference(m_units[2]->getTransform(), unitStart), 1e-9);

    // Outside slider mode step 0 puts the cast and the upper teeth back to their start.
    va->viewFlag = false;
    // The unit is deliberately displaced first. Undoing a motion from this transform could not
    // reach unitStart, so the exact match below proves that the start was remembered.
    m_units[2]->setTransform(XForm());
    m_frame.moveCast(0, false);
    EXPECT_EQ(largestDifference(m_upperCast.getTransform(), upperStart), 0.0);
    EXPECT_EQ(largestDifference(m_units[2]->getTransform(), unitStart), 0.0);

    // On the lower jaw the lower teeth take the inverted motion; the frame still moves.
    m_frame.setMoveUpper(false);
    // Moving the lower jaw by the inverse keeps the relative motion: a step that shifts the upper
    // jaw by +1 appears as -1 on the lower teeth.
    m_frame.moveCast(2, true);
    m_frame.moveUL(2);
    const XForm step2 = va->data()->excursions()[1].stepTransforms[2];
    EXPECT_LT(largestDifference(m_units[19]->getTransform(),
                                XForm(KTV::detail::inverseXForm(step2) * lowerUnitStart)),
              1e-9);
    EXPECT_EQ(largestDifference(m_units[2]->getTransform(), unitStart), 0.0);
    EXPECT_EQ(m_frame.getCurrentStep(), 2);
    // Going from step 2 to step 4 must give step 4 applied to the start alone, not step 4 stacked
    // on step 2.
    m_frame.moveCasts(2, 4);
    EXPECT_LT(
        largestDifference(
            m_units[19]->getTransform(),
            XForm(KTV::detail::inverseXForm(va->data()->excursions()[1].stepTransforms[4]) * lowerUnitStart)),
        1e-9);
}

TEST_F(VAFrameTest, CondyleAnglesRebuildTheTracks)
{
    build();
    VirtArticulator* va = articulator();
    ASSERT_TRUE(va && va->valid);
    // Built from the same work-to-articulator transform, so the angles, 45 and 22.5 degrees, are
    // all that has to be carried over for the tracks to agree.
    JawKinematics expected{va->data()->kinematics()->workToArticulator()};
    expected.setCondyleAngles(M_PI / 4, M_PI / 8);
    m_frame.moveCondyle(M_PI / 4, M_PI / 8);
    const JawKinematics& jaw = *va->data()->kinematics();
    ASSERT_EQ(jaw.leftTrack().size(), expected.leftTrack().size());
    EXPECT_NEAR(jaw.leftTrack().back().distance(expected.leftTrack().back()), 0.0, 1e-12);
}

TEST_F(VAFrameTest, EnvelopeQuadsCoverTheImplantTeethOnly)
{
    brandel::VAEnvelopeComponent envelope("VAEnvelope", brandel::CaseId(kVaCase), nullptr);
    // Building without an articulator has to give an empty output; updateEnvelope() fills it once
    // the frame has been built.
    envelope.buildGeometry();
    EXPECT_EQ(envelope.getOutput()->GetNumberOfPoints(), 0) << "no articulator yet";
    build();
    ::testing::internal::CaptureStdout();
    envelope.updateEnvelope();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "update one envelope\n");
    // Each tooth contributes a 40 by 40 grid: 1600 points and 39 * 39 = 1521 quads, so two teeth
    // give 3200 points and 3042 quads.
    EXPECT_EQ(envelope.getOutput()->GetNumberOfPoints(), 2 * 1600) << "teeth 3 and 30";
    EXPECT_EQ(envelope.getOutput()->GetNumberOfPolys(), 2 * 39 * 39);

    // The views: the frame hidden in black, the envelope blue at 0.6 following its flag.
    brandel::VAFrameComponentView frameView(&m_frame, "VAFrameView");
    auto* frameActor = vtkActor::SafeDownCast(frameView.getProp());
    ASSERT_NE(frameActor, nullptr);
    EXPECT_FALSE(frameActor->GetVisibility());
    double color[3];
    frameActor->GetProperty()->GetColor(color);
    EXPECT_EQ(color[0] + color[1] + color[2], 0.0);
    EXPECT_EQ(frameActor->GetProperty()->GetOpacity(), 1.0);
    // Compares pointers: the mapper draws the component's own output object, not a copy.
    EXPECT_EQ(frameActor->GetMapper()->GetInput(), m_frame.getOutput().Get());

    brandel::VAEnvelopeComponentView envelopeView(&envelope, "VAEnvelopeView");
    auto* envelopeActor = vtkActor::SafeDownCast(envelopeView.getProp());
    ASSERT_NE(envelopeActor, nullptr);
    EXPECT_TRUE(envelopeActor->GetVisibility());
    envelopeActor->GetProperty()->GetColor(color);
    EXPECT_EQ(color[2], 1.0);
    EXPECT_EQ(color[0] + color[1], 0.0);
    EXPECT_DOUBLE_EQ(envelopeActor->GetProperty()->GetOpacity(), 0.6);
    EXPECT_DOUBLE_EQ(envelopeActor->GetProperty()->GetAmbient(), 0.3);
    // The actor starts visible and takes over the component's flag only in update(), so each flag
    // change needs an update before it shows.
    envelopeView.update();
    EXPECT_FALSE(envelopeActor->GetVisibility()) << "hidden until shown";
    envelope.setVisible(true);
    envelopeView.update();
    EXPECT_TRUE(envelopeActor->GetVisibility());
}

} // namespace
