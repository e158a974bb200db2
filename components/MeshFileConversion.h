#pragma once
// A request to read a mesh file, reduce, smooth, scale and move it, and write it in another format.

#include "geometry/transforms/XForm.h"

#include <string>

namespace KTV
{

// The caller fills every field; filterKind is carried but the conversion always decimates.
struct MeshFileConversion
{
    std::string inputPath;
    int readerKind = 17; // 17 STL, the only kind that reads
    std::string outputPath;
    XForm transform;
    double scale = 1.0;           // ignored within 1e-6 of 1
    int writerKind = 15;          // 13 legacy VTK, 14 XML poly data, 15 STL
    int fileType = 2;             // 1 ASCII, else binary
    double targetReduction = 0.0; // no decimation below 1e-6
    bool smooth = false;
    double featureAngle = 15.0;
    double splitAngle = 75.0;
    int splitting = 1;
    int preserveTopology = 1;
    int boundaryVertexDeletion = 0;
    double maximumError = 0.001;
    int passes = 1;
    int filterKind = 12;
};

} // namespace KTV
