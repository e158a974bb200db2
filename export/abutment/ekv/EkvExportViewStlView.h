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
    static constexpr int kTypeId = 9110;

    EkvExportViewStlView(const std::string& name, brandel::Component* component);
    ~EkvExportViewStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
};

} // namespace KTV
