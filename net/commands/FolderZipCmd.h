#pragma once
// Zips an export folder whose content is known with the command-line archiver, then removes
// what it zipped.

#include "editor/bus/BasicCommand.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

// Built on the stack by the export run (removeFolder true) and by the lab package (removeFolder
// false, checkFileCount cleared for its guide packages), executed once; the outcome is in failed
// and messages. Progress and the archiver's output go to the console.
class FolderZipCmd : public BasicCommand
{
public:
    // zipName is the archive path without ".zip"; none gives folder.
    FolderZipCmd(const std::string& folder, const std::vector<std::string>& files,
                 const std::optional<std::string>& zipName, bool removeFolder);
    ~FolderZipCmd() override;

    // Does nothing once failed. Checks that files is not empty, that folder is a folder holding
    // every listed file and, with checkFileCount, exactly as many files (subfolders not counted);
    // replaces zipName + ".zip" by an archive of the folder's content (archiverPath, arguments
    // "a", "-tzip", the archive, folder + "/*"); then removes folder (removeFolder) or each listed
    // file and lists the archive. A failed check or archiver run fails the command and leaves the
    // inputs. Throws std::runtime_error only when a listed name is a folder at removal.
    virtual void execute();

    bool removeFolder;
    bool checkFileCount = true;
    std::string folder;
    std::string zipName;
    std::vector<std::string> files;

private:
    void fail(const std::string& message);

    std::shared_ptr<Logger> logger;
};

} // namespace KTV
