#pragma once
// Willemin machining part of the angulated screw access titanium abutment.

#include "export/machining/WilleminStlViewBase.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// Writes the solid in export coordinates with its machining bodies; false when the source solid is
// invalid. The constructor takes the class logger.
class AsaTiWilleminStlView : public WilleminStlViewBase
{
public:
    static constexpr int kTypeId = 9124;

    AsaTiWilleminStlView(const std::string& name, brandel::Component* component)
        : WilleminStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
