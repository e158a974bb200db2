#pragma once
// Other abutment XML views.

#include "export/views/ExportTextView.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class AbutmentComp;
class Logger;

// The shared steps of the family; each view class gives its description.
class AbutmentXmlViewBase : public ExportTextView
{
protected:
    AbutmentXmlViewBase(const std::string& name, brandel::Component* component,
                        const ExportViewDescription& description);

public:
    bool definition(std::string path) override;
    bool body(std::ostream& out) override;

protected:
    std::string xmlIndent() const override { return m_indent; }

    std::shared_ptr<Logger> m_logger;
    // Two blanks while child elements are written.
    std::string m_indent;

private:
    // The insertion guide's abutmentUnitView document.
    bool writeInsertionGuide(AbutmentComp& abutment, const std::string& path);
    // The healing abutment's case XML.
    bool writeHealingCaseXml(AbutmentComp& abutment, const std::string& path);
};

} // namespace KTV
