#pragma once

#include <memory>
#include <vector>

#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"
#include "kvtmesh/SimplexMesh.h"

namespace kvt
{

/// A closed mesh's signed distance whose sign is the parity of the mesh's crossings on the ray from the
/// point towards +y: inside (negative) where the ray crosses the mesh an odd number of times. The
/// magnitude and gradient come from i_distance (the mesh's distance field), whose pseudo-normal sign errs
/// beside a fold of the surface, however far away (under a crown's folded rim it called points inside
/// down to the crown's box); the gradient is turned with the value where the two signs differ. The ray's
/// (x, z) is moved off the mesh's vertices and edges by a fixed 1e-7 mm step, so a ray through an edge is
/// counted once. Owns a clone of i_distance and shares the mesh; columns of 0.25 mm over the mesh's
/// x-z extent list the triangles over them. Evaluation is const and lock-free from any number of threads.
class ParitySignedDistanceField final : public Clonable<IScalarField<3>, ParitySignedDistanceField>
{
public:
    using Mesh = SimplexMesh<2, 3, float>;

    /// Throws std::invalid_argument for a null mesh or a mesh without triangles.
    ParitySignedDistanceField(const IScalarField<3>& i_distance, std::shared_ptr<const Mesh> ip_mesh);
    ParitySignedDistanceField(const ParitySignedDistanceField& i_other);
    ParitySignedDistanceField& operator=(const ParitySignedDistanceField&) = delete;
    ~ParitySignedDistanceField() override;

    /// The parity of the mesh's crossings above i_point: true for an odd count.
    bool IsInside(const Point& i_point) const;

private:
    struct Columns;

    double Evaluate_(const Point& i_point) const override;
    EvaluationAndGradient<3> EvaluateWithGradient_(const Point& i_point) const override;

    std::unique_ptr<IScalarField<3>> m_distance;
    std::shared_ptr<const Columns> m_columns;
};

} // namespace kvt
