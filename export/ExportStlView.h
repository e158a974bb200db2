#pragma once
// Base of the STL export views.

#include "export/ExportView.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace KTV
{

class Logger;
class TriangleMesh;

// Concrete STL views write their file in definition and give body an empty answer.
class ExportStlView : public ExportView
{
public:
    ExportStlView(const std::string& name, brandel::Component* component);
    ~ExportStlView() override;

    bool body(std::ostream& out) override = 0;
    // 9207.
    int getTypeId() const override;
    bool isA(int typeId) const override;

    // Merges the cap solid of the view's abutment (rings of ringSamples points) into out: 0 on
    // success, -1 when the component is no abutment, else the disc triangulation's code.
    int buildCapMesh(TriangleMesh& out, int ringSamples);

protected:
    std::shared_ptr<Logger> m_logger;

public:
    // 1 ASCII STL, any other value binary; set by the product writer.
    int stlFileType = 0;
};

} // namespace KTV
