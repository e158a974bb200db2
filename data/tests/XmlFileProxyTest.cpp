/*
 * Checks how a proxy loads, creates and saves its XML document, plain and enciphered, using real
 * files in temporary folders. LoadFile comes first: it leaves either a document in memory, read or
 * newly made, or none at all, and in the latter case SaveFile fails. The tests insert records,
 * save, and then look at the raw bytes or load the path through a second proxy to see what reached
 * the disk. Further tests cover file replacement, the per-path proxy caches and string conversion.
 */
#include "data/files/XmlFileProxy.h"

#include "data/access/ReplaceFile.h"
#include "data/files/Crypto.h"
#include "data/files/XmlCaseDAO.h"
#include "data/files/XmlDAO.h"
#include "data/files/XmlString.h"

#include "TempFolder.h"
#include "data/tests/support/LogCapture.h"
#include "data/tests/support/ProxyFixtures.h"

#include <gtest/gtest.h>

#include <xercesc/dom/DOM.hpp>

using KTV::test::CaseFile;
using KTV::test::LogCapture;
using KTV::test::TableFile;
using KTV::test::TempFolder;

namespace
{
const char* const caseXml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<!DOCTYPE QUORVANE_CASE_XML>
<QUORVANE_CASE_XML_2_4 xmlns="QUORVANE_CASE_XML_2_4">
  <TOOTH number="8">
    <RECORD name="ozt_transformer">
      <PARAMETER name="_XML_RECORD_UUID_">0f8fad5b-d9cb-469f-a165-70867728950e</PARAMETER>
      <PARAMETER name="Uf_seq">2</PARAMETER>
      <PARAMETER name="Uf_note">  blanks kept  </PARAMETER>
    </RECORD>
  </TOOTH>
</QUORVANE_CASE_XML_2_4>
)";

// Call this only once the proxy has a document. The name is copied into a std::string before the
// temporary XmlString is destroyed.
std::string elementName(const KTV::XmlFileProxy& proxy)
{
    return KTV::XmlString(proxy.getDocument()->getDocumentElement()->getTagName()).narrow();
}
} // namespace

// LoadFile returns false for a missing file yet leaves a usable new document, so callers need
// hasDocument() to tell this from a failed read. The root name depends on the proxy class.
TEST(XmlFileProxy, MissingFileGivesNewNamedDocument)
{
    TempFolder folder("missing");
    CaseFile proxy(folder.file("case.xml"));
    EXPECT_FALSE(proxy.LoadFile());
    ASSERT_TRUE(proxy.hasDocument());
    EXPECT_EQ(elementName(proxy), "QUORVANE_CASE_XML_2_4");
    EXPECT_EQ(KTV::XmlString(proxy.getDocument()->getDoctype()->getName()).narrow(),
              std::string("QUORVANE_CASE_XML"));
    // The document made by the first call is still held, so this call returns true although no
    // file exists.
    EXPECT_TRUE(proxy.LoadFile());
    EXPECT_FALSE(std::filesystem::exists(folder.file("case.xml"))) << "nothing is written before SaveFile";

    TableFile table(folder.file("orders.xml"));
    EXPECT_FALSE(table.LoadFile());
    EXPECT_EQ(elementName(table), "QUORVANE_SCAN_XML_1_0");
}

// A missing settings.qmf is the exception to the new-document rule: the proxy stays without a
// document, and SaveFile fails. The enciphered flag alone does not decide this, because a missing
// case.qmf does get a document in EncipheredFileRoundTripsAndHoldsUtf8.
TEST(XmlFileProxy, MissingSettingsQmfGivesNoDocument)
{
    TempFolder folder("settings");
    TableFile settings(folder.file("settings.qmf"), true);
    EXPECT_FALSE(settings.LoadFile());
    EXPECT_FALSE(settings.hasDocument());
    EXPECT_FALSE(settings.SaveFile());

    TableFile plainSettings(folder.file("settings.xml"));
    EXPECT_FALSE(plainSettings.LoadFile());
    EXPECT_TRUE(plainSettings.hasDocument());
}

TEST(XmlFileProxy, EmptyPathGivesNewDocument)
{
    CaseFile proxy("");
    EXPECT_FALSE(proxy.LoadFile());
    EXPECT_TRUE(proxy.hasDocument());
    EXPECT_FALSE(proxy.SaveFile());
}

// A file that exists but cannot be read must not be treated like a missing one. If LoadFile made a
// new document here, the next SaveFile would replace the damaged file with an empty one.
TEST(XmlFileProxy, UnreadableFilesLeaveNoDocument)
{
    TempFolder folder("bad");
    std::string cipherOfGarbage;
    KTV::Crypto(KTV::test::cipherKeyText, KTV::test::cipherIvText).encrypt("<unclosed", cipherOfGarbage);
    struct Case
    {
        const char* name;
        std::string bytes;
        bool enciphered;
        const char* logged;
    };
    // The two log texts separate the failing stages. CipheredGarbage.qmf deciphers properly and
    // then fails as XML, like the plain files; SeventeenBytes.qmf fails earlier, as 17 is not a
    // multiple of 16. The UTF-16 sample states its length of 10 because its embedded zero bytes
    // would otherwise end the string early.
    const Case cases[] = {
        {"ZeroLength.xml", "", false, "XmlFileProxy::LoadFile exception message is: "},
        {"Utf16.xml", std::string("\xFF\xFE<\0R\0/\0>\0", 10), false,
         "XmlFileProxy::LoadFile exception message is: "},
        {"Malformed.xml", "<TABLE><RECORD></TABLE>", false, "XmlFileProxy::LoadFile exception message is: "},
        {"PlainText.qmf", caseXml, true, "XmlFileProxy::LoadFile: Unexpected Exception"},
        {"SeventeenBytes.qmf", std::string(17, 'q'), true, "XmlFileProxy::LoadFile: Unexpected Exception"},
        {"CipheredGarbage.qmf", cipherOfGarbage, true, "XmlFileProxy::LoadFile exception message is: "},
    };
    for (const Case& c : cases)
    {
        std::string path = folder.file(c.name);
        TempFolder::write(path, c.bytes);
        LogCapture log;
        CaseFile proxy(path, c.enciphered);
        EXPECT_FALSE(proxy.LoadFile()) << c.name;
        EXPECT_FALSE(proxy.hasDocument()) << c.name;
        EXPECT_TRUE(log.contains(c.logged, "ERROR")) << c.name << " logged:\n" << log.text();
        EXPECT_FALSE(proxy.SaveFile()) << c.name;
        EXPECT_EQ(TempFolder::read(path), c.bytes) << c.name << " must stay untouched";
    }
}

TEST(XmlFileProxy, PlainSaveAndLoadKeepRecordsAndBlanks)
{
    TempFolder folder("plain");
    std::string path = folder.file("case.xml");
    TempFolder::write(path, caseXml);
    CaseFile first(path);
    ASSERT_TRUE(first.LoadFile());
    first.insertRecord(9, "ozt_margin", {{"Uf_seq", "0"}, {"Uf_text", " a < b & c "}});
    ASSERT_TRUE(first.SaveFile());
    std::string saved = TempFolder::read(path);

    CaseFile second(path);
    ASSERT_TRUE(second.LoadFile());
    std::vector<KTV::XmlRecord> records = second.getRecords(8, "ozt_transformer");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].getId(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(records[0].getParameters().at("Uf_note"), "  blanks kept  ");
    ASSERT_EQ(second.getRecords(9, "ozt_margin").size(), 1u);
    EXPECT_EQ(second.getRecords(9, "ozt_margin")[0].getParameters().at("Uf_text"), " a < b & c ");

    // Saving what was just loaded has to give the same bytes. A writer that added fresh
    // indentation around the existing blanks would make the file grow with each save.
    ASSERT_TRUE(second.SaveFile());
    EXPECT_EQ(TempFolder::read(path), saved) << "saving a loaded file again must not change it";
}

// The declared encoding is used in both directions: byte F6 in the file becomes C3 B6 for the
// caller and F6 again on saving.
TEST(XmlFileProxy, LoadedEightBitFileKeepsItsEncoding)
{
    TempFolder folder("latin1");
    std::string path = folder.file("orders.xml");
    TempFolder::write(path, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<T><TABLE name=\"t\"><RECORD>"
                            "<PARAMETER name=\"city\">G\xF6teborg</PARAMETER></RECORD></TABLE></T>");
    TableFile proxy(path);
    ASSERT_TRUE(proxy.LoadFile());
    std::vector<KTV::XmlValueMap> rows;
    ASSERT_EQ(proxy.getTableRecords(rows, "t", {}), 1);
    EXPECT_EQ(rows[0]["city"], "G\xC3\xB6teborg") << "values reach callers as UTF-8";
    ASSERT_TRUE(proxy.SaveFile());
    std::string saved = TempFolder::read(path);
    EXPECT_NE(saved.find("encoding=\"ISO-8859-1\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("G\xF6teborg"), std::string::npos) << saved;
}

TEST(XmlFileProxy, NewDocumentIsWrittenAsStandaloneUtf8)
{
    TempFolder folder("new");
    std::string path = folder.file("deeper/still/case.xml");
    CaseFile proxy(path);
    proxy.LoadFile();
    proxy.insertRecord(3, "ozt_crown", {{"Uf_seq", "1"}});
    ASSERT_TRUE(proxy.SaveFile()) << "the folder chain is created";
    std::string text = TempFolder::read(path);
    // Searching backwards from position 0 can match only at the very start, so nothing may stand
    // before the XML declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"", 0), 0u) << text;
    EXPECT_NE(text.find("<!DOCTYPE QUORVANE_CASE_XML>"), std::string::npos) << text;
    EXPECT_NE(text.find("<TOOTH number=\"3\">"), std::string::npos) << text;
}

TEST(XmlFileProxy, EncipheredFileRoundTripsAndHoldsUtf8)
{
    TempFolder folder("qmf");
    std::string path = folder.file("case.qmf");
    {
        CaseFile proxy(path, true);
        EXPECT_FALSE(proxy.LoadFile());
        proxy.insertRecord(14, "ozt_abutment", {{"Uf_seq", "0"}, {"Uf_name", "Zirkon ✓"}});
        ASSERT_TRUE(proxy.SaveFile());
    }
    std::string bytes = TempFolder::read(path);
    ASSERT_EQ(bytes.size() % 16, 0u);
    std::string plain;
    // Using Crypto directly checks the file without the proxy's own reader, which could hide a
    // mistake made alike in writing and reading.
    KTV::Crypto(KTV::test::cipherKeyText, KTV::test::cipherIvText).decrypt(bytes, plain);
    EXPECT_EQ(plain.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u) << plain;

    CaseFile again(path, true);
    ASSERT_TRUE(again.LoadFile());
    std::vector<KTV::XmlRecord> records = again.getRecords(14, "ozt_abutment");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].getParameters().at("Uf_name"), "Zirkon ✓");
}

// The parent of the target path is a regular file, so the folder chain cannot be created. SaveFile
// has to report that by its result and the log, not by an exception.
TEST(XmlFileProxy, BlockingFileFailsTheSave)
{
    TempFolder folder("blocking");
    TempFolder::write(folder.file("blocker"), "a file where a folder should be");
    LogCapture log;
    CaseFile proxy(folder.file("blocker/case.xml"));
    proxy.LoadFile();
    EXPECT_FALSE(proxy.SaveFile());
    EXPECT_TRUE(log.contains("XmlFileProxy::SaveFile serializeNode exception: ", "ERROR")) << log.text();
}

// The callback throws from inside replaceFile, which turns the exception into false and an error
// text. The old content stays, and the folder count of 1 shows that no temporary file remains.
TEST(XmlFileProxy, InterruptedSaveLeavesTheOldFileWhole)
{
    TempFolder folder("interrupted");
    std::string path = folder.file("case.xml");
    TempFolder::write(path, caseXml);
    std::string error;
    bool saved =
        KTV::detail::replaceFile(path, "<new/>", error, [] { throw std::runtime_error("power cut"); });
    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(TempFolder::read(path), caseXml);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
        << "temporary file left";

    ASSERT_TRUE(KTV::replaceFile(path, "<new/>", error)) << error;
    EXPECT_EQ(TempFolder::read(path), "<new/>");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// The entity x names a file that really exists, so the refusal cannot come from a missing target.
// The whole load fails instead of leaving the parameter empty.
TEST(XmlFileProxy, ExternalEntitiesAreNotLoaded)
{
    TempFolder folder("xxe");
    TempFolder::write(folder.file("secret.txt"), "TOP-SECRET-CONTENT");
    std::string path = folder.file("evil.xml");
    TempFolder::write(path, "<?xml version=\"1.0\"?>\n<!DOCTYPE T [<!ENTITY x SYSTEM \"file://" +
                                folder.file("secret.txt") +
                                "\">]>\n<T><TABLE name=\"t\"><RECORD><PARAMETER name=\"p\">&x;</PARAMETER>"
                                "</RECORD></TABLE></T>");
    TableFile proxy(path);
    LogCapture log;
    EXPECT_FALSE(proxy.LoadFile()) << "a document that needs an external entity is refused";
    EXPECT_FALSE(proxy.hasDocument());
    EXPECT_FALSE(log.contains("TOP-SECRET"));
}

// Each entity refers ten times to the one before: a0 has 10 characters, a1 has 100 and a9 has
// 10,000,000,000, from a document of less than a kilobyte. The parser has to stop at a limit, as
// full expansion would need gigabytes.
TEST(XmlFileProxy, EntityExpansionIsBounded)
{
    TempFolder folder("bomb");
    std::string doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE T [<!ENTITY a0 \"xxxxxxxxxx\">";
    for (int i = 1; i <= 9; ++i)
    {
        doc += "<!ENTITY a" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            doc += "&a" + std::to_string(i - 1) + ";";
        doc += "\">";
    }
    doc += "]>\n<T>&a9;</T>";
    std::string path = folder.file("bomb.xml");
    TempFolder::write(path, doc);
    TableFile proxy(path);
    EXPECT_FALSE(proxy.LoadFile());
    EXPECT_FALSE(proxy.hasDocument());
}

// The cache key is the path, letter case included, and the enciphered flag counts only when the
// proxy is created. Callers using one path share a document, unsaved changes included.
TEST(XmlFileProxy, CachesHoldOneProxyPerPath)
{
    TempFolder folder("cache");
    std::string path = folder.file("case.xml");
    KTV::XmlCaseDAO* first = KTV::XmlCaseDAO::getInstance(false, path.c_str());
    EXPECT_EQ(KTV::XmlCaseDAO::getInstance(true, path.c_str()), first) << "a later flag is ignored";
    EXPECT_FALSE(first->isEnciphered());
    std::string upper = folder.file("CASE.xml");
    EXPECT_NE(KTV::XmlCaseDAO::getInstance(false, upper.c_str()), first);

    first->LoadFile();
    first->insertRecord(5, "ozt_crown", {{"Uf_seq", "0"}});
    ASSERT_TRUE(first->SaveFile());
    // Inserted after the save, this record exists only in memory, so it must be gone after
    // clearCache while tooth 5 comes back from the file.
    first->insertRecord(6, "ozt_crown", {{"Uf_seq", "0"}});

    KTV::XmlCaseDAO::clearCache();
    KTV::XmlCaseDAO* fresh = KTV::XmlCaseDAO::getInstance(false, path.c_str());
    ASSERT_TRUE(fresh->LoadFile()) << "the file is read again";
    EXPECT_EQ(fresh->getRecords(5, "ozt_crown").size(), 1u);
    EXPECT_TRUE(fresh->getRecords(6, "ozt_crown").empty()) << "unsaved changes are dropped";

    std::string tablePath = folder.file("settings.xml");
    KTV::XmlDAO* table = KTV::XmlDAO::getInstance(false, tablePath.c_str());
    EXPECT_EQ(KTV::XmlDAO::getInstance(false, tablePath.c_str()), table);
    EXPECT_STREQ(table->getDocumentElementName(), "QUORVANE_SCAN_XML_1_0");
    KTV::XmlCaseDAO::clearCache();
}

TEST(XmlString, HoldsBothForms)
{
    CaseFile platform(""); // starts the XML library
    KTV::XmlString fromNarrow(std::string("Zähne ✓"));
    EXPECT_EQ(std::u16string(fromNarrow.wide()), u"Zähne ✓");
    KTV::XmlString fromWide(u"Zähne ✓");
    EXPECT_STREQ(fromWide.narrow(), "Zähne ✓");
    // A buffer from replicate has to be released by its owner. The test does not release it,
    // because passing true hands it to the XmlString.
    XMLCh* adopted = XERCES_CPP_NAMESPACE::XMLString::replicate(u"adopted");
    KTV::XmlString owner(adopted, true);
    EXPECT_STREQ(owner.narrow(), "adopted");
}
