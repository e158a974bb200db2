#pragma once
// Core lab model STL: the core surface on a base with a post.

#include "export/views/ExportStlView.h"
#include "geometry/vocabulary/Point3.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace KTV
{

class TriangleMesh;

class ExportCoreLabModelView : public ExportStlView
{
public:
    static constexpr int kTypeId = 9203;

    ExportCoreLabModelView(const std::string& name, brandel::Component* component);
    ~ExportCoreLabModelView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    // Base side, bottom and post: 0, -1 below 15 margin points, else the bottom's tessellation code.
    int buildBase(std::vector<Point3>& margin, TriangleMesh& mesh);
    // 0 when the whole post was added, else the failing step's result.
    int addPost(TriangleMesh& mesh, double baseHeight, double postDiameter, double postLength);

protected:
    // The coordinate system setting reads "global".
    bool m_caseTransform = false;
    // Global and scanned with an "iTero" scanner.
    bool m_jawRotation = false;
};

} // namespace KTV
