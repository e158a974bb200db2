#pragma once
// VTK data file of the virtual crown over an abutment for the Tolvek design package.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class VirtualCrownTolvekVtkView : public ExportStlView
{
public:
    VirtualCrownTolvekVtkView(const std::string& name, brandel::Component* component);
    ~VirtualCrownTolvekVtkView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
