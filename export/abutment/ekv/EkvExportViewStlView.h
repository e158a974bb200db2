#pragma once
// Viewer model of a healing abutment (STL, VTK or VTP).

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

class EkvExportViewStlView : public ExportStlView
{
public:
    EkvExportViewStlView(const std::string& name, brandel::Component* component);
    ~EkvExportViewStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
