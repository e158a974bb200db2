/*
 * Answers workflow requests for a job by turning its text into an order id, then asking either
 * process-wide caches or a lazily made implementation. Lookups try the cache first, ask the
 * implementation on a miss and store its answer; actions such as claiming or releasing resolve the
 * id and go straight to the implementation. One mutex guards the caches and the registered makers
 * and is held only for short map accesses, so a maker has to be registered before the first
 * request that needs it. The hand-over part builds the table check statements and maps their
 * results to station numbers.
 */
#include "data/production/Workflow.h"

#include "data/production/TavishDAO.h"
#include "data/sql/SqlCatalogue.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/StringTokenizer.h"

#include <mutex>
#include <stdexcept>

namespace KTV
{

// Both classes are abstract, yet destroying a derived object still runs these destructors, so they
// need a definition.
WorkflowImp::~WorkflowImp() = default;
TavishDAO::~TavishDAO() = default;

// The export table gets a fixed statement; any other name is checked first and then written into a
// template, because a table name cannot be bound as a statement parameter.
SqlStatement TavishDAO::tableQuery(const std::string& table)
{
    if (table == "ozt_tavish_export")
        return SqlCatalogue::get("MsSqlTavishDAO.exportInProcess");
    // The empty test comes first so that table[0] is read only when there is a character. Explicit
    // ASCII ranges keep the result independent of the locale, so an accented letter is refused.
    bool plain = !table.empty() && table.size() <= 128 && !(table[0] >= '0' && table[0] <= '9');
    for (char c : table)
        plain =
            plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
    if (!plain)
        throw std::invalid_argument("The table to check \"" + table +
                                    "\" is not a plain table name (letters, digits and underscores only).");
    SqlStatement statement = SqlCatalogue::get("MsSqlTavishDAO.orderInProcess");
    const std::string placeholder = "$TAVISHTABLE";
    // Each search resumes behind the inserted name, so inserted text is not scanned again: with
    // the placeholder at 20 and a five-letter name, the next search starts at 25.
    for (size_t at = statement.text.find(placeholder); at != std::string::npos;
         at = statement.text.find(placeholder, at + table.size()))
        statement.text.replace(at, placeholder.size(), table);
    return statement;
}

std::vector<std::string> TavishDAO::tablesToCheck()
{
    std::vector<std::string> tables;
    StringTokenizer tokens(Config::getString("TavishDAO", "DefaultTablesToCheck"), "|");
    for (std::string table = tokens.nextToken(); !table.empty(); table = tokens.nextToken())
        tables.push_back(table);
    return tables;
}

namespace
{
struct Caches
{
    // Not recursive: code holding it must not call cached, store or implementation, which lock it
    // themselves.
    std::mutex mutex;
    std::map<std::string, Workflow::ImplementationMaker> makers;
    std::map<std::string, int> orderIds;
    std::map<int, WF::OrderInfo> orderInfos;
    std::map<int, WF::CustomerInfo> customerInfos;
    std::map<int, std::vector<WF::OrderItem>> orderItems;
    std::map<std::string, WF::User> users;
};

// The function-local static is built on first use, so a maker can be registered even while other
// static objects are still being initialised.
Caches& caches()
{
    static Caches instance;
    return instance;
}

// Copies the value out under the lock, so no caller keeps a reference into a map another thread
// may change. On a miss, value stays untouched, and callers rely on that for their preset
// defaults.
template <class Map, class Key> bool cached(const Map& map, const Key& key, typename Map::mapped_type& value)
{
    std::lock_guard<std::mutex> lock(caches().mutex);
    auto it = map.find(key);
    if (it == map.end())
        return false;
    value = it->second;
    return true;
}

// Replaces an existing entry. Two threads that miss the same key may both ask the workflow system;
// the later store then wins.
template <class Map, class Key> void store(Map& map, const Key& key, const typename Map::mapped_type& value)
{
    std::lock_guard<std::mutex> lock(caches().mutex);
    map[key] = value;
}

// The two tests together accept -1 to 3, so 4 and -2 both count as inactive.
bool isActive(const WF::OrderItem& item)
{
    int status = item.getOperationStatus();
    return (status >= 0 && status <= 3) || status == -1;
}
} // namespace

// Registering a name again replaces its maker, but a facade that has already made its
// implementation keeps it.
void Workflow::registerImplementation(const std::string& system, ImplementationMaker maker)
{
    std::lock_guard<std::mutex> lock(caches().mutex);
    if (maker)
        caches().makers[system] = std::move(maker);
    else
        caches().makers.erase(system);
}

Workflow::Workflow(const std::string& user, int workcenter, bool caching)
    : m_user(user), m_workcenter(workcenter), m_caching(caching)
{
}

Workflow::~Workflow() = default;

WorkflowImp* Workflow::implementation()
{
    // Once made, the implementation stays for the life of the facade, so a later change of the
    // setting does not affect it. With "NULL" nothing is kept and the setting is read again on
    // each call.
    if (m_implementation)
        return m_implementation.get();
    const std::string system = Config::getString("Workflow", "System");
    if (system == "NULL")
        return nullptr;
    if (system != "TQD")
        throw std::runtime_error(
            "Workflow system is not configured, add value for Workflow*System:[TQD|NULL] to configuration.");
    // The maker is copied under the lock and run after it is released, so making an implementation
    // neither blocks other threads' cache access nor deadlocks if it uses the caches.
    ImplementationMaker maker;
    {
        std::lock_guard<std::mutex> lock(caches().mutex);
        auto it = caches().makers.find(system);
        if (it != caches().makers.end())
            maker = it->second;
    }
    if (!maker)
        throw std::runtime_error("Workflow system " + system + " is not available in this program.");
    m_implementation = maker();
    return m_implementation.get();
}

int Workflow::getOrderId(const std::string& job, bool mustExist)
{
    // Going through a number gives all spellings of a job one key: "00123" and "123" both become
    // "123", which is also the text sent to the implementation.
    const std::string key = intToString(toInt(job));
    int orderId = -1;
    // A hit can skip the mustExist check because only ids above 0 are stored.
    if (m_caching && cached(caches().orderIds, key, orderId))
        return orderId;
    WorkflowImp* imp = implementation();
    orderId = imp ? imp->systemGetOrderId(key) : -1;
    if (mustExist && orderId <= 0)
        throw std::runtime_error("Workflow::getOrderId: job not found -- order_id < 1 for job " + job);
    if (m_caching && orderId > 0)
        store(caches().orderIds, key, orderId);
    return orderId;
}

WF::OrderInfo Workflow::getOrderInfo(int orderId)
{
    WF::OrderInfo info;
    if (m_caching && cached(caches().orderInfos, orderId, info))
        return info;
    // Without an implementation the default record is returned but not stored, so it cannot hide a
    // real answer later.
    if (WorkflowImp* imp = implementation())
    {
        info = imp->systermGetOrderInfo(orderId);
        if (m_caching)
            store(caches().orderInfos, orderId, info);
    }
    return info;
}

std::string Workflow::getOrderFolder(const std::string& job)
{
    return getOrderInfo(getOrderId(job, true)).getOrderFolder();
}

WF::CustomerInfo Workflow::getCustomerInfo(int customerId)
{
    WF::CustomerInfo info;
    if (m_caching && cached(caches().customerInfos, customerId, info))
        return info;
    if (WorkflowImp* imp = implementation())
    {
        info = imp->systemGetCustomerInfo(customerId);
        if (m_caching)
            store(caches().customerInfos, customerId, info);
    }
    return info;
}

WF::CustomerInfo Workflow::getCustomerInfoOfJob(const std::string& job)
{
    return getCustomerInfo(getOrderInfo(getOrderId(job, true)).getCustomerId());
}

WF::User Workflow::getUser(const std::string& user)
{
    WF::User record;
    if (m_caching && cached(caches().users, user, record))
        return record;
    if (WorkflowImp* imp = implementation())
    {
        record = imp->systemGetUser(user);
        if (m_caching)
            store(caches().users, user, record);
    }
    return record;
}

std::vector<WF::OrderItem> Workflow::getOrderItems(int orderId, bool activeOnly)
{
    std::vector<WF::OrderItem> items;
    // The cache holds the unfiltered list, so calls with and without activeOnly share one entry
    // and the filter runs on each call.
    if (!(m_caching && cached(caches().orderItems, orderId, items)))
    {
        if (WorkflowImp* imp = implementation())
        {
            items = imp->systemGetOrderItems(orderId);
            if (m_caching)
                store(caches().orderItems, orderId, items);
        }
    }
    if (!activeOnly)
        return items;
    std::vector<WF::OrderItem> active;
    for (const WF::OrderItem& item : items)
        if (isActive(item))
            active.push_back(item);
    return active;
}

int Workflow::getOrderItemId(int orderId, int tooth)
{
    if (tooth <= 0)
        return orderId;
    if (orderId <= 0)
        return -1;
    int itemId = -1;
    // There is no early exit, so a later match overwrites an earlier one: active items 501 and 502
    // on the same tooth give 502.
    for (const WF::OrderItem& item : getOrderItems(orderId, true))
        if (item.getToothId() == tooth)
            itemId = item.getOrderItemId();
    return itemId;
}

// Not cached, so each call asks the implementation.
std::vector<int> Workflow::getPrimaryAbutmentOrderItemIds(int orderId)
{
    WorkflowImp* imp = implementation();
    return imp ? imp->systemGetPrimaryAbutmentOrderItemIds(orderId) : std::vector<int>();
}

bool Workflow::isValidUser()
{
    WorkflowImp* imp = implementation();
    return imp && imp->systemIsValidUser(m_user, m_workcenter);
}

// Passing false makes an unknown job come back as an id of 0 or less, which the actions answer
// with false instead of an exception.
int Workflow::orderIdForRequest(const std::string& job)
{
    return getOrderId(job, false);
}

bool Workflow::claim(const std::string& job, bool force)
{
    int orderId = orderIdForRequest(job);
    // An id of 0 or less skips implementation() altogether. For a valid id it can still be the
    // first call that creates the implementation, since the id may have come from the shared
    // cache.
    WorkflowImp* imp = orderId > 0 ? implementation() : nullptr;
    return imp && imp->systemClaim(m_user, m_workcenter, orderId, force);
}

bool Workflow::release(bool complete, const std::string& job, int toothId, int attributeModelId)
{
    int orderId = orderIdForRequest(job);
    WorkflowImp* imp = orderId > 0 ? implementation() : nullptr;
    // The implementation receives the job text as the caller wrote it, leading zeros included,
    // next to the resolved id.
    return imp && imp->systemRelease(m_user, m_workcenter, complete, orderId, job, toothId, attributeModelId);
}

bool Workflow::putOnHold(const std::string& job, int holdReasonId, const std::string& comment)
{
    int orderId = orderIdForRequest(job);
    WorkflowImp* imp = orderId > 0 ? implementation() : nullptr;
    return imp && imp->systemPutOnHold(m_user, m_workcenter, orderId, holdReasonId, comment);
}

bool Workflow::reportError(const std::string& job, int toothId, int controlCodeId, int controlCodeType,
                           const std::string& comment, int stationId, int moveToOperationId)
{
    int orderId = orderIdForRequest(job);
    WorkflowImp* imp = orderId > 0 ? implementation() : nullptr;
    return imp && imp->systemReportError(m_user, m_workcenter, orderId, toothId, controlCodeId,
                                         controlCodeType, comment, stationId, moveToOperationId);
}

void Workflow::clearCaches()
{
    std::lock_guard<std::mutex> lock(caches().mutex);
    caches().customerInfos.clear();
    caches().orderInfos.clear();
    caches().orderItems.clear();
}

std::map<int, std::string> Workflow::stationNames()
{
    return {{1, "Assembly"}, {2, "Grellan"}, {3, "Export"}, {4, "Autopilot"}};
}

// Derived from stationNames, so a new station is added in one place; names must be distinct, or
// the higher number replaces the lower.
std::map<std::string, int> Workflow::stationNumbers()
{
    std::map<std::string, int> numbers;
    for (const auto& [number, name] : stationNames())
        numbers[name] = number;
    return numbers;
}

std::map<int, bool> Workflow::getStations(const std::string& caseNumber)
{
    std::map<int, bool> result;
    // The smart pointer frees the data access object even when read throws; the exception goes on
    // to the caller.
    std::unique_ptr<TavishDAO> dao(TavishDAOFactory::getDAO(std::string()));
    if (!dao)
        return result;
    const std::map<std::string, int> numbers = stationNumbers();
    for (const auto& [text, entry] : dao->read(toInt(caseNumber)))
    {
        std::string lowered = text;
        toLower(lowered);
        // Finds a station whose name occurs anywhere in the entry text, ignoring case:
        // "ozt_tavish_export" contains "export" and sets station 3. Names are tried alphabetically
        // and the first match ends the search. An entry that names no station is left out, so a
        // station missing from the result was not checked.
        for (const auto& [name, number] : numbers)
        {
            std::string station = name;
            toLower(station);
            if (lowered.find(station) != std::string::npos)
            {
                result[number] = entry.inProcess;
                break;
            }
        }
    }
    return result;
}

} // namespace KTV
