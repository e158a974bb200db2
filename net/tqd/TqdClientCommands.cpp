/*
 * Builds and sends the POST requests of the workflow server's write operations. A derived class
 * passes its operation's path to the base constructor, which points the shared client at the
 * service URL and creates the request; setParameters then writes the form fields, and execute
 * submits them through the same client. Nothing checks that order, so calling execute before
 * setParameters submits a request on which no field was set. Field names and flag spellings go to
 * the server as written here, so changing one changes the message, not just the code.
 */
#include "tqd/TqdClientCommands.h"

#include "http/HttpPostRequest.h"
#include "tqd/TqdClient.h"

namespace KTV
{
namespace
{
// Used for Rework, MoveCompleteOrder, ForceUpdate and Append. The conversion to text is needed: a
// bool handed straight to setField would be promoted to int and pick the numeric overload, so true
// would be sent as "1" instead of "True".
std::string capitalFlag(bool value)
{
    return value ? "True" : "False";
}
// Used for SetAsNewComment in the two comment operations. It differs from capitalFlag only in
// case, and a mix-up of the two compiles without complaint, so check which spelling a field takes
// before reusing either.
std::string lowerFlag(bool value)
{
    return value ? "true" : "false";
}
} // namespace

// The order matters: the client must have the URL before getUrl is read back. The path brings its
// own leading slash, so a URL ending in "/Service" gives an address ending in
// "/Service/AddOrderComment". The address is fixed here, so a later setUrl for another command or
// query leaves this request unchanged. The client itself stays pointed at this URL afterwards.
// Whatever instance or setUrl throws leaves the constructor, and no command exists.
TqdClientCommand::TqdClientCommand(const std::string& url, const char* path)
{
    TqdClient* client = TqdClient::instance();
    client->setUrl(url);
    m_request = std::make_unique<HttpPostRequest>(client->getUrl() + path);
}

// Defined here rather than in the header because the header only forward-declares HttpPostRequest,
// and the unique_ptr needs the complete type to delete it.
TqdClientCommand::~TqdClientCommand() = default;

// Asks for the client again instead of keeping a pointer from the constructor, so the command
// holds no pointer that could outlive the client. Copy what is needed from the returned document
// before the next request, since that answer replaces it.
XERCES_CPP_NAMESPACE::DOMDocument* TqdClientCommand::execute()
{
    return TqdClient::instance()->submitCommand(*m_request);
}

// No value is treated as "not given": -1 is sent as the text "-1" and 0 as "0", so a caller cannot
// leave a field out by passing a special number.
void TqdClientCommand::setField(const char* name, int value)
{
    m_request->setFormField(name, std::to_string(value));
}

// An empty text still sets the field, with an empty value; it is not skipped.
void TqdClientCommand::setField(const char* name, const std::string& value)
{
    m_request->setFormField(name, value);
}

// The spelling "ManufacturingStationId" and "MachineId" stands beside "ID" here, while other
// operations use names such as "OrderItemID"; keep each as it is. A change here affects both event
// commands.
void TqdClientCommand::setEventFields(int itemType, int id, int manufacturingStationId,
                                      const std::string& operatorToken, int machineId, int controlCodeId)
{
    setField("ItemType", itemType);
    setField("ID", id);
    setField("ManufacturingStationId", manufacturingStationId);
    setField("OperatorToken", operatorToken);
    setField("MachineId", machineId);
    setField("ControlCodeId", controlCodeId);
}

TqdClientAddManufacturingEventCmd::TqdClientAddManufacturingEventCmd(const std::string& url)
    : TqdClientCommand(url, "/AddManufacturingEvent")
{
}

void TqdClientAddManufacturingEventCmd::setParameters(int itemType, int id, int manufacturingStationId,
                                                      const std::string& operatorToken, int machineId,
                                                      int controlCodeId, bool rework,
                                                      const std::string& comment,
                                                      const std::string& processData)
{
    setEventFields(itemType, id, manufacturingStationId, operatorToken, machineId, controlCodeId);
    setField("Rework", capitalFlag(rework));
    setField("Comment", comment);
    setField("ProcessData", processData);
}

TqdClientAddManufacturingEvent2Cmd::TqdClientAddManufacturingEvent2Cmd(const std::string& url)
    : TqdClientCommand(url, "/AddManufacturingEvent2")
{
}

// Unlike the first event operation this one sends no Rework field; it adds the control code type
// and the two move fields instead. Six leading values are shared, but the seventh is an int here
// and a bool there, and the two convert silently into each other, so calls cannot be carried over
// unread.
void TqdClientAddManufacturingEvent2Cmd::setParameters(
    int itemType, int id, int manufacturingStationId, const std::string& operatorToken, int machineId,
    int controlCodeId, int controlCodeType, const std::string& comment, const std::string& processData,
    int moveToManufacturingOperationId, bool moveCompleteOrder)
{
    setEventFields(itemType, id, manufacturingStationId, operatorToken, machineId, controlCodeId);
    setField("ControlCodeType", controlCodeType);
    setField("Comment", comment);
    setField("ProcessData", processData);
    setField("MoveToManufacturingOperationID", moveToManufacturingOperationId);
    setField("MoveCompleteOrder", capitalFlag(moveCompleteOrder));
}

TqdClientAddOrderCommentCmd::TqdClientAddOrderCommentCmd(const std::string& url)
    : TqdClientCommand(url, "/AddOrderComment")
{
}

// The operator token comes before the comment here, but after it in the on-hold comment, cancel,
// abutment export and pause/stop commands. Both are strings, so swapped arguments compile and end
// up in the wrong fields.
void TqdClientAddOrderCommentCmd::setParameters(int orderId, const std::string& operatorToken,
                                                const std::string& comment, bool setAsNewComment)
{
    setField("OrderID", orderId);
    setField("OperatorToken", operatorToken);
    setField("Comment", comment);
    setField("SetAsNewComment", lowerFlag(setAsNewComment));
}

TqdClientAddOrderOnHoldCommentCmd::TqdClientAddOrderOnHoldCommentCmd(const std::string& url)
    : TqdClientCommand(url, "/AddOrderOnHoldComment")
{
}

void TqdClientAddOrderOnHoldCommentCmd::setParameters(int orderId, int orderOnHoldReasonId,
                                                      const std::string& comment,
                                                      const std::string& operatorToken,
                                                      int onHoldDispositionId, bool setAsNewComment)
{
    setField("OrderID", orderId);
    setField("OrderOnHoldReasonID", orderOnHoldReasonId);
    setField("Comment", comment);
    setField("OperatorToken", operatorToken);
    setField("OnHoldDispositionID", onHoldDispositionId);
    setField("SetAsNewComment", lowerFlag(setAsNewComment));
}

TqdClientAddOrderOnHoldReasonCmd::TqdClientAddOrderOnHoldReasonCmd(const std::string& url)
    : TqdClientCommand(url, "/AddOrderOnHoldReason")
{
}

// Sends the reason as "OnHoldReasonID", whereas the on-hold comment operation sends
// "OrderOnHoldReasonID"; the two names are not interchangeable.
void TqdClientAddOrderOnHoldReasonCmd::setParameters(int orderId, int onHoldReasonId,
                                                     const std::string& operatorToken,
                                                     const std::string& comment)
{
    setField("OrderID", orderId);
    setField("OnHoldReasonID", onHoldReasonId);
    setField("OperatorToken", operatorToken);
    setField("Comment", comment);
}

TqdClientCancelOrderItemCmd::TqdClientCancelOrderItemCmd(const std::string& url)
    : TqdClientCommand(url, "/CancelOrderItem")
{
}

void TqdClientCancelOrderItemCmd::setParameters(int orderItemId, const std::string& comment,
                                                const std::string& operatorToken)
{
    setField("OrderItemID", orderItemId);
    setField("Comment", comment);
    setField("OperatorToken", operatorToken);
}

// The operation called is decided by the path, including its trailing 3, and not by the class
// name.
TqdClientRemoveOrderAdtOperatorCmd::TqdClientRemoveOrderAdtOperatorCmd(const std::string& url)
    : TqdClientCommand(url, "/RemoveOrderADTOperator3")
{
}

void TqdClientRemoveOrderAdtOperatorCmd::setParameters(int orderId, const std::string& operatorToken,
                                                       const std::string& comment,
                                                       int manufacturingOperationId)
{
    setField("OrderID", orderId);
    setField("OperatorToken", operatorToken);
    setField("Comment", comment);
    setField("ManufacturingOperationID", manufacturingOperationId);
}

TqdClientUpdateAbutmentExportDataCmd::TqdClientUpdateAbutmentExportDataCmd(const std::string& url)
    : TqdClientCommand(url, "/UpdateAbutmentExportData")
{
}

void TqdClientUpdateAbutmentExportDataCmd::setParameters(int orderItemId, const std::string& comment,
                                                         const std::string& operatorToken,
                                                         const std::string& abutmentExportRevision,
                                                         int abutmentExportValueId)
{
    setField("OrderItemID", orderItemId);
    setField("Comment", comment);
    setField("OperatorToken", operatorToken);
    setField("AbutmentExportRevision", abutmentExportRevision);
    setField("AbutmentExportValueID", abutmentExportValueId);
}

TqdClientUpdateOrderAdtOperatorCmd::TqdClientUpdateOrderAdtOperatorCmd(const std::string& url)
    : TqdClientCommand(url, "/UpdateOrderADTOperator3")
{
}

void TqdClientUpdateOrderAdtOperatorCmd::setParameters(int orderId, const std::string& operatorToken,
                                                       bool forceUpdate, const std::string& comment,
                                                       int manufacturingOperationId)
{
    setField("OrderID", orderId);
    setField("OperatorToken", operatorToken);
    setField("ForceUpdate", capitalFlag(forceUpdate));
    setField("Comment", comment);
    setField("ManufacturingOperationID", manufacturingOperationId);
}

TqdClientUpdateOrderProductionNotesCmd::TqdClientUpdateOrderProductionNotesCmd(const std::string& url)
    : TqdClientCommand(url, "/UpdateOrderProductionNotes")
{
}

void TqdClientUpdateOrderProductionNotesCmd::setParameters(int orderId, const std::string& productionNotes,
                                                           const std::string& operatorToken, bool append)
{
    setField("OrderID", orderId);
    setField("ProductionNotes", productionNotes);
    setField("OperatorToken", operatorToken);
    setField("Append", capitalFlag(append));
}

TqdClientRemoveNewOrderCommentsCmd::TqdClientRemoveNewOrderCommentsCmd(const std::string& url)
    : TqdClientCommand(url, "/RemoveNewOrderComments")
{
}

void TqdClientRemoveNewOrderCommentsCmd::setParameters(int orderId, const std::string& operatorToken,
                                                       const std::string& comment)
{
    setField("OrderID", orderId);
    setField("OperatorToken", operatorToken);
    setField("Comment", comment);
}

TqdClientPauseStopItemOperationCmd::TqdClientPauseStopItemOperationCmd(const std::string& url)
    : TqdClientCommand(url, "/PauseStopItemOperation")
{
}

// Does not use setEventFields, because no machine or control code is sent. The station comes
// before the item type and id here, the reverse of the event commands, and all three are ints, so
// the compiler will not notice a wrong order. The command text is passed on unchecked.
void TqdClientPauseStopItemOperationCmd::setParameters(const std::string& command, int manufacturingStationId,
                                                       int itemType, int id, const std::string& comment,
                                                       const std::string& operatorToken)
{
    setField("Command", command);
    setField("ManufacturingStationId", manufacturingStationId);
    setField("ItemType", itemType);
    setField("ID", id);
    setField("Comment", comment);
    setField("OperatorToken", operatorToken);
}

TqdClientChangeOrderTypeToSIHCmd::TqdClientChangeOrderTypeToSIHCmd(const std::string& url)
    : TqdClientCommand(url, "/QuickChangeOrderLine")
{
}

// Goes through a general attribute change on an order line, so it needs the id of the order item,
// not of the order.
void TqdClientChangeOrderTypeToSIHCmd::setParameters(int orderItemId, const std::string& operatorToken)
{
    setField("OrderItemID", orderItemId);
    setField("OperatorToken", operatorToken);
    setField("AttributeID", std::string("SDIMG"));
    setField("NewAttributeValue", std::string("HC"));
    setField("Comment", std::string("ZPR: order type change to 'Send Images, Hold"));
}

} // namespace KTV
