#include "data/inspection/InspectionCriteria.h"
#include "data/inspection/InspectionCriteriaDAOFactory.h"
#include "data/inspection/InspectionItemCatalogue.h"

#include "data/tests/support/CatalogueFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace KTV;

namespace
{

InspectionCriterion row(int item, const std::string& tooth, double lower, double upper, double ideal,
                        const std::string& condition = "Default")
{
    InspectionCriterion c;
    c.item = item;
    c.toothType = tooth;
    c.applyCond = condition;
    c.lowerBoundF1 = lower;
    c.upperBoundF1 = upper;
    c.lowerBoundI1 = 0;
    c.upperBoundI1 = 10;
    c.lowerTol = ideal / 10;
    c.upperTol = ideal / 5;
    c.idealValue = ideal;
    return c;
}

TEST(InspectionItemCatalogue, NamesAndIdsConvertBothWays)
{
    const auto& rows = inspectionItemCatalogue();
    ASSERT_EQ(rows.size(), 50u);
    std::set<int> ids;
    for (const InspectionItemRow& r : rows)
    {
        ids.insert(r.id);
        EXPECT_EQ(inspectionItemId(r.name), r.id) << r.name;
        EXPECT_EQ(inspectionItemName(r.id), r.name);
    }
    EXPECT_EQ(ids.size(), 50u);
    EXPECT_EQ(*ids.rbegin(), 49);
    EXPECT_EQ(rows[30].id, 34);
    EXPECT_EQ(rows[34].id, 30);
    EXPECT_EQ(inspectionItemId("margindepthfacial"), 0);
    EXPECT_EQ(inspectionItemId("MARGINWIDTHGAP"), 11);
    EXPECT_EQ(inspectionItemId("POIMesialDistalBalance"), 49);
    EXPECT_EQ(inspectionItemId("MarginWidthGap "), 50);
    EXPECT_EQ(inspectionItemName(50), "");
}

TEST(InspectionCriteria, TheMostSpecificToothKeyWins)
{
    const std::vector<InspectionCriterion> rows = {
        row(23, "Default", 0, 0, 1), row(23, "Upper", 0, 0, 2), row(23, "Anterior", 0, 0, 3),
        row(23, "UpperCentral", 0, 0, 4), row(23, "Default", 0, 0, 5)};
    const struct
    {
        int tooth;
        std::vector<double> ideals;
    } cases[] = {{8, {4}}, {24, {3}}, {3, {2}}, {30, {1, 5}}, {0, {1, 2, 3, 4, 5}}, {33, {1, 2, 3, 4, 5}}};
    for (const auto& c : cases)
    {
        std::vector<double> ideals;
        for (const InspectionCriterion& r : detail::criteriaOfTooth(rows, c.tooth))
            ideals.push_back(r.idealValue);
        EXPECT_EQ(ideals, c.ideals) << "tooth " << c.tooth;
    }
    const std::vector<InspectionCriterion> lowerMolar = {row(23, "Lower", 0, 0, 1), row(23, "Molar", 0, 0, 2),
                                                         row(23, "LowerPosterior", 0, 0, 3)};
    EXPECT_EQ(detail::criteriaOfTooth(lowerMolar, 19).front().idealValue, 3);
    EXPECT_TRUE(detail::criteriaOfTooth({row(23, "upper", 0, 0, 1)}, 3).empty()) << "keys are case-sensitive";
}

TEST(InspectionCriteria, LookupsOverValueRanges)
{
    InspectionCriteria table;
    for (double lower : {0.0, 2.0, 4.0, 6.0})
        table.addCriterion(row(23, "Default", lower, lower + 2, lower / 2 + 1));
    table.addCriterion(row(23, "Default", 0, 2, 9, "Conus"));
    for (double lower : {0.0, 2.0, 4.0})
        table.addCriterion(row(14, "Default", lower, lower + 2, lower + 1));
    table.addCriterion(row(22, "Default", 0, 2, 1));
    table.addCriterion(row(22, "Default", 2, 4, 2));
    table.addCriterion(row(22, "Default", 4, 6, 3));
    const struct
    {
        int item;
        double value;
        const char* condition;
        double ideal;
    } cases[] = {
        {23, 4.0, "Default", 2.5}, {23, 0.5, "Default", 0.75}, {23, 8.0, "Default", 4.5},
        {23, 0.0, "Default", 1.0}, {23, 0.0, "Conus", 9.0},    {23, 1.0, "Other", -1.0},
        {14, 3.0, "Default", 2.0}, {14, 1.0, "Default", 1.0},  {14, 5.0, "Default", 5.0},
        {22, 3.0, "Default", 2.0}, {22, 9.0, "Default", -1.0},
    };
    for (const auto& c : cases)
    {
        double lower = -1, upper = -1, ideal = -1;
        EXPECT_TRUE(table.getCriterion(c.item, 3, c.value, 5, lower, upper, ideal, c.condition));
        EXPECT_DOUBLE_EQ(ideal, c.ideal) << c.item << " at " << c.value << " " << c.condition;
    }
    double lower = 0, upper = 0, ideal = 0;
    try
    {
        table.getCriterion(0, 3, 1.0, 0, lower, upper, ideal, "Default");
        FAIL() << "an item without rows throws";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string(e.what()),
                  "InspectionCriteria::getCriterion: could not get criteria for MarginDepthFacial");
    }
}

TEST(InspectionCriteria, MockCatalogueAddsNothing)
{
    std::unique_ptr<InspectionCriteriaDAO> dao(InspectionCriteriaDAOFactory::getDAO("mock"));
    ASSERT_NE(dao, nullptr);
    InspectionCriteria table;
    EXPECT_TRUE(dao->read(table));
    EXPECT_TRUE(table.getCriteria(23).empty());
}

class InspectionCriteriaFileTest : public test::CatalogueFolderTest
{
};

TEST_F(InspectionCriteriaFileTest, PlainAndEncipheredCataloguesGiveTheSameRows)
{
    installFixture("inspectioncriteria.xml");
    for (const char* pool : {"plain", "ciphered"})
    {
        SCOPED_TRACE(pool);
        std::unique_ptr<InspectionCriteriaDAO> dao(InspectionCriteriaDAOFactory::getDAO(pool));
        ASSERT_NE(dao, nullptr);
        InspectionCriteria table;
        EXPECT_TRUE(dao->read(table));
        const std::vector<InspectionCriterion> rows = table.getCriteria(23);
        ASSERT_EQ(rows.size(), 2u) << "both spellings of the item name";
        EXPECT_EQ(rows[0].idealValue, 5.0) << "file order";
        EXPECT_EQ(rows[0].upperBoundI1, 9);
        EXPECT_EQ(rows[0].lowerTol, 0.5);
        EXPECT_EQ(rows[0].upperTol, 0.75);
        EXPECT_EQ(rows[1].toothType, "Default");
        ASSERT_EQ(table.getCriteria(50).size(), 1u) << "unknown names are kept under 50";
        EXPECT_EQ(table.getCriteria(50)[0].toothType, "");
    }
}

TEST_F(InspectionCriteriaFileTest, MissingFileAddsNothingAndSucceeds)
{
    std::unique_ptr<InspectionCriteriaDAO> dao(InspectionCriteriaDAOFactory::getDAO("plain"));
    InspectionCriteria table;
    EXPECT_TRUE(dao->read(table));
    EXPECT_TRUE(table.getCriteria(23).empty());
}

TEST_F(InspectionCriteriaFileTest, LoadSortsEachItemByItsLowerBound)
{
    installFixture("inspectioncriteria.xml");
    useFolderAsDefaultPool(true);
    InspectionCriteria table;
    table.load();
    const std::vector<InspectionCriterion> rows = table.getCriteria(23);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].lowerBoundF1, 0.0);
    EXPECT_EQ(rows[1].lowerBoundF1, 4.0);
}

TEST_F(InspectionCriteriaFileTest, FailedFirstLoadLeavesTheSameEmptyTable)
{
    DesignConnectionManager* manager = DesignConnectionManager::getInstance();
    manager->addPools(manager->getDefaultPoolName() + ".url=DRIVER={mock}\n");
    DesignConnectionManager::releaseInstance();
    try
    {
        InspectionCriteria::instance();
        FAIL() << "the first load has no data access object";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(),
                     "--InspectionToolComp::dbselect() fail to get inspection criteria dao object.");
    }
    InspectionCriteria* table = InspectionCriteria::instance();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table, InspectionCriteria::instance());
    EXPECT_TRUE(table->getCriteria(23).empty());
}

} // namespace
