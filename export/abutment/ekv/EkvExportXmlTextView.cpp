#include "export/abutment/ekv/EkvExportXmlTextView.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

EkvExportXmlTextView::EkvExportXmlTextView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component, {kTypeId}),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.ekvexportxmltextview"))
{
}

EkvExportXmlTextView::~EkvExportXmlTextView() = default;

bool EkvExportXmlTextView::definition(std::string)
{
    return KTV_PENDING();
}

bool EkvExportXmlTextView::body(std::ostream&)
{
    return KTV_PENDING();
}

void EkvExportXmlTextView::writeModelElement(std::ostream&, const std::string&, const std::string&,
                                             const std::string&, const std::string&)
{
    KTV_PENDING();
}

} // namespace KTV
