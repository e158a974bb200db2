/*
 * Gathers the ids and sequence numbers of the design rows behind one exported unit, together with
 * its manufacturing order, into an ExportValue. Control enters at compute, which runs fill and
 * turns its standard exceptions into a log entry and a false result. The design rows come first in
 * fill, and setOrderItem then asks the workflow for the matching order item. Each value is written
 * to the record as soon as it is read, so a failure part way leaves the earlier ones in place.
 */
#include "data/production/CreateExportModel.h"

#include "data/access/DAOSysException.h"
#include "data/design/AbutmentParametersDAOFactory.h"
#include "data/design/ConusAbutmentParametersDAOFactory.h"
#include "data/design/CrownOffsetParametersDAOFactory.h"
#include "data/design/CrownParametersDAOFactory.h"
#include "data/design/MarginParametersDAOFactory.h"
#include "data/design/RestorationDAOFactory.h"
#include "data/design/TransformParametersDAOFactory.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/material/RestorationNumbering.h"
#include "data/production/ExportCodes.h"
#include "data/production/Workflow.h"

#include "services/Conversions.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace KTV
{

namespace
{
const char* const exportVersion = "12.7.3-1";
// The restoration number taken to mean that none was determined for the tooth.
const int noRestoration = 300;

// A model is made for each unit, so the logger is created once, on first use, and shared by them
// all. The initialisation of a local static is thread-safe.
const std::shared_ptr<Logger>& sharedLogger()
{
    static const std::shared_ptr<Logger> logger = std::make_shared<Logger>("morvane.data.createexportmodel");
    return logger;
}
} // namespace

CreateExportModel::CreateExportModel(int orderNumber, int toothNumber, int exportMaterialCode)
    : m_logger(sharedLogger()), m_orderNumber(orderNumber), m_toothNumber(toothNumber),
      m_exportMaterialCode(exportMaterialCode)
{
}

CreateExportModel::~CreateExportModel() = default;

bool CreateExportModel::compute(ExportValue& out, int exportType)
{
    // Set ahead of the try block, so the record carries the material even when everything after it
    // fails.
    out.setMaterialId(m_exportMaterialCode);
    const std::string prefix = "CreateExportModel::compute() -- ";
    try
    {
        fill(out, exportType);
        return true;
    }
    catch (const AbutmentParametersDAOSysException& e)
    {
        // The specific handlers have to stand before the one for std::exception, which would
        // otherwise take their exceptions first. They add which kind of data failed; the last
        // handler logs the bare message, as the errors thrown in this file already carry the
        // prefix.
        m_logger->error(prefix + "AbutmentParameters " + e.what());
    }
    catch (const MarginParametersDAOSysException& e)
    {
        m_logger->error(prefix + "MarginParameters " + e.what());
    }
    catch (const TransformParametersDAOSysException& e)
    {
        m_logger->error(prefix + "TransformParameters " + e.what());
    }
    catch (const RestorationDAOSysException& e)
    {
        m_logger->error(prefix + "Restoration " + e.what());
    }
    catch (const std::exception& e)
    {
        m_logger->error(e.what());
    }
    return false;
}

void CreateExportModel::fill(ExportValue& out, int exportType)
{
    // Owned here for the whole computation, deleted on every way out.
    std::unique_ptr<AbutmentParametersDAO> abutments(AbutmentParametersDAOFactory::getDAO(""));
    std::unique_ptr<ConusAbutmentParametersDAO> conusAbutments(ConusAbutmentParametersDAOFactory::getDAO(""));
    std::unique_ptr<CrownParametersDAO> crowns(CrownParametersDAOFactory::getDAO(""));
    std::unique_ptr<CrownOffsetParametersDAO> crownOffsets(CrownOffsetParametersDAOFactory::getDAO(""));
    std::unique_ptr<MarginParametersDAO> margins(MarginParametersDAOFactory::getDAO(""));
    std::unique_ptr<TransformParametersDAO> transforms(TransformParametersDAOFactory::getDAO(""));
    std::unique_ptr<RestorationDAO> restorations(RestorationDAOFactory::getDAO(""));
    std::unique_ptr<TransformerDAO> transformer(TransformerDAOFactory::getDAO(""));
    // All access objects are checked before the first read, so a missing one stops the work before
    // any design value is set.
    if (!abutments || !conusAbutments || !crowns || !crownOffsets || !margins || !transforms ||
        !restorations || !transformer)
        throw std::runtime_error("CreateExportModel::compute() -- Can't access database");

    out.setSite(getComputerName());
    out.setVersion(exportVersion);

    const AbutmentParameters abutment = abutments->read(m_orderNumber, m_toothNumber);
    out.setCaseToothId(abutment.getCaseToothId());
    out.setAbutmentParametersSeq(abutment.getSeq());

    const ConusAbutmentParameters conus = conusAbutments->read(m_orderNumber, m_toothNumber, nullptr);
    out.setConusCti(conus.getCaseToothId());
    out.setConusSeq(conus.getSeq());

    // Related rows are filed under the tooth number plus an offset. For tooth 8 the crown is read
    // at 208, the crown offset at 808, then 708, then 208, and the margin at 408.
    const CrownParameters crown = crowns->read(m_orderNumber, m_toothNumber + 200);
    out.setCrownCti(crown.getCaseToothId());
    out.setCrownSeq(crown.getSeq());

    CrownOffsetParameters crownOffset = crownOffsets->read(m_orderNumber, m_toothNumber + 800, nullptr);
    // An id of -1 means no row was found, and only then is the next place tried, so the order of
    // the reads is the order of preference. If the third finds nothing either, its -1 goes into
    // the record.
    if (crownOffset.getCaseToothId() == -1)
        crownOffset = crownOffsets->read(m_orderNumber, m_toothNumber + 700, nullptr);
    if (crownOffset.getCaseToothId() == -1)
        crownOffset = crownOffsets->read(m_orderNumber, m_toothNumber + 200, nullptr);
    out.setSrcrownCti(crownOffset.getCaseToothId());
    out.setSrcrownSeq(crownOffset.getSeq());

    const MarginParameters margin = margins->read(m_orderNumber, m_toothNumber + 400);
    out.setMarginCti(margin.getCaseToothId());
    out.setMarginParametersSeq(margin.getSeq());

    // Of the transforms only the sequence number is recorded, once for the tooth itself and once
    // for its crown.
    out.setTransformParametersSeq(transforms->read(m_orderNumber, m_toothNumber).getSeq());
    out.setCrownTransformSeq(transforms->read(m_orderNumber, m_toothNumber + 200).getSeq());

    out.setUnitToParentTransformSeq(transformer->maxSeq(m_orderNumber, m_toothNumber));

    // Restorations are looked up by their own number within the order, so the tooth has to be
    // translated first.
    const int restorationNumber = RestorationNumbering(m_orderNumber).getNumber(m_toothNumber);
    // Only a warning: the read below still runs with this number, and its result is recorded.
    if (restorationNumber == noRestoration)
    {
        m_logger->warn(intToString(m_orderNumber));
        m_logger->warn(intToString(m_toothNumber));
        m_logger->warn("Cannot determine restoration number.");
    }
    const Restoration restoration = restorations->read(m_orderNumber, restorationNumber, nullptr);
    out.setRestorationCti(restoration.getCaseToothId());
    out.setRestorationSeq(restoration.getSeq());

    if (exportType == 1)
        out.setFormat("IGES");
    else if (exportType == 2)
        out.setFormat("STL");

    // Comes last because it throws when no item fits; by then the design values are already in the
    // record.
    setOrderItem(out);
}

void CreateExportModel::setOrderItem(ExportValue& out)
{
    const std::string job = intToString(m_orderNumber);
    Workflow itemSource("", 0, true);
    // The workflow uses its own order ids, so the order number is first turned into job text and
    // then into such an id.
    const std::vector<WF::OrderItem> items = itemSource.getOrderItems(itemSource.getOrderId(job, true), true);
    Workflow primarySource("", 0, true);
    const std::vector<int> primaryIds =
        primarySource.getPrimaryAbutmentOrderItemIds(primarySource.getOrderId(job, true));

    // The first item that passes all the tests wins, so with several fitting items for the tooth
    // the order of the workflow's list decides.
    for (const WF::OrderItem& item : items)
    {
        if (item.getToothId() != m_toothNumber)
            continue;
        // An abutment item counts only when the workflow names it a primary abutment.
        if (item.getItemType() == 1 && isGeneralExportCode(m_exportMaterialCode) &&
            std::find(primaryIds.begin(), primaryIds.end(), item.getOrderItemId()) == primaryIds.end())
            continue;
        // Codes 0 and 11 to 15 are not general, so with them an abutment item gets this far
        // without being on the primary list, and this test alone decides.
        if (!exportCodeAppliesToItem(m_exportMaterialCode, item))
            continue;
        out.setManufacturingOrderNumber(item.getManufacturingOrderNumber());
        out.setQuickChangeVersion(item.getQuickChangeVersion());
        return;
    }
    // Caught in compute, which logs it and returns false: a unit without a fitting order item
    // counts as a failure.
    throw std::runtime_error("CreateExportModel::compute() -- no order_item with a given export_mtrl_code");
}

} // namespace KTV
