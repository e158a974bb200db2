// The conus abutment: its cone against the path of insertion, the records it commits, its dimple
// candidates, its rule lists and its named parameters.
#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/margin/ConusMarginHeightValidator.h"
#include "design/constraints/abutment/margin/ConusMinMarginHeightValidator.h"
#include "design/models/AbutmentCore.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/setup/SetupOptions.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CounterBore.h"
#include "editor/bus/TypeIds.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Config.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

constexpr double kConusPi = 3.14159265358979323846;
// Tapers go into conusCone in degrees, while the path's tilt here is a radian angle turned into a
// unit vector. This factor converts wherever a test calls sin, cos or tan itself.
constexpr double kConusDeg = kConusPi / 180.0;

// The conus abutment with its settings values open.
class OpenConus : public KTV::ConusAbutmentComp
{
public:
    // Case 7 is also the number given to the restoration, the units and the margins, so the whole
    // tree belongs to one case.
    explicit OpenConus(int tooth) : ConusAbutmentComp("ConusAbutment", brandel::CaseId(7), tooth) {}
    using ConusAbutmentComp::m_conusCoreHeightBuffer;
    using ConusAbutmentComp::m_counterBore;
    using ConusAbutmentComp::m_dimpleAngleFacial;
    using ConusAbutmentComp::m_dimpleDistance1;
    using ConusAbutmentComp::m_dimpleDistance2;
    using ConusAbutmentComp::m_dimpleHeight1;
    using ConusAbutmentComp::m_dimpleHeight2;
    using ConusAbutmentComp::m_dimpleMaxSize;
    using ConusAbutmentComp::m_indexingCylinderHeight;
    using ConusAbutmentComp::m_indexingDistance;
    using ConusAbutmentComp::m_indexingRadius;
    using ConusAbutmentComp::m_params;
    using ConusAbutmentComp::readConusSettings;
};

// A restoration holding conus units; the restoration owns them. The unit frames are the identity
// and the hex rotation 0, so the local path of insertion is the restoration's.
class ConusCase : public ::testing::Test
{
protected:
    void SetUp() override { KTV::Session::reset(); }
    void TearDown() override
    {
        // addDesignConstraints registers with this global pointer, and the test bodies point it at
        // a solver on their own stack. That solver is gone once the body ends, so the pointer is
        // cleared before another test can use it.
        KTV::globalSolver = nullptr;
        KTV::Session::reset();
    }

    // Builds one branch of the tree: unit under restoration, then margin and conus as siblings
    // under the unit. The conus must hang directly from the unit, because unitOf casts its parent,
    // and marginOf finds the margin through that unit. The returned pointer is a handle into the
    // tree and must not be deleted by a test.
    OpenConus* addUnit(int tooth, double marginHeight = 0.8)
    {
        auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), tooth);
        m_restoration.addChild(unit);
        KTV::MarginComp* margin = KTV::createMarginComp(brandel::CaseId(7), tooth);
        unit->addChild(margin);
        // The height is set on a copy that goes back through setMarginParameters, so the component
        // takes the change through its own setter. The default of 0.8 is the m of the expected
        // values below.
        KTV::MarginParameters record = margin->getParams();
        record.setMarginHeight(marginHeight);
        margin->setMarginParameters(record);
        auto* conus = new OpenConus(tooth);
        unit->addChild(conus);
        unit->getAbutmentTransformParameters().setHexRotation(0.0);
        return conus;
    }

    // The second component points up, so (0, 1, 0) is the vertical path, and a tilt towards +x is
    // (sin, cos, 0). The tests pass unit vectors.
    void setPoi(double x, double y, double z) { m_restoration.setPoi(KTV::Vector3(x, y, z), false); }

    static KTV::ToothUnitComp& unitOf(OpenConus& conus)
    {
        // The static cast checks nothing. It holds because addUnit gives the conus a ToothUnitComp
        // as its direct parent.
        return *static_cast<KTV::ToothUnitComp*>(conus.getParent());
    }
    static KTV::MarginComp& marginOf(OpenConus& conus) { return *unitOf(conus).getMarginComp(); }
    static KTV::TransformParameters& transformOf(OpenConus& conus)
    {
        return unitOf(conus).getAbutmentTransformParameters();
    }

    // Fills the conus record and does no more. A test that needs the margin and the abutment
    // heights to match must call computeConusGeometry or send a key through setParameter
    // afterwards. The taper is the full angle in degrees, so 6 means walls leaning 3 degrees from
    // the axis.
    static void setConus(OpenConus& conus, double diameter, double height, double taper)
    {
        conus.getConusAbutmentParameters().setTopDiameter(diameter);
        conus.getConusAbutmentParameters().setCoreHeight(height);
        conus.getConusAbutmentParameters().setPoiTaperAngle(taper);
    }

    KTV::RestorationComp m_restoration{"Restoration", brandel::CaseId(7), 0, 0};
};

// The cone's values with an eccentricity computed from the Part's quantities step by step.
struct ExpectedCone
{
    double widthFl, widthMd, facial, lingual, top;
};

ExpectedCone expectedCone(double D, double hc, double taper, double B, double m, double tilt)
{
    // H is the core height plus the buffer, and r / L is the distance from the top circle up to
    // the cone's apex. L must not be zero, so this helper needs a taper above zero.
    const double H = hc + B, r = D / 2.0, L = std::tan(taper / 2.0 * kConusDeg), t = std::tan(tilt / 2.0);
    // M is the eccentricity and has to stay below 1, or the divisions below break down. For taper
    // 6 and a tilt of 12 degrees, M is 0.0524 * 0.1051 = 0.0055 and e is about 0.240.
    const double M = L * t, N = r / L + H + (L * H + r) * t, e = N * M;
    // The split is not symmetric: the facial side is divided by 1 - M and the lingual side by 1 +
    // M. At m 0.8 and a tilt of 12 degrees this gives about 0.559 and 1.039.
    const double facial = m - e / (1.0 - M), lingual = m + e / (1.0 + M);
    return {2.0 * N * L / (1.0 - M * M), 2.0 * N * L / std::sqrt(1.0 - M * M), facial, lingual,
            std::max(facial, lingual) + H};
}

TEST(ConusCone, VerticalPathGivesTheCircleOfTheCone)
{
    // The top is the margin height plus the core height plus the buffer: 0.8 + 5 + 0.2 = 6.0 in
    // the first row and 0 + 5 + 0.2 = 5.2 in the second.
    const struct
    {
        double D, hc, taper, B, m, width, top;
    } rows[] = {
        {4.0, 5.0, 6.0, 0.2, 0.8, 2.0 * (2.0 + 5.2 * std::tan(3.0 * kConusDeg)), 6.0},
        // The record's defaults with the default buffer: about 5.272 wide.
        {5.0, 5.0, 3.0, 0.2, 0.0, 2.0 * (2.5 + 5.2 * std::tan(1.5 * kConusDeg)), 5.2},
    };
    for (const auto& row : rows)
    {
        const KTV::detail::ConusCone c =
            KTV::detail::conusCone(row.D, row.hc, row.taper, row.B, row.m, 0.0, 1.0, 0.0);
        EXPECT_FALSE(c.tilted);
        EXPECT_DOUBLE_EQ(c.azimuth, 0.0);
        EXPECT_NEAR(c.widthFl, row.width, 1e-12);
        EXPECT_NEAR(c.widthMd, row.width, 1e-12);
        // Without a tilt the margin plane cuts the cone squarely, so the three heights are all the
        // given margin height.
        for (double h : {c.heightFacial, c.heightLingual, c.heightSide})
            EXPECT_NEAR(h, row.m, 1e-12);
        EXPECT_NEAR(c.top, row.top, 1e-12);
        EXPECT_DOUBLE_EQ(c.centerFl, 0.0);
        EXPECT_DOUBLE_EQ(c.centerMd, 0.0);
    }
    // A plain number beside the formulas above, so that a mistake shared by the formula and the
    // code would still show: 2 * (2.5 + 5.2 * tan 1.5) = 5.2723.
    EXPECT_NEAR(KTV::detail::conusCone(5.0, 5.0, 3.0, 0.2, 0.0, 0.0, 1.0, 0.0).widthFl, 5.272, 5e-4);
}

// The azimuth is counted from -z, positive towards +x, which the four rows check a quarter turn
// apart. The path's horizontal direction may change the azimuth and the centre, but not the shape
// of the ellipse.
TEST(ConusCone, TiltedPathTurnsTheEllipseTowardsTheTilt)
{
    const double tilt = 12.0 * kConusDeg;
    const struct
    {
        double px, pz, azimuth;
    } rows[] = {
        {std::sin(tilt), 0.0, kConusPi / 2.0},   // towards +x
        {-std::sin(tilt), 0.0, -kConusPi / 2.0}, // towards -x: the azimuth is negated
        {0.0, -std::sin(tilt), 0.0},             // towards -z
        {0.0, std::sin(tilt), kConusPi},         // towards +z
    };
    // One set of expected values serves the four rows, since widths and heights depend on how far
    // the path leans and not on where it leans.
    const ExpectedCone e = expectedCone(4.0, 5.0, 6.0, 0.2, 0.8, tilt);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.azimuth);
        const KTV::detail::ConusCone c =
            KTV::detail::conusCone(4.0, 5.0, 6.0, 0.2, 0.8, row.px, std::cos(tilt), row.pz);
        ASSERT_TRUE(c.tilted);
        EXPECT_NEAR(c.azimuth, row.azimuth, 1e-9);
        EXPECT_NEAR(c.tilt, tilt, 1e-9);
        EXPECT_NEAR(c.widthFl, e.widthFl, 1e-9);
        EXPECT_NEAR(c.widthMd, e.widthMd, 1e-9);
        // The side the path leans to drops and the opposite side rises, here to about 0.559 and
        // 1.039 around 0.8. The strict comparisons catch swapped sides with a clear message before
        // the exact values are checked.
        EXPECT_LT(c.heightFacial, 0.8);
        EXPECT_GT(c.heightLingual, 0.8);
        EXPECT_NEAR(c.heightFacial, e.facial, 1e-9);
        EXPECT_NEAR(c.heightLingual, e.lingual, 1e-9);
        // The side height is the mean of the facial and lingual heights. That is slightly below
        // 0.8, because the facial side drops a little more than the lingual side rises.
        EXPECT_NEAR(c.heightSide, (e.facial + e.lingual) / 2.0, 1e-9);
        EXPECT_NEAR(c.top, e.top, 1e-9);
        // The centre moves along the tilt's horizontal direction.
        const double shift = std::hypot(c.centerFl, c.centerMd);
        // tan 12 * 0.8 = 0.170 is how far the path itself runs sideways over the margin height.
        // The ellipse's centre has to lie further out than that.
        EXPECT_GT(shift, std::tan(tilt) * 0.8);
        // centerMd runs along x and centerFl along z. The cross product being zero puts the shift
        // on the line of the tilt, and the positive dot product on the next line rules out the
        // opposite direction.
        EXPECT_NEAR(c.centerMd * row.pz - c.centerFl * row.px, 0.0, 1e-12);
        EXPECT_GT(c.centerMd * row.px + c.centerFl * row.pz, 0.0);
    }
    // The transform angles of a +x tilt: facial-lingual stays upright, mesial-distal leans.
    const KTV::detail::ConusCone c =
        KTV::detail::conusCone(4.0, 5.0, 6.0, 0.2, 0.8, std::sin(tilt), std::cos(tilt), 0.0);
    // 90 stands for upright in these angles. A lean of 12 degrees towards +x is therefore 102 in
    // the mesial-distal angle and leaves the other at 90.
    EXPECT_NEAR(c.angleFl, 90.0, 1e-9);
    EXPECT_NEAR(c.angleMd, 90.0 + 12.0, 1e-9);
}

// Rounding can leave tiny horizontal parts in a vertical path. Their direction means nothing, so a
// sideways part of about 7e-13 must not produce an azimuth or an ellipse.
TEST(ConusCone, NearlyVerticalPathIsVertical)
{
    const KTV::detail::ConusCone c = KTV::detail::conusCone(4.0, 5.0, 6.0, 0.2, 0.8, 5e-13, 1.0, -5e-13);
    EXPECT_FALSE(c.tilted);
    // An untilted cone carries 0 for its angles, not the upright 90. A caller has to look at
    // tilted before copying them into a transform, or the abutment would be laid flat.
    EXPECT_DOUBLE_EQ(c.angleFl, 0.0);
    EXPECT_NEAR(c.heightFacial, 0.8, 1e-12);
}

// conusCone does not throw for such a tilt. It hands back the ratio, and computeConusGeometry is
// where the tilt is refused.
TEST(ConusCone, TiltOfHalfTurnLessTheTaperIsImpossible)
{
    // tan(tilt / 2) tan(taper / 2) reaches 1 at tilt = 180 - taper.
    for (double tiltDegrees : {174.0, 175.0})
    {
        const double tilt = tiltDegrees * kConusDeg;
        const KTV::detail::ConusCone c =
            KTV::detail::conusCone(4.0, 5.0, 6.0, 0.2, 0.8, std::sin(tilt), std::cos(tilt), 0.0);
        // At exactly 174 degrees the product tan 87 * tan 3 is 1 apart from rounding, hence the
        // small allowance. At 175 degrees it is about 1.2.
        EXPECT_GE(c.ratio * c.ratio, 1.0 - 1e-12) << tiltDegrees;
    }
    // Still possible, though far beyond a right angle in the sum of its effects: tan 85 * tan 3 is
    // about 0.6.
    const double tilt = 170.0 * kConusDeg;
    EXPECT_LT(KTV::detail::conusCone(4.0, 5.0, 6.0, 0.2, 0.8, std::sin(tilt), std::cos(tilt), 0.0).ratio,
              1.0);
}

// The apex lies r / tan(taper / 2) above the top, which has no finite value at taper 0, so the
// cone cannot be computed. Negative tapers, which would widen towards the top, are refused as
// well.
TEST(ConusCone, ZeroTaperIsRefusedNamingIt)
{
    for (double taper : {0.0, 1e-6, -2.0})
    {
        try
        {
            KTV::detail::conusCone(4.0, 5.0, taper, 0.2, 0.8, 0.0, 1.0, 0.0);
            // Reached when nothing was thrown. ADD_FAILURE records the taper and lets the loop go
            // on to the remaining ones.
            ADD_FAILURE() << taper;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string(e.what()).find("taper"), std::string::npos);
        }
    }
    // With 1e-6 refused above and 2e-6 accepted here, the limit is pinned between the two, the
    // lower value being on the refused side.
    EXPECT_NO_THROW(KTV::detail::conusCone(4.0, 5.0, 2e-6, 0.2, 0.8, 0.0, 1.0, 0.0));
}

TEST_F(ConusCase, VerticalPathCommitsTheCircleIntoTheRecords)
{
    OpenConus* conus = addUnit(4);
    setConus(*conus, 4.0, 5.0, 6.0);
    setPoi(0.0, 1.0, 0.0);
    // Both fields are set to values the computation must overwrite. Otherwise the checks for a
    // zero bevel width and a dirty core at the end could pass on the starting values.
    conus->getCore()->gingivalBevelWidth = 0.5;
    conus->getCore()->dirty = false;
    conus->computeConusGeometry();

    // The width expected in both directions: 2 * (2 + 5.2 * 0.0524) = 4.545. The 0.2 in 5.2 is the
    // core height buffer.
    const double width = 2.0 * (2.0 + 5.2 * std::tan(3.0 * kConusDeg));
    const KTV::MarginParameters& margin = marginOf(*conus).getParams();
    EXPECT_EQ(margin.getFlatMargin(), 0);
    EXPECT_NEAR(margin.getWidthFl(), width, 1e-12);
    EXPECT_NEAR(margin.getWidthMd(), width, 1e-12);
    for (double h : {margin.getHeightFacial(), margin.getHeightLingual(), margin.getHeightLeft(),
                     margin.getHeightRight()})
        EXPECT_NEAR(h, 0.8, 1e-12);
    EXPECT_DOUBLE_EQ(margin.getLocFacial(), 0.0);
    EXPECT_NEAR(margin.getLeftPapilla().getWidth(), 1e-5, 1e-12) << "the papilla recomputed after its fields";

    const KTV::AbutmentParameters& a = conus->getParams();
    // The draft is the lean of one wall, half of the full taper of 6.
    EXPECT_DOUBLE_EQ(a.getPoiDraft(), 3.0);
    EXPECT_DOUBLE_EQ(a.getCuspAngle(), 0.0);
    // The top is flat: cusps, fossa and bevels all end at 0.8 + 5 + 0.2 = 6.0, with a cusp angle
    // of 0.
    for (double h : {a.getCuspHeightFacial(), a.getCuspHeightLingual(), a.getFossaHeight(),
                     a.getBevelFacial(), a.getBevelLingual()})
        EXPECT_NEAR(h, 6.0, 1e-12);
    for (double s :
         {a.getShoulderFacial(), a.getShoulderLingual(), a.getShoulderLeft(), a.getShoulderRight()})
        EXPECT_DOUBLE_EQ(s, 0.001);
    // The cusp positions scale with the margin's facial-lingual width, here about 1.364 and 2.727.
    EXPECT_NEAR(a.getCuspLocFacial(), 0.3 * width, 1e-12);
    EXPECT_NEAR(a.getCuspLocLingual(), 0.6 * width, 1e-12);
    EXPECT_DOUBLE_EQ(a.getCuspRoundHeight(), 1.0);
    EXPECT_DOUBLE_EQ(a.getCuspRoundWidth(), 1.0);
    // The models pushed and switched to the conus variants.
    EXPECT_NEAR(conus->getCore()->abutmentParameters.getCuspHeightFacial(), 6.0, 1e-12);
    EXPECT_TRUE(marginOf(*conus).getMarginModel()->elliptic);
    EXPECT_DOUBLE_EQ(marginOf(*conus).getMarginModel()->ellipseRotation, 0.0);
    EXPECT_TRUE(conus->getOcclusalProfile()->flat);
    EXPECT_TRUE(conus->getCore()->smoothTopDisabled);
    EXPECT_FALSE(conus->getCore()->chamferMargin);
    EXPECT_FALSE(conus->getCore()->chamferBevel);
    EXPECT_DOUBLE_EQ(conus->getCore()->blendRadius, 0.0001);
    EXPECT_DOUBLE_EQ(conus->getCore()->gingivalBevelWidth, 0.0);
    EXPECT_DOUBLE_EQ(conus->getCore()->chamferHeight, 0.0);
    // The flag was cleared before the call, so this shows that the geometry marks the core as
    // changed.
    EXPECT_TRUE(conus->getCore()->dirty);
    // A vertical path leaves the angles and the centre alone.
    const KTV::TransformParameters& t = transformOf(*conus);
    EXPECT_DOUBLE_EQ(t.getAngleFl(), 90.0);
    EXPECT_DOUBLE_EQ(t.getAngleMd(), 90.0);
    EXPECT_DOUBLE_EQ(t.getCenterFl(), 0.0);
    EXPECT_DOUBLE_EQ(t.getCenterMd(), 0.0);
}

// A lean of 8 degrees towards +x. The margin drops to about 0.640 on the facial side and rises to
// about 0.959 on the lingual side, and the ellipse is turned by a quarter because azimuth 0 is at
// -z.
TEST_F(ConusCase, TiltedPathTiltsTheTransformAndRotatesTheMargin)
{
    OpenConus* conus = addUnit(4);
    setConus(*conus, 4.0, 5.0, 6.0);
    const double tilt = 8.0 * kConusDeg;
    setPoi(std::sin(tilt), std::cos(tilt), 0.0);
    conus->computeConusGeometry();

    const ExpectedCone e = expectedCone(4.0, 5.0, 6.0, 0.2, 0.8, tilt);
    const KTV::MarginParameters& margin = marginOf(*conus).getParams();
    EXPECT_NEAR(margin.getHeightFacial(), e.facial, 1e-9);
    EXPECT_NEAR(margin.getHeightLingual(), e.lingual, 1e-9);
    EXPECT_NEAR(margin.getHeightLeft(), (e.facial + e.lingual) / 2.0, 1e-9);
    EXPECT_NEAR(margin.getWidthFl(), e.widthFl, 1e-9);
    EXPECT_NEAR(margin.getWidthMd(), e.widthMd, 1e-9);
    EXPECT_NEAR(marginOf(*conus).getMarginModel()->ellipseRotation, kConusPi / 2.0, 1e-9);
    const KTV::TransformParameters& t = transformOf(*conus);
    EXPECT_NEAR(t.getAngleMd(), 98.0, 1e-9);
    EXPECT_NEAR(t.getAngleFl(), 90.0, 1e-9);
    // The centre moves with the lean: +x is the mesial-distal direction, so the facial-lingual
    // centre stays at zero.
    EXPECT_GT(t.getCenterMd(), 0.0);
    EXPECT_NEAR(t.getCenterFl(), 0.0, 1e-12);
    // The top is set from the higher, lingual side: 0.959 + 5.2 = 6.159.
    EXPECT_NEAR(conus->getParams().getCuspHeightFacial(), e.top, 1e-9);
}

TEST_F(ConusCase, ImpossibleTiltCommitsNothingButTheMarginRotation)
{
    OpenConus* conus = addUnit(4);
    setConus(*conus, 4.0, 5.0, 6.0);
    setPoi(0.0, 1.0, 0.0);
    // A successful run on a vertical path first, so that the records hold computed values and the
    // margin rotation is 0. The refused run is then compared with this state.
    conus->computeConusGeometry();
    const KTV::AbutmentParameters abutmentBefore = conus->getParams();
    const KTV::MarginParameters marginBefore = marginOf(*conus).getParams();
    KTV::TransformParameters transformBefore;
    transformBefore.assign(transformOf(*conus));

    // For taper 6 the limit is 174 degrees. At 176 the ratio is tan 88 * tan 3, about 1.5.
    const double tilt = 176.0 * kConusDeg;
    setPoi(std::sin(tilt), std::cos(tilt), 0.0);
    // Opened after the good run, so the exact comparison of error messages covers the refused call
    // alone.
    KTV::test::LogCapture log("morvane.zpr.components.conusabutmentcomp");
    try
    {
        conus->computeConusGeometry();
        FAIL() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(),
                     "POI angle is greater than 90 degrees or less than -90 degrees. This is incorrect "
                     "and would cause crash.");
    }
    // The logged text is the exception's text with Exiting added at the end. Both are compared in
    // full, so a change of wording has to be made in both places.
    EXPECT_EQ(
        log.messagesAt("ERROR"),
        std::vector<std::string>{"POI angle is greater than 90 degrees or less than -90 degrees. This is "
                                 "incorrect and would cause crash. Exiting."});
    // The records are compared through their != operator, hence the negated form.
    EXPECT_FALSE(conus->getParams() != abutmentBefore);
    EXPECT_FALSE(marginOf(*conus).getParams() != marginBefore);
    EXPECT_FALSE(transformOf(*conus) != transformBefore);
    // The rotation reaches the margin model before the tilt is refused. A caller that catches the
    // error therefore finds the new pi / 2 in the model beside unchanged records.
    EXPECT_NEAR(marginOf(*conus).getMarginModel()->ellipseRotation, kConusPi / 2.0, 1e-9);
}

// Unlike an impossible tilt, a zero taper is refused before the margin's rotation is written. The
// path is tilted on purpose: on a vertical one the rotation would be 0 in either case and the
// check would show nothing.
TEST_F(ConusCase, ZeroTaperIsRefusedBeforeAnythingChanges)
{
    OpenConus* conus = addUnit(4);
    setConus(*conus, 4.0, 5.0, 0.0);
    const double tilt = 8.0 * kConusDeg;
    setPoi(std::sin(tilt), std::cos(tilt), 0.0);
    const KTV::MarginParameters marginBefore = marginOf(*conus).getParams();
    EXPECT_THROW(conus->computeConusGeometry(), std::runtime_error);
    EXPECT_FALSE(marginOf(*conus).getParams() != marginBefore);
    EXPECT_DOUBLE_EQ(marginOf(*conus).getMarginModel()->ellipseRotation, 0.0);
    EXPECT_DOUBLE_EQ(transformOf(*conus).getAngleMd(), 90.0);
}

// Checks the boundary of the minimum: a facial width equal to the configured 0.3 has to come
// through the computation unaltered, and so does the lingual one.
TEST_F(ConusCase, FacialWidthOfExactlyTheMinimumIsKept)
{
    // Set before the unit is built, so that the new margin record can take up the minimum. The
    // ASSERT on getMinMarginWidth below confirms that it did, since the test would mean nothing
    // otherwise.
    ASSERT_EQ(KTV::Config::overrideItem("Model", "MinMarginWidth", "0.3"), 0);
    OpenConus* conus = addUnit(4);
    setConus(*conus, 4.0, 5.0, 6.0);
    setPoi(0.0, 1.0, 0.0);
    conus->computeConusGeometry();
    const KTV::MarginParameters& margin = marginOf(*conus).getParams();
    ASSERT_DOUBLE_EQ(margin.getMinMarginWidth(), 0.3);
    EXPECT_DOUBLE_EQ(margin.getWidthFacial(), 0.3);
    EXPECT_DOUBLE_EQ(margin.getWidthLingual(), 0.3);
}

// The rows build on one another. After the first, the core height stays at 4, and the third row
// uses both the new height and the new width of 5. The widths come to about 4.440, 5.440 and
// 5.293, and the top stays at 0.8 + 4 + 0.2 = 5.0.
TEST_F(ConusCase, ConusKeysChangeTheRecordAndRecomputeTheCone)
{
    OpenConus* conus = addUnit(4);
    setConus(*conus, 4.0, 5.0, 6.0);
    setPoi(0.0, 1.0, 0.0);
    const struct
    {
        const char* key;
        double value;
        double width;
        double top;
    } rows[] = {
        {"Conus.Core.Height", 4.0, 2.0 * (2.0 + 4.2 * std::tan(3.0 * kConusDeg)), 5.0},
        {"Conus.Core.Width", 5.0, 2.0 * (2.5 + 4.2 * std::tan(3.0 * kConusDeg)), 5.0},
        {"Conus.Core.Taper", 4.0, 2.0 * (2.5 + 4.2 * std::tan(2.0 * kConusDeg)), 5.0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.key);
        KTV::UpdateExpressionCmd command({}, row.key, row.value);
        // No call to computeConusGeometry follows: setting a conus key has to change the record
        // and rebuild the margin and the abutment in one step.
        conus->setParameter(command);
        EXPECT_NEAR(marginOf(*conus).getParams().getWidthFl(), row.width, 1e-12);
        EXPECT_NEAR(conus->getParams().getCuspHeightFacial(), row.top, 1e-12);
    }
    const KTV::ConusAbutmentParameters& record = conus->getConusAbutmentParameters();
    EXPECT_DOUBLE_EQ(record.getCoreHeight(), 4.0);
    EXPECT_DOUBLE_EQ(record.getTopDiameter(), 5.0);
    EXPECT_DOUBLE_EQ(record.getPoiTaperAngle(), 4.0);

    // The same taper again marks nothing but still recomputes the cone.
    conus->getConusAbutmentParameters().setModified(false);
    KTV::MarginParameters margin = marginOf(*conus).getParams();
    // A width the cone cannot have, planted so that the recomputation is visible. If an equal
    // value skipped the computation, this 1.0 would remain.
    margin.setWidthFl(1.0);
    marginOf(*conus).setMarginParameters(margin);
    KTV::UpdateExpressionCmd same({}, "Conus.Core.Taper", 4.0);
    conus->setParameter(same);
    EXPECT_FALSE(conus->getConusAbutmentParameters().isModified());
    EXPECT_NEAR(marginOf(*conus).getParams().getWidthFl(), rows[2].width, 1e-12);
}

// The taper of 0 makes the computation throw out of setParameter. Afterwards the record must hold
// the old 6.0 and an unset modified flag, so the failed edit leaves no trace in it.
TEST_F(ConusCase, RefusedConusKeyLeavesTheConusRecord)
{
    OpenConus* conus = addUnit(4);
    setConus(*conus, 4.0, 5.0, 6.0);
    setPoi(0.0, 1.0, 0.0);
    // setConus has just written to the record, so the flag is cleared to give the check below a
    // known start.
    conus->getConusAbutmentParameters().setModified(false);
    KTV::UpdateExpressionCmd command({}, "Conus.Core.Taper", 0.0);
    EXPECT_THROW(conus->setParameter(command), std::runtime_error);
    EXPECT_DOUBLE_EQ(conus->getConusAbutmentParameters().getPoiTaperAngle(), 6.0);
    EXPECT_FALSE(conus->getConusAbutmentParameters().isModified());
}

// The path belongs to the restoration, not to one abutment. A path key sent to the first abutment
// must therefore renew the dimples of the second as well.
TEST_F(ConusCase, PathKeysReplaceTheDimplesOfEveryConusAbutment)
{
    OpenConus* first = addUnit(4);
    OpenConus* second = addUnit(6);
    for (OpenConus* conus : {first, second})
    {
        setConus(*conus, 4.0, 5.0, 6.0);
        conus->readConusSettings();
        // A marker no candidate can supply, as the dimple distances tested below are 3.25 and
        // 3.35. If it is still there afterwards, the abutment was passed over.
        conus->getSolid()->dimpleDistance = -1.0;
    }
    setPoi(0.0, 1.0, 0.0);
    KTV::UpdateExpressionCmd command({}, "poi_fl", 90.0);
    first->setParameter(command);
    for (OpenConus* conus : {first, second})
        EXPECT_NE(conus->getSolid()->dimpleDistance, -1.0) << conus->getNumber();
}

// The cone point is given in a frame with its origin at the top's centre, y up and azimuth 0 at
// -z. Heights are counted from below, so y is the height minus the cusp height. At height 2.25 the
// radius is 2 + 3.75 * tan 3 = 2.197 and y is -3.75.
TEST_F(ConusCase, ConePointFollowsTheTaperFromTheTop)
{
    OpenConus* conus = addUnit(4);
    setConus(*conus, 4.0, 5.0, 6.0);
    // The cusp height is written directly, which keeps the test independent of
    // computeConusGeometry. conePoint takes the top's height from here.
    conus->m_params.setCuspHeightFacial(6.0);
    const struct
    {
        double azimuth, height;
    } rows[] = {{0.0, 6.0}, {kConusPi / 2.0, 6.0}, {kConusPi, 2.25}, {1.0, 0.0}};
    for (const auto& row : rows)
    {
        const KTV::Point3 p = conus->conePoint(row.azimuth, row.height);
        const double radius = std::tan(3.0 * kConusDeg) * (6.0 - row.height) + 2.0;
        EXPECT_NEAR(p.x, std::sin(row.azimuth) * radius, 1e-12);
        EXPECT_NEAR(p.y, row.height - 6.0, 1e-12);
        EXPECT_NEAR(p.z, -std::cos(row.azimuth) * radius, 1e-12);
    }
}

TEST_F(ConusCase, ClearanceTestsMeasureFromTheirAxes)
{
    OpenConus* conus = addUnit(4);
    conus->m_params.setCuspHeightFacial(6.0);
    conus->m_counterBore->radius = 1.0;
    conus->m_counterBore->minimumWallThickness = 0.5;
    conus->m_indexingDistance = 2.5;
    conus->m_indexingRadius = 1.5;
    KTV::Transformer identity;
    // Sets elements 0, 5, 10 and 15, the diagonal of a 4 by 4 matrix stored flat.
    for (int i = 0; i < 4; ++i)
        identity.m[5 * i] = 1.0;
    // Counterbore: clear from 1.0 + 0.5 + 0.4 off the vertical axis.
    EXPECT_TRUE(conus->isClearOfCounterbore(identity, KTV::Point3(1.9, -3.0, 0.0)));
    EXPECT_FALSE(conus->isClearOfCounterbore(identity, KTV::Point3(0.0, -3.0, 1.89)));
    KTV::Transformer shifted = identity;
    shifted.m[3] = 1.0; // the point moves by +1 in x
    EXPECT_FALSE(conus->isClearOfCounterbore(shifted, KTV::Point3(-1.0, -3.0, 1.0)));
    // Indexing: the axis at 2.5 along azimuth pi / 2 (+x), clear from 1.5 + 0.1; points at or
    // above the limit (local y >= limit - T) are always clear.
    const double limit = 2.25;
    // With the top at 6 and the limit at 2.25, points below y = -3.75 are tested. This one is at
    // -4 and 1.0 from the axis, less than the required 1.6, while the next is 1.61 away.
    EXPECT_FALSE(conus->isClearOfIndexing(identity, KTV::Point3(2.5, -4.0, 1.0), kConusPi / 2.0, limit));
    EXPECT_TRUE(conus->isClearOfIndexing(identity, KTV::Point3(2.5, -4.0, 1.61), kConusPi / 2.0, limit));
    EXPECT_TRUE(
        conus->isClearOfIndexing(identity, KTV::Point3(2.5, limit - 6.0, 0.0), kConusPi / 2.0, limit));
    // A hair below the limit and directly on the axis, so the exemption for height ends exactly at
    // the limit.
    EXPECT_FALSE(
        conus->isClearOfIndexing(identity, KTV::Point3(2.5, limit - 6.0 - 1e-9, 0.0), kConusPi / 2.0, limit));
    // Azimuth 0 moves the indexing axis to -z. The same point is then about 3.54 away from it and
    // is clear.
    EXPECT_TRUE(conus->isClearOfIndexing(identity, KTV::Point3(2.5, -4.0, 0.0), 0.0, limit));
}

// A conus abutment with the built-in settings on a vertical path.
class ConusDimples : public ConusCase
{
protected:
    // The order matters: settings first, then the cone's sizes and the path, then the geometry.
    // The candidate search places its points from the computed top of 6.0. Tests adjust the
    // counterbore afterwards.
    OpenConus* prepared()
    {
        OpenConus* conus = addUnit(4);
        conus->readConusSettings();
        setConus(*conus, 4.0, 5.0, 6.0);
        setPoi(0.0, 1.0, 0.0);
        conus->computeConusGeometry();
        return conus;
    }
};

TEST_F(ConusDimples, VerticalPathAcceptsTheRowsClearOfBothAxes)
{
    OpenConus* conus = prepared();
    // The wall must stay 1.0 + 0.3 + 0.4 = 1.7 from the counterbore's axis. The cone is at least 2
    // wide in radius, so some rows can pass.
    conus->m_counterBore->radius = 1.0;
    conus->m_counterBore->minimumWallThickness = 0.3;
    std::vector<double> azimuths, distances, heights, deviations;
    conus->findDimpleCandidates(azimuths, distances, heights, deviations);
    // Unturned frame: the tilt azimuth is pi, so the indexing axis stands at +z; the rows at
    // azimuth near pi whose points dip below the cylinder's height fail.
    ASSERT_FALSE(azimuths.empty());
    for (std::size_t i = 0; i < azimuths.size(); ++i)
    {
        // The deviation is the tilt azimuth minus the row's azimuth, with its sign kept and no
        // wrapping. A row at 320 degrees gives 180 - 320 = -140 degrees.
        EXPECT_NEAR(deviations[i], kConusPi - azimuths[i], 1e-12);
        EXPECT_TRUE(distances[i] == 3.25 || distances[i] == 3.35);
        // Distances and heights come as two fixed pairs, 3.25 with 2.25 and 3.35 with 3.5. The
        // four lists share one index, so they must be filled and read together.
        EXPECT_TRUE((distances[i] == 3.25 && heights[i] == 2.25) ||
                    (distances[i] == 3.35 && heights[i] == 3.5));
    }
    // The first rows (azimuth 0 side, away from the indexing axis) are all clear.
    const std::vector<double> facialRows{0.0, 2.0 * kConusPi - 40.0 * kConusDeg, 40.0 * kConusDeg};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(azimuths[i], facialRows[i], 1e-12);
    // A second call appends the same set again.
    const std::size_t count = azimuths.size();
    // The lists are not cleared by the call, so a caller who wants one set of candidates has to
    // pass empty ones.
    conus->findDimpleCandidates(azimuths, distances, heights, deviations);
    ASSERT_EQ(azimuths.size(), 2 * count);
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_DOUBLE_EQ(azimuths[count + i], azimuths[i]);
}

// When no row passes, one candidate is added all the same: azimuth 0 with the first pair of
// distance and height. It is not itself clear of the counterbore, so a returned candidate does not
// prove clearance.
TEST_F(ConusDimples, EveryRowFailingGivesOnlyTheFallback)
{
    OpenConus* conus = prepared();
    conus->m_counterBore->radius = 10.0; // no cone point is clear of it
    // The 7.0 entries stand for earlier contents, which have to survive in front of the fallback.
    std::vector<double> azimuths{7.0}, distances{7.0}, heights{7.0}, deviations{7.0};
    conus->findDimpleCandidates(azimuths, distances, heights, deviations);
    EXPECT_EQ(azimuths, (std::vector<double>{7.0, 0.0}));
    EXPECT_EQ(distances, (std::vector<double>{7.0, 3.25}));
    EXPECT_EQ(heights, (std::vector<double>{7.0, 2.25}));
    ASSERT_EQ(deviations.size(), 2u);
    EXPECT_NEAR(deviations[1], kConusPi, 1e-12);
}

TEST_F(ConusDimples, TiltAzimuthComesFromTheTransform)
{
    OpenConus* conus = prepared();
    // Blocks every row, so that only the fallback is returned. Its azimuth is 0, which makes its
    // deviation the tilt azimuth itself, the quantity this test is after.
    conus->m_counterBore->radius = 10.0;
    const struct
    {
        double angleFl, angleMd, azimuth;
    } rows[] = {{90.0, 98.0, -1.0}, {90.0, 82.0, -1.0}, {82.0, 90.0, -1.0}};
    std::vector<double> seen;
    for (const auto& row : rows)
    {
        // The angles go straight into the transform and the geometry is not recomputed, so the
        // azimuth can only follow from these two values.
        transformOf(*conus).setAngleFl(row.angleFl);
        transformOf(*conus).setAngleMd(row.angleMd);
        std::vector<double> azimuths, distances, heights, deviations;
        conus->findDimpleCandidates(azimuths, distances, heights, deviations);
        ASSERT_EQ(deviations.size(), 1u);
        // The tilt azimuth is brought into the range from 0 up to, but not including, a full turn.
        EXPECT_GE(deviations[0], 0.0);
        EXPECT_LT(deviations[0], 2.0 * kConusPi);
        seen.push_back(deviations[0]);
    }
    // Opposite md tilts give azimuths half a turn apart; a facial-lingual tilt a quarter off.
    const double half = std::fabs(seen[0] - seen[1]);
    EXPECT_NEAR(half, kConusPi, 1e-9);
    // Depending on the wrap, the two azimuths may differ by a quarter or by three quarters of a
    // turn. The remainder by pi makes both a quarter.
    const double quarter = std::fmod(std::fabs(seen[2] - seen[0]), kConusPi);
    EXPECT_NEAR(quarter, kConusPi / 2.0, 1e-9);
}

// getDimple takes the angle and height chosen in the solid and places them on the cone. Here that
// is (2.197, -3.75, 0), with the direction pointing horizontally outwards along +x.
TEST_F(ConusDimples, DimpleIsTheSolidsCandidateOnTheCone)
{
    OpenConus* conus = prepared();
    conus->getSolid()->dimpleAngle = kConusPi / 2.0;
    conus->getSolid()->dimpleHeight = 2.25;
    KTV::Point3 centre;
    double half = 0.0;
    KTV::Vector3 direction;
    conus->getDimple(centre, half, direction);
    const KTV::Point3 expected = conus->conePoint(kConusPi / 2.0, 2.25);
    EXPECT_NEAR(centre.x, expected.x, 1e-12);
    EXPECT_NEAR(centre.y, expected.y, 1e-12);
    EXPECT_NEAR(centre.z, expected.z, 1e-12);
    EXPECT_DOUBLE_EQ(half, 0.6);
    EXPECT_NEAR(direction.x, 1.0, 1e-12);
    EXPECT_NEAR(direction.z, 0.0, 1e-12);
}

// Rule names without the bracketed tooth that binding appends.
std::vector<std::string> conusRuleNames(const KTV::CSolver& solver)
{
    std::vector<std::string> names;
    // A name without a bracket is kept whole: find then returns npos, and substr takes everything
    // up to the end.
    for (const auto& rule : solver.getConstraints())
        names.push_back(rule->name.substr(0, rule->name.find(" [")));
    return names;
}

TEST_F(ConusCase, ValidationListFollowsTheSettings)
{
    OpenConus* conus = addUnit(4);
    // The comparison covers order as well as names, so a rule added, dropped or moved in
    // addDesignConstraints has to be changed here too.
    const std::vector<std::string> builtIn{"RemoveConstraintMessageComps",
                                           "ClearFlags",
                                           "ConusAbutmentCompute",
                                           "CoreAngle",
                                           "FlatMargin",
                                           "ConusMinMarginHeightValidator",
                                           "EmergenceAngle",
                                           "EmergenceProfileShape",
                                           "BlankWidth",
                                           "HardMaximum",
                                           "AbutmentModelValidator",
                                           "KeepOutCoreValidator",
                                           "CounterboreValidator",
                                           "CounterboreCoreValidator",
                                           "CoreCompletion",
                                           "MarginHeightValidator",
                                           "BlankWidthValidator",
                                           "BlankValidator",
                                           "ConusMarginHeightValidator",
                                           "ConusPOIValidator",
                                           "InspectionValidator",
                                           "SolvedCompletely",
                                           "KeepValidity",
                                           "DetermineNotify"};
    {
        KTV::CSolver solver(false);
        // addDesignConstraints has no solver argument and adds to this global one. The pointer is
        // cleared again before the block ends and the solver is destroyed.
        KTV::globalSolver = &solver;
        conus->addDesignConstraints();
        EXPECT_EQ(conusRuleNames(solver), builtIn);
        KTV::globalSolver = nullptr;
    }
    ASSERT_EQ(KTV::Config::overrideItem("Occlusal", "ApplyMachiningHeightLimit", "yes"), 0);
    ASSERT_EQ(KTV::Config::overrideItem("Model", "FullMarginHeightValidation", "off"), 0);
    std::vector<std::string> switched = builtIn;
    // Index 15 is MarginHeightValidator, dropped when the full validation is off. The later rules
    // then move up by one, so index 17 places the machining rule between BlankValidator and
    // ConusMarginHeightValidator. One out and one in keeps the total at 24.
    switched.erase(switched.begin() + 15);
    switched.insert(switched.begin() + 17, "MachiningHeightLimitValidator");
    KTV::CSolver solver(false);
    KTV::globalSolver = &solver;
    conus->addDesignConstraints();
    EXPECT_EQ(conusRuleNames(solver), switched);
    EXPECT_EQ(switched.size(), 24u);
}

// Here the solver is an argument and the global one is not involved. Mode 9 adds two rules, the
// other modes tried add none, and a null solver in mode 9 is accepted without an exception.
TEST_F(ConusCase, OptimisationAddsTheConusRulesForModeNineOnly)
{
    OpenConus* conus = addUnit(4);
    const KTV::SetupOptions options;
    for (int mode : {0, 1, 5, 8, 10})
    {
        KTV::CSolver solver(false);
        conus->configureOptimization(&solver, mode, options);
        EXPECT_TRUE(solver.getConstraints().empty()) << mode;
    }
    KTV::CSolver solver(false);
    conus->configureOptimization(&solver, 9, options);
    EXPECT_EQ(conusRuleNames(solver),
              (std::vector<std::string>{"ConusAbutmentCompute", "ConusPOIValidator"}));
    EXPECT_NO_THROW(conus->configureOptimization(nullptr, 9, options));
}

// Changes one field in each of the conus, transform and abutment records in turn. Remembering
// again between the steps takes the current values as the new baseline, so each check depends on
// its own record.
TEST_F(ConusCase, RememberedRecordsAreUnmodifiedUntilOneChanges)
{
    OpenConus* conus = addUnit(4);
    conus->rememberLoadedParameters();
    EXPECT_FALSE(conus->parametersModifiedSinceLoading());
    conus->getConusAbutmentParameters().setCoreHeight(4.0);
    EXPECT_TRUE(conus->parametersModifiedSinceLoading());
    conus->rememberLoadedParameters();
    EXPECT_FALSE(conus->parametersModifiedSinceLoading());
    transformOf(*conus).setCenterFl(0.5);
    EXPECT_TRUE(conus->parametersModifiedSinceLoading());
    conus->rememberLoadedParameters();
    conus->m_params.setFossaHeight(3.0);
    EXPECT_TRUE(conus->parametersModifiedSinceLoading());
}

// The dump is written even though nothing was changed after construction. It must come as a single
// warning, so that other log lines cannot split it.
TEST_F(ConusCase, DumpWritesTheSixRecordsInOneWarning)
{
    OpenConus* conus = addUnit(4);
    KTV::test::LogCapture log("morvane.zpr.components.conusabutmentcomp");
    conus->dumpModifiedParameters();
    const std::vector<std::string> warnings = log.messagesAt("WARN");
    ASSERT_EQ(warnings.size(), 1u);
    const std::string& text = warnings[0];
    std::vector<std::string> heads;
    for (const char* head :
         {"=== ConusAbutmentComp: parameters modified since loading ===\n",
          "_paramsLoaded: ", "_params: ", "--------------------\n",
          "_conusAbutmentParametersLoaded: ", "_conusAbutmentParameters: ", "--------------------\n",
          "_tparamsLoaded: ", "*getTransformParameters(): ", "====================\n"})
        heads.push_back(head);
    // Each search starts where the last heading ended. This enforces the order and makes the
    // repeated dashed line count twice, not match the same place again.
    std::size_t at = 0;
    for (const std::string& head : heads)
    {
        const std::size_t found = text.find(head, at);
        ASSERT_NE(found, std::string::npos) << head;
        at = found + head.size();
    }
    // The closing line has to be the very end of the text, with nothing written after it.
    EXPECT_EQ(at, text.size());
}

} // namespace

namespace
{

// The minimum margin height rule's fix on a real conus abutment: the transition curve replaced
// by a ring high above the margin.
TEST_F(ConusCase, MinimumMarginHeightFixRaisesTheMarginAlongTheCone)
{
    OpenConus* conus = addUnit(4, 0.8);
    setConus(*conus, 4.0, 5.0, 6.0);
    const double tilt = 8.0 * kConusDeg;
    setPoi(std::sin(tilt), std::cos(tilt), 0.0);
    conus->computeConusGeometry();
    KTV::BaseSurface* base = conus->getBaseSurface();
    // Updated first, so that the ring replaces what the update leaves in the curve and is not
    // itself overwritten.
    base->update();
    base->constraintTransCurve.clear();
    for (int i = 0; i < 40; ++i)
    {
        const double a = 2.0 * kConusPi * i / 40;
        base->constraintTransCurve.emplace_back(2.0 * std::cos(a), -3.0, 2.0 * std::sin(a));
    }
    KTV::MarginComp& margin = marginOf(*conus);
    margin.getParams().setModified(true);
    // Stored as plain numbers, because the rule changes the record in place. They are about 0.640
    // and 0.959 for this lean of 8 degrees.
    const double facialBefore = margin.getParams().getHeightFacial();
    const double lingualBefore = margin.getParams().getHeightLingual();

    // With true the rule repairs the margin and stays silent. With false, further down, it reports
    // and marks the shift invalid.
    KTV::ConusMinMarginHeightValidator rule(true);
    rule.init(conus, nullptr);
    KTV::test::LogCapture log("morvane.zpr.constraints.conusminmarginheightvalidator");
    rule.solve();
    EXPECT_TRUE(log.messagesAt("WARN").empty());
    const KTV::MarginParameters& after = margin.getParams();
    EXPECT_GT(after.getHeightFacial(), facialBefore);
    EXPECT_GT(after.getHeightLingual(), lingualBefore);
    // The raised heights keep the ellipse's split between facial and lingual.
    EXPECT_NEAR(after.getHeightLingual() - after.getHeightFacial(), lingualBefore - facialBefore, 1e-9);
    EXPECT_NEAR(after.getHeightLeft(), (after.getHeightFacial() + after.getHeightLingual()) / 2.0, 1e-12);
    // The raised margin alters the input of other rules, so the unit has to ask for another solve.
    EXPECT_TRUE(unitOf(*conus).needsResolve());
    EXPECT_TRUE(conus->shiftValid());

    // Without the fix the same margin is reported.
    margin.getParams().setHeightFacial(facialBefore);
    margin.getParams().setHeightLingual(lingualBefore);
    margin.setMarginParameters(margin.getParams());
    KTV::ConusMinMarginHeightValidator report(false);
    report.init(conus, nullptr);
    report.solve();
    // The log has been open since before the first rule and was empty after it, so both warnings
    // come from the reporting rule.
    EXPECT_EQ(log.messagesAt("WARN").size(), 2u);
    EXPECT_FALSE(conus->shiftValid());
}

} // namespace

namespace
{

TEST(ConusMarginHeightPenalty, OffsetsAboveTheTissueCostLittle)
{
    const struct
    {
        // From -1.0 to -0.5 the penalty grows one for one, so -0.7 costs 0.3. Above -0.5 it grows
        // ten times as fast: -0.4 costs 0.5 + 10 * 0.1 = 1.5, and 0 costs 5.5. At -1.0 and below
        // it is zero.
        double offset, penalty;
    } rows[] = {{0.0, 5.5}, {-0.7, 0.3}, {-1.2, 0.0}, {-1.0, 0.0}, {-0.5, 0.5}, {-0.4, 1.5}, {0.3, 8.5}};
    for (const auto& row : rows)
        EXPECT_NEAR(KTV::detail::conusTissuePenalty(row.offset, -1.0, -0.5, 10.0), row.penalty, 1e-12)
            << row.offset;
}

// A case of one restoration: conus abutments on 4, 6 and 12, a titanium abutment on 5, each unit
// with its margin component holding a measured mean.
class ConusArch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTV::Session::reset();
        m_root.addChild(m_restoration);
        // Tooth 5 sits between two conus abutments to show that another abutment type is skipped,
        // and the gap from 6 to 12 shows that the next conus need not be adjacent.
        for (int tooth : {4, 5, 6, 12})
        {
            auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), tooth);
            m_restoration->addChild(unit);
            KTV::MarginComp* margin = KTV::createMarginComp(brandel::CaseId(7), tooth);
            unit->addChild(margin);
            m_margins[tooth] = margin;
            if (tooth == 5)
                unit->addChild(
                    new KTV::TitaniumAbutmentComp("TitaniumAbutment", brandel::CaseId(7), tooth, false));
            else
                m_conus[tooth] = new KTV::ConusAbutmentComp("ConusAbutment", brandel::CaseId(7), tooth);
            // Tooth 5 is left out because m_conus[5] would insert a null entry into the map and
            // pass it on as a child.
            if (tooth != 5)
                unit->addChild(m_conus[tooth]);
        }
    }
    void TearDown() override { KTV::Session::reset(); }

    std::vector<double> equalize(int tooth)
    {
        // The rule receives the address of the weights, so they are declared before it and outlive
        // it. A weight of 1.0 leaves the penalties equal to the plain height differences.
        const KTV::OptWeightConfig weights("MarginEqualize.Conus", 1.0);
        KTV::ConusMarginHeightValidator rule(1, &weights, true);
        rule.init(m_conus[tooth], nullptr);
        rule.solve();
        return rule.penalties;
    }

    KTV::QuorvaneCaseComp m_root{brandel::CaseId(7), 0};
    KTV::RestorationComp* m_restoration = new KTV::RestorationComp("Restoration", brandel::CaseId(7), 0, 0);
    // These maps hold handles by tooth number into the tree built in SetUp. They do not own the
    // components.
    std::map<int, KTV::MarginComp*> m_margins;
    std::map<int, KTV::ConusAbutmentComp*> m_conus;
};

TEST_F(ConusArch, EqualisationTakesTheNextConusAbutmentOfTheArch)
{
    m_margins[4]->setConusHeight(-0.8);
    // Far from the other heights on purpose: if the titanium abutment were counted, tooth 4 would
    // show a penalty of 5.8 and not 0.6.
    m_margins[5]->setConusHeight(5.0);
    m_margins[6]->setConusHeight(-0.2);
    m_margins[12]->setConusHeight(-1.5);
    // Requires exactly one penalty. A zero result is therefore an entry of 0.0, not an empty list.
    const auto near = [](const std::vector<double>& values, double expected)
    { return values.size() == 1 && std::fabs(values[0] - expected) < 1e-12; };
    // The penalty is the absolute difference to the next conus abutment: -0.8 against -0.2 gives
    // 0.6, and -0.2 against -1.5 gives 1.3. Tooth 12 has no successor and is not compared
    // backwards, so a pair counts once.
    EXPECT_PRED2(near, equalize(4), 0.6) << "4 against 6, over the titanium 5";
    EXPECT_PRED2(near, equalize(6), 1.3) << "6 against 12";
    EXPECT_PRED2(near, equalize(12), 0.0) << "the last conus abutment of the arch";
    // -9999 marks a height that was not measured. Used as a number it would give a huge penalty,
    // so it has to be recognised on either side of the pair.
    m_margins[6]->setConusHeight(-9999.0);
    EXPECT_PRED2(near, equalize(4), 0.0) << "an unmeasured neighbour";
    EXPECT_PRED2(near, equalize(6), 0.0) << "unmeasured itself";
}

TEST_F(ConusArch, WithoutSoftTissueNothingIsMeasured)
{
    m_margins[4]->setConusHeight(-0.8);
    KTV::ConusMarginHeightValidator rule;
    rule.init(m_conus[4], nullptr);
    rule.solve();
    EXPECT_TRUE(rule.penalties.empty());
    // The stored height is left as it was and is not replaced by the mark for an unmeasured one.
    EXPECT_DOUBLE_EQ(m_margins[4]->conusHeight(), -0.8);
    // Six different non-zero coordinates, so that a write to either point would show. Without
    // tissue the call returns the unmeasured mark and leaves both points as passed.
    KTV::Point3 origin(1.0, 2.0, 3.0), hit(4.0, 5.0, 6.0);
    KTV::PointMatrix patch;
    EXPECT_DOUBLE_EQ(rule.distanceToSoftTissue(origin, hit, patch), -9999.0);
    EXPECT_EQ(origin, KTV::Point3(1.0, 2.0, 3.0));
    EXPECT_EQ(hit, KTV::Point3(4.0, 5.0, 6.0));
}

} // namespace
