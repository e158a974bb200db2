// Resolution of a case tooth's interface, screw, blank and flo code through the case items, the
// interface catalogue and the catalogue lookups.
#include "data/material/ConfigureParameters.h"

#include "data/access/ConnectionManager.h"
#include "data/access/DAOSysException.h"
#include "data/catalogues/Blank.h"
#include "data/catalogues/InterfaceParametersDAOFactory.h"
#include "data/catalogues/ScrewData.h"
#include "data/material/CatalogueLookups.h"
#include "data/material/DetermineMaterial.h"
#include "data/material/InterfaceMaterialLookup.h"
#include "data/material/MaterialOrderSource.h"
#include "data/options/BusinessOptionsCaseItemDAOFactory.h"
#include "data/options/CaseItemDAO.h"
#include "data/options/TqdCoOption.h"

#include "services/Config.h"
#include "services/Environment.h"

#include "data/tests/support/LogCapture.h"
#include "data/tests/support/MaterialFixtures.h"

#include <gtest/gtest.h>

using KTV::test::LogCapture;

namespace
{
// The case tooth that the fakes below answer from. A test changes it before it calls the code
// under test, because the fakes read it at the time of each call and not when they are registered.
struct Tooth
{
    int implantId = 12;
    int interfaceId = 40;
    std::vector<std::string> materialItems; // of the interface, one per line
    bool zirconia = false;
};
// Global because the registered back ends capture nothing and may be called after the fixture that
// registered them is gone. SetUp puts the default values back before each test.
Tooth g_tooth;
// Records which of the two catalogue queries ran and with which ids, in call order.
std::vector<std::string> g_calls;

class ItemLookup : public KTV::InterfaceMaterialLookup
{
public:
    // Stands in for the pattern search without a regex engine. The blank pattern is recognised by
    // its exact text and needs four digits; every other pattern is taken as the flo one, "SCN-0"
    // plus three digits. The first item that fits wins, and an empty string means that none did.
    std::string find(int, const std::string& pattern) override
    {
        const std::string prefix = pattern == "^BLN-(\\d{4})" ? "BLN-" : "SCN-0";
        // The length test comes before the digits are cut out, so a short item is passed over:
        // "BLN-815" has 7 characters where 8 are needed.
        for (const std::string& item : g_tooth.materialItems)
            if (item.compare(0, prefix.size(), prefix) == 0 &&
                item.size() >= prefix.size() + (prefix == "BLN-" ? 4 : 3))
            {
                // Text after the digits is dropped, so "BLN-0009x" is found as "BLN-0009".
                const std::string digits = item.substr(prefix.size(), prefix == "BLN-" ? 4 : 3);
                if (digits.find_first_not_of("0123456789") == std::string::npos)
                    return prefix + digits;
            }
        return std::string();
    }
};

class ZirconiaOrder : public KTV::MaterialOrderSource
{
public:
    // Gives the one MATERIAL option "ZR" for a zirconia tooth and no options otherwise; the
    // material number 1 or 0 in the catalogue query follows from this.
    KTV::CoOptionList options(int caseNumber, int tooth, bool) override
    {
        if (!g_tooth.zirconia)
            return {};
        return {std::make_shared<KTV::TqdCoOption>(std::to_string(caseNumber), tooth, "MATERIAL", "ZR")};
    }
    std::vector<bool> coreFileOutItems(int, int, bool) override { return {}; }
};

class ConfigureParametersTest : public ::testing::Test
{
protected:
    // Replaces every source that the resolution reads: pools, DAO back ends, item lookup,
    // catalogue lookups and material order. The environment is set first, before the connection
    // managers are asked for.
    void SetUp() override
    {
        KTV::setEnv("QUORVANE_ENV", "test");
        KTV::setEnv("QUORVANE_FACILITY", "SE");
        KTV::BusinessConnectionManager::getInstance()->addPools(
            "catalogue.url=DRIVER={XML File};PATH=/catalogue\n");
        KTV::DesignConnectionManager::getInstance()->addPools(
            "catalogue.url=DRIVER={XML File};PATH=/catalogue\n");
        // Pairs with the getInstance calls above, which each took a reference. The added pools
        // stay with the managers.
        KTV::BusinessConnectionManager::releaseInstance();
        KTV::DesignConnectionManager::releaseInstance();
        KTV::BusinessOptionsCaseItemDAOFactory::backEnds().add(
            KTV::DAOBackEnd::Xml,
            [](const std::string& pool, KTV::ConnectionManager&)
            {
                return new KTV::test::ToothCaseItemDAO(pool,
                                                       [](int caseNumber, int tooth) {
                                                           return KTV::test::caseItemOf(caseNumber, tooth,
                                                                                        g_tooth.implantId,
                                                                                        g_tooth.interfaceId);
                                                       });
            });
        KTV::InterfaceParametersDAOFactory::backEnds().add(
            KTV::DAOBackEnd::Xml,
            [](const std::string& pool, KTV::ConnectionManager&)
            {
                // Interface ids are their own record; by implant, the id is implant * 10 + material.
                return new KTV::test::CatalogueDAO(
                    pool,
                    [](int interfaceId)
                    {
                        // The log entry is what lets a test tell this query from the one by
                        // implant, since both return a usable record.
                        g_calls.push_back("by interface " + std::to_string(interfaceId));
                        KTV::InterfaceParameters record;
                        record.interfaceId = interfaceId;
                        record.implantId = g_tooth.implantId;
                        return record;
                    },
                    [](int implantId, int material)
                    {
                        g_calls.push_back("by implant " + std::to_string(implantId) + " material " +
                                          std::to_string(material));
                        KTV::InterfaceParameters record;
                        record.interfaceId = implantId * 10 + material;
                        record.implantId = implantId;
                        return record;
                    });
            });
        KTV::setInterfaceMaterialLookupFactory(
            [](const std::string&) -> std::unique_ptr<KTV::InterfaceMaterialLookup>
            { return std::make_unique<ItemLookup>(); });
        KTV::CatalogueLookups lookups;
        lookups.implantData = [](const std::string&, int implantId, KTV::ImplantTexts& texts)
        {
            texts = {"Implant " + std::to_string(implantId), "Head", "Middle", "4.1"};
            return true;
        };
        lookups.screwOfInterface = [](const std::string&, int interfaceId, int& screwId)
        {
            // The offset keeps screw ids apart from interface ids: interface 40 gives screw 1040,
            // and interface -1001 gives -1, which the next lookup turns into an exception.
            screwId = interfaceId + 1000;
            return true;
        };
        lookups.screwData = [](const std::string&, int screwId, KTV::ScrewData& screw)
        {
            if (screwId < 0)
                throw KTV::ScrewDataDAOSysException("SQLException: no screw table");
            screw.screwId = screwId;
            return true;
        };
        lookups.blank = [](const std::string&, int number, KTV::Blank& blank)
        {
            blank.blankId = number;
            return true;
        };
        KTV::setCatalogueLookups(lookups);
        // The replaced source is kept so that TearDown can put it back for the tests of other
        // fixtures.
        m_previousOrder = KTV::setMaterialOrderSource(std::make_shared<ZirconiaOrder>());
        g_tooth = Tooth();
        g_calls.clear();
        // The tests all ask for case 1001, tooth 8, so an answer kept from an earlier test would
        // hide the new contents of g_tooth.
        KTV::DetermineMaterial::clearAnswers();
        // Set again for every test because one test switches it to "no" and does not switch it
        // back.
        ASSERT_EQ(KTV::Config::overrideItem("InterfaceParameter", "ByInterfaceId", "yes"), 0);
        ASSERT_EQ(KTV::Config::overrideItem("Workflow", "System", "NULL"), 0);
    }
    void TearDown() override
    {
        KTV::setMaterialOrderSource(m_previousOrder);
        KTV::setCatalogueLookups(KTV::CatalogueLookups());
        KTV::setInterfaceMaterialLookupFactory(nullptr);
    }

    // Outputs of one compute call. The 555 in flo, like the 77 that compute puts in the screw and
    // blank ids, is a marker: finding it afterwards proves that the step did not write.
    struct Result
    {
        KTV::InterfaceParameters interface;
        KTV::ScrewData screw;
        KTV::Blank blank;
        int flo = 555;
    };

    // Runs the whole resolution for the fixed case and tooth. Without withFlo a null pointer is
    // passed, which tells the code that no flo code is wanted.
    Result compute(bool withFlo)
    {
        Result r;
        r.screw.screwId = 77;
        r.blank.blankId = 77;
        KTV::ConfigureParameters(1001, 8, "catalogue")
            .compute(r.interface, r.screw, r.blank, withFlo ? &r.flo : nullptr);
        return r;
    }

    std::shared_ptr<KTV::MaterialOrderSource> m_previousOrder;
};
} // namespace

TEST_F(ConfigureParametersTest, BlankAndFloCodeComeFromTheMaterialItems)
{
    struct Case
    {
        std::vector<std::string> items;
        int blankId;
        int flo;
    };
    // In the last row "SCN-9002" is skipped because a flo item must start with "SCN-0", so
    // "SCN-0309" gives 309. In the middle row no blank is found and the marker 77 remains.
    const Case cases[] = {
        {{"MCC-0620", "BLN-0815", "SCN-0123"}, 815, 123},
        {{"BLN-815", "SCN-0042"}, 77, 42}, // three digits match no blank reference
        {{"BLN-0009x", "SCN-9002", "SCN-0309"}, 9, 309},
    };
    for (const Case& c : cases)
    {
        g_tooth.materialItems = c.items;
        const Result r = compute(true);
        EXPECT_EQ(r.interface.interfaceId, 40);
        EXPECT_EQ(r.screw.screwId, 1040);
        EXPECT_EQ(r.blank.blankId, c.blankId) << c.items.front();
        EXPECT_EQ(r.flo, c.flo) << c.items.front();
    }
}

// The same items are resolved twice, so the flo pointer is the only difference between the
// throwing and the successful call.
TEST_F(ConfigureParametersTest, MissingFloItemThrowsOnlyWhenAFloCodeIsAsked)
{
    g_tooth.materialItems = {"BLN-0815"};
    EXPECT_THROW(compute(true), std::runtime_error);
    const Result r = compute(false);
    EXPECT_EQ(r.blank.blankId, 815);
    EXPECT_EQ(r.flo, 555);
}

TEST_F(ConfigureParametersTest, NoInterfaceLeavesScrewBlankAndFloUntouched)
{
    // The id -1 stands for no interface and stops the resolution early, although both material
    // items are present. Other negative ids are still resolved, as the test with -1001 shows.
    g_tooth.interfaceId = -1;
    g_tooth.materialItems = {"BLN-0815", "SCN-0123"};
    const Result r = compute(true);
    EXPECT_EQ(r.interface.interfaceId, -1);
    EXPECT_EQ(r.screw.screwId, 77);
    EXPECT_EQ(r.blank.blankId, 77);
    EXPECT_EQ(r.flo, 555);
}

TEST_F(ConfigureParametersTest, WithoutInterfaceIdsTheImplantAndMaterialChooseTheInterface)
{
    ASSERT_EQ(KTV::Config::overrideItem("InterfaceParameter", "ByInterfaceId", "no"), 0);
    for (bool zirconia : {true, false})
    {
        g_tooth.zirconia = zirconia;
        g_calls.clear();
        // Needed inside the loop too: case and tooth stay the same while the material changes, so
        // the second round could otherwise get the first round's answer.
        KTV::DetermineMaterial::clearAnswers();
        const KTV::InterfaceParameters interface =
            KTV::ConfigureParameters(1001, 8, "catalogue").lookupInterface();
        // Comparing the whole list also proves that the query by interface id was not made.
        EXPECT_EQ(g_calls,
                  std::vector<std::string>{"by implant 12 material " + std::string(zirconia ? "1" : "0")});
        // The fake computes implant * 10 + material, so implant 12 gives 121 for zirconia and 120
        // otherwise.
        EXPECT_EQ(interface.interfaceId, 120 + (zirconia ? 1 : 0));
    }
}

TEST_F(ConfigureParametersTest, ImplantTextsOnlyForARealImplant)
{
    // Both 0 and -1 must count as no implant. The fake would return texts for them as well, so
    // empty texts show that it was not used.
    for (int implant : {12, 0, -1})
    {
        g_tooth.implantId = implant;
        const KTV::InterfaceParameters interface =
            KTV::ConfigureParameters(1001, 8, "catalogue").lookupInterface();
        EXPECT_EQ(interface.implantDescription, implant > 0 ? "Implant 12" : "") << implant;
        EXPECT_EQ(interface.implantDescriptionSize, implant > 0 ? "4.1" : "") << implant;
        // The fakes set no length, so 10.0 has to come out with and without a real implant.
        EXPECT_DOUBLE_EQ(interface.implantLength, 10.0);
    }
}

TEST_F(ConfigureParametersTest, CatalogueFailureEndsTheResolutionWithALogLine)
{
    LogCapture log;
    g_tooth.interfaceId = -1001; // gives screw id -1, which the screw catalogue rejects
    g_tooth.materialItems = {"BLN-0815"};
    // The call returns normally: the exception of the screw lookup is caught and logged inside
    // compute. The blank marker 77 survives because the screw step comes before the blank step.
    const Result r = compute(false);
    EXPECT_EQ(r.blank.blankId, 77) << "steps after the failure do not run";
    EXPECT_TRUE(log.contains("(ConfigureParameters::compute) SQLException: no screw table", "ERROR"));
}
