#pragma once
// Fixture model STL on which an angulated screw access crown is seated.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Core mode builds the body from the abutment's core, gap mode from the crown's inner abutment
// with widened shoulders; gap mode stores the occlusal curve points on the crown.
class AsaCrownFixtureModelView : public ExportStlView
{
public:
    AsaCrownFixtureModelView(const std::string& name, brandel::Component* component);
    ~AsaCrownFixtureModelView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
