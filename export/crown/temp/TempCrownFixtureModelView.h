#pragma once
// Fixture model STL on which a temporary crown is seated.

#include "export/crown/CrownFixtureModelViewBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Core mode builds the body from the abutment's core, gap mode from the crown's inner abutment
// with widened shoulders; gap mode stores the occlusal curve points on the crown.
class TempCrownFixtureModelView : public CrownFixtureModelViewBase
{
public:
    static constexpr int kTypeId = 9352;

    TempCrownFixtureModelView(const std::string& name, brandel::Component* component)
        : CrownFixtureModelViewBase(name, component, {kTypeId})
    {
    }
};

} // namespace KTV
