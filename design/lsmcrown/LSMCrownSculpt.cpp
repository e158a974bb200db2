// Sculpting of the statistical crown: brush strokes into the displacement history, their
// smoothing and weight preview, normal-offset interpolation and the morph-point edits.
#include "design/lsmcrown/LSMCrown.h"

#include "design/features/CObj3DWarpThread.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DesignFlags.h"

#include <algorithm>
#include <utility>

namespace KTV
{

// Works on a copy of the current displacement set and stores it as the next one, so the sets of
// earlier strokes stay intact. reconstruct() runs before the brush distances are measured and
// again once the new set is stored; the new displacements then go to parameters and the listeners
// are told.
void LSMCrown::brushStroke(std::int32_t centre, const Vector3& drag)
{
    if (brandel::CommandManager* bus = brandel::CommandManager::current())
    {
        brandel::NotifyEventCommand command("DetermineNotifyUpdate");
        bus->broadcast(command);
    }
    if (normalOffsets.empty())
    {
        CObj3D& current = getMesh(false);
        if (!morphedMeshVariant.points.empty() && &current != &morphedMeshVariant)
            current.append(morphedMeshVariant);
        normalOffsets.assign(getMesh(false).points.size(), 0.0);
    }
    if (displacementSets.empty())
    {
        // A set of zeros opens the history, keeping the state before the first stroke as set 0.
        displacementSets.push_back(
            std::vector<Vector3>(getMesh(false).points.size(), Vector3(0.0, 0.0, 0.0)));
        currentDisplacementSet = 0;
        displacementsReset = true;
    }
    normalOffsetsSet = true;
    const std::int32_t last = static_cast<std::int32_t>(displacementSets.size()) - 1;
    currentDisplacementSet = std::max(0, std::min(currentDisplacementSet, last));
    std::vector<Vector3> set = displacementSets[static_cast<std::size_t>(currentDisplacementSet)];
    if (set.size() < getMesh(false).points.size())
        set.resize(getMesh(false).points.size(), Vector3(0.0, 0.0, 0.0));
    // A stroke drops the sets after the current one: with five sets and current 2, sets 3 and 4 go
    // and the new stroke becomes set 3.
    displacementSets.resize(static_cast<std::size_t>(currentDisplacementSet) + 1);
    const Vector3 u = -drag;

    const int brushMode = textureEditMode.load();
    if (centre < 0 || brushMode == -1)
        return;
    reconstruct();
    keepFinalMesh = false;
    if (brushMode == 1 || brushMode == 2)
    {
        const std::vector<Point3>& v = getMesh(false).points;
        if (static_cast<std::size_t>(centre) < v.size())
        {
            const double radius = m_value1, strength = m_value2;
            const Point3 c = v[static_cast<std::size_t>(centre)];
            for (std::size_t i = 0; i < v.size() && i < set.size(); ++i)
            {
                // Smooth falloff from 1 at the centre to 0 at the radius: with radius 4 and
                // distance 1, t is 0.75 and w about 0.84. Since u is the negated drag, a positive
                // strength moves vertices against the drag in mode 1 and along it in mode 2.
                const double t = (radius - distance(v[i], c)) / radius;
                const double w = t > 0.0 ? 3.0 * t * t - 2.0 * t * t * t : 0.0;
                const Vector3 step = u * (w * strength);
                set[i] = brushMode == 1 ? Vector3(set[i] + step) : Vector3(set[i] - step);
            }
        }
        displacementsReset = true;
    }
    ++currentDisplacementSet;
    if (static_cast<std::size_t>(currentDisplacementSet) >= displacementSets.size())
        displacementSets.push_back(set);
    else
        displacementSets[static_cast<std::size_t>(currentDisplacementSet)] = set;
    // Smoothing edits the stored entry in place, so it has to follow the storing; the local set
    // does not see it, which is why the bump map below is filled from displacementSets.
    if (brushMode == 0)
    {
        keepFinalMesh = true;
        std::vector<bool> visited(displacementSets[static_cast<std::size_t>(currentDisplacementSet)].size(),
                                  false);
        smoothDisplacements(m_value1, centre, centre, visited);
    }
    normalOffsetsSet = true;
    reconstruct();
    if (mode != 1)
    {
        applyMorphPoints();
        if (morphingOn)
            snapMargin();
        applyOffsets(true);
    }
    std::vector<Point3> stored;
    stored.reserve(set.size());
    for (const Vector3& d : displacementSets[static_cast<std::size_t>(currentDisplacementSet)])
        stored.emplace_back(d.x, d.y, d.z);
    parameters.setBumpMap(stored);
    smoothedWhileMorphing = morphingOn;
    m_flag3 = true;
    m_flag4 = true;
    geometryCurrent = true;
    notifyListeners();
    update();
}

// Depth first from vertex, as a recursion through the neighbour lists would visit; only
// vertices inside the radius and off the boundary pass the walk on.
void LSMCrown::smoothDisplacements(double radius, std::int32_t centre, std::int32_t vertex,
                                   std::vector<bool>& visited)
{
    if (displacementSets.empty())
        return;
    const std::vector<Point3>& v = getMesh(false).points;
    if (centre < 0 || static_cast<std::size_t>(centre) >= v.size())
        return;
    const Point3 c = v[static_cast<std::size_t>(centre)];
    std::vector<std::int32_t> stack = {vertex};
    while (!stack.empty())
    {
        const std::int32_t i = stack.back();
        stack.pop_back();
        if (i < 0 || static_cast<std::size_t>(i) >= visited.size() ||
            static_cast<std::size_t>(i) >= v.size() || visited[static_cast<std::size_t>(i)])
            continue;
        visited[static_cast<std::size_t>(i)] = true;
        const double t = 1.0 - distance(v[static_cast<std::size_t>(i)], c) / radius;
        const std::int32_t last = static_cast<std::int32_t>(displacementSets.size()) - 1;
        currentDisplacementSet = std::max(0, std::min(currentDisplacementSet, last));
        std::vector<Vector3>& set = displacementSets[static_cast<std::size_t>(currentDisplacementSet)];
        // Counts on the boundary vertices being numbered last: with 100 entries and 12 boundary
        // vertices, 0 to 87 may move. Signed arithmetic keeps a loop longer than the set from
        // wrapping to a huge count.
        const long long interior =
            static_cast<long long>(set.size()) - static_cast<long long>(boundaryLoop.size());
        // The negated form also stops on a NaN t, as a radius of 0 gives at the centre.
        if (!(t > 0.0 && i < interior) || static_cast<std::size_t>(i) >= neighbourLists.size())
            continue;
        const std::vector<std::int32_t>& ring = neighbourLists[static_cast<std::size_t>(i)];
        const double w = 3.0 * t * t - 2.0 * t * t * t;
        Vector3 mean(0.0, 0.0, 0.0);
        std::size_t count = 0;
        for (std::int32_t n : ring)
            if (n >= 0 && static_cast<std::size_t>(n) < v.size())
            {
                mean += v[static_cast<std::size_t>(n)];
                ++count;
            }
        if (count > 0)
        {
            mean = Vector3(mean / static_cast<double>(count));
            // Adds the fraction w of the way to the neighbours' mean. Only the set is written
            // while positions are read from v, so the visiting order does not affect the result.
            set[static_cast<std::size_t>(i)] += Vector3(mean - v[static_cast<std::size_t>(i)]) * w;
        }
        for (auto n = ring.rbegin(); n != ring.rend(); ++n)
            stack.push_back(*n);
    }
}

void LSMCrown::computeBrushWeights(std::int32_t centre)
{
    brushCentre = centre;
    const std::vector<Point3>& v = getMesh(false).points;
    if (centre < 0 || static_cast<std::size_t>(centre) >= v.size())
        return;
    const double strength = m_value2, radius = m_value1;
    // Amounts to strength + 0.5: strength 0.1 gives 0.6 and 0.5 gives 1.0.
    const double b = ((strength - 0.1) / 0.4) * 0.4 + 0.6;
    const Point3 c = v[static_cast<std::size_t>(centre)];
    const bool blend = brushWeights.size() == v.size();
    if (!blend)
        brushWeights.assign(v.size(), 0.0);
    for (std::size_t i = 0; i < v.size(); ++i)
    {
        // w runs from 0 at the centre to 0.8 just inside the radius and is 1 outside. For strength
        // 0.3, b is 0.8: freshly sized weights get 0 at the centre, 0.32 at half radius and 0.8
        // outside, while later calls give 0.2, 0.52 and 1. Neither formula reads the old weight,
        // so calls do not accumulate.
        const double t = (radius - distance(v[i], c)) / radius;
        const double w = t > 0.0 ? 0.8 * (2.0 * t * t * t - 3.0 * t * t + 1.0) : 1.0;
        brushWeights[i] = blend ? (1.0 - w) * (1.0 - b) + w : w * b;
    }
}

// Recomputes for the remembered centre with the present m_value1 and m_value2; a centre outside
// the mesh leaves the weights as they are.
void LSMCrown::refreshBrushWeights()
{
    if (brushCentre >= 0 && static_cast<std::size_t>(brushCentre) < getMesh(false).points.size())
        computeBrushWeights(brushCentre);
}

// Estimates the offsets of vertices from their surroundings: a warp is fitted to nearby vertices
// moved along their normals by their own offsets, applied to a copy of the mesh, and the shift of
// each wanted vertex along its normal becomes its offset. An empty set changes nothing.
void LSMCrown::fillNormalOffsets(const CObj3D& mesh, std::vector<double>& offsets,
                                 const std::set<std::int32_t>& vertices)
{
    if (vertices.empty())
        return;
    CObj3D warped = mesh;
    warped.buildVertexFaceLists();
    if (offsets.size() < mesh.points.size())
        offsets.resize(mesh.points.size(), 0.0);
    // Three rings around the set, the set itself left out.
    std::set<std::int32_t> near;
    for (int round = 0; round < 3; ++round)
    {
        const std::set<std::int32_t>& from = round == 0 ? vertices : near;
        // Collected apart from near, because inserting into the set being walked would let new
        // vertices spread further within the same round.
        std::set<std::int32_t> added;
        for (std::int32_t f : from)
        {
            if (f < 0 || static_cast<std::size_t>(f) >= warped.vertexNeighbours.size())
                continue;
            for (int n : warped.vertexNeighbours[static_cast<std::size_t>(f)])
                if (!vertices.count(n))
                    added.insert(n);
        }
        near.insert(added.begin(), added.end());
    }
    std::vector<Point3> sources, targets;
    for (std::int32_t n : near)
    {
        const Point3& p = mesh.points[static_cast<std::size_t>(n)];
        sources.push_back(p);
        targets.push_back(Point3(p + warped.getVertexNormal(n) * offsets[static_cast<std::size_t>(n)]));
    }
    // Taken before the warp moves the copy. An out-of-range vertex gets a zero entry so that
    // normals stays in step with k below.
    std::vector<Vector3> normals;
    for (std::int32_t v : vertices)
        normals.push_back(v >= 0 && static_cast<std::size_t>(v) < mesh.points.size()
                              ? warped.getVertexNormal(v)
                              : Vector3(0.0, 0.0, 0.0));
    // Without surrounding vertices the copy stays unwarped and the offsets written below are 0.
    if (!sources.empty())
    {
        const std::vector<double> widths(sources.size(), 16.0);
        std::vector<Point3> coefficients;
        computeWarpCoefficients(sources, targets, coefficients, widths, false, false);
        warped.warp(coefficients, sources, std::vector<double>(), widths, 0.2, false, false);
    }
    std::size_t k = 0;
    for (std::int32_t v : vertices)
    {
        const Vector3& n = normals[k++];
        if (v < 0 || static_cast<std::size_t>(v) >= mesh.points.size())
            continue;
        const std::size_t i = static_cast<std::size_t>(v);
        // Keeps only the part along the normal: a shift of (0.3, 0, 0.4) with normal (0, 0, 1)
        // gives 0.4.
        offsets[i] = Vector3(warped.points[i] - mesh.points[i]).dot(n);
    }
}

// The points stay in the list with their size; pushMorphPoint then treats them as unpushed and
// sets the size anew.
void LSMCrown::clearMorphDisplacements()
{
    for (MorphPoint& p : morphPoints)
        p.displacement = Point3(0.0, 0.0, 0.0);
    m_flag3 = true;
    m_flag4 = true;
    notifyListeners();
}

bool LSMCrown::removeCustomMorphPoint(std::int32_t vertexId)
{
    // The first 23 entries cannot be removed; this test also keeps begin() + 23 valid below.
    if (morphPoints.size() < 24)
        return false;
    auto it = std::find_if(morphPoints.begin() + 23, morphPoints.end(),
                           [vertexId](const MorphPoint& p) { return p.vertexId == vertexId; });
    if (it == morphPoints.end())
        return false;
    // Keeps the selection on the same point: removing 25 turns selection 27 into 26, clears 25 and
    // leaves 24.
    const std::int32_t number = static_cast<std::int32_t>(it - morphPoints.begin());
    if (selectedMorphPoint == number)
        selectedMorphPoint = -1;
    else if (selectedMorphPoint > number)
        --selectedMorphPoint;
    morphPoints.erase(it);
    reconstruct();
    if (mode == 0)
    {
        applyMorphPoints();
        if (morphingOn)
            snapMargin();
        applyOffsets(true);
    }
    m_flag3 = true;
    m_flag4 = true;
    notifyListeners();
    return true;
}

void LSMCrown::selectControlPointAt(const Point3& point)
{
    std::vector<std::int32_t> found;
    if (!findMorphPointIndices({point}, found) || found.empty())
    {
        selectedMorphPoint = -1;
        return;
    }
    const std::int32_t number = found.front();
    // Indices 7 to 10 can be found but not selected; they clear the selection like a miss.
    selectedMorphPoint = number >= 7 && number <= 10 ? -1 : number;
}

bool LSMCrown::hasMorphPointNear(const Point3& point, double maxDistance)
{
    return nearestMorphPoint(point, maxDistance) != -1;
}

} // namespace KTV
