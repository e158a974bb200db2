#pragma once
// VTK data file of a temporary crown for the Tolvek design package.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class TempCrownTolvekVtkView : public ExportStlView
{
public:
    TempCrownTolvekVtkView(const std::string& name, brandel::Component* component);
    ~TempCrownTolvekVtkView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
