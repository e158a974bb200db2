#pragma once
// Crown body STL of an angulated screw access crown, with the abutment STL beside it.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class AsaCrownStlView : public ExportStlView
{
public:
    AsaCrownStlView(const std::string& name, brandel::Component* component);
    ~AsaCrownStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
