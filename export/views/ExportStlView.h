#pragma once
// Base of the STL export views.

#include "export/views/ExportView.h"
#include "geometry/vocabulary/Point3.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class AbutmentComp;
class AbutmentParameters;
class CementedCrownComp;
class Logger;
class TriangleMesh;

// Concrete STL views write their file in definition and give body an empty answer.
class ExportStlView : public ExportView
{
public:
    // Type identifier of the base itself.
    ExportStlView(const std::string& name, brandel::Component* component);
    ~ExportStlView() override;

    bool body(std::ostream& out) override = 0;
    // Its own identifier, else ExportView's answer.
    bool isA(int typeId) const override;

    // Merges the cap solid of the view's abutment (rings of ringSamples points) into out: 0 on
    // success, -1 when the component is no abutment, else the disc triangulation's code.
    int buildCapMesh(TriangleMesh& out, int ringSamples);
    // Appends the base that leads from the ring points down to a disc of the implant interface's
    // diameter: 0 on success.
    int buildFixtureBase(TriangleMesh& mesh, const std::vector<Point3>& ringPoints, AbutmentComp* abutment);
    // The crown's inner abutment parameters with the shoulders widened by lateralGap and the
    // occlusal values lowered by occlusalGap; -1 without abutment or crown.
    int computeFixtureAbutmentParameters(AbutmentComp* abutment, CementedCrownComp* crown, double lateralGap,
                                         double occlusalGap, AbutmentParameters& parameters);

    // True when mesh is a closed, manifold solid wound outward (checkClosure, corners welded at
    // 1e-4 mm). Otherwise logs an ERROR naming path's file, the open-loop and non-manifold edge counts,
    // the largest loop's edge count and centroid (mm, the mesh's frame) and the volume, and answers
    // false: the caller writes no file.
    bool isWritableSolid(const TriangleMesh& mesh, const std::string& path) const;

protected:
    ExportStlView(const std::string& name, brandel::Component* component,
                  const ExportViewDescription& description);
    std::shared_ptr<Logger> m_logger;

public:
    // 1 ASCII STL, any other value binary; set by the product writer.
    int stlFileType = 0;
};

// The debug text of a built mesh: label, vertex count, then "#triangles = " and the triangle count.
std::string meshCounts(const char* label, const TriangleMesh& mesh);

} // namespace KTV
