/*
 * Writes order options, catalogue records, preferences and parameter rows as XML files for one
 * tooth, lets an abutment component load them, and checks which source won for a given value. The
 * flow is the same throughout: fixture helpers write the input, the XML document cache is cleared,
 * dbselect runs, and the component's members are inspected. Clearing has to follow the last write,
 * since the load is meant to work from the files. Tests that load more than once hang a new
 * component under the same tooth unit, so state from an earlier load cannot supply the expected
 * value. Saving, feeding the solver and refusing to save after a failed load are covered as well.
 */
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/ConnectionManager.h"
#include "data/access/DAOSysException.h"
#include "data/design/AbutmentParametersDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/material/DetermineMaterial.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/XmlDesignCoOption.h"
#include "data/orders/OrderNumberText.h"
#include "data/production/ProcessTimingDAO.h"
#include "data/production/UserClock.h"
#include "data/records/MarginParameters.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "data/tests/support/OrderFixtures.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "design/solids/CounterBore.h"
#include "editor/bus/Command.h"
#include "geometry/tests/LogCapture.h"
#include "services/Config.h"
#include "services/Environment.h"
#include "services/Session.h"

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

using KTV::AbutmentParameters;

// The lambda runs during static initialisation, so both variables are set before a test body asks
// for its environment. The last argument of 1 makes setenv replace values inherited from the
// shell. The two values joined by a dot give the "test.SE" with which the option DAOs are opened
// below.
const bool kDefaultPoolNamed = []
{
    ::setenv("QUORVANE_ENV", "test", 1);
    ::setenv("QUORVANE_FACILITY", "SE", 1);
    return true;
}();

using Abutment = KTV::test::TestAbutment;

// A case of XML files in the test's folder, the default pool of both sides: the order options of
// the tooth, the interface catalogue with interface 4, the screw, blank and cross-reference
// catalogues of the data tests, and the tooth's design preference; the shipped site settings.
class AbutmentLoad : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test writes its files
        // under a wrong pool name.
        ASSERT_TRUE(KTV::test::kDefaultPoolNamed);
        OrderFolderTest::SetUp();
        // Starts with no extra settings; tests that depend on a site switch call this again with
        // their own lines before loading.
        KTV::test::useSiteSettings(m_folder, "");
        KTV::test::useCaseFolder(folder());

        m_abutment = KTV::test::addAbutmentUnit(m_root, 14, false, &m_unit);
        // The id is taken from the component itself, so the helpers file their records under the
        // same id that the load will look up.
        m_case = m_abutment->getCaseItemId();
    }
    void TearDown() override
    {
        OrderFolderTest::TearDown();
        // The settings were set up on this test's folder, so they are left again here instead of
        // being carried into the next test.
        KTV::test::leaveSiteSettings();
    }

    // Stores one order option for tooth 14. An ASSERT in a helper leaves just the helper: the
    // failure is recorded, but the calling test carries on.
    void option(const std::string& code, const std::string& value)
    {
        KTV::XmlDesignOptionsCoOptionDAO dao("test.SE");
        ASSERT_TRUE(
            dao.create(std::make_shared<KTV::XmlDesignCoOption>(KTV::toCoNum(m_case), 14, code, value)));
    }

    // Adds one interface record to the catalogue file. Some figures return in the expectations:
    // the counterbore diameter 3.0 becomes a radius of 1.5, and the second lead-in diameter 4.0
    // becomes the reset transit diameter. The diameter passed in serves as the last fallback for
    // the healing diameter.
    void catalogueInterface(int interfaceId, double interfaceDia)
    {
        KTV::XmlCaseDAO* proxy = KTV::XmlCaseDAO::getInstance(false, file("interfaceparameters.xml").c_str());
        // Loading before the insert keeps records already in the catalogue, and saving afterwards
        // puts the new one on disk, where it survives a cleared cache.
        proxy->LoadFile();
        const KTV::XmlValueMap values{{"Uf_interface_id", std::to_string(interfaceId)},
                                      {"Uf_implant_id", "12"},
                                      {"Uf_name", "Titanium"},
                                      {"Uf_interface_dia", std::to_string(interfaceDia)},
                                      {"Uf_cbore_dia", "3.0"},
                                      {"Uf_cbore_height", "1.2"},
                                      {"Uf_leadin_dia", "3.6"},
                                      {"Uf_leadin_height", "0.3"},
                                      {"Uf_leadin_dia_2nd", "4.0"},
                                      {"Uf_leadin_height_2nd", "0.4"}};
        // insertRecord is expected to report the number of fields written, here the ten entries of
        // the map.
        ASSERT_EQ(proxy->insertRecord(2147483647, "ozt_interface_parameters", values), int(values.size()));
        ASSERT_TRUE(proxy->SaveFile());
    }

    // Stores the design preference for tooth 14. A healing diameter of 0.0 counts as not given, so
    // the record exists but the load falls through to the interface diameter.
    void preference(double healingDiameter)
    {
        KTV::Preference p;
        p.setHealingDiameter(healingDiameter);
        std::unique_ptr<KTV::PreferenceDAO> dao(KTV::PreferenceDAOFactory::getDAO(""));
        ASSERT_TRUE(dao);
        dao->create(m_case, 14, p);
    }

    // Implant 12 on interface 4 with its catalogues and a preference.
    void usualCase()
    {
        option("IMPLANT", "12");
        option("H_INTERFACE", "4");
        catalogueInterface(4, 3.5);
        preference(0.0);
        // A test that writes more after usualCase has to clear the cache once more before it
        // loads.
        KTV::XmlCaseDAO::clearCache();
    }

    // Hands out a new DAO owned by the caller. In calls such as dao()->read(...) it lives until
    // the end of the full expression, which is why results are copied into local values.
    static std::unique_ptr<KTV::AbutmentParametersDAO> dao()
    {
        return std::unique_ptr<KTV::AbutmentParametersDAO>(KTV::AbutmentParametersDAOFactory::getDAO(""));
    }

    // The 7 given here is the job that the process timings in the finalized case test must name to
    // have an effect.
    KTV::QuorvaneCaseComp m_root{brandel::CaseId(7), 0};
    // Raw pointers into the component tree under m_root; the fixture does not delete them itself.
    KTV::ToothUnitComp* m_unit = nullptr;
    Abutment* m_abutment = nullptr;
    int m_case = 0;
    KTV::Command m_select;
};

TEST_F(AbutmentLoad, NewCaseLoadsDefaultsWithTheCatalogueRecords)
{
    usualCase();
    // The capture has to exist before dbselect, because the message is logged during the load.
    KTV::test::LogCapture log(KTV::test::kAbutmentLogger);
    m_abutment->dbselect(m_select);
    ASSERT_TRUE(m_abutment->parametersLoaded());
    EXPECT_TRUE(KTV::test::contains(log.messagesAt("INFO"),
                                    "No AbutmentParameters or ModelValues found, using defaults."));
    const AbutmentParameters& p = m_abutment->m_params;
    // Nothing has been stored for this tooth yet, so the record carries neither an id nor a
    // sequence number.
    EXPECT_EQ(p.getCaseToothId(), 0);
    EXPECT_EQ(p.getSeq(), 0);
    EXPECT_EQ(p.getVersion(), "12.7.3-1");
    EXPECT_EQ(p.getOperation(), "ZPR6 Operation");
    EXPECT_EQ(m_abutment->m_interface.interfaceId, 4);
    // The parameters' implant id holds the interface id: the order names implant 12 and interface
    // 4, and 4 is what arrives here.
    EXPECT_EQ(p.getImplantId(), 4);
    EXPECT_EQ(m_abutment->m_screw.screwId, 644);
    EXPECT_EQ(p.getScrewId(), 644);
    EXPECT_EQ(m_abutment->m_blank.blankId, 9);
    // No healing diameter option and none in the preference: the interface's.
    EXPECT_DOUBLE_EQ(m_abutment->m_healingDiameter, 3.5);
    EXPECT_DOUBLE_EQ(m_abutment->tissueConeLength(), 85.0);
    EXPECT_FALSE(m_abutment->interfaceCapped());
    // The models are wired from the interface.
    EXPECT_DOUBLE_EQ(m_abutment->getCounterBore()->radius, 1.5);
    // Loaded state remembered.
    EXPECT_FALSE(m_abutment->parametersModifiedSinceLoading());
}

// The same order option is loaded twice, first without and then with a stored row. The ordered
// flag is set both times, but the bevel value is changed just for the new record.
TEST_F(AbutmentLoad, OrderedGingivalBevelSetsOnlyANewRecord)
{
    usualCase();
    option("H_GingivalBevel", "0");
    KTV::XmlCaseDAO::clearCache();
    m_abutment->dbselect(m_select);
    ASSERT_TRUE(m_abutment->parametersLoaded());
    EXPECT_TRUE(m_abutment->m_gingivalBevelOrdered);
    // The option's text is "0", yet the new record ends up with 1, so the text is not copied
    // across as a number.
    EXPECT_EQ(m_abutment->m_params.getGingivalBevel(), 1);

    AbutmentParameters stored;
    stored.setVersion("12.7.3-1");
    dao()->create(m_case, 14, stored);
    KTV::XmlCaseDAO::clearCache();
    Abutment* reloaded = new Abutment(14);
    m_unit->addChild(reloaded);
    reloaded->dbselect(m_select);
    ASSERT_TRUE(reloaded->parametersLoaded());
    EXPECT_TRUE(reloaded->m_gingivalBevelOrdered);
    // The stored row never had its bevel set, and its 0 survives although the option is still
    // there.
    EXPECT_EQ(reloaded->m_params.getGingivalBevel(), 0);
}

TEST_F(AbutmentLoad, HealingDiameterComesFromTheOptionThenThePreference)
{
    option("IMPLANT", "12");
    option("H_INTERFACE", "4");
    option("H_HEALINGABUTMENTDIAMETER", "5.25");
    catalogueInterface(4, 3.5);
    preference(6.0);
    KTV::XmlCaseDAO::clearCache();
    m_abutment->dbselect(m_select);
    ASSERT_TRUE(m_abutment->parametersLoaded());
    // All three sources are filled with different values, 5.25 in the option, 6.0 in the
    // preference and 3.5 in the interface, so the result shows which one was used.
    EXPECT_DOUBLE_EQ(m_abutment->m_healingDiameter, 5.25);

    // A healing abutment reads the preference first.
    Abutment* second = new Abutment(14, true);
    m_unit->addChild(second);
    KTV::XmlDesignOptionsCoOptionDAO options("test.SE");
    // With the option gone, 6.0 can come from the preference alone; falling through to the
    // interface would give 3.5.
    options.destroy(KTV::toCoNum(m_case), 14, "H_HEALINGABUTMENTDIAMETER");
    KTV::XmlCaseDAO::clearCache();
    second->dbselect(m_select);
    ASSERT_TRUE(second->parametersLoaded());
    EXPECT_DOUBLE_EQ(second->m_healingDiameter, 6.0);
}

TEST_F(AbutmentLoad, StoredRowIsLoadedAndTheNextSaveAddsAVersion)
{
    usualCase();
    AbutmentParameters row;
    row.setVersion("12.7.3-1");
    row.setCuspAngle(7.5);
    row.setEpsFacialWidth(2.5);
    // The returned copy keeps the sequence number of this row, needed later to read it again after
    // a newer one exists.
    const AbutmentParameters first = dao()->create(m_case, 14, row);
    KTV::XmlCaseDAO::clearCache();

    m_abutment->dbselect(m_select);
    ASSERT_TRUE(m_abutment->parametersLoaded());
    EXPECT_DOUBLE_EQ(m_abutment->m_params.getCuspAngle(), 7.5);

    // Every key of the table is taken.
    for (const char* key : {"cusp_angle", "poi_draft", "shoulder_facial", "bevel_facial", "cusp_radius",
                            "emerg_angle_face", "margin.emergence_height_facial", "healing_coreHeight_left"})
    {
        KTV::UpdateExpressionCmd command({}, key, 1.25);
        m_abutment->setParameter(command);
    }
    // Counterpart to the new case test, where the same question is answered with false straight
    // after loading.
    EXPECT_TRUE(m_abutment->parametersModifiedSinceLoading());

    m_abutment->dbupdate();
    KTV::XmlCaseDAO::clearCache();
    // Without a sequence number the read gives the latest row. It holds 1.25 under a higher
    // number, while the first row still gives 7.5, so a save adds a row and leaves the old one as
    // it was.
    const AbutmentParameters newest = dao()->read(m_case, 14);
    EXPECT_GT(newest.getSeq(), first.getSeq());
    EXPECT_DOUBLE_EQ(newest.getCuspAngle(), 1.25);
    EXPECT_DOUBLE_EQ(dao()->read(m_case, 14, first.getSeq()).getCuspAngle(), 7.5);

    // The solver gets the abutment's list.
    KTV::CSolver solver(false);
    // The global points at a local object, so it is set back to null before the solver goes out of
    // scope. The list is read from the local afterwards, which is still alive.
    KTV::globalSolver = &solver;
    m_abutment->revalidate();
    KTV::globalSolver = nullptr;
    EXPECT_EQ(solver.getConstraints().size(), 39u);
}

// A row with an old version string goes through the load and comes out with the current version,
// its cusp angle kept. The expected transform is obtained by reading the row directly through the
// overload that also fills margin and transform values.
TEST_F(AbutmentLoad, OlderRowIsReadAgainWithItsMarginAndTransformValues)
{
    usualCase();
    AbutmentParameters row;
    row.setVersion("5.2.4");
    row.setCuspAngle(7.5);
    dao()->create(m_case, 14, row);
    KTV::XmlCaseDAO::clearCache();
    KTV::MarginParameters margin;
    KTV::TransformParameters transform;
    const AbutmentParameters legacy = dao()->read(m_case, 14, margin, transform);
    ASSERT_NE(legacy.getCaseToothId(), -1);
    // Puts a value into the unit that the row did not supply, so the final comparison passes only
    // if the load overwrites it.
    m_unit->getAbutmentTransformParameters().setAngleFl(33.0);
    KTV::XmlCaseDAO::clearCache();

    m_abutment->dbselect(m_select);
    ASSERT_TRUE(m_abutment->parametersLoaded());
    EXPECT_DOUBLE_EQ(m_abutment->m_params.getCuspAngle(), 7.5);
    EXPECT_EQ(m_abutment->m_params.getVersion(), "12.7.3-1");
    EXPECT_FALSE(m_unit->getAbutmentTransformParameters() != transform);
}

// The row was stored for interface 178, while the order now names 4. The load adopts 4 and drops
// the emergence values that belonged to the former interface. Each of them is stored as non-zero,
// so a reset can be told from a value that was never set.
TEST_F(AbutmentLoad, LeavingTheCurvedInterfaceResetsItsEmergenceValues)
{
    usualCase();
    AbutmentParameters row;
    row.setVersion("12.7.3-1");
    row.setImplantId(178);
    row.setEmergTransitHeight(1.0);
    row.setEmergTransitDiameter(3.0);
    row.setEmergAxialAngle(5.0);
    row.setEmergOrientAngle(10.0);
    row.setEmergTransCurveRadius(0.5);
    dao()->create(m_case, 14, row);
    KTV::XmlCaseDAO::clearCache();
    m_abutment->dbselect(m_select);
    ASSERT_TRUE(m_abutment->parametersLoaded());
    const AbutmentParameters& p = m_abutment->m_params;
    EXPECT_EQ(p.getImplantId(), 4);
    EXPECT_DOUBLE_EQ(p.getEmergTransitHeight(), 0.0);
    EXPECT_DOUBLE_EQ(p.getEmergTransitDiameter(), 4.0); // the interface's second lead-in
    EXPECT_DOUBLE_EQ(p.getEmergAxialAngle(), 0.0);
    EXPECT_DOUBLE_EQ(p.getEmergOrientAngle(), 0.0);
    EXPECT_DOUBLE_EQ(p.getEmergTransCurveRadius(), 0.0);
    // The start diameter may not fall below the transit diameter, which has just been reset to
    // 4.0.
    EXPECT_GE(p.getEmergStartDiameter(), 4.0);
}

TEST_F(AbutmentLoad, ForcedVurnSetsMissingEmergenceHeights)
{
    struct Row
    {
        const char* settings;
        double storedHeight;
        double expected;
    };
    // With the switch on, a missing height takes the configured 2.2, or 1.8 when no height is
    // configured. A stored 0.7 is kept, and without the switch 0.0 stays 0.0.
    const std::vector<Row> rows{
        {"*Abutment*ForceVurn: yes\n*Model*VurnEmergenceHeight: 2.2\n", 0.0, 2.2},
        {"*Abutment*ForceVurn: yes\n", 0.0, 1.8},
        {"*Abutment*ForceVurn: yes\n", 0.7, 0.7},
        {"", 0.0, 0.0},
    };
    usualCase();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.settings) + std::to_string(row.storedHeight));
        KTV::test::useSiteSettings(m_folder, row.settings);
        // Answers worked out under the previous row's settings would otherwise still be in use
        // after the settings change.
        KTV::DetermineMaterial::clearAnswers();
        AbutmentParameters stored;
        stored.setVersion("12.7.3-1");
        stored.setEmergHeightFace(row.storedHeight);
        // The rows pile up on the same tooth, and the load takes the newest: the last case expects
        // 0.0 although 0.7 was stored just before it.
        dao()->create(m_case, 14, stored);
        KTV::XmlCaseDAO::clearCache();
        Abutment* part = new Abutment(14);
        m_unit->addChild(part);
        part->dbselect(m_select);
        ASSERT_TRUE(part->parametersLoaded());
        EXPECT_DOUBLE_EQ(part->m_params.getEmergHeightFace(), row.expected);
        // In the 0.7 case the right side stays at 0.0 despite the switch. One stored height is
        // enough to keep the other side from being filled.
        EXPECT_DOUBLE_EQ(part->m_params.getEmergHeightRight(), row.storedHeight > 0.0 ? 0.0 : row.expected);
    }
}

// The site setting turns smoothing on while the stored row has it off. The load normally follows
// the setting; once the case's job is finalized, the stored false stands.
TEST_F(AbutmentLoad, FinalizedCaseJobKeepsTheStoredSmoothSwitch)
{
    struct Row
    {
        int job;
        bool closed;
        bool smooth;
    };
    // In this order: timings accumulate, and only a closed finalize timing of the case's job counts.
    const std::vector<Row> rows{{-1, false, true}, {8, true, true}, {7, false, true}, {7, true, false}};
    KTV::test::useSiteSettings(m_folder, "*Abutment*OcclusalSmoothBlend: yes\n");
    usualCase();
    AbutmentParameters stored;
    stored.setVersion("12.7.3-1");
    stored.setSmoothAbutment(false);
    dao()->create(m_case, 14, stored);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.job) + (row.closed ? " closed" : " open"));
        // A job of -1 means that no timing is written, which gives the plain result of the site
        // setting.
        if (row.job != -1)
        {
            std::unique_ptr<KTV::ProcessTimingDAO> timings(KTV::ProcessTimingDAOFactory::getDAO(""));
            ASSERT_TRUE(timings);
            KTV::ProcessTiming timing;
            timing.job = KTV::toCoNum(row.job);
            timing.operation = KTV::UserClock::getStepName(28);
            // The record returned by create replaces the local one, so that close works on the
            // timing as it was stored.
            timing = timings->create(timing);
            timing.closed = row.closed;
            if (row.closed)
            {
                ASSERT_TRUE(timings->close(timing));
            }
        }
        KTV::XmlCaseDAO::clearCache();
        Abutment* part = new Abutment(14);
        m_unit->addChild(part);
        part->dbselect(m_select);
        ASSERT_TRUE(part->parametersLoaded());
        // Job 8 closed and job 7 still open both give true; closing job 7 gives false. That last
        // result also shows that the earlier loads left the stored row unchanged.
        EXPECT_EQ(part->m_params.getSmoothAbutment(), row.smooth);
    }
}

TEST_F(AbutmentLoad, MissingCatalogueRecordsOrPreferenceStopTheLoadAndItsSave)
{
    struct Row
    {
        int interfaceId;
        bool withPreference;
        const char* message;
    };
    // Interface 6 has neither screw nor flo reference in the catalogues.
    const std::vector<Row> rows{
        {6, true, "ConfigureParameters::compute: failure determining flo code for the interface 6"},
        {4, false, "--AbutmentComp::dbselect() no values found for co preference."},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.message);
        // Options and preference of the previous row live in the case file. If it stayed, the
        // second row would find the preference it is meant to lack. Removing a file that does not
        // exist is not an error here.
        std::filesystem::remove_all(m_folder.path() / (std::to_string(m_case) + ".xml"));
        std::filesystem::remove(file("interfaceparameters.xml"));
        KTV::XmlCaseDAO::clearCache();
        option("IMPLANT", "12");
        option("H_INTERFACE", std::to_string(row.interfaceId));
        catalogueInterface(row.interfaceId, 3.5);
        if (row.withPreference)
            preference(0.0);
        KTV::XmlCaseDAO::clearCache();
        Abutment* part = new Abutment(14);
        m_unit->addChild(part);
        try
        {
            // The parameter step is called directly, and its exception is expected to reach the
            // test.
            part->dbselectParameters(m_select);
            ADD_FAILURE() << "loaded";
        }
        catch (const std::exception& e)
        {
            // A position of 0 means that the text starts with the expected message; more may
            // follow it.
            EXPECT_EQ(std::string(e.what()).find(row.message), 0u) << e.what();
        }
        EXPECT_FALSE(part->parametersLoaded());
        // After a failed load the insert must throw as well, so that incomplete parameters never
        // become a stored row.
        EXPECT_THROW(part->dbinsertParameters(), KTV::AbutmentParametersDAOSysException);
    }
}

} // namespace
