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

    // The clock of the "time = " line (seconds since the epoch); the system clock unless set.
    void setClock(std::function<std::time_t()> clock) { m_clock = std::move(clock); }

protected:
    std::shared_ptr<Logger> m_logger;

private:
    std::function<std::time_t()> m_clock;
};

// "2019-Jul-29 14:46:18": the local time of when, whatever the process locale. Throws
// std::runtime_error "could not convert calendar time to local time" when the conversion fails.
std::string formatExportLocalTime(std::time_t when);

} // namespace KTV
