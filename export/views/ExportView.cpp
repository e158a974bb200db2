#include "export/views/ExportView.h"

#include "services/Pending.h"

namespace KTV
{

ExportView::ExportView(const std::string& name, brandel::Component* component)
    : brandel::Export(name, component)
{
}

ExportView::~ExportView() = default;

bool ExportView::run(const std::string&)
{
    return KTV_PENDING();
}

bool ExportView::runOnStream(std::ostream&)
{
    return KTV_PENDING();
}

bool ExportView::definition(std::string)
{
    return KTV_PENDING();
}

bool ExportView::body(std::ostream&)
{
    return KTV_PENDING();
}

int ExportView::getTypeId() const
{
    return KTV_PENDING();
}

bool ExportView::isA(int) const
{
    return KTV_PENDING();
}

} // namespace KTV
