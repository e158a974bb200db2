#pragma once
// Viewer XML of a screw-retained crown as an abutment unit.

#include "export/views/ExportTextView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;
struct Transformer;

class SRCrownXmlView : public ExportTextView
{
public:
    SRCrownXmlView(const std::string& name, brandel::Component* component);
    ~SRCrownXmlView() override;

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
    void writeLocation(std::ostream& out, const std::string& folder);
    void writeImplant(std::ostream& out);
    void writeRestoration(std::ostream& out);
    void writeTriple(std::ostream& out, double x, double y, double z);

private:
    std::shared_ptr<Logger> m_logger;
    std::string indent;
};

} // namespace KTV
