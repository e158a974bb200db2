// The crown initializer: snapshots from the crown arch placed at the implants, the hex rotation from
// the cast arch, the single-unit hex adjustment, the opposing-teeth refinement and the mapping of
// world points into a tooth part's frame.
#include "design/setup/CrownInitializer.h"

#include "design/setup/tests/TemplateArch.h"

#include "TempFolder.h"
#include "components/crowns/CrownArchComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/ToothUnitParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureArch.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureOpposingTeeth.h"
#include "design/features/FeaturePlane.h"
#include "design/features/FeatureRestoration.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

namespace KTV
{
namespace
{

// The position and the axis point are in inches, whereas the transform carries millimetres and is
// passed separately; nothing here keeps the two in agreement, so a test that needs both must
// supply matching values. The axis point lies 0.2 inch from the position along -y.
ImplantInfo implantAt(int tooth, const Point3& positionInches, const XForm& transform = XForm())
{
    ImplantInfo implant;
    implant.tooth = tooth;
    implant.position = positionInches;
    implant.axisPoint = positionInches + Point3(0.0, -0.2, 0.0);
    implant.transform = transform;
    implant.neighbourKind = 4;
    return implant;
}

// The direction the part frame of (centres 0, angles 90, hex) gives the x axis.
Vector3 partXAxis(double hex)
{
    // The centres are 0 and both angles 90, so the answer varies with the hex rotation alone;
    // rotate turns the direction without adding a translation.
    Transformer part;
    makePoiTransformRotated(0.0, 0.0, 90.0, 90.0, hex, part);
    return XForm(part).rotate(Vector3(1.0, 0.0, 0.0));
}

// Without a cast output the hex rotation has to come from the crown arch. The two teeth sit on
// opposite sides of the arch, so an angle that ignores the tooth's slot could satisfy one row but
// not both.
TEST(CrownInitializer, ArchStrategyTurnsTheHexRotationToTheToothsArchAngle)
{
    TemplateArch templates;
    struct Row
    {
        int tooth;
        double archAngle;
    };
    // Tooth 3 sits at 15 degrees; tooth 14 at 165.
    for (const Row& row : {Row{3, 15.0}, Row{14, 165.0}})
    {
        // The translation deliberately differs from the implant position: 0.1 inch is 2.54 mm, not
        // 4. The last check of the loop can therefore tell that the snapshot's transform is the
        // implant's own and not one built from its position.
        const XForm implant(0.0, 0.0, 0.0, Triplet(4.0, 5.0, 6.0), Triplet(1, 1, 1));
        CrownInitializer initializer(nullptr, {implantAt(row.tooth, Point3(0.1, 0.2, 0.3), implant)}, nullptr,
                                     nullptr, &templates.arch);
        ToothPartSnapshotMap snapshots;
        ASSERT_TRUE(initializer.initializeFromArch(snapshots));
        ASSERT_EQ(snapshots.count(row.tooth), 1u);
        const ToothPartSnapshot& s = snapshots.at(row.tooth);
        // The record's neutral hex rotation is 90: the part frame turned back by it carries x
        // onto the Part's crown frame axis.
        const double a = (row.archAngle + 45.0) * M_PI / 180.0;
        const Vector3 x = partXAxis(s.crownTransform.getHexRotation() - 90.0);
        // For tooth 3 the angle a is 15 + 45 = 60 degrees, so x must be about (-0.5, 0, 0.866);
        // for tooth 14 it is 210 degrees and x about (0.866, 0, -0.5).
        EXPECT_NEAR(x.x, -std::cos(a), 1e-9) << row.tooth;
        EXPECT_NEAR(x.y, 0.0, 1e-9) << row.tooth;
        EXPECT_NEAR(x.z, std::sin(a), 1e-9) << row.tooth;
        // The other values keep their defaults; part and unit transforms agree.
        EXPECT_EQ(s.crownTransform.getAngleFl(), 90.0);
        EXPECT_EQ(s.crownTransform.getCenterMd(), 0.0);
        // A tolerance of 0 demands the identical value: the abutment and the crown must start from
        // one and the same hex rotation.
        EXPECT_NEAR(s.abutmentTransform.getHexRotation(), s.crownTransform.getHexRotation(), 0.0);
        // The frame starts at the implant: no height is added.
        EXPECT_FALSE(s.crownParameters != templates.crown(row.tooth));
        // This is the neighbourKind that implantAt puts into each implant.
        EXPECT_EQ(s.option, 4);
        EXPECT_NEAR(s.xform.getTranslation().x, 4.0, 0.0);
    }
}

// The expected hex rotation is computed here from a hand-built frame, because turning y down
// changes how the arch angle maps onto it and the simple formula of the upper teeth does not cover
// that.
TEST(CrownInitializer, ArchStrategyOfALowerToothTurnsItsYAxisDown)
{
    TemplateArch templates;
    CrownInitializer initializer(nullptr, {implantAt(30, Point3(0, 0, 0))}, nullptr, nullptr,
                                 &templates.arch);
    ToothPartSnapshotMap snapshots;
    ASSERT_TRUE(initializer.initializeFromArch(snapshots));
    // Slot 26 (tooth 30): 165 + 45 = 210 degrees, x = (sin a, 0, -cos a), y = (0, -1, 0); only the
    // hex rotation of that frame's insertion values is kept.
    const double a = 210.0 * M_PI / 180.0;
    // With 210 degrees x is about (-0.5, 0, 0.866). Its cross product with y then gives z as about
    // (0.866, 0, 0.5), which keeps the frame right-handed although y points down.
    const Vector3 x(std::sin(a), 0.0, -std::cos(a));
    const Vector3 y(0.0, -1.0, 0.0);
    Transformer identity, frame;
    XForm().toTransformer(identity);
    XForm(x, y, x.cross(y), Triplet(0, 0, 0), Triplet(1, 1, 1)).toTransformer(frame);
    double fl = 0.0, md = 0.0, h = 0.0, angleFl = 90.0, angleMd = 90.0, hex = 90.0;
    // The decomposition delivers all six insertion values at once, relative to an identity
    // implant. Only hex is compared; the initializer must leave the two angles of the record at
    // their default of 90.
    decomposePoiTransform(identity, frame, fl, md, h, angleFl, angleMd, hex);
    const TransformParameters& t = snapshots.at(30).crownTransform;
    EXPECT_NEAR(t.getHexRotation(), hex, 1e-9);
    EXPECT_EQ(t.getAngleFl(), 90.0);
    EXPECT_FALSE(snapshots.at(30).crownParameters != templates.crown(30))
        << "the frame starts at the implant";
}

// Cast features "arch" (a straight arch along z) and "plane" (y = 0) of an upper cast output.
struct CastOutput
{
    CastOutput() : features(5), output("Cast", brandel::CaseId(5), 0, &features, 0)
    {
        output.setArchCode(101);
        // A curve needs as many knots as control points plus degree plus one: 2 + 1 + 1 = 4.
        std::vector<double> knots(4);
        makeClampedUniformKnots(1, knots);
        const NurbsCurve line(1, knots, {Point4(Point3(0, 0, -20)), Point4(Point3(0, 0, 20))});
        features.addCastFeature(0, std::make_unique<FeatureArch>(line, Vector3(0, 1, 0), 50));
        auto plane = std::make_unique<FeaturePlane>();
        // Three points that are not on one line fix the plane; all have y = 0, so its normal is
        // parallel to the y axis.
        plane->points = {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 0, 1)};
        features.addCastFeature(0, std::move(plane));
    }
    // Must stay declared before output: members are constructed in declaration order and output is
    // given the address of features. On destruction output goes first, so the address stays valid
    // for its whole life.
    Dfd2Features features;
    Dfd2OutputComp output;
};

// Here both the cast arch and the crown arch are available, and the expected quarter turn belongs
// to the cast arch. The crown arch would put tooth 3 at its 15 degree slot instead.
TEST(CrownInitializer, CastArchAndPlaneGiveTheHexRotation)
{
    TemplateArch templates;
    CastOutput cast;
    const XForm implant(0.0, 0.0, 0.0, Triplet(3.0, 2.0, 1.0), Triplet(1, 1, 1));
    CrownInitializer initializer(nullptr, {implantAt(3, Point3(0, 0, 0), implant)}, nullptr, &cast.output,
                                 &templates.arch);
    ToothPartSnapshotMap snapshots;
    ASSERT_TRUE(initializer.initializeFromArch(snapshots));
    // The signed angle from (-1, 0, 0) to the arch tangent along z about +y: a quarter turn.
    const double hex = snapshots.at(3).crownTransform.getHexRotation();
    // The tangent may run along +z or -z depending on the direction of the curve. Both are a
    // quarter turn from (-1, 0, 0), one stored as 90 and the other as 270 because the record keeps
    // its angle in [0, 360).
    EXPECT_TRUE(std::fabs(hex - 90.0) < 1e-6 || std::fabs(hex - 270.0) < 1e-6) << hex;
    const Vector3 tangent = partXAxis(hex) * -1.0;
    EXPECT_NEAR(std::fabs(tangent.z), 1.0, 1e-9);
}

// Two different refusals: a null crown arch is an ordinary false with nothing written, while a
// tooth number of 33, which has no place in the arch, throws.
TEST(CrownInitializer, StrategiesWithoutACrownArchWriteNothing)
{
    CrownInitializer initializer(nullptr, {implantAt(3, Point3(0, 0, 0))}, nullptr, nullptr, nullptr);
    ToothPartSnapshotMap snapshots;
    EXPECT_FALSE(initializer.initializeFromArch(snapshots));
    EXPECT_TRUE(snapshots.empty());

    TemplateArch templates;
    CrownInitializer wrongTooth(nullptr, {implantAt(33, Point3(0, 0, 0))}, nullptr, nullptr, &templates.arch);
    EXPECT_THROW(wrongTooth.initializeFromArch(snapshots), std::runtime_error);
}

// A gap output of one upper or lower gap holding the teeth, with a box and optionally the
// opposing teeth.
struct GapOutput
{
    // The teeth must not be empty, since the first one decides the arch: numbers up to 16 go to
    // index 0, higher ones to index 1. The list is expected to hold teeth of one arch only.
    explicit GapOutput(const std::vector<int>& teeth)
        : features(5), output("Gap", brandel::CaseId(5), 0, &features, 1)
    {
        const int cast = teeth.front() > 16 ? 1 : 0;
        output.setTeeth(teeth);
        features.gapTeeth[cast].push_back(teeth);
        auto owned = std::make_unique<FeatureBox>();
        // The raw pointer is taken before ownership moves into features. The object itself does
        // not move, so the tests can go on filling it through box for as long as this GapOutput
        // lives.
        box = owned.get();
        features.addGapFeature(cast, 0, std::move(owned));
        auto teethFeature = std::make_unique<FeatureOpposingTeeth>();
        opposing = teethFeature.get();
        features.addGapFeature(cast, 0, std::move(teethFeature));
    }
    Dfd2Features features;
    Dfd2OutputComp output;
    FeatureBox* box = nullptr;
    FeatureOpposingTeeth* opposing = nullptr;
};

// The angle is measured in the x-z plane between two midpoints: m0 of references 0 and 2, m1 of
// references 1 and 3. Each row gives the references, whether an adjustment is expected and its
// signed size in degrees.
TEST(CrownInitializer, SingleUnitHexFollowsTheBoxReferencePoints)
{
    struct Row
    {
        int tooth;
        std::vector<Point3> references;
        // Tells whether the step ran to its end, not whether the value changed: two rows expect
        // true together with an adjustment of 0, and the message is then printed all the same.
        bool adjusted;
        double adjustment;
    };
    // The first row gives m0 - m1 = (10, 0, 5) and thus atan2(5, 10). In the third row references
    // 0 and 2 are only 1 apart. The last three refusals are a first reference at the origin, an
    // anterior tooth and a list of three points where four are needed.
    const std::vector<Row> rows = {
        // m0 = (10, 1, 7), m1 = (0, 1, 2): 26.565 degrees, m0 beyond m1 in z.
        {14,
         {{10, 1, 5}, {0.5, 1, 0}, {10, 1, 9}, {-0.5, 1, 4}},
         true,
         -std::atan2(5.0, 10.0) * 180.0 / M_PI},
        {3, {{10, 1, 0}, {0, 1, 0}, {10, 1, 4}, {0, 1, 4}}, true, 0.0},
        // Too short a reference pair on a molar; a first bicuspid skips that check.
        {14, {{10, 1, 5}, {0, 1, 0}, {10, 1, 6}, {0, 1, 4}}, false, 0.0},
        {5, {{10, 1, 5}, {0, 1, 5}, {10, 1, 6}, {0, 1, 5.2}}, true, 0.0},
        {12, {{0, 0, 0}, {0, 1, 0}, {10, 1, 4}, {0, 1, 4}}, false, 0.0},
        {8, {{10, 1, 5}, {0, 1, 0}, {10, 1, 9}, {0, 1, 4}}, false, 0.0},
        {14, {{10, 1, 5}, {0, 1, 0}, {10, 1, 9}}, false, 0.0},
    };
    for (const Row& row : rows)
    {
        GapOutput gap({row.tooth});
        // List 0 of the box is where the reference points are read from. The gap output is built
        // anew for each row, so no row sees the points of another.
        gap.box->lists[0] = row.references;
        CrownInitializer initializer(nullptr, {implantAt(row.tooth, Point3(0, 0, 0))}, &gap.output, nullptr,
                                     nullptr);
        ToothPartSnapshotMap snapshots;
        snapshots[row.tooth].crownTransform.setHexRotation(0.0); // the part frame is the implant's
        // The capture starts right before the call and is taken right after it, so the text holds
        // only what this row printed.
        testing::internal::CaptureStdout();
        const bool adjusted = initializer.adjustForSingleUnit(snapshots);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(adjusted, row.adjusted) << row.tooth;
        const ToothPartSnapshot& s = snapshots.at(row.tooth);
        EXPECT_EQ(s.flag1, row.adjusted) << row.tooth;
        // The record keeps its hex rotation in [0, 360).
        const double hex = row.adjustment < 0.0 ? row.adjustment + 360.0 : row.adjustment;
        EXPECT_NEAR(s.crownTransform.getHexRotation(), hex, 1e-9) << row.tooth;
        if (!row.adjusted)
        {
            // For a refused row the hex rotation has already been compared with its starting value
            // 0 above; silence on standard output is the other half of doing nothing.
            EXPECT_EQ(printed, "");
            continue;
        }
        EXPECT_NEAR(s.abutmentTransform.getHexRotation(), hex, 1e-9);
        // The text is compared exactly, so the expected line is built with the default stream
        // format of six significant digits: the first row reads -26.5651 and 333.435.
        std::ostringstream expected;
        expected << "Hex rotation has been adjusted by " << row.adjustment << " degrees to " << hex
                 << " degrees.\n";
        EXPECT_EQ(printed, expected.str());
    }
}

// Opposing teeth as a grid of columns along x: in each column two occlusal rows (normal +z) at
// height 8, then a wall sample (normal x) and a buccal sample (normal +y) width apart in z.
void fillOpposing(FeatureOpposingTeeth& opposing, double width, double wallZ)
{
    // Seven columns 2 apart run from x = -4 to x = 8, which reaches past or up to implants at x =
    // 0 and x = 8. Each normal in secondMesh belongs to the point at the same row and column of
    // mesh, so the two matrices must keep the same size.
    const unsigned rows = 4, cols = 7;
    opposing.mesh = PointMatrix(rows, cols);
    opposing.secondMesh = PointMatrix(rows, cols);
    for (unsigned j = 0; j < cols; ++j)
    {
        const double x = -4.0 + 2.0 * j;
        opposing.mesh.getPoint(0, j) = Point3(x, 8.0, 0.0);
        opposing.secondMesh.getPoint(0, j) = Point3(0, 0, 1);
        opposing.mesh.getPoint(1, j) = Point3(x, 8.0, 1.0);
        opposing.secondMesh.getPoint(1, j) = Point3(0, 0, 1);
        opposing.mesh.getPoint(2, j) = Point3(x, 0.0, wallZ);
        opposing.secondMesh.getPoint(2, j) = Point3(1, 0, 0);
        opposing.mesh.getPoint(3, j) = Point3(x, 0.0, wallZ + width);
        opposing.secondMesh.getPoint(3, j) = Point3(0, 1, 0);
    }
}

// The arch step has to come first because the refinement changes snapshots that already exist. The
// crown values are then overwritten with round numbers, so the expected factors can be worked out
// by hand and do not depend on the template.
TEST(CrownInitializer, OpposingTeethSizeAndSpaceTheCrowns)
{
    TemplateArch templates;
    // Implants 8 mm apart along x at the origin's height: the occlusal samples are 8 mm above.
    const ImplantInfo first = implantAt(19, Point3(0, 0, 0));
    // Positions are in inches, hence the division; the distance between the two implants is what
    // the mesio-distal widths are fitted to.
    const ImplantInfo second = implantAt(20, Point3(8.0 / 25.4, 0, 0));
    GapOutput gap({19, 20});
    fillOpposing(*gap.opposing, 3.0, 2.0);
    CrownInitializer initializer(nullptr, {first, second}, &gap.output, nullptr, &templates.arch);
    ToothPartSnapshotMap snapshots;
    ASSERT_TRUE(initializer.initializeFromArch(snapshots));
    for (int tooth : {19, 20})
    {
        // Both teeth get the same sizes, so the overlap is shared equally and the centre shifts
        // differ only in sign.
        CrownParameters& c = snapshots[tooth].crownParameters;
        c.setContactWidthFl(4.5); // (3 + 1.5) / 4.5: the widths stay
        c.setContactWidthMd(9.0);
        c.setCuspHeightFacial(5.0);
        c.setFossaHeight(3.0);
    }
    // A copy, not a reference: the refinement writes into the same snapshot, and the cusp width
    // check needs the value from before.
    const CrownParameters before = snapshots[19].crownParameters;
    ASSERT_TRUE(initializer.preInitializeFromOpposingTeeth(snapshots));
    // Heights scaled by 8 / ((5 + 3) / 2).
    EXPECT_NEAR(snapshots[19].crownParameters.getCuspHeightFacial(), 10.0, 1e-9);
    EXPECT_NEAR(snapshots[20].crownParameters.getFossaHeight(), 6.0, 1e-9);
    // w = (9 - 8) / 2: each mesio-distal group scaled by 8.5 / 9, centres 0.25 towards each other.
    EXPECT_NEAR(snapshots[19].crownParameters.getContactWidthMd(), 8.5, 1e-9);
    EXPECT_NEAR(snapshots[20].crownParameters.getContactWidthMd(), 8.5, 1e-9);
    EXPECT_NEAR(snapshots[19].crownParameters.getCuspWidthMd(), before.getCuspWidthMd() * 8.5 / 9.0, 1e-9);
    EXPECT_NEAR(snapshots[19].crownTransform.getCenterMd(), 0.25, 1e-12);
    EXPECT_NEAR(snapshots[20].crownTransform.getCenterMd(), -0.25, 1e-12);
    EXPECT_NEAR(snapshots[19].crownParameters.getContactWidthFl(), 4.5, 1e-9);
}

// Covers two cases that return false and one that continues with a warning. Each has its own
// scope, so the two captures of the same logger do not exist at the same time.
TEST(CrownInitializer, OpposingTeethStepsThatCannotRun)
{
    TemplateArch templates;
    {
        // Tooth 8 is an anterior tooth, for which the whole step is skipped with an INFO line. The
        // snapshot map must stay empty, so the tooth may not even be looked up with an inserting
        // access.
        GapOutput gap({8});
        test::LogCapture log("morvane.lib.crowninitializer.crowninitializer");
        CrownInitializer anterior(nullptr, {implantAt(8, Point3(0, 0, 0))}, &gap.output, nullptr,
                                  &templates.arch);
        ToothPartSnapshotMap snapshots;
        EXPECT_FALSE(anterior.preInitializeFromOpposingTeeth(snapshots));
        EXPECT_EQ(log.messagesAt("INFO"),
                  std::vector<std::string>{"Skipping pre-initialization by opposing teeth for anteriors..."});
        EXPECT_TRUE(snapshots.empty());
    }
    {
        CrownInitializer noGap(nullptr, {implantAt(19, Point3(0, 0, 0))}, nullptr, nullptr, &templates.arch);
        ToothPartSnapshotMap snapshots;
        EXPECT_FALSE(noGap.preInitializeFromOpposingTeeth(snapshots));
    }
    {
        // A zero reference height leaves the heights unscaled with a warning.
        GapOutput gap({19});
        fillOpposing(*gap.opposing, 3.0, 2.0);
        test::LogCapture log("morvane.lib.crowninitializer.crowninitializer");
        CrownInitializer initializer(nullptr, {implantAt(19, Point3(0, 0, 0))}, &gap.output, nullptr,
                                     &templates.arch);
        ToothPartSnapshotMap snapshots;
        ASSERT_TRUE(initializer.initializeFromArch(snapshots));
        CrownParameters& c = snapshots[19].crownParameters;
        // The reference height is the mean of facial cusp and fossa height, here (0 + 0) / 2,
        // which cannot serve as a divisor. The lingual height of 4 is the witness: any scaling
        // would change it. The call still returns true because the remaining steps run.
        c.setCuspHeightFacial(0.0);
        c.setFossaHeight(0.0);
        c.setCuspHeightLingual(4.0);
        ASSERT_TRUE(initializer.preInitializeFromOpposingTeeth(snapshots));
        EXPECT_EQ(snapshots[19].crownParameters.getCuspHeightLingual(), 4.0);
        EXPECT_EQ(log.messagesAt("WARN").size(), 1u);
    }
}

// A gap box across z (mesio-distal, corner 7 at z = 0, corner 0 at z = 1), x the facial-lingual
// extent 0..0.4 and its height along -y from its face 0, 1, 6, 7 at y = 0 (inches).
std::vector<Point3> gapBoxCorners()
{
    // Corners 0 to 3 lie in the plane z = 1 and 4 to 7 in the plane z = 0; the pairs 0-7, 1-6, 2-5
    // and 3-4 face each other along z. Each call returns a fresh vector, so a test may change its
    // box and still compare it with the original corners.
    return {{0.4, 0, 1},    {0, 0, 1},    {0, -0.3, 1}, {0.4, -0.3, 1},
            {0.4, -0.3, 0}, {0, -0.3, 0}, {0, 0, 0},    {0.4, 0, 0}};
}

// The three widths add up to the gap's length of 1, and the boxes are laid out from the end of
// corner 7: 0 to 0.3, 0.3 to 0.6 and 0.6 to 1. Only z may change; x and y are taken over from the
// gap corner of the same index.
TEST(CrownInitializerBox, GapBoxSplitsIntoConsecutiveToothBoxes)
{
    const std::vector<Point3> gap = gapBoxCorners();
    const std::vector<std::vector<Point3>> boxes = detail::splitGapBox(gap, {0.3, 0.3, 0.4});
    ASSERT_EQ(boxes.size(), 3u);
    const double starts[3] = {0.0, 0.3, 0.6};
    const double ends[3] = {0.3, 0.6, 1.0};
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t c = 0; c < 8; ++c)
        {
            const Point3& p = boxes[k][c];
            EXPECT_NEAR(p.z, c < 4 ? ends[k] : starts[k], 1e-12) << k << " " << c;
            EXPECT_NEAR(p.x, gap[c].x, 1e-12);
            EXPECT_NEAR(p.y, gap[c].y, 1e-12);
        }
    // Without gap corners there is nothing to split, so the result is empty even though a width is
    // given.
    EXPECT_TRUE(detail::splitGapBox({}, {0.5}).empty());
}

// Two independent effects are checked: the shift in x and z, which a single tooth does not get,
// and the new height of the face, which applies in both cases.
TEST(CrownInitializerBox, ToothBoxFaceEndsBeyondTheImplant)
{
    struct Row
    {
        Point3 implant;
        bool single;
    };
    // Inside the box, on its face and beyond it (y > 0); as one of several teeth and alone.
    const Row rows[] = {{{0.5, -0.1, 0.8}, false},
                        {{0.5, 0.0, 0.8}, false},
                        {{0.5, 0.1, 0.8}, false},
                        {{0.5, -0.1, 0.8}, true},
                        {{0.5, 0.0, 0.8}, true}};
    for (const Row& row : rows)
    {
        std::vector<Point3> box = gapBoxCorners();
        detail::placeToothBox(box, row.implant, row.single);
        // Moved over the implant in the face's plane unless alone: the centre of corners 1 and 7 is
        // (0.2, 0.5) before.
        const double dx = row.single ? 0.0 : 0.3;
        // The implant is at x = 0.5 and z = 0.8, so both shifts come to 0.3: 0.5 - 0.2 and 0.8 -
        // 0.5.
        const double dz = row.single ? 0.0 : 0.3;
        for (std::size_t c = 0; c < 8; ++c)
        {
            const Point3 before = gapBoxCorners()[c];
            EXPECT_NEAR(box[c].x, before.x + dx, 1e-12) << c;
            EXPECT_NEAR(box[c].z, before.z + dz, 1e-12) << c;
            // These four corners form the face at y = 0. They move to 0.075 inch below the
            // implant's y, for instance to -0.175 for an implant at -0.1 and to 0.025 for one at
            // 0.1, while the other four stay at -0.3.
            const bool face = c == 0 || c == 1 || c == 6 || c == 7;
            EXPECT_NEAR(box[c].y, face ? row.implant.y - 0.075 : -0.3, 1e-12) << row.implant.y << " " << c;
        }
    }
}

// The transforms repeat the implant positions in millimetres: 0.2, -0.05 and 0.15 inch are 5.08,
// -1.27 and 3.81 mm. The exact fit is not fixed here; the checks concern which teeth get a
// snapshot and where the scaled sizes end up.
TEST(CrownInitializerBox, SpanCoversTheTeethBetweenTheImplantsButSnapshotsOnlyImplants)
{
    TemplateArch templates;
    std::vector<Point3> box = gapBoxCorners();
    const ImplantInfo three =
        implantAt(3, Point3(0.2, -0.05, 0.15), XForm(0, 0, 0, Triplet(5.08, -1.27, 3.81), Triplet(1, 1, 1)));
    const ImplantInfo five =
        implantAt(5, Point3(0.2, -0.05, 0.85), XForm(0, 0, 0, Triplet(5.08, -1.27, 21.59), Triplet(1, 1, 1)));
    // Copied before the initializer runs, because this strategy writes scaled records back into
    // the crown arch and the natural widths could not be read from there afterwards.
    const CrownParameters natural[2] = {templates.crown(3), templates.crown(5)};
    CrownInitializer initializer(nullptr, {three, five}, nullptr, nullptr, &templates.arch);
    ToothPartSnapshotMap snapshots;
    ASSERT_TRUE(initializer.initializeFromBox(box, snapshots));
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(snapshots.count(4), 0u) << "tooth 4 has a box but no implant";
    for (int tooth : {3, 5})
    {
        const ToothPartSnapshot& s = snapshots.at(tooth);
        // A degenerate frame or a division by zero would surface as a NaN or an infinity in one of
        // these values.
        for (double value :
             {s.crownTransform.getAngleFl(), s.crownTransform.getAngleMd(), s.crownTransform.getCenterFl(),
              s.crownTransform.getCenterMd(), s.crownTransform.getHexRotation(),
              s.crownParameters.getCuspHeightFacial(), s.crownParameters.getContactWidthMd()})
            EXPECT_TRUE(std::isfinite(value)) << tooth;
        EXPECT_EQ(s.abutmentTransform.getHexRotation(), s.crownTransform.getHexRotation());
        // The crown arch's position now holds the tooth's scaled records; the snapshot's heights are
        // scaled once more afterwards.
        EXPECT_NEAR(templates.crown(tooth).getContactWidthMd(), s.crownParameters.getContactWidthMd(), 1e-12);
        // The crown arch is changed by the run, so another run on the same arch would start from
        // the scaled widths and not from the natural ones.
        EXPECT_NE(templates.crown(tooth).getContactWidthMd(),
                  natural[tooth == 3 ? 0 : 1].getContactWidthMd());
    }

    CrownInitializer noArch(nullptr, {three, five}, nullptr, nullptr, nullptr);
    ToothPartSnapshotMap none;
    EXPECT_FALSE(noArch.initializeFromBox(box, none));
    EXPECT_TRUE(none.empty());
}

// A gap box whose start and end planes are the planes x = -5 and x = 5 (mm) across the gap, with
// the restoration's samples.
struct RestorationGap : GapOutput
{
    explicit RestorationGap(const std::vector<int>& teeth, double start = -5.0, double end = 5.0)
        : GapOutput(teeth)
    {
        // The base constructor has already set box when this body runs. Lists 9 and 10 each take
        // three points with the same x, so each describes a plane at right angles to the x axis.
        box->lists[9] = {{start, 0, 0}, {start, 1, 0}, {start, 0, 1}};
        box->lists[10] = {{end, 0, 0}, {end, 1, 0}, {end, 0, 1}};
        auto owned = std::make_unique<FeatureRestoration>();
        restoration = owned.get();
        // Uses the same rule for the arch index as the base class and gap 0 again, so the
        // restoration lands in the same gap as the box.
        features.addGapFeature(teeth.front() > 16 ? 1 : 0, 0, std::move(owned));
    }
    void setSamples(const std::vector<std::pair<Point3, Point3>>& samples)
    {
        // One row with one column per sample: the point goes into mesh, its tag into secondMesh at
        // the same place. An empty list gives matrices without columns, which stands for a
        // restoration without samples.
        restoration->mesh = PointMatrix(1, static_cast<unsigned>(samples.size()));
        restoration->secondMesh = PointMatrix(1, static_cast<unsigned>(samples.size()));
        for (unsigned j = 0; j < samples.size(); ++j)
        {
            restoration->mesh.getPoint(0, j) = samples[j].first;
            restoration->secondMesh.getPoint(0, j) = samples[j].second;
        }
    }
    FeatureRestoration* restoration = nullptr;
};

ImplantInfo implantAtMillimetres(int tooth, const Point3& p)
{
    // Gives the same place twice, in inches for the position and in millimetres for the transform,
    // so that the two agree whichever of them a calculation reads.
    return implantAt(tooth, p / 25.4, XForm(0, 0, 0, p, Triplet(1, 1, 1)));
}

// With one tooth between the planes x = -5 and x = 5 its mid plane is x = 0. The height factor is
// the mean distance of the accepted samples from the implant, divided by the natural reference
// height.
TEST(CrownInitializerRestoration, SamplesSizeTheCrownBetweenItsBoundaryPlanes)
{
    TemplateArch templates;
    // The second half of a sample pair is its tag: samples tagged (0, 0, 1) take part in the
    // height measurement, the one tagged (1, 0, 0) must be ignored.
    const Point3 used(0, 0, 1), side(1, 0, 0);
    struct Row
    {
        const char* what;
        std::vector<std::pair<Point3, Point3>> samples;
        double meanDistance;
    };
    // In the second row only the first sample may count. Accepting the one at x = 1.5 as well
    // would raise the mean from 6 to about 6.09. When no sample is left, the distance falls back
    // to 10, as the last two rows expect.
    const std::vector<Row> rows = {
        {"one sample 6 away", {{{0, 6, 0}, used}}, 6.0},
        {"1.5 from the mid plane, 21 away, wrong tag",
         {{{0, 6, 0}, used}, {{1.5, 6, 0}, used}, {{0, 21, 0}, used}, {{0, 5, 0}, side}},
         6.0},
        {"no usable sample", {{{0, 21, 0}, used}}, 10.0},
        {"no restoration samples", {}, 10.0},
    };
    for (const Row& row : rows)
    {
        RestorationGap gap({19});
        gap.setSamples(row.samples);
        test::LogCapture log("morvane.lib.crowninitializer.crowninitializer");
        CrownInitializer initializer(nullptr, {implantAtMillimetres(19, Point3(0, 0, 0))}, &gap.output,
                                     nullptr, &templates.arch);
        ToothPartSnapshotMap snapshots;
        ASSERT_TRUE(initializer.preInitializeFromRestoration(snapshots)) << row.what;
        const CrownParameters natural = templates.crown(19);
        const CrownParameters& c = snapshots.at(19).crownParameters;
        // The same reference as in the height scaling: the mean of the natural facial cusp and
        // fossa heights. A cusp equal to that mean would come out exactly at meanDistance.
        const double reference = (natural.getCuspHeightFacial() + natural.getFossaHeight()) / 2.0;
        EXPECT_NEAR(c.getCuspHeightFacial(), natural.getCuspHeightFacial() * row.meanDistance / reference,
                    1e-9)
            << row.what;
        // Mesio-distal: 5 + 5 from the two planes, the cusp width keeping its ratio.
        EXPECT_NEAR(c.getContactWidthMd(), 10.0, 1e-9);
        EXPECT_NEAR(c.getCuspWidthMd(), natural.getCuspWidthMd() * 10.0 / natural.getContactWidthMd(), 1e-9);
        // The implant axis lies in both tilt planes: the angles stay.
        EXPECT_NEAR(snapshots.at(19).crownTransform.getAngleMd(), 90.0, 1e-9) << row.what;
        EXPECT_NEAR(snapshots.at(19).crownTransform.getAngleFl(), 90.0, 1e-9) << row.what;
        EXPECT_TRUE(log.messagesAt("WARN").empty()) << row.what;
    }
}

// Tooth 24 is an anterior and tooth 19 a molar; both see the same two samples, so the tooth number
// alone decides whether the facial-lingual width is replaced.
TEST(CrownInitializerRestoration, AnteriorsKeepTheirFacialLingualValues)
{
    TemplateArch templates;
    for (int tooth : {24, 19})
    {
        RestorationGap gap({tooth});
        // The samples differ only in z, by 2. That spread plus 2 is the molar's new width of 4.
        gap.setSamples({{{0, 6, 0}, {0, 0, 1}}, {{0, 6, 2}, {0, 0, 1}}});
        CrownInitializer initializer(nullptr, {implantAtMillimetres(tooth, Point3(0, 0, 0))}, &gap.output,
                                     nullptr, &templates.arch);
        ToothPartSnapshotMap snapshots;
        ASSERT_TRUE(initializer.preInitializeFromRestoration(snapshots));
        const double width = snapshots.at(tooth).crownParameters.getContactWidthFl();
        if (tooth == 24)
            EXPECT_EQ(width, templates.crown(tooth).getContactWidthFl());
        else
            EXPECT_NEAR(width, 2.0 + 2.0, 1e-9) << "the two samples 2 apart across the plane Z, plus 2";
    }
}

// The sphere has radius 3 - 0.9 = 2.1 but its centre is 3 from the plane. A direct solution would
// need the square root of 4.41 - 9, a negative number, so the fallback direction is what keeps the
// angles usable.
TEST(CrownInitializerRestoration, TiltLineMissingTheSphereWarnsAndUsesTheFacialDirection)
{
    TemplateArch templates;
    RestorationGap gap({19});
    // The implant 3 off the mid plane and a single sample 2.1 away: the line of the mid plane misses
    // the sphere of that radius.
    gap.setSamples({{{0.9, 0, 0}, {0, 0, 1}}});
    test::LogCapture log("morvane.lib.crowninitializer.crowninitializer");
    CrownInitializer initializer(nullptr, {implantAtMillimetres(19, Point3(3, 0, 0))}, &gap.output, nullptr,
                                 &templates.arch);
    ToothPartSnapshotMap snapshots;
    ASSERT_TRUE(initializer.preInitializeFromRestoration(snapshots));
    const std::vector<std::string> warnings = log.messagesAt("WARN");
    // Asserted because front on an empty vector is undefined. Only the first warning is compared,
    // which leaves room for others after it.
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.front(),
              "Warning: no intersection found in CrownInitializer::InitializeFromRestoration");
    EXPECT_TRUE(std::isfinite(snapshots.at(19).crownTransform.getAngleMd()));
}

// The snapshot map is shared by all three refused calls, so its emptiness at the end covers each
// of them.
TEST(CrownInitializerRestoration, WithoutABoxNothingIsWritten)
{
    TemplateArch templates;
    CrownInitializer initializer(nullptr, {implantAtMillimetres(19, Point3(0, 0, 0))}, nullptr, nullptr,
                                 &templates.arch);
    ToothPartSnapshotMap snapshots;
    EXPECT_FALSE(initializer.preInitializeFromRestoration(snapshots));
    EXPECT_FALSE(initializer.preInitializeFromContactSurfaces(snapshots));
    EXPECT_TRUE(snapshots.empty());

    RestorationGap gap({19});
    // Two points are left in list 10, too few to fix the end plane. The start plane alone must not
    // lead to a partial result.
    gap.box->lists[10].pop_back();
    CrownInitializer halfPlanes(nullptr, {implantAtMillimetres(19, Point3(0, 0, 0))}, &gap.output, nullptr,
                                &templates.arch);
    EXPECT_FALSE(halfPlanes.preInitializeFromContactSurfaces(snapshots));
    EXPECT_TRUE(snapshots.empty());
}

// The boundaries are x = -8, 0 and 8, the middle one halfway between the implants, so each tooth
// measures 8 and has its mid plane at its own implant, x = -4 or x = 4.
TEST(CrownInitializerContactSurfaces, TwoEqualTeethShareTheSpaceAndAverageTheirWidths)
{
    TemplateArch templates;
    // Contact planes 16 mm apart, implants 4 mm inside them; no cast arch.
    RestorationGap gap({19, 20}, -8.0, 8.0);
    // Builds the one-row grid that the box stores for a surface, with one column per point.
    auto grid = [](std::vector<Point3> points)
    {
        PointMatrix m(1, static_cast<unsigned>(points.size()));
        for (unsigned j = 0; j < points.size(); ++j)
            m.getPoint(0, j) = points[j];
        return m;
    };
    // If this point were used, tooth 19 would average the distances 2 and 6 and get a height of 4
    // in place of 6.
    gap.box->grids[1] = grid({{-4, 2, 0}});            // facial: never sampled
    gap.box->grids[3] = grid({{-4, 6, 0}, {4, 8, 0}}); // occlusal
    test::LogCapture log("morvane.lib.crowninitializer.crowninitializer");
    CrownInitializer initializer(
        nullptr, {implantAtMillimetres(19, Point3(-4, 0, 0)), implantAtMillimetres(20, Point3(4, 0, 0))},
        &gap.output, nullptr, &templates.arch);
    ToothPartSnapshotMap snapshots;
    ASSERT_TRUE(initializer.preInitializeFromContactSurfaces(snapshots));
    const CrownParameters natural = templates.crown(19);
    // Taken from tooth 19 but also used for tooth 20 below, so the test relies on both template
    // crowns having the same reference height.
    const double reference = (natural.getCuspHeightFacial() + natural.getFossaHeight()) / 2.0;
    // Each tooth's mid plane (halfway to the middle boundary) holds its own occlusal sample only.
    EXPECT_NEAR(snapshots.at(19).crownParameters.getCuspHeightFacial(),
                natural.getCuspHeightFacial() * 6.0 / reference, 1e-9);
    EXPECT_NEAR(snapshots.at(20).crownParameters.getCuspHeightFacial(),
                templates.crown(20).getCuspHeightFacial() * 8.0 / reference, 1e-9);
    // Measured 8 and 8 against equal natural widths: both become 8.
    for (int tooth : {19, 20})
        EXPECT_NEAR(snapshots.at(tooth).crownParameters.getContactWidthMd(), 8.0, 1e-9) << tooth;
    // No cast output was passed to the constructor. The step reports that once and carries on
    // without the cast arch.
    EXPECT_EQ(
        log.messagesAt("WARN"),
        std::vector<std::string>{"No valid cast arch exists that can be used in crown initialization."});
    // Both teeth have the ratio 8 / natural width, so their average is that same ratio and the
    // averaging leaves the measured widths as they are.
    std::ostringstream average;
    average << "Average MD width ratio is applied (value=" << 8.0 / natural.getContactWidthMd()
            << ") to keep the ideal MD width ratio";
    EXPECT_EQ(log.messagesAt("DEBUG"), std::vector<std::string>{average.str()});
}

// The offset falls from 10 to 5 degrees between 2 and 10 mm. At 6 mm it is 10 - 5 * (6 - 2) / 8 =
// 7.5, hence 97.5; the other two rows lie outside the range and take its end values.
TEST(CrownInitializer, OpposingCuspDistanceSetsTheFacialLingualTilt)
{
    TemplateArch templates;
    struct Row
    {
        double dK;
        double angleFl;
    };
    // Offsets 10 below 2 mm, 5 above 10 mm, linear between; the cusp straight below the implant
    // along its axis adds no angle.
    for (const Row& row : {Row{1.0, 100.0}, Row{6.0, 97.5}, Row{12.0, 95.0}})
    {
        GapOutput gap({3});
        FeatureOpposingTeeth& opposing = *gap.opposing;
        const unsigned cols = 5;
        opposing.mesh = PointMatrix(3, cols);
        opposing.secondMesh = PointMatrix(3, cols);
        // The columns follow z because the arch of the cast runs that way. Row 0 stays at a depth
        // of 8 in every case, while rows 1 and 2 move with dK, so the tilt can be traced to the
        // cusp distance and not to the occlusal height.
        for (unsigned j = 0; j < cols; ++j)
        {
            const double z = -4.0 + 2.0 * j;
            opposing.mesh.getPoint(0, j) = Point3(0, -8, z);
            opposing.secondMesh.getPoint(0, j) = Point3(0, 0, 1);
            opposing.mesh.getPoint(1, j) = Point3(0, -row.dK, z);
            opposing.secondMesh.getPoint(1, j) = Point3(1, 0, 0);
            opposing.mesh.getPoint(2, j) = Point3(3, -row.dK, z);
            opposing.secondMesh.getPoint(2, j) = Point3(0, 1, 0);
        }
        CastOutput cast;
        // Capturing starts before both steps, so the exact comparison at the end also requires
        // that the arch step logs nothing at INFO.
        test::LogCapture log("morvane.lib.crowninitializer.crowninitializer");
        CrownInitializer initializer(nullptr, {implantAt(3, Point3(0, 0, 0))}, &gap.output, &cast.output,
                                     &templates.arch);
        ToothPartSnapshotMap snapshots;
        ASSERT_TRUE(initializer.initializeFromArch(snapshots));
        ASSERT_TRUE(initializer.preInitializeFromOpposingTeeth(snapshots)) << row.dK;
        EXPECT_NEAR(snapshots.at(3).crownTransform.getAngleFl(), row.angleFl, 1e-9) << row.dK;
        std::ostringstream line;
        line << "angleOffsetFL: " << row.angleFl - 90.0;
        EXPECT_EQ(log.messagesAt("INFO"), std::vector<std::string>{line.str()});
    }
}

// Calls the fitting routine directly with hand-made boundaries, so the two measured widths differ
// and the averaging has a visible effect: the ratios 9 / n and 11 / n average to 10 / n for a
// natural width n, and both crowns become 10 wide.
TEST(CrownInitializerRestoration, AveragedWidthsKeepTheNaturalRatio)
{
    TemplateArch templates;
    // Boundary planes x = -9, 0 and 11: measured widths 9 and 11.
    GapOutput gap({19, 20});
    // One row per boundary plane with three points in each. Neighbouring teeth share a plane, so
    // two teeth need three rows.
    PointMatrix grid(3, 3);
    const double xs[3] = {-9.0, 0.0, 11.0};
    for (unsigned r = 0; r < 3; ++r)
    {
        grid.getPoint(r, 0) = Point3(xs[r], 0, 0);
        grid.getPoint(r, 1) = Point3(xs[r], 1, 0);
        grid.getPoint(r, 2) = Point3(xs[r], 0, 1);
    }
    // An empty matrix stands for both the samples and their tags; the widths are then determined
    // by the boundary planes alone.
    const PointMatrix none;
    ToothPartSnapshotMap snapshots;
    // The arguments hold plain pointers to the locals of this test, which therefore have to
    // outlive each call that uses them.
    CrownInitializer::RestorationFitArguments arguments;
    arguments.boundaryGrid = &grid;
    arguments.samples = &none;
    arguments.sampleTags = &none;
    arguments.snapshots = &snapshots;
    arguments.averageWidths = true;
    test::LogCapture log("morvane.lib.crowninitializer.crowninitializer");
    CrownInitializer initializer(
        nullptr, {implantAtMillimetres(19, Point3(-4.5, 0, 0)), implantAtMillimetres(20, Point3(5.5, 0, 0))},
        &gap.output, nullptr, &templates.arch);
    ASSERT_TRUE(initializer.InitializeFromRestoration(arguments));
    const double natural = templates.crown(19).getContactWidthMd();
    // Equal natural widths are a precondition of the loop below: a common ratio gives both teeth
    // the width 10 only if they start out equal.
    ASSERT_EQ(natural, templates.crown(20).getContactWidthMd());
    for (int tooth : {19, 20})
        EXPECT_NEAR(snapshots.at(tooth).crownParameters.getContactWidthMd(), 10.0, 1e-9) << tooth;
    std::ostringstream average;
    average << "Average MD width ratio is applied (value=" << (9.0 / natural + 11.0 / natural) / 2.0
            << ") to keep the ideal MD width ratio";
    EXPECT_EQ(log.messagesAt("DEBUG"), std::vector<std::string>{average.str()});

    // A grid without a row for the second tooth's far plane: nothing is written.
    PointMatrix shortGrid(2, 3);
    // The other arguments stay as they were, so the missing row is the only reason for a refusal.
    // Two rows would be enough for tooth 19, yet it must not be written either: the fit is all or
    // nothing.
    arguments.boundaryGrid = &shortGrid;
    ToothPartSnapshotMap untouched;
    arguments.snapshots = &untouched;
    EXPECT_FALSE(initializer.InitializeFromRestoration(arguments));
    EXPECT_TRUE(untouched.empty());
}

// The mapping works from its arguments alone, so the initializer needs no implants, outputs or
// arch. The test goes forward through the part and then the implant transform and expects
// toPartFrame to undo them in the reverse order.
TEST(CrownInitializer, PartFrameUndoesTheImplantThenThePartTransform)
{
    CrownInitializer initializer(nullptr, {}, nullptr, nullptr, nullptr);
    const XForm implant(0.3, -0.2, 0.5, Triplet(4, 5, -6), Triplet(1, 1, 1));
    struct Case
    {
        double centerFl, centerMd, angleFl, angleMd, hex;
    };
    // The neutral placement comes first, then two with shifted centres and tilted angles. The hex
    // rotation of -45 is stored by the record as 315 but given to the forward transform as -45;
    // both describe the same turn.
    const Case cases[] = {{0, 0, 90, 90, 90}, {1.5, -0.5, 80, 95, 30}, {-2, 3, 100, 70, -45}};
    for (const Case& c : cases)
    {
        TransformParameters transform;
        transform.setCenterFl(c.centerFl);
        transform.setCenterMd(c.centerMd);
        transform.setAngleFl(c.angleFl);
        transform.setAngleMd(c.angleMd);
        transform.setHexRotation(c.hex);
        Transformer part;
        makePoiTransformRotated(c.centerFl, c.centerMd, c.angleFl, c.angleMd, c.hex, part);
        // A point given in the part frame comes back from its world position.
        const Point3 local(1.0, -2.0, 0.5);
        const Point3 world = implant.transformPoint(XForm(part).transformPoint(local));
        const Point3 back = initializer.toPartFrame(world, transform, implant);
        EXPECT_NEAR(back.x, local.x, 1e-9) << c.hex;
        EXPECT_NEAR(back.y, local.y, 1e-9) << c.hex;
        EXPECT_NEAR(back.z, local.z, 1e-9) << c.hex;
    }
}

} // namespace
} // namespace KTV
