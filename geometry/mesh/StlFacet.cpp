/*
 * Converts a single STL facet between memory and a stream. In binary form both directions go
 * through a 48-byte buffer and the two little-endian helpers in detail, which the mesh reader in
 * Stl.cpp also draws on; the text form can only be written.
 */
#include "geometry/mesh/StlFacet.h"

#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>

namespace KTV
{

//                                          1         2         3         4
//                                 12345678901234567890123456789012345678901
const char* const StlFacet::producerText = "Quorvane dental design editor STL output.";

namespace detail
{
float readFloat32LE(const unsigned char* p)
{
    // Shifting gives the same bits on any host byte order, and memcpy reinterprets them without
    // breaking aliasing rules: 00 00 80 3F becomes 0x3F800000, which is 1.0.
    const std::uint32_t bits = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                               (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void writeFloat32LE(unsigned char* p, float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    p[0] = static_cast<unsigned char>(bits);
    p[1] = static_cast<unsigned char>(bits >> 8);
    p[2] = static_cast<unsigned char>(bits >> 16);
    p[3] = static_cast<unsigned char>(bits >> 24);
}
} // namespace detail

void StlFacet::read(std::istream& in, int format)
{
    if (format != 1)
        return;
    // Normal and corners only; the two attribute bytes of a file record stay in the stream for the
    // caller to skip.
    unsigned char buffer[48];
    in.read(reinterpret_cast<char*>(buffer), sizeof buffer);
    // Leaves before any assignment, so a short read keeps the facet's old values.
    if (!in)
        return;
    XYZ* records[4] = {&normal, &vertex1, &vertex2, &vertex3};
    for (int r = 0; r < 4; ++r)
    {
        records[r]->x = detail::readFloat32LE(buffer + 12 * r);
        records[r]->y = detail::readFloat32LE(buffer + 12 * r + 4);
        records[r]->z = detail::readFloat32LE(buffer + 12 * r + 8);
    }
}

void StlFacet::write(std::ostream& out, int format) const
{
    const XYZ* records[4] = {&normal, &vertex1, &vertex2, &vertex3};
    if (format == 1)
    {
        unsigned char buffer[48];
        for (int r = 0; r < 4; ++r)
        {
            // Coordinates are held as double and lose precision here.
            detail::writeFloat32LE(buffer + 12 * r, static_cast<float>(records[r]->x));
            detail::writeFloat32LE(buffer + 12 * r + 4, static_cast<float>(records[r]->y));
            detail::writeFloat32LE(buffer + 12 * r + 8, static_cast<float>(records[r]->z));
        }
        out.write(reinterpret_cast<const char*>(buffer), sizeof buffer);
    }
    else if (format == 0)
    {
        out << "facet normal " << normal.x << " " << normal.y << " " << normal.z << "\n";
        out << "outer loop\n";
        // Starts at 1 because entry 0 is the normal, written above.
        for (int r = 1; r < 4; ++r)
            out << "vertex " << records[r]->x << " " << records[r]->y << " " << records[r]->z << "\n";
        out << "endloop\n";
        out << "endfacet\n";
    }
}

} // namespace KTV
