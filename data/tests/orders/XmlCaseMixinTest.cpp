/*
 * Checks how case numbers turn into file paths, which file names count as cases, and how
 * case-tooth ids are handed out and looked up. The objects under test come from mixin(), whose
 * enciphered flag picks the .xml or the .qmf form for everything they do. The naming tests work on
 * texts alone, while the folder tests first write files or create ids and then read them back, so
 * their steps depend on their order.
 */
#include "data/files/XmlCaseMixin.h"
#include "data/access/DAOSysException.h"
#include "data/orders/CaseToothIndexDAOs.h"

#include "data/tests/support/OrderFixtures.h"

#include <algorithm>
#include <filesystem>

namespace
{
using KTV::XmlCaseMixin;

XmlCaseMixin mixin(const std::string& directory, bool enciphered)
{
    XmlCaseMixin m;
    m.setDirectory(directory);
    m.setEnciphered(enciphered);
    return m;
}

TEST(XmlCaseMixin, CaseFileNamesAndPaths)
{
    struct Case
    {
        std::string directory;
        bool enciphered;
        int caseNumber;
        std::string path;
    };
    const std::vector<Case> cases = {
        {"", false, 0, "0.xml"},
        {"", true, 0, "0.qmf"},
        {"", false, 42, "42.xml"},
        {"/data", false, 42, "/data/42.xml"},
        {"/data/", false, 42, "/data/42.xml"},
        {"/cache", true, 104233, "/cache/104233.qmf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mixin(c.directory, c.enciphered).caseFilePath(c.caseNumber), c.path) << c.directory;
    // A slash is added only when neither side brings one, and none is taken away, so /data/ and
    // /blanks.qmf keep both. The extension is part of the given name and does not follow the form.
    EXPECT_EQ(mixin("/data", true).filePath("blanks.qmf"), "/data/blanks.qmf");
    EXPECT_EQ(mixin("/data/", true).filePath("/blanks.qmf"), "/data//blanks.qmf");
    EXPECT_EQ(mixin("/data", true).filePath("/blanks.qmf"), "/data/blanks.qmf");
}

TEST(XmlCaseMixin, CaseFileNamingRules)
{
    struct Case
    {
        const char* name;
        bool plain;
        bool enciphered;
    };
    // The part before the extension must be a whole int: a sign and leading zeros pass, while a
    // blank, a second extension or a bare sign do not. 2147483647 is the largest int and passes,
    // 99999999999 does not fit. The extension must be in lower case.
    const std::vector<Case> cases = {
        {"7.xml", true, false},
        {"8.qmf", false, true},
        {"x7.xml", false, false},
        {"7.xml.xml", false, false},
        {"+9.xml", true, false},
        {"-9.xml", true, false},
        {"07.xml", true, false},
        {"12.XML", false, false},
        {"7 .xml", false, false},
        {".xml", false, false},
        {"xml", false, false},
        {"..", false, false},
        {"99999999999.xml", false, false},
        {"2147483647.qmf", false, true},
        {"+.xml", false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(mixin("", false).isCaseFile(c.name), c.plain) << c.name;
        EXPECT_EQ(mixin("", true).isCaseFile(c.name), c.enciphered) << c.name;
    }
}

class XmlCaseMixinFolder : public KTV::test::OrderFolderTest
{
};

TEST_F(XmlCaseMixinFolder, ListsTheCaseFilesOfItsOwnForm)
{
    for (const char* name : {"7.xml", "8.qmf", "x7.xml", "7.xml.xml", "+9.xml", "07.xml", "12.XML"})
        KTV::test::TempFolder::write(file(name), "<x/>");
    std::filesystem::create_directory(file("5.xml"));
    // Both 7.xml and 07.xml stand for case 7, which is therefore listed twice, and +9.xml gives 9.
    // The directory 5.xml is skipped. The list is sorted before the comparison because a directory
    // is read in no fixed order.
    std::vector<int> plain = mixin(folder(), false).listCaseFiles();
    std::sort(plain.begin(), plain.end());
    EXPECT_EQ(plain, (std::vector<int>{7, 7, 9}));
    EXPECT_EQ(mixin(folder(), true).listCaseFiles(), std::vector<int>{8});
    EXPECT_TRUE(mixin(file("missing"), false).listCaseFiles().empty());
    EXPECT_TRUE(mixin(file("7.xml"), false).listCaseFiles().empty());
    EXPECT_EQ(mixin(file("missing"), false).maxCaseToothId(), -1);
}

TEST_F(XmlCaseMixinFolder, LookupsFindCreateAndReadThroughTheIndexOfTheSameForm)
{
    // Both rounds share one folder, so the second starts with the .xml files of the first in place
    // and must still see -1 as its highest id. New ids follow on from the highest: -1 leads to 0
    // for case 12, then comes 1 for case 13.
    for (bool enciphered : {false, true})
    {
        XmlCaseMixin m = mixin(folder(), enciphered);
        const std::string pool = enciphered ? "ciphered" : "plain";
        EXPECT_EQ(m.maxCaseToothId(), -1) << "the other form's files do not count";
        EXPECT_EQ(m.getCaseToothId(pool, 12, 8, true), -1);
        EXPECT_TRUE(m.listCaseFiles().empty()) << "find-only creates nothing";
        EXPECT_EQ(m.getCaseToothId(pool, 12, 8, false), 0);
        EXPECT_EQ(m.getCaseToothId(pool, "12", 8, true), 0);
        EXPECT_EQ(m.getCaseToothId(pool, 13, 9, false), 1);
        EXPECT_EQ(m.maxCaseToothId(), 1);
        EXPECT_EQ(m.listCaseFiles().size(), 2u);
        KTV::CaseToothIndex entry = m.getCaseToothIndex(pool, 1);
        EXPECT_EQ(entry.getCoNum(), 13);
        EXPECT_EQ(entry.getToothNum(), 9);
        KTV::CaseToothIndex none = m.getCaseToothIndex(pool, 77);
        EXPECT_EQ(none.getCaseToothId(), -1);
        EXPECT_EQ(none.getCoNum(), -1);
        EXPECT_EQ(none.getToothNum(), -1);
    }
}

} // namespace
