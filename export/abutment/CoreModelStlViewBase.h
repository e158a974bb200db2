#pragma once
// Core model and core surface views of abutments.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// The shared steps of the family; each view class gives its description.
class CoreModelStlViewBase : public ExportStlView
{
protected:
    CoreModelStlViewBase(const std::string& name, brandel::Component* component,
                         const ExportViewDescription& description);

public:
    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
};

} // namespace KTV
