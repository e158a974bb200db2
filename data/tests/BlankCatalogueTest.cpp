#include "data/catalogues/BlankDAOFactory.h"
#include "data/catalogues/BlankDAOs.h"
#include "data/catalogues/InterfaceMaterialXrefDAOFactory.h"
#include "data/catalogues/InterfaceMaterialXrefDAOs.h"
#include "data/material/CatalogueLookups.h"
#include "data/material/InterfaceMaterialLookup.h"

#include "data/tests/support/CatalogueFixtures.h"
#include "data/tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace KTV;

namespace
{

TEST(BlankCatalogue, BlankIdsComeFromEightCharacterBlankItems)
{
    const struct
    {
        const char* item;
        bool accepted;
        int id;
    } cases[] = {{"BLN-0009", true, 9},    {"BLN-1234", true, 1234}, {"BLN-abcd", true, 0},
                 {"BLN-12345", false, -7}, {"BLN-009", false, -7},   {"bln-0009", false, -7},
                 {"SCN-0309", false, -7},  {"", false, -7}};
    for (const auto& c : cases)
    {
        int id = -7;
        EXPECT_EQ(blankIdFromItem(c.item, id), c.accepted) << c.item;
        EXPECT_EQ(id, c.id) << c.item;
    }
}

TEST(BlankCatalogue, MaterialItemSearchAnchorsAtEveryItemAndTakesTheGreatestMatch)
{
    const std::vector<std::string> mixed = {"BLN-0012", "BLN-0009", "SCN-0309"};
    const struct
    {
        std::vector<std::string> items;
        const char* pattern;
        const char* answer;
    } cases[] = {
        {mixed, "^BLN-(\\d{4})", "BLN-0012"},
        {mixed, "^SCN-0(\\d{3})", "SCN-0309"},
        {{"SCN-9002"}, "^SCN-0(\\d{3})", ""},
        {{"XBLN-0009", "MCC-0620"}, "^BLN-(\\d{4})", ""},
        {{"MCC-0620", "XBLN-0009", "BLN-0009X"}, "^BLN-(\\d{4})", "BLN-0009"},
        {{"MCT-xxxx", "MCC-0620", "SCN-0309", "SCN-9002", "IPN-PA-2", "BLN-0009"},
         "^IPN-[A-Z][A-Z]-(\\d{1})",
         "IPN-PA-2"},
        {{"MCC-0620"}, "^MCC-(\\d{4})", "MCC-0620"},
        {{}, "^BLN-(\\d{4})", ""},
        {{"BLN-0001", "BLN-0010"}, "BLN-(\\d{4})$", "BLN-0010"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(detail::findMaterialItem(c.items, c.pattern), c.answer) << c.pattern;
    EXPECT_THROW(detail::findMaterialItem({"BLN-0001"}, "^BLN-(\\d{4}"), std::invalid_argument);
}

TEST(BlankCatalogue, MockBlanksDifferInTheirIds)
{
    std::unique_ptr<BlankDAO> dao(BlankDAOFactory::getDAO("mock"));
    ASSERT_TRUE(dynamic_cast<MockBlankDAO*>(dao.get()));
    const Blank byId = dao->findBlank(9);
    EXPECT_EQ(byId.blankId, 9);
    EXPECT_EQ(byId.dia, 15.0);
    EXPECT_EQ(byId.height, 11.0);
    EXPECT_EQ(byId.number, "AB3-1");
    const Blank byItem = dao->readBlank("BLN-0009");
    EXPECT_EQ(byItem.blankId, 1);
    EXPECT_EQ(byItem.dia, 15.0);
    EXPECT_EQ(dao->findBlank(10).blankId, -1);
    EXPECT_EQ(dao->readBlank("BLN-0010").blankId, -1);
}

TEST(BlankCatalogue, MockCrossReferenceListsInterfaceFourWithoutSearching)
{
    std::unique_ptr<InterfaceMaterialXrefDAO> dao(InterfaceMaterialXrefDAOFactory::getDAO("mock"));
    ASSERT_NE(dao, nullptr);
    EXPECT_EQ(dao->readMaterialItems(4).size(), 8u);
    EXPECT_TRUE(dao->readMaterialItems(5).empty());
    EXPECT_EQ(dao->findMaterialItem(4, "^BLN-(\\d{4})"), "BLN-0009");
    EXPECT_EQ(dao->findMaterialItem(4, "^SCN-0(\\d{3})"), "");
}

class BlankFileTest : public test::CatalogueFolderTest
{
};

TEST_F(BlankFileTest, PlainAndEncipheredCataloguesGiveTheSameBlanks)
{
    installFixture("blanks.xml");
    for (const char* pool : {"plain", "ciphered"})
    {
        SCOPED_TRACE(pool);
        std::unique_ptr<BlankDAO> dao(BlankDAOFactory::getDAO(pool));
        ASSERT_NE(dao, nullptr);
        const Blank nine = dao->findBlank(9);
        EXPECT_EQ(nine.blankId, 9);
        EXPECT_EQ(nine.dia, 15.0);
        EXPECT_EQ(nine.height, 11.0);
        EXPECT_EQ(nine.item, "BLN-0009");
        const Blank twelve = dao->readBlank("BLN-0012");
        EXPECT_EQ(twelve.blankId, 12);
        EXPECT_EQ(twelve.dia, 18.5);
        EXPECT_EQ(twelve.height, 14.25);
        EXPECT_EQ(twelve.number, "AB4-2");
        EXPECT_EQ(dao->findBlank(99).blankId, -1);
        std::vector<Blank> all;
        dynamic_cast<XmlBlankDAO&>(*dao).readAll(all);
        ASSERT_EQ(all.size(), 3u);
        EXPECT_EQ(all[1].blankId, 9) << "the padded id reads as a number";
        EXPECT_EQ(all[1].number, "padded id");
    }
}

TEST_F(BlankFileTest, MissingFileIsLoggedAndGivesTheDefaultBlank)
{
    test::LogCapture log;
    std::unique_ptr<BlankDAO> dao(BlankDAOFactory::getDAO("plain"));
    EXPECT_EQ(dao->findBlank(9).blankId, -1);
    EXPECT_TRUE(log.contains("Could not load file: " + file("blanks.xml"), "ERROR"));
}

TEST_F(BlankFileTest, CreatedBlanksReadBack)
{
    std::unique_ptr<BlankDAO> dao(BlankDAOFactory::getDAO("ciphered"));
    Blank blank;
    blank.blankId = 21;
    blank.dia = 12.5;
    blank.height = 0.1;
    blank.number = "AB1-7";
    blank.item = "BLN-0021";
    EXPECT_TRUE(dynamic_cast<XmlBlankDAO&>(*dao).create({blank}));
    XmlCaseDAO::clearCache();
    std::unique_ptr<BlankDAO> again(BlankDAOFactory::getDAO("ciphered"));
    const Blank read = again->readBlank("BLN-0021");
    EXPECT_EQ(read.blankId, 21);
    EXPECT_EQ(read.dia, 12.5);
    EXPECT_EQ(read.height, 0.1);
    EXPECT_EQ(read.number, "AB1-7");
}

TEST_F(BlankFileTest, PlainAndEncipheredCrossReferencesGiveTheSameItems)
{
    installFixture("interface-xref.xml");
    for (const char* pool : {"plain", "ciphered"})
    {
        SCOPED_TRACE(pool);
        std::unique_ptr<InterfaceMaterialXrefDAO> dao(InterfaceMaterialXrefDAOFactory::getDAO(pool));
        ASSERT_NE(dao, nullptr);
        EXPECT_EQ(dao->readMaterialItems(4),
                  (std::vector<std::string>{"MCC-0620", "SCN-0309", "IPN-PA-2", "BLN-0009"}));
        EXPECT_EQ(dao->findMaterialItem(4, "^BLN-(\\d{4})"), "BLN-0009");
        EXPECT_EQ(dao->findMaterialItem(7, "^BLN-(\\d{4})"), "BLN-0012");
        EXPECT_EQ(dao->findMaterialItem(8, "^BLN-(\\d{4})"), "");
        std::vector<InterfaceMaterialXref> all;
        dao->readAll(all);
        ASSERT_EQ(all.size(), 5u);
        EXPECT_EQ(all[4].interfaceId, 7);
    }
}

TEST_F(BlankFileTest, RegisteredLookupsResolveBlankAndMaterialItemThroughThePool)
{
    installFixture("blanks.xml");
    installFixture("interface-xref.xml");
    const std::unique_ptr<InterfaceMaterialLookup> lookup = makeInterfaceMaterialLookup("ciphered");
    ASSERT_NE(lookup, nullptr);
    const std::string item = lookup->find(4, "^BLN-(\\d{4})");
    int blankId = -1;
    ASSERT_TRUE(blankIdFromItem(item, blankId));
    const CatalogueLookups lookups = catalogueLookups();
    ASSERT_TRUE(lookups.blank);
    Blank blank;
    ASSERT_TRUE(lookups.blank("ciphered", blankId, blank));
    EXPECT_EQ(blank.blankId, 9);
    EXPECT_EQ(blank.dia, 15.0);
    EXPECT_FALSE(lookups.blank("nowhere", blankId, blank)) << "no object for an unknown pool";
}

} // namespace
