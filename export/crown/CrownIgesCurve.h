#pragma once
// The common tail of the crown IGES views: one curve entity (colour 4, form 0, the given level)
// fitted through the points at the view's degree, written to path.

#include "geometry/vocabulary/Point3.h"

#include <string>
#include <vector>

namespace KTV
{

class ExportIgesView;
class Logger;

// The temporary folder and suffix numbers are passed on to the IGES writer. True when the file was
// written; the entity list and global section are freed on every path.
bool writeCrownIgesCurve(ExportIgesView& view, const std::vector<Point3>& points, const std::string& path,
                         bool closed, int level, const std::string& temporaryFolder, int suffixA,
                         int suffixB);

// "ZirconiaExport" "CurveStartLevel"; fallback with message logged at ERROR when the key is missing.
int crownCurveStartLevel(Logger& logger, const std::string& message, int fallback);

// The add-on tube file of an IGES target: its folder, "/", its name without extension, "_addon.stl".
std::string addOnPath(const std::string& path);

// A tube (4 samples per point, cubic, no end caps) around points written as STL to path; false
// (logged at ERROR) when the file cannot be written.
bool writeAddOnTube(const std::vector<Point3>& points, double radius, int sides, bool closed,
                    const std::string& path, Logger& logger);

} // namespace KTV
