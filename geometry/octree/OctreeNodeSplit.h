#pragma once
// Worker that builds one subtree of the octree root.

#include "services/Thread.h"

#include <cstdint>
#include <vector>

namespace KTV
{

class OctreeNode;

// Splits one root child with its triangle list and box. The list and the box belong to the
// root's split, which joins the thread before they go away.
class OctreeNodeSplit : public Thread
{
public:
    OctreeNodeSplit(OctreeNode* node, const std::vector<std::int32_t>& triangles, const double* box);
    ~OctreeNodeSplit() override;

    void run() override;

private:
    OctreeNode* m_node;
    const std::vector<std::int32_t>& m_triangles;
    const double* m_box;
};

} // namespace KTV
