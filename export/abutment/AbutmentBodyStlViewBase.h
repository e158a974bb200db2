#pragma once
// Abutment body STL views.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// The shared steps of the family; each view class gives its description.
class AbutmentBodyStlViewBase : public ExportStlView
{
protected:
    AbutmentBodyStlViewBase(const std::string& name, brandel::Component* component,
                            const ExportViewDescription& description);

public:
    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
};

} // namespace KTV
