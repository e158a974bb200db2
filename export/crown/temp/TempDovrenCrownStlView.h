#pragma once
// Crown body STL of a temporary Dovren crown with its counterbore cut.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class TempDovrenCrownStlView : public ExportStlView
{
public:
    TempDovrenCrownStlView(const std::string& name, brandel::Component* component);
    ~TempDovrenCrownStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
