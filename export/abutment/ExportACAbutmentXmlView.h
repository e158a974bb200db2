#pragma once
// Case XML of the abutment of a screw-retained crown.

#include "export/views/ExportTextView.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;

// False without writing when the component is no screw-retained crown.
class ExportACAbutmentXmlView : public ExportTextView
{
public:
    ExportACAbutmentXmlView(const std::string& name, brandel::Component* component);
    ~ExportACAbutmentXmlView() override;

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
