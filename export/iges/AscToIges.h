#pragma once
// Conversion of ".asc" point lists into one-curve IGES files.

#include "geometry/vocabulary/Point3.h"

#include <string>
#include <vector>

namespace KTV
{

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

} // namespace KTV
