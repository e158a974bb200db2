#pragma once
// Core STL of an angulated screw access titanium abutment.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

class AsaTiCoreStlView : public ExportStlView
{
public:
    AsaTiCoreStlView(const std::string& name, brandel::Component* component);
    ~AsaTiCoreStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
