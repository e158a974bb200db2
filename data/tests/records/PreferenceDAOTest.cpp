// Design preferences through the case files (plain and enciphered) and the DB2 attribute tables
// (on SQLite).
#include "data/access/DAOSysException.h"
#include "data/files/XmlCaseDAO.h"
#include "data/orders/IsoToothNumbers.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "data/settings/PreferenceDAOs.h"
#include "services/Environment.h"

#include "data/tests/support/DialectDriver.h"
#include "data/tests/support/LogCapture.h"
#include "data/tests/support/OrderFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using KTV::Preference;
using KTV::PreferenceDAO;

namespace
{
// Takes ownership of the pointer the factory returns. Tests often call this anew for each
// operation, so what one call stores has to reach the next through the file, the XmlCaseDAO cache
// or the database, not through the DAO object.
std::unique_ptr<PreferenceDAO> dao(const std::string& pool)
{
    return std::unique_ptr<PreferenceDAO>(KTV::PreferenceDAOFactory::getDAO(pool));
}

// Every field the file back ends write set away from its default.
Preference fullPreference()
{
    Preference p;
    // The key type, key and type given here must not survive create by case and tooth: for case
    // 1234 and tooth 11 the stored record has "C", "      1234" and "Tooth #11" instead.
    p.setPrefKeyType("X");
    p.setPrefKey("ignored");
    p.setType("ignored");
    p.setAdjParallel(true);
    p.setAdjPrepParallel(true);
    p.setBlDim("bl");
    p.setBlanching(true);
    p.setBlanchingCircumfPercent(21.5);
    p.setBlanchingDiameterPercent(0.1);
    p.setBlendedCore(true);
    p.setContourPriority("contour");
    p.setDesignConflict("conflict");
    p.setDistalDepth(0.25);
    p.setFacialDepth(0.75);
    p.setGingivoPlasty(true);
    p.setHpDesign("hp design");
    p.setHpMargin("hp margin");
    p.setHealingAbutments(true);
    p.setHeightFromImplantDistal(1.1);
    p.setHeightFromImplantFacial(1.2);
    p.setHeightFromImplantLingual(1.3);
    p.setHeightFromImplantMesial(1.4);
    p.setInterProximalDepth(0.6);
    p.setLingualDepth(0.7);
    p.setLowRetention1("low 1");
    p.setLowRetention5("low 5");
    p.setMdDim("md");
    p.setMarginHeightOption(3);
    p.setMarginWidthOption(4);
    p.setMesialDepth(0.8);
    p.setNoBlanchingCircumfPercent(2.5);
    p.setNoBlanchingDiameterPercent(3.5);
    // The quotes, angle brackets and ampersand are markup characters in XML, so the note comes
    // back unchanged only if they are escaped on writing and restored on reading.
    p.setNote("prefers \"short\" <margins> & more");
    p.setOvercontour(true);
    p.setRetentionSurface(true);
    p.setScrewHeadExp(true);
    p.setShape("shape");
    p.setShoulderWidth("wide");
    p.setTaper("taper");
    p.setDistalOffset(0.01);
    p.setFacialOffset(0.02);
    p.setLingualOffset(0.03);
    p.setMesialOffset(0.04);
    p.setOcclusalOffset(0.05);
    p.setTempCrownOutOfOcclusion(true);
    p.setTempCrownShade("A2");
    p.setTempCrownMaterial("PMMA");
    p.setTempCrownSplintedGroup(-3);
    p.setConnectionReference("CONN-1");
    p.setGrooved(true);
    p.setChamfer(true);
    p.setHealingHeightFacial(2.1);
    p.setHealingHeightLingual(2.2);
    p.setHealingHeightLeft(2.3);
    p.setHealingHeightRight(2.4);
    p.setHealingDiameter(5.5);
    p.setConusTopDiameter(4.75);
    p.setConusCoreHeight(6.25);
    p.setConusTaperAngle(2.5);
    return p;
}

// The fields a record of the tooth's range keeps through the file, the rest at their default.
Preference expectedAfterFile(const Preference& given, int tooth)
{
    // Starts from a default record and adds what the tooth's range keeps, so a field that leaks
    // into the wrong range shows up as a difference. The connection reference is kept in all three
    // ranges.
    Preference e;
    e.setPrefKeyType("C");
    e.setType(tooth == 0 ? "Default" : "Tooth #" + std::to_string(tooth));
    e.setConnectionReference(given.getConnectionReference());
    // Tooth 811 lands here and keeps the five offsets; tooth 911 takes the next branch and keeps
    // the temporary crown fields; 0 and 11 take the last one.
    if (tooth >= 801 && tooth <= 832)
    {
        e.setDistalOffset(given.getDistalOffset());
        e.setFacialOffset(given.getFacialOffset());
        e.setLingualOffset(given.getLingualOffset());
        e.setMesialOffset(given.getMesialOffset());
        e.setOcclusalOffset(given.getOcclusalOffset());
    }
    else if (tooth >= 901 && tooth <= 932)
    {
        e.setTempCrownOutOfOcclusion(given.getTempCrownOutOfOcclusion());
        e.setTempCrownShade(given.getTempCrownShade());
        e.setTempCrownMaterial(given.getTempCrownMaterial());
        e.setTempCrownSplintedGroup(given.getTempCrownSplintedGroup());
    }
    else
    {
        // This range keeps most fields, so it works the other way round: copy everything, then
        // clear what the file does not hold for such a tooth, namely the fields of the other two
        // ranges and five texts that are not kept here.
        Preference copy(given);
        copy.setPrefKeyType("C");
        copy.setType(e.getType());
        copy.setContourPriority("");
        copy.setDesignConflict("");
        copy.setLowRetention1("");
        copy.setLowRetention5("");
        copy.setMdDim("");
        copy.setDistalOffset(0);
        copy.setFacialOffset(0);
        copy.setLingualOffset(0);
        copy.setMesialOffset(0);
        copy.setOcclusalOffset(0);
        copy.setTempCrownOutOfOcclusion(false);
        copy.setTempCrownShade("");
        copy.setTempCrownMaterial("");
        copy.setTempCrownSplintedGroup(0);
        e.assign(copy);
    }
    return e;
}

// The values of the two records as the file back ends' parameter sets see them (the key aside).
void expectSameStoredValues(const Preference& actual, const Preference& expected, int tooth)
{
    // Comparing the parameter maps covers the stored fields in one step, and a mismatch prints
    // both maps. The tooth is passed along because the set of parameters depends on its range.
    auto a = KTV::detail::preferenceParameters(actual, tooth);
    auto e = KTV::detail::preferenceParameters(expected, tooth);
    // The expected record never gets a key, while the one read back has the padded case number, so
    // the key would always differ. Callers check it separately.
    a.erase("PrefKey");
    e.erase("PrefKey");
    EXPECT_EQ(a, e);
    // These three values are compared on the records themselves, in addition to the maps.
    EXPECT_EQ(actual.getOrderValue(), expected.getOrderValue());
    EXPECT_EQ(actual.getExtraOffset(), expected.getExtraOffset());
    EXPECT_EQ(actual.getEmergenceShape(), expected.getEmergenceShape());
}

// Works in a folder of its own for the case files. storeRaw goes past the preference DAO, which
// makes it possible to store rows that create would not write, such as key type "O" or rows with
// parameters left out.
class XmlPreferenceDAOTest : public KTV::test::OrderFolderTest
{
protected:
    // Writes a "ccg_preference" record as another program might have.
    void storeRaw(const std::string& file, int tooth, const KTV::XmlValueMap& values)
    {
        KTV::XmlCaseDAO* proxy = KTV::XmlCaseDAO::getInstance(false, (folder() + "/" + file).c_str());
        // The result is not checked, because the case file usually does not exist yet at this
        // point.
        proxy->LoadFile();
        // insertRecord answers the number of values stored. A failing ASSERT leaves this helper
        // but not the calling test, which then goes on to its own checks.
        ASSERT_EQ(proxy->insertRecord(tooth, "ccg_preference", values), int(values.size()));
        ASSERT_TRUE(proxy->SaveFile());
    }
};
} // namespace

TEST_F(XmlPreferenceDAOTest, FactoryGivesTheFileClassesOfThePoolKinds)
{
    auto plain = dao("plain");
    EXPECT_NE(dynamic_cast<KTV::XmlPreferenceDAO*>(plain.get()), nullptr);
    // The cast above would also succeed for a class derived from XmlPreferenceDAO, so this line
    // makes sure that the plain pool does not get the enciphering class.
    EXPECT_EQ(dynamic_cast<KTV::QmfPreferenceDAO*>(plain.get()), nullptr);
    EXPECT_NE(dynamic_cast<KTV::QmfPreferenceDAO*>(dao("ciphered").get()), nullptr);
}

TEST_F(XmlPreferenceDAOTest, EachToothRangeKeepsItsOwnFieldsThroughEveryFileBackEnd)
{
    const Preference given = fullPreference();
    // The teeth cover the three branches of expectedAfterFile, with 0 added because its row is
    // named "Default" and not after a tooth.
    for (const char* pool : {"plain", "ciphered"})
        for (int tooth : {0, 11, 811, 911})
        {
            SCOPED_TRACE(std::string(pool) + " tooth " + std::to_string(tooth));
            const int caseNumber = 1234;
            const Preference stored = dao(pool)->create(caseNumber, tooth, given);
            // The key is the case number filled with blanks on the left to ten characters: six
            // blanks and "1234".
            EXPECT_EQ(stored.getPrefKey(), "      1234");
            EXPECT_EQ(stored.getPrefKeyType(), "C");

            KTV::XmlCaseDAO::clearCache(); // read back from the file itself
            const Preference read = dao(pool)->read(caseNumber, tooth);
            EXPECT_EQ(read.getPrefKey(), "      1234");
            expectSameStoredValues(read, expectedAfterFile(given, tooth), tooth);
            // Removes the row before the next tooth is stored. All four teeth share the key, so a
            // row left behind would raise the next count to 2.
            EXPECT_EQ(dao(pool)->destroy("      1234"), 1);
        }
    const std::string cipherText = KTV::test::TempFolder::read(file("1234.qmf"));
    EXPECT_FALSE(cipherText.empty());
    EXPECT_EQ(cipherText.find("ccg_preference"), std::string::npos);
}

TEST_F(XmlPreferenceDAOTest, RecordsSitUnderTheirToothWithTheParametersInNameOrder)
{
    auto preferences = dao("plain");
    preferences->create(77, 0, fullPreference());
    preferences->create(77, 811, fullPreference());
    const std::string text = KTV::test::TempFolder::read(file("77.xml"));
    const size_t tooth0 = text.find("<TOOTH number=\"0\">");
    const size_t tooth811 = text.find("<TOOTH number=\"811\">");
    ASSERT_NE(tooth0, std::string::npos);
    ASSERT_NE(tooth811, std::string::npos);
    // Cuts the text from tooth 811 to the end, so the searches below cannot hit the record of
    // tooth 0. This needs tooth 0 to come first in the file, as does the substring in the last
    // check.
    const std::string crown = text.substr(tooth811);
    std::vector<size_t> at;
    // The closing quote after PrefKey keeps that search from stopping at PrefKeyType. The expected
    // order is not plain ASCII order: _XML_RECORD_UUID_ comes first although the underscore sorts
    // after capital letters, while "type" follows the Uf_ names.
    for (const char* name :
         {"_XML_RECORD_UUID_", "PrefKey\"", "PrefKeyType", "Uf_ConnectionReference", "Uf_DistalOffset",
          "Uf_FacialOffset", "Uf_LingualOffset", "Uf_MesialOffset", "Uf_OcclusalOffset", "\"type\""})
        at.push_back(crown.find(name));
    // A name that is not found gives npos, the largest value, and so breaks the ascending order,
    // except for the last name; the type is therefore also checked by its value below.
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << crown;
    EXPECT_EQ(crown.find("Uf_Blanching"), std::string::npos);
    EXPECT_NE(crown.find(">Tooth #811<"), std::string::npos);
    // The file stores the negated flag: the retention surface is set to true in the given record,
    // so "without" has to read false.
    EXPECT_NE(
        text.substr(tooth0, tooth811 - tooth0).find("<PARAMETER name=\"Uf_WithoutRetentionSurface\">false<"),
        std::string::npos);
}

// A read looks under the tooth first and goes to tooth 0 of the same case when it finds no row
// there.
TEST_F(XmlPreferenceDAOTest, ToothWithoutOwnRowFallsBackToTheRowsUnderToothZero)
{
    auto preferences = dao("plain");
    Preference lab = fullPreference();
    lab.setShape("lab default");
    preferences->create(55, 0, lab);
    EXPECT_EQ(preferences->read(55, 11).getShape(), "lab default");
    // The fallback row is returned as it stands, so the type "Default" tells a caller that the
    // values are not the tooth's own.
    EXPECT_EQ(preferences->read(55, 11).getType(), "Default");

    Preference own = fullPreference();
    own.setShape("own");
    preferences->create(55, 11, own);
    EXPECT_EQ(preferences->read(55, 11).getShape(), "own");
    EXPECT_EQ(preferences->read(55, 12).getShape(), "lab default");
    // With neither a tooth row nor a default row, read answers a default record, recognisable by
    // its empty key type, and does not throw.
    EXPECT_TRUE(preferences->read(56, 11).getPrefKeyType().empty()) << "another case has none";
}

// create adds a row and does not replace an existing one, so calling it twice for one tooth leaves
// two candidates. read then throws instead of picking one.
TEST_F(XmlPreferenceDAOTest, TwoCandidateRowsUnderOneToothAreAnError)
{
    auto preferences = dao("plain");
    preferences->create(55, 0, fullPreference());
    preferences->create(55, 0, fullPreference());
    try
    {
        // Tooth 11 has no row, so the read goes on to tooth 0 and meets both rows there.
        preferences->read(55, 11);
        // FAIL records the failure and returns from the test; it throws nothing by default, so the
        // handler below does not swallow it.
        FAIL() << "no error";
    }
    catch (const KTV::PreferenceDAOSysException& e)
    {
        EXPECT_STREQ(e.what(), "XmlCase exception: more than one record found");
    }
}

// The two read overloads look for different rows: the one taking a text key finds type "O", the
// one taking a case number finds type "C". Neither may answer with the other's row.
TEST_F(XmlPreferenceDAOTest, KeyTypeORowsAreReadOnlyByKeyAndNeverTheStoredOnes)
{
    // Stored raw because create sets the key type to "C" whatever the given record says.
    storeRaw("88.xml", 0,
             {{"PrefKeyType", "O"}, {"PrefKey", "88"}, {"type", "Default"}, {"Uf_Shape", "order row"}});
    auto preferences = dao("plain");
    EXPECT_TRUE(preferences->read("88", 11).getPrefKeyType() == "O");
    EXPECT_EQ(preferences->read("88", 11).getShape(), "order row");
    EXPECT_TRUE(preferences->read(88, 11).getPrefKeyType().empty());

    // This adds a "C" row under tooth 11 itself. The read by key must still pass it over and
    // return the "O" row from tooth 0.
    preferences->create(88, 11, fullPreference());
    EXPECT_EQ(preferences->read("88", 11).getShape(), "order row") << "the case row is of type C";
}

TEST_F(XmlPreferenceDAOTest, AbutmentFieldsRoundTripAndOlderRowsReadTheirDefaults)
{
    const Preference given = fullPreference();
    for (const char* pool : {"plain", "ciphered"})
    {
        SCOPED_TRACE(pool);
        dao(pool)->create(501, 14, given);
        // Drops the cached case so that the values below come from the text of the file, which
        // also tests their conversion to text and back.
        KTV::XmlCaseDAO::clearCache();
        const Preference read = dao(pool)->read(501, 14);
        EXPECT_TRUE(read.getGrooved());
        EXPECT_TRUE(read.getChamfer());
        EXPECT_DOUBLE_EQ(read.getHealingHeightFacial(), 2.1);
        EXPECT_DOUBLE_EQ(read.getHealingHeightLingual(), 2.2);
        EXPECT_DOUBLE_EQ(read.getHealingHeightLeft(), 2.3);
        EXPECT_DOUBLE_EQ(read.getHealingHeightRight(), 2.4);
        EXPECT_DOUBLE_EQ(read.getHealingDiameter(), 5.5);
        EXPECT_DOUBLE_EQ(read.getConusTopDiameter(), 4.75);
        EXPECT_DOUBLE_EQ(read.getConusCoreHeight(), 6.25);
        EXPECT_DOUBLE_EQ(read.getConusTaperAngle(), 2.5);
        EXPECT_EQ(dao(pool)->destroy("       501"), 1);
    }
    // A crown row keeps none of them.
    dao("plain")->create(502, 814, given);
    KTV::XmlCaseDAO::clearCache();
    const Preference crown = dao("plain")->read(502, 814);
    EXPECT_FALSE(crown.getGrooved());
    EXPECT_DOUBLE_EQ(crown.getHealingDiameter(), 0.0);

    // A row with four parameters, as if written before the abutment fields existed. The key "x"
    // does not match the case and the row is still found, so a read by number goes by the file,
    // key type and tooth and does not compare the key.
    storeRaw("503.xml", 14,
             {{"PrefKeyType", "C"}, {"PrefKey", "x"}, {"type", "Tooth #14"}, {"Uf_Shape", "older row"}});
    const Preference older = dao("plain")->read(503, 14);
    EXPECT_EQ(older.getShape(), "older row");
    // Parameters absent from the row read as false or 0.0 and raise no error.
    EXPECT_FALSE(older.getGrooved());
    EXPECT_FALSE(older.getChamfer());
    EXPECT_DOUBLE_EQ(older.getHealingHeightFacial(), 0.0);
    EXPECT_DOUBLE_EQ(older.getHealingDiameter(), 0.0);
    EXPECT_DOUBLE_EQ(older.getConusTaperAngle(), 0.0);
}

// Healing has to be set for a width other than 0. With it, blanching decides between 1 and 2, and
// overcontour or gingivoplasty brings a blanching row back to 0.
TEST_F(XmlPreferenceDAOTest, MissingMarginWidthIsDerivedFromTheTissueFlags)
{
    struct Row
    {
        const char* blanching;
        const char* healing;
        const char* overcontour;
        const char* gingivoplasty;
        int width;
    };
    // 0 "anatomical_width", 1 "blanching", 2 "no_blanching".
    const Row rows[] = {{"true", "true", "false", "false", 1},  {"false", "true", "false", "false", 2},
                        {"true", "false", "false", "false", 0}, {"true", "true", "true", "false", 0},
                        {"true", "true", "false", "true", 0},   {"false", "false", "false", "false", 0}};
    int caseNumber = 300;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(caseNumber);
        // Uf_MarginWidthOption is left out on purpose: its absence is what makes read derive the
        // width from the four flags.
        storeRaw(std::to_string(caseNumber) + ".xml", 0,
                 {{"PrefKeyType", "C"},
                  {"PrefKey", "x"},
                  {"type", "Default"},
                  {"Uf_Blanching", row.blanching},
                  {"Uf_HealingAbutments", row.healing},
                  {"Uf_Overcontour", row.overcontour},
                  {"Uf_GingivoPlasty", row.gingivoplasty},
                  {"Uf_MarginHeightOption", "use_neighboring_teeth"}});
        // Each row gets a case number and so a file of its own. Two rows under tooth 0 of one case
        // would make read throw.
        const Preference read = dao("plain")->read(caseNumber++, 0);
        EXPECT_EQ(read.getMarginWidthOption(), row.width);
        // The height was stored as "use_neighboring_teeth", and the record still answers this
        // other text.
        EXPECT_EQ(read.getMarginHeightOptionText(), "use_subgingival_depth");
    }
}

// An unknown width is stored as an empty text, and read treats that like a missing parameter. With
// healing on and blanching off the derived index is 2.
TEST_F(XmlPreferenceDAOTest, UnknownWidthIsWrittenWithoutNameAndReadBackDerived)
{
    Preference p;
    p.setMarginWidthOption(Preference::kMarginWidthOptionUnknown);
    p.setMarginHeightOption(2);
    p.setBlanching(false);
    p.setHealingAbutments(true);
    dao("plain")->create(400, 0, p);
    const auto records =
        KTV::XmlCaseDAO::getInstance(false, file("400.xml").c_str())->getRecords(0, "ccg_preference");
    // Stops the test here if the count is wrong, since records[0] below needs an element.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].getParameters().at("Uf_MarginWidthOption"), "");
    const Preference read = dao("plain")->read(400, 0);
    EXPECT_EQ(read.getMarginWidthOptionText(), "support_tissue") << "index 2";
    EXPECT_EQ(read.getMarginHeightOptionText(), "use_subgingival_depth");
}

// The limit counts characters and not bytes. The 260 umlauts take 520 bytes in UTF-8 and are cut
// to 249 characters, which is 498 bytes, without splitting a character. A note of exactly 249
// characters stays whole.
TEST_F(XmlPreferenceDAOTest, NotesAreCutToTheirFirst249Characters)
{
    struct Row
    {
        std::string note;
        std::string stored;
    };
    const std::string umlauts = []
    {
        std::string s;
        for (int i = 0; i < 260; ++i)
            s += "\xC3\xA4"; // U+00E4, two bytes
        return s;
    }();
    const Row rows[] = {{std::string(300, 'n'), std::string(249, 'n')},
                        {std::string(249, 'n'), std::string(249, 'n')},
                        {umlauts, umlauts.substr(0, 2 * 249)}};
    int caseNumber = 500;
    for (const Row& row : rows)
    {
        Preference p;
        p.setNote(row.note);
        dao("plain")->create(caseNumber, 3, p);
        EXPECT_EQ(dao("plain")->read(caseNumber++, 3).getNote(), row.stored);
    }
}

// A missing file is the normal start of a case: create makes the file and must not report it as a
// load failure.
TEST_F(XmlPreferenceDAOTest, FirstRecordOfACaseWithoutFileIsStored)
{
    // Set up before the create, so that messages logged during it are captured.
    KTV::test::LogCapture log;
    const Preference stored = dao("ciphered")->create(600, 0, fullPreference());
    EXPECT_EQ(stored.getPrefKey(), "       600");
    EXPECT_TRUE(std::filesystem::exists(file("600.qmf")));
    EXPECT_FALSE(log.contains("Could not load file:")) << log.text();
}

TEST_F(XmlPreferenceDAOTest, UnreadableCaseFileStoresNothingAndSaysSo)
{
    // The elements are never closed, so the file exists but is not well-formed XML.
    KTV::test::TempFolder::write(file("601.xml"), "<QUORVANE_CASE_XML_2_4><TOOTH number=\"0\">");
    KTV::test::LogCapture log;
    // create by number reports the failure through an empty key and an ERROR message, the list
    // form below through false.
    EXPECT_TRUE(dao("plain")->create(601, 0, fullPreference()).getPrefKey().empty());
    EXPECT_TRUE(log.contains("Could not load file: " + file("601.xml"), "ERROR")) << log.text();
    Preference listed = fullPreference();
    // The list form takes the case number from the key, so the key has to be a number here; the
    // text from fullPreference would not lead to case 601.
    listed.setPrefKey("601");
    EXPECT_FALSE(dao("plain")->create(std::vector<Preference>{listed}));
}

// With no case and tooth arguments, both come from the record: key "700" gives the case, "Tooth
// #14" gives tooth 14 and "Default" gives tooth 0. An empty list counts as success.
TEST_F(XmlPreferenceDAOTest, ListCreateTakesCaseAndToothFromKeyAndRowName)
{
    Preference a = fullPreference();
    a.setPrefKey("700");
    a.setType("Tooth #14");
    Preference b = fullPreference();
    b.setPrefKey("700");
    b.setType("Default");
    EXPECT_TRUE(dao("plain")->create(std::vector<Preference>{a, b}));
    EXPECT_EQ(dao("plain")->read(700, 14).getType(), "Tooth #14");
    EXPECT_EQ(dao("plain")->read(700, 0).getType(), "Default");
    EXPECT_TRUE(dao("plain")->create(std::vector<Preference>{}));
}

TEST_F(XmlPreferenceDAOTest, DestroyMatchesTheExactKeyOfStoredRecordsOnly)
{
    // This row has the same padded key as the stored ones and differs in its key type "O", so
    // destroy has to look at the type too.
    storeRaw("1234.xml", 0, {{"PrefKeyType", "O"}, {"PrefKey", "      1234"}, {"type", "Default"}});
    auto preferences = dao("plain");
    preferences->create(1234, 0, fullPreference());
    preferences->create(1234, 11, fullPreference());
    preferences->create(1234, 911, fullPreference());
    // The key is compared as text, blanks included, so the unpadded number matches nothing.
    EXPECT_EQ(preferences->destroy("1234"), 0);
    // One call removes the "C" rows of the whole case, here those of teeth 0, 11 and 911.
    EXPECT_EQ(preferences->destroy("      1234"), 3);
    EXPECT_EQ(preferences->read("      1234", 0).getPrefKeyType(), "O");

    auto xml = std::unique_ptr<KTV::XmlPreferenceDAO>(new KTV::XmlPreferenceDAO("plain"));
    const Preference stored = xml->create(1234, 12, fullPreference());
    xml->create(1234, 13, fullPreference());
    // Given a stored record instead of a key, destroy removes the row of that tooth alone: 12 goes
    // and 13 stays, although both have the same key.
    EXPECT_EQ(xml->destroy(stored), 1);
    EXPECT_EQ(xml->read(1234, 13).getType(), "Tooth #13");
    EXPECT_TRUE(xml->read(1234, 12).getPrefKeyType().empty()) << "the O row is no fallback";
}

namespace
{
// Pool "m3": DB2 on a SQLite file holding the attribute tables of the data library.
class Db2PreferenceDAOTest : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        // The base class has to run first, because file() below needs the test folder.
        OrderFolderTest::SetUp();
        // Two ways lead to the same m3.db: the pool goes through the Dialect driver, which
        // presents it as DB2, while m_connection uses SQLite directly to create and fill the
        // tables.
        const std::string url = "DRIVER={Dialect};PRODUCT=DB2/NT;FILE=" + file("m3.db");
        m_connection = odbc::DriverManager::getConnection("DRIVER={SQLite3};Database=" + file("m3.db"));
        run("CREATE TABLE MOATTR (ahridn TEXT, ahanuf REAL, ahatnr INTEGER, ahatid TEXT, ahorca TEXT, "
            "ahcono INTEGER, ahaalf TEXT, ahridl INTEGER)");
        run("CREATE TABLE MATRMA (aaatid TEXT, aaatvc INTEGER, aaatgr TEXT, aacono INTEGER)");
        KTV::BusinessConnectionManager::getInstance()->addPools("m3.url=" + url + "\n");
        KTV::BusinessConnectionManager::releaseInstance();
    }
    void run(const std::string& sql) { m_connection->prepareStatement(sql)->executeUpdate(); }

    // The tooth line of an order and one attribute of it (type 1 text, 2 number, 3 neither).
    void addTooth(const std::string& reference, int tooth, int line)
    {
        // The third value is the line number. Attributes added with the same number belong to this
        // tooth.
        run("INSERT INTO MOATTR VALUES ('" + reference + "', " + std::to_string(KTV::toothToIso(tooth)) +
            ", " + std::to_string(line) + ", 'IMPLL', '311', 1, '', 1)");
    }
    void addAttribute(int line, const std::string& code, int type, const std::string& text, double number)
    {
        // Codes are stored at a fixed width of 15, so "CHMFR" gets ten blanks. A code longer than
        // 15 would wrap the unsigned subtraction around and make the string constructor throw.
        const std::string padded = code + std::string(15 - code.size(), ' ');
        // The reference is 'x' and not that of the order, so an attribute has to be matched to its
        // tooth by the line and not by the reference.
        run("INSERT INTO MOATTR VALUES ('x', " + std::to_string(number) + ", " + std::to_string(line) +
            ", '" + padded + "', '311', 1, '" + text + "', 1)");
        // The type goes into a second table as part of the code's definition, so a read needs both
        // tables to know whether the text or the number counts.
        run("INSERT INTO MATRMA VALUES ('" + padded + "', " + std::to_string(type) + ", 'PREFS', 1)");
    }

    // Declared before the connection, so it is constructed before SetUp opens anything and
    // destroyed after the connection is closed.
    KTV::test::DialectDriver m_driver;
    std::unique_ptr<odbc::Connection> m_connection;
};
} // namespace

TEST_F(Db2PreferenceDAOTest, AttributesOfTheToothFillTheRecord)
{
    // A flag counts as set when its text is "1" filled up to 15 characters; the bare "1" given for
    // RTSRF below leaves its flag false.
    const std::string one = "1" + std::string(14, ' ');
    addTooth("0000004711", 11, 7);
    addAttribute(7, "CHMFR", 1, one, 0);
    addAttribute(7, "HABUD", 2, "", 4.5);
    addAttribute(7, "SGDIS", 2, "", 0.25);
    addAttribute(7, "SGFAC", 2, "", 0.5);
    addAttribute(7, "SGLIN", 2, "", 0.75);
    addAttribute(7, "SGMES", 2, "", 1.25);
    addAttribute(7, "HFIDT", 2, "", 1.5);
    addAttribute(7, "HFIFL", 2, "", 1.75);
    addAttribute(7, "HFILN", 2, "", 2.0);
    addAttribute(7, "HFIML", 2, "", 2.25);
    addAttribute(7, "MRGHO", 2, "", 3);
    // The width option arrives as text and the height option above as a number; both end up as
    // integers in the record.
    addAttribute(7, "MRGWO", 1, "4", 0);
    addAttribute(7, "RTSRF", 1, "1", 0); // not "1" and 14 blanks
    addAttribute(7, "OTHER", 1, "ignored", 0);
    // Another tooth of the order.
    addTooth("0000004711", 12, 8);
    addAttribute(8, "SGFAC", 2, "", 9.0);

    auto preferences = dao("m3");
    ASSERT_NE(dynamic_cast<KTV::Db2PreferenceDAO*>(preferences.get()), nullptr);
    const Preference p = preferences->read(4711, 11);
    // The key is filled with zeros to ten digits here, whereas the file back ends fill with
    // blanks.
    EXPECT_EQ(p.getPrefKey(), "0000004711");
    EXPECT_EQ(p.getPrefKeyType(), "C");
    EXPECT_EQ(p.getType(), "Tooth #11");
    EXPECT_TRUE(p.getBlendedCore());
    EXPECT_DOUBLE_EQ(p.getOrderValue(), 4.5);
    EXPECT_DOUBLE_EQ(p.getDistalDepth(), 0.25);
    EXPECT_DOUBLE_EQ(p.getFacialDepth(), 0.5);
    EXPECT_DOUBLE_EQ(p.getLingualDepth(), 0.75);
    EXPECT_DOUBLE_EQ(p.getMesialDepth(), 1.25);
    EXPECT_DOUBLE_EQ(p.getHeightFromImplantDistal(), 1.5);
    EXPECT_DOUBLE_EQ(p.getHeightFromImplantFacial(), 1.75);
    EXPECT_DOUBLE_EQ(p.getHeightFromImplantLingual(), 2.0);
    EXPECT_DOUBLE_EQ(p.getHeightFromImplantMesial(), 2.25);
    EXPECT_EQ(p.getMarginHeightOption(), 3);
    EXPECT_EQ(p.getMarginWidthOption(), 4);
    EXPECT_FALSE(p.getRetentionSurface());
}

// Type 3 is neither text nor number, so the stored 0.5 and the set flag are both disregarded. The
// rows still count as found, which is why the key type is "C".
TEST_F(Db2PreferenceDAOTest, AttributeOfAnotherTypeAppliesAnEmptyValue)
{
    addTooth("0000000042", 3, 1);
    addAttribute(1, "SGDIS", 3, "", 0.5);
    addAttribute(1, "CHMFR", 3, "1" + std::string(14, ' '), 0);
    const Preference p = dao("m3")->read(42, 3);
    EXPECT_EQ(p.getPrefKeyType(), "C");
    EXPECT_EQ(p.getDistalDepth(), 0.0);
    EXPECT_FALSE(p.getBlendedCore());
}

TEST_F(Db2PreferenceDAOTest, ToothWithoutRowsAndCrownNumbersGiveTheDefaultRecord)
{
    addTooth("0000000042", 5, 1);
    addAttribute(1, "SGDIS", 2, "", 0.5);
    // Tooth 6 has no line in the order, and 805 is a crown number; neither may pick up the values
    // of tooth 5.
    for (int tooth : {6, 805})
    {
        const Preference p = dao("m3")->read(42, tooth);
        EXPECT_TRUE(p.getPrefKey().empty()) << tooth;
        EXPECT_TRUE(p.getPrefKeyType().empty()) << tooth;
    }
}

TEST_F(Db2PreferenceDAOTest, DatabaseErrorsCarryTheReasonAndOtherOperationsStoreNothing)
{
    // Makes the query fail, as the attribute definitions can no longer be read.
    run("DROP TABLE MATRMA");
    auto preferences = dao("m3");
    try
    {
        preferences->read(42, 3);
        FAIL() << "no error";
    }
    catch (const KTV::PreferenceDAOSysException& e)
    {
        // rfind with position 0 tests whether the message starts with the prefix; the text after
        // it depends on the driver.
        EXPECT_EQ(std::string(e.what()).rfind("SQLException: ", 0), 0u) << e.what();
    }
    // These operations answer false, an empty record or 0 and do not throw, even with the table
    // gone.
    EXPECT_FALSE(preferences->create(std::vector<Preference>{fullPreference()}));
    EXPECT_TRUE(preferences->create(42, 3, fullPreference()).getPrefKey().empty());
    EXPECT_TRUE(preferences->read("42", 3).getPrefKey().empty());
    EXPECT_EQ(preferences->destroy("42"), 0);
}
