// The SQL Server design-record back ends when their pool has no connection to give: every
// operation logs "Could not get connection." and answers its failure value without raising.
#include "data/tests/support/DesignStoreFixtures.h"
#include "data/tests/support/LogCapture.h"

#include "data/design/AbutmentParametersDAOs.h"
#include "data/design/CrownParametersDAOs.h"
#include "data/design/MarginParametersDAOs.h"
#include "data/design/TransformParametersDAOs.h"
#include "data/design/TransformerDAOs.h"
#include "data/orders/CaseToothIndexDAOs.h"

#include <gtest/gtest.h>

namespace KTV::test
{

class DesignSqlConnection : public DesignStoreTest
{
protected:
    void SetUp() override
    {
        // This override replaces the base SetUp, so it has to call it; the shared preparation
        // would otherwise be skipped.
        DesignStoreTest::SetUp();
        const std::string url = createDesignDatabase(file("busy.db"), KTV_TEST_DATA_DIR "/schema.sql");
        // With a limit of one connection, a single held connection is enough to exhaust the pool.
        DesignConnectionManager::getInstance()->addPools("busy.url=" + url + "\nbusy.maxconn=1\n");
        DesignConnectionManager::releaseInstance();
    }
};

TEST_F(DesignSqlConnection, AllConnectionsInUseGiveTheFailureValues)
{
    // Has to run before the connection is taken, since it needs one itself.
    MsSqlCaseToothIndexDAO(std::string("busy")).create(1001, 8);
    ConnectionPool* pool = DesignConnectionManager::getInstance()->getPool("busy");
    // The pool pointer is used after this release, so it depends on another reference keeping the
    // manager alive.
    DesignConnectionManager::releaseInstance();
    odbc::Connection* held = pool->getConnection();
    ASSERT_NE(held, nullptr);
    LogCapture log;
    // Creates and reads answer a record with -1 in it, updates and deletes answer false, and
    // maxSeq() answers -1.
    EXPECT_EQ(MsSqlTransformParametersDAO("busy").create(1001, 8, TransformParameters()).getSeq(), -1);
    EXPECT_FALSE(MsSqlTransformParametersDAO("busy").update(TransformParameters()));
    EXPECT_EQ(MsSqlMarginParametersDAO("busy").read(1001, 408).getCaseToothId(), -1);
    EXPECT_FALSE(MsSqlMarginParametersDAO("busy").destroy(MarginParameters()));
    EXPECT_EQ(MsSqlCrownParametersDAO("busy").read(1001, 208).getSeq(), -1);
    EXPECT_FALSE(MsSqlCrownParametersDAO("busy").update(CrownParameters()));
    EXPECT_EQ(MsSqlAbutmentParametersDAO("busy").create(1001, 8, AbutmentParameters()).getSeq(), -1);
    EXPECT_EQ(MsSqlTransformerDAO("busy").maxSeq(1001, 8), -1);
    EXPECT_NE(log.text("ERROR").find("Could not get connection."), std::string::npos);
    pool->releaseConnection(held);
    // Once the connection is back, the same create succeeds. Sequence 0 also shows that the failed
    // attempt above stored nothing.
    EXPECT_EQ(MsSqlTransformParametersDAO("busy").create(1001, 8, TransformParameters()).getSeq(), 0);
}

} // namespace KTV::test
