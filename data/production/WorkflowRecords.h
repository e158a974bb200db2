#pragma once
// The records the production workflow system answers with.

#include "data/records/DataObject.h"

#include <string>

namespace KTV::WF
{

// Information of one order of the workflow system.
class OrderInfo : public DataObject
{
    KTV_RECORD_FIELD(int, OrderId, m_orderId)
    KTV_RECORD_FIELD(int, WbxId, m_wbxId)
    KTV_RECORD_FIELD(int, CustomerId, m_customerId)
    KTV_RECORD_FIELD(std::string, CustomerNotes, m_customerNotes)
    KTV_RECORD_FIELD(std::string, ProductionNotes, m_productionNotes)
    KTV_RECORD_FIELD(bool, DesignApproved, m_designApproved)
    KTV_RECORD_FIELD(int, ProductionStatus, m_productionStatus)
    KTV_RECORD_FIELD(std::string, DeliveryCountryCode, m_deliveryCountryCode)
    KTV_RECORD_FIELD(std::string, CountryCode, m_countryCode)
    KTV_RECORD_FIELD(std::string, OrderFolder, m_orderFolder)
    KTV_RECORD_FIELD(std::string, OrderGuid, m_orderGuid)
    KTV_RECORD_FIELD(bool, ExtraFlag, m_extraFlag)

private:
    int m_orderId = -1;
    int m_wbxId = -1;
    int m_customerId = -1;
    std::string m_customerNotes;
    std::string m_productionNotes;
    bool m_designApproved = false;
    int m_productionStatus = -666; // unknown status
    std::string m_deliveryCountryCode;
    std::string m_countryCode;
    std::string m_orderFolder;
    std::string m_orderGuid;
    bool m_extraFlag = false;
};

// Information of one customer.
class CustomerInfo : public DataObject
{
    KTV_RECORD_FIELD(int, CustomerId, m_customerId)
    KTV_RECORD_FIELD(std::string, CustomerName, m_customerName)
    KTV_RECORD_FIELD(int, TotalOrders, m_totalOrders)
    KTV_RECORD_FIELD(bool, HasAutomationPreferenceProfile, m_hasAutomationPreferenceProfile)
    KTV_RECORD_FIELD(std::string, PreferenceProfileLink, m_preferenceProfileLink)

private:
    int m_customerId = -1;
    std::string m_customerName;
    int m_totalOrders = -1;
    bool m_hasAutomationPreferenceProfile = false;
    std::string m_preferenceProfileLink;
};

// One item of an order with its manufacturing operation.
class OrderItem : public DataObject
{
    KTV_RECORD_FIELD(std::string, OrderReference, m_orderReference)
    KTV_RECORD_FIELD(int, OrderId, m_orderId)
    KTV_RECORD_FIELD(int, OrderItemId, m_orderItemId)
    KTV_RECORD_FIELD(int, Workcenter, m_workcenter)
    KTV_RECORD_FIELD(int, OperationStatus, m_operationStatus)
    KTV_RECORD_FIELD(int, ToothId, m_toothId)
    KTV_RECORD_FIELD(int, ItemType, m_itemType)
    KTV_RECORD_FIELD(int, RestorationType, m_restorationType)
    KTV_RECORD_FIELD(int, ManufacturingOrderNumber, m_manufacturingOrderNumber)
    KTV_RECORD_FIELD(int, QuickChangeVersion, m_quickChangeVersion)
    KTV_RECORD_FIELD(std::string, ProductReference, m_productReference)

private:
    std::string m_orderReference;
    int m_orderId = -1;
    int m_orderItemId = -1;
    int m_workcenter = 0;
    int m_operationStatus = -666; // unknown status
    int m_toothId = -1;
    int m_itemType = 0;
    int m_restorationType = 0;
    int m_manufacturingOrderNumber = -1;
    int m_quickChangeVersion = -1;
    std::string m_productReference;
};

// A workflow user.
class User : public DataObject
{
    KTV_RECORD_FIELD(std::string, FullName, m_fullName)
    KTV_RECORD_FIELD(std::string, Email, m_email)

private:
    std::string m_fullName;
    std::string m_email;
};

} // namespace KTV::WF
