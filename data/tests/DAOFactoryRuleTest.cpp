/*
 * Checks how a family of data access classes picks its back end for a named pool, and that
 * references and connections are given back afterwards. Each Family pairs a rule with a table of
 * makers, and TestDAO remembers which maker built it, so run() can reduce any outcome to a short
 * text. The fixture registers the same pools with the business and the design manager, notes their
 * reference counts, and compares them again after the test. A few tests without the fixture cover
 * the version marker in SQL statements.
 */
#include "data/access/DAOFactoryRule.h"

#include "data/access/ConnectionManager.h"
#include "data/access/DAO.h"

#include "TempFolder.h"
#include "data/tests/support/ScriptedDriver.h"

#include "services/Environment.h"

#include <gtest/gtest.h>

using KTV::DAOBackEnd;
using KTV::DAOFactoryRule;

namespace
{
// A family whose classes only tell which back end made them.
class TestDAO : public KTV::DAO
{
public:
    TestDAO(const std::string& poolName, DAOBackEnd backEnd) : DAO(poolName), backEnd(backEnd) {}
    TestDAO(const std::string& poolName, KTV::ConnectionManager* manager, DAOBackEnd backEnd)
        : DAO(poolName, manager), backEnd(backEnd)
    {
    }
    const DAOBackEnd backEnd;
};

// The back end is captured by value, since the returned function is stored in a table and called
// long after this one has returned. The caller owns the object it makes.
KTV::DAOBackEnds<TestDAO>::Maker maker(DAOBackEnd backEnd)
{
    return [backEnd](const std::string& pool, KTV::ConnectionManager& manager) -> TestDAO*
    {
        // Tqd objects are built with the manager passed in, the others from the pool name alone,
        // so both base constructors are exercised.
        if (backEnd == DAOBackEnd::Tqd)
            return new TestDAO(pool, &manager, backEnd);
        return new TestDAO(pool, backEnd);
    };
}

struct Family
{
    const char* name;
    DAOFactoryRule rule;
    KTV::DAOBackEnds<TestDAO> backEnds;
};

// The three families whose tables the data layer fixes.
std::vector<Family> families()
{
    // The order is fixed: tests address families by index, and 0, 1 and 2 match the transformer,
    // order and businessOptions columns of FactoryCase.
    std::vector<Family> all(3);
    all[0].name = "transformer";
    all[0].rule = {DAOFactoryRule::Side::Design, false, true};
    all[0]
        .backEnds.add(DAOBackEnd::MsSql, maker(DAOBackEnd::MsSql))
        .add(DAOBackEnd::Xml, maker(DAOBackEnd::Xml))
        .add(DAOBackEnd::Qmf, maker(DAOBackEnd::Qmf));
    all[1].name = "order";
    // The second value decides whether the bare name "mock" is served without such a pool. It is
    // off here, so "mock" gives nothing although a Mock maker is registered, while the pool
    // "kindmock" still reaches that maker.
    all[1].rule = {DAOFactoryRule::Side::Business, false, false};
    for (DAOBackEnd b : {DAOBackEnd::MsSql, DAOBackEnd::Db2, DAOBackEnd::Xml, DAOBackEnd::Qmf,
                         DAOBackEnd::Tqd, DAOBackEnd::Mock})
        all[1].backEnds.add(b, maker(b));
    all[2].name = "business options";
    all[2].rule = {DAOFactoryRule::Side::Business, true, false};
    for (DAOBackEnd b :
         {DAOBackEnd::Db2, DAOBackEnd::Xml, DAOBackEnd::Qmf, DAOBackEnd::Tqd, DAOBackEnd::Mock})
        all[2].backEnds.add(b, maker(b));
    // A refused back end differs from an absent one: getDAO() throws DAOFactoryRefusal with this
    // text, where a back end missing from the table gives null.
    all[2].backEnds.refuse(
        DAOBackEnd::MsSql,
        "ERROR: BusinessOptionsCoOptionDAOFactory::getDAO MSSql version is for Design Options.");
    return all;
}

// The first four pools are told apart by driver or address, the Scripted ones by the product name
// they report. "otherdb" adds " 2019" to a known product and must match nothing, so product names
// are compared whole, not by prefix. No pool is called "mock" or "nosuchpool".
const char* const pools = "kindxml.url=DRIVER={XML File};PATH=/data/xml\n"
                          "kindqmf.url=DRIVER={QMF File};PATH=/data/qmf\n"
                          "kindmock.url=DRIVER={mock}\n"
                          "kindhttp.url=https://tqd.example.com/TQDWS.asmx\n"
                          "mssql.url=DRIVER={Scripted};PRODUCT=Microsoft SQL Server\n"
                          "db2nt.url=DRIVER={Scripted};PRODUCT=DB2/NT\n"
                          "db2400.url=DRIVER={Scripted};PRODUCT=DB2/400 SQL\n"
                          "otherdb.url=DRIVER={Scripted};PRODUCT=Microsoft SQL Server 2019\n";

class DAOFactoryRuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTV::setEnv("QUORVANE_ENV", "test");
        KTV::setEnv("QUORVANE_FACILITY", "SE");
        KTV::setEnv("QUORVANE_APP", "");
        // Each getInstance() takes a reference. SetUp calls it twice per manager and keeps these
        // references, so the managers and their pools stay alive during the test; TearDown
        // releases them in equal number.
        KTV::BusinessConnectionManager::getInstance()->addPools(pools);
        KTV::DesignConnectionManager::getInstance()->addPools(pools);
        KTV::DesignConnectionManager::getInstance()->addPools(
            "sqlite.url=DRIVER={SQLite3};Database=" + m_folder.file("other.db") + "\n");
        KTV::BusinessConnectionManager::getInstance()->addPools(
            "sqlite.url=DRIVER={SQLite3};Database=" + m_folder.file("other.db") + "\n");
        // The counts are taken after the calls above, so they include the fixture's own two
        // references per manager.
        m_business = KTV::BusinessConnectionManager::getReferenceCount();
        m_design = KTV::DesignConnectionManager::getReferenceCount();
    }
    void TearDown() override
    {
        // Comparing must come before the releases below, which lower the counts. A test that takes
        // a reference and keeps it fails here.
        EXPECT_EQ(KTV::BusinessConnectionManager::getReferenceCount(), m_business);
        EXPECT_EQ(KTV::DesignConnectionManager::getReferenceCount(), m_design);
        KTV::BusinessConnectionManager::releaseInstance();
        KTV::BusinessConnectionManager::releaseInstance();
        KTV::DesignConnectionManager::releaseInstance();
        KTV::DesignConnectionManager::releaseInstance();
        // This can hold only after the final releases, because the pools close their connections
        // when the count reaches zero.
        EXPECT_EQ(KTV::test::ScriptedConnection::open(), 0) << "pools closed at release to zero";
    }

    // As a member, the driver outlives TearDown, where the pools with DRIVER={Scripted} are
    // closed.
    KTV::test::ScriptedDriver m_driver;
    KTV::test::TempFolder m_folder{"factory"};
    int m_business = 0;
    int m_design = 0;
};

// Which back end each family gives for a pool: "-" none, "!" refusal.
struct FactoryCase
{
    const char* pool;
    const char* transformer;
    const char* order;
    const char* businessOptions;
};

std::string run(const Family& family, const std::string& pool)
{
    // Indexed by the numeric value of DAOBackEnd, so the order must follow that enumeration; a new
    // back end needs its name added here at the same position.
    static const char* names[] = {"MsSql", "Db2", "Xml", "Qmf", "Tqd", "Mock"};
    try
    {
        // The object is destroyed before run() returns, so callers can check at once that no
        // connection is still in use.
        std::unique_ptr<TestDAO> dao(family.backEnds.getDAO(family.rule, pool));
        return dao ? names[int(dao->backEnd)] : "-";
    }
    catch (const KTV::DAOFactoryRefusal& refusal)
    {
        return std::string("!") + refusal.what();
    }
}
} // namespace

TEST_F(DAOFactoryRuleTest, BackEndFollowsKindThenProduct)
{
    // Must outlive the table below, which keeps only a pointer to its characters.
    const std::string refusal =
        "!ERROR: BusinessOptionsCoOptionDAOFactory::getDAO MSSql version is for Design Options.";
    // A "-" has several causes: the family has no maker for the back end (transformer with
    // "db2nt"), the product is not recognised ("otherdb"), or the pool does not exist
    // ("nosuchpool"). "mock" also has no pool, yet business options serves it by name.
    const FactoryCase cases[] = {
        {"kindqmf", "Qmf", "Qmf", "Qmf"},
        {"kindxml", "Xml", "Xml", "Xml"},
        {"kindmock", "-", "Mock", "Mock"},
        {"kindhttp", "-", "Tqd", "Tqd"},
        {"mssql", "MsSql", "MsSql", refusal.c_str()},
        {"db2nt", "-", "Db2", "Db2"},
        {"db2400", "-", "Db2", "Db2"},
        {"otherdb", "-", "-", "-"},
        {"sqlite", "-", "-", "-"},
        {"nosuchpool", "-", "-", "-"},
        {"mock", "-", "-", "Mock"},
    };
    std::vector<Family> all = families();
    for (const FactoryCase& c : cases)
    {
        EXPECT_EQ(run(all[0], c.pool), c.transformer) << c.pool;
        EXPECT_EQ(run(all[1], c.pool), c.order) << c.pool;
        EXPECT_EQ(run(all[2], c.pool), c.businessOptions) << c.pool;
        for (const char* side : {"business", "design"})
        {
            // The two instances have different pointer types, so one is cast to the common base to
            // give the conditional a single type.
            KTV::ConnectionManager* manager =
                std::string(side) == "business"
                    ? static_cast<KTV::ConnectionManager*>(KTV::BusinessConnectionManager::getInstance())
                    : KTV::DesignConnectionManager::getInstance();
            // Names without a pool, such as "mock", give null here and are skipped.
            if (KTV::ConnectionPool* pool = manager->getPool(c.pool))
            {
                EXPECT_EQ(pool->getConnectionsInUse(), 0) << c.pool << " on the " << side << " side";
            }
            // Returns the reference taken at the top of the loop; without it the count check in
            // TearDown would fail.
            std::string(side) == "business" ? KTV::BusinessConnectionManager::releaseInstance()
                                            : KTV::DesignConnectionManager::releaseInstance();
        }
    }
}

TEST_F(DAOFactoryRuleTest, RefusalGivesEverythingBack)
{
    std::vector<Family> all = families();
    EXPECT_THROW(all[2].backEnds.getDAO(all[2].rule, "mssql"), KTV::DAOFactoryRefusal);
    // The count is compared first, because the next line takes a reference of its own, given back
    // at the end.
    EXPECT_EQ(KTV::BusinessConnectionManager::getReferenceCount(), m_business);
    EXPECT_EQ(KTV::BusinessConnectionManager::getInstance()->getPool("mssql")->getConnectionsInUse(), 0);
    KTV::BusinessConnectionManager::releaseInstance();
}

TEST_F(DAOFactoryRuleTest, DataAccessObjectsGiveTheirReferenceBack)
{
    // Repeating makes a leak plain: one lost reference per object would leave the count 100 too
    // high.
    for (int i = 0; i < 100; ++i)
    {
        std::unique_ptr<TestDAO> dao(new TestDAO("kindqmf", DAOBackEnd::Qmf));
        EXPECT_EQ(dao->getPool()->getKind(), KTV::QMF_POOL);
    }
    EXPECT_EQ(KTV::DesignConnectionManager::getReferenceCount(), m_design);
    // An unknown pool does not stop construction; the object simply has no pool.
    TestDAO unknown("nosuchpool", DAOBackEnd::Xml);
    EXPECT_EQ(unknown.getPool(), nullptr);
}

TEST(DAO, VersionConditionReplacesOnlyTheFirstMarker)
{
    const std::string head = "SELECT * FROM ozt_crown WHERE Uf_case_tooth_id = ? ";
    struct Case
    {
        std::string statement;
        std::string version;
        std::string expected;
    };
    // An empty version removes the marker but leaves the space before it. A second marker stays in
    // the text, and a statement without a marker is unchanged.
    const Case cases[] = {
        {head + "$VER_COND$", "12.7.3-1", head + "and Uf_version = '12.7.3-1'"},
        {head + "$VER_COND$", "", head},
        {head + "$VER_COND$ x $VER_COND$", "2", head + "and Uf_version = '2' x $VER_COND$"},
        {head, "2", head},
    };
    for (const Case& c : cases)
    {
        std::string statement = c.statement;
        KTV::detail::applyVersionCondition(statement, c.version);
        EXPECT_EQ(statement, c.expected) << c.statement << " / " << c.version;
    }
}

TEST(DAO, VersionThatCouldChangeTheStatementIsRejected)
{
    // The version ends up between single quotes in the SQL text, so a quote, backslash or line
    // break could end or alter that literal. The statement must be unchanged after the exception.
    for (const char* version : {"1' or '1'='1", "1\\", "1\n2"})
    {
        std::string statement = "SELECT 1 $VER_COND$";
        EXPECT_THROW(KTV::detail::applyVersionCondition(statement, version), std::invalid_argument)
            << version;
        EXPECT_EQ(statement, "SELECT 1 $VER_COND$");
    }
}

TEST(DAO, MissingVersionSettingRemovesTheCondition)
{
    std::string statement = "SELECT 1 WHERE a = ? $VER_COND$";
    // This form takes no version argument and gets it from the settings. With none set, it acts as
    // for an empty version, trailing space included.
    KTV::DAO::applyVersionCondition(statement);
    EXPECT_EQ(statement, "SELECT 1 WHERE a = ? ");
}

TEST_F(DAOFactoryRuleTest, MockByNameCanDifferFromTheMockKind)
{
    // As the design case-item family: "mock" by name serves, a mock pool gives nothing.
    DAOFactoryRule rule{DAOFactoryRule::Side::Design, true, false};
    KTV::DAOBackEnds<TestDAO> backEnds;
    // addMockByName() registers a maker for the name "mock" alone, whereas add() with Mock, as in
    // the business options family, also serves pools of the mock kind. That is why "kindmock"
    // gives null below.
    backEnds.addMockByName(maker(DAOBackEnd::Mock)).add(DAOBackEnd::Xml, maker(DAOBackEnd::Xml));
    std::unique_ptr<TestDAO> byName(backEnds.getDAO(rule, "mock"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->backEnd, DAOBackEnd::Mock);
    EXPECT_EQ(backEnds.getDAO(rule, "kindmock"), nullptr);
    std::unique_ptr<TestDAO> xml(backEnds.getDAO(rule, "kindxml"));
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->backEnd, DAOBackEnd::Xml);
}
