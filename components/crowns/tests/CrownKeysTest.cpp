/*
 * Sends keyed update commands to CrownComp::setParameter and checks where the value lands: in the
 * crown's parameter record, its placement, a program-wide request flag or a control point move.
 * One fixture hangs a parametric posterior crown below a tooth unit, the other a statistical crown
 * that records its moves instead of making them. A key changes the crown's record, which also has
 * to arrive in the model, so the tests read both ends. Drag keys take their start and end point
 * from the extended command and do nothing as a plain value.
 */
#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/UpdateExpressionCmdEx.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Margin.h"
#include "design/models/PosteriorCrown.h"
#include "editor/bus/DesignFlags.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using KTV::CrownComp;
using KTV::CrownParameters;
using KTV::TransformParameters;

// A posterior crown with its model below a tooth unit of a case root.
class CrownKeys : public ::testing::Test
{
protected:
    CrownKeys() { build(); }
    // Builds a fresh case tree. The assignment to m_rootOwner destroys the root of an earlier
    // call, so m_crown and m_model are set anew here and a pointer kept from before the call must
    // not be used after it.
    void build()
    {
        m_rootOwner = std::make_unique<KTV::QuorvaneCaseComp>(brandel::CaseId(7), 0);
        auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
        m_rootOwner->addChild(unit);
        m_crown = new CrownComp("Crown", brandel::CaseId(7), 14);
        unit->addChild(m_crown);
        m_model = new KTV::PosteriorCrown();
        m_model->setMargin(&m_margin);
        m_crown->setModel(m_model);
        // The posterior defaults are the base for the scale keys, for example a facial cusp height
        // of 9.0 that scale_height 2.0 takes to 18.0.
        CrownParameters p;
        p.initializePosterior();
        m_crown->applyParametersToModel(p);
    }
    void send(const std::string& key, double value)
    {
        KTV::UpdateExpressionCmd command({}, key, value);
        m_crown->setParameter(command);
    }
    CrownParameters& record() { return m_crown->getAnatomicalCrownParameters(); }
    TransformParameters& transform() { return *m_crown->getTransformParameters(); }

    std::unique_ptr<KTV::QuorvaneCaseComp> m_rootOwner;
    KTV::Margin m_margin{100};
    CrownComp* m_crown = nullptr;
    KTV::PosteriorCrown* m_model = nullptr;
};

TEST_F(CrownKeys, ParametricKeysSetTheirFields)
{
    struct Case
    {
        std::string key;
        double value;
        std::function<void(CrownComp&)> prepare;
        std::function<double(CrownComp&)> read;
        double expected;
    };
    // Turns a getter into a reader for the table. The member pointer is captured by value because
    // the returned lambda outlives this call.
    auto field = [](double (CrownParameters::*get)() const)
    { return [get](CrownComp& c) { return (c.getAnatomicalCrownParameters().*get)(); }; };
    auto placement = [](double (TransformParameters::*get)() const)
    { return [get](CrownComp& c) { return (c.getTransformParameters()->*get)(); }; };
    auto none = [](CrownComp&) {};
    // Gives the crown a width of 8.0 about centre 0.5, so its edges lie at -3.5 and 4.5. A left
    // extent of 4.0 then moves one edge to -4.0 and keeps the other: width 8.5, centre 0.25. A
    // right extent of 4.0 moves the other edge to 4.0: width 7.5, centre again 0.25.
    auto leftExtentSetUp = [](CrownComp& c)
    {
        c.getAnatomicalCrownParameters().setContactWidthMd(8.0);
        TransformParameters t = *c.getTransformParameters();
        t.setCenterMd(0.5);
        c.setTransformParameters(t);
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Rotations below zero gain a full turn (-30 gives 330); those above 360 are reduced to the
    // remainder, with 360 in place of zero (725 gives 5, 720 gives 360). Round keys store one
    // minus the value, so 0.25 gives 0.75. Scaling the md width by 0.5 takes it to 4.0 and leaves
    // the fl width at 8.0. An unknown key leaves the cusp angle at 0.0. For keep_contact, zero
    // gives state 1 and 0.5 gives state 2, while 1e-7 counts as off for the shared axis.
    const std::vector<Case> cases = {
        {"crown.rotation", -30.0, none, placement(&TransformParameters::getHexRotation), 330.0},
        {"crown.rotation", 725.0, none, placement(&TransformParameters::getHexRotation), 5.0},
        {"crown.rotation", 360.0, none, placement(&TransformParameters::getHexRotation), 360.0},
        {"crown.rotation", 720.0, none, placement(&TransformParameters::getHexRotation), 360.0},
        {"crown.rotation", -360.0, none, placement(&TransformParameters::getHexRotation), 0.0},
        {"crown.rotation", 1e300, none, placement(&TransformParameters::getHexRotation),
         std::fmod(1e300, 360.0) == 0.0 ? 360.0 : std::fmod(1e300, 360.0)},
        {"crown.rotation", nan,
         [](CrownComp& c)
         {
             // A starting angle of 45 tells an ignored NaN from one that was stored as zero.
             TransformParameters t = *c.getTransformParameters();
             t.setHexRotation(45.0);
             c.setTransformParameters(t);
         },
         placement(&TransformParameters::getHexRotation), 45.0},
        {"crown.fl_angle", 7.5, none, placement(&TransformParameters::getAngleFl), 7.5},
        {"crown.md_angle", -3.0, none, placement(&TransformParameters::getAngleMd), -3.0},
        {"crown.center_fl", 0.4, none, placement(&TransformParameters::getCenterFl), 0.4},
        {"facial_left_round", 0.25, none, field(&CrownParameters::getFacialLeftRound), 0.75},
        {"lingual_right_round", 1.0, none, field(&CrownParameters::getLingualRightRound), 0.0},
        {"crown.left_extent", 4.0, leftExtentSetUp, field(&CrownParameters::getContactWidthMd), 8.5},
        {"crown.left_extent", 4.0, leftExtentSetUp, placement(&TransformParameters::getCenterMd), 0.25},
        {"crown.right_extent", 4.0, leftExtentSetUp, field(&CrownParameters::getContactWidthMd), 7.5},
        {"crown.right_extent", 4.0, leftExtentSetUp, placement(&TransformParameters::getCenterMd), 0.25},
        {"crown.contact_height_left", 6.25, none, field(&CrownParameters::getContactHeightLeft), 6.25},
        {"crown.contact_area_right", 1.5, none, field(&CrownParameters::getRightContactArea), 1.5},
        {"left_contact_depth", -0.5, none, field(&CrownParameters::getContactDepthLeft), -0.5},
        {"cusp_width_md", 4.0, none, field(&CrownParameters::getCuspWidthMd), 4.0},
        {"crown.cusp_angle", 12.0, none, field(&CrownParameters::getCuspAngle), 12.0},
        {"crown.cusp_loc_lingual", 2.0, none, field(&CrownParameters::getCuspLocLingual), 2.0},
        {"crown.fossa_loc", 0.3, none, field(&CrownParameters::getFossaLocation), 0.3},
        {"fossa_width", 1.2, none, field(&CrownParameters::getFossaWidth), 1.2},
        {"crown.fossa_height", 6.0, none, field(&CrownParameters::getFossaHeight), 6.0},
        {"lingual_slope_depth", 0.3, none, field(&CrownParameters::getLingualSlopeDepth), 0.3},
        {"scale_height", 2.0, none, field(&CrownParameters::getCuspHeightFacial), 18.0},
        {"scale_height", 2.0, none, field(&CrownParameters::getLeftContactArea), 4.0},
        {"scale_width_md", 0.5, none, field(&CrownParameters::getContactWidthMd), 4.0},
        {"scale_width_md", 0.5, none, field(&CrownParameters::getContactWidthFl), 8.0},
        {"scale_width_fl", 0.5, none, field(&CrownParameters::getContactWidthFl), 4.0},
        {"scale_width_fl", 0.5, none, field(&CrownParameters::getCuspLocFacial), 1.25},
        {"no_such_key", 3.0, none, field(&CrownParameters::getCuspAngle), 0.0},
        {"keep_contact", 0.0, none, [](CrownComp& c) { return double(c.getContactState()); }, 1.0},
        {"keep_contact", 0.5, none, [](CrownComp& c) { return double(c.getContactState()); }, 2.0},
        {"crown.abutment_axis_shared", 1.0, none,
         [](CrownComp& c) { return double(c.isAbutmentAxisShared()); }, 1.0},
        {"crown.abutment_axis_shared", 1e-7, none,
         [](CrownComp& c) { return double(c.isAbutmentAxisShared()); }, 0.0},
    };
    for (const Case& c : cases)
    {
        // The rebuild comes before prepare, since it replaces the crown that prepare and read are
        // given, and it keeps one row's values out of the next.
        build();
        c.prepare(*m_crown);
        send(c.key, c.value);
        EXPECT_NEAR(c.read(*m_crown), c.expected, 1e-9) << c.key << " " << c.value;
        // The model always receives the record after a key.
        EXPECT_FALSE(m_model->parameters != record()) << c.key;
    }
}

TEST_F(CrownKeys, FlagKeysRaiseTheToolRequests)
{
    KTV::restorationFitRequested = false;
    // The value does not matter for this key: even 0.0 raises the request. The key below does use
    // its value, 2.0 for on and 0.0 for off.
    send("fit_to_restoration", 0.0);
    EXPECT_TRUE(KTV::restorationFitRequested);
    KTV::restorationFitRequested = false;

    send("fit_all_crowns", 2.0);
    EXPECT_TRUE(KTV::fitAllCrowns);
    send("fit_all_crowns", 0.0);
    EXPECT_FALSE(KTV::fitAllCrowns);
}

TEST_F(CrownKeys, TransformKeysReachTheModel)
{
    send("crown.fl_angle", 6.0);
    // The model holds the crown's own transform object, checked by address, so a placement key
    // reaches it without a copy.
    ASSERT_EQ(m_model->getTransformSource(), m_crown->getTransformParameters());
    EXPECT_DOUBLE_EQ(m_model->getTransformSource()->getAngleFl(), 6.0);
    send("crown.cusp_angle", 4.0);
    EXPECT_DOUBLE_EQ(m_model->parameters.getCuspAngle(), 4.0);
    EXPECT_TRUE(m_model->needsUpdate());
    // update() clears the mark that the first cusp angle set. Sending 4.0 again changes nothing
    // and must not set it again, or an unchanged crown would be rebuilt.
    m_model->update();
    send("crown.cusp_angle", 4.0);
    EXPECT_FALSE(m_model->needsUpdate());
}

// A statistical crown whose surface points are fixed and whose point morph is recorded.
class RecordingStatisticalCrown : public KTV::LSMCrown
{
public:
    RecordingStatisticalCrown() : LSMCrown(14, 2, 0, false) {}
    // The points of a pair (1 and 2, 3 and 4, landmarks 3 and 4) mirror each other in x, so the
    // sign of x tells which of the two has moved.
    KTV::Point3 getSurfacePoint1() override { return KTV::Point3(1.0, -9.0, -2.0); }
    KTV::Point3 getSurfacePoint2() override { return KTV::Point3(-1.0, -9.0, -2.0); }
    KTV::Point3 getSurfacePoint3() override { return KTV::Point3(1.0, -9.0, 2.0); }
    KTV::Point3 getSurfacePoint4() override { return KTV::Point3(-1.0, -9.0, 2.0); }
    KTV::Point3 getLandmark3() override { return KTV::Point3(2.0, -8.0, 0.0); }
    KTV::Point3 getLandmark4() override { return KTV::Point3(-2.0, -8.0, 0.0); }
    // Stores the arguments in place of deforming a mesh, so a test sees what would have been
    // moved, in call order.
    void moveControlPoints(const std::vector<KTV::Point3>& from, const std::vector<KTV::Point3>& to,
                           bool force, bool contactMode, bool scaleMode) override
    {
        moves.push_back({from, to, force, contactMode, scaleMode});
    }
    struct Move
    {
        std::vector<KTV::Point3> from, to;
        bool force, contactMode, scaleMode;
    };
    std::vector<Move> moves;
};

class StatisticalCrownKeys : public ::testing::Test
{
protected:
    StatisticalCrownKeys()
    {
        // The templates are written before the crown and its model are made, and m_data is
        // declared before m_root so that it outlives the tree.
        KTV::fixtures::writeArchTemplates(m_data.acm());
        auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
        m_root.addChild(unit);
        m_crown = new CrownComp("Crown", brandel::CaseId(7), 14);
        unit->addChild(m_crown);
        m_model = new RecordingStatisticalCrown();
        m_crown->setModel(m_model);
        // Makes the present record the baseline against which parametersModifiedSinceLoading()
        // reports a change.
        m_crown->rememberLoadedParameters();
    }
    void send(const std::string& key, double value)
    {
        KTV::UpdateExpressionCmd command({}, key, value);
        m_crown->setParameter(command);
    }

    KTV::fixtures::DataRoot m_data{"crown-keys"};
    KTV::QuorvaneCaseComp m_root{brandel::CaseId(7), 0};
    CrownComp* m_crown = nullptr;
    RecordingStatisticalCrown* m_model = nullptr;
};

TEST_F(StatisticalCrownKeys, KeysReachTheStatisticalCrownAndItsRecord)
{
    ASSERT_TRUE(m_crown->isAnatomical());
    send("crown.contact_size_left", 1.5);
    EXPECT_DOUBLE_EQ(m_model->parameters.getContactSizeLeft(), 1.5);
    // Same address, not just same content: with a statistical model set, the crown hands out the
    // model's own record.
    EXPECT_EQ(&m_crown->getAnatomicalCrownParameters(), &m_model->parameters);
    // The component's own record follows the model's.
    EXPECT_TRUE(m_crown->parametersModifiedSinceLoading());

    send("keep_contact", 0.0);
    EXPECT_EQ(m_crown->getContactState(), 1);
    send("crown.rotation", -30.0);
    EXPECT_DOUBLE_EQ(m_crown->getTransformParameters()->getHexRotation(), 330.0);
}

TEST_F(StatisticalCrownKeys, DragKeysNeedTheDragCommand)
{
    // A plain value has no start and end point, so these two keys must neither move points nor
    // mark the record as changed.
    send("crown.cusp_angle_right", 2.0);
    send("crown.anatomical_shape", 2.0);
    EXPECT_TRUE(m_model->moves.empty());
    EXPECT_FALSE(m_crown->parametersModifiedSinceLoading());

    const KTV::Point3 start(0.0, 0.0, 0.0), end(0.0, -2.0, 0.0);
    KTV::UpdateExpressionCmdEx drag({}, "crown.cusp_angle_right", 0.0, start, end, 0, 0);
    m_crown->setParameter(drag);
    ASSERT_EQ(m_model->moves.size(), 1u);
    const RecordingStatisticalCrown::Move& move = m_model->moves.front();
    // Posterior tooth: three pairs; the first of a pair moves by -0.5 d, the second by +0.5 d.
    ASSERT_EQ(move.from.size(), 6u);
    // With d = (0, -2, 0), surface point 1 at y = -9 goes by -0.5 d to -8 and point 2 by +0.5 d to
    // -10. Index 5 is surface point 4, second of the last pair, so it goes to -10 too.
    EXPECT_EQ(move.to[0], KTV::Point3(1.0, -8.0, -2.0));
    EXPECT_EQ(move.to[1], KTV::Point3(-1.0, -10.0, -2.0));
    EXPECT_EQ(move.to[5], KTV::Point3(-1.0, -10.0, 2.0));
    EXPECT_TRUE(move.force);
    EXPECT_FALSE(move.contactMode);

    // The flat contact key works in contact mode and has a single target, the end point itself,
    // with no split into halves.
    KTV::UpdateExpressionCmdEx flat({}, "crown.contact_flat_pos", 0.0, start, end, 0, 0);
    m_crown->setParameter(flat);
    ASSERT_EQ(m_model->moves.size(), 2u);
    EXPECT_TRUE(m_model->moves.back().contactMode);
    EXPECT_EQ(m_model->moves.back().to, std::vector<KTV::Point3>{end});
}

} // namespace
