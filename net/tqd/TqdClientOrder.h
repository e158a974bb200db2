/*
 * Holds the values of one answer row as plain data. A new object starts unfilled, with numbers at
 * -1, flags false and texts empty; a caller writes the values through the setters, in whatever
 * order, and readers take them back through the getters. The setters hand the field and the new
 * value to change, inherited from DataObject, instead of assigning directly, so writes pass
 * through the base class. Nothing is computed, converted or validated here: related values such as
 * an id and its name agree only if the caller set both.
 */
#pragma once
// One row of the manufacturing-operation queue queries and of the work-in-process query: an order or
// an order item waiting at an operation. Every field is named as the answer element that fills it.

#include "data/records/DataObject.h"

#include <string>

namespace KTV
{

// Adding a value takes three matching parts: a private member with its default, a getter, and a
// setter that goes through change. A setter that assigned the member itself would bypass whatever
// the base class does on a write.
class TqdClientOrder : public DataObject
{
public:
    // Three separate ids live in a row: this one, the order's and the order item's. None is
    // derived from another, so setting one leaves the others at their old value, or at -1 if they
    // were never filled. Test for -1 before using one as a key.
    int getID() const { return m_iD; }
    void setID(int value) { change(m_iD, value); }
    int getOrderID() const { return m_orderID; }
    void setOrderID(int value) { change(m_orderID, value); }
    // Text getters return a reference to the member, not a copy. It is valid only while this
    // object lives, and it refers to the field itself, so a later set can show through it. Copy
    // the text if the old value has to survive.
    const std::string& getOrderReference() const { return m_orderReference; }
    void setOrderReference(const std::string& value) { change(m_orderReference, value); }
    int getOrderItemID() const { return m_orderItemID; }
    void setOrderItemID(int value) { change(m_orderItemID, value); }
    // Dates are kept as the text they were given and are never parsed, here or in the other date
    // fields. An empty text means no date was filled in, so check for that before parsing, and do
    // not rely on text comparison for date order unless the format is known to allow it.
    const std::string& getRegisterDate() const { return m_registerDate; }
    void setRegisterDate(const std::string& value) { change(m_registerDate, value); }
    const std::string& getDeliveryDate() const { return m_deliveryDate; }
    void setDeliveryDate(const std::string& value) { change(m_deliveryDate, value); }
    // Id and name are stored independently, as for the statuses and the restoration type further
    // down. Setting a new id does not clear or look up the name, so code that changes one by hand
    // must set the other too.
    int getProductionPriorityID() const { return m_productionPriorityID; }
    void setProductionPriorityID(int value) { change(m_productionPriorityID, value); }
    const std::string& getProductionPriorityName() const { return m_productionPriorityName; }
    void setProductionPriorityName(const std::string& value) { change(m_productionPriorityName, value); }
    int getProductionStatusID() const { return m_productionStatusID; }
    void setProductionStatusID(int value) { change(m_productionStatusID, value); }
    const std::string& getProductionStatusName() const { return m_productionStatusName; }
    void setProductionStatusName(const std::string& value) { change(m_productionStatusName, value); }
    const std::string& getLastManufacturingDate() const { return m_lastManufacturingDate; }
    void setLastManufacturingDate(const std::string& value) { change(m_lastManufacturingDate, value); }
    int getProductID() const { return m_productID; }
    void setProductID(int value) { change(m_productID, value); }
    const std::string& getProductReference() const { return m_productReference; }
    void setProductReference(const std::string& value) { change(m_productReference, value); }
    const std::string& getProductName() const { return m_productName; }
    void setProductName(const std::string& value) { change(m_productName, value); }
    int getLineNumber() const { return m_lineNumber; }
    void setLineNumber(int value) { change(m_lineNumber, value); }
    int getToothID() const { return m_toothID; }
    void setToothID(int value) { change(m_toothID, value); }
    // The US and INT numbers are two stored values; neither setter converts to the other. A row
    // with only one of them filled keeps -1 in the other, which must not be shown as a tooth
    // number.
    int getToothNumberUS() const { return m_toothNumberUS; }
    void setToothNumberUS(int value) { change(m_toothNumberUS, value); }
    int getToothNumberINT() const { return m_toothNumberINT; }
    void setToothNumberINT(int value) { change(m_toothNumberINT, value); }
    int getImplantID() const { return m_implantID; }
    void setImplantID(int value) { change(m_implantID, value); }
    const std::string& getImplantManufacturerReference() const { return m_implantManufacturerReference; }
    void setImplantManufacturerReference(const std::string& value)
    {
        change(m_implantManufacturerReference, value);
    }
    const std::string& getImplantName() const { return m_implantName; }
    void setImplantName(const std::string& value) { change(m_implantName, value); }
    int getQuantity() const { return m_quantity; }
    void setQuantity(int value) { change(m_quantity, value); }
    int getQuantityOperation() const { return m_quantityOperation; }
    void setQuantityOperation(int value) { change(m_quantityOperation, value); }
    // Text, unlike the single tooth numbers above, and not built from them: changing a tooth
    // number leaves this unchanged.
    const std::string& getToothNumberAll() const { return m_toothNumberAll; }
    void setToothNumberAll(const std::string& value) { change(m_toothNumberAll, value); }
    int getManufacturingOperationStatusID() const { return m_manufacturingOperationStatusID; }
    void setManufacturingOperationStatusID(int value) { change(m_manufacturingOperationStatusID, value); }
    const std::string& getManufacturingOperationStatusName() const
    {
        return m_manufacturingOperationStatusName;
    }
    void setManufacturingOperationStatusName(const std::string& value)
    {
        change(m_manufacturingOperationStatusName, value);
    }
    // Unfilled is -1, not 0, so the two cases can be told apart: a test for greater than 0
    // excludes both, while a test for not equal to 0 would wrongly count an unfilled row as on
    // hold.
    int getDaysOnHold() const { return m_daysOnHold; }
    void setDaysOnHold(int value) { change(m_daysOnHold, value); }
    int getRunNumber() const { return m_runNumber; }
    void setRunNumber(int value) { change(m_runNumber, value); }
    int getImageProcessingID() const { return m_imageProcessingID; }
    void setImageProcessingID(int value) { change(m_imageProcessingID, value); }
    int getCustomerTotalOrders() const { return m_customerTotalOrders; }
    void setCustomerTotalOrders(int value) { change(m_customerTotalOrders, value); }
    int getRestorationTypeID() const { return m_restorationTypeID; }
    void setRestorationTypeID(int value) { change(m_restorationTypeID, value); }
    const std::string& getRestorationTypeReference() const { return m_restorationTypeReference; }
    void setRestorationTypeReference(const std::string& value) { change(m_restorationTypeReference, value); }
    const std::string& getRestorationTypeName() const { return m_restorationTypeName; }
    void setRestorationTypeName(const std::string& value) { change(m_restorationTypeName, value); }
    int getAttributeModelID() const { return m_attributeModelID; }
    void setAttributeModelID(int value) { change(m_attributeModelID, value); }
    // A flag has no third state: false means either that false was set or that nothing was. Where
    // that difference matters, the flag alone cannot answer it, unlike the numbers with their -1.
    bool getIsSplit() const { return m_isSplit; }
    void setIsSplit(bool value) { change(m_isSplit, value); }
    const std::string& getToday() const { return m_today; }
    void setToday(const std::string& value) { change(m_today, value); }
    // Stored as given, not worked out from the today text and the delivery or due date. Changing
    // one of those dates therefore leaves this flag as it was.
    bool getIsLate() const { return m_isLate; }
    void setIsLate(bool value) { change(m_isLate, value); }
    // Not a sum kept by this class: setting the line quantities below does not update it, and
    // setting it does not touch them.
    int getQuantityTotal() const { return m_quantityTotal; }
    void setQuantityTotal(int value) { change(m_quantityTotal, value); }
    // The six line quantities each start at -1, so adding them up without a check goes wrong. With
    // 2 set here and the other five unfilled, the plain sum is 2 - 5 = -3 instead of 2. Skip the
    // negative values when totalling.
    int getLineQuantityZirconia() const { return m_lineQuantityZirconia; }
    void setLineQuantityZirconia(int value) { change(m_lineQuantityZirconia, value); }
    int getLineQuantityTitanium() const { return m_lineQuantityTitanium; }
    void setLineQuantityTitanium(int value) { change(m_lineQuantityTitanium, value); }
    int getLineQuantitySunveil() const { return m_lineQuantitySunveil; }
    void setLineQuantitySunveil(int value) { change(m_lineQuantitySunveil, value); }
    // The spelling follows the answer element's name, so correcting it here would break the match
    // between the two.
    int getLineQuantityCoboltCrome() const { return m_lineQuantityCoboltCrome; }
    void setLineQuantityCoboltCrome(int value) { change(m_lineQuantityCoboltCrome, value); }
    int getLineQuantitySRC() const { return m_lineQuantitySRC; }
    void setLineQuantitySRC(int value) { change(m_lineQuantitySRC, value); }
    int getLineQuantityConus() const { return m_lineQuantityConus; }
    void setLineQuantityConus(int value) { change(m_lineQuantityConus, value); }
    int getOrderRemakeTypeID() const { return m_orderRemakeTypeID; }
    void setOrderRemakeTypeID(int value) { change(m_orderRemakeTypeID, value); }
    int getOrderTypeID() const { return m_orderTypeID; }
    void setOrderTypeID(int value) { change(m_orderTypeID, value); }
    const std::string& getLabScannerReference() const { return m_labScannerReference; }
    void setLabScannerReference(const std::string& value) { change(m_labScannerReference, value); }
    const std::string& getLabScannerName() const { return m_labScannerName; }
    void setLabScannerName(const std::string& value) { change(m_labScannerName, value); }
    // Six texts are wide strings: customer name and notes, production notes, new comments, and the
    // two ADT names. The others are narrow, and no setter converts between the two kinds, so the
    // caller must decode the text before it gets here.
    const std::wstring& getCustomerName() const { return m_customerName; }
    void setCustomerName(const std::wstring& value) { change(m_customerName, value); }
    const std::wstring& getCustomerNotes() const { return m_customerNotes; }
    void setCustomerNotes(const std::wstring& value) { change(m_customerNotes, value); }
    const std::string& getCountryCode() const { return m_countryCode; }
    void setCountryCode(const std::string& value) { change(m_countryCode, value); }
    const std::wstring& getProductionNotes() const { return m_productionNotes; }
    void setProductionNotes(const std::wstring& value) { change(m_productionNotes, value); }
    const std::wstring& getNewComments() const { return m_newComments; }
    void setNewComments(const std::wstring& value) { change(m_newComments, value); }
    // Narrow, although the neighbouring notes and comments are wide; joining it with them needs a
    // conversion first.
    const std::string& getOnHoldReasons() const { return m_onHoldReasons; }
    void setOnHoldReasons(const std::string& value) { change(m_onHoldReasons, value); }
    const std::wstring& getADTUserName() const { return m_aDTUserName; }
    void setADTUserName(const std::wstring& value) { change(m_aDTUserName, value); }
    const std::wstring& getADTFullName() const { return m_aDTFullName; }
    void setADTFullName(const std::wstring& value) { change(m_aDTFullName, value); }
    const std::string& getOperationDueDate() const { return m_operationDueDate; }
    void setOperationDueDate(const std::string& value) { change(m_operationDueDate, value); }
    const std::string& getStationStatusName() const { return m_stationStatusName; }
    void setStationStatusName(const std::string& value) { change(m_stationStatusName, value); }
    // The accessor keeps the element name's lower-case start and underscore, so it breaks the
    // usual getter style. The five numbered texts are separate fields with no index access; code
    // that loops over them has to name each one.
    const std::string& getoiv_ValueString1() const { return m_oiv_ValueString1; }
    void setoiv_ValueString1(const std::string& value) { change(m_oiv_ValueString1, value); }
    const std::string& getoiv_ValueString2() const { return m_oiv_ValueString2; }
    void setoiv_ValueString2(const std::string& value) { change(m_oiv_ValueString2, value); }
    const std::string& getoiv_ValueString3() const { return m_oiv_ValueString3; }
    void setoiv_ValueString3(const std::string& value) { change(m_oiv_ValueString3, value); }
    const std::string& getoiv_ValueString4() const { return m_oiv_ValueString4; }
    void setoiv_ValueString4(const std::string& value) { change(m_oiv_ValueString4, value); }
    const std::string& getoiv_ValueString5() const { return m_oiv_ValueString5; }
    void setoiv_ValueString5(const std::string& value) { change(m_oiv_ValueString5, value); }
    const std::string& getOrderFolder() const { return m_orderFolder; }
    void setOrderFolder(const std::string& value) { change(m_orderFolder, value); }
    bool getOrderContainsTolvek() const { return m_orderContainsTolvek; }
    void setOrderContainsTolvek(bool value) { change(m_orderContainsTolvek, value); }
    // One single text; the class does not split it into separate tags.
    const std::string& getOrderTags() const { return m_orderTags; }
    void setOrderTags(const std::string& value) { change(m_orderTags, value); }

private:
    // Member names are "m_" plus the element name with its first letter in lower case, which is
    // why ID becomes m_iD and ADTUserName becomes m_aDTUserName. The class has no constructor of
    // its own, so the defaults written here are what sets the starting state: an int added without
    // one would hold an indeterminate value in a default-initialized object.
    int m_iD = -1;
    int m_orderID = -1;
    std::string m_orderReference;
    int m_orderItemID = -1;
    std::string m_registerDate;
    std::string m_deliveryDate;
    int m_productionPriorityID = -1;
    std::string m_productionPriorityName;
    int m_productionStatusID = -1;
    std::string m_productionStatusName;
    std::string m_lastManufacturingDate;
    int m_productID = -1;
    std::string m_productReference;
    std::string m_productName;
    int m_lineNumber = -1;
    int m_toothID = -1;
    int m_toothNumberUS = -1;
    int m_toothNumberINT = -1;
    int m_implantID = -1;
    std::string m_implantManufacturerReference;
    std::string m_implantName;
    int m_quantity = -1;
    int m_quantityOperation = -1;
    std::string m_toothNumberAll;
    int m_manufacturingOperationStatusID = -1;
    std::string m_manufacturingOperationStatusName;
    int m_daysOnHold = -1;
    int m_runNumber = -1;
    int m_imageProcessingID = -1;
    int m_customerTotalOrders = -1;
    int m_restorationTypeID = -1;
    std::string m_restorationTypeReference;
    std::string m_restorationTypeName;
    int m_attributeModelID = -1;
    // False is the default for the three flags, here, in m_isLate and in m_orderContainsTolvek, so
    // an unfilled row reads as not split, not late and without that content.
    bool m_isSplit = false;
    std::string m_today;
    bool m_isLate = false;
    int m_quantityTotal = -1;
    int m_lineQuantityZirconia = -1;
    int m_lineQuantityTitanium = -1;
    int m_lineQuantitySunveil = -1;
    int m_lineQuantityCoboltCrome = -1;
    int m_lineQuantitySRC = -1;
    int m_lineQuantityConus = -1;
    int m_orderRemakeTypeID = -1;
    int m_orderTypeID = -1;
    std::string m_labScannerReference;
    std::string m_labScannerName;
    std::wstring m_customerName;
    std::wstring m_customerNotes;
    std::string m_countryCode;
    std::wstring m_productionNotes;
    std::wstring m_newComments;
    std::string m_onHoldReasons;
    std::wstring m_aDTUserName;
    std::wstring m_aDTFullName;
    std::string m_operationDueDate;
    std::string m_stationStatusName;
    std::string m_oiv_ValueString1;
    std::string m_oiv_ValueString2;
    std::string m_oiv_ValueString3;
    std::string m_oiv_ValueString4;
    std::string m_oiv_ValueString5;
    std::string m_orderFolder;
    bool m_orderContainsTolvek = false;
    std::string m_orderTags;
};

} // namespace KTV
