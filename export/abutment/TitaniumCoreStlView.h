#pragma once
// Core STL of a titanium abutment.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// Records the core measures on the component.
class TitaniumCoreStlView : public ExportStlView
{
public:
    TitaniumCoreStlView(const std::string& name, brandel::Component* component);
    ~TitaniumCoreStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
