#pragma once
// The back ends of the inspection report storage: the model-parameter row of each stored
// inspection and its item rows (tables ozt_inspection_model_parameters and
// ozt_inspection_results, in the database or in the case file).

#include "data/files/XmlCaseMixin.h"
#include "data/production/InspectionReportDAO.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class CaseItem;
class Logger;

// The report in the design database. write runs in one transaction: a failure leaves nothing of
// the report written. ODBC errors leave as std::runtime_error ("SQLException " or "SQL Exception: "
// and the driver's text).
class MsSqlInspectionReportDAO : public InspectionReportDAO
{
public:
    explicit MsSqlInspectionReportDAO(const std::string& poolName);
    ~MsSqlInspectionReportDAO() override;

    bool read(std::int32_t caseId, InspectionReport& report) override;
    bool write(const InspectionReport& report) override;
    bool writeExportID(const ExportValue& exportValue, std::int32_t caseId) override;

private:
    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

// Both tables under the tooth number 2147483647 of the case file; write stores nothing. A
// std::exception inside read or writeExportID leaves as std::runtime_error named after the
// operation; any other exception is logged and the operation returns false.
class XmlInspectionReportDAO : public InspectionReportDAO, public XmlCaseMixin
{
public:
    explicit XmlInspectionReportDAO(const std::string& poolName);
    ~XmlInspectionReportDAO() override;

    bool read(std::int32_t caseId, InspectionReport& report) override;
    // Returns true, writes nothing.
    bool write(const InspectionReport& report) override;
    bool writeExportID(const ExportValue& exportValue, std::int32_t caseId) override;

private:
    bool readFile(std::int32_t caseId, InspectionReport& report);
    bool writeExportIDToFile(const ExportValue& exportValue, std::int32_t caseId);

    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

// The enciphered case file.
class QmfInspectionReportDAO : public XmlInspectionReportDAO
{
public:
    explicit QmfInspectionReportDAO(const std::string& poolName);
};

// Pool "mock": reads nothing, every operation returns true.
class MockInspectionReportDAO : public InspectionReportDAO
{
public:
    MockInspectionReportDAO();
    ~MockInspectionReportDAO() override;

    bool read(std::int32_t caseId, InspectionReport& report) override;
    bool write(const InspectionReport& report) override;
    bool writeExportID(const ExportValue& exportValue, std::int32_t caseId) override;
};

namespace detail
{
// The case tooth ids of the items whose two neighbour flags (the fourth and fifth) are clear, in
// item order: the teeth whose reports are read.
std::vector<int> inspectedTeeth(const std::vector<CaseItem>& items);
} // namespace detail

} // namespace KTV
