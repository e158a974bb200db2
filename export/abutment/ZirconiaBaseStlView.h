#pragma once
// Body STL of a zirconia abutment.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// Records the body measures on the component.
class ZirconiaBaseStlView : public ExportStlView
{
public:
    ZirconiaBaseStlView(const std::string& name, brandel::Component* component);
    ~ZirconiaBaseStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
