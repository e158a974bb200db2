/*
 * Saves and loads abutment parameters through the component against case files in the test's
 * folder, once per file back end. The tests call the component's insert, update or select and then
 * look at the identity held in memory, the abutment's log, or the row read back through a separate
 * DAO. A case tooth id of -1 means that no save or load has given the parameters an identity yet.
 * Before a stored row is read back the case cache is cleared, so that the answer comes from the
 * file and not from what the save left in memory.
 */
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "components/commands/update/RecordSelection.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/ConnectionManager.h"
#include "data/access/DAOSysException.h"
#include "data/design/AbutmentParametersDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/tests/support/OrderFixtures.h"
#include "editor/bus/Command.h"
#include "geometry/tests/LogCapture.h"
#include "services/DataPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using KTV::AbutmentParameters;

using Abutment = KTV::test::TestAbutment;

// The case files of the test's folder as the default design and business pools, on the XML or
// the enciphered back end; a tooth unit with its abutment below the case root.
class AbutmentStorage : public KTV::test::OrderFolderTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // The base SetUp runs first because folder() is appended to the parameter to form the
    // connection string: the driver prefix ending in PATH= followed by the folder. The abutment is
    // added once the pools point there.
    void SetUp() override
    {
        ASSERT_TRUE(KTV::test::kDefaultPoolNamed);
        OrderFolderTest::SetUp();
        KTV::test::useDefaultPools(std::string(GetParam()) + folder());
        m_abutment = KTV::test::addAbutmentUnit(m_root, 14, false, &m_unit);
    }
    // The unique_ptr takes over the DAO the factory returns, so a temporary such as the one in
    // stored() is destroyed at the end of its expression.
    static std::unique_ptr<KTV::AbutmentParametersDAO> dao()
    {
        return std::unique_ptr<KTV::AbutmentParametersDAO>(KTV::AbutmentParametersDAOFactory::getDAO(""));
    }
    AbutmentParameters stored() { return dao()->read(m_abutment->getCaseItemId(), 14); }

    KTV::QuorvaneCaseComp m_root{brandel::CaseId(7), 0};
    KTV::ToothUnitComp* m_unit = nullptr;
    Abutment* m_abutment = nullptr;
};

// GoogleTest does not accept the braces, spaces and equals signs of a driver text in a test name,
// so the generator maps each parameter to a plain word.
INSTANTIATE_TEST_SUITE_P(BackEnds, AbutmentStorage,
                         ::testing::Values("DRIVER={XML File};PATH=", "DRIVER={QMF File};PATH="),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).find("QMF") != std::string::npos ? "Ciphered"
                                                                                             : "Xml";
                         });

TEST_P(AbutmentStorage, InsertStampsAndKeepsTheStoredIdentity)
{
    ASSERT_TRUE(dao());
    KTV::test::LogCapture log(KTV::test::kAbutmentLogger);
    AbutmentParameters& p = m_abutment->m_params;
    p.setCuspAngle(6.5);
    // Planted so that the checks below can tell that the insert replaces the version with
    // 12.7.3-1, in memory as well as in the stored row.
    p.setVersion("5.2.1");
    m_abutment->dbinsertParameters();
    ASSERT_NE(p.getCaseToothId(), -1);
    // The identity is a pair, case tooth id and sequence number, and the log line ends with both,
    // separated by a space.
    const std::string id = std::to_string(p.getCaseToothId()) + " " + std::to_string(p.getSeq());
    const std::string head = std::to_string(m_abutment->getCaseItemId()) + "-14";
    EXPECT_TRUE(
        KTV::test::contains(log.messagesAt("INFO"), head + ": saved abutment parameters, id is " + id));
    EXPECT_EQ(p.getVersion(), "12.7.3-1");
    EXPECT_EQ(p.getOperation(), "ZPR6 Operation");
    EXPECT_EQ(p.getSite(), KTV::getComputerName());
    KTV::XmlCaseDAO::clearCache();
    const AbutmentParameters row = stored();
    EXPECT_DOUBLE_EQ(row.getCuspAngle(), 6.5);
    EXPECT_EQ(row.getVersion(), "12.7.3-1");
    EXPECT_EQ(row.getSeq(), p.getSeq());
}

TEST_P(AbutmentStorage, FirstSaveAfterALoadInsertsAndTheNextUpdates)
{
    // Rows of another tooth of the case: the file back ends number case teeth and rows from 0, so
    // the identity a load leaves may name one of them.
    AbutmentParameters other;
    other.setCuspAngle(1.0);
    dao()->create(m_abutment->getCaseItemId(), 3, other);
    KTV::XmlCaseDAO::clearCache();

    KTV::test::LogCapture log(KTV::test::kAbutmentLogger);
    AbutmentParameters& p = m_abutment->m_params;
    // The identity a load leaves.
    p.setCaseToothId(0);
    p.setSeq(0);
    p.setCuspAngle(3.0);
    // Although this is the update call, it has to insert: the identity 0 0 was merely set, not
    // gained by a save. Following it could overwrite tooth 3's cusp angle of 1.0 with 3.0.
    m_abutment->dbupdateParameters();
    // Read after the save, because the log line shows in brackets the case tooth id that the
    // insert assigned.
    const int caseToothId = p.getCaseToothId();
    const int seq = p.getSeq();
    ASSERT_NE(caseToothId, -1);
    const std::string head = std::to_string(m_abutment->getCaseItemId()) + "-14 (";
    const std::string id = std::to_string(caseToothId) + " " + std::to_string(seq);
    EXPECT_TRUE(KTV::test::contains(log.messagesAt("INFO"), head + std::to_string(caseToothId) +
                                                                ") : inserted abutment parameters, id is " +
                                                                id));

    p.setCuspAngle(-2.0);
    m_abutment->dbupdateParameters();
    // The component now knows its own row, so the same call updates it: the sequence number stays
    // and the log says updated instead of inserted.
    EXPECT_EQ(p.getSeq(), seq);
    EXPECT_TRUE(KTV::test::contains(log.messagesAt("INFO"), head + std::to_string(caseToothId) +
                                                                ") : updated abutment parameters, id is " +
                                                                id));
    KTV::XmlCaseDAO::clearCache();
    EXPECT_DOUBLE_EQ(stored().getCuspAngle(), -2.0);
    EXPECT_EQ(stored().getSeq(), seq);
    // The other tooth's row is untouched.
    EXPECT_DOUBLE_EQ(dao()->read(m_abutment->getCaseItemId(), 3).getCuspAngle(), 1.0);
}

TEST_P(AbutmentStorage, ASaveThatWritesNothingFails)
{
    const std::string caseFile = std::to_string(m_abutment->getCaseItemId());
    // The same broken text, with its root and TOOTH elements left open, goes under both
    // extensions, so either back end finds a case file it cannot parse.
    for (const char* extension : {".xml", ".qmf"})
        KTV::test::TempFolder::write(file(caseFile + extension),
                                     "<QUORVANE_CASE_XML_2_4><TOOTH number=\"0\">");
    KTV::XmlCaseDAO::clearCache();
    KTV::test::LogCapture log(KTV::test::kAbutmentLogger);
    EXPECT_THROW(m_abutment->dbinsertParameters(), KTV::AbutmentParametersDAOSysException);
    EXPECT_THROW(m_abutment->dbupdateParameters(), KTV::AbutmentParametersDAOSysException);
    // Failed saves must not leave an identity behind, or the abutment would look stored; nor may
    // an INFO line report a save.
    EXPECT_EQ(m_abutment->m_params.getCaseToothId(), -1);
    EXPECT_TRUE(log.messagesAt("INFO").empty());
    EXPECT_FALSE(log.messagesAt("ERROR").empty());
}

TEST_P(AbutmentStorage, AFailedLoadIsNeverStored)
{
    AbutmentParameters& p = m_abutment->m_params;
    p.setCuspAngle(4.0);
    m_abutment->dbinsertParameters();
    // The row with 4.0 and this sequence number is the good state that must still be in the file
    // after the refused saves.
    const int seq = p.getSeq();
    KTV::XmlCaseDAO::clearCache();

    // The case has no implant interface (nor options, preference or catalogue): the load stops.
    KTV::Command select;
    try
    {
        m_abutment->dbselectParameters(select);
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "--AbutmentComp::dbselect() no values found for implant.");
    }
    EXPECT_FALSE(m_abutment->parametersLoaded());

    KTV::test::LogCapture log(KTV::test::kAbutmentLogger);
    // A value that differs from the stored 4.0, so a write that slipped through would show. Both
    // calls refuse even though an insert succeeded earlier, because the failed load since then
    // counts for more; each refusal logs one error.
    p.setCuspAngle(9.0);
    EXPECT_THROW(m_abutment->dbinsertParameters(), KTV::AbutmentParametersDAOSysException);
    EXPECT_THROW(m_abutment->dbupdateParameters(), KTV::AbutmentParametersDAOSysException);
    EXPECT_EQ(log.messagesAt("ERROR").size(), 2u);
    KTV::XmlCaseDAO::clearCache();
    const AbutmentParameters row = stored();
    EXPECT_EQ(row.getSeq(), seq);
    EXPECT_DOUBLE_EQ(row.getCuspAngle(), 4.0);
}

TEST_P(AbutmentStorage, ASelectionWithoutThisToothLoadsNothing)
{
    auto selection = std::make_shared<KTV::RecordSelection>();
    // Names tooth 3 only, while the abutment is tooth 14.
    selection->set(3, KTV::RecordSelection::AbutmentParameters, 2);
    KTV::SelectRecCmd select({}, selection);
    AbutmentParameters& p = m_abutment->m_params;
    p.setCuspAngle(11.0);
    m_abutment->dbselectParameters(select);
    // This case has no implant either, yet the load returns without the error that a plain Command
    // gets in AFailedLoadIsNeverStored: the tooth is passed over, and the 11.0 in memory is
    // neither replaced nor marked as loaded.
    EXPECT_DOUBLE_EQ(p.getCuspAngle(), 11.0);
    EXPECT_EQ(p.getCaseToothId(), -1);
    EXPECT_FALSE(m_abutment->parametersLoaded());
}

} // namespace
