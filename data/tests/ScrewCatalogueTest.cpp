/*
 * Checks screw dimensions and the screw belonging to an interface, as read from the mock, plain
 * and enciphered catalogues. The factories give one object for screws and one for the
 * cross-reference; a caller goes from interface to screw id and from there to the screw data. A
 * screw that is not found comes back as a default record with id -1 and a head of 2.0 by 2.0, not
 * as an error.
 */
#include "data/catalogues/InterfaceScrewXrefDAOFactory.h"
#include "data/catalogues/ScrewDataDAOFactory.h"
#include "data/catalogues/ScrewDataDAOs.h"
#include "data/material/CatalogueLookups.h"

#include "data/tests/support/CatalogueFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace KTV;

namespace
{

// The mock knows screw 644 and interface 4, which leads to it. It refuses create, so tests cannot
// add screws to it.
TEST(ScrewCatalogue, MockScrewHeadIsWiderThanHigh)
{
    std::unique_ptr<ScrewDataDAO> dao(ScrewDataDAOFactory::getDAO("mock"));
    ASSERT_TRUE(dynamic_cast<MockScrewDataDAO*>(dao.get()));
    const ScrewData screw = dao->read(644);
    EXPECT_EQ(screw.screwId, 644);
    EXPECT_EQ(screw.headDia, 2.421);
    EXPECT_EQ(screw.headHeight, 1.701);
    EXPECT_EQ(screw.chamferHeight, 0.05);
    EXPECT_EQ(screw.chamferAngle, 45.0);
    const ScrewData unknown = dao->read(645);
    EXPECT_EQ(unknown.screwId, -1);
    EXPECT_EQ(unknown.headDia, 2.0);
    EXPECT_EQ(unknown.headHeight, 2.0);
    EXPECT_FALSE(dao->create({screw}));
    std::unique_ptr<InterfaceScrewXrefDAO> xref(InterfaceScrewXrefDAOFactory::getDAO("mock"));
    EXPECT_EQ(xref->read(4), 644);
    EXPECT_EQ(xref->read(5), -1);
}

class ScrewFileTest : public test::CatalogueFolderTest
{
};

// Both pools must give exactly the same numbers from the same two fixtures, so one set of
// expectations serves for both.
TEST_F(ScrewFileTest, PlainAndEncipheredCataloguesGiveTheSameScrews)
{
    installFixture("screws.xml");
    installFixture("interfacescrewxref.xml");
    for (const char* pool : {"plain", "ciphered"})
    {
        SCOPED_TRACE(pool);
        std::unique_ptr<ScrewDataDAO> dao(ScrewDataDAOFactory::getDAO(pool));
        ASSERT_NE(dao, nullptr);
        const ScrewData screw = dao->read(644);
        EXPECT_EQ(screw.screwId, 644);
        EXPECT_EQ(screw.headDia, 2.421);
        EXPECT_EQ(screw.headHeight, 1.701);
        EXPECT_EQ(screw.chamferAngle, 45.0);
        const ScrewData missing = dao->read(7);
        EXPECT_EQ(missing.screwId, -1);
        EXPECT_EQ(missing.headDia, 2.0);
        EXPECT_EQ(missing.chamferHeight, 0.0);

        std::unique_ptr<InterfaceScrewXrefDAO> xref(InterfaceScrewXrefDAOFactory::getDAO(pool));
        ASSERT_NE(xref, nullptr);
        // Interface 6 answers 0 while 5 and 9 answer -1, so 0 must not be taken for "no entry".
        const struct
        {
            int interfaceId;
            int screwId;
        } cases[] = {{4, 644}, {5, -1}, {6, 0}, {9, -1}};
        for (const auto& c : cases)
            EXPECT_EQ(xref->read(c.interfaceId), c.screwId) << c.interfaceId;
    }
}

// No fixture is installed, so create has to work without a catalogue put there first. The
// comparisons are exact: even 0.1 must survive writing and reading unchanged.
TEST_F(ScrewFileTest, CreatedScrewsReadBackAndCreateAnswersTrue)
{
    std::unique_ptr<ScrewDataDAO> dao(ScrewDataDAOFactory::getDAO("plain"));
    ScrewData screw;
    screw.screwId = 700;
    screw.headDia = 2.5;
    screw.headHeight = 1.25;
    screw.chamferHeight = 0.1;
    screw.chamferAngle = 30.0;
    EXPECT_TRUE(dao->create({screw}));
    const ScrewData read = dao->read(700);
    EXPECT_EQ(read.headDia, 2.5);
    EXPECT_EQ(read.headHeight, 1.25);
    EXPECT_EQ(read.chamferHeight, 0.1);
    EXPECT_EQ(read.chamferAngle, 30.0);
}

TEST_F(ScrewFileTest, RegisteredLookupsFindTheDefaultScrewOfAnInterface)
{
    installFixture("screws.xml");
    installFixture("interfacescrewxref.xml");
    const CatalogueLookups lookups = catalogueLookups();
    ASSERT_TRUE(lookups.screwOfInterface && lookups.screwData);
    // Starts at -1 so that a lookup which answers true without setting the id would not pass.
    // Interface 4 leads to screw 644, whose head diameter is 2.421.
    int screwId = -1;
    ASSERT_TRUE(lookups.screwOfInterface("ciphered", 4, screwId));
    ScrewData screw;
    ASSERT_TRUE(lookups.screwData("ciphered", screwId, screw));
    EXPECT_EQ(screw.headDia, 2.421);
}

} // namespace
