#pragma once
// Case XML of a partial cut-back crown.

#include "export/views/ExportTextView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class CementedCrownComp;
class Logger;

// definition answers true once the component is the view's crown, whatever writing reports.
class PcbCrownExportXmlView : public ExportTextView
{
public:
    PcbCrownExportXmlView(const std::string& name, brandel::Component* component);
    ~PcbCrownExportXmlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

    // 0 when the file was written and closed, -1 when opening or closing fails.
    int writeCaseXml(CementedCrownComp* crown, const std::string& path);
    // indent, the element with the three values separated by blanks, a line end.
    void writeXmlVectorElement(std::ostream& out, const std::string& name, double x, double y, double z);

private:
    std::shared_ptr<Logger> m_logger;
    std::string indent;
};

} // namespace KTV
