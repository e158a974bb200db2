/*
 * Turns a list of points into an IGES file holding one closed curve. The conversion checks both
 * paths, reads and thins the points, places them, and passes them to the builder, which repeats
 * the first point at the end and has the curve fitted and appended to a node list. That list
 * belongs to the conversion, which frees it on success and on failure once building has begun.
 */
#include "export/iges/AscToIges.h"

#include "export/iges/CEntityRBCurve126.h"
#include "export/iges/IgesDirectoryEntry.h"
#include "export/iges/IgesFile.h"
#include "export/iges/IgesGlobalSection.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/PointVector.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace KTV
{

namespace
{
std::string lowerExtension(const fs::path& path)
{
    std::string extension = path.extension().string();
    // std::tolower is undefined for negative values, so each character goes through unsigned char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}
} // namespace

int appendInterpolatedCurve(const std::vector<Point3>& points, int degree, bool closedFlag,
                            const IgesDirectoryEntry* directoryTemplate, IgesNode*& head, IgesNode*& tail)
{
    const InterpolatedCurve curve(degree < 1 ? 3 : degree, PointVector(points), true, nullptr, nullptr);
    // The fit may lower the degree, so the knot layout below follows the fitted degree and not the
    // requested one.
    const int p = curve.getNumberOfControlPoints() > 0 ? curve.getDegree() : (degree < 1 ? 3 : degree);
    const int n = curve.getNumberOfControlPoints();

    std::vector<double> knots = curve.getKnots();
    // A B-spline has n + p + 1 knots: 10 control points of degree 3 need 14. Without control
    // points this leaves p + 1 zeros, which keeps the reads of knots[p] and knots[n] below in
    // range.
    knots.resize(static_cast<std::size_t>(n + p + 1), 0.0);
    std::vector<double> weights;
    std::vector<double> coordinates;
    for (const Point4& point : curve.controlPoints())
    {
        coordinates.insert(coordinates.end(), {point.x(), point.y(), point.z()});
        // The fourth component is the weight; the coordinates are passed on as they are, not
        // multiplied by it.
        weights.push_back(point[3]);
    }

    IgesNode* node = nullptr;
    const int appended = appendIgesNode(126, node, head, tail, false);
    if (appended != 0)
        return appended;
    static const double rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    static const double translation[3] = {0, 0, 0};
    // The cast relies on type 126 above yielding a CEntityRBCurve126. With n = 10 and p = 3 the
    // curve runs from knots[3] to knots[10].
    return static_cast<CEntityRBCurve126*>(node)->setData(
        p, closedFlag, false, false, false, nullptr, knots[static_cast<std::size_t>(p)],
        knots[static_cast<std::size_t>(n)], n, coordinates.data(), weights.data(), knots.data(), rotation,
        translation, directoryTemplate);
}

int buildIgesCurveFromPoints(std::vector<Point3> points, int degree, IgesNode*& head, IgesNode*& tail)
{
    // The list is a copy, so the caller's points stay open; the guard keeps front() off an empty
    // list.
    if (!points.empty())
        points.push_back(points.front());
    IgesDirectoryEntry entry;
    entry.level = 100;
    entry.colour = 4;
    return appendInterpolatedCurve(points, degree, true, &entry, head, tail);
}

int convertAscToIges(const std::string& ascPath, const std::string& igesPath, const Transformer& placement,
                     int degree)
{
    const fs::path source(ascPath);
    const fs::path target(igesPath);
    std::error_code ec;
    fs::path folder = target.parent_path();
    // A bare file name has no parent path and means the current folder.
    if (folder.empty())
        folder = ".";
    // The source extension matches in any case, the target only as ".igs" exactly.
    if (!fs::is_regular_file(source, ec) || lowerExtension(source) != ".asc" ||
        !fs::is_directory(folder, ec) || target.extension() != ".igs")
        return -1;

    std::ifstream in(ascPath);
    if (!in)
        return -2;
    // The classic locale keeps the decimal point a dot whatever the global locale is.
    in.imbue(std::locale::classic());
    PointVector read;
    read.read(in, false);

    std::vector<Point3> points;
    const std::vector<Point3>& all = read.getPoints();
    // Above 80 points only every fourth is kept: 80 stay 80, while 81 become 21 (indices 0, 4, ...
    // 80).
    const std::size_t step = all.size() > 80 ? 4 : 1;
    for (std::size_t i = 0; i < all.size(); i += step)
        points.push_back(all[i]);
    if (!isIdentity(placement, 0.001))
        transformPoints(placement, points);
    if (points.size() < 4)
        return -3;

    IgesNode* head = nullptr;
    IgesNode* tail = nullptr;
    if (buildIgesCurveFromPoints(points, degree, head, tail) != 0)
    {
        IgesNode::freeList(head);
        return -1;
    }
    IgesGlobalSection* global = nullptr;
    const int written = IgesFile::write(igesPath, head, 1, global, folder.string(), -1, -1);
    IgesNode::freeList(head);
    // The writer creates this section and clears the pointer on success; after a failure it is
    // still set and is released here.
    delete global;
    return written == 0 ? 0 : -1;
}

} // namespace KTV
