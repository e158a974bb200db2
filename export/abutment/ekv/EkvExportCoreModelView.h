#pragma once
// Core model STL of a healing abutment.

#include "export/abutment/CoreModelStlViewBase.h"

#include <iosfwd>
#include <string>

namespace KTV
{

class EkvExportCoreModelView : public CoreModelStlViewBase
{
public:
    static constexpr int kTypeId = 9109;

    EkvExportCoreModelView(const std::string& name, brandel::Component* component)
        : CoreModelStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
