#pragma once
// Binary STL reader that welds the corners of the facets into shared points.

#include "geometry/vocabulary/IndexTriple.h"
#include "geometry/vocabulary/Triplet.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

// Reads a binary STL stream and welds equal corners (within 1e-6 per axis) on a
// 100 x 100 x 100 grid over the bounding box. Usual use: construct, read, copy points and
// faces out. Logs to "morvane.lib.stl.stl". Not shared between threads.
class Stl
{
public:
    Stl();
    virtual ~Stl();
    Stl(const Stl&) = delete;
    Stl& operator=(const Stl&) = delete;

    // Format 1 (binary): reads every facet, then compress(). The facet count comes from the
    // stream size ((size - 84) / 50); a header count below it only logs a warning.
    // Throws std::runtime_error naming the reason when the stream is in error, empty, shorter than
    // a header, holds no facet, is an ASCII STL, declares more facets than it holds (cut off),
    // when a facet cannot be read completely (trailing bytes included) and when a corner is not
    // a finite number (an empty stream logs WARN "Attempting to read empty file." first). The texts of a
    // cut-off file and of an incomplete facet start with "Stl::read --Failed to read stl file, input stream
    // in error." and then give the reason.
    void read(std::istream& in, int format);
    // Reads the binary STL file at path; every error of read, and a path that is missing or not
    // a regular file, throws std::runtime_error whose text starts with the path.
    void readFile(const std::string& path);

    // Sets ranges and deltas from the bounding box, then compress2().
    void compress();
    // Welds the raw vertices into points and rewrites the faces to point indices.
    // Throws std::runtime_error when the bounding box is flat on an axis: "Stl::compress2 -- Cannot
    // compress STL file due to zero delta." followed by the flat axes.
    void compress2();
    void markUncompressed() { m_compressed = false; }

    const std::vector<XYZ>& getPoints() const { return m_points; }
    const std::vector<IndexTriple>& getFaces() const { return m_faces; }
    const std::vector<XYZ>& getRawVertices() const { return m_rawVertices; }
    // min x, min y, min z, max x, max y, max z of all vertices read.
    const double* getBounds() const { return m_bounds; }
    bool isCompressed() const { return m_compressed; }

    static constexpr int gridSize = 100;

private:
    void extendBounds(const XYZ& p);

    std::shared_ptr<Logger> m_logger;
    double m_bounds[6];
    double m_deltas[3];
    double m_ranges[3];
    std::vector<XYZ> m_rawVertices;
    std::vector<XYZ> m_points;
    std::vector<IndexTriple> m_faces;
    // Cell grid: each cell chains its points in insertion order (first, last, next per point);
    // -1 marks an empty cell or the end of a chain.
    std::vector<int> m_cellFirst;
    std::vector<int> m_cellLast;
    std::vector<int> m_nextInCell;
    bool m_compressed;
};

} // namespace KTV
