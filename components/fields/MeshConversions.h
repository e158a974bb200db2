#pragma once

#include <memory>

#include "kvtmesh/SimplexMesh.h"

class vtkPolyData;

namespace kvt
{

/// Fills io_poly_data with the mesh: one point per vertex (widened to double) and one triangle cell per
/// triangle, both in the mesh's order. Points and polys of io_poly_data are replaced. A null mesh leaves
/// empty points and polys.
void SimplexMeshToPolyData(const std::shared_ptr<const SimplexMesh<2, 3, float>>& i_mesh,
                           vtkPolyData* io_poly_data);

/// The triangle mesh of a poly data's points and polys: every point becomes a vertex; a cell of three
/// points a triangle, one of four points (a, b, c, d) the triangles (a, b, c) and (a, c, d); other cells are
/// skipped. A poly data without points or polys, or a null one, gives an empty mesh.
SimplexMesh<2, 3, float> PolyDataToSimplexMesh(vtkPolyData* i_poly_data);

} // namespace kvt
