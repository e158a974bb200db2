#pragma once
// Folders of the installation, the public application folder and the data root, and the
// small file operations that exports and package builders share. Nothing is cached: every
// folder is computed from the environment (and, for the data root, the settings) on each call.

#include <filesystem>
#include <string>

namespace KTV
{

namespace DataPaths
{

// left, then "/" unless left is empty or already ends in "/", then right; an empty right
// leaves left unchanged.
std::string join(const std::string& left, const std::string& right);

// Data root of the current environment: resolveRoot with the raw values of
// "QUORVANE_DATA_DIR", "QUORVANE_ENV" and "QUORVANE_FACILITY".
std::string root();

// dataDir (or, when empty, the setting "DataPaths" / "dir_" + facility + "_" + environment,
// else "." with a warning) joined with the environment's folder: "production" "Live",
// "development" "Dev", "pilot" "Pilot", "test" "Test", "initcrown" "InitCrown", "training"
// "Training", "xml" "xml", anything else (and "" taken as "local") no folder.
std::string resolveRoot(const std::string& dataDir, const std::string& environment,
                        const std::string& facility);

// The path named from the data root ("viewer/1001" for the root's viewer folder of case 1001)
// when it lies below the root, "." for the root itself, else the path as given. Files that name a
// folder or file of the root name it so: their names hold when the root's folders move (the main
// job's output holds them).
std::string relativeToRoot(const std::string& path);

// Raw "QUORVANE_DATA_DIR".
std::string dataDir();

// "QUORVANE_ROOT" ("." when empty) joined with "QUORVANE_APP".
std::string application();

// Folder of the session's first start argument when it is an existing folder, else "".
std::string programDir();

// "TEMP", else "TMPDIR", else "/tmp".
std::string temp();

std::string bin();
std::string bitmaps();
std::string conf();
std::string templates();
std::string acm();
std::string asa();
std::string fam();
std::string conusStructureTemplates();
std::string archive();
std::string conusStructure();
std::string exportDir();
std::string labExport(); // created when missing; failure logged, text returned anyway
std::string ssExport();  // created when missing; failure logged, text returned anyway
std::string scans();
std::string viewer();
std::string models(const std::string& base); // base (or the data root when empty) / "models"
std::string logs();
std::string vtkOutputLog();

// The logging configuration file: conf() + "/quorvane.lcf".
std::string loggingConfigFile();

// Public application folder ("QUORVANE_PUBLIC" joined with "QUORVANE_APP") when folderOnly,
// else that folder joined with "defaults.txt".
std::string defaults(bool folderOnly);

} // namespace DataPaths

namespace DataPath
{

// Moves path (a file) or every file of path (a folder) into an "archive" subfolder, replacing
// earlier archived copies. folder is the folder that holds the file (file mode); it must be
// an existing folder. Returns 1 when path does not exist, 0 when done, -1 when the archive
// folder cannot be made or folder is no folder. Failed single moves are logged only.
int backupFile(const std::string& path, const std::string& folder);

// 0 when path exists and, with create, is a folder or was created as one with its parents;
// -1 when it is missing and create is false; -2 when create is true and the path is not a
// folder afterwards (an existing file included) or creation failed. Without create it only
// tests that something exists at path.
int ensureDirectory(const std::string& path, bool create);

// Removes the files of folder, and its subfolders unless keepSubfolders. 0 when every removal
// succeeded; -1 when folder is no existing folder or a removal failed.
int clearPath(const std::string& folder, bool keepSubfolders);

// Removes a file, or a folder with its content (unless keepFolder). 0 on success or when
// nothing was there, -1 on failure (logged).
int VerifyPathToRemove(const std::filesystem::path& target, bool keepFolder);

bool isFile(const std::string& path);
bool isDirectory(const std::string& path);

// Whole content, "" when the file cannot be read.
std::string readFileToString(const std::string& path);

// Text before the last "/" or "\", "" when there is none.
std::string parentDirectory(const std::string& path);

// Last component without its last extension; "." and ".." stay whole; ".name" gives "".
std::string stemString(const std::string& path);

} // namespace DataPath

// Configures log4cxx from DataPaths::loggingConfigFile() (property format, not watched), unless the
// program set its log up (ProgramLog), which read that file already.
void configureLogging();

// The machine's host name, "" when it cannot be read.
std::string getComputerName();

// The setting "Workflow" / "ADTName" when not empty, else the login name of the process's
// user. Throws ConfigItemNotFound when the setting is missing.
std::string getUserName();

} // namespace KTV
