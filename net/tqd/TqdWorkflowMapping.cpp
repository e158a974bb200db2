// The workflow records of the workflow server's records and the grouping of the modeling work list.

#include "automation/Finalizing.h"
#include "data/files/ConusStructureStatus.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Environment.h"
#include "services/Trim.h"
#include "tqd/TqdClientOrder.h"
#include "tqd/TqdClientOrderItem.h"
#include "tqd/TqdClientOrderRecords.h"
#include "tqd/TqdClientRecords.h"
#include "tqd/TqdWorkflowImpHelper.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace KTV
{
namespace
{

// Takes its argument by value because toUpper changes the text in place, so the row's own string
// stays as it was.
std::string upper(std::string text)
{
    toUpper(text);
    return text;
}

// The settings a work-list entry reads, read once per call.
struct QueueSettings
{
    std::string secondDesignTag = Config::getString("TqdOrderTag", "TolvekSecond");
    int sendImagesHoldId = Config::getInt("TqdImageProcessingId", "SendImagesHoldCase");
    bool remoteScanAttention = Config::getBool("Workflow", "NewSIHRemoteScanCaseATTN");
};

// One work-list entry built row by row: the first row gives the order-wide values, every row
// adds its flags. After each row the entry is the one the rows so far map to.
class QueueBuilder
{
public:
    // The builder keeps a reference to the tag inside settings, so the settings object must
    // outlive it; both callers declare the settings before any builder.
    QueueBuilder(const TqdClientOrder& first, int category, const QueueSettings& settings)
        : m_secondDesignTag(settings.secondDesignTag)
    {
        m_queue.setQueueCategory(category);
        const std::string& due = first.getOperationDueDate();
        // Keeps the date part of a timestamp: "2024-01-02T03:04:05" becomes "2024-01-02", while a
        // text shorter than ten characters is kept whole.
        m_queue.setDueDate(due.size() > 9 ? due.substr(0, 10) : due);
        m_queue.setRegisterDate(first.getRegisterDate());
        m_queue.setOrderNumber(toInt(first.getOrderReference()));
        // Reads the order number back from the entry, so that has to be set first. Categories
        // other than 1 skip the lookup and get an empty name.
        m_queue.setFinalizingEmployee(category == 1 ? getFinalizingEmployee(m_queue.getOrderNumber())
                                                    : std::string());
        m_queue.setCustomerName(first.getCustomerName());
        m_queue.setCountryCode(first.getCountryCode());
        m_queue.setCustomerNotes(first.getCustomerNotes());
        m_queue.setProductionNotes(first.getProductionNotes());
        m_queue.setNewComments(first.getNewComments());
        const int remakeType = first.getOrderRemakeTypeID();
        m_queue.setRemake(remakeType == 2 || remakeType == 3);
        m_queue.setRemakeType4(remakeType == 4);
        m_queue.setRerun(first.getRunNumber() > 1);
        m_queue.setCustomerTotalOrders(first.getCustomerTotalOrders());
        m_queue.setSendImagesHold(first.getImageProcessingID() == settings.sendImagesHoldId);
        m_queue.setLabScannerReference(first.getLabScannerReference());
        m_queue.setOrderFolder(first.getOrderFolder());
        // Built from the scanner reference and the hold flag stored above, so it must come after
        // both. All four conditions have to hold.
        m_queue.setRemoteScanAttention(category == 2 && !m_queue.getLabScannerReference().empty() &&
                                       settings.remoteScanAttention && m_queue.getSendImagesHold());
    }

    // Flags are raised here and never lowered, which lets further rows be added to an order at any
    // later time. The tooth marks are a part where the order of the rows counts.
    void add(const TqdClientOrder& row)
    {
        if (row.getIsSplit())
            m_queue.setSplit(true);
        switch (TqdWorkflowImpHelper::GetRestorationType(row.getRestorationTypeReference()))
        {
        case 2:
            m_queue.setScrewRetained(true);
            break;
        case 3:
            // Replaces an earlier crown mark. This switch runs before the one on the attribute
            // model, so a row that is both type 3 and a crown is marked 1 and stays 1.
            mark(row.getToothID(), 1, true);
            break;
        case 4:
            m_queue.setConusOverdenture(true);
            break;
        case 5:
            m_queue.setConusBridge(true);
            break;
        case 6:
            m_queue.setHealingAbutment(true);
            break;
        default:
            break;
        }
        switch (row.getAttributeModelID())
        {
        case 1:
            // A set, so rows for teeth 8, 8 and 9 count as two abutments.
            m_abutmentTeeth.insert(row.getToothID());
            break;
        case 8:
        case 10:
            if (row.getoiv_ValueString1() == "Full")
                m_queue.setFullContour(true);
            else if (row.getoiv_ValueString1() == "Cutback")
                m_queue.setCutback(true);
            if (upper(row.getoiv_ValueString3()) == "ANGLED")
                m_queue.setAngled(true);
            mark(row.getToothID(), 0, false);
            break;
        case 14:
            m_queue.setTempCrown(true);
            m_queue.setFullContour(true);
            if (upper(row.getoiv_ValueString5()) == "ANGLED")
                m_queue.setAngled(true);
            break;
        case 6:
            if (upper(row.getoiv_ValueString4()) == "CONUS")
            {
                m_queue.setConus(true);
                // The status is looked up by the order number of the first row. A structure file
                // takes precedence: readiness is asked about only when there is none.
                const ConusStructureStatus status(m_queue.getOrderNumber());
                if (status.hasStructureFile())
                    m_queue.setConusStructureFile(true);
                else if (status.isReadyForStructureDesign())
                    m_queue.setReadyForStructureDesign(true);
            }
            break;
        default:
            break;
        }
        if (row.getOrderContainsTolvek())
            m_queue.setContainsTolvek(true);
        if (row.getOrderTags().find(m_secondDesignTag) != std::string::npos)
            m_queue.setTolvekSecond(true);
        // Stored after each row and not once at the end, because AppendModelingQueue copies the
        // entry between rows.
        m_queue.setAbutmentCount(int(m_abutmentTeeth.size()));
    }

    const WF::ModelingQueue& queue() const { return m_queue; }

private:
    // A crown tooth (0) or a tooth with a titanium base (1); a tooth's mark sets its flag for good.
    void mark(int tooth, int value, bool replace)
    {
        // emplace leaves an existing mark alone. Tooth 8 as a crown and then with a titanium base
        // goes from 0 to 1 and raises both flags; in the reverse order the mark stays 1 and the
        // crown flag is not raised for it.
        auto [entry, added] = m_tiBaseMarks.emplace(tooth, value);
        if (!added && replace)
            entry->second = value;
        if (entry->second == 0)
            m_queue.setCrownWithoutTiBase(true);
        else
            m_queue.setTiBase(true);
    }

    const std::string& m_secondDesignTag;
    WF::ModelingQueue m_queue;
    std::set<int> m_abutmentTeeth;
    std::map<int, int> m_tiBaseMarks;
};

} // namespace

// The link needs a preference profile, an environment of production or test, and a non-empty
// setting; otherwise it is left unset. For a facility "X" the test setting is named
// "CPPXTestLink".
WF::CustomerInfo TqdWorkflowImpHelper::MapCustomerInfo(const TqdClientCustomerInfo& info)
{
    WF::CustomerInfo result;
    result.setCustomerId(info.getCustomerID());
    result.setCustomerName(info.getCustomerName());
    result.setTotalOrders(info.getTotalOrders());
    result.setHasAutomationPreferenceProfile(info.getHasAutomationPreferenceProfile());
    if (info.getHasAutomationPreferenceProfile())
    {
        const std::string environment = getEnvironment();
        const std::string facility = getFacility();
        std::string link;
        if (environment == "production")
            link = Config::getString("Workflow", "CPP" + facility + "Link");
        else if (environment == "test")
            link = Config::getString("Workflow", "CPP" + facility + "TestLink");
        if (!link.empty())
            result.setPreferenceProfileLink(link + std::to_string(info.getCustomerID()));
    }
    return result;
}

WF::OrderInfo TqdWorkflowImpHelper::MapOrderInfo(const TqdClientOrderInfo& info)
{
    WF::OrderInfo result;
    result.setOrderId(info.OrderID);
    result.setWbxId(info.WBXID);
    result.setCustomerId(info.CustomerID);
    result.setCustomerNotes(info.CustomerNotes);
    result.setProductionNotes(info.ProductionNotes);
    result.setDesignApproved(info.DesignApproved);
    result.setProductionStatus(GetProductionStatus(info.ProductionStatusID));
    result.setDeliveryCountryCode(trim(info.DeliveryCountryCode, " "));
    result.setCountryCode(trim(info.CountryCode, " "));
    result.setOrderFolder(info.OrderFolder);
    result.setOrderGuid(info.OrderGuid);
    return result;
}

WF::OrderItem TqdWorkflowImpHelper::MapOrderItem(const TqdClientOrderItem& item)
{
    WF::OrderItem result;
    result.setOrderReference(item.OrderReference);
    result.setOrderId(item.OrderID);
    result.setOrderItemId(item.OrderItemID);
    result.setToothId(item.ToothID);
    result.setManufacturingOrderNumber(item.ManufacturingOrderNumber);
    result.setQuickChangeVersion(item.QuickChangeVersion);
    result.setProductReference(item.ProductReference);
    result.setWorkcenter(GetWorkcenter(item.ManufacturingOperationID));
    result.setOperationStatus(GetOperationStatus(item.ManufacturingOperationStatusID));
    result.setRestorationType(GetRestorationType(item.RestorationTypeReference));
    // The setting is one text, and a product reference counts when it is found anywhere in it.
    // Type 100 then takes the place of the type the attribute model would give.
    const std::string guideReferences = Config::getString("TqdClient", "AIGItemReference");
    // An item without a product reference is no insertion guide (the empty text is in every list).
    if (!item.ProductReference.empty() && guideReferences.find(item.ProductReference) != std::string::npos)
        result.setItemType(100);
    else
        result.setItemType(GetOrderItemType(item.AttributeModelID));
    return result;
}

WF::User TqdWorkflowImpHelper::MapUser(const TqdClientUser& user)
{
    WF::User result;
    if (!user.getFirstName().empty())
        result.setFullName(user.getFirstName() + " " + user.getLastName());
    result.setEmail(user.getEMail());
    return result;
}

// Folds all rows into one entry without comparing their order IDs, so the caller passes the rows
// of one order, and at least one row, since the first is read unconditionally.
WF::ModelingQueue TqdWorkflowImpHelper::MapModelingQueue(const std::vector<TqdClientOrder>& rows,
                                                         int category)
{
    const QueueSettings settings;
    QueueBuilder builder(rows.front(), category, settings);
    for (const TqdClientOrder& row : rows)
        builder.add(row);
    return builder.queue();
}

// Rows are grouped by order ID, while entries are found by order number. With an empty queue, rows
// of orders 5, 5, 7, 5 give two entries: the first run of 5 makes entry 0, 7 makes entry 1, and
// the last row updates entry 0 in place.
void TqdWorkflowImpHelper::AppendModelingQueue(std::vector<WF::ModelingQueue>& queue,
                                               const std::vector<TqdClientOrder>& rows, int category)
{
    if (rows.empty())
        return;
    const QueueSettings settings;
    // Every row seen of each order, so an order whose rows come apart is rebuilt from all of them,
    // and the entries by order number.
    std::map<int, std::unique_ptr<QueueBuilder>> seen;
    std::map<int, std::vector<std::size_t>> entries;
    // Entries already in the queue are indexed too, so an order whose rows come apart also
    // overwrites older entries with its number.
    for (std::size_t i = 0; i < queue.size(); ++i)
        entries[queue[i].getOrderNumber()].push_back(i);
    std::size_t index = 0;
    while (index < rows.size())
    {
        const int orderId = rows[index].getOrderID();
        std::unique_ptr<QueueBuilder>& builder = seen[orderId];
        if (!builder)
        {
            builder = std::make_unique<QueueBuilder>(rows[index], category, settings);
            // Takes the whole run of neighbouring rows and leaves index on the next order, hence
            // the continue without a further step.
            for (; index < rows.size() && rows[index].getOrderID() == orderId; ++index)
                builder->add(rows[index]);
            entries[builder->queue().getOrderNumber()].push_back(queue.size());
            queue.push_back(builder->queue());
            continue;
        }
        builder->add(rows[index]);
        const int orderNumber = toInt(rows[index].getOrderReference());
        const int rebuiltNumber = builder->queue().getOrderNumber();
        // Moved out first because the loop appends to the list of rebuiltNumber, which may be this
        // same list. The clear gives the moved-from list a known empty state.
        const std::vector<std::size_t> matching = std::move(entries[orderNumber]);
        entries[orderNumber].clear();
        for (std::size_t entry : matching)
        {
            queue[entry] = builder->queue();
            // The rebuilt entry carries the number of the order's first row, so its index is filed
            // under that number even when this row's reference gave another.
            entries[rebuiltNumber].push_back(entry);
        }
        std::sort(entries[rebuiltNumber].begin(), entries[rebuiltNumber].end());
        ++index;
    }
}

} // namespace KTV
