#pragma once
// Joins an unordered edge list into vertex chains.

#include <vector>

namespace KTV
{

// Edges are first[i]-second[i]. chains receives the vertex chains, each starting at its
// smallest remaining vertex id. Without closedOnly an edge set with exactly two ends is
// taken as one open path and returned from one end to the other; otherwise dangling
// branches are pruned and only loops remain. Returns true.
bool chainEdges(const std::vector<int>& first, const std::vector<int>& second,
                std::vector<std::vector<int>>& chains, bool closedOnly);

} // namespace KTV
