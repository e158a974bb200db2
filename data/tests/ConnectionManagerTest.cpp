/*
 * Checks how connection text becomes named pools, and which pool a lookup then finds for the
 * current environment and facility. Most tests first set the site through environment variables,
 * then build a manager straight from a text, then ask it for pool kinds, settings or folders. The
 * order matters, because the site decides which lines of the text are taken in. The last test goes
 * through real files and the shared business manager instead, following its reference count from
 * the first use to the point where it is forgotten.
 */
#include "data/access/ConnectionManager.h"

#include "TempFolder.h"
#include "data/tests/support/LogCapture.h"

#include "services/Environment.h"

#include <gtest/gtest.h>

using KTV::ConnectionManager;
using KTV::test::LogCapture;
using KTV::test::TempFolder;

namespace
{
// A manager whose connection text is given; no file of its name exists.
class TextManager : public ConnectionManager
{
public:
    // The text is stored in a static first, because initialize is handed a plain function pointer
    // that cannot carry an object. It must be set before initialize runs, and each new manager
    // overwrites it.
    explicit TextManager(const std::string& text, bool allFacilities = false)
    {
        s_text = text;
        initialize({"no-such-connection-file.properties", &TextManager::text, "Initializing text manager...",
                    "Using DEFAULTS for TextManager.", "Initialized text manager."},
                   allFacilities);
    }

private:
    static std::string text() { return s_text; }
    static inline std::string s_text;
};

// Sets all three variables each time, so nothing is left over from the site of an earlier test.
void useSite(const std::string& environment, const std::string& facility)
{
    KTV::setEnv("QUORVANE_ENV", environment);
    KTV::setEnv("QUORVANE_FACILITY", facility);
    // An empty facility is what the plug-in's application name gives.
    KTV::setEnv("QUORVANE_APP", facility.empty() ? "3D Arever" : "");
}

// A name to look up and the kind expected for it. As the cases below show, 0 means no such pool, 1
// a database, 2 an XML folder, 3 a QMF folder, 4 a web service and 5 a mock.
struct PoolExpectation
{
    const char* lookup;
    int kind;
};

struct TextCase
{
    const char* what;
    std::string text;
    std::vector<PoolExpectation> pools;
};
} // namespace

TEST(ConnectionManager, ConnectionTextsMakeTheirPools)
{
    useSite("test", "SE");
    const std::string longPath(400, 'p');
    // In the first case the key is "files.url " with its space, which does not end in ".url", so
    // no pool "files" arises. In the second, only the last ".url" splits the key, and only when it
    // ends it: "a.url.b" makes no pool "a.url".
    const TextCase cases[] = {
        {"spaces around = belong to key and value",
         "files.url = DRIVER={XML File};PATH=/x\n",
         {{"files", 0}}},
        {".url inside a key names another pool",
         "a.url.b=DRIVER={mock}\nb.url=DRIVER={mock}\n",
         {{"a.url", 0}, {"b", 5}}},
        {"driver text ignores letter case",
         "files.url=DRIVER={Xml File};PATH=/data/xml;X=1\n",
         {{"files", 2}}},
        {"qmf folder", "cipher.url=DRIVER={QMF FILE};PATH=/data/qmf\n", {{"cipher", 3}}},
        {"mock", "fake.url=DRIVER={mock}\n", {{"fake", 5}}},
        {"database", "db.url=DRIVER={SQL Server};SERVER=s\n", {{"db", 1}}},
        {"web service", "svc.url=https://svc.example.com/\n", {{"svc", 4}}},
        {"site suffix of this facility",
         "production.SE.url=DRIVER={mock}\nproduction.US.url=DRIVER={mock}\n",
         {{"production", 5}, {"production.SE", 5}, {"production.US", 0}}},
        {"a long line ends nothing",
         "a.url=DRIVER={XML File};PATH=/" + longPath + "\nz.url=DRIVER={mock}\n",
         {{"a", 2}, {"z", 5}}},
        {"a later line replaces", "k.url=DRIVER={mock}\nk.url=DRIVER={XML File};PATH=/k\n", {{"k", 2}}},
        {"comments",
         "#c.url=DRIVER={mock}\n!d.url=DRIVER={mock}\ne.url=DRIVER={mock}\n",
         {{"c", 0}, {"d", 0}, {"e", 5}}},
        {"empty URL", "n.url=\nm.url=DRIVER={mock}\n", {{"n", 0}, {"m", 5}}},
    };
    for (const TextCase& c : cases)
    {
        // A new manager for each case, so pools of one text cannot satisfy the lookups of the
        // next.
        TextManager manager(c.text);
        for (const PoolExpectation& p : c.pools)
            EXPECT_EQ(manager.getPoolKind(p.lookup), p.kind) << c.what << ": " << p.lookup;
    }
}

// Covers what is read out of the URL itself and what separate keys such as "db.user" add or
// override.
TEST(ConnectionManager, PoolSettingsComeFromTheirKeys)
{
    useSite("test", "SE");
    const std::string longPath(400, 'p');
    TextManager manager("files.url=DRIVER={Xml File};PATH=/data/xml;X=1\n"
                        "db.url=DRIVER={SQL Server};SERVER=s;UID=u;PWD=p\ndb.user=other\ndb.maxconn=abc\n"
                        "svc.url=https://svc.example.com/\nsvc.maxconn=-1\nsvc.password=secret\n"
                        "long.url=DRIVER={XML File};PATH=/" +
                        longPath + "\n");
    std::string folder;
    ASSERT_TRUE(manager.getPoolPath("files", folder));
    // The path ends at the semicolon, so the trailing "X=1" is not part of the folder.
    EXPECT_EQ(folder, "/data/xml");
    ASSERT_TRUE(manager.getPoolPath("long", folder));
    EXPECT_EQ(folder, "/" + longPath);
    KTV::ConnectionPool* db = manager.getPool("db");
    ASSERT_NE(db, nullptr);
    // The key "db.user" wins over UID=u in the URL. There is no "db.password", so the password
    // below still comes from PWD=p.
    EXPECT_EQ(db->getUser(), "other");
    EXPECT_EQ(db->getPassword(), "p");
    EXPECT_EQ(db->getMaximum(), 0) << "text that is no number means no limit";
    EXPECT_EQ(db->getUrl(), "DRIVER={SQL Server};SERVER=s;UID=u;PWD=p") << "the URL is not changed";
    KTV::ConnectionPool* svc = manager.getPool("svc");
    ASSERT_NE(svc, nullptr);
    // A negative number is kept as given, unlike text that is no number, which becomes 0.
    EXPECT_EQ(svc->getMaximum(), -1);
    EXPECT_EQ(svc->getPassword(), "secret");
    EXPECT_FALSE(manager.getPoolPath("db", folder)) << "only file pools have folders";
}

TEST(ConnectionManager, LookupsAddTheSiteToEnvironmentNames)
{
    useSite("test", "SE");
    TextManager manager(
        "test.SE.url=DRIVER={mock}\nxml.url=DRIVER={XML File};PATH=/x\nmytest.url=DRIVER={mock}\n"
        "test.url=DRIVER={XML File};PATH=/plain\n");
    // An empty name and the plain environment name both lead here: "test" gets the facility added
    // and becomes "test.SE".
    EXPECT_EQ(manager.getDefaultPoolName(), "test.SE");
    EXPECT_EQ(manager.getPool("test"), manager.getPool(""));
    EXPECT_EQ(manager.getPool("test")->getName(), "test.SE");
    EXPECT_EQ(manager.getPool("xml")->getName(), "xml");
    LogCapture log;
    // The name only has to contain an environment name for the site to be added, so the existing
    // pool "mytest" is not found, while "xml" above is looked up unchanged.
    EXPECT_EQ(manager.getPool("mytest"), nullptr) << "mytest looks up mytest.SE";
    EXPECT_TRUE(log.contains("Failed to get pool with name: mytest.SE", "ERROR")) << log.text();
    std::string folder;
    EXPECT_TRUE(manager.getPoolPath("test", folder)) << "no facility rule for folders";
    EXPECT_EQ(folder, "/plain");
}

TEST(ConnectionManager, WithoutFacilityEveryNameIsTheDefaultPool)
{
    // The capital letter is deliberate input: the default pool name comes out in lower case.
    useSite("Production", "");
    TextManager manager("production.url=DRIVER={QMF File};PATH=/cache\nother.url=DRIVER={mock}\n");
    EXPECT_EQ(manager.getDefaultPoolName(), "production");
    for (const char* name : {"", "test", "other", "anything"})
        EXPECT_EQ(manager.getPool(name)->getName(), "production") << name;
    std::string folder;
    ASSERT_TRUE(manager.getPoolPath("", folder));
    EXPECT_EQ(folder, "/cache");
}

TEST(ConnectionManager, MissingXmlPoolIsNotLogged)
{
    useSite("test", "SE");
    TextManager manager("m.url=DRIVER={mock}\n");
    LogCapture log;
    // A lookup of "xml" may fail silently, whereas other missing names such as "mytest.SE" log an
    // error.
    EXPECT_EQ(manager.getPool("xml"), nullptr);
    EXPECT_EQ(log.text("ERROR"), "");
}

TEST(ConnectionManager, OtherFacilitiesNeedTheAllFacilitiesFlag)
{
    useSite("production", "US");
    const std::string text = "production.SE.url=DRIVER={mock}\n";
    // Each manager is a temporary that lives only for its own check, so the two results differ by
    // the flag alone.
    EXPECT_EQ(TextManager(text).getPoolKind("production.SE"), 0);
    EXPECT_EQ(TextManager(text, true).getPoolKind("production.SE"), 5);
}

TEST(ConnectionManager, TextWithoutPoolsIsReported)
{
    useSite("test", "SE");
    // The capture has to exist before the manager, because the error is logged during
    // construction.
    LogCapture log;
    TextManager manager("# nothing here\n");
    EXPECT_TRUE(log.contains("Can't read the properties file. Failure to create connection pools.", "ERROR"))
        << log.text();
    EXPECT_EQ(manager.getPool("anything"), nullptr);
}

TEST(ConnectionManager, AddPoolsReplacesSameNamedPools)
{
    useSite("test", "");
    TextManager manager("test.url=DRIVER={XML File};PATH=/old\n");
    // The pool "test" changes from an XML folder to a QMF folder. With no facility set, the empty
    // name in the checks below resolves to plain "test".
    manager.addPools(
        "test.url=DRIVER={QMF File};PATH=/cache/test\nproduction.url=DRIVER={QMF File};PATH=/cache/p\n");
    EXPECT_EQ(manager.getPoolKind(""), 3);
    std::string folder;
    ASSERT_TRUE(manager.getPoolPath("", folder));
    EXPECT_EQ(folder, "/cache/test");
}

TEST(ConnectionManager, BuiltInTextsDefineTheListedPools)
{
    useSite("test", "US");
    TextManager business(KTV::detail::plainDefaults() + KTV::detail::businessDefaults());
    EXPECT_EQ(business.getPoolKind("test"), 4) << "test.US is the workflow server";
    EXPECT_EQ(business.getPoolKind("xml"), 2);
    EXPECT_EQ(business.getPoolKind("production.SE"), 0) << "another facility";

    // The flag lets pools of several facilities, here US, JP and BE, exist in one manager although
    // the site is US.
    TextManager design(KTV::detail::plainDefaults() + KTV::detail::designDefaults(), true);
    EXPECT_EQ(design.getPoolKind("ostrel_test.US"), 1);
    EXPECT_EQ(design.getPoolKind("titanium_machining_alt1_production.JP"), 1);
    EXPECT_EQ(design.getPoolKind("zirconia_machining_alt0_test.BE"), 1);
    const std::string ostrel = design.getPool("ostrel_test.US")->getUrl();
    // Both checks are needed: the stricter certificate mode must be present and the weaker one
    // must not appear beside it.
    EXPECT_NE(ostrel.find("SSLMode=verify-full"), std::string::npos) << ostrel;
    EXPECT_EQ(ostrel.find("SSLMode=require"), std::string::npos) << ostrel;
    EXPECT_EQ(KTV::detail::designDefaults().find("PWD="), std::string::npos);
}

TEST(ConnectionManager, SingletonsReadTheirConnectionFiles)
{
    // The first getInstance of a new manager reads the files.
    KTV::BusinessConnectionManager::forgetInstance();
    TempFolder root("conf");
    std::filesystem::create_directories(root.path() / "conf");
    TempFolder::write(root.file("conf/db.properties"), "shared.url=DRIVER={mock}\n");
    // SQLite needs no server, so the pool can open a real connection further down.
    TempFolder::write(root.file("conf/db.properties.business"),
                      "production.SE.url=DRIVER={SQLite3};Database=" + root.file("b.db") + "\n");
    // Must be set before getInstance, which looks for the conf folder under this root.
    KTV::setEnv("QUORVANE_ROOT", root.path().string());
    useSite("production", "SE");

    KTV::BusinessConnectionManager* business = KTV::BusinessConnectionManager::getInstance();
    EXPECT_EQ(business->getPoolKind("shared"), 5) << "db.properties stays";
    KTV::ConnectionPool* pool = business->getPool("production");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->getName(), "production.SE");
    EXPECT_EQ(KTV::BusinessConnectionManager::getInstance(), business);
    // Each getInstance call adds a reference, including the one inside the check above, so two
    // releases are needed.
    EXPECT_EQ(KTV::BusinessConnectionManager::getReferenceCount(), 2);

    odbc::Connection* connection = pool->getConnection();
    ASSERT_NE(connection, nullptr);
    pool->releaseConnection(connection);
    // One reference is left after this, so the returned connection stays in the pool for reuse.
    KTV::BusinessConnectionManager::releaseInstance();
    EXPECT_EQ(pool->getFreeConnectionCount(), 1);
    KTV::BusinessConnectionManager::releaseInstance();
    EXPECT_EQ(pool->getFreeConnectionCount(), 0) << "the last release closes pooled connections";
    // This takes a new reference after the count had fallen to zero. The manager and its pools
    // were kept, and the closed pool can open connections again.
    EXPECT_EQ(KTV::BusinessConnectionManager::getInstance()->getPool("production"), pool)
        << "same pool objects";
    EXPECT_NE(pool->getConnection(), nullptr);
    KTV::BusinessConnectionManager::releaseInstance();
    KTV::BusinessConnectionManager::forgetInstance();
    EXPECT_EQ(KTV::BusinessConnectionManager::getReferenceCount(), 0);
    EXPECT_NE(KTV::BusinessConnectionManager::getInstance(), business) << "a new manager after forgetting";
    EXPECT_EQ(pool->getName(), "production.SE") << "the old pools stay allocated";
    // Gives back the reference taken two checks earlier, then drops the manager so that a later
    // test does not meet one made from this temporary folder.
    KTV::BusinessConnectionManager::releaseInstance();
    KTV::BusinessConnectionManager::forgetInstance();
}
