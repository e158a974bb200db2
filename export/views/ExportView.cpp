#include "export/views/ExportView.h"

#include "editor/TypeIds.h"

namespace KTV
{

ExportView::ExportView(const std::string& name, brandel::Component* component)
    : ExportView(name, component, {TypeIds::ExportView})
{
}

ExportView::ExportView(const std::string& name, brandel::Component* component,
                       const ExportViewDescription& description)
    : brandel::Export(name, component), m_typeId(description.typeId)
{
}

ExportView::~ExportView() = default;

bool ExportView::run(const std::string& path)
{
    return definition(path);
}

bool ExportView::runOnStream(std::ostream& out)
{
    return body(out);
}

bool ExportView::definition(std::string)
{
    return true;
}

bool ExportView::body(std::ostream&)
{
    return true;
}

int ExportView::getTypeId() const
{
    return m_typeId;
}

bool ExportView::isA(int typeId) const
{
    return typeId == m_typeId || typeId == TypeIds::ExportView;
}

} // namespace KTV
