/*
 * Cuts fans and strips into single triangles for containers that have no form of their own for
 * them. The public calls check the length before the virtual hooks run, so an override reached
 * this way has at least three indices.
 */
#include "kvtisosurfacing/ITriangleContainer.h"

#include <stdexcept>

namespace kvt {

namespace {

void CheckAtLeastThree(const std::vector<unsigned int>& i_indices) {
  if (i_indices.size() < 3) {
    throw std::out_of_range("At least 3 vertices should be passed.");
  }
}

} // namespace

void ITriangleContainer::AddTriangleFan(const std::vector<unsigned int>& i_indices) {
  CheckAtLeastThree(i_indices);
  AddTriangleFan_(i_indices);
}

void ITriangleContainer::AddTriangleStrip(const std::vector<unsigned int>& i_indices) {
  CheckAtLeastThree(i_indices);
  AddTriangleStrip_(i_indices);
}

void ITriangleContainer::AddTriangleFan_(const std::vector<unsigned int>& i_indices) {
  for (std::size_t k = 1; k + 1 < i_indices.size(); ++k) {
    AddTriangle_({i_indices[0], i_indices[k], i_indices[k + 1]});
  }
}

void ITriangleContainer::AddTriangleStrip_(const std::vector<unsigned int>& i_indices) {
  for (std::size_t k = 0; k + 2 < i_indices.size(); ++k) {
    if (k % 2 == 0) {
      AddTriangle_({i_indices[k], i_indices[k + 1], i_indices[k + 2]});
    } else {
      // Odd triangles swap their last two indices to keep the winding: 0, 1, 2, 3 gives (0, 1, 2)
      // and (1, 3, 2).
      AddTriangle_({i_indices[k], i_indices[k + 2], i_indices[k + 1]});
    }
  }
}

} // namespace kvt
