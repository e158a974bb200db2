// The arch widgets: the arch handles' anchors and positions, the curve widget's point move, the
// views they need to be shown, and the 58 curve widget names of the case editor's set.
#include "editor/3DWidgets/ArchCurveWidget.h"
#include "editor/3DWidgets/ArchHandleWidget.h"
#include "editor/3DWidgets/tests/display/HandleTestSupport.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

namespace brandel::handletest
{
namespace
{

// Each row gives candidate coordinates and the anchor expected from them. The candidate with the
// largest absolute value wins and is pushed 3 further from zero on its own side: in {10, 12, -30,
// 29} the winner is -30, so the anchor is -33. A winner of 0 has no side and stays 0. All the
// values are whole numbers, so exact comparison works.
TEST(ArchHandlePositions, AnchorsLieThreeBeyondTheLargestCandidate)
{
    struct Case
    {
        std::vector<double> candidates;
        double anchor;
    };
    const std::vector<Case> cases = {
        {{}, 0.0}, // no crown: the origin
        {{-20.0, 25.0}, 28.0},
        {{-25.0, 20.0}, -28.0},
        {{25.0, -25.0}, -28.0}, // a tie: the later one
        {{-25.0, 25.0}, 28.0},
        {{10.0, 12.0, -30.0, 29.0}, -33.0},
        {{0.0}, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detail::archAnchorCoordinate(c.candidates), c.anchor);
}

// The rotation handles sit on the circle through their anchor around the origin, so a handle keeps
// its anchor's distance of 35 while lying a straight 7 away from it. The table fixes which way
// round each id goes. The sign does not follow from odd or even: 16, 18, 20 and 26 turn
// positively, but so do 21 and 23. Ids 20 and 23 share anchor, axis and sign and so expect the
// same place.
TEST(ArchHandlePositions, RotationHandlesLieAChordOfSevenFromTheirAnchor)
{
    const KTV::Point3 front(0.0, 0.0, 35.0);
    const KTV::Point3 right(35.0, 0.0, 0.0);
    // The chord of a turn by angle t on radius r obeys c*c = 2*r*r*(1 - cos t). With c = 7 and r =
    // 35 that is 49 = 2450 * (1 - cos t), so cos t = 0.98 and t is about 11.48 degrees.
    const double degrees = std::acos(1.0 - 49.0 / 2450.0) * 180.0 / M_PI;
    EXPECT_NEAR(degrees, 11.48, 0.01);
    struct Case
    {
        int id;
        KTV::Point3 anchor;
        KTV::Vector3 axis;
        double sign; // of the turn about the axis
    };
    const std::vector<Case> cases = {
        {15, front, {1, 0, 0}, -1}, {16, front, {1, 0, 0}, 1},  {17, front, {0, 1, 0}, -1},
        {18, front, {0, 1, 0}, 1},  {19, right, {0, 0, 1}, -1}, {20, right, {0, 0, 1}, 1},
        {21, right, {0, 1, 0}, 1},  {22, right, {0, 1, 0}, -1}, {23, right, {0, 0, 1}, 1},
        {24, right, {0, 0, 1}, -1}, {25, front, {0, 1, 0}, -1}, {26, front, {0, 1, 0}, 1},
    };
    for (const Case& c : cases)
    {
        const KTV::Point3 tip = detail::archHandlePosition(c.id, c.anchor);
        const KTV::Vector3 chord(tip.x - c.anchor.x, tip.y - c.anchor.y, tip.z - c.anchor.z);
        EXPECT_NEAR(chord.length(), 7.0, 1e-9) << c.id;
        // Anchor and tip are taken as vectors from the origin because the turn is about an axis
        // through the origin. Equal lengths show that the tip stayed on the circle. The chord
        // check above cannot tell the two sides of the anchor apart, which is what the signed
        // angle adds.
        const KTV::Vector3 a(c.anchor.x, c.anchor.y, c.anchor.z), t(tip.x, tip.y, tip.z);
        EXPECT_NEAR(t.length(), 35.0, 1e-9) << c.id;
        EXPECT_NEAR(a.signedAngle(t, c.axis), c.sign * degrees, 1e-6) << c.id;
    }
    // Cubes on the anchor, the two long lines, and an anchor too close for a chord of 7.
    EXPECT_EQ(detail::archHandlePosition(4, front), front);
    // The long lines are plain offsets of 20, along -y for 12 and 13 and along -z for 14. They
    // need no radius, so they also work for an anchor at the origin, where no turn could be made.
    EXPECT_EQ(detail::archHandlePosition(12, front), KTV::Point3(0.0, -20.0, 35.0));
    EXPECT_EQ(detail::archHandlePosition(13, KTV::Point3(0, 0, 0)), KTV::Point3(0.0, -20.0, 0.0));
    EXPECT_EQ(detail::archHandlePosition(14, KTV::Point3(0, 0, 0)), KTV::Point3(0.0, 0.0, -20.0));
    // Two points on a circle of radius 3.4 are at most 6.8 apart, so a chord of 7 does not exist
    // and the cosine would be 1 - 49 / 23.12, below -1. The handle then stays on its anchor. The
    // limit is a radius of 3.5.
    EXPECT_EQ(detail::archHandlePosition(17, KTV::Point3(0, 0, 3.4)), KTV::Point3(0.0, 0.0, 3.4));
}

// The four points are changed in place and the displacement is left as it was. The third point
// mixes signs and a fraction: (-1, 2, 0.5) plus (1, 2, 3) gives (0, 4, 3.5), which is exact in
// binary and can be compared without a tolerance.
TEST(ArchCurveWidgetPoints, MovePointsAddsTheDisplacementToEachPoint)
{
    KTV::Point3 points[4] = {{0, 0, 0}, {1, 1, 1}, {-1, 2, 0.5}, {4, 4, 4}};
    const KTV::Vector3 displacement(1.0, 2.0, 3.0);
    ArchCurveWidget::movePoints(points, displacement);
    EXPECT_EQ(points[0], KTV::Point3(1, 2, 3));
    EXPECT_EQ(points[1], KTV::Point3(2, 3, 4));
    EXPECT_EQ(points[2], KTV::Point3(0, 4, 3.5));
    EXPECT_EQ(points[3], KTV::Point3(5, 6, 7));
    EXPECT_EQ(displacement, KTV::Vector3(1.0, 2.0, 3.0));
}

class ArchWidgetSceneTest : public HandleSceneTest
{
};

// A visible curve widget needs more than a parent that is not null: the parent must be the
// combined arch's view. Both widgets are also built with a null component, so construction, adding
// to the scene and the visibility query must all cope with that.
TEST_F(ArchWidgetSceneTest, ACurveWidgetOutsideACombinedArchViewIsNeverVisible)
{
    // No arch component, no parent view; then a parent that is another kind of view.
    auto* alone = new ArchCurveWidget(nullptr, "ArchCurveWidget#0.L.S.2", 18, 0);
    scene->addComponentView(alone, nullptr);
    EXPECT_FALSE(alone->isVisible());
    auto* other = new ProbeHandle(nullptr, "Other#0");
    scene->addComponentView(other, nullptr);
    auto* child = new ArchCurveWidget(nullptr, "ArchCurveWidget#0.U.B.2", 2, 1);
    scene->addComponentView(child, other);
    EXPECT_FALSE(child->isVisible());
}

} // namespace
} // namespace brandel::handletest

// The real widgets on a combined arch built from generated crown templates and the dual model,
// shown by its arch view in the product scene.
#include "design/arch/Arch.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/3DWidgets/ArchPlaneWidget.h"
#include "editor/case/ArchComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/caseeditor/CaseEditor.h"
#include "editor/scene/case/CombinedArchComponentView.h"
#include "editor/scene/vtkPolygonalHandleRepresentation3D1.h"
#include "geometry/transforms/XForm.h"
#include "tools/fixtures/DualArchModel.h"

#include <vtkActor.h>
#include <vtkDataArray.h>
#include <vtkPointData.h>
#include <vtkPolyDataMapper.h>
#include <vtkUnsignedCharArray.h>

namespace brandel::handletest
{
namespace
{

// Builds one combined arch with its view and full set of arch widgets for each test. Tests look
// widgets up by name and drive them without mouse events, either through computeValues and
// applyValue or by placing the widget's representation and then calling applyValue.
class ArchSetUpTest : public HandleSceneTest
{
protected:
    // The order matters. The generated arch data must exist before the arch component is built,
    // the base set-up must have made root and scene, and the view must be in the scene before
    // createArchHandles, which makes it the parent of the curve widgets.
    void SetUp() override
    {
        archData = std::make_unique<KTV::fixtures::ArchDataRoot>("arch-widgets");
        HandleSceneTest::SetUp();
        editor = std::make_unique<CaseEditor>("CaseEditor");
        combined = new CombinedArchComponent(root.get(), CaseId(10003206), 0);
        view = new CombinedArchComponentView(combined);
        scene->addComponentView(view, nullptr);
        editor->createArchHandles(scene.get(), view, combined);
    }
    // Releases in the reverse order of SetUp: the editor goes while the scene still exists, and
    // the arch data goes last, after the base class has torn down what was built from it.
    void TearDown() override
    {
        editor.reset();
        HandleSceneTest::TearDown();
        archData.reset();
    }
    // Gives null when the view found under the name is not a T, so a test that asserts on the
    // result checks the widget's type as well as its presence.
    template <class T> T* widget(const std::string& name)
    {
        return dynamic_cast<T*>(scene->getComponentView(name));
    }
    // The world point of a point of the combined frame.
    std::array<double, 3> world(const KTV::Point3& p)
    {
        vtkNew<vtkMatrix4x4> m;
        view->getWorldMatrix(m);
        // The fourth coordinate of 1 makes the matrix's translation count. The fourth result is
        // dropped, which is right for a matrix without perspective.
        const double in[4] = {p.x, p.y, p.z, 1.0};
        double out[4];
        m->MultiplyPoint(in, out);
        return {out[0], out[1], out[2]};
    }
    // One drag step as the callback makes it: values from the dragged point, applied in order.
    static void step(HandleWidget& w, int id, int axis, int direction, const std::array<double, 3>& dragged)
    {
        std::vector<int> ids;
        std::vector<double> values;
        // All values are computed from the one dragged point before the first is applied, so a
        // handle with several values does not measure against an arch it has already half moved.
        w.computeValues(dragged.data(), axis, direction, id, ids, values);
        // An arch handle's values are the dragged id's, which computeValues makes current.
        for (std::size_t i = 0; i < ids.size(); ++i)
            w.applyValue(values[i]);
    }
    // Makes the id current, as a drag step of it does.
    static void select(HandleWidget& w, int id)
    {
        std::vector<int> ids;
        std::vector<double> values;
        const double at[3] = {0.0, 0.0, 0.0};
        w.computeValues(at, 0, 1, id, ids, values);
    }
    static void expectSameXForm(const KTV::XForm& a, const KTV::XForm& b)
    {
        for (unsigned r = 0; r < 4; ++r)
            for (unsigned c = 0; c < 4; ++c)
                EXPECT_NEAR(a(r, c), b(r, c), 1e-9) << r << ", " << c;
    }

    std::unique_ptr<KTV::fixtures::ArchDataRoot> archData;
    std::unique_ptr<CaseEditor> editor;
    CombinedArchComponent* combined = nullptr;
    CombinedArchComponentView* view = nullptr;
};

// Checks the set by name and by count. The escaped dot in the first pattern demands a dot right
// after "Arch", so the curve and plane widgets are not among the 18.
TEST_F(ArchSetUpTest, TheSetHoldsTwentyOneRowsAndFiftyEightCurveWidgets)
{
    EXPECT_EQ(scene->findComponentViews("Arch\\..*#0").size(), 18u);
    ASSERT_NE(widget<ArchPlaneWidget>("UpperArchPlaneWidget#0"), nullptr);
    ASSERT_NE(widget<ArchPlaneWidget>("LowerArchPlaneWidget#0"), nullptr);
    std::vector<std::string> expected;
    // Each arch has 14 tooth segments (S, 2 to 15) and 15 gap markers (B, 2 to 16), and 2 * (14 +
    // 15) = 58. There is one marker more than segments because the gaps include both ends of the
    // row.
    for (const char* arch : {"L", "U"})
    {
        for (int j = 2; j <= 15; ++j)
            expected.push_back(std::string("ArchCurveWidget#0.") + arch + ".S." + std::to_string(j));
        for (int i = 2; i <= 16; ++i)
            expected.push_back(std::string("ArchCurveWidget#0.") + arch + ".B." + std::to_string(i));
    }
    ASSERT_EQ(expected.size(), 58u);
    for (const std::string& name : expected)
    {
        auto* curve = widget<ArchCurveWidget>(name);
        ASSERT_NE(curve, nullptr) << name;
        EXPECT_EQ(curve->getParent(), view) << name;
        EXPECT_TRUE(curve->hasHandleId(2));
    }
    // The loop above proves that each expected name exists; this total proves that there are no
    // curve widgets beyond them.
    EXPECT_EQ(scene->findComponentViews("ArchCurveWidget.*").size(), 58u);
    auto* y = widget<ArchHandleWidget>("Arch.Y#0");
    ASSERT_NE(y, nullptr);
    EXPECT_TRUE(y->hasHandleId(12));
    EXPECT_TRUE(y->hasHandleId(13));
    EXPECT_NEAR(y->getHandleColor().green(), 0.5, 1e-12);
    // The translation cubes take four times the cube size.
    auto* cube = widget<ArchHandleWidget>("Arch.TranslationRight#0");
    ASSERT_NE(cube->getRepresentation(), nullptr);
}

// Compares the anchor with the crowns' own points and then drags the cube. Absolute values are
// used for x because only the distance from the middle is checked, not the side on which the
// handle lies.
TEST_F(ArchSetUpTest, AnchorsLieBeyondTheOutermostCrownsAndCubesMoveTheArchInItsFrame)
{
    auto* right = widget<ArchHandleWidget>("Arch.TranslationRight#0");
    select(*right, 6);
    double anchor[3];
    right->getLocalHandlePosition(anchor);
    KTV::Point3 q2, q31;
    combined->getCrownPoint(q2, 2, 7);
    combined->getCrownPoint(q31, 31, 7);
    EXPECT_NEAR(std::fabs(anchor[0]), std::max(std::fabs(q2.x), std::fabs(q31.x)) + 3.0, 1e-9);
    EXPECT_EQ(anchor[1], 0.0);

    // A step of 1 along x of the arch's frame moves the arch by 1 in its own frame.
    const KTV::XForm before = combined->getTransform();
    double h[3];
    right->getHandlePosition(h);
    // The handle position is in the combined arch's frame, while a drag delivers world points, so
    // the target is converted first. Multiplying the shift on the right of the old transform makes
    // it a move along the arch's own x, whatever way the arch is turned.
    step(*right, 6, 0, 1, world(KTV::Point3(h[0] + 1.0, h[1], h[2])));
    KTV::XForm shift;
    shift(0, 3) = 1.0;
    expectSameXForm(combined->getTransform(), before * shift);
}

// The roll is the sideways displacement divided by the distance of the dragged point from the
// frame's origin, in radians: 0.5 at a distance of 25 would give 0.02, about 1.15 degrees. It is a
// plain ratio, not an arc tangent. The value is applied by hand instead of through step so that it
// can be checked first.
TEST_F(ArchSetUpTest, TheYLineRollsByTheDisplacementOverTheDistance)
{
    auto* y = widget<ArchHandleWidget>("Arch.Y#0");
    select(*y, 12);
    double h[3];
    y->getHandlePosition(h);
    const KTV::Point3 dragged(h[0] + 0.5, h[1], h[2]);
    std::vector<int> ids;
    std::vector<double> values;
    int id = 12;
    y->computeValues(world(dragged).data(), 0, 1, id, ids, values);
    ASSERT_EQ(values.size(), 1u);
    // The distance is that of the dragged point, not of the handle's starting point; the two
    // differ slightly and the tolerance of 1e-9 would show it.
    const double distance = KTV::Vector3(dragged.x, dragged.y, dragged.z).length();
    EXPECT_NEAR(values[0], 0.5 / distance, 1e-9);
    const KTV::XForm before = combined->getTransform();
    y->applyValue(values[0]);
    const double degrees = values[0] * 180.0 / M_PI;
    const KTV::XForm turned = combined->getTransform();
    // A turn about z of the arch's own frame.
    const KTV::XForm change = KTV::XForm(!before) * turned;
    EXPECT_NEAR(change(0, 0), std::cos(degrees * M_PI / 180.0), 1e-9);
    EXPECT_NEAR(change(1, 0), std::sin(degrees * M_PI / 180.0), 1e-9);
    EXPECT_NEAR(change(2, 2), 1.0, 1e-9);
}

// Starts the gap just under its limit of 2 and drags the marker both ways. A drag of -0.5 takes
// 0.1 off and gives 1.85. The opposite step would give 2.05, so it is refused as a whole and the
// gap stays at 1.95 instead of being cut to 2.
TEST_F(ArchSetUpTest, TheGapMarkerChangesItsGapOnlyWithinTwo)
{
    KTV::Arch* upper = combined->getUpperArch()->getArchModel();
    auto* marker = widget<ArchCurveWidget>("ArchCurveWidget#0.U.B.5");
    ASSERT_NE(marker, nullptr);
    // Gap adjustments are indexed from 0 while the markers count from 2, so marker 5 owns entry 3.
    const int gap = 5 - 2;
    // adjustGap takes a change, not a new value, hence the difference from the current adjustment.
    upper->adjustGap(gap, 1.95 - upper->getGapAdjustments()[gap]);
    ASSERT_NEAR(upper->getGapAdjustments()[gap], 1.95, 1e-12);
    KTV::LSMCrown* crown = upper->findCrown(5);
    ASSERT_NE(crown, nullptr);
    const KTV::XForm frame = combined->getUpperArchTransform() * crown->getXForm();
    for (const auto& [dx, expected] : {std::make_pair(0.5, 1.95), std::make_pair(-0.5, 1.85)})
    {
        // The drag is meant along the crown's own x, so it is turned by the crown's and the arch's
        // transforms together. Only the rotation applies, because a displacement must not pick up
        // their translation.
        const KTV::Vector3 d0 = frame.rotate(KTV::Vector3(dx, 0.0, 0.0));
        double moved[3] = {d0.x, d0.y, d0.z};
        marker->getRepresentation()->SetWorldPosition(moved);
        // The argument carries nothing here: it is 0 for both drags, and the move is read from
        // where the representation was placed.
        marker->applyValue(0.0);
        EXPECT_NEAR(upper->getGapAdjustments()[gap], expected, 1e-9) << dx;
    }
}

// A drag on an upper tooth must reach the lower arch too, since both share one curve. The
// coefficients are compared exactly, and the last check keeps the test from passing when the drag
// did nothing.
TEST_F(ArchSetUpTest, AToothDragGivesBothArchesTheSameNewCoefficients)
{
    KTV::Arch* upper = combined->getUpperArch()->getArchModel();
    KTV::Arch* lower = combined->getLowerArch()->getArchModel();
    const std::vector<double> before = upper->getParameters().getCoefficients();
    // Tooth 2's corners carry the generated model's first two modes (x and z).
    auto* segment = widget<ArchCurveWidget>("ArchCurveWidget#0.U.S.2");
    ASSERT_NE(segment, nullptr);
    // The displacement has both an x and a z part so that each of the two modes has something to
    // respond to.
    const KTV::Vector3 d0 = combined->getUpperArchTransform().rotate(KTV::Vector3(1.0, 0.5, 1.0));
    double moved[3] = {d0.x, d0.y, d0.z};
    segment->getRepresentation()->SetWorldPosition(moved);
    segment->applyValue(0.0);
    const std::vector<double> after = upper->getParameters().getCoefficients();
    EXPECT_EQ(after, lower->getParameters().getCoefficients());
    EXPECT_EQ(after.size(), before.size());
    EXPECT_NE(after, before);
}

// Lower curve names count from 2 like the upper ones, so the tooth number is the index plus 16:
// index 4 is tooth 20.
TEST_F(ArchSetUpTest, CurveSegmentsAndGapMarkersCarryTheirColours)
{
    // Tooth 20 and the gap before it.
    auto* segment = widget<ArchCurveWidget>("ArchCurveWidget#0.L.S.4");
    auto* marker = widget<ArchCurveWidget>("ArchCurveWidget#0.L.B.4");
    ASSERT_NE(segment, nullptr);
    ASSERT_NE(marker, nullptr);
    for (auto [curve, rgb] : {std::make_pair(segment, std::array<int, 3>{127, 127, 127}),
                              std::make_pair(marker, std::array<int, 3>{255, 255, 0})})
    {
        vtkPolyData* data = curve->getCustomHandleData();
        ASSERT_GT(data->GetNumberOfPoints(), 0);
        auto* colors = vtkUnsignedCharArray::SafeDownCast(data->GetPointData()->GetArray("Colors"));
        ASSERT_NE(colors, nullptr);
        EXPECT_EQ(colors->GetNumberOfComponents(), 4);
        // GetValue counts single components, so 0, 2 and 3 are the red, blue and alpha of the
        // first point. Blue separates the grey segment (127) from the yellow marker (0), and 191
        // of 255 is about three quarters opaque.
        EXPECT_EQ(colors->GetValue(0), rgb[0]);
        EXPECT_EQ(colors->GetValue(2), rgb[2]);
        EXPECT_EQ(colors->GetValue(3), 191);
        auto* mapper = vtkPolyDataMapper::SafeDownCast(curve->getRepresentation()->GetActor()->GetMapper());
        EXPECT_TRUE(mapper->GetScalarVisibility());
        // Mode 3 is VTK's point field data mode, in which the mapper picks its colours by array
        // name. The name must therefore match the array stored in the point data, or the colours
        // would not be used.
        EXPECT_EQ(mapper->GetScalarMode(), 3);
        EXPECT_STREQ(mapper->GetArrayName(), "Colors");
    }
    // The marker is the short piece around one contact: much shorter than the tooth's segment.
    double a[6], b[6];
    segment->getCustomHandleData()->GetBounds(a);
    marker->getCustomHandleData()->GetBounds(b);
    // VTK bounds come as min and max pairs for x, y and z. Taking the longest side compares the
    // two pieces without caring which way each one runs.
    const auto extent = [](const double* box) {
        return std::max({box[1] - box[0], box[3] - box[2], box[5] - box[4]});
    };
    EXPECT_GT(extent(a), 2.0 * extent(b));
}

// One unit sideways turns the arch by one degree, with the sign reversed, so a move of 2 gives -2
// degrees. The turn is measured on the combined transform, although the widget belongs to the
// upper arch. For a turn about y, the sine stands in row 0, column 2.
TEST_F(ArchSetUpTest, ThePlaneWidgetYawsTheArchByTheSidewaysMove)
{
    auto* plane = widget<ArchPlaneWidget>("UpperArchPlaneWidget#0");
    const KTV::XForm arch = combined->getUpperArchTransform();
    const KTV::Vector3 d0 = arch.rotate(KTV::Vector3(2.0, 0.0, 0.0));
    double moved[3] = {d0.x, d0.y, d0.z};
    plane->getRepresentation()->SetWorldPosition(moved);
    const KTV::XForm before = combined->getTransform();
    plane->applyValue(0.0);
    const KTV::XForm change = KTV::XForm(!before) * combined->getTransform();
    // -2 degrees about y.
    EXPECT_NEAR(change(0, 0), std::cos(-2.0 * M_PI / 180.0), 1e-9);
    EXPECT_NEAR(change(0, 2), std::sin(-2.0 * M_PI / 180.0), 1e-9);
    // Its square lies between the central incisors, 40 on a side.
    double bounds[6];
    plane->getCustomHandleData()->GetBounds(bounds);
    // Asks for only half the side length, and in y or z only, which leaves room for the plane's
    // tilt.
    EXPECT_GT(std::max(bounds[3] - bounds[2], bounds[5] - bounds[4]), 20.0);
}

} // namespace
} // namespace brandel::handletest
