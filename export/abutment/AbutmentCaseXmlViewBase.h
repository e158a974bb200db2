#pragma once
// Abutment case XML views.

#include "export/views/ExportTextView.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class AbutmentComp;
class Logger;
class ConusAbutmentComp;
class TitaniumAbutmentComp;
class ZirconiaAbutmentComp;

// The shared steps of the family; each view class gives its description. definition writes the
// case XML of the component's kind (zirconia, conus or titanium) as a CR LF file and answers
// false when the file could not be written; element texts are escaped.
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
    // The conus and titanium writers' shared sequence.
    int writeTitaniumKindXml(TitaniumAbutmentComp& abutment, bool conus, const std::string& path);
    // Declaration, root start tag, the elements at two blanks, root end tag; 0, or -1 when the
    // file could not be written (logged when logOpenFailure).
    int writeCaseFile(AbutmentComp& abutment, const std::string& path, bool logOpenFailure,
                      const std::function<void(std::ostream&)>& elements);
};

} // namespace KTV
