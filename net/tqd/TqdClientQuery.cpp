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
    return TqdClient::instance()->submit(request)->getDocumentElement();
}

tqd::QueryUrl operation(const char* name)
{
    return tqd::QueryUrl(TqdClient::instance()->getUrl(), name);
}

const std::vector<tqd::Field<TqdClientOrder>>& itemFields()
{
    static const std::vector<tqd::Field<TqdClientOrder>> fields = {
        {u"ID", [](TqdClientOrder& r, const DOMElement* e) { r.setID(tqd::intOf(e)); }},
        {u"OrderID", [](TqdClientOrder& r, const DOMElement* e) { r.setOrderID(tqd::intOf(e)); }},
        {u"OrderReference",
         [](TqdClientOrder& r, const DOMElement* e) { r.setOrderReference(tqd::textOf(e)); }},
        {u"OrderItemID", [](TqdClientOrder& r, const DOMElement* e) { r.setOrderItemID(tqd::intOf(e)); }},
        {u"RegisterDate", [](TqdClientOrder& r, const DOMElement* e) { r.setRegisterDate(tqd::textOf(e)); }},
        {u"DeliveryDate", [](TqdClientOrder& r, const DOMElement* e) { r.setDeliveryDate(tqd::textOf(e)); }},
        {u"ProductionPriorityID",
         [](TqdClientOrder& r, const DOMElement* e) { r.setProductionPriorityID(tqd::intOf(e)); }},
        {u"ProductionPriorityName",
         [](TqdClientOrder& r, const DOMElement* e) { r.setProductionPriorityName(tqd::textOf(e)); }},
        {u"ProductionStatusID",
         [](TqdClientOrder& r, const DOMElement* e) { r.setProductionStatusID(tqd::intOf(e)); }},
        {u"ProductionStatusName",
         [](TqdClientOrder& r, const DOMElement* e) { r.setProductionStatusName(tqd::textOf(e)); }},
        {u"LastManufacturingDate",
         [](TqdClientOrder& r, const DOMElement* e) { r.setLastManufacturingDate(tqd::textOf(e)); }},
        {u"ProductID", [](TqdClientOrder& r, const DOMElement* e) { r.setProductID(tqd::intOf(e)); }},
        {u"ProductReference",
         [](TqdClientOrder& r, const DOMElement* e) { r.setProductReference(tqd::textOf(e)); }},
        {u"ProductName", [](TqdClientOrder& r, const DOMElement* e) { r.setProductName(tqd::textOf(e)); }},
        {u"LineNumber", [](TqdClientOrder& r, const DOMElement* e) { r.setLineNumber(tqd::intOf(e)); }},
        {u"ToothID", [](TqdClientOrder& r, const DOMElement* e) { r.setToothID(tqd::intOf(e)); }},
        {u"ToothNumberUS", [](TqdClientOrder& r, const DOMElement* e) { r.setToothNumberUS(tqd::intOf(e)); }},
        {u"ToothNumberINT",
         [](TqdClientOrder& r, const DOMElement* e) { r.setToothNumberINT(tqd::intOf(e)); }},
        {u"ImplantID", [](TqdClientOrder& r, const DOMElement* e) { r.setImplantID(tqd::intOf(e)); }},
        {u"ImplantManufacturerReference",
         [](TqdClientOrder& r, const DOMElement* e) { r.setImplantManufacturerReference(tqd::textOf(e)); }},
        {u"ImplantName", [](TqdClientOrder& r, const DOMElement* e) { r.setImplantName(tqd::textOf(e)); }},
        {u"Quantity", [](TqdClientOrder& r, const DOMElement* e) { r.setQuantity(tqd::intOf(e)); }},
        {u"QuantityOperation",
         [](TqdClientOrder& r, const DOMElement* e) { r.setQuantityOperation(tqd::intOf(e)); }},
        {u"ToothNumberAll",
         [](TqdClientOrder& r, const DOMElement* e) { r.setToothNumberAll(tqd::textOf(e)); }},
        {u"ManufacturingOperationStatusID",
         [](TqdClientOrder& r, const DOMElement* e) { r.setManufacturingOperationStatusID(tqd::intOf(e)); }},
        {u"ManufacturingOperationStatusName", [](TqdClientOrder& r, const DOMElement* e)
         { r.setManufacturingOperationStatusName(tqd::textOf(e)); }},
        {u"DaysOnHold", [](TqdClientOrder& r, const DOMElement* e) { r.setDaysOnHold(tqd::intOf(e)); }},
        {u"RunNumber", [](TqdClientOrder& r, const DOMElement* e) { r.setRunNumber(tqd::intOf(e)); }},
        {u"ImageProcessingID",
         [](TqdClientOrder& r, const DOMElement* e) { r.setImageProcessingID(tqd::intOf(e)); }},
        {u"CustomerTotalOrders",
         [](TqdClientOrder& r, const DOMElement* e) { r.setCustomerTotalOrders(tqd::intOf(e)); }},
        {u"RestorationTypeID",
         [](TqdClientOrder& r, const DOMElement* e) { r.setRestorationTypeID(tqd::intOf(e)); }},
        {u"RestorationTypeReference",
         [](TqdClientOrder& r, const DOMElement* e) { r.setRestorationTypeReference(tqd::textOf(e)); }},
        {u"RestorationTypeName",
         [](TqdClientOrder& r, const DOMElement* e) { r.setRestorationTypeName(tqd::textOf(e)); }},
        {u"AttributeModelID",
         [](TqdClientOrder& r, const DOMElement* e) { r.setAttributeModelID(tqd::intOf(e)); }},
        {u"IsSplit", [](TqdClientOrder& r, const DOMElement* e) { r.setIsSplit(tqd::flagOf(e)); }},
        {u"Today", [](TqdClientOrder& r, const DOMElement* e) { r.setToday(tqd::textOf(e)); }},
        {u"IsLate", [](TqdClientOrder& r, const DOMElement* e) { r.setIsLate(tqd::flagOf(e)); }},
        {u"QuantityTotal", [](TqdClientOrder& r, const DOMElement* e) { r.setQuantityTotal(tqd::intOf(e)); }},
        {u"LineQuantityZirconia",
         [](TqdClientOrder& r, const DOMElement* e) { r.setLineQuantityZirconia(tqd::intOf(e)); }},
        {u"LineQuantityTitanium",
         [](TqdClientOrder& r, const DOMElement* e) { r.setLineQuantityTitanium(tqd::intOf(e)); }},
        {u"LineQuantitySunveil",
         [](TqdClientOrder& r, const DOMElement* e) { r.setLineQuantitySunveil(tqd::intOf(e)); }},
        {u"LineQuantityCoboltCrome",
         [](TqdClientOrder& r, const DOMElement* e) { r.setLineQuantityCoboltCrome(tqd::intOf(e)); }},
        {u"LineQuantitySRC",
         [](TqdClientOrder& r, const DOMElement* e) { r.setLineQuantitySRC(tqd::intOf(e)); }},
        {u"LineQuantityConus",
         [](TqdClientOrder& r, const DOMElement* e) { r.setLineQuantityConus(tqd::intOf(e)); }},
        {u"OrderRemakeTypeID",
         [](TqdClientOrder& r, const DOMElement* e) { r.setOrderRemakeTypeID(tqd::intOf(e)); }},
        {u"OrderTypeID", [](TqdClientOrder& r, const DOMElement* e) { r.setOrderTypeID(tqd::intOf(e)); }},
        {u"LabScannerReference",
         [](TqdClientOrder& r, const DOMElement* e) { r.setLabScannerReference(tqd::textOf(e)); }},
        {u"LabScannerName",
         [](TqdClientOrder& r, const DOMElement* e) { r.setLabScannerName(tqd::textOf(e)); }},
        {u"CustomerName", [](TqdClientOrder& r, const DOMElement* e) { r.setCustomerName(tqd::wideOf(e)); }},
        {u"CustomerNotes",
         [](TqdClientOrder& r, const DOMElement* e) { r.setCustomerNotes(tqd::wideOf(e)); }},
        {u"CountryCode", [](TqdClientOrder& r, const DOMElement* e) { r.setCountryCode(tqd::textOf(e)); }},
        {u"ProductionNotes",
         [](TqdClientOrder& r, const DOMElement* e) { r.setProductionNotes(tqd::wideOf(e)); }},
        {u"NewComments", [](TqdClientOrder& r, const DOMElement* e) { r.setNewComments(tqd::wideOf(e)); }},
        {u"OnHoldReasons",
         [](TqdClientOrder& r, const DOMElement* e) { r.setOnHoldReasons(tqd::textOf(e)); }},
        {u"ADTUserName", [](TqdClientOrder& r, const DOMElement* e) { r.setADTUserName(tqd::wideOf(e)); }},
        {u"ADTFullName", [](TqdClientOrder& r, const DOMElement* e) { r.setADTFullName(tqd::wideOf(e)); }},
        {u"OperationDueDate",
         [](TqdClientOrder& r, const DOMElement* e) { r.setOperationDueDate(tqd::textOf(e)); }},
        {u"oiv_ValueString1",
         [](TqdClientOrder& r, const DOMElement* e) { r.setoiv_ValueString1(tqd::textOf(e)); }},
        {u"oiv_ValueString2",
         [](TqdClientOrder& r, const DOMElement* e) { r.setoiv_ValueString2(tqd::textOf(e)); }},
        {u"oiv_ValueString3",
         [](TqdClientOrder& r, const DOMElement* e) { r.setoiv_ValueString3(tqd::textOf(e)); }},
        {u"oiv_ValueString4",
         [](TqdClientOrder& r, const DOMElement* e) { r.setoiv_ValueString4(tqd::textOf(e)); }},
        {u"oiv_ValueString5",
         [](TqdClientOrder& r, const DOMElement* e) { r.setoiv_ValueString5(tqd::textOf(e)); }},
        {u"OrderFolder", [](TqdClientOrder& r, const DOMElement* e) { r.setOrderFolder(tqd::textOf(e)); }},
        {u"OrderContainsTolvek",
         [](TqdClientOrder& r, const DOMElement* e) { r.setOrderContainsTolvek(tqd::flagOf(e)); }},
        {u"OrderTags", [](TqdClientOrder& r, const DOMElement* e) { r.setOrderTags(tqd::textOf(e)); }},
    };
    return fields;
}

const std::vector<tqd::Field<TqdClientOrder>>& orderFields()
{
    static const std::vector<tqd::Field<TqdClientOrder>> fields = {
        {u"ID", [](TqdClientOrder& r, const DOMElement* e) { r.setID(tqd::intOf(e)); }},
        {u"OrderID", [](TqdClientOrder& r, const DOMElement* e) { r.setOrderID(tqd::intOf(e)); }},
        {u"OrderReference",
         [](TqdClientOrder& r, const DOMElement* e) { r.setOrderReference(tqd::textOf(e)); }},
        {u"OrderItemID", [](TqdClientOrder& r, const DOMElement* e) { r.setOrderItemID(tqd::intOf(e)); }},
        {u"RegisterDate", [](TqdClientOrder& r, const DOMElement* e) { r.setRegisterDate(tqd::textOf(e)); }},
        {u"DeliveryDate", [](TqdClientOrder& r, const DOMElement* e) { r.setDeliveryDate(tqd::textOf(e)); }},
        {u"ProductionPriorityID",
         [](TqdClientOrder& r, const DOMElement* e) { r.setProductionPriorityID(tqd::intOf(e)); }},
        {u"ProductionPriorityName",
         [](TqdClientOrder& r, const DOMElement* e) { r.setProductionPriorityName(tqd::textOf(e)); }},
        {u"ProductionStatusID",
         [](TqdClientOrder& r, const DOMElement* e) { r.setProductionStatusID(tqd::intOf(e)); }},
        {u"ProductionStatusName",
         [](TqdClientOrder& r, const DOMElement* e) { r.setProductionStatusName(tqd::textOf(e)); }},
        {u"LastManufacturingDate",
         [](TqdClientOrder& r, const DOMElement* e) { r.setLastManufacturingDate(tqd::textOf(e)); }},
        {u"ProductID", [](TqdClientOrder& r, const DOMElement* e) { r.setProductID(tqd::intOf(e)); }},
        {u"ProductReference",
         [](TqdClientOrder& r, const DOMElement* e) { r.setProductReference(tqd::textOf(e)); }},
        {u"ProductName", [](TqdClientOrder& r, const DOMElement* e) { r.setProductName(tqd::textOf(e)); }},
        {u"LineNumber", [](TqdClientOrder& r, const DOMElement* e) { r.setLineNumber(tqd::intOf(e)); }},
        {u"ToothID", [](TqdClientOrder& r, const DOMElement* e) { r.setToothID(tqd::intOf(e)); }},
        {u"ToothNumberUS", [](TqdClientOrder& r, const DOMElement* e) { r.setToothNumberUS(tqd::intOf(e)); }},
        {u"ToothNumberINT",
         [](TqdClientOrder& r, const DOMElement* e) { r.setToothNumberINT(tqd::intOf(e)); }},
        {u"ImplantID", [](TqdClientOrder& r, const DOMElement* e) { r.setImplantID(tqd::intOf(e)); }},
        {u"ImplantManufacturerReference",
         [](TqdClientOrder& r, const DOMElement* e) { r.setImplantManufacturerReference(tqd::textOf(e)); }},
        {u"ImplantName", [](TqdClientOrder& r, const DOMElement* e) { r.setImplantName(tqd::textOf(e)); }},
        {u"Quantity", [](TqdClientOrder& r, const DOMElement* e) { r.setQuantity(tqd::intOf(e)); }},
        {u"QuantityOperation",
         [](TqdClientOrder& r, const DOMElement* e) { r.setQuantityOperation(tqd::intOf(e)); }},
        {u"ToothNumberAll",
         [](TqdClientOrder& r, const DOMElement* e) { r.setToothNumberAll(tqd::textOf(e)); }},
        {u"ManufacturingOperationStatusID",
         [](TqdClientOrder& r, const DOMElement* e) { r.setManufacturingOperationStatusID(tqd::intOf(e)); }},
        {u"ManufacturingOperationStatusName", [](TqdClientOrder& r, const DOMElement* e)
         { r.setManufacturingOperationStatusName(tqd::textOf(e)); }},
        {u"DaysOnHold", [](TqdClientOrder& r, const DOMElement* e) { r.setDaysOnHold(tqd::intOf(e)); }},
        {u"RunNumber", [](TqdClientOrder& r, const DOMElement* e) { r.setRunNumber(tqd::intOf(e)); }},
        {u"ImageProcessingID",
         [](TqdClientOrder& r, const DOMElement* e) { r.setImageProcessingID(tqd::intOf(e)); }},
        {u"CustomerTotalOrders",
         [](TqdClientOrder& r, const DOMElement* e) { r.setCustomerTotalOrders(tqd::intOf(e)); }},
        {u"RestorationTypeID",
         [](TqdClientOrder& r, const DOMElement* e) { r.setRestorationTypeID(tqd::intOf(e)); }},
        {u"RestorationTypeReference",
         [](TqdClientOrder& r, const DOMElement* e) { r.setRestorationTypeReference(tqd::textOf(e)); }},
        {u"RestorationTypeName",
         [](TqdClientOrder& r, const DOMElement* e) { r.setRestorationTypeName(tqd::textOf(e)); }},
        {u"AttributeModelID",
         [](TqdClientOrder& r, const DOMElement* e) { r.setAttributeModelID(tqd::intOf(e)); }},
        {u"IsSplit", [](TqdClientOrder& r, const DOMElement* e) { r.setIsSplit(tqd::flagOf(e)); }},
        {u"Today", [](TqdClientOrder& r, const DOMElement* e) { r.setToday(tqd::textOf(e)); }},
        {u"IsLate", [](TqdClientOrder& r, const DOMElement* e) { r.setIsLate(tqd::flagOf(e)); }},
        {u"StationStatusName",
         [](TqdClientOrder& r, const DOMElement* e) { r.setStationStatusName(tqd::textOf(e)); }},
        {u"MaxRunNumber", [](TqdClientOrder& r, const DOMElement* e) { r.setRunNumber(tqd::intOf(e)); }},
        {u"MaxManufacturingOperationStatusID",
         [](TqdClientOrder& r, const DOMElement* e) { r.setManufacturingOperationStatusID(tqd::intOf(e)); }},
        {u"MaxManufacturingOperationStatusName", [](TqdClientOrder& r, const DOMElement* e)
         { r.setManufacturingOperationStatusName(tqd::textOf(e)); }},
    };
    return fields;
}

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

bool lookupAvailable()
{
    try
    {
        return Config::getBool("TqdClient", "ADUserNameLookupAvailable");
    }
    catch (const ConfigItemNotFound&)
    {
        return true;
    }
}

} // namespace

TqdClientQuery::TqdClientQuery(const std::string& url)
{
    TqdClient::instance()->setUrl(url);
}

std::vector<TqdClientOrder> TqdClientQuery::getItemsForManufacturingOperation(int itemType,
                                                                              int manufacturingOperationId,
                                                                              const std::string& rowFilter)
{
    const DOMElement* root = query(operation("GetItemsForManufacturingOperation")
                                       .add("ItemType", itemType)
                                       .add("ManufacturingOperationID", manufacturingOperationId)
                                       .addEncoded("RowFilter", rowFilter));
    return tqd::readRows(root, u"OrdersForManufacturingOperation", itemFields());
}

std::vector<TqdClientOrder> TqdClientQuery::getOrdersForManufacturingOperation(int itemType,
                                                                               int manufacturingOperationId)
{
    const DOMElement* root = query(operation("GetOrdersForManufacturingOperation")
                                       .add("ItemType", itemType)
                                       .add("ManufacturingOperationID", manufacturingOperationId));
    return tqd::readRows(root, u"OrdersForManufacturingOperation", orderFields());
}

std::vector<TqdClientOrderOnHoldReason> TqdClientQuery::getOrderOnHoldReasons(int orderId,
                                                                              const std::string& onlyActive)
{
    const DOMElement* root =
        query(operation("GetOrderOnHoldReasons").add("OrderID", orderId).add("OnlyActive", onlyActive));
    auto rows = tqd::readRows(root, u"OrderOnHoldReasons", reasonFields());
    if (rows.empty())
        throw TqdClientException("Invalid server response - no reason found");
    return rows;
}

std::vector<TqdClientMachine> TqdClientQuery::getMachines(const std::string& onlyActive, int machineTypeId)
{
    const DOMElement* root =
        query(operation("GetMachines").add("OnlyActive", onlyActive).add("MachineTypeID", machineTypeId));
    auto rows = tqd::readRows(root, u"Machines", machineFields());
    if (rows.empty())
        throw TqdClientException("Invalid server response - no machine found");
    return rows;
}

TqdClientUser TqdClientQuery::adUserNameLookup(const std::string& userName)
{
    TqdClientUser user;
    if (userName.empty() || !lookupAvailable())
        return user;
    const DOMElement* root = query(operation("ADUserNameLookup").add("UserName", userName));
    const DOMElement* last = nullptr;
    for (const DOMElement* child = root->getFirstElementChild(); child;
         child = child->getNextElementSibling())
        if (XMLString::equals(child->getTagName(), u"User"))
            last = child;
    if (!last)
        throw TqdClientException("Invalid server response - no user info found");
    tqd::readFields(user, last, userFields());
    return user;
}

bool TqdClientQuery::checkTQDUser(const std::string& userName)
{
    const DOMElement* root = query(operation("CheckTQDUser").add("UserName", userName));
    return XMLString::equals(root->getTagName(), u"boolean") && TqdClient::getTextContents(root) == "true";
}

} // namespace KTV
