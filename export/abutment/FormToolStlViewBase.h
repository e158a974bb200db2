#pragma once
// Abutment base STL views with the machining form tools.

#include "export/views/ExportStlView.h"
#include "geometry/vocabulary/Point3.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace KTV
{

class CoordinateFrame;
class Polyline;
class TriangleMesh;

// The shared steps of the family; each view class gives its description.
class FormToolStlViewBase : public ExportStlView
{
protected:
    FormToolStlViewBase(const std::string& name, brandel::Component* component,
                        const ExportViewDescription& description);

public:
    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    // Cap, post and pyramid in order; 0 on success.
    int addMachiningFormTools(TriangleMesh& mesh);
    int buildMachiningPost(TriangleMesh& mesh);
    int buildPyramid(TriangleMesh& mesh);
    // The closed loop of the pyramid top; returns 0.
    int GenPyramidTop(TriangleMesh& mesh, std::vector<Point3>& points, int count, bool reverse);
    // The four corners; returns 0.
    int getPyramidTopCorners(TriangleMesh& mesh, std::vector<Point3>& corners);
    // Points of every form-tool circle and of the cap.
    int resolution = 41;

private:
    // The post the last buildMachiningPost appended: its two circles, its triangles' range and
    // their corners.
    struct AppendedPost
    {
        std::vector<Point3> lower, upper;
        int first = -1, end = -1;
        std::vector<Point3> corners;
    };
    AppendedPost m_post;
    // When the pyramid's circle is a circle of that post (its top, or lower with the post's part
    // above inside the pyramid) and the pyramid stands on it or hangs from the top into or round the
    // post, replaces the post by the one surface around both tools and answers true; a flat pyramid
    // lying on the post's top adds nothing (true, the post kept). Otherwise leaves the mesh as it is.
    bool joinPostInPyramid(TriangleMesh& mesh, std::vector<Polyline>& outlines, const CoordinateFrame& frame);
};

} // namespace KTV
