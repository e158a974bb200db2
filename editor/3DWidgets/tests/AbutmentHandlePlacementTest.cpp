/*
 * Checks where the abutment handle widget puts its handles and guide lines, which values a drag
 * produces, and where an applied value ends up. A Scene wires fixture models into a unit and its
 * abutment, and the Widget subclass opens the protected calls of the real widget to the tests. A
 * test picks a handle id, asks for a position, base, line or drag value, and compares it with a
 * result worked out from the model points. The criteria table supplies the height by which many
 * handles are raised, so it takes part in most positions.
 */
#include "components/abutments/AbutmentComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "design/models/OcclusalProfile.h"
#include "design/models/tests/AbutmentModelsFixture.h"
#include "design/solids/HealingAbutment.h"
#include "editor/3DWidgets/AbutmentHandleWidget.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{

using KTV::Point3;
using KTV::Vector3;

// A unit that hands out the fixture's margin and abutment record.
class Unit : public KTV::ToothUnitComp
{
public:
    // Margin and parameters start as null and are set by Scene; the unit only passes these
    // pointers on and frees neither of them.
    explicit Unit(int tooth) : ToothUnitComp("ToothUnit", brandel::CaseId(7), tooth) {}
    KTV::AbutmentComp* getAbutment() override { return nullptr; }
    KTV::MarginParameters* getActiveMarginParameters() override { return nullptr; }
    KTV::Margin* getActiveMarginModel() override { return margin; }
    KTV::AbutmentParameters* getAbutmentParametersOfUnit() override { return parameters; }
    KTV::Margin* margin = nullptr;
    KTV::AbutmentParameters* parameters = nullptr;
};

// An abutment wired to real models the way its model set-up wires them; the restoration's path of
// insertion is given directly.
class Abutment : public KTV::AbutmentComp
{
public:
    Abutment(int tooth, KTV::test::OcclusionFixture& models, KTV::OcclusalProfile* profile,
             KTV::HealingAbutment* healing)
        : AbutmentComp("Abutment", brandel::CaseId(7), tooth, healing != nullptr)
    {
        m_core = &models.core;
        m_occlusion = &models.occlusion;
        m_occlusalProfile = profile;
        m_healingModel = healing;
        // The tests change this record through getParams, separately from the one held by the core
        // model, so a test that needs both to agree has to set both.
        m_params = models.core.abutmentParameters;
    }
    ~Abutment() override
    {
        // The models belong to the fixture and the scene. This body runs before the base
        // destructor, which therefore finds null pointers and cannot touch objects it does not
        // own.
        m_core = nullptr;
        m_occlusion = nullptr;
        m_occlusalProfile = nullptr;
        m_healingModel = nullptr;
    }
    int getId() const override { return 1; }
    Vector3 getLocalPoi() override { return poi; }
    // The unit's abutment transform record, as the component answers it.
    KTV::TransformParameters* getTransformParameters() override
    {
        // The answer is null unless the parent is a Unit, so the abutment must have been added to
        // its unit before a transform is read or changed.
        auto* unit = dynamic_cast<Unit*>(getParent());
        return unit ? &unit->getAbutmentTransformParameters() : nullptr;
    }
    Vector3 poi{0.0, 2.0, 0.0};
};

// The widget over a given abutment and criteria table, at a chosen handle id.
class Widget : public brandel::AbutmentHandleWidget
{
public:
    Widget(KTV::AbutmentComp* abutment, KTV::InspectionCriteria* criteria)
        : AbutmentHandleWidget(abutment, "AbutmentHandle")
    {
        // Assigned after the base constructor has finished, so these two pointers replace whatever
        // it stored. The abutment may be null, which some tests use on purpose.
        m_abutment = abutment;
        m_inspectionCriteria = criteria;
    }
    void select(int id) { m_currentHandleId = id; }
    // Dragged positions are taken in the abutment frame.
    void frameless() { m_applyComponentTransform = 0; }
    // Sets up the handle keys. The tests that go through applyValue call this first, while those
    // that only read positions or drag values do without it.
    void keys() { defineHandles(); }
    // The values of one drag step to the local point.
    std::vector<double> valuesAt(int id, const Point3& d, int axis, int direction)
    {
        const double p[3] = {d.x, d.y, d.z};
        std::vector<int> ids;
        std::vector<double> values;
        // computeValues takes the axis and direction before the id, unlike this helper. The ids it
        // fills in are dropped, so the tests see only the values.
        computeValues(p, axis, direction, id, ids, values);
        return values;
    }
    double valueAt(int id, const Point3& d, int axis, int direction)
    {
        const std::vector<double> v = valuesAt(id, d, axis, direction);
        // Anything but exactly one value becomes NaN, which fails every EXPECT_NEAR and
        // EXPECT_DOUBLE_EQ, so an empty or longer result cannot pass as a number.
        return v.size() == 1 ? v[0] : std::nan("");
    }
    void setCriteria(KTV::InspectionCriteria* criteria) { m_inspectionCriteria = criteria; }
    Point3 position(int id)
    {
        select(id);
        // The 9.0 filler shows up in the result if the widget writes nothing, so an expected
        // origin proves that the widget really wrote zeros.
        double p[3] = {9.0, 9.0, 9.0};
        getHandlePosition(p);
        return Point3(p[0], p[1], p[2]);
    }
    Point3 base(int id)
    {
        select(id);
        double p[3] = {9.0, 9.0, 9.0};
        getLocalHandlePosition(p);
        return Point3(p[0], p[1], p[2]);
    }
    void line(int id, Point3& from, Point3& to)
    {
        select(id);
        // Both ends are homogeneous points with a fourth component of 1; only x, y and z are
        // handed back.
        double a[4] = {0.0, 0.0, 0.0, 1.0}, b[4] = {0.0, 0.0, 0.0, 1.0};
        getLineEnds(a, b);
        from = Point3(a[0], a[1], a[2]);
        to = Point3(b[0], b[1], b[2]);
    }
};

// Builds a row in which only the item and the ideal value differ between callers. Tooth type and
// condition stay at Default, and both bound pairs span 0 to 100.
KTV::InspectionCriterion offsetRow(int item, double ideal)
{
    KTV::InspectionCriterion row;
    row.item = item;
    row.toothType = "Default";
    row.applyCond = "Default";
    row.lowerBoundF1 = 0.0;
    row.upperBoundF1 = 100.0;
    row.lowerBoundI1 = 0;
    row.upperBoundI1 = 100;
    row.idealValue = ideal;
    return row;
}

// Offsets 1.25 for posterior teeth (item 14) and 0.75 for anterior ones (item 17).
KTV::InspectionCriteria offsetTable(double posterior = 1.25, double anterior = 0.75)
{
    KTV::InspectionCriteria table;
    table.addCriterion(offsetRow(14, posterior));
    table.addCriterion(offsetRow(17, anterior));
    return table;
}

Point3 mid(const Point3& a, const Point3& b)
{
    return Point3((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

Point3 plus(const Point3& p, double dx, double dy, double dz)
{
    return Point3(p.x + dx, p.y + dy, p.z + dz);
}

double distance(const Point3& a, const Point3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

void expectNear(const Point3& actual, const Point3& expected, const std::string& what)
{
    // Compares each coordinate on its own, so a failure names the axis that is off as well as the
    // handle given in the text.
    EXPECT_NEAR(actual.x, expected.x, 1e-12) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-12) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-12) << what;
}

// Real margin, core, occlusion, occlusal profile and healing model of a molar under its unit.
struct Scene
{
    explicit Scene(int tooth = 30) : models(1), profile(true), healing(true)
    {
        profile.abutmentParameters = models.core.abutmentParameters;
        profile.occlusionModel = &models.occlusion;
        // The same direction as the abutment's own poi of (0, 2, 0), given here at unit length.
        profile.setPoiDirection(0.0, 1.0, 0.0);
        healing.margin = &models.margin;
        healing.abutmentParameters = models.core.abutmentParameters;
        // This is a copy. The unit hands out its address, so later changes to the fixture's record
        // do not reach what the unit reports.
        parameters = models.core.abutmentParameters;
        unit = std::make_unique<Unit>(tooth);
        unit->margin = &models.margin;
        unit->parameters = &parameters;
        abutment = new Abutment(tooth, models, &profile, &healing);
        unit->addChild(abutment);
    }
    // Members are destroyed in reverse order of declaration, so the unit and its abutment go
    // first, while the models and parameters they point to still exist. Keep unit below them.
    KTV::test::OcclusionFixture models;
    KTV::OcclusalProfile profile;
    KTV::HealingAbutment healing;
    KTV::AbutmentParameters parameters;
    std::unique_ptr<Unit> unit;
    Abutment* abutment = nullptr; // owned by the unit
};

// Covers ids 0 to 59 in one table. Each row gives the expected handle position and the base from
// which its guide line starts.
TEST(AbutmentHandlePlacement, EveryIdSitsOnItsModelPointWithItsGuideLineBase)
{
    Scene s;
    KTV::InspectionCriteria criteria = offsetTable();
    Widget w(s.abutment, &criteria);
    ASSERT_TRUE(s.models.occlusion.occlusionValid);

    KTV::AbutmentOcclusion& occ = s.models.occlusion;
    // Entry 0 is a filler, so that P[3] is occlusion point 3 and the indices match the getter
    // names.
    const Point3 P[9] = {Point3(),
                         occ.getOcclusionPoint1(),
                         occ.getOcclusionPoint2(),
                         occ.getOcclusionPoint3(),
                         occ.getOcclusionPoint4(),
                         occ.getOcclusionPoint5(),
                         occ.getOcclusionPoint6(),
                         occ.getOcclusionPoint7(),
                         occ.getOcclusionPoint8()};
    // Tooth 30 is posterior and so takes the 1.25 of item 14. Raising a handle means going towards
    // negative y: a point at y = -6 is expected at -7.25.
    const double o = 1.25;
    auto up = [&](const Point3& p) { return plus(p, 0.0, -o, 0.0); };
    const Point3 m34 = mid(P[3], P[4]), m56 = mid(P[5], P[6]), m78 = mid(P[7], P[8]);
    const Point3 cmin = s.models.core.roundingMinXPoint, cmax = s.models.core.roundingMaxXPoint;
    // tan(6 degrees) is about 0.105, so id 8, which stands 2 above occlusion point 1, is expected
    // about 0.21 further along z.
    const double draft = std::tan(6.0 * M_PI / 180.0), radius = s.parameters.getCuspRadius();
    Point3 slope;
    Vector3 across, tangent;
    // Only the point is used below; across and tangent are there because the call fills them.
    s.profile.pointOnOuterSlope(0.5, slope, across, tangent);

    // The path-of-insertion handles below the papilla points, with u = (0, 1, 0) and hf = 5.
    const Point3 L = s.models.margin.getLeftPoint(), R = s.models.margin.getRightPoint();
    const Point3 origin(0.0, 0.0, 0.0);
    // The distance along u is L.y + 1.4 * hf, which is L.y + 7. The y terms cancel, so both
    // handles lie at y = -7 whatever the margin: from L.y = -3 the handle travels 4.
    const Point3 poiL(L.x, L.y - (L.y + 7.0), L.z), poiR(R.x, R.y - (R.y + 7.0), R.z);
    // Here the distance is L.y + 0.8 * hf, which ends at y = -4. The draft also shifts the handle
    // sideways by its tangent times that distance, the left one towards +x and the right one
    // towards -x.
    const Point3 draftL(L.x + draft * (L.y + 4.0), L.y - (L.y + 4.0), L.z);
    const Point3 draftR(R.x - draft * (R.y + 4.0), R.y - (R.y + 4.0), R.z);
    const Point3 baseL = plus(L, 0.0, -0.75, 0.0), baseR = plus(R, 0.0, -0.75, 0.0);

    // The four height handles stand 0.5 outside their model points, each along its own side:
    // facial -z, lingual +z, left -x and right +x. The bore handle has no such shift.
    const Point3 hFacial = plus(s.healing.getFacialHeightHandlePoint(), 0.0, 0.0, -0.5);
    const Point3 hLingual = plus(s.healing.getLingualHeightHandlePoint(), 0.0, 0.0, 0.5);
    const Point3 hLeft = plus(s.healing.getLeftHeightHandlePoint(), -0.5, 0.0, 0.0);
    const Point3 hRight = plus(s.healing.getRightHeightHandlePoint(), 0.5, 0.0, 0.0);
    const Point3 hBore = s.healing.getBoreHandlePoint();

    struct Row
    {
        int id;
        Point3 position;
        Point3 base;
    };
    // Handles that work as a pair share the midpoint of their two points as base: ids 0 and 1 both
    // start from the raised middle of P[3] and P[4]. Ids 16 to 19 use the same points without the
    // height offset, and ids 43 to 46 lie one cusp radius to either side of a midpoint.
    const std::vector<Row> rows = {
        {0, up(P[3]), up(m34)},
        {1, up(P[4]), up(m34)},
        {2, up(P[5]), up(m56)},
        {3, up(P[6]), up(m56)},
        {4, up(P[7]), up(m78)},
        {5, up(P[8]), up(m78)},
        {6, up(m34), m34},
        {7, up(m34), m34},
        {8, plus(P[1], 0.0, -2.0, 2.0 * draft), P[1]},
        {9, up(m34), m34},
        {10, up(P[3]), up(m34)},
        {11, up(P[4]), up(m34)},
        {12, up(P[5]), up(m56)},
        {13, up(P[6]), up(m56)},
        {14, up(P[7]), up(m78)},
        {15, up(P[8]), up(m78)},
        {16, P[3], m34},
        {17, P[4], m34},
        {18, P[5], m56},
        {19, P[6], m56},
        {20, P[1], origin},
        {21, P[2], origin},
        {22, cmin, origin},
        {23, cmax, origin},
        {24, m34, origin},
        {25, m56, origin},
        {26, P[1], origin},
        {27, P[2], origin},
        {28, m34, origin},
        {29, m56, origin},
        {30, m78, origin},
        {31, slope, origin},
        {32, slope, origin},
        {33, cmin, origin},
        {34, cmax, origin},
        {35, P[4], m34},
        {36, P[3], m34},
        {37, P[6], m56},
        {38, P[5], m56},
        {39, up(P[4]), up(m34)},
        {40, up(P[3]), up(m34)},
        {41, up(P[6]), up(m56)},
        {42, up(P[5]), up(m56)},
        {43, plus(m34, 0.0, 0.0, -radius), m34},
        {44, plus(m34, 0.0, 0.0, radius), m34},
        {45, plus(m56, 0.0, 0.0, -radius), m56},
        {46, plus(m56, 0.0, 0.0, radius), m56},
        {47, origin, origin},
        {48, origin, origin},
        {49, poiL, baseL},
        {50, poiR, baseR},
        {51, poiL, baseL},
        {52, poiR, baseR},
        {53, draftL, baseL},
        {54, draftR, baseR},
        {55, hFacial, origin},
        {56, hLingual, origin},
        {57, hLeft, origin},
        {58, hRight, origin},
        {59, hBore, origin},
    };
    // Stops the test if a row is dropped or added, since the loop would otherwise check a shorter
    // table without complaint.
    ASSERT_EQ(rows.size(), 60u);
    for (const Row& row : rows)
    {
        const std::string what = "id " + std::to_string(row.id);
        expectNear(w.position(row.id), row.position, what + " position");
        expectNear(w.base(row.id), row.base, what + " base");
        Point3 from, to;
        w.line(row.id, from, to);
        expectNear(from, row.base, what + " line start");
        // Only these ids draw their line past the handle; for the others it ends exactly on it. An
        // extended id whose handle coincides with its base has no direction to follow, so it also
        // ends at the handle.
        const bool extended = row.id <= 5 || (row.id >= 10 && row.id <= 15) || (row.id >= 39 && row.id <= 42);
        const double span = distance(row.position, row.base);
        if (!extended || span <= 1e-6)
            expectNear(to, row.position, what + " line end");
        else
        {
            // 5 beyond the handle, on the line from the base through it.
            EXPECT_NEAR(distance(to, row.base), span + 5.0, 1e-9) << what;
            EXPECT_NEAR(distance(to, row.position), 5.0, 1e-9) << what;
        }
    }
}

TEST(AbutmentHandlePlacement, DraftZeroSitsTwoAboveTheBevelAndRaisedHandlesStandAboveTheirBase)
{
    Scene s;
    KTV::AbutmentParameters a = s.models.core.abutmentParameters;
    a.setPoiDraft(0.0);
    // The fixture models and the abutment keep separate records, so the zero draft goes into both.
    s.models.setParameters(a);
    s.abutment->getParams() = a;
    KTV::InspectionCriteria criteria = offsetTable(3.0, 3.0);
    Widget w(s.abutment, &criteria);

    const Point3 p1 = s.models.occlusion.getOcclusionPoint1();
    const Point3 h8 = w.position(8);
    // Exact comparison works here because the tangent of 0 is exactly 0, which leaves x and z of
    // the bevel point untouched.
    EXPECT_EQ(h8.x, p1.x);
    EXPECT_EQ(h8.y, p1.y - 2.0);
    EXPECT_EQ(h8.z, p1.z);

    // Id 6 stands 3 above its base; its line is not extended.
    Point3 from, to;
    w.line(6, from, to);
    EXPECT_NEAR(from.y - to.y, 3.0, 1e-12);
    EXPECT_EQ(from.x, to.x);
    EXPECT_EQ(from.z, to.z);

    // Id 0's line runs from its base through the handle to 5 beyond.
    w.line(0, from, to);
    const Point3 h0 = w.position(0);
    const double span = distance(h0, from);
    // With a zero span there would be no extension, and the checks below would have no ray to
    // compare.
    ASSERT_GT(span, 1e-6);
    EXPECT_NEAR(distance(to, from), span + 5.0, 1e-9);
    for (int i = 0; i < 3; ++i)
    {
        const double t[3] = {to.x - from.x, to.y - from.y, to.z - from.z};
        const double h[3] = {h0.x - from.x, h0.y - from.y, h0.z - from.z};
        // Cross-multiplied form of t / (span + 5) = h / span, which avoids a division. With a span
        // of 2 the line is 7 long, so t is 3.5 h and both sides come to 7 h.
        EXPECT_NEAR(t[i] * span, h[i] * (span + 5.0), 1e-9) << "on the ray through the handle";
    }
}

TEST(AbutmentHandlePlacement, WithoutAnAbutmentEveryHandleIsAtTheOrigin)
{
    KTV::InspectionCriteria criteria = offsetTable();
    Widget w(nullptr, &criteria);
    // A sample of ids whose positions are worked out in different ways, each of which has to cope
    // with the null abutment.
    for (int id : {0, 8, 31, 49, 59})
    {
        expectNear(w.position(id), Point3(0.0, 0.0, 0.0), "position " + std::to_string(id));
        expectNear(w.base(id), Point3(0.0, 0.0, 0.0), "base " + std::to_string(id));
    }
    // The table does hold offsets, but without an abutment there is no tooth to choose a row by,
    // so the result is 0.
    EXPECT_EQ(w.getHandleHeightOffset(), 0.0);
}

TEST(AbutmentHandlePlacement, ATableWithoutTheReductionRowLeavesTheMarkersAtTheirBase)
{
    KTV::InspectionCriteria empty;
    Scene molar(30);
    Widget w(molar.abutment, &empty);
    EXPECT_EQ(w.getHandleHeightOffset(), 0.0);
    KTV::InspectionCriteria none = offsetTable(0.0, 0.0);
    Widget zero(molar.abutment, &none);
    // A missing row has to act exactly like a row with the value 0, so both widgets must agree on
    // every sampled id.
    for (int id : {0, 8, 31})
        expectNear(w.position(id), zero.position(id), "position " + std::to_string(id));
}

TEST(AbutmentHandlePlacement, HeightOffsetIsTheThirdCriterionValueByToothClassReadPerPosition)
{
    KTV::InspectionCriteria criteria = offsetTable(1.25, 0.75);
    Scene molar(30);
    Widget posterior(molar.abutment, &criteria);
    // Tooth 30 reads item 14 and tooth 8 reads item 17 from the same table.
    EXPECT_EQ(posterior.getHandleHeightOffset(), 1.25);

    Scene incisor(8);
    Widget anterior(incisor.abutment, &criteria);
    EXPECT_EQ(anterior.getHandleHeightOffset(), 0.75);

    // Each position asks the table again.
    const Point3 before = posterior.position(0);
    KTV::InspectionCriteria higher = offsetTable(2.0, 2.0);
    posterior.setCriteria(&higher);
    const Point3 after = posterior.position(0);
    // The 0.75 is the new offset 2.0 minus the old 1.25, not the anterior value. The sign is
    // positive because a higher handle has a smaller y.
    EXPECT_NEAR(before.y - after.y, 0.75, 1e-12);
    EXPECT_EQ(before.x, after.x);
    EXPECT_EQ(before.z, after.z);
}

TEST(AbutmentHandlePlacement, PoiDirectionIsTheNormalisedLocalPoiInCaseCoordinates)
{
    Scene s;
    KTV::InspectionCriteria criteria = offsetTable();
    Widget w(s.abutment, &criteria);
    s.unit->getAbutmentTransformParameters().setAngleFl(10.0);
    // The length is 5, so the normalised direction is (0, 0.6, 0.8), which the expected value
    // below turns into the case frame.
    s.abutment->poi = Vector3(0.0, 3.0, 4.0);

    const Vector3 world = w.getPoiDirectionWorld();
    EXPECT_NEAR(world.length(), 1.0, 1e-12);
    const Vector3 expected = s.abutment->getModelFrame().rotate(Vector3(0.0, 0.6, 0.8));
    EXPECT_NEAR(world.x, expected.x, 1e-12);
    EXPECT_NEAR(world.y, expected.y, 1e-12);
    EXPECT_NEAR(world.z, expected.z, 1e-12);
    // The unit's tilt turns the direction: it is not the local one.
    EXPECT_GT(std::fabs(world.z - 0.8) + std::fabs(world.y - 0.6), 1e-3);
}

TEST(AbutmentHandlePlacement, TiltedPoiMovesThePapillaHandlesAlongIt)
{
    Scene s;
    KTV::InspectionCriteria criteria = offsetTable();
    Widget w(s.abutment, &criteria);
    const double tilt = 10.0 * M_PI / 180.0;
    s.abutment->poi = Vector3(std::sin(tilt), std::cos(tilt), 0.0);
    const Point3 L = s.models.margin.getLeftPoint();
    // The distance is still measured from the y of the margin point, as in the upright case; the
    // tilt changes only the direction in which it is walked.
    const double reach = L.y + 1.4 * 5.0;
    const Point3 h49 = w.position(49);
    EXPECT_NEAR(h49.x, L.x - reach * std::sin(tilt), 1e-12);
    EXPECT_NEAR(h49.y, L.y - reach * std::cos(tilt), 1e-12);
    EXPECT_NEAR(h49.z, L.z, 1e-12);
    const double near = L.y + 0.8 * 5.0;
    const Point3 h53 = w.position(53);
    // The sideways draft shift runs at right angles to the tilted direction, hence the cosine.
    // With a tilt of 0 this becomes the formula used for id 53 in the placement table.
    EXPECT_NEAR(h53.x, L.x - near * std::sin(tilt) + std::tan(6.0 * M_PI / 180.0) * std::cos(tilt) * near,
                1e-12);
}

TEST(AbutmentHandleValues, DragsGiveTheTableValuesWithTheirClamps)
{
    Scene s;
    KTV::InspectionCriteria criteria = offsetTable();
    Widget w(s.abutment, &criteria);
    // Lets the points returned by position and base, plus an offset, be passed straight back as
    // drag points.
    w.frameless();
    KTV::AbutmentParameters& p = s.abutment->getParams();
    p.setShoulderFacial(0.8);
    p.setShoulderLingual(0.8);
    // The facial core marker far outward, then far inward.
    const Point3 coreFacial = w.position(20);
    // The facial side faces -z, so an outward drag narrows the shoulder. From 0.8, dragging by -5
    // stops at 0.2, by +5 stops at 2.0, and by +0.3 gives 1.1.
    EXPECT_DOUBLE_EQ(w.valueAt(20, plus(coreFacial, 0.0, 0.0, -5.0), 2, 1), 0.2);
    EXPECT_DOUBLE_EQ(w.valueAt(20, plus(coreFacial, 0.0, 0.0, 5.0), 2, 1), 2.0);
    EXPECT_NEAR(w.valueAt(20, plus(coreFacial, 0.0, 0.0, 0.3), 2, 1), 1.1, 1e-12);
    const Point3 coreLingual = w.position(21);
    // The lingual side is mirrored: the same +0.3 is now outward and gives 0.8 - 0.3 = 0.5.
    EXPECT_NEAR(w.valueAt(21, plus(coreLingual, 0.0, 0.0, 0.3), 2, -1), 0.5, 1e-12);

    // Ids 26 to 30 send the absolute height.
    for (int id = 26; id <= 30; ++id)
        EXPECT_DOUBLE_EQ(w.valueAt(id, Point3(0.3, -7.5, 0.2), 1, -1), 7.5) << id;
    // The occlusal heights get the increment.
    const Point3 centre = w.position(9);
    EXPECT_NEAR(w.valueAt(9, plus(centre, 0.0, -0.4, 0.0), 1, -1), 0.4, 1e-12);

    // The hex rotation turns by at most 5 per step, either way.
    s.unit->getAbutmentTransformParameters().setHexRotation(30.0);
    const Point3 base0 = w.base(0);
    const double ahead = w.valueAt(0, plus(base0, -2.0, 0.0, 6.0), 2, 1);
    const double behind = w.valueAt(0, plus(base0, -2.0, 0.0, -6.0), 2, 1);
    EXPECT_NEAR(std::fabs(ahead - 30.0), 5.0, 1e-9);
    EXPECT_NEAR(std::fabs(behind - 30.0), 5.0, 1e-9);
    // One drag has to give 25 and the other 35. The sum of 60 proves that they turn opposite ways
    // without fixing which one goes up.
    EXPECT_NEAR(ahead + behind, 60.0, 1e-9);

    // A draft that would turn negative sends 0.
    p.setPoiDraft(0.2);
    const Point3 draft = w.position(8);
    const double one = w.valueAt(8, plus(draft, 0.0, 0.0, 3.0), 2, 1);
    const double other = w.valueAt(8, plus(draft, 0.0, 0.0, -3.0), 2, 1);
    // The drag changes the draft by 0.5 in either direction: 0.2 + 0.5 is 0.7, while 0.2 - 0.5
    // would be -0.3 and becomes 0. Using min and max keeps the check independent of which side
    // raises it.
    EXPECT_NEAR(std::min(one, other), 0.0, 1e-12);
    EXPECT_NEAR(std::max(one, other), 0.7, 1e-12);

    // The tilt moves by at most 3 degrees per step.
    s.unit->getAbutmentTransformParameters().setAngleFl(90.0);
    const Point3 tilt = w.position(6);
    // A drag of 40 still moves the angle only from 90 to 93.
    EXPECT_NEAR(w.valueAt(6, plus(tilt, 0.0, 0.0, 40.0), 2, -1), 93.0, 1e-9);
    // The cusp radius within 0.2..1.2.
    EXPECT_DOUBLE_EQ(w.valueAt(43, plus(w.position(43), 0.0, 0.0, -9.0), 2, -1), 1.2);
}

TEST(AbutmentHandleValues, ZeroDivisorsAndNoAbutmentSendNothing)
{
    Scene s;
    KTV::InspectionCriteria criteria = offsetTable();
    Widget w(s.abutment, &criteria);
    w.frameless();
    // Both cusp heights are zeroed, so neither id has a usable divisor and each must return an
    // empty list rather than an infinite value.
    s.abutment->getParams().setCuspHeightFacial(0.0);
    s.abutment->getParams().setCuspHeightLingual(0.0);
    EXPECT_TRUE(w.valuesAt(33, Point3(0.0, -3.0, 0.0), 1, 1).empty());
    EXPECT_TRUE(w.valuesAt(34, Point3(0.0, -3.0, 0.0), 1, -1).empty());

    Widget bare(nullptr, &criteria);
    bare.frameless();
    EXPECT_TRUE(bare.valuesAt(20, Point3(0.0, 0.0, 1.0), 2, 1).empty());
    bare.keys();
    bare.select(20);
    // There is no expectation on this call; the test passes when it returns without an abutment to
    // apply to.
    bare.applyValue(1.0);
}

TEST(AbutmentHandleValues, AppliedValuesReachTheAbutment)
{
    Scene s;
    KTV::InspectionCriteria criteria = offsetTable();
    Widget w(s.abutment, &criteria);
    w.keys();
    w.select(20);
    w.applyValue(1.3);
    EXPECT_DOUBLE_EQ(s.abutment->getParams().getShoulderFacial(), 1.3);
    w.select(0);
    w.applyValue(42.0);
    // Id 0 writes to the unit's transform record, whereas id 20 above writes to the abutment's own
    // parameters.
    EXPECT_DOUBLE_EQ(s.unit->getAbutmentTransformParameters().getHexRotation(), 42.0);
    // An id without a key applies nothing.
    w.select(49);
    w.applyValue(1.7);
    // The 1.7 must not land on the handle used earlier, so the facial shoulder still holds 1.3.
    EXPECT_DOUBLE_EQ(s.abutment->getParams().getShoulderFacial(), 1.3);
}

} // namespace
