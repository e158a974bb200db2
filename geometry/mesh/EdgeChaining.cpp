/*
 * Turns loose edges into vertex chains by walking a neighbour map that shrinks as vertices are
 * used. Before the walk, the map is either pruned of dangling branches or, for a single open path,
 * closed with a temporary edge between its two ends. The walk then treats both cases alike, and a
 * last step turns the open path so that it starts and ends at its ends.
 */
#include "geometry/mesh/EdgeChaining.h"

#include <algorithm>
#include <map>
#include <set>

namespace KTV
{

bool chainEdges(const std::vector<int>& first, const std::vector<int>& second,
                std::vector<std::vector<int>>& chains, bool closedOnly)
{
    chains.clear();
    std::map<int, std::vector<int>> neighbours;
    std::map<int, bool> visited;
    for (std::size_t i = 0; i < first.size() && i < second.size(); ++i)
    {
        const int u = first[i], w = second[i];
        neighbours[w];
        neighbours[u].push_back(w);
        neighbours[w].push_back(u);
        visited[u] = false;
        visited[w] = false;
    }

    std::set<int> ends;
    for (const auto& entry : neighbours)
        if (entry.second.size() == 1)
            ends.insert(entry.first);

    const bool openPath = !closedOnly && ends.size() == 2;
    int e1 = 0, e2 = 0;
    if (!openPath)
    {
        // ends serves as a work list: removing an end may turn its neighbour into one. In the loop
        // 1-2-3 with the branch 3-4-5, 5 goes, then 4, and 3 stays with two neighbours.
        while (!ends.empty())
        {
            const int h = *ends.begin();
            ends.erase(ends.begin());
            auto it = neighbours.find(h);
            bool hasNeighbour = false;
            int neighbour = 0;
            if (it != neighbours.end())
            {
                if (!it->second.empty())
                {
                    hasNeighbour = true;
                    neighbour = it->second.front();
                }
                neighbours.erase(it);
            }
            // The last vertex of a branch system without a loop arrives here with no neighbours
            // left; it has already been erased.
            if (!hasNeighbour)
                continue;
            auto n = neighbours.find(neighbour);
            if (n != neighbours.end())
            {
                auto& list = n->second;
                list.erase(std::remove(list.begin(), list.end(), h), list.end());
                if (list.size() == 1)
                    ends.insert(neighbour);
            }
        }
    }
    else
    {
        e1 = *ends.begin();
        e2 = *ends.rbegin();
        // Joining the ends makes the path a loop, so the walk can start at its smallest id even
        // when that lies mid-path.
        neighbours[e1].push_back(e2);
        neighbours[e2].push_back(e1);
    }

    while (!neighbours.empty())
    {
        const int s = neighbours.begin()->first;
        std::vector<int> chain;
        int current = s;
        for (;;)
        {
            chain.push_back(current);
            visited[current] = true;
            auto it = neighbours.find(current);
            bool found = false;
            int next = 0;
            for (int candidate : it->second)
                if (!visited[candidate])
                {
                    found = true;
                    next = candidate;
                    break;
                }
            // Each step erases the vertex it leaves, so the walk ends and no vertex appears in two
            // chains. A loop's first vertex is not repeated at its end.
            neighbours.erase(it);
            if (!found || next == s || neighbours.find(next) == neighbours.end())
                break;
            current = next;
        }
        chains.push_back(chain);
    }

    if (openPath && chains.size() == 1)
    {
        std::vector<int>& chain = chains.front();
        const int front = chain.front(), back = chain.back();
        const bool runsEndToEnd = (front == e1 && back == e2) || (front == e2 && back == e1);
        if (!runsEndToEnd)
        {
            for (std::size_t i = 1; i < chain.size(); ++i)
            {
                const int a = chain[i - 1], b = chain[i];
                if ((a == e1 && b == e2) || (a == e2 && b == e1))
                {
                    // Cuts the chain at the temporary edge. Edges 5-2 and 2-9 are walked as 2, 5,
                    // 9; the pair 5, 9 is the added edge, and rotating by 2 gives 9, 2, 5.
                    std::rotate(chain.begin(), chain.begin() + static_cast<long>(i), chain.end());
                    break;
                }
            }
        }
    }
    return true;
}

} // namespace KTV
