#pragma once
// The POST operations of the workflow server, one class each: made with the service URL, given
// their parameters, executed once. Integers go as decimal text, flags as the texts each operation
// expects ("True"/"False" or "true"/"false"), texts unchanged (form-encoded on the wire).

#include <xercesc/util/XercesDefs.hpp>

#include <memory>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

namespace KTV
{

class HttpPostRequest;

// The request frame shared by the commands: the client pointed at the URL, the POST request for
// the operation's path, and execute.
class TqdClientCommand
{
public:
    TqdClientCommand(const TqdClientCommand&) = delete;
    TqdClientCommand& operator=(const TqdClientCommand&) = delete;
    virtual ~TqdClientCommand();

    // Submits the request; a status outside 200-299 fails after the answer test. The document
    // belongs to the client.
    virtual XERCES_CPP_NAMESPACE::DOMDocument* execute();

protected:
    TqdClientCommand(const std::string& url, const char* path);
    void setField(const char* name, int value);
    void setField(const char* name, const std::string& value);
    // The first fields of both manufacturing-event operations.
    void setEventFields(int itemType, int id, int manufacturingStationId, const std::string& operatorToken,
                        int machineId, int controlCodeId);

private:
    std::unique_ptr<HttpPostRequest> m_request;
};

class TqdClientAddManufacturingEventCmd : public TqdClientCommand
{
public:
    explicit TqdClientAddManufacturingEventCmd(const std::string& url);
    void setParameters(int itemType, int id, int manufacturingStationId, const std::string& operatorToken,
                       int machineId, int controlCodeId, bool rework, const std::string& comment,
                       const std::string& processData);
};

class TqdClientAddManufacturingEvent2Cmd : public TqdClientCommand
{
public:
    explicit TqdClientAddManufacturingEvent2Cmd(const std::string& url);
    void setParameters(int itemType, int id, int manufacturingStationId, const std::string& operatorToken,
                       int machineId, int controlCodeId, int controlCodeType, const std::string& comment,
                       const std::string& processData, int moveToManufacturingOperationId,
                       bool moveCompleteOrder);
};

class TqdClientAddOrderCommentCmd : public TqdClientCommand
{
public:
    explicit TqdClientAddOrderCommentCmd(const std::string& url);
    void setParameters(int orderId, const std::string& operatorToken, const std::string& comment,
                       bool setAsNewComment);
};

class TqdClientAddOrderOnHoldCommentCmd : public TqdClientCommand
{
public:
    explicit TqdClientAddOrderOnHoldCommentCmd(const std::string& url);
    void setParameters(int orderId, int orderOnHoldReasonId, const std::string& comment,
                       const std::string& operatorToken, int onHoldDispositionId, bool setAsNewComment);
};

class TqdClientAddOrderOnHoldReasonCmd : public TqdClientCommand
{
public:
    explicit TqdClientAddOrderOnHoldReasonCmd(const std::string& url);
    void setParameters(int orderId, int onHoldReasonId, const std::string& operatorToken,
                       const std::string& comment);
};

class TqdClientCancelOrderItemCmd : public TqdClientCommand
{
public:
    explicit TqdClientCancelOrderItemCmd(const std::string& url);
    void setParameters(int orderItemId, const std::string& comment, const std::string& operatorToken);
};

class TqdClientRemoveOrderAdtOperatorCmd : public TqdClientCommand
{
public:
    explicit TqdClientRemoveOrderAdtOperatorCmd(const std::string& url);
    void setParameters(int orderId, const std::string& operatorToken, const std::string& comment,
                       int manufacturingOperationId);
};

class TqdClientUpdateAbutmentExportDataCmd : public TqdClientCommand
{
public:
    explicit TqdClientUpdateAbutmentExportDataCmd(const std::string& url);
    void setParameters(int orderItemId, const std::string& comment, const std::string& operatorToken,
                       const std::string& abutmentExportRevision, int abutmentExportValueId);
};

class TqdClientUpdateOrderAdtOperatorCmd : public TqdClientCommand
{
public:
    explicit TqdClientUpdateOrderAdtOperatorCmd(const std::string& url);
    void setParameters(int orderId, const std::string& operatorToken, bool forceUpdate,
                       const std::string& comment, int manufacturingOperationId);
};

class TqdClientUpdateOrderProductionNotesCmd : public TqdClientCommand
{
public:
    explicit TqdClientUpdateOrderProductionNotesCmd(const std::string& url);
    void setParameters(int orderId, const std::string& productionNotes, const std::string& operatorToken,
                       bool append);
};

class TqdClientRemoveNewOrderCommentsCmd : public TqdClientCommand
{
public:
    explicit TqdClientRemoveNewOrderCommentsCmd(const std::string& url);
    void setParameters(int orderId, const std::string& operatorToken, const std::string& comment);
};

class TqdClientPauseStopItemOperationCmd : public TqdClientCommand
{
public:
    explicit TqdClientPauseStopItemOperationCmd(const std::string& url);
    void setParameters(const std::string& command, int manufacturingStationId, int itemType, int id,
                       const std::string& comment, const std::string& operatorToken);
};

// Changes an order line to "send images, hold"; the attribute, value and comment are fixed.
class TqdClientChangeOrderTypeToSIHCmd : public TqdClientCommand
{
public:
    explicit TqdClientChangeOrderTypeToSIHCmd(const std::string& url);
    void setParameters(int orderItemId, const std::string& operatorToken);
};

} // namespace KTV
