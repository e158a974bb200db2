#pragma once
// Viewer model of a healing abutment (STL, VTK or VTP).

#include "export/views/ExportStlView.h"
#include "export/views/ViewerModelStlViewBase.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// The healing model with its counterbore cut, decimated by "ViewModelLOD", placed by the stored
// case transform and the POI when "ViewModelCS" is "Global", written as STL, legacy VTK (with an STL
// twin) or VTK XML by the abutment's viewer file format.
class EkvExportViewStlView : public ExportStlView
{
public:
    static constexpr int kTypeId = 9110;

    EkvExportViewStlView(const std::string& name, brandel::Component* component);
    ~EkvExportViewStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
};

namespace detail
{
// The path with the four characters from its last "." replaced by ".stl".
std::string stlTwinPath(const std::string& path);
} // namespace detail

} // namespace KTV
