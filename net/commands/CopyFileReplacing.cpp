/*
 * Looks at the target itself rather than through a link, clears it, then copies; the catch turns
 * every exception into -1.
 */
#include "commands/CopyFileReplacing.h"

#include <filesystem>

namespace KTV
{

int copyFileReplacing(const std::string& source, const std::string& target)
{
    namespace fs = std::filesystem;
    try
    {
        std::error_code error;
        if (fs::exists(fs::symlink_status(target, error)))
            fs::remove_all(target);
        return fs::copy_file(source, target) ? 0 : -1;
    }
    catch (...)
    {
        return -1;
    }
}

} // namespace KTV
