#pragma once
// Base of the key-value text and XML export views.

#include "export/views/ExportView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// Concrete text views give body a body; shade code and product tag come from the material rules
// of the view's component and the "Export" settings.
struct Transformer;

class ExportTextView : public ExportView
{
public:
    // Type identifier of the base itself.
    ExportTextView(const std::string& name, brandel::Component* component);

    bool body(std::ostream& out) override = 0;
    // Its own identifier, else ExportView's answer.
    bool isA(int typeId) const override;

    // 0.0 when tolerance > |value|, else value.
    static double zeroIfSmall(double value, double tolerance);
    // The product's shade code; empty without a cement-retained crown.
    std::string getShadeCode(const std::string& shade) const;
    // The product tag; empty without a cement-retained crown.
    std::string getProductTag() const;

    // "<Case_" name ">" and a line end.
    void writeCaseOpen(std::ostream& out, const std::string& caseName);
    // "</Case_" name ">" and a line end.
    void writeCaseClose(std::ostream& out, const std::string& caseName);
    // xmlIndent, then the unit view's attributes case="<caseId>" tooth="<tooth>".
    void writeUnitViewHeader(std::ostream& out, int caseId, int tooth);
    // xmlIndent, then <location locPath="<folder>"></location> and a line end.
    void writeLocationElement(std::ostream& out, const std::string& folder);
    // The viewer XML's implant element of the component's abutment interface, after xmlIndent.
    void writeImplantElement(std::ostream& out);
    // The viewer XML's viewTransform element: the transform stored for the component's case and
    // tooth in the default pool, after xmlIndent.
    void writeViewTransformElement(std::ostream& out);

protected:
    ExportTextView(const std::string& name, brandel::Component* component,
                   const ExportViewDescription& description);

    // The indent of the shared XML element writers; empty unless a view keeps one.
    virtual std::string xmlIndent() const;
};

// The sixteen values of transform row by row, one blank between values.
void writeMatrixValues(std::ostream& out, const Transformer& transform);

// A viewer model element over six lines: the opening tag with the attribute model, then modelCS,
// format, fileName and transform each on a line of indent and ten blanks, then the closing tag.
// Attribute values are escaped.
void writeViewerModelElement(std::ostream& out, const std::string& indent, const std::string& element,
                             const std::string& modelName, const std::string& coordinateSystem,
                             const std::string& format, const std::string& fileName,
                             const Transformer& transform);

// The character-string form of the text element writer.
void writeXmlCStringElement(std::ostream& out, const std::string& name, const char* value,
                            const std::string& indent);

} // namespace KTV
