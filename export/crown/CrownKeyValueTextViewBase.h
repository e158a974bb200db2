#pragma once
// Crown key-value text views, written through body.

#include "export/views/ExportTextView.h"

#include <ctime>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

// The shared steps of the family; each view class gives its description, whose type identifier
// selects the layout, the crown class and the logger.
class CrownKeyValueTextViewBase : public ExportTextView
{
protected:
    CrownKeyValueTextViewBase(const std::string& name, brandel::Component* component,
                              const ExportViewDescription& description);

public:
    // False, writing nothing, for a component of another crown class or a crown whose tooth unit
    // has no abutment. Throws std::runtime_error when the clock cannot become local time.
    bool body(std::ostream& out) override;

protected:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
