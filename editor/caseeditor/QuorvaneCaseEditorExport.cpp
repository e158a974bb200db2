/*
 * Runs the export of a case and records a result code per tooth in m_lastExportResults. exportCase
 * hands a suprastructure bridge to its own routine; otherwise it turns the options into export
 * data and takes one of two paths, an export command run directly or the export manager. Lab
 * packages follow only after a successful export on either path. reExport goes straight to the
 * manager path with a reduced set of flags and returns the status instead of storing codes.
 */
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "components/commands/update/ExportCmd.h"
#include "components/teeth/ToothPartComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/material/RemoteScanType.h"
#include "data/production/ExportData.h"
#include "editor/bus/ExportUiProp.h"
#include "editor/bus/SessionData.h"
#include "export/labpackage/CreateLabPackageCmd.h"
#include "export/writers/QuorvaneExportManager.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <boost/shared_ptr.hpp>

#include <algorithm>

namespace brandel
{

namespace
{

// "tooth: result" for every unit whose result is not 0.
std::string flaggedItems(const KTV::ExportData& data)
{
    // Results 0, 12 and 5 for teeth 3, 8 and 9 give "8: 12, 9: 5"; the text stays empty when every
    // result is 0.
    std::string text;
    for (const auto& [tooth, result] : data.getExportResults())
        if (result != 0)
            text += (text.empty() ? "" : ", ") + std::to_string(tooth) + ": " + std::to_string(result);
    return text;
}

} // namespace

void QuorvaneCaseEditor::exportCase(ExportUiProp options)
{
    const int caseNumber = getCaseId().id;
    // Cleared before any early return, so codes from a previous export cannot be taken for this
    // one's.
    m_lastExportResults.clear();
    KTV::DetermineMaterial toothMaterial(options.caseNumber, options.toothNumber);
    if (KTV::DetermineMaterial(caseNumber, -1).isQuorvaneSuprastructureBridge())
    {
        exportBridge(caseNumber, options.toothNumber);
        return;
    }

    boost::shared_ptr<KTV::ExportCmd> command(new KTV::ExportCmd());
    // This is a reference into the command, so everything set on it below configures the command
    // itself and must be in place before execute. The results are read back through it afterwards.
    KTV::ExportData& data = command->getExportData();
    data.setFlag(KTV::ExportData::kProductionFiles, options.productionFiles);
    data.setFlag(KTV::ExportData::kCopingFiles, options.copingFiles);
    data.setFlag(KTV::ExportData::kCrownModelFiles, options.crownModelFiles);
    data.setFlag(KTV::ExportData::kViewerFiles, options.viewerFiles);
    data.setFlag(KTV::ExportData::kLabFiles, options.labFiles);
    data.setFlag(KTV::ExportData::kZipPackage, options.zipPackage);
    data.setNumber(6, options.optionValue);
    data.setFileFormat(options.fileFormat);
    data.setViewFileFormat(options.viewFileFormat);
    data.setFlag(KTV::ExportData::kAbutmentFiles, options.abutmentFiles);
    data.setFlag(KTV::ExportData::kCementedCrownFiles, options.cementedCrown);
    if (toothMaterial.isSRCrown())
        data.setFlag(KTV::ExportData::kSRCrownFiles, true);

    KTV::Command::Targets parts;
    std::vector<int> teeth;
    if (options.allTeeth)
        for (KTV::ToothPartComp* part : getExportableParts())
        {
            parts.push_back(part);
            // A tooth can supply two parts, an abutment and a cemented crown, but must appear once
            // in the unit list.
            if (std::find(teeth.begin(), teeth.end(), part->getToothNumber()) == teeth.end())
                teeth.push_back(part->getToothNumber());
        }
    else
        teeth.push_back(options.toothNumber);
    data.setUnits(teeth);
    // Judged over all exportable parts of the case, even when a single tooth is exported.
    data.setFlag(KTV::ExportData::kCoreViews, exportSpansBothArches());
    data.setFlag(KTV::ExportData::kAnatomicalCrownModel,
                 KTV::Config::getBool("AnatomicalCrownModel", "Export") &&
                     SessionData::getInstance().anatomicalCrownPresent);
    for (int tooth : teeth)
        data.setRevision(tooth, options.revision.empty() ? "a" : options.revision);

    // Without a manager the command path is the only one left, so the code after this block can
    // use m_exportManager without a null check.
    if (KTV::Config::getBool("Export", "EnableCommandExport") || !m_exportManager)
    {
        command->setTargets(parts);
        command->execute();
        for (int tooth : teeth)
            m_lastExportResults[tooth] = data.getExportResult(tooth);
        if (!data.allExportsSucceeded())
        {
            m_logger->error("QuorvaneCaseEditor::exportCase - export of case " + std::to_string(caseNumber) +
                            " failed (tooth: result " + flaggedItems(data) + "); no lab package made");
            return;
        }
        // The package step gets a copy, leaving the command's own data untouched. The scanner
        // packages exclude each other, while the insertion guide package can come in addition to
        // either.
        KTV::ExportData copy(data);
        const KTV::RemoteScanType scan(caseNumber);
        if (scan.isITero())
            createLabPackage(caseNumber, KTV::CreateLabPackageCmd::ITero, &copy);
        else if (scan.isTrios())
            createLabPackage(caseNumber, KTV::CreateLabPackageCmd::Trios, &copy);
        if (toothMaterial.isAbutmentInsertionGuide())
            createLabPackage(caseNumber, KTV::CreateLabPackageCmd::Aig, &copy);
        return;
    }

    KTV::ExportData copy(data);
    // File writing is derived from the three part choices. sendExportToManager makes lab packages
    // only when this flag and kLabFiles are both set.
    copy.setFlag(KTV::ExportData::kWriteFiles, copy.getFlag(KTV::ExportData::kAbutmentFiles) ||
                                                   copy.getFlag(KTV::ExportData::kCementedCrownFiles) ||
                                                   copy.getFlag(KTV::ExportData::kSRCrownFiles));
    StatusPair result;
    sendExportToManager(result, copy);
    const std::map<int, int>& codes = m_exportManager->lastExportResults();
    for (int tooth : copy.getUnits())
    {
        const auto code = codes.find(tooth);
        m_lastExportResults[tooth] = code != codes.end() ? code->second : 0;
        // A failed export must not leave a tooth looking successful. If the manager fails with
        // codes 0 for tooth 8 and 5 for tooth 9, tooth 8 is recorded as 12 and tooth 9 keeps its
        // 5.
        if (!result.first && m_lastExportResults[tooth] == 0)
            m_lastExportResults[tooth] = 12;
    }
    const std::string report = "QuorvaneCaseEditor::exportCase - export manager reported (" +
                               result.second.first + ", " + result.second.second + ") for case " +
                               std::to_string(caseNumber);
    if (result.first)
        m_logger->info(report);
    else
        m_logger->error(report);
}

// Values are recorded in any case, and the flag decides whether files are written as well; when it
// is false, no lab package is made either. An empty tooth list means all exportable parts of the
// case. m_lastExportResults is left alone.
StatusPair QuorvaneCaseEditor::reExport(int, const std::vector<int>& teeth, bool flag)
{
    KTV::ExportData data;
    data.setUnits(teeth);
    data.setFlag(KTV::ExportData::kRecordValues, true);
    data.setFlag(KTV::ExportData::kWriteFiles, flag);
    data.setFlag(KTV::ExportData::kProductionFiles, flag);
    data.setFlag(KTV::ExportData::kZipPackage, flag);
    StatusPair result;
    sendExportToManager(result, data);
    return result;
}

// After this, exportCase falls back to the command path, while reExport returns the "Invalid
// export manager" failure.
void QuorvaneCaseEditor::deleteExportManager()
{
    m_exportManager.reset();
}

} // namespace brandel
