#pragma once
// Conversion of ".asc" point lists into one-curve IGES files, and the curve fit shared with the
// IGES export views.

#include "geometry/vocabulary/Point3.h"

#include <string>
#include <vector>

namespace KTV
{

class IgesDirectoryEntry;
class IgesNode;
struct Transformer;

// Reads the points of ascPath, places them with placement unless it is the identity, fits a
// closed curve of the given degree through them and writes it to igesPath. 0 on success; -1 for
// a wrong extension, a missing target folder or a failed write, -2 when the source cannot be
// opened, -3 for fewer than 4 points.
int convertAscToIges(const std::string& ascPath, const std::string& igesPath, const Transformer& placement,
                     int degree);

// Closes the points, fits an interpolating curve of the degree (3 below 1) and appends one
// closed rational B-spline entity (level 100, colour 4) to the list. 0 on success.
int buildIgesCurveFromPoints(std::vector<Point3> points, int degree, IgesNode*& head, IgesNode*& tail);

// Fits the interpolating curve of the degree (3 below 1; lowered by the fit when there are too
// few points) through the points with the closed option set and appends it as one rational,
// non-periodic, non-planar type-126 entity with identity placement: PROP2 is closedFlag, V(0)
// knot[p], V(1) knot[n], the template as given (a default one when null). A fit without
// control points gives an entity without control-point data. 0, or the append's error code.
int appendInterpolatedCurve(const std::vector<Point3>& points, int degree, bool closedFlag,
                            const IgesDirectoryEntry* directoryTemplate, IgesNode*& head, IgesNode*& tail);

} // namespace KTV
