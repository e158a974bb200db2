#pragma once
// Crown case XML views.

#include "export/views/ExportTextView.h"

#include <ctime>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class CementedCrownComp;
class Logger;

// The shared steps of the family; each view class gives its description, whose type identifier
// selects the elements, the crown class, the logger and the error message.
class CrownCaseXmlViewBase : public ExportTextView
{
protected:
    CrownCaseXmlViewBase(const std::string& name, brandel::Component* component,
                         const ExportViewDescription& description);

public:
    // False for a component of another crown class, a crown whose tooth unit has no abutment, or
    // a file that could not be written.
    bool definition(std::string path) override;
    // Writes nothing.
    bool body(std::ostream& out) override;
    // 0 when the file was written and closed, -1 when opening or closing fails or the crown's
    // tooth unit has no abutment.
    int writeCaseXml(CementedCrownComp* crown, const std::string& path);
    // indent, the element with the three values separated by blanks, a line end.
    void writeXmlVectorElement(std::ostream& out, const std::string& name, double x, double y, double z);

protected:
    std::shared_ptr<Logger> m_logger;
    std::string indent;
};

} // namespace KTV
