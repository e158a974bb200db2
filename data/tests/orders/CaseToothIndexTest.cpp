#include "data/access/DAOSysException.h"
#include "data/files/CaseFileSaveScope.h"
#include "data/files/XmlCaseDAO.h"
#include "data/orders/CaseToothIndexDAOs.h"

#include "data/tests/support/LogCapture.h"
#include "data/tests/support/OrderFixtures.h"

#include <filesystem>

namespace
{
using KTV::test::TempFolder;

class XmlCaseToothIndexDAOTest : public KTV::test::OrderFolderTest
{
};

// A case file as another process leaves it: index entries under their teeth.
std::string caseFileText(int caseNumber, const std::vector<std::pair<int, int>>& toothAndId)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QUORVANE_CASE_XML_2_4>";
    for (auto [tooth, id] : toothAndId)
        text += "<TOOTH number=\"" + std::to_string(tooth) +
                "\"><RECORD name=\"ccg_co_tooth_index\"><PARAMETER name=\"_XML_RECORD_UUID_\">u" +
                std::to_string(id) + "</PARAMETER><PARAMETER name=\"case_tooth_id\">" + std::to_string(id) +
                "</PARAMETER><PARAMETER name=\"co_num\">" + std::to_string(caseNumber) +
                "</PARAMETER><PARAMETER name=\"tooth_num\">" + std::to_string(tooth) +
                "</PARAMETER></RECORD></TOOTH>";
    return text + "</QUORVANE_CASE_XML_2_4>";
}

TEST_F(XmlCaseToothIndexDAOTest, NewIdsFollowTheHighestOfEveryCaseFileAlsoWhenAnotherProcessAddsFiles)
{
    KTV::XmlCaseToothIndexDAO dao("plain");
    EXPECT_EQ(dao.create(100, 3), 0) << "an empty folder starts at 0";
    EXPECT_EQ(dao.create(200, 4), 1) << "any case of the folder counts";

    // Another process wrote case 300 with ids up to 41 after this process had scanned.
    TempFolder::write(file("300.xml"), caseFileText(300, {{5, 40}, {6, 41}}));
    EXPECT_EQ(dao.create(100, 5), 42);

    // And it rewrote its file with a higher id (a file this process had not loaded yet).
    TempFolder::write(file("400.xml"), caseFileText(400, {{1, 90}}));
    KTV::XmlCaseToothIndexDAO fresh("plain");
    EXPECT_EQ(fresh.find(100, 5), 42);
    EXPECT_EQ(fresh.create(500, 1), 91);

    // A second process's view of the same folder: a new store reads every file from disk.
    KTV::XmlCaseDAO::clearCache();
    KTV::XmlCaseToothIndexDAO second("plain");
    EXPECT_EQ(second.find("100", 3), 0);
    EXPECT_EQ(second.find("       100", 5), 42);
    EXPECT_EQ(second.readById(91).getCoNum(), 500);
    EXPECT_EQ(second.create(600, 2), 92);
}

TEST_F(XmlCaseToothIndexDAOTest, IntegerOrderNumbersAreStoredBlankPaddedAndFoundByEveryOverload)
{
    KTV::XmlCaseToothIndexDAO dao("plain");
    int id = dao.create(1234, 11);
    auto records =
        KTV::XmlCaseDAO::getInstance(false, file("1234.xml").c_str())->getRecords(11, "ccg_co_tooth_index");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].getParameters().at("co_num"), "      1234");
    EXPECT_EQ(records[0].getParameters().at("tooth_num"), "11");
    EXPECT_EQ(dao.find(1234, 11), id);
    EXPECT_EQ(dao.find("1234", 11), id);
    EXPECT_EQ(dao.find("0000001234", 11), id);
    EXPECT_EQ(dao.getCaseToothId(1234, 11, false), id);
    std::vector<KTV::CaseToothIndex> entries = dao.read("1234");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].getCaseToothId(), id);
    EXPECT_EQ(entries[0].getCoNum(), 1234);
}

TEST_F(XmlCaseToothIndexDAOTest, StoredPairIsRefusedAndLeavesTheFileAsItWas)
{
    KTV::QmfCaseToothIndexDAO dao("ciphered");
    EXPECT_EQ(dao.create("       7", 2), 0);
    std::string before = TempFolder::read(file("7.qmf"));
    try
    {
        dao.create("       7", 2);
        FAIL() << "a stored pair is refused";
    }
    catch (const KTV::CaseToothIndexDAOSysException& e)
    {
        EXPECT_STREQ(
            e.what(),
            "XmlCase exception: XmlCaseToothIndexDAO::create multiple records for case tooth index.");
    }
    EXPECT_EQ(TempFolder::read(file("7.qmf")), before);
    EXPECT_EQ(dao.create("       7", 3, 55), 55);
    EXPECT_EQ(dao.find(7, 3), 55);
}

TEST_F(XmlCaseToothIndexDAOTest, MissingFileFindsNothingThenAcceptsTheFirstEntry)
{
    KTV::test::LogCapture log;
    KTV::XmlCaseToothIndexDAO dao("plain");
    EXPECT_EQ(dao.find(9, 1), -1);
    EXPECT_TRUE(log.contains("Could not load file: " + file("9.xml"), "ERROR")) << log.text();
    EXPECT_EQ(dao.getCaseToothId(9, 1, false), -1) << "not allowed to create";
    EXPECT_EQ(dao.getCaseToothId(9, 1, true), 0);
    EXPECT_TRUE(std::filesystem::exists(file("9.xml"))) << log.text();
    EXPECT_TRUE(dao.read("abc").empty()) << "text without a number reads case 0's file";
    EXPECT_EQ(dao.readById(5).getCaseToothId(), -1);
}

// Inside a save scope the folder is listed once; the next scope lists it again.
TEST_F(XmlCaseToothIndexDAOTest, IdsAreFoundInTheFirstCaseFileThatHoldsThemInsideAndAcrossSaveScopes)
{
    TempFolder::write(file("300.xml"), caseFileText(300, {{5, 40}, {6, 41}}));
    TempFolder::write(file("400.xml"), caseFileText(400, {{1, 90}}));
    KTV::XmlCaseToothIndexDAO dao("plain");
    {
        KTV::CaseFileSaveScope scope;
        EXPECT_EQ(dao.readById(41).getCoNum(), 300);
        EXPECT_EQ(dao.readById(41).getToothNum(), 6);
        EXPECT_EQ(dao.readById(90).getCoNum(), 400);
        EXPECT_EQ(dao.readById(7).getCaseToothId(), -1);
        {
            KTV::CaseFileSaveScope joined;
            EXPECT_EQ(dao.readById(40).getToothNum(), 5);
        }
        EXPECT_TRUE(scope.close());
    }
    // Another process adds a case file between two saves.
    TempFolder::write(file("500.xml"), caseFileText(500, {{2, 7}}));
    KTV::CaseFileSaveScope next;
    EXPECT_EQ(dao.readById(7).getCoNum(), 500);
    EXPECT_EQ(dao.readById(90).getCoNum(), 400);
}

// A save that creates a case file writes it when the scope closes: until then its new ids count for
// the next id and are found by id.
TEST_F(XmlCaseToothIndexDAOTest, ACaseFileCreatedInsideASaveScopeCountsBeforeItIsWritten)
{
    TempFolder::write(file("300.xml"), caseFileText(300, {{5, 40}}));
    KTV::XmlCaseToothIndexDAO dao("plain");
    KTV::CaseFileSaveScope scope;
    EXPECT_EQ(dao.create(700, 8), 41);
    EXPECT_EQ(dao.create(700, 9), 42) << "each new tooth of the unwritten file gets its own id";
    EXPECT_EQ(dao.create(800, 1), 43) << "a second unwritten file";
    EXPECT_EQ(dao.readById(42).getToothNum(), 9);
    EXPECT_EQ(dao.readById(43).getCoNum(), 800);
    EXPECT_FALSE(std::filesystem::exists(file("700.xml"))) << "written when the scope closes";
    ASSERT_TRUE(scope.close());
    KTV::XmlCaseDAO::clearCache();
    KTV::XmlCaseToothIndexDAO reread("plain");
    EXPECT_EQ(reread.find(700, 8), 41);
    EXPECT_EQ(reread.find(700, 9), 42);
    EXPECT_EQ(reread.find(800, 1), 43);
}

} // namespace
