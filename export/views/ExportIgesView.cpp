#include "export/views/ExportIgesView.h"

#include "services/Pending.h"

namespace KTV
{

ExportIgesView::ExportIgesView(const std::string& name, brandel::Component* component)
    : ExportView(name, component)
{
}

ExportIgesView::~ExportIgesView() = default;

int ExportIgesView::getTypeId() const
{
    return KTV_PENDING();
}

bool ExportIgesView::isA(int) const
{
    return KTV_PENDING();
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
