/*
 * Collects the files of one case into a package folder for a lab and, depending on the lab type,
 * zips them there. execute() picks a list builder by lab type; the builder copies or converts
 * files into the package folder and returns the names it put there. That list then drives the
 * rest: files not on it are swept out, the AIG package is sorted into subfolders with the names
 * rewritten to match, and the zip command checks and removes exactly those names. An empty list
 * means failure, while a single failed copy marks the command as failed but lets the remaining
 * steps run.
 */
#include "net/commands/labpackage/CreateLabPackageCmd.h"

#include "commands/CopyFileReplacing.h"
#include "commands/FolderZipCmd.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/material/RemoteScanType.h"
#include "export/iges/AscToIges.h"
#include "net/commands/labpackage/CastView.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Logger.h"
#include "services/Pending.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace KTV
{
namespace
{
namespace fs = std::filesystem;

// Package subfolder of a lab type and the ending of its archive name: case 123 with "_crc" gives
// "123_crc.zip" in the folder "CRC".
struct LabTypeInfo
{
    const char* folder;
    const char* zipSuffix;
};

// Indexed by LabType.
const LabTypeInfo labTypes[] = {{"iTero", "_iTero"}, {"AIG", "_aig"}, {"Trios", "_trios"}, {"CRC", "_crc"}};

// Guards the indexing of labTypes; a new lab type needs a row there and must fall inside this
// range.
bool knownLabType(int labType)
{
    return labType >= CreateLabPackageCmd::ITero && labType <= CreateLabPackageCmd::Crc;
}

// Looks at the entry itself, so a link with a missing target counts as existing. An entry whose
// status cannot be read counts as absent.
bool exists(const std::string& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

std::string lowerExtension(const std::string& path)
{
    std::string extension = fs::path(path).extension().string();
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // plain char can yield for non-ASCII bytes.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

Transformer identity()
{
    Transformer t;
    // Steps of 5 reach elements 0, 5, 10 and 15, the diagonal of a 4x4 matrix stored in one row of
    // 16.
    for (int i = 0; i < 4; ++i)
        t.m[5 * i] = 1.0;
    return t;
}

const char* const databaseError =
    "CreateLabPackageCmd::makeAigFileList Error: Couldn't connect to database.\n";

// One cast slot of the cast view file.
struct CastSlot
{
    bool present = false;
    std::string model;
    std::string fileName;
    Transformer transform;
};

} // namespace

CreateLabPackageCmd::CreateLabPackageCmd(int caseId, int labType, const ExportData* exportData)
    : logger(std::make_shared<Logger>("morvane.zpr.commmands.createlabpackagecmd")), caseId(caseId),
      labType(labType)
{
    // With a null pointer the member keeps its default state; otherwise the command works on its
    // own copy.
    if (exportData)
        this->exportData = *exportData;
}

CreateLabPackageCmd::~CreateLabPackageCmd() = default;

std::string CreateLabPackageCmd::summary() const
{
    return "Case " + std::to_string(caseId) + ", Lab Type " + (labType == ITero ? "iTero" : "unknown");
}

std::string CreateLabPackageCmd::caseExportFolder() const
{
    return DataPaths::join(exportData.getLabExportDir(), std::to_string(caseId));
}

// An unknown lab type gives an empty path instead of reading past labTypes.
std::string CreateLabPackageCmd::packageFolder() const
{
    return knownLabType(labType) ? DataPaths::join(caseExportFolder(), labTypes[labType].folder)
                                 : std::string();
}

// Sets failed but does not stop anything: callers leave the name off their list and carry on, so
// the package is still built from the rest while the command ends as failed.
bool CreateLabPackageCmd::copyListed(const std::string& source, const std::string& target)
{
    if (copyFileReplacing(source, target) == 0)
        return true;
    logger->error("CreateLabPackageCmd - could not copy " + source + " to " + target);
    failed = true;
    return false;
}

// Does not set failed itself; the callers answer with an empty list, which execute() treats as
// failure.
bool CreateLabPackageCmd::findCaseExportFolder() const
{
    if (DataPath::isDirectory(caseExportFolder()))
        return true;
    logger->error("Could not find Lab export directory!");
    return false;
}

// Keeps the order of exportFiles and silently drops names that are not in the case folder.
std::vector<std::string> CreateLabPackageCmd::existingExportFiles() const
{
    std::vector<std::string> names;
    for (const std::string& name : exportFiles)
        if (exists(DataPaths::join(caseExportFolder(), name)))
            names.push_back(name);
    return names;
}

void CreateLabPackageCmd::execute()
{
    logger->info("CreateLabPackageCmd::execute() started...");
    bool zipAig = false;
    bool removeAfterZip = false;
    if (!knownLabType(labType))
    {
        logger->error("CreateLabPackageCmd::execute() unknown lab type " + std::to_string(labType));
        failed = true;
    }
    else
    {
        if (labType == Aig)
        {
            // These settings concern AIG alone; the other lab types are zipped without asking.
            zipAig = Config::getBool("Export", "AigZipPackage");
            removeAfterZip = Config::getBool("Export", "RemoveAfterZip");
        }
        std::vector<std::string> files;
        switch (labType)
        {
        case ITero:
            files = makeIteroFileList();
            break;
        case Aig:
            files = makeAigFileList();
            break;
        case Trios:
            files = makeTriosFileList();
            break;
        default:
            files = makeCrcFileList();
            break;
        }
        if (files.empty())
        {
            logger->info("CreateLabPackageCmd::execute() no process files in the package!");
            failed = true;
        }
        else
        {
            const std::string package = packageFolder();
            // Must run before organizeAigOutput, while the list still holds plain file names.
            // Afterwards the entries read like "DFD/123-dfd2.xml" and would match no file name in
            // the folder.
            sweepPackageFolder(files);

            if (labType == Aig)
            {
                // The list is passed by reference and comes back with the subfolder in each name,
                // the form the zip command needs to find the files. A failure here is only logged.
                if (organizeAigOutput(files) != 0)
                    logger->info("CreateLabPackageCmd::execute() failed to arrange files!");
                else
                    logger->info("CreateLabPackageCmd::execute() successful organized files!");
            }

            if (labType != Aig || zipAig)
            {
                FolderZipCmd zip(
                    package, files,
                    DataPaths::join(package, std::to_string(caseId) + labTypes[labType].zipSuffix), false);
                // The count looks at the top level of the folder only. AIG files have been moved
                // into subfolders by now, so five listed names would be compared with no files at
                // all.
                zip.checkFileCount = labType != Aig;
                // The zip command throws when a listed name turns out to be a folder at removal;
                // that is turned into an ordinary failure so the result still gets recorded.
                try
                {
                    zip.execute();
                }
                catch (const std::exception& e)
                {
                    logger->error(std::string("CreateLabPackageCmd::execute() ") + e.what());
                    zip.failed = true;
                }
                std::error_code error;
                if (zip.failed)
                {
                    exportData.setExportResult(caseId, 11);
                    failed = true;
                }
                else if (labType == Aig && removeAfterZip)
                {
                    // Collected first and removed afterwards, because changing a directory during
                    // its iteration leaves open which entries the iterator still delivers.
                    std::vector<fs::path> folders;
                    for (const fs::directory_entry& entry : fs::directory_iterator(package, error))
                        if (entry.is_directory(error))
                            folders.push_back(entry.path());
                    for (const fs::path& folder : folders)
                        DataPath::VerifyPathToRemove(folder, false);
                }
            }
        }
    }
    if (failed)
        logger->info("CreateLabPackageCmd::execute() failed to create the package!");
    else
        logger->info("CreateLabPackageCmd::execute() package created successfully.");
}

// Hands each file of the package folder that is not on the list to backupFile; subfolders are left
// alone. The strays are gathered before the first backup so that the iteration is over by then.
// This matters for the zip step, which packs the whole folder and, except for AIG, compares the
// number of files with the list.
void CreateLabPackageCmd::sweepPackageFolder(const std::vector<std::string>& files)
{
    const std::string package = packageFolder();
    std::error_code error;
    std::vector<std::string> strays;
    for (const fs::directory_entry& entry : fs::directory_iterator(package, error))
        if (!entry.is_directory(error) &&
            std::find(files.begin(), files.end(), entry.path().filename().string()) == files.end())
            strays.push_back(entry.path().string());
    for (const std::string& stray : strays)
        DataPath::backupFile(stray, package);
}

// Takes over every existing export file unchanged. All early returns give an empty list, which
// execute() reports as failure.
std::vector<std::string> CreateLabPackageCmd::makeCrcFileList()
{
    std::vector<std::string> list;
    if (exportData.getUnits().empty())
        return list;
    const std::string caseFolder = caseExportFolder();
    if (!findCaseExportFolder())
        return list;
    const std::string package = packageFolder();
    DataPath::VerifyPathToRemove(package, false);
    if (DataPath::ensureDirectory(package, true) != 0)
    {
        logger->error("Could not find or create CRC directory!");
        return list;
    }
    for (const std::string& name : existingExportFiles())
        if (copyListed(DataPaths::join(caseFolder, name), DataPaths::join(package, name)))
            list.push_back(name);
    return list;
}

// Builds the AIG package from three places: the case's export folder, its scan folder and its
// model folder. All folders are checked before the package folder is cleared, so a case with a
// missing folder keeps its earlier package. The names returned are still flat; organizeAigOutput
// sorts them into subfolders.
std::vector<std::string> CreateLabPackageCmd::makeAigFileList()
{
    std::vector<std::string> list;
    if (exportData.getUnits().empty())
        return list;
    const std::string id = std::to_string(caseId);
    const std::string scanFolder = DataPaths::join(DataPaths::scans(), id);
    if (DataPath::ensureDirectory(scanFolder, false) != 0)
    {
        logger->error("Could not find the case Scan directory!");
        return list;
    }
    const std::string modelFolder = DataPaths::join(DataPaths::models(""), id);
    if (DataPath::ensureDirectory(modelFolder, false) != 0)
    {
        logger->error("Could not find the case Model directory!");
        return list;
    }
    const std::string caseFolder = caseExportFolder();
    if (!findCaseExportFolder())
        return list;
    const std::string package = packageFolder();
    if (DataPath::ensureDirectory(package, true) != 0)
    {
        logger->error("Could not find or create AIG directory!");
        return list;
    }
    DataPath::clearPath(package, true);

    for (const std::string& name : existingExportFiles())
    {
        const std::string source = DataPaths::join(caseFolder, name);
        const std::string target = DataPaths::join(package, name);
        const std::string extension = lowerExtension(source);
        DataPath::VerifyPathToRemove(target, false);
        std::unique_ptr<TransformerDAO> dao(TransformerDAOFactory::getDAO(""));
        if (!dao)
        {
            logger->error(databaseError);
            return list;
        }
        // The extension was lowered, so "A.STL" is taken too. Files with an extension not named in
        // these branches are left out without a message.
        if (extension == ".stl" || extension == ".xml")
        {
            if (copyListed(source, target))
                list.push_back(name);
        }
        else if (extension == ".asc")
        {
            // The package gets the converted curve, not the source: "bridge.asc" is listed as
            // "bridge.igs".
            const std::string curveName = DataPath::stemString(source) + ".igs";
            if (convertAscToIges(source, DataPaths::join(package, curveName), identity(), 2) != 0)
                logger->error("CreateLabPackageCmd::makeAigFileList Error: generate Iges file.\n");
            list.push_back(curveName);
        }
        else if (extension == ".igs")
        {
            // For a case whose scan type is iTero, .igs files are left out.
            if (!RemoteScanType(caseId).isITero() && copyListed(source, target))
                list.push_back(name);
        }
    }

    std::array<CastSlot, 5> casts;
    for (const char* suffix : {"-upper.stl", "-lower.stl"})
    {
        const std::string path = DataPaths::join(scanFolder, id + suffix);
        if (!exists(path))
            continue;
        const std::string stem = DataPath::stemString(path);
        const std::string fileName = fs::path(path).filename().string();
        // The slot number also selects the stored transform: upper is slot 1 and reads 101, lower
        // is slot 2 and reads 102. Given the two suffixes above, the fallback 0 is not reached.
        const int k = stem.find("upper") != std::string::npos   ? 1
                      : stem.find("lower") != std::string::npos ? 2
                                                                : 0;
        std::unique_ptr<TransformerDAO> dao(TransformerDAOFactory::getDAO(""));
        Transformer transform;
        try
        {
            if (!dao)
                throw std::runtime_error("no transformer store");
            transform = dao->read(caseId, 100 + k);
        }
        catch (const std::exception&)
        {
            logger->error(databaseError);
            return list;
        }
        const std::string target = package + "/" + stem + fs::path(path).extension().string();
        // Skipping here keeps the slot empty, so the cast view names no scan that is absent from
        // the package.
        if (!copyListed(path, target))
            continue;
        casts[k] = {true, stem, fileName, transform};
        list.push_back(fs::path(target).filename().string());
    }

    // Without a copied scan no cast view is written at all.
    if (std::any_of(casts.begin(), casts.end(), [](const CastSlot& slot) { return slot.present; }))
    {
        const std::string castViewName = id + "_casts.xml";
        std::ofstream out(DataPaths::join(package, castViewName), std::ios::binary | std::ios::trunc);
        if (!out)
            logger->error("Could not open cast xml file!");
        else
        {
            // Four significant digits, not four decimals: in the default float format 12.3456 is
            // written as 12.35. The case number is an int and is not shortened.
            out.precision(4);
            out << "<?xml version=\"1.0\" ?>\n<castView case=\"" << caseId << "\">\n";
            writeCastLocation(out, caseFolder, "  ");
            for (int k = 0; k < static_cast<int>(casts.size()); ++k)
                if (casts[k].present)
                    writeCastElement(out, k, 0, "Local", casts[k].model, casts[k].fileName, "stl",
                                     casts[k].transform, "  ");
            out << "</castView>\n";
            // Closed before the test because buffered output may fail only when flushed; the name
            // is listed only if everything was written.
            out.close();
            if (out)
                list.push_back(castViewName);
            else
            {
                logger->error("CreateLabPackageCmd - could not write " +
                              DataPaths::join(package, castViewName));
                failed = true;
            }
        }
    }

    // Both model files are optional: a missing one is just an info line, while a failed copy fails
    // the command through copyListed.
    for (const auto& [suffix, missing] :
         {std::pair<const char*, const char*>{"-dfd2.xml", "Could not find the dfd file!"},
          {"-dmap.xml", "Could not find the dmap file!"}})
    {
        const std::string name = id + suffix;
        const std::string source = DataPaths::join(modelFolder, name);
        if (!exists(source))
            logger->info(missing);
        else if (copyListed(source, DataPaths::join(package, name)))
            list.push_back(name);
    }
    return list;
}

// Moves the listed files from the package folder into DFD, Models and Scans and rewrites files to
// the new relative names. Answers 0, -1 when the package folder is missing or a move failed, -2
// when a subfolder cannot be had. On the early returns files stays as it was.
int CreateLabPackageCmd::organizeAigOutput(std::vector<std::string>& files)
{
    const std::string package = DataPaths::join(caseExportFolder(), labTypes[Aig].folder);
    if (!DataPath::isDirectory(package))
    {
        logger->error("CreateLabPackageCmd::organizeAigOutput - Could not find Lab output directory!");
        return -1;
    }
    for (const char* sub : {"DFD", "Models", "Scans"})
    {
        const std::string folder = DataPaths::join(package, sub);
        if (DataPath::ensureDirectory(folder, true) != 0)
        {
            logger->error(std::string("CreateLabPackageCmd::organizeAigOutput - Could not find or create ") +
                          sub + " directory!");
            return -2;
        }
        // Runs before any move, so the subfolders do not mix an earlier run's files with the new
        // ones.
        DataPath::clearPath(folder, false);
    }
    int answer = 0;
    std::vector<std::string> organized;
    for (const std::string& name : files)
    {
        const std::string source = DataPaths::join(package, name);
        // A listed name without a file is dropped here, so the zip command does not look for it.
        if (!exists(source))
            continue;
        const auto contains = [&name](const char* part) { return name.find(part) != std::string::npos; };
        // The first match decides: "123-dfd2.xml" goes to DFD, "123_casts.xml" and "123-upper.stl"
        // go to Scans, and a name with none of these parts, such as "crown.stl", goes to Models.
        const char* sub = contains("dfd2") || contains("dmap")                          ? "DFD"
                          : contains("casts") || contains("upper") || contains("lower") ? "Scans"
                                                                                        : "Models";
        const std::string relative = std::string(sub) + "/" + name;
        organized.push_back(relative);
        std::error_code error;
        // A failed move does not stop the loop; the remaining files are still sorted and the
        // answer becomes -1.
        fs::rename(source, DataPaths::join(package, relative), error);
        if (error)
        {
            logger->error("CreateLabPackageCmd::organizeAigOutput - Could not move / rename file!");
            answer = -1;
        }
    }
    files = organized;
    return answer;
}

std::vector<std::string> CreateLabPackageCmd::makeIteroFileList()
{
    return KTV_PENDING();
}

std::vector<std::string> CreateLabPackageCmd::makeTriosFileList()
{
    return KTV_PENDING();
}

} // namespace KTV
