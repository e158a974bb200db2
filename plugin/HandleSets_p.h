#pragma once
// The eight 3D handle sets of the plug-in window and the handle names each holds for a tooth.
// Private to the plug-in.

#include <string>
#include <vector>

namespace pelko
{

class PelkoTooth;

enum class HandleSet
{
    NormalAbutment,
    AdvancedAbutment,
    NormalHealing,
    AdvancedHealing,
    NormalCrown,
    AdvancedCrown,
    NormalCutback,
    NormalTempCrown
};

// The handle names of the set for the tooth (without "#" and number), in order; empty when the
// tooth has none of that set. visible: the set is being shown (the temporary crown's lingual handle
// is hidden on every tooth but shown on anterior teeth only).
std::vector<std::string> handleSetNames(HandleSet set, const PelkoTooth& tooth, bool visible);

} // namespace pelko
