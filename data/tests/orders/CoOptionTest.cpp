/*
 * Checks how option records of six sources answer yes-or-no tests about their code and value, and
 * what the data access base class does with its cache and its forwarding overloads. A table gives
 * source, code, value and the tests that must hold; make() builds the record, and it is asked
 * every test from allPredicates(), so an unwanted yes fails as surely as a missing one. Smaller
 * tests cover scan type codes, the modified mark and tooth numbering. The cache is static, so the
 * test that counts its entries clears it first.
 */
#include "data/options/CoOptionDAO.h"
#include "data/options/Db2CoOption.h"
#include "data/options/MsSqlCoOption.h"
#include "data/options/TqdCoOption.h"
#include "data/options/XmlBusinessCoOption.h"
#include "data/options/XmlDesignCoOption.h"
#include "data/orders/IsoToothNumbers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using KTV::CoOption;
using KTV::CoOptionPredicate;
using P = CoOptionPredicate;

// A failure message prints these as integers, from 0 for Plain to 5 for XmlDesign.
enum class Source
{
    Plain,
    Tqd,
    XmlBusiness,
    Db2,
    MsSql,
    XmlDesign
};

// Order "12" and tooth 3 are the same for every record, so only source, code and value can change
// an answer.
std::unique_ptr<CoOption> make(Source source, const std::string& code, const std::string& value)
{
    switch (source)
    {
    case Source::Plain:
        return std::make_unique<CoOption>("12", 3, code, value);
    case Source::Tqd:
        return std::make_unique<KTV::TqdCoOption>("12", 3, code, value);
    case Source::XmlBusiness:
        return std::make_unique<KTV::XmlBusinessCoOption>("12", 3, code, value);
    case Source::Db2:
        return std::make_unique<KTV::Db2CoOption>("12", 3, code, value);
    case Source::MsSql:
        return std::make_unique<KTV::MsSqlCoOption>("12", 3, code, value);
    case Source::XmlDesign:
        return std::make_unique<KTV::XmlDesignCoOption>("12", 3, code, value);
    }
    // Each of the six enumerators returns above; this serves a value outside them.
    return nullptr;
}

// The list macro applies the helper macro to each predicate name and yields the enumerator with
// its spelling for messages. A predicate added to that list is thus checked against every row
// without a change here, and rows for which it holds must then name it.
const std::vector<std::pair<P, const char*>>& allPredicates()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::pair<P, const char*>> all = {
#define KTV_TEST_PREDICATE(Name) {P::Name, #Name},
        KTV_CO_OPTION_PREDICATES(KTV_TEST_PREDICATE)
#undef KTV_TEST_PREDICATE
    };
    return all;
}

// One record to build and the complete set of its yes answers. An empty set means that every test
// answers no.
struct Row
{
    Source source;
    std::string code;
    std::string value;
    std::set<P> holding; // every other test must answer no
};

// Fills up with blanks to fifteen characters: "ZR" gets 13. The text must not be longer than 15,
// since the unsigned subtraction would wrap round to a huge count and the string constructor would
// throw.
std::string erp(const std::string& text)
{
    return text + std::string(15 - text.size(), ' ');
}

// Many rows come in pairs of a match and a near miss. "HCMTL" padded to fifteen characters holds
// ZirconiaCementedCrown, unpadded it holds nothing; PARVEX holds with "1" but not with "0". A row
// can hold several tests: H_NEIGHBOR with "2" is both Neighbor and Neighbor2. An empty value is
// not always a no, as CUTBACKTYPE shows. When adding a row, list every test that holds, not just
// the one of interest.
const std::vector<Row> rows = {
    // Business vocabulary, codes and text values compared without ASCII case.
    {Source::Tqd, "material", "zr", {P::Zirconia}},
    {Source::XmlBusiness, "MATERIAL", "ZRCC", {P::ZirconiaCementedCrown}},
    {Source::Tqd, "IMPLANT", "57", {P::OnImplant}},
    {Source::Tqd, "INTERFACE", "12", {P::Interface}},
    {Source::Tqd, "PARVEX", "1", {P::Parvex}},
    {Source::Tqd, "PARVEX", "0", {}},
    {Source::Tqd, "CUTBACKTYPE", "", {P::CutbackTypeFull}},
    {Source::Tqd, "CUTBACKTYPE", "2mm", {P::CutbackTypeLingualProximal}},
    {Source::Tqd, "TempCrownOutOfOcclusion", "0", {P::TempCrownInOcclusion}},
    {Source::Tqd, "TempCrownOutOfOcclusion", "1", {P::TempCrownOutOfOcclusion}},
    {Source::Tqd, "SendImagesProcessCase", "1", {P::SendImagesProcessCase}},
    {Source::Tqd, "SendImageProcessCase", "1", {}},
    {Source::Tqd, "WBXID", "4711", {P::OstrelOrder}},
    {Source::Tqd, "REMOTESCANTYPE", "Trios", {P::RemoteScanType}},
    {Source::Tqd, "VRBridge", "1", {P::SuprastructureBridge}},
    {Source::Tqd, "H_NEIGHBOR", "2", {}},
    // The bridge option names are those of the option tests, not the workflow answer's spelling.
    {Source::Tqd, "BarAngle", "true", {P::BarAngle}},
    {Source::Tqd, "BarAngel", "true", {}},
    {Source::Tqd, "MillFrom", "Zr", {P::MillFrom}},
    {Source::Tqd, "MillForm", "Zr", {}},
    {Source::Tqd, "CleaningSpacese", "true", {P::CleaningSpaces}},
    {Source::Tqd, "CleaningSpaces", "true", {}},
    {Source::Tqd, "GingivalBevel", "1", {P::GingivalBevel}},
    // ERP vocabulary: fifteen-character codes and text values.
    {Source::Db2, erp("HCMTL"), erp("ZR"), {P::ZirconiaCementedCrown}},
    {Source::Db2, "HCMTL", erp("ZR"), {}},
    {Source::Db2, erp("MTRL"), erp("ZR"), {P::Zirconia}},
    {Source::Db2, erp("MTRL"), "ZR", {}},
    {Source::Db2, erp("IMPTP"), "57", {P::OnImplant}},
    {Source::Db2, erp("PRGRP"), "3", {P::Parallel}},
    {Source::Db2, erp("MARBL"), "1", {P::GingivalBevel}},
    {Source::Db2, "IMPLANT", "57", {}},
    // Design vocabulary.
    {Source::MsSql, "H_NEIGHBOR", "2", {P::Neighbor, P::Neighbor2}},
    {Source::XmlDesign, "H_NEIGHBOR", "3", {P::Neighbor, P::Neighbor3}},
    {Source::MsSql, "material", "zr", {}},
    {Source::MsSql, "ZIRCONIA", "", {P::Zirconia}},
    {Source::MsSql, "H_GingivalBevel", "", {P::GingivalBevel}},
    {Source::MsSql, "H_GingivalBevel", "1", {}},
    {Source::MsSql, "SendImageHoldCase", "1", {P::SendImagesHoldCase}},
    {Source::MsSql, "SendImagesHoldCase", "1", {}},
    {Source::MsSql, "HEALINGABUTMENTDIA", "4.1", {P::HealingAbutmentDiameter}},
    {Source::XmlDesign, "h_healingabutmentdiameter", "4.1", {P::HealingAbutmentDiameter}},
    {Source::MsSql, "H_OPPOSINGSCANTYPE", "bite", {P::OpposingScanType, P::OpposingScanBite}},
    {Source::MsSql, "H_OPPOSINGSCANTYPE", "Antagonist", {P::OpposingScanType, P::OpposingScanAntagonist}},
    {Source::MsSql, "H_INTERFACE", "12", {P::Interface}},
    {Source::MsSql, "INTERFACE", "12", {}},
    {Source::MsSql, "H_OstrelOrder", "77", {P::OstrelOrder}},
    // The base record answers no to everything.
    {Source::Plain, "IMPLANT", "57", {}},
    {Source::Plain, "H_NEIGHBOR", "2", {}},
};

TEST(CoOption, EachSourceAnswersExactlyTheTestsOfItsVocabulary)
{
    for (const Row& row : rows)
    {
        std::unique_ptr<CoOption> option = make(row.source, row.code, row.value);
        // Compares each answer with membership in the row's set, so both directions are checked in
        // one statement.
        for (const auto& [predicate, name] : allPredicates())
            EXPECT_EQ(option->holds(predicate), row.holding.count(predicate) == 1)
                << "source " << int(row.source) << " code '" << row.code << "' value '" << row.value
                << "' test " << name;
    }
}

TEST(CoOption, OrderServerCaseFollowsTheOrderOptionTest)
{
    KTV::XmlDesignCoOption ostrel("12", 0, "H_OstrelOrder", "77");
    KTV::XmlDesignCoOption other("12", 0, "H_OPPOSING", "1");
    EXPECT_TRUE(ostrel.isOstrelCase());
    EXPECT_FALSE(other.isOstrelCase());
}

// The value is compared with case: "Lyra_IOS" gives 14 and "lyra_ios" gives 0. A code that is not
// the scan type option, or a plain record, gives 0 too.
TEST(CoOption, RemoteScanTypeCodeComesFromTheScanTypeOptionOnly)
{
    EXPECT_EQ(KTV::TqdCoOption("1", 1, "REMOTESCANTYPE", "Trios").getRemoteScanType(), 12);
    EXPECT_EQ(KTV::MsSqlCoOption("1", 1, "H_REMOTESCANTYPE", "Lyra_IOS").getRemoteScanType(), 14);
    EXPECT_EQ(KTV::MsSqlCoOption("1", 1, "H_REMOTESCANTYPE", "lyra_ios").getRemoteScanType(), 0);
    EXPECT_EQ(KTV::TqdCoOption("1", 1, "REMOTESCAN", "Trios").getRemoteScanType(), 0);
    EXPECT_EQ(CoOption("1", 1, "REMOTESCANTYPE", "Trios").getRemoteScanType(), 0);
}

// A new record starts out as modified, with -1 for tooth and case tooth.
TEST(CoOption, SettersMarkTheRecordOnlyOnAChange)
{
    CoOption option;
    EXPECT_TRUE(option.isModified());
    EXPECT_EQ(option.getToothNum(), -1);
    EXPECT_EQ(option.getCaseToothId(), -1);
    // The mark is cleared by hand; the next two setters pass the values already held and must
    // leave it clear.
    option.setModified(false);
    option.setOptCode("");
    option.setToothNum(-1);
    EXPECT_FALSE(option.isModified());
    option.setOptValue("x");
    EXPECT_TRUE(option.isModified());
}

// The table holds both ends of each quarter of the mouth. Teeth 1 to 8 count down from 18 to 11, 9
// to 16 up from 21 to 28, 17 to 24 down from 38 to 31, and 25 to 32 up from 41 to 48.
TEST(CoOption, ToothNumbersMapToIsoNumbersAndBack)
{
    const std::vector<std::pair<int, int>> pairs = {{1, 18},  {8, 11},  {9, 21},  {16, 28},
                                                    {17, 38}, {24, 31}, {25, 41}, {32, 48}};
    for (auto [tooth, iso] : pairs)
    {
        EXPECT_EQ(KTV::toothToIso(tooth), iso) << tooth;
        EXPECT_EQ(KTV::isoToTooth(iso), tooth) << iso;
    }
    // The round trip covers the teeth between the ends and shows that no two share an ISO number.
    for (int tooth = 1; tooth <= 32; ++tooth)
        EXPECT_EQ(KTV::isoToTooth(KTV::toothToIso(tooth)), tooth);
    for (int tooth : {0, 33, -1})
        EXPECT_EQ(KTV::toothToIso(tooth), -1) << tooth;
    // 19 and 10 have a last digit outside 1 to 8, and 50 has no valid quarter. 118 and -11 would
    // pass if only the last two digits counted.
    for (int iso : {19, 50, 10, -11, 0, 118})
        EXPECT_EQ(KTV::isoToTooth(iso), -1) << iso;
}

// Only the cache bodies of the interface are exercised here.
class CacheOnlyDAO : public KTV::CoOptionDAO
{
public:
    CacheOnlyDAO() : CoOptionDAO("", nullptr) {}
    bool create(const KTV::CoOptionList& options) override { return CoOptionDAO::create(options); }
    // Records the option before answering, so a refused one is in the list too. The code "fail"
    // triggers the refusal.
    bool create(KTV::CoOptionPtr option) override
    {
        created.push_back(option);
        return option->getOptCode() != "fail";
    }
    // Calls the base body, which turns the number into text and comes back through the text
    // overload below.
    KTV::CoOptionList read(int orderNumber, int tooth) override
    {
        return CoOptionDAO::read(orderNumber, tooth);
    }
    // Returns the order number it was given inside an option, which lets a test see exactly what
    // text the base class passed on.
    KTV::CoOptionList read(const std::string& orderNumber, int) override { return {texted(orderNumber)}; }
    KTV::CoOptionList read(const std::string& orderNumber) override { return {texted(orderNumber)}; }
    KTV::CoOptionList read(int orderNumber) override { return CoOptionDAO::read(orderNumber); }
    KTV::CoOptionPtr read(const std::string&, int, const std::string&) override { return nullptr; }
    bool update(KTV::CoOptionPtr) override { return false; }
    int destroy(const std::string&) override { return 0; }
    int destroy(const std::string&, int, const std::string&) override { return 0; }

    static KTV::CoOptionPtr texted(const std::string& orderNumber)
    {
        return std::make_shared<CoOption>(orderNumber, 0, "", "");
    }
    KTV::CoOptionList created;
};

TEST(CoOptionDAO, ClearCacheByNumberDropsBothPaddedKeysOnly)
{
    auto& cache = KTV::CoOptionDAO::cache();
    cache.clear();
    // Indexing the map inserts an empty list, so these three lines create three keys for the same
    // number.
    cache["0000000123"];
    cache["       123"];
    cache["123"];
    CacheOnlyDAO dao;
    // Removes the keys filled to ten characters with zeros and with blanks. The bare "123" stays
    // until the text overload is given that very key.
    dao.clearCache(123);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.count("123"), 1u);
    dao.clearCache(std::string("123"));
    EXPECT_TRUE(cache.empty());
}

TEST(CoOptionDAO, IntegerReadsUseTheBlankPaddedText)
{
    CacheOnlyDAO dao;
    EXPECT_EQ(dao.read(123)[0]->getCoNum(), "       123");
    EXPECT_EQ(dao.read(123, 4)[0]->getCoNum(), "       123");
    // The sign counts towards the ten characters: -5 gets eight blanks, 123 gets seven.
    EXPECT_EQ(KTV::CoOptionDAO::blankPadded(-5), "        -5");
    EXPECT_EQ(KTV::CoOptionDAO::zeroPadded(123), "0000000123");
}

TEST(CoOptionDAO, ListCreateStopsAtTheFirstFailure)
{
    CacheOnlyDAO dao;
    // An empty list succeeds because nothing in it can fail.
    EXPECT_TRUE(dao.create(KTV::CoOptionList{}));
    KTV::CoOptionList list = {std::make_shared<CoOption>("1", 1, "a", ""),
                              std::make_shared<CoOption>("1", 1, "fail", ""),
                              std::make_shared<CoOption>("1", 1, "c", "")};
    EXPECT_FALSE(dao.create(list));
    // "a" and "fail" were tried and "c" was not. The option created before the failure is not
    // taken back.
    EXPECT_EQ(dao.created.size(), 2u);
}

} // namespace
