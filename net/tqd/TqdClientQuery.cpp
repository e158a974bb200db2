/*
 * Sends GET requests to the workflow server and turns the XML answers into records. A call builds
 * its URL from the address held by the shared TqdClient, submits it, and gets back the root
 * element of the answer. Row queries then hand the root to tqd::readRows with a table that maps
 * element tags to setters or members, while the user lookup and the user check examine the root
 * themselves. The constructor has to run first, because it stores the address that the later calls
 * read. The tables are built on first use and then shared by all calls.
 */
#include "tqd/TqdClientQuery.h"

#include "http/HttpGetRequest.h"
#include "services/Config.h"
#include "tqd/TqdClient.h"
#include "tqd/TqdQueryFrame.h"

#include <xercesc/dom/DOM.hpp>

XERCES_CPP_NAMESPACE_USE

namespace KTV
{
namespace
{

// Submits a GET for the URL and returns the answer's root element.
const DOMElement* query(const tqd::QueryUrl& url)
{
    HttpGetRequest request(url.text());
    // The element belongs to its DOM document and is usable only as long as that document lives.
    // The callers copy what they need into records before they return, and new code should not
    // keep the pointer either.
    return TqdClient::instance()->submit(request)->getDocumentElement();
}

// Starts a URL with the address that TqdClient holds at this moment, for example the service URL
// followed by "/GetMachines". The add calls return a reference to this temporary, so the whole
// chain must be used within the same expression, as the callers do by passing it straight to
// query.
tqd::QueryUrl operation(const char* name)
{
    return tqd::QueryUrl(TqdClient::instance()->getUrl(), name);
}

// The elements of the queue rows: I read by the items query, O by the orders query.
const std::vector<tqd::MarkedField<TqdClientOrder>>& allQueueFields()
{
    // One table serves both queue queries, so an element they share is listed once with the mark
    // "IO". The letters have a meaning only for this table; fieldsOf merely looks for the
    // character. Tags must match the answer exactly, including letter case, or the element is
    // skipped without an error. Names and notes that go through wideOf are stored as wide text,
    // the other texts as narrow text, in line with what each setter takes. Being a local static,
    // the table is built once, at the first call.
    static const std::vector<tqd::MarkedField<TqdClientOrder>> fields = {
        {"IO", {u"ID", [](TqdClientOrder& r, const DOMElement* e) { r.setID(tqd::intOf(e)); }}},
        {"IO", {u"OrderID", [](TqdClientOrder& r, const DOMElement* e) { r.setOrderID(tqd::intOf(e)); }}},
        {"IO",
         {u"OrderReference",
          [](TqdClientOrder& r, const DOMElement* e) { r.setOrderReference(tqd::textOf(e)); }}},
        {"IO",
         {u"OrderItemID", [](TqdClientOrder& r, const DOMElement* e) { r.setOrderItemID(tqd::intOf(e)); }}},
        {"IO",
         {u"RegisterDate",
          [](TqdClientOrder& r, const DOMElement* e) { r.setRegisterDate(tqd::textOf(e)); }}},
        {"IO",
         {u"DeliveryDate",
          [](TqdClientOrder& r, const DOMElement* e) { r.setDeliveryDate(tqd::textOf(e)); }}},
        {"IO",
         {u"ProductionPriorityID",
          [](TqdClientOrder& r, const DOMElement* e) { r.setProductionPriorityID(tqd::intOf(e)); }}},
        {"IO",
         {u"ProductionPriorityName",
          [](TqdClientOrder& r, const DOMElement* e) { r.setProductionPriorityName(tqd::textOf(e)); }}},
        {"IO",
         {u"ProductionStatusID",
          [](TqdClientOrder& r, const DOMElement* e) { r.setProductionStatusID(tqd::intOf(e)); }}},
        {"IO",
         {u"ProductionStatusName",
          [](TqdClientOrder& r, const DOMElement* e) { r.setProductionStatusName(tqd::textOf(e)); }}},
        {"IO",
         {u"LastManufacturingDate",
          [](TqdClientOrder& r, const DOMElement* e) { r.setLastManufacturingDate(tqd::textOf(e)); }}},
        {"IO", {u"ProductID", [](TqdClientOrder& r, const DOMElement* e) { r.setProductID(tqd::intOf(e)); }}},
        {"IO",
         {u"ProductReference",
          [](TqdClientOrder& r, const DOMElement* e) { r.setProductReference(tqd::textOf(e)); }}},
        {"IO",
         {u"ProductName", [](TqdClientOrder& r, const DOMElement* e) { r.setProductName(tqd::textOf(e)); }}},
        {"IO",
         {u"LineNumber", [](TqdClientOrder& r, const DOMElement* e) { r.setLineNumber(tqd::intOf(e)); }}},
        {"IO", {u"ToothID", [](TqdClientOrder& r, const DOMElement* e) { r.setToothID(tqd::intOf(e)); }}},
        {"IO",
         {u"ToothNumberUS",
          [](TqdClientOrder& r, const DOMElement* e) { r.setToothNumberUS(tqd::intOf(e)); }}},
        {"IO",
         {u"ToothNumberINT",
          [](TqdClientOrder& r, const DOMElement* e) { r.setToothNumberINT(tqd::intOf(e)); }}},
        {"IO", {u"ImplantID", [](TqdClientOrder& r, const DOMElement* e) { r.setImplantID(tqd::intOf(e)); }}},
        {"IO",
         {u"ImplantManufacturerReference",
          [](TqdClientOrder& r, const DOMElement* e) { r.setImplantManufacturerReference(tqd::textOf(e)); }}},
        {"IO",
         {u"ImplantName", [](TqdClientOrder& r, const DOMElement* e) { r.setImplantName(tqd::textOf(e)); }}},
        {"IO", {u"Quantity", [](TqdClientOrder& r, const DOMElement* e) { r.setQuantity(tqd::intOf(e)); }}},
        {"IO",
         {u"QuantityOperation",
          [](TqdClientOrder& r, const DOMElement* e) { r.setQuantityOperation(tqd::intOf(e)); }}},
        {"IO",
         {u"ToothNumberAll",
          [](TqdClientOrder& r, const DOMElement* e) { r.setToothNumberAll(tqd::textOf(e)); }}},
        {"IO",
         {u"ManufacturingOperationStatusID", [](TqdClientOrder& r, const DOMElement* e)
          { r.setManufacturingOperationStatusID(tqd::intOf(e)); }}},
        {"IO",
         {u"ManufacturingOperationStatusName", [](TqdClientOrder& r, const DOMElement* e)
          { r.setManufacturingOperationStatusName(tqd::textOf(e)); }}},
        {"IO",
         {u"DaysOnHold", [](TqdClientOrder& r, const DOMElement* e) { r.setDaysOnHold(tqd::intOf(e)); }}},
        {"IO", {u"RunNumber", [](TqdClientOrder& r, const DOMElement* e) { r.setRunNumber(tqd::intOf(e)); }}},
        {"IO",
         {u"ImageProcessingID",
          [](TqdClientOrder& r, const DOMElement* e) { r.setImageProcessingID(tqd::intOf(e)); }}},
        {"IO",
         {u"CustomerTotalOrders",
          [](TqdClientOrder& r, const DOMElement* e) { r.setCustomerTotalOrders(tqd::intOf(e)); }}},
        {"IO",
         {u"RestorationTypeID",
          [](TqdClientOrder& r, const DOMElement* e) { r.setRestorationTypeID(tqd::intOf(e)); }}},
        {"IO",
         {u"RestorationTypeReference",
          [](TqdClientOrder& r, const DOMElement* e) { r.setRestorationTypeReference(tqd::textOf(e)); }}},
        {"IO",
         {u"RestorationTypeName",
          [](TqdClientOrder& r, const DOMElement* e) { r.setRestorationTypeName(tqd::textOf(e)); }}},
        {"IO",
         {u"AttributeModelID",
          [](TqdClientOrder& r, const DOMElement* e) { r.setAttributeModelID(tqd::intOf(e)); }}},
        {"IO", {u"IsSplit", [](TqdClientOrder& r, const DOMElement* e) { r.setIsSplit(tqd::flagOf(e)); }}},
        {"IO", {u"Today", [](TqdClientOrder& r, const DOMElement* e) { r.setToday(tqd::textOf(e)); }}},
        {"IO", {u"IsLate", [](TqdClientOrder& r, const DOMElement* e) { r.setIsLate(tqd::flagOf(e)); }}},
        {"I",
         {u"QuantityTotal",
          [](TqdClientOrder& r, const DOMElement* e) { r.setQuantityTotal(tqd::intOf(e)); }}},
        {"I",
         {u"LineQuantityZirconia",
          [](TqdClientOrder& r, const DOMElement* e) { r.setLineQuantityZirconia(tqd::intOf(e)); }}},
        {"I",
         {u"LineQuantityTitanium",
          [](TqdClientOrder& r, const DOMElement* e) { r.setLineQuantityTitanium(tqd::intOf(e)); }}},
        {"I",
         {u"LineQuantitySunveil",
          [](TqdClientOrder& r, const DOMElement* e) { r.setLineQuantitySunveil(tqd::intOf(e)); }}},
        {"I",
         {u"LineQuantityCoboltCrome",
          [](TqdClientOrder& r, const DOMElement* e) { r.setLineQuantityCoboltCrome(tqd::intOf(e)); }}},
        {"I",
         {u"LineQuantitySRC",
          [](TqdClientOrder& r, const DOMElement* e) { r.setLineQuantitySRC(tqd::intOf(e)); }}},
        {"I",
         {u"LineQuantityConus",
          [](TqdClientOrder& r, const DOMElement* e) { r.setLineQuantityConus(tqd::intOf(e)); }}},
        {"I",
         {u"OrderRemakeTypeID",
          [](TqdClientOrder& r, const DOMElement* e) { r.setOrderRemakeTypeID(tqd::intOf(e)); }}},
        {"I",
         {u"OrderTypeID", [](TqdClientOrder& r, const DOMElement* e) { r.setOrderTypeID(tqd::intOf(e)); }}},
        {"I",
         {u"LabScannerReference",
          [](TqdClientOrder& r, const DOMElement* e) { r.setLabScannerReference(tqd::textOf(e)); }}},
        {"I",
         {u"LabScannerName",
          [](TqdClientOrder& r, const DOMElement* e) { r.setLabScannerName(tqd::textOf(e)); }}},
        {"I",
         {u"CustomerName",
          [](TqdClientOrder& r, const DOMElement* e) { r.setCustomerName(tqd::wideOf(e)); }}},
        {"I",
         {u"CustomerNotes",
          [](TqdClientOrder& r, const DOMElement* e) { r.setCustomerNotes(tqd::wideOf(e)); }}},
        {"I",
         {u"CountryCode", [](TqdClientOrder& r, const DOMElement* e) { r.setCountryCode(tqd::textOf(e)); }}},
        {"I",
         {u"ProductionNotes",
          [](TqdClientOrder& r, const DOMElement* e) { r.setProductionNotes(tqd::wideOf(e)); }}},
        {"I",
         {u"NewComments", [](TqdClientOrder& r, const DOMElement* e) { r.setNewComments(tqd::wideOf(e)); }}},
        {"I",
         {u"OnHoldReasons",
          [](TqdClientOrder& r, const DOMElement* e) { r.setOnHoldReasons(tqd::textOf(e)); }}},
        {"I",
         {u"ADTUserName", [](TqdClientOrder& r, const DOMElement* e) { r.setADTUserName(tqd::wideOf(e)); }}},
        {"I",
         {u"ADTFullName", [](TqdClientOrder& r, const DOMElement* e) { r.setADTFullName(tqd::wideOf(e)); }}},
        {"I",
         {u"OperationDueDate",
          [](TqdClientOrder& r, const DOMElement* e) { r.setOperationDueDate(tqd::textOf(e)); }}},
        {"I",
         {u"oiv_ValueString1",
          [](TqdClientOrder& r, const DOMElement* e) { r.setoiv_ValueString1(tqd::textOf(e)); }}},
        {"I",
         {u"oiv_ValueString2",
          [](TqdClientOrder& r, const DOMElement* e) { r.setoiv_ValueString2(tqd::textOf(e)); }}},
        {"I",
         {u"oiv_ValueString3",
          [](TqdClientOrder& r, const DOMElement* e) { r.setoiv_ValueString3(tqd::textOf(e)); }}},
        {"I",
         {u"oiv_ValueString4",
          [](TqdClientOrder& r, const DOMElement* e) { r.setoiv_ValueString4(tqd::textOf(e)); }}},
        {"I",
         {u"oiv_ValueString5",
          [](TqdClientOrder& r, const DOMElement* e) { r.setoiv_ValueString5(tqd::textOf(e)); }}},
        {"I",
         {u"OrderFolder", [](TqdClientOrder& r, const DOMElement* e) { r.setOrderFolder(tqd::textOf(e)); }}},
        {"I",
         {u"OrderContainsTolvek",
          [](TqdClientOrder& r, const DOMElement* e) { r.setOrderContainsTolvek(tqd::flagOf(e)); }}},
        {"I", {u"OrderTags", [](TqdClientOrder& r, const DOMElement* e) { r.setOrderTags(tqd::textOf(e)); }}},
        {"O",
         {u"StationStatusName",
          [](TqdClientOrder& r, const DOMElement* e) { r.setStationStatusName(tqd::textOf(e)); }}},
        {"O",
         {u"MaxRunNumber", [](TqdClientOrder& r, const DOMElement* e) { r.setRunNumber(tqd::intOf(e)); }}},
        {"O",
         {u"MaxManufacturingOperationStatusID", [](TqdClientOrder& r, const DOMElement* e)
          { r.setManufacturingOperationStatusID(tqd::intOf(e)); }}},
        {"O",
         {u"MaxManufacturingOperationStatusName", [](TqdClientOrder& r, const DOMElement* e)
          { r.setManufacturingOperationStatusName(tqd::textOf(e)); }}},
    };
    return fields;
}

// Picks the entries marked "IO" or "I", in table order. The selection is copied once into a
// static, so the returned reference stays valid and later calls do no filtering.
const std::vector<tqd::Field<TqdClientOrder>>& itemFields()
{
    static const auto fields = tqd::fieldsOf(allQueueFields(), "I");
    return fields;
}

// Picks the entries marked "IO" or "O". MaxRunNumber and RunNumber both end in setRunNumber, and
// the two MaxManufacturingOperationStatus elements likewise share the setters of their plain
// forms. If a row holds both forms, the one that comes later in the row wins, whatever the order
// of this table. Members that only "I" entries fill, such as QuantityTotal, keep their defaults.
const std::vector<tqd::Field<TqdClientOrder>>& orderFields()
{
    static const auto fields = tqd::fieldsOf(allQueueFields(), "O");
    return fields;
}

// Stores straight into the struct's public members, so no change is marked. An id whose element is
// missing stays -1, while an element that is present but empty gives 0 through intOf.
const std::vector<tqd::Field<TqdClientOrderOnHoldReason>>& reasonFields()
{
    using R = TqdClientOrderOnHoldReason;
    static const std::vector<tqd::Field<R>> fields = {
        {u"OrderID", [](R& r, const DOMElement* e) { r.OrderID = tqd::intOf(e); }},
        {u"OrderOnHoldReasonID", [](R& r, const DOMElement* e) { r.OrderOnHoldReasonID = tqd::intOf(e); }},
        {u"OnHoldReasonID", [](R& r, const DOMElement* e) { r.OnHoldReasonID = tqd::intOf(e); }},
        {u"OnHoldReasonName", [](R& r, const DOMElement* e) { r.OnHoldReasonName = tqd::textOf(e); }},
        {u"OnHoldReasonGroup", [](R& r, const DOMElement* e) { r.OnHoldReasonGroup = tqd::textOf(e); }},
        {u"CreatedByFullName", [](R& r, const DOMElement* e) { r.CreatedByFullName = tqd::textOf(e); }},
        {u"CreatedDate", [](R& r, const DOMElement* e) { r.CreatedDate = tqd::textOf(e); }},
        {u"CreatedComment", [](R& r, const DOMElement* e) { r.CreatedComment = tqd::textOf(e); }},
        {u"DispositionName", [](R& r, const DOMElement* e) { r.DispositionName = tqd::textOf(e); }},
        {u"OnHoldDispositionID", [](R& r, const DOMElement* e) { r.OnHoldDispositionID = tqd::intOf(e); }},
    };
    return fields;
}

// Active is read as a number like the ids, not with flagOf, so the text "1" becomes 1, whereas a
// word such as "true" would become 0.
const std::vector<tqd::Field<TqdClientMachine>>& machineFields()
{
    using R = TqdClientMachine;
    static const std::vector<tqd::Field<R>> fields = {
        {u"MachineID", [](R& r, const DOMElement* e) { r.MachineID = tqd::intOf(e); }},
        {u"MachineName", [](R& r, const DOMElement* e) { r.MachineName = tqd::textOf(e); }},
        {u"MachineTypeID", [](R& r, const DOMElement* e) { r.MachineTypeID = tqd::intOf(e); }},
        {u"Active", [](R& r, const DOMElement* e) { r.Active = tqd::intOf(e); }},
        {u"ExternalName", [](R& r, const DOMElement* e) { r.ExternalName = tqd::textOf(e); }},
        {u"Description", [](R& r, const DOMElement* e) { r.Description = tqd::textOf(e); }},
    };
    return fields;
}

// Goes through the setters, because the user is a DataObject: reading a non-empty value into a
// fresh user counts as a change.
const std::vector<tqd::Field<TqdClientUser>>& userFields()
{
    using R = TqdClientUser;
    static const std::vector<tqd::Field<R>> fields = {
        {u"UserName", [](R& r, const DOMElement* e) { r.setUserName(tqd::textOf(e)); }},
        {u"FirstName", [](R& r, const DOMElement* e) { r.setFirstName(tqd::textOf(e)); }},
        {u"LastName", [](R& r, const DOMElement* e) { r.setLastName(tqd::textOf(e)); }},
        {u"EMail", [](R& r, const DOMElement* e) { r.setEMail(tqd::textOf(e)); }},
        {u"TelephoneNumber", [](R& r, const DOMElement* e) { r.setTelephoneNumber(tqd::textOf(e)); }},
    };
    return fields;
}

// Tells whether the server may be asked for user data. The lookup is on unless the configuration
// turns it off.
bool lookupAvailable()
{
    try
    {
        return Config::getBool("TqdClient", "ADUserNameLookupAvailable");
    }
    catch (const ConfigItemNotFound&)
    {
        // A missing setting is a normal case and means on, so installations without the entry
        // still look users up. Only ConfigItemNotFound is handled here; another kind of exception
        // passes on to the caller.
        return true;
    }
}

} // namespace

// The query object keeps no address of its own. It goes into the shared TqdClient, so the address
// set last applies to every query object, including ones made earlier. Build the object right
// before its call.
TqdClientQuery::TqdClientQuery(const std::string& url)
{
    TqdClient::instance()->setUrl(url);
}

std::vector<TqdClientOrder> TqdClientQuery::getItemsForManufacturingOperation(int itemType,
                                                                              int manufacturingOperationId,
                                                                              const std::string& rowFilter)
{
    // With item type 2 and operation 15 the parameters read
    // "?ItemType=2&ManufacturingOperationID=15&RowFilter=" and then the filter. The filter uses
    // addEncoded because it arrives already encoded; add would encode it again and turn "%20" into
    // "%2520".
    const DOMElement* root = query(operation("GetItemsForManufacturingOperation")
                                       .add("ItemType", itemType)
                                       .add("ManufacturingOperationID", manufacturingOperationId)
                                       .addEncoded("RowFilter", rowFilter));
    // No rows is a valid answer here: an empty queue gives an empty list, not an exception as in
    // the reason and machine queries.
    return tqd::readRows(root, u"OrdersForManufacturingOperation", itemFields());
}

// Differs from the items query in the operation called, in the missing row filter and in the field
// table used. Both fill the same record type.
std::vector<TqdClientOrder> TqdClientQuery::getOrdersForManufacturingOperation(int itemType,
                                                                               int manufacturingOperationId)
{
    const DOMElement* root = query(operation("GetOrdersForManufacturingOperation")
                                       .add("ItemType", itemType)
                                       .add("ManufacturingOperationID", manufacturingOperationId));
    // The row tag is the same as in the items query, so the tag cannot show which query an answer
    // belongs to. Only the choice of orderFields makes the Max elements count.
    return tqd::readRows(root, u"OrdersForManufacturingOperation", orderFields());
}

// The onlyActive text is not checked here. It is percent-encoded and sent, so the caller must give
// the spelling the server expects.
std::vector<TqdClientOrderOnHoldReason> TqdClientQuery::getOrderOnHoldReasons(int orderId,
                                                                              const std::string& onlyActive)
{
    const DOMElement* root =
        query(operation("GetOrderOnHoldReasons").add("OrderID", orderId).add("OnlyActive", onlyActive));
    auto rows = tqd::readRows(root, u"OrderOnHoldReasons", reasonFields());
    // A caller never receives an empty list. An order without matching reasons ends in this
    // exception just as an answer of an unexpected shape does, so callers that regard no reasons
    // as normal have to catch it.
    if (rows.empty())
        throw TqdClientException("Invalid server response - no reason found");
    return rows;
}

// Takes its parameters in the order they are sent, the text first and the type id second, the
// reverse of getOrderOnHoldReasons.
std::vector<TqdClientMachine> TqdClientQuery::getMachines(const std::string& onlyActive, int machineTypeId)
{
    const DOMElement* root =
        query(operation("GetMachines").add("OnlyActive", onlyActive).add("MachineTypeID", machineTypeId));
    auto rows = tqd::readRows(root, u"Machines", machineFields());
    // As with the reasons, a machine type with no machines is reported as an exception, so code
    // after a successful call may use the first element.
    if (rows.empty())
        throw TqdClientException("Invalid server response - no machine found");
    return rows;
}

// Gives a user in one of two states: untouched, when no request was made, or filled from the
// answer. There is no separate signal, so a caller has to look at the contents to tell them apart.
TqdClientUser TqdClientQuery::adUserNameLookup(const std::string& userName)
{
    TqdClientUser user;
    // The name is tested first, so the configuration is not read for an empty one. Both cases
    // return the default user and not an exception, which lets callers carry on without directory
    // data.
    if (userName.empty() || !lookupAvailable())
        return user;
    const DOMElement* root = query(operation("ADUserNameLookup").add("UserName", userName));
    const DOMElement* last = nullptr;
    // Runs to the end without stopping at the first match. With two "User" elements only the
    // second is read, so values of the first never mix into the result. Reading inside the loop
    // would leave the first one's values wherever the second lacks an element.
    for (const DOMElement* child = root->getFirstElementChild(); child;
         child = child->getNextElementSibling())
        if (XMLString::equals(child->getTagName(), u"User"))
            last = child;
    // An answer without a "User" element is an error, in contrast to the early return above, where
    // the server was not asked.
    if (!last)
        throw TqdClientException("Invalid server response - no user info found");
    // Only the direct children of the chosen element are read. Those without an entry in
    // userFields are skipped.
    tqd::readFields(user, last, userFields());
    return user;
}

// Asks the server even for an empty name and does not look at the lookup setting, unlike
// adUserNameLookup.
bool TqdClientQuery::checkTQDUser(const std::string& userName)
{
    const DOMElement* root = query(operation("CheckTQDUser").add("UserName", userName));
    // The tag is compared first, so the text is fetched only from a "boolean" root. Another root
    // gives false and no exception, so false can also mean an unexpected answer. The text must
    // equal "true" in this letter case.
    return XMLString::equals(root->getTagName(), u"boolean") && TqdClient::getTextContents(root) == "true";
}

} // namespace KTV
