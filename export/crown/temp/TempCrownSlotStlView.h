#pragma once
// Screw channel slot STL of a temporary crown with angulated screw access.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class TempCrownSlotStlView : public ExportStlView
{
public:
    TempCrownSlotStlView(const std::string& name, brandel::Component* component);
    ~TempCrownSlotStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
