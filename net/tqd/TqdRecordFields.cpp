// The answer elements of the order-item, order, event and material records, per query.

#include "tqd/TqdRecordFields.h"

// DOMElement lives in the versioned namespace of Xerces-C++, and this macro opens it whatever its
// number, so the lambdas below can name the type without a prefix.
XERCES_CPP_NAMESPACE_USE

namespace KTV
{
namespace tqd
{
namespace
{

const std::vector<MarkedField<TqdClientOrderItem>>& allOrderItemFields()
{
    // An entry pairs an element name in the answer with a lambda that converts the element and
    // stores it in the member. The compiler checks the member, since a wrong name there does not
    // build, but it cannot check the string, which may change only along with the answer. The
    // converter has to suit the member: ids go through intOf, references and names through textOf,
    // distances and heights through doubleOf. Similar names can differ here: ToothNumberAll is
    // read as text, ToothNumberUS and ToothNumberINT as integers.
    static const std::vector<MarkedField<TqdClientOrderItem>> fields = {
        {"IDA", {u"OrderID", [](auto& r, const DOMElement* e) { r.OrderID = intOf(e); }}},
        {"I", {u"OrderReference", [](auto& r, const DOMElement* e) { r.OrderReference = textOf(e); }}},
        {"IDA", {u"OrderItemID", [](auto& r, const DOMElement* e) { r.OrderItemID = intOf(e); }}},
        {"IDA",
         {u"ManufacturingOrderNumber",
          [](auto& r, const DOMElement* e) { r.ManufacturingOrderNumber = intOf(e); }}},
        {"IA",
         {u"QuickChangeVersion", [](auto& r, const DOMElement* e) { r.QuickChangeVersion = intOf(e); }}},
        {"IDA", {u"LineNumber", [](auto& r, const DOMElement* e) { r.LineNumber = intOf(e); }}},
        {"IDA", {u"ProductID", [](auto& r, const DOMElement* e) { r.ProductID = intOf(e); }}},
        {"IDA", {u"ProductReference", [](auto& r, const DOMElement* e) { r.ProductReference = textOf(e); }}},
        {"IDA", {u"ProductName", [](auto& r, const DOMElement* e) { r.ProductName = textOf(e); }}},
        {"IDA",
         {u"ManufacturingOperationID",
          [](auto& r, const DOMElement* e) { r.ManufacturingOperationID = intOf(e); }}},
        {"IDA",
         {u"ManufacturingOperationReference",
          [](auto& r, const DOMElement* e) { r.ManufacturingOperationReference = textOf(e); }}},
        {"IDA",
         {u"ManufacturingOperationName",
          [](auto& r, const DOMElement* e) { r.ManufacturingOperationName = textOf(e); }}},
        {"IDA",
         {u"ManufacturingOperationStatusID",
          [](auto& r, const DOMElement* e) { r.ManufacturingOperationStatusID = intOf(e); }}},
        {"IDA",
         {u"ManufacturingOperationStatusName",
          [](auto& r, const DOMElement* e) { r.ManufacturingOperationStatusName = textOf(e); }}},
        {"IDA",
         {u"ManufacturingRouteID", [](auto& r, const DOMElement* e) { r.ManufacturingRouteID = intOf(e); }}},
        {"IDA", {u"ToothID", [](auto& r, const DOMElement* e) { r.ToothID = intOf(e); }}},
        {"IDA", {u"ToothNumberAll", [](auto& r, const DOMElement* e) { r.ToothNumberAll = textOf(e); }}},
        {"IDA", {u"AttributeModelID", [](auto& r, const DOMElement* e) { r.AttributeModelID = intOf(e); }}},
        {"IDA",
         {u"AttributeModelName", [](auto& r, const DOMElement* e) { r.AttributeModelName = textOf(e); }}},
        {"V", {u"AttributeNumber", [](auto& r, const DOMElement* e) { r.AttributeNumber = textOf(e); }}},
        {"I", {u"ToothNumberUS", [](auto& r, const DOMElement* e) { r.ToothNumberUS = intOf(e); }}},
        {"I", {u"ToothNumberINT", [](auto& r, const DOMElement* e) { r.ToothNumberINT = intOf(e); }}},
        {"DA", {u"ImplantID", [](auto& r, const DOMElement* e) { r.ImplantID = intOf(e); }}},
        {"DA", {u"InterfaceID", [](auto& r, const DOMElement* e) { r.InterfaceID = intOf(e); }}},
        {"DA",
         {u"ImplantManufacturerReference",
          [](auto& r, const DOMElement* e) { r.ImplantManufacturerReference = textOf(e); }}},
        {"DA", {u"ImplantName", [](auto& r, const DOMElement* e) { r.ImplantName = textOf(e); }}},
        {"DA", {u"ParallellGroup", [](auto& r, const DOMElement* e) { r.ParallellGroup = intOf(e); }}},
        {"DA",
         {u"DesignEmergenceWidthID",
          [](auto& r, const DOMElement* e) { r.DesignEmergenceWidthID = intOf(e); }}},
        {"DA",
         {u"DesignEmergenceWidthName",
          [](auto& r, const DOMElement* e) { r.DesignEmergenceWidthName = textOf(e); }}},
        {"V", {u"BundleType", [](auto& r, const DOMElement* e) { r.BundleType = textOf(e); }}},
        {"DA",
         {u"DesignMarginPositionID",
          [](auto& r, const DOMElement* e) { r.DesignMarginPositionID = intOf(e); }}},
        {"DA",
         {u"DesignMarginPositionName",
          [](auto& r, const DOMElement* e) { r.DesignMarginPositionName = textOf(e); }}},
        {"DA", {u"DesignMarginID", [](auto& r, const DOMElement* e) { r.DesignMarginID = intOf(e); }}},
        {"DA", {u"DesignMarginName", [](auto& r, const DOMElement* e) { r.DesignMarginName = textOf(e); }}},
        {"DA",
         {u"DesignMarginDistanceFacial",
          [](auto& r, const DOMElement* e) { r.DesignMarginDistanceFacial = doubleOf(e); }}},
        {"DA",
         {u"DesignMarginDistanceDisital",
          [](auto& r, const DOMElement* e) { r.DesignMarginDistanceDisital = doubleOf(e); }}},
        {"DA",
         {u"DesignMarginDistanceMesial",
          [](auto& r, const DOMElement* e) { r.DesignMarginDistanceMesial = doubleOf(e); }}},
        {"DA",
         {u"DesignMarginDistanceLingual",
          [](auto& r, const DOMElement* e) { r.DesignMarginDistanceLingual = doubleOf(e); }}},
        {"DA",
         {u"HealingAbutmentDiameter",
          [](auto& r, const DOMElement* e) { r.HealingAbutmentDiameter = doubleOf(e); }}},
        {"DA", {u"RetentiveSurface", [](auto& r, const DOMElement* e) { r.RetentiveSurface = flagOf(e); }}},
        {"DA", {u"MarginBevel", [](auto& r, const DOMElement* e) { r.MarginBevel = flagOf(e); }}},
        {"DA", {u"Parvex", [](auto& r, const DOMElement* e) { r.Parvex = flagOf(e); }}},
        {"DA", {u"Material", [](auto& r, const DOMElement* e) { r.Material = textOf(e); }}},
        {"DA", {u"Sunveil", [](auto& r, const DOMElement* e) { r.Sunveil = flagOf(e); }}},
        {"DA",
         {u"DesignSoftTissueModelID",
          [](auto& r, const DOMElement* e) { r.DesignSoftTissueModelID = intOf(e); }}},
        {"DA",
         {u"DesignSoftTissueModelName",
          [](auto& r, const DOMElement* e) { r.DesignSoftTissueModelName = textOf(e); }}},
        {"DA", {u"Analog", [](auto& r, const DOMElement* e) { r.Analog = textOf(e); }}},
        {"DA", {u"FLO", [](auto& r, const DOMElement* e) { r.FLO = textOf(e); }}},
        {"DA", {u"GoldFixture", [](auto& r, const DOMElement* e) { r.GoldFixture = textOf(e); }}},
        {"DA",
         {u"DesignZirconiaShadeReference",
          [](auto& r, const DOMElement* e) { r.DesignZirconiaShadeReference = textOf(e); }}},
        {"DA",
         {u"DesignZirconiaShadeName",
          [](auto& r, const DOMElement* e) { r.DesignZirconiaShadeName = textOf(e); }}},
        {"DA",
         {u"ScrewRetainedCrown", [](auto& r, const DOMElement* e) { r.ScrewRetainedCrown = flagOf(e); }}},
        {"DA", {u"CoreFileOut", [](auto& r, const DOMElement* e) { r.CoreFileOut = flagOf(e); }}},
        {"A",
         {u"ScrewRetainedDistal", [](auto& r, const DOMElement* e) { r.ScrewRetainedDistal = doubleOf(e); }}},
        {"A",
         {u"ScrewRetainedFacial", [](auto& r, const DOMElement* e) { r.ScrewRetainedFacial = doubleOf(e); }}},
        {"A",
         {u"ScrewRetainedLingual",
          [](auto& r, const DOMElement* e) { r.ScrewRetainedLingual = doubleOf(e); }}},
        {"A",
         {u"ScrewRetainedMesial", [](auto& r, const DOMElement* e) { r.ScrewRetainedMesial = doubleOf(e); }}},
        {"A",
         {u"ScrewRetainedIncisal",
          [](auto& r, const DOMElement* e) { r.ScrewRetainedIncisal = doubleOf(e); }}},
        {"A",
         {u"ScrewRetainedOcclusal",
          [](auto& r, const DOMElement* e) { r.ScrewRetainedOcclusal = doubleOf(e); }}},
        {"D",
         {u"TypeOfAbutmentReference",
          [](auto& r, const DOMElement* e) { r.TypeOfAbutmentReference = textOf(e); }}},
        {"D",
         {u"TypeOfAbutmentName", [](auto& r, const DOMElement* e) { r.TypeOfAbutmentName = textOf(e); }}},
        {"DA", {u"ConusHeight", [](auto& r, const DOMElement* e) { r.ConusHeight = doubleOf(e); }}},
        {"DA", {u"ConusTaper", [](auto& r, const DOMElement* e) { r.ConusTaper = doubleOf(e); }}},
        {"DA", {u"ConusWidth", [](auto& r, const DOMElement* e) { r.ConusWidth = doubleOf(e); }}},
        {"DA", {u"RestorationTypeID", [](auto& r, const DOMElement* e) { r.RestorationTypeID = intOf(e); }}},
        {"DA",
         {u"RestorationTypeReference",
          [](auto& r, const DOMElement* e) { r.RestorationTypeReference = textOf(e); }}},
        {"DA",
         {u"RestorationTypeName", [](auto& r, const DOMElement* e) { r.RestorationTypeName = textOf(e); }}},
        {"A",
         {u"EmergenceShapeReference",
          [](auto& r, const DOMElement* e) { r.EmergenceShapeReference = textOf(e); }}},
        {"V",
         {u"SuperStructureType", [](auto& r, const DOMElement* e) { r.SuperStructureType = textOf(e); }}},
        {"V",
         {u"SuperStructureSubType",
          [](auto& r, const DOMElement* e) { r.SuperStructureSubType = textOf(e); }}},
        {"V",
         {u"CollarHeightFacial", [](auto& r, const DOMElement* e) { r.CollarHeightFacial = doubleOf(e); }}},
        {"V",
         {u"CollarHeightLingual", [](auto& r, const DOMElement* e) { r.CollarHeightLingual = doubleOf(e); }}},
        {"V",
         {u"CollarHeightMesial", [](auto& r, const DOMElement* e) { r.CollarHeightMesial = doubleOf(e); }}},
        {"V",
         {u"CollarHeightDistal", [](auto& r, const DOMElement* e) { r.CollarHeightDistal = doubleOf(e); }}},
    };
    // The table is a function-local static, built by the first call and alive until the program
    // ends, so a reference to it can be handed out and later calls build nothing.
    return fields;
}

// Keeps the order-level elements in one table for two lists: G marks those of orderInfoFields, D
// those of orderInfoFieldsOfAbutmentData. The letters are private to this table; its D fills
// TqdClientOrderInfo records, while D in the order-item table fills TqdClientOrderItem records. Of
// the 52 entries, 46 carry both letters, five only G and one only D, so a new element needs a
// deliberate choice: marked GD it joins both lists, marked G it is left out of the abutment data
// list.
const std::vector<MarkedField<TqdClientOrderInfo>>& allOrderInfoFields()
{
    // Dates such as DeliveryDate, OrderDate and ShipDate go through textOf, so the record holds
    // them as text and nothing here parses them or checks their format. DaysOnHold and
    // DaysTurnAroundTime are integers. LabScanning is read with intOf, unlike DesignApproved and
    // OrderContainsTolvek, which use flagOf. Several names are close but stand for separate
    // elements, so take care when copying an entry: CustomerReference, CustomerReferenceOrder and
    // CustomerOrderNumber each have a member of their own, as do CountryCode and
    // DeliveryCountryCode.
    static const std::vector<MarkedField<TqdClientOrderInfo>> fields = {
        {"GD", {u"DeliveryDate", [](auto& r, const DOMElement* e) { r.DeliveryDate = textOf(e); }}},
        {"GD", {u"OrderID", [](auto& r, const DOMElement* e) { r.OrderID = intOf(e); }}},
        {"GD", {u"OrderReference", [](auto& r, const DOMElement* e) { r.OrderReference = textOf(e); }}},
        {"GD", {u"Quantity", [](auto& r, const DOMElement* e) { r.Quantity = intOf(e); }}},
        {"GD", {u"CustomerID", [](auto& r, const DOMElement* e) { r.CustomerID = intOf(e); }}},
        {"GD", {u"CustomerReference", [](auto& r, const DOMElement* e) { r.CustomerReference = textOf(e); }}},
        {"GD", {u"CustomerName", [](auto& r, const DOMElement* e) { r.CustomerName = textOf(e); }}},
        {"GD", {u"OrderDate", [](auto& r, const DOMElement* e) { r.OrderDate = textOf(e); }}},
        {"GD",
         {u"ProductionStatusID", [](auto& r, const DOMElement* e) { r.ProductionStatusID = intOf(e); }}},
        {"GD",
         {u"ProductionStatusName", [](auto& r, const DOMElement* e) { r.ProductionStatusName = textOf(e); }}},
        {"GD", {u"CustomerNotes", [](auto& r, const DOMElement* e) { r.CustomerNotes = textOf(e); }}},
        {"GD", {u"OurReference", [](auto& r, const DOMElement* e) { r.OurReference = textOf(e); }}},
        {"GD",
         {u"CustomerReferenceOrder",
          [](auto& r, const DOMElement* e) { r.CustomerReferenceOrder = textOf(e); }}},
        {"GD",
         {u"CustomerOrderNumber", [](auto& r, const DOMElement* e) { r.CustomerOrderNumber = textOf(e); }}},
        {"GD", {u"OldOrderReference", [](auto& r, const DOMElement* e) { r.OldOrderReference = textOf(e); }}},
        {"GD", {u"Salesman", [](auto& r, const DOMElement* e) { r.Salesman = textOf(e); }}},
        {"GD", {u"ImageProcessingID", [](auto& r, const DOMElement* e) { r.ImageProcessingID = intOf(e); }}},
        {"GD",
         {u"ImageProcessingName", [](auto& r, const DOMElement* e) { r.ImageProcessingName = textOf(e); }}},
        {"GD", {u"ImageEmail", [](auto& r, const DOMElement* e) { r.ImageEmail = textOf(e); }}},
        {"GD", {u"DeliveryName", [](auto& r, const DOMElement* e) { r.DeliveryName = textOf(e); }}},
        {"GD", {u"DeliveryAddress1", [](auto& r, const DOMElement* e) { r.DeliveryAddress1 = textOf(e); }}},
        {"GD", {u"DeliveryAddress2", [](auto& r, const DOMElement* e) { r.DeliveryAddress2 = textOf(e); }}},
        {"GD", {u"DeliveryAddress3", [](auto& r, const DOMElement* e) { r.DeliveryAddress3 = textOf(e); }}},
        {"GD", {u"DeliveryAddress4", [](auto& r, const DOMElement* e) { r.DeliveryAddress4 = textOf(e); }}},
        {"GD",
         {u"DeliveryPostalCode", [](auto& r, const DOMElement* e) { r.DeliveryPostalCode = textOf(e); }}},
        {"GD", {u"DeliveryAreaState", [](auto& r, const DOMElement* e) { r.DeliveryAreaState = textOf(e); }}},
        {"GD",
         {u"DeliveryCountryCode", [](auto& r, const DOMElement* e) { r.DeliveryCountryCode = textOf(e); }}},
        {"GD", {u"ProductionNotes", [](auto& r, const DOMElement* e) { r.ProductionNotes = textOf(e); }}},
        {"G", {u"DesignApproved", [](auto& r, const DOMElement* e) { r.DesignApproved = flagOf(e); }}},
        {"GD",
         {u"LastManufacturingDate",
          [](auto& r, const DOMElement* e) { r.LastManufacturingDate = textOf(e); }}},
        {"GD",
         {u"ConfirmedDeliveryDate",
          [](auto& r, const DOMElement* e) { r.ConfirmedDeliveryDate = textOf(e); }}},
        {"GD", {u"QuantityUnique", [](auto& r, const DOMElement* e) { r.QuantityUnique = intOf(e); }}},
        {"GD", {u"RegisterDate", [](auto& r, const DOMElement* e) { r.RegisterDate = textOf(e); }}},
        {"GD",
         {u"ProductionPriorityID", [](auto& r, const DOMElement* e) { r.ProductionPriorityID = intOf(e); }}},
        {"GD",
         {u"ProductionPriorityName",
          [](auto& r, const DOMElement* e) { r.ProductionPriorityName = textOf(e); }}},
        {"GD", {u"DaysOnHold", [](auto& r, const DOMElement* e) { r.DaysOnHold = intOf(e); }}},
        {"GD", {u"ShipDate", [](auto& r, const DOMElement* e) { r.ShipDate = textOf(e); }}},
        {"GD",
         {u"DaysTurnAroundTime", [](auto& r, const DOMElement* e) { r.DaysTurnAroundTime = intOf(e); }}},
        {"GD", {u"LabScanning", [](auto& r, const DOMElement* e) { r.LabScanning = intOf(e); }}},
        {"GD", {u"LabScannerID", [](auto& r, const DOMElement* e) { r.LabScannerID = intOf(e); }}},
        {"GD", {u"LabScannerName", [](auto& r, const DOMElement* e) { r.LabScannerName = textOf(e); }}},
        {"GD",
         {u"LabScannerReference", [](auto& r, const DOMElement* e) { r.LabScannerReference = textOf(e); }}},
        {"GD",
         {u"CustomerDeliveryDate", [](auto& r, const DOMElement* e) { r.CustomerDeliveryDate = textOf(e); }}},
        {"GD", {u"CountryCode", [](auto& r, const DOMElement* e) { r.CountryCode = textOf(e); }}},
        {"GD", {u"OnHoldReasons", [](auto& r, const DOMElement* e) { r.OnHoldReasons = textOf(e); }}},
        {"GD", {u"OrderType", [](auto& r, const DOMElement* e) { r.OrderType = textOf(e); }}},
        {"GD", {u"WBXID", [](auto& r, const DOMElement* e) { r.WBXID = intOf(e); }}},
        {"G",
         {u"PreferenceProfileExtension",
          [](auto& r, const DOMElement* e) { r.PreferenceProfileExtension = textOf(e); }}},
        {"D", {u"OrderRemakeTypeID", [](auto& r, const DOMElement* e) { r.OrderRemakeTypeID = intOf(e); }}},
        {"G", {u"OrderFolder", [](auto& r, const DOMElement* e) { r.OrderFolder = textOf(e); }}},
        {"G", {u"OrderGuid", [](auto& r, const DOMElement* e) { r.OrderGuid = textOf(e); }}},
        {"G",
         {u"OrderContainsTolvek", [](auto& r, const DOMElement* e) { r.OrderContainsTolvek = flagOf(e); }}},
    };
    // Only the two functions below that serve order records use this marked table. Their callers
    // receive plain Field lists, so the marks can be changed here without touching the queries'
    // code.
    return fields;
}

} // namespace

const std::vector<Field<TqdClientOrderItem>>& orderItemFieldsOfOrderItems()
{
    // Plain auto makes the list an object of its own, made from the marked table on the first call
    // and kept from then on. C++ makes other threads wait while a function-local static is being
    // initialised, and if fieldsOf throws, the next call starts the initialisation again. The
    // other lists made with fieldsOf work the same way.
    static const auto fields = fieldsOf(allOrderItemFields(), "I");
    return fields;
}

// Takes the entries marked with D, 55 of the 74: the 17 marked IDA, 36 marked DA, and
// TypeOfAbutmentReference and TypeOfAbutmentName, which no other list has. QuickChangeVersion is
// marked IA and so is not read here, although its neighbours in the table are; code that handles
// records of this query cannot count on the list to have set it.
const std::vector<Field<TqdClientOrderItem>>& orderItemFieldsOfAbutmentData()
{
    static const auto fields = fieldsOf(allOrderItemFields(), "D");
    return fields;
}

// Takes the entries marked with A, 61 of the 74: 17 marked IDA, QuickChangeVersion marked IA, 36
// marked DA and seven marked A alone. Those seven are EmergenceShapeReference and the six
// ScrewRetained distances from ScrewRetainedDistal to ScrewRetainedOcclusal. The flag
// ScrewRetainedCrown is marked DA, so the abutment data list reads the flag but not the distances
// that go with this one.
const std::vector<Field<TqdClientOrderItem>>& orderItemFieldsOfAttributeModel()
{
    static const auto fields = fieldsOf(allOrderItemFields(), "A");
    return fields;
}

const std::vector<Field<TqdClientOrderItem>>& orderItemFieldsOfVersionedAttributeModel()
{
    // The two letters are alternatives: an entry needs A or V, not both. No mark in the table
    // holds the two together, so a rule that asked for both would leave this list empty. The order
    // of the letters in a mark carries no meaning for the choice.
    static const auto fields = fieldsOf(allOrderItemFields(), "AV");
    return fields;
}

// Takes the entries marked with G, 51 of the 52; the one left out is OrderRemakeTypeID, which is
// marked D alone. This is the only list that reads DesignApproved, PreferenceProfileExtension,
// OrderFolder, OrderGuid and OrderContainsTolvek.
const std::vector<Field<TqdClientOrderInfo>>& orderInfoFields()
{
    static const auto fields = fieldsOf(allOrderInfoFields(), "G");
    return fields;
}

// Takes the 46 entries marked GD and OrderRemakeTypeID, 47 in all. Records filled through this
// list keep whatever initial value they had in the five members marked G alone, OrderFolder and
// OrderGuid among them, so code that needs those must get the order through orderInfoFields.
const std::vector<Field<TqdClientOrderInfo>>& orderInfoFieldsOfAbutmentData()
{
    static const auto fields = fieldsOf(allOrderInfoFields(), "D");
    return fields;
}

// Lists the event elements without marks, because the list is handed out whole and not split
// between queries. An element added here is therefore read by every user of the list. The entries
// fill TqdClientManufacturingEvent, so although names such as OrderID, ToothID and
// ManufacturingOperationID also occur in the order-item table, the two tables are independent and
// a change in one has to be repeated in the other where it applies to both.
const std::vector<Field<TqdClientManufacturingEvent>>& manufacturingEventFields()
{
    // EventDate is stored as text, like the dates of the order records, so comparing or sorting by
    // time needs a conversion by the caller. ItemType is an integer, while ControlCodeType is text
    // even though ControlCodeID beside it is an integer; the names alone do not tell which
    // converter fits.
    static const std::vector<Field<TqdClientManufacturingEvent>> fields = {
        {u"OrderID", [](auto& r, const DOMElement* e) { r.OrderID = intOf(e); }},
        {u"OrderReference", [](auto& r, const DOMElement* e) { r.OrderReference = textOf(e); }},
        {u"ManufacturingEventID", [](auto& r, const DOMElement* e) { r.ManufacturingEventID = intOf(e); }},
        {u"ManufacturingStationID",
         [](auto& r, const DOMElement* e) { r.ManufacturingStationID = intOf(e); }},
        {u"ManufacturingStationName",
         [](auto& r, const DOMElement* e) { r.ManufacturingStationName = textOf(e); }},
        {u"ManufacturingOperationID",
         [](auto& r, const DOMElement* e) { r.ManufacturingOperationID = intOf(e); }},
        {u"ManufacturingOperationReference",
         [](auto& r, const DOMElement* e) { r.ManufacturingOperationReference = textOf(e); }},
        {u"ManufacturingOperationName",
         [](auto& r, const DOMElement* e) { r.ManufacturingOperationName = textOf(e); }},
        {u"EventDate", [](auto& r, const DOMElement* e) { r.EventDate = textOf(e); }},
        {u"ToothNumberUS", [](auto& r, const DOMElement* e) { r.ToothNumberUS = intOf(e); }},
        {u"ToothNumberINT", [](auto& r, const DOMElement* e) { r.ToothNumberINT = intOf(e); }},
        {u"MachineID", [](auto& r, const DOMElement* e) { r.MachineID = intOf(e); }},
        {u"MachineName", [](auto& r, const DOMElement* e) { r.MachineName = textOf(e); }},
        {u"OperatorID", [](auto& r, const DOMElement* e) { r.OperatorID = intOf(e); }},
        {u"FullName", [](auto& r, const DOMElement* e) { r.FullName = textOf(e); }},
        {u"Comment", [](auto& r, const DOMElement* e) { r.Comment = textOf(e); }},
        {u"ControlCodeID", [](auto& r, const DOMElement* e) { r.ControlCodeID = intOf(e); }},
        {u"ControlCodeName", [](auto& r, const DOMElement* e) { r.ControlCodeName = textOf(e); }},
        {u"ToothNumberAll", [](auto& r, const DOMElement* e) { r.ToothNumberAll = textOf(e); }},
        {u"ItemType", [](auto& r, const DOMElement* e) { r.ItemType = intOf(e); }},
        {u"ToothID", [](auto& r, const DOMElement* e) { r.ToothID = intOf(e); }},
        {u"ControlCodeType", [](auto& r, const DOMElement* e) { r.ControlCodeType = textOf(e); }},
    };
    // The type of the static is exactly the return type, so this reference is bound to the static
    // itself and not to a temporary copy.
    return fields;
}

// Lists the elements of a customer material record, again whole and without marks. Element and
// member share the same numbered name, so the number is the only link between an answer element
// and its place in the record. A lambda that stored into a neighbouring number of the same type
// would still compile, so check both numbers of an entry when editing.
const std::vector<Field<TqdClientCustomerMaterial>>& customerMaterialFields()
{
    // The converters do not simply alternate: of the 48 entries 28 use intOf, 19 use flagOf, and
    // D_18_1_5 alone uses textOf. Entries 9 to 28 and 29 to 48 follow the same sequence of
    // converters, 20 numbers apart. For example, 11 and 31 are both flags, and 18 and 19 are
    // integers just as 38 and 39 are. This gives a quick check after an edit: a change of type in
    // one half breaks the match with the other.
    static const std::vector<Field<TqdClientCustomerMaterial>> fields = {
        {u"D_18_1_1", [](auto& r, const DOMElement* e) { r.D_18_1_1 = intOf(e); }},
        {u"D_18_1_2", [](auto& r, const DOMElement* e) { r.D_18_1_2 = flagOf(e); }},
        {u"D_18_1_3", [](auto& r, const DOMElement* e) { r.D_18_1_3 = intOf(e); }},
        {u"D_18_1_4", [](auto& r, const DOMElement* e) { r.D_18_1_4 = flagOf(e); }},
        {u"D_18_1_5", [](auto& r, const DOMElement* e) { r.D_18_1_5 = textOf(e); }},
        {u"D_18_1_6", [](auto& r, const DOMElement* e) { r.D_18_1_6 = intOf(e); }},
        {u"D_18_1_7", [](auto& r, const DOMElement* e) { r.D_18_1_7 = flagOf(e); }},
        {u"D_18_1_8", [](auto& r, const DOMElement* e) { r.D_18_1_8 = intOf(e); }},
        {u"D_18_1_9", [](auto& r, const DOMElement* e) { r.D_18_1_9 = intOf(e); }},
        {u"D_18_1_10", [](auto& r, const DOMElement* e) { r.D_18_1_10 = intOf(e); }},
        {u"D_18_1_11", [](auto& r, const DOMElement* e) { r.D_18_1_11 = flagOf(e); }},
        {u"D_18_1_12", [](auto& r, const DOMElement* e) { r.D_18_1_12 = intOf(e); }},
        {u"D_18_1_13", [](auto& r, const DOMElement* e) { r.D_18_1_13 = flagOf(e); }},
        {u"D_18_1_14", [](auto& r, const DOMElement* e) { r.D_18_1_14 = intOf(e); }},
        {u"D_18_1_15", [](auto& r, const DOMElement* e) { r.D_18_1_15 = flagOf(e); }},
        {u"D_18_1_16", [](auto& r, const DOMElement* e) { r.D_18_1_16 = intOf(e); }},
        {u"D_18_1_17", [](auto& r, const DOMElement* e) { r.D_18_1_17 = flagOf(e); }},
        {u"D_18_1_18", [](auto& r, const DOMElement* e) { r.D_18_1_18 = intOf(e); }},
        {u"D_18_1_19", [](auto& r, const DOMElement* e) { r.D_18_1_19 = intOf(e); }},
        {u"D_18_1_20", [](auto& r, const DOMElement* e) { r.D_18_1_20 = flagOf(e); }},
        {u"D_18_1_21", [](auto& r, const DOMElement* e) { r.D_18_1_21 = intOf(e); }},
        {u"D_18_1_22", [](auto& r, const DOMElement* e) { r.D_18_1_22 = intOf(e); }},
        {u"D_18_1_23", [](auto& r, const DOMElement* e) { r.D_18_1_23 = intOf(e); }},
        {u"D_18_1_24", [](auto& r, const DOMElement* e) { r.D_18_1_24 = flagOf(e); }},
        {u"D_18_1_25", [](auto& r, const DOMElement* e) { r.D_18_1_25 = intOf(e); }},
        {u"D_18_1_26", [](auto& r, const DOMElement* e) { r.D_18_1_26 = flagOf(e); }},
        {u"D_18_1_27", [](auto& r, const DOMElement* e) { r.D_18_1_27 = intOf(e); }},
        {u"D_18_1_28", [](auto& r, const DOMElement* e) { r.D_18_1_28 = flagOf(e); }},
        {u"D_18_1_29", [](auto& r, const DOMElement* e) { r.D_18_1_29 = intOf(e); }},
        {u"D_18_1_30", [](auto& r, const DOMElement* e) { r.D_18_1_30 = intOf(e); }},
        {u"D_18_1_31", [](auto& r, const DOMElement* e) { r.D_18_1_31 = flagOf(e); }},
        {u"D_18_1_32", [](auto& r, const DOMElement* e) { r.D_18_1_32 = intOf(e); }},
        {u"D_18_1_33", [](auto& r, const DOMElement* e) { r.D_18_1_33 = flagOf(e); }},
        {u"D_18_1_34", [](auto& r, const DOMElement* e) { r.D_18_1_34 = intOf(e); }},
        {u"D_18_1_35", [](auto& r, const DOMElement* e) { r.D_18_1_35 = flagOf(e); }},
        {u"D_18_1_36", [](auto& r, const DOMElement* e) { r.D_18_1_36 = intOf(e); }},
        {u"D_18_1_37", [](auto& r, const DOMElement* e) { r.D_18_1_37 = flagOf(e); }},
        {u"D_18_1_38", [](auto& r, const DOMElement* e) { r.D_18_1_38 = intOf(e); }},
        {u"D_18_1_39", [](auto& r, const DOMElement* e) { r.D_18_1_39 = intOf(e); }},
        {u"D_18_1_40", [](auto& r, const DOMElement* e) { r.D_18_1_40 = flagOf(e); }},
        {u"D_18_1_41", [](auto& r, const DOMElement* e) { r.D_18_1_41 = intOf(e); }},
        {u"D_18_1_42", [](auto& r, const DOMElement* e) { r.D_18_1_42 = intOf(e); }},
        {u"D_18_1_43", [](auto& r, const DOMElement* e) { r.D_18_1_43 = intOf(e); }},
        {u"D_18_1_44", [](auto& r, const DOMElement* e) { r.D_18_1_44 = flagOf(e); }},
        {u"D_18_1_45", [](auto& r, const DOMElement* e) { r.D_18_1_45 = intOf(e); }},
        {u"D_18_1_46", [](auto& r, const DOMElement* e) { r.D_18_1_46 = flagOf(e); }},
        {u"D_18_1_47", [](auto& r, const DOMElement* e) { r.D_18_1_47 = intOf(e); }},
        {u"D_18_1_48", [](auto& r, const DOMElement* e) { r.D_18_1_48 = flagOf(e); }},
    };
    return fields;
}

} // namespace tqd
} // namespace KTV
