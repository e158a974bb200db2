#pragma once
// Core model STL of a healing abutment.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

class EkvExportCoreModelView : public ExportStlView
{
public:
    EkvExportCoreModelView(const std::string& name, brandel::Component* component);
    ~EkvExportCoreModelView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
