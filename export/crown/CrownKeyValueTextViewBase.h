#pragma once
// Crown key-value text views, written through body.

#include "export/views/ExportTextView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

// The shared steps of the family; each view class gives its description.
class CrownKeyValueTextViewBase : public ExportTextView
{
protected:
    CrownKeyValueTextViewBase(const std::string& name, brandel::Component* component,
                              const ExportViewDescription& description);

public:
    bool body(std::ostream& out) override;

protected:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
