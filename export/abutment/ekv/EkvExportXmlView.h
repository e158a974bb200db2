#pragma once
// Case XML of a healing abutment.

#include "export/views/ExportTextView.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;

class EkvExportXmlView : public ExportTextView
{
public:
    EkvExportXmlView(const std::string& name, brandel::Component* component);
    ~EkvExportXmlView() override;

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
