/*
 * Turns lists of contact vertex indices into one scalar per vertex, 1.0 for a contact and FLT_MAX
 * for the rest.
 */
#include "design/occlusion/ContactList.h"

namespace KTV
{

namespace
{
void markIndices(const std::vector<int>& indices, double value, std::vector<double>& scalars)
{
    for (int index : indices)
        if (index >= 0 && static_cast<std::size_t>(index) < scalars.size())
            scalars[static_cast<std::size_t>(index)] = value;
}
} // namespace

void markContactScalars(int vertexCount, const std::vector<int>& indices, std::vector<double>& scalars)
{
    scalars.assign(vertexCount > 0 ? static_cast<std::size_t>(vertexCount) : 0u, 3.4028234663852886e38);
    markIndices(indices, 1.0, scalars);
}

void accumulateContactScalars(const std::vector<ContactList>& lists, std::vector<double>& scalars)
{
    if (lists.empty())
        return;
    // The first list alone sets the size and resets the scalars; later lists only add marks, so
    // they must index the same object.
    markContactScalars(lists.front().vertexCount, lists.front().indices, scalars);
    for (std::size_t k = 1; k < lists.size(); ++k)
        markIndices(lists[k].indices, 1.0, scalars);
}

} // namespace KTV
