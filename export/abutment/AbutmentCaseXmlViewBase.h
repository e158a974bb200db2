#pragma once
// Abutment case XML views.

#include "export/views/ExportTextView.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;
class ConusAbutmentComp;
class TitaniumAbutmentComp;
class ZirconiaAbutmentComp;

// The shared steps of the family; each view class gives its description.
class AbutmentCaseXmlViewBase : public ExportTextView
{
protected:
    AbutmentCaseXmlViewBase(const std::string& name, brandel::Component* component,
                            const ExportViewDescription& description);

public:
    bool definition(std::string path) override;
    bool body(std::ostream& out) override;

protected:
    std::shared_ptr<Logger> m_logger;
    // Two blanks while child elements are written.
    std::string m_indent;

private:
    int writeConusXml(ConusAbutmentComp* component, const std::string& path);
    int writeTitaniumXml(TitaniumAbutmentComp* component, const std::string& path);
    // 0, or -1 when the file cannot be opened.
    int writeZirconiaXml(ZirconiaAbutmentComp* component, const std::string& path);
};

} // namespace KTV
