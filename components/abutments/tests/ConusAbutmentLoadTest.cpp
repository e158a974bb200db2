// The conus abutment's load and store of its conus record over a case of XML files.
#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/design/ConusAbutmentParametersDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/XmlDesignCoOption.h"
#include "data/orders/OrderNumberText.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "data/tests/support/OrderFixtures.h"
#include "design/models/AbutmentCore.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/AbutmentSolid.h"
#include "editor/bus/Command.h"
#include "geometry/tests/LogCapture.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The tests capture log lines by this logger name, so it has to match the one the component logs
// under. With a wrong name the checks for a message fail, but a check that a message is absent
// would pass without proving anything.
const char* const kConusLogger = "morvane.zpr.components.conusabutmentcomp";

// Interface 4 of implant 12 with the data tests' catalogues, a preference (conus values given
// or not) and the tooth's order options as the default pools; the shipped site settings. Tooth
// 14 under a restoration, with its margin component.
class ConusLoad : public KTV::test::OrderFolderTest
{
protected:
    // The base SetUp comes before the site settings and the case folder, which are pointed at its
    // folder, and the components are built last. A failed ASSERT here makes GoogleTest skip the
    // test body, while TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(KTV::test::kDefaultPoolNamed);
        OrderFolderTest::SetUp();
        KTV::test::useSiteSettings(m_folder, "");
        KTV::test::useCaseFolder(folder());
        auto* restoration = new KTV::RestorationComp("Restoration", brandel::CaseId(7), 0, 0);
        m_root.addChild(restoration);
        m_unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
        restoration->addChild(m_unit);
        m_unit->addChild(KTV::createMarginComp(brandel::CaseId(7), 14));
    }
    // Mirrors SetUp: the order folder goes first, then the site settings. The component tree is a
    // member and outlives both steps.
    void TearDown() override
    {
        OrderFolderTest::TearDown();
        KTV::test::leaveSiteSettings();
    }

    // Stores one order option for tooth 14 under the unit's case item id, so the unit has to exist
    // already. It returns void because the ASSERT macros need that.
    void conusOption(const std::string& code, const std::string& value)
    {
        KTV::XmlDesignOptionsCoOptionDAO dao("test.SE");
        ASSERT_TRUE(dao.create(std::make_shared<KTV::XmlDesignCoOption>(KTV::toCoNum(m_unit->getCaseItemId()),
                                                                        14, code, value)));
    }

    // Writes what dbselect will look up: the two order options, the matching interface row and the
    // preference. Call it before dbselect, since the component takes its values from these files.
    void conusCaseFiles(const KTV::Preference& preference)
    {
        conusOption("IMPLANT", "12");
        conusOption("H_INTERFACE", "4");
        KTV::XmlCaseDAO* proxy = KTV::XmlCaseDAO::getInstance(false, file("interfaceparameters.xml").c_str());
        proxy->LoadFile();
        // The interface id 4 and the implant id 12 repeat the two options stored above. If one
        // side changes, the other must follow, or the row no longer belongs to the tooth's order.
        const KTV::XmlValueMap values{{"Uf_interface_id", "4"},     {"Uf_implant_id", "12"},
                                      {"Uf_name", "Titanium"},      {"Uf_interface_dia", "4.0"},
                                      {"Uf_cbore_dia", "3.0"},      {"Uf_cbore_height", "1.2"},
                                      {"Uf_leadin_dia", "3.6"},     {"Uf_leadin_height", "0.3"},
                                      {"Uf_leadin_dia_2nd", "4.0"}, {"Uf_leadin_height_2nd", "0.4"}};
        // insertRecord reports how many values it stored, so a column that was not accepted shows
        // up as a smaller number than the ten given.
        ASSERT_EQ(proxy->insertRecord(2147483647, "ozt_interface_parameters", values), int(values.size()));
        ASSERT_TRUE(proxy->SaveFile());
        std::unique_ptr<KTV::PreferenceDAO> preferences(KTV::PreferenceDAOFactory::getDAO(""));
        ASSERT_TRUE(preferences);
        preferences->create(m_unit->getCaseItemId(), 14, preference);
        // Dropping the cache as the last step makes later reads go back to the saved files instead
        // of documents still held in memory.
        KTV::XmlCaseDAO::clearCache();
    }

    // Top diameter, core height and taper differ from the record defaults (5.0, 5.0, 3.0) and from
    // the stored row used below (3.8, 4.2, 5.0). A test can therefore tell from the numbers which
    // source won.
    static KTV::Preference conusPreference()
    {
        KTV::Preference preference;
        preference.setConusTopDiameter(4.5);
        preference.setConusCoreHeight(5.5);
        preference.setConusTaperAngle(4.0);
        return preference;
    }

    // Adds the component without loading it, so a test can start its log capture before it calls
    // dbselect.
    KTV::ConusAbutmentComp* addConus()
    {
        auto* conus = new KTV::ConusAbutmentComp("ConusAbutment", brandel::CaseId(7), 14);
        m_unit->addChild(conus);
        return conus;
    }

    // The factory returns a plain pointer that the caller has to delete; the unique_ptr takes over
    // that duty.
    std::unique_ptr<KTV::ConusAbutmentParametersDAO> conusDao()
    {
        return std::unique_ptr<KTV::ConusAbutmentParametersDAO>(
            KTV::ConusAbutmentParametersDAOFactory::getDAO(""));
    }

    KTV::QuorvaneCaseComp m_root{brandel::CaseId(7), 0};
    KTV::ToothUnitComp* m_unit = nullptr;
    KTV::Command m_select;
};

// Follows one load with no stored conus row: defaults first, then the preference values over them,
// then the settings passed to the solid and the cone worked out from the result.
TEST_F(ConusLoad, WithoutStoredRowTheDefaultsThenThePreferenceGiveTheCone)
{
    conusCaseFiles(conusPreference());
    KTV::ConusAbutmentComp* conus = addConus();
    // The capture must exist before dbselect, because the lines it checks are logged during the
    // load.
    KTV::test::LogCapture log(kConusLogger);
    conus->dbselect(m_select);
    ASSERT_TRUE(conus->parametersLoaded());

    // Each line is searched for on its own, so the test does not fix their order.
    const std::vector<std::string> info = log.messagesAt("INFO");
    const std::string item = std::to_string(m_unit->getCaseItemId());
    for (const std::string& line :
         {"No model info: " + item + " 14", std::string("Using default ConusAbutment parameters."),
          std::string("Setting conus parameters from preference...")})
        EXPECT_TRUE(KTV::test::contains(info, line)) << line;

    const KTV::ConusAbutmentParameters& record = conus->getConusAbutmentParameters();
    EXPECT_DOUBLE_EQ(record.getTopDiameter(), 4.5);
    EXPECT_DOUBLE_EQ(record.getCoreHeight(), 5.5);
    EXPECT_DOUBLE_EQ(record.getPoiTaperAngle(), 4.0);
    EXPECT_EQ(record.getVersion(), "12.7.3-1");
    EXPECT_EQ(record.getOperation(), "ZPR6 Operation");

    // The settings of the built-in table, handed to the solid.
    EXPECT_DOUBLE_EQ(conus->indexingDistance(), 2.5);
    // The indexing values are checked twice, on the component here and on the solid below, so a
    // value that was read but not handed on is noticed.
    EXPECT_DOUBLE_EQ(conus->indexingRadius(), 1.5);
    EXPECT_DOUBLE_EQ(conus->indexingCylinderHeight(), 0.75);
    EXPECT_DOUBLE_EQ(conus->dimpleDistance1(), 3.25);
    EXPECT_DOUBLE_EQ(conus->dimpleDistance2(), 3.35);
    EXPECT_DOUBLE_EQ(conus->dimpleHeight1(), 2.25);
    EXPECT_DOUBLE_EQ(conus->dimpleHeight2(), 3.5);
    EXPECT_DOUBLE_EQ(conus->dimpleAngleFacial(), 40.0);
    EXPECT_DOUBLE_EQ(conus->dimpleMaxSize(), 1.2);
    EXPECT_DOUBLE_EQ(conus->conusCoreHeightBuffer(), 0.2);
    EXPECT_DOUBLE_EQ(conus->getSolid()->indexingDistance, 2.5);
    EXPECT_DOUBLE_EQ(conus->getSolid()->indexingRadius, 1.5);
    EXPECT_DOUBLE_EQ(conus->getSolid()->indexingCylinderHeight, 0.75);
    EXPECT_DOUBLE_EQ(conus->getSolid()->dimpleRadius, 1.5);

    // Emergence heights from the settings; the models in their conus variants; the cone computed.
    const KTV::AbutmentParameters& a = conus->getParams();
    for (double h :
         {a.getEmergHeightFace(), a.getEmergHeightLeft(), a.getEmergHeightLing(), a.getEmergHeightRight()})
        EXPECT_DOUBLE_EQ(h, 0.1);
    EXPECT_DOUBLE_EQ(a.getShoulderFacial(), 0.001);
    EXPECT_FALSE(a.getSmoothAbutment());
    EXPECT_FALSE(conus->getBaseSurface()->profileFlag);
    EXPECT_TRUE(conus->getOcclusalProfile()->flat);
    EXPECT_TRUE(conus->getCore()->smoothTopDisabled);
    KTV::MarginComp* margin = m_unit->getMarginComp();
    EXPECT_TRUE(margin->getMarginModel()->elliptic);
    EXPECT_EQ(margin->getParams().getFlatMargin(), 0);
    // The draft of 2.0 is half the taper angle of 4.0 taken from the preference.
    EXPECT_DOUBLE_EQ(a.getPoiDraft(), 2.0);
    // The 5.7 is the core height 5.5 plus the buffer 0.2, counted from the margin's facial height.
    // A tolerance is used because the sum is computed.
    EXPECT_NEAR(a.getCuspHeightFacial(), margin->getParams().getHeightFacial() + 5.7, 1e-9);
}

// The preference is present here too, with other numbers, so the test shows that a stored row
// takes precedence over it.
TEST_F(ConusLoad, StoredRowKeepsItsValuesWithoutThePreference)
{
    conusCaseFiles(conusPreference());
    KTV::ConusAbutmentParameters stored;
    stored.setTopDiameter(3.8);
    stored.setCoreHeight(4.2);
    stored.setPoiTaperAngle(5.0);
    auto dao = conusDao();
    ASSERT_TRUE(dao);
    // An id of -1 marks a record without a stored row. Stopping here keeps a failed write from
    // looking like a wrong load later.
    ASSERT_NE(dao->create(m_unit->getCaseItemId(), 14, stored).getCaseToothId(), -1);
    KTV::XmlCaseDAO::clearCache();

    KTV::ConusAbutmentComp* conus = addConus();
    KTV::test::LogCapture log(kConusLogger);
    conus->dbselect(m_select);
    const KTV::ConusAbutmentParameters& record = conus->getConusAbutmentParameters();
    EXPECT_DOUBLE_EQ(record.getTopDiameter(), 3.8);
    EXPECT_DOUBLE_EQ(record.getCoreHeight(), 4.2);
    EXPECT_DOUBLE_EQ(record.getPoiTaperAngle(), 5.0);
    // Together with the values above this shows that the preference step was skipped, not that it
    // ran and happened to give the same numbers.
    EXPECT_FALSE(KTV::test::contains(log.messagesAt("INFO"), "Setting conus parameters from preference..."));
}

// A preference without conus values would give a cone of zero taper: the record keeps its own.
TEST_F(ConusLoad, PreferenceWithoutConusValuesKeepsTheRecordDefaults)
{
    conusCaseFiles(KTV::Preference());
    KTV::ConusAbutmentComp* conus = addConus();
    ASSERT_NO_THROW(conus->dbselect(m_select));
    const KTV::ConusAbutmentParameters& record = conus->getConusAbutmentParameters();
    EXPECT_DOUBLE_EQ(record.getTopDiameter(), 5.0);
    EXPECT_DOUBLE_EQ(record.getCoreHeight(), 5.0);
    EXPECT_DOUBLE_EQ(record.getPoiTaperAngle(), 3.0);
}

// Insert and update write the same record one after the other. The log lines show the ids given to
// it, and a fresh read at the end shows what reached the file.
TEST_F(ConusLoad, InsertThenUpdateStoreTheConusRecordRows)
{
    conusCaseFiles(conusPreference());
    KTV::ConusAbutmentComp* conus = addConus();
    conus->dbselect(m_select);
    // Both messages start with the case item id and the tooth number, joined by a hyphen.
    const std::string head = std::to_string(m_unit->getCaseItemId()) + "-14";
    {
        // Each step has its own block and capture, so the insert's messages cannot satisfy the
        // check on the update.
        KTV::test::LogCapture log(kConusLogger);
        conus->dbinsertParameters();
        const KTV::ConusAbutmentParameters& record = conus->getConusAbutmentParameters();
        ASSERT_NE(record.getCaseToothId(), -1);
        // The ids are read after the insert because the record receives them there; the message
        // ends with the tooth id and the sequence number.
        const std::string id =
            std::to_string(record.getCaseToothId()) + " " + std::to_string(record.getSeq());
        EXPECT_TRUE(KTV::test::contains(log.messagesAt("INFO"),
                                        head + ": saved ConusAbutment parameters, id is " + id));
    }
    {
        // One value is changed between the two stores, so the final read can tell the updated row
        // from the inserted one with 5.5.
        conus->getConusAbutmentParameters().setCoreHeight(6.0);
        KTV::test::LogCapture log(kConusLogger);
        conus->dbupdateParameters();
        const KTV::ConusAbutmentParameters& record = conus->getConusAbutmentParameters();
        const std::string id = std::to_string(record.getCaseToothId());
        EXPECT_TRUE(KTV::test::contains(log.messagesAt("INFO"),
                                        head + " (" + id + ") : updated conus abutment parameters, id is " +
                                            id + " " + std::to_string(record.getSeq())));
    }
    // Without this the read below could be answered from memory and would say nothing about the
    // saved file.
    KTV::XmlCaseDAO::clearCache();
    auto dao = conusDao();
    ASSERT_TRUE(dao);
    const KTV::ConusAbutmentParameters newest = dao->read(m_unit->getCaseItemId(), 14, nullptr);
    // The new core height is back and the top diameter still has the preference's 4.5, so the
    // update stored the full record and not just the changed value.
    EXPECT_DOUBLE_EQ(newest.getCoreHeight(), 6.0);
    EXPECT_DOUBLE_EQ(newest.getTopDiameter(), 4.5);
    EXPECT_EQ(newest.getVersion(), "12.7.3-1");
}

} // namespace

namespace
{

// This tooth's models give the solid no crossing of core and occlusal profile: no top to measure.
TEST_F(ConusLoad, MinimumTopHeightWithoutCrossingsIsZero)
{
    conusCaseFiles(conusPreference());
    KTV::ConusAbutmentComp* conus = addConus();
    conus->dbselect(m_select);
    ASSERT_TRUE(conus->parametersLoaded());
    // This is the condition the test depends on: with crossings present, a result of zero would
    // mean something else, so the test stops if there are any.
    ASSERT_TRUE(conus->getSolid()->getCrossingPoints().empty());
    EXPECT_DOUBLE_EQ(conus->getMinConusTopHeight(), 0.0);
}

} // namespace
