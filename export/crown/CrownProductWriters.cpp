// The product writers of the crowns: their view lists, dispatch tables and blank measures.

#include "export/crown/asa/AsaCrownExport.h"
#include "export/crown/cr/CRCrownExport.h"
#include "export/crown/dovren/DovrenCrownExport.h"
#include "export/crown/pcb/PcbCrownExport.h"
#include "export/crown/sr/SRCrownExport.h"
#include "export/crown/temp/TempCrownExport.h"

namespace KTV
{

AsaCrownExport::AsaCrownExport(CementedCrownComp* component, ExportData* data) : GenExport(component, data) {}

AsaCrownExport::~AsaCrownExport() = default;

void AsaCrownExport::checkBlankConstraint()
{
    KTV_PENDING();
}

void AsaCrownExport::appendViews(std::vector<ExportView*>&)
{
    KTV_PENDING();
}

bool AsaCrownExport::write(const std::string&, const std::string&, std::vector<ExportView*>&)
{
    return KTV_PENDING();
}

std::pair<double, double> AsaCrownExport::getBlankMeasures()
{
    return KTV_PENDING();
}

void AsaCrownExport::preparePlacement()
{
    KTV_PENDING();
}

std::vector<ExportView*>* AsaCrownExport::makeViews()
{
    return KTV_PENDING();
}

CRCrownExport::CRCrownExport(CementedCrownComp* component, ExportData* data) : GenExport(component, data) {}

CRCrownExport::~CRCrownExport() = default;

void CRCrownExport::checkBlankConstraint()
{
    KTV_PENDING();
}

bool CRCrownExport::write(const std::string&, const std::string&, std::vector<ExportView*>&)
{
    return KTV_PENDING();
}

std::pair<double, double> CRCrownExport::getBlankMeasures()
{
    return KTV_PENDING();
}

void CRCrownExport::preparePlacement()
{
    KTV_PENDING();
}

std::vector<ExportView*>* CRCrownExport::makeViews()
{
    return KTV_PENDING();
}

DovrenCrownExport::DovrenCrownExport(CementedCrownComp* component, ExportData* data)
    : GenExport(component, data)
{
}

DovrenCrownExport::~DovrenCrownExport() = default;

void DovrenCrownExport::checkBlankConstraint()
{
    KTV_PENDING();
}

void DovrenCrownExport::appendViews(std::vector<ExportView*>&)
{
    KTV_PENDING();
}

bool DovrenCrownExport::write(const std::string&, const std::string&, std::vector<ExportView*>&)
{
    return KTV_PENDING();
}

std::pair<double, double> DovrenCrownExport::getBlankMeasures()
{
    return KTV_PENDING();
}

void DovrenCrownExport::preparePlacement()
{
    KTV_PENDING();
}

std::vector<ExportView*>* DovrenCrownExport::makeViews()
{
    return KTV_PENDING();
}

PcbCrownExport::PcbCrownExport(CementedCrownComp* component, ExportData* data) : GenExport(component, data) {}

PcbCrownExport::~PcbCrownExport() = default;

void PcbCrownExport::checkBlankConstraint()
{
    KTV_PENDING();
}

void PcbCrownExport::appendViews(std::vector<ExportView*>&)
{
    KTV_PENDING();
}

bool PcbCrownExport::write(const std::string&, const std::string&, std::vector<ExportView*>&)
{
    return KTV_PENDING();
}

std::pair<double, double> PcbCrownExport::getBlankMeasures()
{
    return KTV_PENDING();
}

void PcbCrownExport::preparePlacement()
{
    KTV_PENDING();
}

std::vector<ExportView*>* PcbCrownExport::makeViews()
{
    return KTV_PENDING();
}

SRCrownExport::SRCrownExport(SRCrownComp* component, ExportData* data) : GenExport(component, data) {}

SRCrownExport::~SRCrownExport() = default;

void SRCrownExport::checkBlankConstraint()
{
    KTV_PENDING();
}

bool SRCrownExport::write(const std::string&, const std::string&, std::vector<ExportView*>&)
{
    return KTV_PENDING();
}

std::pair<double, double> SRCrownExport::getBlankMeasures()
{
    return KTV_PENDING();
}

void SRCrownExport::preparePlacement()
{
    KTV_PENDING();
}

std::vector<ExportView*>* SRCrownExport::makeViews()
{
    return KTV_PENDING();
}

TempCrownExport::TempCrownExport(TempCrownComp* component, ExportData* data) : GenExport(component, data) {}

TempCrownExport::~TempCrownExport() = default;

void TempCrownExport::checkBlankConstraint()
{
    KTV_PENDING();
}

void TempCrownExport::appendViews(std::vector<ExportView*>&)
{
    KTV_PENDING();
}

bool TempCrownExport::write(const std::string&, const std::string&, std::vector<ExportView*>&)
{
    return KTV_PENDING();
}

std::pair<double, double> TempCrownExport::getBlankMeasures()
{
    return KTV_PENDING();
}

void TempCrownExport::preparePlacement()
{
    KTV_PENDING();
}

std::vector<ExportView*>* TempCrownExport::makeViews()
{
    return KTV_PENDING();
}

} // namespace KTV
