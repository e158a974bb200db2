#pragma once
// Fixture model STL on which an angulated screw access crown is seated.

#include "export/crown/CrownFixtureModelViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Core mode builds the body from the abutment's core, gap mode from the crown's inner abutment
// with widened shoulders; gap mode stores the occlusal curve points on the crown.
class AsaCrownFixtureModelView : public CrownFixtureModelViewBase
{
public:
    static constexpr int kTypeId = 9115;

    AsaCrownFixtureModelView(const std::string& name, brandel::Component* component)
        : CrownFixtureModelViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
