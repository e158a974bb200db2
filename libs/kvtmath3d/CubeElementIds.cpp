/*
 * Prints cube element and cube space ids as a type name followed by the number, through one shared
 * helper. The overloads stand in the namespaces of their enumerations, where argument-dependent
 * lookup finds them.
 */
#include "kvtmath3d/CubeElementIds.h"
#include "kvtmath3d/CubeSpaceIds.h"

#include <cstring>
#include <ostream>

namespace kvt {
namespace {

// Takes the value as unsigned, so the insertion below picks the standard operator and does not
// call an enumeration's overload again.
std::ostream& WriteLabelled(std::ostream& io_stream, const char* ip_label, unsigned i_value) {
  // Written unformatted: a width set on the stream applies to the number.
  io_stream.write(ip_label, static_cast<std::streamsize>(std::strlen(ip_label)));
  // With a width of 4 and the default fill, 9 prints as three blanks and the digit; the insertion
  // then resets the width.
  io_stream << i_value;
  return io_stream;
}

} // namespace

namespace CubeElementIds {

std::ostream& operator<<(std::ostream& io_stream, Vertex i_value) {
  return WriteLabelled(io_stream, "CubeElementIds::Vertex with value: ", i_value);
}

std::ostream& operator<<(std::ostream& io_stream, Edge i_value) {
  return WriteLabelled(io_stream, "CubeElementIds::Edge with value: ", i_value);
}

std::ostream& operator<<(std::ostream& io_stream, Face i_value) {
  return WriteLabelled(io_stream, "CubeElementIds::Face with value: ", i_value);
}

std::ostream& operator<<(std::ostream& io_stream, Cube i_value) {
  return WriteLabelled(io_stream, "CubeElementIds::Cube with value: ", i_value);
}

} // namespace CubeElementIds

namespace CubeSpaceIds {

std::ostream& operator<<(std::ostream& io_stream, Orientation i_value) {
  return WriteLabelled(io_stream, "CubeSpaceIds::Orientation with value: ", i_value);
}

std::ostream& operator<<(std::ostream& io_stream, Plane i_value) {
  return WriteLabelled(io_stream, "CubeSpaceIds::Plane with value: ", i_value);
}

// No enumerator names are looked up, so a value without a name prints in the same way.
std::ostream& operator<<(std::ostream& io_stream, Volume i_value) {
  return WriteLabelled(io_stream, "CubeSpaceIds::Volume with value: ", i_value);
}

} // namespace CubeSpaceIds
} // namespace kvt
