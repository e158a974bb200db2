#pragma once
// STL of the crown on an abutment.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// False when the abutment's tooth unit has no crown.
class ExportCrownView : public ExportStlView
{
public:
    static constexpr int kTypeId = 9204;

    ExportCrownView(const std::string& name, brandel::Component* component);
    ~ExportCrownView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
};

} // namespace KTV
