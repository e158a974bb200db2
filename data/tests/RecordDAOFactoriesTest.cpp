// The back end each record family's factory gives for pools of every kind and database product.
#include "data/access/ConnectionManager.h"
#include "data/catalogues/InterfaceParametersDAOFactory.h"
#include "data/catalogues/InterfaceParametersDAOs.h"
#include "data/catalogues/ToothDataDAOFactory.h"
#include "data/design/AbutmentParametersDAOFactory.h"
#include "data/design/AutomationCPPDAOFactory.h"
#include "data/design/ConusAbutmentParametersDAOFactory.h"
#include "data/design/CrownBottomParametersDAOFactory.h"
#include "data/design/CrownOffsetParametersDAOFactory.h"
#include "data/design/CrownParametersDAOFactory.h"
#include "data/design/MarginParametersDAOFactory.h"
#include "data/design/ModelValuesDAOFactory.h"
#include "data/design/RestorationDAOFactory.h"
#include "data/design/TransformParametersDAOFactory.h"
#include "data/orders/CaseScheduleDAOFactory.h"
#include "data/orders/CaseToothIndexDAOFactory.h"
#include "data/production/ExportValueDAOFactory.h"
#include "data/production/InspectionReportDAOFactory.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "data/settings/PreferenceDAOs.h"
#include "data/settings/SettingDAOFactory.h"

#include "services/Environment.h"

#include "TempFolder.h"
#include "data/tests/support/ScriptedDriver.h"

#include <gtest/gtest.h>

#include <functional>

using KTV::DAOBackEnd;

namespace
{
// The enumerator's integer value is the index, so the six back ends must have the values 0 to 5 in
// the order of this table; value 1, for instance, gives "Db2". A change to the enumeration must be
// followed here.
const char* nameOf(DAOBackEnd backEnd)
{
    static const char* names[] = {"MsSql", "Db2", "Xml", "Qmf", "Tqd", "Mock"};
    return names[int(backEnd)];
}

// What a test maker throws instead of making an object: the back end it stands for.
struct Made
{
    std::string backEnd;
};

// Registers a maker for each listed back end of the family.
template <class Factory, class Interface> void registerBackEnds(std::initializer_list<DAOBackEnd> backEnds)
{
    // Each maker copies its back end, because it is called after the loop variable is gone. It
    // throws where a real maker would return an object, so no concrete class of the interface is
    // needed; the return type is spelled out because a body that only throws would deduce void.
    for (DAOBackEnd backEnd : backEnds)
        Factory::backEnds().add(backEnd,
                                [backEnd](const std::string&, KTV::ConnectionManager&) -> Interface*
                                { throw Made{nameOf(backEnd)}; });
}

// "-" no object, "!" refusal, "shipped" an object the factory holds itself, else the back end.
template <class Factory, class Interface> std::string choose(const std::string& pool)
{
    // An answer arrives in one of two ways: a registered maker leaves getDAO by exception with its
    // name in Made, while a pointer that does come back was not made by such a maker. This relies
    // on the factory letting Made pass through.
    try
    {
        std::unique_ptr<Interface> dao(Factory::getDAO(pool));
        return dao ? "shipped" : "-";
    }
    catch (const Made& made)
    {
        return made.backEnd;
    }
    catch (const KTV::DAOFactoryRefusal&)
    {
        return "!";
    }
}

// Hides the factory and interface types behind one function signature, so that families with
// different template arguments can stand in the same table.
struct Family
{
    const char* name;
    std::function<std::string(const std::string&)> choose;
};

// One property line per pool; the text before ".url" is the name a test asks for. The first four
// differ by driver or address. The last three share the Scripted driver and differ in PRODUCT,
// which is what separates SQL Server from DB2 in the expected answers.
const char* const pools = "kindxml.url=DRIVER={XML File};PATH=/data/xml\n"
                          "kindqmf.url=DRIVER={QMF File};PATH=/data/qmf\n"
                          "kindmock.url=DRIVER={mock}\n"
                          "kindhttp.url=https://tqd.example.com/TQDWS.asmx\n"
                          "mssql.url=DRIVER={Scripted};PRODUCT=Microsoft SQL Server\n"
                          "db2nt.url=DRIVER={Scripted};PRODUCT=DB2/NT\n"
                          "db2400.url=DRIVER={Scripted};PRODUCT=DB2/400 SQL\n";

// Gives each test the registered makers and the same pools on the business and the design manager,
// then checks that the test left both reference counts as SetUp recorded them.
class RecordDAOFactoriesTest : public ::testing::Test
{
protected:
    // Registered per test: other suites of the program register their own classes.
    static void registerAll()
    {
        using B = DAOBackEnd;
        // No MsSql maker is listed, which is why the table of expected answers has "-" for
        // Preference on the mssql pool; both DB2 products end at the one Db2 maker.
        registerBackEnds<KTV::PreferenceDAOFactory, KTV::PreferenceDAO>({B::Db2, B::Xml, B::Qmf, B::Tqd});
        registerBackEnds<KTV::CaseScheduleDAOFactory, KTV::CaseScheduleDAO>(
            {B::MsSql, B::Db2, B::Xml, B::Qmf, B::Tqd});
        registerBackEnds<KTV::InspectionReportDAOFactory, KTV::InspectionReportDAO>(
            {B::MsSql, B::Xml, B::Qmf});
        registerBackEnds<KTV::ExportValueDAOFactory, KTV::ExportValueDAO>({B::MsSql, B::Xml, B::Qmf});
        registerBackEnds<KTV::InterfaceParametersDAOFactory, KTV::InterfaceParametersDAO>(
            {B::MsSql, B::Xml, B::Qmf});
        registerBackEnds<KTV::CrownBottomParametersDAOFactory, KTV::CrownBottomParametersDAO>(
            {B::MsSql, B::Xml});
#define KTV_DESIGN_FAMILY(Name)                                                                              \
    registerBackEnds<KTV::Name##DAOFactory, KTV::Name##DAO>({B::MsSql, B::Xml, B::Qmf});
        KTV_DESIGN_FAMILY(TransformParameters)
        KTV_DESIGN_FAMILY(CaseToothIndex)
        KTV_DESIGN_FAMILY(Restoration)
        KTV_DESIGN_FAMILY(CrownParameters)
        KTV_DESIGN_FAMILY(MarginParameters)
        KTV_DESIGN_FAMILY(CrownOffsetParameters)
        KTV_DESIGN_FAMILY(AbutmentParameters)
        KTV_DESIGN_FAMILY(AutomationCPP)
        KTV_DESIGN_FAMILY(ModelValues)
        KTV_DESIGN_FAMILY(ConusAbutmentParameters)
        KTV_DESIGN_FAMILY(ToothData)
        KTV_DESIGN_FAMILY(Setting)
#undef KTV_DESIGN_FAMILY
    }

    void SetUp() override
    {
        registerAll();
        KTV::setEnv("QUORVANE_ENV", "test");
        KTV::setEnv("QUORVANE_FACILITY", "SE");
        KTV::setEnv("QUORVANE_APP", "");
        // Built at run time because the path lies in this test's temporary folder. The pool list
        // ends in a newline, so this line can simply be appended. None of the families is expected
        // to have an object for SQLite.
        const std::string sqlite = "sqlite.url=DRIVER={SQLite3};Database=" + m_folder.file("other.db") + "\n";
        KTV::BusinessConnectionManager::getInstance()->addPools(pools + sqlite);
        KTV::DesignConnectionManager::getInstance()->addPools(pools + sqlite);
        KTV::BusinessConnectionManager::releaseInstance();
        KTV::DesignConnectionManager::releaseInstance();
        // Read after the fixture has given back its own references. Later counts are compared with
        // these and not with zero, since other holders in the process may exist.
        m_business = KTV::BusinessConnectionManager::getReferenceCount();
        m_design = KTV::DesignConnectionManager::getReferenceCount();
    }
    void TearDown() override
    {
        // Catches a factory path that keeps a manager reference, including the paths that end in
        // an exception or without an object.
        EXPECT_EQ(KTV::BusinessConnectionManager::getReferenceCount(), m_business);
        EXPECT_EQ(KTV::DesignConnectionManager::getReferenceCount(), m_design);
    }

    KTV::test::ScriptedDriver m_driver;
    KTV::test::TempFolder m_folder{"record-factories"};
    int m_business = 0;
    int m_design = 0;
};

template <class Factory, class Interface> Family family(const char* name)
{
    return Family{name, [](const std::string& pool) { return choose<Factory, Interface>(pool); }};
}
} // namespace

// Asks 18 families for 10 pool names, 180 answers in all. Preference, for example, gives "Db2" on
// db2400 from the product and "Tqd" on kindhttp from the address. No cell holds "!", so a refusal
// fails the check: a back end without a maker has to yield no object.
TEST_F(RecordDAOFactoriesTest, EachFamilyChoosesByKindThenProduct)
{
    // Columns: kindxml kindqmf kindmock kindhttp mssql db2nt db2400 sqlite nosuchpool mock
    struct Row
    {
        Family family;
        // Entry i belongs to poolNames[i], so a new pool needs an entry in each row, a name in
        // that list and a higher loop limit.
        std::vector<std::string> expected;
    };
    // Shared by the thirteen families that register just MsSql, Xml and Qmf and give no mock
    // object for these pool names.
    const std::vector<std::string> design = {"Xml", "Qmf", "-", "-", "MsSql", "-", "-", "-", "-", "-"};
    std::vector<Row> rows = {
        {family<KTV::PreferenceDAOFactory, KTV::PreferenceDAO>("Preference"),
         {"Xml", "Qmf", "shipped", "Tqd", "-", "Db2", "Db2", "-", "-", "-"}},
        {family<KTV::CaseScheduleDAOFactory, KTV::CaseScheduleDAO>("CaseSchedule"),
         {"Xml", "Qmf", "-", "Tqd", "MsSql", "Db2", "Db2", "-", "-", "-"}},
        {family<KTV::InspectionReportDAOFactory, KTV::InspectionReportDAO>("InspectionReport"),
         {"Xml", "Qmf", "-", "-", "MsSql", "-", "-", "-", "-", "shipped"}},
        {family<KTV::ExportValueDAOFactory, KTV::ExportValueDAO>("ExportValue"), design},
        {family<KTV::InterfaceParametersDAOFactory, KTV::InterfaceParametersDAO>("InterfaceParameters"),
         {"Xml", "Qmf", "-", "-", "MsSql", "-", "-", "-", "-", "shipped"}},
        {family<KTV::CrownBottomParametersDAOFactory, KTV::CrownBottomParametersDAO>("CrownBottomParameters"),
         {"Xml", "-", "-", "-", "MsSql", "-", "-", "-", "-", "-"}},
        {family<KTV::TransformParametersDAOFactory, KTV::TransformParametersDAO>("TransformParameters"),
         design},
        {family<KTV::CaseToothIndexDAOFactory, KTV::CaseToothIndexDAO>("CaseToothIndex"), design},
        {family<KTV::RestorationDAOFactory, KTV::RestorationDAO>("Restoration"), design},
        {family<KTV::CrownParametersDAOFactory, KTV::CrownParametersDAO>("CrownParameters"), design},
        {family<KTV::MarginParametersDAOFactory, KTV::MarginParametersDAO>("MarginParameters"), design},
        {family<KTV::CrownOffsetParametersDAOFactory, KTV::CrownOffsetParametersDAO>("CrownOffsetParameters"),
         design},
        {family<KTV::AbutmentParametersDAOFactory, KTV::AbutmentParametersDAO>("AbutmentParameters"), design},
        {family<KTV::AutomationCPPDAOFactory, KTV::AutomationCPPDAO>("AutomationCPP"), design},
        {family<KTV::ModelValuesDAOFactory, KTV::ModelValuesDAO>("ModelValues"), design},
        {family<KTV::ConusAbutmentParametersDAOFactory, KTV::ConusAbutmentParametersDAO>(
             "ConusAbutmentParameters"),
         design},
        {family<KTV::ToothDataDAOFactory, KTV::ToothDataDAO>("ToothData"), design},
        {family<KTV::SettingDAOFactory, KTV::SettingDAO>("Setting"), design},
    };
    // The last two are not among the pools added in SetUp: nosuchpool must give no object, and
    // mock is recognised by its name in the two families whose last cell is "shipped".
    const char* poolNames[] = {"kindxml", "kindqmf", "kindmock", "kindhttp",   "mssql",
                               "db2nt",   "db2400",  "sqlite",   "nosuchpool", "mock"};
    for (const Row& row : rows)
        for (std::size_t i = 0; i < 10; ++i)
            EXPECT_EQ(row.family.choose(poolNames[i]), row.expected[i])
                << row.family.name << " on " << poolNames[i];
    // Finding out the product can take a connection, so after all the choices above the database
    // pools must have none in use, on either manager.
    for (const char* side : {"business", "design"})
    {
        KTV::ConnectionManager* manager =
            std::string(side) == "business"
                ? static_cast<KTV::ConnectionManager*>(KTV::BusinessConnectionManager::getInstance())
                : KTV::DesignConnectionManager::getInstance();
        for (const char* pool : {"mssql", "db2nt", "db2400", "sqlite"})
            EXPECT_EQ(manager->getPool(pool)->getConnectionsInUse(), 0)
                << pool << " on the " << side << " side";
        // Gives back the reference that getInstance took in this round, which TearDown would
        // otherwise count as left over.
        std::string(side) == "business" ? KTV::BusinessConnectionManager::releaseInstance()
                                        : KTV::DesignConnectionManager::releaseInstance();
    }
}

TEST_F(RecordDAOFactoriesTest, OnlyTheExactNameMockSelectsTheMockObject)
{
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's own arguments.
    EXPECT_EQ((choose<KTV::InterfaceParametersDAOFactory, KTV::InterfaceParametersDAO>("mock")), "shipped");
    EXPECT_EQ((choose<KTV::InterfaceParametersDAOFactory, KTV::InterfaceParametersDAO>("Mock")), "-");
    // The export-value mock follows the environment, not the pool name.
    EXPECT_EQ((choose<KTV::ExportValueDAOFactory, KTV::ExportValueDAO>("mock")), "-");
}

TEST_F(RecordDAOFactoriesTest, MockPreferenceReadsDefaultsUnderTheAskedKey)
{
    std::unique_ptr<KTV::PreferenceDAO> dao(KTV::PreferenceDAOFactory::getDAO("kindmock"));
    ASSERT_NE(dao, nullptr);
    // The mock echoes the asked key, a text as it is and a number as its decimal text.
    EXPECT_EQ(dao->read("ORDER-7", 8).getPrefKey(), "ORDER-7");
    EXPECT_EQ(dao->read(1234, 8).getPrefKey(), "1234");
    EXPECT_FALSE(dao->create(std::vector<KTV::Preference>(2)));
    KTV::Preference given;
    given.setPrefKey("kept");
    // The record keeps its own key "kept"; the asked key 1 does not replace it.
    EXPECT_EQ(dao->create(1, 8, given).getPrefKey(), "kept");
    EXPECT_EQ(dao->destroy("ORDER-7"), 0);
}

TEST_F(RecordDAOFactoriesTest, MockInterfaceCatalogueKnowsInterfaceFour)
{
    std::unique_ptr<KTV::InterfaceParametersDAO> dao(KTV::InterfaceParametersDAOFactory::getDAO("mock"));
    ASSERT_NE(dao, nullptr);
    const KTV::InterfaceParameters four = dao->read(4);
    EXPECT_EQ(four.interfaceId, 4);
    EXPECT_EQ(four.name, "TITANIUM");
    EXPECT_DOUBLE_EQ(four.interfaceDia, 4.056);
    EXPECT_DOUBLE_EQ(four.capDia, 3.24504);
    EXPECT_DOUBLE_EQ(four.implantLength, 10.0);
    EXPECT_EQ(dao->read(4, 1).interfaceId, 4) << "implant 4 in any material";
    // An unknown interface is reported by interfaceId -1 in a returned record, not by an exception
    // or a null pointer.
    EXPECT_EQ(dao->read(5).interfaceId, -1);
    EXPECT_EQ(dao->read(5, 0).interfaceId, -1);
}

// In a fresh process: with the environment "mock" every pool name gives the mock export values.
int exportValueMockCheck()
{
    // Has to come before the first factory call, because the manager made by that call fixes the
    // environment.
    KTV::setEnv("QUORVANE_ENV", "mock");
    KTV::setEnv("QUORVANE_FACILITY", "SE");
    // Throwing "Mock" lets choose tell this maker from an object the factory holds itself, which
    // would read "shipped".
    KTV::ExportValueDAOFactory::setEnvironmentMock(
        [](const std::string&, KTV::ConnectionManager&) -> KTV::ExportValueDAO* { throw Made{"Mock"}; });
    // No pools are added in this process, so the answer cannot come from a pool called kindxml.
    const std::string forPool = choose<KTV::ExportValueDAOFactory, KTV::ExportValueDAO>("kindxml");
    const std::string forDefault = choose<KTV::ExportValueDAOFactory, KTV::ExportValueDAO>("");
    return forPool == "Mock" && forDefault == "Mock" ? 0 : 1;
}

// The environment is fixed when the design manager is made: the check runs in a process of its own.
TEST(ExportValueDAOFactory, MockEnvironmentGivesTheMockWhateverThePoolName)
{
    // The threadsafe style starts the test program anew for the child instead of merely forking
    // it, so managers made by earlier tests are not carried over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(exportValueMockCheck()), ::testing::ExitedWithCode(0), "");
}
