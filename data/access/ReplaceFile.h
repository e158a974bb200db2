#pragma once
// Whole-file writes that never leave a half-written file behind.

#include <functional>
#include <string>

namespace KTV
{

// Writes bytes to a new temporary file in path's folder, flushes it to disk and renames it over
// path. On any failure the temporary file is removed, path is left as it was, error receives the
// reason and false is returned. A file that existed keeps its permission bits. The folder must
// exist.
bool replaceFile(const std::string& path, const std::string& bytes, std::string& error);

namespace detail
{
// As replaceFile; afterTempWrite runs once the temporary file is complete, before the rename
// (tests interrupt a save there by throwing).
bool replaceFile(const std::string& path, const std::string& bytes, std::string& error,
                 const std::function<void()>& afterTempWrite);
} // namespace detail

} // namespace KTV
