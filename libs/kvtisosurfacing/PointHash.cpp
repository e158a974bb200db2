/*
 * Hashes each coordinate's bytes and joins the three results by XOR, so the order of the
 * coordinates does not matter to the hash.
 */
#include "kvtisosurfacing/PointHash.h"

#include <cstdint>
#include <cstring>

namespace kvt {

namespace {

std::uint32_t HashCoordinate(double i_value) {
  if (i_value == 0.0) {
    // -0.0 also passes the test and loses its sign bit here.
    i_value = 0.0;
  }
  unsigned char bytes[sizeof(double)];
  std::memcpy(bytes, &i_value, sizeof(double));
  std::uint32_t hash = 2166136261u;
  for (unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 16777619u;
  }
  return hash;
}

} // namespace

std::size_t PointHash::operator()(const Eigen::Vector3d& i_point) const {
  return HashCoordinate(i_point.x()) ^ HashCoordinate(i_point.y()) ^ HashCoordinate(i_point.z());
}

} // namespace kvt
