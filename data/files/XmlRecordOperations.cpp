// Record operations of XmlFileProxy on its in-memory document (tooth and table layouts).
#include "data/files/XmlFileProxy.h"

#include "data/files/XmlText.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <xercesc/dom/DOM.hpp>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

XERCES_CPP_NAMESPACE_USE

namespace KTV
{

namespace
{
// Every char16_t literal given to the DOM here relies on XMLCh being the same type, which also
// lets XMLCh strings compare directly with std::u16string.
const XMLCh* const nameAttribute = u"name";
const XMLCh* const numberAttribute = u"number";

// Folds only A to Z; every other character, accented letters included, comes back unchanged, so
// tag comparison does not depend on the locale.
char16_t lowerAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

std::u16string lowered(const std::string& text)
{
    std::u16string out = detail::toXmlText(text);
    for (char16_t& c : out)
        c = lowerAscii(c);
    return out;
}

// Compares without building a lowered copy of tag. lowerTag must already be lower case, since only
// tag is folded: "TOOTH" and "Tooth" match u"tooth", but nothing matches u"TOOTH".
bool tagMatches(const XMLCh* tag, const std::u16string& lowerTag)
{
    size_t i = 0;
    for (; tag[i]; ++i)
        if (i >= lowerTag.size() || lowerAscii(tag[i]) != lowerTag[i])
            return false;
    // Rejects a tag that is only a prefix: "REC" against "record" stops with i at 3, not 6.
    return i == lowerTag.size();
}

// Visits every element of root's subtree in document order, root included, until visit returns
// false.
template <class Visit> void walkElements(DOMNode* root, Visit visit)
{
    // A document node is no element, so it is skipped here and only its descendants are visited.
    if (root->getNodeType() == DOMNode::ELEMENT_NODE && !visit(static_cast<DOMElement*>(root)))
        return;
    DOMNode* current = root->getFirstChild();
    while (current)
    {
        if (current->getNodeType() == DOMNode::ELEMENT_NODE && !visit(static_cast<DOMElement*>(current)))
            return;
        // The links are followed after visit returns, so visit must not remove or move nodes. For
        // root(a(b), c) the order is a, b, c: b has no sibling, so the walk climbs to a and steps
        // to c.
        if (DOMNode* child = current->getFirstChild())
        {
            current = child;
            continue;
        }
        // Climbs until an ancestor has a next sibling. Stopping at root keeps the walk from
        // leaking into root's own siblings.
        while (current != root && !current->getNextSibling())
            current = current->getParentNode();
        if (current == root)
            break;
        current = current->getNextSibling();
    }
}

// Gathers text depth first, so pieces split by child elements, CDATA sections or entity references
// join in document order. Comments and processing instructions add nothing: a<!--x--><b>c</b>
// gives "ac".
void appendText(const DOMNode* node, std::u16string& out)
{
    for (DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling())
    {
        switch (child->getNodeType())
        {
        case DOMNode::TEXT_NODE:
        case DOMNode::CDATA_SECTION_NODE:
            out += child->getNodeValue();
            break;
        case DOMNode::ELEMENT_NODE:
        case DOMNode::ENTITY_REFERENCE_NODE:
            appendText(child, out);
            break;
        default:
            break;
        }
    }
}

// The element's text content, without allocating in the document's heap.
std::u16string textOf(const DOMNode* node)
{
    std::u16string out;
    appendText(node, out);
    return out;
}

// Needs the attribute node to exist, so an element without "name" matches no name, not even an
// empty one.
bool hasName(const DOMElement* element, const std::u16string& name)
{
    const DOMAttr* attribute = element->getAttributeNode(nameAttribute);
    return attribute && name == attribute->getValue();
}

const std::u16string parameterTag = u"parameter";

// The first PARAMETER under record (document order) whose "name" is name; null when none.
DOMElement* firstParameter(DOMElement* record, const std::u16string& name)
{
    DOMElement* found = nullptr;
    walkElements(record,
                 [&](DOMElement* element)
                 {
                     if (tagMatches(element->getTagName(), parameterTag) && hasName(element, name))
                         found = element;
                     // Returning false at the first hit ends the walk, so later duplicates are not
                     // looked at.
                     return found == nullptr;
                 });
    return found;
}

std::string nameOf(const DOMElement* element)
{
    return detail::fromXmlText(element->getAttribute(nameAttribute));
}

// A new element in the namespace of the document element, so that it is written without a
// namespace declaration of its own.
DOMElement* newElement(DOMDocument* document, const XMLCh* tag)
{
    // Without a document element there is no namespace to take over, and the new element gets
    // none.
    const DOMElement* root = document->getDocumentElement();
    return document->createElementNS(root ? root->getNamespaceURI() : nullptr, tag);
}
} // namespace

// Tags compare without regard to ASCII case. A null root means the whole document, and without a
// document the result is empty. Root itself is included when its tag matches, and matches nested
// in other matches are listed too.
std::vector<XmlFileProxy::Element*> XmlFileProxy::findElements(const std::string& tag, Node* root) const
{
    std::vector<Element*> found;
    if (!root)
        root = m_document;
    if (!root)
        return found;
    // Lowered once here, because tagMatches expects a lower-case tag and runs for every element.
    std::u16string lowerTag = lowered(tag);
    walkElements(root,
                 [&](DOMElement* element)
                 {
                     if (tagMatches(element->getTagName(), lowerTag))
                         found.push_back(element);
                     return true;
                 });
    return found;
}

// Adds to the given map without clearing it: an attribute already there by name is overwritten,
// other entries stay. The result counts the element's attributes, not the size of the map.
int XmlFileProxy::FindAttributes(Element* element, std::map<std::string, std::string>& attributes) const
{
    DOMNamedNodeMap* map = element->getAttributes();
    if (!map)
        return 0;
    XMLSize_t count = map->getLength();
    for (XMLSize_t i = 0; i < count; ++i)
    {
        DOMNode* node = map->item(i);
        if (node->getNodeType() != DOMNode::ATTRIBUTE_NODE)
            m_logger->error("Oops!  FindAttributes is looking at a non-attribute node!");
        attributes[detail::fromXmlText(node->getNodeName())] = detail::fromXmlText(node->getNodeValue());
    }
    return int(count);
}

// Returns the first match in document order. findElements collects the whole subtree first, so an
// early match does not shorten the search.
XmlFileProxy::Element* XmlFileProxy::findElementByName(Node* root, const std::string& tag,
                                                       const std::string& name) const
{
    std::u16string wanted = detail::toXmlText(name);
    for (Element* element : findElements(tag, root))
        if (wanted == element->getAttribute(nameAttribute))
            return element;
    return nullptr;
}

// Lists every match at any depth, unlike firstParameter. The null check matters because
// findElements would take a null record as the whole document.
std::vector<XmlFileProxy::Element*> XmlFileProxy::findParameters(Element* record,
                                                                 const std::string& name) const
{
    std::vector<Element*> found;
    if (!record)
        return found;
    std::u16string wanted = detail::toXmlText(name);
    for (Element* element : findElements("PARAMETER", record))
        if (hasName(element, wanted))
            found.push_back(element);
    return found;
}

// Caches the RECORDs under one TOOTH until m_generation changes. Null means that root is no TOOTH
// and the caller must search for itself. The pointer leads into m_toothRecords, so do not keep it
// across a change of the document.
const std::vector<XmlFileProxy::Element*>* XmlFileProxy::toothRecords(Node* root) const
{
    if (!root || root->getNodeType() != DOMNode::ELEMENT_NODE ||
        !tagMatches(static_cast<DOMElement*>(root)->getTagName(), u"tooth"))
        return nullptr;
    if (m_toothRecordsGeneration != m_generation)
    {
        // Both maps are keyed by TOOTH and share one generation, so they have to be emptied
        // together; the keys may belong to elements that are gone.
        m_toothRecords.clear();
        m_toothRecordsByName.clear();
        m_toothRecordsGeneration = m_generation;
    }
    auto it = m_toothRecords.find(static_cast<Element*>(root));
    if (it == m_toothRecords.end())
        it = m_toothRecords.emplace(static_cast<Element*>(root), findElements("RECORD", root)).first;
    return &it->second;
}

// Only a TOOTH root uses the cache; a TABLE, the document or null is walked on each call. Both
// ways give document order.
std::vector<XmlFileProxy::Element*> XmlFileProxy::findRecordsByName(Node* root,
                                                                    const std::string& recordName) const
{
    std::vector<Element*> found;
    std::u16string wanted = detail::toXmlText(recordName);
    const std::vector<Element*>* cached = toothRecords(root);
    if (!cached)
    {
        for (Element* element : findElements("RECORD", root))
            if (hasName(element, wanted))
                found.push_back(element);
        return found;
    }
    // A TOOTH's records by name, grouped once per change of the document: a look-up per record
    // of a tooth of many records stays linear.
    auto byName = m_toothRecordsByName.find(static_cast<Element*>(root));
    if (byName == m_toothRecordsByName.end())
    {
        byName = m_toothRecordsByName.emplace(static_cast<Element*>(root), RecordsByName()).first;
        // RECORDs without a "name" are left out of the groups, just as hasName refuses them on the
        // uncached path.
        for (Element* element : *cached)
            if (const DOMAttr* name = element->getAttributeNode(nameAttribute))
                byName->second[name->getValue()].push_back(element);
    }
    const auto named = byName->second.find(wanted);
    return named == byName->second.end() ? found : named->second;
}

// A search of the whole document goes through the id index; a search below another root walks it
// and compares the first id parameter of each RECORD. Ids compare exactly, case included.
std::vector<XmlFileProxy::Element*> XmlFileProxy::findRecordsByUuid(Node* root, const std::string& id) const
{
    if (!root || root == m_document)
        return recordsWithId(id);
    std::vector<Element*> found;
    std::u16string wanted = detail::toXmlText(id);
    const std::u16string uuidName = detail::toXmlText(uuidParameter);
    for (Element* record : findElements("RECORD", root))
    {
        Element* idParameter = firstParameter(record, uuidName);
        if (idParameter && textOf(idParameter) == wanted)
            found.push_back(record);
    }
    return found;
}

// A negative number returns every TOOTH; otherwise all those with that number come back, so
// callers needing a single tooth must check the size. The list is a copy and survives later cache
// updates.
std::vector<XmlFileProxy::Element*> XmlFileProxy::findTeeth(int tooth) const
{
    if (m_teethGeneration != m_generation)
    {
        m_teeth = findElements("TOOTH", nullptr);
        m_teethNumbers.clear();
        // m_teethNumbers runs parallel to m_teeth: entry i is the number of element i. Whatever
        // adds to one must add to the other, as insertRecord does.
        for (Element* element : m_teeth)
            m_teethNumbers.push_back(getToothNumber(element));
        m_teethGeneration = m_generation;
    }
    if (tooth < 0)
        return m_teeth;
    std::vector<Element*> teeth;
    for (std::size_t i = 0; i < m_teeth.size(); ++i)
        if (m_teethNumbers[i] == tooth)
            teeth.push_back(m_teeth[i]);
    return teeth;
}

int XmlFileProxy::getToothNumber(Element* tooth) const
{
    // A TOOTH without "number" reads as tooth 0.
    return toInt(detail::fromXmlText(tooth->getAttribute(numberAttribute)));
}

// Gives -1 for a null record or a missing parameter, so a maximum that starts at -1 is not
// affected by such records.
int XmlFileProxy::getCaseToothId(Element* record) const
{
    Element* found = record ? firstParameter(record, u"case_tooth_id") : nullptr;
    return found ? toInt(detail::fromXmlText(textOf(found).c_str())) : -1;
}

int XmlFileProxy::getSeq(Element* record) const
{
    Element* found = record ? firstParameter(record, u"Uf_seq") : nullptr;
    return found ? toInt(detail::fromXmlText(textOf(found).c_str())) : -1;
}

// Unlike readParameters, this takes only direct children spelled exactly PARAMETER, and puts the
// id into the record's id rather than among its parameters. When a name repeats, the last one
// wins.
XmlRecord XmlFileProxy::readRecord(Element* record) const
{
    XmlRecord result;
    for (DOMNode* child = record->getFirstChild(); child; child = child->getNextSibling())
    {
        if (child->getNodeType() != DOMNode::ELEMENT_NODE ||
            !XMLString::equals(child->getNodeName(), u"PARAMETER"))
            continue;
        std::string name = nameOf(static_cast<DOMElement*>(child));
        std::u16string text = textOf(child);
        if (name == uuidParameter)
            result.setId(detail::fromXmlText(text.data(), text.size()));
        else
            result.getParameters()[name] = detail::fromXmlText(text.data(), text.size());
    }
    return result;
}

// Changes the first parameter of that name at any depth under record. When there is none, create
// decides whether one is added or the call does nothing.
void XmlFileProxy::setParameter(Element* record, const std::string& name, const std::string& value,
                                bool create)
{
    fillParameter(record, findElementByName(record, "PARAMETER", name), name, value, create);
}

// Writes one value and keeps the caches right. Most caches hold elements and names, not values, so
// an ordinary value change leaves them valid and only the records copied into m_allRecords need
// dropping. parameter may be null, meaning that the caller found none.
void XmlFileProxy::fillParameter(Element* record, Element* parameter, const std::string& name,
                                 const std::string& value, bool create)
{
    DOMDocument* document = record->getOwnerDocument();
    if (!parameter)
    {
        if (!create)
            return;
        parameter = newElement(document, u"PARAMETER");
        record->appendChild(parameter);
        parameter->setAttribute(nameAttribute, detail::toXmlText(name).c_str());
    }
    // The id index is keyed by this value, so changing it makes the whole index stale, which calls
    // for a new generation.
    if (name == uuidParameter)
        documentChanged();
    const std::u16string text = detail::toXmlText(value);
    // A lone text child takes the value in place; one that holds it already stays as it is.
    DOMNode* child = parameter->getFirstChild();
    if (child && child == parameter->getLastChild() && child->getNodeType() == DOMNode::TEXT_NODE)
    {
        // An equal value returns before the cached records are dropped, so rewriting the same data
        // costs no new reading.
        const XMLCh* old = child->getNodeValue();
        if (old && text == old)
            return;
        child->setNodeValue(text.c_str());
    }
    else
    {
        // Reached when the parameter is empty, or holds several nodes or something other than
        // text. removeChild only detaches a node; release then hands it back to the document.
        while ((child = parameter->getFirstChild()))
            parameter->removeChild(child)->release();
        parameter->appendChild(document->createTextNode(text.c_str()));
    }
    // Only the lists under this record's name can hold the old value; lists of other names stay
    // cached.
    m_allRecords.erase(nameOf(record));
    // The parameter may have been found deeper than record's own children, for example in a nested
    // RECORD. readRecord takes direct children only, so the copy showing this value belongs to the
    // parent, whose name is dropped too.
    if (DOMNode* holder = parameter->getParentNode();
        holder != record && holder->getNodeType() == DOMNode::ELEMENT_NODE)
        m_allRecords.erase(nameOf(static_cast<DOMElement*>(holder)));
}

// Does the work of setParameter for many names with one walk of the record instead of one per
// name.
void XmlFileProxy::setParameters(Element* record, const XmlValueMap& values, bool create)
{
    // One walk finds the first PARAMETER of every name; the names of the map differ, so a
    // parameter created for one is never the one another name finds.
    std::unordered_map<std::u16string, Element*> first;
    walkElements(record,
                 [&](DOMElement* element)
                 {
                     if (tagMatches(element->getTagName(), parameterTag))
                         if (const DOMAttr* attribute = element->getAttributeNode(nameAttribute))
                             first.emplace(attribute->getValue(), element);
                     return true;
                 });
    for (const auto& [name, value] : values)
    {
        auto it = first.find(detail::toXmlText(name));
        fillParameter(record, it == first.end() ? nullptr : it->second, name, value, create);
    }
}

// Each filter entry must be present with an equal value; extra values do not matter. {a=1} matches
// {a=1, b=2}, {c=} does not match a record without c, and an empty filter matches everything.
bool XmlFileProxy::matches(const XmlValueMap& filter, const XmlValueMap& values)
{
    for (const auto& [name, value] : filter)
    {
        auto it = values.find(name);
        if (it == values.end() || it->second != value)
            return false;
    }
    return true;
}

namespace
{
bool hasToothAncestor(DOMNode* element);
}

// Adds a RECORD with a fresh id under the given tooth, creating the TOOTH if needed, and returns
// the number of values written, the id not counted. It returns 0 and changes nothing without a
// document, with no values, when the values bring their own id, or when several TOOTH elements
// share the number.
int XmlFileProxy::insertRecord(int tooth, const std::string& recordName, const XmlValueMap& values)
{
    if (!m_document || values.empty() || values.count(uuidParameter))
        return 0;
    std::vector<Element*> teeth = findTeeth(tooth);
    if (teeth.size() > 1)
        return 0;
    Element* toothElement = teeth.empty() ? nullptr : teeth.front();
    bool isNewTooth = toothElement == nullptr;
    if (isNewTooth)
    {
        toothElement = newElement(m_document, u"TOOTH");
        toothElement->setAttribute(numberAttribute, detail::toXmlText(std::to_string(tooth)).c_str());
    }
    Element* record = newElement(m_document, u"RECORD");
    record->setAttribute(nameAttribute, detail::toXmlText(recordName).c_str());
    toothElement->appendChild(record);

    Element* id = newElement(m_document, u"PARAMETER");
    id->setAttribute(nameAttribute, detail::toXmlText(uuidParameter).c_str());
    id->appendChild(m_document->createTextNode(detail::toXmlText(generateGuid()).c_str()));
    record->appendChild(id);
    int count = 0;
    for (const auto& [name, value] : values)
    {
        Element* parameter = newElement(m_document, u"PARAMETER");
        parameter->setAttribute(nameAttribute, detail::toXmlText(name).c_str());
        parameter->appendChild(m_document->createTextNode(detail::toXmlText(value).c_str()));
        record->appendChild(parameter);
        ++count;
    }
    // A new TOOTH is attached only now, so it enters the document with its record complete.
    if (isNewTooth)
        m_document->getDocumentElement()->appendChild(toothElement);
    // The lookups stay valid: one RECORD (and maybe one TOOTH at the end) was added.
    const bool teethCurrent = m_teethGeneration == m_generation;
    const bool indexCurrent = m_indexGeneration == m_generation;
    // If this TOOTH lies inside another one, the outer TOOTH's cached list would need the record
    // as well, so both maps are left to be rebuilt. The test climbs the parents and therefore has
    // to follow the attachment above.
    const bool recordsCurrent = m_toothRecordsGeneration == m_generation && !hasToothAncestor(toothElement);
    const bool allRecordsCurrent = m_allRecordsGeneration == m_generation;
    documentChanged();
    if (allRecordsCurrent)
    {
        // Only the list of this record name is out of date; the copies kept for other names remain
        // right.
        m_allRecords.erase(recordName);
        m_allRecordsGeneration = m_generation;
    }
    if (recordsCurrent)
    {
        // The record is the last one under its TOOTH, which no other TOOTH holds.
        auto it = m_toothRecords.find(toothElement);
        // A TOOTH that was never looked up has no entry and needs none: toothRecords will find the
        // new record when it first walks it.
        if (it != m_toothRecords.end())
            it->second.push_back(record);
        if (auto byName = m_toothRecordsByName.find(toothElement); byName != m_toothRecordsByName.end())
            byName->second[detail::toXmlText(recordName)].push_back(record);
        m_toothRecordsGeneration = m_generation;
    }
    if (teethCurrent)
    {
        if (isNewTooth)
        {
            // The new TOOTH is the last child of the document element, so adding it at the end
            // keeps document order.
            m_teeth.push_back(toothElement);
            m_teethNumbers.push_back(tooth);
        }
        m_teethGeneration = m_generation;
    }
    if (indexCurrent)
    {
        m_idIndex[textOf(id)].push_back(record);
        m_indexGeneration = m_generation;
    }
    return count;
}

namespace
{
const std::u16string toothTag = u"tooth";

// Starts at the parent, so a TOOTH does not count as its own ancestor. This separates tooth
// records from TABLE records that may carry an id too.
bool hasToothAncestor(DOMNode* element)
{
    for (DOMNode* node = element->getParentNode(); node; node = node->getParentNode())
        if (node->getNodeType() == DOMNode::ELEMENT_NODE &&
            tagMatches(static_cast<DOMElement*>(node)->getTagName(), toothTag))
            return true;
    return false;
}

// Looks at proper ancestors only; a node that is itself in the set is not inside it for that
// reason.
bool isInside(DOMNode* node, const std::unordered_set<DOMNode*>& elements)
{
    for (DOMNode* parent = node->getParentNode(); parent; parent = parent->getParentNode())
        if (elements.count(parent))
            return true;
    return false;
}
} // namespace

// Rebuilds the index on the first look-up after a change. One id may belong to several RECORDs, in
// teeth or tables, and all are returned. The result is a copy, so callers may change the document
// while looping over it.
std::vector<XmlFileProxy::Element*> XmlFileProxy::recordsWithId(const std::string& id) const
{
    const std::u16string uuidName = detail::toXmlText(uuidParameter);
    if (m_indexGeneration != m_generation)
    {
        m_idIndex.clear();
        for (Element* record : findElements("RECORD", nullptr))
            if (Element* idParameter = firstParameter(record, uuidName))
                m_idIndex[textOf(idParameter)].push_back(record);
        m_indexGeneration = m_generation;
    }
    std::u16string wanted = detail::toXmlText(id);
    auto it = m_idIndex.find(wanted);
    return it == m_idIndex.end() ? std::vector<Element*>() : it->second;
}

// Returns the number of distinct records given, nested ones included: for A holding B, with A
// listed twice, only A is detached but the result is 2. Returns 0 for an empty list and -1 when
// the DOM refuses. The elements must not be used afterwards.
int XmlFileProxy::removeRecords(std::vector<Element*> records)
{
    // Each record once; one inside another goes with it. Everything is decided before the
    // document changes, and each record leaves the parent that really holds it.
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    const std::unordered_set<DOMNode*> all(records.begin(), records.end());
    std::vector<Element*> outermost;
    for (Element* record : records)
        if (!isInside(record, all))
            outermost.push_back(record);
    if (records.empty())
        return 0;
    try
    {
        for (Element* record : outermost)
            record->getParentNode()->removeChild(record);
    }
    catch (const DOMException& e)
    {
        // Not reached while every record leaves its own parent; the lookups start afresh.
        documentChanged();
        m_logger->error("XmlFileProxy: a record could not be removed: " +
                        detail::fromXmlText(e.getMessage()));
        return -1;
    }
    documentChanged();
    // Released after all are detached and the caches outdated. Releasing an outermost record takes
    // its subtree along, which is why nested records must not be released on their own.
    for (Element* record : outermost)
        record->release();
    return int(records.size());
}

// Deletes only records under a TOOTH; a TABLE record with the same id stays. A failed removal is
// reported as 0, like finding nothing.
int XmlFileProxy::deleteRecord(const std::string& id)
{
    std::vector<Element*> records;
    for (Element* record : recordsWithId(id))
        if (hasToothAncestor(record))
            records.push_back(record);
    return std::max(0, removeRecords(records));
}

// A negative tooth means all teeth. For a given number, several TOOTH elements count as ambiguous
// and nothing is deleted.
int XmlFileProxy::deleteRecordsByName(int tooth, const std::string& recordName)
{
    std::vector<Element*> teeth = findTeeth(tooth);
    if (tooth >= 0 && teeth.size() > 1)
        return 0;
    std::vector<Element*> records;
    for (Element* toothElement : teeth)
        for (Element* record : findRecordsByName(toothElement, recordName))
            records.push_back(record);
    return std::max(0, removeRecords(records));
}

// getRecordsBySeq picks copies, so each is traced back to its elements by id; every tooth record
// sharing such an id is deleted. A negative seq selects the records with the highest Uf_seq.
int XmlFileProxy::deleteRecords(int tooth, const std::string& recordName, int seq)
{
    std::vector<Element*> records;
    for (const XmlRecord& record : getRecordsBySeq(tooth, recordName, seq))
        for (Element* element : recordsWithId(record.getId()))
            if (hasToothAncestor(element))
                records.push_back(element);
    return std::max(0, removeRecords(records));
}

int XmlFileProxy::getMaxCaseToothId() const
{
    int highest = -1;
    for (Element* tooth : findTeeth(-1))
    {
        // Only the first record of this name in each tooth is considered. The result stays -1 when
        // no tooth has one.
        std::vector<Element*> records = findRecordsByName(tooth, "ccg_co_tooth_index");
        if (!records.empty())
            highest = std::max(highest, getCaseToothId(records.front()));
    }
    return highest;
}

// Gives -1 when the number fits no TOOTH or several, and also when no record has a Uf_seq. For
// records with 1, 3 and 2 it gives 3.
int XmlFileProxy::getMaxSeq(int tooth, const std::string& recordName) const
{
    std::vector<Element*> teeth = findTeeth(tooth);
    if (teeth.size() != 1)
        return -1;
    int highest = -1;
    for (Element* record : findRecordsByName(teeth.front(), recordName))
        highest = std::max(highest, getSeq(record));
    return highest;
}

std::vector<XmlRecord> XmlFileProxy::getAllRecords(const std::string& recordName) const
{
    return allRecords(recordName);
}

// Returns a reference into m_allRecords that ends with its entry: a changed parameter, an inserted
// record or a new generation may drop it. getAllRecords hands out a copy instead. An empty result
// is cached as well.
const std::vector<XmlRecord>& XmlFileProxy::allRecords(const std::string& recordName) const
{
    if (m_allRecordsGeneration != m_generation)
    {
        m_allRecords.clear();
        m_allRecordsGeneration = m_generation;
    }
    auto cached = m_allRecords.find(recordName);
    if (cached != m_allRecords.end())
        return cached->second;
    std::vector<XmlRecord> records;
    for (Element* tooth : findTeeth(-1))
        for (Element* record : findRecordsByName(tooth, recordName))
            records.push_back(readRecord(record));
    return m_allRecords.emplace(recordName, std::move(records)).first->second;
}

std::vector<XmlRecord> XmlFileProxy::getRecords(int tooth, const std::string& recordName) const
{
    std::vector<XmlRecord> records;
    std::vector<Element*> teeth = findTeeth(tooth);
    if (teeth.size() != 1)
        return records;
    for (Element* record : findRecordsByName(teeth.front(), recordName))
        records.push_back(readRecord(record));
    return records;
}

// Records without Uf_seq are passed over. With seq at 0 or more, the equal ones are taken; with a
// negative seq, all that share the highest value. For 1, 3, 2, 3 the list starts with 1, is
// cleared for the first 3, skips 2 and ends with both 3s.
std::vector<XmlRecord> XmlFileProxy::getRecordsBySeq(int tooth, const std::string& recordName, int seq) const
{
    std::vector<XmlRecord> selected;
    int highest = -1;
    for (XmlRecord& record : getRecords(tooth, recordName))
    {
        auto it = record.getParameters().find("Uf_seq");
        if (it == record.getParameters().end())
            continue;
        int value = toInt(it->second);
        if (seq >= 0)
        {
            if (value == seq)
                selected.push_back(std::move(record));
        }
        else if (value > highest)
        {
            selected.clear();
            highest = value;
            selected.push_back(std::move(record));
        }
        else if (value == highest)
            selected.push_back(std::move(record));
    }
    return selected;
}

// Changes only parameters that exist, since create is false, and counts the records reached, even
// if no value in them changed.
int XmlFileProxy::updateRecord(const std::string& id, const XmlValueMap& values)
{
    if (values.empty())
        return 0;
    int count = 0;
    for (Element* record : recordsWithId(id))
        if (hasToothAncestor(record))
        {
            setParameters(record, values, false);
            ++count;
        }
    return count;
}

int XmlFileProxy::updateRecords(int tooth, const std::string& recordName, const XmlValueMap& values, int seq)
{
    int count = 0;
    // The selection is complete before the first update, so writing a new Uf_seq does not alter
    // which records are updated.
    for (const XmlRecord& record : getRecordsBySeq(tooth, recordName, seq))
        count += updateRecord(record.getId(), values);
    return count;
}

// Creates the TABLE at the end of the document element when it is missing, then adds an empty
// RECORD with neither name nor id. Null means there is no document.
XmlFileProxy::Element* XmlFileProxy::addTableRecord(const std::string& table)
{
    if (!m_document)
        return nullptr;
    Element* tableElement = findElementByName(m_document, "TABLE", table);
    if (!tableElement)
    {
        tableElement = newElement(m_document, u"TABLE");
        m_document->getDocumentElement()->appendChild(tableElement);
        tableElement->setAttribute(nameAttribute, detail::toXmlText(table).c_str());
    }
    Element* record = newElement(m_document, u"RECORD");
    tableElement->appendChild(record);
    documentChanged();
    return record;
}

XmlFileProxy::Element* XmlFileProxy::insertTableRecord(const std::string& table, const XmlValueMap& values)
{
    Element* record = addTableRecord(table);
    // The RECORD is still empty, so create must be true or nothing would be stored.
    if (record)
        setParameters(record, values, true);
    return record;
}

// Returns -1 when the table is missing or the removal fails, and 0 when no record matches. An
// empty filter deletes every record of the table but keeps the TABLE element.
int XmlFileProxy::deleteTableRecords(const std::string& table, const XmlValueMap& filter)
{
    Element* tableElement = m_document ? findElementByName(m_document, "TABLE", table) : nullptr;
    if (!tableElement)
        return -1;
    return removeRecords(findTableRecords(tableElement, filter));
}

int XmlFileProxy::deleteTableRecordsByValue(const std::string& table, const std::string& field,
                                            const std::string& value)
{
    // A record that lacks the field does not match here, even for an empty value;
    // getTableRecordsByValue reads a missing field as empty.
    return deleteTableRecords(table, XmlValueMap{{field, value}});
}

// Callers check table first, because findElements would read null as the whole document.
std::vector<XmlFileProxy::Element*> XmlFileProxy::findTableRecords(Element* table,
                                                                   const XmlValueMap& filter) const
{
    std::vector<Element*> found;
    for (Element* record : findElements("RECORD", table))
        if (matches(filter, readParameters(record)))
            found.push_back(record);
    return found;
}

// Takes parameters at any depth and in any letter case, and leaves the id among the values, so a
// filter may name it. When a name repeats, the last one wins.
XmlValueMap XmlFileProxy::readParameters(Element* record) const
{
    XmlValueMap values;
    for (Element* parameter : findElements("PARAMETER", record))
    {
        std::u16string text = textOf(parameter);
        values[nameOf(parameter)] = detail::fromXmlText(text.data(), text.size());
    }
    return values;
}

// Appends to list without clearing it; the result counts only what this call added. A missing
// table gives 0, like a table without matches.
int XmlFileProxy::getTableRecords(std::vector<XmlValueMap>& list, const std::string& table,
                                  const XmlValueMap& filter) const
{
    Element* tableElement = m_document ? findElementByName(m_document, "TABLE", table) : nullptr;
    if (!tableElement)
        return 0;
    int count = 0;
    for (Element* record : findTableRecords(tableElement, filter))
    {
        list.push_back(readParameters(record));
        ++count;
    }
    return count;
}

int XmlFileProxy::getTableRecordsByValue(std::vector<XmlValueMap>& list, const std::string& table,
                                         const std::string& field, const std::string& value) const
{
    std::vector<Element*> records;
    // A missing table and one without records both give -1, while 0 means there were records but
    // none had the value.
    if (listTableRecords(table, records) == 0)
        return -1;
    int count = 0;
    for (Element* record : records)
    {
        XmlValueMap values = readParameters(record);
        auto it = values.find(field);
        if ((it == values.end() ? std::string() : it->second) == value)
        {
            list.push_back(std::move(values));
            ++count;
        }
    }
    return count;
}

// Replaces the contents of list, but leaves it untouched when the table is missing. The elements
// still belong to the document.
int XmlFileProxy::listTableRecords(const std::string& table, std::vector<Element*>& list) const
{
    Element* tableElement = m_document ? findElementByName(m_document, "TABLE", table) : nullptr;
    if (!tableElement)
        return 0;
    list = findElements("RECORD", tableElement);
    return int(list.size());
}

} // namespace KTV
