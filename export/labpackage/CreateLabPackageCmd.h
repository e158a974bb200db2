#pragma once
// Gathers the files one outside party needs for a case into a package folder and zips it.

#include "data/production/ExportData.h"
#include "editor/bus/BasicCommand.h"

#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

// Built by the case editor after the case's export, given bothArches and exportFiles, executed
// once and deleted. The package folder is <lab export folder>/<caseId>/<folder of the lab type>;
// the outcome is failed (messages stay empty), details go to the logger.
class CreateLabPackageCmd : public BasicCommand
{
public:
    enum LabType
    {
        ITero = 0,
        Aig = 1,
        Trios = 2,
        Crc = 3
    };

    // exportData may be null: a default export record is used then.
    CreateLabPackageCmd(int caseId, int labType, const ExportData* exportData);
    ~CreateLabPackageCmd() override;

    // Builds the file list of the lab type, sweeps unlisted files of the package folder into its
    // "archive" subfolder, sorts a guide package into subfolders and zips the package (a guide
    // package only with "Export" / "AigZipPackage"). A failed zip stores result 11 for the case.
    virtual void execute();

    // "Case <caseId>, Lab Type iTero" for type 0, "unknown" in place of "iTero" otherwise.
    virtual std::string summary() const;

    // The list builders answer names relative to the package folder; empty means nothing to
    // package. A file that cannot be copied or rewritten is logged, left out and fails the
    // command. The iTero and Trios lists place each file by its tooth's newest stored transform;
    // a file whose tooth has none (all zeros) is logged and left out.
    std::vector<std::string> makeIteroFileList();
    std::vector<std::string> makeTriosFileList();
    std::vector<std::string> makeAigFileList();
    std::vector<std::string> makeCrcFileList();

    // Moves the listed files of the guide package into "DFD", "Scans" or "Models" and replaces
    // the list by the moved names ("DFD/<name>" ...); names whose file is missing are dropped.
    // 0, -1 when the package folder is missing or a move failed, -2 when a subfolder cannot be
    // made.
    int organizeAigOutput(std::vector<std::string>& files);

    // Moves every file directly inside the package folder that the list does not name into its
    // "archive" subfolder; folders stay.
    void sweepPackageFolder(const std::vector<std::string>& files);

    // <lab export folder>/<caseId>.
    std::string caseExportFolder() const;
    // The case export folder's subfolder of the lab type, "" for an unknown type.
    std::string packageFolder() const;

    std::shared_ptr<Logger> logger;
    bool bothArches = false;
    int caseId;
    int labType;
    ExportData exportData;
    std::vector<std::string> exportFiles;

private:
    // True when the case export folder exists; logs its absence.
    bool findCaseExportFolder() const;
    // <scans>/<caseId>; "" when it is missing, logged.
    std::string findScanFolder() const;
    // The names of exportFiles found in the case export folder, in their order.
    std::vector<std::string> existingExportFiles() const;
    // Copies source to target; a failure is logged and fails the command.
    bool copyListed(const std::string& source, const std::string& target);
    // The iTero or Trios package: restoration files and casts moved into the scanner's frame.
    std::vector<std::string> makeScannerFileList(int labType);
};

} // namespace KTV
