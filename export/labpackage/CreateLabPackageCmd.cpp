/*
 * Gathers the export files, scans and case documents of one case into a package folder for the
 * chosen lab type and zips them. The command first has a list maker fill the folder and return the
 * file names, then moves strays out, sorts an AIG package into subfolders and zips what the list
 * names. That list, relative to the package folder, is what ties the steps together, so sorting
 * has to rewrite it before the zip step reads it. Trouble is reported through the log and the
 * shared failed flag, and an empty list counts as a failed package.
 */
#include "export/labpackage/CreateLabPackageCmd.h"

#include "commands/CopyFileReplacing.h"
#include "commands/FolderZipCmd.h"
#include "components/outputs/vtkPolyToolComp.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/material/RemoteScanType.h"
#include "export/iges/AscToIges.h"
#include "export/labpackage/CastView.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/DataPaths.h"
#include "services/Logger.h"
#include "services/kernel/TransformFile.h"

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

// The folder is created below the case's export folder; the suffix follows the case number in the
// name of the zip.
struct LabTypeInfo
{
    const char* folder;
    const char* zipSuffix;
};

// Indexed by LabType.
const LabTypeInfo labTypes[] = {{"iTero", "_iTero"}, {"AIG", "_aig"}, {"Trios", "_trios"}, {"CRC", "_crc"}};

// Guards each index into labTypes. It holds as long as ITero and Crc are the first and last lab
// types and the table follows their order without gaps.
bool knownLabType(int labType)
{
    return labType >= CreateLabPackageCmd::ITero && labType <= CreateLabPackageCmd::Crc;
}

// The link itself is looked at, not its target, so a dangling symbolic link counts as existing.
// The error code keeps a failed lookup from throwing.
bool exists(const std::string& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// The result keeps its dot, as in ".stl", and is empty for a name without an extension.
std::string lowerExtension(const std::string& path)
{
    std::string extension = fs::path(path).extension().string();
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which a plain char can have outside ASCII.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

Transformer identity()
{
    Transformer t;
    for (int i = 0; i < 4; ++i)
        t.m[5 * i] = 1.0;
    return t;
}

const char* const databaseError =
    "CreateLabPackageCmd::makeAigFileList Error: Couldn't connect to database.\n";

// One cast slot of the cast view file.
struct CastSlot
{
    // A slot that stays false is skipped when the cast view is written. The position of a slot in
    // its array is the cast index that castTypeText turns into a name.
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
    // The command works on its own copy, so the caller's object need not outlive it. A null
    // pointer leaves the member as it was constructed.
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

// An unknown lab type gives an empty path. The command turns such types away before it builds on
// this path.
std::string CreateLabPackageCmd::packageFolder() const
{
    return knownLabType(labType) ? DataPaths::join(caseExportFolder(), labTypes[labType].folder)
                                 : std::string();
}

// A failed copy marks the whole command as failed but does not stop it: the caller leaves the name
// out of its list and goes on with the next file.
bool CreateLabPackageCmd::copyListed(const std::string& source, const std::string& target)
{
    if (copyFileReplacing(source, target) == 0)
        return true;
    logger->error("CreateLabPackageCmd - could not copy " + source + " to " + target);
    failed = true;
    return false;
}

bool CreateLabPackageCmd::findCaseExportFolder() const
{
    if (DataPath::isDirectory(caseExportFolder()))
        return true;
    logger->error("Could not find Lab export directory!");
    return false;
}

std::string CreateLabPackageCmd::findScanFolder() const
{
    const std::string folder = DataPaths::join(DataPaths::scans(), std::to_string(caseId));
    if (DataPath::ensureDirectory(folder, false) == 0)
        return folder;
    logger->error("Could not find the case Scan directory!");
    return "";
}

// Names without a file are dropped without a message, and the rest keep the order of exportFiles.
// The Trios package depends on that order to match files with teeth.
std::vector<std::string> CreateLabPackageCmd::existingExportFiles() const
{
    std::vector<std::string> names;
    for (const std::string& name : exportFiles)
        if (exists(DataPaths::join(caseExportFolder(), name)))
            names.push_back(name);
    return names;
}

// Failures inside the steps do not end the run at once: a package with one file that could not be
// copied is still swept and zipped from the remaining list, and then reported as failed.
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
            // Both settings apply to AIG alone; the other lab types are zipped in any case and
            // keep their loose files.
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
        // Only Crc can arrive here, as unknown types were turned away above.
        default:
            files = makeCrcFileList();
            break;
        }
        // The list makers return an empty list when a required folder or the unit list is missing,
        // so this one test covers their early exits.
        if (files.empty())
        {
            logger->info("CreateLabPackageCmd::execute() no process files in the package!");
            failed = true;
        }
        else
        {
            const std::string package = packageFolder();
            // The sweep has to run while the list still holds plain file names. After sorting, AIG
            // entries read like "Scans/123-upper.stl" and would no longer match a file name.
            sweepPackageFolder(files);

            if (labType == Aig)
            {
                // A non-zero answer is only logged and does not set failed. When the sorting stops
                // before moving anything, the list is unchanged and still fits the files in the
                // folder.
                if (organizeAigOutput(files) != 0)
                    logger->info("CreateLabPackageCmd::execute() failed to arrange files!");
                else
                    logger->info("CreateLabPackageCmd::execute() successful organized files!");
            }

            if (labType != Aig || zipAig)
            {
                // The zip lies inside the package folder under case number plus suffix, for
                // example "123_aig" for case 123. The listed names are relative to that folder.
                FolderZipCmd zip(
                    package, files,
                    DataPaths::join(package, std::to_string(caseId) + labTypes[labType].zipSuffix), false);
                zip.checkFileCount = labType != Aig;
                // An exception is turned into a failed zip, so that the result is still recorded
                // and the closing log line is still reached.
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
                    // The export result is stored for a failed zip; the other failures in this
                    // command are told by the flag and the log alone.
                    exportData.setExportResult(caseId, 11);
                    failed = true;
                }
                else if (labType == Aig && removeAfterZip)
                {
                    // The folders are collected first because removing entries during the walk
                    // would leave it unspecified what the iterator visits next. Plain files are
                    // passed over, so a zip lying beside the folders stays.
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

// Hands every plain file in the package folder that the list does not name to the backup;
// subfolders are left alone. Names are compared exactly, including case.
void CreateLabPackageCmd::sweepPackageFolder(const std::vector<std::string>& files)
{
    const std::string package = packageFolder();
    std::error_code error;
    // Strays are gathered before the first one is backed up, so the folder does not change under
    // the iterator.
    std::vector<std::string> strays;
    for (const fs::directory_entry& entry : fs::directory_iterator(package, error))
        if (!entry.is_directory(error) &&
            std::find(files.begin(), files.end(), entry.path().filename().string()) == files.end())
            strays.push_back(entry.path().string());
    for (const std::string& stray : strays)
        DataPath::backupFile(stray, package);
}

// The CRC package holds the export files unchanged, with no transform and no scan added. Each
// early return gives an empty list, which the caller treats as failure.
std::vector<std::string> CreateLabPackageCmd::makeCrcFileList()
{
    std::vector<std::string> list;
    if (exportData.getUnits().empty())
        return list;
    const std::string caseFolder = caseExportFolder();
    if (!findCaseExportFolder())
        return list;
    const std::string package = packageFolder();
    // The old folder is dealt with before a new one is ensured, so the package starts from this
    // run's files. This comes after the checks above, so a case without units or export folder
    // keeps its earlier package.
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

// Fills the package in four stages: the export files, the arch scans, the cast view describing
// those scans, and the case documents. All required folders are checked before the package folder
// is cleared. If the transform store is missing midway, the names gathered so far are returned and
// the later stages are left out.
std::vector<std::string> CreateLabPackageCmd::makeAigFileList()
{
    std::vector<std::string> list;
    if (exportData.getUnits().empty())
        return list;
    const std::string id = std::to_string(caseId);
    const std::string scanFolder = findScanFolder();
    if (scanFolder.empty())
        return list;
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
        // No transform is read for an export file; the store is only asked for here, and its
        // absence ends the list.
        std::unique_ptr<TransformerDAO> dao(TransformerDAOFactory::getDAO(""));
        if (!dao)
        {
            logger->error(databaseError);
            return list;
        }
        if (extension == ".stl" || extension == ".xml")
        {
            if (copyListed(source, target))
                list.push_back(name);
        }
        else if (extension == ".asc")
        {
            // The points go into the curve with an identity placement, so they keep their
            // coordinates, and with degree 2. The package then names the curve instead of the
            // point file: "ring.asc" becomes "ring.igs".
            const std::string curveName = DataPath::stemString(source) + ".igs";
            if (convertAscToIges(source, DataPaths::join(package, curveName), identity(), 2) != 0)
                logger->error("CreateLabPackageCmd::makeAigFileList Error: generate Iges file.\n");
            list.push_back(curveName);
        }
        else if (extension == ".igs")
        {
            // For an iTero case, curve files that are already in IGES form are left out without a
            // message.
            if (!RemoteScanType(caseId).isITero() && copyListed(source, target))
                list.push_back(name);
        }
    }

    // There is one slot for each index that castTypeText knows, 0 to 4. The loop below fills only
    // 1 (upper) and 2 (lower).
    std::array<CastSlot, 5> casts;
    for (const char* suffix : {"-upper.stl", "-lower.stl"})
    {
        const std::string path = DataPaths::join(scanFolder, id + suffix);
        if (!exists(path))
            continue;
        const std::string stem = DataPath::stemString(path);
        const std::string fileName = fs::path(path).filename().string();
        // The arch number serves twice: as cast index and, added to 100, as the key of the stored
        // transform. For "123-lower.stl" k is 2 and the key is 102.
        const int k = stem.find("upper") != std::string::npos   ? 1
                      : stem.find("lower") != std::string::npos ? 2
                                                                : 0;
        std::unique_ptr<TransformerDAO> dao(TransformerDAOFactory::getDAO(""));
        Transformer transform;
        // A missing store and a read that throws take the same path out. The return also skips the
        // cast view, so no scan is described without its transform.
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
        // After a failed copy the slot stays empty, so the cast view does not name a scan that is
        // not in the package.
        if (!copyListed(path, target))
            continue;
        casts[k] = {true, stem, fileName, transform};
        list.push_back(fs::path(target).filename().string());
    }

    if (std::any_of(casts.begin(), casts.end(), [](const CastSlot& slot) { return slot.present; }))
    {
        const std::string castViewName = id + "_casts.xml";
        // Binary mode keeps the line ends as single line feeds on every platform.
        std::ofstream out(DataPaths::join(package, castViewName), std::ios::binary | std::ios::trunc);
        if (!out)
            logger->error("Could not open cast xml file!");
        else
        {
            out.precision(4);
            out << "<?xml version=\"1.0\" ?>\n<castView case=\"" << caseId << "\">\n";
            writeCastLocation(out, caseFolder, "  ");
            // The loop index is the cast index, so the upper scan is described before the lower
            // one. Alias index 0 is written as "Unknown".
            for (int k = 0; k < static_cast<int>(casts.size()); ++k)
                if (casts[k].present)
                    writeCastElement(out, k, 0, "Local", casts[k].model, casts[k].fileName, "stl",
                                     casts[k].transform, "  ");
            out << "</castView>\n";
            // Buffered output may fail only when it is flushed, so the stream is closed first and
            // tested afterwards. A name is listed only if the whole text went out.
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

    // Both documents are optional: a missing one is noted in the log and does not fail the
    // package, whereas one that exists but cannot be copied does.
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

// Moves the listed files into three subfolders and replaces each name by its path relative to the
// package. It returns 0 on success, -1 when the package folder is missing or a move failed, and -2
// when a subfolder cannot be had. The list is untouched in the cases that stop before the moves.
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
        // The subfolders are cleared before anything moves in, so files of an earlier run do not
        // mix with the new ones.
        DataPath::clearPath(folder, false);
    }
    int answer = 0;
    std::vector<std::string> organized;
    for (const std::string& name : files)
    {
        // A name without a file in the package is dropped from the list here, so it does not reach
        // the zip step.
        const std::string source = DataPaths::join(package, name);
        if (!exists(source))
            continue;
        // The parts are matched anywhere in the name, case-sensitively, and the first hit wins.
        // "123-dfd2.xml" goes to DFD, "123_casts.xml" and "123-upper.stl" go to Scans, and a name
        // with none of the parts goes to Models.
        const auto contains = [&name](const char* part) { return name.find(part) != std::string::npos; };
        const char* sub = contains("dfd2") || contains("dmap")                          ? "DFD"
                          : contains("casts") || contains("upper") || contains("lower") ? "Scans"
                                                                                        : "Models";
        const std::string relative = std::string(sub) + "/" + name;
        organized.push_back(relative);
        std::error_code error;
        fs::rename(source, DataPaths::join(package, relative), error);
        if (error)
        {
            logger->error("CreateLabPackageCmd::organizeAigOutput - Could not move / rename file!");
            answer = -1;
        }
    }
    // The caller's list is replaced only after the loop, as the loop is still reading names from
    // it.
    files = organized;
    return answer;
}

std::vector<std::string> CreateLabPackageCmd::makeIteroFileList()
{
    return makeScannerFileList(ITero);
}

std::vector<std::string> CreateLabPackageCmd::makeTriosFileList()
{
    return makeScannerFileList(Trios);
}

namespace
{
// What the iTero and Trios packages differ in.
struct ScannerPackage
{
    // Start of the name of a scanner frame file in the configuration folder, as in
    // "itero-upper.tfm".
    const char* transformPrefix;
    // Key in the "Export" settings that lets a registration file take the place of the scanner
    // frame.
    const char* registrationSwitch;
    const char* databaseError;
    // iTero reads the tooth from the file name, Trios takes two files per tooth of the list.
    bool toothFromName;
};

// Any type but ITero gets the Trios settings, so only these two may be passed. The objects are
// static, so the returned reference stays valid.
const ScannerPackage& scannerPackage(int labType)
{
    static const ScannerPackage itero{
        "itero-", "UseIteroScanRegistration",
        "CreateLabPackageCmd::makeIteroFileList Error: Couldn't connect to database.\n", true};
    static const ScannerPackage trios{
        "trios-", "UseScanRegistration",
        "CreateLabPackageCmd::makeTriosFileList Error: Couldn't connect to database.\n", false};
    return labType == CreateLabPackageCmd::ITero ? itero : trios;
}

// The values are given row by row, so element 4 * row + column lands where Transformer expects it.
Transformer rows(std::array<double, 16> values)
{
    Transformer t;
    std::copy(values.begin(), values.end(), t.m);
    return t;
}

// A quarter turn about the x axis that takes (x, y, z) to (x, z, -y). The lower default turns the
// other way, to (x, -z, y), and so is its inverse.
const Transformer upperDefault = rows({1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1});
const Transformer lowerDefault = rows({1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1});

// A store result of sixteen zeros is taken as "no transform stored". The comparison is exact,
// since a usable transform has at least one non-zero element.
bool isZero(const Transformer& t)
{
    return std::all_of(std::begin(t.m), std::end(t.m), [](double v) { return v == 0.0; });
}

// The tooth number between the first "-" and the character before the first "_".
int toothFromFileName(const std::string& name)
{
    // In "1234-12c_x.stl" the dash is at 4 and the underscore at 8, so 8 - 4 - 2 = 2 characters
    // are taken from position 5, which gives 12. The name must have the dash before the underscore
    // and one character between number and underscore.
    const std::size_t dash = name.find('-');
    const std::size_t underscore = name.find('_');
    return toInt(name.substr(dash + 1, underscore - dash - 2));
}

// A transform file in inches, turned into millimetres and inverted: scale all sixteen elements
// (the corner back to 1) for a scanner file, only the first fifteen for a registration file.
bool readInchTransform(const std::string& path, bool scaleAll, Transformer& out)
{
    XForm read;
    // On a failed read the output is left untouched.
    if (!readTransformFile(path, read))
        return false;
    read.toTransformer(out);
    if (scaleAll)
        out.scaleAll(25.4);
    else
        for (int i = 0; i < 15; ++i)
            out.m[i] *= 25.4;
    // Scaling all sixteen elements also turns the corner into 25.4, which would cancel the scale
    // in homogeneous coordinates. With the corner at 1, an identity rotation and a shift of 1 inch
    // give 25.4 * p + 25.4, and the inverse is p / 25.4 - 1.
    out.m[15] = 1.0;
    out.invert();
    return true;
}
} // namespace

// Builds the iTero or Trios package: it loads the frames, then places each export file, then each
// arch scan that the teeth call for. The type must be one that scannerPackage knows, and it also
// indexes labTypes. A file without a stored transform is left out, while a missing store ends the
// work with the names gathered so far.
std::vector<std::string> CreateLabPackageCmd::makeScannerFileList(int type)
{
    const ScannerPackage& kind = scannerPackage(type);
    std::vector<std::string> list;
    const std::vector<int> teeth = exportData.getUnits();
    if (teeth.empty())
        return list;
    const std::string id = std::to_string(caseId);
    const std::string scanFolder = findScanFolder();
    if (scanFolder.empty())
        return list;
    if (!findCaseExportFolder())
        return list;
    const std::string caseFolder = caseExportFolder();
    const std::string package = packageFolder();
    // As in the CRC package, the earlier folder is dealt with only once the scan and export
    // folders are known to exist.
    DataPath::VerifyPathToRemove(package, false);
    if (DataPath::ensureDirectory(package, true) != 0)
    {
        logger->error(std::string("Could not find or create ") + labTypes[type].folder + " directory!");
        return list;
    }

    // The scanner's frames of both arches, the upper and the lower arch; all three or none.
    std::array<Transformer, 3> scanner;
    // One missing or unreadable file rules out all three frames, so the arches are not placed by a
    // mixture of scanner frames and defaults.
    bool haveScanner = true;
    const char* const archNames[] = {"both", "upper", "lower"};
    for (std::size_t k = 0; k < scanner.size(); ++k)
    {
        const std::string file =
            DataPaths::join(DataPaths::conf(), kind.transformPrefix + std::string(archNames[k]) + ".tfm");
        if (!exists(file))
        {
            haveScanner = false;
            break;
        }
        if (!readInchTransform(file, true, scanner[k]))
            haveScanner = false;
    }

    const bool useRegistration = Config::getBool("Export", kind.registrationSwitch);
    Transformer registration;
    bool haveRegistration = false;
    const std::string registrationFile = DataPaths::join(scanFolder, id + "-labscanned.tfm");
    if (exists(registrationFile))
    {
        // A registration file that exists must be readable, even when the setting does not use it.
        // Nothing is listed yet at this point, so the return makes the package fail.
        if (!readInchTransform(registrationFile, false, registration))
        {
            logger->error("Required transform file could not be read: " + registrationFile);
            return list;
        }
        haveRegistration = true;
    }

    // The placement of a file: the scanner frame (or a default) of its arch after its stored
    // transform; false, logged, when the store holds no transform for it.
    const auto placement = [&](int toothCode, bool lowerDefaultArch, int arch, const std::string& name,
                               Transformer& out, bool& databaseMissing)
    {
        // The two ways to fail differ for the caller: databaseMissing ends the whole list, while a
        // plain false skips just this file.
        std::unique_ptr<TransformerDAO> dao(TransformerDAOFactory::getDAO(""));
        if (!dao)
        {
            logger->error(kind.databaseError);
            databaseMissing = true;
            return false;
        }
        const Transformer stored = dao->read(caseId, toothCode);
        if (isZero(stored))
        {
            logger->error("CreateLabPackageCmd - no stored transform for " + std::to_string(toothCode) +
                          ", " + name + " left out of the package");
            return false;
        }
        // With bothArches the common frame at index 0 serves either arch; otherwise index 1 is
        // upper and 2 is lower. The defaults have no common frame, which is why the caller passes
        // its own choice between them.
        Transformer orientation = haveScanner ? scanner[static_cast<std::size_t>(bothArches ? 0 : arch)]
                                  : lowerDefaultArch ? lowerDefault
                                                     : upperDefault;
        // When switched on and present, the registration overrides both the scanner frame and the
        // default, for either arch.
        if (useRegistration && haveRegistration)
            orientation = registration;
        // The order matters: the stored transform acts on the points first and the orientation
        // afterwards.
        out.multiply(orientation, stored);
        return true;
    };
    // Writes a transformed mesh instead of copying the file. As with copyListed, a failure marks
    // the command as failed and the caller goes on without the name.
    const auto rewriteMesh =
        [&](const std::string& source, const std::string& target, const Transformer& m, double scale)
    {
        MeshFileConversion request;
        request.inputPath = source;
        request.outputPath = target;
        request.transform = XForm(m);
        request.scale = scale;
        if (vtkPolyToolComp().convertMeshFile(request) == 0)
            return true;
        logger->error("CreateLabPackageCmd - could not write " + target);
        failed = true;
        return false;
    };

    const std::vector<std::string> kept = existingExportFiles();
    for (std::size_t d = 0; d < kept.size(); ++d)
    {
        const std::string& name = kept[d];
        const std::string source = DataPaths::join(caseFolder, name);
        const std::string target = DataPaths::join(package, name);
        const std::string extension = lowerExtension(source);
        DataPath::VerifyPathToRemove(target, false);
        // Trios files come in pairs, in the order of the teeth. With teeth {5, 12}, files 0 and 1
        // belong to tooth 5 and files 2 and 3 to tooth 12; further files fall to the last tooth.
        // The list is known not to be empty, so size() - 1 cannot wrap round.
        const int tooth =
            kind.toothFromName ? toothFromFileName(name) : teeth[std::min(d / 2, teeth.size() - 1)];
        // Teeth 17 to 32 are in the lower arch. Any other number, even one outside 1 to 32, is
        // placed as upper.
        const bool lowerTooth = tooth >= 17 && tooth <= 32;
        Transformer m;
        bool databaseMissing = false;
        // The placement is asked for before the extension is looked at, so a curve file without a
        // stored transform is left out as well, although its copy does not use the matrix.
        if (!placement(tooth, bothArches || lowerTooth, lowerTooth ? 2 : 1, name, m, databaseMissing))
        {
            if (databaseMissing)
                return list;
            continue;
        }
        if (extension == ".stl")
        {
            if (rewriteMesh(source, target, m, 1.0))
                list.push_back(name);
        }
        else if (extension == ".asc")
        {
            // The points are written already placed, under a new name: "a.asc" becomes "a.pts",
            // and that is the name listed.
            const std::string pointsName = DataPath::stemString(target) + ".pts";
            PointVector points;
            std::ifstream in(source);
            if (in)
            {
                // The classic locale fixes the decimal point as ".", whatever locale the program
                // runs in.
                in.imbue(std::locale::classic());
                points.read(in, false);
            }
            std::vector<Point3> placed = points.getPoints();
            transformPoints(m, placed);
            if (PointVector(placed).write(DataPaths::join(package, pointsName), 1))
                list.push_back(pointsName);
            else
            {
                logger->error("CreateLabPackageCmd - could not write " +
                              DataPaths::join(package, pointsName));
                failed = true;
            }
        }
        else if (extension == ".igs")
        {
            // Curve files are copied byte for byte; the placement computed above is not applied to
            // them.
            if (copyListed(source, target))
                list.push_back(name);
        }
    }

    std::vector<std::string> casts;
    // Each arch scan is taken once, however many teeth it has: teeth {3, 5, 20} give the upper and
    // then the lower scan. A tooth outside 1 to 32 asks for no scan.
    for (int tooth : teeth)
    {
        const char* suffix = tooth >= 1 && tooth <= 16    ? "-upper.stl"
                             : tooth >= 17 && tooth <= 32 ? "-lower.stl"
                                                          : nullptr;
        const std::string path = suffix ? DataPaths::join(scanFolder, id + suffix) : std::string();
        if (suffix && std::find(casts.begin(), casts.end(), path) == casts.end())
            casts.push_back(path);
    }
    for (const std::string& path : casts)
    {
        if (!exists(path))
            continue;
        const std::string stem = DataPath::stemString(path);
        const int k = stem.find("upper") != std::string::npos   ? 1
                      : stem.find("lower") != std::string::npos ? 2
                                                                : 0;
        const std::string target = package + "/" + stem + fs::path(path).extension().string();
        Transformer m;
        bool databaseMissing = false;
        // Scan transforms are stored under 101 for upper and 102 for lower, apart from the tooth
        // numbers used above. As for the teeth, bothArches selects the lower default for the upper
        // arch too.
        if (!placement(100 + k, k != 1 || bothArches, k, fs::path(path).filename().string(), m,
                       databaseMissing))
        {
            if (databaseMissing)
                return list;
            continue;
        }
        // Scans are rewritten with 25.4, the millimetres in an inch, whereas the export meshes
        // above go through with a scale of 1.
        if (rewriteMesh(path, target, m, 25.4))
            list.push_back(fs::path(target).filename().string());
    }
    return list;
}

} // namespace KTV
