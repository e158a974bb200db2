/*
 * Checks an export folder against the list of files expected in it, runs the external archiver
 * over the folder, then removes the inputs. All checks come before the old archive is touched, and
 * removal starts only after the archiver has answered 0. Problems up to that point mark the
 * command as failed; trouble while deleting is mostly just logged, since the archive already
 * exists.
 */
#include "commands/FolderZipCmd.h"

#include "commands/Archiver.h"
#include "services/ConsoleLine.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <filesystem>
#include <stdexcept>

namespace KTV
{

FolderZipCmd::FolderZipCmd(const std::string& folder, const std::vector<std::string>& files,
                           const std::optional<std::string>& zipName, bool removeFolder)
    : removeFolder(removeFolder), folder(folder), zipName(zipName ? *zipName : folder), files(files),
      logger(std::make_shared<Logger>("morvane.zpr.commands.folderzipcmd"))
{
}

FolderZipCmd::~FolderZipCmd() = default;

// Only records the failure; execute() has to return by itself.
void FolderZipCmd::fail(const std::string& message)
{
    logger->error(message);
    failed = true;
    addMessage(message);
}

void FolderZipCmd::execute()
{
    namespace fs = std::filesystem;
    if (failed)
        return;
    logger->info("FolderZipCmd::execute() started at " + folder);
    if (files.empty())
    {
        fail("FolderZipCmd - empty list of files specified");
        return;
    }
    std::error_code error;
    if (!fs::is_directory(folder, error))
    {
        fail("FolderZipCmd - folder to zip does not exist at " + folder);
        return;
    }
    bool missing = false;
    // Goes through the whole list before giving up, so each missing name gets its own message. A
    // link counts as present even when its target is gone.
    for (const std::string& name : files)
        if (!fs::exists(fs::symlink_status(DataPaths::join(folder, name), error)))
        {
            fail("FolderZipCmd - missing file: " + name);
            missing = true;
        }
    if (missing)
        return;
    if (checkFileCount)
    {
        std::size_t count = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
            if (!entry.is_directory(error))
                ++count;
        // Example: three listed names and four files in the folder fail, since the archiver would
        // pack the fourth as well.
        if (error || count != files.size())
        {
            fail(
                "FolderZipCmd - number of files in the folder does not match content requested to be zipped");
            return;
        }
    }

    const std::string archive = zipName + ".zip";
    // The archiver's "a" command adds to an existing archive, so entries of an earlier run would
    // otherwise survive.
    if (fs::exists(fs::symlink_status(archive, error)))
        fs::remove(archive, error);
    const std::string archiver = archiverPath();
    const std::vector<std::string> arguments = {"a", "-tzip", archive, DataPaths::join(folder, "*")};
    // The joined text is for the console only; runProgram receives the arguments separately.
    std::string commandLine = archiver;
    for (const std::string& argument : arguments)
        commandLine += " " + argument;
    writeConsoleLine(commandLine);
    if (runProgram(archiver, arguments) != 0)
    {
        fail("FolderZipCmd - failure during running 7za.exe");
        return;
    }

    if (removeFolder)
    {
        if (fs::is_directory(folder, error))
            fs::remove_all(folder, error);
        if (error)
            logger->error("FolderZipCmd - could not remove the zipped folder " + folder + ": " +
                          error.message());
    }
    else
    {
        for (const std::string& name : files)
        {
            const std::string path = DataPaths::join(folder, name);
            const fs::file_status status = fs::symlink_status(path, error);
            // A name that is already gone, such as one listed twice, is no error here.
            if (!fs::exists(status))
                continue;
            if (fs::is_directory(status))
                throw std::runtime_error("FolderZipCmd - file to remove is a folder: " + path);
            if (!fs::remove(path, error))
                logger->error("FolderZipCmd - could not remove the zipped file " + path + ": " +
                              error.message());
        }
    }
    // Lists the archive's content; the result is ignored and does not affect the outcome.
    runProgram(archiver, {"l", archive});
    logger->info("FolderZipCmd::execute() ended with success");
}

} // namespace KTV
