/*
 * Exercises the crown handle widget by calling its drag steps directly, with no mouse events. A
 * probe subclass selects a handle id, lets computeValues turn a dragged point into ids and values,
 * and feeds each pair to applyValue, after which the tests read the crown's records back. One
 * fixture holds a parametric posterior crown, the other a statistical crown that records its point
 * morphs, so the same ids can be checked on both kinds. The position, drag and apply calls work on
 * the currently selected id, so a selection has to come before them.
 */
#include "editor/3DWidgets/CrownHandleWidget.h"
#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Margin.h"
#include "design/models/PosteriorCrown.h"
#include "editor/3DWidgets/ContainsAnyOf.h"
#include "editor/bus/DesignFlags.h"
#include "geometry/vocabulary/Point3.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::Point3;

// The widget at a chosen handle id; with frameless the positions are taken in the crown frame.
class CrownProbe : public brandel::CrownHandleWidget
{
public:
    // Handles are defined during construction, so keys() is filled as soon as a probe exists and
    // no test has to ask for it. The transform switch is cleared first, which lets tests compare
    // handle positions directly with the model's own points.
    CrownProbe(brandel::Component* component, const std::string& name, bool frameless = true)
        : CrownHandleWidget(component, name)
    {
        if (frameless)
            m_applyComponentTransform = 0;
        defineHandles();
    }
    // Sets the id only. getHandlePoint, getLineEnds and applyValue take no id of their own, so a
    // wrong or forgotten selection reads or writes another handle's value.
    void select(int id) { m_currentHandleId = id; }
    const std::map<int, std::string>& keys() const { return m_keys; }
    Point3 dragPoint() const { return m_dragPoint; }
    // Runs one drag step to the crown-frame point as the callback does.
    void step(int id, const Point3& to, int axis, int direction)
    {
        const double p[3] = {to.x, to.y, to.z};
        std::vector<int> ids;
        std::vector<double> values;
        int picked = id;
        select(id);
        // May hand back several ids or none. With empty lists the loop below does not run and
        // nothing is stored, which the zero-height test relies on. Both lists must have the same
        // length, because the loop indexes values by the size of ids.
        computeValues(p, axis, direction, picked, ids, values);
        for (std::size_t i = 0; i < ids.size(); ++i)
        {
            // applyValue receives only a number, so the id it belongs to is selected just before.
            // After a step the last applied id stays selected, which need not be the one that was
            // dragged.
            select(ids[i]);
            applyValue(values[i]);
        }
    }
    // Stops before applyValue, so a test can check the computed value while the stored parameter
    // keeps its old one.
    std::vector<double> valuesOf(int id, const Point3& to, int axis, int direction)
    {
        const double p[3] = {to.x, to.y, to.z};
        std::vector<int> ids;
        std::vector<double> values;
        select(id);
        computeValues(p, axis, direction, id, ids, values);
        return values;
    }
};

// A posterior parametric crown with its model below a tooth unit of a case root.
class CrownHandleWidgetTest : public ::testing::Test
{
protected:
    // Builds the tree from the root down, then gives the model its margin before the crown
    // receives the model and the parameters are applied. Keep that order: applying the parameters
    // works on a model that is already attached and has its margin.
    CrownHandleWidgetTest()
    {
        m_root = std::make_unique<KTV::QuorvaneCaseComp>(brandel::CaseId(7), 0);
        m_unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
        m_root->addChild(m_unit);
        m_crown = new KTV::CrownComp("Crown", brandel::CaseId(7), 14);
        m_unit->addChild(m_crown);
        m_model = new KTV::PosteriorCrown();
        m_model->setMargin(&m_margin);
        m_crown->setModel(m_model);
        // The starting values come from the posterior defaults. Tests therefore read them back
        // through record() or the model and compare differences, instead of repeating literal
        // numbers that would break when a default changes.
        KTV::CrownParameters p;
        p.initializePosterior();
        m_crown->applyParametersToModel(p);
    }
    // Leaves the id selected on return. Some tests depend on this and query the widget further
    // without another select().
    Point3 handleOf(CrownProbe& widget, int id)
    {
        widget.select(id);
        return widget.getHandlePoint();
    }
    // Hands out the crown's own record by reference, so a setter called in a test changes what the
    // widget reads on its next query.
    KTV::CrownParameters& record() { return m_crown->getAnatomicalCrownParameters(); }
    KTV::TransformParameters& transform() { return *m_crown->getTransformParameters(); }

    std::unique_ptr<KTV::QuorvaneCaseComp> m_root;
    KTV::Margin m_margin{100};
    KTV::ToothUnitComp* m_unit = nullptr;
    KTV::CrownComp* m_crown = nullptr;
    KTV::PosteriorCrown* m_model = nullptr;
};

// The direction of the search matters: the listed names are looked for inside the given text.
// "Crown.FossaAngle" fails because the listed name is longer than the text, while ".cube" matches
// in the middle of "Crown.CuspWidthMDLeft.cube#3". An empty list matches nothing.
TEST(ContainsAnyOf, FindsAnySubstring)
{
    const std::vector<std::string> names = {"Crown.FossaAngleLeft", ".cube"};
    EXPECT_TRUE(brandel::containsAnyOf(names, "Crown.FossaAngleLeft"));
    EXPECT_TRUE(brandel::containsAnyOf(names, "Crown.CuspWidthMDLeft.cube#3"));
    EXPECT_FALSE(brandel::containsAnyOf(names, "Crown.FossaAngle"));
    EXPECT_FALSE(brandel::containsAnyOf({}, "Crown.FossaAngleLeft"));
    EXPECT_TRUE(brandel::containsAnyOf({""}, "anything"));
}

TEST_F(CrownHandleWidgetTest, KeysCoverEveryIdOnce)
{
    CrownProbe widget(m_crown, "Crown.ContactFacial");
    // A map holds each id once and in order, so 130 entries running from 0 to 129 leave no room
    // for a gap. The size and the two ends together prove the whole range.
    ASSERT_EQ(widget.keys().size(), 130u);
    EXPECT_EQ(widget.keys().begin()->first, 0);
    EXPECT_EQ(widget.keys().rbegin()->first, 129);
    // Samples of the table. Ids 6 and 21 share one key, so a key does not lead back to a single
    // id.
    const std::vector<std::pair<int, std::string>> spots = {{0, "crown.rotation"},
                                                            {6, "crown.fl_angle"},
                                                            {21, "crown.fl_angle"},
                                                            {22, "crown.md_angle"},
                                                            {26, "scale_height"},
                                                            {39, "crown.occlusal_corner_left_facial"},
                                                            {43, "crown.contact_height_facial"},
                                                            {56, "crown.right_extent"},
                                                            {70, "crown.contact_area_right"},
                                                            {71, "left_contact_depth"},
                                                            {98, "cusp_width_md"},
                                                            {100, "cusp_width_fl"},
                                                            {103, "lingual_slope_depth"},
                                                            {111, "lingual_right_round"},
                                                            {125, "crown.bottom_width_center_lingual"},
                                                            {129, "crown.bottom_extent_lingual"}};
    for (const auto& [id, key] : spots)
        EXPECT_EQ(widget.keys().at(id), key) << id;
}

TEST_F(CrownHandleWidgetTest, PositionsAndAnchorsFollowTheNamedPoints)
{
    CrownProbe widget(m_crown, "Crown.Probe");
    const KTV::CrownParameters& cp = record();
    // Handles 0 and 98 sit half a cusp width to either side of the facial cusp, on a line sloped
    // by the cusp angle. With a width of 4 and an angle of 45 degrees, hw is 2 and t is 1: handle
    // 0 lies 2 towards -x and 2 towards +y from the cusp, handle 98 the opposite way.
    const double hw = cp.getCuspWidthMd() / 2.0;
    const double t = std::tan(cp.getCuspAngle() * M_PI / 180.0);
    const Point3 fc = m_model->getFacialCuspTip();
    // Bounds the sum of the three coordinate differences, which is stricter than allowing 1e-9 for
    // each coordinate.
    auto near = [](const Point3& a, const Point3& b)
    { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) < 1e-9; };
    EXPECT_TRUE(near(handleOf(widget, 0), Point3(fc.x - hw, fc.y + t * hw, fc.z)));
    EXPECT_TRUE(near(handleOf(widget, 98), Point3(fc.x + hw, fc.y - t * hw, fc.z)));
    EXPECT_TRUE(near(handleOf(widget, 26), Point3(fc.x, fc.y - 3.0, fc.z)));
    EXPECT_TRUE(near(handleOf(widget, 43), m_model->getFacialContactPoint()));
    EXPECT_TRUE(near(handleOf(widget, 73), m_model->getLandmark1()));
    const Point3 lc = m_model->getLeftContactPoint();
    // Handle 23 marks the edge of the contact area, not its centre, hence half the area above the
    // contact point.
    EXPECT_TRUE(near(handleOf(widget, 23), Point3(lc.x, lc.y + cp.getLeftContactArea() / 2.0, lc.z)));
    // Roundness 1 puts the facial-left marker on the facial contact.
    record().setFacialLeftRound(1.0);
    EXPECT_TRUE(near(handleOf(widget, 104), m_model->getFacialContactPoint()));
    // No cemented crown: the bottom markers and the other ids stay at the origin.
    for (int id : {112, 126, 129, 200})
        EXPECT_TRUE(near(handleOf(widget, id), Point3(0.0, 0.0, 0.0))) << id;

    // The rotation line runs from the facial cusp and reaches 8 beyond the marker.
    widget.select(0);
    double p1[4] = {0, 0, 0, 1}, p2[4] = {0, 0, 0, 1};
    widget.getLineEnds(p1, p2);
    EXPECT_TRUE(near(Point3(p1[0], p1[1], p1[2]), fc));
    const Point3 h = handleOf(widget, 0);
    // The marker is hw away in x and t * hw in y, so its distance is the hypotenuse. With hw = 3
    // and t = 4/3 that is 5, and the line would end 13 from the cusp.
    const double toMarker = std::sqrt(hw * hw + t * hw * t * hw);
    const double toEnd = std::sqrt((p2[0] - p1[0]) * (p2[0] - p1[0]) + (p2[1] - p1[1]) * (p2[1] - p1[1]) +
                                   (p2[2] - p1[2]) * (p2[2] - p1[2]));
    EXPECT_NEAR(toEnd, toMarker + 8.0, 1e-9);
    EXPECT_NEAR(std::fabs(h.x - p1[0]), hw, 1e-9);
}

TEST_F(CrownHandleWidgetTest, ParametricDragsStoreTheTableValues)
{
    CrownProbe widget(m_crown, "Crown.ContactFacial");
    // Contact facial one down (towards -y is occlusal): the contact height rises by 1.0.
    const double height = record().getContactHeightFacial();
    Point3 h = handleOf(widget, 43);
    // The dragged point moves towards -y while the stored height grows, so the sign turns over
    // between the drag and the record.
    widget.step(43, Point3(h.x, h.y - 1.0, h.z), 1, -1);
    EXPECT_NEAR(record().getContactHeightFacial(), height + 1.0, 1e-9);
    EXPECT_NEAR(widget.dragPoint().y, h.y - 1.0, 1e-12);

    // A rotation far beyond 5 degrees turns by 5 per step, from the new rotation each time.
    transform().setHexRotation(20.0);
    h = handleOf(widget, 0);
    double anchor[3];
    // Takes no id and so works on handle 0, which handleOf has just selected.
    widget.getLocalHandlePosition(anchor);
    // Seen along y, this point lies about 72 degrees off the -x direction in which handle 0 sits
    // (atan of 3 / 1), far more than one step may turn.
    const Point3 far(anchor[0] - 1.0, anchor[1], anchor[2] + 3.0);
    widget.step(0, far, 2, 1);
    const double once = transform().getHexRotation();
    EXPECT_NEAR(std::fabs(once - 20.0), 5.0, 1e-9);
    widget.step(0, far, 2, 1);
    // The same point is sent twice and the total change is 10, so the 5 degree limit counts from
    // the stored rotation, not from where the drag began. The absolute value leaves the sense of
    // the turn open.
    EXPECT_NEAR(std::fabs(transform().getHexRotation() - 20.0), 10.0, 1e-9);

    // The tilt moves at most 3 degrees per step and stays within 50..130.
    transform().setAngleFl(128.5);
    h = handleOf(widget, 6);
    widget.step(6, Point3(h.x, h.y, h.z + 40.0), 2, 1);
    // 128.5 plus the full step of 3 would be 131.5, so here the range limit decides. The next drag
    // starts at 90, far from both limits, and shows the step limit alone: 90 - 3 = 87.
    EXPECT_NEAR(transform().getAngleFl(), 130.0, 1e-9);
    transform().setAngleFl(90.0);
    widget.step(6, Point3(h.x, h.y, h.z - 40.0), 2, -1);
    EXPECT_NEAR(transform().getAngleFl(), 87.0, 1e-9);

    // Cusp width halves move twice the drag; roundness carries the complement.
    const double cuspWidth = record().getCuspWidthFl();
    h = handleOf(widget, 96);
    // The handle marks one half of a symmetric width, so 0.25 of drag adds 0.5 to the whole.
    EXPECT_NEAR(widget.valuesOf(96, Point3(h.x, h.y, h.z + 0.25), 2, 1).at(0), cuspWidth + 0.5, 1e-9);
    record().setFacialRightRound(0.3);
    h = handleOf(widget, 106);
    // The point sent is the handle's own position, so no movement is involved: a stored roundness
    // of 0.3 comes back as 1 - 0.3 = 0.7.
    EXPECT_NEAR(widget.valuesOf(106, h, 0, 1).at(0), 0.7, 1e-9);
    // Any other id hands the signed coordinate.
    EXPECT_NEAR(widget.valuesOf(80, Point3(1.0, 2.0, 3.0), 2, -1).at(0), -3.0, 1e-12);
}

// A handle at height 0 and coinciding contacts give no value.
class FlatCrownProbe : public CrownProbe
{
public:
    using CrownProbe::CrownProbe;
    // Lets the real position be computed first and then flattens only handle 26, so the other
    // handles behave as in the base probe.
    void getHandlePosition(double position[3]) override
    {
        CrownProbe::getHandlePosition(position);
        if (m_currentHandleId == 26)
            position[1] = 0.0;
    }
};

// Checks both halves of the path: computeValues returns no value, and a full step then leaves the
// record untouched. The comparison is exact because no write at all is expected.
TEST_F(CrownHandleWidgetTest, ZeroDivisorsSendNothing)
{
    FlatCrownProbe widget(m_crown, "Crown.OcclusalCenter");
    EXPECT_TRUE(widget.valuesOf(26, Point3(0.0, -1.0, 0.0), 1, -1).empty());
    const double before = record().getCuspHeightFacial();
    widget.step(26, Point3(0.0, -1.0, 0.0), 1, -1);
    EXPECT_EQ(record().getCuspHeightFacial(), before);
}

// setVisible(true) is only a request that the widget may refuse by handle name and crown kind. The
// anatomical test further down expects the opposite result for the same two names.
TEST_F(CrownHandleWidgetTest, VisibilityRulesOfParametricCrowns)
{
    CrownProbe corner(m_crown, "Crown.OcclusalFacialLeft");
    corner.setVisible(true);
    EXPECT_FALSE(corner.isVisible());
    CrownProbe round(m_crown, "Crown.RoundFaceLeft");
    round.setVisible(true);
    EXPECT_TRUE(round.isVisible());
}

TEST_F(CrownHandleWidgetTest, NoCrownAppliesNothing)
{
    // The widget sits on the tooth unit, which does have a crown as its child. applyValue must not
    // reach down to that crown, so the height stays as it was.
    CrownProbe widget(m_unit, "Crown.ContactFacial");
    widget.select(43);
    const double height = record().getContactHeightFacial();
    widget.applyValue(3.0);
    EXPECT_EQ(record().getContactHeightFacial(), height);
}

// A statistical crown whose named points are fixed and whose point morphs are recorded.
class MorphRecordingCrown : public KTV::LSMCrown
{
public:
    MorphRecordingCrown() : LSMCrown(14, 2, 0, false) {}
    // Fixed coordinates make the expected handle position a plain literal: this is the point the
    // contact drag must report as its start.
    Point3 getFacialContactPoint() override { return Point3(0.5, -4.0, -4.5); }
    Point3 getFacialCuspTip() override { return Point3(0.0, -7.0, -2.0); }
    // Only records the call and does not forward it to the base class, so the crown keeps its
    // shape and each call adds one entry to moves.
    void moveControlPoints(const std::vector<Point3>& from, const std::vector<Point3>& to, bool, bool,
                           bool) override
    {
        moves.push_back({from, to});
    }
    std::vector<std::pair<std::vector<Point3>, std::vector<Point3>>> moves;
};

class FollowingAbutment : public KTV::AbutmentComp
{
public:
    FollowingAbutment() : AbutmentComp("Abutment", brandel::CaseId(7), 14, false) {}
    int getId() const override { return 114; }
};

class AnatomicalCrownHandleTest : public ::testing::Test
{
protected:
    // The arch templates are written before the statistical crown model is constructed, and m_data
    // is the first member so that it outlives the components.
    AnatomicalCrownHandleTest()
    {
        KTV::fixtures::writeArchTemplates(m_data.acm());
        m_unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
        m_root.addChild(m_unit);
        m_crown = new KTV::CrownComp("Crown", brandel::CaseId(7), 14);
        m_unit->addChild(m_crown);
        m_model = new MorphRecordingCrown();
        m_crown->setModel(m_model);
    }
    // The follow switch is global and would carry over into later tests. Setting it here covers
    // every way a test can end, including a failed assertion.
    ~AnatomicalCrownHandleTest() override { KTV::abutmentFollowsCrown = true; }

    KTV::fixtures::DataRoot m_data{"crown-handles"};
    KTV::QuorvaneCaseComp m_root{brandel::CaseId(7), 0};
    KTV::ToothUnitComp* m_unit = nullptr;
    KTV::CrownComp* m_crown = nullptr;
    MorphRecordingCrown* m_model = nullptr;
};

TEST_F(AnatomicalCrownHandleTest, ContactDragSendsTheHandleAndTheDraggedPoint)
{
    ASSERT_TRUE(m_crown->isAnatomical());
    CrownProbe widget(m_crown, "Crown.ContactFacial");
    const Point3 to(0.5, -5.0, -4.5);
    widget.step(43, to, 1, -1);
    // Must be fatal on failure, because the next lines index the first entry.
    ASSERT_EQ(m_model->moves.size(), 1u);
    EXPECT_EQ(m_model->moves[0].first, std::vector<Point3>{Point3(0.5, -4.0, -4.5)});
    EXPECT_EQ(m_model->moves[0].second, std::vector<Point3>{to});

    // The occlusal centre's tilt is computed as on a parametric crown and moves no point.
    m_crown->getTransformParameters()->setAngleFl(90.0);
    widget.step(6, Point3(0.0, -10.0, 10.0), 2, 1);
    EXPECT_NEAR(m_crown->getTransformParameters()->getAngleFl(), 93.0, 1e-9);
    // The count is still 1 from the contact drag, so the tilt went to the transform record only.
    EXPECT_EQ(m_model->moves.size(), 1u);
}

TEST_F(AnatomicalCrownHandleTest, AnatomicalCrownHidesParametricOnlyMarkers)
{
    for (const char* name : {"Crown.RoundFaceLeft", "Crown.FossaWidthLeft", "Crown.CuspWidthMDLeft.cube"})
    {
        CrownProbe widget(m_crown, name);
        widget.setVisible(true);
        EXPECT_FALSE(widget.isVisible()) << name;
    }
    CrownProbe corner(m_crown, "Crown.OcclusalFacialLeft");
    corner.setVisible(true);
    EXPECT_TRUE(corner.isVisible());
}

TEST_F(AnatomicalCrownHandleTest, RotationTurnsTheAbutmentWhileItFollows)
{
    auto* abutment = new FollowingAbutment();
    m_unit->addChild(abutment);
    // Confirms that adding the child was enough for the unit to find its abutment. Without that
    // link the follow checks below would say nothing.
    ASSERT_EQ(m_unit->getAbutment(), static_cast<KTV::AbutmentComp*>(abutment));
    CrownProbe widget(m_crown, "Crown.RotateFacialLeft");
    m_unit->getAbutmentTransformParameters().setHexRotation(10.0);
    m_crown->getTransformParameters()->setHexRotation(20.0);
    KTV::abutmentFollowsCrown = false;
    widget.select(0);
    widget.applyValue(25.0);
    EXPECT_NEAR(m_crown->getTransformParameters()->getHexRotation(), 25.0, 1e-9);
    EXPECT_NEAR(m_unit->getAbutmentTransformParameters().getHexRotation(), 10.0, 1e-9);
    KTV::abutmentFollowsCrown = true;
    // The abutment takes over the crown's absolute rotation. It ends at 24, whereas passing on the
    // crown's change from 25 to 24 would have left it at 9.
    widget.applyValue(24.0);
    EXPECT_NEAR(m_unit->getAbutmentTransformParameters().getHexRotation(), 24.0, 1e-9);
    // Other ids never reach the abutment.
    widget.select(6);
    widget.applyValue(95.0);
    EXPECT_NEAR(m_unit->getAbutmentTransformParameters().getHexRotation(), 24.0, 1e-9);
}

} // namespace
