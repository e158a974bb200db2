/*
 * Checks how implant descriptions are composed and parsed, and how the data access objects behind
 * the pool names answer. The first two tests work on text alone; the others ask the factory for an
 * object by pool name, where null means there is no such pool and an id of -1 means nothing was
 * found. The file-based tests run in the folder of their fixture class, so a catalogue can be
 * written there and read back.
 */
#include "data/catalogues/ImplantDataDAOFactory.h"
#include "data/catalogues/ImplantDataDAOs.h"

#include "data/tests/support/CatalogueFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace KTV;

namespace
{

TEST(ImplantData, DescriptionsFollowTheMakerRules)
{
    // An empty system still leaves both of its separating blanks, hence the double blank in
    // "Corvel  4mm". Maker names match by exact case, so "corvel tech" gets the plain join of
    // maker, system and diameter. Diameters are matched as text: "Corvel Tech" without a system
    // has a description for "4" but an empty one for "4.0".
    const struct
    {
        const char* manufacturer;
        const char* system;
        const char* diameter;
        const char* description;
    } cases[] = {
        {"Corvel Tech", "", "5.0", "Corvel  4.5/5.0mm"},
        {"Corvel Tech", "", "4.5", "Corvel  4.5/5.0mm"},
        {"Corvel Tech", "", "4", "Corvel  4mm"},
        {"Corvel Tech", "", "4.0", ""},
        {"Corvel Tech", "ST", "4.0", "Corvel ST 3.5/4.0mm"},
        {"Corvel Tech", "ST", "4.5", "Corvel Tech ST 4.5mm"},
        {"Corvel Tech Ferrolith", "ST", "3.5/4.0", "Corvel ST 3.5/4.0mm"},
        {"Corvel Tech Ferrolith", "X", "4.0", "Corvel  4mm"},
        {"Corvel Tech Ferrolith", "", "4.5/5.0", "Corvel  4.5/5.0mm"},
        {"Corvel Tech Ferrolith", "ST", "4.8", "Corvel ST 4.8mm"},
        {"Corvel Tech Ferrolith", "", "4.8", "Corvel  4.8mm"},
        {"NobelReplace", "X1", "4.3", "Steri-Oss X1 4.3mm"},
        {"Zimmer", "Internal Hex Connection", "3.7", "Internal Hex  3.7mm"},
        {"Zimmer", "X2", "3.7", "Zimmer X2 3.7mm"},
        {"3i", "", "4", "3i  4mm"},
        {"corvel tech", "", "4", "corvel tech  4mm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(composeImplantDescription(c.manufacturer, c.system, c.diameter), c.description)
            << c.manufacturer << "|" << c.system << "|" << c.diameter;
}

TEST(ImplantData, ParserSplitsAtTheFirstAndLastBlank)
{
    // The diameter is cut at "mm", so "5.0mmX" yields "5.0", while a last word without "mm" is
    // taken whole. In "Corvel  4mm" the first and last blank are neighbours, so the system between
    // them is empty and the caller's text stays. "Single" has no blank, and the whole text goes to
    // both maker and system.
    const struct
    {
        const char* description;
        const char* manufacturer;
        const char* system;
        const char* diameter;
    } cases[] = {
        // "?" marks a part the parser leaves as the caller had it.
        {"Corvel ST 3.5/4.0mm", "Corvel", "ST", "3.5/4.0"},
        {"Corvel  4mm", "Corvel", "?", "4"},
        {"3i  4mm", "3i", "?", "4"},
        {"Single", "Single", "Single", "?"},
        {"A B", "A", "?", "B"},
        {"X Y 5.0mmX", "X", "Y", "5.0"},
        {"Zimmer Internal Hex Connection 4.7mm", "Zimmer", "Internal Hex Connection", "4.7"},
    };
    for (const auto& c : cases)
    {
        std::string manufacturer = "?", system = "?", diameter = "?";
        parseImplantDescription(c.description, manufacturer, system, diameter);
        EXPECT_EQ(manufacturer, c.manufacturer) << c.description;
        EXPECT_EQ(system, c.system) << c.description;
        EXPECT_EQ(diameter, c.diameter) << c.description;
    }
}

TEST(ImplantData, MockKnowsImplantFourOnly)
{
    std::unique_ptr<ImplantDataDAO> dao(ImplantDataDAOFactory::getDAO("mock"));
    ASSERT_TRUE(dynamic_cast<MockImplantDataDAO*>(dao.get()));
    EXPECT_EQ(dao->read(4).id, 4);
    EXPECT_EQ(dao->read(4).description, "3i  4mm");
    EXPECT_EQ(dao->read(5).id, -1);
    // The mock compares the diameter as text: "4.0" finds the implant, "4" does not.
    EXPECT_EQ(dao->find("3i", "", "4.0").id, 4);
    EXPECT_EQ(dao->find("3i", "", "4").id, -1);
    EXPECT_EQ(dao->readByDescription("3i  4mm").id, -1);
}

TEST(ImplantData, NamesLikeMockAreOrdinaryPools)
{
    // The mock is chosen by the exact text "mock"; another case or a trailing blank makes it a
    // pool name like any other, and an unknown pool gives null.
    for (const char* name : {"Mock", "mock ", "nowhere"})
    {
        std::unique_ptr<ImplantDataDAO> dao(ImplantDataDAOFactory::getDAO(name));
        EXPECT_EQ(dao, nullptr) << name;
    }
}

class ImplantFileTest : public test::CatalogueFolderTest
{
};

TEST_F(ImplantFileTest, PlainAndEncipheredCataloguesGiveTheSameImplants)
{
    installFixture("implants.xml");
    for (const char* pool : {"plain", "ciphered"})
    {
        SCOPED_TRACE(pool);
        std::unique_ptr<ImplantDataDAO> dao(ImplantDataDAOFactory::getDAO(pool));
        ASSERT_NE(dao, nullptr);
        // The manufacturer serves the search but comes back empty in the result, so callers must
        // not read it from there.
        const ImplantData corvel = dao->find("Corvel Tech", "ST", "3.5");
        EXPECT_EQ(corvel.id, 17);
        EXPECT_EQ(corvel.description, "Corvel ST 3.5/4.0mm");
        EXPECT_EQ(corvel.diameter, "3.5");
        EXPECT_EQ(corvel.manufacturer, "");
        EXPECT_EQ(dao->readByDescription("3i  4mm").id, 4);
        EXPECT_EQ(dao->readByDescription("3i  4.5mm").id, -1);
        EXPECT_EQ(dao->read(4).id, -1) << "the file form is not read by id";
        std::vector<ImplantData> all;
        dao->readAll(all);
        EXPECT_TRUE(all.empty());
    }
}

TEST_F(ImplantFileTest, CreateStoresTheDiameterUpToItsSlashInThePoolFolder)
{
    std::unique_ptr<ImplantDataDAO> dao(ImplantDataDAOFactory::getDAO("plain"));
    ImplantData implant;
    implant.id = 31;
    implant.description = "Corvel  4.5/5.0mm";
    implant.diameter = "4.5/5.0";
    dao->create({implant});
    const std::string text = test::TempFolder::read(file("implants.xml"));
    EXPECT_NE(text.find(">4.5<"), std::string::npos) << text;
    // The stored description also contains "4.5/5.0mm", so the search text ends in "<" to hit only
    // an element that ends with the uncut diameter.
    EXPECT_EQ(text.find("4.5/5.0<"), std::string::npos) << text;
    EXPECT_EQ(dao->readByDescription("Corvel  4.5/5.0mm").id, 31);
}

} // namespace
