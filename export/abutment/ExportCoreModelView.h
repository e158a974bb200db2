#pragma once
// Core model STL of an abutment.

#include "export/abutment/CoreModelStlViewBase.h"

#include <iosfwd>
#include <string>

namespace KTV
{

class ExportCoreModelView : public CoreModelStlViewBase
{
public:
    static constexpr int kTypeId = 9201;

    ExportCoreModelView(const std::string& name, brandel::Component* component)
        : CoreModelStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
