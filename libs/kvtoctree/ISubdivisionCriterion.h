#pragma once

namespace kvt {
namespace octree {

/// Decides whether SubdivideTree splits the leaf under a stepper.
template <typename S> class ISubdivisionCriterion {
public:
  virtual ~ISubdivisionCriterion() = default;
  virtual bool ShouldSubdivide(const S& i_stepper) const = 0;
};

} // namespace octree
} // namespace kvt
