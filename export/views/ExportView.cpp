/*
 * Gives export views their neutral base: run hands a path to definition and runOnStream hands a
 * stream to body, and both steps answer true without writing until a subclass overrides them. The
 * identifier stored at construction feeds getTypeId and isA. Two free helpers take a path's
 * extension and fetch a tooth's stored transform.
 */
#include "export/views/ExportView.h"

#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "editor/bus/TypeIds.h"
#include "geometry/transforms/Transformer.h"

#include <memory>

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

bool ExportView::finishRun()
{
    return true;
}

std::string fileExtension(const std::string& path)
{
    const std::string::size_type dot = path.find_last_of('.');
    const std::string::size_type slash = path.find_last_of("/\\");
    // A dot before the last separator belongs to a folder: "a.b/c" gives an empty text,
    // "a.b/c.stl" gives ".stl".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return path.substr(dot);
}

bool readStoredViewTransform(int caseNumber, int tooth, Transformer& out)
{
    // Cleared first, so the early false below cannot leave a caller's old values in out.
    out = Transformer();
    std::unique_ptr<TransformerDAO> transformers(TransformerDAOFactory::getDAO(""));
    if (!transformers)
        return false;
    out = transformers->read(caseNumber, tooth);
    return true;
}

} // namespace KTV
