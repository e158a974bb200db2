#pragma once
// Creation of the context components of the cast features.

#include "editor/base/CaseId.h"
#include "geometry/vocabulary/Point3.h"

#include <string>
#include <vector>

namespace KTV
{

class FeatureRestoration;
class MeshSurfaceComp;
class PlaneComp;
class PointMatrix;
class RestorationTargetComp;

// Null for a grid without rows or columns.
MeshSurfaceComp* createMeshSurfaceComp(const brandel::CaseId& caseId, int tooth, const PointMatrix& grid);
// Null with fewer than three points.
PlaneComp* createPlaneComp(const brandel::CaseId& caseId, int tooth, const std::vector<Point3>& points,
                           double width, double height);
RestorationTargetComp* createRestorationTargetComp(const brandel::CaseId& caseId, int tooth,
                                                   const FeatureRestoration& feature);

// The same under the name of the component's role (names are fixed once created).
MeshSurfaceComp* createMeshSurfaceComp(const brandel::CaseId& caseId, int tooth, const PointMatrix& grid,
                                       const std::string& name);
PlaneComp* createPlaneComp(const brandel::CaseId& caseId, int tooth, const std::vector<Point3>& points,
                           double width, double height, const std::string& name);
RestorationTargetComp* createRestorationTargetComp(const brandel::CaseId& caseId, int tooth,
                                                   const FeatureRestoration& feature,
                                                   const std::string& name);

} // namespace KTV
