#pragma once
// Whether the data layer reads a downloaded ".qmf" file: deciphered with the installation's texts
// and parsed as XML. Used before a download replaces the copy the editor reads. GUI thread.

#include <string>

namespace pelko
{
namespace detail
{

// False as well when the installation has no cipher texts.
bool dataLayerReads(const std::string& path);

} // namespace detail
} // namespace pelko
