/*
 * Exercises the restoration, the component that holds the tooth units of one restoration and their
 * common path of insertion (POI). The first tests build a small tree in memory and check
 * numbering, lookups, the POI and its average over the crowns, the snapshots that tell when the
 * connector output is stale, and the choice of dimples. The storage tests run once per design back
 * end and follow the POI through dbselect and SaveRecCmd, including its derivation from the first
 * tooth when no restoration is stored. Expected directions come from secondColumn, which uses the
 * same transform function as its reference.
 */
#include "components/teeth/RestorationComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/NullAbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/commands/update/SaveRecCmd.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/crowns/AnteriorComp.h"
#include "components/crowns/AnteriorPonticComp.h"
#include "components/crowns/MolarComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "components/teeth/tests/DesignPoolTest.h"
#include "data/design/RestorationDAOFactory.h"
#include "data/design/TransformParametersDAOFactory.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "editor/bus/TypeIds.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/PoiTransforms.h"
#include "services/DataPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using KTV::RestorationComp;
using KTV::ToothUnitComp;
using KTV::Vector3;

const char* const kRestorationLogger = "morvane.zpr.components.restoration";
const brandel::CaseId kRestorationCase(7);

using KTV::test::contains;

// Counts the geometry updates the path of insertion asks of it.
class PoiTool : public brandel::ZPRComponent
{
public:
    PoiTool() : ZPRComponent("PoiTool", kRestorationCase, 0, nullptr) {}
    int getId() const override { return 0; }
    // Answers to the POI tool's type, so that the restoration takes this child for its tool and
    // the updates get counted.
    bool isA(int typeId) const override { return typeId == KTV::TypeIds::PoiToolComp; }
    void updateGeometry() override { ++updates; }
    int updates = 0;
};

Vector3 secondColumn(double x, const KTV::TransformParameters& t)
{
    KTV::Transformer base;
    for (int i = 0; i < 4; ++i)
        base.m[5 * i] = 1.0;
    // Element 3 is row 0, column 3, so the base is the identity moved by x.
    base.m[3] = x;
    KTV::Transformer p;
    KTV::makePoiTransformTimes(base, t.getCenterFl(), t.getCenterMd(), t.getAngleFl(), t.getAngleMd(),
                               t.getHexRotation(), p);
    // The second column is where the transform sends the y axis. The maths comes from
    // makePoiTransformTimes, so tests built on this check which parameters and base are used, not
    // the formula itself.
    return Vector3(p.get(0, 1), p.get(1, 1), p.get(2, 1));
}

// A restoration under the case root.
struct RestorationTree
{
    RestorationTree()
    {
        // Tooth 8 and index 1 give the restoration the number 301, which the log messages in the
        // save test contain.
        restoration = new RestorationComp("Restoration", kRestorationCase, 8, 1);
        root.addChild(restoration);
    }
    // Units keep the order in which they are added, which matters to the storage tests: there the
    // first one supplies the POI.
    ToothUnitComp* addUnit(int tooth)
    {
        auto* unit = new ToothUnitComp("ToothUnit", kRestorationCase, tooth);
        restoration->addChild(unit);
        return unit;
    }
    KTV::QuorvaneCaseComp root{kRestorationCase, 0};
    RestorationComp* restoration = nullptr;
};

} // namespace

TEST(RestorationComp, NumbersAndTheirRange)
{
    struct Case
    {
        int index;
        bool accepted;
    };
    // The index is added to 300, so 33 would give 333 and -300 would give 0, and both must throw.
    for (const Case& c : {Case{1, true}, Case{32, true}, Case{0, true}, Case{-300, false}, Case{33, false}})
    {
        try
        {
            RestorationComp restoration("Restoration", kRestorationCase, 5, c.index);
            // The flag is checked on both paths: a wrongly accepted number fails here, a wrongly
            // refused one in the handler.
            EXPECT_TRUE(c.accepted) << c.index;
            EXPECT_EQ(restoration.getNumber(), 300 + c.index);
            // The id comes from the tooth, 300 + 5, and stays the same whatever the index is.
            EXPECT_EQ(restoration.getId(), 305);
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_FALSE(c.accepted) << c.index;
            EXPECT_STREQ(e.what(),
                         "RestorationComp::RestorationComp-- restoration number not in range [301-332].");
        }
    }
}

TEST(RestorationComp, LookupsOverTheUnits)
{
    RestorationTree tree;
    ToothUnitComp* first = tree.addUnit(7);
    ToothUnitComp* second = tree.addUnit(9);
    auto* margin = new KTV::MarginComp("Margin", kRestorationCase, 9);
    second->addChild(margin);
    EXPECT_EQ(tree.restoration->getCaseItemId(), 7);
    EXPECT_EQ(tree.restoration->getToothUnit(9), second);
    EXPECT_EQ(tree.restoration->getToothUnit(8), nullptr);
    // 409 is the margin's number, 400 plus its tooth 9; the search has to go down into the units
    // to find it.
    EXPECT_EQ(tree.restoration->findByNumber(409), margin) << "the unit's parts first";
    EXPECT_EQ(tree.restoration->findByNumber(7), first) << "then the unit itself";
    EXPECT_EQ(tree.restoration->findByNumber(10), nullptr);
    EXPECT_EQ(tree.restoration->countAbutments(), 2) << "units without abutments count by their own number";
    EXPECT_EQ(tree.restoration->getImplantConnector(first), nullptr);

    EXPECT_FALSE(tree.restoration->hasConusAbutments(false));
    second->addChild(new KTV::ConusAbutmentComp("ConusAbutment", kRestorationCase, 9));
    EXPECT_TRUE(tree.restoration->hasConusAbutments(false));
    // With true, the conus kind must be the sole kind present. The first unit has no abutment yet
    // and does not count against it.
    EXPECT_TRUE(tree.restoration->hasConusAbutments(true));
    first->addChild(new KTV::TitaniumAbutmentComp("Abutment", kRestorationCase, 7, false));
    EXPECT_TRUE(tree.restoration->hasConusAbutments(false));
    EXPECT_FALSE(tree.restoration->hasConusAbutments(true))
        << "another kind of abutment beside the conus one";

    tree.restoration->setPoiMatched(true);
    EXPECT_TRUE(tree.restoration->poiMatched());
    // Marking the POI as matched also means that it no longer passes for the crown average.
    EXPECT_FALSE(tree.restoration->poiIsCrownAverage());
}

TEST(RestorationComp, PoiWithinToleranceIsKeptButStillRefits)
{
    RestorationTree tree;
    auto* tool = new PoiTool();
    tree.restoration->addChild(tool);
    tree.restoration->setPoi(Vector3(0.0, 1.0, 0.0), true);
    EXPECT_EQ(tool->updates, 1);
    // Clears the mark left by the first setPoi, so the next check speaks for the second call
    // alone.
    tree.restoration->getRecord().setModified(false);
    tree.restoration->setPoi(Vector3(1e-7, 1.0 + 1e-7, -1e-7), false);
    EXPECT_FALSE(tree.restoration->getRecord().isModified());
    // Exactly 0.0 and not 1e-7: a vector within the tolerance is dropped whole, so repeated small
    // changes are each measured against the stored direction.
    EXPECT_EQ(tree.restoration->getPoi().x, 0.0);
    EXPECT_EQ(tool->updates, 2) << "refitting happens whether or not the direction changed";
    tree.restoration->setPoi(Vector3(0.0, 0.0, 1.0), true);
    EXPECT_TRUE(tree.restoration->getRecord().isModified());
    EXPECT_EQ(tree.restoration->getPoi().z, 1.0);
}

TEST(RestorationComp, AveragePoiWeighsAnteriorCrownsAndSkipsPseudoCrowns)
{
    RestorationTree tree;
    // Without crowns the result is a zero vector rather than a default axis, so callers cannot
    // count on unit length.
    EXPECT_EQ(tree.restoration->computeAveragePoi().y, 0.0) << "no crowns";
    ToothUnitComp* anterior = tree.addUnit(8);
    anterior->addChild(new KTV::AnteriorComp("Crown", kRestorationCase, 8));
    ToothUnitComp* molar = tree.addUnit(3);
    molar->addChild(new KTV::MolarComp("Crown", kRestorationCase, 3));
    ToothUnitComp* pontic = tree.addUnit(9);
    pontic->addChild(new KTV::AnteriorPonticComp("Crown", kRestorationCase, 9));
    // The angles make the crowns point in different directions. If they all agreed, any weights
    // would give the same average, and a pontic counted by mistake would go unnoticed.
    molar->getCrownTransformParameters().setAngleFl(60.0);
    pontic->getCrownTransformParameters().setAngleMd(30.0);

    const Vector3 a = secondColumn(0.0, anterior->getCrownTransformParameters());
    const Vector3 m = secondColumn(0.0, molar->getCrownTransformParameters());
    // The anterior crown weighs 1.25 and the molar 1; the pontic is left out. Dividing by the sum
    // of the weights is not needed, as scaling to unit length removes it.
    Vector3 sum(1.25 * a.x + m.x, 1.25 * a.y + m.y, 1.25 * a.z + m.z);
    const double length = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z);
    const Vector3 average = tree.restoration->computeAveragePoi();
    EXPECT_NEAR(average.x, sum.x / length, 1e-12);
    EXPECT_NEAR(average.y, sum.y / length, 1e-12);
    EXPECT_NEAR(average.z, sum.z / length, 1e-12);
}

TEST(RestorationComp, ConnectorSnapshotsFollowTheUnits)
{
    RestorationTree tree;
    ToothUnitComp* unit = tree.addUnit(8);
    auto* margin = new KTV::MarginComp("Margin", kRestorationCase, 8);
    unit->addChild(margin);
    EXPECT_TRUE(tree.restoration->unitParametersChanged()) << "a new restoration builds on first use";
    tree.restoration->storeUnitParameters();
    EXPECT_FALSE(tree.restoration->unitParametersChanged());
    // Changes the margin in place without telling the restoration, so the change can be found only
    // by comparing with the stored snapshot.
    margin->getParams().setWidthFl(9.5);
    EXPECT_TRUE(tree.restoration->unitParametersChanged());
    // Called for its side effect; the returned output is not needed here.
    tree.restoration->getOutput();
    EXPECT_FALSE(tree.restoration->unitParametersChanged()) << "the output stores the snapshots";
    // A unit that has no snapshot yet counts as a change, just like an edited parameter.
    tree.addUnit(9);
    EXPECT_TRUE(tree.restoration->unitParametersChanged());
}

TEST(RestorationComp, DimpleChoice)
{
    using Candidate = KTV::detail::DimpleCandidate;
    // About 0.436 rad; dimples at the same height that are closer than this count as coinciding.
    const double minDiff = 25.0 * M_PI / 180.0;
    struct Case
    {
        const char* name;
        // One inner list per abutment; the last number of a candidate is its angle in radians.
        std::vector<std::vector<Candidate>> candidates;
        // Indexes into the lists above, one per abutment. An abutment without candidates also gets
        // 0, so the caller must check for an empty list before using the index.
        std::vector<int> chosen;
    };
    // In the fourth case the third abutment leads with 1.05. The second cannot use 1.1 and takes
    // 3.1, which blocks 3.0 for the first, so that one ends at 5.0. In the fifth the second
    // abutment leads: 0.1 blocks all of 0.15, 0.2 and 0.12, so it moves on to 3.0 and the first
    // keeps its candidate 0.
    const std::vector<Case> cases = {
        {"same height 0.1 rad apart: the second falls back to candidate 0",
         {{{1.0, 2.0, 0.1}}, {{1.0, 2.0, 0.2}}},
         {0, 0}},
        {"near 0 and near 2 pi coincide around the circle",
         {{{1.0, 2.0, 0.05}}, {{1.0, 2.0, 2.0 * M_PI - 0.05}, {1.0, 2.0, M_PI}}},
         {0, 1}},
        {"different heights never coincide", {{{1.0, 2.0, 0.1}}, {{1.0, 2.5, 0.1}}}, {0, 0}},
        {"the abutment with fewest candidates leads, the others take their first free one",
         {{{1.0, 2.0, 1.0}, {1.0, 2.0, 3.0}, {1.0, 2.0, 5.0}},
          {{1.0, 2.0, 1.1}, {1.0, 2.0, 3.1}},
          {{1.0, 2.0, 1.05}}},
         {2, 1, 0}},
        {"the leader tries its next candidate when another abutment finds none free",
         {{{1.0, 2.0, 0.15}, {1.0, 2.0, 0.2}, {1.0, 2.0, 0.12}}, {{1.0, 2.0, 0.1}, {1.0, 2.0, 3.0}}},
         {0, 1}},
        {"no candidates", {{}, {}}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KTV::detail::chooseDimples(c.candidates, minDiff), c.chosen) << c.name;
}

namespace
{

class RestorationStorage : public KTV::test::DesignPoolTest
{
protected:
    void SetUp() override
    {
        DesignPoolTest::SetUp();
        m_tree = std::make_unique<RestorationTree>();
        // Tooth 14 goes in first because it is the one storeFirstTooth writes rows for; 15 has
        // nothing stored.
        m_tree->addUnit(14);
        m_tree->addUnit(15);
    }
    // The first tooth's placement: a transformer shifted by x and a tilted transform set.
    void storeFirstTooth(double x, const KTV::TransformParameters& set)
    {
        indexTooth(7, 14);
        KTV::Transformer t;
        for (int i = 0; i < 4; ++i)
            t.m[5 * i] = 1.0;
        t.m[3] = x;
        std::unique_ptr<KTV::TransformerDAO> transformers(KTV::TransformerDAOFactory::getDAO(""));
        // With x = 0 no transformer is written at all, and the tooth is left with its transform
        // set alone.
        if (x != 0.0)
        {
            // A failed ASSERT leaves just this helper: the set below is then not stored, and the
            // calling test still runs on.
            ASSERT_NE(transformers->create(7, 14, t), -1);
        }
        std::unique_ptr<KTV::TransformParametersDAO> sets(KTV::TransformParametersDAOFactory::getDAO(""));
        sets->create(7, 14, set);
        KTV::XmlCaseDAO::clearCache();
    }

    std::unique_ptr<RestorationTree> m_tree;
};

INSTANTIATE_TEST_SUITE_P(BackEnds, RestorationStorage, KTV::test::designBackEnds(), KTV::test::backEndName);

} // namespace

TEST_P(RestorationStorage, MissingPoiComesFromTheFirstTooth)
{
    KTV::TransformParameters set;
    set.setAngleFl(70.0);
    set.setCenterMd(0.5);
    storeFirstTooth(3.0, set);
    KTV::SelectRecCmd select;
    // No restoration was stored, so the load has to derive the POI from tooth 14's transformer and
    // transform set.
    m_tree->restoration->dbselect(select);
    const Vector3 expected = secondColumn(3.0, set);
    const Vector3 poi = m_tree->restoration->getPoi();
    EXPECT_NEAR(poi.x, expected.x, 1e-9);
    EXPECT_NEAR(poi.y, expected.y, 1e-9);
    EXPECT_NEAR(poi.z, expected.z, 1e-9);
    // Guards the comparisons above: if the 70 degree angle were lost on both sides, they could
    // agree on an untilted axis.
    EXPECT_NE(poi.z, 0.0);
}

TEST_P(RestorationStorage, AllZeroTransformerLeavesNoPoi)
{
    // Passing 0.0 makes the helper skip the transformer, and without one the POI must stay the
    // zero vector instead of falling back to an axis.
    storeFirstTooth(0.0, KTV::TransformParameters());
    KTV::SelectRecCmd select;
    m_tree->restoration->dbselect(select);
    const Vector3 poi = m_tree->restoration->getPoi();
    EXPECT_EQ(poi.x, 0.0);
    EXPECT_EQ(poi.y, 0.0);
    EXPECT_EQ(poi.z, 0.0);
}

TEST_P(RestorationStorage, LoadedRecordIsSavedAsANewRow)
{
    KTV::test::LogCapture log(kRestorationLogger);
    // Already of unit length, 0.36 + 0.64 = 1, so the 0.8 expected after loading holds whether or
    // not the vector gets normalised on the way.
    m_tree->restoration->setPoi(Vector3(0.0, 0.6, 0.8), true);
    KTV::SaveRecCmd save;
    m_tree->restoration->handleEvent(save);
    ASSERT_FALSE(save.failed) << save.messages;
    KTV::Restoration& record = m_tree->restoration->getRecord();
    // Read after the save, since the insert is what gives the record its id and sequence number.
    const std::string id = std::to_string(record.getCaseToothId());
    ASSERT_NE(record.getCaseToothId(), -1);
    EXPECT_TRUE(contains(log.messagesAt("INFO"), "7-301 (" + id +
                                                     ") : inserted restoration parameters, id is " + id +
                                                     " " + std::to_string(record.getSeq())));
    EXPECT_EQ(record.getVersion(), "12.7.3-1");
    EXPECT_EQ(record.getSite(), KTV::getComputerName());

    // A fresh command, so no failure flag or message carries over. The record now has its id, and
    // the second save therefore updates the same row.
    KTV::SaveRecCmd again;
    m_tree->restoration->handleEvent(again);
    EXPECT_TRUE(contains(log.messagesAt("INFO"), "7-301 (" + id +
                                                     ") : updated restoration parameters, id is " + id + " " +
                                                     std::to_string(record.getSeq())));

    KTV::XmlCaseDAO::clearCache();
    // A new tree with the same case and restoration number, so what it holds after dbselect can
    // have come only from storage.
    RestorationTree loaded;
    loaded.addUnit(14);
    KTV::SelectRecCmd select;
    loaded.restoration->dbselect(select);
    EXPECT_NEAR(loaded.restoration->getPoi().z, 0.8, 1e-12) << "the POI is kept";
    // Loading copies the values but drops the row's identity. With both keys at -1 and the record
    // marked modified, the next save inserts instead of overwriting the stored row.
    EXPECT_EQ(loaded.restoration->getRecord().getCaseToothId(), -1) << "the next save writes a new row";
    EXPECT_EQ(loaded.restoration->getRecord().getSeq(), -1);
    EXPECT_TRUE(loaded.restoration->getRecord().isModified());
}

TEST_P(RestorationStorage, SaveWithoutAStoreFailsAndTheUnitsStillSave)
{
    // Switches the pool after SetUp, so the tree is complete and the save alone meets the other
    // database.
    usePool("DRIVER={SQLite3};Database=" + file("plain.db"));
    KTV::test::LogCapture log(kRestorationLogger);
    KTV::SaveRecCmd save;
    m_tree->restoration->handleEvent(save);
    EXPECT_TRUE(save.failed);
    // rfind from position 0 is a test for the beginning of the text; further messages may follow
    // the restoration's own.
    EXPECT_EQ(save.messages.rfind("Can't access database.\n", 0), 0u) << save.messages;
    // A failed save must not mark the record as stored, or a later save would try to update a row
    // that does not exist.
    EXPECT_TRUE(m_tree->restoration->isNew());
    // The capture listens to the restoration's logger, so this means exactly one error from the
    // restoration itself.
    EXPECT_EQ(log.messagesAt("ERROR"),
              (std::vector<std::string>{"(RestorationComp::dbupdate) Can't access database."}));
}
