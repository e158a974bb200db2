// Order options of the case files, the ERP on DB2 and the SQL Server design database.
#include "data/access/DAOSysException.h"
#include "data/files/XmlCaseDAO.h"
#include "data/options/CoOptionDAO.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/MsSqlCoOption.h"
#include "data/options/TqdCoOption.h"
#include "data/options/XmlBusinessCoOption.h"
#include "data/options/XmlDesignCoOption.h"
#include "data/orders/CaseToothIndexDAOs.h"

#include "data/tests/support/DialectDriver.h"
#include "data/tests/support/LogCapture.h"
#include "data/tests/support/OrderFixtures.h"

#include <algorithm>
#include <filesystem>

namespace
{
using KTV::CoOptionPtr;
using KTV::test::DialectConnection;
using KTV::test::DialectDriver;
using KTV::test::TempFolder;

// The number 123 filled with blanks to ten characters, the form an integer read looks for. Options
// are stored under it so that such reads find them.
const std::string padded123 = "       123";

class OptionDAOTest : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        // The cache is static and would hand one test's orders to the next.
        KTV::CoOptionDAO::cache().clear();
    }

    // Makes a TqdCoOption whatever the data access object under test; the stored fields matter,
    // since reads build their own kind of record.
    static CoOptionPtr option(const std::string& coNum, int tooth, const std::string& code,
                              const std::string& value)
    {
        return std::make_shared<KTV::TqdCoOption>(coNum, tooth, code, value);
    }

    // A pool "db" of the side's manager on a SQLite file standing in for the product.
    void database(bool business, const std::string& product, const std::vector<std::string>& statements)
    {
        std::string file = this->file("db.sqlite");
        // Creates and fills the tables before the pool that points at the file is made known.
        DialectDriver::run(file, statements);
        std::string pool = "db.url=DRIVER={Dialect};PRODUCT=" + product + ";FILE=" + file + "\n";
        if (business)
        {
            KTV::BusinessConnectionManager::getInstance()->addPools(pool);
            KTV::BusinessConnectionManager::releaseInstance();
        }
        else
        {
            KTV::DesignConnectionManager::getInstance()->addPools(pool);
            KTV::DesignConnectionManager::releaseInstance();
        }
    }

    // Counts what the driver has recorded so far. A test clears the list right before the reads it
    // wants to count.
    static int statementsRun() { return int(DialectConnection::statements().size()); }

    DialectDriver m_driver;
};

// Reading a whole order compares the stored text, so "123" misses the padded number while the
// integer 123 finds it. With a tooth given, both forms find the option.
TEST_F(OptionDAOTest, CaseFileOrderReadsCompareTheNumberTextToothReadsDoNot)
{
    KTV::XmlBusinessOptionsCoOptionDAO dao("plain");
    ASSERT_TRUE(dao.create(option(padded123, 5, "IMPLANT", "57")));
    EXPECT_TRUE(dao.read(std::string("123")).empty()) << "the plain text names no stored order number";
    ASSERT_EQ(dao.read(123).size(), 1u);
    // Here 0 is a real case tooth id; a record without one has -1.
    EXPECT_EQ(dao.read(123)[0]->getCaseToothId(), 0);
    EXPECT_EQ(dao.read(std::string("123"), 5).size(), 1u);
    // Stored from a TqdCoOption but read back as XmlBusinessCoOption: the reading side decides the
    // type, and with it the vocabulary.
    EXPECT_TRUE(dynamic_cast<KTV::XmlBusinessCoOption*>(dao.read(123, 5)[0].get()));
    EXPECT_TRUE(dao.read(123, 5)[0]->isOnImplant());

    // A missing option comes back as a blank record and not as null, so callers must look at the
    // code.
    CoOptionPtr none = dao.read(padded123, 5, "PARVEX");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->getOptCode().empty());
    EXPECT_EQ(none->getToothNum(), -1);

    // Same pool and same case, but kept in 123.qmf. Storing "61" there must leave the "57" of the
    // plain file untouched.
    KTV::QmfBusinessOptionsCoOptionDAO ciphered("plain");
    EXPECT_TRUE(ciphered.read(123, 5).empty()) << "the enciphered file is another file";
    ASSERT_TRUE(ciphered.create(option(padded123, 5, "IMPLANT", "61")));
    EXPECT_TRUE(std::filesystem::exists(file("123.qmf")));
    EXPECT_EQ(dao.read(123, 5)[0]->getOptValue(), "57");
}

TEST_F(OptionDAOTest, CaseFileUpdateNeedsExactlyOneStoredOption)
{
    KTV::test::LogCapture log;
    KTV::XmlDesignOptionsCoOptionDAO dao("plain");
    ASSERT_TRUE(dao.create(std::make_shared<KTV::XmlDesignCoOption>(padded123, 4, "H_NEIGHBOR", "2")));
    EXPECT_TRUE(dao.update(std::make_shared<KTV::XmlDesignCoOption>(padded123, 4, "H_NEIGHBOR", "3")));
    EXPECT_EQ(dao.read(padded123, 4, "H_NEIGHBOR")->getOptValue(), "3");

    // Creating does not look for an existing option, so this adds a second H_NEIGHBOR record to
    // tooth 4 beside the "3".
    ASSERT_TRUE(dao.create(std::make_shared<KTV::XmlDesignCoOption>(padded123, 4, "H_NEIGHBOR", "9")));
    EXPECT_EQ(dao.read(padded123, 4, "H_NEIGHBOR")->getOptValue(), "9") << "the last of two stored options";
    // False does not mean unchanged: with two matches the later record is still written, so "3"
    // and "9" become "3" and "7".
    EXPECT_FALSE(dao.update(std::make_shared<KTV::XmlDesignCoOption>(padded123, 4, "H_NEIGHBOR", "7")));
    EXPECT_TRUE(log.contains("more than one record found ccg_design_options_co_options 123", "ERROR"));
    std::vector<std::string> values;
    for (const CoOptionPtr& stored : dao.read(padded123, 4))
        values.push_back(stored->getOptValue());
    EXPECT_EQ(values, (std::vector<std::string>{"3", "7"})) << "the later one is changed";

    // Tooth 4 is known but has no ZIRCONIA option; an update never adds one.
    EXPECT_FALSE(dao.update(std::make_shared<KTV::XmlDesignCoOption>(padded123, 4, "ZIRCONIA", "1")));
    EXPECT_TRUE(log.contains("Not all parameters updated for: ccg_design_options_co_options 123", "ERROR"));
    EXPECT_FALSE(dao.update(std::make_shared<KTV::XmlDesignCoOption>(padded123, 6, "H_NEIGHBOR", "1")))
        << "no case tooth, nothing to update";

    // A negative number is no case number. It gives an empty list and an INFO entry, not an
    // exception.
    EXPECT_TRUE(dao.read(std::string("-5")).empty());
    EXPECT_TRUE(log.contains("Could not load file: Valid case number not provided.", "INFO"));
}

// An empty code matches every code and tooth 0 matches every tooth; the return value is the number
// of options removed.
TEST_F(OptionDAOTest, CaseFileDestroyByToothAndCode)
{
    KTV::XmlBusinessOptionsCoOptionDAO dao("plain");
    // Two teeth with two codes each make four options.
    for (int tooth : {3, 5})
        for (const char* code : {"IMPLANT", "INTERFACE"})
            ASSERT_TRUE(dao.create(option(padded123, tooth, code, "1")));
    // Removes both options of tooth 5 and leaves the two of tooth 3.
    EXPECT_EQ(dao.destroy(padded123, 5, ""), 2);
    EXPECT_EQ(dao.read(123).size(), 2u);
    // Only tooth 3 still has an INTERFACE, hence 1. Its IMPLANT stays and is joined by the new one
    // on tooth 5, so the next call removes 2.
    EXPECT_EQ(dao.destroy(padded123, 0, "INTERFACE"), 1);
    ASSERT_TRUE(dao.create(option(padded123, 5, "IMPLANT", "1")));
    EXPECT_EQ(dao.destroy(padded123, 0, ""), 2);
    EXPECT_TRUE(dao.read(123).empty());
    ASSERT_TRUE(dao.create(option(padded123, 7, "IMPLANT", "1")));
    // Destroying a whole order accepts the unpadded number, although the option was stored under
    // the padded one.
    EXPECT_EQ(dao.destroy("123"), 1);
}

TEST_F(OptionDAOTest, CaseFileErrorsBecomeOptionErrors)
{
    // Two index entries for one tooth: the case tooth cannot be told.
    TempFolder::write(
        file("9.xml"),
        "<QUORVANE_CASE_XML_2_4><TOOTH number=\"2\"><RECORD name=\"ccg_co_tooth_index\"><PARAMETER "
        "name=\"case_tooth_id\">1</PARAMETER></RECORD><RECORD name=\"ccg_co_tooth_index\"><PARAMETER "
        "name=\"case_tooth_id\">2</PARAMETER></RECORD></TOOTH></QUORVANE_CASE_XML_2_4>");
    KTV::XmlBusinessOptionsCoOptionDAO dao("plain");
    // Written out instead of EXPECT_THROW because the message is checked as well; rfind with
    // position 0 tests that it starts with the given prefix.
    try
    {
        dao.create(option("9", 2, "IMPLANT", "1"));
        FAIL() << "the ambiguous case tooth is an error";
    }
    catch (const KTV::CoOptionDAOSysException& e)
    {
        EXPECT_EQ(std::string(e.what()).rfind("XmlCase exception: ", 0), 0u) << e.what();
    }
}

// One table holds two kinds of row joined by ahatnr. Rows with '311' and the order number give a
// tooth as an ISO number: ahatnr 1 is 18, 2 is 48, 3 is 19. The other rows are the options on
// these numbers. The aaatvc of the code tells where the value lies: 1 takes the text ahaalf, 2 the
// number ahanuf, and 3 neither.
const std::vector<std::string> erpOptions = {
    "CREATE TABLE MOATTR (ahcono INTEGER, ahorca TEXT, ahridn TEXT, ahridl INTEGER, ahatid TEXT, ahatnr "
    "INTEGER, "
    "ahanuf NUMERIC, ahaalf TEXT, ahatan INTEGER)",
    "CREATE TABLE MATRMA (aacono INTEGER, aaatid TEXT, aaatgr TEXT, aaatvc INTEGER)",
    "INSERT INTO MOATTR VALUES (1, '311', '0000000123', 1, 'IMPLL', 1, 18, '', 1)",
    "INSERT INTO MOATTR VALUES (1, '311', '0000000123', 1, 'IMPLL', 2, 48, '', 32)",
    "INSERT INTO MOATTR VALUES (1, '311', '0000000123', 1, 'IMPLL', 3, 19, '', 0)",
    "INSERT INTO MOATTR VALUES (1, '', '', 0, 'IMPTP          ', 1, 0, 'IMP57', 0)",
    "INSERT INTO MOATTR VALUES (1, '', '', 0, 'INTFC          ', 1, 12, '', 0)",
    "INSERT INTO MOATTR VALUES (1, '', '', 0, 'INTFC          ', 1, 13, '', 0)",
    "INSERT INTO MOATTR VALUES (1, '', '', 0, 'ODD            ', 2, 1, 'x', 0)",
    "INSERT INTO MOATTR VALUES (1, '', '', 0, 'IMPTP          ', 3, 0, 'IMP11', 0)",
    "INSERT INTO MATRMA VALUES (1, 'IMPTP          ', 'OPTN', 1), (1, 'INTFC          ', 'OPTN', 2), "
    "(1, 'ODD            ', 'OPTN', 3)",
};

TEST_F(OptionDAOTest, Db2OptionsComeFromTheCachedOrderRead)
{
    database(true, "DB2/NT", erpOptions);
    KTV::Db2BusinessOptionsCoOptionDAO dao("db");
    DialectConnection::statements().clear();
    KTV::CoOptionList all = dao.read(123);
    // Three options hang on ahatnr 1 and one each on 2 and 3.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(statementsRun(), 1);
    // This source caches under the number filled with zeros, not blanks.
    EXPECT_EQ(KTV::CoOptionDAO::cache().count("0000000123"), 1u);
    std::vector<int> teeth;
    for (const CoOptionPtr& o : all)
        teeth.push_back(o->getToothNum());
    // Sorted because the check is about which teeth occur, not their order. The option on ISO 19
    // is kept, with tooth -1.
    std::sort(teeth.begin(), teeth.end());
    EXPECT_EQ(teeth, (std::vector<int>{-1, 1, 1, 1, 32})) << "ISO 18 is tooth 1, 48 tooth 32, 19 none";

    KTV::CoOptionList first = dao.read(123, 1);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]->getOptValue(), "IMP57");
    EXPECT_TRUE(first[0]->isOnImplant());
    CoOptionPtr odd = dao.read(123, 32)[0];
    EXPECT_TRUE(odd->getOptValue().empty()) << "a value of type 3 is not read";
    EXPECT_EQ(dao.read("0000000123", 1, "INTFC          ")->getOptValue(), "12") << "the first of two";
    // The code must have its full fifteen characters. A miss gives null here, unlike the blank
    // record of the case files.
    EXPECT_FALSE(dao.read("0000000123", 1, "INTFC"));
    EXPECT_EQ(statementsRun(), 1) << "tooth and code reads are answered from the cache";

    EXPECT_EQ(dao.destroy("0000000123"), 0);
    EXPECT_EQ(KTV::CoOptionDAO::cache().count("0000000123"), 1u) << "destroy leaves the cache";
    // The order cannot be written here, yet a refused create still empties the whole cache.
    EXPECT_FALSE(dao.create(first[0]));
    EXPECT_TRUE(KTV::CoOptionDAO::cache().empty());

    // The first read of 456 runs one statement and the second none, which with the earlier one
    // makes 2.
    EXPECT_TRUE(dao.read(456).empty());
    dao.read(456);
    EXPECT_EQ(statementsRun(), 2) << "an empty order is cached as well";
    // Order 456 is the only entry left after the create above, so dropping it leaves the cache
    // empty.
    dao.clearCache(456);
    EXPECT_TRUE(KTV::CoOptionDAO::cache().empty());
}

TEST_F(OptionDAOTest, Db2OptionsUseTheBusinessManagersPool)
{
    database(true, "DB2/NT", erpOptions);
    // The design manager has no pool "db2only": the options must still be read.
    std::string file = this->file("db.sqlite");
    // Only the business manager learns this pool, over the file that database() has just filled.
    KTV::BusinessConnectionManager::getInstance()->addPools(
        "db2only.url=DRIVER={Dialect};PRODUCT=DB2/NT;FILE=" + file + "\n");
    KTV::BusinessConnectionManager::releaseInstance();
    EXPECT_EQ(KTV::Db2BusinessOptionsCoOptionDAO("db2only").read(123).size(), 5u);
}

// Options refer to a tooth only through case_tooth_id, so an index row must exist before an option
// can be stored. Nothing in the table forbids two rows for one order and tooth, which the
// duplicate test relies on.
const std::vector<std::string> designTables = {
    "CREATE TABLE ccg_co_tooth_index (case_tooth_id INTEGER PRIMARY KEY AUTOINCREMENT, co_num TEXT, "
    "tooth_num "
    "INTEGER)",
    "CREATE TABLE ccg_co_options (case_tooth_id INTEGER, opt_code TEXT, opt_value TEXT)",
};

TEST_F(OptionDAOTest, SqlServerDesignOptionsCacheReadsAndEmptyTheCacheOnWrites)
{
    database(false, "Microsoft SQL Server", designTables);
    KTV::MsSqlDesignOptionsCoOptionDAO dao("db");
    // Caches the empty list for the order, which then answers the tooth read without a statement.
    EXPECT_TRUE(dao.read(123).empty());
    DialectConnection::statements().clear();
    EXPECT_TRUE(dao.read(123, 4).empty());
    EXPECT_EQ(statementsRun(), 0) << "the cached empty order answers";

    ASSERT_TRUE(dao.create(std::make_shared<KTV::MsSqlCoOption>(padded123, 4, "H_NEIGHBOR", "2")));
    // Without this the cached empty order would hide the new option from the next read.
    EXPECT_TRUE(KTV::CoOptionDAO::cache().empty());
    ASSERT_TRUE(dao.create(std::make_shared<KTV::MsSqlCoOption>(padded123, 5, "ZIRCONIA", "1")));
    EXPECT_EQ(KTV::MsSqlCaseToothIndexDAO("db").read(padded123).size(), 2u) << "index rows made on the way";
    ASSERT_EQ(dao.read(123, 4).size(), 1u);
    EXPECT_TRUE(dao.read(123, 4)[0]->isNeighbor2());
    EXPECT_EQ(dao.read(padded123, 5, "ZIRCONIA")->getOptValue(), "1");
    // A missing option is a blank record here, as in the case files.
    EXPECT_TRUE(dao.read(padded123, 5, "H_NEIGHBOR")->getOptCode().empty());

    EXPECT_TRUE(dao.update(std::make_shared<KTV::MsSqlCoOption>(padded123, 4, "H_NEIGHBOR", "3")));
    EXPECT_TRUE(dao.read(123, 4)[0]->isNeighbor3());
    // Tooth 9 has no index row, and an update does not make one.
    EXPECT_FALSE(dao.update(std::make_shared<KTV::MsSqlCoOption>(padded123, 9, "H_NEIGHBOR", "3")));
    // ZIRCONIA is stored on tooth 5, so asking for it on tooth 4 removes nothing. Tooth 0 with an
    // empty code then removes both stored options.
    EXPECT_EQ(dao.destroy(padded123, 4, "ZIRCONIA"), 0);
    EXPECT_EQ(dao.destroy(padded123, 0, ""), 2);
    EXPECT_TRUE(dao.read(123).empty());
}

TEST_F(OptionDAOTest, SqlServerCaseToothIndexFindsCreatesAndRefusesDuplicates)
{
    database(false, "Microsoft SQL Server", designTables);
    KTV::MsSqlCaseToothIndexDAO dao("db");
    DialectConnection::statements().clear();
    // An unknown pair gives -1, whereas an unknown id makes readById throw.
    EXPECT_EQ(dao.find(1234, 11), -1);
    int id = dao.create(1234, 11);
    EXPECT_GT(id, 0);
    // The blank-filled text names the same order as the integer 1234, so the existing id comes
    // back.
    EXPECT_EQ(dao.create("      1234", 11), id) << "a stored pair is not inserted again";
    EXPECT_EQ(dao.read(1234).size(), 1u);
    KTV::CaseToothIndex entry = dao.readById(id);
    EXPECT_EQ(entry.getCoNum(), 1234);
    EXPECT_EQ(entry.getToothNum(), 11);
    EXPECT_THROW(dao.readById(id + 100), KTV::CaseToothIndexDAOSysException);

    // Inserted past the data access object, which would not store the pair twice.
    DialectDriver::run(file("db.sqlite"),
                       {"INSERT INTO ccg_co_tooth_index (co_num, tooth_num) VALUES ('      1234', 11)"});
    try
    {
        dao.find(1234, 11);
        FAIL() << "two rows for one pair";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "MsSqlCaseToothIndexDAO::find() multiple records for case tooth index.");
    }
    // With two rows for the pair, create throws as well instead of picking one or adding a third.
    EXPECT_THROW(dao.create(1234, 11), std::runtime_error);
}

} // namespace

namespace
{
// Gives both managers a pool that never lends a connection, to see what callers get when the
// database cannot be reached. Both sides need it because the design options and the ERP options
// ask different managers.
class NoConnectionTest : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        KTV::CoOptionDAO::cache().clear();
        // A pool that lends no connection at all.
        const std::string pool =
            "closed.url=DRIVER={Dialect};PRODUCT=Microsoft SQL Server;FILE=" + file("x.db") +
            "\nclosed.maxconn=-1\n";
        KTV::DesignConnectionManager::getInstance()->addPools(pool);
        KTV::BusinessConnectionManager::getInstance()->addPools(pool);
        KTV::DesignConnectionManager::releaseInstance();
        KTV::BusinessConnectionManager::releaseInstance();
    }
    DialectDriver m_driver;
};

TEST_F(NoConnectionTest, DatabaseReadersAnswerEmptyAndLogWithoutAConnection)
{
    KTV::test::LogCapture log;
    KTV::MsSqlCaseToothIndexDAO index("closed");
    EXPECT_EQ(index.find(12, 1), -1);
    // -1 is also the answer of a find without a match, so only the log tells the two apart.
    EXPECT_EQ(index.create(12, 1), -1);
    EXPECT_TRUE(index.read(12).empty());
    // Without a connection this gives a fresh entry with id -1, already marked as modified. It
    // does not throw, as it does for an unknown id on a working database.
    KTV::CaseToothIndex entry = index.readById(3);
    EXPECT_EQ(entry.getCaseToothId(), -1);
    EXPECT_TRUE(entry.isModified());
    // The same message is logged at two levels, so both are looked for.
    EXPECT_TRUE(log.contains("Could not get connection.", "ERROR"));
    EXPECT_TRUE(log.contains("Could not get connection.", "INFO"));

    KTV::MsSqlDesignOptionsCoOptionDAO options("closed");
    EXPECT_TRUE(options.read(12).empty());
    // A cached empty list would go on answering for the order after connections are available
    // again.
    EXPECT_TRUE(KTV::CoOptionDAO::cache().empty()) << "nothing is cached without a connection";
    EXPECT_FALSE(options.create(std::make_shared<KTV::MsSqlCoOption>("        12", 1, "H_NEIGHBOR", "2")));
    EXPECT_EQ(options.destroy("        12", 0, ""), 0);
    EXPECT_TRUE(KTV::Db2BusinessOptionsCoOptionDAO("closed").read(12).empty());
}
} // namespace
