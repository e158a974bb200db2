/*
 * Reads orders from the server and never changes them: create, update and destroy just answer
 * false. For one order, the order number is turned into an order id, and that id fetches first the
 * order's general data and then the customer's material, both of which end up in a single order
 * object. A second read lists the case numbers of the work in process.
 */
#include "data/orders/CoDAOs.h"

#include "data/access/ConnectionPool.h"
#include "data/access/DAOSysException.h"
#include "data/options/CoOptionDAO.h"
#include "data/orders/Co.h"
#include "data/production/Workflow.h"
#include "services/Conversions.h"
#include "services/Logger.h"
#include "tqd/TqdClientException.h"
#include "tqd/TqdClientQuery.h"
#include "workflow/TqdReadGuard.h"
#include "workflow/WorkflowOrderItems.h"

namespace KTV
{
namespace
{

// Turns the production status number into the one-letter order status. 1 to 8 give "O", -1 gives
// "S" and -9 gives "K". The rest falls through to "C", so 0, 9 and -2 all end there.
std::string statusOf(int productionStatus)
{
    if (productionStatus >= 1 && productionStatus <= 8)
        return "O";
    if (productionStatus == -1)
        return "S";
    if (productionStatus == -9)
        return "K";
    return "C";
}

// The cast counts of one arch from the material codes; counts the server does not give stay.
CastItem castsOf(const CastItem& current, const std::vector<std::pair<std::size_t, int>>& counts)
{
    // Starts from a copy of the present counts, so slots that are not in the list keep their
    // value. Both callers leave out slots 5, 7 and 8.
    CastItem casts = current;
    for (const auto& [index, value] : counts)
        casts.set(index, value);
    return casts;
}

} // namespace

TqdCoDAO::TqdCoDAO(const std::string& poolName, ConnectionManager* manager)
    : CoDAO(poolName, manager), m_logger(std::make_shared<Logger>("morvane.data.tqdcodao"))
{
}

TqdCoDAO::~TqdCoDAO() = default;

bool TqdCoDAO::create(CoPtr)
{
    return false;
}

bool TqdCoDAO::update(CoPtr)
{
    return false;
}

bool TqdCoDAO::destroy(CoPtr)
{
    return false;
}

CoPtr TqdCoDAO::read(int caseNumber)
{
    return read(CoOptionDAO::zeroPadded(caseNumber));
}

CoPtr TqdCoDAO::read(const std::string& orderNumber)
{
    // Created ahead of the guarded block, so a caller that gets a result back gets an object and
    // not a null pointer, even if no field was filled.
    auto order = std::make_shared<Co>();
    m_logger->trace("++Start TqdCoDAO::read " + orderNumber);
    guardedRead<CoDAOSysException>(
        *m_logger, "TqdCoDAO",
        [&]
        {
            // Without a pool the query gets an empty address.
            const std::string url = getPool() ? getPool()->getUrl() : std::string();
            int orderId = 0;
            {
                // The workflow serves only to look up the id. The block ends it before the queries
                // below begin.
                Workflow workflow("", 0, true);
                orderId = workflow.getOrderId(orderNumber, true);
            }
            const TqdClientOrderInfo info = TqdClientQuery(url).getOrderInfo(orderId);
            // The case number is the one the caller asked for and is not taken from the server's
            // answer.
            order->setCoNum(blankLeadingZeros(orderNumber));
            order->setCharfld1(info.CustomerOrderNumber);
            order->setEmail(info.ImageEmail);
            // The older order this one refers to. The whole-case read of case items looks in this
            // field for the case to fall back on when a tooth has no options of its own.
            order->setGPCoNum(blankLeadingZeros(info.OldOrderReference));
            order->setStat(statusOf(info.ProductionStatusID));

            const TqdClientCustomerMaterial m = TqdClientQuery(url).getOrderCustomerMaterial(orderId);
            order->setArticulator(m.D_18_1_1);
            order->setBiteReg(m.D_18_1_3);
            // Analog, Cast, DiagModel, DiagWaxUp, FixtureLevelIndex, ImpressionTray, OcclusalBiteRim,
            // SoftTissue, VacuumStent (the screw and coping counts are not on the server).
            order->setLowerCastItems(castsOf(order->getLowerCastItems(), {{0, m.D_18_1_9},
                                                                          {1, m.D_18_1_10},
                                                                          {2, m.D_18_1_12},
                                                                          {3, m.D_18_1_14},
                                                                          {4, m.D_18_1_16},
                                                                          {6, m.D_18_1_19},
                                                                          {9, m.D_18_1_23},
                                                                          {10, m.D_18_1_25},
                                                                          {11, m.D_18_1_27}}));
            order->setMatrix(m.D_18_1_6);
            order->setPhotos(m.D_18_1_8);
            // The upper arch uses the same slots as the lower one, with field numbers 20 higher:
            // slot 0 takes 29 instead of 9, and slot 11 takes 47 instead of 27. A slot added to
            // one arch needs its partner in the other.
            order->setUpperCastItems(castsOf(order->getUpperCastItems(), {{0, m.D_18_1_29},
                                                                          {1, m.D_18_1_30},
                                                                          {2, m.D_18_1_32},
                                                                          {3, m.D_18_1_34},
                                                                          {4, m.D_18_1_36},
                                                                          {6, m.D_18_1_39},
                                                                          {9, m.D_18_1_43},
                                                                          {10, m.D_18_1_45},
                                                                          {11, m.D_18_1_47}}));
        });
    m_logger->trace("--End TqdCoDAO::read");
    return order;
}

// The status argument has no name because it plays no part in the choice: the same list comes back
// for every status.
void TqdCoDAO::read(const std::string&, std::vector<int>& caseNumbers)
{
    m_logger->trace("++Start TqdCoDAO::read(pStat, rCases) ...");
    // Emptied before the query, so numbers from an earlier call do not remain when the server has
    // nothing to give.
    caseNumbers.clear();
    guardedRead<CoDAOSysException>(
        *m_logger, "TqdCoDAO",
        [&]
        {
            const std::string url = getPool() ? getPool()->getUrl() : std::string();
            // The references arrive as text and become ints, which drops leading zeros.
            for (const TqdClientOrder& order : TqdClientQuery(url).getWorkInProcess(2, ""))
                caseNumbers.push_back(toInt(order.getOrderReference()));
        });
    m_logger->trace("--End TqdCoDAO::read(pStat, rCases)");
}

} // namespace KTV
