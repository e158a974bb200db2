#pragma once
// VTK data file of an abutment for the Tolvek design package.

#include "export/views/ExportView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// False when the component is no abutment or the VTK writer fails.
class AbutmentTolvekVtkView : public ExportView
{
public:
    AbutmentTolvekVtkView(const std::string& name, brandel::Component* component);
    ~AbutmentTolvekVtkView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
