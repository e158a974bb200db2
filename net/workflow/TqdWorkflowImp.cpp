/*
 * Carries out workflow operations by sending queries and commands to the workflow server over
 * HTTP. An operation usually runs through shaped, which logs, checks the input, takes the pool's
 * URL through PoolCall and hands it to a lambda; the lambda fills a result variable that was
 * preset to the failure answer. Operations that need another order of steps call guarded and
 * PoolCall themselves. systemGetOrderItems is the common read behind starting, advancing and
 * several item lookups, and the station and machine lookups near the end supply the ids that
 * events carry. The object holds no order data between calls, so a change made on the server is
 * seen by the next read.
 */
#include "workflow/TqdWorkflowImp.h"

#include "data/access/ConnectionManager.h"
#include "data/access/ConnectionPool.h"
#include "data/orders/OrderNumberText.h"
#include "data/production/ExportCodes.h"
#include "data/production/ExportValueDAOFactory.h"
#include "data/production/Workflow.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/DataPaths.h"
#include "services/Environment.h"
#include "services/Logger.h"
#include "services/UrlEncoding.h"
#include "tqd/TqdClientCommands.h"
#include "tqd/TqdClientException.h"
#include "tqd/TqdClientQuery.h"
#include "tqd/TqdWorkflowImpHelper.h"
#include "workflow/OrderItemFilter.h"
#include "workflow/ProgramStart.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace KTV
{
namespace
{

const char* const kLoggerName = "morvane.data.tqdworkflowimp";
// Serves both as a log text and as an exception text; noPoolLine puts the operation's name in
// front of it.
const char* const kNoPool = "Cannot find HTTP connection pool";

// One reference to the business connection manager for the length of a call, released once
// however the call ends; the URL of the default pool when it is the workflow server's.
class PoolCall
{
public:
    // An absent default pool, or one of another kind than HTTP_POOL, is no error here: m_found
    // stays false and the caller decides what that means. Test found() before using url(), which
    // is empty otherwise.
    PoolCall()
    {
        ConnectionPool* pool = m_reference.manager->getPool("");
        if (pool && pool->getKind() == HTTP_POOL)
        {
            m_url = pool->getUrl();
            m_found = true;
        }
    }
    bool found() const { return m_found; }
    const std::string& url() const { return m_url; }

private:
    // The release sits in a member's destructor and not in PoolCall's own, because a destructor
    // does not run for an object whose constructor threw. If getPool or getUrl throws, the
    // finished m_reference is still destroyed and the manager is released.
    struct Reference
    {
        BusinessConnectionManager* manager = BusinessConnectionManager::getInstance();
        ~Reference() { BusinessConnectionManager::releaseInstance(); }
    };
    // Must stay a member that is built before the constructor's body runs, since that body already
    // uses the manager.
    Reference m_reference;
    std::string m_url;
    bool m_found = false;
};

// With Log and LogInfo the operation returns whatever its result was preset to, so a caller cannot
// tell a failure from a plain negative answer. Rethrow turns any kind of failure into
// std::runtime_error, which the guarded call of an enclosing operation then reports as a
// stdException.
enum class OnFailure
{
    Log,     // at ERROR, the default answer stays
    LogInfo, // at INFO
    Rethrow  // std::runtime_error with the text
};

// Runs body; a failure becomes "TqdWorkflowImp::<name>::TqdClientException: ..." and the like.
template <class Body>
void guarded(const Logger& logger, const std::string& name, OnFailure onFailure, Body body,
             const std::string& unknownName = "")
{
    // The handlers only build the text; logging or throwing happens after the try block, once for
    // all three. Nested operations stack their prefixes: a client failure "X" in
    // systemGetOrderItems called from systemStart is logged as
    // "TqdWorkflowImp::systemStart::stdException:
    // TqdWorkflowImp::systemGetOrderItems::TqdClientException: X".
    std::string message;
    try
    {
        body();
        // Success leaves here, so the code after the handlers runs for failures only.
        return;
    }
    catch (const TqdClientException& e)
    {
        message = "TqdWorkflowImp::" + name + "::TqdClientException: " + e.what();
    }
    catch (const std::exception& e)
    {
        message = "TqdWorkflowImp::" + name + "::stdException: " + e.what();
    }
    catch (...)
    {
        // Only this branch looks at unknownName; the two handlers above use name.
        // systemCancelCoreFileOutItem relies on the difference.
        message = "TqdWorkflowImp::" + (unknownName.empty() ? name : unknownName) + "::unknownException";
    }
    if (onFailure == OnFailure::Rethrow)
        throw std::runtime_error(message);
    if (onFailure == OnFailure::LogInfo)
        logger.info(message);
    else
        logger.error(message);
}

std::string startLine(const std::string& name)
{
    return "Starting TqdWorkflowImp::" + name + "...";
}

std::string endLine(const std::string& name)
{
    return "...ending TqdWorkflowImp::" + name + ".";
}

std::string noPoolLine(const std::string& name)
{
    return "TqdWorkflowImp::" + name + ": " + kNoPool;
}

// Throws so that guarded treats a bad id like any other failure. It also tests order item ids, for
// example what idOfTooth returns, and the text says order_id there too.
void requireOrderId(int orderId)
{
    if (orderId < 1)
        throw std::runtime_error("order_id < 1");
}

// Workcenter codes are this program's; the server's queries and commands want its own
// manufacturing operation ids. Translate here before a workcenter goes into a request.
int operationId(int workcenter)
{
    return TqdWorkflowImpHelper::GetManufacturingOperationId(workcenter);
}

// What an operation does without the workflow server's pool.
enum class NoPool
{
    Log,      // logs "TqdWorkflowImp::<name>: Cannot find HTTP connection pool" at ERROR
    Silent,   // nothing
    Fail,     // fails with "Cannot find HTTP connection pool"
    FailNamed // fails with the text of Log
};

// Where an operation logs its start and end lines.
enum class Lines
{
    Trace,
    Info,
    EndOnly,     // the end line only, at TRACE
    DebugEndOnly // the end line only, at DEBUG
};

// Filled by position at the call sites, as in {OnFailure::Log, NoPool::Fail}, so the order of the
// fields matters. Leaving out the third value gives start and end lines at TRACE.
struct Shape
{
    OnFailure onFailure;
    NoPool noPool;
    Lines lines = Lines::Trace;
};

// A step before the pool is taken: nothing.
inline void noCheck() {}

// The shape most operations share: the start line, check() (an order id test and the like), the
// pool taken for body(url) and released, failures handled as the shape says, the end line.
template <class Body, class Check = void (*)()>
void shaped(const Logger& logger, const std::string& name, const Shape& shape, Body body,
            Check check = noCheck)
{
    if (shape.lines == Lines::Trace)
        logger.trace(startLine(name));
    else if (shape.lines == Lines::Info)
        logger.info(startLine(name));
    // check() runs inside guarded so that its exception is handled as the shape says, and before
    // PoolCall so that a rejected id takes no connection reference. An operation may also use
    // check() to work out an id that body needs later.
    guarded(logger, name, shape.onFailure,
            [&]
            {
                check();
                PoolCall pool;
                if (!pool.found())
                {
                    if (shape.noPool == NoPool::Log)
                        logger.error(noPoolLine(name));
                    else if (shape.noPool == NoPool::Fail)
                        throw std::runtime_error(kNoPool);
                    else if (shape.noPool == NoPool::FailNamed)
                        throw std::runtime_error(noPoolLine(name));
                    // Returns from the lambda only, so the end line below is still logged and the
                    // caller's preset result stands.
                    return;
                }
                // pool lives until body returns, so the reference to its URL is valid throughout
                // body but must not be kept beyond it.
                body(pool.url());
            });
    // Reached after success and after a logged failure. When guarded throws under Rethrow, control
    // leaves before this point and the log shows a start line without an end line.
    if (shape.lines == Lines::Info)
        logger.info(endLine(name));
    else if (shape.lines == Lines::DebugEndOnly)
        logger.debug(endLine(name));
    else
        logger.trace(endLine(name));
}

// The rows at the workcenter's manufacturing operation that pass the filter.
std::vector<TqdClientOrder> rowsAt(const std::string& url, int itemType, int workcenter,
                                   const std::string& filter)
{
    // filter goes into the request as already encoded text, so values put into a filter must be
    // encoded before they get here. Callers pass item type 2 for rows per order and 1 for rows per
    // order item.
    return TqdClientQuery(url).getItemsForManufacturingOperation(itemType, operationId(workcenter), filter);
}

// Keeps the first ten characters, so "2024-05-01 13:30" becomes "2024-05-01". Shorter text, the
// empty one included, comes back unchanged.
std::string cutToDate(const std::string& date)
{
    return date.size() > 9 ? date.substr(0, 10) : date;
}

// A user name as one quoted value of a row filter: quotes doubled, then form-encoded.
std::string filterUser(const std::string& user)
{
    // Without the doubling, the quote in a name such as O'Brien would end the quoted value early
    // and change the condition; as O''Brien it stays one value. Double first and encode
    // afterwards, since the encoding replaces the quote character that the loop looks for.
    std::string doubled;
    for (char c : user)
    {
        doubled += c;
        if (c == '\'')
            doubled += c;
    }
    return urlFormEncode(doubled);
}

// Reads as [ManufacturingOperationStatusID]=1 AND [ProductionStatusID]=1 AND [ADTUserName]='user'.
// The literals here and below are percent-encoded and sometimes split in the middle of an escape,
// as "%" followed by "3D", so adjacent pieces must stay joined without anything between them.
std::string clockedInFilter(const std::string& user) // F1
{
    return "%5BManufacturingOperationStatusID%5D%3D1+AND+%5BProductionStatusID%5D%3D1+AND+%5BADTUserName%5D%"
           "3D%27" +
           filterUser(user) + "%27";
}

// Reads as [ADTUserName] = 'user' AND [ProductionStatusID] = 1. Unlike clockedInFilter it does not
// ask for an operation status, so the user's rows pass whether started or not.
std::string userOrdersFilter(const std::string& user) // F2
{
    return "%5BADTUserName%5D+%3D+%27" + filterUser(user) + "%27+AND+%5BProductionStatusID%5D+%3D+1 ";
}

// Reads as [OrderReference] = 'reference'. The reference is inserted as it is; callers pass the
// result of jobReference, which is made from a number.
std::string referenceFilter(const std::string& reference) // F3
{
    return "%5BOrderReference%5D+%3D+%27" + reference + "%27";
}

// Reads as [ProductionStatusID]=1 AND [ManufacturingOperationStatusID]=0 AND [QuantityOperation]>0
// AND [ADTUserName] IS NULL: waiting rows with something to do that no user has taken.
const char* const kWaitingFilter = // F4
    "%5BProductionStatusID%5D%3D1+AND+%5BManufacturingOperationStatusID%5D%3D0+AND+%5BQuantityOperation%5D%"
    "3E0+AND+"
    "%5BADTUserName%5D+IS+NULL";
// Reads as [ProductionStatusID]=-1 AND (operation status 0, 1 or 2) AND ([NewComments]<>''). The
// brackets around the three statuses matter, because AND binds tighter than OR.
const char* const kHeldWithCommentsFilter = // F5
    "%5BProductionStatusID%5D%3D-1+AND+%28%5BManufacturingOperationStatusID%5D%3D0+OR+%"
    "5BManufacturingOperationStatusID%5D%3D1+OR+%5BManufacturingOperationStatusID%5D%3D2%29+AND+%28%"
    "5BNewComments%"
    "5D%3C%3E%27%27%29";
// Reads as [ProductionStatusID]=1 AND [ManufacturingOperationStatusID]<>-1.
const char* const kActiveFilter = // F6
    "%5BProductionStatusID%5D=1%20AND%20%5BManufacturingOperationStatusID%5D%3C%3E-1";
const char* const kInProductionFilter = "%5BProductionStatusID%5D+%3D+1"; // F7

// Reads as operation status 1 AND production status 1 AND [ADTUserName]='user' AND [OrderID]='id',
// which is clockedInFilter narrowed to one order.
std::string userOrderFilter(const std::string& user, int orderId) // F8
{
    return "%5BManufacturingOperationStatusID%5D=1%20AND%20%5BProductionStatusID%5D=1%20AND%20%5BADTUserName%"
           "5D='" +
           filterUser(user) + "'%20AND%20%5BOrderID%5D='" + std::to_string(orderId) + "'";
}

// Reads as [OrderReference]=reference AND [ProductionStatusID]=1 AND
// [ManufacturingOperationStatusID]=0 AND [QuantityOperation]>0. readyFilter below is the same
// without the operation status, so it also lets started rows through.
std::string readyWaitingFilter(const std::string& reference) // F9
{
    return "%5BOrderReference%5D%3D" + reference +
           "+AND+%5BProductionStatusID%5D%3D1+AND+%5BManufacturingOperationStatusID%5D%3D0+AND+%"
           "5BQuantityOperation%"
           "5D%3E0";
}

std::string readyFilter(const std::string& reference) // F10
{
    return "%5BOrderReference%5D%3D" + reference +
           "+AND+%5BProductionStatusID%5D%3D1+AND+%5BQuantityOperation%5D%3E0";
}

// Goes through the number, so different spellings of one job number lead to the same reference
// text.
std::string jobReference(const std::string& job)
{
    return toOrderReference(toInt(job));
}

// Both ends count: -1 and 3 are active, -2 and 4 are not. The status -9 that systemRelease skips
// lies outside the range as well.
bool isActiveStatus(int status)
{
    return status >= -1 && status <= 3;
}

std::vector<WF::OrderItem> activeItems(const std::vector<WF::OrderItem>& items)
{
    std::vector<WF::OrderItem> active;
    for (const WF::OrderItem& item : items)
        if (isActiveStatus(item.getOperationStatus()))
            active.push_back(item);
    return active;
}

// The items at the workcenter whose operation status is status.
std::vector<WF::OrderItem> itemsAt(const std::vector<WF::OrderItem>& items, int workcenter, int status)
{
    std::vector<WF::OrderItem> selected;
    for (const WF::OrderItem& item : items)
        if (item.getWorkcenter() == workcenter && item.getOperationStatus() == status)
            selected.push_back(item);
    return selected;
}

// The order id for a tooth of 0 or less, else the id of the tooth's last active item, through a
// caching facade.
int idOfTooth(int orderId, int toothId)
{
    Workflow workflow("", 0, true);
    return workflow.getOrderItemId(orderId, toothId);
}

// Catches nothing, so a refusal by the server reaches the caller. sendForOrderElseItems depends on
// this to notice that the order level failed.
void addEvent(const std::string& url, int itemType, int id, int station, const std::string& user,
              int machineId, const std::string& comment)
{
    TqdClientAddManufacturingEventCmd command(url);
    command.setParameters(itemType, id, station, user, machineId, -1, false, comment, "");
    command.execute();
}

// Like addEvent, but also carries a control code and a move: callers pass 0 and 0 for no control
// code, and -1 for moveTo when they name no target operation.
void addEvent2(const std::string& url, int itemType, int id, int station, const std::string& user,
               int machineId, int controlCodeId, int controlCodeType, const std::string& comment, int moveTo,
               bool moveCompleteOrder)
{
    TqdClientAddManufacturingEvent2Cmd command(url);
    command.setParameters(itemType, id, station, user, machineId, controlCodeId, controlCodeType, comment, "",
                          moveTo, moveCompleteOrder);
    command.execute();
}

// Sends at order level (item type 2, the order id); when that fails for any reason, logs
// fallback and sends once per item of items() (item type 1, its id), whose failures end the
// call. False when items() gives none.
template <class Items, class Send>
bool sendForOrderElseItems(const Logger& logger, const std::string& fallback, int orderId, Items items,
                           Send send)
{
    // Any exception counts as a refusal of the order level, so the items are tried after a client
    // failure and after any other one alike.
    try
    {
        // The third argument tells send that the whole order is meant; senders with such a flag in
        // their command pass it on.
        send(2, orderId, true);
        return true;
    }
    catch (...)
    {
        logger.info(fallback);
    }
    // items() is called only after the order level has failed, so a selection that must be read
    // from the server costs nothing when the order level works.
    const std::vector<WF::OrderItem> selected = items();
    // Sending stops at the first item that fails. With items 11, 12 and 13 and a failure at 12, 11
    // stays booked, 13 is not sent, and the exception skips the return, so the caller's flag keeps
    // its preset false.
    for (const WF::OrderItem& item : selected)
        send(1, item.getOrderItemId(), false);
    return !selected.empty();
}

// 1, 2 and 6 to 16 stay; every other export type counts as 0.
int normalisedExportType(int type)
{
    // For example 2 stays 2 and 16 stays 16, while 3, 5 and 17 become 0.
    return type == 1 || type == 2 || (type >= 6 && type <= 16) ? type : 0;
}

// The word goes into the text of the export update. An empty result tells updateExportData that
// the item type gets no update.
std::string itemKind(int itemType)
{
    switch (itemType)
    {
    case 1:
        return "abutment";
    case 4:
        return "core file";
    case 8:
        return "hard crown";
    case 10:
        return "crown file";
    case 14:
        return "temp crown";
    default:
        return "";
    }
}

// Books each item's export record before it leaves the export workcenter; an item without one
// stops the advance.
void updateExportData(const std::vector<WF::OrderItem>& items, const std::string& user,
                      const std::string& url)
{
    // The pointer owns the data access object and frees it on each way out, including the
    // exceptions below.
    std::unique_ptr<ExportValueDAO> dao(ExportValueDAOFactory::getDAO(""));
    if (!dao)
        throw std::runtime_error("failure to connect to export database");
    for (const WF::OrderItem& item : items)
    {
        const int caseNumber = toInt(item.getOrderReference());
        const int tooth = item.getToothId();
        const int itemType = item.getItemType();
        // Holds the records of this case and tooth whose export type applies to the item; records
        // of other items on the same tooth are dropped here.
        std::vector<ExportValue> kept;
        for (const ExportValue& record : dao->read(caseNumber, tooth, -1))
            if (exportCodeAppliesToItem(normalisedExportType(record.getMaterialId()), item))
                kept.push_back(record);
        // Item type 6 is let through before the check for a missing record, so it can advance
        // without one.
        if (itemType == 6)
            continue;
        // This test comes before the one for an empty kind, so an item type that gets no update
        // still needs a record. The exception ends systemAdvance before it sends any move event;
        // updates already sent for earlier items in the loop remain.
        if (kept.empty())
            throw std::runtime_error("Missing export record for case/tooth " + std::to_string(caseNumber) +
                                     "/" + std::to_string(tooth) + " OrderItemType " +
                                     std::to_string(itemType));
        // Of several matching records, the last one read is booked.
        const ExportValue& record = kept.back();
        const std::string kind = itemKind(itemType);
        if (kind.empty())
            continue;
        const std::string exportId = std::to_string(record.getExportValuesId());
        TqdClientUpdateAbutmentExportDataCmd command(url);
        // For an abutment with export id 57 and revision 2 the text is "abutment advanced, export
        // id 57, rev. 2".
        command.setParameters(item.getOrderItemId(),
                              kind + " advanced, export id " + exportId + ", rev. " + record.getRevision(),
                              user, record.getRevision(), record.getExportValuesId());
        command.execute();
    }
}

// The station id of a lookup: the setting of the workcenter's name (empty for a code the lookup
// does not name) with the suffix and the facility.
int stationId(int workcenter, std::string facility, const char* suffix, const std::vector<int>& named)
{
    // Each code in a caller's named list must have an entry here, because names.at throws
    // std::out_of_range for one that is missing.
    static const std::map<int, std::string> names{
        {1, "Modeling"},       {2, "Scanning"},       {3, "Assembly"},         {4, "ModelingExport"},
        {6, "CoreFileCreate"}, {8, "CoreFileUpload"}, {9, "CoreFileCreateFT"}, {10, "CreatePrintedModel"}};
    if (facility.empty())
        facility = getFacility();
    std::string name;
    if (std::find(named.begin(), named.end(), workcenter) != named.end())
        name = names.at(workcenter);
    // The key is name, suffix, a dot and the facility. Workcenter 1 with suffix "Start" and
    // facility "ABC" reads "ModelingStart.ABC"; workcenter 6 is not in the start list, so it reads
    // "Start.ABC".
    return Config::getInt("TqdManufacturingStationId", name + suffix + "." + facility);
}

void openInBrowser(const Logger& logger, const std::string& what, const std::string& address)
{
    // The program comes from the settings and may contain environment references, which have to be
    // expanded before the start. A failed start is only logged as a warning, so callers do not
    // learn of it.
    const std::string program = expandEnvironmentReferences(Config::getString("Workflow", "WebBrowser"));
    logger.info("Opening TQD " + what + " screen: " + program + " " + address);
    if (!startProgram(program, address))
        logger.warn("Cannot start " + program);
}

} // namespace

TqdWorkflowImp::TqdWorkflowImp() : m_logger(std::make_shared<Logger>(kLoggerName)) {}

TqdWorkflowImp::~TqdWorkflowImp() = default;

int TqdWorkflowImp::systemGetOrderId(const std::string& job)
{
    // -1 is what callers get when the query fails or there is no pool. A non-positive id from the
    // server is logged as a warning and still returned as it is, so callers must test for an id
    // above 0 and not just compare with -1.
    int orderId = -1;
    shaped(*m_logger, "systemGetOrderId", {OnFailure::Log, NoPool::Fail},
           [&](const std::string& url)
           {
               const int found = TqdClientQuery(url).getOrderIDFromReference(jobReference(job));
               if (found <= 0)
                   m_logger->warn("TqdWorkflowImp::systemGetOrderId: non-positive order id " +
                                  std::to_string(found) + " for job " + job);
               orderId = found;
           });
    return orderId;
}

// Starts the waiting items of the order at the workcenter. Does not use shaped, because its checks
// need the order's items, and systemGetOrderItems takes and releases a pool reference of its own
// before this method takes one.
bool TqdWorkflowImp::systemStart(const int& orderId, const std::string& user, const int& workcenter)
{
    const std::string name = "systemStart";
    m_logger->trace(startLine(name));
    bool done = false;
    guarded(*m_logger, name, OnFailure::Log,
            [&]
            {
                const int station = GetStartStationId(workcenter);
                // A station of -1 means that the workcenter has no start step. That counts as
                // success, so a caller can go on to systemAdvance, which then looks for waiting
                // items instead of started ones.
                if (station == -1)
                {
                    m_logger->info("TqdWorkflowImp::systemStart: no starting/stopping possible at operation");
                    done = true;
                    return;
                }
                const std::vector<WF::OrderItem> items = systemGetOrderItems(orderId);
                const std::vector<WF::OrderItem> waiting = itemsAt(items, workcenter, 0);
                // One item already started is enough to refuse the whole call, even if others
                // still wait, because the order level event would cover the order as a whole.
                if (!itemsAt(items, workcenter, 1).empty())
                {
                    m_logger->info(
                        "TqdWorkflowImp::systemStart: race condition -- there are already started order "
                        "items, returning failure");
                    return;
                }
                // Tested before the pool is taken: without this, an order with nothing to start
                // could still get an order level event.
                if (waiting.empty())
                {
                    m_logger->info(
                        "TqdWorkflowImp::systemStart: no order items to start found, returning failure");
                    return;
                }
                PoolCall pool;
                if (!pool.found())
                {
                    m_logger->error(kNoPool);
                    return;
                }
                const int machineId = GetMachineId(workcenter);
                // Assigned only if no exception escapes, so a failure in the middle of the item
                // level leaves done false although some items may have been started.
                done = sendForOrderElseItems(
                    *m_logger,
                    "TqdWorkflowImp::systemStart: order level start failed, item level will be attempted...",
                    orderId, [&] { return waiting; },
                    [&](int itemType, int id, bool)
                    { addEvent(pool.url(), itemType, id, station, user, machineId, ""); });
            });
    m_logger->trace(endLine(name));
    return done;
}

// Moves the order's items at the workcenter to the next operation and returns them as they were
// read before the move, so their status and workcenter are the old ones. An empty result means
// that nothing was advanced or that the call failed.
std::vector<WF::OrderItem> TqdWorkflowImp::systemAdvance(const int& orderId, const std::string& user,
                                                         const int& workcenter)
{
    const std::string name = "systemAdvance";
    m_logger->trace(startLine(name));
    std::vector<WF::OrderItem> selected;
    bool done = false;
    guarded(
        *m_logger, name, OnFailure::Log,
        [&]
        {
            const std::vector<WF::OrderItem> items = systemGetOrderItems(orderId);
            // Where a start step exists, only started items (status 1) may advance; where there is
            // none, the waiting ones (status 0) do.
            selected = itemsAt(items, workcenter, GetStartStationId(workcenter) == -1 ? 0 : 1);
            if (selected.empty())
            {
                m_logger->info(
                    "TqdWorkflowImp::systemAdvance: no order items to advance found, returning failure");
                return;
            }
            PoolCall pool;
            if (!pool.found())
            {
                m_logger->error(kNoPool);
                return;
            }
            // Runs before the move and outside sendForOrderElseItems. A missing export record
            // therefore stops the advance, instead of being taken for an order level failure that
            // leads to the item level.
            if (workcenter == 4)
                updateExportData(selected, user, pool.url());
            const int station = GetMoveNextOperationStationId(workcenter);
            done = sendForOrderElseItems(
                *m_logger,
                "TqdWorkflowImp::systemAdvance: order level advance failed, item level will be attempted...",
                orderId, [&] { return selected; },
                [&](int itemType, int id, bool wholeOrder)
                { addEvent2(pool.url(), itemType, id, station, user, -1, 0, 0, "", -1, wholeOrder); });
        });
    // selected was filled before anything was sent, and guarded swallows the exceptions, so
    // without this a failed advance would hand back items as if they had moved. After a failure
    // part way through the item level the result is empty too.
    if (!done)
        selected.clear();
    m_logger->trace(endLine(name));
    return selected;
}

// Tries to place the whole order first and falls back to the items at the workcenter. Unlike
// systemStart and systemAdvance it does not look at the items beforehand, so the order level event
// is sent whatever their status.
bool TqdWorkflowImp::systemMrb(const int& orderId, const std::string& user, const int& workcenter,
                               const int& controlCodeId)
{
    const std::string name = "systemMrb";
    m_logger->trace(startLine(name));
    bool done = false;
    guarded(*m_logger, name, OnFailure::Log,
            [&]
            {
                int station = GetReportErrorStationId(workcenter);
                // Station 36 is used when the settings give -1 for this workcenter;
                // systemReportError falls back in the same way.
                if (station == -1)
                    station = 36;
                PoolCall pool;
                if (!pool.found())
                {
                    m_logger->error(kNoPool);
                    return;
                }
                done = sendForOrderElseItems(
                    *m_logger,
                    "TqdWorkflowImp::systemMrb: order level placing in MRB failed, item level will be "
                    "attempted...",
                    orderId,
                    [&] {
                        // Read only when the order level has failed, with the same choice of
                        // status as in systemAdvance: 0 where the workcenter has no start step,
                        // else 1.
                        return itemsAt(systemGetOrderItems(orderId), workcenter,
                                       GetStartStationId(workcenter) == -1 ? 0 : 1);
                    },
                    [&](int itemType, int id, bool wholeOrder) {
                        addEvent2(pool.url(), itemType, id, station, user, -1, controlCodeId, 4, "", -1,
                                  wholeOrder);
                    });
                // Reached with done false only when no item matched. A failing item event throws
                // past this line and is logged by guarded instead.
                if (!done)
                    m_logger->info(
                        "TqdWorkflowImp::systemMrb: no order items to place in MRB found, returning failure");
            });
    m_logger->trace(endLine(name));
    return done;
}

void TqdWorkflowImp::systemGetModelingQueue(const std::string& user, const int& workcenter,
                                            std::vector<WF::ModelingQueue>& queue)
{
    const std::string name = "systemGetModelingQueue";
    // Cleared before anything can fail, so old entries never survive the call. If one of the later
    // queries throws, the entries appended by the earlier ones remain in queue.
    queue.clear();
    shaped(*m_logger, name, {OnFailure::Rethrow, NoPool::Log},
           [&](const std::string& url)
           {
               if (workcenter == 2)
               {
                   m_logger->error("TqdWorkflowImp::systemGetModelingQueue: operation is not defined for "
                                   "scanning workcenter");
                   return;
               }
               // An unsupported workcenter is logged and yields an empty queue, not an exception,
               // even though other failures of this method throw.
               if (workcenter != 1)
               {
                   m_logger->error("TqdWorkflowImp::systemGetModelingQueue: invalid workcenter");
                   return;
               }
               // Setting that switches the request off, row filter, and the number passed on to
               // AppendModelingQueue. The order of the entries is the order in which the rows
               // enter the queue; only the last entry depends on the user.
               const std::pair<const char*, std::pair<std::string, int>> requests[] = {
                   {"DisableModelingActiveItems", {kWaitingFilter, 2}},
                   {"DisableModelingHoldItems", {kHeldWithCommentsFilter, 1}},
                   {"DisableModelingClockinItems", {clockedInFilter(user), 0}}};
               for (const auto& [disabled, request] : requests)
                   if (!Config::getBool("Test", disabled))
                       TqdWorkflowImpHelper::AppendModelingQueue(
                           queue, rowsAt(url, 1, workcenter, request.first), request.second);
           });
}

// Returns an empty list for every workcenter and only logs why. It still goes through shaped, so
// without a pool the log holds the pool message instead.
std::vector<int> TqdWorkflowImp::systemGetAvailableJobs(const std::string&, const int& workcenter)
{
    shaped(*m_logger, "systemGetAvailableJobs", {OnFailure::Rethrow, NoPool::Log, Lines::Info},
           [&](const std::string&)
           {
               if (workcenter == 1)
                   m_logger->error("TqdWorkflowImp::systemGetAvailableJobs: operation is not defined for "
                                   "modeling workcenter");
               else if (workcenter == 2)
                   m_logger->error("TqdWorkflowImp::systemGetAvailableJobs: operation is not defined for "
                                   "scanning workcenter");
               else
                   m_logger->error("TqdWorkflowImp::systemGetAvailableJobs: invalid workcenter");
           });
    return {};
}

bool TqdWorkflowImp::systemIsValidUser(const std::string& user, const int&)
{
    // False covers both an unknown user and a failed or impossible lookup. systemPutOnHold and
    // systemRemoveHold refuse to act in either case.
    bool valid = false;
    shaped(*m_logger, "systemIsValidUser", {OnFailure::Log, NoPool::Log, Lines::Info},
           [&](const std::string& url) { valid = TqdClientQuery(url).checkTQDUser(user); });
    return valid;
}

void TqdWorkflowImp::systemGetQueueCount(int& total, int& due, const std::string&, const int& workcenter)
{
    // -1 in both counts remains when there is no pool and when the call throws, which keeps "not
    // known" apart from the 0 of an empty queue.
    total = -1;
    due = -1;
    shaped(*m_logger, "systemGetQueueCount", {OnFailure::Rethrow, NoPool::Log},
           [&](const std::string& url)
           {
               const std::vector<TqdClientOrder> rows = rowsAt(url, 2, workcenter, kInProductionFilter);
               // Needed before rows.front() below, which must not be called on an empty vector.
               if (rows.empty())
               {
                   total = 0;
                   due = 0;
                   return;
               }
               // Today's date comes from the server's first row and not from the local clock, so
               // both sides of the comparison have the same source.
               const std::string today = cutToDate(rows.front().getToday());
               total = int(rows.size());
               // Counts rows due today or earlier. The dates are compared as text, which follows
               // the calendar for year-first dates: with today "2024-05-02", a row due
               // "2024-05-01" counts and one due "2024-05-03" does not.
               due = int(std::count_if(rows.begin(), rows.end(),
                                       [&](const TqdClientOrder& row)
                                       { return cutToDate(row.getOperationDueDate()) <= today; }));
           });
}

// Returns two lists that run in parallel: the job number at an index of the first belongs to the
// order id at the same index of the second. systemClaim uses only the ids.
std::pair<std::vector<std::string>, std::vector<int>>
TqdWorkflowImp::systemGetActiveJob(const std::string& user, const int& workcenter)
{
    std::pair<std::vector<std::string>, std::vector<int>> jobs;
    shaped(*m_logger, "systemGetActiveJob", {OnFailure::Rethrow, NoPool::Log, Lines::Info},
           [&](const std::string& url)
           {
               if (workcenter != 1 && workcenter != 2)
               {
                   m_logger->error("TqdWorkflowImp::systemGetActiveJob: invalid workcenter");
                   return;
               }
               // Workcenter 1 lists only rows the user is clocked in to; workcenter 2 lists the
               // user's rows in production whatever their operation status.
               for (const TqdClientOrder& row : rowsAt(
                        url, 2, workcenter, workcenter == 1 ? clockedInFilter(user) : userOrdersFilter(user)))
               {
                   jobs.first.push_back(std::to_string(toInt(row.getOrderReference())));
                   jobs.second.push_back(row.getOrderID());
               }
           });
    return jobs;
}

std::vector<WF::OrderItem> TqdWorkflowImp::systemGetUserOrderItems(const std::string& user,
                                                                   const int& workcenter, const int& orderId)
{
    std::vector<WF::OrderItem> result;
    shaped(*m_logger, "systemGetUserOrderItems", {OnFailure::Rethrow, NoPool::Log},
           [&](const std::string& url)
           {
               const std::vector<TqdClientOrder> rows =
                   rowsAt(url, 1, workcenter, userOrderFilter(user, orderId));
               // The rows tell which items the user is working on, while the full item data comes
               // from this second read; the two are joined below by order item id. It takes a
               // second pool reference while the outer one is still held.
               const std::vector<WF::OrderItem> items = systemGetOrderItems(orderId);
               for (const TqdClientOrder& row : rows)
               {
                   const auto found = std::find_if(items.begin(), items.end(),
                                                   [&](const WF::OrderItem& item)
                                                   { return item.getOrderItemId() == row.getOrderItemID(); });
                   // A row whose item is not in the order's list is left out. The result follows
                   // the order of the rows.
                   if (found != items.end())
                       result.push_back(*found);
               }
           });
    return result;
}

// Asks for the items of attribute model 1, and throws when the read fails, so an empty list means
// that the order has none.
std::vector<int> TqdWorkflowImp::systemGetPrimaryAbutmentOrderItemIds(const int& orderId)
{
    std::vector<int> ids;
    shaped(*m_logger, "systemGetPrimaryAbutmentOrderItemIds", {OnFailure::Rethrow, NoPool::Fail},
           [&](const std::string& url)
           {
               for (const TqdClientOrderItem& item :
                    TqdClientQuery(url).getOrderItemsByAttributeModel(orderId, 1))
                   ids.push_back(item.OrderItemID);
           });
    return ids;
}

// Reads the order's items and maps them to WF::OrderItem. A missing pool is an exception here and
// not an empty list, so callers such as systemStart cannot mistake it for an order without items.
std::vector<WF::OrderItem> TqdWorkflowImp::systemGetOrderItems(const int& orderId)
{
    std::vector<WF::OrderItem> result;
    shaped(*m_logger, "systemGetOrderItems", {OnFailure::Rethrow, NoPool::Fail},
           [&](const std::string& url)
           {
               TqdClientQuery query(url);
               // item is a copy on purpose: the restoration fields may be filled in below before
               // it is mapped.
               for (TqdClientOrderItem item : query.getOrderItems(orderId))
               {
                   // An item without a restoration reference is looked up again through its
                   // attribute model, which costs one more query per such item. If that answer
                   // does not hold the item either, it is mapped with the fields as they were.
                   if (item.RestorationTypeReference.empty())
                   {
                       for (const TqdClientOrderItem& model :
                            query.getOrderItemsByAttributeModel(item.OrderID, item.AttributeModelID, "false"))
                           if (model.OrderItemID == item.OrderItemID)
                           {
                               item.RestorationTypeID = model.RestorationTypeID;
                               item.RestorationTypeReference = model.RestorationTypeReference;
                               item.RestorationTypeName = model.RestorationTypeName;
                               break;
                           }
                   }
                   result.push_back(TqdWorkflowImpHelper::MapOrderItem(item));
               }
           });
    return result;
}

std::vector<int> TqdWorkflowImp::systemGetMovableToothNumbers(const std::string&, const int& workcenter,
                                                              const std::string& job)
{
    std::vector<int> teeth;
    shaped(*m_logger, "systemGetMovableToothNumbers", {OnFailure::Rethrow, NoPool::Log},
           [&](const std::string& url)
           {
               const int jobNumber = toInt(job);
               // Reads the workcenter's active rows for all orders and picks the job here,
               // comparing numbers so that the spelling of the reference does not matter. Each
               // tooth is listed once, in order of first appearance: 8, 9, 8 gives 8, 9.
               for (const TqdClientOrder& row : rowsAt(url, 1, workcenter, kActiveFilter))
                   if (toInt(row.getOrderReference()) == jobNumber &&
                       std::find(teeth.begin(), teeth.end(), row.getToothID()) == teeth.end())
                       teeth.push_back(row.getToothID());
           });
    return teeth;
}

WF::CustomerInfo TqdWorkflowImp::systemGetCustomerInfo(const int& customerId)
{
    WF::CustomerInfo info;
    shaped(*m_logger, "systemGetCustomerInfo", {OnFailure::Rethrow, NoPool::Fail},
           [&](const std::string& url) {
               info = TqdWorkflowImpHelper::MapCustomerInfo(TqdClientQuery(url).getCustomerInfo(customerId));
           });
    return info;
}

std::string TqdWorkflowImp::systemGetJobDuedate(const std::string&, const int& workcenter,
                                                const std::string& job)
{
    std::string dueDate;
    shaped(*m_logger, "systemGetJobDuedate", {OnFailure::Rethrow, NoPool::Log},
           [&](const std::string& url)
           {
               const std::vector<TqdClientOrder> rows =
                   rowsAt(url, 2, workcenter, referenceFilter(jobReference(job)));
               // With several rows for the job the last one gives the date, whereas
               // systemGetJobQuantity takes the first. substr accepts text shorter than ten
               // characters, an empty date included.
               if (!rows.empty())
                   dueDate = rows.back().getOperationDueDate().substr(0, 10);
           });
    return dueDate;
}

int TqdWorkflowImp::systemGetJobQuantity(const std::string&, const int& workcenter, const std::string& job)
{
    // 0 is returned when the job has no row at the workcenter and also when there is no pool;
    // other failures throw.
    int quantity = 0;
    shaped(*m_logger, "systemGetJobQuantity", {OnFailure::Rethrow, NoPool::Log},
           [&](const std::string& url)
           {
               const std::vector<TqdClientOrder> rows =
                   rowsAt(url, 2, workcenter, referenceFilter(jobReference(job)));
               if (!rows.empty())
                   quantity = rows.front().getQuantityOperation();
           });
    return quantity;
}

WF::OrderInfo TqdWorkflowImp::systermGetOrderInfo(const int& orderId)
{
    WF::OrderInfo info;
    // A missing pool throws, and the caller sees both prefixes:
    // "TqdWorkflowImp::systermGetOrderInfo::stdException: TqdWorkflowImp::systermGetOrderInfo:
    // Cannot find HTTP connection pool".
    shaped(*m_logger, "systermGetOrderInfo", {OnFailure::Rethrow, NoPool::FailNamed},
           [&](const std::string& url)
           { info = TqdWorkflowImpHelper::MapOrderInfo(TqdClientQuery(url).getOrderInfo(orderId)); });
    return info;
}

WF::User TqdWorkflowImp::systemGetUser(const std::string& user)
{
    WF::User result;
    // The fallback answer: if the lookup fails, the caller still gets a user whose full name is
    // the login name. The failure is therefore logged at INFO and not as an error.
    result.setFullName(user);
    shaped(*m_logger, "systemGetUser", {OnFailure::LogInfo, NoPool::FailNamed},
           [&](const std::string& url)
           { result = TqdWorkflowImpHelper::MapUser(TqdClientQuery(url).adUserNameLookup(user)); });
    return result;
}

bool TqdWorkflowImp::systemChangeJobTypeToSIH(const std::string& user, const int&, const int& orderId)
{
    bool done = false;
    shaped(*m_logger, "systemChangeJobTypeToSIH", {OnFailure::Log, NoPool::FailNamed},
           [&](const std::string& url)
           {
               // Only active items of type 1 count. The command then names just the first of them,
               // although the method is given an order id.
               const std::vector<WF::OrderItem> abutments =
                   filterOrderItemsByType(activeItems(systemGetOrderItems(orderId)), 1);
               if (abutments.empty())
               {
                   m_logger->error(
                       "TqdWorkflowImp::systemChangeJobTypeToSIH: have not found any abutments to do a "
                       "quick change");
                   return;
               }
               TqdClientChangeOrderTypeToSIHCmd command(url);
               command.setParameters(abutments.front().getOrderItemId(), user);
               command.execute();
               done = true;
           });
    return done;
}

bool TqdWorkflowImp::systemAddNote(const std::string& user, const int&, const int& orderId,
                                   const std::string& note, const std::string& addition)
{
    bool done = false;
    shaped(
        *m_logger, "systemAddNote", {OnFailure::Log, NoPool::Log},
        [&](const std::string& url)
        {
            TqdClientUpdateOrderProductionNotesCmd command(url);
            // With note "Call lab" and addition "urgent" the text sent is "Call lab - urgent"; an
            // empty addition adds no separator.
            command.setParameters(orderId, addition.empty() ? note : note + " - " + addition, user, true);
            command.execute();
            done = true;
        },
        [&] { requireOrderId(orderId); });
    return done;
}

bool TqdWorkflowImp::systemRemoveNewOrderComments(const std::string& user, const int&, const int& orderId,
                                                  const std::string& comment)
{
    bool done = false;
    shaped(
        *m_logger, "systemRemoveNewOrderComments", {OnFailure::Log, NoPool::Log},
        [&](const std::string& url)
        {
            TqdClientRemoveNewOrderCommentsCmd command(url);
            command.setParameters(orderId, user, comment);
            command.execute();
            done = true;
        },
        [&] { requireOrderId(orderId); });
    return done;
}

bool TqdWorkflowImp::systemClaim(const std::string& user, const int& workcenter, const int& orderId,
                                 bool force)
{
    // Logged here because this start line has its own wording; Lines::EndOnly keeps shaped from
    // writing a second one.
    m_logger->trace("Starting TqdWorkflowImp::systemClaim(...");
    bool done = false;
    shaped(
        *m_logger, "systemClaim", {OnFailure::Log, NoPool::Log, Lines::EndOnly},
        [&](const std::string& url)
        {
            // Workcenter 1 is claimed by entering the user as the order's operator, other
            // workcenters by a start event.
            if (workcenter == 1)
            {
                TqdClientUpdateOrderAdtOperatorCmd command(url);
                command.setParameters(orderId, user, force, "Clocking-in via TqdWorkflowImp::systemClaim",
                                      operationId(workcenter));
                command.execute();
                // The command's return is not taken as proof: the user's clocked-in orders are
                // read again, and the claim counts only if this order is among them. If that read
                // throws, the call returns false although the command was executed.
                const std::vector<int> active = systemGetActiveJob(user, workcenter).second;
                done = std::find(active.begin(), active.end(), orderId) != active.end();
                if (!done)
                    m_logger->warn("TqdWorkflowImp::systemClaim: claiming has not succeeded");
                return;
            }
            const int station = GetStartStationId(workcenter);
            // Here a missing start station is a failure, while systemStart treats the same value
            // as success.
            if (station == -1)
            {
                m_logger->error("TqdWorkflowImp::systemClaim: Start Manufacturing Station Id is invalid");
                return;
            }
            addEvent(url, 2, orderId, station, user, GetMachineId(workcenter),
                     "Start through TqdWorkflowImp::systemClaim");
            done = true;
        },
        [&] { requireOrderId(orderId); });
    return done;
}

// Has three ways: complete without a tooth moves the whole order on, complete with a tooth moves
// that tooth's items, and not complete takes the operator off the order and stops the operation.
// Not complete together with a tooth is rejected with an exception.
bool TqdWorkflowImp::systemRelease(const std::string& user, const int& workcenter, bool complete,
                                   const int& orderId, const std::string& job, const int& toothId,
                                   int attributeModelId)
{
    const std::string name = "systemRelease";
    m_logger->trace(startLine(name));
    bool done = false;
    // Set to false on the one way out that logs a failure line in place of the end line.
    bool endLogged = true;
    guarded(
        *m_logger, name, OnFailure::Log,
        [&]
        {
            requireOrderId(orderId);
            PoolCall pool;
            if (!pool.found())
            {
                m_logger->error(noPoolLine(name));
                return;
            }
            const std::string moveComment = "moving to the next operation via TqdWorkflowImp::systemRelease";
            if (complete && toothId < 1)
            {
                // The operator is removed before the move; if the removal fails, the exception
                // keeps the move from being sent.
                if (workcenter == 1 && Config::getBool("Workflow", "RemoveADTOnMoveNextOperationInModeling"))
                {
                    TqdClientRemoveOrderAdtOperatorCmd command(pool.url());
                    command.setParameters(orderId, user,
                                          "Released through TqdWorkflowImp::systemRelease - pComplete=true",
                                          operationId(workcenter));
                    command.execute();
                }
                addEvent2(pool.url(), 2, orderId, GetMoveNextOperationStationId(workcenter), user, -1, 0, 0,
                          moveComment, -1, true);
                done = true;
                return;
            }
            if (complete)
            {
                TqdClientQuery query(pool.url());
                std::vector<TqdClientOrderItem> items;
                // Attribute models 0 and 1 take the abutment query below, which finds the items by
                // job reference and tooth; other models are queried by order id and then cut down
                // to the tooth here.
                if (attributeModelId != 0 && attributeModelId != 1)
                {
                    for (const TqdClientOrderItem& item :
                         query.getOrderItemsByAttributeModel(orderId, attributeModelId, "true"))
                        if (item.ToothID == toothId)
                            items.push_back(item);
                }
                else
                {
                    TqdClientOrderInfo info;
                    query.getOrderItemAbutmentDataFromReference(jobReference(job), toothId, false, info,
                                                                items);
                }
                if (items.empty())
                {
                    m_logger->error("TqdWorkflowImp::systemRelease FAILED! - pComplete=true");
                    endLogged = false;
                    return;
                }
                const int operation = operationId(workcenter);
                const int station = GetMoveNextOperationStationId(workcenter);
                // The tooth is tested again for both queries. Items with operation status -9 and
                // items that are at another operation are left alone, so a tooth's items elsewhere
                // in production do not move.
                for (const TqdClientOrderItem& item : items)
                    if (item.ToothID == toothId && item.ManufacturingOperationStatusID != -9 &&
                        item.ManufacturingOperationID == operation)
                        addEvent2(pool.url(), 0, item.OrderItemID, station, user, -1, 0, 0, moveComment, -1,
                                  false);
                done = true;
                return;
            }
            if (toothId > 0)
                throw std::runtime_error("Trying to release a specific tooth when pComplete=flase\nNo "
                                         "functionality implemented");
            TqdClientRemoveOrderAdtOperatorCmd remove(pool.url());
            remove.setParameters(orderId, user,
                                 "Released through TqdWorkflowImp::systemRelease - pComplete=false",
                                 operationId(workcenter));
            // Comes before the stop. If the stop then fails, the operator stays removed and the
            // call returns false.
            remove.execute();
            TqdClientPauseStopItemOperationCmd stop(pool.url());
            stop.setParameters("Stop", GetStartStationId(workcenter), 2, orderId,
                               "Performed through TqdWorkflowImp::systemRelease - pComplete=false", user);
            stop.execute();
            done = true;
        });
    if (endLogged)
        m_logger->trace(endLine(name));
    return done;
}

bool TqdWorkflowImp::systemPutOnHold(const std::string& user, const int& workcenter, const int& orderId,
                                     int holdReasonId, const std::string& comment)
{
    const std::string name = "systemPutOnHold";
    m_logger->trace(startLine(name));
    m_logger->info("'" + user + "' at '" + std::to_string(workcenter) + "' will try to add hold reason '" +
                   std::to_string(holdReasonId) + "' with comment '" + comment);
    bool done = false;
    guarded(*m_logger, name, OnFailure::Log,
            [&]
            {
                requireOrderId(orderId);
                // A failed lookup also gives false, so no hold is placed while the user cannot be
                // confirmed. The lookup ends its own pool reference before one is taken here.
                if (!systemIsValidUser(user, workcenter))
                    throw std::runtime_error("Will not place hold, because user is not registered in TQD!");
                int reason = holdReasonId;
                // Two of the program's reason ids differ from the server's: 17 is sent as 1, and
                // 31 as the number in the settings. Other ids go out unchanged.
                if (reason == 17)
                    reason = 1;
                else if (reason == 31)
                    reason = Config::getInt("TqdHoldReasonId", "LabRescanRequest");
                PoolCall pool;
                if (!pool.found())
                    throw std::runtime_error(kNoPool);
                TqdClientAddOrderOnHoldReasonCmd command(pool.url());
                command.setParameters(orderId, reason, user, comment);
                command.execute();
                done = true;
            });
    m_logger->trace(endLine(name));
    return done;
}

bool TqdWorkflowImp::systemRemoveHold(const std::string& user, const int& workcenter, const int& orderId,
                                      int holdReasonId, int dispositionId, const std::string& comment)
{
    const std::string name = "systemRemoveHold";
    m_logger->trace(startLine(name));
    m_logger->info("'" + user + "' at '" + std::to_string(workcenter) + "' will try to remove hold reason '" +
                   std::to_string(holdReasonId) + "' with disposition '" + std::to_string(dispositionId) +
                   "' with comment '" + comment + "'");
    bool done = false;
    guarded(*m_logger, name, OnFailure::Log,
            [&]
            {
                if (orderId < 1)
                    throw std::runtime_error("order_id < ");
                if (!systemIsValidUser(user, workcenter))
                    throw std::runtime_error("Will not remove hold, because user is not registered in TQD!");
                PoolCall pool;
                if (!pool.found())
                    return;
                // Kept apart from done, which is set only after the loop: a failure at the second
                // of two holds must give false even though the first was handled.
                bool sent = false;
                for (const TqdClientOrderOnHoldReason& hold :
                     TqdClientQuery(pool.url()).getOrderOnHoldReasons(orderId, "true"))
                {
                    // Several open holds can have the same reason, and each of them is handled.
                    // OnHoldReasonID is the kind of reason, while OrderOnHoldReasonID names the
                    // single hold on this order and is what the command needs.
                    if (hold.OnHoldReasonID != holdReasonId)
                        continue;
                    try
                    {
                        TqdClientAddOrderOnHoldCommentCmd command(pool.url());
                        command.setParameters(orderId, hold.OrderOnHoldReasonID,
                                              "Disposition through TqdWorkflowImp::systemRemoveHold", user,
                                              dispositionId, false);
                        command.execute();
                    }
                    catch (...)
                    {
                        // The holds removed before stay removed; the call reports the failure.
                        m_logger->error("TqdWorkflowImp::systemRemoveHold: hold " +
                                        std::to_string(hold.OrderOnHoldReasonID) + " of order " +
                                        std::to_string(orderId) + " was not removed");
                        // Rethrown unchanged, so guarded still sees the original type and logs it
                        // under the matching prefix.
                        throw;
                    }
                    sent = true;
                }
                done = sent;
            });
    m_logger->trace(endLine(name));
    return done;
}

bool TqdWorkflowImp::systemReportError(const std::string& user, const int& workcenter, const int& orderId,
                                       const int& toothId, int controlCodeId, int controlCodeType,
                                       const std::string& comment, const int& stationId,
                                       const int& moveToOperationId)
{
    bool done = false;
    // Filled by the check at the end of this call, which shaped runs before the body; the body
    // relies on it being at least 1.
    int id = -1;
    shaped(
        *m_logger, "systemReportError", {OnFailure::Log, NoPool::Log},
        [&](const std::string& url)
        {
            // The parameter hides the helper function stationId. A value of -1 asks for the
            // workcenter's configured station, and 36 is used if that is -1 as well.
            int station = stationId != -1 ? stationId : GetReportErrorStationId(workcenter);
            if (station == -1)
                station = 36;
            addEvent2(url, toothId < 1 ? 1 : 0, id, station, user, -1, controlCodeId, controlCodeType,
                      comment, moveToOperationId, toothId < 1);
            done = true;
        },
        [&] { requireOrderId(id = idOfTooth(orderId, toothId)); });
    return done;
}

std::string TqdWorkflowImp::systemGetReportErrorScreenLink(const std::string&, const int& workcenter,
                                                           const int& orderId, bool open)
{
    const std::string name = "systemGetReportErrorScreenLink";
    m_logger->trace(startLine(name));
    const std::string base = getBaseLink();
    // The early returns of this method give an empty link and skip the end line. Nothing here runs
    // under guarded, so an exception from the lookups goes straight to the caller.
    if (base.empty() || orderId < 1)
    {
        m_logger->info("TQD report error link cannot be generated");
        return "";
    }
    const int station = GetReportErrorStationId(workcenter);
    // Unlike systemReportError there is no fallback station: without a configured one, no link is
    // made.
    if (station == -1)
    {
        m_logger->error(
            "TqdWorkflowImp::systemGetReportErrorScreenLink: Cannot find manufacturing station id or "
            "operator id to open report error");
        return "";
    }
    // The path is appended directly, so the configured base link has to end with a slash. Item
    // type 2 marks the id as an order id, as in sendForOrderElseItems.
    const std::string link = base + "Production/ReportEvent/ReportEvent.aspx?ID=" + std::to_string(orderId) +
                             "&ItemType=2&StationID=" + std::to_string(station) +
                             "&OperationID=" + std::to_string(operationId(workcenter));
    if (open)
        openInBrowser(*m_logger, "report error", link);
    m_logger->trace(endLine(name));
    return link;
}

bool TqdWorkflowImp::systemPauseStop(const std::string& user, const int& workcenter, const int& orderId,
                                     const int& toothId, const std::string& command,
                                     const std::string& comment)
{
    // The comparison is exact, so "pause" is rejected. This happens before shaped, so a rejected
    // call leaves neither a start nor an end line.
    if (command != "Pause" && command != "Stop")
    {
        m_logger->error("TqdWorkflowImp::systemPauseStop - Command is not Pause or Stop.");
        return false;
    }
    bool done = false;
    int id = -1;
    shaped(
        *m_logger, "systemPauseStop", {OnFailure::Log, NoPool::Log},
        [&](const std::string& url)
        {
            TqdClientPauseStopItemOperationCmd pauseStop(url);
            pauseStop.setParameters(command, GetStartStationId(workcenter), toothId < 1 ? 1 : 0, id, comment,
                                    user);
            pauseStop.execute();
            done = true;
        },
        [&] { requireOrderId(id = idOfTooth(orderId, toothId)); });
    return done;
}

std::string TqdWorkflowImp::systemGetRecentMilledMachineName(const std::string&, const int&,
                                                             const int& orderId, const int& toothId,
                                                             const bool& zirconiaInstead)
{
    const std::string name = "systemGetRecentMilledMachineName";
    m_logger->trace(startLine(name));
    if (zirconiaInstead)
    {
        m_logger->error("No implementation for TqdWorkflowImp::systemGetRecentMilledMachineName where "
                        "rOptionalGetZrMachiningInstead is true");
        return "";
    }
    std::string machine;
    guarded(*m_logger, name, OnFailure::Log,
            [&]
            {
                requireOrderId(orderId);
                PoolCall pool;
                if (!pool.found())
                    return;
                // The operation is fixed to that of workcenter 5; the workcenter passed in is not
                // used.
                const int operation = operationId(5);
                // Takes the first event, in the order the server returns them, that fits the tooth
                // and operation and names a machine. Events without a machine name are passed
                // over, and no match gives an empty name.
                for (const TqdClientManufacturingEvent& event :
                     TqdClientQuery(pool.url()).getManufacturingEvents(orderId))
                    if (event.ToothID == toothId && event.ManufacturingOperationID == operation &&
                        !event.MachineName.empty())
                    {
                        machine = event.MachineName;
                        return;
                    }
            });
    m_logger->trace(endLine(name));
    return machine;
}

bool TqdWorkflowImp::systemCancelCoreFileOutItem(const std::string& user, const int&, const int& orderId,
                                                 const int& toothId, int itemType)
{
    // Its start, end and unknown-failure lines keep the operation's former name.
    const std::string name = "systemCancelCoreFileOutItem";
    const std::string formerName = "systemCancelOrderItem";
    m_logger->trace(startLine(formerName));
    // While the setting is off the call ends here with false, before any id check and without an
    // end line.
    if (!Config::getBool("TqdClient", "CancelOrderItemAvailable"))
        return false;
    bool done = false;
    bool endLogged = true;
    guarded(
        *m_logger, name, OnFailure::Log,
        [&]
        {
            requireOrderId(orderId);
            PoolCall pool;
            if (!pool.found())
                return;
            Workflow workflow("", 0, true);
            const bool systemUser = user == Config::getString("Workflow", "SelvikSystemUser");
            const std::vector<std::string> coreFileOut =
                Config::getStringList("TqdClient", "CFOItemReference", ",");
            int chosen = -1;
            // For the configured system user, only products on the configured list count and the
            // first match ends the search. For other users the search runs on and the last match
            // wins: with matching items 11 and 12, of which 11 is listed, the system user gets 11
            // and others 12.
            for (const WF::OrderItem& item : workflow.getOrderItems(orderId, true))
            {
                if (item.getToothId() != toothId || item.getItemType() != itemType)
                    continue;
                if (!systemUser)
                    chosen = item.getOrderItemId();
                else if (std::find(coreFileOut.begin(), coreFileOut.end(), item.getProductReference()) !=
                         coreFileOut.end())
                {
                    chosen = item.getOrderItemId();
                    break;
                }
            }
            if (chosen == -1)
            {
                m_logger->error(
                    "TqdWorkflowImp::systemCancelCoreFileOutItem FAILED! - cannot find CFO for this case "
                    "and tooth combination.");
                endLogged = false;
                return;
            }
            TqdClientCancelOrderItemCmd command(pool.url());
            command.setParameters(chosen, "Cancel from TqdWorkflowImp::systemCancelOrderItem", user);
            command.execute();
            done = true;
        },
        formerName);
    if (endLogged)
        m_logger->trace(endLine(formerName));
    return done;
}

bool TqdWorkflowImp::systemReportManufacturingEvent(const std::string& user, const int&, const int& orderId,
                                                    const int& toothId, const int& stationId,
                                                    int controlCodeId, int controlCodeType,
                                                    const std::string& comment, const int& moveToOperationId,
                                                    const int& machineId, int itemType)
{
    bool done = false;
    int id = -1;
    shaped(
        *m_logger, "systemReportManufacturingEvent", {OnFailure::Log, NoPool::Log},
        [&](const std::string& url)
        {
            addEvent2(url, toothId < 1 ? 1 : 0, id, stationId, user, machineId, controlCodeId,
                      controlCodeType, comment, moveToOperationId, toothId < 1);
            done = true;
        },
        [&]
        {
            // Without an item type the id comes from idOfTooth; with one, it is the first item of
            // that type on the tooth. If there is none, id stays -1 and requireOrderId throws
            // before the pool is taken.
            if (itemType == 0)
                id = idOfTooth(orderId, toothId);
            else
                for (const WF::OrderItem& item :
                     filterOrderItemsByType(systemGetOrderItems(orderId), itemType))
                    if (item.getToothId() == toothId)
                    {
                        id = item.getOrderItemId();
                        break;
                    }
            requireOrderId(id);
        });
    return done;
}

std::string TqdWorkflowImp::systemGetStationStatusName(const std::string&, const int&, const int& orderId,
                                                       const int& toothId)
{
    std::string status;
    shaped(
        *m_logger, "systemGetStationStatusName", {OnFailure::Log, NoPool::Silent},
        [&](const std::string& url)
        {
            // Reads the rows of workcenter 6's operation for all orders and searches them for this
            // order and tooth. Rows with an empty status name are passed over, so a later row of
            // the same tooth can still give the answer.
            for (const TqdClientOrder& row :
                 TqdClientQuery(url).getOrdersForManufacturingOperation(1, operationId(6)))
                if (row.getOrderID() == orderId && row.getToothID() == toothId &&
                    !row.getStationStatusName().empty())
                {
                    status = row.getStationStatusName();
                    return;
                }
        },
        [&] { requireOrderId(orderId); });
    return status;
}

bool TqdWorkflowImp::systemAddOnHoldComment(const std::string& user, const int&, const int& orderId,
                                            int holdReasonId, const std::string& comment,
                                            const bool& setAsNew)
{
    bool done = false;
    shaped(
        *m_logger, "systemAddOnHoldComment", {OnFailure::Log, NoPool::Log, Lines::EndOnly},
        [&](const std::string& url)
        {
            int holdId = 1;
            // The loop does not stop at a match, so if several open holds have the reason, the
            // comment goes to the last of them.
            for (const TqdClientOrderOnHoldReason& hold :
                 TqdClientQuery(url).getOrderOnHoldReasons(orderId, "true"))
                if (hold.OnHoldReasonID == holdReasonId)
                    holdId = hold.OrderOnHoldReasonID;
            TqdClientAddOrderOnHoldCommentCmd command(url);
            command.setParameters(orderId, holdId, comment, user, -1, setAsNew);
            command.execute();
            done = true;
        },
        [&] { requireOrderId(orderId); });
    return done;
}

bool TqdWorkflowImp::systemIsOrderReadyAtWorkcenter(const std::string&, const int& workcenter,
                                                    const std::string& job)
{
    bool ready = false;
    shaped(*m_logger, "systemIsOrderReadyAtWorkcenter",
           {OnFailure::Rethrow, NoPool::FailNamed, Lines::EndOnly},
           [&](const std::string& url)
           {
               const std::string reference = jobReference(job);
               // At workcenter 1 a started row does not count as ready; elsewhere any row in
               // production with a quantity above 0 does. A missing pool throws, so false means
               // not ready and not "could not ask".
               ready = !rowsAt(url, 2, workcenter,
                               workcenter == 1 ? readyWaitingFilter(reference) : readyFilter(reference))
                            .empty();
           });
    return ready;
}

bool TqdWorkflowImp::systemOpenSearchOrderScreen(const std::string&, const int&, const std::string& job)
{
    m_logger->trace(startLine("systemOpenSearchOrderScreen"));
    bool opened = false;
    const std::string base = getBaseLink();
    if (!base.empty())
    {
        openInBrowser(*m_logger, "search order",
                      base + "Search/Order/SearchOrder.aspx?OrderReference=" + toOrderReference(job));
        // True means that a link was available and the browser start was tried; openInBrowser does
        // not report whether it worked.
        opened = true;
    }
    m_logger->trace(endLine("systemOpenReportErrorScreen"));
    return opened;
}

bool TqdWorkflowImp::systemAddNewComment(const std::string& user, const int&, const int& orderId,
                                         const std::string& comment, const bool& setAsNew)
{
    bool done = false;
    shaped(
        *m_logger, "systemAddNewComment", {OnFailure::Log, NoPool::Log, Lines::DebugEndOnly},
        [&](const std::string& url)
        {
            TqdClientAddOrderCommentCmd command(url);
            command.setParameters(orderId, user, comment, setAsNew);
            command.execute();
            done = true;
        },
        [&] { requireOrderId(orderId); });
    return done;
}

// The setting's name is built from facility and environment: facility "ABC" gives
// "TQDABCTestBaseLink" in the test environment and "TQDABCBaseLink" in others. Without a facility
// nothing is looked up. Callers take an empty result to mean that there is no web screen.
std::string TqdWorkflowImp::getBaseLink()
{
    std::string environment = getEnvironment();
    // Lower-cased so that "Test" and "TEST" also count as the test environment.
    toLower(environment);
    const std::string facility = getFacility();
    std::string link;
    if (!facility.empty())
        link = Config::getString("Workflow",
                                 "TQD" + facility + (environment == "test" ? "Test" : "") + "BaseLink");
    if (link.empty())
        m_logger->info("TQD base link is empty, i.e. not configured!");
    return link;
}

int TqdWorkflowImp::GetMachineId(int workcenter)
{
    const Logger logger(kLoggerName);
    int machineId = -1;
    // Only workcenter 2 has events tied to a machine; for others -1 is returned without asking the
    // server.
    if (workcenter != 2)
        return machineId;
    guarded(logger, "GetMachineId", OnFailure::Log,
            [&]
            {
                PoolCall pool;
                if (!pool.found())
                {
                    logger.error(noPoolLine("GetMachineId"));
                    return;
                }
                const int machineType = Config::getInt("TqdMachineTypeId", "Scanners");
                const std::vector<TqdClientMachine> machines =
                    TqdClientQuery(pool.url()).getMachines("true", machineType);
                std::string host = getComputerName();
                toLower(host);
                logger.debug("TqdWorkflowImp::GetMachineId: hostname=" + host);
                // The machine is the one whose external name equals this computer's name. Both are
                // lower-cased first, so the comparison ignores case. If none matches, -1 is
                // returned and goes into the start event.
                for (const TqdClientMachine& machine : machines)
                {
                    std::string external = machine.ExternalName;
                    toLower(external);
                    logger.debug("Scanner(s): " + external);
                    if (external == host)
                    {
                        logger.debug("Match named: " + external);
                        machineId = machine.MachineID;
                        return;
                    }
                }
            });
    return machineId;
}

int TqdWorkflowImp::GetMoveNextOperationStationId(int workcenter, std::string facility)
{
    // The three lookups differ in the workcenters they name: workcenter 10 has a move and a start
    // station but no error station of its own, and 6, 8 and 9 have no start station of their own.
    // Codes not listed share the setting without a workcenter name.
    return stationId(workcenter, std::move(facility), "MoveNextOperation", {1, 2, 3, 4, 6, 8, 9, 10});
}

int TqdWorkflowImp::GetReportErrorStationId(int workcenter, std::string facility)
{
    return stationId(workcenter, std::move(facility), "ReportError", {1, 2, 3, 4, 6, 8, 9});
}

int TqdWorkflowImp::GetStartStationId(int workcenter, std::string facility)
{
    // Callers read -1 from here as "no start step", which also decides whether systemAdvance and
    // systemMrb select waiting or started items. A change to this list or its settings therefore
    // affects more than starting.
    return stationId(workcenter, std::move(facility), "Start", {1, 2, 3, 4, 10});
}

} // namespace KTV
