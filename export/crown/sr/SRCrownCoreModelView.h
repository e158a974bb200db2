#pragma once
// Core model STL of a screw-retained crown, without its counterbore cut.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class SRCrownCoreModelView : public ExportStlView
{
public:
    static constexpr int kTypeId = 9337;

    SRCrownCoreModelView(const std::string& name, brandel::Component* component);
    ~SRCrownCoreModelView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
};

} // namespace KTV
