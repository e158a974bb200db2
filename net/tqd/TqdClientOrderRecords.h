/*
 * Passive holders for the workflow server's answers about an order, a customer, a manufacturing
 * event and an order's material codes. Nothing here parses or checks: numbers begin at -1, flags
 * at false and texts empty, and a member keeps that default when no element is stored into it.
 * Three types are open structs filled member by member, while the customer takes its values
 * through setters that note changes. A 0 is therefore a stored value and not a gap.
 */
#pragma once
// The order information, customer, manufacturing event and customer material records of the
// workflow server; every field is named as the answer element that fills it.

#include "data/records/DataObject.h"

#include <string>

namespace KTV
{

// No member tells whether it was written: an absent number shows as -1, but an absent flag looks
// like false and an absent text like an empty one. Filling the same object twice leaves the
// earlier value wherever the second answer has no element.
struct TqdClientOrderInfo
{
    std::string DeliveryDate;
    int OrderID = -1;
    std::string OrderReference;
    int Quantity = -1;
    int CustomerID = -1;
    std::string CustomerReference;
    std::string CustomerName;
    std::string OrderDate;
    int ProductionStatusID = -1;
    std::string ProductionStatusName;
    std::string CustomerNotes;
    std::string OurReference;
    std::string CustomerReferenceOrder;
    std::string CustomerOrderNumber;
    std::string OldOrderReference;
    std::string Salesman;
    int ImageProcessingID = -1;
    std::string ImageProcessingName;
    std::string ImageEmail;
    std::string DeliveryName;
    std::string DeliveryAddress1;
    std::string DeliveryAddress2;
    std::string DeliveryAddress3;
    std::string DeliveryAddress4;
    std::string DeliveryPostalCode;
    std::string DeliveryAreaState;
    std::string DeliveryCountryCode;
    std::string ProductionNotes;
    bool DesignApproved = false;
    std::string LastManufacturingDate;
    std::string ConfirmedDeliveryDate;
    int QuantityUnique = -1;
    std::string RegisterDate;
    int ProductionPriorityID = -1;
    std::string ProductionPriorityName;
    int DaysOnHold = -1;
    std::string ShipDate;
    int DaysTurnAroundTime = -1;
    // A number and not a flag, unlike DesignApproved. Compare it with a value, since the default
    // -1 counts as true in a bare condition.
    int LabScanning = -1;
    int LabScannerID = -1;
    std::string LabScannerName;
    std::string LabScannerReference;
    std::string CustomerDeliveryDate;
    std::string CountryCode;
    std::string OnHoldReasons;
    std::string OrderType;
    int WBXID = -1;
    std::string PreferenceProfileExtension;
    int OrderRemakeTypeID = -1;
    std::string OrderFolder;
    std::string OrderGuid;
    bool OrderContainsTolvek = false;
};

// A customer; every setter marks the record when the value changes.
class TqdClientCustomerInfo : public DataObject
{
public:
    int getCustomerID() const { return m_customerID; }
    void setCustomerID(int value) { change(m_customerID, value); }
    const std::string& getCustomerReference() const { return m_customerReference; }
    void setCustomerReference(const std::string& value) { change(m_customerReference, value); }
    const std::string& getCustomerName() const { return m_customerName; }
    void setCustomerName(const std::string& value) { change(m_customerName, value); }
    int getTotalOrders() const { return m_totalOrders; }
    void setTotalOrders(int value) { change(m_totalOrders, value); }
    bool getHasAutomationPreferenceProfile() const { return m_hasAutomationPreferenceProfile; }
    void setHasAutomationPreferenceProfile(bool value) { change(m_hasAutomationPreferenceProfile, value); }

private:
    // Assigning a member directly, without change, would alter the value but leave the record
    // unmarked.
    int m_customerID = -1;
    std::string m_customerReference;
    std::string m_customerName;
    int m_totalOrders = -1;
    bool m_hasAutomationPreferenceProfile = false;
};

// Ids and the names beside them arrive as separate elements. Nothing here keeps MachineID and
// MachineName in step, so code that alters one must alter the other.
struct TqdClientManufacturingEvent
{
    int OrderID = -1;
    std::string OrderReference;
    int ManufacturingEventID = -1;
    int ManufacturingStationID = -1;
    std::string ManufacturingStationName;
    int ManufacturingOperationID = -1;
    std::string ManufacturingOperationReference;
    std::string ManufacturingOperationName;
    std::string EventDate;
    int ToothNumberUS = -1;
    int ToothNumberINT = -1;
    int MachineID = -1;
    std::string MachineName;
    int OperatorID = -1;
    std::string FullName;
    std::string Comment;
    int ControlCodeID = -1;
    std::string ControlCodeName;
    std::string ToothNumberAll;
    int ItemType = -1;
    int ToothID = -1;
    std::string ControlCodeType;
};

// The customer material of an order: the server's codes as they come.
struct TqdClientCustomerMaterial
{
    int OrderID = -1;
    // The types follow no regular rhythm, so look at the declaration before using a code: D_18_1_7
    // is a flag, D_18_1_8 to D_18_1_10 are numbers, and D_18_1_5 is the one text. An unset number
    // is -1, but an unset flag cannot be told from a received false.
    int D_18_1_1 = -1;
    bool D_18_1_2 = false;
    int D_18_1_3 = -1;
    bool D_18_1_4 = false;
    std::string D_18_1_5;
    int D_18_1_6 = -1;
    bool D_18_1_7 = false;
    int D_18_1_8 = -1;
    int D_18_1_9 = -1;
    int D_18_1_10 = -1;
    bool D_18_1_11 = false;
    int D_18_1_12 = -1;
    bool D_18_1_13 = false;
    int D_18_1_14 = -1;
    bool D_18_1_15 = false;
    int D_18_1_16 = -1;
    bool D_18_1_17 = false;
    int D_18_1_18 = -1;
    int D_18_1_19 = -1;
    bool D_18_1_20 = false;
    int D_18_1_21 = -1;
    int D_18_1_22 = -1;
    int D_18_1_23 = -1;
    bool D_18_1_24 = false;
    int D_18_1_25 = -1;
    bool D_18_1_26 = false;
    int D_18_1_27 = -1;
    bool D_18_1_28 = false;
    int D_18_1_29 = -1;
    int D_18_1_30 = -1;
    bool D_18_1_31 = false;
    int D_18_1_32 = -1;
    bool D_18_1_33 = false;
    int D_18_1_34 = -1;
    bool D_18_1_35 = false;
    int D_18_1_36 = -1;
    bool D_18_1_37 = false;
    int D_18_1_38 = -1;
    int D_18_1_39 = -1;
    bool D_18_1_40 = false;
    int D_18_1_41 = -1;
    int D_18_1_42 = -1;
    int D_18_1_43 = -1;
    bool D_18_1_44 = false;
    int D_18_1_45 = -1;
    bool D_18_1_46 = false;
    int D_18_1_47 = -1;
    bool D_18_1_48 = false;
};

} // namespace KTV
