#pragma once
// Construction-info XML of a crown.

#include "export/views/ExportTextView.h"
#include "geometry/vocabulary/Point3.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class Logger;
struct Transformer;

// The writer names the construction files before the run; definition writes the first.
class CrownAxsysXmlView : public ExportTextView
{
public:
    static constexpr int kTypeId = 9173;

    CrownAxsysXmlView(const std::string& name, brandel::Component* component);
    ~CrownAxsysXmlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;

    void addConstructionFile(std::string name);
    // "Vec3" with the elements "x", "y", "z" two blanks further in.
    void writeVec3(std::ostream& out, const Point3& point);
    // One Vec3 per point, two blanks further in, between the name's tags.
    void writePointList(std::ostream& out, const std::string& name, const std::vector<Point3>& points);
    // Sixteen elements "_00" … "_33", row by row, between the name's tags.
    void writeMatrixElement(std::ostream& out, const std::string& name, const Transformer& matrix);

private:
    std::shared_ptr<Logger> m_logger;
    std::string indent;
    std::vector<std::string> constructionFiles;
};

} // namespace KTV
