#pragma once
// Viewer XML files of crowns and abutments.

#include "export/views/ExportTextView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;
struct Transformer;

// The shared steps of the family; each view class gives its description, whose type identifier
// selects the component class, the folder and file names, the elements and the messages. Values
// are escaped; definition answers false (logged) when a folder or the file cannot be made.
class ViewerXmlTextViewBase : public ExportTextView
{
protected:
    ViewerXmlTextViewBase(const std::string& name, brandel::Component* component,
                          const ExportViewDescription& description);

public:
    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    void writeUnitAttributes(std::ostream& out, int caseNumber, int tooth);
    void writeModel(std::ostream& out, const std::string& modelName, const std::string& coordinateSystem,
                    const std::string& format, const std::string& fileName);
    // The sixteen values row by row, separated by blanks.
    void writeMatrix(std::ostream& out, const Transformer& transform);
    void writeViewTransform(std::ostream& out);
    void writeLocation(std::ostream& out, const std::string& folder);
    void writeImplant(std::ostream& out);
    void writeRestoration(std::ostream& out);
    void writeTriple(std::ostream& out, double x, double y, double z);

protected:
    std::string xmlIndent() const override;

    std::shared_ptr<Logger> m_logger;
    std::string indent;
};

} // namespace KTV
