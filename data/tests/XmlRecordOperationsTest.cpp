/*
 * Checks the record operations of a proxy: inserting, reading, updating and deleting records below
 * TOOTH and TABLE elements. Proxies come mainly from load, which writes a small body to a
 * temporary file and reads it, or from emptyCase, which works without a file. A test typically
 * changes the document through one method and reads it back through others, so that lookups,
 * counts and record lists have to agree after a change. Return values matter as much as content,
 * since methods differ in whether they report nothing found as 0, -1, null or an empty list.
 */
#include "data/files/XmlFileProxy.h"

#include "TempFolder.h"
#include "data/tests/support/ProxyFixtures.h"

#include <gtest/gtest.h>

#include <xercesc/dom/DOM.hpp>

#include <functional>
#include <regex>

using KTV::XmlRecord;
using KTV::XmlValueMap;
using KTV::test::CaseFile;
using KTV::test::TableFile;
using KTV::test::TempFolder;

namespace
{
// A proxy over a document given as text.
template <class Proxy> std::unique_ptr<Proxy> load(const std::string& name, const std::string& body)
{
    // Being static, the folder is shared by the calls for one proxy type and outlives the proxies
    // returned, which may still save into it. File names can be reused because the file is written
    // anew before each load.
    static TempFolder folder("records");
    std::string path = folder.file(name);
    TempFolder::write(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT>" + body + "</ROOT>");
    auto proxy = std::make_unique<Proxy>(path);
    // EXPECT is needed here because ASSERT returns without a value, which this function cannot do.
    EXPECT_TRUE(proxy->LoadFile()) << body;
    return proxy;
}

// LoadFile returns false for an empty path but leaves a new document, so its result is ignored.
std::unique_ptr<CaseFile> emptyCase()
{
    auto proxy = std::make_unique<CaseFile>("");
    proxy->LoadFile();
    return proxy;
}

// An empty id or seq leaves the PARAMETER out altogether instead of writing an empty one. The
// arguments go in unescaped, so extra can carry whole PARAMETER elements or a nested RECORD.
std::string record(const std::string& name, const std::string& id, const std::string& seq,
                   const std::string& extra = std::string())
{
    std::string text = "<RECORD name=\"" + name + "\">";
    if (!id.empty())
        text += "<PARAMETER name=\"_XML_RECORD_UUID_\">" + id + "</PARAMETER>";
    if (!seq.empty())
        text += "<PARAMETER name=\"Uf_seq\">" + seq + "</PARAMETER>";
    return text + extra + "</RECORD>";
}

std::vector<std::string> seqs(const std::vector<XmlRecord>& records)
{
    std::vector<std::string> values;
    for (const XmlRecord& r : records)
        values.push_back(r.getParameters().count("Uf_seq") ? r.getParameters().at("Uf_seq") : "-");
    return values;
}
} // namespace

// Both refusals come before anything is created: the empty findTeeth list shows that not even the
// TOOTH was added. Callers cannot pass _XML_RECORD_UUID_ because insertRecord writes an identifier
// of its own.
TEST(XmlRecordOperations, InsertRefusesEmptyValuesAndOwnIdentifier)
{
    auto proxy = emptyCase();
    EXPECT_EQ(proxy->insertRecord(8, "ozt_crown", {}), 0);
    EXPECT_EQ(proxy->insertRecord(8, "ozt_crown", {{"_XML_RECORD_UUID_", "x"}, {"a", "1"}}), 0);
    EXPECT_TRUE(proxy->findTeeth(-1).empty());
}

// The result counts the values passed, not the elements written: two values return 2 but give
// three PARAMETER elements, the identifier being the extra one.
TEST(XmlRecordOperations, InsertCreatesToothOnceAndWritesIdentifierFirst)
{
    auto proxy = emptyCase();
    EXPECT_EQ(proxy->insertRecord(8, "ozt_crown", {{"b", "2"}, {"a", "1"}}), 2);
    EXPECT_EQ(proxy->insertRecord(9, "ozt_crown", {{"a", "1"}}), 1);
    EXPECT_EQ(proxy->insertRecord(8, "ozt_margin", {{"a", "1"}}), 1);
    auto teeth = proxy->findTeeth(-1);
    ASSERT_EQ(teeth.size(), 2u);
    EXPECT_EQ(proxy->getToothNumber(teeth[0]), 8);
    EXPECT_EQ(proxy->getToothNumber(teeth[1]), 9) << "a new TOOTH goes to the end";

    auto records = proxy->findRecordsByName(teeth[0], "ozt_crown");
    ASSERT_EQ(records.size(), 1u);
    auto parameters = proxy->findElements("PARAMETER", records[0]);
    ASSERT_EQ(parameters.size(), 3u);
    XmlRecord read = proxy->readRecord(records[0]);
    EXPECT_TRUE(std::regex_match(read.getId(),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << read.getId();
    EXPECT_EQ(proxy->findParameters(records[0], "_XML_RECORD_UUID_").front(), parameters[0]);
    EXPECT_EQ(proxy->findParameters(records[0], "a").front(), parameters[1]) << "values in name order";
}

// With two TOOTH elements numbered 8 the target is ambiguous, so operations on tooth 8 change
// nothing and return 0, -1 or an empty list. getAllRecords and a negative tooth do not have to
// pick one tooth and still reach both records.
TEST(XmlRecordOperations, DuplicateToothNumbersBlockToothOperations)
{
    auto proxy = load<CaseFile>("duplicate.xml", "<TOOTH number=\"8\">" + record("r", "id-1", "1") +
                                                     "</TOOTH><TOOTH number=\"8\">" +
                                                     record("r", "id-2", "1") + "</TOOTH>");
    EXPECT_EQ(proxy->insertRecord(8, "r", {{"a", "1"}}), 0);
    EXPECT_TRUE(proxy->getRecords(8, "r").empty());
    EXPECT_EQ(proxy->getMaxSeq(8, "r"), -1);
    EXPECT_EQ(proxy->deleteRecordsByName(8, "r"), 0);
    EXPECT_EQ(proxy->getAllRecords("r").size(), 2u);
    EXPECT_EQ(proxy->deleteRecordsByName(-1, "r"), 2) << "a negative tooth means all teeth";
}

// With a single TOOTH present, insertRecord takes a negative tooth to mean that one and creates no
// other. Its number is the largest a 32-bit int can hold.
TEST(XmlRecordOperations, NegativeToothUsesTheOnlyTooth)
{
    auto proxy = load<CaseFile>("single.xml",
                                "<TOOTH number=\"2147483647\">" + record("blank", "id-1", "") + "</TOOTH>");
    EXPECT_EQ(proxy->insertRecord(-1, "blank", {{"a", "1"}}), 1);
    EXPECT_EQ(proxy->getRecords(-1, "blank").size(), 2u);
    EXPECT_EQ(proxy->findTeeth(-1).size(), 1u);
}

TEST(XmlRecordOperations, RecordsBySeqSelectTheVersion)
{
    struct Case
    {
        std::vector<std::string> stored;
        int seq;
        std::vector<std::string> expected;
    };
    // Seq -1 asks for the highest version, and records sharing it come back together: 1, 3, 3, 2
    // gives both threes. If the values are only missing or negative, there is no highest version
    // and the result is empty. Text that is not a number counts as 0, which is why x is returned
    // along with 0.
    const Case cases[] = {
        {{"1", "3", "3", "2"}, -1, {"3", "3"}},
        {{"", ""}, -1, {}},
        {{"-5", ""}, -1, {}},
        {{"1", "3", "3", "2"}, 2, {"2"}},
        {{"1", "x", "0"}, 0, {"x", "0"}},
    };
    for (const Case& c : cases)
    {
        std::string body = "<TOOTH number=\"4\">";
        for (size_t i = 0; i < c.stored.size(); ++i)
            body += record("r", "id-" + std::to_string(i), c.stored[i]);
        body += "</TOOTH>";
        auto proxy = load<CaseFile>("seq.xml", body);
        std::vector<std::string> expected;
        for (const std::string& v : c.expected)
            expected.push_back(v);
        EXPECT_EQ(seqs(proxy->getRecordsBySeq(4, "r", c.seq)), expected) << body << " seq " << c.seq;
    }
}

TEST(XmlRecordOperations, MaxSeqAndCaseToothId)
{
    auto proxy = load<CaseFile>(
        "max.xml",
        "<TOOTH number=\"3\">" + record("r", "a", "4") + record("r", "b", "11") +
            record("ccg_co_tooth_index", "c", "", "<PARAMETER name=\"case_tooth_id\">17</PARAMETER>") +
            "</TOOTH><TOOTH number=\"5\">" +
            record("ccg_co_tooth_index", "d", "", "<PARAMETER name=\"case_tooth_id\">23</PARAMETER>") +
            record("ccg_co_tooth_index", "e", "", "<PARAMETER name=\"case_tooth_id\">99</PARAMETER>") +
            "</TOOTH>");
    // Values compare as numbers; as text, 4 would come after 11. Tooth 5 has no record named r and
    // tooth 6 does not exist, and both give -1.
    EXPECT_EQ(proxy->getMaxSeq(3, "r"), 11);
    EXPECT_EQ(proxy->getMaxSeq(5, "r"), -1);
    EXPECT_EQ(proxy->getMaxSeq(6, "r"), -1);
    // Tooth 3 offers 17 and tooth 5 offers 23, so 23 wins; 99 stands in a second index record and
    // is passed over.
    EXPECT_EQ(proxy->getMaxCaseToothId(), 23) << "only the first index record of each tooth counts";
    EXPECT_EQ(proxy->getCaseToothId(nullptr), -1);
    EXPECT_EQ(proxy->getSeq(nullptr), -1);
}

// An update does not add fields: of the two values passed, only a is written. An unknown
// identifier or an empty value map gives 0.
TEST(XmlRecordOperations, UpdateChangesOnlyExistingFields)
{
    auto proxy = emptyCase();
    proxy->insertRecord(8, "r", {{"Uf_seq", "1"}, {"a", "old"}});
    std::string id = proxy->getRecords(8, "r")[0].getId();
    EXPECT_EQ(proxy->updateRecord(id, {{"a", "new"}, {"missing", "x"}}), 1);
    XmlRecord updated = proxy->getRecords(8, "r")[0];
    EXPECT_EQ(updated.getParameters().at("a"), "new");
    EXPECT_EQ(updated.getParameters().count("missing"), 0u);
    EXPECT_EQ(proxy->updateRecord(id, {}), 0);
    EXPECT_EQ(proxy->updateRecord("no-such-id", {{"a", "x"}}), 0);
    EXPECT_EQ(proxy->updateRecords(8, "r", {{"a", "newer"}}, -1), 1);
    EXPECT_EQ(proxy->getRecords(8, "r")[0].getParameters().at("a"), "newer");
}

TEST(XmlRecordOperations, DeleteByIdentifierAndBySeq)
{
    auto proxy = load<CaseFile>("delete.xml", "<TOOTH number=\"1\">" + record("r", "a", "1") +
                                                  record("r", "b", "2") + record("r", "c", "2") + "</TOOTH>");
    EXPECT_EQ(proxy->deleteRecord("a"), 1);
    EXPECT_EQ(proxy->deleteRecord("a"), 0);
    // The highest seq is 2, shared by b and c, so one call with -1 removes two records.
    EXPECT_EQ(proxy->deleteRecords(1, "r", -1), 2);
    EXPECT_TRUE(proxy->getRecords(1, "r").empty());
}

// The value is split over two text nodes, a comment and a CDATA section. Reading joins the text
// and CDATA and skips the comment; writing leaves one text node, so no old piece can remain beside
// the new value.
TEST(XmlRecordOperations, SetParameterLeavesExactlyOneTextNode)
{
    auto proxy = load<TableFile>("mixed.xml", "<TABLE name=\"t\"><RECORD><PARAMETER name=\"p\">one<!--c-->two"
                                              "<![CDATA[three]]></PARAMETER></RECORD></TABLE>");
    std::vector<KTV::XmlFileProxy::Element*> records;
    ASSERT_EQ(proxy->listTableRecords("t", records), 1);
    EXPECT_EQ(proxy->readParameters(records[0]).at("p"), "onetwothree");
    proxy->setParameter(records[0], "p", "only", false);
    auto parameter = proxy->findParameters(records[0], "p").front();
    // Without this check the next comparison would also pass for an element with no children,
    // where both pointers are null.
    ASSERT_NE(parameter->getFirstChild(), nullptr);
    EXPECT_EQ(parameter->getFirstChild(), parameter->getLastChild());
    EXPECT_EQ(proxy->readParameters(records[0]).at("p"), "only");
    // The last argument decides about a parameter that does not exist yet: false leaves the record
    // alone, true creates it.
    proxy->setParameter(records[0], "q", "x", false);
    EXPECT_EQ(proxy->readParameters(records[0]).count("q"), 0u);
    proxy->setParameter(records[0], "q", "x", true);
    EXPECT_EQ(proxy->readParameters(records[0]).at("q"), "x");
}

// A new value replaces the text; the same value leaves it; the record lists follow both.
TEST(XmlRecordOperations, UpdatesInPlaceKeepTheRecordListsInStep)
{
    auto proxy = load<CaseFile>("inplace.xml", "<TOOTH number=\"8\">" +
                                                   record("r", "id-1", "0",
                                                          "<PARAMETER name=\"a\">1</PARAMETER>"
                                                          "<PARAMETER name=\"b\">2</PARAMETER>") +
                                                   "</TOOTH>");
    // Reading before the first update matters: a list kept from this read would still show the old
    // value 1 in the loop if an update failed to refresh it.
    ASSERT_EQ(proxy->getAllRecords("r").size(), 1u);
    // The repeated 3 covers an update to the value already stored, which still returns 1. The
    // third value consists of markup characters and must come back unchanged.
    for (const char* value : {"3", "3", "<&>", "4"})
    {
        EXPECT_EQ(proxy->updateRecords(8, "r", {{"a", value}}, -1), 1) << value;
        const std::vector<XmlRecord> all = proxy->getAllRecords("r");
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].getParameters().at("a"), value);
        EXPECT_EQ(all[0].getParameters().at("b"), "2");
        EXPECT_EQ(proxy->allRecords("r")[0].getParameters().at("a"), value);
        EXPECT_EQ(proxy->getRecords(8, "r")[0].getParameters().at("a"), value);
    }
}

// Tag lookups accept the lower-case elements, but readRecord takes only children tagged exactly
// PARAMETER. Of the three children, the identifier goes to getId, upper to the values, and lower
// is left out, whereas readParameters returns all three.
TEST(XmlRecordOperations, ReadRecordTakesOnlyExactParameterChildren)
{
    auto proxy = load<CaseFile>("case.xml", "<tooth number=\"7\"><record name=\"r\">"
                                            "<PARAMETER name=\"_XML_RECORD_UUID_\">u</PARAMETER>"
                                            "<parameter name=\"lower\">1</parameter>"
                                            "<PARAMETER name=\"upper\">2</PARAMETER></record></tooth>");
    auto records = proxy->findRecordsByName(nullptr, "r");
    ASSERT_EQ(records.size(), 1u) << "tag lookups ignore letter case";
    XmlRecord read = proxy->readRecord(records[0]);
    EXPECT_EQ(read.getId(), "u");
    EXPECT_EQ(read.getParameters(), (XmlRecord::Parameters{{"upper", "2"}}));
    EXPECT_EQ(proxy->findParameters(records[0], "lower").size(), 1u);
    EXPECT_EQ(proxy->readParameters(records[0]).size(), 3u);
    EXPECT_EQ(proxy->getRecords(7, "r").size(), 1u);
    EXPECT_TRUE(proxy->getRecords(7, "R").empty()) << "record names are exact";
}

TEST(XmlRecordOperations, TableReadsAndFilters)
{
    auto proxy = load<TableFile>(
        "tables.xml", "<TABLE name=\"screws\"><RECORD><PARAMETER name=\"id\">1</PARAMETER><PARAMETER "
                      "name=\"kind\">a</PARAMETER>"
                      "</RECORD><RECORD><PARAMETER name=\"id\">2</PARAMETER></RECORD></TABLE>"
                      "<TABLE name=\"other\"><RECORD><PARAMETER name=\"id\">1</PARAMETER></RECORD></TABLE>");
    // getTableRecords appends to rows: the missing table adds none, the filter on id adds one and
    // the empty filter adds two, hence three. It reports an absent table as 0, while
    // getTableRecordsByValue and deleteTableRecords return -1.
    std::vector<XmlValueMap> rows;
    EXPECT_EQ(proxy->getTableRecords(rows, "missing", {{"id", "1"}}), 0);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(proxy->getTableRecords(rows, "screws", {{"id", "1"}}), 1);
    EXPECT_EQ(proxy->getTableRecords(rows, "screws", {}), 2);
    EXPECT_EQ(rows.size(), 3u);

    rows.clear();
    EXPECT_EQ(proxy->getTableRecordsByValue(rows, "screws", "kind", ""), 1)
        << "a missing field reads as empty";
    EXPECT_EQ(rows.at(0).at("id"), "2");
    EXPECT_EQ(proxy->getTableRecordsByValue(rows, "missing", "id", "1"), -1);
    // Here matches is stricter than the search by value above: a field named in the filter has to
    // exist in the record, even if the wanted value is empty.
    EXPECT_FALSE(KTV::XmlFileProxy::matches({{"kind", ""}}, {{"id", "2"}}));
    EXPECT_TRUE(KTV::XmlFileProxy::matches({}, {{"id", "2"}}));

    EXPECT_EQ(proxy->deleteTableRecords("missing", {}), -1);
    EXPECT_EQ(proxy->deleteTableRecordsByValue("screws", "id", "7"), 0);
    EXPECT_EQ(proxy->deleteTableRecordsByValue("screws", "id", "1"), 1);
    std::vector<KTV::XmlFileProxy::Element*> records;
    EXPECT_EQ(proxy->listTableRecords("screws", records), 1);
    // The three null entries serve as a marker: clearing the vector for the missing table would
    // change its size.
    records.assign(3, nullptr);
    EXPECT_EQ(proxy->listTableRecords("missing", records), 0);
    EXPECT_EQ(records.size(), 3u) << "left as it was";
}

// The first insert finds no TABLE named settings and creates it; the second has to reuse that one.
TEST(XmlRecordOperations, InsertTableRecordCreatesTableOnce)
{
    auto proxy = std::make_unique<TableFile>("");
    proxy->LoadFile();
    ASSERT_NE(proxy->insertTableRecord("settings", {{"type", "Crypto"}, {"name", "Key"}}), nullptr);
    ASSERT_NE(proxy->insertTableRecord("settings", {{"type", "A"}}), nullptr);
    EXPECT_EQ(proxy->findElements("TABLE", nullptr).size(), 1u);
    std::vector<XmlValueMap> rows;
    EXPECT_EQ(proxy->getTableRecords(rows, "settings", {}), 2);
    EXPECT_EQ(rows[0].at("name"), "Key");
}

// A missing settings.qmf leaves the proxy without a document after LoadFile. Each operation must
// then return its own empty result instead of following a null document.
TEST(XmlRecordOperations, ProxyWithoutDocumentFindsAndChangesNothing)
{
    TableFile proxy("/nonexistent-folder/settings.qmf", true);
    EXPECT_FALSE(proxy.LoadFile());
    std::vector<XmlValueMap> rows;
    EXPECT_EQ(proxy.insertRecord(1, "r", {{"a", "1"}}), 0);
    EXPECT_EQ(proxy.addTableRecord("t"), nullptr);
    EXPECT_EQ(proxy.insertTableRecord("t", {{"a", "1"}}), nullptr);
    EXPECT_EQ(proxy.getTableRecords(rows, "t", {}), 0);
    EXPECT_EQ(proxy.deleteTableRecords("t", {}), -1);
    EXPECT_TRUE(proxy.getAllRecords("r").empty());
    EXPECT_EQ(proxy.getMaxCaseToothId(), -1);
}

// The tables hold one and two records, so the count tells which of them was picked.
TEST(XmlRecordOperations, NameAttributesCompareExactly)
{
    auto proxy = load<TableFile>("names.xml", "<TABLE name=\"Orders\"><RECORD/></TABLE>"
                                              "<TABLE name=\"orders\"><RECORD/><RECORD/></TABLE>");
    std::vector<KTV::XmlFileProxy::Element*> records;
    EXPECT_EQ(proxy->listTableRecords("orders", records), 2);
    EXPECT_EQ(proxy->listTableRecords("Orders", records), 1);
}

TEST(XmlRecordOperations, IdentifierLookupsFollowEveryChange)
{
    auto proxy = emptyCase();
    // Asking for an identifier while the document is still empty must not fix the answer: records
    // inserted later have to be found.
    EXPECT_EQ(proxy->updateRecord("x", {{"a", "1"}}), 0);
    proxy->insertRecord(1, "r", {{"a", "1"}});
    proxy->insertRecord(2, "r", {{"a", "1"}});
    std::string first = proxy->getRecords(1, "r")[0].getId();
    std::string second = proxy->getRecords(2, "r")[0].getId();
    EXPECT_EQ(proxy->updateRecord(first, {{"a", "2"}}), 1);
    EXPECT_EQ(proxy->deleteRecord(first), 1);
    // Deleted records have to leave the identifier lookup, whether removed singly or by name for a
    // tooth. A stale entry would lead to an element that is no longer in the document.
    EXPECT_EQ(proxy->updateRecord(first, {{"a", "3"}}), 0);
    EXPECT_EQ(proxy->deleteRecordsByName(2, "r"), 1);
    EXPECT_EQ(proxy->updateRecord(second, {{"a", "3"}}), 0);

    proxy->insertRecord(3, "r", {{"a", "1"}});
    auto record = proxy->findRecordsByName(nullptr, "r").front();
    // Writing the identifier parameter changes the key by which the record is found, so the lookup
    // has to follow.
    proxy->setParameter(record, "_XML_RECORD_UUID_", "renamed", false);
    EXPECT_EQ(proxy->updateRecord("renamed", {{"a", "4"}}), 1);
    EXPECT_EQ(proxy->getRecords(3, "r")[0].getParameters().at("a"), "4");
}

// Both records have an identifier, but loose stands directly below the root. Updating and deleting
// by identifier act on records inside a TOOTH, so loose gives 0, while held shows the same update
// working.
TEST(XmlRecordOperations, RecordOutsideAnyToothIsNotUpdated)
{
    auto proxy = load<CaseFile>(
        "loose.xml", record("r", "loose", "1", "<PARAMETER name=\"a\">1</PARAMETER>") +
                         "<TOOTH number=\"2\">" +
                         record("r", "held", "1", "<PARAMETER name=\"a\">1</PARAMETER>") + "</TOOTH>");
    EXPECT_EQ(proxy->updateRecord("loose", {{"a", "2"}}), 0);
    EXPECT_EQ(proxy->deleteRecord("loose"), 0);
    EXPECT_EQ(proxy->updateRecord("held", {{"a", "2"}}), 1);
}

TEST(XmlRecordOperations, RecordsDeeperThanTheirToothOrTableAreRemovedOnceAndCountedOnce)
{
    // Each part of the body sets its own difficulty. deep lies one element further down than
    // usual; twice is in tooth 3, itself inside tooth 2, so a walk over the teeth can meet it two
    // times; inner lies within outer, so removing outer takes inner along. Each record must still
    // count once.
    const std::string body =
        "<TOOTH number=\"1\"><G>" + record("r", "deep", "1") + "</G></TOOTH>" +
        "<TOOTH number=\"2\"><TOOTH number=\"3\">" +
        record("r", "twice", "1", "<PARAMETER name=\"a\">1</PARAMETER>") + "</TOOTH></TOOTH>" +
        "<TOOTH number=\"4\">" + record("n", "outer", "1", record("n", "inner", "1")) + "</TOOTH>" +
        "<TABLE name=\"t\"><G><RECORD><PARAMETER name=\"k\">v</PARAMETER></RECORD></G></TABLE>";
    // Deleting r in every tooth therefore gives 2, for deep and twice, and not 3. A null in gone
    // marks the case that removes nothing.
    const struct
    {
        const char* what;
        std::function<int(CaseFile&)> operation;
        int result;
        const char* gone; // record identifier no longer found; "" for the table record
    } cases[] = {
        {"by name", [](CaseFile& f) { return f.deleteRecordsByName(1, "r"); }, 1, "deep"},
        {"by identifier", [](CaseFile& f) { return f.deleteRecord("deep"); }, 1, "deep"},
        {"by seq", [](CaseFile& f) { return f.deleteRecords(1, "r", 1); }, 1, "deep"},
        {"under two teeth", [](CaseFile& f) { return f.deleteRecord("twice"); }, 1, "twice"},
        {"every tooth", [](CaseFile& f) { return f.deleteRecordsByName(-1, "r"); }, 2, "twice"},
        {"nested records", [](CaseFile& f) { return f.deleteRecordsByName(4, "n"); }, 2, "inner"},
        {"table",
         [](CaseFile& f) {
             return f.deleteTableRecords("t", {{"k", "v"}});
         },
         1, ""},
        {"update under two teeth",
         [](CaseFile& f) {
             return f.updateRecord("twice", {{"a", "2"}});
         },
         1, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto proxy = load<CaseFile>("deep.xml", body);
        // No case expects -99, so an operation that throws also fails the comparison below.
        int result = -99;
        EXPECT_NO_THROW(result = c.operation(*proxy));
        EXPECT_EQ(result, c.result);
        if (c.gone && *c.gone)
        {
            EXPECT_TRUE(proxy->findRecordsByUuid(nullptr, c.gone).empty());
        }
        if (c.gone && !*c.gone)
        {
            std::vector<XmlValueMap> rows;
            EXPECT_EQ(proxy->getTableRecords(rows, "t", {}), 0);
        }
        EXPECT_TRUE(proxy->SaveFile()) << "the document stays whole";
    }
}

TEST(XmlRecordOperations, LookupsStayRightWhileInsertsGrowTheDocument)
{
    auto proxy = emptyCase();
    std::vector<std::string> ids;
    // Teeth 0 to 6 are filled in turn, so their number grows with k and stays at 7. Using k as
    // Uf_seq makes each record unique, so at(0) is the one just inserted.
    for (int k = 0; k < 60; ++k)
    {
        ASSERT_EQ(proxy->insertRecord(k % 7, "r", {{"Uf_seq", std::to_string(k)}}), 1);
        ids.push_back(proxy->getRecordsBySeq(k % 7, "r", k).at(0).getId());
        EXPECT_EQ(proxy->findTeeth(-1).size(), std::size_t(std::min(k + 1, 7)));
    }
    for (std::size_t k = 0; k < ids.size(); ++k)
        EXPECT_EQ(proxy->updateRecord(ids[k], {{"Uf_seq", "x"}}), 1) << k;
    // Tooth 3 received k = 3, 10, 17 and so on up to 59, which makes 9 records.
    EXPECT_EQ(proxy->deleteRecordsByName(3, "r"), 9);
    EXPECT_EQ(proxy->insertRecord(3, "r", {{"a", "1"}}), 1);
    EXPECT_EQ(proxy->getRecords(3, "r").size(), 1u);

    // Every read of all records shows the changes made since the last one.
    EXPECT_EQ(proxy->getAllRecords("r").size(), 52u);
    // Tooth 7 is new and goes to the end of the document, so back() finds this record below. The
    // record named other does not count towards r.
    proxy->insertRecord(7, "r", {{"a", "new"}});
    proxy->insertRecord(5, "other", {{"a", "1"}});
    ASSERT_EQ(proxy->getAllRecords("r").size(), 53u);
    const std::string id = proxy->getAllRecords("r").back().getId();
    EXPECT_EQ(proxy->updateRecord(id, {{"a", "changed"}}), 1);
    EXPECT_EQ(proxy->getAllRecords("r").back().getParameters().at("a"), "changed");
    // setParameter works on the element directly, without updateRecord, and the list has to show
    // that change as well.
    proxy->setParameter(proxy->findRecordsByUuid(nullptr, id).front(), "b", "added", true);
    EXPECT_EQ(proxy->getAllRecords("r").back().getParameters().at("b"), "added");
    EXPECT_EQ(proxy->getAllRecords("other").size(), 1u);
    EXPECT_EQ(proxy->deleteRecord(id), 1);
    EXPECT_EQ(proxy->getAllRecords("r").size(), 52u);
}
