#include "export/views/ExportIgesView.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

ExportIgesView::ExportIgesView(const std::string& name, brandel::Component* component)
    : ExportIgesView(name, component, {TypeIds::ExportIgesView})
{
}

ExportIgesView::ExportIgesView(const std::string& name, brandel::Component* component,
                               const ExportViewDescription& description)
    : ExportView(name, component, description)
{
}

ExportIgesView::~ExportIgesView() = default;

bool ExportIgesView::isA(int typeId) const
{
    return typeId == TypeIds::ExportIgesView || ExportView::isA(typeId);
}

void ExportIgesView::setTemporarySubfolder(const std::string&)
{
    KTV_PENDING();
}

int ExportIgesView::decimate(std::vector<Point3>&, int)
{
    return KTV_PENDING();
}

int ExportIgesView::resampleClosedCurve(std::vector<Point3>&, std::vector<Point3>&, int, int)
{
    return KTV_PENDING();
}

int ExportIgesView::equalizeSpacing(std::vector<Point3>&, bool)
{
    return KTV_PENDING();
}

bool ExportIgesView::writeCurve(const std::vector<Point3>*, IgesNode*&, IgesNode*&, const IgesDirectoryEntry*,
                                bool)
{
    return KTV_PENDING();
}

} // namespace KTV
