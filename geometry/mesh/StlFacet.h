#pragma once
// One STL facet: normal and three corners.

#include "geometry/vocabulary/Triplet.h"

#include <iosfwd>

namespace KTV
{

// Facet record of the STL reader and of the writers of the drawable mesh objects.
// A new facet is all zero. Format 1 is binary (little-endian float32), format 0 text.
struct StlFacet
{
    // 41 characters: the start of a binary header (padded with zeros to 80 bytes) and the
    // first line of a text file.
    static const char* const producerText;

    XYZ normal{0.0, 0.0, 0.0};
    XYZ vertex1{0.0, 0.0, 0.0};
    XYZ vertex2{0.0, 0.0, 0.0};
    XYZ vertex3{0.0, 0.0, 0.0};

    // Format 1: reads twelve float32 values (normal, then the three vertices). The stream's
    // state tells whether they were all there. Other formats read nothing.
    void read(std::istream& in, int format);
    // Format 1: the twelve values as float32 (48 bytes, no attribute bytes).
    // Format 0: the "facet normal ... endfacet" text block in the stream's number format.
    void write(std::ostream& out, int format) const;
};

namespace detail
{
// Little-endian float32 at p.
float readFloat32LE(const unsigned char* p);
void writeFloat32LE(unsigned char* p, float v);
} // namespace detail

} // namespace KTV
