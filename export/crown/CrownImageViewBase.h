#pragma once
// Crown image views.

#include "export/views/ExportView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// The shared steps of the family; each view class gives its description.
class CrownImageViewBase : public ExportView
{
protected:
    CrownImageViewBase(const std::string& name, brandel::Component* component,
                       const ExportViewDescription& description);

public:
    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
};

} // namespace KTV
