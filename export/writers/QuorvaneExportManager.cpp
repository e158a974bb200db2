#include "export/writers/QuorvaneExportManager.h"

#include "services/Pending.h"

namespace brandel
{

QuorvaneExportManager::QuorvaneExportManager(const std::string& name, CaseEditor* caseEditor)
    : ExportManager(name), m_caseEditor(caseEditor)
{
    KTV_PENDING();
}

QuorvaneExportManager::~QuorvaneExportManager()
{
    KTV_PENDING();
}

QuorvaneExportManager::Result QuorvaneExportManager::exportItems(std::vector<std::pair<std::string, int>>&,
                                                                 boost::any)
{
    return KTV_PENDING();
}

void QuorvaneExportManager::setExports(const std::vector<Export*>&)
{
    KTV_PENDING();
}

void QuorvaneExportManager::setProperty(const std::string&, boost::any)
{
    KTV_PENDING();
}

QuorvaneExportManager::Result QuorvaneExportManager::getProperty(const std::string&, boost::any&)
{
    return KTV_PENDING();
}

QuorvaneExportManager::Result QuorvaneExportManager::runExport(std::vector<std::pair<std::string, int>>&,
                                                               KTV::ExportData&)
{
    return KTV_PENDING();
}

int QuorvaneExportManager::getCaseNumber() const
{
    return KTV_PENDING();
}

std::vector<int> QuorvaneExportManager::getExportTeeth() const
{
    return KTV_PENDING();
}

int QuorvaneExportManager::getExportResolution() const
{
    return KTV_PENDING();
}

bool QuorvaneExportManager::getExportValidity() const
{
    return KTV_PENDING();
}

void QuorvaneExportManager::setExportResolution(bool)
{
    KTV_PENDING();
}

void QuorvaneExportManager::clearExportList()
{
    KTV_PENDING();
}

void exportAsaTiAbutment(KTV::TitaniumAbutmentComp*, KTV::ExportData&, std::vector<KTV::ExportView*>&)
{
    KTV_PENDING();
}

void exportConusAbutment(KTV::ConusAbutmentComp*, KTV::ExportData&, std::vector<KTV::ExportView*>&)
{
    KTV_PENDING();
}

void exportTitaniumAbutment(KTV::TitaniumAbutmentComp*, KTV::ExportData&, std::vector<KTV::ExportView*>&)
{
    KTV_PENDING();
}

void exportZirconiaAbutment(KTV::ZirconiaAbutmentComp*, KTV::ExportData&, std::vector<KTV::ExportView*>&)
{
    KTV_PENDING();
}

} // namespace brandel
