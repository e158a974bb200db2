#pragma once
// Viewer model file of an abutment, written to the given path.

#include "export/views/ViewerModelStlViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Text files when fileType is 1, else binary; the folder is made when missing.
class ExportViewStlView : public ViewerModelStlViewBase
{
public:
    static constexpr int kTypeId = 9214;

    ExportViewStlView(const std::string& name, brandel::Component* component)
        : ViewerModelStlViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
