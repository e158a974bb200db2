#pragma once
// Insertion-guide XML of the lab files.

#include "export/views/ExportTextView.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;

// False when the folder or the file cannot be made.
class ExportAigXmlView : public ExportTextView
{
public:
    ExportAigXmlView(const std::string& name, brandel::Component* component);
    ~ExportAigXmlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

protected:
    std::shared_ptr<Logger> m_logger;
    // Two blanks while child elements are written.
    std::string m_indent;
};

} // namespace KTV
