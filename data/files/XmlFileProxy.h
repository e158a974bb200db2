#pragma once
// One XML data file held as an in-memory DOM document, with the record operations on it.

#include "data/files/XmlRecord.h"

#include <xercesc/util/XercesDefs.hpp>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
class DOMImplementation;
class DOMLSOutput;
class DOMLSParser;
class DOMNode;
XERCES_CPP_NAMESPACE_END

namespace KTV
{

class Logger;

using XmlValueMap = std::map<std::string, std::string>;

// Holds one data file (plain XML or, when enciphered, the qmf form) as a DOM document: loads it
// once, makes an empty document when the file does not exist yet, runs the record operations of
// the tooth layout (TOOTH / RECORD / PARAMETER) and of the table layout (TABLE / RECORD /
// PARAMETER) and writes the whole document back on SaveFile. XmlCaseDAO and XmlDAO keep one proxy
// per path for the process; callers never delete a cached proxy. Not thread-safe. Failures are
// logged at ERROR on "morvane.lib.xml.xmldao" and reported as results.
//
// Tag names are matched without regard to ASCII case; attribute names and values, field names,
// values and identifiers exactly. Texts are UTF-8. Element pointers stay owned by the document.
// Change the document only through the proxy's operations: they keep its lookups (teeth, records
// by tooth, by identifier and by name) in step. A record found under a TOOTH or TABLE at any depth
// belongs to it: removals take it from the element that holds it.
class XmlFileProxy
{
public:
    using Element = XERCES_CPP_NAMESPACE::DOMElement;
    using Node = XERCES_CPP_NAMESPACE::DOMNode;

    static constexpr const char* uuidParameter = "_XML_RECORD_UUID_";
    static constexpr int noTooth = 2147483647;

    // An enciphered proxy takes its key and IV texts from the settings (getCipherKeyText,
    // getCipherIvText): ConfigItemNotFound or CipherSettingsError leave the constructor.
    // path: the file's full path, UTF-8; null or empty for a document that is never read.
    XmlFileProxy(bool enciphered, const char* path);
    virtual ~XmlFileProxy();

    XmlFileProxy(const XmlFileProxy&) = delete;
    XmlFileProxy& operator=(const XmlFileProxy&) = delete;

    // True when a document was present already or has just been parsed from the file. A missing
    // file (or an empty path) gives a new empty document and false; a missing file whose path
    // contains "settings.qmf" gives no document and false; an unreadable, malformed or
    // undecipherable file gives no document and false (a later call tries again).
    bool LoadFile();
    // Writes the whole document to the path through a temporary file in the same folder that is
    // renamed over the old file, creating missing folders first. False when there is no document,
    // a folder cannot be made, serializing, enciphering or writing fails; the old file then stays
    // whole. Never throws. Inside an open CaseFileSaveScope of this thread the write waits for the
    // scope to close and the answer is whether there is a document to write.
    bool SaveFile();
    // Writes now, whether a save scope is open or not; as SaveFile otherwise.
    bool writeFile();
    // Forgets the cached document, so that the next LoadFile reads the file again.
    void discardDocument();

    virtual const char* getDocumentTypeName() const = 0;
    virtual const char* getDocumentElementName() const = 0;

    bool hasDocument() const { return m_document != nullptr; }
    bool isEnciphered() const { return m_enciphered; }
    const std::string& getPath() const { return m_path; }
    XERCES_CPP_NAMESPACE::DOMDocument* getDocument() const { return m_document; }

    // Lookups; a null root means the whole document.
    std::vector<Element*> findElements(const std::string& tag, Node* root) const;
    int FindAttributes(Element* element, std::map<std::string, std::string>& attributes) const;
    Element* findElementByName(Node* root, const std::string& tag, const std::string& name) const;
    std::vector<Element*> findParameters(Element* record, const std::string& name) const;
    std::vector<Element*> findRecordsByName(Node* root, const std::string& recordName) const;
    std::vector<Element*> findRecordsByUuid(Node* root, const std::string& id) const;
    // Every TOOTH for a negative tooth, else those whose "number" reads as the tooth.
    std::vector<Element*> findTeeth(int tooth) const;
    int getToothNumber(Element* tooth) const;
    int getCaseToothId(Element* record) const;
    int getSeq(Element* record) const;
    XmlRecord readRecord(Element* record) const;
    void setParameter(Element* record, const std::string& name, const std::string& value, bool create);
    void setParameters(Element* record, const XmlValueMap& values, bool create);
    static bool matches(const XmlValueMap& filter, const XmlValueMap& values);

    // Tooth layout.
    int insertRecord(int tooth, const std::string& recordName, const XmlValueMap& values);
    int deleteRecord(const std::string& id);
    int deleteRecordsByName(int tooth, const std::string& recordName);
    int deleteRecords(int tooth, const std::string& recordName, int seq);
    int getMaxCaseToothId() const;
    int getMaxSeq(int tooth, const std::string& recordName) const;
    std::vector<XmlRecord> getAllRecords(const std::string& recordName) const;
    // As getAllRecords, without a copy: valid until the next change of the document.
    const std::vector<XmlRecord>& allRecords(const std::string& recordName) const;
    std::vector<XmlRecord> getRecords(int tooth, const std::string& recordName) const;
    // A negative seq selects the records of the highest "Uf_seq".
    std::vector<XmlRecord> getRecordsBySeq(int tooth, const std::string& recordName, int seq) const;
    int updateRecord(const std::string& id, const XmlValueMap& values);
    int updateRecords(int tooth, const std::string& recordName, const XmlValueMap& values, int seq);

    // Table layout.
    Element* addTableRecord(const std::string& table);
    Element* insertTableRecord(const std::string& table, const XmlValueMap& values);
    int deleteTableRecords(const std::string& table, const XmlValueMap& filter);
    int deleteTableRecordsByValue(const std::string& table, const std::string& field,
                                  const std::string& value);
    std::vector<Element*> findTableRecords(Element* table, const XmlValueMap& filter) const;
    XmlValueMap readParameters(Element* record) const;
    int getTableRecords(std::vector<XmlValueMap>& list, const std::string& table,
                        const XmlValueMap& filter) const;
    int getTableRecordsByValue(std::vector<XmlValueMap>& list, const std::string& table,
                               const std::string& field, const std::string& value) const;
    int listTableRecords(const std::string& table, std::vector<Element*>& list) const;

protected:
    // For proxies whose cipher texts are given rather than read from the settings.
    XmlFileProxy(bool enciphered, const char* path, const std::string& keyText, const std::string& ivText);

private:
    struct Impl;

    void construct();
    bool createDocument();
    bool parseFile();
    // The document as bytes in its file form (enciphered when the proxy is); throws on failure.
    std::string serializeDocument() const;
    // RECORD elements whose identifier parameter holds id, in document order, from an index
    // rebuilt after any change of the document's structure or identifiers.
    std::vector<Element*> recordsWithId(const std::string& id) const;
    // The RECORD elements under root when root is a TOOTH (kept until the document changes), else
    // null.
    const std::vector<Element*>* toothRecords(Node* root) const;
    void documentChanged() { ++m_generation; }
    // setParameter with the PARAMETER element already looked up (null: none).
    void fillParameter(Element* record, Element* parameter, const std::string& name, const std::string& value,
                       bool create);
    // Removes the records (each once; nested ones with their outer record) from the parents that
    // hold them and releases them. The number removed, or -1 (logged) on failure.
    int removeRecords(std::vector<Element*> records);

    std::unique_ptr<Impl> m_impl;
    XERCES_CPP_NAMESPACE::DOMDocument* m_document = nullptr;
    XERCES_CPP_NAMESPACE::DOMLSOutput* m_output = nullptr;
    std::string m_path;
    std::string m_keyText;
    std::string m_ivText;
    bool m_enciphered = false;
    std::shared_ptr<Logger> m_logger;
    unsigned long m_generation = 0;
    mutable unsigned long m_indexGeneration = ~0ul;
    mutable std::unordered_map<std::u16string, std::vector<Element*>> m_idIndex;
    mutable unsigned long m_teethGeneration = ~0ul;
    mutable unsigned long m_allRecordsGeneration = ~0ul;
    // getAllRecords answers by record name, kept until the structure changes or a parameter of a
    // record of that name does.
    mutable std::unordered_map<std::string, std::vector<XmlRecord>> m_allRecords;
    mutable unsigned long m_toothRecordsGeneration = ~0ul;
    // The RECORD elements under each TOOTH looked up so far, in document order, and those of a
    // TOOTH looked up by name, by their "name".
    mutable std::unordered_map<Element*, std::vector<Element*>> m_toothRecords;
    using RecordsByName = std::unordered_map<std::u16string, std::vector<Element*>>;
    mutable std::unordered_map<Element*, RecordsByName> m_toothRecordsByName;
    mutable std::vector<Element*> m_teeth;
    // The "number" of each of m_teeth, read when the list was taken.
    mutable std::vector<int> m_teethNumbers;
};

} // namespace KTV
