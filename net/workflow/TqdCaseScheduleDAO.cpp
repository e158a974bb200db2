/*
 * Finds the finish and delivery dates of a job at a work centre. The job number gives the order
 * id, the order id gives the order items, the first abutment item gives its operations, and the
 * operation that fits the work centre gives the schedule. Each step needs the result of the one
 * before. Updating is not supported and answers with an empty schedule.
 */
#include "data/orders/CaseScheduleDAOs.h"

#include "data/access/ConnectionPool.h"
#include "data/access/DAOSysException.h"
#include "data/production/Workflow.h"
#include "services/Conversions.h"
#include "services/Logger.h"
#include "tqd/TqdClientException.h"
#include "tqd/TqdClientQuery.h"
#include "tqd/TqdWorkflowImpHelper.h"
#include "workflow/TqdReadGuard.h"

#include <stdexcept>

namespace KTV
{
namespace
{

// A date with a time part longer than "YYYY-MM-DDThh:mm:ss" keeps its day only.
std::string scheduleDate(const std::string& date)
{
    // The full pattern has 19 characters. Text with milliseconds has 23 and is cut to its first
    // ten plus midnight, while 19 characters or fewer, an empty text included, pass unchanged.
    return date.size() > 19 ? date.substr(0, 10) + " 00:00:00" : date;
}

} // namespace

TqdCaseScheduleDAO::TqdCaseScheduleDAO(const std::string& poolName, ConnectionManager* manager)
    : CaseScheduleDAO(poolName, manager),
      m_logger(std::make_shared<Logger>("morvane.data.tqdcasescheduledao"))
{
}

TqdCaseScheduleDAO::~TqdCaseScheduleDAO() = default;

CaseSchedule TqdCaseScheduleDAO::update(const std::string&, const std::string&, bool)
{
    return CaseSchedule();
}

CaseSchedule TqdCaseScheduleDAO::read(const std::string& workCentrePattern, const std::string& job)
{
    // Stays empty, and is returned so, when no operation has the wanted id.
    CaseSchedule schedule;
    m_logger->trace("++Start TqdCaseScheduleDAO::read " + workCentrePattern + " " + job);
    guardedRead<CaseScheduleDAOSysException>(
        *m_logger, "TqdCaseScheduleDAO",
        [&]
        {
            int orderId = 0;
            {
                // The inner block ends this workflow before the next one is opened.
                Workflow workflow("", 0, true);
                orderId = workflow.getOrderId(job, true);
            }
            std::vector<WF::OrderItem> items;
            {
                Workflow workflow("", 0, true);
                items = workflow.getOrderItems(orderId, true);
            }
            const auto abutment =
                std::find_if(items.begin(), items.end(),
                             [](const WF::OrderItem& item) { return item.getItemType() == 1; });
            if (abutment == items.end())
                throw std::runtime_error("Cannot find any active abutment order items.");
            const std::string url = getPool() ? getPool()->getUrl() : std::string();
            const auto operations = TqdClientQuery(url).getOrderItemOperations(abutment->getOrderItemId());
            // The pattern is compared as plain text: exactly "MOD-%" selects operation 1, and
            // whatever else is passed selects 5.
            const int operationId =
                TqdWorkflowImpHelper::GetManufacturingOperationId(workCentrePattern == "MOD-%" ? 1 : 5);
            for (const TqdClientOrderItem& operation : operations)
            {
                if (operation.ManufacturingOperationID != operationId)
                    continue;
                // Starts afresh at each match, so the last matching operation decides the finish
                // date. The delivery date belongs to the order and does not depend on the
                // operation.
                schedule = CaseSchedule();
                schedule.job = toInt(job);
                schedule.endDate = scheduleDate(operation.CalculatedFinishDate);
                schedule.deliveryDate = scheduleDate(TqdClientQuery(url).getOrderInfo(orderId).DeliveryDate);
            }
        });
    m_logger->trace("--End TqdCaseScheduleDAO::read");
    return schedule;
}

} // namespace KTV
