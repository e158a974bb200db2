// Loading, defaults and solid set-up of cemented and temporary crowns over a case of XML files with
// the order's options, the preference and the shipped site settings.
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/TempCrownComp.h"

#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/commands/update/RecordSelection.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/ConnectionManager.h"
#include "data/catalogues/ScrewData.h"
#include "data/design/CrownOffsetParametersDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/material/DetermineMaterial.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/TqdCoOption.h"
#include "data/orders/OrderNumberText.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "data/tests/support/OrderFixtures.h"
#include "design/solids/ASA.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/CounterBore.h"
#include "editor/bus/Command.h"
#include "geometry/tests/LogCapture.h"
#include "services/DataPaths.h"
#include "services/Session.h"
#include "tools/fixtures/LsmTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using KTV::CrownOffsetParameters;

// The two crown types log on separate loggers, so a capture on one name does not see the other
// type's lines.
const char* const kCementedLogger = "morvane.zpr.components.cementedcrowncomp";
const char* const kTempLogger = "morvane.zpr.components.tempcrowncomp";

// The default pools are "test.SE": named before any test of the program makes a connection manager.
const bool kDefaultPoolNamed = []
{
    ::setenv("QUORVANE_ENV", "test", 1);
    ::setenv("QUORVANE_FACILITY", "SE", 1);
    // The value only gives the initializer something to return; what counts is that the two
    // variables are set during static initialization, before main starts the tests.
    return true;
}();

// Gives the tests a way to the crown's offset record, which a derived class can reach but a test
// body cannot. The record is returned by reference, so a test can also write to it before a load.
template <class Comp> class Open : public Comp
{
public:
    // The case id is fixed at 7, the case for which the helpers below write options and
    // preferences.
    Open(int tooth) : Comp("Crown", brandel::CaseId(7), tooth, nullptr) {}
    CrownOffsetParameters& offsets() { return this->m_crownOffsetParameters; }
};

// The crown offsets a stored preference holds.
struct StoredPreference
{
    // Distal comes before mesial here, so {0.7, 0.6, 0.9, 0.2, 0.4} means distal 0.2 and mesial
    // 0.4.
    double facial, lingual, occlusal, distal, mesial;
};

struct Offsets
{
    // Ordered by side of the tooth, with occlusal last, whereas StoredPreference has it third. The
    // initializer lists of the two structs are therefore not interchangeable.
    double facial, lingual, left, right, occlusal;
};

void expectOffsets(const CrownOffsetParameters& r, const Offsets& o)
{
    EXPECT_DOUBLE_EQ(r.getOffsetFacial(), o.facial);
    EXPECT_DOUBLE_EQ(r.getOffsetLingual(), o.lingual);
    EXPECT_DOUBLE_EQ(r.getOffsetLeft(), o.left);
    EXPECT_DOUBLE_EQ(r.getOffsetRight(), o.right);
    EXPECT_DOUBLE_EQ(r.getOffsetOcclusal(), o.occlusal);
}

// Whatever the defaults came from: no shoulders, the four unsaved shape values 0.2, stamped.
void expectDefaultShape(const CrownOffsetParameters& r)
{
    EXPECT_EQ(r.getShoulderFacial(), 0.0);
    EXPECT_EQ(r.getShoulderLingual(), 0.0);
    EXPECT_EQ(r.getShoulderLeft(), 0.0);
    EXPECT_EQ(r.getShoulderRight(), 0.0);
    for (double value : {r.getAuxValue1(), r.getAuxValue2(), r.getAuxValue3(), r.getAuxValue4()})
        EXPECT_DOUBLE_EQ(value, 0.2);
    EXPECT_EQ(r.getVersion(), "12.7.3-1");
    EXPECT_EQ(r.getOperation(), "ZPR6 Operation");
    // The expected site is asked for at run time, so the check does not depend on the machine that
    // runs it.
    EXPECT_EQ(r.getSite(), KTV::getComputerName());
}

// The two INFO lines of defaults for the component number, one after the other, or neither (the
// crown's own load logs its lines for its own number on the same logger).
void expectDefaultLines(const std::vector<std::string>& info, int number, const std::string& line,
                        bool logged)
{
    // The text holds the case id and the component number, for example "No model info: 7 803" for
    // the cemented crown of tooth 3.
    const std::string noModel = "No model info: 7 " + std::to_string(number);
    const auto at = std::find(info.begin(), info.end(), noModel);
    EXPECT_EQ(at != info.end(), logged) << noModel;
    // An exact count also fails when the defaults are applied twice in one load.
    EXPECT_EQ(std::count(info.begin(), info.end(), line), logged ? 1 : 0) << line;
    // EXPECT_EQ does not stop the function, so the iterator is tested again before it is used;
    // otherwise a missing line would lead to a step past the end.
    if (logged && at != info.end())
    {
        EXPECT_TRUE(at + 1 != info.end() && *(at + 1) == line);
    }
}

// The case files of a fresh folder as the default pools of both sides, the shipped site settings
// with extra lines, the statistical crowns' shape data; the crowns sit in tooth units below a case
// root after the unit's own crown.
class CementedCrownStorage : public KTV::test::OrderFolderTest
{
protected:
    // Settings and pools have to be in place before a test writes a row or loads a crown. The
    // environment, the session and the material answers outlive a single test, so they are set or
    // cleared here.
    void SetUp() override
    {
        ASSERT_TRUE(kDefaultPoolNamed);
        OrderFolderTest::SetUp();
        settings("");
        // One pool text serves both the design and the business side, so crown rows and order
        // options land in the same folder of case files.
        const std::string pools = "test.SE.url=DRIVER={XML File};PATH=" + folder() + "\n";
        KTV::DesignConnectionManager::getInstance()->addPools(pools);
        KTV::BusinessConnectionManager::getInstance()->addPools(pools);
        KTV::DesignConnectionManager::releaseInstance();
        KTV::BusinessConnectionManager::releaseInstance();
        KTV::fixtures::writeArchTemplates(std::filesystem::path(KTV::DataPaths::acm()));
        // Every test uses case 7, so an answer remembered from an earlier test could otherwise be
        // taken for this one's.
        KTV::DetermineMaterial::clearAnswers();
    }
    void TearDown() override
    {
        ::unsetenv("QUORVANE_PUBLIC");
        // The session is reset after the variable is gone, so a later session is not pointed at
        // this test's folder.
        KTV::Session::reset();
        KTV::DetermineMaterial::clearAnswers();
        OrderFolderTest::TearDown();
    }

    // Builds the settings file anew from the shipped defaults on each call, so the extra lines of
    // an earlier call do not add up. A test may call it once per case, as the counterbore test
    // does.
    void settings(const std::string& lines)
    {
        std::filesystem::create_directories(m_folder.path() / "public");
        std::ifstream shipped(KTV_SHIPPED_DEFAULTS);
        std::stringstream text;
        text << shipped.rdbuf() << lines;
        // The stream is a temporary that is closed at the end of this statement, so the whole file
        // is on disk before the session is reset.
        std::ofstream(file("public/defaults.txt")) << text.str();
        ::setenv("QUORVANE_PUBLIC", file("public").c_str(), 1);
        // Comes last: settings read before the new file and variable were in place must not be
        // kept.
        KTV::Session::reset();
    }

    // Writes one option of the order for a tooth. It also forgets all material answers, so a test
    // that mixes it with storeAnswer has to store its answers afterwards.
    void option(int tooth, const std::string& code, const std::string& value)
    {
        KTV::XmlBusinessOptionsCoOptionDAO dao("test.SE");
        ASSERT_TRUE(dao.create(std::make_shared<KTV::TqdCoOption>(KTV::toCoNum(7), tooth, code, value)));
        // Without this a case file read earlier would be served from the cache and the new option
        // would not be seen.
        KTV::XmlCaseDAO::clearCache();
        KTV::DetermineMaterial::clearAnswers();
    }

    // The number is the component number, not the tooth: the tests pass 800 + tooth for a cemented
    // crown and 900 + tooth for a temporary one.
    void preference(int number, const StoredPreference& p)
    {
        std::unique_ptr<KTV::PreferenceDAO> dao(KTV::PreferenceDAOFactory::getDAO(""));
        ASSERT_TRUE(dao);
        KTV::Preference record;
        record.setFacialOffset(p.facial);
        record.setLingualOffset(p.lingual);
        record.setOcclusalOffset(p.occlusal);
        record.setDistalOffset(p.distal);
        record.setMesialOffset(p.mesial);
        dao->create(7, number, record);
        KTV::XmlCaseDAO::clearCache();
    }

    // Makes a new tooth unit on each call, even for a tooth that already has one, as when a loop
    // adds a crown for tooth 5 in every round. Options and preferences for the tooth should be
    // written before the crown is loaded.
    template <class Comp> Open<Comp>* add(int tooth)
    {
        auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), tooth);
        m_root.addChild(unit);
        unit->addChild(new KTV::CrownComp("UnitCrown", brandel::CaseId(7), tooth));
        auto* crown = new Open<Comp>(tooth);
        unit->addChild(crown);
        return crown;
    }

    KTV::QuorvaneCaseComp m_root{brandel::CaseId(7), 0};
    // A plain command without a record selection, so loads run with it are not narrowed to chosen
    // teeth.
    KTV::Command m_select;
};

// Checks the order of precedence: a full contour order gives zero offsets even when a preference
// is stored, then the preference counts, and the built-in values come last. Each case has its own
// tooth, so rows written for one do not reach the next.
TEST_F(CementedCrownStorage, WithoutARowTheDefaultsFollowTheOrderAndThePreference)
{
    // All five values differ, so a swapped pair of fields shows up.
    const StoredPreference offsets{0.7, 0.6, 0.9, 0.2, 0.4};
    struct Case
    {
        const char* name;
        int tooth;
        bool fullContour;
        // Null means that no preference row is written for the tooth.
        const StoredPreference* stored;
        Offsets expected;
        // The component number when the offsets came from the preference, such as 805 for tooth 5,
        // and -1 otherwise.
        int caseToothId;
        // Only the built-in values are announced in the log; zeros for full contour and values
        // from a preference are silent.
        bool logged;
    };
    const std::vector<Case> cases{
        {"no preference", 3, false, nullptr, {0.5, 0.3, 0.3, 0.3, 0.5}, -1, true},
        // Mesial is left in the first and third quadrants.
        {"preference, first quadrant", 5, false, &offsets, {0.7, 0.6, 0.4, 0.2, 0.9}, 805, false},
        {"preference, second quadrant", 12, false, &offsets, {0.7, 0.6, 0.2, 0.4, 0.9}, 812, false},
        {"full contour", 6, true, &offsets, {0.0, 0.0, 0.0, 0.0, 0.0}, -1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.fullContour)
            option(c.tooth, "FullContourCrown", "1");
        if (c.stored)
            preference(800 + c.tooth, *c.stored);
        auto* crown = add<KTV::CementedCrownComp>(c.tooth);
        // A fresh capture per round keeps the lines of earlier crowns out of the count.
        KTV::test::LogCapture log(kCementedLogger);
        crown->dbselectParameters(m_select);
        expectOffsets(crown->offsets(), c.expected);
        expectDefaultShape(crown->offsets());
        EXPECT_EQ(crown->offsets().getCaseToothId(), c.caseToothId);
        expectDefaultLines(log.messagesAt("INFO"), 800 + c.tooth, "Using default Cemented Crown parameters.",
                           c.logged);
    }
}

// A temporary crown has zero offsets on all sides; only the occlusal one can differ, and only when
// the order puts the crown out of occlusion.
TEST_F(CementedCrownStorage, TemporaryCrownDefaultsFollowItsOcclusion)
{
    const StoredPreference stored{0.7, 0.6, 0.9, 0.2, 0.4};
    struct Case
    {
        const char* name;
        int tooth;
        const char* outOfOcclusion;
        bool withPreference;
        double occlusal;
        int style;
        bool logged;
    };
    // Tooth 3 has a preference but is in occlusion, so it is not used and the id stays -1. Tooth 4
    // falls back to 0.5 with a log line. Tooth 5 takes the preference, seen by its id 905, not by
    // its offset.
    const std::vector<Case> cases{
        {"in occlusion", 3, "0", true, 0.0, 0, false},
        {"out of occlusion without preference", 4, "1", false, 0.5, 1, true},
        // The case files keep no crown offsets in a temporary crown's preference row: it gives 0.
        {"out of occlusion with preference", 5, "1", true, 0.0, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        option(c.tooth, "TempCrownOutOfOcclusion", c.outOfOcclusion);
        if (c.withPreference)
            preference(900 + c.tooth, stored);
        auto* temp = add<KTV::TempCrownComp>(c.tooth);
        // Asked before the load, so the answer has to come from the order's option and not from a
        // loaded record.
        EXPECT_EQ(temp->isOutOfOcclusion(), std::string(c.outOfOcclusion) == "1");
        EXPECT_EQ(temp->isInOcclusionTempCrown(), std::string(c.outOfOcclusion) == "0");
        KTV::test::LogCapture log(kTempLogger);
        temp->dbselectParameters(m_select);
        expectOffsets(temp->offsets(), {0.0, 0.0, 0.0, 0.0, c.occlusal});
        expectDefaultShape(temp->offsets());
        EXPECT_EQ(temp->getSolid()->crownStyle, c.style);
        // True only for the third case, which expects 905; the in-occlusion case fails on its
        // style 0 and the case without a preference on its first condition.
        EXPECT_EQ(temp->offsets().getCaseToothId(),
                  c.withPreference && !c.logged && c.style == 1 ? 900 + c.tooth : -1);
        expectDefaultLines(log.messagesAt("INFO"), 900 + c.tooth, "Using default Temp Crown parameters.",
                           c.logged);
    }
}

TEST_F(CementedCrownStorage, AStoredRowIsLoadedStampedAndGivenToTheSolid)
{
    std::unique_ptr<KTV::CrownOffsetParametersDAO> dao(KTV::CrownOffsetParametersDAOFactory::getDAO(""));
    ASSERT_TRUE(dao);
    CrownOffsetParameters row;
    // Neither 1.1 nor the shoulder 0.25 is a default value (0.5 and 0.0), so finding them proves
    // that the row was read.
    row.setOffsetFacial(1.1);
    row.setShoulderLingual(0.25);
    dao->create(7, 805, row);
    KTV::XmlCaseDAO::clearCache();
    auto* crown = add<KTV::CementedCrownComp>(5);
    KTV::test::LogCapture log(kCementedLogger);
    crown->dbselectParameters(m_select);
    expectDefaultLines(log.messagesAt("INFO"), 805, "Using default Cemented Crown parameters.", false);
    const CrownOffsetParameters& r = crown->offsets();
    EXPECT_NE(r.getCaseToothId(), -1);
    EXPECT_DOUBLE_EQ(r.getOffsetFacial(), 1.1);
    EXPECT_DOUBLE_EQ(r.getShoulderLingual(), 0.25);
    // The row was created without a version or operation being set, so these come from the load
    // itself.
    EXPECT_EQ(r.getVersion(), "12.7.3-1");
    EXPECT_EQ(r.getOperation(), "ZPR6 Operation");
    KTV::CementedCrownSolid* solid = crown->getSolid();
    // The solid points at the component's own record and holds no copy, so a later change of the
    // offsets reaches the solid too.
    EXPECT_EQ(solid->crownOffsets, &crown->offsets());
    ASSERT_NE(solid->counterBore, nullptr);
    // The shipped zirconia wall; "EnableCBore" is off by default.
    EXPECT_DOUBLE_EQ(solid->counterBore->minimumWallThickness, 0.2);
    EXPECT_FALSE(solid->counterboreEnabled);
    EXPECT_EQ(crown->getShade(), "White");
    EXPECT_FALSE(crown->isAsaEnabled());
}

TEST_F(CementedCrownStorage, ASelectionWithoutTheToothsRowLoadsNothing)
{
    auto* crown = add<KTV::CementedCrownComp>(5);
    // A marker that no default or stored row would give; if it survives, the record was not
    // touched.
    crown->offsets().setOffsetFacial(0.33);
    auto selection = std::make_shared<KTV::RecordSelection>();
    // The selection is not empty but names tooth 9, while the crown is on tooth 5.
    selection->set(9, KTV::RecordSelection::CrownOffsetParameters, 1);
    KTV::SelectRecCmd select(KTV::Command::Targets(), selection);
    KTV::test::LogCapture log(kCementedLogger);
    crown->dbselectParameters(select);
    EXPECT_DOUBLE_EQ(crown->offsets().getOffsetFacial(), 0.33);
    // Still empty, so the record was not even stamped.
    EXPECT_EQ(crown->offsets().getVersion(), "");
    // Neither the defaults nor the crown's own load (which logs on the same logger) ran.
    EXPECT_TRUE(log.messagesAt("INFO").empty());
}

// setUpSolid is called without a load, and the style is put on the solid by hand to stand for a
// loaded one.
TEST_F(CementedCrownStorage, CutbackStyleFromTheOrderUnlessALoadedPartialStyleHolds)
{
    struct Case
    {
        const char* name;
        int tooth;
        std::vector<std::pair<const char*, const char*>> options;
        int loadedStyle;
        int style;
    };
    // Without answers the style stays as it was. Full contour gives 0, and the cutback answers 1
    // and 3 give styles 2 and 4. A loaded style 3 wins even over a full contour order.
    const std::vector<Case> cases{
        {"no question answers: full cutback kept", 3, {}, 1, 1},
        {"full contour", 4, {{"FullContourCrown", "1"}}, 1, 0},
        {"lingual collar", 5, {{"CUTBACKTYPE", "1"}}, 1, 2},
        {"lingual proximal occlusal", 6, {{"CUTBACKTYPE", "3"}}, 0, 4},
        {"a loaded lingual proximal style stays", 7, {{"FullContourCrown", "1"}}, 3, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const auto& [code, value] : c.options)
            option(c.tooth, code, value);
        auto* crown = add<KTV::CementedCrownComp>(c.tooth);
        crown->getSolid()->crownStyle = c.loadedStyle;
        crown->setUpSolid();
        EXPECT_EQ(crown->getSolid()->crownStyle, c.style);
    }
}

TEST_F(CementedCrownStorage, ASettingForcesAPartialCutbackExceptOnFullContourCrowns)
{
    // The setting applies to the whole site, so the crown of tooth 3 gets style 3 with no option
    // in its order.
    settings("*Crown*CutbackType: LingualProximal\n");
    option(4, "FullContourCrown", "1");
    auto* forced = add<KTV::CementedCrownComp>(3);
    forced->dbselectParameters(m_select);
    EXPECT_EQ(forced->getSolid()->crownStyle, 3);
    EXPECT_EQ(forced->getSolid()->crownOffsets, &forced->offsets());
    auto* fullContour = add<KTV::CementedCrownComp>(4);
    fullContour->dbselectParameters(m_select);
    // The same setting is in force here, but the order's full contour option outranks it and gives
    // 0.
    EXPECT_EQ(fullContour->getSolid()->crownStyle, 0);
}

} // namespace

namespace
{

TEST_F(CementedCrownStorage, CounterboreOfTheInterfaceWidenedForDovrenAndOffWithScrewAccess)
{
    struct Case
    {
        const char* name;
        bool dovren;
        bool screwAccess;
        const char* enableSetting;
        bool enabled;
        double radius;
    };
    // The radius is half the interface diameter, 3.0 / 2 = 1.5, and 0.04 more for a Dovren crown.
    // In the last case the counterbore is off although the setting says yes, yet its radius is
    // still the widened one.
    const std::vector<Case> cases{
        {"switched off", false, false, "no", false, 1.5},
        {"switched on", false, false, "yes", true, 1.5},
        {"Dovren forces it on", true, false, "no", true, 1.54},
        {"screw access excludes it", true, true, "yes", false, 1.54},
    };
    // Shared by all rounds: both Dovren cases expect 1.54, so the widening must not be written
    // back into this record.
    KTV::InterfaceParameters interface;
    interface.cboreDia = 3.0;
    interface.cboreHeight = 1.2;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        settings(std::string("*CementedCrown*EnableCBore: ") + c.enableSetting + "\n");
        KTV::DetermineMaterial::clearAnswers();
        // Stored directly instead of through options, and false is stored as well, so both answers
        // are fixed in every round.
        KTV::DetermineMaterial::storeAnswer(7, 5, KTV::DetermineMaterial::DovrenCrown, c.dovren);
        KTV::DetermineMaterial::storeAnswer(7, 5, KTV::DetermineMaterial::AngulatedScrewAccess,
                                            c.screwAccess);
        auto* crown = add<KTV::CementedCrownComp>(5);
        crown->setScrewData(&interface);
        crown->setUpSolid();
        KTV::CementedCrownSolid* solid = crown->getSolid();
        EXPECT_EQ(solid->counterboreEnabled, c.enabled);
        // The counterbore exists even when it is disabled; only the flag on the solid tells
        // whether it is used.
        ASSERT_NE(solid->counterBore, nullptr);
        EXPECT_NEAR(solid->counterBore->radius, c.radius, 1e-12);
        EXPECT_DOUBLE_EQ(solid->counterBore->height, 1.2);
    }
}

} // namespace

namespace
{

// A Dovren crown with angulated screw access: both channels from the screwdriver settings and the
// screw and interface of the unit's abutment (here the records' defaults: no catalogue names them).
TEST_F(CementedCrownStorage, ScrewAccessOfADovrenCrownSetsUpBothChannels)
{
    KTV::DetermineMaterial::storeAnswer(7, 5, KTV::DetermineMaterial::DovrenCrown, true);
    KTV::DetermineMaterial::storeAnswer(7, 5, KTV::DetermineMaterial::AngulatedScrewAccess, true);
    auto* crown = add<KTV::CementedCrownComp>(5);
    // The abutment goes into the crown's own tooth unit, and before the load, because the channels
    // take their screw and interface from it.
    crown->getParent()->addChild(
        new KTV::TitaniumAbutmentComp("TitaniumAbutment", brandel::CaseId(7), 5, false));
    crown->dbselectParameters(m_select);
    ASSERT_TRUE(crown->isAsaEnabled());
    KTV::CementedCrownSolid* solid = crown->getSolid();
    EXPECT_TRUE(solid->channelEnabled);
    EXPECT_FALSE(solid->counterboreEnabled) << "a screw channel excludes the counterbore";
    ASSERT_NE(solid->innerChannel, nullptr);
    ASSERT_NE(solid->outerChannel, nullptr);
    // base = screw head height + interface counterbore height; top = 1.25 + base + 2.0 / 2,
    // bottom = base - 0.9, radius 1.0, clearance 0.2; the first channel is the primary one.
    const double base = KTV::ScrewData().headHeight + KTV::InterfaceParameters().cboreHeight;
    for (KTV::ASA* channel : {solid->innerChannel, solid->outerChannel})
    {
        EXPECT_TRUE(channel->active);
        EXPECT_NEAR(channel->lowDepth, 1.25 + base + 1.0, 1e-12);
        EXPECT_NEAR(channel->pivotDepth, base - 0.9, 1e-12);
        EXPECT_DOUBLE_EQ(channel->radius, 1.0);
        EXPECT_DOUBLE_EQ(channel->wallWidth, 0.2);
        // Both channels refer to the solid's one counterbore, not to copies of it.
        EXPECT_EQ(channel->counterBore, solid->counterBore);
    }
    // This flag is the one difference checked between the two channels: the inner one is the
    // primary.
    EXPECT_TRUE(solid->innerChannel->flatStartPlane);
    EXPECT_FALSE(solid->outerChannel->flatStartPlane);
}

} // namespace
