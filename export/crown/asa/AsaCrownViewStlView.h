#pragma once
// Viewer model file of an angulated screw access crown in the case viewer folder.

#include "export/views/ViewerModelStlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

// Decimated to the "ViewModelLOD" share; STL, legacy VTK or VTK XML poly data by the crown's view
// file format.
class AsaCrownViewStlView : public ViewerModelStlViewBase
{
public:
    static constexpr int kTypeId = 9122;

    AsaCrownViewStlView(const std::string& name, brandel::Component* component)
        : ViewerModelStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
