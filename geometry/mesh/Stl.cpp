/*
 * Loads a binary STL into memory and turns its separate facet corners into an indexed mesh.
 * readFile checks the path and hands the stream to read, which checks size and header, parses the
 * facets in chunks into m_rawVertices and m_faces while growing m_bounds, and then calls compress.
 * That derives the cell sizes from the bounds, and compress2 looks up each raw corner in a grid of
 * cells and replaces its face entry by the index of a shared point in m_points. The bounding box
 * must therefore be complete before compress runs.
 */
#include "geometry/mesh/Stl.h"

#include "geometry/mesh/StlFacet.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <stdexcept>
#include <string>

namespace KTV
{

namespace
{
// One entry per grid cell, 100 * 100 * 100 = 1,000,000; the first and last tables of compress2 are
// both this long.
const int cellCount = Stl::gridSize * Stl::gridSize * Stl::gridSize;
const double weldTolerance = 1e-6;
// A binary facet is 12 bytes of normal, 36 bytes of corners and 2 attribute bytes.
const std::streamoff facetBytes = 50;
// Chunks hold a whole number of facets, 8192 * 50 = 409,600 bytes, so no record is split between
// two reads.
const std::streamoff facetsPerChunk = 8192;
// A file that cannot be read whole is refused with readFailure, a flat model with zeroDelta; the
// plain-words reason follows the leading text.
constexpr const char* readFailure = "Stl::read --Failed to read stl file, input stream in error.";
constexpr const char* zeroDelta = "Stl::compress2 -- Cannot compress STL file due to zero delta.";

std::runtime_error refusal(const char* lead, const std::string& reason)
{
    return std::runtime_error(std::string(lead) + " " + reason);
}

bool isFinite(const XYZ& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
} // namespace

Stl::Stl()
    : m_logger(std::make_shared<Logger>("morvane.lib.stl.stl")), m_bounds{0, 0, 0, 0, 0, 0},
      m_deltas{0, 0, 0}, m_ranges{0, 0, 0}, m_compressed(false)
{
}

Stl::~Stl() = default;

// Only widens the box, so read must first set both ends to a real corner; starting from the
// constructor's zeros would pull the origin into the box.
void Stl::extendBounds(const XYZ& p)
{
    m_bounds[0] = std::min(m_bounds[0], p.x);
    m_bounds[1] = std::min(m_bounds[1], p.y);
    m_bounds[2] = std::min(m_bounds[2], p.z);
    m_bounds[3] = std::max(m_bounds[3], p.x);
    m_bounds[4] = std::max(m_bounds[4], p.y);
    m_bounds[5] = std::max(m_bounds[5], p.z);
}

namespace
{
// An ASCII STL starts with "solid" and names "facet" (or "endsolid" when empty) soon after.
bool looksLikeText(const std::string& head)
{
    const std::size_t at = head.find_first_not_of(" \t\r\n");
    // A head of nothing but blanks must leave here before compare, which throws out_of_range for a
    // start of npos.
    if (at == std::string::npos || head.compare(at, 5, "solid") != 0)
        return false;
    return head.find("facet", at + 5) != std::string::npos ||
           head.find("endsolid", at + 5) != std::string::npos;
}
} // namespace

void Stl::readFile(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A missing path is tested first because it would also fail the regular-file test and get the
    // wrong message.
    if (status.type() == std::filesystem::file_type::not_found)
        throw std::runtime_error(path + ": no such file");
    if (error || !std::filesystem::is_regular_file(status))
        throw std::runtime_error(path + ": not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot be opened");
    // Errors of read do not know the path, so it is put in front here; exceptions of other types,
    // such as a failed allocation, pass through unchanged.
    try
    {
        read(in, 1);
    }
    catch (const std::runtime_error& e)
    {
        throw std::runtime_error(path + ": " + e.what());
    }
}

void Stl::read(std::istream& in, int format)
{
    if (!in.good())
        throw std::runtime_error("Stl::read -- Input stream is in error, failed to read.");

    m_logger->debug("Attempting to read...");
    // The stream must be seekable: its length is measured by going to the end and back, and both
    // the facet count and the read loop rest on it.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    m_logger->debug(std::to_string(size) + " bytes");
    if (size <= 0)
    {
        m_logger->warn("Attempting to read empty file.");
        throw std::runtime_error("Stl::read -- The file is empty: it holds no facets.");
    }

    long long faceTotal = 0;
    if (format == 1)
    {
        std::string head(static_cast<std::size_t>(std::min<std::streamoff>(size, 512)), '\0');
        in.read(&head[0], std::streamsize(head.size()));
        // Clears a failure left by reading the head, so that the later seek and reads start from a
        // usable stream.
        in.clear();
        m_logger->debug("Binary file, skip 80 bytes of header, then read 4 bytes for face total.");
        // This test must come before the count is taken from bytes 80 to 83, since head is no
        // longer than the file.
        if (size < 84)
        {
            if (looksLikeText(head))
                throw std::runtime_error(
                    "Stl::read -- The file is an ASCII STL; only the binary form is read.");
            throw std::runtime_error(
                "Stl::read -- The file is shorter than the 84 bytes of a binary STL header.");
        }
        // The count is little-endian and put together from unsigned bytes, so bytes of 128 and
        // above do not turn negative: 2C 01 00 00 (hex) gives 0x12C = 300.
        const auto* count = reinterpret_cast<const unsigned char*>(head.data() + 80);
        const long long header =
            static_cast<long long>(std::uint32_t(count[0]) | (std::uint32_t(count[1]) << 8) |
                                   (std::uint32_t(count[2]) << 16) | (std::uint32_t(count[3]) << 24));
        m_logger->debug("Header claims " + std::to_string(header) + " faces.");
        // Rounds down to whole facets: 25,084 bytes give 25,000 / 50 = 500, and so do 25,100
        // bytes, whose 16 spare bytes are refused by the read loop.
        faceTotal = static_cast<long long>((size - 84) / facetBytes);
        m_logger->debug("File size indicates " + std::to_string(faceTotal) + " faces.");
        // A binary header may start with "solid" too: its size then fits its count exactly.
        if (looksLikeText(head) && !(header == faceTotal && (size - 84) % facetBytes == 0))
            throw std::runtime_error("Stl::read -- The file is an ASCII STL; only the binary form is read.");
        if (header > faceTotal)
            throw refusal(readFailure, "The header declares " + std::to_string(header) +
                                           " facets but the file holds " + std::to_string(faceTotal) +
                                           ": it is cut off.");
        if (faceTotal != header)
            m_logger->warn("Face total from header (" + std::to_string(header) +
                           ") does not match value derived from file size (" + std::to_string(faceTotal) +
                           ").  Using file size.");
    }
    else
    {
        m_logger->debug("For ASCII files, skip the first line comment.");
        in.seekg(256, std::ios::beg);
    }

    m_rawVertices.clear();
    m_faces.clear();
    if (faceTotal <= 0)
    {
        m_logger->debug("number of faces <= 0");
        throw std::runtime_error("Stl::read -- The file holds no facets.");
    }

    m_logger->debug("Reserve memory for faces... (" + std::to_string(faceTotal * 36 / 1024) + "KB)");
    m_faces.reserve(static_cast<std::size_t>(faceTotal));
    m_logger->debug("Reserve memory for vertices... (" + std::to_string(faceTotal * 72 / 1024) + "KB)");
    m_rawVertices.reserve(static_cast<std::size_t>(faceTotal) * 3);
    m_logger->debug("Done.");

    // The head read moved the stream, so go back to the first facet, right behind the 80-byte
    // header and the 4-byte count.
    in.seekg(84, std::ios::beg);
    m_logger->debug("Start parse of file...");
    std::vector<unsigned char> chunk(static_cast<std::size_t>(facetBytes * facetsPerChunk));
    std::streamoff position = 84;
    const bool debugOn = m_logger->isDebugEnabled();
    while (position < size)
    {
        const std::streamoff wanted = std::min(size - position, facetBytes * facetsPerChunk);
        in.read(reinterpret_cast<char*>(chunk.data()), wanted);
        const std::streamoff got = in.gcount();
        const std::streamoff whole = got / facetBytes;
        for (std::streamoff k = 0; k < whole; ++k)
        {
            // Taken before the facet is added, so it is the running number over all chunks, and 3
            // * face is where its corners start in m_rawVertices.
            const int face = static_cast<int>(m_faces.size());
            if (debugOn && face % 10000 == 0)
                m_logger->debug(std::to_string(face) + " faces read...");
            // Skips the stored normal, which is not used; the corners follow at offsets 0, 12 and
            // 24 from here.
            const unsigned char* record = chunk.data() + k * facetBytes + 12;
            XYZ corner[3];
            for (int c = 0; c < 3; ++c)
            {
                corner[c].x = detail::readFloat32LE(record + 12 * c);
                corner[c].y = detail::readFloat32LE(record + 12 * c + 4);
                corner[c].z = detail::readFloat32LE(record + 12 * c + 8);
            }
            // Must come before extendBounds: one infinite corner would make the range, and with it
            // the cell size, infinite for the whole mesh.
            if (!isFinite(corner[0]) || !isFinite(corner[1]) || !isFinite(corner[2]))
                throw std::runtime_error(
                    "Stl::read -- Facet " + std::to_string(face) +
                    " (counted from 0) has a vertex coordinate that is not a finite number.");
            // Starts the box at a real corner, which also replaces whatever bounds the object held
            // before.
            if (face == 0)
            {
                m_bounds[0] = m_bounds[3] = corner[0].x;
                m_bounds[1] = m_bounds[4] = corner[0].y;
                m_bounds[2] = m_bounds[5] = corner[0].z;
            }
            for (int c = 0; c < 3; ++c)
            {
                extendBounds(corner[c]);
                m_rawVertices.push_back(corner[c]);
            }
            // For now the face points at its own three raw corners; compress2 overwrites these
            // numbers with point indices.
            m_faces.emplace_back(3 * face, 3 * face + 1, 3 * face + 2);
        }
        position += whole * facetBytes;
        if (got != wanted)
            throw refusal(readFailure, "The file could not be read past byte " +
                                           std::to_string(position + got) + " of " + std::to_string(size) +
                                           "; it changed or the disk failed while it was read.");
        // Only the last chunk can get here, since the others are multiples of 50 bytes. A file of
        // 84 + 120 bytes has 2 facets and 20 bytes left over. The facets parsed so far stay in the
        // members, but are not welded.
        if (whole * facetBytes != got)
            throw refusal(readFailure,
                          "The file has " + std::to_string(got - whole * facetBytes) +
                              " bytes after its last whole facet: a binary STL is an 84-byte header "
                              "and 50 bytes per facet, so the file is cut off or has bytes appended.");
    }
    m_logger->debug("Done.");
    compress();
}

void Stl::compress()
{
    m_logger->debug("Set ranges...");
    for (int a = 0; a < 3; ++a)
        m_ranges[a] = m_bounds[a + 3] - m_bounds[a];
    m_logger->debug("Done.");
    m_logger->debug("Start init deltas...");
    // The cells are made a trace wider than a hundredth of the range so that the largest corner
    // still falls inside the grid. With a range of 100 the delta is 1.000001 and that corner lies
    // at 99.9999, in cell 99; without the factor it would lie at 100 and be rejected by compress2.
    for (int a = 0; a < 3; ++a)
        m_deltas[a] = m_ranges[a] * 1.000001 / gridSize;
    m_logger->debug("Done.");
    m_logger->debug("Start compression...");
    compress2();
    m_logger->debug("Done.");
}

void Stl::compress2()
{
    m_logger->debug("Starting compression (compress2)...");
    // Repeated calls do nothing until markUncompressed is called.
    if (m_compressed)
        return;
    // Has to precede the flat test: compress on a new object computes zero deltas, yet having
    // nothing to weld is no error.
    if (m_points.empty() && m_rawVertices.empty() && m_faces.empty())
    {
        m_logger->warn("Stl::compress2 found no points, vertices, and faces to compress");
        m_compressed = true;
        return;
    }
    // The deltas are divisors below; on a flat axis 0 / 0 would give NaN and a misleading message
    // about the welding grid.
    if (m_deltas[0] == 0.0 || m_deltas[1] == 0.0 || m_deltas[2] == 0.0)
    {
        std::string axes;
        for (int a = 0; a < 3; ++a)
            if (m_deltas[a] == 0.0)
                axes += std::string(axes.empty() ? "" : " and ") + "xyz"[a];
        throw refusal(zeroDelta, "The surface is flat: every corner has the same " + axes +
                                     " coordinate (all-zero facets look like this), so it is no cast.");
    }
    // The welding grid is filled only once there is something to weld.
    if (m_cellFirst.empty())
    {
        m_cellFirst.assign(cellCount, -1);
        m_cellLast.assign(cellCount, -1);
    }

    const bool debugOn = m_logger->isDebugEnabled();
    if (debugOn)
    {
        m_logger->debug("Faces to index: " + std::to_string(m_faces.size()));
        m_logger->debug("This many vertices: " + std::to_string(m_rawVertices.size()));
        m_logger->debug("Min: " + toString(m_bounds[0]) + " " + toString(m_bounds[1]) + " " +
                        toString(m_bounds[2]));
        m_logger->debug("Max: " + toString(m_bounds[3]) + " " + toString(m_bounds[4]) + " " +
                        toString(m_bounds[5]));
        m_logger->debug("Delta: " + toString(m_deltas[0]) + " " + toString(m_deltas[1]) + " " +
                        toString(m_deltas[2]));
    }

    const std::size_t faceCount = m_faces.size();
    // Guards the unchecked access to m_rawVertices[3 * j + i] in the loop.
    if (m_rawVertices.size() < faceCount * 3)
        throw std::runtime_error("Stl::compress2 -- Fewer vertices than the faces need.");
    for (std::size_t j = 0; j < faceCount; ++j)
    {
        if (debugOn && j % 10000 == 0)
            m_logger->debug(std::to_string(j) + " faces processed.");
        for (int i = 0; i < 3; ++i)
        {
            // The corner is found by its position, not through the face entry, so the entries can
            // be overwritten while the loop runs.
            const XYZ& p = m_rawVertices[3 * j + i];
            const double fx = (p.x - m_bounds[0]) / m_deltas[0];
            const double fy = (p.y - m_bounds[1]) / m_deltas[1];
            const double fz = (p.z - m_bounds[2]) / m_deltas[2];
            // Written so that NaN fails too.
            if (!(fx >= 0.0 && fx < gridSize && fy >= 0.0 && fy < gridSize && fz >= 0.0 && fz < gridSize))
                throw std::runtime_error("Stl::compress2 -- Vertex " + std::to_string(i) + " of face " +
                                         std::to_string(j) + " lies outside the welding grid.");
            // The range test above makes this cast valid; for values that are not negative,
            // cutting off the fraction rounds down to the cell number.
            const int cx = static_cast<int>(fx), cy = static_cast<int>(fy), cz = static_cast<int>(fz);
            if (debugOn && j == 0)
            {
                m_logger->debug(std::to_string(j) + "-" + std::to_string(i) + ": " + toString(p.x) + ", " +
                                toString(p.y) + ", " + toString(p.z));
                m_logger->debug("0-" + std::to_string(i) + ": " + std::to_string(cx) + ", " +
                                std::to_string(cy) + ", " + std::to_string(cz));
            }
            // Numbers the cells with z running fastest: cell (2, 3, 4) is (2 * 100 + 3) * 100 + 4
            // = 20304, and the highest is 999,999.
            const int cell = (cx * gridSize + cy) * gridSize + cz;
            int found = -1;
            // Walks the points of this one cell only, which spares comparing the corner with every
            // point found so far.
            for (int q = m_cellFirst[cell]; q >= 0; q = m_nextInCell[q])
            {
                const XYZ& o = m_points[q];
                // The axes are compared one by one and the first match wins, so a welded corner
                // takes the coordinates of the point stored first: x = 2.0000004 joins a point at
                // x = 2, x = 2.000002 does not.
                if (std::fabs(p.x - o.x) < weldTolerance && std::fabs(p.y - o.y) < weldTolerance &&
                    std::fabs(p.z - o.z) < weldTolerance)
                {
                    found = q;
                    break;
                }
            }
            if (found < 0)
            {
                // m_points and m_nextInCell grow together, one entry per point, so a point's index
                // also finds its successor in the chain.
                found = static_cast<int>(m_points.size());
                m_points.push_back(p);
                m_nextInCell.push_back(-1);
                // The old last point must be linked before m_cellLast moves on, or the end of the
                // chain would be lost.
                if (m_cellFirst[cell] < 0)
                    m_cellFirst[cell] = found;
                else
                    m_nextInCell[m_cellLast[cell]] = found;
                m_cellLast[cell] = found;
            }
            // Two corners of one facet may get the same index; such a face is kept, so the face
            // count does not change.
            m_faces[j][i] = found;
        }
    }
    if (debugOn)
        m_logger->debug("Made points: " + std::to_string(m_points.size()));
    // Set only after the last face, so a throw on the way leaves the mesh marked as not
    // compressed.
    m_compressed = true;
}

} // namespace KTV
