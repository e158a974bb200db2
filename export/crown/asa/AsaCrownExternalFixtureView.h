#pragma once
// External fixture STL of an angulated screw access crown.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class AsaCrownExternalFixtureView : public ExportStlView
{
public:
    AsaCrownExternalFixtureView(const std::string& name, brandel::Component* component);
    ~AsaCrownExternalFixtureView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
