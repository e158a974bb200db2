#pragma once
// Willemin machining part of the conus abutment.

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
class ConusWilleminStlView : public WilleminStlViewBase
{
public:
    static constexpr int kTypeId = 9159;

    ConusWilleminStlView(const std::string& name, brandel::Component* component)
        : WilleminStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
