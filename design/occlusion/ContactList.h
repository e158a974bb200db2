#pragma once
// Contact vertex indices of one object over an excursion, and the per-vertex contact scalars the
// views paint.

#include <vector>

namespace KTV
{

struct ContactList
{
    int id = 0;               // 101 upper cast, 102 lower cast, tooth + 200 for a crown
    int vertexCount = 0;      // vertex count of that object
    std::vector<int> indices; // appended step after step, duplicates kept
};

// vertexCount values of FLT_MAX, then 1.0 at every listed index (indices outside the list are skipped).
void markContactScalars(int vertexCount, const std::vector<int>& indices, std::vector<double>& scalars);
// Nothing for an empty list; else the first entry marked, then 1.0 at the indices of the others.
void accumulateContactScalars(const std::vector<ContactList>& lists, std::vector<double>& scalars);

} // namespace KTV
