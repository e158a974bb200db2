#pragma once
// Willemin machining part of the angulated screw access titanium abutment.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// Writes the solid in export coordinates with its machining bodies; false when the source solid is
// invalid. The constructor takes the class logger.
class AsaTiWilleminStlView : public ExportStlView
{
public:
    AsaTiWilleminStlView(const std::string& name, brandel::Component* component);
    ~AsaTiWilleminStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

    // Points on every circle and on the top outline.
    int resolution = 41;
    // Copied to the component after writing.
    int postExposureFlag = 1;
    // Copied to the component after writing.
    double postLength = 0.0;
};

} // namespace KTV
