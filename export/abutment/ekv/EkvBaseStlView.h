#pragma once
// Base STL of a healing abutment with its machining form tools.

#include "export/abutment/FormToolStlViewBase.h"
#include "geometry/vocabulary/Point3.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace KTV
{

class TriangleMesh;

class EkvBaseStlView : public FormToolStlViewBase
{
public:
    static constexpr int kTypeId = 9103;

    EkvBaseStlView(const std::string& name, brandel::Component* component)
        : FormToolStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
