/*
 * Carries values for orders, customers, order items, users and the modeling work list, with no
 * logic beyond the accessors the field macro makes. The classes hold no pointers to one another,
 * so related records can be matched only through values such as the order and customer ids. A
 * fresh record holds placeholders (-1, -666, 0, false or empty text), and a reader has to tell
 * these from real answers.
 */
#pragma once
// The records the production workflow system answers with.

#include "data/records/DataObject.h"

#include <string>

namespace KTV::WF
{

// Information of one order of the workflow system.
class OrderInfo : public DataObject
{
    // Each line names a private member declared further down, which works because member function
    // bodies may use members declared later. A new field needs both the line here and a member of
    // the same type with a default.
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
    // Starts at -1 so that an order that was never filled differs from one whose id is 0.
    int m_orderId = -1;
    int m_wbxId = -1;
    int m_customerId = -1;
    std::string m_customerNotes;
    std::string m_productionNotes;
    bool m_designApproved = false;
    // The placeholder is an ordinary int, so it takes part in comparisons: a test such as status
    // >= 0 excludes it, while status < 1 lets it through.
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
    // Has the same unset value as the customer id in OrderInfo. An unfilled order and an unfilled
    // customer therefore compare equal at -1, so test for -1 before matching the two.
    int m_customerId = -1;
    std::string m_customerName;
    // With -1 as the unset value, 0 can stand for a customer without orders.
    int m_totalOrders = -1;
    // The flag and the link are independent members; setting one does not change the other, so
    // whoever fills the record has to set both.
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
    // Starts at 0 like the item and restoration types, not at -1 like the ids, so an unset value
    // cannot be told from a real 0.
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

// One order of the modeling work list, built from the rows of that order one query returned.
// Wide texts are UTF-32.
class ModelingQueue : public DataObject
{
    // 0 clocked in by the user, 1 on hold with new comments, 2 waiting to be taken.
    KTV_RECORD_FIELD(int, QueueCategory, m_queueCategory)
    KTV_RECORD_FIELD(std::string, DueDate, m_dueDate)
    KTV_RECORD_FIELD(std::string, RegisterDate, m_registerDate)
    KTV_RECORD_FIELD(int, AbutmentCount, m_abutmentCount)
    KTV_RECORD_FIELD(int, OrderNumber, m_orderNumber)
    KTV_RECORD_FIELD(std::wstring, CustomerName, m_customerName)
    KTV_RECORD_FIELD(std::string, CountryCode, m_countryCode)
    KTV_RECORD_FIELD(std::string, FinalizingEmployee, m_finalizingEmployee)
    KTV_RECORD_FIELD(std::wstring, CustomerNotes, m_customerNotes)
    KTV_RECORD_FIELD(std::wstring, ProductionNotes, m_productionNotes)
    KTV_RECORD_FIELD(std::wstring, NewComments, m_newComments)
    KTV_RECORD_FIELD(bool, FullContour, m_fullContour)
    KTV_RECORD_FIELD(bool, Cutback, m_cutback)
    KTV_RECORD_FIELD(bool, CrownWithoutTiBase, m_crownWithoutTiBase)
    KTV_RECORD_FIELD(bool, TempCrown, m_tempCrown)
    KTV_RECORD_FIELD(bool, Remake, m_remake)
    KTV_RECORD_FIELD(bool, RemakeType4, m_remakeType4)
    KTV_RECORD_FIELD(bool, ScrewRetained, m_screwRetained)
    KTV_RECORD_FIELD(bool, ConusOverdenture, m_conusOverdenture)
    KTV_RECORD_FIELD(bool, ConusBridge, m_conusBridge)
    KTV_RECORD_FIELD(bool, TiBase, m_tiBase)
    KTV_RECORD_FIELD(bool, Angled, m_angled)
    KTV_RECORD_FIELD(bool, Rerun, m_rerun)
    KTV_RECORD_FIELD(bool, SendImagesHold, m_sendImagesHold)
    KTV_RECORD_FIELD(bool, RemoteScanAttention, m_remoteScanAttention)
    KTV_RECORD_FIELD(int, CustomerTotalOrders, m_customerTotalOrders)
    KTV_RECORD_FIELD(std::string, LabScannerReference, m_labScannerReference)
    KTV_RECORD_FIELD(bool, Conus, m_conus)
    KTV_RECORD_FIELD(bool, ReadyForStructureDesign, m_readyForStructureDesign)
    KTV_RECORD_FIELD(bool, ConusStructureFile, m_conusStructureFile)
    KTV_RECORD_FIELD(bool, HealingAbutment, m_healingAbutment)
    KTV_RECORD_FIELD(bool, ContainsTolvek, m_containsTolvek)
    KTV_RECORD_FIELD(bool, TolvekSecond, m_tolvekSecond)
    // Not set by the workflow-server client.
    KTV_RECORD_FIELD(bool, ExtraFlag1, m_extraFlag1)
    KTV_RECORD_FIELD(bool, ExtraFlag2, m_extraFlag2)
    KTV_RECORD_FIELD(bool, ExtraFlag3, m_extraFlag3)
    KTV_RECORD_FIELD(bool, ExtraFlag4, m_extraFlag4)
    KTV_RECORD_FIELD(bool, Split, m_split)
    // Not set by the workflow-server client.
    KTV_RECORD_FIELD(int, ExtraValue, m_extraValue)
    KTV_RECORD_FIELD(std::string, OrderFolder, m_orderFolder)

private:
    // An entry whose category was never set reads as waiting to be taken, not as clocked in, which
    // is 0.
    int m_queueCategory = 2;
    std::string m_dueDate;
    std::string m_registerDate;
    // Can be counted up directly from 0. The customer's total below starts at -1 and must be
    // assigned instead: adding 3 to the unset value would give 2.
    int m_abutmentCount = 0;
    int m_orderNumber = -1;
    // Holding UTF-32 here relies on a four-byte wchar_t, as on Linux; on Windows the type has two
    // bytes.
    std::wstring m_customerName;
    std::string m_countryCode;
    std::string m_finalizingEmployee;
    std::wstring m_customerNotes;
    std::wstring m_productionNotes;
    std::wstring m_newComments;
    // False is the neutral start for combining a flag over several rows with a logical or: rows
    // with false, true, false give true.
    bool m_fullContour = false;
    bool m_cutback = false;
    bool m_crownWithoutTiBase = false;
    bool m_tempCrown = false;
    bool m_remake = false;
    bool m_remakeType4 = false;
    bool m_screwRetained = false;
    bool m_conusOverdenture = false;
    bool m_conusBridge = false;
    bool m_tiBase = false;
    bool m_angled = false;
    bool m_rerun = false;
    bool m_sendImagesHold = false;
    bool m_remoteScanAttention = false;
    int m_customerTotalOrders = -1;
    std::string m_labScannerReference;
    bool m_conus = false;
    bool m_readyForStructureDesign = false;
    bool m_conusStructureFile = false;
    bool m_healingAbutment = false;
    bool m_containsTolvek = false;
    bool m_tolvekSecond = false;
    bool m_extraFlag1 = false;
    bool m_extraFlag2 = false;
    bool m_extraFlag3 = false;
    bool m_extraFlag4 = false;
    bool m_split = false;
    // Stays at -1 in records from a source that does not set it, so -1 must not be read as an
    // answer.
    int m_extraValue = -1;
    std::string m_orderFolder;
};

} // namespace KTV::WF
