/*
 * Checks the lookup of inspection tolerances by item, tooth, measured value, selector and
 * condition, together with the catalogue of item names and the loading of the table. Rows are
 * first narrowed to the best matching tooth key, then by condition and selector, and the remaining
 * value ranges give the limits. A slower copying version of that lookup is kept here as the
 * reference for a randomised comparison. The last tests cover the shared table, which is loaded on
 * first use, keeps its address and is read again only after an unload.
 */
#include "data/inspection/InspectionCriteria.h"
#include "data/inspection/InspectionCriteriaDAOFactory.h"
#include "data/inspection/InspectionItemCatalogue.h"

#include "data/tests/support/CatalogueFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>

using namespace KTV;

namespace
{

// Both tolerances are derived from the ideal, so a test can tell by the ideal alone which row was
// used: an ideal of 5 gives 0.5 and 1. The selector range 0 to 10 lets the selector 5 of the range
// test pass.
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

// The lookup as first written: the tooth's rows and the kept rows copied out of the table.
std::vector<InspectionCriterion> copiedRowsOfTooth(const std::vector<InspectionCriterion>& rows, int tooth)
{
    // A tooth outside 1 to 32 switches the tooth filter off: all rows come back, not none.
    if (tooth < 1 || tooth > 32)
        return rows;
    const std::array<std::string, 5> toothKeys = detail::toothKeyTexts(tooth);
    // The order is the preference: a smaller index wins, and "Default" comes last, at index 5.
    const std::string keys[] = {toothKeys[0], toothKeys[1], toothKeys[2],
                                toothKeys[3], toothKeys[4], "Default"};
    // Six is the number of keys and stands for "no key found yet". std::find gives the same 6 for
    // a tooth type that is not among the keys, so such a row never lowers the minimum.
    int chosen = 6;
    for (const InspectionCriterion& r : rows)
    {
        chosen = std::min(chosen,
                          int(std::find(std::begin(keys), std::end(keys), r.toothType) - std::begin(keys)));
        // Nothing can beat index 0, so the remaining rows need no look.
        if (chosen == 0)
            break;
    }
    // A second pass is needed because the best key is known only after the first. It keeps every
    // row with that key in table order, and none if chosen is still 6.
    std::vector<InspectionCriterion> kept;
    for (const InspectionCriterion& r : rows)
        if (chosen < 6 && r.toothType == keys[chosen])
            kept.push_back(r);
    return kept;
}

void copiedLookup(const std::vector<InspectionCriterion>& all, int item, int tooth, double value,
                  int selector, double& lowerTol, double& upperTol, double& ideal,
                  const std::string& condition)
{
    const std::vector<InspectionCriterion> rows = copiedRowsOfTooth(all, tooth);
    // A value of exactly 0.0 takes the first row with the condition and ignores both selector and
    // value ranges. If no row has the condition, the three outputs keep what the caller put in.
    if (value == 0.0)
    {
        for (const InspectionCriterion& r : rows)
            if (r.applyCond == condition)
            {
                lowerTol = r.lowerTol, upperTol = r.upperTol, ideal = r.idealValue;
                break;
            }
        return;
    }
    std::vector<InspectionCriterion> kept;
    for (const InspectionCriterion& r : rows)
        if (r.applyCond == condition && r.lowerBoundI1 <= selector && selector <= r.upperBoundI1)
            kept.push_back(r);
    // The pointers are taken in a loop of their own, once kept is complete; taken while it still
    // grew, they could dangle after a reallocation.
    std::vector<const InspectionCriterion*> pointers;
    for (const InspectionCriterion& r : kept)
        pointers.push_back(&r);
    detail::limitsOfKeptRows(item, value, pointers.data(), pointers.size(), lowerTol, upperTol, ideal);
}

TEST(InspectionItemCatalogue, NamesAndIdsConvertBothWays)
{
    // Row position and id are different things: rows 30 and 34 carry each other's number. Names
    // are found regardless of case, but a trailing blank is not trimmed. An unknown name gives 50,
    // one past the largest id, and the name of 50 is empty.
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
    // Each ideal identifies its row. Tooth 8 fits "UpperCentral", "Anterior" and "Upper", and the
    // first of these wins alone; tooth 30 fits none of the special keys and gets both "Default"
    // rows in table order. Teeth 0 and 33 are out of range and get all five.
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
    // For item 23 the expected ideals lie on the line through the middles of the ranges: the
    // middles 3 and 5 have ideals 2 and 3, so 4.0 gives 2.5, and 8.0, beyond the last middle,
    // gives 4.5. A value of 0.0 is no point on that line but takes the first row's 1.0. Item 22
    // has no such line: 3.0 gives the 2.0 of its own range, and 9.0 lies in no range.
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
        // The -1 shows whether an output was written. A condition without rows or a value outside
        // the ranges can leave it in place while the call still returns true, so the return value
        // does not tell whether limits were found.
        double lower = -1, upper = -1, ideal = -1;
        EXPECT_TRUE(table.getCriterion(c.item, 3, c.value, 5, lower, upper, ideal, c.condition));
        EXPECT_DOUBLE_EQ(ideal, c.ideal) << c.item << " at " << c.value << " " << c.condition;
    }
    double lower = 0, upper = 0, ideal = 0;
    try
    {
        // No row was added for item 0. That case throws, unlike a failed match among existing
        // rows, and the message carries the catalogue name of the id.
        table.getCriterion(0, 3, 1.0, 0, lower, upper, ideal, "Default");
        FAIL() << "an item without rows throws";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string(e.what()),
                  "InspectionCriteria::getCriterion: could not get criteria for MarginDepthFacial");
    }
}

TEST(InspectionCriteria, InPlaceLookupEqualsTheCopyingOneOnARandomTable)
{
    // The fixed seed and the plain remainders give the same table and the same queries on each
    // run, so a reported mismatch can be repeated.
    std::mt19937 random(47);
    const char* keys[] = {"Default",    "Upper",         "Lower",    "Anterior",       "Posterior",
                          "Molar",      "Central",       "Lateral",  "UpperCentral",   "LowerMolar",
                          "UpperMolar", "LowerAnterior", "Bicuspid", "UpperPosterior", "lower"};
    // The key list above ends in "lower", which matches no tooth because keys are case-sensitive,
    // so rows that can never be chosen take part too.
    const char* conditions[] = {"Default", "Conus", "as_close_to_interface_as_possible"};
    InspectionCriteria table;
    std::map<int, std::vector<InspectionCriterion>> byItem;
    for (int item = 0; item < 50; ++item)
    {
        // At least one row per item, since a lookup for an item without rows would throw.
        const int rows = 1 + int(random() % 9);
        for (int r = 0; r < rows; ++r)
        {
            InspectionCriterion c;
            c.item = item;
            c.toothType = keys[random() % std::size(keys)];
            c.applyCond = conditions[random() % 3 == 0 ? 1 + random() % 2 : 0];
            c.lowerBoundF1 = double(random() % 8);
            // Ranges are 1 to 3 wide and start anywhere from 0 to 7, so an item can have overlaps,
            // gaps and duplicates.
            c.upperBoundF1 = c.lowerBoundF1 + 1 + double(random() % 3);
            c.lowerBoundI1 = int(random() % 3);
            c.upperBoundI1 = c.lowerBoundI1 + int(random() % 3);
            c.lowerTol = double(random() % 100) / 10;
            c.upperTol = double(random() % 100) / 10;
            c.idealValue = double(random() % 100) / 10;
            table.addCriterion(c);
            byItem[item].push_back(c);
        }
    }
    for (int n = 0; n < 20000; ++n)
    {
        const int item = int(random() % 50);
        // The range 0 to 33 includes one tooth beyond each end, where the tooth filter is off.
        const int tooth = int(random() % 34);
        // One query in five is exactly 0.0 to reach the special branch often; the others run from
        // -0.5 to 10.4 and so fall on both sides of the ranges.
        const double value = random() % 5 == 0 ? 0.0 : double(random() % 110) / 10 - 0.5;
        // No selector range reaches beyond 4, so a selector of 5 leaves no row for a value other
        // than 0.0.
        const int selector = int(random() % 6);
        const std::string condition = conditions[random() % 3];
        // Both sides start with the same three distinct marks, so an output that just one lookup
        // leaves untouched, or a swapped pair, shows up in the exact comparison.
        double ours[3] = {-1, -2, -3};
        double copied[3] = {-1, -2, -3};
        table.getCriterion(item, tooth, value, selector, ours[0], ours[1], ours[2], condition);
        copiedLookup(byItem[item], item, tooth, value, selector, copied[0], copied[1], copied[2], condition);
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(ours[k], copied[k]) << "item " << item << " tooth " << tooth << " value " << value
                                          << " selector " << selector << " " << condition;
        ASSERT_EQ(detail::criteriaOfTooth(byItem[item], tooth).size(),
                  copiedRowsOfTooth(byItem[item], tooth).size());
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
        // Rows read through the access object stay in file order; sorting is done by load(), as a
        // later test checks.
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
    // No fixture is installed here. A missing catalogue counts as an empty one, so a return of
    // true does not prove that rows were read.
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
    // Gives the default pool a mock driver, for which the table gets no access object. The test
    // needs a table that is not loaded yet, or instance() would not try to load.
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
    // The failed attempt counts as the first load: the second call neither throws nor tries again
    // but hands out the empty table.
    InspectionCriteria* table = InspectionCriteria::instance();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table, InspectionCriteria::instance());
    EXPECT_TRUE(table->getCriteria(23).empty());
}

TEST_F(InspectionCriteriaFileTest, UnloadedTableLoadsAgainFromThePoolOfTheTimeAtTheSameAddress)
{
    installFixture("inspectioncriteria.xml");
    useFolderAsDefaultPool(false);
    InspectionCriteria* table = InspectionCriteria::instance();
    ASSERT_EQ(table->getCriteria(23).size(), 2u);

    InspectionCriteria::unloadInstance();
    // Removing the file is not enough, because parsed files are cached; without clearing the cache
    // the old rows could come back and hide whether the table was read again.
    std::filesystem::remove(file("inspectioncriteria.xml"));
    XmlCaseDAO::clearCache();
    EXPECT_EQ(InspectionCriteria::instance(), table) << "pointers held by components stay valid";
    EXPECT_TRUE(table->getCriteria(23).empty()) << "read again, not kept nor appended";

    // The file is back and the cache is empty, yet the table stays empty until unloadInstance() is
    // called; then the next instance() reads the two rows.
    installFixture("inspectioncriteria.xml");
    XmlCaseDAO::clearCache();
    EXPECT_TRUE(InspectionCriteria::instance()->getCriteria(23).empty()) << "loaded once until unloaded";
    InspectionCriteria::unloadInstance();
    EXPECT_EQ(InspectionCriteria::instance()->getCriteria(23).size(), 2u) << "not doubled";
}

} // namespace
