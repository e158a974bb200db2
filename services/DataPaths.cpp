/*
 * Builds the program's folder and file paths from environment variables and the settings store,
 * and does the file work around them: archiving, creating, clearing and reading. Most path
 * functions join a fixed name to root, which depends on data folder, environment and facility, or
 * to application, which depends on the installation. Paths are computed anew on each call and
 * mostly returned without a check that they exist. The file system calls report through error
 * codes, which become return values or log lines.
 */
#include "services/DataPaths.h"

#include "services/Config.h"
#include "services/Environment.h"
#include "services/Logger.h"
#include "services/ProgramLog.h"
#include "services/Session.h"

#include <log4cxx/file.h>
#include <log4cxx/propertyconfigurator.h>

#include <fstream>
#include <iterator>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace KTV
{

namespace
{

const Logger& logger()
{
    static const Logger logger("morvane.utils.datapaths");
    return logger;
}

bool pathExists(const fs::path& path)
{
    std::error_code error;
    // Links are not followed, so a dangling link counts as existing. isFolder does follow them, so
    // a link to a folder counts as a folder.
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

bool isFolder(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

// Creates one folder level when nothing of that name exists; true when a folder is there.
bool makeArchiveFolder(const fs::path& folder)
{
    std::error_code error;
    // If another process creates the folder after this check, create_directory reports no error
    // for it and the call still succeeds. A plain file of that name makes the final isFolder test
    // fail.
    if (!pathExists(folder))
        fs::create_directory(folder, error);
    return !error && isFolder(folder);
}

// Replaces target by source (a rename, or copy and remove across file systems).
bool moveReplacing(const fs::path& source, const fs::path& target)
{
    std::error_code error;
    fs::rename(source, target, error);
    if (!error)
        return true;
    // Only a move between file systems falls back to copying; any other rename error, such as
    // missing permission, ends here with the source in place.
    if (error != std::errc::cross_device_link)
        return false;
    error.clear();
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
    if (error)
        return false;
    // The source goes only after a complete copy. If this removal fails, both files exist and the
    // result is false.
    fs::remove(source, error);
    return !error;
}

// Archives one file into archiveFolder; failures are logged with the given texts.
void archiveEntry(const fs::path& entry, const fs::path& archiveFolder, const char* removeFailure,
                  const char* moveFailure)
{
    const fs::path target = archiveFolder / entry.filename();
    // The target is named by file name alone, so a file archived earlier under that name gives way
    // and one generation is kept. A failed removal is logged, but the move is still tried, as it
    // can replace the target itself.
    if (pathExists(target))
    {
        std::error_code error;
        fs::remove(target, error);
        if (error)
            logger().error(removeFailure);
    }
    if (!moveReplacing(entry, target))
        logger().error(moveFailure);
}

// Returns a finished list, so callers can move files without changing the folder under a running
// iterator. Subfolders and links to folders are left out. An unreadable folder gives an empty
// list.
std::vector<fs::path> filesOf(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        std::error_code statusError;
        if (!it->is_directory(statusError))
            files.push_back(it->path());
    }
    return files;
}

std::string environmentFolder(const std::string& environment)
{
    if (environment == "production")
        return "Live";
    if (environment == "development")
        return "Dev";
    if (environment == "pilot")
        return "Pilot";
    if (environment == "test")
        return "Test";
    if (environment == "initcrown")
        return "InitCrown";
    if (environment == "training")
        return "Training";
    if (environment == "xml")
        return "xml";
    // Any other name, "local" among them, gives an empty text, which join treats as no subfolder.
    return std::string();
}

} // namespace

namespace DataPaths
{

std::string join(const std::string& left, const std::string& right)
{
    // An empty right side adds no "/", so join("/data", "") stays "/data". With an empty left side
    // the result is right as it stands, without a leading "/".
    if (right.empty())
        return left;
    if (left.empty() || left.back() == '/')
        return left + right;
    return left + "/" + right;
}

std::string root()
{
    return resolveRoot(getEnv("QUORVANE_DATA_DIR"), getEnv("QUORVANE_ENV"), getEnv("QUORVANE_FACILITY"));
}

// The data root as resolveRoot makes it; false when neither the folder nor the setting gives it.
bool knownRoot(const std::string& dataDir, const std::string& environment, const std::string& facility,
               std::string& folder)
{
    std::string base = dataDir;
    bool known = true;
    if (base.empty())
    {
        try
        {
            // The item name carries both values: facility "A" and environment "test" ask for
            // "dir_A_test". A missing item throws, and the handler falls back to the current
            // folder and marks the root as not known.
            base = Config::getString("DataPaths", "dir_" + facility + "_" + environment);
        }
        catch (...)
        {
            base = ".";
            known = false;
        }
    }
    // "/data" with "production" gives "/data/Live". An empty environment is read as "local", which
    // has no subfolder, so the base itself is the root.
    folder = join(base, environmentFolder(environment.empty() ? std::string("local") : environment));
    return known;
}

std::string resolveRoot(const std::string& dataDir, const std::string& environment,
                        const std::string& facility)
{
    std::string folder;
    // The warning is given here and not in knownRoot, so relativeToRoot can probe for the root
    // without logging.
    if (!knownRoot(dataDir, environment, facility, folder))
        logger().warn("No default location found for QUORVANE_DATA_DIR");
    return folder;
}

std::string relativeToRoot(const std::string& path)
{
    std::string folder;
    // Without a known root the path comes back unchanged, rather than being cut relative to the
    // "." fallback.
    if (path.empty() ||
        !knownRoot(getEnv("QUORVANE_DATA_DIR"), getEnv("QUORVANE_ENV"), getEnv("QUORVANE_FACILITY"), folder))
        return path;
    std::error_code error;
    // Both paths are made absolute and freed of "." and ".." so their parts can be compared one by
    // one. This works on the text alone; links are not resolved.
    const fs::path rootPath = fs::absolute(folder, error).lexically_normal();
    const fs::path named = fs::absolute(path, error).lexically_normal();
    if (error)
        return path;
    // Below the root: every part of the root's path starts the path's.
    auto part = named.begin();
    // Comparing whole parts and not characters keeps "/data/Live2" from passing as a path below
    // "/data/Live".
    for (const fs::path& rootPart : rootPath)
    {
        if (rootPart.empty())
            break; // the root's trailing "/"
        if (part == named.end() || *part != rootPart)
            return path;
        ++part;
    }
    fs::path relative;
    for (; part != named.end(); ++part)
        if (!part->empty())
            relative /= *part;
    // With root "/data/Live", "/data/Live/scans/a.stl" gives "scans/a.stl", and the root itself
    // gives ".".
    return relative.empty() ? std::string(".") : relative.generic_string();
}

std::string dataDir()
{
    return getEnv("QUORVANE_DATA_DIR");
}

std::string application()
{
    std::string installation = getEnv("QUORVANE_ROOT");
    if (installation.empty())
        installation = ".";
    return join(installation, getEnv("QUORVANE_APP"));
}

std::string programDir()
{
    const Session* session = Session::instance();
    if (session->argc() < 1 || !session->argv()[0])
        return std::string();
    const fs::path parent = fs::path(session->argv()[0]).parent_path();
    // A program started by bare name, found through the search path, has no folder in argv[0]; the
    // result is then empty.
    if (parent.empty() || !isFolder(parent))
        return std::string();
    return parent.string();
}

std::string temp()
{
    std::string folder = getEnv("TEMP");
    if (folder.empty())
        folder = getEnv("TMPDIR");
    if (folder.empty())
        folder = "/tmp";
    const std::pair<const char*, const char*> substitutions[] = {{"Documents and Settings", "DOCUME~1"},
                                                                 {"Local Settings", "LOCALS~1"}};
    // Only the first occurrence of each long name is replaced: "/x/Local Settings/y" becomes
    // "/x/LOCALS~1/y".
    for (const auto& [longName, shortName] : substitutions)
    {
        const std::size_t at = folder.find(longName);
        if (at == std::string::npos)
            continue;
        logger().info(std::string("DataPaths::temp() will substitute '") + longName + "' with '" + shortName +
                      "'");
        folder.replace(at, std::char_traits<char>::length(longName), shortName);
    }
    return folder;
}

std::string bin()
{
    return join(application(), "bin");
}
std::string bitmaps()
{
    return join(application(), "bitmaps");
}
std::string conf()
{
    return join(application(), "conf");
}
std::string templates()
{
    return join(application(), "templates");
}
std::string acm()
{
    return join(templates(), "acm");
}
std::string asa()
{
    return join(templates(), "asa");
}
std::string fam()
{
    return join(templates(), "fam");
}
std::string conusStructureTemplates()
{
    return join(templates(), "ConusStructure");
}
std::string archive()
{
    return join(root(), "archive");
}
std::string conusStructure()
{
    return join(root(), "ConusStructure");
}
std::string exportDir()
{
    return join(root(), "export");
}

std::string labExport()
{
    const std::string folder = join(root(), "labExport");
    // The folder is created on demand, but its path is returned even when that fails, so callers
    // must still expect writes there to fail. ssExport works the same way.
    if (DataPath::ensureDirectory(folder, true) != 0)
        logger().error("Lab export directory does not exist and could not be created!!");
    return folder;
}

std::string ssExport()
{
    const std::string folder = join(root(), "ssExport");
    if (DataPath::ensureDirectory(folder, true) != 0)
        logger().error(
            "Suprastructure export directory (ssExport) does not exist and could not be created!!");
    return folder;
}

std::string scans()
{
    return join(root(), "scans");
}
std::string viewer()
{
    return join(root(), "viewer");
}
std::string models(const std::string& base)
{
    // A given base takes the place of the whole root, environment subfolder included.
    return join(base.empty() ? root() : base, "models");
}
std::string logs()
{
    // Logs lie under the public defaults folder, not under root, so this path does not use the
    // data folder, environment or facility.
    return join(defaults(true), "logs");
}
std::string vtkOutputLog()
{
    return join(logs(), "VtkOutput.log");
}
std::string loggingConfigFile()
{
    return conf() + "/quorvane.lcf";
}

std::string defaults(bool folderOnly)
{
    const std::string folder = join(getEnv("QUORVANE_PUBLIC"), getEnv("QUORVANE_APP"));
    return folderOnly ? folder : join(folder, "defaults.txt");
}

} // namespace DataPaths

namespace DataPath
{

// Moves files into an "archive" subfolder. Returns 1 when path does not exist, -1 when the parent
// folder is unusable or the archive folder cannot be made, and 0 otherwise; a file that cannot be
// moved is logged without changing the result.
int backupFile(const std::string& path, const std::string& folder)
{
    if (!pathExists(path))
        return 1;

    // For a folder, its own files are archived and the folder argument is ignored. filesOf leaves
    // out subfolders, so the archive folder is not moved into itself.
    if (isFolder(path))
    {
        const fs::path archiveFolder = path + "/archive";
        if (!makeArchiveFolder(archiveFolder))
        {
            logger().info("DataPath::backupFile - couldn't create target directory (directory mode)!");
            return -1;
        }
        for (const fs::path& entry : filesOf(path))
            archiveEntry(entry, archiveFolder,
                         "DataPath::backupFile - couldn't remove target file (directory mode)!",
                         "DataPath::backupFile - Invalid rename command (directory mode)!");
        return 0;
    }

    if (folder.empty() || !isFolder(folder))
    {
        logger().info("Invalid parent directory!");
        return -1;
    }
    int result = 0;
    for (const fs::path& entry : filesOf(folder))
    {
        // The match is by text, so path must be spelled as folder plus file name: "/data/./a.txt"
        // with folder "/data" matches nothing, and the result stays 0.
        if (DataPaths::join(folder, entry.filename().string()) != path)
            continue;
        const fs::path archiveFolder = entry.parent_path().string() + "/archive";
        if (!makeArchiveFolder(archiveFolder))
        {
            logger().info("DataPath::backupFile - couldn't create target directory (file mode)!");
            result = -1;
            continue;
        }
        archiveEntry(entry, archiveFolder, "DataPath::backupFile - couldn't remove target file !",
                     "DataPath::backupFile - Invalid rename command!");
    }
    return result;
}

// Returns 0 on success, -1 when nothing exists and create is false, and -2 when creation fails or
// something other than a folder has the name.
int ensureDirectory(const std::string& path, bool create)
{
    if (pathExists(path))
    {
        // Without create only existence counts, so a plain file of that name also gives 0.
        if (!create)
            return 0;
        return isFolder(path) ? 0 : -2;
    }
    if (!create)
        return -1;
    std::error_code error;
    fs::create_directories(path, error);
    if (error)
        return -2;
    return isFolder(path) ? 0 : -2;
}

int clearPath(const std::string& folder, bool keepSubfolders)
{
    if (!isFolder(folder))
        return -1;
    int result = 0;
    std::error_code error;
    // Entries are collected before anything is deleted, because removing files during the
    // iteration leaves open what the iterator still visits.
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    if (error)
        return -1;
    for (const fs::directory_entry& entry : entries)
    {
        std::error_code removeError;
        // is_directory follows links, so the second test sends a link to a folder to the other
        // branch, where the link goes and the folder behind it stays. Such links are removed even
        // with keepSubfolders.
        if (entry.is_directory(removeError) && !entry.is_symlink(removeError))
        {
            if (keepSubfolders)
                continue;
            fs::remove_all(entry.path(), removeError);
            if (removeError)
            {
                logger().error("DataPath::clearPath - couldn't remove target directory!");
                // The loop goes on after a failure; -1 means that at least one entry could not be
                // removed.
                result = -1;
            }
        }
        else
        {
            fs::remove(entry.path(), removeError);
            if (removeError)
            {
                logger().error("DataPath::clearPath - couldn't remove target file!");
                result = -1;
            }
        }
    }
    return result;
}

// Deletes the target, a folder with all its contents. With keepFolder a real folder is left
// untouched and 0 returned, while files and links are still deleted. A target that does not exist
// also gives 0, since fs::remove reports no error for it.
int VerifyPathToRemove(const fs::path& target, bool keepFolder)
{
    std::error_code error;
    if (isFolder(target) && !fs::is_symlink(target, error))
    {
        if (keepFolder)
            return 0;
        fs::remove_all(target, error);
        if (error)
        {
            logger().error("DataPath::VerifyPathToRemove - Couldn't remove target directory: " +
                           target.string() + " ! - It may be inuse.");
            return -1;
        }
        return 0;
    }
    fs::remove(target, error);
    if (error)
    {
        logger().error("DataPath::VerifyPathToRemove - Couldn't remove target file: " + target.string() +
                       " ! - It may be inuse.");
        return -1;
    }
    return 0;
}

bool isFile(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Anything that exists and is no folder counts, devices and pipes included. Links are
    // followed, so a dangling one gives false.
    return !error && fs::exists(status) && !fs::is_directory(status);
}

bool isDirectory(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return !error && fs::is_directory(status);
}

std::string readFileToString(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives the same empty text as an empty file; callers that need
    // to tell them apart must check first.
    if (!in)
        return std::string();
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string parentDirectory(const std::string& path)
{
    // Both "/" and "\" end the folder part here, unlike in stemString, which splits at "/" only.
    // "/a.txt" gives an empty text, as nothing precedes the separator.
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

std::string stemString(const std::string& path)
{
    const std::size_t separator = path.find_last_of('/');
    const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    // Without this test the cut at the last point would turn ".." into "." and "." into an empty
    // text.
    if (name == "." || name == "..")
        return name;
    const std::size_t dot = name.rfind('.');
    // Only the last extension goes: "a.tar.gz" gives "a.tar". A name whose only point comes first,
    // such as ".profile", gives an empty text.
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace DataPath

void configureLogging()
{
    // A program that set its log up read the settings then; reading them again would take the
    // log's file from it.
    if (ProgramLog::isSetUp())
        return;
    log4cxx::PropertyConfigurator::configure(log4cxx::File(DataPaths::loggingConfigFile()));
}

std::string getComputerName()
{
    // The zeroed array and the size passed one short keep a final NUL in place even when a long
    // host name is cut off.
    char name[256] = {};
    if (::gethostname(name, sizeof(name) - 1) != 0)
        return std::string();
    return std::string(name);
}

std::string getUserName()
{
    std::string loginName;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it knows no limit, and 16384 bytes are used instead.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name)
        loginName = found->pw_name;

    // The settings item takes precedence over the login name unless it is empty. The item itself
    // has to exist, since getString throws ConfigItemNotFound for a missing one.
    const std::string technician = Config::getString("Workflow", "ADTName");
    return technician.empty() ? loginName : technician;
}

} // namespace KTV
