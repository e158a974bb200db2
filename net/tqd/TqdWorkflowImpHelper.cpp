/*
 * Translates workcenter codes to and from the operation ids set for the current facility, and
 * checks status, item type and restoration values against fixed tables. Each lookup here goes
 * through tables(), which reads the settings on first use, so even a status check throws when one
 * is missing. After a change of facility the old ids stay until resetTqdWorkflowImpHelper clears
 * them.
 */
#include "tqd/TqdWorkflowImpHelper.h"

#include "services/Config.h"
#include "services/Environment.h"

#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

namespace KTV
{
namespace
{

// The position gives the code, counted from 1: "Modeling" is 1, "Assembly" 3, "CreatePrintedModel"
// 10. Inserting a name anywhere but at the end renumbers those after it.
const char* const workcenterNames[] = {"Modeling",         "Scanning",          "Assembly",  "ModelingExport",
                                       "TiMachining",      "CoreFileCreate",    "Receiving", "CoreFileUpload",
                                       "CoreFileCreateFT", "CreatePrintedModel"};

struct Tables
{
    std::map<int, int> workcenters;
    const std::set<int> productionStatuses{-1, 1};
    const std::set<int> operationStatuses{-9, -1, 0, 1, 2, 3};
    const std::set<int> orderItemTypes{1, 4, 6, 7, 8, 9, 10, 11, 13, 14};
    const std::map<int, std::string> restorationTypes{{1, "CEMENT-RE"},  {2, "SCREW-RE"},   {3, "SCR_TI_BAS"},
                                                      {4, "CONUS_OVER"}, {5, "CONUS_BRDG"}, {6, "HEAL-ABUT"}};
};

std::mutex g_mutex;
Tables g_tables;

// Fills the workcenter table while it is empty; a missing setting leaves it empty for the next try.
const Tables& tables()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_tables.workcenters.empty())
    {
        const std::string facility = getFacility();
        std::map<int, int> workcenters;
        int code = 1;
        for (const char* name : workcenterNames)
            workcenters[code++] =
                Config::getInt("TqdManufacturingOperationId", std::string(name) + "." + facility);
        // Stored only after all ten settings were read. If getInt throws halfway, the global table
        // is still empty, whereas a partly filled one would pass the empty() check and never be
        // completed.
        g_tables.workcenters = std::move(workcenters);
    }
    return g_tables;
}

} // namespace

int TqdWorkflowImpHelper::GetManufacturingOperationId(const int& workcenter)
{
    const Tables& t = tables();
    if (workcenter == 0)
        throw std::runtime_error("TqdWorkflowImpHelper::GetManufacturingOperationId: invalid workcenter");
    const auto found = t.workcenters.find(workcenter);
    if (found == t.workcenters.end())
        throw std::runtime_error("TqdWorkflowImpHelper::GetManufacturingOperationId: unknown workCenter");
    return found->second;
}

int TqdWorkflowImpHelper::GetWorkcenter(const int& operationId)
{
    // The map is walked in ascending order, so if two workcenters share an operation id, the lower
    // code is returned.
    for (const auto& [code, id] : tables().workcenters)
        if (id == operationId)
            return code;
    return 0;
}

int TqdWorkflowImpHelper::GetProductionStatus(const int& status)
{
    return tables().productionStatuses.count(status) ? status : -666;
}

int TqdWorkflowImpHelper::GetOperationStatus(const int& status)
{
    return tables().operationStatuses.count(status) ? status : -666;
}

int TqdWorkflowImpHelper::GetOrderItemType(const int& attributeModelId)
{
    return tables().orderItemTypes.count(attributeModelId) ? attributeModelId : 0;
}

int TqdWorkflowImpHelper::GetRestorationType(const std::string& reference)
{
    for (const auto& [code, text] : tables().restorationTypes)
        if (text == reference)
            return code;
    return 0;
}

namespace detail
{
void resetTqdWorkflowImpHelper()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_tables.workcenters.clear();
}
} // namespace detail

} // namespace KTV
