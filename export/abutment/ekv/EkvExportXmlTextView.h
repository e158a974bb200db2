#pragma once
// Viewer XML of a healing abutment.

#include "export/views/ExportTextView.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Writes <case>-<tooth>_h<ext> in the folder of the path; false (logged) when a folder or the file
// cannot be made.
class EkvExportXmlTextView : public ExportTextView
{
public:
    static constexpr int kTypeId = 9111;

    EkvExportXmlTextView(const std::string& name, brandel::Component* component);
    ~EkvExportXmlTextView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    // One healingAbutment element.
    void writeModelElement(std::ostream& out, const std::string& modelName,
                           const std::string& coordinateSystem, const std::string& format,
                           const std::string& fileName);

protected:
    std::string xmlIndent() const override { return m_indent; }

    std::shared_ptr<Logger> m_logger;
    // Two blanks while child elements are written.
    std::string m_indent;
};

} // namespace KTV
