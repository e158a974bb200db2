#pragma once
// Tolvek XML views of crowns.

#include "export/views/ExportTextView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// The shared steps of the family; each view class gives its description.
class TolvekXmlTextViewBase : public ExportTextView
{
protected:
    TolvekXmlTextViewBase(const std::string& name, brandel::Component* component,
                          const ExportViewDescription& description);

public:
    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
};

} // namespace KTV
