/*
 * Moves inspection reports between memory and two tables, model rows and item rows, in SQL Server
 * or in a case file; a mock does nothing. Both real readers take the design keys of a case's teeth
 * from designsOfCase, look up the newest stored inspection with those keys and pass its item rows
 * through applyStoredItem into a fresh result. Only the database back end stores reports: model
 * rows first, item rows second, because the items need the inspection id. An export id is attached
 * through the same keys, taken from the export value. The back ends enter the factory during
 * static initialisation.
 */
#include "data/production/InspectionReportDAOs.h"

#include "data/access/ConnectionManager.h"
#include "data/access/Connection_SafePtr.h"
#include "data/access/DataNames.h"
#include "data/design/AbutmentParametersDAOFactory.h"
#include "data/design/DesignRecordStore_p.h"
#include "data/design/MarginParametersDAOFactory.h"
#include "data/design/TransformParametersDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/inspection/InspectionItemCatalogue.h"
#include "data/inspection/InspectionReport.h"
#include "data/inspection/InspectionResult.h"
#include "data/options/BusinessOptionsCaseItemDAOFactory.h"
#include "data/options/CaseItemDAOs.h"
#include "data/production/InspectionReportDAOFactory.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/ExportValue.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "odbc/Connection.h"
#include "odbc/SQLException.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <xercesc/dom/DOM.hpp>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace KTV
{

namespace
{
// The case file keeps both inspection tables under this one number, not under the tooth they
// concern; a tooth's records are found again by comparing design keys.
constexpr int kReportTooth = XmlFileProxy::noTooth;

// The stored parameter records a tooth's design was made of.
struct DesignKeys
{
    // Both places that fill this struct do it by position, so a new or moved field has to be
    // changed in designsOfCase and keysOfExport together. All five are plain ints, and a swapped
    // pair would still compile.
    int abutmentId = -1;
    int abutmentSeq = -1;
    int marginId = -1;
    int marginSeq = -1;
    int transformSeq = -1;
};

// The teeth of a case whose case items have neither neighbour flag, in item order, with their
// design keys from the parameter records of the default pool; none without every object.
std::vector<std::pair<int, DesignKeys>> designsOfCase(int caseId, CaseItemDAO* caseItems)
{
    // Without a case item object the list is empty, and the callers then see a case with no
    // designs instead of an error.
    const std::vector<int> teeth =
        caseItems ? detail::inspectedTeeth(caseItems->read(caseId)) : std::vector<int>();
    std::unique_ptr<AbutmentParametersDAO> abutments(AbutmentParametersDAOFactory::getDAO(""));
    std::unique_ptr<MarginParametersDAO> margins(MarginParametersDAOFactory::getDAO(""));
    std::unique_ptr<TransformParametersDAO> transforms(TransformParametersDAOFactory::getDAO(""));
    std::vector<std::pair<int, DesignKeys>> designs;
    // A design needs keys from all three kinds of record, so one missing object means that nothing
    // can be looked up for the whole case.
    if (!abutments || !margins || !transforms)
        return designs;
    for (int tooth : teeth)
    {
        const AbutmentParameters abutment = abutments->read(caseId, tooth);
        // Margin records are read under the tooth number plus 400: tooth 14 asks for margin 414,
        // while its abutment and transform are read under 14.
        const MarginParameters margin = margins->read(caseId, tooth + 400);
        const TransformParameters transform = transforms->read(caseId, tooth);
        // The values follow the field order of DesignKeys. The transform contributes only its
        // sequence number, as the lookup has no transform id.
        designs.push_back({tooth,
                           {abutment.getCaseToothId(), abutment.getSeq(), margin.getCaseToothId(),
                            margin.getSeq(), transform.getSeq()}});
    }
    return designs;
}

// One stored item row as read from either back end.
struct StoredItem
{
    std::string name;
    // Both readers fill the row by position, with the numbers in the order measurement, min,
    // ideal, max. The four doubles can be swapped without a compile error.
    double measurement;
    double min;
    double ideal;
    double max;
    std::string status;
    std::string acceptReason;
    std::string acceptDetails;
};

// Puts a stored row into its item of the result; a name outside the catalogue is logged and skipped.
void applyStoredItem(InspectionResult& result, const StoredItem& row, const Logger& logger)
{
    const int id = inspectionItemId(row.name);
    // 50 is the id that marks a name unknown to the catalogue. It must not reach getItem, so the
    // row is dropped here and the remaining rows of the inspection are still applied.
    if (id == 50)
    {
        logger.warn("Invalid inspection item name retrieved: " + row.name);
        return;
    }
    InspectionItem& item = result.getItem(id);
    // NaN becomes the same -9999 that storedMeasurement writes, so both directions use one marker
    // for a measurement without a usable value.
    item.value = std::isnan(row.measurement) ? -9999.0 : row.measurement;
    // setLimits takes the ideal value first, unlike StoredItem, which holds min before ideal.
    item.setLimits(row.ideal, row.min, row.max);
    item.setStatus(inspectionStatusFromText(row.status));
    item.acceptReason = acceptReasonFromText(row.acceptReason);
    item.acceptDetails = row.acceptDetails;
}

// The measurement as stored: -9999 for NaN and for values outside -9999 to 9999.
double storedMeasurement(double value)
{
    return std::isnan(value) || value < -9999.0 || value > 9999.0 ? -9999.0 : value;
}

// Puts a prefix before the driver's text and cuts the whole to 1023 characters. The prefix takes
// 13 of them, so at most 1010 characters of the driver's message remain.
std::string sqlExceptionText(const odbc::SQLException& e)
{
    return (std::string("SQLException ") + e.what()).substr(0, 1023);
}

// Fills parameters 1 to 5, so the statement must have its placeholders in this order: abutment id
// and sequence, margin id and sequence, transform sequence.
void bindDesignKeys(odbc::PreparedStatement& statement, const DesignKeys& keys)
{
    statement.setInt(1, keys.abutmentId);
    statement.setInt(2, keys.abutmentSeq);
    statement.setInt(3, keys.marginId);
    statement.setInt(4, keys.marginSeq);
    statement.setInt(5, keys.transformSeq);
}

// The newest stored inspection of a design; -1 when there is none.
int inspectionOfDesign(odbc::Connection& connection, const DesignKeys& keys)
{
    auto query = detail::prepare(connection, "MsSqlInspectionReportDAO.findInspection");
    bindDesignKeys(*query, keys);
    auto rows = query->executeQuery();
    // Only the first row is looked at, so the statement itself has to put the newest inspection
    // first.
    return rows->next() ? rows->getInt("Uf_insp_id") : -1;
}

// The newest model row of an abutment into the result's texts and design identity; false when the
// abutment has none. ODBC errors as "SQL Exception: " and the driver's text.
bool newestModelOfAbutment(odbc::Connection& connection, int abutmentId, InspectionResult& stored,
                           int& inspectionId)
{
    try
    {
        auto query = detail::prepare(connection, "MsSqlInspectionReportDAO.readLatestOfAbutment");
        query->setInt(1, abutmentId);
        auto rows = query->executeQuery();
        // Leaves before any output is touched: with no row, stored and inspectionId keep what the
        // caller put in them.
        if (!rows->next())
            return false;
        inspectionId = rows->getInt("Uf_insp_id");
        stored.version = rows->getString("Uf_version");
        stored.operation = rows->getString("Uf_operation");
        stored.abutmentId = rows->getInt("Uf_abutment_id");
        stored.abutmentSeq = rows->getInt("Uf_abutment_seq");
        stored.crownId = rows->getInt("Uf_crown_id");
        stored.crownSeq = rows->getInt("Uf_crown_seq");
        stored.marginId = rows->getInt("Uf_margin_id");
        stored.marginSeq = rows->getInt("Uf_margin_seq");
        stored.abutmentTransformSeq = rows->getInt("Uf_abutment_transform_seq");
        stored.crownTransformSeq = rows->getInt("Uf_crown_transform_seq");
        stored.marginUseAbutmentTransform = rows->getInt("Uf_margin_use_abutment_transform");
        return true;
    }
    catch (const odbc::SQLException& e)
    {
        // The driver's exception is converted here already, so a caller's own handler for
        // odbc::SQLException does not see failures of this lookup.
        throw std::runtime_error(std::string("SQL Exception: ") + e.what());
    }
}

// The highest inspection id of an abutment.
int highestInspectionId(odbc::Connection& connection, int abutmentId)
{
    InspectionResult stored;
    int inspectionId = -1;
    // In the second pass of write the first pass has already updated or inserted a model row for
    // the abutment, so finding none is treated as an error and not as an empty answer.
    if (!newestModelOfAbutment(connection, abutmentId, stored, inspectionId))
        throw std::runtime_error("SQL Exception: No abutment parameter id (case tooth id) exist in "
                                 "ozt_inspection_model_parameters table");
    return inspectionId;
}

// The case file counterpart of the database lookup by keys. Parameters are text in the file and
// are compared as integers, so all five must convert to the same numbers; one difference rules the
// record out.
bool sameKeys(const XmlRecord& record, const DesignKeys& keys)
{
    const auto number = [&record](const char* name) { return toInt(detail::parameter(record, name)); };
    return number("Uf_abutment_id") == keys.abutmentId && number("Uf_abutment_seq") == keys.abutmentSeq &&
           number("Uf_margin_id") == keys.marginId && number("Uf_margin_seq") == keys.marginSeq &&
           number("Uf_abutment_transform_seq") == keys.transformSeq;
}

// Takes the keys from the export value instead of from the current parameter records, so the
// export id goes to the inspection of the design that was exported, even if the tooth has been
// redesigned since.
DesignKeys keysOfExport(const ExportValue& exportValue)
{
    return {exportValue.getCaseToothId(), exportValue.getAbutmentParametersSeq(), exportValue.getMarginCti(),
            exportValue.getMarginParametersSeq(), exportValue.getTransformParametersSeq()};
}

// Runs a case-file operation: a std::exception leaves as std::runtime_error named after the
// operation, anything else is logged and gives false.
template <class Operation>
bool guardFileOperation(const Logger& logger, const char* name, Operation&& operation)
{
    try
    {
        return operation();
    }
    catch (const std::exception& e)
    {
        // The original exception type is lost here; callers get one type whose message starts with
        // the operation's name and goes on with the original text.
        throw std::runtime_error(std::string(name) + " " + e.what());
    }
    catch (...)
    {
        logger.error(std::string(DataNames::kUnexpectedException) + " " + name);
        return false;
    }
}

constexpr const char* kXmlRead = "XmlInspectionReportDAO::read";
constexpr const char* kXmlWriteExportID = "XmlInspectionReportDAO::writeExportID";
} // namespace

// Keeps the order of the items and does not remove repeats: two qualifying items for tooth 14 give
// 14 twice.
std::vector<int> detail::inspectedTeeth(const std::vector<CaseItem>& items)
{
    std::vector<int> teeth;
    for (const CaseItem& item : items)
        if (!item.getNeighborKind2() && !item.getNeighborKind3())
            teeth.push_back(item.getToothNumber());
    return teeth;
}

// SQL Server.

MsSqlInspectionReportDAO::MsSqlInspectionReportDAO(const std::string& poolName)
    : InspectionReportDAO(poolName), m_poolName(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.mssqlinspectionreportdao"))
{
}

MsSqlInspectionReportDAO::~MsSqlInspectionReportDAO() = default;

// Gives every tooth from designsOfCase a result, also a tooth without a stored inspection, whose
// result stays as constructed. False means only that there was no connection; a case without
// designs returns true and leaves the report alone.
bool MsSqlInspectionReportDAO::read(std::int32_t caseId, InspectionReport& report)
{
    Connection_SafePtr connection(getPool());
    if (!connection.get())
    {
        m_logger->error("Could not get connection.");
        return false;
    }
    std::unique_ptr<CaseItemDAO> caseItems(BusinessOptionsCaseItemDAOFactory::getDAO(m_poolName));
    const auto designs = designsOfCase(caseId, caseItems.get());
    try
    {
        for (const auto& [tooth, keys] : designs)
        {
            auto result = std::make_unique<InspectionResult>();
            const int inspectionId = inspectionOfDesign(*connection.get(), keys);
            if (inspectionId != -1)
            {
                auto query = detail::prepare(*connection.get(), "MsSqlInspectionReportDAO.readResults");
                query->setInt(1, inspectionId);
                auto rows = query->executeQuery();
                // The numbers are single precision in the table.
                const auto single = [&rows](const char* name)
                { return double(float(rows->getDouble(name))); };
                while (rows->next())
                    applyStoredItem(*result,
                                    {rows->getString("Uf_insp_item"), single("Uf_measurement"),
                                     single("Uf_min_value"), single("Uf_ideal_value"), single("Uf_max_value"),
                                     rows->getString("Uf_status"), rows->getString("Uf_accept_reason"),
                                     rows->getString("Uf_accept_details")},
                                    *m_logger);
            }
            // release gives up ownership, so the report is responsible for the result from here
            // on. Until this point an exception still frees it through the unique_ptr.
            report.setResult(tooth, result.release());
        }
    }
    catch (const odbc::SQLException& e)
    {
        throw std::runtime_error(sqlExceptionText(e));
    }
    return true;
}

// Works in two passes over the report inside one transaction. The first updates or inserts the
// model row of each tooth and notes which it did; the second finds each inspection id again and
// writes the accepted items under it. A report without teeth commits an empty transaction and
// returns true.
bool MsSqlInspectionReportDAO::write(const InspectionReport& report)
{
    Connection_SafePtr connection(getPool());
    odbc::Connection* db = connection.get();
    if (!db)
    {
        m_logger->error("Could not get a connection while writing inspection report");
        return false;
    }
    // Declared outside the try block so that the handler can name the tooth and item being written
    // when the database failed.
    int tooth = 0;
    const InspectionItem* item = nullptr;
    try
    {
        detail::SqlTransaction transaction(*db);
        std::map<int, bool> updated;
        for (auto it = report.begin(); it != report.end(); ++it)
        {
            tooth = it->first;
            const InspectionResult& result = *it->second;
            InspectionResult stored;
            int inspectionId = -1;
            // Only the newest model row of the abutment is compared. If inspection 7 holds this
            // design but a later inspection 9 of the same abutment holds another, row 7 is not
            // reused and a new row is inserted.
            if (newestModelOfAbutment(*db, result.abutmentId, stored, inspectionId) &&
                stored.sameDesign(result))
            {
                updated[tooth] = true;
                // The design identity is already equal, so only the status, version and operation
                // change, and the inspection keeps its id.
                auto update = detail::prepare(*db, "MsSqlInspectionReportDAO.updateInspection");
                update->setString(1, result.getOverallStatusText());
                update->setString(2, result.version);
                update->setString(3, result.operation);
                update->setInt(4, inspectionId);
                update->executeUpdate();
                continue;
            }
            updated[tooth] = false;
            auto insert = detail::prepare(*db, "MsSqlInspectionReportDAO.createInspection");
            insert->setString(1, result.version);
            insert->setString(2, result.operation);
            // The order must match placeholders 3 to 11 of the statement: entry 0 goes to
            // parameter 3, entry 8 to parameter 11, and the overall status follows as 12. A new
            // entry also changes the loop count and that last index.
            const int identity[] = {result.abutmentId,
                                    result.abutmentSeq,
                                    result.crownId,
                                    result.crownSeq,
                                    result.marginId,
                                    result.marginSeq,
                                    result.abutmentTransformSeq,
                                    result.crownTransformSeq,
                                    result.marginUseAbutmentTransform};
            for (int k = 0; k < 9; ++k)
                insert->setInt(3 + k, identity[k]);
            insert->setString(12, result.getOverallStatusText());
            insert->executeUpdate();
        }
        for (auto it = report.begin(); it != report.end(); ++it)
        {
            tooth = it->first;
            item = nullptr;
            const InspectionResult& result = *it->second;
            // The insert above does not hand back its id, so it is read again here. The same
            // connection sees its own uncommitted rows, and the row just inserted counts as the
            // abutment's newest.
            const int inspectionId = highestInspectionId(*db, result.abutmentId);
            // An updated inspection may still have items from the earlier write. They are removed
            // first, so the table ends up with just the items accepted now; a newly inserted
            // inspection has none to remove.
            if (updated[tooth])
            {
                auto remove = detail::prepare(*db, "MsSqlInspectionReportDAO.deleteResults");
                remove->setInt(1, inspectionId);
                remove->executeUpdate();
            }
            for (const auto& entry : result)
            {
                // Only items whose computed status is accepted are stored. The others leave no
                // row, so after a later read they have the state of a newly constructed result.
                if (entry.second.computeStatus() != InspectionStatus::Accepted)
                    continue;
                // Set before the insert, so that a failing statement is logged with this item's
                // values. The pointer refers into the report and stays valid in the handler.
                item = &entry.second;
                auto insert = detail::prepare(*db, "MsSqlInspectionReportDAO.createResult");
                insert->setInt(1, inspectionId);
                insert->setString(2, item->name);
                // Only the measurement is brought into the range -9999 to 9999: 12000 is stored as
                // -9999, 9999 as itself. The three limits are bound as they are.
                insert->setDouble(3, storedMeasurement(item->value));
                insert->setDouble(4, item->min);
                insert->setDouble(5, item->ideal);
                insert->setDouble(6, item->max);
                insert->setString(7, inspectionStatusText(InspectionStatus::Accepted));
                insert->setString(8, item->getAcceptReasonText());
                insert->setString(9, item->acceptDetails);
                insert->executeUpdate();
            }
            // Cleared after the last item, so that a later failure, such as one in the commit, is
            // not blamed on an item that was already inserted.
            item = nullptr;
        }
        // Has to stay the last step: leaving the block earlier through an exception drops the work
        // of both passes.
        transaction.commit();
    }
    catch (const odbc::SQLException& e)
    {
        // Reached only by driver errors from the statements and the transaction here. The model
        // lookups throw std::runtime_error, which passes by without these log lines.
        m_logger->info("tooth: " + std::to_string(tooth));
        if (item)
        {
            m_logger->info("item: " + item->name);
            m_logger->info("measurement: " + std::to_string(item->value));
            m_logger->info("ideal: " + std::to_string(item->ideal));
            m_logger->info("min: " + std::to_string(item->min));
            m_logger->info("max: " + std::to_string(item->max));
        }
        throw std::runtime_error(std::string("SQL Exception: ") + e.what());
    }
    return true;
}

// Marks only the newest inspection of the exported design. When there is none, nothing is updated
// and the call still returns true. The case number is not needed, as the keys alone identify the
// inspection.
bool MsSqlInspectionReportDAO::writeExportID(const ExportValue& exportValue, std::int32_t)
{
    Connection_SafePtr connection(getPool());
    if (!connection.get())
    {
        m_logger->error("Could not get connection.");
        return false;
    }
    try
    {
        const int inspectionId = inspectionOfDesign(*connection.get(), keysOfExport(exportValue));
        if (inspectionId != -1)
        {
            auto update = detail::prepare(*connection.get(), "MsSqlInspectionReportDAO.writeExportID");
            update->setInt(1, exportValue.getExportValuesId());
            update->setInt(2, inspectionId);
            update->executeUpdate();
        }
    }
    catch (const odbc::SQLException& e)
    {
        throw std::runtime_error(sqlExceptionText(e));
    }
    return true;
}

// Case files.

XmlInspectionReportDAO::XmlInspectionReportDAO(const std::string& poolName)
    : InspectionReportDAO(poolName), m_poolName(poolName),
      m_logger(std::make_shared<Logger>("morvane.ostreldata.xmlinspectionreportdao"))
{
    setDirectory(designPoolDirectory(poolName));
    setEnciphered(false);
}

XmlInspectionReportDAO::~XmlInspectionReportDAO() = default;

bool XmlInspectionReportDAO::read(std::int32_t caseId, InspectionReport& report)
{
    return guardFileOperation(*m_logger, kXmlRead, [&] { return readFile(caseId, report); });
}

// Follows the same path as the database read, with the joins done by hand: model records are
// matched by design keys, and item records by the inspection id found that way.
bool XmlInspectionReportDAO::readFile(std::int32_t caseId, InspectionReport& report)
{
    std::unique_ptr<CaseItemDAO> caseItems;
    // The case items must come from the same kind of file as the report, so the enciphered flag
    // picks the matching reader.
    if (isEnciphered())
        caseItems = std::make_unique<QmfBusinessOptionsCaseItemDAO>(m_poolName);
    else
        caseItems = std::make_unique<XmlBusinessOptionsCaseItemDAO>(m_poolName);
    const auto designs = designsOfCase(caseId, caseItems.get());
    XmlCaseDAO* file = XmlCaseDAO::getInstance(isEnciphered(), caseFilePath(caseId).c_str());
    file->LoadFile();
    const std::vector<XmlRecord> models =
        file->getRecords(kReportTooth, DataNames::kInspectionModelParameters);
    for (const auto& [tooth, keys] : designs)
    {
        auto result = std::make_unique<InspectionResult>();
        bool found = false;
        // Has a meaning only once found is set. The first match is taken as it is and later ones
        // only raise it: ids 3, 8, 5 give 3, 8, 8.
        int newest = 0;
        for (const XmlRecord& model : models)
        {
            if (!sameKeys(model, keys))
                continue;
            const int id = toInt(detail::parameter(model, "Uf_insp_id"));
            newest = found ? std::max(newest, id) : id;
            found = true;
        }
        // Without this check a tooth with no matching model would pick up the item records whose
        // inspection id converts to 0.
        if (found)
            for (const XmlRecord& row : file->getRecords(kReportTooth, DataNames::kInspectionResults))
            {
                if (toInt(detail::parameter(row, "Uf_insp_id")) != newest)
                    continue;
                const auto number = [&row](const char* name)
                { return toDouble(detail::parameter(row, name)); };
                applyStoredItem(
                    *result,
                    {detail::parameter(row, "Uf_insp_item"), number("Uf_measurement"), number("Uf_min_value"),
                     number("Uf_ideal_value"), number("Uf_max_value"), detail::parameter(row, "Uf_status"),
                     detail::parameter(row, "Uf_accept_reason"), detail::parameter(row, "Uf_accept_details")},
                    *m_logger);
            }
        report.setResult(tooth, result.release());
    }
    return true;
}

bool XmlInspectionReportDAO::write(const InspectionReport&)
{
    return true;
}

bool XmlInspectionReportDAO::writeExportID(const ExportValue& exportValue, std::int32_t caseId)
{
    // Tested outside the guard because the message already starts with the operation's name;
    // inside, the guard would put the name in front a second time.
    if (caseId == -1)
        throw std::runtime_error(std::string(kXmlWriteExportID) + " " + DataNames::kInvalidCaseNumber);
    return guardFileOperation(*m_logger, kXmlWriteExportID,
                              [&] { return writeExportIDToFile(exportValue, caseId); });
}

// Sets the export id on every model record with the exported keys, not just the newest as the
// database does, and then saves once.
bool XmlInspectionReportDAO::writeExportIDToFile(const ExportValue& exportValue, std::int32_t caseId)
{
    XmlCaseDAO* file = XmlCaseDAO::getInstance(isEnciphered(), caseFilePath(caseId).c_str());
    file->LoadFile();
    const DesignKeys keys = keysOfExport(exportValue);
    // The matched records themselves, by their place in the file (not by Uf_seq, which other
    // records may share). No match: the file is saved unchanged.
    const std::string exportId = std::to_string(exportValue.getExportValuesId());
    for (XmlFileProxy::Element* tooth : file->findTeeth(kReportTooth))
        for (XmlFileProxy::Element* record :
             file->findRecordsByName(tooth, DataNames::kInspectionModelParameters))
        {
            if (!sameKeys(file->readRecord(record), keys))
                continue;
            file->setParameter(record, "Uf_export_id", exportId, true);
            // Reads the value back to confirm that it was taken. On a mismatch the function
            // returns before SaveFile, so it saves none of the changes made so far.
            if (detail::parameter(file->readRecord(record), "Uf_export_id") != exportId)
            {
                m_logger->error(std::string(DataNames::kNotAllRecordsUpdated) + " " +
                                DataNames::kInspectionModelParameters + " " + file->getPath());
                return false;
            }
        }
    if (!file->SaveFile())
    {
        m_logger->error(std::string(DataNames::kCouldNotSaveFile) + " " + file->getPath());
        return false;
    }
    return true;
}

QmfInspectionReportDAO::QmfInspectionReportDAO(const std::string& poolName) : XmlInspectionReportDAO(poolName)
{
    // The base constructor has just cleared the flag, so it is set afterwards. Everything else is
    // inherited, with the flag choosing the case item reader and the way the case file is opened.
    setEnciphered(true);
}

// Mock.

MockInspectionReportDAO::MockInspectionReportDAO() : InspectionReportDAO("mock") {}

MockInspectionReportDAO::~MockInspectionReportDAO() = default;

bool MockInspectionReportDAO::read(std::int32_t, InspectionReport&)
{
    return true;
}

bool MockInspectionReportDAO::write(const InspectionReport&)
{
    return true;
}

bool MockInspectionReportDAO::writeExportID(const ExportValue&, std::int32_t)
{
    return true;
}

// The back ends in the factory.

namespace
{
// Gives a maker for a back end that is constructed from the pool name alone; the connection
// manager is accepted to fit the signature and ignored. Each call creates a new object.
template <class Class> DAOBackEnds<InspectionReportDAO>::Maker byPoolName()
{
    return [](const std::string& poolName, ConnectionManager&) -> InspectionReportDAO*
    { return new Class(poolName); };
}

bool registerInspectionReportBackEnds()
{
    InspectionReportDAOFactory::backEnds()
        .add(DAOBackEnd::MsSql, byPoolName<MsSqlInspectionReportDAO>())
        .add(DAOBackEnd::Xml, byPoolName<XmlInspectionReportDAO>())
        .add(DAOBackEnd::Qmf, byPoolName<QmfInspectionReportDAO>())
        .addMockByName([](const std::string&, ConnectionManager&) -> InspectionReportDAO*
                       { return new MockInspectionReportDAO(); });
    return true;
}

// Exists for its initialiser, which runs the registration when this translation unit is
// initialised. A factory request made by another static initialiser before that would not find
// these back ends yet.
const bool registered = registerInspectionReportBackEnds();
} // namespace

} // namespace KTV
