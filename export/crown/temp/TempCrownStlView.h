#pragma once
// Crown body STL of a temporary crown, with the abutment STL beside it.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class TempCrownStlView : public ExportStlView
{
public:
    TempCrownStlView(const std::string& name, brandel::Component* component);
    ~TempCrownStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
