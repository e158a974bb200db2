#include "data/production/InspectionReportDAOs.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

MsSqlInspectionReportDAO::MsSqlInspectionReportDAO(const std::string& poolName)
    : InspectionReportDAO(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.mssqlinspectionreportdao"))
{
}

MsSqlInspectionReportDAO::~MsSqlInspectionReportDAO() = default;

bool MsSqlInspectionReportDAO::read(std::int32_t, InspectionReport&)
{
    return KTV_PENDING();
}

bool MsSqlInspectionReportDAO::write(const InspectionReport&)
{
    return KTV_PENDING();
}

bool MsSqlInspectionReportDAO::writeExportID(const ExportValue&, std::int32_t)
{
    return KTV_PENDING();
}

XmlInspectionReportDAO::XmlInspectionReportDAO(const std::string& poolName) : InspectionReportDAO(poolName)
{
    KTV_PENDING();
}

XmlInspectionReportDAO::~XmlInspectionReportDAO() = default;

bool XmlInspectionReportDAO::read(std::int32_t, InspectionReport&)
{
    return KTV_PENDING();
}

bool XmlInspectionReportDAO::write(const InspectionReport&)
{
    return KTV_PENDING();
}

bool XmlInspectionReportDAO::writeExportID(const ExportValue&, std::int32_t)
{
    return KTV_PENDING();
}

QmfInspectionReportDAO::QmfInspectionReportDAO(const std::string& poolName) : XmlInspectionReportDAO(poolName)
{
    KTV_PENDING();
}

MockInspectionReportDAO::MockInspectionReportDAO() : InspectionReportDAO("mock") {}

MockInspectionReportDAO::~MockInspectionReportDAO() = default;

bool MockInspectionReportDAO::read(std::int32_t, InspectionReport&)
{
    return KTV_PENDING();
}

bool MockInspectionReportDAO::write(const InspectionReport&)
{
    return KTV_PENDING();
}

bool MockInspectionReportDAO::writeExportID(const ExportValue&, std::int32_t)
{
    return KTV_PENDING();
}

} // namespace KTV
