// The order, order-item, event and material queries of TqdClientQuery.

#include "data/orders/OrderNumberText.h"
#include "http/HttpGetRequest.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "tqd/TqdClient.h"
#include "tqd/TqdClientQuery.h"
#include "tqd/TqdRecordFields.h"

#include <xercesc/dom/DOM.hpp>

#include <cctype>
#include <cstdlib>

XERCES_CPP_NAMESPACE_USE

namespace KTV
{
namespace
{

const char* const emptyDocumentMessage = "Invalid server response - empty document returned.\n"
                                         "The problem is either case specific or network error occurred or "
                                         "TQD server is down.\n"
                                         "Please contact support.";

// The answer's root element; null when the client gave no document.
const DOMElement* submit(const tqd::QueryUrl& url)
{
    HttpGetRequest request(url.text());
    const DOMDocument* document = TqdClient::instance()->submit(request);
    return document ? document->getDocumentElement() : nullptr;
}

tqd::QueryUrl operation(const std::string& name)
{
    return tqd::QueryUrl(TqdClient::instance()->getUrl(), name.c_str());
}

bool is(const DOMElement* element, const char16_t* tag)
{
    return XMLString::equals(element->getTagName(), tag);
}

const DOMElement* lastChild(const DOMElement* root, const char16_t* tag)
{
    const DOMElement* last = nullptr;
    for (const DOMElement* child = root->getFirstElementChild(); child;
         child = child->getNextElementSibling())
        if (is(child, tag))
            last = child;
    return last;
}

std::string lowered(std::string text)
{
    toLower(text);
    return text;
}

const char16_t* const printedModelTag = u"Varnholt.QRB.Contracts.ItemTypes.V1.PrintedModels.PrintedModel";
const char16_t* const hardCrownTag = u"Varnholt.QRB.Contracts.ItemTypes.V1.HardCrowns.HardCrown";
const char16_t* const crownFileTag = u"Varnholt.QRB.Contracts.ItemTypes.V1.CrownFiles.CrownFile";
const char16_t* const tempCrownTag = u"Varnholt.QRB.Contracts.ItemTypes.V1.TempCrowns.TempCrown";

bool screwAccessAngled(const DOMElement* element)
{
    return lowered(tqd::contentOf(element)) == "angled";
}

// "false" in any letter case is false; every other text, the empty one included, is true.
bool trueUnlessFalse(const DOMElement* element)
{
    return lowered(tqd::contentOf(element)) != "false";
}

const std::vector<tqd::Field<TqdClientOrderItem>>& crownFields()
{
    using R = TqdClientOrderItem;
    static const std::vector<tqd::Field<R>> fields = {
        {u"HardCrownType", [](R& r, const DOMElement* e) { r.HardCrownType = tqd::textOf(e); }},
        {u"HardCrownMaterial", [](R& r, const DOMElement* e) { r.HardCrownMaterial = tqd::textOf(e); }},
        {u"ShadeReference", [](R& r, const DOMElement* e) { r.ShadeReference = tqd::textOf(e); }},
        {u"ShadeDescription", [](R& r, const DOMElement* e) { r.ShadeDescription = tqd::textOf(e); }},
        {u"Polish", [](R& r, const DOMElement* e) { r.Polish = trueUnlessFalse(e); }},
        {u"DistanceDistal", [](R& r, const DOMElement* e) { r.DistanceDistal = tqd::doubleOf(e); }},
        {u"DistanceFacial", [](R& r, const DOMElement* e) { r.DistanceFacial = tqd::doubleOf(e); }},
        {u"DistanceLingual", [](R& r, const DOMElement* e) { r.DistanceLingual = tqd::doubleOf(e); }},
        {u"DistanceMesial", [](R& r, const DOMElement* e) { r.DistanceMesial = tqd::doubleOf(e); }},
        {u"DistanceOcclusal", [](R& r, const DOMElement* e) { r.DistanceOcclusal = tqd::doubleOf(e); }},
        {u"HardCrownSubType", [](R& r, const DOMElement* e) { r.HardCrownSubType = tqd::textOf(e); }},
        {u"CrownSubType", [](R& r, const DOMElement* e) { r.HardCrownSubType = tqd::textOf(e); }},
        {u"ScrewAccessType", [](R& r, const DOMElement* e) { r.ScrewAccessAngled = screwAccessAngled(e); }},
    };
    return fields;
}

const std::vector<tqd::Field<TqdClientOrderItem>>& tempCrownFields()
{
    using R = TqdClientOrderItem;
    static const std::vector<tqd::Field<R>> fields = {
        {u"Material", [](R& r, const DOMElement* e) { r.TempCrownMaterial = tqd::textOf(e); }},
        {u"Shade",
         [](R& r, const DOMElement* e)
         {
             const std::string shade = tqd::textOf(e);
             r.Shade = shade.compare(0, 5, "SHADE") == 0 ? shade.substr(5) : shade;
         }},
        {u"OutOfOcclusion", [](R& r, const DOMElement* e) { r.OutOfOcclusion = trueUnlessFalse(e); }},
        {u"SplintedGroup", [](R& r, const DOMElement* e) { r.SplintedGroup = tqd::intOf(e); }},
    };
    return fields;
}

const std::vector<tqd::Field<TqdClientOrderItem>>& printedModelFields()
{
    using R = TqdClientOrderItem;
    static const std::vector<tqd::Field<R>> fields = {
        {u"ModelType", [](R& r, const DOMElement* e) { r.ModelType = tqd::textOf(e); }},
    };
    return fields;
}

// The item-level elements of the versioned form, then its sub-items.
const std::vector<tqd::Field<TqdClientOrderItem>>& versionedItemFields()
{
    using R = TqdClientOrderItem;
    static const std::vector<tqd::Field<R>> fields = []
    {
        std::vector<tqd::Field<R>> all = tqd::orderItemFieldsOfVersionedAttributeModel();
        all.push_back({u"ScrewAccessType",
                       [](R& r, const DOMElement* e) { r.ScrewAccessAngled = screwAccessAngled(e); }});
        all.push_back({printedModelTag, [](R& r, const DOMElement* e)
                       {
                           r.IsPrintedModel = true;
                           tqd::readFields(r, e, printedModelFields());
                       }});
        for (const char16_t* tag : {hardCrownTag, crownFileTag})
            all.push_back({tag, [](R& r, const DOMElement* e)
                           {
                               r.IsCrown = true;
                               tqd::readFields(r, e, crownFields());
                           }});
        all.push_back({tempCrownTag, [](R& r, const DOMElement* e)
                       {
                           r.IsCrown = true;
                           tqd::readFields(r, e, tempCrownFields());
                       }});
        return all;
    }();
    return fields;
}

const std::vector<tqd::Field<TqdClientOrder>>& workInProcessFields()
{
    using R = TqdClientOrder;
    static const std::vector<tqd::Field<R>> fields = {
        {u"OrderID", [](R& r, const DOMElement* e) { r.setOrderID(tqd::intOf(e)); }},
        {u"OrderReference", [](R& r, const DOMElement* e) { r.setOrderReference(tqd::textOf(e)); }},
        {u"RegisterDate", [](R& r, const DOMElement* e) { r.setRegisterDate(tqd::textOf(e)); }},
        {u"DeliveryDate", [](R& r, const DOMElement* e) { r.setDeliveryDate(tqd::textOf(e)); }},
        {u"ProductionStatusID", [](R& r, const DOMElement* e) { r.setProductionStatusID(tqd::intOf(e)); }},
        {u"ProductionStatusName",
         [](R& r, const DOMElement* e) { r.setProductionStatusName(tqd::textOf(e)); }},
        {u"ProductionPriorityID",
         [](R& r, const DOMElement* e) { r.setProductionPriorityID(tqd::intOf(e)); }},
        {u"ProductionPriorityName",
         [](R& r, const DOMElement* e) { r.setProductionPriorityName(tqd::textOf(e)); }},
    };
    return fields;
}

const std::vector<tqd::Field<TqdClientOrderItem>>& operationFields()
{
    using R = TqdClientOrderItem;
    static const std::vector<tqd::Field<R>> fields = {
        {u"ScheduleNumber",
         [](R& r, const DOMElement* e) { r.OrderReference = toOrderReference(tqd::intOf(e)); }},
        {u"ManufacturingOrderNumber",
         [](R& r, const DOMElement* e) { r.ManufacturingOrderNumber = tqd::intOf(e); }},
        {u"ManufacturingOperationID",
         [](R& r, const DOMElement* e) { r.ManufacturingOperationID = tqd::intOf(e); }},
        {u"ManufacturingOperationReference",
         [](R& r, const DOMElement* e) { r.ManufacturingOperationReference = tqd::textOf(e); }},
        {u"ManufacturingOperationName",
         [](R& r, const DOMElement* e) { r.ManufacturingOperationName = tqd::textOf(e); }},
        {u"PlannedFinishDate", [](R& r, const DOMElement* e) { r.PlannedFinishDate = tqd::textOf(e); }},
        {u"CalculatedFinishDate", [](R& r, const DOMElement* e) { r.CalculatedFinishDate = tqd::textOf(e); }},
    };
    return fields;
}

// The order-item elements of the item whose connections are asked for.
const std::vector<tqd::Field<TqdClientOrderItem>>& providedItemFields()
{
    using R = TqdClientOrderItem;
    static const std::vector<tqd::Field<R>> fields = []
    {
        std::vector<tqd::Field<R>> picked;
        for (const auto& field : tqd::orderItemFieldsOfOrderItems())
            for (const char16_t* tag :
                 {u"OrderID", u"OrderReference", u"OrderItemID", u"ManufacturingOrderNumber", u"LineNumber",
                  u"ProductID", u"ProductReference", u"ProductName", u"ManufacturingOperationID",
                  u"ManufacturingOperationReference", u"ManufacturingOperationName",
                  u"ManufacturingOperationStatusID", u"ManufacturingOperationStatusName",
                  u"ManufacturingRouteID", u"ToothID", u"AttributeModelID", u"AttributeModelName",
                  u"QuickChangeVersion"})
                if (XMLString::equals(field.tag, tag))
                    picked.push_back(field);
        return picked;
    }();
    return fields;
}

const std::vector<tqd::Field<TqdClientOrderItem>>& superStructureFields()
{
    using R = TqdClientOrderItem;
    static const std::vector<tqd::Field<R>> fields = {
        {u"SuperStructureType", [](R& r, const DOMElement* e) { r.SuperStructureType = tqd::textOf(e); }},
        {u"SurfaceType", [](R& r, const DOMElement* e) { r.SurfaceType = tqd::textOf(e); }},
        {u"MillFrom", [](R& r, const DOMElement* e) { r.MillFrom = tqd::textOf(e); }},
        {u"NumberOfPieces", [](R& r, const DOMElement* e) { r.NumberOfPieces = tqd::intOf(e); }},
        {u"NumberOfConnections", [](R& r, const DOMElement* e) { r.NumberOfConnections = tqd::intOf(e); }},
        {u"NumberOfExtensions", [](R& r, const DOMElement* e) { r.NumberOfExtensions = tqd::intOf(e); }},
        {u"NumberOfElements", [](R& r, const DOMElement* e) { r.NumberOfElements = tqd::intOf(e); }},
        {u"NumberOfParts", [](R& r, const DOMElement* e) { r.NumberOfParts = tqd::intOf(e); }},
        {u"DistanceToGingiva", [](R& r, const DOMElement* e) { r.DistanceToGingiva = tqd::doubleOf(e); }},
        {u"CutBackFacialLingual",
         [](R& r, const DOMElement* e) { r.CutBackFacialLingual = tqd::doubleOf(e); }},
        {u"CutBackMesialDistal", [](R& r, const DOMElement* e) { r.CutBackMesialDistal = tqd::doubleOf(e); }},
        {u"CutBackOcclusal", [](R& r, const DOMElement* e) { r.CutBackOcclusal = tqd::doubleOf(e); }},
        {u"BarAngel", [](R& r, const DOMElement* e) { r.BarAngel = compareToTrue(tqd::contentOf(e)); }},
        {u"AdaptToGingiva",
         [](R& r, const DOMElement* e) { r.AdaptToGingiva = compareToTrue(tqd::contentOf(e)); }},
        {u"ProvisionsForAttachments",
         [](R& r, const DOMElement* e) { r.ProvisionsForAttachments = compareToTrue(tqd::contentOf(e)); }},
        {u"HighGlossLingual",
         [](R& r, const DOMElement* e) { r.HighGlossLingual = compareToTrue(tqd::contentOf(e)); }},
        {u"HighGlossBasal",
         [](R& r, const DOMElement* e) { r.HighGlossBasal = compareToTrue(tqd::contentOf(e)); }},
        {u"ExtraRetention", [](R& r, const DOMElement* e) { r.ExtraRetention = tqd::flagOf(e); }},
        {u"CleaningSpaces", [](R& r, const DOMElement* e) { r.CleaningSpaces = tqd::flagOf(e); }},
        {u"Level", [](R& r, const DOMElement* e) { r.Level = tqd::flagOf(e); }},
        {u"CutbackMargin", [](R& r, const DOMElement* e) { r.CutbackMargin = tqd::flagOf(e); }},
        {u"VeneeringMethod", [](R& r, const DOMElement* e) { r.VeneeringMethod = tqd::flagOf(e); }},
    };
    return fields;
}

// The number after the first underscore of a connection reference (the whole text without one).
int connectionNumber(const std::string& reference)
{
    const std::size_t underscore = reference.find('_');
    return std::atoi(reference.c_str() + (underscore == std::string::npos ? 0 : underscore + 1));
}

// One "Connection": its elements up to "ConnectionType", which appends the working record.
void readConnection(TqdClientOrderItem& item, const DOMElement* connection,
                    std::vector<TqdClientOrderItem>& items)
{
    for (const DOMElement* child = connection->getFirstElementChild(); child;
         child = child->getNextElementSibling())
    {
        if (is(child, u"ConnectionReference"))
        {
            item.ConnectionReference = tqd::textOf(child);
            item.ImplantID = item.InterfaceID = connectionNumber(item.ConnectionReference);
        }
        else if (is(child, u"ConnectionName"))
            item.ConnectionName = tqd::textOf(child);
        else if (is(child, u"ManufacturerName"))
            item.ManufacturerName = tqd::textOf(child);
        else if (is(child, u"ConnectionType"))
        {
            item.ConnectionType = tqd::textOf(child);
            if (item.ConnectionType == "Implant")
                item.ConnectsToImplant = true;
            else if (item.ConnectionType == "Abutment")
                item.ConnectsToAbutment = true;
            items.push_back(item);
            return;
        }
    }
}

void readSuperStructure(TqdClientOrderItem& item, const DOMElement* preferences,
                        std::vector<TqdClientOrderItem>& items)
{
    const auto& fields = superStructureFields();
    for (const DOMElement* child = preferences->getFirstElementChild(); child;
         child = child->getNextElementSibling())
    {
        if (!is(child, u"SuperStructureConnections"))
        {
            for (const auto& field : fields)
                if (is(child, field.tag))
                {
                    field.store(item, child);
                    break;
                }
            continue;
        }
        for (const DOMElement* entry = child->getFirstElementChild(); entry;
             entry = entry->getNextElementSibling())
        {
            if (is(entry, u"ToothNumber"))
            {
                for (const DOMElement* tooth = entry->getFirstElementChild(); tooth;
                     tooth = tooth->getNextElementSibling())
                    if (is(tooth, u"ToothNumberId"))
                        item.ToothID = tqd::intOf(tooth);
                    else if (is(tooth, u"ToothNumberInt"))
                        item.ToothNumberINT = tqd::intOf(tooth);
            }
            else if (is(entry, u"Connection"))
                readConnection(item, entry, items);
        }
    }
}

} // namespace

int TqdClientQuery::getOrderIDFromReference(const std::string& orderReference)
{
    const DOMElement* root =
        submit(operation("GetOrderIDFromReference").add("OrderReference", orderReference));
    return is(root, u"int") ? tqd::intOf(root) : -1;
}

TqdClientOrderInfo TqdClientQuery::getOrderInfo(const int& orderId)
{
    const DOMElement* root = submit(operation("GetOrderInfo").add("OrderID", orderId));
    TqdClientOrderInfo info;
    const DOMElement* selected = lastChild(root, u"OrderInfo");
    if (!selected)
        throw TqdClientException("Invalid server response - no order info found");
    tqd::readFields(info, selected, tqd::orderInfoFields());
    return info;
}

TqdClientCustomerInfo TqdClientQuery::getCustomerInfo(const int& customerId)
{
    using R = TqdClientCustomerInfo;
    static const std::vector<tqd::Field<R>> fields = {
        {u"CustomerID", [](R& r, const DOMElement* e) { r.setCustomerID(tqd::intOf(e)); }},
        {u"CustomerReference", [](R& r, const DOMElement* e) { r.setCustomerReference(tqd::textOf(e)); }},
        {u"CustomerName", [](R& r, const DOMElement* e) { r.setCustomerName(tqd::textOf(e)); }},
        {u"TotalOrders", [](R& r, const DOMElement* e) { r.setTotalOrders(tqd::intOf(e)); }},
        {u"HasAutomationPreferenceProfile",
         [](R& r, const DOMElement* e) { r.setHasAutomationPreferenceProfile(tqd::flagOf(e)); }},
    };
    TqdClientCustomerInfo customer;
    const DOMElement* root = submit(operation("GetCustomerInfo").add("CustomerID", customerId));
    bool found = false;
    for (const DOMElement* child = root->getFirstElementChild(); child;
         child = child->getNextElementSibling())
        if (is(child, u"CustomerInfo"))
        {
            found = found || child->getFirstElementChild() != nullptr;
            tqd::readFields(customer, child, fields);
        }
    if (!found)
        throw TqdClientException("Invalid server response - no customer info found");
    return customer;
}

std::vector<TqdClientOrderItem> TqdClientQuery::getOrderItems(const int& orderId)
{
    const DOMElement* root = submit(operation("GetOrderItems").add("OrderID", orderId));
    auto items = tqd::readRows(root, u"OrderItems", tqd::orderItemFieldsOfOrderItems());
    if (items.empty())
        throw TqdClientException("Invalid server response - no order item found");
    return items;
}

void TqdClientQuery::getOrderItemAbutmentDataFromReference(const std::string& orderReference,
                                                           const int& toothId, const bool& onlyPrimary,
                                                           TqdClientOrderInfo& orderInfo,
                                                           std::vector<TqdClientOrderItem>& items)
{
    const std::string version = Config::getString("TqdVersion", "GetOrderItemAbutmentDataFromReference");
    const DOMElement* root = submit(operation("GetOrderItemAbutmentDataFromReference" + version)
                                        .add("OrderReference", orderReference)
                                        .add("ToothID", toothId)
                                        .addEncoded("OnlyPrimary", onlyPrimary ? "true" : "false"));
    if (!root)
        return;
    for (const DOMElement* child = root->getFirstElementChild(); child;
         child = child->getNextElementSibling())
        if (is(child, u"OrderInfo"))
            tqd::readFields(orderInfo, child, tqd::orderInfoFieldsOfAbutmentData());
        else if (is(child, u"OrderItemsByAttributeModel"))
        {
            TqdClientOrderItem item;
            tqd::readFields(item, child, tqd::orderItemFieldsOfAbutmentData());
            items.push_back(item);
        }
}

std::vector<TqdClientManufacturingEvent> TqdClientQuery::getManufacturingEvents(const int& orderId)
{
    const DOMElement* root = submit(operation("GetManufacturingEvents").add("OrderID", orderId));
    auto events = tqd::readRows(root, u"Table1", tqd::manufacturingEventFields());
    if (events.empty())
        throw TqdClientException("Invalid server response - no manufacturing event found");
    return events;
}

std::vector<TqdClientOrderItem> TqdClientQuery::getOrderItemsByAttributeModel(const int& orderId,
                                                                              const int& attributeModelId)
{
    const DOMElement* root = submit(operation("GetOrderItemsByAttributeModel")
                                        .add("OrderID", orderId)
                                        .add("AttributeModelId", attributeModelId));
    if (!root)
        throw TqdClientException(emptyDocumentMessage);
    return tqd::readRows(root, u"OrderItemsByAttributeModel", tqd::orderItemFieldsOfAttributeModel());
}

void TqdClientQuery::getOrderItemsByAttributeModel(std::vector<TqdClientOrderItem>& items, const int& orderId,
                                                   const int& attributeModelId, std::string onlyActive)
{
    const int version = Config::getInt("TqdVersion", "GetOrderItemsByAttributeModel");
    tqd::QueryUrl url = operation("GetOrderItemsByAttributeModel" + std::to_string(version));
    url.add("OrderID", orderId).add("AttributeModelId", attributeModelId);
    if (version >= 3)
        url.add("OnlyActive", onlyActive);
    const DOMElement* root = submit(url);
    if (!root)
        return;
    for (auto& item : tqd::readRows(root, u"OrderItemsByAttributeModel", versionedItemFields()))
        items.push_back(std::move(item));
}

std::vector<TqdClientOrderItem> TqdClientQuery::getOrderItemsByAttributeModel(const int& orderId,
                                                                              const int& attributeModelId,
                                                                              std::string onlyActive)
{
    std::vector<TqdClientOrderItem> items;
    getOrderItemsByAttributeModel(items, orderId, attributeModelId, std::move(onlyActive));
    return items;
}

TqdClientCustomerMaterial TqdClientQuery::getOrderCustomerMaterial(const int& orderId)
{
    const DOMElement* root = submit(operation("GetOrderCustomerMaterial").add("OrderID", orderId));
    TqdClientCustomerMaterial material;
    if (!root)
        return material;
    const DOMElement* selected = lastChild(root, u"D_18_1");
    if (!selected)
        throw TqdClientException("Invalid server response - no order customer material found");
    if (!selected->hasChildNodes())
        return material;
    material.OrderID = orderId;
    tqd::readFields(material, selected, tqd::customerMaterialFields());
    return material;
}

std::vector<TqdClientOrder> TqdClientQuery::getWorkInProcess(const int& itemType,
                                                             const std::string& rowFilter)
{
    const DOMElement* root =
        submit(operation("GetWorkInProcess").add("ItemType", itemType).add("RowFilter", rowFilter));
    if (!root)
        return {};
    auto orders = tqd::readRows(root, u"WorkInProcess", workInProcessFields());
    if (orders.empty())
        throw TqdClientException("Invalid server response - no work in process found");
    return orders;
}

std::vector<TqdClientOrderItem>
TqdClientQuery::getOrderWithProvidedOrderItemId(std::vector<TqdClientOrderItem>& items,
                                                const int& orderItemId)
{
    const DOMElement* root =
        submit(operation("GetOrderWithProvidedOrderItemId").add("OrderItemId", orderItemId));
    if (!root)
        return items;
    bool found = false;
    for (const DOMElement* child = root->getFirstElementChild(); child;
         child = child->getNextElementSibling())
    {
        if (!is(child, u"OrderItems"))
            continue;
        found = true;
        TqdClientOrderItem working;
        tqd::readFields(working, child, providedItemFields());
        for (const DOMElement* details = child->getFirstElementChild(); details;
             details = details->getNextElementSibling())
        {
            if (!is(details, u"OrderItemDetails"))
                continue;
            for (const DOMElement* preferences = details->getFirstElementChild(); preferences;
                 preferences = preferences->getNextElementSibling())
                if (is(preferences, u"SuperStructurePreferences"))
                    readSuperStructure(working, preferences, items);
        }
    }
    if (!found)
        throw TqdClientException("Invalid server response - no order item found");
    return items;
}

std::vector<TqdClientOrderItem> TqdClientQuery::getOrderItemOperations(const int& orderItemId)
{
    const DOMElement* root = submit(operation("GetOrderItemOperations").add("OrderItemID", orderItemId));
    if (!root)
        return {};
    auto operations = tqd::readRows(root, u"OrderItemOperations", operationFields());
    if (operations.empty() && orderItemId > 0)
        throw TqdClientException("Invalid server response - no order item operation found");
    return operations;
}

} // namespace KTV
