#pragma once
// Viewer XML of an angulated screw access crown.

#include "export/views/ExportTextView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;
struct Transformer;

// Writes into the case viewer folder, which the viewer model view made earlier in the same list.
class AsaCrownViewXmlTextView : public ExportTextView
{
public:
    AsaCrownViewXmlTextView(const std::string& name, brandel::Component* component);
    ~AsaCrownViewXmlTextView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

    void writeUnitAttributes(std::ostream& out, int caseNumber, int tooth);
    void writeModel(std::ostream& out, const std::string& modelName, const std::string& coordinateSystem,
                    const std::string& format, const std::string& fileName);
    // The sixteen values row by row, separated by blanks.
    void writeMatrix(std::ostream& out, const Transformer& transform);
    void writeViewTransform(std::ostream& out);

private:
    std::shared_ptr<Logger> m_logger;
    std::string indent;
};

} // namespace KTV
