#pragma once
// The common frame of the workflow-server queries: the query URL with its encoded parameters and
// the walk over an answer's rows. Used inside net/tqd only.

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/util/XMLString.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace KTV
{
namespace tqd
{

// Every byte outside A-Z, a-z, 0-9 and "-", ".", "_", "~" as "%" and two upper-case hex digits.
std::string percentEncode(const std::string& text);

// The service URL, "/", the operation and the parameters: "?" before the first, "&" between.
class QueryUrl
{
public:
    QueryUrl(const std::string& serviceUrl, const char* operation);
    QueryUrl& add(const char* name, int value);
    // Percent-encoded.
    QueryUrl& add(const char* name, const std::string& value);
    // Appended as given: the caller encoded it.
    QueryUrl& addEncoded(const char* name, const std::string& value);
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
    bool m_first = true;
};

// Conversions of an element's whole text content: atoi of the narrow text, the narrow text, UTF-32
// wide text, atof, and a flag that is true exactly for "true" in any letter case.
std::string contentOf(const XERCES_CPP_NAMESPACE::DOMElement* element);
int intOf(const XERCES_CPP_NAMESPACE::DOMElement* element);
double doubleOf(const XERCES_CPP_NAMESPACE::DOMElement* element);
std::string textOf(const XERCES_CPP_NAMESPACE::DOMElement* element);
std::wstring wideOf(const XERCES_CPP_NAMESPACE::DOMElement* element);
bool flagOf(const XERCES_CPP_NAMESPACE::DOMElement* element);

// One answer element a record reads: its tag and how it is stored.
template <class Record> struct Field
{
    const char16_t* tag;
    std::function<void(Record&, const XERCES_CPP_NAMESPACE::DOMElement*)> store;
};

// A field with the queries that read it, one letter each: I the order items, D the abutment data,
// A both attribute-model forms, V the versioned one only; G the order information.
template <class Record> struct MarkedField
{
    const char* queries;
    Field<Record> field;
};

template <class Record>
std::vector<Field<Record>> fieldsOf(const std::vector<MarkedField<Record>>& all, const char* queries)
{
    std::vector<Field<Record>> selected;
    for (const MarkedField<Record>& marked : all)
        if (std::string_view(marked.queries).find_first_of(queries) != std::string::npos)
            selected.push_back(marked.field);
    return selected;
}

// Fills record from the direct element children of row: the first field whose tag matches stores
// the element; unknown elements are skipped; a repeated element leaves its last value.
template <class Record>
void readFields(Record& record, const XERCES_CPP_NAMESPACE::DOMElement* row,
                const std::vector<Field<Record>>& fields)
{
    for (const auto* child = row->getFirstElementChild(); child; child = child->getNextElementSibling())
    {
        const XMLCh* tag = child->getTagName();
        for (const Field<Record>& field : fields)
            if (XERCES_CPP_NAMESPACE::XMLString::equals(tag, field.tag))
            {
                field.store(record, child);
                break;
            }
    }
}

// One record per direct child of root named rowTag, in document order.
template <class Record>
std::vector<Record> readRows(const XERCES_CPP_NAMESPACE::DOMElement* root, const char16_t* rowTag,
                             const std::vector<Field<Record>>& fields)
{
    std::vector<Record> rows;
    for (const auto* row = root->getFirstElementChild(); row; row = row->getNextElementSibling())
        if (XERCES_CPP_NAMESPACE::XMLString::equals(row->getTagName(), rowTag))
        {
            Record record;
            readFields(record, row, fields);
            rows.push_back(std::move(record));
        }
    return rows;
}

} // namespace tqd
} // namespace KTV
