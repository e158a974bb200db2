#pragma once
// Tolvek VTK model views of crowns.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// The shared steps of the family; each view class gives its description. A data file is written
// only through definition.
class TolvekVtkStlViewBase : public ExportStlView
{
protected:
    TolvekVtkStlViewBase(const std::string& name, brandel::Component* component,
                         const ExportViewDescription& description);

public:
    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
};

} // namespace KTV
