/*
 * Checks how a unit crown's design is carried over to the cement-retained or temporary crown that
 * shares its model. ConversionTooth builds the tree of one tooth; adapt() puts equal starting
 * records on it, runs init() and then adaptMargins(), and returns the results by value. The later
 * tests run solve() as a whole, which needs a row of tooth data for the tooth; a fixture writes
 * that row to an XML file and reaches it through the connection manager. Settings, connection
 * manager and XML cache are shared by the tests, so each test sets up what it depends on before
 * building its rule.
 */
#include "design/constraints/crown/CrownToCementedCrownConvert.h"

#include "TempFolder.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/tests/DesignPoolTest.h"
#include "data/access/ConnectionManager.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/lsmcrown/CrownOffsetConversion.h"
#include "design/models/AbutmentCore.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace conversion_checks
{

const int kConversionCase = 10003206;

// A cement-retained crown with its butt height in reach.
class ButtCrown : public KTV::CementedCrownComp
{
public:
    ButtCrown(const brandel::CaseId& caseId, int tooth, KTV::Crown* model)
        : CementedCrownComp("CementedCrown", caseId, tooth, model)
    {
    }
    // Writes the inherited height directly. The butt shoulder test calls this before adapt() and
    // then finds the same value as buttHeight on the crown's solid.
    void setButtHeight(double height) { m_shoulderButtHeight = height; }
};

// Tooth 19: abutment, margin, a unit crown holding a statistical crown of the templates, and the
// cement-retained (or temporary) crown sharing it.
template <class Comp> struct ConversionTooth
{
    explicit ConversionTooth(int tooth = 19) : tree(kConversionCase, tooth, true)
    {
        // Runs before the model is built and updated, since that model is made from the
        // statistical shape templates.
        KTV::test::crownShapeData();
        model = new KTV::LSMCrown(tooth, 2, 0, false);
        tree.crown->setModel(model);
        model->update();
        tree.unit->addChild(new KTV::MarginComp("Margin", tree.id, tooth));
        // The target receives the pointer the unit crown already holds, so both crowns refer to
        // one model and a change made through either is seen by both.
        target = new Comp(tree.id, tooth, model);
        tree.unit->addChild(target);
    }

    // The two raw pointers below lead into this tree and are valid only as long as this object
    // lives.
    KTV::test::ToothTree tree;
    KTV::LSMCrown* model = nullptr; // owned by the unit crown
    Comp* target = nullptr;         // owned by the tree
};

// Fixes the component name so that ConversionTooth can build a temporary crown with the same three
// constructor arguments as a ButtCrown.
class Temporary : public KTV::TempCrownComp
{
public:
    Temporary(const brandel::CaseId& caseId, int tooth, KTV::Crown* model)
        : TempCrownComp("TempCrown", caseId, tooth, model)
    {
    }
};

TEST(CrownToCementedCrownConvert, UpdateImmediatelyLetsTheConversionRunAfterAnInterrupt)
{
    for (const char* value : {"no", "yes"})
    {
        // The setting is written before the rule is built. Neither init() nor solve() runs here,
        // so the flag has to be picked up during construction.
        KTV::test::addSetting("CementedCrown", "UpdateImmediately", value);
        KTV::CrownToCementedCrownConvert rule;
        EXPECT_EQ(rule.runAfterInterrupt, std::string(value) == "yes");
        EXPECT_FALSE(rule.parallelSafe);
        EXPECT_FALSE(rule.allowDuplicate());
    }
    // The loop ends on "yes"; going back to "no" keeps that value from reaching tests that run
    // later in the same process.
    KTV::test::addSetting("CementedCrown", "UpdateImmediately", "no");
}

TEST(CrownToCementedCrownConvert, InitReadsTheShoulderIncrements)
{
    ConversionTooth<ButtCrown> tooth;
    KTV::CrownToCementedCrownConvert rule;
    // The target crown is the first argument and the source crown the second; the two pointer
    // checks below would catch a swap.
    rule.init(tooth.target, tooth.tree.crown);
    EXPECT_EQ(rule.crown, tooth.tree.crown);
    EXPECT_EQ(rule.cementedCrown, tooth.target);
    EXPECT_DOUBLE_EQ(rule.shoulderRadiusIncrement, 0.45);
    EXPECT_DOUBLE_EQ(rule.shoulderInclineIncrement, 2.0);
}

TEST(CrownToCementedCrownConvert, CementGapsShrinkTheShouldersAndGrowTheOcclusalValues)
{
    struct Case
    {
        double lateral;
        double occlusal;
    };
    // Zero gaps must leave the record as it was. The second pair uses two different values, so a
    // lateral gap applied where the occlusal one belongs would show.
    for (const Case c : {Case{0.0, 0.0}, Case{0.04, 0.05}})
    {
        // The gaps are set by hand and init() is not called: this step works on the records alone,
        // here even with a null first argument.
        KTV::CrownToCementedCrownConvert rule;
        rule.lateralCementGap = c.lateral;
        rule.occlusalCementGap = c.occlusal;
        KTV::AbutmentParameters p;
        // applyCementGaps() changes p in place, so the starting values are kept in a copy.
        const KTV::AbutmentParameters before(p);
        KTV::MarginParameters margin;
        // This width is the divisor of the cusp round width: a lateral gap of 0.04 over 8.0 adds
        // 0.005.
        margin.setWidthMd(8.0);
        KTV::TransformParameters transform;
        rule.applyCementGaps(nullptr, p, margin, transform);
        // The lateral gap narrows the shoulders, 0.04 off each value checked, while the heights
        // and radii further down grow by the occlusal 0.05.
        EXPECT_NEAR(p.getShoulderFacial(), before.getShoulderFacial() - c.lateral, 1e-12);
        EXPECT_NEAR(p.getShoulderRight(), before.getShoulderRight() - c.lateral, 1e-12);
        EXPECT_NEAR(p.getBevelLingual(), before.getBevelLingual() + c.occlusal, 1e-12);
        EXPECT_NEAR(p.getCingulumRadius(), before.getCingulumRadius() + c.occlusal, 1e-12);
        EXPECT_NEAR(p.getCuspHeightFacial(), before.getCuspHeightFacial() + c.occlusal, 1e-12);
        EXPECT_NEAR(p.getFossaHeight(), before.getFossaHeight() + c.occlusal, 1e-12);
        EXPECT_NEAR(p.getCuspRadius(), before.getCuspRadius() + c.occlusal, 1e-12);
        // The round height by the gap over the grown cusp height, the round width over the margin width.
        EXPECT_NEAR(p.getCuspRoundHeight(),
                    before.getCuspRoundHeight() + c.occlusal / (before.getCuspHeightFacial() + c.occlusal),
                    1e-12);
        EXPECT_NEAR(p.getCuspRoundWidth(), before.getCuspRoundWidth() + c.lateral / 8.0, 1e-12);
        // With both gaps at zero every term above vanishes, so the whole record is compared,
        // including the fields not checked one by one.
        if (c.lateral == 0.0 && c.occlusal == 0.0)
        {
            EXPECT_TRUE(p.equals(before));
        }
    }
}

// adaptMargins on the tooth's own records, with the abutment core's chamfer on or off.
struct AdaptedRecords
{
    // The A records describe the abutment's side and the B records the crown's side. They part
    // only when there is a butt shoulder.
    KTV::MarginParameters marginA;
    KTV::MarginParameters marginB;
    KTV::TransformParameters transformA;
    KTV::TransformParameters transformB;
    KTV::AbutmentParameters abutment;
};

// Runs the margin step alone and returns what it made of the records. It also changes the tooth,
// by setting the core's chamfer flag and the restoration's path, so a second call on the same
// tooth starts from its own settings again.
template <class Comp>
AdaptedRecords adapt(ConversionTooth<Comp>& tooth, double centerFl, double centerMd, bool chamfer)
{
    AdaptedRecords r;
    r.marginA.setWidthFl(7.0);
    r.marginA.setWidthMd(8.0);
    // B is copied once both widths are set, so a later difference between A and B can only come
    // from adaptMargins().
    r.marginB = r.marginA;
    r.transformA.setCenterFl(centerFl);
    r.transformA.setCenterMd(centerMd);
    r.transformB = r.transformA;
    // A copy: adaptMargins() works on this record, and the tests can still compare it with the
    // parameters of the abutment component.
    r.abutment = tooth.tree.abutment->getParams();
    tooth.tree.abutment->getCore()->chamferMargin = chamfer;
    // Tilted path: the facial-lingual and mesial-distal angles differ.
    tooth.tree.restoration->setPoi(KTV::Vector3(0.3, -1.0, 0.1), false);
    KTV::CrownToCementedCrownConvert rule;
    rule.init(tooth.target, tooth.tree.crown);
    // The records are passed in and changed in place, which is why r is returned after the call.
    rule.adaptMargins(tooth.tree.abutment, tooth.target, r.abutment, r.marginA, r.marginB, r.transformA,
                      r.transformB);
    return r;
}

TEST(CrownToCementedCrownConvert, ChamferWidensTheMarginAndKeepsBothCentres)
{
    ConversionTooth<ButtCrown> tooth;
    // Both runs use one tooth and differ only in the mesial-distal centre, -0.2 against 0.5.
    // Whatever else the chamfer adds is the same in both and drops out of the difference.
    const AdaptedRecords first = adapt(tooth, 0.3, -0.2, true);
    const AdaptedRecords second = adapt(tooth, 0.3, 0.5, true);
    // The facial-lingual centre is built on centre_fl alone; the mesial-distal one on centre_md.
    EXPECT_DOUBLE_EQ(first.transformA.getCenterFl(), second.transformA.getCenterFl());
    // 0.5 - (-0.2) = 0.7: the starting centre passes through unscaled, with the same shift added
    // in both runs.
    EXPECT_NEAR(second.transformA.getCenterMd() - first.transformA.getCenterMd(), 0.7, 1e-12);
    // Adding 0.2 to the new mesial-distal centre gives its shift from -0.2. The facial-lingual
    // shift from 0.3 must not be the same, because the path is tilted by different angles in the
    // two directions.
    EXPECT_NE(first.transformA.getCenterFl(), 0.3 + (first.transformA.getCenterMd() + 0.2));
    // The chamfer (height 0.07 at 45 degrees) changes both widths.
    EXPECT_NE(first.marginA.getWidthFl(), 7.0);
    EXPECT_NE(first.marginA.getWidthMd(), 8.0);
    // No butt shoulder: the crown margin is the abutment margin.
    EXPECT_TRUE(first.marginB.equals(first.marginA));
    // The crown's transform has to follow the abutment's new centre too, not keep the value it
    // started with.
    EXPECT_EQ(first.transformB.getCenterMd(), first.transformA.getCenterMd());
    // The chamfer of the solid's own core is cleared.
    KTV::CementedCrownSolid* solid = tooth.target->getSolid();
    // When the solid wraps an inner solid that has a core, that core is the one examined;
    // otherwise the solid's own core is used.
    const KTV::AbutmentCore* inner =
        solid->innerSolid && solid->innerSolid->core ? solid->innerSolid->core : solid->core.get();
    EXPECT_FALSE(inner->chamferMargin);
}

TEST(CrownToCementedCrownConvert, WithoutChamferOrBevelTheMarginsStayAndTheBevelIsReset)
{
    ConversionTooth<ButtCrown> tooth;
    // Even with the tilted path, the widths 7.0 and 8.0 and the centres 0.3 and -0.2 come back
    // exactly, so the shifts seen in the chamfer test stem from the chamfer.
    const AdaptedRecords r = adapt(tooth, 0.3, -0.2, false);
    EXPECT_DOUBLE_EQ(r.marginA.getWidthFl(), 7.0);
    EXPECT_DOUBLE_EQ(r.marginA.getWidthMd(), 8.0);
    EXPECT_DOUBLE_EQ(r.transformA.getCenterFl(), 0.3);
    EXPECT_DOUBLE_EQ(r.transformA.getCenterMd(), -0.2);
    EXPECT_TRUE(r.abutment.equals(tooth.tree.abutment->getParams()));
}

TEST(CrownToCementedCrownConvert, ButtShoulderRaisesTheCrownMargin)
{
    struct Case
    {
        bool temporary;
        double butt;
    };
    // For the temporary crown, butt is only the expected value, as that class has no way to set a
    // height here.
    for (const Case c : {Case{false, 0.25}, Case{true, 0.0}})
    {
        // Declared outside the branches because each tooth is destroyed at the end of its own
        // branch, while the records are compared afterwards.
        AdaptedRecords r;
        if (c.temporary)
        {
            ConversionTooth<Temporary> tooth;
            r = adapt(tooth, 0.0, 0.0, true);
            EXPECT_DOUBLE_EQ(tooth.target->getSolid()->buttHeight, 0.0);
        }
        else
        {
            ConversionTooth<ButtCrown> tooth;
            // Has to come before adapt(), whose run is expected to bring the height to the solid.
            tooth.target->setButtHeight(c.butt);
            r = adapt(tooth, 0.0, 0.0, true);
            EXPECT_DOUBLE_EQ(tooth.target->getSolid()->buttHeight, c.butt);
        }
        if (c.butt == 0.0)
        {
            EXPECT_TRUE(r.marginB.equals(r.marginA)) << "temporary crown";
            continue;
        }
        // Both margins started with equal heights, so the crown's margin must now stand exactly
        // 0.25 above the abutment's.
        EXPECT_NEAR(r.marginB.getHeightFacial(), r.marginA.getHeightFacial() + c.butt, 1e-12);
        EXPECT_NEAR(r.marginB.getHeightRight(), r.marginA.getHeightRight() + c.butt, 1e-12);
        // The crown margin takes the raw outline distances, twice the abutment's halves, without the
        // chamfer terms.
        EXPECT_NE(r.marginB.getWidthFl(), r.marginA.getWidthFl());
    }
}

TEST(CrownToCementedCrownConvert, MissingToothDataThrowsAndChangesNothing)
{
    // No pool of the test's name in a new manager: no data access object.
    KTV::DesignConnectionManager::forgetInstance();
    // Built after the manager has been dropped, so that solve() meets a manager without a usable
    // pool.
    ConversionTooth<ButtCrown> tooth;
    KTV::CrownToCementedCrownConvert rule;
    rule.init(tooth.target, tooth.tree.crown);
    // Copies by value, taken before solve(), so that the later comparison does not look at the
    // same object twice.
    const KTV::AbutmentParameters before = tooth.target->getAbutmentParameters();
    const KTV::TransformParameters transformBefore = tooth.target->conversionTransforms[0];
    try
    {
        rule.solve();
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        // The exact text tells this failure apart from a table that can be read but has no row for
        // the tooth.
        EXPECT_STREQ(e.what(), "CrownToCementedCrownConvert::solve()-- can't access database.");
    }
    // solve() must fail before it writes anything to the target: a caller that catches the
    // exception still has the old design.
    EXPECT_TRUE(tooth.target->getAbutmentParameters().equals(before));
    EXPECT_TRUE(tooth.target->conversionTransforms[0].equals(transformBefore));
}

// The tooth data table of the design pool "test.SE" over the test's folder.
class ConversionWithToothData : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        // A failed assertion leaves SetUp() at once, before the folder and the pool are set up.
        ASSERT_TRUE(KTV::test::kDefaultPoolNamed);
        // The base class goes first, as folder() is used for the pool's path right below.
        OrderFolderTest::SetUp();
        KTV::DesignConnectionManager::getInstance()->addPools(
            "test.SE.url=DRIVER={XML File};PATH=" + folder() + "\n");
        KTV::DesignConnectionManager::releaseInstance();
    }
    // Writes one record for each tooth number given, with the same three clearances for all of
    // them. A tooth left out of the list has no row.
    void storeToothData(const std::vector<int>& teeth)
    {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                           "<QUORVANE_CASE_XML_2_4 xmlns=\"QUORVANE_CASE_XML_2_4\">";
        for (int tooth : teeth)
            text += "<TOOTH number=\"" + std::to_string(tooth) +
                    "\"><RECORD name=\"ozt_tooth_data\"><PARAMETER name=\"Uf_tooth_data_id\">" +
                    std::to_string(tooth) +
                    "</PARAMETER><PARAMETER name=\"Uf_occ_clearance\">1.5</PARAMETER>"
                    "<PARAMETER name=\"Uf_min_occ_clearance\">1</PARAMETER>"
                    "<PARAMETER name=\"Uf_max_occ_clearance\">2</PARAMETER></RECORD></TOOTH>";
        KTV::test::TempFolder::write(file("toothdata.xml"), text + "</QUORVANE_CASE_XML_2_4>\n");
        // Cleared after the file is written, so that the next read takes this content and not one
        // cached earlier.
        KTV::XmlCaseDAO::clearCache();
    }
};

TEST_F(ConversionWithToothData, ToothWithoutARowThrowsItsText)
{
    // The table exists but holds only tooth 8. Access therefore succeeds, and solve() fails one
    // step later, when it looks for tooth 19.
    storeToothData({8});
    ConversionTooth<ButtCrown> tooth(19);
    KTV::CrownToCementedCrownConvert rule;
    rule.init(tooth.target, tooth.tree.crown);
    try
    {
        rule.solve();
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "CrownToCementedCrownConvert::solve()-- tooth data not found.");
    }
}

TEST_F(ConversionWithToothData, CarriesTheCrownDesignOverToTheCementedCrown)
{
    storeToothData({19});
    ConversionTooth<ButtCrown> tooth(19);
    // A reference, so the setters below change the crown's own parameters, which solve() reads.
    KTV::CrownParameters& design = tooth.tree.crown->getAnatomicalCrownParameters();
    design.setSharpness(60.0);
    design.setIncisaledge(30.0);
    design.setLineangle(20.0);
    // Set before solve() because the occlusal offset enters the converted sharpness.
    tooth.target->crownOffsetParameters().setOffsetOcclusal(0.5);
    tooth.tree.abutment->getCore()->chamferMargin = true;
    KTV::CrownToCementedCrownConvert rule;
    // The gaps are set before init(), which leaves them alone: the 0.04 shows up in the stored
    // fossa height at the end.
    rule.lateralCementGap = 0.04;
    rule.occlusalCementGap = 0.04;
    rule.init(tooth.target, tooth.tree.crown);
    rule.solve();

    const KTV::CrownOffsetParameters& o = tooth.target->crownOffsetParameters();
    // 1.5 * 60 * 0.5 = 45. Sharpness is the one value of the three that is scaled; the incisal
    // edge and the line angle are taken over as they are.
    EXPECT_DOUBLE_EQ(o.getSharpness(), (2.0 - 0.5) * 60.0 * 0.5);
    EXPECT_DOUBLE_EQ(o.getIncisaledge(), 30.0);
    EXPECT_DOUBLE_EQ(o.getLineangle(), 20.0);
    // The solid's crown is the unit crown's model here, so it keeps the same placement.
    std::vector<double> source;
    tooth.model->getModelCoefficients(source);
    std::vector<double> target;
    tooth.target->getSolid()->crown->getModelCoefficients(target);
    EXPECT_EQ(source, target);
    // The abutment record of the crown: shoulders widened by the chamfer, shrunk by the gap.
    const KTV::AbutmentParameters stored = tooth.target->getAbutmentParameters();
    EXPECT_FALSE(stored.equals(tooth.tree.abutment->getParams()));
    // The fossa height takes the occlusal gap alone, so it shows the gap step apart from the
    // chamfer's effect on the shoulders.
    EXPECT_NEAR(stored.getFossaHeight(), tooth.tree.abutment->getParams().getFossaHeight() + 0.04, 1e-12);
    // The two conversion transforms: no butt shoulder, so they agree.
    EXPECT_TRUE(tooth.target->conversionTransforms[0].equals(tooth.target->conversionTransforms[1]));
}

} // namespace conversion_checks
