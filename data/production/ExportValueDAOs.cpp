// Export values in SQL Server and in the case files, and the mock.
#include "data/production/ExportValueDAOs.h"

#include "data/access/ConnectionManager.h"
#include "data/access/DAOSysException.h"
#include "data/design/DesignRecordStore_p.h"
#include "data/files/XmlCaseDAO.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/production/ExportValueDAOFactory.h"

#include <stdexcept>

namespace KTV
{

namespace
{
const char* const kTable = "ozt_export_values";

// Integer columns whose NULL reads as -1.
bool nullIsMinusOne(const std::string& column)
{
    static const char* const columns[] = {"Uf_crown_cti",
                                          "Uf_crown_seq",
                                          "Uf_conus_cti",
                                          "Uf_conus_seq",
                                          "Uf_srcrown_cti",
                                          "Uf_srcrown_seq",
                                          "Uf_transform_parameters_seq",
                                          "Uf_crown_transform_seq",
                                          "Uf_unit_to_parent_transform_seq",
                                          "Uf_manufacturing_order_number",
                                          "Uf_quick_change_version"};
    for (const char* name : columns)
        if (column == name)
            return true;
    return false;
}

ExportValue readRow(const odbc::ResultSet& row)
{
    ExportValue r;
    auto integer = [&row](const char* column)
    {
        const int value = row.getInt(column);
        return row.wasNull() && nullIsMinusOne(column) ? -1 : value;
    };
    r.setExportValuesId(row.getInt("Uf_export_values_id"));
    r.setVersion(row.getString("Uf_version"));
    std::string created = row.getString("Uf_created");
    const std::size_t point = created.find('.');
    if (point != std::string::npos)
        created.erase(point);
    r.setCreated(created);
    r.setCaseToothId(integer("Uf_case_tooth_id"));
    r.setAbutmentParametersSeq(integer("Uf_abutment_parameters_seq"));
    r.setCrownCti(integer("Uf_crown_cti"));
    r.setCrownSeq(integer("Uf_crown_seq"));
    r.setConusCti(integer("Uf_conus_cti"));
    r.setConusSeq(integer("Uf_conus_seq"));
    r.setSrcrownCti(integer("Uf_srcrown_cti"));
    r.setSrcrownSeq(integer("Uf_srcrown_seq"));
    r.setTransformParametersSeq(integer("Uf_transform_parameters_seq"));
    r.setCrownTransformSeq(integer("Uf_crown_transform_seq"));
    r.setUnitToParentTransformSeq(integer("Uf_unit_to_parent_transform_seq"));
    r.setMarginCti(integer("Uf_margin_cti"));
    r.setMarginParametersSeq(integer("Uf_margin_parameters_seq"));
    r.setRestorationCti(integer("Uf_restoration_cti"));
    r.setRestorationSeq(integer("Uf_restoration_seq"));
    r.setFormat(row.getString("Uf_format"));
    r.setRevision(row.getString("Uf_revision"));
    r.setMaterialId(integer("Uf_material_id"));
    r.setFilePosted(row.getBoolean("Uf_file_posted"));
    const bool packageCreated = row.getBoolean("Uf_package_created");
    r.setPackageCreated(row.wasNull() ? true : packageCreated);
    r.setSite(row.getString("Uf_site"));
    r.setManufacturingOrderNumber(integer("Uf_manufacturing_order_number"));
    r.setQuickChangeVersion(integer("Uf_quick_change_version"));
    r.setGuideRef(integer("Uf_guide_ref"));
    r.setHeight(row.getDouble("Uf_height"));
    r.setDiameter(row.getDouble("Uf_diameter"));
    return r;
}

void setCaseAndTooth(ExportValueList& rows, int caseNumber, int toothNumber)
{
    for (ExportValue& row : rows)
    {
        row.setExtraText(intToString(caseNumber));
        row.setExtraNumber(toothNumber);
    }
}

// The 23 parameters of a case-file record.
XmlValueMap fileValues(const ExportValue& r, int id, const std::string& created)
{
    return XmlValueMap{{"Uf_export_values_id", intToString(id)},
                       {"Uf_created", created},
                       {"Uf_case_tooth_id", intToString(r.getCaseToothId())},
                       {"Uf_abutment_parameters_seq", intToString(r.getAbutmentParametersSeq())},
                       {"Uf_restoration_cti", intToString(r.getRestorationCti())},
                       {"Uf_restoration_seq", intToString(r.getRestorationSeq())},
                       {"Uf_margin_cti", intToString(r.getMarginCti())},
                       {"Uf_margin_parameters_seq", intToString(r.getMarginParametersSeq())},
                       {"Uf_transform_parameters_seq", intToString(r.getTransformParametersSeq())},
                       {"Uf_format", r.getFormat()},
                       {"Uf_material_id", intToString(r.getMaterialId())},
                       {"Uf_revision", r.getRevision()},
                       {"Uf_version", r.getVersion()},
                       {"Uf_file_posted", boolToString(r.getFilePosted())},
                       {"Uf_package_created", boolToString(r.getPackageCreated())},
                       {"Uf_site", r.getSite()},
                       {"Uf_manufacturing_order_number", intToString(r.getManufacturingOrderNumber())},
                       {"Uf_quick_change_version", intToString(r.getQuickChangeVersion())},
                       {"Uf_crown_transform_seq", intToString(r.getCrownTransformSeq())},
                       {"Uf_unit_to_parent_transform_seq", intToString(r.getUnitToParentTransformSeq())},
                       {"Uf_guide_ref", intToString(r.getGuideRef())},
                       {"Uf_export_height", toString(r.getHeight())},
                       {"Uf_export_diameter", toString(r.getDiameter())}};
}

ExportValue readFileRecord(const XmlRecord& stored)
{
    auto text = [&stored](const char* name) { return detail::parameter(stored, name); };
    auto integer = [&text](const char* name) { return toInt(text(name)); };
    ExportValue r;
    r.setExportValuesId(integer("Uf_export_values_id"));
    r.setCreated(text("Uf_created"));
    r.setCaseToothId(integer("Uf_case_tooth_id"));
    r.setAbutmentParametersSeq(integer("Uf_abutment_parameters_seq"));
    r.setRestorationCti(integer("Uf_restoration_cti"));
    r.setRestorationSeq(integer("Uf_restoration_seq"));
    r.setMarginCti(integer("Uf_margin_cti"));
    r.setMarginParametersSeq(integer("Uf_margin_parameters_seq"));
    r.setTransformParametersSeq(integer("Uf_transform_parameters_seq"));
    r.setFormat(text("Uf_format"));
    r.setMaterialId(integer("Uf_material_id"));
    r.setRevision(text("Uf_revision"));
    r.setVersion(text("Uf_version"));
    r.setFilePosted(compareToTrue(text("Uf_file_posted")));
    r.setPackageCreated(compareToTrue(text("Uf_package_created")));
    r.setSite(text("Uf_site"));
    r.setManufacturingOrderNumber(integer("Uf_manufacturing_order_number"));
    r.setQuickChangeVersion(integer("Uf_quick_change_version"));
    r.setCrownTransformSeq(integer("Uf_crown_transform_seq"));
    r.setUnitToParentTransformSeq(integer("Uf_unit_to_parent_transform_seq"));
    r.setGuideRef(integer("Uf_guide_ref"));
    r.setHeight(toDouble(text("Uf_export_height")));
    r.setDiameter(toDouble(text("Uf_export_diameter")));
    return r;
}
} // namespace

// ---- SQL Server ----

MsSqlExportValueDAO::MsSqlExportValueDAO(const std::string& poolName)
    : ExportValueDAO(poolName), m_logger(std::make_shared<Logger>("morvane.data.mssqlexportvaluedao"))
{
}

MsSqlExportValueDAO::~MsSqlExportValueDAO() = default;

ExportValue MsSqlExportValueDAO::create(const ExportValue& r)
{
    {
        PooledConnection connection(m_pool, *m_logger);
        if (!connection.get())
            return ExportValue();
        const int inserted = detail::convertSqlErrors<ExportValueDAOSysException>(
            [&]
            {
                auto insert = detail::prepare(*connection.get(), "MsSqlExportValueDAO.create");
                int i = 1;
                for (int value : {r.getCaseToothId(), r.getAbutmentParametersSeq(), r.getRestorationCti(),
                                  r.getRestorationSeq(), r.getMarginCti(), r.getMarginParametersSeq(),
                                  r.getTransformParametersSeq()})
                    insert->setInt(i++, value);
                insert->setString(8, r.getFormat());
                insert->setInt(9, r.getMaterialId());
                insert->setString(10, r.getRevision());
                insert->setString(11, r.getVersion());
                insert->setBoolean(12, r.getFilePosted());
                insert->setBoolean(13, r.getPackageCreated());
                insert->setString(14, r.getSite());
                i = 15;
                for (int value :
                     {r.getManufacturingOrderNumber(), r.getQuickChangeVersion(), r.getCrownCti(),
                      r.getCrownSeq(), r.getSrcrownCti(), r.getSrcrownSeq(), r.getConusCti(), r.getConusSeq(),
                      r.getCrownTransformSeq(), r.getUnitToParentTransformSeq(), r.getGuideRef()})
                    insert->setInt(i++, value);
                insert->setDouble(26, r.getHeight());
                insert->setDouble(27, r.getDiameter());
                return insert->executeUpdate();
            });
        if (inserted != 1)
            return ExportValue();
    }
    const ExportValueList rows = readByCaseToothId(r.getCaseToothId());
    return rows.empty() ? ExportValue() : rows.back();
}

ExportValueList MsSqlExportValueDAO::readByCaseToothId(int caseToothId)
{
    PooledConnection connection(m_pool, *m_logger);
    if (!connection.get())
        return {};
    return detail::convertSqlErrors<ExportValueDAOSysException>(
        [&]
        {
            auto query = detail::prepare(*connection.get(), "MsSqlExportValueDAO.readCaseTooth");
            query->setInt(1, caseToothId);
            auto rows = query->executeQuery();
            ExportValueList result;
            while (rows->next())
                result.push_back(readRow(*rows));
            return result;
        });
}

ExportValueList MsSqlExportValueDAO::read(const std::string& from, const std::string& to)
{
    PooledConnection connection(m_pool, *m_logger);
    if (!connection.get())
        return {};
    return detail::convertSqlErrors<ExportValueDAOSysException>(
        [&]
        {
            auto query = detail::prepare(*connection.get(), "MsSqlExportValueDAO.readBetween");
            query->setString(1, from);
            query->setString(2, to);
            auto rows = query->executeQuery();
            ExportValueList result;
            while (rows->next())
            {
                ExportValue row = readRow(*rows);
                row.setExtraText(rows->getString("co_num"));
                row.setExtraNumber(rows->getInt("tooth_num"));
                result.push_back(row);
            }
            return result;
        });
}

ExportValue MsSqlExportValueDAO::read(int exportValuesId)
{
    PooledConnection connection(m_pool, *m_logger);
    if (!connection.get())
        throw std::runtime_error("Could not get connection to export values database.\n");
    return detail::convertSqlErrors<ExportValueDAOSysException>(
        [&]
        {
            auto query = detail::prepare(*connection.get(), "MsSqlExportValueDAO.read");
            query->setInt(1, exportValuesId);
            auto rows = query->executeQuery();
            if (!rows->next())
                throw odbc::SQLException("no results for MsSqlExportValueDAO::read(" +
                                         intToString(exportValuesId) + ")");
            return readRow(*rows);
        });
}

ExportValueList MsSqlExportValueDAO::read(int caseNumber, int toothNumber, int caseToothId)
{
    if (caseToothId == -1)
        caseToothId = MsSqlCaseToothIndexDAO(m_pool ? m_pool->getName() : std::string())
                          .getCaseToothId(caseNumber, toothNumber, false);
    if (caseToothId == -1)
        return {};
    ExportValueList rows = readByCaseToothId(caseToothId);
    setCaseAndTooth(rows, caseNumber, toothNumber);
    return rows;
}

bool MsSqlExportValueDAO::update(const ExportValue& r)
{
    PooledConnection connection(m_pool, *m_logger);
    if (!connection.get())
        return false;
    return detail::convertSqlErrors<ExportValueDAOSysException>(
        [&]
        {
            auto statement = detail::prepare(*connection.get(), "MsSqlExportValueDAO.updateFlags");
            statement->setBoolean(1, r.getFilePosted());
            statement->setBoolean(2, r.getPackageCreated());
            statement->setInt(3, r.getExportValuesId());
            return statement->executeUpdate() == 1;
        });
}

// ---- case files ----

XmlExportValueDAO::XmlExportValueDAO(const std::string& poolName)
    : ExportValueDAO(poolName), m_poolName(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.xmlexportvaluedao"))
{
    setDirectory(designPoolDirectory(poolName));
}

XmlExportValueDAO::~XmlExportValueDAO() = default;

bool XmlExportValueDAO::highestId(int& highest)
{
    highest = -1;
    for (int caseNumber : listCaseFiles())
    {
        XmlCaseDAO* file = loadCaseFile(caseNumber, *m_logger);
        if (!file)
            return false;
        for (const XmlRecord& record : file->getAllRecords(kTable))
            highest = std::max(highest, toInt(detail::parameter(record, "Uf_export_values_id")));
    }
    return true;
}

ExportValue XmlExportValueDAO::create(const ExportValue& r)
{
    return detail::convertFileErrors<ExportValueDAOSysException>(
        *m_logger, "XmlExportValueDAO::create", ExportValue(),
        [&]
        {
            const CaseToothIndex entry = getCaseToothIndex(m_poolName, r.getCaseToothId());
            if (entry.getCaseToothId() == -1)
                return ExportValue();
            XmlCaseDAO* file =
                XmlCaseDAO::getInstance(isEnciphered(), caseFilePath(entry.getCoNum()).c_str());
            if (!detail::loadOrStart(*file, *m_logger))
                return ExportValue();
            int highest = -1;
            if (!highestId(highest))
                return ExportValue();
            const int id = std::max(highest, r.getExportValuesId()) + 1;
            const XmlValueMap values = fileValues(r, id, localTimeText(true, true, true));
            if (file->insertRecord(entry.getToothNum(), kTable, values) != int(values.size()))
            {
                m_logger->error(std::string("Not all parameters created for: ") + kTable + " " +
                                intToString(entry.getCoNum()) + " " + intToString(entry.getToothNum()));
                return ExportValue();
            }
            if (!detail::saveLogged(*file, *m_logger))
                return ExportValue();
            const ExportValueList rows = readByCaseToothId(r.getCaseToothId());
            return rows.empty() ? ExportValue() : rows.back();
        });
}

ExportValueList XmlExportValueDAO::readByCaseToothId(int caseToothId)
{
    ExportValueList result;
    return detail::convertFileErrors<ExportValueDAOSysException>(
        *m_logger, "XmlExportValueDAO::create", result,
        [&]
        {
            const CaseToothIndex entry = getCaseToothIndex(m_poolName, caseToothId);
            if (entry.getCaseToothId() == -1)
                return result;
            XmlCaseDAO* file = caseFile(entry.getCoNum());
            if (!detail::loadOrStart(*file, *m_logger))
                return result;
            for (const XmlRecord& record : file->getRecords(entry.getToothNum(), kTable))
                if (toInt(detail::parameter(record, "Uf_case_tooth_id")) == caseToothId)
                    result.push_back(readFileRecord(record));
            return ExportValueList(result);
        });
}

ExportValueList XmlExportValueDAO::read(const std::string&, const std::string&)
{
    throw std::logic_error("XmlExportValueDAO::read(from, to) is not implemented!");
}

ExportValue XmlExportValueDAO::read(int exportValuesId)
{
    return detail::convertFileErrors<ExportValueDAOSysException>(
        *m_logger, "XmlExportValueDAO::read", ExportValue(),
        [&]
        {
            const std::string wanted = intToString(exportValuesId);
            std::vector<XmlRecord> kept;
            for (int caseNumber : listCaseFiles())
            {
                XmlCaseDAO* file = loadCaseFile(caseNumber, *m_logger);
                if (!file)
                    return ExportValue();
                for (const XmlRecord& record : file->getAllRecords(kTable))
                    if (detail::parameter(record, "Uf_export_values_id") == wanted)
                        kept.push_back(record);
            }
            if (kept.size() > 1)
                throw ExportValueDAOSysException("XmlCase exception: more than one record found");
            if (kept.empty())
                throw ExportValueDAOSysException("XmlCase exception: no record found");
            return readFileRecord(kept.front());
        });
}

ExportValueList XmlExportValueDAO::read(int caseNumber, int toothNumber, int caseToothId)
{
    return detail::convertFileErrors<ExportValueDAOSysException>(
        *m_logger, "XmlExportValueDAO::read", ExportValueList(),
        [&]
        {
            const int id =
                caseToothId == -1 ? getCaseToothId(m_poolName, caseNumber, toothNumber, true) : caseToothId;
            if (id == -1)
                return ExportValueList();
            ExportValueList rows = readByCaseToothId(id);
            setCaseAndTooth(rows, caseNumber, toothNumber);
            return rows;
        });
}

bool XmlExportValueDAO::update(const ExportValue& r)
{
    return detail::convertFileErrors<ExportValueDAOSysException>(
        *m_logger, "XmlExportValueDAO::update", false,
        [&]
        {
            const CaseToothIndex entry = getCaseToothIndex(m_poolName, r.getCaseToothId());
            if (entry.getCaseToothId() == -1)
                return false;
            XmlCaseDAO* file = loadCaseFile(entry.getCoNum(), *m_logger);
            if (!file)
                return false;
            const XmlValueMap all = fileValues(r, r.getExportValuesId(), std::string());
            XmlValueMap values;
            for (const char* name :
                 {"Uf_file_posted", "Uf_package_created", "Uf_case_tooth_id", "Uf_revision", "Uf_material_id",
                  "Uf_abutment_parameters_seq", "Uf_restoration_cti", "Uf_restoration_seq", "Uf_margin_cti",
                  "Uf_margin_parameters_seq", "Uf_transform_parameters_seq", "Uf_manufacturing_order_number",
                  "Uf_quick_change_version", "Uf_export_height", "Uf_export_diameter"})
                values[name] = all.at(name);
            // The record of the identifier under the tooth.
            std::vector<std::string> ids;
            for (const XmlRecord& record : file->getRecords(entry.getToothNum(), kTable))
                if (detail::parameter(record, "Uf_export_values_id") == intToString(r.getExportValuesId()))
                    ids.push_back(record.getId());
            if (ids.size() != 1 || file->updateRecord(ids.front(), values) != 1)
            {
                m_logger->error(std::string("Not all parameters updated for: ") + kTable + " " +
                                intToString(entry.getCoNum()) + " " + intToString(entry.getToothNum()));
                return false;
            }
            return detail::saveLogged(*file, *m_logger);
        });
}

QmfExportValueDAO::QmfExportValueDAO(const std::string& poolName) : XmlExportValueDAO(poolName)
{
    setEnciphered(true);
}

// ---- mock ----

MockExportValueDAO::MockExportValueDAO() : ExportValueDAO("mock") {}

MockExportValueDAO::~MockExportValueDAO() = default;

ExportValue MockExportValueDAO::create(const ExportValue&)
{
    return ExportValue();
}

ExportValueList MockExportValueDAO::read(const std::string&, const std::string&)
{
    return {};
}

ExportValue MockExportValueDAO::read(int)
{
    return ExportValue();
}

ExportValueList MockExportValueDAO::read(int caseNumber, int toothNumber, int)
{
    if (caseNumber != 10005 || toothNumber != 5)
        return {};
    ExportValue one;
    one.setRevision("a");
    return {one};
}

bool MockExportValueDAO::update(const ExportValue&)
{
    return false;
}

namespace
{
bool registerBackEnds()
{
    ExportValueDAOFactory::backEnds()
        .add(DAOBackEnd::MsSql,
             [](const std::string& pool, ConnectionManager&) -> ExportValueDAO*
             { return new MsSqlExportValueDAO(pool); })
        .add(DAOBackEnd::Xml,
             [](const std::string& pool, ConnectionManager&) -> ExportValueDAO*
             { return new XmlExportValueDAO(pool); })
        .add(DAOBackEnd::Qmf,
             [](const std::string& pool, ConnectionManager&) -> ExportValueDAO*
             { return new QmfExportValueDAO(pool); });
    ExportValueDAOFactory::setEnvironmentMock([](const std::string&, ConnectionManager&) -> ExportValueDAO*
                                              { return new MockExportValueDAO(); });
    return true;
}

const bool registered = registerBackEnds();
} // namespace

} // namespace KTV
