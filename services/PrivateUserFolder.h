#pragma once
// The program's private per-user folders under the XDG base folders.

#include <string>

namespace KTV
{

enum class UserFolderKind
{
    Cache,   // "XDG_CACHE_HOME", else "$HOME/.cache"
    Data,    // "XDG_DATA_HOME", else "$HOME/.local/share"
    Runtime, // "XDG_RUNTIME_DIR", else the cache base
};

// "<base>/quorvane" for the kind; a base variable that is empty or not an absolute path counts as
// unset. Missing folders are created with mode 0700; the final folder must be a real folder (not a
// symbolic link) owned by the effective user, and its mode is tightened to 0700 when looser. Throws
// std::runtime_error naming the folder when it cannot be made or is refused.
std::string privateUserFolder(UserFolderKind kind);

} // namespace KTV
