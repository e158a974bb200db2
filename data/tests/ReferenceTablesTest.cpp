// The shared reference tables (interface geometry, tooth clearances, margin templates) read
// through every back end: SQL Server on SQLite, the XML file and the enciphered file.
#include "data/catalogues/InterfaceParametersDAOFactory.h"
#include "data/catalogues/InterfaceParametersDAOs.h"
#include "data/catalogues/MarginTemplatesDAOFactory.h"
#include "data/catalogues/MarginTemplatesDAOs.h"
#include "data/catalogues/ToothDataDAOFactory.h"
#include "data/records/Preference.h"

#include "data/access/DAOSysException.h"
#include "data/files/Crypto.h"
#include "services/Conversions.h"

#include "data/tests/support/DesignStoreFixtures.h"
#include "data/tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{
namespace
{

// One reference record: its tooth element, its table and its values (column = text).
struct Row
{
    // Number of the enclosing TOOTH element in the file forms; the SQL path ignores it.
    int tooth;
    std::string table;
    std::vector<std::pair<std::string, std::string>> values;
};

// Gathers the records by tooth before writing, so rows of one tooth share an element: two rows for
// tooth 8 give one TOOTH with two RECORD children. The map puts the teeth in rising order. Values
// are written as they are, so they must not contain markup characters.
std::string documentText(const std::vector<Row>& rows)
{
    std::map<int, std::string> teeth;
    for (const Row& row : rows)
    {
        std::string& tooth = teeth[row.tooth];
        tooth += "<RECORD name=\"" + row.table + "\">";
        for (const auto& [name, value] : row.values)
            tooth += "<PARAMETER name=\"" + name + "\">" + value + "</PARAMETER>";
        tooth += "</RECORD>";
    }
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<QUORVANE_CASE_XML_2_4 xmlns=\"QUORVANE_CASE_XML_2_4\">";
    for (const auto& [number, records] : teeth)
        text += "<TOOTH number=\"" + std::to_string(number) + "\">" + records + "</TOOTH>";
    return text + "</QUORVANE_CASE_XML_2_4>\n";
}

// Runs each test once per back end. The parameter is the name of the pool to ask and also decides
// where store puts the rows, so a test stores first and then reads through a factory for the same
// pool.
class ReferenceTablesTest : public test::DesignStoreTest, public ::testing::WithParamInterface<std::string>
{
protected:
    std::string pool() const { return GetParam(); }
    bool isSql() const { return pool() == "sql"; }

    // Stores the rows: in the database for the SQL pool (materials joined by name), else in the
    // file of the pool's form ("<base>.xml" or, enciphered with the test key, "<base>.qmf").
    void store(const std::string& base, const std::vector<Row>& rows)
    {
        if (isSql())
        {
            // Writes straight to the database file, past the data objects under test. Rows are
            // only inserted here, so the tables must already exist.
            auto connection =
                odbc::DriverManager::getConnection("Driver={SQLite3};Database=" + file("design.db"));
            connection->prepareStatement("INSERT INTO ozt_materials VALUES (1, 'TITANIUM')")->executeUpdate();
            connection->prepareStatement("INSERT INTO ozt_materials VALUES (2, 'ZIRCONIA')")->executeUpdate();
            for (const Row& row : rows)
            {
                std::string names, values;
                for (const auto& [name, value] : row.values)
                {
                    // Rows name a material by text, as the files do, while the table refers to it
                    // by id: Uf_name "ZIRCONIA" becomes Uf_material_id 2, and any other text
                    // becomes 1. These ids must agree with the two inserted above. Other values
                    // are quoted without escaping, so they must hold no apostrophe.
                    const bool material = name == "Uf_name";
                    names += std::string(names.empty() ? "" : ", ") + (material ? "Uf_material_id" : name);
                    values += std::string(values.empty() ? "" : ", ") +
                              (material ? (value == "ZIRCONIA" ? "2" : "1") : "'" + value + "'");
                }
                connection
                    ->prepareStatement("INSERT INTO " + row.table + " (" + names + ") VALUES (" + values +
                                       ")")
                    ->executeUpdate();
            }
            return;
        }
        const std::string text = documentText(rows);
        if (pool() == "plain")
            test::TempFolder::write(file(base + ".xml"), text);
        else
        {
            std::string cipher;
            // Key and vector have to be the ones the back end deciphers with, or the file would
            // not read back.
            Crypto(getCipherKeyText(), getCipherIvText()).encrypt(text, cipher);
            test::TempFolder::write(file(base + ".qmf"), cipher);
        }
    }
};

// ---- tooth data ----

Row toothRow(int tooth, int id, double clearance, double minimum, double maximum)
{
    // The id is given apart from the tooth, so a test can make them differ and see which of the
    // two a reader uses.
    return Row{tooth,
               "ozt_tooth_data",
               {{"Uf_tooth_data_id", std::to_string(id)},
                {"Uf_occ_clearance", toString(clearance)},
                {"Uf_min_occ_clearance", toString(minimum)},
                {"Uf_max_occ_clearance", toString(maximum)}}};
}

ToothData readToothData(const std::string& pool, int id)
{
    std::unique_ptr<ToothDataDAO> dao(ToothDataDAOFactory::getDAO(pool));
    // The ASSERT macros cannot be used in a function that returns a value, so a missing object is
    // recorded as a failure and a default record is returned before the null pointer could be
    // used.
    if (!dao)
    {
        ADD_FAILURE() << "no tooth data object for pool " << pool;
        return ToothData();
    }
    return dao->read(id);
}

TEST_P(ReferenceTablesTest, ToothDataGivesTheStoredClearancesOrIdMinusOne)
{
    store("toothdata", {toothRow(11, 11, 1.5, 1.0, 2.25), toothRow(30, 30, 2.0, 0.5, 0.1)});
    const ToothData found = readToothData(pool(), 30);
    EXPECT_EQ(found.id, 30);
    EXPECT_EQ(found.occClearance, 2.0);
    EXPECT_EQ(found.minOccClearance, 0.5);
    // 0.1 has no exact binary form, unlike 2.0 and 0.5 above, so this comparison goes through a
    // helper that is told which kind of store was used.
    test::expectStored(0.1, found.maxOccClearance, isSql());

    const ToothData missing = readToothData(pool(), 12);
    EXPECT_EQ(missing.id, -1);
    EXPECT_EQ(missing.occClearance, 0.0);
}

TEST_P(ReferenceTablesTest, ToothDataWithTwoRecordsOfOneId)
{
    // The back ends differ on duplicates: the SQL one still answers with a record of id 8, while
    // the file ones throw rather than choose between 1.5 and 1.7.
    store("toothdata", {toothRow(8, 8, 1.5, 1.0, 2.0), toothRow(8, 8, 1.7, 1.0, 2.0)});
    if (isSql())
    {
        EXPECT_EQ(readToothData(pool(), 8).id, 8);
        return;
    }
    // Caught by hand and not with EXPECT_THROW, because the message is checked as well.
    try
    {
        readToothData(pool(), 8);
        FAIL() << "two records of one id were accepted";
    }
    catch (const ToothDataDAOSysException& e)
    {
        EXPECT_STREQ(e.what(), "XmlCase exception: more than one record found");
    }
}

TEST_P(ReferenceTablesTest, ToothDataIdComesFromTheRecord)
{
    if (isSql())
        GTEST_SKIP() << "the table is keyed by the id";
    // In the files the tooth number finds the record: asking for 13 reaches the one under tooth
    // 13, and the id reported is 113, taken from its Uf_tooth_data_id.
    store("toothdata", {toothRow(13, 113, 1.5, 1.0, 2.0)});
    EXPECT_EQ(readToothData(pool(), 13).id, 113);
}

// ---- margin templates ----

Row templateRow(int tooth, const std::string& type, const std::string& widthOption, double bias)
{
    Row row{tooth,
            "ozt_margin_templates",
            {{"Uf_type", type},
             {"Uf_contour_face_bias", toString(bias)},
             {"Uf_contour_face_left_weight", "1.25"},
             {"Uf_contour_face_right_weight", "1.5"},
             {"Uf_contour_ling_left_weight", "0.75"},
             {"Uf_contour_ling_right_weight", "0.1"}}};
    // An empty option leaves the parameter out altogether instead of storing an empty value.
    if (!widthOption.empty())
        row.values.push_back({"Uf_MarginWidthOption", widthOption});
    return row;
}

MarginTemplateItem readTemplate(const std::string& pool, int kind, int tooth, const Preference* preference)
{
    std::unique_ptr<MarginTemplatesDAO> dao(MarginTemplatesDAOFactory::getDAO(pool));
    EXPECT_TRUE(dao);
    return dao ? dao->read(kind, tooth, preference) : MarginTemplateItem();
}

// Kinds 0, 2 and 4 have words of their own; the other values tried, among them 3 and the negative
// -7, fall back to "default".
TEST(MarginTemplatesDAO, TypeTextNamesTheKindAndTooth)
{
    EXPECT_EQ(MarginTemplatesDAO::typeText(0, 11), "square_11");
    EXPECT_EQ(MarginTemplatesDAO::typeText(1, 11), "default_11");
    EXPECT_EQ(MarginTemplatesDAO::typeText(2, 11), "round_11");
    EXPECT_EQ(MarginTemplatesDAO::typeText(3, 11), "default_11");
    EXPECT_EQ(MarginTemplatesDAO::typeText(4, 11), "init_11");
    EXPECT_EQ(MarginTemplatesDAO::typeText(-7, 3), "default_3");
}

TEST_P(ReferenceTablesTest, MarginTemplateOfEachKind)
{
    // Kinds 1 and 3 both read default_11, hence the bias 0.2 for both below, yet the item reports
    // the kind that was asked for. The row for tooth 12 must not be picked up.
    store("margintemplates",
          {templateRow(11, "square_11", "", 0.1), templateRow(11, "default_11", "", 0.2),
           templateRow(11, "round_11", "", 0.3), templateRow(11, "init_11", "support_tissue", 0.4),
           templateRow(12, "default_12", "", 0.5)});
    struct Case
    {
        int kind;
        float bias;
    };
    for (const Case& c : {Case{0, 0.1f}, Case{1, 0.2f}, Case{2, 0.3f}, Case{3, 0.2f}, Case{4, 0.4f}})
    {
        const MarginTemplateItem item = readTemplate(pool(), c.kind, 11, nullptr);
        EXPECT_EQ(item.contourFaceBias, c.bias) << "kind " << c.kind;
        EXPECT_EQ(item.toothNumber, 11);
        EXPECT_EQ(item.kind, c.kind);
        EXPECT_EQ(item.contourFaceLeftWeight, 1.25f);
        EXPECT_EQ(item.contourFaceRightWeight, 1.5f);
        EXPECT_EQ(item.contourLingLeftWeight, 0.75f);
        EXPECT_EQ(item.contourLingRightWeight, 0.1f); // single precision of the stored double
    }
    // When nothing matches, toothNumber 0 is the sign of it; kind cannot serve for that, since it
    // repeats the question.
    const MarginTemplateItem none = readTemplate(pool(), 1, 13, nullptr);
    EXPECT_EQ(none.toothNumber, 0);
    EXPECT_EQ(none.kind, 1);
    EXPECT_EQ(none.contourFaceBias, 0.0f);
    EXPECT_EQ(none.contourLingRightWeight, 0.0f);
}

TEST_P(ReferenceTablesTest, InitTemplateWithAPreferenceMatchesItsWidthOption)
{
    // Both rows are init templates with different options, so the same preference finds the one
    // for tooth 9 and misses the one for tooth 20.
    store("margintemplates", {templateRow(9, "init_9", "support_tissue", 0.4),
                              templateRow(20, "init_20", "contour_soft_tissue", 0.6)});
    Preference support;
    support.setMarginWidthOptionText("support_tissue");
    EXPECT_EQ(readTemplate(pool(), 4, 9, &support).contourFaceBias, 0.4f);
    EXPECT_EQ(readTemplate(pool(), 4, 20, &support).toothNumber, 0);
    // Without a preference the width option is not looked at.
    EXPECT_EQ(readTemplate(pool(), 4, 20, nullptr).contourFaceBias, 0.6f);
}

TEST_P(ReferenceTablesTest, TwoMatchingTemplates)
{
    store("margintemplates", {templateRow(5, "default_5", "", 0.1), templateRow(5, "default_5", "", 0.2)});
    if (isSql())
    {
        // Which of the two comes back is left open; the check is just that one was found.
        EXPECT_NE(readTemplate(pool(), 1, 5, nullptr).toothNumber, 0);
        return;
    }
    try
    {
        readTemplate(pool(), 1, 5, nullptr);
        FAIL() << "two templates were accepted";
    }
    catch (const MarginTemplatesDAOSysException& e)
    {
        EXPECT_STREQ(e.what(), "XmlCase exception: more than one record found");
    }
}

// ---- interface parameters ----

Row interfaceRow(int interfaceId, int implantId, const std::string& material, double diameter)
{
    Row row{0,
            "ozt_interface_parameters",
            {{"Uf_interface_id", std::to_string(interfaceId)},
             {"Uf_implant_id", std::to_string(implantId)},
             {"Uf_name", material},
             {"Uf_interface_dia", toString(diameter)}}};
    // The position in this list decides the value: 2 for Uf_hex_size, 15 for Uf_cap_angle, 16 for
    // Uf_cap_dia and 23 for Uf_max_asa_angle. Each column gets a different number, so a mix-up
    // between two checked fields shows. The tests expect these numbers, so moving or inserting a
    // name means changing them too.
    const char* others[] = {
        "Uf_hex_size",         "Uf_hex_depth",     "Uf_cbore_dia",  "Uf_cbore_height",
        "Uf_thru_bore_dia",    "Uf_ko_height",     "Uf_ko_dia",     "Uf_ko_height_2nd",
        "Uf_ko_dia_2nd",       "Uf_leadin_height", "Uf_leadin_dia", "Uf_leadin_height_2nd",
        "Uf_leadin_dia_2nd",   "Uf_cap_angle",     "Uf_cap_dia",    "Uf_interface_angle",
        "Uf_eps_start_height", "Uf_trans_dia_1st", "Uf_trans_dia",  "Uf_trans_height",
        "Uf_curve_rad",        "Uf_max_asa_angle"};
    int n = 2;
    for (const char* name : others)
        row.values.push_back({name, std::to_string(n++)});
    return row;
}

InterfaceParameters readInterface(const std::string& pool, int interfaceId)
{
    std::unique_ptr<InterfaceParametersDAO> dao(InterfaceParametersDAOFactory::getDAO(pool));
    EXPECT_TRUE(dao);
    return dao ? dao->read(interfaceId) : InterfaceParameters();
}

// Looks up by implant and material selector, where readInterface goes by interface identifier; one
// implant can have several interfaces.
InterfaceParameters readImplant(const std::string& pool, int implantId, int material)
{
    std::unique_ptr<InterfaceParametersDAO> dao(InterfaceParametersDAOFactory::getDAO(pool));
    EXPECT_TRUE(dao);
    return dao ? dao->read(implantId, material) : InterfaceParameters();
}

TEST_P(ReferenceTablesTest, InterfaceByIdentifierGivesEveryDimension)
{
    store("interfaceparameters",
          {interfaceRow(7, 40, "TITANIUM", 4.056), interfaceRow(8, 41, "ZIRCONIA", 3.5)});
    const InterfaceParameters record = readInterface(pool(), 7);
    EXPECT_EQ(record.interfaceId, 7);
    EXPECT_EQ(record.implantId, 40);
    EXPECT_EQ(record.name, "TITANIUM");
    test::expectStored(4.056, record.interfaceDia, isSql());
    EXPECT_EQ(record.hexSize, 2.0);
    EXPECT_EQ(record.capAngle, 15.0);
    EXPECT_EQ(record.maxAsaAngle, 23.0);
    // The stored row has no implant length, so 10.0 comes from the reading side and not from the
    // data.
    EXPECT_EQ(record.implantLength, 10.0);
    EXPECT_EQ(record.implantDescription, "");

    EXPECT_EQ(readInterface(pool(), 9).interfaceId, -1);
}

TEST_P(ReferenceTablesTest, MaterialSelectorOneIsZirconiaAnyOtherTitanium)
{
    // One implant in both materials, so the selector alone decides: 1 gives interface 8, and 0, 2
    // and -1 give interface 7.
    store("interfaceparameters",
          {interfaceRow(7, 40, "TITANIUM", 4.0), interfaceRow(8, 40, "ZIRCONIA", 3.5)});
    EXPECT_EQ(readImplant(pool(), 40, 1).interfaceId, 8);
    for (int selector : {0, 2, -1})
        EXPECT_EQ(readImplant(pool(), 40, selector).interfaceId, 7) << "selector " << selector;
    EXPECT_EQ(readImplant(pool(), 41, 0).interfaceId, -1);
}

TEST_P(ReferenceTablesTest, SeveralMatchingInterfaces)
{
    // Interface 12 is stored before 11, so the SQL answer 11 shows a choice by identifier and not
    // by insertion. Identifier 20 occurs twice, once per material.
    store("interfaceparameters",
          {interfaceRow(12, 40, "TITANIUM", 4.0), interfaceRow(11, 40, "TITANIUM", 4.5),
           interfaceRow(20, 50, "TITANIUM", 4.0), interfaceRow(20, 50, "ZIRCONIA", 3.0)});
    if (isSql())
    {
        EXPECT_EQ(readImplant(pool(), 40, 0).interfaceId, 11); // the lower identifier
        EXPECT_EQ(readInterface(pool(), 20).interfaceId, 20);
    }
    else
    {
        // Unlike tooth data and margin templates, an ambiguous match gives the not-found id -1
        // here and no exception.
        EXPECT_EQ(readImplant(pool(), 40, 0).interfaceId, -1);
        EXPECT_EQ(readInterface(pool(), 20).interfaceId, -1);
    }
}

TEST_P(ReferenceTablesTest, MissingCatalogueFileIsLoggedOnce)
{
    if (isSql())
        GTEST_SKIP() << "no file";
    test::LogCapture log;
    EXPECT_EQ(readInterface(pool(), 7).interfaceId, -1);
    EXPECT_TRUE(log.contains("Could not load file: " + file(pool() == "plain" ? "interfaceparameters.xml"
                                                                              : "interfaceparameters.qmf")));
    // A new capture starts without the first read's message. Each read uses a new data object, so
    // silence on the second one shows that the failed load is remembered beyond the life of a
    // single object.
    test::LogCapture second;
    EXPECT_EQ(readInterface(pool(), 7).interfaceId, -1);
    EXPECT_FALSE(second.contains("Could not load file"));
}

TEST_P(ReferenceTablesTest, MissingParameterReadsAsZero)
{
    if (isSql())
        GTEST_SKIP() << "a column cannot be missing";
    Row row = interfaceRow(7, 40, "TITANIUM", 4.0);
    // remove_if only moves the kept pairs forward, and erase then cuts off the tail. The numbers
    // were given out before this, so Uf_cap_dia still holds 16 once Uf_cap_angle is gone.
    row.values.erase(std::remove_if(row.values.begin(), row.values.end(),
                                    [](const auto& v) { return v.first == "Uf_cap_angle"; }),
                     row.values.end());
    store("interfaceparameters", {row});
    const InterfaceParameters record = readInterface(pool(), 7);
    EXPECT_EQ(record.interfaceId, 7);
    EXPECT_EQ(record.capAngle, 0.0);
    EXPECT_EQ(record.capDia, 16.0);
}

TEST_P(ReferenceTablesTest, EveryStatementIsACatalogueText)
{
    // One record is enough: the results of the reads are dropped, and they serve to run each kind
    // of lookup before the statements are checked.
    store("toothdata", {toothRow(1, 1, 1, 1, 1)});
    readToothData(pool(), 1);
    readTemplate(pool(), 1, 1, nullptr);
    readInterface(pool(), 1);
    readImplant(pool(), 1, 1);
    expectCatalogueTexts();
}

// The three values are pool names and also become the suffixes of the test names, where GoogleTest
// accepts just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BackEnds, ReferenceTablesTest, ::testing::Values("sql", "plain", "ciphered"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace KTV
