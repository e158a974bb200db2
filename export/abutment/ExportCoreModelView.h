#pragma once
// Core model STL of an abutment.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

class ExportCoreModelView : public ExportStlView
{
public:
    ExportCoreModelView(const std::string& name, brandel::Component* component);
    ~ExportCoreModelView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
