#pragma once
// Export image views of abutments.

#include "export/views/ExportView.h"

#include <iosfwd>
#include <string>

class vtkCamera;

namespace KTV
{

// Renders the abutment solid (or the healing model) placed by its POI off screen at 1200 x 1200
// with the label "FACIAL SIDE" and writes the JPEG to the file or the stream. Needs an X display.
// Each view class gives its description.
class AbutmentImageViewBase : public ExportView
{
protected:
    AbutmentImageViewBase(const std::string& name, brandel::Component* component,
                          const ExportViewDescription& description);

public:
    bool definition(std::string path) override;
    bool body(std::ostream& out) override;

private:
    // One render; the JPEG goes to the file at path or to out.
    bool render(const std::string* path, std::ostream* out);
};

namespace detail
{
// The image camera for the poly data bounds (xmin, xmax, ymin, ymax, zmin, zmax): seen from -x at
// the larger of the y and z half extents over tan(view angle / 2), y down, parallel scale 1.2 hy.
void placeImageCamera(const double bounds[6], vtkCamera* camera);
} // namespace detail

} // namespace KTV
