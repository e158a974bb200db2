#pragma once
// Abutment case XML of the angulated screw access titanium abutment product.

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

// Writes its own file in definition (always true); the writer per abutment kind is chosen from the
// component.
class AsaTiExportXmlView : public ExportTextView
{
public:
    AsaTiExportXmlView(const std::string& name, brandel::Component* component);
    ~AsaTiExportXmlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

private:
    int writeConusXml(ConusAbutmentComp* component, const std::string& path);
    int writeTitaniumXml(TitaniumAbutmentComp* component, const std::string& path);
    // 0, or -1 when the file cannot be opened.
    int writeZirconiaXml(ZirconiaAbutmentComp* component, const std::string& path);

protected:
    std::shared_ptr<Logger> m_logger;
    // Two blanks while child elements are written.
    std::string m_indent;
};

} // namespace KTV
