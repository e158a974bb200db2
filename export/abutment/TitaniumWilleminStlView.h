#pragma once
// Willemin machining part of the titanium abutment.

#include "export/machining/WilleminStlViewBase.h"
#include "geometry/vocabulary/Point3.h"

#include <iosfwd>
#include <string>

namespace KTV
{

class Polyline;
class TriangleMesh;

// Writes the solid in export coordinates with its machining bodies; false when the source solid is
// invalid. The constructor takes the class logger.
class TitaniumWilleminStlView : public WilleminStlViewBase
{
public:
    static constexpr int kTypeId = 9373;

    TitaniumWilleminStlView(const std::string& name, brandel::Component* component)
        : WilleminStlViewBase(name, component, {kTypeId})
    {
    }

    // Cap, post, web and top as the component needs them.
    int addMachiningParts(TriangleMesh& part);
    int addPostMesh(TriangleMesh& part);
    bool needsOcclusalCap();
    // Lengthens offset so the finishing tool of radius clears the part: 0, or -1 with offset kept.
    int adjustPostLength(double& offset, double partHeight, double toolRadius);
    double computeToolClearanceHeight(double toolRadius);
    // 1 when the post is exposed, 0 when not, -1 without a cylinder section.
    int computePostExposure();
};

} // namespace KTV
