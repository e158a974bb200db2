#pragma once
// Crown cut-back curve IGES views.

#include "export/views/ExportIgesView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;

// The shared steps of the family; each view class gives its description.
class CrownCutbackCurveIgesViewBase : public ExportIgesView
{
protected:
    CrownCutbackCurveIgesViewBase(const std::string& name, brandel::Component* component,
                                  const ExportViewDescription& description);

public:
    bool definition(std::string path) override;
    bool body(std::ostream& out) override;

protected:
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
