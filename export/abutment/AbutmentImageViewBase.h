#pragma once
// Export image views of abutments.

#include "export/views/ExportView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// The shared steps of the family; each view class gives its description.
class AbutmentImageViewBase : public ExportView
{
protected:
    AbutmentImageViewBase(const std::string& name, brandel::Component* component,
                          const ExportViewDescription& description);

public:
    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
};

} // namespace KTV
