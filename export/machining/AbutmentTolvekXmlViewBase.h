#pragma once
// Tolvek XML views of abutments; the healing abutment's uses the abutment's steps unchanged.

#include "export/views/ExportView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// The shared steps of the family; each view class gives its description.
class AbutmentTolvekXmlViewBase : public ExportView
{
protected:
    AbutmentTolvekXmlViewBase(const std::string& name, brandel::Component* component,
                              const ExportViewDescription& description);

public:
    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
};

} // namespace KTV
