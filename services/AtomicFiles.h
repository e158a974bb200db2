#pragma once
// Whole-file replacement through temporary files beside the target, and the removal of
// temporaries that killed processes left behind.

#include <functional>
#include <iosfwd>
#include <string>

namespace KTV
{

// Temporaries of a target are named "." + the target's file name + ".ktv-" + the writing
// process's id + "-" + six random characters, in the target's folder. Those of processes that
// no longer run are stale: removeStaleTemporaries (called by every replacement) deletes them.

// Creates an empty temporary file for target; its path goes to temporary. -1 (errno set) on
// failure, else an open descriptor the caller closes.
int createTemporaryFile(const std::string& target, std::string& temporary);
// Creates a temporary folder for target; "" (errno set) on failure.
std::string createTemporaryFolder(const std::string& target);
// Removes the temporary files and folders of target whose process no longer runs; returns how
// many. Never throws; the temporaries of running processes (this one included) stay.
int removeStaleTemporaries(const std::string& target);
// Flushes a folder's entries (a rename or a new file in it) to disk. False on failure.
bool syncFolder(const std::string& folder);

// While flushes are deferred (a process-wide switch, off at start), replaceFileWith leaves out
// both of its flushes to disk; the replacement stays whole for readers. For a caller whose files
// live in a private folder that it flushes as a whole before they count as written.
void deferFlushes(bool deferred);
bool flushesDeferred();

// Writes the file through fill into a temporary beside path, flushes it to disk, renames it over
// path and flushes the folder. fill returns false (or throws) to give up. On any failure the
// temporary is removed, path is left as it was, error receives the reason and false is returned.
// A file that existed keeps its permission bits; a new one gets 0644. The folder must exist.
// afterTempWrite runs once the temporary is complete, before the rename (tests interrupt a save
// there by throwing).
bool replaceFileWith(const std::string& path, const std::function<bool(std::ostream&)>& fill,
                     std::string& error, const std::function<void()>& afterTempWrite = {});

} // namespace KTV
