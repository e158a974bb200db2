#pragma once
// The shape data of one template tooth and shape-model method: default and average meshes, modes or
// cluster centres with their eigenvalues, control and boundary indices, named regions and the
// displacement fields of the three shape values.

#include "design/features/CObj3D.h"
#include "geometry/transforms/Matrix.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point3.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

// Loaded once per tooth and method into a process-wide cache (one mutex, entries never freed) and
// shared read-only by every statistical crown of that tooth and method; only occlusalZone is filled
// later, on first use. Files lie in DataPaths::acm() / "Tooth-<template>", binary values are
// little-endian. load refuses (logging "failed to read <path>") a file that cannot be opened and
// any count that does not fit the file: mesh and field lengths, triangle indices outside the
// mesh, mode rows other than three per vertex, fewer than 23 control indices, control or boundary
// indices outside the default mesh, eigenvalue counts the file is too short to hold.
class LSMCrownData
{
public:
    explicit LSMCrownData(int method);
    ~LSMCrownData();

    // The shared data of the tooth and method, loaded on first request; null when loading fails.
    static LSMCrownData* instance(const std::string& templateName, const std::string& toothName, int method,
                                  bool mirrored);
    // Later requests load again, from the folder of their time. For tests, whose template folders
    // change from case to case; data handed out earlier stays valid to the end of the process.
    static void forgetLoaded();
    // Reads all files of the template tooth into this object; mirrored negates the y of the
    // displacement fields, reverses the default mesh's triangles and swaps "left" and "right".
    bool load(const std::string& templateName, const std::string& toothName, int method, bool mirrored);
    // Fills occlusalZone (ascending vertex indices) once, under the cache mutex; throws
    // std::out_of_range "invalid map<K, T> key" when a region is missing.
    void computeOcclusalZone();
    // The neighbours of the members of set.
    static std::set<std::int32_t>
    expandToNeighbours(const std::set<std::int32_t>& set,
                       const std::vector<std::vector<std::int32_t>>& neighbours);

    std::shared_ptr<Logger> logger;
    // 1 k-means, 2 PCA, any other value the average model only.
    std::int32_t method = 0;
    CObj3D defaultMesh;
    CObj3D averageMesh;
    // One row per mode; the first column holds the eigenvalue.
    Matrix<double> eigenvalues{6, 6};
    // 3 x vertex count rows (x, y, z per vertex), one column per mode or cluster centre.
    Matrix<float> modes{6, 6};
    std::vector<Point3> referencePoints;
    XForm defaultTransform;
    std::vector<std::int32_t> boundaryIndices;
    // Vertex of each control point, in control-point order.
    std::vector<std::int32_t> controlIndices;
    // "occlusal", "facial", "lingual", "left", "right".
    std::map<std::string, std::vector<std::uint32_t>> regions;
    std::vector<std::int32_t> occlusalZone;
    std::vector<double> proximityToBoundary;
    std::vector<Point3> sharpnessDisplacement;
    std::vector<Point3> incisalEdgeDisplacement;
    std::vector<Point3> lineAngleDisplacement;
};

} // namespace KTV
